#include <QOR/rtisupport/msgBundler.h>

#include <algorithm>
#include <cstring>

DtMsgBundler::DtMsgBundler(DtMsgHeaderReaderPtr const& reader, unsigned long maxBundleSize, unsigned long alignment)
    : mySendSize(maxBundleSize), myReader(reader), myAlignment(alignment) {}

DtMsgBundler::~DtMsgBundler() = default;

bool DtMsgBundler::addToBundle(char* msg, unsigned long length) {
  std::uint64_t size = mySendSize;
  if (myBytesInBundle + length > size) return false;
  // The buffer starts on an address the allocator aligns to 16, so offsets and addresses align alike.
  std::uint64_t offset = myAlignment > 1 ? QORRti::alignValue(myBytesInBundle, myAlignment) : myBytesInBundle;
  std::uint64_t padding = offset - myBytesInBundle;
  if (myBytesInBundle + length + padding > size) return false;
  if (mySendBuffer.size() < offset + length) {
    // Grown by doubling as messages come, up to the maximum: a connection that is sent little holds little (issue 32:
    // idle connections sized at their maximum took the hubrelay to gigabytes).
    std::uint64_t grown = std::max<std::uint64_t>({offset + length, 2 * mySendBuffer.size(), theFirstAllocation});
    mySendBuffer.resize(std::min<std::uint64_t>(grown, size));
  }
  myReader->setBundled(msg, length, true);
  char* start = mySendBuffer.data() + myBytesInBundle;
  // Padding is cleared: left as it was, it would carry bytes of an earlier bundle, perhaps one sent to other
  // receivers, to these.
  if (padding != 0) std::memset(start, 0, padding);
  std::memcpy(start + padding, msg, length);
  myBytesInBundle += length + padding;
  ++myMessagesInBundle;
  return true;
}

bool DtMsgBundler::getBundle(char** bundle, unsigned long& length) {
  if (mySendSize == 0) return false;
  *bundle = mySendBuffer.data();
  length = myBytesInBundle;
  myBytesInBundle = 0;
  myMessagesInBundle = 0;
  if (myShrinkPending) {
    // Shrinking a vector keeps its storage, so the bytes just handed out stay where they are.
    mySendSize = myPendingSize;
    if (mySendBuffer.size() > mySendSize) mySendBuffer.resize(mySendSize);
    myShrinkPending = false;
    myPendingSize = 0;
  }
  return length != 0;
}

bool DtMsgBundler::isBundled(char const* buffer, unsigned long length) const {
  return myReader->isBundled(buffer, length);
}

bool DtMsgBundler::unbundle(char* buffer, unsigned long length) {
  myRecvPosition = buffer;
  myRecvBytesLeft = length;
  return true;
}

bool DtMsgBundler::isEmpty() { return myBytesInBundle == 0; }

bool DtMsgBundler::recvNextMsgFromBundle(char** msg, unsigned long& length) {
  if (myRecvPosition == nullptr) return false;
  if (myRecvBytesLeft < myReader->bytesForSize()) {
    myRecvPosition = nullptr;
    myRecvBytesLeft = 0;
    return false;
  }
  char* start = myAlignment > 1 ? static_cast<char*>(QORRti::alignPtr(myRecvPosition, myAlignment)) : myRecvPosition;
  std::uint64_t padding = static_cast<std::uint64_t>(start - myRecvPosition);
  if (padding >= myRecvBytesLeft || myRecvBytesLeft - padding < myReader->bytesForSize()) {
    // Only padding is left: its size field would be read past the received bytes (an over-read).
    myRecvPosition = nullptr;
    myRecvBytesLeft = 0;
    return false;
  }
  unsigned long size = myReader->messageSize(start, myRecvBytesLeft - padding);
  if (size > myRecvBytesLeft - padding) {
    // A size field running past the received bytes: the rest of the bundle is dropped unread.
    myRecvPosition = nullptr;
    myRecvBytesLeft = 0;
    return false;
  }
  *msg = start;
  length = size;
  if (size != 0 && size + padding < myRecvBytesLeft) {
    myRecvBytesLeft -= size + padding;
    myRecvPosition += size + padding;
  } else {
    myRecvPosition = nullptr;
    myRecvBytesLeft = 0;
  }
  return true;
}

unsigned long DtMsgBundler::maxSendBundleSize() const { return myShrinkPending ? myPendingSize : mySendSize; }

void DtMsgBundler::setMaxSendBundleSize(unsigned long size) {
  if (size >= myBytesInBundle) {
    // Only a held bundle needs the buffer now; a larger one is taken when a message needs it (issue 32).
    mySendSize = size;
    if (mySendBuffer.size() > size) mySendBuffer.resize(size);
  } else {
    myShrinkPending = true;
    myPendingSize = size;
  }
}
