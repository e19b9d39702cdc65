/*
 * Connects a federate through the IEEE 1516-2010 API and carries out its federation management,
 * callback evocation and handle decoding. connect builds the connection and its managers, the
 * services then reach the federate manager through prologue, and disconnect drains the link and
 * clears everything again. A typical service narrows its wide strings, traces them, checks them
 * and hands the work to that manager. The evoke services lend the calling thread to the engine
 * until callbacks are delivered or their time is over. Macros at the end give a body to each
 * service that has no manager to serve it.
 */
#include "ambImp1516e.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/LogicalTimeFactory.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "DtToWString.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedHandleSet.h"
#include "fedMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "multicastDiscoveryMgr.h"
#include "resignDrain.h"
#include "simpleFedMgr.h"
#include "smConMgr.h"
#include "timeMgr.h"

using QORRti::DtString;
using QORRti::DtToString;
using QORRti::DtToWString;

// One creator serves all ambassadors in the process. Null makes create build the plain
// implementor, and a change affects later calls of create only.
DtRtiAmbassadorImplementor::Creator DtRtiAmbassadorImplementor::theCreator = nullptr;

namespace {

// Order and count are kept: an empty text becomes an empty entry and is not dropped.
std::vector<DtString> narrowAll(std::vector<std::wstring> const& texts) {
  std::vector<DtString> out;
  out.reserve(texts.size());
  for (auto const& t : texts) out.emplace_back(DtToString(t).c_str());
  return out;
}

}  // namespace

DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor(rti1516e::RTIambassador* ambassador)
    : myAmbassador(ambassador) {}

// Clears a connection that is still open. The report of undelivered bytes belongs to disconnect,
// so a federate that needs to hear of them calls disconnect before it destroys the ambassador.
DtRtiAmbassadorImplementor::~DtRtiAmbassadorImplementor() { clearConnection(); }

// The plain implementor comes from new and leaves as a bare pointer, so releasing it falls to the
// caller. With a creator installed, its result is passed on as it is.
DtRtiAmbassadorImplementor* DtRtiAmbassadorImplementor::create(rti1516e::RTIambassador* ambassador) {
  if (theCreator) return theCreator(ambassador);
  return new DtRtiAmbassadorImplementor(ambassador);
}

void DtRtiAmbassadorImplementor::setCreatorFunction(Creator creator) {
  // With create itself installed, create would call itself without end, so that value is ignored
  // and the earlier creator stays. Null passes the test and brings the plain implementor back.
  if (creator != &DtRtiAmbassadorImplementor::create) theCreator = creator;
}

// This function and the two after it turn an engine text into this API's own exception types, so
// code that reports a failure through them need not name an rti1516e type. None of them returns.
void DtRtiAmbassadorImplementor::throwInternalError(DtString const& text) const {
  throw rti1516e::RTIinternalError(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotConnected(DtString const& text) const {
  throw rti1516e::NotConnected(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotJoined(DtString const& text) const {
  throw rti1516e::FederateNotExecutionMember(DtToWString(text));
}

// ---- connect and disconnect -------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::connect(rti1516e::FederateAmbassador& federateAmbassador,
                                         rti1516e::CallbackModel callbackModel,
                                         std::wstring const& localSettingsDesignator) {
  QORRti::DtVerbose << "RTI=>connect\n";
  if (isConnected()) {
    // The evoking mark is read between enterServiceCall and exitServiceCall, and the exit comes
    // before either throw, so the exception does not leave the service call open.
    enterServiceCall("connect");
    bool const refuse = myConnectMgr->evokingCallbacks() && myRefuseCallsFromCallbacks;
    exitServiceCall("connect");
    if (refuse) throw rti1516e::CallNotAllowedFromWithinCallback(L"connect call not allowed from within a callback.");
    throw rti1516e::AlreadyConnected(L"Connection already established.");
  }
  std::vector<DtString> arguments;
  // An empty designator adds no argument at all. Any other text travels as one argument and is not
  // split here.
  if (!localSettingsDesignator.empty()) arguments.emplace_back(DtToString(localSettingsDesignator).c_str());
  // HLA_IMMEDIATE selects immediate callbacks; any other value is treated as the evoked model.
  setupConnection(arguments, callbackModel == rti1516e::HLA_IMMEDIATE ? DtImmediateCallbacks : DtEvokedCallbacks);
  DtString failure;
  // On failure completeConnection leaves its reason in the text. What setupConnection built is
  // cleared before the throw, so that a later connect can start afresh and does not run into
  // AlreadyConnected.
  if (!completeConnection(failure)) {
    clearConnection();
    throw rti1516e::ConnectionFailed(DtToWString(failure));
  }
  // Reached with a complete connection only, so a failed connect does not register the federate's
  // ambassador with a manager that is about to go.
  myFedMgr->setTopLevelAmbassador(myAmbassador, &federateAmbassador);
  // Read once for each connection; the services that may be refused inside a callback test this
  // copy and not the parameter.
  myRefuseCallsFromCallbacks = myParams->throwExceptionCallNotAllowedFromWithinCallback();
}

void DtRtiAmbassadorImplementor::disconnect() {
  QORRti::DtVerbose << "RTI=>disconnect\n";
  // A disconnect before any connect, or a second one in a row, is no error and does nothing.
  if (!isConnected()) return;
  // With the reliable connection lost for good the federation cannot be left any more: only the local side is
  // cleared. The standard counts such a federate as no longer connected, so its disconnect succeeds; refused
  // as still joined, it could never be disconnected.
  auto const* async = dynamic_cast<DtAsyncConnectionMgr const*>(myConnectMgr.get());
  // The cast gives null for a connection manager of another type, which then takes the ordinary
  // path. A call made inside a callback goes on as well, to be refused further down.
  if (async && async->connectionLostForGood() && !myConnectMgr->evokingCallbacks()) {
    clearConnection();
    return;
  }
  // Each path from here calls exitServiceCall once, before it throws or before the shutdown
  // starts. A new early exit must do the same.
  enterServiceCall("disconnect");
  // Refused inside a callback whatever RTI_throwExceptionCallNotAllowedFromWithinCallback says: clearing the
  // connection there would delete the managers that deliver the callback under it, and in the immediate model
  // wait for the very thread that runs it.
  if (myConnectMgr->evokingCallbacks()) {
    exitServiceCall("disconnect");
    throw rti1516e::CallNotAllowedFromWithinCallback(L"disconnect call not allowed from within a callback.");
  }
  if (myFedMgr->isJoined()) {
    exitServiceCall("disconnect");
    throw rti1516e::FederateIsExecutionMember(L"Federate is still in federation.");
  }
  exitServiceCall("disconnect");
  // The reliable connection drains here, not in the managers' tear-down, so that what it could not deliver is told:
  // every update accepted arrives before disconnect returns, or the federate hears of it (issue 72).
  shutdown();
  std::uint64_t const undelivered = myConnectMgr ? myConnectMgr->closeReliableConnection() : 0;
  // Cleared before the count is reported, so the federate is disconnected even when the exception
  // follows, and calling disconnect again returns at once. With nothing undelivered the call ends
  // silently.
  clearConnection();
  if (undelivered > 0)
    throw rti1516e::RTIinternalError(L"Disconnected with " + std::to_wstring(undelivered) +
                                     L" bytes of accepted messages undelivered: the forwarder took nothing more "
                                     L"for the drain's bound.");
}

// ---- federation management ---------------------------------------------------------------------------------

namespace {

// Indexed by the numeric value of the resign action, so the order must follow the enumeration: 0
// is UNCONDITIONALLY_DIVEST_ATTRIBUTES and 5 is NO_ACTION.
char const* const theResignActionNames[] = {"UNCONDITIONALLY_DIVEST_ATTRIBUTES",     "DELETE_OBJECTS",
                                            "CANCEL_PENDING_OWNERSHIP_ACQUISITIONS", "DELETE_OBJECTS_THEN_DIVEST",
                                            "CANCEL_THEN_DELETE_THEN_DIVEST",        "NO_ACTION"};

// Only an empty name gets the default; an unknown one is passed on as given, for the engine to
// judge.
std::string timeNameOrDefault(std::wstring const& timeName) {
  return timeName.empty() ? std::string("HLAfloat64Time") : DtToString(timeName);
}

// Each module on the verbose stream, followed by a blank.
std::vector<DtString> narrowAndTrace(std::vector<std::wstring> const& modules) {
  // The list is converted whatever the trace level, because the callers hand it to the engine.
  // They also write the line end, since some add more text to the line first.
  std::vector<DtString> out = narrowAll(modules);
  for (auto const& module : out) QORRti::DtVerbose << module << " ";
  return out;
}

}  // namespace

void DtRtiAmbassadorImplementor::createFederationExecution(std::wstring const& name, std::wstring const& fomModule,
                                                           std::wstring const& timeName) {
  // The false goes with services that do not need a joined federate, such as create, destroy, list
  // and join; the services that act within a federation pass true.
  DtFederateMgr* fm = prologue("createFederationExecution", false);
  std::string const federation = DtToString(name), module = DtToString(fomModule);
  std::vector<DtString> modules;
  // An empty module name adds no entry, so the engine gets an empty list and not a list with one
  // empty name.
  if (!module.empty()) modules.emplace_back(module.c_str());
  QORRti::DtVerbose("RTI=>\t%s %s\n", federation.c_str(), module.c_str());
  fm->createFederationExecution(federation.c_str(), timeNameOrDefault(timeName).c_str(), modules, "");
}

void DtRtiAmbassadorImplementor::createFederationExecution(std::wstring const& name,
                                                           std::vector<std::wstring> const& fomModules,
                                                           std::wstring const& timeName) {
  DtFederateMgr* fm = prologue("createFederationExecution", false);
  std::vector<DtString> const modules = narrowAndTrace(fomModules);
  QORRti::DtVerbose << "\n";
  fm->createFederationExecution(DtToString(name).c_str(), timeNameOrDefault(timeName).c_str(), modules, "");
}

void DtRtiAmbassadorImplementor::createFederationExecutionWithMIM(std::wstring const& name,
                                                                  std::vector<std::wstring> const& fomModules,
                                                                  std::wstring const& mimModule,
                                                                  std::wstring const& timeName) {
  DtFederateMgr* fm = prologue("createFederationExecution", false);
  std::vector<DtString> const modules = narrowAndTrace(fomModules);
  std::string const mim = DtToString(mimModule);
  QORRti::DtVerbose("%s\n", mim.c_str());
  // Only the part after the last slash counts: HLAstandardMIM.xml and /fom/HLAstandardMIM.xml are
  // both refused, before the engine is asked to create anything. A designator without a slash is
  // compared whole.
  std::string const mimFile = mim.substr(mim.find_last_of('/') == std::string::npos ? 0 : mim.find_last_of('/') + 1);
  if (mimFile == "HLAstandardMIM.xml") throw rti1516e::DesignatorIsHLAstandardMIM(L"");
  fm->createFederationExecution(DtToString(name).c_str(), timeNameOrDefault(timeName).c_str(), modules, mim.c_str());
}

void DtRtiAmbassadorImplementor::destroyFederationExecution(std::wstring const& name) {
  DtFederateMgr* fm = prologue("destroyFederationExecution", false);
  std::string const federation = DtToString(name);
  QORRti::DtVerbose("RTI=>\t%s\n", federation.c_str());
  fm->destroyFederationExecution(federation.c_str());
}

void DtRtiAmbassadorImplementor::listFederationExecutions() {
  // Nothing is returned here; in this API the list reaches the federate later, through the
  // reportFederationExecutions callback.
  prologue("listFederationExecutions", false)->listFederationExecutions();
}

rti1516e::FederateHandle DtRtiAmbassadorImplementor::joinFederationExecution(std::wstring const& federateType,
                                                                             std::wstring const& federationName,
                                                                             std::vector<std::wstring> const& modules) {
  // The form without a federate name passes an empty one, so the checks and the trace stand in one
  // place, the form with four arguments.
  return joinFederationExecution(std::wstring(), federateType, federationName, modules);
}

rti1516e::FederateHandle DtRtiAmbassadorImplementor::joinFederationExecution(std::wstring const& federateName,
                                                                             std::wstring const& federateType,
                                                                             std::wstring const& federationName,
                                                                             std::vector<std::wstring> const& modules) {
  DtFederateMgr* fm = prologue("joinFederationExecution", false);
  std::string const name = DtToString(federateName), type = DtToString(federateType),
                    federation = DtToString(federationName);
  QORRti::DtVerbose("RTI=>\t %s %s %s \n", name.c_str(), type.c_str(), federation.c_str());
  if (myConnectMgr->evokingCallbacks() && myRefuseCallsFromCallbacks)
    throw rti1516e::CallNotAllowedFromWithinCallback(
        L"joinFederationExecution call not allowed from within a callback.");
  // The text names the federation joined where the empty text said nothing of which (issue 99 asked it of every
  // generation).
  if (fm->isJoined())
    throw rti1516e::FederateAlreadyExecutionMember(L"already joined to the federation " +
                                                   QORRti::DtToWString(fm->fedExName()));
  // The order decides which exception wins: a call inside a callback is refused first, then a
  // second join, then the save check. The modules are traced only once all three have passed.
  fm->testSaveProgress();
  std::vector<DtString> const list = narrowAndTrace(modules);
  QORRti::DtVerbose << "\n";
  return fm->joinFederationExecution(name.c_str(), type.c_str(), federation.c_str(), list);
}

void DtRtiAmbassadorImplementor::resignFederationExecution(rti1516e::ResignAction action) {
  // This test comes ahead of prologue, so it has to ask isConnected itself before it uses
  // myConnectMgr. An unconnected federate skips it and is left to prologue.
  if (isConnected() && myConnectMgr->evokingCallbacks() && myRefuseCallsFromCallbacks)
    throw rti1516e::CallNotAllowedFromWithinCallback(
        L"resignFederationExecution call not allowed from within a callback.");
  DtFederateMgr* fm = prologue("resignFederationExecution", true);
  int const code = static_cast<int>(action);
  // Also guards the name table, which has six entries: a value of 6 cast to ResignAction is
  // refused here before it could index past the end.
  if (code < 0 || code > 5) throw rti1516e::InvalidResignAction(L"Invalid Resign Action");
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s(%d)\n", theResignActionNames[code], code);
  // What is still queued leaves first, so that a stalled forwarder is told while the federate is still joined;
  // the resignation's own bytes then go before the call returns, as disconnect's do.
  DtReliableDrain const before = DtDrainReliableLink(*myConnectMgr, theResignDrainStallSeconds);
  // When this throws, the resignation has not been made. The federate is still joined and can call
  // the service again once the link moves.
  if (before.undelivered > 0) throw rti1516e::RTIinternalError(DtToWString(DtResignDrainText(before, false).c_str()));
  fm->resignFederationExecution(action);
  DtReliableDrain const after = DtDrainReliableLink(*myConnectMgr, theResignDrainStallSeconds);
  // An exception here comes after the resignation was carried out, unlike the one above, so the
  // caller must not take it as a sign of still being joined. The true passed to DtResignDrainText
  // marks that difference.
  if (after.undelivered > 0) throw rti1516e::RTIinternalError(DtToWString(DtResignDrainText(after, true).c_str()));
}

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(std::wstring const& label,
                                                                        rti1516e::VariableLengthData const& tag,
                                                                        rti1516e::FederateHandleSet const& federates) {
  DtFederateMgr* fm = prologue("registerFederationSynchronizationPoint", true);
  std::string const text = DtToString(label);
  QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  QORRti::DtVerbose << "RTI=>\t";
  // A bad handle is only remembered in the loop, so that the trace line still gets its end and the
  // save check still runs. An exception from that check therefore takes precedence over
  // InvalidFederateHandle.
  bool invalid = false;
  for (auto const& federate : federates) {
    // The federation's handle sits above the low 16 bits: in federation 2, federate 3 has the
    // value 0x20003, and shifting it right by 16 gives 2. An invalid handle is not converted; the
    // 0 merely fills its place, as isValid is tested again below.
    unsigned long const value = federate.isValid() ? rti1516e::makeFederateHandleImpl(federate) : 0;
    // Each handle must name a federate of this federation execution.
    if (!federate.isValid() || (value >> 16) != myConnectMgr->fedExHandle()) {
      invalid = true;
      break;
    }
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("%ld ", static_cast<long>(value));
  }
  QORRti::DtVerbose << "\n";
  fm->testSaveProgress();
  if (invalid)
    throw rti1516e::InvalidFederateHandle(L"Unable to process registerFederationSynchronizationPoint, invalid handle.");
  fm->registerFederationSynchronizationPoint(text.c_str(), tag,
                                             DtFederateHandleSet(myConnectMgr->fedExHandle(), federates));
}

rti1516e::ResignAction DtRtiAmbassadorImplementor::getAutomaticResignDirective() {
  return prologue("getAutomaticResignDirective", true)->getAutomaticResignDirective();
}

void DtRtiAmbassadorImplementor::setAutomaticResignDirective(rti1516e::ResignAction action) {
  DtFederateMgr* fm = prologue("setAutomaticResignDirective", true);
  // The same bounds as in resignFederationExecution, so that the stored directive is one of the
  // six known actions.
  if (int(action) < 0 || int(action) > 5) throw rti1516e::InvalidResignAction(L"Invalid Resign Action");
  fm->setAutomaticResignDirective(action);
}

// ---- names and handles that the federate manager knows -----------------------------------------------------

rti1516e::FederateHandle DtRtiAmbassadorImplementor::getFederateHandle(std::wstring const& name) {
  DtFederateMgr* fm = prologue("getFederateHandle", true);
  unsigned long const number = fm->getFederateHandleFromName(DtToString(name).c_str());
  // The manager numbers federates within the federation, and the API handle adds the federation's
  // handle above the low 16 bits. Number 3 in federation 2 gives 0x20003, which is 131075.
  // getFederateName takes the value apart again.
  return rti1516e::makeFederateHandle(number | (myConnectMgr->fedExHandle() << 16));
}

std::wstring DtRtiAmbassadorImplementor::getFederateName(rti1516e::FederateHandle handle) {
  DtFederateMgr* fm = prologue("getFederateName", true);
  if (!handle.isValid()) throw rti1516e::InvalidFederateHandle(L"Invalid Federate Handle");
  unsigned long const value = rti1516e::makeFederateHandleImpl(handle);
  // For 131075 the upper part is 2 and the lower part 3. Without this test a handle from another
  // federation would be looked up by its low bits and could give the name of an unrelated federate
  // here.
  if ((value >> 16) != myConnectMgr->fedExHandle())
    throw rti1516e::FederateHandleNotKnown(L"Federate Handle Not Known");
  return DtToWString(fm->getFederateNameFromHandle(value & 0xFFFF));
}

// ---- evocation ---------------------------------------------------------------------------------------------

namespace {
// Gives the processing and evoking marks back as the evoke found them, however its loop ends: an evoke made
// inside a callback leaves that callback marked, so that a disconnect from it is still refused. Cleared instead,
// the mark would let that disconnect delete the managers that are delivering the callback under it.
class ProcessingTick {
 public:
  // Both outer marks are saved in the initializer list, before the body sets the new one. Only the
  // processing mark is set here, yet the destructor restores both, since the evoking mark can
  // change during the loop.
  explicit ProcessingTick(DtConnectionMgr& manager)
      : myManager(manager), myOuterTick(manager.processingTick()), myOuterEvoking(manager.evokingCallbacks()) {
    myManager.setProcessingTick(true);
  }
  ~ProcessingTick() {
    myManager.setProcessingTick(myOuterTick);
    myManager.setEvokingCallbacks(myOuterEvoking);
  }
  // A copy would put the marks back a second time, at the end of its own life, so copying is ruled
  // out.
  ProcessingTick(ProcessingTick const&) = delete;
  ProcessingTick& operator=(ProcessingTick const&) = delete;

 private:
  DtConnectionMgr& myManager;
  bool myOuterTick, myOuterEvoking;
};
}  // namespace

bool DtRtiAmbassadorImplementor::evokeCallback(double minimumSeconds, bool lockHeld) {
  // Returns at once and does not wait out minimumSeconds, so a federate that polls while callbacks
  // are disabled gets no pause from this call.
  if (!isConnected() || !myCallbacksEnabled) return false;
  if (myConnectMgr->evokingCallbacks() && myRefuseCallsFromCallbacks)
    throw rti1516e::CallNotAllowedFromWithinCallback(L"evokeCallback call not allowed from within a callback.");
  // The deadline is fixed once, so repeated waits do not add up to more than was asked. With a
  // minimum of 0 one pass is still made, because the time is tested after it.
  double const deadline = absRealTime() + minimumSeconds;
  bool result = false;
  {
    // The inner block ends the marks before the return. posttick stands inside it and so still
    // runs with the processing mark set.
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    for (;;) {
      // Callbacks held back while a service waited come first: they arose before anything still to be read, and
      // no tick delivers them, so without this they would be lost.
      result = myFedMgr->deliverHeldCallback() || tickOnce();
      if (result) break;
      // Written as a negation so that a deadline that is not a number ends the loop as well: any
      // comparison with NaN is false, and a plain test for having passed it would not stop.
      if (!(absRealTime() < deadline)) break;
      if (myBusyWait) continue;
      // Waits for no more than the time left, then makes another pass. lockHeld goes along to say
      // whether the caller holds the service-call lock.
      myConnectMgr->wait(deadline - absRealTime(), lockHeld);
    }
    myFedMgr->posttick();
  }
  return result;
}

bool DtRtiAmbassadorImplementor::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  if (!isConnected() || !myCallbacksEnabled) return false;
  if (myConnectMgr->evokingCallbacks() && myRefuseCallsFromCallbacks)
    throw rti1516e::CallNotAllowedFromWithinCallback(
        L"evokeMultipleCallbacks call not allowed from within a callback.");
  double const start = absRealTime();
  double const maximumDeadline = start + maximumSeconds;
  // The minimum is cut to the maximum: a minimum of 5 and a maximum of 2 put both deadlines at
  // start + 2. The wait below thus cannot be asked to go beyond the maximum.
  double const minimumDeadline = start + std::min(minimumSeconds, maximumSeconds);
  bool result = false, single = false, done = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    while (!single && !done) {
      // The result tells of the latest pass alone: three callbacks followed by an empty pass after
      // the minimum return false.
      result = myFedMgr->deliverHeldCallback() || tickOnce();
      // With this parameter set, the first callback delivered ends the loop, even when the minimum
      // has not passed.
      if (result && myParams->singleCallbackPerTick() != 0) single = true;
      double const now = absRealTime();
      // A delivered callback leads straight to the next pass until the maximum. With 0.1 and 1.0
      // seconds, a steady stream runs on to 1.0, while the first empty pass after 0.1 ends the
      // loop.
      if (now >= maximumDeadline) done = true;
      if (result) continue;
      if (now >= minimumDeadline) {
        done = true;
        continue;
      }
      if (myBusyWait) continue;
      myConnectMgr->wait(minimumDeadline - now, lockHeld);
      // The time is read again because the wait may have used up the minimum. If so the loop ends
      // here; if the wait returned early, another pass is made.
      if (absRealTime() >= minimumDeadline) done = true;
    }
    myFedMgr->posttick();
  }
  return result;
}

void DtRtiAmbassadorImplementor::enableCallbacks() {
  // The check stands before the assignment, so if it throws the flag keeps its old value. Without
  // a connection there is nothing to check and the flag is simply set.
  if (isConnected()) myFedMgr->testSaveProgress();
  myCallbacksEnabled = true;
}

void DtRtiAmbassadorImplementor::disableCallbacks() {
  if (isConnected()) myFedMgr->testSaveProgress();
  // Both evoke services read this flag and return false while it is off. It can be cleared before
  // connect, since it belongs to the ambassador object and not to a manager.
  myCallbacksEnabled = false;
}

std::unique_ptr<rti1516e::LogicalTimeFactory> DtRtiAmbassadorImplementor::getTimeFactory() const {
  // This service is const in the API while prologue is not, hence the cast.
  DtFederateMgr* fm = const_cast<DtRtiAmbassadorImplementor*>(this)->prologue("getTimeFactory", true);
  DtLogicalTimeFactory* factory = fm->timeFactory();
  // A joined federate without one would have its name read through a null factory.
  if (!factory) throwInternalError("getTimeFactory: the federation has no time factory");
  // The time library's factory, as the federation's own: a Java-backed time stays Java-backed.
  return rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(DtToWString(factory->implementationName()));
}

// ---- handle decoding ---------------------------------------------------------------------------------------

namespace {

// The texts of one kind of handle, as CouldNotDecode gives them.
struct DecodeTexts {
  char const* tooLarge;
  char const* tooSmall;
  char const* invalid;
};

DecodeTexts const theFederateTexts{"FederateHandle buffer too large", "FederateHandle buffer too small",
                                   "FederateHandle is invalid"};
DecodeTexts const theRetractionTexts{"MessageRetractionHandle buffer too large",
                                     "MessageRetractionHandle buffer too small", "MessageRetractionHandle is invalid"};

// The handle's number from exactly `size` bytes, or CouldNotDecode with the kind's texts.
unsigned long decodeNumber(rti1516e::VariableLengthData const& encoded, DecodeTexts const& texts, size_t size,
                           size_t offset = 0) {
  // The size must match exactly, and each way of missing it has its own text. The two tests also
  // keep the copy within the buffer: with 8 bytes, offsets 0 and 4 each leave room for a 4-byte
  // word.
  if (encoded.size() > size) throw rti1516e::CouldNotDecode(DtToWString(texts.tooLarge));
  if (encoded.size() < size) throw rti1516e::CouldNotDecode(DtToWString(texts.tooSmall));
  QORRti::DtNetU32 word;
  // Copied and not read through a cast pointer, because the encoded bytes need not be aligned for
  // a word.
  std::memcpy(&word, static_cast<char const*>(encoded.data()) + offset, sizeof word);
  // Passing through an unsigned 32-bit value leaves the upper half zero where unsigned long has 64
  // bits.
  return static_cast<std::uint32_t>(word);
}

// All ones in the low 32 bits mark an invalid handle; other numbers, 0 included, pass. The mask
// keeps the test the same where unsigned long is wider than 32 bits.
void refuseInvalid(unsigned long number, DecodeTexts const& texts) {
  if ((number & 0xFFFFFFFFul) == 0xFFFFFFFFul) throw rti1516e::CouldNotDecode(DtToWString(texts.invalid));
}

}  // namespace

rti1516e::FederateHandle DtRtiAmbassadorImplementor::decodeFederateHandle(
    rti1516e::VariableLengthData const& encoded) const {
  validateIsJoined("decodeFederateHandle");
  unsigned long const number = decodeNumber(encoded, theFederateTexts, 4);
  // The number is completed with this federation's handle: 3 in federation 2 becomes 0x20003. The
  // invalid test follows the merge, and an encoded 0xFFFFFFFF is still refused, since the OR
  // leaves its ones in place.
  unsigned long const value = (myConnectMgr->fedExHandle() << 16) | number;
  refuseInvalid(value, theFederateTexts);
  return rti1516e::makeFederateHandle(value);
}

// Writes one decode service for each kind of handle, with the kind's name pasted into the method,
// the handle type and the make function. Unlike the federate's, these numbers are used as they
// are, without the federation's handle. The texts are static, so each method sets up its own once.
#define DT_DECODE_HANDLE(Kind, tooLarge, tooSmall, invalid)                                                            \
  rti1516e::Kind##Handle DtRtiAmbassadorImplementor::decode##Kind##Handle(rti1516e::VariableLengthData const& encoded) \
      const {                                                                                                          \
    validateIsJoined("decode" #Kind "Handle");                                                                         \
    static DecodeTexts const texts{tooLarge, tooSmall, invalid};                                                       \
    unsigned long const number = decodeNumber(encoded, texts, 4);                                                      \
    refuseInvalid(number, texts);                                                                                      \
    return rti1516e::make##Kind##Handle(number);                                                                       \
  }
// The kind must be spelled as in the API, since the macro builds rti1516e::ObjectClassHandle and
// makeObjectClassHandle from it. The texts are given in the order too large, too small, invalid.
DT_DECODE_HANDLE(ObjectClass, "ObjectClass buffer too large", "ObjectClass buffer too small", "ObjectClass is invalid")
DT_DECODE_HANDLE(InteractionClass, "InteractionClass buffer too large", "InteractionClass buffer too small",
                 "InteractionClass is invalid")
DT_DECODE_HANDLE(ObjectInstance, "ObjectInstance buffer too large", "ObjectInstance buffer too small",
                 "ObjectInstance is invalid")
DT_DECODE_HANDLE(Attribute, "Attribute buffer too large", "Attribute buffer too small", "Attribute is invalid")
DT_DECODE_HANDLE(Parameter, "Parameter buffer too large", "Parameter buffer too small", "Parameter is invalid")
DT_DECODE_HANDLE(Dimension, "Dimension buffer too large", "Dimension buffer too small", "Dimension is invalid")
DT_DECODE_HANDLE(Region, "Region buffer too large", "Region buffer too small", "Region is invalid")
#undef DT_DECODE_HANDLE

rti1516e::MessageRetractionHandle DtRtiAmbassadorImplementor::decodeMessageRetractionHandle(
    rti1516e::VariableLengthData const& encoded) const {
  validateIsJoined("decodeMessageRetractionHandle");
  // A retraction handle takes 8 bytes, the serial in the first four and the federate in the last
  // four. Both calls ask for the full 8, so a short buffer fails at the first one.
  unsigned long const serial = decodeNumber(encoded, theRetractionTexts, 8, 0);
  unsigned long const federate = decodeNumber(encoded, theRetractionTexts, 8, 4);
  // Only the federate's half is tested against the invalid mark; the serial is passed on as read.
  refuseInvalid(federate, theRetractionTexts);
  return rti1516e::makeMessageRetractionHandle(federate, serial);
}

// Named update rates are those of the FOM and those the RID adds; a name that names none gives 0.0.
double DtRtiAmbassadorImplementor::getUpdateRateValue(std::wstring const& updateRateDesignator) {
  DtFederateMgr* fm = prologue("getUpdateRateValue", true);
  // An empty designator is refused, whereas a name that is merely unknown is answered with 0.0
  // below.
  if (updateRateDesignator.empty()) throw rti1516e::InvalidUpdateRateDesignator(L"Invalid Update Rate Designator");
  std::string const name = DtToString(updateRateDesignator);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  // A federate without a model gets 0.0, the same answer as for an unknown name.
  DtFomClassMgr* model = fm ? fm->fom() : nullptr;
  return model ? static_cast<double>(model->updateRateByName(name.c_str())) : 0.0;
}

// ---- the other services ------------------------------------------------------------------------------------

// Their engine managers (object, interaction, time, ownership and DDM) belong to the joined federate; until
// the federate manager hands them out, a joined federate learns clearly that the service cannot act.
#define DT_GENERIC_BODY(result, name, params, constness)                                            \
  DT_UNPAREN result DtRtiAmbassadorImplementor::name params constness {                             \
    const_cast<DtRtiAmbassadorImplementor*>(this)->prologue(#name, true);                           \
    throwInternalError(#name " is not available: the federate manager provides no manager for it"); \
  }
// Takes one row of the service table and lets the row's category decide whether a body is written,
// so a service gets its body here or by hand, according to its category.
#define DT_DEFINE_GENERIC(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_GENERIC_##category(DT_GENERIC_BODY(result, name, params, constness))
// Expands the table into one method for each generic row. prologue runs first in each, so its own
// refusals come before the text saying that no manager is provided. A service given a hand-written
// body must change its category in the table, or it would be defined twice.
DT_RTIAMB_SERVICES_1516E(DT_DEFINE_GENERIC)
#undef DT_GENERIC_BODY
#undef DT_DEFINE_GENERIC
