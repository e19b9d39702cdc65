// Two processes exchange RTI messages over UDP multicast through the asynchronous connection manager,
// inside a network namespace of their own whose only interface is loopback, so nothing leaves the host.

#include "exchange.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <fcntl.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "asyConMgr.h"
#include "rtiMsgs.h"

namespace {

bool writeFile(char const* path, std::string const& text) {
  int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A private network namespace with loopback up, multicast on and 224.0.0.0/4 routed to it; the reason when
// none can be made.
std::string enterPrivateNetwork() {
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWNET) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
      return std::string("no network namespace: ") + std::strerror(errno);
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  ifreq req{};
  std::strncpy(req.ifr_name, "lo", IFNAMSIZ - 1);
  ::ioctl(s, SIOCGIFFLAGS, &req);
  req.ifr_flags |= IFF_UP | IFF_MULTICAST;
  bool up = ::ioctl(s, SIOCSIFFLAGS, &req) == 0;
  rtentry route{};
  auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
  dst->sin_family = AF_INET;
  dst->sin_addr.s_addr = htonl(0xE0000000u);
  auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
  mask->sin_family = AF_INET;
  mask->sin_addr.s_addr = htonl(0xF0000000u);
  route.rt_flags = RTF_UP;
  char dev[] = "lo";
  route.rt_dev = dev;
  bool routed = ::ioctl(s, SIOCADDRT, &route) == 0;
  ::close(s);
  if (!up || !routed) return "cannot set up loopback multicast in the namespace";
  return std::string();
}

std::unique_ptr<DtRIDParameters> demoParams() {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(QORRti::DtString("239.7.7.7"));
  p->setUdpPort(16200);
  p->setNotifyLevel(1);
  p->setProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum(1));
  return p;
}

std::unique_ptr<DtConnectionMgr> makeMgr(DtRIDParameters* p) {
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return mgr;
}

struct Seen {
  int count = 0;
  static void take(DtRtiMsg const& m, void* self) {
    auto* s = static_cast<Seen*>(self);
    ++s->count;
    std::printf("  receiver: %s no. %lu from federate %lu of federation execution %lu\n", m.kindString(),
                m.sequenceNumber(), m.federateHandle(), m.fedExHandle());
  }
};

int sender(int go) {
  char c;
  if (::read(go, &c, 1) != 1) return 2;
  auto p = demoParams();
  auto tx = makeMgr(p.get());
  if (!tx) return 3;
  tx->connectFederation(nullptr, QORRti::DtString("demo"), 2, 7);
  for (int i = 0; i < 5; ++i) {
    DtAliveMsg alive;
    tx->sendStamped(alive, QORRti::DtBestEffort, QORRti::DtInetAddr());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  tx->shutdown();
  static_cast<DtAsyncConnectionMgr*>(tx.get())->waitForShutdown(5);
  return 0;
}

int receiver() {
  int go[2];
  if (::pipe(go) != 0) return 4;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(go[1]);
    ::alarm(20);
    ::_exit(sender(go[0]));
  }
  ::close(go[0]);
  auto p = demoParams();
  auto rx = makeMgr(p.get());
  if (!rx) return 5;
  rx->connectFederation(nullptr, QORRti::DtString("demo"), 1, 7);
  Seen seen;
  rx->addMsgCallback(DtAliveMsgKind, &Seen::take, &seen, false);
  [[maybe_unused]] ssize_t n = ::write(go[1], "g", 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.count < 5 && std::chrono::steady_clock::now() < deadline) {
    while (rx->tick()) {
    }
    rx->wait(0.01, false);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return seen.count == 5 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace

int runMulticastExchange() {
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    ::alarm(30);
    std::string why = enterPrivateNetwork();
    if (!why.empty()) {
      std::printf("  skipped: %s\n", why.c_str());
      std::fflush(stdout);
      ::_exit(77);
    }
    int r = receiver();
    std::fflush(stdout);
    ::_exit(r);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}
