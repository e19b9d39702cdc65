// Messages reaching a forwarder node's processors, from its LAN or from a neighbouring forwarder, as the ports
// hand them over (whole messages whose size field matches what arrived). Every processor filter must check what
// it reads; none may crash, hang or read past the message.
//   byte 0: bit 0 smart forwarding on
//   then records: byte control (bits 0-1 sender: 0 the LAN, 1 neighbour A, 2 neighbour C, 3 lose neighbour C
//                 first), byte length n, then the message from its byte 4 on (marker, kind, ...; zeros up to
//                 the 24-byte header when short); the size field is set to the size

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../tests/forwarder/fakePorts.h"
#include "fuzzInput.h"
#include "metadataDestList.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  bool smart = in.flag();
  unsigned saved = DtRtiMtdDestinationList::getMaxDestinations();
  if (smart) DtRtiMtdDestinationList::setMaxDestinations(100);
  {
    FakeNetwork net(
        "(RTI_addForwarderGroup \"GA\")\n(RTI_addForwarderToGroup \"GA\" \"A\" \"\" 1)\n"
        "(RTI_allowMulticastForwarding \"B\")\n",
        smart ? 1 : 0);
    for (int records = 0; records < 64 && !in.empty(); ++records) {
      unsigned control = in.byte();
      std::vector<std::uint8_t> rest = in.shortBytes();
      std::vector<char> msg(std::max<std::size_t>(24, 4 + rest.size()), 0);
      for (std::size_t i = 0; i < rest.size(); ++i) msg[4 + i] = static_cast<char>(rest[i]);
      std::uint32_t total = static_cast<std::uint32_t>(msg.size());
      msg[0] = static_cast<char>(total >> 24);
      msg[1] = static_cast<char>(total >> 16);
      msg[2] = static_cast<char>(total >> 8);
      msg[3] = static_cast<char>(total);
      switch (control & 3) {
        case 0:
          net.myLan->myIncoming.emplace_back(net.self(), msg);
          break;
        case 1:
          net.myWan->myIncoming.emplace_back(net.myA, msg);
          break;
        case 2:
          net.myWan->myIncoming.emplace_back(net.myC, msg);
          break;
        default:
          if (!net.myWan->myConnections.empty()) net.myWan->lose(net.myWan->myConnections.back());
          net.myWan->myIncoming.emplace_back(net.myA, msg);
          break;
      }
      net.tick();
      net.myLan->mySent.clear();
      net.myWan->mySent.clear();
    }
  }
  DtRtiMtdDestinationList::setMaxDestinations(saved);
  return 0;
}
