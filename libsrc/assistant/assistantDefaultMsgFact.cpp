#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdio>
#include <cstring>
#include <memory>

#define DT_ASSISTANT_CREATORS_NONE(kind, Name)
#define DT_ASSISTANT_CREATORS_NOCREATOR(kind, Name)
#define DT_ASSISTANT_CREATORS_WITH(kind, Name)                                                     \
  addSendCreator(kind, static_cast<DtAssistantSendCreator>(&DtAssistant##Name##Msg::create)); \
  addRecvCreator(kind, static_cast<DtAssistantRecvCreator>(&DtAssistant##Name##Msg::create));
#define DT_ASSISTANT_CREATORS_STRUCT DT_ASSISTANT_CREATORS_WITH
#define DT_ASSISTANT_CREATORS_TEMPLATE DT_ASSISTANT_CREATORS_WITH
#define DT_ASSISTANT_CREATORS_HAND DT_ASSISTANT_CREATORS_WITH
#define DT_ASSISTANT_CREATORS(kind, Name, Form, ...) DT_ASSISTANT_CREATORS_##Form(kind, Name)

DtAssistantDfltMsgFactory::DtAssistantDfltMsgFactory() { DT_ASSISTANT_MSG_KINDS(DT_ASSISTANT_CREATORS) }

bool DtAssistantMsgHeaderReader::getMessageHeader(char* msg, unsigned long length, char** header,
                                                  unsigned long& headerLength) const {
  if (length < myHeaderSize) return false;
  *header = msg;
  headerLength = myHeaderSize;
  return true;
}

bool DtAssistantMsgHeaderReader::getMessageBody(char* msg, unsigned long length, char** body,
                                                unsigned long& bodyLength) const {
  if (length <= myHeaderSize) return false;
  *body = msg + myHeaderSize;
  bodyLength = length - myHeaderSize;
  return true;
}

unsigned long DtAssistantMsgHeaderReader::messageSize(char const* msg, unsigned long length) const {
  if (length < myBytesForSize) return 0;
  QORRti::DtNetU32 size;
  std::memcpy(&size, msg, 4);
  return static_cast<unsigned int>(size);
}

void DtAssistantMsgHeaderReader::setMessageSize(char* msg, unsigned long length, unsigned long size) const {
  if (length < myBytesForSize) return;
  QORRti::DtNetU32 wire;
  wire = static_cast<unsigned int>(size);
  std::memcpy(msg, &wire, 4);
}

DtAssistantMsg* DtAssistantReadFrame(char* bytes, long count,
                                     DtAssistantMsgFactory const& factory,
                                     int& status, char const* who, bool reportSizeMismatch) {
  if (count == -2 || count == -3 || (count >= 1 && count < DtAssistantHeaderSize)) {
    status = DtAssistantReadIncomplete;
    return nullptr;
  }
  if (count == 0) {
    status = DtAssistantReadNothing;
    return nullptr;
  }
  if (count == -4) {
    status = DtAssistantReadClosed;
    return nullptr;
  }
  // A message's length is an int; nothing longer is ever a sound frame.
  if (count < 0 || count > 0x7FFFFFFFL || !bytes) {
    status = DtAssistantReadError;
    return nullptr;
  }
  auto const* header = reinterpret_cast<DtNetAssistantMsgHeader const*>(bytes);
  if (!header->versionMatches(DtAssistantProtocolVersion)) {
    QORRti::DtDebug("Invalid message version: Expecting %u but received %u\n",
                           static_cast<unsigned int>(DtAssistantProtocolVersion),
                           static_cast<unsigned int>(static_cast<unsigned short>(header->version)));
    status = DtAssistantReadBadVersion;
    return nullptr;
  }
  unsigned int claimed = header->size;
  if (static_cast<unsigned long>(count) != claimed) {
    if (reportSizeMismatch)
      QORRti::DtInfo("%s: size mismatch: received(%d), Header(%d) Type %s(%d)\n", who, static_cast<int>(count),
                          static_cast<int>(claimed), DtAssistantMsg::kindToString(header->kind),
                          static_cast<int>(header->kind));
    status = DtAssistantReadSizeMismatch;
    return nullptr;
  }
  std::unique_ptr<DtAssistantMsg> msg;
  try {
    msg.reset(factory.create(header, reinterpret_cast<QORRti::DtBufferPlaceHolder*>(bytes)));
  } catch (QORRti::DtException const&) {
    msg.reset();
  }
  if (!msg || !msg->isOk()) {
    status = DtAssistantReadNoMessage;
    return nullptr;
  }
  // Every kind's fixed part and counts are checked here, so no handler reads past the received bytes.
  QORRti::DtString why;
  if (!msg->wellFormed(why)) {
    QORRti::DtWarn("%s: dropped malformed %s(%d): %s\n", who, DtAssistantMsg::kindToString(header->kind),
                          static_cast<int>(header->kind), why.c_str());
    status = DtAssistantReadNoMessage;
    return nullptr;
  }
  status = DtAssistantReadOk;
  return msg.release();
}
