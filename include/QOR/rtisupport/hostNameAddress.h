#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzString.h>

// A host identified by its IP address and, where the address alone is not known, by its (lower-case) name;
// ordered so that it can key sorted containers.
class DtHostNameAddress {
 public:
  explicit DtHostNameAddress(QORRti::DtString const& hostText);
  DtHostNameAddress(QORRti::DtString const& name, QORRti::DtInetAddr const& address, bool noLookup);
  DtHostNameAddress(DtHostNameAddress const& other);
  virtual ~DtHostNameAddress();

  virtual bool operator<(DtHostNameAddress const& other) const;
  virtual bool operator==(DtHostNameAddress const& other) const;
  virtual bool operator!=(DtHostNameAddress const& other) const;
  virtual DtHostNameAddress& operator=(DtHostNameAddress const& other);
  virtual QORRti::DtInetAddr const& ip() const;
  virtual void setIp(QORRti::DtInetAddr const& address);
  virtual QORRti::DtString const& hostName() const;
  virtual void setHostName(QORRti::DtString const& name, bool noLookup);
  virtual QORRti::DtString const& compareHostName() const;
  virtual bool isAnyAddress() const;
  virtual bool isLocal() const;
  // Sets both names from a dotted IPv4 address or a host name and answers the address (not stored).
  virtual QORRti::DtInetAddr setHostFromString(QORRti::DtString const& text);
  virtual void setStatus();
  // The address of a valid dotted IPv4 text, else the IPv4 any-address.
  virtual QORRti::DtInetAddr dottedStringToAddress(QORRti::DtString const& text,
                                                   QORRti::DtInetUtils::DtInetAddrFamily family);

 private:
  QORRti::DtString myHostName;
  QORRti::DtString myCompareName;
  QORRti::DtInetAddr myAddress;
  bool myLocal = false;
};
