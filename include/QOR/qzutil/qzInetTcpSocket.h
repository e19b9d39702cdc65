#pragma once

#include <QOR/qzutil/qzInetSocket.h>

#include <memory>

namespace QORRti {

class DtInetTcpSockPimpl;
struct DtInetTcpSocketIo;

// A TCP client connection, a listening server socket, or a connection accepted by one. Moves bytes only:
// framing belongs to the callers or to processing callbacks.
class DtInetTcpSocket : public DtInetSocket {
 public:
  DtInetTcpSocket();
  // Server socket.
  DtInetTcpSocket(unsigned short localPort, DtInetDevice* device, DtInetUtils::DtInetAddrFamily family,
                  unsigned int flags, bool listenNow);
  // Client socket.
  DtInetTcpSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device, unsigned int flags,
                  bool connectNow);
  ~DtInetTcpSocket() override;

  bool setDestination(DtInetEndpoint const& endpoint) override;
  bool bindToDevice(DtInetDevice const* device) override;
  bool openSocket() override;
  bool closeSocket() override;
  bool connectToDestination() override;
  int send(char* data, unsigned long length, unsigned int flags) override;
  int sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int flags) override;
  int sendChain(std::vector<std::vector<char>*>& chain, unsigned int flags) override;
  int sendChainTo(std::vector<std::vector<char>*>& chain, DtInetEndpoint& to, unsigned int flags) override;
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

  virtual bool listenForConnections();
  // The listening socket's descriptor, for a readiness wait on new connections; -1 while not listening.
  int listeningDescriptor() const;
  virtual bool acceptConnection(DtInetTcpSocket* newSocket, unsigned int flags);
  virtual bool setTcpNoDelayOption(bool on);
  virtual bool setTcpLingerOption(unsigned short seconds);
  virtual bool setConnAbortedOption(bool on);
  virtual bool setTcpKeepAliveOption(bool on);
  virtual bool getTcpLingerOption(unsigned short& seconds);
  virtual bool getConnAbortedOption();
  virtual bool getTcpKeepAliveOption();
  virtual bool initAcceptedConnection(DtInetAddr const& address, unsigned short port, unsigned int flags);
  virtual bool openAcceptedConnection(DtInetEndpoint peer);
  // The boost::asio::ip::tcp::socket, or null.
  virtual void* tcpSocket();
  // The boost::asio::ip::tcp::acceptor, or null.
  virtual void* tcpServerSocket();

  bool isServerSock() const;

 private:
  // Runs op on the open acceptor of a server socket (unless streamOnly), else on the open stream socket; false
  // when neither is open.
  template <typename Op>
  bool withOpenSocket(bool streamOnly, Op op);
  template <typename Option>
  bool setBoolOption(bool on, char const* prefix, char const* words, bool streamOnly);
  template <typename Option>
  bool setIntOption(unsigned int value, char const* prefix);
  template <typename Option>
  bool getOption(Option& option, char const* prefix, bool streamOnly);
  // A connected socket set up for sending; else the error of send or (inChain) sendChain is set.
  bool readyToSend(bool inChain);
  // Maps a failed send or receive to termination or error; answers the call's result.
  // code: the error's number; endOfStream: the error is the peer's end of stream (told apart by its category).
  int sendFailed(int code, bool endOfStream, DtString const& systemText, bool inChain);
  int recvFailed(int code, bool endOfStream, DtString const& systemText, bool inChain);

  std::unique_ptr<DtInetTcpSocketIo> myIo;
  std::unique_ptr<DtInetTcpSockPimpl> myPimpl;
  DtInetUtils::DtInetAddrFamily myFamily = DtInetUtils::DtInetAddrFamily(0);
};

}  // namespace QORRti
