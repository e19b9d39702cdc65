#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzExceptions.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace QORRti {

namespace {

char* bytesOf(DtBufferPlaceHolder* p) { return reinterpret_cast<char*>(p); }

// Exactly size bytes from malloc (one for an empty message, which malloc may otherwise answer with null).
DtBufferPlaceHolder* allocateExactly(int size) {
  void* p = std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1u);
  if (!p) throw std::bad_alloc();
  return static_cast<DtBufferPlaceHolder*>(p);
}

}  // namespace

DtBaseMsg::DtBaseMsg(DtBaseMsg const& other, DtBufferPlaceHolder* holder) : DtBaseMsg() {
  initMsg(other.netRep(), other.length(), holder);
}

DtBaseMsg& DtBaseMsg::operator=(DtBaseMsg const& other) {
  if (&other == this) return *this;
  if (myNetRep == myInternalBuffer) {
    initMsg(other.netRep(), other.length(), nullptr);
  } else {
    initMsg(other.netRep(), other.length(), other.netRep());
  }
  return *this;
}

// Sizes, offsets and counts are checked here although callers should keep them in range: one out of range
// would write or read past the buffer, so it is refused with DtInvalidInput instead.

void DtBaseMsg::releaseOwnBuffer() { std::free(myInternalBuffer); }

void DtBaseMsg::growForLayOut(int size) {
  if (size < 0) DT_THROW(DtInvalidInput, "negative message size");
  newInternalBuffer(size);
}

int DtBaseMsg::length() const { return myLength; }

DtBufferPlaceHolder* DtBaseMsg::newInternalBuffer(int size) {
  if (size < 0) DT_THROW(DtInvalidInput, "negative message size");
  if (myInternalBuffer && myInternalBufferSize >= size) return myInternalBuffer;
  // The new storage is obtained before the old is released, so a failure leaves the message as it was; a message
  // working on the old storage moves to the new one, never left pointing at freed bytes.
  DtBufferPlaceHolder* fresh = allocateExactly(size);
  bool wasCurrent = myNetRep == myInternalBuffer;
  releaseInternal();
  myInternalBuffer = fresh;
  myInternalBufferSize = size;
  myInternalEmbedded = false;
  if (wasCurrent) myNetRep = fresh;
  return fresh;
}

void DtBaseMsg::initMsg(int size, DtBufferPlaceHolder* holder) {
  if (size < 0) DT_THROW(DtInvalidInput, "negative message size");
  myNetRep = holder ? holder : newInternalBuffer(size);
  myLength = size;
  mySize = size;
  clearAll();
}

void DtBaseMsg::initMsgFrom(void const* bytes, int size, DtBufferPlaceHolder* holder) {
  if (size < 0) DT_THROW(DtInvalidInput, "negative message size");
  if (size > 0 && !bytes) DT_THROW(DtInvalidInput, "no bytes to copy");
  myNetRep = holder ? holder : newInternalBuffer(size);
  if (size > 0 && bytes != myNetRep) std::memmove(myNetRep, bytes, static_cast<std::size_t>(size));
  myLength = size;
  mySize = size;
}

void DtBaseMsg::clearAll() {
  DtBufferPlaceHolder* p = netRep();
  int n = length();
  if (p && n > 0) std::memset(p, 0, static_cast<std::size_t>(n));
}

void DtBaseMsg::changeBufferSize(int newLength) {
  if (newLength < 0) DT_THROW(DtInvalidInput, "negative message length");
  if (myNetRep == myInternalBuffer && (!myInternalBuffer || newLength > myInternalBufferSize)) {
    // The old storage is released only once the bytes in use are safe in the new one.
    DtBufferPlaceHolder* fresh = allocateExactly(newLength);
    if (myInternalBuffer && myLength > 0) std::memcpy(fresh, myInternalBuffer, static_cast<std::size_t>(myLength));
    releaseInternal();
    myInternalBuffer = fresh;
    myInternalBufferSize = newLength;
    myInternalEmbedded = false;
    myNetRep = fresh;
  }
  if (newLength > myLength && myNetRep) {
    std::memset(bytesOf(myNetRep) + myLength, 0, static_cast<std::size_t>(newLength - myLength));
  }
  myLength = newLength;
}

void DtBaseMsg::changeSize(int newSize) {
  changeBufferSize(newSize);
  mySize = newSize;
  sizeChanged(mySize);
}

void DtBaseMsg::insertBytes(int offset, int count) {
  if (count == 0) return;
  int len = length();
  if (count < 0 || offset < 0 || offset > len) DT_THROW(DtInvalidInput, "byte range outside the message");
  if (count > INT_MAX - len) DT_THROW(DtInvalidInput, "message would exceed the largest size");
  int tail = len - offset;
  // Growing keeps the bytes in use (wherever the buffer moves); the tail then moves up in place.
  changeBufferSize(len + count);
  if (tail > 0) {
    char* bytes = bytesOf(netRep());
    std::memmove(bytes + offset + count, bytes + offset, static_cast<std::size_t>(tail));
    std::memset(bytes + offset, 0, static_cast<std::size_t>(count));
  }
  mySize += count;
  sizeChanged(mySize);
}

void DtBaseMsg::deleteBytes(int offset, int count) {
  if (count == 0) return;
  int len = length();
  if (count < 0 || offset < 0 || offset > len || count > len - offset) {
    DT_THROW(DtInvalidInput, "byte range outside the message");
  }
  int tail = len - offset - count;
  if (tail > 0) {
    char* bytes = bytesOf(netRep());
    std::memmove(bytes + offset, bytes + offset + count, static_cast<std::size_t>(tail));
  }
  changeBufferSize(len - count);
  mySize -= count;
  sizeChanged(mySize);
}

int DtBaseMsg::offsetOf(void const* position) const {
  char const* start = bytesOf(netRep());
  char const* at = static_cast<char const*>(position);
  if (!start || !at || at < start || at - start > length()) DT_THROW(DtInvalidInput, "position outside the message");
  return static_cast<int>(at - start);
}

void DtBaseMsg::insertBytes(void* position, int count) {
  if (count == 0) return;
  insertBytes(offsetOf(position), count);
}

void DtBaseMsg::deleteBytes(void* position, int count) {
  if (count == 0) return;
  deleteBytes(offsetOf(position), count);
}

}  // namespace QORRti
