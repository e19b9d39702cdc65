#pragma once

// Shared machinery of the encoding helpers: big- and little-endian octet codecs, the CRC-32 hash and the
// guard that keeps a composite unchanged when its decoding fails part-way.

#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingConfig.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rti1516e {

// Octet order by value, so the result is the same on every host; the compiler turns these into byte swaps.
inline std::uint8_t byteSwap(std::uint8_t v) { return v; }
inline std::uint16_t byteSwap(std::uint16_t v) { return __builtin_bswap16(v); }
inline std::uint32_t byteSwap(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t byteSwap(std::uint64_t v) { return __builtin_bswap64(v); }

// 1 in 32 bits: its first octet in memory is non-zero exactly on a little-endian host. A const at namespace
// scope, so each source file has its own.
std::uint32_t const endianChecker = 1;

inline bool littleEndianHost() {
  unsigned char first;
  std::memcpy(&first, &endianChecker, 1);
  return first != 0;
}

template <typename U>
inline U toBE(U v) {
  return littleEndianHost() ? byteSwap(v) : v;
}

template <typename U>
inline U toLE(U v) {
  return littleEndianHost() ? v : byteSwap(v);
}

template <typename U>
inline void putBE(U bits, char* out) {
  bits = toBE(bits);
  std::memcpy(out, &bits, sizeof bits);
}

template <typename U>
inline U getBE(char const* in) {
  U bits;
  std::memcpy(&bits, in, sizeof bits);
  return toBE(bits);
}

template <typename U>
inline void putLE(U bits, char* out) {
  bits = toLE(bits);
  std::memcpy(out, &bits, sizeof bits);
}

template <typename U>
inline U getLE(char const* in) {
  U bits;
  std::memcpy(&bits, in, sizeof bits);
  return toLE(bits);
}

// CRC-32 (zlib, start 0) as a value from 0 to 2^32-1.
Integer64 crc32Of(void const* data, size_t length);

// Reads a 4-octet big-endian count at index; fails as the count element does ("Invalid index.").
Integer32 decodeCount(std::vector<Octet> const& buffer, size_t index);
void encodeCount(std::vector<Octet>& buffer, Integer32 count);

// True for elements whose encoded length and boundary never depend on their values: the fixed-size simple
// helpers, and fixed arrays and records made only of such elements. Decoding one of them can fail only for
// want of octets, which can be checked before anything is written.
bool DtIsFixedLayout(DataElement const& element);
// True for the fixed-size simple helpers themselves (exact classes, not subclasses).
bool DtIsFixedSimple(DataElement const& element);

// Whether a fixed-layout encoding of the given length and boundary fits into the buffer from index on.
inline bool DtFixedLayoutFits(size_t bufferSize, size_t index, size_t length, unsigned int boundary) {
  if (index > bufferSize) return false;
  size_t remaining = bufferSize - index;
  size_t b = boundary > 1 ? boundary : 1;
  // From an aligned start the layout is the one measured from 0; from any other start it ends at most
  // b - 1 octets later. Boundaries are powers of two, as for all padding.
  return QORRti::alignedPadding(index, b) == 0 ? remaining >= length : remaining >= length + b - 1;
}

// Per-thread scratch buffers spare an allocation per encode and decode. A buffer in use (a helper that
// encodes or decodes another one from inside its own operation) makes the inner call use a local one.
class DtScratch {
 public:
  explicit DtScratch(int which);
  ~DtScratch();
  DtScratch(DtScratch const&) = delete;
  DtScratch& operator=(DtScratch const&) = delete;
  std::vector<Octet>& buffer() { return *myBuffer; }

 private:
  std::vector<Octet> myLocal;
  std::vector<Octet>* myBuffer;
  int myWhich;
};

// encode(VariableLengthData&) of a helper: its encodeInto on an empty buffer, stored as an owned copy.
template <typename Element>
void DtEncodeToData(Element const& element, VariableLengthData& out) {
  DtScratch scratch(0);
  std::vector<Octet>& buffer = scratch.buffer();
  buffer.reserve(element.getEncodedLength());
  element.encodeInto(buffer);
  out.setData(buffer.data(), buffer.size());
}

// encode(VariableLengthData&) for an encoding whose length is known beforehand: write(out) fills exactly
// length octets into a zeroed buffer (padding stays zero), stored as an owned copy. Small encodings are
// built on the stack, larger ones in the scratch buffer.
template <typename Writer>
void DtEncodeKnownLength(VariableLengthData& out, size_t length, Writer const& write) {
  char local[512];
  if (length <= sizeof local) {
    std::memset(local, 0, length);
    write(local);
    out.setData(local, length);
    return;
  }
  DtScratch scratch(0);
  std::vector<Octet>& buffer = scratch.buffer();
  buffer.assign(length, 0);
  write(buffer.data());
  out.setData(buffer.data(), length);
}

// decode(VariableLengthData const&) of a helper: decodeFrom position 0 of a copy of the octets.
template <typename Element>
void DtDecodeFromData(Element& element, VariableLengthData const& in) {
  DtScratch scratch(1);
  std::vector<Octet>& buffer = scratch.buffer();
  Octet const* bytes = static_cast<Octet const*>(in.data());
  if (bytes) buffer.assign(bytes, bytes + in.size());
  element.decodeFrom(buffer, 0);
}

// Checks an index that a decode is about to read from or return: it may stand at the end of the buffer (an
// element of no octets), never past it.
inline void DtCheckIndex(std::vector<Octet> const& buffer, size_t index) {
  if (index > buffer.size()) throw EncoderException(L"Invalid index.");
}

// A change made by a nested decode that the outermost element's snapshot cannot bring back: an alternative
// of a variant record other than the one the snapshot holds, or the elements a variable array replaced.
class DtUndo {
 public:
  virtual ~DtUndo() {}
  virtual void undo() = 0;
};

// The undo records of one guarded decode. After a failure the snapshot is decoded back first, then the
// records are undone newest first. A composite therefore adds its record after the decode of its own
// members, so that restoring it never overwrites what the records of its members put back.
class DtDecodeJournal {
 public:
  DtDecodeJournal();
  ~DtDecodeJournal();
  DtDecodeJournal(DtDecodeJournal const&) = delete;
  DtDecodeJournal& operator=(DtDecodeJournal const&) = delete;

  // The journal of the guarded decode running on this thread; null outside one, while elements that are
  // not yet part of the value (fresh clones) are decoded, and while a failure is being undone.
  static DtDecodeJournal* current() { return theCurrent; }
  void add(std::unique_ptr<DtUndo> undo) { myUndos.push_back(std::move(undo)); }
  void rollBack(DataElement& element, std::vector<Octet> const& snapshot);

  // Suspends journalling for a scope.
  class Suspend {
   public:
    Suspend() : mySaved(theCurrent) { theCurrent = nullptr; }
    ~Suspend() { theCurrent = mySaved; }
    Suspend(Suspend const&) = delete;
    Suspend& operator=(Suspend const&) = delete;

   private:
    DtDecodeJournal* mySaved;
  };

 private:
  std::vector<std::unique_ptr<DtUndo>> myUndos;
  DtDecodeJournal* myPrevious;
  static thread_local DtDecodeJournal* theCurrent;
};

// Puts an element back to the encoding it had, by decoding that encoding from position 0.
class DtUndoByEncoding : public DtUndo {
 public:
  explicit DtUndoByEncoding(DataElement& element) : myElement(element) { element.encodeInto(myEncoding); }
  void undo() override { myElement.decodeFrom(myEncoding, 0); }

 private:
  DataElement& myElement;
  std::vector<Octet> myEncoding;
};

class DtDecodeDepth {
 public:
  DtDecodeDepth() { ++theDepth; }
  ~DtDecodeDepth() { --theDepth; }
  DtDecodeDepth(DtDecodeDepth const&) = delete;
  DtDecodeDepth& operator=(DtDecodeDepth const&) = delete;
  static bool outermost() { return theDepth == 0; }

 private:
  static thread_local int theDepth;
};

// Runs a decode so that, when it fails, the element reads as before: the outermost decode of a thread takes
// a snapshot of the element's encoding and keeps a journal of what nested decodes change beyond it; after
// a failure both are played back. Nested decodes run unguarded. Kept where the elements decoded before the
// failure would stay (issues 7, 12): the element would then hold part old and part new values (corrupted data to a
// federate that catches the exception and goes on with it).
template <typename Body>
size_t guardedDecode(DataElement& element, Body const& body) {
  if (!DtDecodeDepth::outermost()) return body();
  DtDecodeDepth depth;
  // Reused per thread: only the outermost decode of a thread takes a snapshot.
  static thread_local std::vector<Octet> snapshot;
  snapshot.clear();
  element.encodeInto(snapshot);
  DtDecodeJournal journal;
  try {
    return body();
  } catch (EncoderException const&) {
    journal.rollBack(element, snapshot);
    throw;
  }
}

}  // namespace rti1516e
