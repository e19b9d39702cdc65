/*
 * Holds the base behaviour of data elements and the helpers their encoders share: octet counts,
 * padding, byte swapping, a CRC-based hash and the exception type. It also keeps per-thread
 * decoding state, namely a depth counter, a chain of undo journals and two reusable buffers, so
 * threads do not disturb one another.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <zlib.h>

#include <exception>
#include <typeinfo>

#include "encodingSupport.h"

namespace rti1516e {

thread_local int DtDecodeDepth::theDepth = 0;
thread_local DtDecodeJournal* DtDecodeJournal::theCurrent = nullptr;

// Journals form a stack through myPrevious, so they must be destroyed in reverse order of creation
// on the thread that made them.
DtDecodeJournal::DtDecodeJournal() : myPrevious(theCurrent) { theCurrent = this; }

DtDecodeJournal::~DtDecodeJournal() { theCurrent = myPrevious; }

void DtDecodeJournal::rollBack(DataElement& element, std::vector<Octet> const& snapshot) {
  Suspend quiet;
  // The same octets decoded a moment ago: restoring them cannot run short.
  element.decodeFrom(snapshot, 0);
  // Newest first, so that where several steps changed the same thing the oldest state is the one
  // left standing.
  for (auto undo = myUndos.rbegin(); undo != myUndos.rend(); ++undo) (*undo)->undo();
  myUndos.clear();
}

namespace {
thread_local std::vector<Octet> theScratch[2];
thread_local bool theScratchInUse[2] = {false, false};
size_t const theScratchKept = 64 * 1024;
}  // namespace

// The index must be 0 or 1. If that buffer is already taken further up the call stack, the object
// falls back on its own myLocal, and myWhich stays -1 so the destructor releases nothing.
DtScratch::DtScratch(int which) : myBuffer(&myLocal), myWhich(-1) {
  if (!theScratchInUse[which]) {
    theScratchInUse[which] = true;
    myWhich = which;
    myBuffer = &theScratch[which];
    myBuffer->clear();
  }
}

DtScratch::~DtScratch() {
  if (myWhich < 0) return;
  // A buffer grown by a large value is not kept for the life of the thread.
  if (myBuffer->capacity() > theScratchKept) std::vector<Octet>().swap(*myBuffer);
  theScratchInUse[myWhich] = false;
}

EncoderException::EncoderException(std::wstring const& message) noexcept : myMessage(message) {}
EncoderException::~EncoderException() {}
// Copying the string can run out of memory, and noexcept leaves no way to report that.
std::wstring EncoderException::what() const noexcept {
  try {
    return myMessage;
  } catch (...) {
    std::terminate();
  }
}

DataElement::~DataElement() {}

bool DataElement::isSameTypeAs(DataElement const& inData) const { return typeid(*this) == typeid(inData); }

Integer64 DataElement::hash() const {
  VariableLengthData data;
  encode(data);
  return crc32Of(data.data(), data.size());
}

Integer64 crc32Of(void const* data, size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  Bytef const* bytes = static_cast<Bytef const*>(data);
  while (length > 0 && bytes) {
    // zlib takes a 32-bit length, so larger data goes in pieces: 0x50000000 octets become
    // 0x40000000 and then 0x10000000.
    uInt chunk = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
    crc = crc32(crc, bytes, chunk);
    bytes += chunk;
    length -= chunk;
  }
  return static_cast<Integer64>(crc & 0xFFFFFFFFul);
}

// The count is signed: octets FF FF FF FF give -1, so callers must check the range.
Integer32 decodeCount(std::vector<Octet> const& buffer, size_t index) {
  if (index > buffer.size() || buffer.size() - index < 4) throw EncoderException(L"Invalid index.");
  return static_cast<Integer32>(getBE<std::uint32_t>(&buffer[index]));
}

void encodeCount(std::vector<Octet>& buffer, Integer32 count) {
  char bytes[4];
  putBE(static_cast<std::uint32_t>(count), bytes);
  buffer.insert(buffer.end(), bytes, bytes + 4);
}

void appendBytes(std::vector<Octet>& buffer, void const* data, size_t length) {
  if (length == 0) return;
  Octet const* bytes = static_cast<Octet const*>(data);
  buffer.insert(buffer.end(), bytes, bytes + length);
}

void insertBytes(std::vector<Octet>& buffer, size_t count) {
  if (count) buffer.resize(buffer.size() + count, 0);
}

unsigned int paddingSizeInBytes(unsigned int size, unsigned int boundary) {
  return static_cast<unsigned int>(QORRti::alignedPadding(size, boundary));
}

unsigned short endianSwap16Bit(unsigned short value) {
  return static_cast<unsigned short>(((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu));
}

// Swaps each half, then exchanges them: 0x11223344 gives low 0x4433 and high 0x2211, joined as
// 0x44332211.
unsigned int endianSwap32Bit(unsigned int value) {
  unsigned int low = endianSwap16Bit(static_cast<unsigned short>(value & 0xFFFFu));
  unsigned int high = endianSwap16Bit(static_cast<unsigned short>(value >> 16));
  return (low << 16) | high;
}

float endianSwap32BitFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  bits = endianSwap32Bit(bits);
  std::memcpy(&value, &bits, 4);
  return value;
}

Integer64 endianSwap64Bit(Integer64 value) {
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  std::uint64_t low = endianSwap32Bit(static_cast<unsigned int>(bits & 0xFFFFFFFFu));
  std::uint64_t high = endianSwap32Bit(static_cast<unsigned int>(bits >> 32));
  return static_cast<Integer64>((low << 32) | high);
}

// Swaps the bit pattern through memcpy; the result is generally not a meaningful number until
// swapped back.
double endianSwap64BitDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  bits = static_cast<std::uint64_t>(endianSwap64Bit(static_cast<Integer64>(bits)));
  std::memcpy(&value, &bits, 8);
  return value;
}

}  // namespace rti1516e
