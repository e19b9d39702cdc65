// The lookup that tells who holds the other end of an accepted TCP connection: the kernel's socket tables and the
// descriptors of a process.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "peerSocketOwner.h"

namespace {

// A listening socket on a loopback address of the family, port chosen by the kernel.
struct Listener {
  // Any step that fails, such as binding the IPv6 loopback on a machine without it, leaves fd at
  // -1, and the tests then skip.
  explicit Listener(int family) : family(family) {
    fd = ::socket(family, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname below reads back the real
    // port, which connectClient needs.
    sockaddr_storage a{};
    socklen_t size = 0;
    if (family == AF_INET) {
      auto& v4 = reinterpret_cast<sockaddr_in&>(a);
      v4.sin_family = AF_INET;
      v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      size = sizeof v4;
    } else {
      auto& v6 = reinterpret_cast<sockaddr_in6&>(a);
      v6.sin6_family = AF_INET6;
      v6.sin6_addr = in6addr_loopback;
      size = sizeof v6;
    }
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(fd, 4) != 0) {
      if (fd >= 0) ::close(fd);
      fd = -1;
      return;
    }
    address = a;
    socklen_t n = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &n);
  }
  ~Listener() {
    if (fd >= 0) ::close(fd);
  }
  // Returns a descriptor the caller must close, or -1. The kernel completes the connection from
  // the listen queue, so this returns before accept() is called and one thread can do both in
  // turn.
  int connectClient() const {
    int c = ::socket(family, SOCK_STREAM, 0);
    socklen_t size = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (c >= 0 && ::connect(c, reinterpret_cast<sockaddr const*>(&address), size) != 0) {
      ::close(c);
      return -1;
    }
    return c;
  }
  int accept() const { return ::accept(fd, nullptr, nullptr); }

  int family;
  int fd = -1;
  sockaddr_storage address{};
};

// The parameter is the address family, so each test below runs once for IPv4 and once for IPv6.
class PeerSocketOwner : public ::testing::TestWithParam<int> {};

TEST_P(PeerSocketOwner, TheOtherEndOfAConnectionOfThisProcessIsFoundAsItsOwn) {
  Listener listener(GetParam());
  if (listener.fd < 0) GTEST_SKIP() << "no loopback address of this family";
  int client = listener.connectClient();
  ASSERT_GE(client, 0);
  int accepted = listener.accept();
  ASSERT_GE(accepted, 0);
  // Asked from the accepted end, so the result describes the client's socket, which this same
  // process holds.
  DtPeerSocket peer = DtFindPeerSocketOf(accepted);
  EXPECT_TRUE(peer.found);
  EXPECT_EQ(static_cast<long>(::getuid()), peer.uid);
  EXPECT_TRUE(DtProcessHoldsSocket(::getpid(), peer.inode));
  // The accepted socket is not its own peer: from the client's side, the peer is the accepted end.
  DtPeerSocket back = DtFindPeerSocketOf(client);
  EXPECT_TRUE(back.found);
  EXPECT_NE(peer.inode, back.inode);
  ::close(accepted);
  ::close(client);
}

TEST_P(PeerSocketOwner, TheOtherEndHeldByAnotherProcessIsFoundInThatProcessOnly) {
  Listener listener(GetParam());
  if (listener.fd < 0) GTEST_SKIP() << "no loopback address of this family";
  int hold[2];
  ASSERT_EQ(0, ::pipe(hold));
  // The child opens the client socket after the fork, so the parent never has a descriptor for it.
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    int c = listener.connectClient();
    char word = 0;
    (void)!::read(hold[0], &word, 1);  // holds the connection until told
    if (c >= 0) ::close(c);
    ::_exit(c >= 0 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int accepted = listener.accept();
  ASSERT_GE(accepted, 0);
  DtPeerSocket peer = DtFindPeerSocketOf(accepted);
  EXPECT_TRUE(peer.found);
  EXPECT_FALSE(DtProcessHoldsSocket(::getpid(), peer.inode));
  // Has to come before the byte is written to the pipe: the child closes its socket as soon as it
  // reads it.
  EXPECT_TRUE(DtProcessHoldsSocket(child, peer.inode));
  (void)!::write(hold[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit code 0 tells that the child's connect succeeded.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(accepted);
  ::close(hold[0]);
  ::close(hold[1]);
}

// The name function makes the family readable in test names, ending in IPv4 or IPv6 instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Families, PeerSocketOwner, ::testing::Values(AF_INET, AF_INET6),
                         [](::testing::TestParamInfo<int> const& p) { return p.param == AF_INET ? "IPv4" : "IPv6"; });

TEST(PeerSocketOwnerLookup, AnEndpointNoSocketHasIsNotFoundAndNoProcessHoldsInodeZero) {
  sockaddr_storage peer{}, ours{};
  auto& p = reinterpret_cast<sockaddr_in&>(peer);
  auto& o = reinterpret_cast<sockaddr_in&>(ours);
  p.sin_family = o.sin_family = AF_INET;
  p.sin_addr.s_addr = o.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Loopback port 1 as the peer and port 2 as this side: a pair that no connection is expected to
  // have.
  p.sin_port = htons(1);
  o.sin_port = htons(2);
  EXPECT_FALSE(DtFindPeerSocket(peer, ours).found);
  // The kernel's tables show inode 0 for a socket no process holds any more, such as one in
  // TIME_WAIT, so 0 must not match a process.
  EXPECT_FALSE(DtProcessHoldsSocket(::getpid(), 0));
  // An invalid descriptor yields a result with found false, the same answer as for an unknown
  // endpoint.
  EXPECT_FALSE(DtFindPeerSocketOf(-1).found);
}

}  // namespace
