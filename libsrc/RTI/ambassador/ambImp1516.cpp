/*
 * Carries the HLA 1516 ambassador calls into the engine, turning wide strings and API handles into
 * the engine's forms and failures into rti1516 exceptions. The constructor tries to connect, and
 * enterServiceCall tries again when that did not succeed, so a service may be the first to find
 * the connection up. The federation services count the call, trace it and then hand it to the
 * federate manager. The evoke calls run engine passes on the caller's thread between pretick and
 * posttick, and they share one enabled flag with enableCallbacks and disableCallbacks. Decoding a
 * handle reads only the bytes it is given.
 */
#include <QOR/qzutil/qzUserMessage.h>
#include "ambImp1516.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>

#include "DtToWString.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedHandleSet.h"
#include "fedMgr.h"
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

namespace {

// Null means that create builds this class itself. The pointer is shared by the whole process and
// read on each create, so a change affects only ambassadors made later.
DtRtiAmbassadorImplementor::Creator theCreator = nullptr;

}  // namespace

DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor(rti1516::RTIambassador* ambassador,
                                                       std::vector<std::wstring> const& arguments)
    : myAmbassador(ambassador) {
  // The engine takes narrow strings, so the arguments are converted first, in their given order.
  std::vector<DtString> narrow;
  narrow.reserve(arguments.size());
  for (auto const& argument : arguments) narrow.emplace_back(DtToString(argument).c_str());
  setupConnection(narrow, DtKeepProcessingModel);
  // The reason for a failed connection is not reported from here; the retry in enterServiceCall
  // collects its own for its exception.
  DtString failure;
  // A failed multicast discovery leaves the implementor unconnected; the next service call tries again.
  if (completeConnection(failure)) myFedMgr->setTopLevelAmbassador(myAmbassador);
}

DtRtiAmbassadorImplementor::~DtRtiAmbassadorImplementor() { clearConnection(); }

// A registered creator replaces the built-in construction entirely and gets the same arguments;
// without one, the caller receives an object made with new.
DtRtiAmbassadorImplementor* DtRtiAmbassadorImplementor::create(rti1516::RTIambassador* ambassador,
                                                               std::vector<std::wstring> const& arguments) {
  if (theCreator) return theCreator(ambassador, arguments);
  return new DtRtiAmbassadorImplementor(ambassador, arguments);
}

void DtRtiAmbassadorImplementor::setCreatorFunction(Creator creator) {
  // Registering create itself would make it call itself without end, so that value is ignored and
  // the earlier creator stays. A null pointer is accepted and brings back the built-in
  // construction.
  if (creator != &DtRtiAmbassadorImplementor::create) theCreator = creator;
}

// The API has no not-connected exception: an unconnected ambassador reports RTIinternalError.
void DtRtiAmbassadorImplementor::throwInternalError(DtString const& text) const {
  throw rti1516::RTIinternalError(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotConnected(DtString const& text) const {
  throw rti1516::RTIinternalError(DtToWString(text));
}
void DtRtiAmbassadorImplementor::throwNotJoined(DtString const& text) const {
  throw rti1516::FederateNotExecutionMember(DtToWString(text));
}

// Completes a missing connection before the base class does its own entry work. If that fails, the
// service ends here with an exception that carries both its name and the reason.
bool DtRtiAmbassadorImplementor::enterServiceCall(DtString const& serviceName) {
  if (!isConnected()) {
    DtString failure;
    bool completed = false;
    // Without parameters no retry is made: completed stays false, and the message ends after the
    // dash with no reason.
    if (myParams) {
      // Whatever the attempt throws becomes text, so the caller meets one kind of exception for a
      // missing connection. The first matching handler wins, so the catch-all must stay last.
      try {
        completed = completeConnection(failure);
      } catch (rti1516::Exception const& e) {
        failure = DtToString(e.what()).c_str();
      } catch (QORRti::DtException const& e) {
        failure = QORRti::DtUserMessage(e);
      } catch (std::exception const& e) {
        failure = e.what();
      } catch (...) {
        failure = "unknown failure";
      }
    }
    if (!completed) throwNotConnected(DtString("Connection not established when calling ") + serviceName + " - " + failure);
    // The constructor sets the top-level ambassador only after a connection it completed itself,
    // so a late connection has to do it here.
    myFedMgr->setTopLevelAmbassador(myAmbassador);
  }
  // The base class is named explicitly; an unqualified call would come back to this function.
  return DtRtiAmbassadorBaseImplementor::enterServiceCall(serviceName);
}

void DtRtiAmbassadorImplementor::exitServiceCall(DtString const& serviceName) {
  // Without a connection manager the base class's exit work is skipped, so leaving a service does
  // nothing then.
  if (myConnectMgr) DtRtiAmbassadorBaseImplementor::exitServiceCall(serviceName);
}

// Makes the checks before it counts, so a call refused for a missing join or connection leaves the
// count alone. The number is read right after the increment and returned through count, so the
// trace shows this call's own number.
DtFederateMgr* DtRtiAmbassadorImplementor::joinedAndCounted(char const* serviceName, unsigned long& count) {
  DtFederateMgr* fm = checkedFedMgr(serviceName, true);
  DtConnectionMgr* manager = validatedConnectMgr();
  checkConnectionKept(serviceName);
  manager->incrementServiceCallCount();
  count = manager->serviceCallCount();
  return fm;
}

void DtRtiAmbassadorImplementor::traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const {
  // The clocks are read only where the line prints.
  if (!QORRti::DtVerbose.okToPrint()) return;
  // The line stays open after the colon; whoever calls this must finish it, as traceEntryLine
  // does.
  QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf):", serviceName, count, fm->tickCount(), elapsedRealTime(),
                    absRealTime());
}

void DtRtiAmbassadorImplementor::traceEntryLine(char const* serviceName, unsigned long count, DtFederateMgr* fm,
                                                char const* text) const {
  // The header tests this for itself, but its return ends only the header, so the rest of the line
  // needs a test here.
  if (!QORRti::DtVerbose.okToPrint()) return;
  traceHeader(serviceName, count, fm);
  if (text)
    QORRti::DtVerbose(" %s\n", text);
  else
    QORRti::DtVerbose("\n");
}

// ---- federation management ---------------------------------------------------------------------------------

namespace {

// The position in the table is the numeric value of the action, so the order of the names matters:
// 3 gives DELETE_OBJECTS_THEN_DIVEST. The range test comes before the indexing, and a code such as
// -1 or 6 gives an empty string, never a null pointer.
char const* resignActionName(int code) {
  static char const* const theNames[] = {"UNCONDITIONALLY_DIVEST_ATTRIBUTES",     "DELETE_OBJECTS",
                                         "CANCEL_PENDING_OWNERSHIP_ACQUISITIONS", "DELETE_OBJECTS_THEN_DIVEST",
                                         "CANCEL_THEN_DELETE_THEN_DIVEST",        "NO_ACTION"};
  return code >= 0 && code <= 5 ? theNames[code] : "";
}

// The entry trace of a service that needs no join: the count, the ticks and both clocks.
void traceEntry(char const* service, unsigned long count, DtFederateMgr* fm, double elapsed, double now) {
  // The ticks come from the federate manager, while the count and both clocks are passed in, as a
  // free function cannot call the ambassador's members.
  QORRti::DtVerbose("RTI=>%s(%lu - %lu , %lf - %lf):\n", service, count, fm->tickCount(), elapsed, now);
}

}  // namespace

void DtRtiAmbassadorImplementor::createFederationExecution(std::wstring const& federationExecutionName,
                                                           std::wstring const& fullPathNameToTheFDDfile,
                                                           std::wstring const& logicalTimeImplementationName) {
  DtFederateMgr* fm = validatedFedMgr();
  myConnectMgr->incrementServiceCallCount();
  // The narrow copies are named locals because the c_str pointers passed on below stay valid only
  // while these strings live.
  std::string const name = DtToString(federationExecutionName), fdd = DtToString(fullPathNameToTheFDDfile);
  std::string const timeName =
      logicalTimeImplementationName.empty() ? std::string() : DtToString(logicalTimeImplementationName);
  traceEntry("createFederationExecution", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(), absRealTime());
  QORRti::DtVerbose("RTI=>\t%s %s\n", name.c_str(), fdd.c_str());
  fm->createFederationExecution(name.c_str(), timeName.c_str(), fdd.c_str());
}

void DtRtiAmbassadorImplementor::destroyFederationExecution(std::wstring const& federationExecutionName) {
  DtFederateMgr* fm = prologue("destroyFederationExecution", false);
  std::string const federation = DtToString(federationExecutionName);
  QORRti::DtVerbose("RTI=>\t%s\n", federation.c_str());
  fm->destroyFederationExecution(federation.c_str());
}

rti1516::FederateHandle DtRtiAmbassadorImplementor::joinFederationExecution(
    std::wstring const& federateType, std::wstring const& federationExecutionName,
    rti1516::FederateAmbassador& federateAmbassador) {
  DtFederateMgr* fm = validatedFedMgr();
  myConnectMgr->incrementServiceCallCount();
  std::string const type = DtToString(federateType), federation = DtToString(federationExecutionName);
  // Count and trace come before the test for an earlier join, so a refused join still appears in
  // both.
  traceEntry("joinFederationExecution", myConnectMgr->serviceCallCount(), fm, elapsedRealTime(), absRealTime());
  QORRti::DtVerbose("RTI=>\t%s %s\n", type.c_str(), federation.c_str());
  // The text names the federation joined after the service (asked by issue 99 of every generation).
  if (fm->isJoined())
    throw rti1516::FederateAlreadyExecutionMember(L"joinFederationExecution: already joined to the federation " +
                                                  QORRti::DtToWString(fm->fedExName()));
  // The federate's ambassador is passed on by address and no ownership moves here; it remains the
  // caller's object.
  return fm->joinFederationExecution(type.c_str(), federation.c_str(), &federateAmbassador);
}

void DtRtiAmbassadorImplementor::resignFederationExecution(rti1516::ResignAction resignAction) {
  // Its only entry line is the timed one, at notify level 3.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("resignFederationExecution", count);
  // The numeric value serves the trace alone; the federate manager receives the action itself.
  int const code = static_cast<int>(resignAction);
  if (QORRti::DtNotifyLevel > 2) {
    traceEntry("resignFederationExecution", count, fm, elapsedRealTime(), absRealTime());
    QORRti::DtVerbose("RTI=>\t%s(%d)\n", resignActionName(code), code);
  }
  // The connection outlives the resignation, and so would what is still queued on it: a resignation that returned
  // with the federate's sends still queued would lose them unseen when the ambassador closes. They leave first, so
  // that a stalled forwarder is told while the federate is still joined, and the resignation's own bytes after it.
  DtReliableDrain const before = DtDrainReliableLink(*myConnectMgr, theResignDrainStallSeconds);
  // Throwing here leaves the resignation undone, so the federate is still joined and may call
  // again.
  if (before.undelivered > 0) throw rti1516::RTIinternalError(DtToWString(DtResignDrainText(before, false).c_str()));
  fm->resignFederationExecution(resignAction);
  DtReliableDrain const after = DtDrainReliableLink(*myConnectMgr, theResignDrainStallSeconds);
  // By now the resignation has been carried out, so this exception does not mean that the federate
  // is still joined; it reports that bytes remained undelivered. The true flag selects the text
  // for this later stage.
  if (after.undelivered > 0) throw rti1516::RTIinternalError(DtToWString(DtResignDrainText(after, true).c_str()));
}

void DtRtiAmbassadorImplementor::registerFederationSynchronizationPoint(std::wstring const& label,
                                                                        rti1516::VariableLengthData const& tag,
                                                                        rti1516::FederateHandleSet const& syncSet) {
  // Its only entry line is the timed one, at notify level 3.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("registerFederationSynchronizationPoint", count);
  std::string const text = DtToString(label);
  if (QORRti::DtNotifyLevel > 2) {
    traceEntry("registerFederationSynchronizationPoint", count, fm, elapsedRealTime(), absRealTime());
    QORRti::DtVerbose("RTI=>\t%s\n", text.c_str());
  }
  QORRti::DtVerbose << "RTI=>\t";
  // The loop checks as well as prints: each handle is tested at every notify level, and one
  // invalid handle refuses the whole call before the federate manager hears of the point. An empty
  // set passes straight through and is handed on as it is.
  for (auto const& federate : syncSet) {
    if (!federate.isValid()) {
      // Ends the open trace line first, so that later output starts on a line of its own.
      QORRti::DtVerbose << "\n";
      throw rti1516::RTIinternalError(L"registerFederationSynchronizationPoint");
    }
    if (QORRti::DtNotifyLevel > 2)
      QORRti::DtVerbose("%ld ", static_cast<long>(rti1516::makeFederateHandleImpl(federate)));
  }
  QORRti::DtVerbose << "\n";
  fm->testSaveProgress();
  // The engine's set is a temporary built from the execution's handle and the caller's set; it
  // lives until this call returns.
  fm->registerFederationSynchronizationPoint(text.c_str(), tag,
                                             DtFederateHandleSet(myConnectMgr->fedExHandle(), syncSet));
}

// ---- evocation ---------------------------------------------------------------------------------------------

namespace {

// Clears the processing mark however the evoke loop ends.
class ProcessingTick {
 public:
  explicit ProcessingTick(DtConnectionMgr& manager) : myManager(manager) { myManager.setProcessingTick(true); }
  ~ProcessingTick() { myManager.setProcessingTick(false); }
  // A copy would clear the mark in its own destructor while the first object's tick was still
  // running.
  ProcessingTick(ProcessingTick const&) = delete;
  ProcessingTick& operator=(ProcessingTick const&) = delete;

 private:
  DtConnectionMgr& myManager;
};

}  // namespace

// Ends with the first pass that did work, or with the deadline. When unconnected or with callbacks
// disabled it returns false at once, without waiting out the minimum.
bool DtRtiAmbassadorImplementor::evokeCallback(double minimumSeconds, bool lockHeld) {
  if (!isConnected() || !myCallbacksEnabled) return false;
  // With a minimum of 0 the deadline is already reached after the first pass, so the call looks
  // once and never waits.
  double const deadline = absRealTime() + minimumSeconds;
  bool result = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    for (;;) {
      // Callbacks held back while a service waited come first: they arose before anything still to be read.
      result = myFedMgr->deliverHeldCallback() || tickOnce();
      // A callback that deleted the ambassador ends the evoke.
      if (result || released()) break;
      double const now = absRealTime();
      if (now >= deadline) break;
      if (myBusyWait) continue;
      // Only the remaining time is passed, so repeated early wake-ups do not stretch the total. No
      // clock test follows the wait: the loop makes one more pass, which picks up work that
      // arrived during it, even at the deadline.
      myConnectMgr->wait(deadline - now, lockHeld);
      if (released()) break;
    }
    // Runs inside the scope, so the manager is still marked as processing; an exception from a
    // callback skips it, but the mark is cleared all the same.
    myFedMgr->posttick();
  }
  return result;
}

// The outcome of the last pass: false when it found nothing, even after earlier passes delivered callbacks.
bool DtRtiAmbassadorImplementor::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) {
  if (!isConnected() || !myCallbacksEnabled) return false;
  double const start = absRealTime();
  double const maximumDeadline = start + maximumSeconds;
  // A minimum at or above the maximum is cut to it: 2 and 1 seconds put both deadlines at start +
  // 1, while 0.1 and 0.5 keep them apart.
  double const minimumDeadline = minimumSeconds < maximumSeconds ? start + minimumSeconds : maximumDeadline;
  bool result = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    // Read once, so a change of the setting during a callback counts from the next evoke.
    bool const singlePerTick = myParams->singleCallbackPerTick() != 0;
    for (;;) {
      result = myFedMgr->deliverHeldCallback() || tickOnce();
      if ((result && singlePerTick) || released()) break;
      double const now = absRealTime();
      if (now >= maximumDeadline) break;
      // Work skips the minimum test, so a busy connection is served until the maximum. With 0.1
      // and 0.5 seconds and work on each pass until 0.3, the idle pass that follows ends the call
      // at about 0.3.
      if (result) continue;
      if (now >= minimumDeadline) break;
      if (myBusyWait) continue;
      myConnectMgr->wait(minimumDeadline - now, lockHeld);
      // Unlike evokeCallback, a wait that lasted to the minimum ends the call without another
      // pass; what arrived at the last moment is left for the next evoke. The result is false
      // here, since only an idle pass gets as far as the wait.
      if (absRealTime() >= minimumDeadline || released()) break;
    }
    myFedMgr->posttick();
  }
  return result;
}

// The two switches are counted and write no trace.
void DtRtiAmbassadorImplementor::enableCallbacks() {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("enableCallbacks", count);
  // If the save test throws, the flag below keeps its old value.
  fm->testSaveProgress();
  myCallbacksEnabled = true;
}

void DtRtiAmbassadorImplementor::disableCallbacks() {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("disableCallbacks", count);
  fm->testSaveProgress();
  // The evoke calls test this flag only on entry, so clearing it from within a callback does not
  // stop the loop already running.
  myCallbacksEnabled = false;
}

// ---- handle decoding ---------------------------------------------------------------------------------------

namespace {

// The network-order u32 at the offset; the caller has checked the size.
unsigned long wordAt(rti1516::VariableLengthData const& encoded, std::size_t offset) {
  // The bytes are copied because the encoded data may not be aligned for a 32-bit read. The cast
  // then yields the host's number: bytes 0, 0, 1, 2 give 258.
  QORRti::DtNetU32 word;
  std::memcpy(&word, static_cast<char const*>(encoded.data()) + offset, sizeof word);
  return static_cast<std::uint32_t>(word);
}

}  // namespace

// Data of any size but exactly the handle's own gives an invalid handle, which later services refuse with
// their own invalid-handle exceptions; nothing is read beyond the data.
#define DT_DECODE_HANDLE(Kind)                                                           \
  rti1516::Kind##Handle DtRtiAmbassadorImplementor::decode##Kind##Handle(                \
      rti1516::VariableLengthData const& encodedValue) const {                           \
    if (encodedValue.size() != 4 || !encodedValue.data()) return rti1516::Kind##Handle(); \
    return rti1516::make##Kind##Handle(wordAt(encodedValue, 0));                         \
  }
// Each line defines one decode function, with the kind pasted into its name, its return type and
// the helper that builds the handle. The four bytes carry no mark of their kind, so the caller
// must pick the function that matches the encoded handle.
DT_DECODE_HANDLE(Federate)
DT_DECODE_HANDLE(ObjectClass)
DT_DECODE_HANDLE(InteractionClass)
DT_DECODE_HANDLE(ObjectInstance)
DT_DECODE_HANDLE(Attribute)
DT_DECODE_HANDLE(Parameter)
DT_DECODE_HANDLE(Dimension)
DT_DECODE_HANDLE(Region)
#undef DT_DECODE_HANDLE

rti1516::MessageRetractionHandle DtRtiAmbassadorImplementor::decodeMessageRetractionHandle(
    rti1516::VariableLengthData const& encodedValue) const {
  // Two 32-bit words make the 8 bytes, and the size test is what allows the read at offset 4.
  // Bytes 0, 0, 0, 7, 0, 0, 0, 3 mean serial number 7 from federate 3.
  if (encodedValue.size() != 8 || !encodedValue.data()) return rti1516::MessageRetractionHandle();
  // Bytes 0-3 hold the serial number, bytes 4-7 the federate; the helper takes the federate first.
  return rti1516::makeMessageRetractionHandle(wordAt(encodedValue, 4), wordAt(encodedValue, 0));
}
