/*
 * Finds out which user of this host runs the client behind each connection to the server. When the
 * server reports a new component, learn searches this process's own descriptors for the accepted
 * socket, then the kernel's TCP tables for the client's socket, whose line carries the owner's
 * uid. The answer is kept per component until the removal callback erases it, so owner is a plain
 * map lookup. Whatever cannot be determined reads as theUnknownOwner.
 */
#include "componentOwners.h"

#include <QOR/assistant/stewardServer.h>
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The socket tables are read whole up to this size; a host with more connections than that is not expected.
constexpr std::size_t theMaxTableSize = 8u << 20;
constexpr int theMaxDescriptors = 65536;

// An endpoint as /proc/net/tcp and tcp6 write it: the address words in host order, hexadecimal, then the port.
std::string tableText(sockaddr_storage const& address) {
  // Zero-filled, so an address of another family gives an empty text, which learn skips.
  char text[64] = {0};
  if (address.ss_family == AF_INET) {
    auto const& a = reinterpret_cast<sockaddr_in const&>(address);
    // The address is printed as stored, in network order read as a native integer; only the port
    // is converted. On a little-endian host, loopback with port 8080 gives 0100007F:1F90.
    std::snprintf(text, sizeof text, "%08X:%04X", a.sin_addr.s_addr, ntohs(a.sin_port));
  } else if (address.ss_family == AF_INET6) {
    auto const& a = reinterpret_cast<sockaddr_in6 const&>(address);
    std::uint32_t words[4];
    static_assert(sizeof words == sizeof a.sin6_addr, "16 bytes");
    std::memcpy(words, &a.sin6_addr, sizeof words);
    std::snprintf(text, sizeof text, "%08X%08X%08X%08X:%04X", words[0], words[1], words[2], words[3],
                  ntohs(a.sin6_port));
  }
  return text;
}

std::string readTable(char const* path) {
  std::ifstream in(path);
  std::string text;
  char buffer[65536];
  // The last, short read puts the stream into a failed state but its bytes still count, so they
  // are appended before the state is tested again. A file that cannot be opened gives an empty
  // text.
  while (in && text.size() < theMaxTableSize) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

}  // namespace

DtComponentOwners::DtComponentOwners(DtStewardServer& server) : myServer(server) {
  // The server keeps a raw pointer to this object, so the destructor must remove the same pairs,
  // and the server must outlive the object.
  myServer.addSocketAdditionCallback(&onAdded, this);
  myServer.addSocketRemovalCallback(&onRemoved, this);
}

DtComponentOwners::~DtComponentOwners() {
  myServer.removeSocketAdditionCallback(&onAdded, this);
  myServer.removeSocketRemovalCallback(&onRemoved, this);
}

uid_t DtComponentOwners::owner(int componentId) const {
  auto found = myComponents.find(componentId);
  return found == myComponents.end() ? theUnknownOwner : found->second.second;
}

void DtComponentOwners::onAdded(int componentId, void* self) { static_cast<DtComponentOwners*>(self)->learn(componentId); }

void DtComponentOwners::onRemoved(int componentId, QORRti::DtString const&, void* self) {
  // Erasing also forgets the client's end, so a later connection from the same address and port is
  // taken as new by learn.
  static_cast<DtComponentOwners*>(self)->myComponents.erase(componentId);
}

uid_t DtComponentOwners::ownerInTable(std::string const& table, std::string const& local, std::string const& remote) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string slot, localEnd, remoteEnd, state, queues, timer, retransmits, uid;
    // The kernel joins the paired queue and timer values with colons, which makes the uid the
    // eighth blank-separated field.
    if (!(fields >> slot >> localEnd >> remoteEnd >> state >> queues >> timer >> retransmits >> uid)) continue;
    if (localEnd != local || remoteEnd != remote) continue;
    char* end = nullptr;
    unsigned long value = std::strtoul(uid.c_str(), &end, 10);
    // Without this test a field with no digits would read as 0, which is root.
    if (end == uid.c_str() || *end != '\0') return theUnknownOwner;
    return static_cast<uid_t>(value);
  }
  return theUnknownOwner;
}

void DtComponentOwners::learn(int componentId) {
  // The new connection is the one accepted socket of the server's port whose client end is not known yet.
  std::set<std::string> known;
  for (auto const& [id, entry] : myComponents) known.insert(entry.first);
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return;
  std::string clientEnd, serverEnd;
  int seen = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (++seen > theMaxDescriptors) break;
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    struct stat st {};
    if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
    // Fails for the listening socket, which shares the server's port but has no peer.
    if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    int localPort = local.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in&>(local).sin_port)
                    : local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(local).sin6_port)
                                                  : -1;
    if (localPort != myServer.port()) continue;
    std::string client = tableText(peer);
    if (client.empty() || known.count(client)) continue;
    clientEnd = client;
    serverEnd = tableText(local);
    break;
  }
  ::closedir(dir);
  uid_t uid = theUnknownOwner;
  if (!clientEnd.empty()) {
    // The client's own socket: its local end is our peer, its remote end our local end.
    uid = ownerInTable(readTable("/proc/net/tcp"), clientEnd, serverEnd);
    if (uid == theUnknownOwner) uid = ownerInTable(readTable("/proc/net/tcp6"), clientEnd, serverEnd);
  }
  // Stored even when no socket was found, with an empty end and theUnknownOwner.
  myComponents[componentId] = {clientEnd, uid};
}
