#pragma once

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/rtisupport/msgBundler.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <QOR/rtisupport/msgSocket.h>

#include <cstdint>
#include <map>
#include <memory>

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

  LossCount myUnsent;
  LossCount myDropped;
  std::uint32_t myKernelDropsSeen = 0;
  double myLastDropQuery = 0.0;

 protected:
  std::uint32_t mySendRetries = 0;
  double myRetryInterval = 0.0;
  std::int32_t myFilterPort = -1;
};
