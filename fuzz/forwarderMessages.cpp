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
#include "rtiMsgRecord.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  bool smart = in.flag();
  unsigned saved = DtRtiMtdDestinationList::getMaxDestinations();
  if (smart) DtRtiMtdDestinationList::setMaxDestinations(100);
  {
    FakeNetwork net(
        "(RTI-addForwarderGroup \"GA\")\n(RTI-addForwarderToGroup \"GA\" \"A\" \"\" 1)\n"
        "(RTI-allowMulticastForwarding \"B\")\n",
        smart ? 1 : 0);
    for (int records = 0; records < 64 && !in.empty(); ++records) {
      unsigned control = in.byte();
      std::vector<char> msg = qorfuzz::rtiMsgRecord(in);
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
