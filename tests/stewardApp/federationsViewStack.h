#pragma once

// The assistant's managers behind the Federations View, as the steward builds them, on a server of their own
// that the test ticks; and the move of the test process into a network namespace of its own.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidgetItem>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federateTree.h"
#include "federationsInfoMgr.h"
#include "federationsViewDialog.h"
#include "federationsViewMgr.h"
#include "latencyTestMgr.h"
#include "localDorazad.h"
#include "networkCompInfoMgr.h"
#include "privateNetns.h"
#include "programRun.h"
#include "runInChild.h"
#include "tempDir.h"

namespace QorTest {

// The managers the steward builds for the view, on a server of their own, ticked by the test.
struct ViewStack {
  // With a peer, it speaks with the assistants of other hosts on the steward's own multicast groups.
  // The peer takes the port the steward's peer uses; the server then serves this host's components on the next one.
  // With latency tests, the latency test manager the view opens its dialog through.
  ViewStack(TempDir const& home, int port, char const* federation, bool withPeer = false,
            bool withLatencyTests = false)
      : federationName(federation) {
    server = std::make_shared<DtStewardServer>(0, withPeer ? port + 1 : port, QORRti::DtInetAddr("127.0.0.1"));
    if (withPeer)
      peer = std::make_shared<DtStewardPeer>(port, port, QORRti::DtInetAddr("229.7.7.10"),
                                             QORRti::DtInetAddr("ff12::7:10"), 1, false, QORRti::DtU128(0, 77));
    components = std::make_shared<DtAssistantComponentMgr>(server, peer, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(
        server, peer, router, QORRti::DtFilename(home.path().c_str()), "steward.log");
    forwarders = std::make_shared<DtAssistantForwarderCompInfoMgr>(server, peer, router, components, connections);
    federations = std::make_shared<DtAssistantFederationsInfoMgr>(server, peer, router, components, nullptr,
                                                                  connections, forwarders);
    view = std::make_unique<DtAssistantFederationsViewMgr>(server, peer, router, components, connections, federations,
                                                           forwarders, QORRti::DtFilename(home.file("config").c_str()));
    if (withLatencyTests)
      latency = std::make_shared<DtAssistantLatencyTestMgr>(server, peer, router, components, connections, federations);
    router.connectSignals();
    // State every second, so that a few seconds of a federation show.
    connections->setAssistantUpdateInterval(1);
  }
  bool until(double seconds, std::function<bool()> const& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      server->tick(0.01);
      if (peer) peer->tick(0.005);
      components->tick();
      connections->tick();
      forwarders->tick();
      federations->tick();
      view->tick();
      QApplication::processEvents();
      if (condition()) return true;
    }
    return condition();
  }
  DtFederationsViewDialog* window() const { return view->window(); }
  QTreeWidgetItem* federationRow() const { return window()->tree()->federationRow(federationName); }
  int federateRows() const { return federationRow() ? federationRow()->childCount() : 0; }

  char const* federationName;
  DtAssistantSignalRouter router;
  std::shared_ptr<DtStewardServer> server;
  std::shared_ptr<DtStewardPeer> peer;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders;
  std::shared_ptr<DtAssistantFederationsInfoMgr> federations;
  std::unique_ptr<DtAssistantFederationsViewMgr> view;
  std::shared_ptr<DtAssistantLatencyTestMgr> latency;
};

// This process moves into a network namespace of its own: the X connection made before stays usable, and every
// socket made from here on lives in the namespace (each test is a process of its own under ctest).
inline bool enterPrivateNetwork(std::string& why) {
  why = detail::enterNamespace();
  if (why.empty()) why = detail::setUpLoopback();
  return why.empty();
}

// The environment of RTI programs beside a steward: the assistant enabled on `port`, the pid file and settings in
// `home`, `display` named.
inline ProgramRun::Environment assistedEnvironment(TempDir const& home, int port, std::string const& display) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(port)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
          {"RTI_PID_PATH", home.file("hubrelay.pid")},
          {"RTI_CONFIG", home.path()},
          {"DISPLAY", display}};
}

// The environment of a host's steward and of the RTI programs beside it: as above, with the assistant's home
// `assistantHome` and Qt offscreen.
inline ProgramRun::Environment stewardEnvironment(TempDir const& home, std::string const& assistantHome, int port,
                                                  char const* display) {
  ProgramRun::Environment env = assistedEnvironment(home, port, display);
  env["RTI_ASSISTANT_HOME"] = assistantHome;
  env["QT_QPA_PLATFORM"] = "offscreen";
  return env;
}

// Ends a host's dorazad, the hubrelay it started, then the steward (asked to stop by a second steward).
inline void endStewardHost(ProgramRun& steward, ProgramRun& dorazad, TempDir const& home,
                           ProgramRun::Environment const& env) {
  dorazad.end(SIGINT);
  endRelay(home.file("hubrelay.pid"));
  ProgramRun stop("steward", {"-S"}, env, {}, 30);
  EXPECT_EQ(stop.waitForExit(30), 0);
  steward.waitForExit(30);
}

// The federate rows, a line each, for failure messages.
inline std::string rowsText(ViewStack const& assistant) {
  std::string text;
  QTreeWidgetItem* federation = assistant.federationRow();
  for (int i = 0; federation && i < federation->childCount(); ++i) {
    for (int c = 0; c < federation->child(i)->columnCount(); ++c)
      text += federation->child(i)->text(c).toStdString() + " | ";
    text += "\n";
  }
  return text;
}

}  // namespace QorTest
