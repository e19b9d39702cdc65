#include <QOR/qzutil/qzInetInterfaceWatch.h>
#include <QOR/qzutil/qzInetUdpSocket.h>

#include <algorithm>
#include <boost/asio/ip/multicast.hpp>
#include <mutex>
#include <string>

#include "qzInetSockText.h"
#include "qzInetUdpSockPimpl.h"

namespace QORRti {

namespace ip = boost::asio::ip;
using boost::system::error_code;
using inetSockText::S;
using inetSockText::txt;

namespace {

// Joins or leaves a group: an IPv6 group on the interface of the index, an IPv4 one on the interface address.
template <typename Membership>
void changeMembership(ip::udp::socket& socket, DtInetAddr const& group, DtInetAddr const& ifAddr, unsigned int index,
                      error_code& ec) {
  if (group.isIPv6()) {
    socket.set_option(Membership(group.boostAddress()->to_v6(), index), ec);
  } else {
    socket.set_option(Membership(group.boostAddress()->to_v4(), ifAddr.boostAddress()->to_v4()), ec);
  }
}

// The first multicast-capable interface that is up with an address of each family, as the scan finds it.
struct DtScannedInterface {
  bool kept = false;
  bool found = false;
  DtInetAddr ifAddr;
  unsigned int index = 0;
};

std::mutex theScanMutex;
DtInetInterfaceWatch theScanWatch;
DtScannedInterface theScanned[2];  // IPv4, IPv6

// Every join and leave on the any-address (each resign leaves the federation's groups and joins the default one
// again) scanned every device, with several kernel queries per interface and /proc reads. The answer depends only
// on the interfaces, so it is kept while the watch, opened before the scan, hears of no link or address change; a
// change is seen at the next call, as without the keeping.
bool scannedInterface(bool ipv6, DtInetAddr& ifAddr, unsigned int& index) {
  std::lock_guard<std::mutex> lock(theScanMutex);
  if (!theScanWatch.unchanged()) theScanned[0].kept = theScanned[1].kept = false;
  DtScannedInterface& answer = theScanned[ipv6 ? 1 : 0];
  if (!answer.kept) {
    answer = DtScannedInterface();
    for (auto const& d : DtInetUtils::scanMulticastDevices(true, false)) {
      if (ipv6 && d->hasIpv6Addr()) {
        answer.ifAddr = *d->ipv6Addr();
        answer.index = d->interfaceIndex();
        answer.found = true;
        break;
      }
      if (!ipv6 && d->hasIpv4Addr()) {
        answer.ifAddr = *d->ipv4Addr();
        answer.found = true;
        break;
      }
    }
    answer.kept = theScanWatch.isOpen();
  }
  if (answer.found) {
    ifAddr = answer.ifAddr;
    index = answer.index;
  }
  return answer.found;
}

}  // namespace

bool DtInetUdpSocket::chooseInterface(DtInetAddr const& group, DtInetDevice* device, DtInetAddr& ifAddr,
                                      unsigned int& index) {
  ifAddr = DtInetAddr(DtInetUtils::DtInetAddrIPv4);
  index = 0;
  DtInetDevice* chosen = nullptr;
  if (device != nullptr && device->isMulticastCapable()) {
    chosen = device;
  } else if (myHostIf != nullptr) {
    chosen = myHostIf;
  }
  if (chosen != nullptr) {
    if (group.isIPv6()) {
      if (!chosen->hasIpv6Addr()) return false;
      ifAddr = *chosen->ipv6Addr();
      index = chosen->interfaceIndex();
      return true;
    }
    if (!chosen->hasIpv4Addr()) return false;
    ifAddr = *chosen->ipv4Addr();
    return true;
  }
  return (group.isIPv6() || group.isIPv4()) && scannedInterface(group.isIPv6(), ifAddr, index);
}

bool DtInetUdpSocket::joinMulticastGroup(DtInetAddr const& group, DtInetDevice* device) {
  DtInetAddr ifAddr;
  unsigned int index = 0;
  std::string groupText = txt(group.toDtString());
  if (!chooseInterface(group, device, ifAddr, index)) {
    myLastError = EOPNOTSUPP;
    myLastErrorString = S("DtInetUdpSocket::joinMulticastGroup(): Error joining group " + groupText +
                          " cannot find a multicast capable device");
    return false;
  }
  auto pair = std::make_pair(group, ifAddr);
  if (std::find(myJoinedGroups.begin(), myJoinedGroups.end(), pair) != myJoinedGroups.end()) return true;
  if (!setMcastDevice(ifAddr)) return false;
  error_code ec;
  changeMembership<ip::multicast::join_group>(*myIo->myUdpSocket, group, ifAddr, index, ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::joinMulticastGroup(): Error joining group " + groupText +
                           " on interface " + txt(ifAddr.toDtString()) + "\n" + ec.message()));
    return false;
  }
  myJoinedGroups.push_back(pair);
  return true;
}

bool DtInetUdpSocket::joinMulticastGroup(DtInetEndpoint const& endpoint, DtInetDevice* device) {
  return joinMulticastGroup(endpoint.address(), device);
}

bool DtInetUdpSocket::dropMulticastGroup(DtInetAddr const& group, DtInetDevice* device) {
  DtInetAddr ifAddr;
  unsigned int index = 0;
  std::string groupText = txt(group.toDtString());
  if (!chooseInterface(group, device, ifAddr, index)) {
    myLastError = EOPNOTSUPP;
    myLastErrorString = S("DtInetUdpSocket::dropMulticastGroup(): Error dropping group " + groupText +
                          " cannot find a multicast capable device");
    return false;
  }
  auto it = std::find(myJoinedGroups.begin(), myJoinedGroups.end(), std::make_pair(group, ifAddr));
  if (it == myJoinedGroups.end()) return false;
  myJoinedGroups.erase(it);
  if (!setMcastDevice(ifAddr)) return false;
  error_code ec;
  changeMembership<ip::multicast::leave_group>(*myIo->myUdpSocket, group, ifAddr, index, ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::dropMulticastGroup(): Error leaving group " + groupText +
                           " on interface " + txt(ifAddr.toDtString()) + "\n" + ec.message()));
    return false;
  }
  return true;
}

bool DtInetUdpSocket::dropMulticastGroup(DtInetEndpoint const& endpoint, DtInetDevice* device) {
  return dropMulticastGroup(endpoint.address(), device);
}

bool DtInetUdpSocket::setMcastTtlOption(unsigned int ttl) {
  if (!myIo->myUdpSocket->is_open()) return false;
  // The library refuses values above 255 with std::out_of_range, which leaves this call.
  ip::multicast::hops hops(static_cast<int>(ttl > 0x7FFFFFFFu ? 0x7FFFFFFFu : ttl));
  error_code ec;
  myIo->myUdpSocket->set_option(hops, ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::setMcastTtl(): Error setting multicast TTL to  " + std::to_string(ttl) +
                           "\n" + ec.message()));
    return false;
  }
  return true;
}

bool DtInetUdpSocket::setMcastDevice(DtInetAddr const& address) {
  if (!myIo->myUdpSocket->is_open()) return false;
  if (!address.isIPv4()) return true;
  error_code ec;
  myIo->myUdpSocket->set_option(ip::multicast::outbound_interface(address.boostAddress()->to_v4()), ec);
  if (ec) {
    setError(ec.value(), S("DtInetUdpSocket::setMcastDevice(): Error setting multicast device to " +
                           txt(address.toDtString()) + "\n" + ec.message()));
    return false;
  }
  return true;
}

bool DtInetUdpSocket::setMcastDevice(DtInetDevice* device) {
  std::shared_ptr<DtInetDevice> fallback;
  if (device == nullptr || !device->isMulticastCapable()) {
    fallback = DtInetUtils::defaultMulticastDevice();
    device = fallback.get();
  }
  // Without a device that has an IPv4 address no outgoing interface can be set.
  if (device == nullptr || device->ipv4Addr() == nullptr) return false;
  return setMcastDevice(*device->ipv4Addr());
}

}  // namespace QORRti
