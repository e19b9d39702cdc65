#pragma once

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/rtisupport/msgBundler.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <QOR/rtisupport/msgSocket.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Framed messages in UDP datagrams (unicast, broadcast, multicast). A bundle is a real container here: the
// receiver splits it again. Nothing is queued: a send goes out, is retried for the configured time, or fails.
class DtUdpMsgSocket : public DtMsgSocket {
 public:
  DtUdpMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize);
  ~DtUdpMsgSocket() override;

  int sendMessage(char* msg, unsigned long length, bool adopt, QORRti::DtInetAddr const& address, int port) override;
  bool flush() override;
  int recvMessage(char** msg) override;
  int recvMessageWithSrc(char** msg, QORRti::DtInetEndpoint& source) override;
  void enableBundling(unsigned long size) override;
  void disableBundling() override;
  void enableCompression(unsigned char level) override;
  void disableCompression() override;
  virtual bool openSocket(QORRti::DtInetEndpoint const& endpoint, unsigned int flags, unsigned short localPort,
                          QORRti::DtInetDevice* device);
  virtual bool joinMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetDevice* device);
  virtual bool joinMulticastGroup(QORRti::DtInetEndpoint const& group, QORRti::DtInetDevice* device);
  virtual bool dropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetDevice* device);
  virtual bool dropMulticastGroup(QORRti::DtInetEndpoint const& group, QORRti::DtInetDevice* device);
  virtual bool setMcastTtlOption(unsigned int ttl);
  virtual void setRetryOnSend(unsigned int retries, double interval);
  virtual unsigned long maxMsgSize() const;
  virtual bool isOpen() const;
  virtual void setFilterPort(int port);
  virtual int sendPacket(char* buffer, unsigned long length, QORRti::DtInetAddr const& address, int port);
  virtual int doSendPacket(char* buffer, unsigned long length, QORRti::DtInetAddr const& address, int port);
  virtual int retrySendTo(char* buffer, unsigned long length, QORRti::DtInetAddr const& address, int port);
  virtual int recv(char** msg, QORRti::DtInetEndpoint* source);

  QORRti::DtInetUdpSocket* inetUdpSocket() { return static_cast<QORRti::DtInetUdpSocket*>(mySocket.get()); }
  QORRti::DtInetEndpoint const& defaultDestination() const { return myDefaultDestination; }

  // Best effort may lose messages, never without a word: the messages this socket could not send and the datagrams
  // the kernel dropped before this socket read them are counted, and each count is reported on the warning stream
  // at most once per interval (the first loss at once, the rest of a burst together).
  static constexpr double theLossReportInterval = 1.0;
  std::uint64_t unsentMessages() const { return myUnsent.total; }
  std::uint64_t droppedDatagrams() const { return myDropped.total; }
  // Multicast loops a sender's datagrams back to its own socket, and the kernel's drop counter cannot tell whose
  // it dropped. With a sender key (which sender a datagram's first message comes from, as the owner reads it; 0
  // when it cannot say) the socket knows its own datagrams by the key of what it sent last: drops are reported
  // only where another sender's datagrams were read since the last drops were noted, and the others are counted
  // here as drops of which all may have been its own.
  using SenderKey = std::function<std::uint64_t(char const* message, unsigned long length)>;
  void setSenderKey(SenderKey key) { mySenderKey = std::move(key); }
  std::uint64_t ownDropsSuspected() const { return myOwnDrops; }

  // For a sender that keeps what the socket did not take (the asynchronous send thread): a send that still would
  // block after its retries is neither counted nor lost. A bundle that would block is kept and goes first, before
  // any later message; until it has gone every send and flush fails as would-block, and the caller keeps its
  // message to send again once the socket is writable. Failures other than a full send buffer still lose the
  // message, counted and reported.
  void setKeepUnsent(bool keep) { myKeepUnsent = keep; }
  // The last send or flush failed only because the send buffer was full.
  bool lastSendWouldBlock() const { return myWouldBlock; }
  bool holdsUnsent() const { return !myHeld.empty(); }
  // Whether a read may find a message that a poll of descriptor() does not show: one read from the kernel before and
  // not yet handed out (the rest of a batch or of a bundle), or one a background reader or a separate receive socket
  // took.
  bool holdsUnpolled();
  // Whether sends gather in bundles (otherwise each message is a datagram of its own, sent at once), and the most
  // bytes a bundle holds.
  bool bundlingEnabled() const { return myBundlingEnabled; }
  unsigned long bundleSize() const { return myDefaultBundler.maxSendBundleSize(); }
  DtMsgHeaderReaderPtr const& headerReader() const { return myReader; }
  // Sends a bundle of `messages` messages made elsewhere (as a DtMsgBundler makes them) as one datagram, after what
  // this socket holds or has bundled for the address: the order stays that of the sends. Would-block and losses as
  // for sendMessage.
  int sendBundled(char* bundle, unsigned long length, unsigned long messages, QORRti::DtInetAddr const& address);
  // A caller that gives up on messages this socket would not take counts them lost here (and so reports them).
  void countLost(unsigned long messages) { countUnsent(messages, 0); }
  int descriptor() const;

 protected:
  // Sends a bundler's bundle; a failure is reported with the number of messages it lost.
  int sendBundle(DtMsgBundler& bundler, QORRti::DtInetAddr const& address, int port);
  DtMsgBundler& bundlerFor(QORRti::DtInetAddr const& address);

  QORRti::DtInetEndpoint myDefaultDestination;
  std::map<QORRti::DtInetAddr, std::unique_ptr<DtMsgBundler>> myBundlers;
  DtMsgBundler myDefaultBundler;
  bool myBundlingEnabled = false;
  DtMsgCompressor myCompressor;
  bool myCompressionEnabled = false;
  QORRti::DtInetEndpoint myLastSource;
  std::uint64_t myMaxMsgSize;

 private:
  struct LossCount {
    std::uint64_t total = 0;
    std::uint64_t sinceReport = 0;
    std::uint64_t datagramsSinceReport = 0;
    double lastReport = 0.0;  // seconds of the steady clock; 0 before the first report
  };
  void countUnsent(unsigned long messages, unsigned long datagrams);
  void noteKernelDrops();
  // Writes what was lost since the last report, if anything was and the interval has passed (or always: force).
  void reportLosses(bool force);

  // The next datagram read: from the batch last read, or a new batch (one system call) once it is used up. Answers
  // its byte count with data pointing at it and myLastSource its sender (withSource), 0 when none waits,
  // theCutShort where it was longer than the buffer, or the socket's failure (-1, or -4: no kernel buffer room).
  static constexpr int theCutShort = -5;
  int nextDatagram(char*& data, bool withSource);

  // Sends the kept bundle; true when nothing is kept any more (sent, or lost to an error other than would-block).
  bool sendHeld();
  bool failedWouldBlock() const;

  LossCount myUnsent;
  LossCount myDropped;
  bool myKeepUnsent = false;
  bool myWouldBlock = false;
  std::vector<char> myHeld;  // a bundle that would have blocked, in keep mode
  unsigned long myHeldMessages = 0;
  QORRti::DtInetAddr myHeldAddress;
  int myHeldPort = 0;
  std::uint32_t myKernelDropsSeen = 0;
  // Whether the datagram just read is this socket's own; whether datagrams of others, and of its own, were read
  // since drops were last noted.
  bool isOwnDatagram(char const* data, int length) const;
  SenderKey mySenderKey;
  std::atomic<std::uint64_t> myOwnKey{0};  // written by the sending thread, read by the receiving one
  bool myOthersRead = false;
  bool myOwnRead = false;
  bool myOwnAmongDropped = false;
  std::uint64_t myOwnDrops = 0;
  double myLastDropQuery = 0.0;
  // Datagrams read together and handed out one at a time: slot i of myBatch (each as long as the receive buffer)
  // holds myBatchSizes[i] bytes from myBatchSources[i].
  static constexpr unsigned int theBatchDatagrams = 16;
  std::vector<char> myBatch;
  unsigned long myBatchSlot = 0;
  int myBatchSizes[theBatchDatagrams] = {};
  QORRti::DtInetEndpoint myBatchSources[theBatchDatagrams];
  unsigned int myBatchCount = 0;
  unsigned int myBatchNext = 0;

 protected:
  std::uint32_t mySendRetries = 0;
  double myRetryInterval = 0.0;
  std::int32_t myFilterPort = -1;
};
