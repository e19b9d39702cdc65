// The latency-test interaction's decoder on parameter sets of any shape, as another federate may send them: the
// class is added to a FOM that holds only the interaction root, then each input becomes a set of entries
//   1 byte: which parameter (mod 4: target, test id, payload, an unrelated handle); 1 byte: length; the bytes.
// The decoded fields are read back so that nothing is left undefined.

#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <cstddef>
#include <cstdint>
#include <map>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "pHandValSet.h"
#include "testInteraction.h"

namespace {
volatile unsigned long theSink;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  DtSetNotifyLevel(0);
  DtFomClassMgr fom;
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  if (!addTestToFom(fom)) return 0;
  DtInteractionClassInfo* record = fom.interactionByName("---testLatency");
  if (!record) return 0;
  unsigned long const handles[4] = {record->paramHandle("HLAtargetFederate"), record->paramHandle("HLAtestId"),
                                    record->paramHandle("HLATestInteractionPayload"), 1000};
  DtPhvps::Map map;
  DtPhvps set(&map);
  std::size_t at = 0;
  while (at + 2 <= size) {
    unsigned long const handle = handles[data[at] % 4];
    std::size_t length = data[at + 1];
    at += 2;
    if (length > size - at) length = size - at;
    set.add(handle, data + at, static_cast<unsigned int>(length));
    at += length;
  }
  DtLatencyTestInteraction interaction(&fom);
  bool const ok = interaction.setFromParameters(set);
  theSink = theSink + ok + interaction.targetFederate() + interaction.testId() + interaction.payloadSize();
  // What decoded is encoded again as a reply would be.
  if (DtPhvps* again = interaction.parameters()) theSink = theSink + again->size();
  return 0;
}
