#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <map>
#include <memory>

// Multicast addresses of region sets. A local set's address is held back for a delay after it was entered
// or changed, so that subscribers have time to join the group; until then callers get the any-address,
// which the connection manager reads as "the default destination".
class DtAddrMap {
 public:
  DtAddrMap(long ownKey, float delay);
  DtAddrMap(DtAddrMap const&) = delete;
  DtAddrMap& operator=(DtAddrMap const&) = delete;
  virtual ~DtAddrMap();

  virtual void setDelay(float delay);
  virtual float delay() const;

  // An existing entry keeps its address; its delay restarts either way.
  virtual void addLocalAddrMap(long key, QORRti::DtInetAddr const& address);
  virtual void removeLocalAddrMap(long key);
  // The key's address once its delay is over; the IPv4 any-address before that or for unknown keys.
  virtual QORRti::DtInetAddr localAddrMap(long key);

  virtual void addRemoteAddrMap(long key, QORRti::DtInetAddr const& address);
  virtual void removeRemoteAddrMap(long key);
  virtual QORRti::DtInetAddr remoteAddrMap(long key);

  virtual void addAddrMapDelay(long key);
  virtual void removeAddrMapDelay(long key);
  // True when the key has no running delay; a delay found over is removed.
  virtual bool addrMapDelayExpired(long key);

  virtual void empty();

 private:
  float myDelay;
  long myOwnKey;
  std::map<long, QORRti::DtInetAddr> myLocalMap;
  std::map<long, QORRti::DtInetAddr> myRemoteMap;
  std::map<long, std::unique_ptr<QORRti::DtClock>> myDelayClocks;
};
