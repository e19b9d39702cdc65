#pragma once

#include <QOR/qzutil/qzInetEndpoint.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

// Through the dorazad the hubrelay holds every TCP connection to what it is, but anyone who can send to a
// federation's multicast group and port can put any header on a datagram. The kinds that carry the dorazad's
// decisions (time bounds, synchronization, save and restore control, resign and removal orders), the forwarder's
// own messages and the federation-management requests and answers therefore count only when they come over the
// TCP link; best-effort data still comes by datagram.
bool DtIsLinkOnlyKind(unsigned kind);
// The same as a table of 256 flags, indexed by the header's kind byte.
bool const* DtLinkOnlyKinds();

// Drops datagrams of the link-only kinds, warning once per source and kind.
class DtLinkOnlyKindFilter {
 public:
  // Distinct (source, kind) pairs warned about by name; later ones only count.
  static constexpr std::size_t theMaxNamed = 1024;

  // Whether a datagram of the kind, read from the source, is taken; what comes first in the warning names the
  // component that dropped it.
  bool admit(unsigned kind, QORRti::DtInetEndpoint const& source, char const* who = "QOR RTI");
  std::uint64_t dropped() const { return myDropped; }

 private:
  std::set<std::pair<std::string, unsigned>> myNamed;
  std::uint64_t myDropped = 0;
};
