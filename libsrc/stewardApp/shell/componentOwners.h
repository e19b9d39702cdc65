#pragma once

// Which user runs each component connected to the assistant server: a shut-down request is taken only from a
// component of the same user on this host. The owner of a loopback TCP connection is the owner of its other end,
// which this host's socket table names.

#include <QOR/qzutil/qzString.h>
#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <string>

class DtStewardServer;

class DtComponentOwners {
 public:
  static constexpr uid_t theUnknownOwner = static_cast<uid_t>(-1);

  explicit DtComponentOwners(DtStewardServer& server);
  ~DtComponentOwners();
  DtComponentOwners(DtComponentOwners const&) = delete;
  DtComponentOwners& operator=(DtComponentOwners const&) = delete;

  // theUnknownOwner when the component is unknown or its other end is not a socket of this host.
  uid_t owner(int componentId) const;
  bool isSameUser(int componentId) const { return owner(componentId) == ::getuid(); }

  // The user owning the TCP socket whose local end is `local` and whose remote end is `remote` ("ADDR:PORT" as the
  // host's socket table writes them), from the table text given; theUnknownOwner when there is no such line.
  static uid_t ownerInTable(std::string const& table, std::string const& local, std::string const& remote);

 private:
  static void onAdded(int componentId, void* self);
  static void onRemoved(int componentId, QORRti::DtString const& reason, void* self);
  void learn(int componentId);

  DtStewardServer& myServer;
  // By component: the client's end as the socket table writes it, and its owner.
  std::map<int, std::pair<std::string, uid_t>> myComponents;
};
