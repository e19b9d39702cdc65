// The state, report and test messages of the assistant protocol: the input is one received frame. When the
// receiver's checks accept it, every reader of its class runs on it (lists, texts, connection, the federate
// merges into records, the forwarder's text, the latency report's decoding) and the message prints itself;
// ASan then finds any read beyond the frame.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/qzutil/qzExceptions.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "../tests/assistant/stateRecords.h"
#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "assistantStateMsgs";

void readAll(DtAssistantMsg const& m) {
  m.print();
  if (auto const* s = dynamic_cast<DtAssistantStateObserveMsg const*>(&m)) {
    StateTestConnection c;
    s->getConnection(c, QORRti::DtInetAddr("10.0.0.1"));
    (void)s->hostName();
    (void)s->targetType();
  }
  if (auto const* s = dynamic_cast<DtAssistantFederationStateMsg const*>(&m)) {
    std::list<QORRti::DtString> modules;
    s->getFomModules(modules);
    std::map<int, StateTestFederate> feds;
    feds[1] = StateTestFederate();
    std::set<unsigned int> stale;
    s->getUpdatedFederateStates(feds, s->federationName(), &stale);
    StateTestConnection c;
    s->getConnection(c, QORRti::DtInetAddr("10.0.0.1"), QORRti::DtInetAddr("10.0.0.2"));
    (void)s->fedFileName();
  }
  if (auto const* s = dynamic_cast<DtAssistantFederateStateMsg const*>(&m)) {
    volatile std::size_t n = s->federationName().length() + s->federateType().length() + s->federateName().length() +
                             s->federateHostName().length();
    (void)n;
    (void)s->federateHostIp();
  }
  if (auto const* s = dynamic_cast<DtAssistantTimeStateMsg const*>(&m)) {
    std::map<int, StateTestFederate> feds;
    s->getFederateTimeStates(feds);
    (void)s->federationName();
  }
  if (auto const* s = dynamic_cast<DtAssistantSyncPtUpdateMsg const*>(&m)) {
    std::pair<std::set<int>, std::set<int>> sets;
    s->getPendingAndAchieved(sets);
    (void)s->syncPtName();
  }
  if (auto const* s = dynamic_cast<DtAssistantExecStateMsg const*>(&m)) {
    unsigned int f = 0;
    std::vector<unsigned int> fh, counts, h;
    std::vector<QORRti::DtString> fn, n, hn;
    std::vector<QORRti::DtInetAddr> a;
    std::vector<DtHlaVersionId> v;
    s->getAllData(f, fh, fn, counts, h, n, hn, a, v);
    if (fh.size() != f || counts.size() != f || h.size() != s->numFederates() || a.size() != h.size())
      finding(theTarget, "an accepted dorazad state reads back other counts than it holds");
  }
  if (auto const* s = dynamic_cast<DtAssistantForwarderStateMsg const*>(&m)) {
    (void)s->toString();
  }
  if (auto const* s = dynamic_cast<DtAssistantLatencyReportMsg const*>(&m)) {
    DtAveragedLatencyTestReport report;
    try {
      s->get(report);
    } catch (QORRti::DtException const&) {
      // A payload that is no report is refused by its decoder.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static DtAssistantDfltMsgFactory factory;
  // An aligned receive buffer, as a socket's.
  std::vector<std::uint64_t> buffer(size / 8 + 1);
  std::memcpy(buffer.data(), data, size);
  int status = -1;
  std::unique_ptr<DtAssistantMsg> msg(
      DtAssistantReadFrame(reinterpret_cast<char*>(buffer.data()), static_cast<long>(size), factory, status));
  if (!msg) return 0;
  readAll(*msg);
  std::unique_ptr<DtAssistantMsg> copy(msg->clone(true));
  if (copy->length() != msg->length() ||
      std::memcmp(copy->netRep(), msg->netRep(), static_cast<std::size_t>(msg->length())) != 0)
    finding(theTarget, "a clone differs from its message");
  readAll(*copy);
  return 0;
}
