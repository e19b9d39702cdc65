/*
 * Collects traffic statistics for one federate and reports them to the assistant client on
 * request. The connection manager and the callback link push messages, calls and times into a
 * single traffic record, which adds them up by message kind, code, instance and class. Observation
 * requests switch two kinds of report on or off and set their intervals: statistics, and the FOM
 * with its publication state. Both are sent from a hook that runs after a tick, names first and
 * then the numbers that refer to them by handle.
 */
#include "netStatsMonitor.h"

#include <QOR/assistant/assistantObserveReqMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzPrint.h>

#include <set>

#include "attrInfo.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "netStatsConnMgr.h"
#include "netStatsMsgForm.h"
#if defined(QOR_LRC_1516)
#include "netStatsFedAmb1516.h"
#elif defined(QOR_LRC_13)
#include "netStatsFedAmb13.h"
#else
#include "netStatsFedAmb1516e.h"
#endif
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsg.h"
#include "rtiObject.h"
#include "valueMsgs.h"

using QORRti::DtString;

namespace {

// Object instances per report message.
constexpr std::size_t theInstanceBatch = 1000;

// The constructor adds the hook under this name and the destructor removes it by the same one.
char const* const theHookName = "netStatsPostTick";

}  // namespace

// Keeps what follows the last dot: "Base.Vehicle.Tank" gives "Tank". A name without a dot comes
// back unchanged.
QORRti::DtString removeBaseFromName(QORRti::DtString name) {
  std::string const s = name.c_str();
  std::size_t const dot = s.rfind('.');
  if (dot == std::string::npos) return name;
  return DtString(s.substr(dot + 1).c_str());
}

// Attaches the monitor to its sources: connection manager, callback link, tick hook and
// observation requests. A source that is absent is left out and the others still work.
DtNetStatsMonitor::DtNetStatsMonitor(DtNetStatsImplementor* implementor, DtNetStatsCallbackLink* wrapper,
                                     DtStewardLrcClient* client)
    : myImplementor(implementor), myWrapper(wrapper), myClient(client) {
  myConnectMgr = myImplementor->monitoredConnectMgr();
  reset();
  // The cast yields null for a connection manager of another type; no message is then reported
  // from that side.
  if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(myConnectMgr)) statsMgr->setTrafficMonitor(this);
  if (myWrapper) myWrapper->setTrafficMonitor(this);
  // The hook is what drives the reports. Without a federate manager the monitor can still record,
  // but nothing here starts a report.
  if (DtManagerHost* fm = myImplementor->monitoredFedMgr())
    fm->addPostTickCallback(theHookName, DtManagerHost::PostTickCallback(&DtNetStatsMonitor::netStatsPostTick, this));
  else
    QORRti::DtWarn << "NetStatsMonitor tried to add netStatsPostTick when not Connected\n";
  // The handler is static and gets this monitor back as a plain pointer. The destructor must
  // remove the same pair of function and pointer.
  if (myClient) DtAssistantNetStatsObserveReqMsg::addCallback(myClient, &DtNetStatsMonitor::processNetStatsObserveReqMsg, this);
  myStatsClock.init();
  myFomClock.init();
}

// Takes the hooks out before the object goes, since they hold a bare pointer to it. The federate
// manager is looked up again because it may no longer exist.
DtNetStatsMonitor::~DtNetStatsMonitor() {
  if (DtManagerHost* fm = myImplementor->monitoredFedMgr()) fm->removePostTickCallback(theHookName);
  // Clears the pointer, so that messages sent or received later are not reported to a destroyed
  // monitor.
  if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(myConnectMgr)) statsMgr->setTrafficMonitor(nullptr);
  // The client may be ticked after this monitor is gone (it is shared): the handler must not outlive it.
  if (myClient)
    DtAssistantNetStatsObserveReqMsg::removeCallback(myClient, &DtNetStatsMonitor::processNetStatsObserveReqMsg, this);
}

// The argument has no effect; the whole record is always printed.
void DtNetStatsMonitor::printStats(bool) const {
  QORRti::DtInfo << myTraffic.toDtString();
}

// Reading clears the flag. It is true again after the next recorded message or call.
bool DtNetStatsMonitor::isChanged() {
  bool const was = myChanged;
  myChanged = false;
  return was;
}

// Null without a federate manager, so callers must test the result.
DtFomClassMgr* DtNetStatsMonitor::fom() const {
  DtManagerHost* fm = myImplementor->monitoredFedMgr();
  return fm ? fm->fom() : nullptr;
}

// ---- recording -------------------------------------------------------------------------------------------

void DtNetStatsMonitor::recordSentMsgStats(DtRtiMsg const& message, double seconds) {
  // One message is entered in two views: under its sender and kind, and, if it is an update or an
  // interaction, under its instance or class as well. A 200 byte update adds 200 bytes to each
  // view, so the two must not be summed.
  DtRtiMsgKind const kind = message.msgKind();
  unsigned int const federate = static_cast<unsigned int>(message.federateHandle());
  unsigned int const length = static_cast<unsigned int>(message.length());
  recordSentMsgStats(federate, kind, length, seconds);
  recordMsgForm(message, kind, true, length, seconds);
}

// Messages that are neither update nor interaction fall through and leave no trace here.
void DtNetStatsMonitor::recordMsgForm(DtRtiMsg const& message, DtRtiMsgKind kind, bool sent, unsigned int length,
                                      double seconds) {
  if (auto const* update = dtNetStatsUpdateOf(message, kind)) {
    // Copied to local variables because the recorders take pointers; the one for interactions may
    // write to its handle.
    unsigned long instance = update->objHandle();
    unsigned long cls = update->classHandle();
    recordObjectStats(&instance, &cls, sent, length, seconds);
  } else if (auto const* interaction = dtNetStatsInteractionOf(message, kind)) {
    unsigned long cls = interaction->handle();
    recordInteractionStats(&cls, sent, length, seconds);
  }
}

// The common step of the sending overloads, and the place where they raise the changed flag.
void DtNetStatsMonitor::recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length,
                                           double seconds) {
  myTraffic.msgSent(federate, kind, length, seconds);
  myChanged = true;
}

// For callers that know the instance and class already. If either pointer is null, the message is
// still counted but not the instance.
void DtNetStatsMonitor::recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length,
                                           double seconds, unsigned long* classHandle, unsigned long* instanceHandle) {
  recordSentMsgStats(federate, kind, length, seconds);
  recordObjectStats(instanceHandle, classHandle, true, length, seconds);
}

// The caller's handle may be changed: for a class marked unknown it comes back as the discovered
// handle.
void DtNetStatsMonitor::recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length,
                                           double seconds, unsigned long* interactionClass) {
  recordSentMsgStats(federate, kind, length, seconds);
  recordInteractionStats(interactionClass, true, length, seconds);
}

void DtNetStatsMonitor::recordRecvdMsgStats(DtRtiMsg const& message, double seconds, bool joined) {
  unsigned int const federate = static_cast<unsigned int>(message.federateHandle());
  // A federate's own messages that come back to it are not counted as received; they were counted
  // when sent.
  if (federate == static_cast<unsigned int>(myOwnHandle)) return;
  DtRtiMsgKind const kind = message.msgKind();
  unsigned int const length = static_cast<unsigned int>(message.length());
  myTraffic.msgRcvd(federate, kind, length, seconds);
  myChanged = true;
  // Before joining, a message counts towards its kind only and no instance or class is looked up.
  if (joined) recordMsgForm(message, kind, false, length, seconds);
}

// Counts a message for which no time is known, so 0.0 seconds are entered. The sender decides the
// direction.
void DtNetStatsMonitor::processMsg(DtRtiMsg const& message) {
  unsigned int const federate = static_cast<unsigned int>(message.federateHandle());
  DtRtiMsgKind const kind = message.msgKind();
  unsigned int const length = static_cast<unsigned int>(message.length());
  // An own handle of 0 means none has been given yet. Without that test, a message from federate 0
  // would then be counted as sent.
  if (myOwnHandle != 0 && federate == static_cast<unsigned int>(myOwnHandle))
    myTraffic.msgSent(federate, kind, length, 0.0);
  else
    myTraffic.msgRcvd(federate, kind, length, 0.0);
  myChanged = true;
}

// Counts one call of an RTI service under its code.
void DtNetStatsMonitor::recordApiStats(DtRtiAmbAPIType code, double seconds) {
  myTraffic.rtiAmbCalled(code, seconds);
  myChanged = true;
}

// The callback links end up here for each callback they record.
void DtNetStatsMonitor::recordFedAmbStats(DtFedAmbAPIType code, double seconds) {
  myTraffic.fedAmbCalled(code, seconds);
  myChanged = true;
}

// The second parameter is ignored. A message that is not an update is passed over silently.
void DtNetStatsMonitor::recordObjectStats(bool sent, unsigned int, unsigned int length, double seconds,
                                          DtRtiMsg const& message) {
  auto const* update = dtNetStatsUpdateOf(message);
  if (!update) return;
  unsigned long instance = update->objHandle();
  unsigned long cls = update->classHandle();
  recordObjectStats(&instance, &cls, sent, length, seconds);
}

// Finds the names behind the handles and enters the update under both.
void DtNetStatsMonitor::recordObjectStats(unsigned long* instanceHandle, unsigned long* classHandle, bool sent,
                                          unsigned int bytes, double seconds) {
  // Gathering statistics must not disturb the message being handled, so an exception from the
  // lookups ends here with a debug line.
  try {
    if (!instanceHandle || !classHandle) return;
    DtManagerHost* fm = myImplementor->monitoredFedMgr();
    if (!fm || !fm->objMgr()) return;
    DtString instanceName;
    // An unknown instance is no obstacle: its update is recorded with an empty name.
    if (DtRtiObject* object = fm->objMgr()->allObj(*instanceHandle))
      if (char const* n = object->objName()) instanceName = n;
    DtString className;
    if (DtFomClassMgr* f = fm->fom())
      if (char const* n = f->className(*classHandle, false)) className = n;
    // Without a class name the update is dropped, unlike one whose instance name is missing.
    if (!className.isEmpty())
      myTraffic.recordUpdate(sent, bytes, seconds, *instanceHandle, instanceName, *classHandle, className);
  } catch (...) {
    QORRti::DtDebug << "Unknown Exception in recordObjectStats" << "\n";
  }
}

// Unpacks the class handle from the message and leaves the rest to the overload below. The second
// parameter is ignored.
void DtNetStatsMonitor::recordInteractionStats(bool sent, unsigned int, unsigned int length, double seconds,
                                               DtRtiMsg const& message) {
  auto const* interaction = dtNetStatsInteractionOf(message);
  if (!interaction) return;
  unsigned long cls = interaction->handle();
  recordInteractionStats(&cls, sent, length, seconds);
}

// Enters an interaction under its class, provided the FOM can name it.
void DtNetStatsMonitor::recordInteractionStats(unsigned long* classHandle, bool sent, unsigned int bytes,
                                               double seconds) {
  // As for updates, a failed lookup costs the statistic and not the message.
  try {
    if (!classHandle) return;
    DtFomClassMgr* f = myImplementor->monitoredValidatedFedMgr()->fom();
    if (!f) return;
    // The name the FOM holds, read in place: nothing copied for a record that has it already.
    char const* name = nullptr;
    if (DtInteractionClassInfo* info = f->interactionByHandle(*classHandle)) {
      // A known class is recorded under the handle passed in. For an unknown one, the discovered
      // handle replaces it in the caller's variable, and the name comes from the class
      // information.
      if (!info->isUnknown()) {
        name = f->interactionName(*classHandle, false);
      } else {
        *classHandle = static_cast<unsigned long>(info->discoveredHandle());
        name = info->name().c_str();
      }
    }
    // A class that was not found leaves the name null, and nothing is recorded.
    if (name && *name) myTraffic.recordInteraction(sent, bytes, seconds, *classHandle, name);
  } catch (...) {
    QORRti::DtDebug << "Unknown Exception in recordInteractionStats" << "\n";
  }
}

// The flag true marks an instance registered by this federate; addDiscoveredObject passes false.
// Without a FOM or a class name the instance is not added.
void DtNetStatsMonitor::addRegisteredObject(unsigned long instance, unsigned long classHandle, char const* name) {
  DtFomClassMgr* f = myImplementor->monitoredValidatedFedMgr()->fom();
  if (!f) return;
  char const* cls = f->className(classHandle, false);
  // The record keys instances by 32 bits, hence the cast. A null instance name is stored as empty.
  if (cls && *cls)
    myTraffic.addObject(true, static_cast<std::uint32_t>(instance), cls, name ? name : "", classHandle);
}

// Called by the callback links once the federate has handled the discovery.
void DtNetStatsMonitor::addDiscoveredObject(unsigned long instance, unsigned long classHandle, char const* name) {
  DtFomClassMgr* f = myImplementor->monitoredValidatedFedMgr()->fom();
  if (!f) return;
  char const* cls = f->className(classHandle, false);
  if (cls && *cls)
    myTraffic.addObject(false, static_cast<std::uint32_t>(instance), cls, name ? name : "", classHandle);
}

// Notes the class as sent; no size or time is known here, since those come with the message
// itself.
void DtNetStatsMonitor::addSentInteraction(unsigned long classHandle) {
  DtFomClassMgr* f = myImplementor->monitoredValidatedFedMgr()->fom();
  if (!f) return;
  char const* cls = f->interactionName(classHandle, false);
  if (cls && *cls) myTraffic.addInteraction(true, static_cast<std::uint32_t>(classHandle), cls);
}

// The receiving counterpart, called by the callback links for each received interaction.
void DtNetStatsMonitor::addRecvdInteraction(unsigned long classHandle) {
  DtFomClassMgr* f = myImplementor->monitoredValidatedFedMgr()->fom();
  if (!f) return;
  char const* cls = f->interactionName(classHandle, false);
  if (cls && *cls) myTraffic.addInteraction(false, static_cast<std::uint32_t>(classHandle), cls);
}

// Only the class is noted, not what changed: the report reads the current state when it is sent,
// so three changes to one class before a report cause one entry.
void DtNetStatsMonitor::changedPubSubTransOrder(unsigned long classHandle) {
  myTraffic.changedObjectClasses.insert(static_cast<std::uint32_t>(classHandle));
}

// The same for interaction classes, which are kept apart because they are reported in a message of
// their own.
void DtNetStatsMonitor::changedInterPubSubTransOrder(unsigned long classHandle) {
  myTraffic.changedInteractionClasses.insert(static_cast<std::uint32_t>(classHandle));
}

// ---- requests and reports ----------------------------------------------------------------------------------

void DtNetStatsMonitor::netStatsPostTick(void* monitor) { static_cast<DtNetStatsMonitor*>(monitor)->netStatsPostTick(); }

// Static entry point for the client's callback. The pointer must be the monitor that the
// constructor registered.
void DtNetStatsMonitor::processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& request, void* monitor) {
  static_cast<DtNetStatsMonitor*>(monitor)->processNetStatsObserveReqMsg(request);
}

void DtNetStatsMonitor::processMsg(DtRtiMsg const& message, void* monitor) {
  static_cast<DtNetStatsMonitor*>(monitor)->processMsg(message);
}

// A request covers one kind of observation and leaves the other as it was. It sends nothing
// itself: the next tick that finds the interval over does.
void DtNetStatsMonitor::processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& request) {
  switch (request.getObservationType()) {
    case AssistantFederateObservation:
      myObservingStats = request.getObserve();
      myStatsInterval = request.getInterval();
      if (myObservingStats) myTraffic.resetStatsUpdatedFlags();
      break;
    case AssistantFomObservation:
      myObservingFom = request.getObserve();
      myFomInterval = request.getInterval();
      // Forgetting that the trees were sent makes the next observation start with a complete
      // report again.
      if (!myObservingFom) {
        myTreesSent = false;
        mySpare = false;
      }
      break;
    default:
      QORRti::DtInfo << "Received DtAssistantNetStatsObserveReqMsg with Unknown Observation Type" << "\n";
      break;
  }
}

// Asked for anew at each report instead of using the client kept since construction. Callers test
// it for null before sending.
DtStewardLrcClient* DtNetStatsMonitor::reportClient() const {
  return myImplementor->monitoredValidatedFedMgr()->assistantClient();
}

// Runs after a tick, so an interval is a minimum: with 5 seconds set and ticks at 4.9 and 5.3, the
// report goes out at 5.3.
void DtNetStatsMonitor::netStatsPostTick() {
  if (myObservingStats && myStatsClock.elapsedRealTime() >= myStatsInterval) statisticsReport();
  // FOM reports wait until the federate has joined, whereas statistics do not.
  if (myJoined && myObservingFom && myFomClock.elapsedRealTime() >= myFomInterval) {
    fomReport();
    myFomClock.init();
  }
  // Changes need not be kept while nobody observes the FOM, because an observation opens with the
  // complete state.
  if (!myObservingFom) myTraffic.resetFomStats();
}

// Sends the totals by code, kind and class, then the instances updated since the last report.
// Names of classes and new instances go ahead of the numbers, which carry handles alone.
void DtNetStatsMonitor::statisticsReport() {
  // Taken once, so that all the updates of this report bear the same time.
  double const now = myStatsClock.absRealTime();
  DtStewardLrcClient* client = reportClient();

  // The lists run in parallel: entry i of svcCodes, svcCalls and the other service lists describes
  // the same record. Whatever is added to one list of a group must be added to the rest of it.
  std::vector<unsigned int> svcCodes, cbCodes, kinds, interClasses;
  std::vector<std::uint64_t> svcCalls, cbCalls, sent, recvd, bytesSent, bytesRecvd;
  std::vector<std::uint64_t> iRecvd, iBytesRecvd, iSent, iBytesSent;
  std::vector<double> svcTotal, svcAvg, svcMin, svcMax, cbTotal, cbAvg, cbMin, cbMax;
  for (auto const& e : myTraffic.serviceRecords) {
    svcCodes.push_back(e.first);
    svcCalls.push_back(e.second.calls);
    svcTotal.push_back(e.second.totalTime);
    svcAvg.push_back(e.second.averageTime());
    svcMin.push_back(e.second.shortestTime);
    svcMax.push_back(e.second.longestTime);
  }
  for (auto const& e : myTraffic.callbackRecords) {
    cbCodes.push_back(e.first);
    cbCalls.push_back(e.second.calls);
    cbTotal.push_back(e.second.totalTime);
    cbAvg.push_back(e.second.averageTime());
    cbMin.push_back(e.second.shortestTime);
    cbMax.push_back(e.second.longestTime);
  }
  for (auto const& e : myTraffic.msgRecords) {
    kinds.push_back(static_cast<unsigned int>(e.first));
    sent.push_back(e.second.sentMsgs);
    recvd.push_back(e.second.recvdMsgs);
    bytesSent.push_back(e.second.bytesSent);
    bytesRecvd.push_back(e.second.bytesReceived);
  }
  for (auto const& e : myTraffic.myInteractions) {
    interClasses.push_back(e.first);
    iRecvd.push_back(e.second.updatesReceived);
    iBytesRecvd.push_back(e.second.bytesReceived);
    iSent.push_back(e.second.updatesSent);
    iBytesSent.push_back(e.second.bytesSent);
  }

  // Class names once per monitor, as soon as there is a FOM to name them from.
  if (!myClassDataSent) {
    // With no FOM yet, the flag stays false and the next report tries again.
    if (DtFomClassMgr* f = fom()) {
      gatherClassDataAndSend(f, client);
      myClassDataSent = true;
    }
  }
  // Names of instances are sent when they first appear; clearing the list keeps them from being
  // sent again.
  if (!myTraffic.newInstances.empty()) {
    gatherInstanceDataAndSend(client);
    myTraffic.newInstances.clear();
  }
  if (client)
    client->sendNetStatsUpdate(now, svcCodes, svcCalls, svcTotal, svcAvg, svcMin, svcMax, cbCodes, cbCalls, cbTotal,
                               cbAvg, cbMin, cbMax, kinds, sent, recvd, bytesSent, bytesRecvd, interClasses, iRecvd,
                               iBytesRecvd, iSent, iBytesSent);

  std::vector<unsigned int> instances, classes;
  std::vector<std::uint64_t> uRecvd, bRecvd, uSent, bSent;
  // Sends the instances gathered so far and empties the lists for the next batch. With nothing
  // gathered it sends nothing.
  auto flush = [&] {
    if (client && !instances.empty())
      client->sendObjectInstanceNetStatsUpdate(now, instances, classes, uRecvd, bRecvd, uSent, bSent);
    instances.clear();
    classes.clear();
    uRecvd.clear();
    bRecvd.clear();
    uSent.clear();
    bSent.clear();
  };
  for (auto& e : myTraffic.myObjects) {
    // Instances without traffic since the last report are skipped. The numbers of the others are
    // running totals, not differences.
    if (!e.second.updated) continue;
    instances.push_back(e.first);
    classes.push_back(e.second.classHandle);
    uRecvd.push_back(e.second.updatesReceived);
    bRecvd.push_back(e.second.bytesReceived);
    uSent.push_back(e.second.updatesSent);
    bSent.push_back(e.second.bytesSent);
    // Cleared as the instance is gathered, so it is reported again only after another update.
    e.second.updated = false;
    // With 2500 updated instances, two batches of 1000 leave from here and the call after the loop
    // sends the last 500. With exactly 1000, that last call finds empty lists.
    if (instances.size() == theInstanceBatch) flush();
  }
  flush();
  // Restarted at the end, so the interval counts from the completion of this report.
  myStatsClock.init();
}

// Pairs handles with full class names for the statistics report. Handles are tried from 0 up to
// the number of classes, and those without a class are skipped.
void DtNetStatsMonitor::gatherClassDataAndSend(DtFomClassMgr* f, DtStewardLrcClient* client) {
  if (!f) return;
  std::vector<unsigned int> objHandles, interHandles;
  std::vector<DtString> objNames, interNames;
  for (unsigned long h = 0; h < f->numClasses(); ++h) {
    DtObjectClassInfo* c = f->classByHandle(h);
    if (!c || c->isUnknown()) continue;
    objHandles.push_back(static_cast<unsigned int>(c->handle()));
    objNames.push_back(c->name());
  }
  for (unsigned long h = 0; h < f->numInteractions(); ++h) {
    DtInteractionClassInfo* c = f->interactionByHandle(h);
    if (!c) continue;
    interHandles.push_back(static_cast<unsigned int>(c->handle()));
    interNames.push_back(c->name());
  }
  if (client) client->sendNetStatsStringUpdate(objHandles, objNames, interHandles, interNames);
}

// An instance no longer in the record is sent with an empty name, which keeps both lists equally
// long.
void DtNetStatsMonitor::gatherInstanceDataAndSend(DtStewardLrcClient* client) {
  std::vector<unsigned int> handles;
  std::vector<DtString> names;
  for (std::uint32_t h : myTraffic.newInstances) {
    auto it = myTraffic.myObjects.find(h);
    handles.push_back(h);
    names.push_back(it == myTraffic.myObjects.end() ? DtString() : it->second.name);
  }
  if (client) client->sendObjectInstanceNetStatsStringUpdate(handles, names);
}

// ---- FOM observation --------------------------------------------------------------------------------------

DtString DtNetStatsMonitor::getNameFromObject(DtObjectClassInfo* objectClass) const {
  // The root keeps its whole name. A class below it gives only the last part, as its place in the
  // tree is told by its parent's handle.
  return objectClass->baseClass() ? removeBaseFromName(objectClass->name()) : objectClass->name();
}

DtString DtNetStatsMonitor::getNameFromInteraction(DtInteractionClassInfo* interactionClass) const {
  return interactionClass->baseClass() ? removeBaseFromName(interactionClass->name()) : interactionClass->name();
}

// The first report of an observation sends trees, names and full state; the later ones send only
// classes whose state has changed.
void DtNetStatsMonitor::fomReport() {
  if (!myTreesSent) {
    createSerializedTreesAndSend();
    sendCurrentAttributeAndParameterValues();
    myTreesSent = true;
  } else {
    sendAttributeParameterState();
  }
}

// Flattens both class trees into parallel lists of handle, parent and name, from which the
// receiver can rebuild them.
void DtNetStatsMonitor::createSerializedTreesAndSend() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  if (!f || !client) return;
  std::vector<unsigned int> oh, op, ih, ip;
  std::vector<DtString> on, in;
  oh.reserve(f->numClasses());
  ih.reserve(f->numInteractions());
  if (DtObjectClassInfo* root = f->objectRootClass()) {
    unsigned int const r = static_cast<unsigned int>(root->handle());
    oh.push_back(r);
    // The root is entered as its own parent. With root 1, its child 2 and grandchild 3, the
    // handles are 1, 2, 3 and the parents 1, 1, 2.
    op.push_back(r);
    on.push_back(root->name());
    recursivelyAddObjects(root->subclasses(), r, oh, op, on);
  }
  // Either tree may lack a root; its lists are then sent empty.
  if (DtInteractionClassInfo* root = f->interactionRootClass()) {
    unsigned int const r = static_cast<unsigned int>(root->handle());
    ih.push_back(r);
    ip.push_back(r);
    in.push_back(root->name());
    recursivelyAddInteractions(root->subclasses(), r, ih, ip, in);
  }
  client->sendFomTreeData(oh, op, on, ih, ip, in);
}

// Adds a class before its subclasses, so a parent's handle always precedes those of its children
// in the list.
void DtNetStatsMonitor::recursivelyAddObjects(std::vector<DtObjectClassInfo*> const& subclasses, unsigned int parent,
                                              std::vector<unsigned int>& handles, std::vector<unsigned int>& parents,
                                              std::vector<DtString>& names) {
  for (DtObjectClassInfo* c : subclasses) {
    // Skipping an unknown class skips everything below it as well, so no entry refers to a parent
    // that is not listed.
    if (!c || c->isUnknown()) continue;
    unsigned int const h = static_cast<unsigned int>(c->handle());
    handles.push_back(h);
    parents.push_back(parent);
    names.push_back(getNameFromObject(c));
    if (!c->subclasses().empty()) recursivelyAddObjects(c->subclasses(), h, handles, parents, names);
  }
}

// The same walk for interaction classes, in the same order.
void DtNetStatsMonitor::recursivelyAddInteractions(std::vector<DtInteractionClassInfo*> const& subclasses,
                                                   unsigned int parent, std::vector<unsigned int>& handles,
                                                   std::vector<unsigned int>& parents, std::vector<DtString>& names) {
  for (DtInteractionClassInfo* c : subclasses) {
    if (!c || c->isUnknown()) continue;
    unsigned int const h = static_cast<unsigned int>(c->handle());
    handles.push_back(h);
    parents.push_back(parent);
    names.push_back(getNameFromInteraction(c));
    if (!c->subclasses().empty()) recursivelyAddInteractions(c->subclasses(), h, handles, parents, names);
  }
}

// Names go first, since the state messages identify attributes and parameters by handle alone.
void DtNetStatsMonitor::sendCurrentAttributeAndParameterValues() {
  sendAttributeNames();
  sendParameterNames();
  sendInitAttrState();
  sendInitParamState();
}

// Names of attributes or parameters: each listed once, at the highest class that has one of that name.
struct DtNetStatsMonitor::DtNameLists {
  // Two groups of different length: classPerElement, elements and names have one entry per
  // attribute or parameter, while parents and classes have one per class.
  std::vector<unsigned int> classPerElement, elements, parents, classes;
  std::vector<DtString> names;
};

// Publication state of attributes or parameters and of their classes.
struct DtNetStatsMonitor::DtStateLists {
  // Here too classPerElement and elements count attributes or parameters, and classes counts
  // classes, in step with classPublishes and classSubscribes.
  std::vector<unsigned int> classPerElement, elements, classes;
  std::vector<bool> publishes, subscribes, classPublishes, classSubscribes;
  // Filled only when the monitor is set to include transports or orders, otherwise empty.
  std::vector<QORRti::DtTransportType> transports;
  std::vector<QORRti::DtOrderType> orders;

  // The initial flag tells a complete state from a report of changed classes.
  void send(DtStewardLrcClient& client, DtAssistantHandleType type, bool initial) const {
    client.sendNetStatsFomAttrParamUpdate(type, initial, classPerElement, elements, publishes, subscribes, transports,
                                          orders, classPublishes, classSubscribes, classes);
  }
};

namespace {
std::string key(DtString const& s) { return s.c_str(); }
}  // namespace

// Lists the attributes a class adds to those above it. If the root has A, a child A and B, and its
// child A, B and C, then B is listed at the child and C at the grandchild.
void DtNetStatsMonitor::recursivelyAddAttributesNames(std::vector<DtObjectClassInfo*> const& subclasses,
                                                      DtNameLists& out, std::set<std::string> above,
                                                      unsigned int parent) {
  for (DtObjectClassInfo* c : subclasses) {
    if (!c || c->isUnknown()) continue;
    unsigned int const h = static_cast<unsigned int>(c->handle());
    out.classes.push_back(h);
    out.parents.push_back(parent);
    // Kept apart from the inherited names, so that siblings do not affect each other: two sister
    // classes that each add X both list it.
    std::set<std::string> own;
    for (DtAttrInfo const& a : c->attrs()) {
      if (above.count(key(a.name()))) continue;
      out.classPerElement.push_back(h);
      out.elements.push_back(static_cast<unsigned int>(a.handle()));
      out.names.push_back(a.name());
      own.insert(key(a.name()));
    }
    // The larger set is built only when there are subclasses to use it. They get their own copy,
    // and the one used in this loop stays as it was.
    if (!c->subclasses().empty()) {
      std::set<std::string> joined = above;
      joined.insert(own.begin(), own.end());
      recursivelyAddAttributesNames(c->subclasses(), out, joined, h);
    }
  }
}

// The same rule for parameters. Every known class is listed among the classes, even one that adds
// no parameter.
void DtNetStatsMonitor::recursivelyAddParametersNames(std::vector<DtInteractionClassInfo*> const& subclasses,
                                                      DtNameLists& out, std::set<std::string> above,
                                                      unsigned int parent) {
  for (DtInteractionClassInfo* c : subclasses) {
    if (!c || c->isUnknown()) continue;
    unsigned int const h = static_cast<unsigned int>(c->handle());
    out.classes.push_back(h);
    out.parents.push_back(parent);
    std::set<std::string> own;
    for (DtParamInfo const& p : c->params()) {
      // A name already listed higher up is not repeated for this class.
      if (above.count(key(p.name()))) continue;
      out.classPerElement.push_back(h);
      out.elements.push_back(static_cast<unsigned int>(p.handle()));
      out.names.push_back(p.name());
      own.insert(key(p.name()));
    }
    if (!c->subclasses().empty()) {
      std::set<std::string> joined = above;
      joined.insert(own.begin(), own.end());
      recursivelyAddParametersNames(c->subclasses(), out, joined, h);
    }
  }
}

// Adds every attribute the class holds, including names listed higher up, because each class has a
// publication state of its own for them.
void DtNetStatsMonitor::addObjectClassState(DtObjectClassInfo const& c, DtStateLists& out) const {
  unsigned int const h = static_cast<unsigned int>(c.handle());
  bool anyPub = false, anySub = false;
  for (DtAttrInfo const& a : c.attrs()) {
    out.classPerElement.push_back(h);
    out.elements.push_back(static_cast<unsigned int>(a.handle()));
    out.publishes.push_back(a.published());
    out.subscribes.push_back(a.subscribed());
    // Transports are added for every attribute or for none, so the list matches the elements or is
    // empty.
    if (myIncludeTransports) out.transports.push_back(a.transport());
    if (myIncludeOrders) out.orders.push_back(a.order());
    anyPub = anyPub || a.published();
    anySub = anySub || a.subscribed();
  }
  // A class counts as published or subscribed when at least one attribute is. Without attributes
  // both are false.
  out.classPublishes.push_back(anyPub);
  out.classSubscribes.push_back(anySub);
  out.classes.push_back(h);
}

// Publication belongs to the interaction class and not to its parameters, so the lists publishes
// and subscribes get no entries here.
void DtNetStatsMonitor::addInteractionClassState(DtInteractionClassInfo const& c, DtStateLists& out) const {
  unsigned int const h = static_cast<unsigned int>(c.handle());
  for (DtParamInfo const& p : c.params()) {
    out.classPerElement.push_back(h);
    out.elements.push_back(static_cast<unsigned int>(p.handle()));
    // Transport and order are also the class's and are repeated for each parameter.
    if (myIncludeTransports) out.transports.push_back(c.transport());
    if (myIncludeOrders) out.orders.push_back(c.order());
  }
  out.classPublishes.push_back(c.published());
  // A class without parameters still gets its entries here, so its state is reported.
  out.classSubscribes.push_back(c.subscribed() != 0);
  out.classes.push_back(h);
}

// Adds a class, then its subclasses. An unknown class is left out together with its branch.
void DtNetStatsMonitor::recursivelyAddAttrInitState(std::vector<DtObjectClassInfo*> const& subclasses,
                                                    DtStateLists& out) {
  for (DtObjectClassInfo* c : subclasses) {
    if (!c || c->isUnknown()) continue;
    addObjectClassState(*c, out);
    if (!c->subclasses().empty()) recursivelyAddAttrInitState(c->subclasses(), out);
  }
}

// The same walk for interaction classes.
void DtNetStatsMonitor::recursivelyAddParamInitState(std::vector<DtInteractionClassInfo*> const& subclasses,
                                                     DtStateLists& out) {
  for (DtInteractionClassInfo* c : subclasses) {
    if (!c || c->isUnknown()) continue;
    addInteractionClassState(*c, out);
    if (!c->subclasses().empty()) recursivelyAddParamInitState(c->subclasses(), out);
  }
}

// The root is handled here and not in the recursion, because its names start the set of inherited
// ones and it has no parent above it.
void DtNetStatsMonitor::sendAttributeNames() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  DtObjectClassInfo* root = f ? f->objectRootClass() : nullptr;
  if (!root || !client) return;
  DtNameLists out;
  unsigned int const r = static_cast<unsigned int>(root->handle());
  std::set<std::string> above;
  for (DtAttrInfo const& a : root->attrs()) {
    out.classPerElement.push_back(r);
    out.elements.push_back(static_cast<unsigned int>(a.handle()));
    out.names.push_back(a.name());
    above.insert(key(a.name()));
  }
  out.classes.push_back(r);
  // The root stands as its own parent, as in the class trees.
  out.parents.push_back(r);
  recursivelyAddAttributesNames(root->subclasses(), out, above, r);
  client->sendNetStatsAttrStringUpdate(out.classPerElement, out.elements, out.names, out.parents, out.classes);
}

// As for attributes, the parameters of the root are listed first, and the classes below add only
// new names.
void DtNetStatsMonitor::sendParameterNames() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  DtInteractionClassInfo* root = f ? f->interactionRootClass() : nullptr;
  if (!root || !client) return;
  DtNameLists out;
  unsigned int const r = static_cast<unsigned int>(root->handle());
  std::set<std::string> above;
  for (DtParamInfo const& p : root->params()) {
    out.classPerElement.push_back(r);
    out.elements.push_back(static_cast<unsigned int>(p.handle()));
    out.names.push_back(p.name());
    above.insert(key(p.name()));
  }
  out.classes.push_back(r);
  out.parents.push_back(r);
  recursivelyAddParametersNames(root->subclasses(), out, above, r);
  client->sendNetStatsParamStringUpdate(out.classPerElement, out.elements, out.names, out.parents, out.classes);
}

// Sends the state of the whole object class tree, root first, marked as initial.
void DtNetStatsMonitor::sendInitAttrState() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  DtObjectClassInfo* root = f ? f->objectRootClass() : nullptr;
  if (!root || !client) return;
  DtStateLists s;
  addObjectClassState(*root, s);
  recursivelyAddAttrInitState(root->subclasses(), s);
  s.send(*client, AssistantAttributeHandle, true);
}

// The interaction side of the initial state. Its element lists hold parameters, which the handle
// type tells the receiver.
void DtNetStatsMonitor::sendInitParamState() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  DtInteractionClassInfo* root = f ? f->interactionRootClass() : nullptr;
  if (!root || !client) return;
  DtStateLists s;
  addInteractionClassState(*root, s);
  recursivelyAddParamInitState(root->subclasses(), s);
  s.send(*client, AssistantParameterHandle, true);
}

// Sends a message only for the side that has changes. The record is reset after both were sent,
// since each sender reads its set of changed classes from it.
void DtNetStatsMonitor::sendAttributeParameterState() {
  if (!myTraffic.changedObjectClasses.empty()) sendAttributeState();
  if (!myTraffic.changedInteractionClasses.empty()) sendParameterState();
  myTraffic.resetFomStats();
}

// Reports each changed class with all its current attributes, not only those that changed, so the
// receiver can replace what it holds for that class.
void DtNetStatsMonitor::sendAttributeState() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  if (!f || !client) return;
  DtStateLists s;
  for (std::uint32_t h : myTraffic.changedObjectClasses) {
    DtObjectClassInfo* c = f->classByHandle(h);
    // Handles the FOM does not know, or knows only as an unknown class, are left out.
    if (c && !c->isUnknown()) addObjectClassState(*c, s);
  }
  s.send(*client, AssistantAttributeHandle, false);
}

// The same for changed interaction classes, whose parameters are sent along with the class state.
void DtNetStatsMonitor::sendParameterState() {
  DtFomClassMgr* f = fom();
  DtStewardLrcClient* client = reportClient();
  if (!f || !client) return;
  DtStateLists s;
  for (std::uint32_t h : myTraffic.changedInteractionClasses) {
    DtInteractionClassInfo* c = f->interactionByHandle(h);
    if (c && !c->isUnknown()) addInteractionClassState(*c, s);
  }
  // Marked as not initial: classes absent from this message have not changed.
  s.send(*client, AssistantParameterHandle, false);
}
