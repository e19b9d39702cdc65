#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzString.h>

#include <memory>

namespace boost {
namespace asio {
namespace ip {
class tcp;
class udp;
template <typename InternetProtocol>
class basic_endpoint;
}  // namespace ip
}  // namespace asio
}  // namespace boost

namespace QORRti {

enum DtInetProtocol { DtInetProtocolUDP = 0, DtInetProtocolTCP = 1, DtInetProtocolNotSet = 99 };

// One end of a connection or datagram exchange: address, port and transport protocol.
class DtInetEndpoint {
 public:
  using TcpEndpoint = boost::asio::ip::basic_endpoint<boost::asio::ip::tcp>;
  using UdpEndpoint = boost::asio::ip::basic_endpoint<boost::asio::ip::udp>;

  DtInetEndpoint();
  DtInetEndpoint(DtInetAddr const& addr, unsigned short port, DtInetProtocol protocol);
  // Text naming a local interface, a numeric address with optional port or prefix, or a host name.
  DtInetEndpoint(DtString& text, unsigned short port, DtInetProtocol protocol,
                 DtInetUtils::DtInetAddrFamily family = DtInetUtils::DtInetAddrFamily(0));
  DtInetEndpoint(DtInetEndpoint const& other);
  DtInetEndpoint& operator=(DtInetEndpoint const& other);
  virtual ~DtInetEndpoint();

  virtual void hostLookup(DtString& text, unsigned short port, DtInetUtils::DtInetAddrFamily family);
  virtual void setAddress(DtInetAddr const& addr);
  virtual DtInetAddr const& address() const;
  virtual void setPort(unsigned short port);
  virtual unsigned short port() const;
  virtual void setProtocol(DtInetProtocol protocol);
  virtual DtInetProtocol protocol() const;
  virtual int family() const;
  virtual void setEndpoint(DtInetProtocol protocol, DtInetAddr const& addr, unsigned short port);
  virtual bool isIPv4() const;
  virtual bool isIPv6() const;
  virtual bool isTcp() const;
  virtual bool isUdp() const;
  virtual int toSockaddr(sockaddr_in* out);
  virtual int toSockaddr(sockaddr_in6* out);
  // "10.1.2.3:5000", or with the protocol "10.1.2.3:5000(TCP)".
  virtual DtString const& toDtString(bool withProtocol) const;
  virtual bool isOk();
  // Answers the error text and clears the error.
  virtual DtString getLastErrorString();
  virtual TcpEndpoint* tcpEndpoint();
  virtual UdpEndpoint* udpEndpoint();
  TcpEndpoint const* tcpEndpoint() const;
  UdpEndpoint const* udpEndpoint() const;

 private:
  void initEndpoint();
  void makeText() const;

  std::unique_ptr<TcpEndpoint> myTcpEndpoint;
  std::unique_ptr<UdpEndpoint> myUdpEndpoint;
  DtInetAddr myAddress;
  unsigned short myPort = 0;
  DtInetProtocol myProtocol = DtInetProtocolNotSet;
  bool myError = false;
  DtString myErrorString;
  mutable bool myTextValid = false;
  mutable DtString myText;
  mutable DtString myTextWithProtocol;
};

// A strict total order: protocol, then address (IPv4 before IPv6, value, exact scope id), then port.
// Endpoints are equal when protocol, address and port are; an endpoint always equals itself.
bool operator==(DtInetEndpoint const& a, DtInetEndpoint const& b);
bool operator!=(DtInetEndpoint const& a, DtInetEndpoint const& b);
bool operator<(DtInetEndpoint const& a, DtInetEndpoint const& b);
bool operator>(DtInetEndpoint const& a, DtInetEndpoint const& b);

}  // namespace QORRti
