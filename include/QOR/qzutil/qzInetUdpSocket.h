#pragma once

#include <cstdint>

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetSocket.h>

#include <memory>
#include <utility>
#include <vector>

namespace QORRti {

class DtInetUdpSockPimpl;
struct DtInetUdpSocketIo;

// A datagram socket for unicast, broadcast and multicast, blocking or non-blocking, with optional background
// sending and receiving.
class DtInetUdpSocket : public DtInetSocket {
 public:
  DtInetUdpSocket();
  DtInetUdpSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device, unsigned int flags,
                  bool openNow);
  ~DtInetUdpSocket() override;

  bool setDestination(DtInetEndpoint const& endpoint) override;
  bool bindToDevice(DtInetDevice const* device) override;
  bool openSocket() override;
  bool closeSocket() override;
  bool connectToDestination() override;
  int send(char* data, unsigned long length, unsigned int flags) override;
  int sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int flags) override;
  int sendChain(std::vector<std::vector<char>*>& chain, unsigned int flags) override;
  int sendChainTo(std::vector<std::vector<char>*>& chain, DtInetEndpoint& to, unsigned int flags) override;
  // A datagram longer than the buffer is reported: -4 with error 90 (EMSGSIZE), the buffer holding its start.
  int recv(char* buffer, unsigned long length, unsigned int flags) override;
  int recvToChain(std::vector<std::vector<char>*>& chain, unsigned int flags) override;
  int recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int flags) override;
  int recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from, unsigned int flags) override;
  bool isOk() override;
  int descriptor() const override;
  bool setSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                 unsigned int flags) override;
  bool setNonBlockingOption(bool on) override;
  bool setReuseAddressOption(bool on) override;
  bool setSendBufferSize(unsigned int bytes) override;
  bool setReceiveBufferSize(unsigned int bytes) override;
  bool setDoNotRouteOption(bool on) override;
  bool setSendLowWatermark(unsigned int bytes) override;
  bool setReceiveLowWatermark(unsigned int bytes) override;
  bool getReuseAddressOption() override;
  bool getDoNotRouteOption() override;
  int getSendBufferSize() override;
  int getReceiveBufferSize() override;
  int getBytesAvailable() override;
  int getSendLowWatermark() override;
  int getReceiveLowWatermark() override;

  virtual bool disconnect();
  virtual bool setBroadcastOption(bool on);
  virtual bool setMcastDevice(DtInetAddr const& address);
  virtual bool setMcastDevice(DtInetDevice* device);
  virtual bool getBroadcastOption();
  virtual bool joinMulticastGroup(DtInetAddr const& group, DtInetDevice* device);
  virtual bool joinMulticastGroup(DtInetEndpoint const& endpoint, DtInetDevice* device);
  virtual bool dropMulticastGroup(DtInetAddr const& group, DtInetDevice* device);
  virtual bool dropMulticastGroup(DtInetEndpoint const& endpoint, DtInetDevice* device);
  // Throws std::out_of_range above 255.
  virtual bool setMcastTtlOption(unsigned int ttl);
  // The boost::asio::ip::udp::socket that sends, and the one that receives (the same unless split).
  virtual void* udpSocket();
  virtual void* secondUdpSocket();

  std::vector<std::pair<DtInetAddr, DtInetAddr>> const& joinedGroups() const { return myJoinedGroups; }
  // Datagrams the kernel dropped for this socket because its receive buffer was full, as of the last datagram read
  // (a counter the kernel keeps and hands along with each datagram; 0 where it does not).
  std::uint32_t kernelDrops() const { return myKernelDrops; }
  // Asks the kernel for that count now (one system call): drops are otherwise seen only with the next datagram
  // that arrives after them.
  std::uint32_t queryKernelDrops();
  // Up to `count` datagrams (at most theMostInBatch) in one system call, datagram i into the `slot` bytes at
  // storage + i * slot. sizes[i] takes its byte count, or -4 where it did not fit its slot (its first bytes are
  // kept); from[i], when from is given, its sender. Answers how many were read, 0 when none waits, -4 when the
  // kernel had no buffer room, -1 on another failure (the last error says which). For a socket that receives
  // synchronously only (an asynchronous one hands over one datagram per recvFrom()).
  static constexpr unsigned int theMostInBatch = 64;
  int recvBatch(char* storage, unsigned long slot, unsigned int count, int* sizes, DtInetEndpoint* from);

 private:
  bool chooseInterface(DtInetAddr const& group, DtInetDevice* device, DtInetAddr& ifAddr, unsigned int& index);
  template <typename Option>
  bool setBoolOption(bool on, char const* prefix, char const* words);
  template <typename Option>
  bool setIntOption(unsigned int value, char const* prefix);
  template <typename Option>
  bool getOption(Option& option, char const* name);
  int receiveOne(std::vector<std::vector<char>*>* chain, char* buffer, unsigned long length, DtInetEndpoint* from,
                 char const* what);
  // recv() and recvFrom(): from, when given, takes the sender of a datagram that arrived.
  int receiveBuffer(char* buffer, unsigned long length, DtInetEndpoint* from, char const* what);
  // recvToChain() and recvToChainFrom(): with fromCaller the peer is the caller's, set only from a datagram that
  // arrived; without it the peer is scratch space that the callbacks share with the receive.
  int receiveChain(std::vector<std::vector<char>*>& chain, DtInetEndpoint& peer, bool fromCaller,
                   unsigned int callFlags);
  // Refuses a TCP endpoint as target of an unconnected socket and marks an unset one as UDP.
  bool acceptTarget(DtInetEndpoint& to);

  std::unique_ptr<DtInetUdpSocketIo> myIo;
  std::unique_ptr<DtInetUdpSockPimpl> myPimpl;
  std::vector<std::pair<DtInetAddr, DtInetAddr>> myJoinedGroups;
  DtClock myClock;
  std::uint32_t myKernelDrops = 0;
};

}  // namespace QORRti
