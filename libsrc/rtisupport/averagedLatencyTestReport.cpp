#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>

#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(char const* text) { throw QORRti::DtException(text, nullptr); }

char const* const theTooShort = "Attempt to decode a test report message with too few bytes.";

DtRIDParameters::DtAsynchronousIOModeEnum processingModel(std::uint32_t wire) {
  if (wire > DtRIDParameters::DtAsynchronousCallbacks) fail("Found unknown processing model in LatencyTestReport");
  return static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(wire);
}

}  // namespace

bool DtAveragedLatencyTestReport::requiresQueueMsgStamp(DtRIDParameters::DtAsynchronousIOModeEnum model) {
  return model == 1 || model == 2;
}

void DtAveragedLatencyTestReport::writeUintAndAdvancePtr(unsigned char*& cursor, std::uint32_t value) {
  QORRti::DtNetU32 v(value);
  std::memcpy(cursor, &v, 4);
  cursor += 4;
}

std::uint32_t DtAveragedLatencyTestReport::readUintAndAdvancePtr(unsigned char const*& cursor) {
  QORRti::DtNetU32 v;
  std::memcpy(&v, cursor, 4);
  cursor += 4;
  return v;
}

void DtAveragedLatencyTestReport::writeFloatAndAdvancePtr(unsigned char*& cursor, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  writeUintAndAdvancePtr(cursor, bits);
}

float DtAveragedLatencyTestReport::readFloatAndAdvancePtr(unsigned char const*& cursor) {
  std::uint32_t bits = readUintAndAdvancePtr(cursor);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

void DtAveragedLatencyTestReport::setSingleTimeToPtr(unsigned char*& cursor, DtAssistantReportTimeStampType type,
                                                     int value) {
  writeUintAndAdvancePtr(cursor, static_cast<std::uint32_t>(type));
  writeUintAndAdvancePtr(cursor, static_cast<std::uint32_t>(value));
}

void DtAveragedLatencyTestReport::getSingleTimeFromPtr(unsigned char const*& cursor,
                                                       DtAssistantReportTimeStampType& type, int& value) {
  type = static_cast<DtAssistantReportTimeStampType>(readUintAndAdvancePtr(cursor));
  value = static_cast<int>(readUintAndAdvancePtr(cursor));
}

std::uint32_t DtAveragedLatencyTestReport::determineSizeOfPaddedSting(QORRti::DtString const& text) {
  std::uint32_t n = static_cast<std::uint32_t>(std::strlen(text.c_str()));
  return (n + 3u) & ~3u;
}

void DtAveragedLatencyTestReport::writeSizeAndStringAndAdvancePtr(unsigned char*& cursor,
                                                                  QORRti::DtString const& text) {
  std::uint32_t padded = determineSizeOfPaddedSting(text);
  std::size_t n = std::strlen(text.c_str());
  writeUintAndAdvancePtr(cursor, padded);
  std::memcpy(cursor, text.c_str(), n);
  std::memset(cursor + n, 0, padded - n);
  cursor += padded;
}

std::uint32_t DtAveragedLatencyTestReport::readSizeAndStringAndAdvancePtr(unsigned char const*& cursor,
                                                                          QORRti::DtString& text,
                                                                          unsigned int available) {
  if (available < 4) fail(theTooShort);
  std::uint32_t padded = readUintAndAdvancePtr(cursor);
  if (padded > available - 4) fail(theTooShort);
  std::string copy(reinterpret_cast<char const*>(cursor), padded);
  text = copy.c_str();  // up to the first NUL: the padding disappears
  cursor += padded;
  return padded;
}

unsigned int DtAveragedLatencyTestReport::sizeRequiredToDecode() const {
  unsigned int size = determineSizeOfPaddedSting(myInitiatorName) + determineSizeOfPaddedSting(myRecipientName) + 140;
  if (requiresQueueMsgStamp(myInitiatorModel)) size += 16;
  if (requiresQueueMsgStamp(myRecipientModel)) size += 16;
  return size;
}

void DtAveragedLatencyTestReport::encodeToMsg(unsigned char* out) const {
  unsigned char* c = out;
  writeSizeAndStringAndAdvancePtr(c, myInitiatorName);
  writeSizeAndStringAndAdvancePtr(c, myRecipientName);
  writeUintAndAdvancePtr(c, federationHandle());
  writeUintAndAdvancePtr(c, initiatorFedHandle());
  writeUintAndAdvancePtr(c, recipientFedHandle());
  writeUintAndAdvancePtr(c, static_cast<std::uint32_t>(myInitiatorModel));
  writeUintAndAdvancePtr(c, static_cast<std::uint32_t>(myRecipientModel));
  writeUintAndAdvancePtr(c, numCompletedBestEffortInteractions());
  writeUintAndAdvancePtr(c, numDroppedBestEffortInteractions());
  writeUintAndAdvancePtr(c, averageBestEffortRoundTripTime());
  writeUintAndAdvancePtr(c, numCompletedReliableInteractions());
  writeUintAndAdvancePtr(c, numDroppedReliableInteractions());
  writeUintAndAdvancePtr(c, averageReliableRoundTripTime());
  writeUintAndAdvancePtr(c, averageInitiatorTickTimeUsecs());
  writeUintAndAdvancePtr(c, averageRecipientTickTimeUsecs());
  static DtAssistantReportTimeStampType const always[] = {
      DtBestEffortInitiatorSend,  DtBestEffortRecipientReceive,    DtBestEffortRecipientEncodeDecode,
      DtBestEffortRecipientSend,  DtBestEffortInitiatorReceive,    DtReliableInitiatorSend,
      DtReliableRecipientReceive, DtReliableRecipientEncodeDecode, DtReliableRecipientSend,
      DtReliableInitiatorReceive};
  for (auto type : always) setSingleTimeToPtr(c, type, getSingleTimeByType(type));
  if (requiresQueueMsgStamp(myInitiatorModel)) {
    setSingleTimeToPtr(c, DtBestEffortInitiatorMsgQueued, getSingleTimeByType(DtBestEffortInitiatorMsgQueued));
    setSingleTimeToPtr(c, DtReliableInitiatorMsgQueued, getSingleTimeByType(DtReliableInitiatorMsgQueued));
  }
  if (requiresQueueMsgStamp(myRecipientModel)) {
    setSingleTimeToPtr(c, DtBestEffortRecipientMsgQueued, getSingleTimeByType(DtBestEffortRecipientMsgQueued));
    setSingleTimeToPtr(c, DtReliableRecipientMsgQueued, getSingleTimeByType(DtReliableRecipientMsgQueued));
  }
}

void DtAveragedLatencyTestReport::decodeFromMsg(unsigned char const* in, unsigned int length) {
  if (length <= theFixedBytes) fail(theTooShort);
  unsigned char const* c = in;
  QORRti::DtString initiator, recipient;
  std::uint32_t p1 = readSizeAndStringAndAdvancePtr(c, initiator, length);
  setInitiatorFedName(initiator);
  std::uint32_t p2 = readSizeAndStringAndAdvancePtr(c, recipient, length - 4 - p1);
  setRecipientFedName(recipient);
  std::uint64_t namesAndFixed = static_cast<std::uint64_t>(theFixedBytes) + p1 + p2;
  if (length <= namesAndFixed) fail(theTooShort);
  std::uint32_t fields[13];
  for (std::uint32_t& field : fields) field = readUintAndAdvancePtr(c);
  // The models go into an enumeration of four values without a fixed underlying type: casting another value
  // to it is undefined behaviour, so a wire value beyond them is refused before a field is stored (issue 12).
  DtRIDParameters::DtAsynchronousIOModeEnum initiatorModel = processingModel(fields[3]);
  DtRIDParameters::DtAsynchronousIOModeEnum recipientModel = processingModel(fields[4]);
  setFederationHandle(fields[0]);
  setInitiatorFedHandle(fields[1]);
  setRecipientFedHandle(fields[2]);
  setInitiatorProcessingModel(initiatorModel);
  setRecipientProcessingModel(recipientModel);
  setNumCompletedBestEffortInteractions(fields[5]);
  setNumDroppedBestEffortInteractions(fields[6]);
  setAverageBestEffortRoundTripTime(fields[7]);
  setNumCompletedReliableInteractions(fields[8]);
  setNumDroppedReliableInteractions(fields[9]);
  setAverageReliableRoundTripTime(fields[10]);
  setAverageInitiatorTickTimeUsecs(fields[11]);
  setAverageRecipientTickTimeUsecs(fields[12]);
  std::uint64_t rest = length - namesAndFixed;
  while (rest >= 8) {
    DtAssistantReportTimeStampType type;
    int value;
    getSingleTimeFromPtr(c, type, value);
    setSingleTimeByType(type, value);
    rest -= 8;
  }
}

void DtAveragedLatencyTestReport::setSingleTimeByType(DtAssistantReportTimeStampType type, int value) {
  switch (type) {
    case DtBestEffortInitiatorSend:
      setAverageBestEffortInitiatorSendInteractionUSecs(value);
      break;
    case DtBestEffortRecipientMsgQueued:
      setAverageBestEffortRecipientMsgQueuedUsecs(value);
      break;
    case DtBestEffortRecipientReceive:
      setAverageBestEffortRecipientReceiveInteractionUSecs(value);
      break;
    case DtBestEffortRecipientEncodeDecode:
      setAverageBestEffortRecipientEncodeDecodeInteractionUSecs(value);
      break;
    case DtBestEffortRecipientSend:
      setAverageBestEffortRecipientSendInteractionUSecs(value);
      break;
    case DtBestEffortInitiatorMsgQueued:
      setAverageBestEffortInitiatorMsgQueuedUsecs(value);
      break;
    case DtBestEffortInitiatorReceive:
      setAverageBestEffortInitiatorReceiveInteractionUSecs(value);
      break;
    case DtReliableInitiatorSend:
      setAverageReliableInitiatorSendInteractionUSecs(value);
      break;
    case DtReliableRecipientMsgQueued:
      setAverageReliableRecipientMsgQueuedUsecs(value);
      break;
    case DtReliableRecipientReceive:
      setAverageReliableRecipientReceiveInteractionUSecs(value);
      break;
    case DtReliableRecipientEncodeDecode:
      setAverageReliableRecipientEncodeDecodeInteractionUSecs(value);
      break;
    case DtReliableRecipientSend:
      setAverageReliableRecipientSendInteractionUSecs(value);
      break;
    case DtReliableInitiatorMsgQueued:
      setAverageReliableInitiatorMsgQueuedUsecs(value);
      break;
    case DtReliableInitiatorReceive:
      setAverageReliableInitiatorReceiveInteractionUSecs(value);
      break;
    default:
      fail("Found unknown Type in LatencyTestReport");
  }
}

int DtAveragedLatencyTestReport::getSingleTimeByType(DtAssistantReportTimeStampType type) const {
  switch (type) {
    case DtBestEffortInitiatorSend:
      return averageBestEffortInitiatorSendInteractionUSecs();
    case DtBestEffortRecipientMsgQueued:
      return averageBestEffortRecipientMsgQueuedUsecs();
    case DtBestEffortRecipientReceive:
      return averageBestEffortRecipientReceiveInteractionUSecs();
    case DtBestEffortRecipientEncodeDecode:
      return averageBestEffortRecipientEncodeDecodeInteractionUSecs();
    case DtBestEffortRecipientSend:
      return averageBestEffortRecipientSendInteractionUSecs();
    case DtBestEffortInitiatorMsgQueued:
      return averageBestEffortInitiatorMsgQueuedUsecs();
    case DtBestEffortInitiatorReceive:
      return averageBestEffortInitiatorReceiveInteractionUSecs();
    case DtReliableInitiatorSend:
      return averageReliableInitiatorSendInteractionUSecs();
    case DtReliableRecipientMsgQueued:
      return averageReliableRecipientMsgQueuedUsecs();
    case DtReliableRecipientReceive:
      return averageReliableRecipientReceiveInteractionUSecs();
    case DtReliableRecipientEncodeDecode:
      return averageReliableRecipientEncodeDecodeInteractionUSecs();
    case DtReliableRecipientSend:
      return averageReliableRecipientSendInteractionUSecs();
    case DtReliableInitiatorMsgQueued:
      return averageReliableInitiatorMsgQueuedUsecs();
    case DtReliableInitiatorReceive:
      return averageReliableInitiatorReceiveInteractionUSecs();
    default:
      fail("Attempted to find unknown Type in LatencyTestReport");
  }
}
