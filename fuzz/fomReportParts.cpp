// The parts of a FOM report (assistant kind 51) as an assistant receives them, put together by the assembly. The
// input is a sequence of part bodies, each a 2-byte big-endian length and that many bytes (the body after the
// 16-byte header, which the target writes: kind 51, version 21, the length); a body that runs past the input ends
// the sequence. Each received part goes to one assembly; a complete report's messages are read whole and printed,
// and must be of the report's kind and as many as its parts. A report's embedded messages that are themselves
// parts of a FOM report, or of another kind, must be refused.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "fomReportParts";

// Every list of a report's message, read as the steward reads it.
void readWhole(DtAssistantMsg const& m) {
  std::vector<unsigned int> handles;
  std::vector<QORRti::DtString> names;
  std::vector<bool> flags;
  std::vector<QORRti::DtTransportType> transports;
  std::vector<QORRti::DtOrderType> orders;
  if (auto const* t = dynamic_cast<DtAssistantNetStatsFomTreeUpdateMsg const*>(&m)) {
    t->getObjectHandles(handles);
    t->getObjectParentHandles(handles);
    t->getObjectNames(names);
    t->getInteractionHandles(handles);
    t->getInteractionParentHandles(handles);
    t->getInteractionNames(names);
  } else if (auto const* n = dynamic_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const*>(&m)) {
    n->getObjInterHandles(handles);
    n->getAttrParamHandles(handles);
    n->getNames(names);
    n->getParentHandles(handles);
    n->getTotalObjInterHandles(handles);
  } else if (auto const* s = dynamic_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const*>(&m)) {
    s->getObjInterHandles(handles);
    s->getAttrParamHandles(handles);
    s->getObjInterPubSubHandles(handles);
    s->getPublishes(flags);
    s->getSubscribes(flags);
    s->getObjInterPublishes(flags);
    s->getObjInterSubscribes(flags);
    s->getTransports(transports);
    s->getOrders(orders);
  } else {
    finding(theTarget, "a complete report holds a message that is not of a FOM report kind");
  }
  m.print();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static DtAssistantDfltMsgFactory const factory;
  if (size > 1 << 20) return 0;
  DtAssistantFomReportParts::Assembly assembly;
  std::size_t at = 0;
  while (at + 2 <= size) {
    std::size_t const length = (static_cast<std::size_t>(data[at]) << 8) | data[at + 1];
    at += 2;
    if (at + length > size) break;
    std::size_t const total = length + DtAssistantHeaderSize;
    std::vector<std::uint64_t> buffer(total / 8 + 1);
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    std::memcpy(bytes + DtAssistantHeaderSize, data + at, length);
    at += length;
    auto* header = reinterpret_cast<DtNetAssistantMsgHeader*>(bytes);
    header->size = static_cast<unsigned int>(total);
    header->kind = static_cast<unsigned char>(DtAssistantNetStatsFomPartMsgKind);
    header->version = DtAssistantProtocolVersion;
    int status = -1;
    std::unique_ptr<DtAssistantMsg> msg(
        DtAssistantReadFrame(reinterpret_cast<char*>(bytes), static_cast<long>(total), factory, status));
    auto const* part = dynamic_cast<DtAssistantNetStatsFomPartMsg const*>(msg.get());
    if (!part) continue;
    QORRti::DtString why;
    DtAssistantFomReportParts::Assembly::Step const step = assembly.add(*part, why);
    if (step == DtAssistantFomReportParts::Assembly::Refused && !assembly.empty())
      finding(theTarget, "a refused part left a report behind");
    if (step != DtAssistantFomReportParts::Assembly::Complete) continue;
    std::vector<DtAssistantMsg const*> const frames = assembly.frames();
    if (frames.size() != part->getPartCount() || assembly.parts().size() != frames.size())
      finding(theTarget, "a complete report holds another number of messages than its parts");
    for (DtAssistantMsg const* f : frames) {
      if (f->msgKind() != part->getReportKind()) finding(theTarget, "a report holds a message of another kind");
      readWhole(*f);
    }
    assembly.clear();
  }
  return 0;
}
