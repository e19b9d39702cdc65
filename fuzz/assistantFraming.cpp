// Assistant messages from a byte stream: the input is what arrives on a connection. The framing reader cuts it
// into frames by their size field (a frame that claims more than is left gets what is left, as a short read);
// each frame goes through the receiver's checks and, when accepted, every accessor, the printer and a clone run
// on it. An accepted message must be well formed and its clone must hold the same bytes.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/assistant/sampleAssistantMsgs.h"
#include "assistantNotifyUse.h"
#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "assistantFraming";

void useAll(DtAssistantMsg const& m) {
  m.print();
  volatile long sink = static_cast<long>(m.compId()) + m.sourceId() + m.destId() + static_cast<long>(m.sourceHostSize());
  sink = sink + static_cast<long>(m.sourceHost().length()) + static_cast<long>(m.sourceAddr().family());
  (void)sink;
  if (auto const* s = dynamic_cast<SampleStructMsg const*>(&m)) {
    for (int i = 0; i < s->layout().numFields; ++i) {
      if (s->layout().fields[i].wire == DtAssistantWire::Addr)
        (void)s->addressField(i);
      else
        (void)s->signedFieldValue(i);
    }
  }
  if (auto const* t = dynamic_cast<DtAssistantTailedMsg const*>(&m)) {
    for (int i = 0; i < t->tailLayout().numTails; ++i) {
      if (!t->tailPtr(i)) finding(theTarget, "a tail of an accepted message lies outside it");
      (void)t->tailText(i);
    }
  }
  if (auto const* q = dynamic_cast<DtAssistantConnQueryMsg const*>(&m)) {
    volatile std::size_t n = std::strlen(q->connectionName()) + std::strlen(q->ridConfiguration());
    (void)n;
    (void)q->additionalForwarderConnectionAddr();
  }
  if (auto const* p = dynamic_cast<SampleParamMsg const*>(&m)) {
    std::vector<double> d;
    std::vector<unsigned short> k;
    std::vector<QORRti::DtString> names;
    p->getTimes(d);
    p->getMeans(d);
    p->getKinds(k);
    p->getNames(names);
    (void)p->getText();
  }
  qorfuzz::useNotifyKinds(theTarget, m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static SampleFactory factory;
  DtAssistantMsgHeaderReader reader;
  std::size_t at = 0;
  while (at < size) {
    std::size_t left = size - at;
    unsigned long claimed = reader.messageSize(reinterpret_cast<char const*>(data + at), left);
    std::size_t frame = claimed == 0 || claimed > left ? left : claimed;
    // An aligned receive buffer, as a socket's.
    std::vector<std::uint64_t> buffer(frame / 8 + 1);
    std::memcpy(buffer.data(), data + at, frame);
    int status = -1;
    std::unique_ptr<DtAssistantMsg> msg(
        DtAssistantReadFrame(reinterpret_cast<char*>(buffer.data()), static_cast<long>(frame), factory, status));
    if (msg) {
      QORRti::DtString why;
      if (!msg->wellFormed(why)) finding(theTarget, "an accepted message is not well formed");
      useAll(*msg);
      std::unique_ptr<DtAssistantMsg> copy(msg->clone(true));
      if (copy->length() != msg->length() ||
          std::memcmp(copy->netRep(), msg->netRep(), static_cast<std::size_t>(msg->length())) != 0)
        finding(theTarget, "a clone differs from its message");
      useAll(*copy);
      // Rewriting every tail of a received message (its trailer moving along) keeps it well formed.
      if (auto* t = dynamic_cast<DtAssistantTailedMsg*>(copy.get())) {
        for (int i = 0; i < t->tailLayout().numTails; ++i) t->setTailText(i, "tail text");
        if (!t->wellFormed(why)) finding(theTarget, "a received message with rewritten tails is not well formed");
        for (int i = 0; i < t->tailLayout().numTails; ++i)
          if (t->tailText(i) != QORRti::DtString("tail text")) finding(theTarget, "a rewritten tail reads back wrong");
      }
    } else if (status == DtAssistantReadOk) {
      finding(theTarget, "status 0 without a message");
    }
    at += frame;
  }
  return 0;
}
