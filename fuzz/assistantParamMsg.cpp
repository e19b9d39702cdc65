// The parameter-based message decoder on received bytes: the input is the body of one message (after the 16-byte
// header, which the target writes so that the frame reaches the decoder: the sample parameter kind, version 21,
// the input's length; the input's first byte, when odd, asks for a trailer size from its next byte). An accepted
// message is read whole, printed, and then changed through the resizing setters on a clone, which must stay well
// formed. The same body is then read as every other parameter-based kind that the default factory makes: an
// accepted one is well formed, printed (which reads every parameter), cloned byte for byte, and given a trailer
// and a host on the clone, after which it must still be well formed.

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

// The body as each parameter-based kind of the factory but the sample one.
void everyParameterKind(SampleFactory const& factory, std::uint8_t const* data, std::size_t size) {
  std::size_t total = size + DtAssistantHeaderSize;
  std::vector<std::uint64_t> buffer(total / 8 + 1);
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  for (DtAssistantMsgKind kind = 0; kind < DtInvalidAssistantMsgKind; ++kind) {
    if (kind == SampleParamKind || !factory.hasRecvCreator(kind)) continue;
    std::memset(bytes, 0, DtAssistantHeaderSize);
    std::memcpy(bytes + DtAssistantHeaderSize, data, size);
    auto* header = reinterpret_cast<DtNetAssistantMsgHeader*>(bytes);
    header->size = static_cast<unsigned int>(total);
    header->kind = static_cast<unsigned char>(kind);
    header->version = DtAssistantProtocolVersion;
    if (size >= 2 && (data[0] & 1)) header->trailerSize = data[1];
    int status = -1;
    std::unique_ptr<DtAssistantMsg> msg(
        DtAssistantReadFrame(reinterpret_cast<char*>(bytes), static_cast<long>(total), factory, status));
    auto const* p = dynamic_cast<DtAssistantTemplateMsg const*>(msg.get());
    if (!p) continue;
    if (p->msgKind() != kind) finding(theTarget, "a parameter kind made a message of another kind");
    p->print();
    std::unique_ptr<DtAssistantMsg> copy(p->clone(true));
    if (copy->length() != p->length() ||
        std::memcmp(copy->netRep(), p->netRep(), static_cast<std::size_t>(p->length())) != 0)
      finding(theTarget, "a clone of a parameter kind differs from its message");
    copy->setCompId(5);
    copy->setSourceHost("host");
    QORRti::DtString why;
    if (!copy->wellFormed(why)) finding(theTarget, "a received parameter kind given a trailer is not well formed");
    copy->printData();
  }
}

// The body as the sample kind, read whole and changed through its resizing setters.
void sampleKind(SampleFactory const& factory, std::uint8_t const* data, std::size_t size) {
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
  if (!msg) return;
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
    return;  // a count beyond 65535 is refused
  }
  QORRti::DtString why;
  if (!c->wellFormed(why)) finding(theTarget, "a received message changed by its setters is not well formed");
  std::vector<unsigned short> again;
  c->getKinds(again);
  if (again != kinds) finding(theTarget, "a resized array lost its elements");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static SampleFactory factory;
  if (size > 1 << 20) return 0;
  sampleKind(factory, data, size);
  everyParameterKind(factory, data, size);
  return 0;
}
