#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzInetSocket.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/msgBundler.h>
#include <QOR/rtisupport/msgCompressor.h>

#include <cstdint>
#include <memory>
#include <vector>

// Base of the framed-message sockets: owns one socket of the socket layer, a receive buffer that only
// grows, the last error text and the protocol's header reader.
class DtMsgSocket {
 public:
  DtMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long recvBufferSize);
  DtMsgSocket(QORRti::DtInetSocket* socket, DtMsgHeaderReaderPtr const& reader, unsigned long recvBufferSize);
  DtMsgSocket(DtMsgSocket const&) = delete;
  DtMsgSocket& operator=(DtMsgSocket const&) = delete;
  virtual ~DtMsgSocket();

  // Sends one message; adopt hands the buffer (a new[] array) over to the socket in every outcome.
  virtual int sendMessage(char* msg, unsigned long length, bool adopt, QORRti::DtInetAddr const& address, int port) = 0;
  virtual bool flush() = 0;
  virtual int recvMessage(char** msg) = 0;
  virtual int recvMessageWithSrc(char** msg, QORRti::DtInetEndpoint& source) = 0;
  // Nothing complete is left to hand out and the last read took all the kernel held: a look now finds nothing unless
  // more came since. A caller that looks again later anyway may stop reading here. False where it is not known.
  virtual bool readDrained() const { return false; }
  virtual bool closeSocket();
  virtual int state() const;
  virtual void enableBundling(unsigned long size) = 0;
  virtual void disableBundling() = 0;
  virtual void enableCompression(unsigned char level) = 0;
  virtual void disableCompression() = 0;

  QORRti::DtInetSocket* inetSocket() { return mySocket.get(); }
  QORRti::DtInetSocket const* inetSocket() const { return mySocket.get(); }
  int descriptor() const;
  QORRti::DtInetEndpoint localEndpoint() const;
  QORRti::DtString const& lastError() const { return myLastError; }
  unsigned long maxSendMsgSize() const;
  void setSendBufferSize(unsigned int bytes);
  void setRecvBufferSize(unsigned int bytes);
  void expandRecvBuffer(unsigned long n);
  void printStateToStream(QORRti::DtOutputStream& out) const;

  // A received message views the socket's receive storage until a later read writes over it. A caller still using
  // one while it reads again (a callback that reads the socket itself) holds the storage it lies in: a read that
  // would write over held storage moves to fresh storage, and the held one stays as it is until its last release.
  // receiveStorage() names the storage the last message lies in (the receive storage, or the expansion of a
  // compressed message); a name outlives no release.
  std::uint64_t receiveStorage() const { return myLastExpanded ? myExpandId : myStorageId; }
  void holdReceiveStorage(std::uint64_t storage);
  void releaseReceiveStorage(std::uint64_t storage);

 protected:
  // Called before a read writes into `storage`, the receive storage in use: when it is held it is set aside and
  // `storage` becomes fresh storage of `size` bytes that starts with the set-aside bytes [from, to), not yet
  // handed out (true then); else nothing changes.
  bool leaveHeldStorage(std::vector<char>& storage, unsigned long size, unsigned long from, unsigned long to) {
    if (myStorageHolds == 0) return false;
    setAsideHeldStorage(storage, size, from, to);
    return true;
  }

  // The bytes that go out for a message: its compressed copy (in the compressor's buffer) when compression is on
  // and the compressor took it, else the message itself. True when the copy is used.
  static bool compressForSend(DtMsgCompressor& compressor, bool enabled, char* msg, unsigned long length, char*& out,
                              unsigned long& outLength);
  // Points a received message that is compressed at its expansion; false, with errorText as the last error, when it
  // cannot be expanded.
  bool expandReceived(DtMsgCompressor& compressor, char*& msg, unsigned long& length, char const* errorText);

  std::unique_ptr<QORRti::DtInetSocket> mySocket;
  std::vector<char> myRecvBuffer;
  QORRti::DtString myLastError;
  DtMsgHeaderReaderPtr myReader;

 private:
  void setAsideHeldStorage(std::vector<char>& storage, unsigned long size, unsigned long from, unsigned long to);
  // Keeps the bytes, under the name and holds given, until their last release; bytes is left with spare storage.
  void setAside(std::uint64_t id, unsigned int holds, std::vector<char>& bytes);

  struct SetAside {
    std::uint64_t id;
    unsigned int holds;
    std::vector<char> bytes;
  };
  std::uint64_t myStorageId = 0;
  unsigned int myStorageHolds = 0;
  // The compressor's expansion buffer has names of its own, apart from those of the receive storage.
  static constexpr std::uint64_t theExpansion = std::uint64_t(1) << 63;
  std::uint64_t myExpandId = theExpansion;
  unsigned int myExpandHolds = 0;
  bool myLastExpanded = false;
  std::vector<SetAside> mySetAside;
  // Storage given back by its last release, reused by the next move so that nesting does not allocate each time.
  std::vector<char> mySpareStorage;
};

// Device rule of the opening operations: only a device with a real (non-wildcard) address is passed on.
QORRti::DtInetDevice* DtMsgSocketUsableDevice(QORRti::DtInetDevice* device);
