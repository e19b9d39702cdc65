#pragma once

// Questions about the local host: its name, its interface addresses and the default interface.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <utility>
#include <vector>

QORRti::DtString const& DtGetLocalHostName();
// Fills an empty string with the host name; a non-empty one stays as it is.
void DtGetLocalHostName(QORRti::DtString& name);
// The name a reverse lookup gives for an IPv4 address, else empty.
QORRti::DtString DtPerformDNSLookup(QORRti::DtInetAddr address);
// The IPv4 address of the default broadcast device, else of the default multicast device, else 127.0.0.1.
QORRti::DtInetAddr DtDefaultInterfaceAddr();
// 0, or the system's error result; the list receives every interface address.
int DtEnumerateInterfaces(std::vector<QORRti::DtInetAddr>& addresses, bool unused);
// True for the any-address, loopback and every address of a local interface.
bool DtIsIpOfLocalInterface(QORRti::DtInetAddr const& address, bool refresh);
// The default broadcast device's hardware address as a big-endian number; 0 when there is none.
std::uint64_t DtFirstHostMACAddr();
QORRti::DtString addrAndPortToString(std::pair<QORRti::DtInetAddr, int> const& address);
