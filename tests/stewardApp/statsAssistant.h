/*
 * Listens on a given port and runs several assistant managers over one shared server and one
 * shared signal router, all within the calling thread. Nothing advances by itself: a test calls
 * pump() or pumpUntil(), which tick the server, host and managers and then let Qt deliver its
 * events. Each local federate that joins is recorded in a map, and the observation requests of the
 * two view managers are answered from that map. The constructor may stop early, so a test has to
 * check started before it uses anything else.
 */
#pragma once

// This process as the assistant of a test's private namespace: its server, component registry and the statistics
// views' managers, as the steward builds them, and, when asked, its latency test manager with the preferences store
// and window that feed it. The federations model's part is played by locating every local federate at once, on
// this assistant.

#include <QOR/assistant/stewardServer.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assistantComponentInfo.h"
#include "assistantPreferencesInfoMgr.h"
#include "assistantPreferencesViewMgr.h"
#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "federateViewMgr.h"
#include "fomViewMgr.h"
#include "latencyTestMgr.h"
#include "stewardHost.h"

namespace QorTest {

struct StatsAssistant {
  // When the server does not listen, construction ends here with started false and with host and
  // the managers still null.
  StatsAssistant(std::string const& home, int port, bool withLatencyTests = false) : configDir(home.c_str()) {
    QORRti::DtInetAddr address;
    std::string why;
    started = DtStewardHost::createServer(2, port, server, address, why) == DtStewardHost::Listening;
    if (!started) return;
    host = std::make_unique<DtStewardHost>(*server, false);
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    views = std::make_shared<DtAssistantFederateViewMgr>(server, nullptr, router, configDir);
    fomViews = std::make_shared<DtAssistantFomViewMgr>(server, nullptr, router, configDir);
    if (withLatencyTests) {
      preferences = std::make_shared<DtAssistantPreferencesInfoMgr>(server, nullptr, router, configDir);
      preferencesView = std::make_shared<DtAssistantPreferencesViewMgr>(server, nullptr, router);
      latency = std::make_shared<DtAssistantLatencyTestMgr>(server, nullptr, router, components, nullptr, nullptr);
    }
    // The connections are made before any initialize() below, so a signal emitted during
    // initialization already finds its handler. The handlers capture this, so the object must stay
    // at its address while the managers can emit.
    QObject::connect(components.get(), &DtAssistantComponentMgr::localFederateJoined,
                     [this](DtAssistantComponentInfo const* lrc, QORRti::DtString const&, QORRti::DtString const& name,
                            unsigned int handle, QORRti::DtString const& federation, unsigned int, DtHlaVersionId) {
                       // The key is the federate's name alone: a later join under the same name
                       // replaces the entry, even from another federation.
                       joined[name.c_str()] = {lrc->compId(), handle, federation, *lrc->connUsed()};
                     });
    QObject::connect(views.get(), &DtAssistantFederateViewMgr::requestFederateLoc,
                     [this](DtRtiConnectionInfo const& conn, QORRti::DtString const& federation, unsigned int h) {
                       // A federate that is not in the map gets no reply at all; the request is
                       // dropped silently.
                       if (Joined const* j = find(federation, h))
                         views->sendFederateObservationRequest(conn, federation, h,
                                                               DtAssistantInfo::DtDefaultAssistantInfo,
                                                               static_cast<unsigned>(j->lrcId));
                     });
    QObject::connect(fomViews.get(), &DtAssistantFomViewMgr::requestFederateLoc,
                     [this](DtRtiConnectionInfo const& conn, QORRti::DtString const& federation, unsigned int h) {
                       if (Joined const* j = find(federation, h))
                         fomViews->sendFomObservationRequest(conn, federation, h,
                                                             DtAssistantInfo::DtDefaultAssistantInfo,
                                                             static_cast<unsigned>(j->lrcId));
                     });
    router.connectSignals();
    if (preferences) preferences->initialize();
    components->initialize();
    views->initialize();
    fomViews->initialize();
    if (preferencesView) preferencesView->initialize();
    if (latency) latency->initialize();
  }
  // Runs one round and must not be called unless started is true, since host is null otherwise.
  void pump() {
    server->tick(0.005);
    host->tick();
    components->tick();
    views->tick();
    QApplication::processEvents();
  }
  // The condition is first tested after a full round, and once more after the deadline, so a
  // result that arrives in the last round still counts. With zero seconds nothing is pumped and
  // the condition is tested once.
  bool pumpUntil(double seconds, std::function<bool()> const& done) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      pump();
      if (done()) return true;
    }
    return done();
  }

  // Whether a dorazad reports itself connected to its hubrelay. The hubrelay takes federates before its dorazad has
  // connected to it; what a federate sends then reaches no dorazad, and its create goes unanswered.
  bool dorazadLinked() const {
    for (auto const& entry : components->dorazadComponents())
      if (entry.second->connUsed()) return true;
    return false;
  }

  // Filled in at join time and not removed here when a federate leaves.
  struct Joined {
    int lrcId;
    unsigned int handle;
    QORRti::DtString federation;
    DtRtiConnectionInfo conn;
  };
  // Scans the values because requests carry no name. Both fields must match: handle 1 in
  // federation A is not handle 1 in federation B.
  Joined const* find(QORRti::DtString const& federation, unsigned int handle) const {
    for (auto const& j : joined)
      if (j.second.handle == handle && j.second.federation == federation) return &j.second;
    return nullptr;
  }

  QORRti::DtFilename configDir;
  bool started = false;
  std::shared_ptr<DtStewardServer> server;
  std::unique_ptr<DtStewardHost> host;
  DtAssistantSignalRouter router;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantFederateViewMgr> views;
  std::shared_ptr<DtAssistantFomViewMgr> fomViews;
  // This and the next two stay null unless latency tests were asked for.
  std::shared_ptr<DtAssistantPreferencesInfoMgr> preferences;
  std::shared_ptr<DtAssistantPreferencesViewMgr> preferencesView;
  std::shared_ptr<DtAssistantLatencyTestMgr> latency;
  std::map<std::string, Joined> joined;
};

}  // namespace QorTest
