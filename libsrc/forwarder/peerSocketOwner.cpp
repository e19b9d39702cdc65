/*
 * Finds the socket, and from it the process, at the other end of a TCP connection that ends on
 * this host. The two addresses of a connection are brought to one Endpoint form and compared with
 * the rows of the kernel's socket tables, with local and remote swapped, because the other end
 * sees the connection from its own side. The inode of the matching row is then what a process's
 * descriptor links are searched for. No state is kept between calls, and a failure comes back as
 * found being false, as false or as -1.
 */
#include "peerSocketOwner.h"

#include <dirent.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// An endpoint as an IPv6 address (IPv4 mapped) and a port, so that both tables compare alike.
struct Endpoint {
  std::array<unsigned char, 16> address{};
  unsigned port = 0;
  bool operator==(Endpoint const& o) const { return address == o.address && port == o.port; }
};

bool fromSockaddr(sockaddr_storage const& s, Endpoint& e) {
  if (s.ss_family == AF_INET) {
    auto const& v4 = reinterpret_cast<sockaddr_in const&>(s);
    e.address.fill(0);
    // Gives the mapped form ::ffff:a.b.c.d, so an IPv4 connection equals the same one listed in
    // the IPv6 table.
    e.address[10] = e.address[11] = 0xFF;
    std::memcpy(e.address.data() + 12, &v4.sin_addr, 4);
    e.port = ntohs(v4.sin_port);
    return true;
  }
  if (s.ss_family == AF_INET6) {
    auto const& v6 = reinterpret_cast<sockaddr_in6 const&>(s);
    std::memcpy(e.address.data(), &v6.sin6_addr, 16);
    e.port = ntohs(v6.sin6_port);
    return true;
  }
  return false;
}

// "0100007F:1F90": the kernel prints each 32-bit word of the address as the host sees it in memory, then the
// port in hexadecimal.
bool fromTable(std::string const& text, Endpoint& e) {
  std::size_t colon = text.find(':');
  // Eight digits are one word (IPv4), 32 are four words (IPv6); other lengths, a missing colon
  // included, are refused.
  if (colon != 8 && colon != 32) return false;
  std::size_t words = colon / 8;
  unsigned char bytes[16];
  for (std::size_t w = 0; w < words; ++w) {
    std::string word = text.substr(w * 8, 8);
    char* end = nullptr;
    unsigned long value = std::strtoul(word.c_str(), &end, 16);
    if (end != word.c_str() + 8) return false;
    auto const native = static_cast<std::uint32_t>(value);
    std::memcpy(bytes + 4 * w, &native, 4);
  }
  e.address.fill(0);
  if (words == 1) {
    e.address[10] = e.address[11] = 0xFF;
    std::memcpy(e.address.data() + 12, bytes, 4);
  } else {
    std::memcpy(e.address.data(), bytes, 16);
  }
  char* end = nullptr;
  e.port = static_cast<unsigned>(std::strtoul(text.c_str() + colon + 1, &end, 16));
  return end != text.c_str() + colon + 1 && e.port <= 0xFFFF;
}

bool searchTable(char const* path, Endpoint const& local, Endpoint const& remote, DtPeerSocket& out) {
  std::ifstream table(path);
  std::string line;
  std::getline(table, line);  // the column titles
  while (std::getline(table, line)) {
    // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
    std::istringstream row(line);
    std::string slot, localText, remoteText, state, queues, timer, retransmits;
    long uid = -1, timeout = 0;
    std::uint64_t inode = 0;
    if (!(row >> slot >> localText >> remoteText >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
      continue;
    Endpoint l, r;
    // A row without an inode, such as a connection in TIME_WAIT, has no socket that a process
    // could hold.
    if (inode == 0 || !fromTable(localText, l) || !fromTable(remoteText, r)) continue;
    if (l == local && r == remote) {
      out.found = true;
      out.inode = inode;
      out.uid = uid;
      return true;
    }
  }
  return false;
}

}  // namespace

DtPeerSocket DtFindPeerSocket(sockaddr_storage const& peer, sockaddr_storage const& ours) {
  DtPeerSocket result;
  Endpoint local, remote;
  // The roles turn round here: our peer's address is the local end of the socket looked for, and
  // ours is its remote end.
  if (!fromSockaddr(peer, local) || !fromSockaddr(ours, remote)) return result;
  // An IPv4 socket is listed in the first table, an IPv6 one (mapped addresses included) in the second.
  if (!searchTable("/proc/net/tcp", local, remote, result)) searchTable("/proc/net/tcp6", local, remote, result);
  return result;
}

DtPeerSocket DtFindPeerSocketOf(int descriptor) {
  sockaddr_storage peer{}, ours{};
  socklen_t peerSize = sizeof peer, oursSize = sizeof ours;
  if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
      ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&ours), &oursSize) != 0)
    return DtPeerSocket();
  return DtFindPeerSocket(peer, ours);
}

bool DtProcessHoldsSocket(pid_t pid, std::uint64_t inode) {
  if (pid <= 0 || inode == 0) return false;
  std::string dir = "/proc/" + std::to_string(pid) + "/fd";
  DIR* fds = ::opendir(dir.c_str());
  // A process that has ended, or whose descriptors may not be read, also gives false, so false
  // does not prove that the socket is held elsewhere.
  if (fds == nullptr) return false;
  std::string const wanted = "socket:[" + std::to_string(inode) + "]";
  bool held = false;
  char target[64];
  while (dirent* entry = ::readdir(fds)) {
    if (entry->d_name[0] == '.') continue;
    std::string link = dir + "/" + entry->d_name;
    // readlink writes no terminator, so one byte is kept for it. The longest text wanted has 29
    // characters (20 digits of inode), so a link cut at 63 cannot match by accident.
    ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    if (wanted == target) {
      held = true;
      break;
    }
  }
  ::closedir(fds);
  return held;
}

pid_t DtProcPidOf(int processDescriptor) {
  if (processDescriptor < 0) return -1;
  // The kernel prints the descriptor's process as the PID namespace of this /proc numbers it.
  std::ifstream info("/proc/self/fdinfo/" + std::to_string(processDescriptor));
  std::string line;
  while (std::getline(info, line)) {
    if (line.compare(0, 4, "Pid:") != 0) continue;
    char* end = nullptr;
    long const pid = std::strtol(line.c_str() + 4, &end, 10);
    // The kernel prints 0 for a process that this /proc's namespace cannot see and -1 for one that
    // has ended; both become -1.
    return end != line.c_str() + 4 && pid > 0 ? static_cast<pid_t>(pid) : -1;
  }
  return -1;
}
