/*
 * Sets up the common port state and turns collected descriptor interests into one poll call.
 */
#include "forwarderPort.h"

#include <poll.h>

#include <cerrno>

DtForwarderPort::DtForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                                 QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer)
    : myParams(params), myRouteMap(routeMap), myAddress(address), myPort(port), myPeer(peer) {}

int DtSelectParams::select(double seconds) {
  std::vector<pollfd> fds;
  fds.reserve(myInterest.size());
  for (auto const& [fd, bits] : myInterest) {
    short events = static_cast<short>(((bits & 1) ? POLLIN : 0) | ((bits & 2) ? POLLOUT : 0));
    if (events != 0) fds.push_back({fd, events, 0});
  }
  int millis = seconds <= 0.0 ? 0 : static_cast<int>(seconds * 1000.0);
  int n;
  // An immediate look is repeated when a signal interrupts it. A timed wait is not, since
  // repeating it would start the full time again; the caller gets -1.
  do {
    n = ::poll(fds.empty() ? nullptr : fds.data(), fds.size(), millis);
  } while (n < 0 && errno == EINTR && millis == 0);
  return n;
}
