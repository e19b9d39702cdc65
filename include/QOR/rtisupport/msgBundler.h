#pragma once

#include <QOR/qzutil/qzNetTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace QORRti {

// The pointer rounded up to the next multiple of the alignment; unchanged for alignments below 2.
inline void* alignPtr(void* p, unsigned long alignment) {
  return reinterpret_cast<void*>(alignValue(reinterpret_cast<std::uintptr_t>(p), alignment));
}

}  // namespace QORRti

// What a message socket needs to know about the framed messages of one protocol. The size field opens every
// message and counts the whole message, itself included.
class DtMsgHeaderReader {
 public:
  DtMsgHeaderReader() = default;
  virtual ~DtMsgHeaderReader() = default;

  virtual bool isBundled(char const* msg, unsigned long length) const = 0;
  virtual void setBundled(char* msg, unsigned long length, bool flag) const = 0;
  virtual bool isCompressed(char const* msg, unsigned long length) const = 0;
  virtual void setCompressed(char* msg, unsigned long length, bool flag) const = 0;
  virtual bool hasMetadata(char const* msg, unsigned long length) const = 0;
  virtual bool getMessageHeader(char* msg, unsigned long length, char** header, unsigned long& headerLength) const = 0;
  virtual bool getMessageBody(char* msg, unsigned long length, char** body, unsigned long& bodyLength) const = 0;
  virtual bool getMessageTrailer(char* msg, unsigned long length, char** trailer,
                                 unsigned long& trailerLength) const = 0;
  virtual unsigned long messageSize(char const* msg, unsigned long length) const = 0;
  virtual void setMessageSize(char* msg, unsigned long length, unsigned long size) const = 0;
  virtual unsigned long bytesForSize() const = 0;
};

using DtMsgHeaderReaderPtr = std::shared_ptr<DtMsgHeaderReader>;

// Packs complete framed messages into one send buffer ("bundle") and walks a received bundle message by
// message without copying.
class DtMsgBundler {
 public:
  DtMsgBundler(DtMsgHeaderReaderPtr const& reader, unsigned long maxBundleSize, unsigned long alignment);
  DtMsgBundler(DtMsgBundler const&) = delete;
  DtMsgBundler& operator=(DtMsgBundler const&) = delete;
  virtual ~DtMsgBundler();

  // Copies the message into the bundle (setting its bundle flag); false when it does not fit.
  virtual bool addToBundle(char* msg, unsigned long length);
  // Hands out the bundle and empties it; the bytes stay valid until the next add or size change.
  virtual bool getBundle(char** bundle, unsigned long& length);
  virtual bool isBundled(char const* buffer, unsigned long length) const;
  virtual bool unbundle(char* buffer, unsigned long length);
  virtual bool isEmpty();
  virtual bool recvNextMsgFromBundle(char** msg, unsigned long& length);
  virtual unsigned long maxSendBundleSize() const;
  virtual void setMaxSendBundleSize(unsigned long size);

  // Messages in the send bundle, so that a failed bundle send can say what it lost.
  unsigned long messagesInBundle() const { return myMessagesInBundle; }
  // A received bundle is being walked (perhaps only its padding is left).
  bool holdsReceived() const { return myRecvPosition != nullptr; }
  unsigned long alignment() const { return myAlignment; }
  // Bytes the send buffer holds allocated (0 until a message is added).
  std::size_t allocatedBytes() const { return mySendBuffer.capacity(); }

 private:
  static constexpr std::uint64_t theFirstAllocation = 4096;
  // The maximum bundle size; the buffer grows towards it as messages are added.
  std::uint64_t mySendSize;
  std::vector<char> mySendBuffer;
  std::uint64_t myBytesInBundle = 0;
  std::uint64_t myRecvBytesLeft = 0;
  char* myRecvPosition = nullptr;
  bool myShrinkPending = false;
  std::uint64_t myPendingSize = 0;
  DtMsgHeaderReaderPtr myReader;
  std::uint64_t myAlignment;
  unsigned long myMessagesInBundle = 0;
};
