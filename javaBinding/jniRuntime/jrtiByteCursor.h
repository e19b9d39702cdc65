#pragma once

// The bounded cursors over the direct byte buffer a Java federate shares with its binding, common to the
// 1516-2000 and 1516-2010 encoders and factories: the generations differ in how handles and strings are laid
// out, not in how a scalar, a counted run or a value map is read or written.
//
// An item of n bytes at offset p of a buffer of N bytes is read or written only when p + n < N (the last byte is
// never used). A refused item moves no cursor: a refused read yields the item's default value, a refused write
// is dropped, and refused() answers true until the next rewind.

#include <climits>
#include <cstdint>
#include <cstring>

class JrtiByteCursor {
 public:
  void rewind() {
    myCursor = myStart;
    myRefused = false;
  }
  bool refused() const { return myRefused; }

 protected:
  // A null start or a capacity below 1 is an empty buffer.
  JrtiByteCursor(char* start, long capacity)
      : myStart(start), myCursor(start), myEnd(start + usableCapacity(start, capacity)), myRefused(false) {}

  static long usableCapacity(void const* start, long capacity) {
    return start != nullptr && capacity > 0 ? capacity : 0;
  }

  // p + n < N, without the sum overflowing.
  bool fits(long long length) const { return length >= 0 && length < static_cast<long long>(myEnd - myCursor); }

  char* myStart;
  char* myCursor;
  char* myEnd;
  bool myRefused;
};

class JrtiByteWriter : public JrtiByteCursor {
 public:
  // A null start or a capacity below 1 is an empty buffer: every write is refused.
  JrtiByteWriter(char* start, long capacity) : JrtiByteCursor(start, capacity) {}

  long written() const { return myCursor - myStart; }

  // The one primitive: all the bytes or none.
  void write(int length, void const* bytes) {
    if (!fits(length)) {
      myRefused = true;
      return;
    }
    if (length > 0) std::memcpy(myCursor, bytes, static_cast<std::size_t>(length));
    myCursor += length;
  }

  void writeBool(bool value) { writeInt(value ? 1 : 0); }
  void writeInt(int value) { write(sizeof value, &value); }
  void writeULong(unsigned long value) { write(sizeof value, &value); }
  void writeJLong(long value) { write(sizeof value, &value); }
  void writeDouble(double value) { write(sizeof value, &value); }

  void writeBuf(unsigned long length, void const* bytes) {
    // A length that no int holds cannot be described to Java: nothing of it is written.
    if (length > static_cast<unsigned long>(INT32_MAX)) {
      myRefused = true;
      return;
    }
    writeInt(static_cast<int>(length));
    write(static_cast<int>(length), bytes);
  }

 protected:
  // An int count, then each item; a run whose count no int holds is refused whole.
  template <class Items, class Write>
  void writeEach(Items const& items, Write writeItem) {
    if (items.size() > static_cast<std::size_t>(INT32_MAX)) {
      myRefused = true;
      return;
    }
    writeInt(static_cast<int>(items.size()));
    for (auto const& item : items) writeItem(item);
  }

  // A handle in its own encoding, written in place.
  template <class Handle>
  void writeEncodedInPlace(Handle const& handle) {
    unsigned long const length = handle.encodedLength();
    if (!fits(static_cast<long long>(length))) {
      myRefused = true;
      return;
    }
    myCursor += handle.encode(myCursor, length);
  }
};

class JrtiByteReader : public JrtiByteCursor {
 public:
  // The one primitive: all the bytes or none (the destination keeps its value); whether they were read.
  bool read(int length, void* destination) {
    if (!fits(length)) {
      myRefused = true;
      return false;
    }
    if (length > 0) std::memcpy(destination, myCursor, static_cast<std::size_t>(length));
    myCursor += length;
    return true;
  }

  bool readBool() { return readInt() != 0; }
  int readInt() { return readScalar<int>(); }
  unsigned long readULong() { return readScalar<unsigned long>(); }
  long readJLong() { return readScalar<long>(); }
  double readDouble() { return readScalar<double>(); }

 protected:
  using JrtiByteCursor::JrtiByteCursor;

  template <class Scalar>
  Scalar readScalar() {
    Scalar value{};
    read(sizeof value, &value);
    return value;
  }

  // A count of elements that each take at least minimumBytes; a negative count, or one that cannot fit, is
  // refused and read as 0.
  int readCount(int minimumBytes) {
    int const count = readInt();
    if (count < 0 || !fits(static_cast<long long>(count) * minimumBytes)) {
      myRefused = true;
      return 0;
    }
    return count;
  }

  // The count of a run (a set, a map, a vector), taken as written: 0 or less reads nothing more, and elements
  // past the buffer's end read as their defaults.
  int readRunCount() {
    int const count = readInt();
    return count > 0 ? count : 0;
  }

  // An int length, then the bytes, which the data refers to in place.
  template <class Data>
  void readData(Data& data) {
    int const length = readInt();
    if (length < 0 || !fits(length)) {
      myRefused = true;
      return;
    }
    data.setDataPointer(myCursor, static_cast<std::size_t>(length));
    myCursor += length;
  }

  // Each element read moves the cursor unless the buffer is used up; from then on every further element of the
  // count would be the same default, so the loops stop after the first such one (a count far beyond the bytes
  // would otherwise spin or grow a container without end).
  template <class Set, class Read>
  void readHandles(Set& handles, Read readOne) {
    for (int left = readRunCount(); left > 0; --left) {
      char const* const before = myCursor;
      handles.insert(readOne());
      if (myCursor == before) break;
    }
  }

  // A counted map of handles to data in place; a handle that repeats keeps its later data, an entry whose data
  // is refused keeps what it had (nothing, for a new entry).
  template <class Map, class ReadHandle>
  void readValueMap(Map& values, ReadHandle readHandle) {
    for (int left = readRunCount(); left > 0; --left) {
      char const* const before = myCursor;
      auto const handle = readHandle();
      readData(values[handle]);
      if (myCursor == before) break;
    }
  }

  // Into a map kept from an earlier call: the entries whose handles the message names again are pointed at its
  // bytes in place, the others removed, so that the map holds what readValueMap makes of the message.
  template <class Map, class ReadHandle>
  void refillValueMap(Map& values, ReadHandle readHandle) {
    // Every kept entry starts without bytes; a null pointer afterwards marks one the message did not name again.
    // An entry it names points into the buffer (empty until its data is read), so that refused data leaves it
    // empty as in a fresh map, never with the bytes of an earlier call.
    for (auto& entry : values) entry.second.setDataPointer(nullptr, 0);
    for (int left = readRunCount(); left > 0; --left) {
      char const* const before = myCursor;
      auto const handle = readHandle();
      auto entry = values.find(handle);
      if (entry == values.end()) entry = values.emplace(handle, typename Map::mapped_type()).first;
      if (entry->second.data() == nullptr) entry->second.setDataPointer(myCursor, 0);
      readData(entry->second);
      if (myCursor == before) break;
    }
    for (auto entry = values.begin(); entry != values.end();) {
      if (entry->second.data() == nullptr)
        entry = values.erase(entry);
      else
        ++entry;
    }
  }
};

// The reader of a native call's arguments: the ambassador the call is for, and the encoder of its results over
// the same bytes, which it owns.
template <class Ambassador, class Encoder>
class JrtiCallReader : public JrtiByteReader {
 public:
  JrtiCallReader(long ambassador, void* start, long capacity)
      : JrtiByteReader(static_cast<char*>(start), capacity),
        myAmbassador(reinterpret_cast<Ambassador*>(static_cast<std::uintptr_t>(ambassador))),
        myEncoder(new Encoder(static_cast<char*>(start), usableCapacity(start, capacity))) {}
  ~JrtiCallReader() { delete myEncoder; }
  JrtiCallReader(JrtiCallReader const&) = delete;
  JrtiCallReader& operator=(JrtiCallReader const&) = delete;

  Ambassador* getRtiAmb() const { return myAmbassador; }
  // The owned encoder, rewound.
  Encoder* getEncoder() {
    myEncoder->rewind();
    return myEncoder;
  }

 private:
  Ambassador* myAmbassador;
  Encoder* myEncoder;
};
