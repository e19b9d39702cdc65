#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <cstdint>

// Who holds the other end of a TCP connection that ends on this host, read from the kernel's socket tables
// (/proc/net/tcp and /proc/net/tcp6 of this network namespace) and a process's descriptors.
struct DtPeerSocket {
  bool found = false;
  std::uint64_t inode = 0;
  long uid = -1;
};

// The socket whose local end is `peer` and whose remote end is `ours`: the other end of a connection this process
// accepted, when it lies on this host.
DtPeerSocket DtFindPeerSocket(sockaddr_storage const& peer, sockaddr_storage const& ours);
// The same for a connected descriptor of this process (its peer and local addresses).
DtPeerSocket DtFindPeerSocketOf(int descriptor);
// Whether the process holds the socket of that inode among its descriptors; the process as /proc numbers it.
bool DtProcessHoldsSocket(pid_t pid, std::uint64_t inode);
// The process of a process descriptor (pidfd) as /proc numbers it, -1 when /proc cannot tell. A process started
// in a PID namespace of its own has another number there when /proc was mounted outside that namespace.
pid_t DtProcPidOf(int processDescriptor);
