/*
 * Looks up addresses by key in separate local and remote maps, with a clock per local key that
 * hides its address until the delay has passed. Adding a local entry starts the clock and the
 * first lookup after the delay discards it; remote entries are usable at once.
 */
#include "addrMap.h"

using QORRti::DtInetAddr;
using QORRti::DtInetUtils;

namespace {
DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4); }
}  // namespace

DtAddrMap::DtAddrMap(long ownKey, float delay) : myDelay(delay), myOwnKey(ownKey) {
  addLocalAddrMap(myOwnKey, anyAddr());
}

DtAddrMap::~DtAddrMap() { empty(); }

// Running clocks are affected too, since the delay is compared only at lookup.
void DtAddrMap::setDelay(float delay) { myDelay = delay; }

float DtAddrMap::delay() const { return myDelay; }

void DtAddrMap::addLocalAddrMap(long key, DtInetAddr const& address) {
  myLocalMap.emplace(key, address);
  addAddrMapDelay(key);
}

void DtAddrMap::removeLocalAddrMap(long key) {
  myLocalMap.erase(key);
  removeAddrMapDelay(key);
}

DtInetAddr DtAddrMap::localAddrMap(long key) {
  if (!addrMapDelayExpired(key)) return anyAddr();
  auto it = myLocalMap.find(key);
  return it == myLocalMap.end() ? anyAddr() : it->second;
}

void DtAddrMap::addRemoteAddrMap(long key, DtInetAddr const& address) { myRemoteMap.emplace(key, address); }

void DtAddrMap::removeRemoteAddrMap(long key) { myRemoteMap.erase(key); }

DtInetAddr DtAddrMap::remoteAddrMap(long key) {
  auto it = myRemoteMap.find(key);
  return it == myRemoteMap.end() ? anyAddr() : it->second;
}

void DtAddrMap::addAddrMapDelay(long key) {
  auto it = myDelayClocks.find(key);
  if (it != myDelayClocks.end()) {
    it->second->init();
  } else {
    myDelayClocks.emplace(key, std::make_unique<QORRti::DtClock>());
  }
}

void DtAddrMap::removeAddrMapDelay(long key) { myDelayClocks.erase(key); }

bool DtAddrMap::addrMapDelayExpired(long key) {
  auto it = myDelayClocks.find(key);
  if (it == myDelayClocks.end()) return true;
  // With a delay of 2, an elapsed 1.5 still holds the address back, while exactly 2 releases it.
  if (myDelay > it->second->elapsedRealTime()) return false;
  // Once dropped, the clock no longer counts, so raising the delay later does not hide this
  // address again.
  myDelayClocks.erase(it);
  return true;
}

void DtAddrMap::empty() {
  myLocalMap.clear();
  myRemoteMap.clear();
  myDelayClocks.clear();
}
