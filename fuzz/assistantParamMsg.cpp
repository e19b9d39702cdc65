// The parameter-based message decoder on received bytes: the input is the body of one message (after the 16-byte
// header, which the target writes so that the frame reaches the decoder: the sample parameter kind, version 21,
// the input's length; the input's first byte, when odd, asks for a trailer size from its next byte). An accepted
// message is read whole, printed, and then changed through the resizing setters on a clone, which must stay well
// formed.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/assistant/sampleAssistantMsgs.h"
#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "assistantParamMsg";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static SampleFactory factory;
  if (size > 1 << 20) return 0;
  std::size_t total = size + DtAssistantHeaderSize;
  std::vector<std::uint64_t> buffer(total / 8 + 1);
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  std::memcpy(bytes + DtAssistantHeaderSize, data, size);
  auto* header = reinterpret_cast<DtNetAssistantMsgHeader*>(bytes);  // the buffer starts zeroed
  header->size = static_cast<unsigned int>(total);
  header->kind = static_cast<unsigned char>(SampleParamKind);
  header->version = DtAssistantProtocolVersion;
  if (size >= 2 && (data[0] & 1)) header->trailerSize = data[1];

  int status = -1;
  std::unique_ptr<DtAssistantMsg> msg(
      DtAssistantReadFrame(reinterpret_cast<char*>(bytes), static_cast<long>(total), factory, status));
  if (!msg) return 0;
  auto* p = dynamic_cast<SampleParamMsg*>(msg.get());
  if (!p) finding(theTarget, "the parameter kind made another class");
  p->print();
  std::vector<double> times, means;
  std::vector<unsigned short> kinds;
  std::vector<QORRti::DtString> names;
  p->getTimes(times);
  p->getMeans(means);
  p->getKinds(kinds);
  p->getNames(names);
  if (times.size() != p->getNumItems() || kinds.size() != p->getNumItems())
    finding(theTarget, "an accepted message holds fewer elements than its count");
  QORRti::DtString text = p->getText();
  volatile double sink = p->getTotal() + p->getLetter() + p->compId() + static_cast<double>(text.length());
  (void)sink;

  std::unique_ptr<DtAssistantMsg> copy(p->clone(true));
  auto* c = static_cast<SampleParamMsg*>(copy.get());
  try {
    kinds.push_back(1);
    c->setKinds(kinds, 1);
    c->setText(text + "x", 1);
    names.emplace_back("n");
    c->setNames(names);
    c->setSourceHost("host");
  } catch (QORRti::DtException const&) {
    return 0;  // a count beyond 65535 is refused
  }
  QORRti::DtString why;
  if (!c->wellFormed(why)) finding(theTarget, "a received message changed by its setters is not well formed");
  std::vector<unsigned short> again;
  c->getKinds(again);
  if (again != kinds) finding(theTarget, "a resized array lost its elements");
  return 0;
}
