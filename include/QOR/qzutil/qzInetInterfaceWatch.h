#pragma once

#include <sys/types.h>

namespace QORRti {

// Tells whether any local link or address changed (a link's flags, name or hardware address; an IPv4 or IPv6
// address added or removed) since the last look, through a routing netlink socket of the process and network
// namespace (of the calling thread) it was opened in. An answer drawn from the interfaces may be kept while
// unchanged() is true: the kernel queues the notice while it makes the change, so a change is seen at the next look.
// Not synchronized: the owner keeps it under the lock of the answer it guards.
class DtInetInterfaceWatch {
 public:
  DtInetInterfaceWatch() = default;
  ~DtInetInterfaceWatch();
  DtInetInterfaceWatch(DtInetInterfaceWatch const&) = delete;
  DtInetInterfaceWatch& operator=(DtInetInterfaceWatch const&) = delete;

  // True when the watch of this process and namespace has been open since the last look and has heard nothing.
  // Otherwise (a notice, dropped notices, a failed socket, a fork, another namespace) the watch is (re)opened, so
  // that it hears every change from now on, and false: the caller looks at the interfaces again.
  bool unchanged();
  // Whether a watch is open: without one nothing may be kept.
  bool isOpen() const { return myFd >= 0; }

 private:
  void close();

  int myFd = -1;
  pid_t myPid = 0;
  dev_t myNamespaceDevice = 0;
  ino_t myNamespaceInode = 0;
};

}  // namespace QORRti
