/*
 * Moves HLA 1.3 values into and out of one byte buffer, item after item, with no padding or type
 * marks, so writer and reader must go through the same items in the same order. Larger values
 * break down into ints, longs, doubles and counted bytes, and the room left is tested before a
 * cursor moves. The factory owns an encoder over its own bytes, each with its own cursor:
 * arguments are read first, then results are written over them. Plain reads turn missing bytes
 * into 0, while the checked readers throw JrtiBadArgument. Attribute and parameter values can also
 * be refilled into sets the factory keeps, each guarded by a busy flag.
 */
#include "13jniMessageEncoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fedtime.hh>
#include <string>

#include "valueSets13.h"

namespace jbind13 {

namespace {

// With 0 the end equals the start, and since fits wants strictly less than the room left, even an
// item of length 0 is refused.
long usableCapacity(void const* start, long capacity) { return start != nullptr && capacity > 0 ? capacity : 0; }

}  // namespace

// ---- the encoder ----

JniMessageEncoder::JniMessageEncoder(char* start, long capacity)
    : myStart(start), myCursor(start), myEnd(start + usableCapacity(start, capacity)) {}

// The room test is strict: in a buffer of 8 bytes the first int goes in (4 < 8), the second is
// dropped (4 < 4 fails). The cursor stays where it was on a refusal, so written() counts only what
// really went in.
void JniMessageEncoder::write(int length, void const* bytes) {
  if (length <= 0 || bytes == nullptr || !fits(length)) return;
  std::memcpy(myCursor, bytes, static_cast<std::size_t>(length));
  myCursor += length;
}

// A bool takes a whole int; readBool takes any value other than 0 as true.
void JniMessageEncoder::writeBool(bool value) { writeInt(value ? 1 : 0); }
void JniMessageEncoder::writeInt(int value) { write(sizeof value, &value); }
void JniMessageEncoder::writeJLong(long value) { write(sizeof value, &value); }
void JniMessageEncoder::writeDouble(double value) { write(sizeof value, &value); }

// The length goes first and by itself, so it stands in the buffer even when the bytes after it are
// dropped for lack of room. A length of 3,000,000,000 goes out as -1,294,967,296, which no reader
// can take for a real count.
void JniMessageEncoder::writeBuf(unsigned long length, void const* bytes) {
  // A value longer than an int can describe would be cut: only its length (which Java then refuses) goes.
  writeInt(static_cast<int>(static_cast<std::uint32_t>(length)));
  if (length != 0 && bytes != nullptr && length <= static_cast<unsigned long>(INT_MAX))
    write(static_cast<int>(length), bytes);
}

// "abc" takes 7 bytes, the count 3 and three characters. readCString wants the terminating zero
// counted in, so text written here is not in the form it accepts.
void JniMessageEncoder::writeString(char const* text) {
  std::size_t const length = text != nullptr ? std::strlen(text) : 0;
  writeBuf(length, text);
}

void JniMessageEncoder::writeEventRetractionHandle(RTI::EventRetractionHandle_s const& handle) {
  writeInt(static_cast<int>(handle.theSerialNumber));
  writeInt(static_cast<int>(handle.sendingFederate));
}

// Three handles take 16 bytes: the count, then 4 bytes each in the set's own index order.
void JniMessageEncoder::writeAttributeHandleSet(RTI::AttributeHandleSet const& handles) {
  RTI::ULong const size = handles.size();
  writeInt(static_cast<int>(size));
  for (RTI::ULong i = 0; i < size; ++i) writeInt(static_cast<int>(handles.getHandle(i)));
}

namespace {

// The count, then each pair's handle and value: the same for attribute and parameter values.
template <class Pairs>
void writePairs(JniMessageEncoder& out, Pairs const& pairs, RTI::ULong size) {
  out.writeInt(static_cast<int>(size));
  for (RTI::ULong i = 0; i < size; ++i) {
    out.writeInt(static_cast<int>(pairs.getHandle(i)));
    RTI::ULong length = 0;
    // getValuePointer sets length through its reference argument, so it must run before writeBuf
    // uses it. A value of 3 bytes makes its pair 11 bytes long: handle, length, value.
    char const* value = pairs.getValuePointer(i, length);
    out.writeBuf(length, value);
  }
}

}  // namespace

void JniMessageEncoder::writeAttributeHandleValuePairSet(RTI::AttributeHandleValuePairSet const& pairs) {
  RTI::ULong const size = pairs.size();
  // The set-wide transport, order and region: the LRC's own set carries them also while it is empty; any other
  // set tells them only through its first pair.
  if (auto const* own = dynamic_cast<DtAhvps13 const*>(&pairs)) {
    writeInt(static_cast<int>(own->transportType()));
    writeInt(static_cast<int>(own->orderType()));
    writeRegion(own->getRegion(0), false);
  } else {
    // An empty set has no pair 0 to ask, so zeros and a null region fill the places. The part
    // before the pairs thus has one size, 24 bytes: two ints, the region's 8 + 4, and the count.
    writeInt(size > 0 ? static_cast<int>(pairs.getTransportType(0)) : 0);
    writeInt(size > 0 ? static_cast<int>(pairs.getOrderType(0)) : 0);
    writeRegion(size > 0 ? pairs.getRegion(0) : nullptr, false);
  }
  writePairs(*this, pairs, size);
}

void JniMessageEncoder::writeParameterHandleValuePairSet(RTI::ParameterHandleValuePairSet const& pairs) {
  writeInt(static_cast<int>(pairs.getTransportType()));
  writeInt(static_cast<int>(pairs.getOrderType()));
  RTI::ULong const size = pairs.size();
  writeRegion(pairs.getRegion(), false);
  writePairs(*this, pairs, size);
}

void JniMessageEncoder::writeTimeDouble(RTI::FedTime const& time) { writeDouble(RTIfedTime(time).getTime()); }

// encode is given no bound, so the room must be tested before it writes at the cursor. The test
// comes after the length is written, as that int has already used 4 bytes; when the time does not
// fit, the length stands alone.
void JniMessageEncoder::writeTime(RTI::FedTime const& time) {
  int const length = time.encodedLength();
  writeInt(length);
  if (length <= 0 || !fits(length)) return;
  time.encode(myCursor);
  myCursor += length;
}

void JniMessageEncoder::writeRegion(RTI::Region const* region, bool ownership) {
  writeJLong(static_cast<long>(reinterpret_cast<std::uintptr_t>(region)));
  writeBool(ownership);
}

// ---- the factory ----

JniMessageFactory::JniMessageFactory(long ambassador, void* start, long capacity)
    : myAmbassador(reinterpret_cast<RTI::RTIambassador*>(static_cast<std::uintptr_t>(ambassador))),
      myStart(static_cast<char*>(start)),
      myCursor(static_cast<char*>(start)),
      myEnd(static_cast<char*>(start) + usableCapacity(start, capacity)),
      myEncoder(static_cast<char*>(start), capacity) {}

// Results overwrite the arguments from the first byte on. Pointers from readString and readCString
// reach into those same bytes, so they must be used up before anything is written. The factory's
// read cursor is not moved.
JniMessageEncoder* JniMessageFactory::getEncoder() {
  myEncoder.rewind();
  return &myEncoder;
}

// On a refusal the destination is left untouched, so the zero each plain reader starts from
// becomes its result. Only a caller that looks at the returned bool can tell a missing value from
// a written 0.
bool JniMessageFactory::read(int length, void* destination) {
  if (length <= 0 || !fits(length)) return false;
  std::memcpy(destination, myCursor, static_cast<std::size_t>(length));
  myCursor += length;
  return true;
}

bool JniMessageFactory::readBool() { return readInt() != 0; }

int JniMessageFactory::readInt() {
  int value = 0;
  read(sizeof value, &value);
  return value;
}

long JniMessageFactory::readJLong() {
  long value = 0;
  read(sizeof value, &value);
  return value;
}

double JniMessageFactory::readDouble() {
  double value = 0;
  read(sizeof value, &value);
  return value;
}

// When the bytes are refused the count has already been consumed and length is not set, so callers
// test the pointer before they use the length.
char const* JniMessageFactory::readString(int* length) {
  int const count = readInt();
  if (!fits(count)) return nullptr;
  char const* start = myCursor;
  myCursor += count;
  if (length != nullptr) *length = count;
  return start;
}

char const* JniMessageFactory::readCString(char const* what) {
  int length = 0;
  char const* text = readString(&length);
  if (text == nullptr) throw JrtiBadArgument(std::string(what) + " does not fit in the message buffer");
  // The test for a length below 1 must come first, or a count of 0 would look at the byte before
  // the text. An empty string is therefore a count of 1 and a single zero byte.
  if (length < 1 || text[length - 1] != '\0') throw JrtiBadArgument(std::string(what) + " is not terminated");
  return text;
}

int JniMessageFactory::readCount(int elementBytes, char const* what) {
  int const count = readInt();
  if (count < 0) throw JrtiBadArgument(std::string("negative count of ") + what);
  // The product is taken in long long because it can pass the int range: 600,000,000 elements of 8
  // bytes are 4,800,000,000. elementBytes is the least an element can take, so a count that passes
  // may still fail on a later element.
  if (!fits(static_cast<long long>(count) * elementBytes))
    throw JrtiBadArgument(std::string("count of ") + what + " beyond the message buffer");
  return count;
}

// A count beyond the bytes there would have the set made for, and the loop run over, elements that cannot be in
// the message: refused, as every count read from outside is checked against the bytes really there.
int JniMessageFactory::readSetCount(int elementBytes, char const* what) {
  // Unlike readCount, a negative count is taken as 0 here, so the set comes out empty and nothing
  // is thrown.
  int const count = readInt();
  if (count < 0) return 0;
  if (!fits(static_cast<long long>(count) * elementBytes))
    throw JrtiBadArgument(std::string("count of ") + what + " beyond the message buffer");
  return count;
}

RTI::EventRetractionHandle_s JniMessageFactory::readEventRetractionHandle() {
  RTI::EventRetractionHandle_s handle;
  handle.theSerialNumber = static_cast<RTI::UniqueID>(readInt());
  handle.sendingFederate = static_cast<RTI::FederateHandle>(readInt());
  return handle;
}

std::unique_ptr<RTI::FedTime> JniMessageFactory::readFedTime() {
  int length = 0;
  char const* bytes = readString(&length);
  if (bytes == nullptr || length <= 0) throw JrtiBadArgument("encoded time does not fit in the message buffer");
  RTIfedTime zero;
  // decode gets only a pointer, so the bytes there must cover what the time library's own encoding
  // takes. A longer encoding passes, and the cursor has already moved over all of it.
  if (length < zero.encodedLength()) throw JrtiBadArgument("encoded time shorter than the time library's");
  return std::unique_ptr<RTI::FedTime>(RTI::FedTimeFactory::decode(bytes));
}

std::unique_ptr<RTI::FedTime> JniMessageFactory::readFedTimeDouble() {
  double value = 0;
  // read is called directly rather than readDouble, whose 0 for missing bytes would pass as a
  // valid time.
  if (!read(sizeof value, &value)) throw JrtiBadArgument("time does not fit in the message buffer");
  return std::make_unique<RTIfedTime>(value);
}

std::unique_ptr<RTI::FederateHandleSet> JniMessageFactory::readFederateHandleSet() {
  int const count = readSetCount(4, "federate handles");
  std::unique_ptr<RTI::FederateHandleSet> set(RTI::FederateHandleSetFactory::create(static_cast<RTI::ULong>(count)));
  for (int i = 0; i < count; ++i) set->add(readFederateHandle());
  return set;
}

std::unique_ptr<RTI::AttributeHandleSet> JniMessageFactory::readAttributeHandleSet() {
  // readSetCount would turn a negative count into an empty set, so the count is read plainly here
  // to let the factory see it.
  int const count = readInt();
  // A negative count reaches the factory as a size far above what it makes, and the factory refuses it.
  if (count >= 0 && !fits(static_cast<long long>(count) * 4))
    throw JrtiBadArgument("count of attribute handles beyond the message buffer");
  std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(static_cast<RTI::ULong>(count)));
  for (int i = 0; i < count; ++i) {
    RTI::AttributeHandle const handle = readAttributeHandle();
    set->add(handle);
    // The LRC's set holds only the handles of its mask and passes over others without a word.
    if (!set->isMember(handle))
      throw JrtiBadArgument("attribute handle " + std::to_string(handle) +
                            " is beyond those an attribute handle set holds");
  }
  return set;
}

std::unique_ptr<RTI::AttributeHandle[]> JniMessageFactory::readAttributeHandleArray(int* count) {
  int const n = readCount(4, "attribute handles");
  // A count of 0 still allocates one element, which is left unset; the count handed back tells how
  // many may be used.
  std::unique_ptr<RTI::AttributeHandle[]> handles(new RTI::AttributeHandle[n > 0 ? n : 1]);
  for (int i = 0; i < n; ++i) handles[i] = readAttributeHandle();
  if (count != nullptr) *count = n;
  return handles;
}

template <class Set, class SetFactory>
std::unique_ptr<Set> JniMessageFactory::readPairSet(char const* what, char const* beyond) {
  // Each pair takes at least 8 bytes, a handle and a length, even when its value is empty.
  int const count = readSetCount(8, what);
  std::unique_ptr<Set> set(SetFactory::create(static_cast<RTI::ULong>(count)));
  for (int i = 0; i < count; ++i) {
    RTI::Handle const handle = static_cast<RTI::Handle>(readInt());
    int length = 0;
    char const* value = readString(&length);
    // A throw here frees the partly filled set through its unique_ptr, so the caller gets all the
    // pairs or none.
    if (value == nullptr) throw JrtiBadArgument(beyond);
    set->add(handle, value, static_cast<RTI::ULong>(length));
  }
  return set;
}

std::unique_ptr<RTI::AttributeHandleValuePairSet> JniMessageFactory::readAttributeHandlePairSet() {
  return readPairSet<RTI::AttributeHandleValuePairSet, RTI::AttributeSetFactory>(
      "attribute values", "attribute value beyond the message buffer");
}

std::unique_ptr<RTI::ParameterHandleValuePairSet> JniMessageFactory::readParameterHandlePairSet() {
  return readPairSet<RTI::ParameterHandleValuePairSet, RTI::ParameterSetFactory>(
      "parameter values", "parameter value beyond the message buffer");
}

namespace {

// The values of a set read into it: the pairs after their count, which was read and checked already.
template <class Set>
void readPairs(JniMessageFactory& in, Set& set, int count, char const* what) {
  for (int i = 0; i < count; ++i) {
    RTI::Handle const handle = static_cast<RTI::Handle>(in.readInt());
    int length = 0;
    char const* value = in.readString(&length);
    if (value == nullptr) throw JrtiBadArgument(std::string(what) + " beyond the message buffer");
    set.add(handle, value, static_cast<RTI::ULong>(length));
  }
}

// The kept set when it is free (made again larger when the count needs it), else one of the holder's own.
template <class Set, class Factory>
JniMessageFactory::Refilled<Set> refill(JniMessageFactory& in, std::unique_ptr<Set>& kept, RTI::ULong& capacity,
                                        bool& busy, int count, char const* what) {
  // The kept set still holds another call's values, so this one gets its own. The null flag
  // pointer makes the holder's destructor leave the busy flag to the holder that set it.
  if (busy) {
    std::unique_ptr<Set> own(Factory::create(static_cast<RTI::ULong>(count)));
    readPairs(in, *own, count, what);
    return JniMessageFactory::Refilled<Set>(nullptr, std::move(own), nullptr);
  }
  // Growth replaces the set, which is possible only because no holder has it now. A first count of
  // 3 makes room for 8, a later 8 reuses that set, and 9 makes a new one for 9. The capacity is
  // updated after the creation, so a throw from the factory leaves the old set and its capacity
  // matching.
  if (kept == nullptr || capacity < static_cast<RTI::ULong>(count)) {
    RTI::ULong const wanted = std::max<RTI::ULong>(static_cast<RTI::ULong>(count), 8);
    kept.reset(Factory::create(wanted));
    capacity = wanted;
  }
  busy = true;
  // The holder must exist before the pairs are read: if a value is cut short and readPairs throws,
  // its destructor empties the half-filled set and clears the flag. Otherwise the kept set would
  // stay busy for good.
  JniMessageFactory::Refilled<Set> held(kept.get(), nullptr, &busy);
  readPairs(in, *kept, count, what);
  return held;
}

}  // namespace

// The holder points at a set and a flag inside this factory, so it must not outlive it. The flag
// is a plain bool that covers nested calls on one thread, not use from several threads at once.
JniMessageFactory::Refilled<RTI::AttributeHandleValuePairSet> JniMessageFactory::refillAttributeHandlePairSet() {
  int const count = readSetCount(8, "attribute values");
  return refill<RTI::AttributeHandleValuePairSet, RTI::AttributeSetFactory>(
      *this, myAttributeValues, myAttributeCapacity, myAttributeValuesBusy, count, "attribute value");
}

JniMessageFactory::Refilled<RTI::ParameterHandleValuePairSet> JniMessageFactory::refillParameterHandlePairSet() {
  int const count = readSetCount(8, "parameter values");
  return refill<RTI::ParameterHandleValuePairSet, RTI::ParameterSetFactory>(
      *this, myParameterValues, myParameterCapacity, myParameterValuesBusy, count, "parameter value");
}

// Takes the 8-byte address alone, without the ownership int that writeRegion puts after it.
RTI::Region* JniMessageFactory::readRegion() {
  return reinterpret_cast<RTI::Region*>(static_cast<std::uintptr_t>(readJLong()));
}

std::unique_ptr<RTI::Region* []> JniMessageFactory::readRegions(int* count) {
  // Five regions need 40 bytes with at least one more behind them. An address of 0 is kept as a
  // null entry, not refused.
  int const n = readCount(8, "regions");
  std::unique_ptr<RTI::Region*[]> regions(new RTI::Region*[n > 0 ? n : 1]);
  for (int i = 0; i < n; ++i) regions[i] = readRegion();
  if (count != nullptr) *count = n;
  return regions;
}

}  // namespace jbind13
