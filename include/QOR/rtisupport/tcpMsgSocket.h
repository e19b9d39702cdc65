#pragma once

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/rtisupport/msgBundler.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <QOR/rtisupport/msgSocket.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// Bytes the kernel would not take at once; the entry owns its storage (a new[] array) and frees it when done.
struct DtQueuedMsg {
  DtQueuedMsg(char* storage, unsigned long length)
      : myStorage(storage), myLength(length), myNext(storage), myBytesLeft(length) {}
  std::unique_ptr<char[]> myStorage;
  std::uint64_t myLength;
  char* myNext;
  std::uint64_t myBytesLeft;
};

// A framed-message TCP connection with per-message compression, optional bundling, a send queue,
// reconnection from the same local port and a receive that assembles a message over several calls.
class DtTcpMsgSocket : public DtMsgSocket {
 public:
  // Largest message a peer may announce on any socket; a bigger size field, or one above the socket's configured
  // maximum message size, ends the connection before anything is allocated.
  static constexpr unsigned long theMaxIncomingMsgSize = 64ul * 1024ul * 1024ul;

  // A read leaves room for this much (or a packet of the socket layer, if larger), so that it takes many small
  // messages at once.
  static constexpr unsigned long theMinRecvBlock = 64ul * 1024ul;
  // Until the receive buffer has reached a block, a read asks for what the kernel holds, but at least this much.
  static constexpr unsigned long theMinRecvRoom = 256ul;

  // A receive buffer grown above this for a large message is given back once that message is handed out.
  static constexpr unsigned long theKeptRecvBuffer = 4ul * theMinRecvBlock;

  DtTcpMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize, int maxQueuedMessages);
  DtTcpMsgSocket(QORRti::DtInetTcpSocket* socket, DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize,
                 int maxQueuedMessages);
  ~DtTcpMsgSocket() override;

  int sendMessage(char* msg, unsigned long length, bool adopt, QORRti::DtInetAddr const& address, int port) override;
  bool flush() override;
  int recvMessage(char** msg) override;
  int recvMessageWithSrc(char** msg, QORRti::DtInetEndpoint& source) override;
  void enableBundling(unsigned long size) override;
  void disableBundling() override;
  void enableCompression(unsigned char level) override;
  void disableCompression() override;
  virtual bool openServerSocket(unsigned short port, unsigned int flags, QORRti::DtInetDevice* device,
                                QORRti::DtInetUtils::DtInetAddrFamily family);
  virtual bool openClientSocket(QORRti::DtInetEndpoint const& destination, unsigned int flags, unsigned short localPort,
                                QORRti::DtInetDevice* device);
  // The previous connection (now the caller's), or null when no new one could be opened.
  virtual QORRti::DtInetTcpSocket* reconnect();
  virtual void replaceSocket(QORRti::DtInetTcpSocket* socket);
  virtual unsigned long bundleSize() const;
  // Writes a block of messages bundled elsewhere in this socket's own layout (see bundleSize), after what the socket
  // holds; the unsent rest is queued as for any send. -1 when the block could be neither sent nor queued (the
  // warning names the messages lost).
  int sendBundled(char* bundle, unsigned long length, unsigned long messages);
  DtMsgHeaderReaderPtr const& headerReader() const { return myReader; }
  virtual unsigned char compressionLevel() const;
  virtual bool testConnectionStatus();
  virtual void setMaxQueuedMessages(int count);
  virtual int maxQueuedMessages() const;
  virtual bool getQueueStatus(int& percent) const;
  virtual void setTcpNoDelay(bool on);
  virtual void setNonBlocking(bool on);
  virtual QORRti::DtInetEndpoint destination() const;
  virtual unsigned long maxMsgSize() const;
  virtual bool isClient() const;
  virtual int sendData(char* data, unsigned long length, bool adopt);
  virtual bool flushQueue();
  virtual bool queueMessage(char* data, unsigned long length);
  virtual void resizeTestPacket();

  QORRti::DtString getErrorString() const;
  bool isConnected() const { return state() == QORRti::DtInetSockConnected; }
  bool isConnectionInProgress() const { return state() == QORRti::DtInetSockConnecting; }
  QORRti::DtInetTcpSocket* inetTcpSocket() { return static_cast<QORRti::DtInetTcpSocket*>(mySocket.get()); }
  std::size_t queuedMessages() const { return myQueue.size(); }
  // The bytes waiting in the send queue, and the most it may hold (0: bounded by the message count alone).
  std::uint64_t queuedBytes() const { return myQueuedBytes; }
  void setMaxQueuedBytes(std::uint64_t bytes) { myMaxQueuedBytes = bytes; }
  std::uint64_t maxQueuedBytes() const { return myMaxQueuedBytes; }
  // The stream is read in blocks, so complete messages may wait here that the descriptor no longer shows as readable:
  // a caller driven by the descriptor's readiness calls recvMessage until it returns 0, or until this is false.
  bool hasBufferedMessage() const;
  // Received bytes not yet handed out: the start of a message still incomplete, or whole ones waiting.
  unsigned long heldBytes() const { return myRecvEnd - myRecvStart; }
  // The last read from the kernel took less than it had room for: the kernel held nothing more at that moment. A
  // caller driven by level-triggered readiness may stop there instead of reading once more to see nothing.
  bool lastReadDrained() const { return myLastReadShort; }
  bool readDrained() const override { return myLastReadShort && !hasBufferedMessage(); }
  // Output queued or held in a bundle: what a flush would send.
  bool hasUnsentOutput() { return !myQueue.empty() || (myBundlingEnabled && !myBundler.isEmpty()); }
  // The largest message this socket takes, which also bounds its bundles: a larger bundle size is refused.
  unsigned long maxIncomingMsgSize() const { return myMaxIncomingMsgSize; }
  // Bytes of buffers the socket holds allocated (receive buffer, bundle, compression).
  std::size_t allocatedBytes() const;
  // Bytes of the send queue that have gone to the kernel since the socket was made: a stalled peer's does not move.
  std::uint64_t queueBytesSent() const { return myQueueBytesSent; }

 private:
  static constexpr unsigned long theNothingZeroed = ~0ul;

  void resetReceive();
  void restoreAfterHandOut();
  // Moves the unfinished tail to the front and reads as much as the buffer holds, at least room for `needed` bytes:
  // the byte count read, or the socket's negative result (its error kept).
  int readMore(unsigned long needed);
  int refuseSize(unsigned long size);
  int handOut(unsigned long size, char** msg);
  // Sends the held bundle; false (with a warning naming what was lost) when it could be neither sent nor queued.
  bool sendHeldBundle(int& result);
  void takeSocketError();

  // Received bytes not yet handed out lie in [myRecvStart, myRecvEnd) of the receive buffer.
  unsigned long myRecvStart = 0;
  unsigned long myRecvEnd = 0;
  // The room a read of a small buffer asks for: it doubles (up to a block) each time a read fills it, so that a
  // connection that says little holds little without asking the kernel first how much it holds.
  unsigned long myRecvRoom = theMinRecvRoom;
  bool myLastReadShort = false;
  // Where the zero after the last handed-out message was written, and the byte it covers.
  unsigned long myZeroedAt = theNothingZeroed;
  char mySavedByte = 0;
  // The largest size field accepted: the configured maximum message size, never above theMaxIncomingMsgSize.
  unsigned long myMaxIncomingMsgSize;
  std::vector<char> myTestPacket;
  std::list<DtQueuedMsg> myQueue;
  DtMsgBundler myBundler;
  bool myBundlingEnabled = false;
  DtMsgCompressor myCompressor;
  bool myCompressionEnabled = false;
  std::int32_t myMaxQueuedMessages;
  std::uint64_t myQueuedBytes = 0;
  std::uint64_t myQueueBytesSent = 0;
  std::uint64_t myMaxQueuedBytes = 0;
  // A message was refused for want of room since the queue was last empty.
  bool myQueueRefused = false;
  mutable std::int32_t myLastReportedLevel = 0;
  std::uint64_t myBytesForSize;
  bool myClient = false;
  QORRti::DtInetEndpoint myDestination;
  std::uint32_t mySocketFlags = 0;
  std::uint16_t myLocalPort = 0;
  std::unique_ptr<QORRti::DtInetDevice> myDevice;
};
