/*
 * Runs one latency test at a time in a single dialog, and also serves tests that other assistants
 * request from here. Dialog signals become commands in sendLatencyTestCommand, which picks the
 * route: a local LRC, a local dorazad, or a remote dorazad through the peer. Reports return
 * through message callbacks, are checked and matched against the current target, then shown and,
 * if remote observers wait for them, forwarded. myDorazadMode decides which target fields count,
 * so it must change together with them. myRemoteObservers records who watches each connection and
 * keeps one watcher's leaving from ending a test for the others.
 */
#include "latencyTestMgr.h"

#include <QMessageBox>

#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include <climits>

#include "assistantComponentInfo.h"
#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "latencyTestDialog.h"

namespace {

// Reads up to the first null character, as c_str() carries no length.
QString qs(QORRti::DtString const& text) { return QString::fromUtf8(text.c_str()); }

// A test command carries its number of interactions in one byte, so no report can complete more.
constexpr unsigned int theMaxInteractions = 255;

// The registration passes `this` as the untyped pointer, and the message kind it is registered
// under is what justifies the downcast. A callback registered for another kind would cast to the
// wrong type.
void processLatencyTestResultsCb(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantLatencyTestMgr*>(self)->processLatencyTestResults(
      static_cast<DtAssistantLatencyReportMsg const&>(msg));
}
// The peer's reports get a callback of their own, so that the manager knows the route; the message
// alone would not tell it whether the server is the one delivering.
void processRelayedLatencyTestResultsCb(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantLatencyTestMgr*>(self)->processRelayedLatencyTestResults(
      static_cast<DtAssistantLatencyReportMsg const&>(msg));
}
void processTestMgrStatusUpdateCb(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantLatencyTestMgr*>(self)->processTestMgrStatusUpdate(
      static_cast<DtAssistantTestMgrStatusMsg const&>(msg));
}
void processTestCommandCb(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantLatencyTestMgr*>(self)->processTestCommand(
      static_cast<DtAssistantChangeLatencyTestModeMsg const&>(msg));
}

// A report whose figures cannot come from a real test (from the network: the dialog's signed sums of its times would
// overflow); the reason goes to `why`.
bool reportFits(DtAveragedLatencyTestReport const& r, QORRti::DtString& why) {
  // The limit itself is allowed: 255 completed interactions pass, 256 are refused. One count over
  // the limit is enough to refuse the report.
  if (r.numCompletedBestEffortInteractions() > theMaxInteractions ||
      r.numCompletedReliableInteractions() > theMaxInteractions) {
    why = "it counts more completed interactions than a test can send";
    return false;
  }
  // The braced list needs one common type, so a further time added here must also be a
  // std::uint32_t. INT_MAX microseconds is about 35.8 minutes: 2147483647 passes, 2147483648 is
  // refused.
  for (std::uint32_t t : {r.averageInitiatorTickTimeUsecs(), r.averageRecipientTickTimeUsecs(),
                          r.averageBestEffortRoundTripTime(), r.averageReliableRoundTripTime()}) {
    if (t > static_cast<std::uint32_t>(INT_MAX)) {
      why = "one of its times does not fit";
      return false;
    }
  }
  return true;
}

}  // namespace

// Server and peer may each be null: callbacks are registered with whichever exists, and the
// sending code checks again. The invalid connection stands for "no dorazad chosen".
DtAssistantLatencyTestMgr::DtAssistantLatencyTestMgr(std::shared_ptr<DtStewardServer> server,
                                                     std::shared_ptr<DtStewardPeer> peer,
                                                     DtAssistantSignalRouter& router,
                                                     std::shared_ptr<DtAssistantComponentMgr> components,
                                                     std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
                                                     std::shared_ptr<DtAssistantFederationsInfoMgr> federations)
    : DtAssistantMgr(server, peer, router),
      myComponentMgr(std::move(components)),
      myConnectionInfoMgr(std::move(connections)),
      myFederationsInfoMgr(std::move(federations)),
      myDorazadConn(DtRtiConnectionInfo::invalidConn()) {
  registerCallbacks(true);
  // Has no Qt parent; the base class deletes it. It must exist before the connections further down
  // are made.
  myDialog = new DtLatencyTestDialog;
  startDialog(myDialog, true, false);
  // The numbers are the router's keys and must match those used by the other side. Signatures are
  // given as text, so a change to a slot's parameters has to be repeated here; the compiler does
  // not notice a mismatch.
  router.registerSlot(98, this, SLOT(showLrcLatencyTestDialog(int)));
  router.registerSlot(99, this,
                      SLOT(showDorazadLatencyTestDialog(const DtRtiConnectionInfoDataPair&, unsigned int,
                                                        const QORRti::DtString&, unsigned int)));
  router.registerSlot(76, this, SLOT(processConnectionsUpdate(const DtRtiConnectionAndConfiguration&)));
  router.registerSlot(78, this, SLOT(processConnectionsRemoval(const DtRtiConnectionAndConfiguration&)));
  router.registerSlot(3, this, SLOT(setLatencyTestInteractionPeriod(unsigned int)));
  router.registerSlot(4, this, SLOT(setLatencyTestNumInteractions(unsigned int)));
  router.registerSlot(5, this, SLOT(setLatencyTestPayloadBytes(unsigned int)));
  // Two router numbers lead to the same slot, so removal must stand being announced twice.
  router.registerSlot(48, this, SLOT(removeLrcComponent(const DtAssistantComponentInfo*)));
  router.registerSlot(52, this, SLOT(removeLrcComponent(const DtAssistantComponentInfo*)));
  router.registerSlot(56, this, SLOT(renameComponent(const DtAssistantComponentInfo*)));
  router.registerSlot(89, this,
                      SLOT(updateFederateTestStatus(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  router.registerSignal(23, this, SIGNAL(updateLatencyTestInteractionPeriod(unsigned int)));
  router.registerSignal(24, this, SIGNAL(updateLatencyTestNumInteractions(unsigned int)));
  router.registerSignal(25, this, SIGNAL(updateLatencyTestPayloadBytes(unsigned int)));
  router.registerSignal(105, this, SIGNAL(disableComponentLatencyTest(int)));
  router.registerSignal(106, this, SIGNAL(enableComponentLatencyTest(int)));
  // These string-based connections are resolved at run time. A signature that does not match gives
  // a warning and no connection, so the button behind it would do nothing.
  connect(myDialog, SIGNAL(observing()), this, SLOT(processLatencyTestObserve()));
  connect(myDialog, SIGNAL(run()), this, SLOT(initiateLatencyTest()));
  connect(myDialog, SIGNAL(runContinuous()), this, SLOT(initiateContinuousLatencyTest()));
  connect(myDialog, SIGNAL(stopRunning()), this, SLOT(haltContinuousLatencyTest()));
  connect(myDialog, SIGNAL(dismiss()), this, SLOT(processLatencyTestDismiss()));
  connect(myDialog, SIGNAL(updateTestConfig(unsigned int, unsigned int, unsigned int)), this,
          SLOT(updateLatencyTestConfig(unsigned int, unsigned int, unsigned int)));
}

DtAssistantLatencyTestMgr::~DtAssistantLatencyTestMgr() {
  // The callbacks hold a raw pointer to this object, so they go first; a message delivered later
  // would otherwise reach a destroyed manager.
  registerCallbacks(false);
  // The base deletes the dialog; it must not tell this half-destroyed manager of its closing.
  if (myDialog) myDialog->disconnect(this);
}

// Adding and removing must name the same kind, function and pointer, so each registration needs
// its twin in the other branch. Latency reports are registered with both server and peer, but with
// different functions.
void DtAssistantLatencyTestMgr::registerCallbacks(bool add) {
  if (server()) {
    if (add) {
      server()->addMsgCallback(DtAssistantLatencyReportMsgKind, &processLatencyTestResultsCb, this);
      server()->addMsgCallback(DtAssistantTestMgrStatusMsgKind, &processTestMgrStatusUpdateCb, this);
    } else {
      server()->removeMsgCallback(DtAssistantLatencyReportMsgKind, &processLatencyTestResultsCb, this);
      server()->removeMsgCallback(DtAssistantTestMgrStatusMsgKind, &processTestMgrStatusUpdateCb, this);
    }
  }
  if (peer()) {
    if (add) {
      peer()->addMsgCallback(DtAssistantChangeLatencyTestModeMsgKind, &processTestCommandCb, this);
      peer()->addMsgCallback(DtAssistantLatencyReportMsgKind, &processRelayedLatencyTestResultsCb, this);
    } else {
      peer()->removeMsgCallback(DtAssistantChangeLatencyTestModeMsgKind, &processTestCommandCb, this);
      peer()->removeMsgCallback(DtAssistantLatencyReportMsgKind, &processRelayedLatencyTestResultsCb, this);
    }
  }
}

// An id that is unknown or belongs to another type of component is ignored, and an open dialog
// stays as it is.
void DtAssistantLatencyTestMgr::showLrcLatencyTestDialog(int id) {
  DtAssistantComponentInfo const* info = myComponentMgr ? myComponentMgr->componentInfo(id) : nullptr;
  if (!info || info->compType() != AssistantLrcComponent) return;
  // Must come before any target field changes: if the user agrees to replace the open test, the
  // closing command is sent to the target those fields still name.
  if (!verifyNewTestCanBeRun()) return;
  myDialog->setTestConfig(myInteractionPeriod, myNumInteractions, myPayloadBytes);
  myDialog->setName(qs(info->name()));
  // Mode and id are set before the dialog is shown, so an observing() signal raised by the showing
  // already goes to the new target.
  myDorazadMode = false;
  myLrcCompId = id;
  showDialog(myDialog);
}

void DtAssistantLatencyTestMgr::showDorazadLatencyTestDialog(const DtRtiConnectionInfoDataPair& pair,
                                                             unsigned int federationHdl,
                                                             const QORRti::DtString& federationName,
                                                             unsigned int federateHdl) {
  if (!verifyNewTestCanBeRun()) return;
  myDialog->setTestConfig(myInteractionPeriod, myNumInteractions, myPayloadBytes);
  QString const connName = myConnectionInfoMgr ? qs(myConnectionInfoMgr->connectionName(pair.first)) : QString();
  // The title identifies the federate by numbers: connection "A" with federation 2 and federate 5
  // gives "A, Federation 2, Federate 5".
  myDialog->setName(connName + ", Federation " + QString::number(federationHdl) + ", Federate " +
                    QString::number(federateHdl));
  // myLrcCompId is left alone, since it is read in LRC mode only. The federation is kept by handle
  // and by name because reports are matched by handle and status updates by name.
  myDorazadMode = true;
  myDorazadConn = pair.first;
  myFederationHandle = federationHdl;
  myFederationName = federationName;
  myFederateHandle = federateHdl;
  showDialog(myDialog);
}

// Returns true at once while the dialog is hidden. Otherwise the user decides, and a yes ends the
// old test completely before the caller sets up the new one.
bool DtAssistantLatencyTestMgr::verifyNewTestCanBeRun() {
  if (!myDialog->isVisible()) return true;
  QString text = myDialog->isTestInProgress() ? tr("A test is currently in progress. The results\n")
                                              : tr("Test results are currently displayed. The results\n");
  text += tr("of this test will be lost if you start a new test.\n");
  text += tr("Start new test anyway?\n");
  // The box runs its own event loop, so messages and status updates are still handled while it is
  // open. Escape counts as No, and the old test then stays untouched.
  if (QMessageBox::warning(myDialog, tr("RTI"), text, QMessageBox::No | QMessageBox::Yes) == QMessageBox::No)
    return false;
  // The dismissal comes first because it needs the old target. Any dismiss() raised by the closing
  // that follows then finds LRC mode with id -1, not the old test.
  processLatencyTestDismiss();
  myDialog->closeWithoutPrompt();
  return true;
}

// The flags are run, continuous, halt and observe, in that order. Opening the dialog asks for
// results without starting anything; halting keeps observe set, so the dialog goes on receiving
// reports. Only a dismissal clears all four.
void DtAssistantLatencyTestMgr::processLatencyTestObserve() { sendLatencyTestCommand(false, false, false, true); }
void DtAssistantLatencyTestMgr::initiateLatencyTest() { sendLatencyTestCommand(true, false, false, true); }
void DtAssistantLatencyTestMgr::initiateContinuousLatencyTest() { sendLatencyTestCommand(true, true, false, true); }
void DtAssistantLatencyTestMgr::haltContinuousLatencyTest() { sendLatencyTestCommand(false, true, true, true); }

// Withdraws this dialog's interest unless remote assistants watch the same dorazad; then nothing
// is sent, as the command would end the results for them too. The target is reset after the
// sending, which still needs it.
void DtAssistantLatencyTestMgr::processLatencyTestDismiss() {
  auto it = myRemoteObservers.find(myDorazadConn);
  // An entry may exist with an empty set, so finding it does not prove that somebody watches.
  bool const othersWatch = myDorazadMode && it != myRemoteObservers.end() && !it->second.empty();
  if (!othersWatch) sendLatencyTestCommand(false, false, false, false);
  myDorazadMode = false;
  myDorazadConn = DtRtiConnectionInfo::invalidConn();
  myLrcCompId = -1;
}

// Each route gives up silently when its server, peer, component or location is missing, so the
// caller gets no sign that nothing was sent. Period, count and payload come from the members, not
// from the dialog.
void DtAssistantLatencyTestMgr::sendLatencyTestCommand(bool runTest, bool continuousUpdate,
                                                       bool shouldHaltContinuous, bool observingResults) {
  if (!myComponentMgr) return;
  // An LRC is addressed by its component id alone, hence the two zeros for the federation and
  // federate handles.
  if (!myDorazadMode) {
    if (!server() || !myComponentMgr->componentInfo(myLrcCompId)) return;
    server()->sendLatencyTestRequestMsg(myLrcCompId, runTest, continuousUpdate, shouldHaltContinuous,
                                        observingResults, myInteractionPeriod, myNumInteractions, myPayloadBytes, 0,
                                        0);
    return;
  }
  if (!myConnectionInfoMgr) return;
  // A negative id means the dorazad is not connected to this assistant, and the command has to go
  // through the peer.
  int const dorazad = myConnectionInfoMgr->localDorazadCompId(myDorazadConn);
  if (dorazad >= 0) {
    if (!server() || !myComponentMgr->componentInfo(dorazad)) return;
    server()->sendLatencyTestRequestMsg(dorazad, runTest, continuousUpdate, shouldHaltContinuous, observingResults,
                                        myInteractionPeriod, myNumInteractions, myPayloadBytes, myFederationHandle,
                                        myFederateHandle);
    return;
  }
  DtAssistantInfo host;
  int remoteId = -1;
  // The lookup fills host and remoteId, so it must succeed before either is used.
  if (!peer() || !myConnectionInfoMgr->getRemoteDorazadLocation(myDorazadConn, host, remoteId)) return;
  peer()->sendLatencyTestRequestMsg(host, remoteId, static_cast<int>(myFederationHandle),
                                    static_cast<int>(myFederateHandle), runTest, continuousUpdate,
                                    shouldHaltContinuous, observingResults, myInteractionPeriod, myNumInteractions,
                                    myPayloadBytes);
}

// Finds the dorazad connection a message concerns. For a message from another assistant, true does
// not mean that the lookup found something: pair may still be as the caller passed it, so the
// caller has to compare pair.first. For a local message, true means that the connection was filled
// in.
bool DtAssistantLatencyTestMgr::getDorazadConn(DtAssistantMsg const& msg, DtRtiConnectionInfoDataPair& pair) {
  if (msg.isAssistantToAssistantMessage()) {
    DtAssistantInfo const from = assistantInfoFromAssistantMsg(msg, nullptr);
    if (myConnectionInfoMgr) myConnectionInfoMgr->getRemoteDorazadConnInfo(from, msg.compId(), pair);
    return true;
  }
  if (!server() || !myComponentMgr) return false;
  // The message does not name a local sender; the server knows it while it delivers the message,
  // so this must run inside the callback.
  DtAssistantComponentInfo const* info = myComponentMgr->componentInfo(server()->currentCompId());
  if (!info || info->compType() != AssistantDorazadComponent || !info->connUsed()) return false;
  pair.first = *info->connUsed();
  // A local dorazad is described as remote ones are, with this assistant as its host, so callers
  // can use the pair in the same way for both.
  DtAssistantInfo self;
  self.setAddress(pair.first.udpInterfaceAddr());
  self.setLocalInterface(pair.first.udpInterfaceAddr());
  if (peer()) self.setId(peer()->id());
  pair.second.setDorazadsAssistant(self);
  pair.second.setDorazadCompId(info->compId());
  return true;
}

void DtAssistantLatencyTestMgr::processLatencyTestResults(DtAssistantLatencyReportMsg const& msg) {
  // A report from another assistant is not counted as the server's own, even when it arrives
  // through the server's callback.
  takeLatencyTestResults(msg, !msg.isAssistantToAssistantMessage());
}

void DtAssistantLatencyTestMgr::processRelayedLatencyTestResults(DtAssistantLatencyReportMsg const& msg) {
  takeLatencyTestResults(msg, false);
}

// Handles reports from both routes in four steps: refuse what is malformed or out of range, find
// the connection, show the report if it belongs to the open test, and relay it to remote
// observers. Showing and relaying are independent of each other.
void DtAssistantLatencyTestMgr::takeLatencyTestResults(DtAssistantLatencyReportMsg const& msg, bool throughServer) {
  QORRti::DtString why;
  DtAveragedLatencyTestReport report;
  // The report is read only if the message is well formed, and the short circuit below keeps
  // reportFits from judging one that was never filled. Either check leaves its reason in `why`.
  bool const wellFormed = msg.wellFormed(why);
  if (wellFormed) msg.get(report);
  if (!wellFormed || !reportFits(report, why)) {
    // The sender: a component of this assistant's server, or one of another assistant.
    int const sender = msg.isAssistantToAssistantMessage() || !server() ? msg.compId() : server()->currentCompId();
    QORRti::DtWarn << "Latency test: a report from " << (msg.isAssistantToAssistantMessage() ? "remote " : "")
                   << "component " << sender << " is refused: " << why << "\n";
    return;
  }
  DtRtiConnectionInfoDataPair pair;
  bool const fromDorazad = getDorazadConn(msg, pair);
  bool belongs = false;
  if (!myDorazadMode) {
    // The server names the sender only of what it delivers itself: a relayed report of another host's test may
    // arrive while the server is handling a message of this test's LRC.
    belongs = throughServer && server() && myLrcCompId >= 0 && server()->currentCompId() == myLrcCompId;
  } else {
    // All four must match, since one dorazad can carry several tests: with federate 3 open, a
    // report initiated by federate 5 over the same connection and federation is not shown.
    belongs = fromDorazad && pair.first == myDorazadConn && report.federationHandle() == myFederationHandle &&
              report.initiatorFedHandle() == myFederateHandle;
  }
  if (belongs) {
    QORRti::DtString initiator, recipient;
    report.initiatorFedName(initiator);
    report.recipientFedName(recipient);
    DtRIDParameters::DtAsynchronousIOModeEnum initModel, recipModel;
    report.getProcessingModel(initModel, recipModel);
    // One completed kind is enough for a result: 0 best-effort and 10 reliable interactions give a
    // row with times, 0 and 0 give a timeout.
    if (report.numCompletedBestEffortInteractions() != 0 || report.numCompletedReliableInteractions() != 0) {
      myDialog->addResult(qs(initiator), report.initiatorFedHandle(), qs(recipient), report.recipientFedHandle(),
                          initModel, recipModel, report.averageInitiatorTickTimeUsecs(),
                          report.averageRecipientTickTimeUsecs(), report.averageBestEffortRoundTripTime(),
                          report.averageReliableRoundTripTime(), report.averageBestEffortInitiatorMsgQueuedUsecs(),
                          report.averageBestEffortRecipientMsgQueuedUsecs(),
                          report.averageReliableInitiatorMsgQueuedUsecs(),
                          report.averageReliableRecipientMsgQueuedUsecs());
    } else {
      myDialog->addTimeoutResult(qs(recipient), report.recipientFedHandle());
    }
  }
  // Does not ask whether the report belongs to the open dialog, because a remote assistant may be
  // running this test while the local dialog is closed or shows another. Relaying local reports
  // only keeps them from travelling on between assistants, and LRC reports stop here because
  // fromDorazad is false.
  if (!msg.isAssistantToAssistantMessage() && fromDorazad && pair.first.isValid() && peer()) {
    auto it = myRemoteObservers.find(pair.first);
    if (it != myRemoteObservers.end() && !it->second.empty())
      peer()->forwardMsg(msg, pair.second.dorazadCompId(), DtAssistantInfo());
  }
}

// Status messages count only when they come from an LRC; a dorazad's federates are handled by
// updateFederateTestStatus.
void DtAssistantLatencyTestMgr::processTestMgrStatusUpdate(DtAssistantTestMgrStatusMsg const& msg) {
  if (!server() || !myComponentMgr) return;
  int const id = server()->currentCompId();
  DtAssistantComponentInfo const* info = myComponentMgr->componentInfo(id);
  if (!info || info->compType() != AssistantLrcComponent) return;
  // Announced for each LRC, whether or not its dialog is open. Both flags are needed: enabled but
  // not capable still gives the disable signal.
  if (msg.testingEnabled() && msg.testCapable())
    Q_EMIT enableComponentLatencyTest(id);
  else
    Q_EMIT disableComponentLatencyTest(id);
  if (!myDorazadMode && id == myLrcCompId)
    myDialog->updateStatus(msg.testingEnabled(), msg.testCapable(), msg.continuousTesting(), msg.testInProgress());
}

// The dorazad counterpart of the LRC status message: it announces merely which federate changed,
// so the state is fetched from the federations manager. Updates for another connection, federation
// or federate are dropped before that lookup.
void DtAssistantLatencyTestMgr::updateFederateTestStatus(const DtRtiConnectionInfo& conn,
                                                         const QORRti::DtString& federationName,
                                                         unsigned int federateHandle) {
  if (!myDorazadMode || !myDialog->isVisible() || !(conn == myDorazadConn) || federationName != myFederationName ||
      federateHandle != myFederateHandle || !myFederationsInfoMgr)
    return;
  DtAssistantFederateInfo const* record =
      myFederationsInfoMgr->federateInfo(myDorazadConn, myFederationName, myFederateHandle);
  // Announced as updated but gone by now: the next update says more.
  if (!record) return;
  // The record has one enabling flag, which is passed as the capability; the first argument is
  // therefore fixed at true.
  myDialog->updateStatus(true, record->testEnabled(), record->continuousTest(), record->testInProgress());
}

// Carries out a command from another assistant on a component of this one, and keeps count of who
// watches. The command is passed on or held back depending on the remaining watchers.
void DtAssistantLatencyTestMgr::processTestCommand(DtAssistantChangeLatencyTestModeMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage() || !myComponentMgr) return;
  DtAssistantComponentInfo const* info = myComponentMgr->componentInfo(msg.compId());
  if (!info) return;
  // Copied, so the key does not depend on the component record. A component without a connection
  // is filed under the invalid one.
  DtRtiConnectionInfo const target = info->connUsed() ? *info->connUsed() : DtRtiConnectionInfo::invalidConn();
  DtAssistantInfo const requester = assistantInfoFromAssistantMsg(msg, nullptr);
  bool forward = false;
  if (msg.observingResults()) {
    // The index creates the entry for a first observer. Forwarding happens even for a known one,
    // because the same command also carries run, continuous and halt requests.
    myRemoteObservers[target].insert(requester);
    forward = true;
  } else {
    // A withdrawal is passed on only when nobody is left. With A and B watching, A's leaving sends
    // nothing; B's then erases the entry and goes to the component. A withdrawal for a connection
    // without an entry is dropped.
    auto it = myRemoteObservers.find(target);
    if (it != myRemoteObservers.end()) {
      it->second.erase(requester);
      bool const localWatches = myDialog->isVisible() && myDorazadMode && myDorazadConn == target;
      // While the local dialog still watches, the emptied set stays in the map and nothing is
      // sent. The command that ends the test then comes from the local dismissal.
      if (it->second.empty() && !localWatches) {
        myRemoteObservers.erase(it);
        forward = true;
      }
    }
  }
  // The requester's own period, count, payload and handles are passed through; this manager's
  // settings apply to its own tests only.
  if (forward && server())
    server()->sendLatencyTestRequestMsg(msg.compId(), msg.runTest(), msg.continuousUpdate(),
                                        msg.shouldHaltContinuous(), msg.observingResults(), msg.interactionPeriod(),
                                        msg.numInteractions(), msg.payloadBytes(), msg.federationHandle(),
                                        msg.initFedHandle());
}

// Guards the two slots below, which hear of other components too. A null info gives false, and so
// does a hidden dialog, whose title and state are set again at the next opening.
bool DtAssistantLatencyTestMgr::isOpenLrc(const DtAssistantComponentInfo* info) const {
  return info && !myDorazadMode && info->compId() == myLrcCompId && myDialog->isVisible();
}

void DtAssistantLatencyTestMgr::renameComponent(const DtAssistantComponentInfo* info) {
  if (isOpenLrc(info)) myDialog->setName(qs(info->name()));
}

// The dialog is told but stays open, and the target fields are kept, so the results remain
// readable.
void DtAssistantLatencyTestMgr::removeLrcComponent(const DtAssistantComponentInfo* info) {
  if (isOpenLrc(info)) myDialog->indicateFederateResigned();
}

// Being listed is not enough here: the dorazad counts as shut down only if its entry is no longer
// verified. A verified entry for the same connection changes nothing.
void DtAssistantLatencyTestMgr::processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns) {
  if (!myDorazadMode || !myDialog->isVisible()) return;
  for (auto const& entry : conns.connections()) {
    if (!entry.second.isStateVerified() && entry.first == myDorazadConn) {
      myDialog->indicateDorazadShutdown();
      return;
    }
  }
}

// In a removal, the mere presence of the connection is the news, so the verified state is not
// consulted.
void DtAssistantLatencyTestMgr::processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns) {
  if (!myDorazadMode || !myDialog->isVisible()) return;
  for (auto const& entry : conns.connections()) {
    if (entry.first == myDorazadConn) {
      myDialog->indicateDorazadShutdown();
      return;
    }
  }
}

// Does not write the members that commands are built from; it announces the values on router
// signals 23, 24 and 25. The setters for those members are registered separately, as router slots
// 3, 4 and 5.
void DtAssistantLatencyTestMgr::updateLatencyTestConfig(unsigned int interactionPeriod, unsigned int numInteractions,
                                                        unsigned int payloadBytes) {
  Q_EMIT updateLatencyTestInteractionPeriod(interactionPeriod);
  Q_EMIT updateLatencyTestNumInteractions(numInteractions);
  Q_EMIT updateLatencyTestPayloadBytes(payloadBytes);
}
