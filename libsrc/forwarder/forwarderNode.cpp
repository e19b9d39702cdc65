#include "forwarderNode.h"

#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <vector>

#include "routeMap.h"
#include "rtiMessageForwarder.h"

DtForwarderNode::DtForwarderNode(DtRIDParameters const* params, bool sharedPipes)
    : myParams(params), mySharedPipes(sharedPipes) {
  myRouteMap = DtRouteMap::create(params, QORRti::DtInetEndpoint());
  // A lone forwarder is the root of its network: id 1.
  unsigned long long id = myRouteMap->localNodeId();
  if (id == 0) {
    id = 1;
    myRouteMap->setLocalNodeId(id);
  }
  myLan = std::make_unique<DtRtiMsgForwarder>(static_cast<unsigned long>(id), params);
  myLan->init();
}

DtForwarderNode::~DtForwarderNode() {
  myLan.reset();
  if (mySharedPipes && !myReady) writeMessageToStdErrPipe(shutDownStatement());
}

void DtForwarderNode::writeMessageToStdErrPipe(char const* line) {
  std::size_t left = std::strlen(line);
  while (left != 0) {
    ssize_t n = ::write(STDERR_FILENO, line, left);
    if (n <= 0) break;
    line += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(STDERR_FILENO);
}

int DtForwarderNode::tick(double) {
  if (!myReady) {
    myReady = true;
    QORRti::DtInfo << "Ready to accept connections from federates and dorazads." << '\n';
    if (mySharedPipes) writeMessageToStdErrPipe(readyStatement());
  }
  myLan->service(nullptr);
  return myLan->shouldStop() ? -1 : 0;
}

void DtForwarderNode::waitOnConnections(double seconds) {
  std::vector<int> readers, writers;
  myLan->descriptors(readers, writers);
  std::vector<pollfd> fds;
  std::set<int> writing(writers.begin(), writers.end());
  for (int fd : readers) fds.push_back({fd, static_cast<short>(POLLIN | (writing.count(fd) ? POLLOUT : 0)), 0});
  // New connections are accepted on every pass, so the wait stays short while nobody is connected.
  int timeout = static_cast<int>((fds.empty() ? 0.05 : seconds) * 1000.0);
  ::poll(fds.empty() ? nullptr : fds.data(), fds.size(), timeout);
}
