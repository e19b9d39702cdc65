/*
 * Turns rti1516 values into bytes for Java and bytes from Java back into such values. Writers and
 * readers work at the cursor inherited from their base class, so fields must be read in the order
 * in which they were written. Where an item does not fit, the code here sets myRefused instead of
 * throwing. A handle goes out in its own encoding but comes in as a plain number from which a new
 * handle is made.
 */
#include "1516jniMessageFactory.h"

#include <climits>
#include <cstdint>

#include "handleHelper.h"

// ---- the encoder ----

void JniMessageEncoder::writeString(std::wstring const& text) {
  // The count travels as a 32-bit int, so a longer text is refused before even its count is
  // written.
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
    myRefused = true;
    return;
  }
  int const count = static_cast<int>(text.size());
  writeInt(count);
  // The whole run or nothing of it, after its count.
  if (!fits(count)) {
    myRefused = true;
    return;
  }
  // Only the low byte survives: 0x20AC goes out as 0xAC. A character that readWString
  // sign-extended from the byte 0xE9 goes out as 0xE9 again.
  for (wchar_t const c : text) *myCursor++ = static_cast<char>(c & 0xff);
}

void JniMessageEncoder::writeVLD(rti1516::VariableLengthData const& data) { writeBuf(data.size(), data.data()); }

void JniMessageEncoder::writeAttributeHandle(rti1516::AttributeHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeParameterHandle(rti1516::ParameterHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeDimensionHandle(rti1516::DimensionHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeRegionHandle(rti1516::RegionHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeObjClassHandle(rti1516::ObjectClassHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeObjInstHandle(rti1516::ObjectInstanceHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeIntrClassHandle(rti1516::InteractionClassHandle const& handle) {
  writeEncodedInPlace(handle);
}
void JniMessageEncoder::writeFederateHandle(rti1516::FederateHandle const& handle) { writeEncodedInPlace(handle); }
void JniMessageEncoder::writeMessageRetractionHandle(rti1516::MessageRetractionHandle const& handle) {
  writeEncodedInPlace(handle);
}

void JniMessageEncoder::writeSynchronizationFailureReason(rti1516::SynchronizationFailureReason reason) {
  writeInt(reason);
}

void JniMessageEncoder::writeRangeBounds(rti1516::RangeBounds const& bounds) {
  // A bound above LONG_MAX crosses as a negative number: ULONG_MAX goes out as -1, and
  // readRangeBounds casts it back to the same unsigned value.
  writeJLong(static_cast<long>(bounds.getLowerBound()));
  writeJLong(static_cast<long>(bounds.getUpperBound()));
}

void JniMessageEncoder::writeFederateHandleRestoreStatusPairVector(
    rti1516::FederateHandleRestoreStatusPairVector const& pairs) {
  writeEach(pairs, [this](auto const& pair) {
    writeFederateHandle(pair.first);
    writeRestoreStatus(pair.second);
  });
}

QOR_JRTI_CODEC_COMPOSITES(rti1516)

// ---- the factory ----

void JniMessageFactory::readWString(std::wstring& text) {
  int const count = readCount(1);
  if (count == 0) return;
  text.reserve(text.size() + static_cast<std::size_t>(count));
  // The loop makes no bounds check of its own and depends on readCount for a count that the buffer
  // can supply.
  for (int i = 0; i < count; ++i) text.push_back(static_cast<wchar_t>(static_cast<signed char>(myCursor[i])));
  myCursor += count;
}

void JniMessageFactory::readVLD(rti1516::VariableLengthData& data) { readData(data); }

unsigned long JniMessageFactory::readHandleNumber() {
  // A refused read leaves this preset, so a cut-short message gives handle number 4294967295.
  std::uint32_t number = 0xffffffffu;
  read(sizeof number, &number);
  return number;
}

#define QOR_JNI_HANDLE_READER(Kind) \
  rti1516::Kind JniMessageFactory::read##Kind() { return rti1516::make##Kind(readHandleNumber()); }
QOR_JNI_HANDLE_READER(AttributeHandle)
QOR_JNI_HANDLE_READER(ParameterHandle)
QOR_JNI_HANDLE_READER(DimensionHandle)
QOR_JNI_HANDLE_READER(RegionHandle)
QOR_JNI_HANDLE_READER(ObjectInstanceHandle)
QOR_JNI_HANDLE_READER(ObjectClassHandle)
QOR_JNI_HANDLE_READER(InteractionClassHandle)
QOR_JNI_HANDLE_READER(FederateHandle)
#undef QOR_JNI_HANDLE_READER

rti1516::MessageRetractionHandle JniMessageFactory::readMessageRetractionHandle() {
  unsigned long serial = 0;
  unsigned long federate = 0;
  // Both words or neither.
  if (fits(static_cast<long long>(sizeof serial + sizeof federate))) {
    read(sizeof serial, &serial);
    read(sizeof federate, &federate);
  } else {
    myRefused = true;
  }
  // The maker takes the federate first, the reverse of the order in the buffer.
  return rti1516::makeMessageRetractionHandle(federate, serial);
}

void JniMessageFactory::readRangeBounds(rti1516::RangeBounds& bounds) {
  long const lower = readJLong();
  long const upper = readJLong();
  bounds.setLowerBound(static_cast<unsigned long>(lower));
  bounds.setUpperBound(static_cast<unsigned long>(upper));
}

void JniMessageFactory::readAttributeHandleSetRegionHandleSetPairVector(
    rti1516::AttributeHandleSetRegionHandleSetPairVector& pairs) {
  // Pairs are appended to what the vector already holds. A count of 1000000 over a used-up buffer
  // adds one empty pair and stops, since the pair is pushed before the cursor is compared.
  for (int left = readRunCount(); left > 0; --left) {
    char const* const before = myCursor;
    rti1516::AttributeHandleSetRegionHandleSetPair pair;
    readAttributeHandleSet(pair.first);
    readRegionHandleSet(pair.second);
    pairs.push_back(pair);
    // The buffer is used up: every further pair would be this empty one, and a count far beyond the bytes would
    // grow the vector without end.
    if (myCursor == before) break;
  }
}

void JniMessageFactory::rewind() {
  JrtiCallReader::rewind();
  // Without this, one bad enumerator would still be reported for the messages after it.
  myOutsideItsType = false;
}

// Any number within the enumeration type's range of values is passed on for the service to judge; one beyond it
// is refused instead: converting it to the type is undefined behaviour (the sanitized build stops on it), so no
// service could ever see it.
int JniMessageFactory::readEnumerator(int last) {
  // The top becomes the first of 1, 3, 7, 15 and so on that is not below last. For last = 5 it is
  // 7, so 6 and 7 are passed on and 8 is refused.
  int top = 1;
  while (top < last) top = top * 2 + 1;
  int const value = readInt();
  if (value < 0 || value > top) {
    myRefused = true;
    myOutsideItsType = true;
    return 0;
  }
  return value;
}

rti1516::OrderType JniMessageFactory::readOrderType() {
  return static_cast<rti1516::OrderType>(readEnumerator(rti1516::TIMESTAMP));
}
rti1516::TransportationType JniMessageFactory::readTransportationType() {
  return static_cast<rti1516::TransportationType>(readEnumerator(rti1516::BEST_EFFORT));
}
rti1516::ResignAction JniMessageFactory::readResignAction() {
  return static_cast<rti1516::ResignAction>(readEnumerator(rti1516::NO_ACTION));
}
rti1516::ServiceGroupIndicator JniMessageFactory::readServiceGroupIndicator() {
  return static_cast<rti1516::ServiceGroupIndicator>(readEnumerator(rti1516::SUPPORT_SERVICES));
}
