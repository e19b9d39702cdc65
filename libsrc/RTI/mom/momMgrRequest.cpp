// The MOM manager's answers to the request interactions a managing federate sends: each reads what is asked
// through the inspector and sends its report(s) from this federate, in its MOM region. The synchronization
// point requests cannot be answered here: they go as a query to the federation executive, which sends the
// reports.
#include <QOR/qzutil/qzInetAddr.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <memory>
#include <string>

#include "DtToWString.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "momHandleList.h"
#include "momInspector.h"
#include "momInterCbMgr.h"
#include "momManager.h"
#if defined(QOR_LRC_13)
#include "momNames13.h"
#endif
#include "momObjectInfo.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "repFedFomModData.h"
#include "repFomModData.h"
#include "repIntPub.h"
#include "repIntRecv.h"
#include "repIntSent.h"
#include "repIntSub.h"
#include "repMimData.h"
#include "repObjInfo.h"
#include "repObjOwned.h"
#include "repObjPub.h"
#include "repObjRefl.h"
#include "repObjSub.h"
#include "repObjUpd.h"
#include "repRefRecv.h"
#include "repUpdSent.h"
#include "reqFedFomModData.h"
#include "reqFomModData.h"
#include "reqIntRec.h"
#include "reqIntSent.h"
#include "reqMimData.h"
#include "reqObjInfo.h"
#include "reqObjOwned.h"
#include "reqObjRef.h"
#include "reqObjUpd.h"
#include "reqPub.h"
#include "reqRefRec.h"
#include "reqSub.h"
#include "reqSyncPointStatus.h"
#include "reqSyncPoints.h"
#include "reqUpdSent.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "syncPointTypes.h"
#include "tallyList.h"

namespace {

#if defined(QOR_LRC_13)
// The class name is turned into its HLA 1.3 form before it is logged, so the trace shows the same
// names that failedSend uses for this build.
void logReceived(char const* className) { QORRti::DtVerbose("RTI MOM: Received %s\n", DtMomName13(className)); }
#else
void logReceived(char const* className) { QORRti::DtVerbose("RTI MOM: Received %s\n", className); }
#endif

// The report classes of the synchronization point requests and their parameters; the 1516-2000 MOM files them
// among the federate's reports.
#if defined(QOR_LRC_1516)
char const* const theSyncPointsReport =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPoints";
// querySyncPoints looks these names up in the FOM and returns without a word when one is not
// found, so a name from the wrong branch would leave every synchronization point request
// unanswered.
char const* const theSyncPointStatusReport =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPointStatus";
#else
// Outside the 1516-2000 build the two reports sit under HLAfederation instead of HLAfederate. The
// handle found under this name travels in the query, so it decides the class the answer is sent
// as.
char const* const theSyncPointsReport =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPoints";
char const* const theSyncPointStatusReport =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPointStatus";
#endif

}  // namespace

// ---- registration ----------------------------------------------------------------------------------------------

void DtMomMgr::addRequestHandlers() {
  // Without a callback manager nothing is registered and no request reaches this manager; that is
  // not treated as an error.
  DtMomInterCbMgr* callbacks = interCbMgr();
  if (!callbacks) return;
  // In the order of the factory's table; a class the FOM lacks gets no callback (addCallback does nothing for it).
  using M = DtMomMgr;
  // Each request class is given a static entry and this manager as its untyped argument. The entry
  // and the member that does the work share a name, and the function type addCallback expects
  // selects the two-argument static overload. The pointer must still refer to a live DtMomMgr
  // whenever an entry runs.
  DtRequestPublicationsInteraction::addCallback(callbacks, &M::processRequestPublicationsInteraction, this);
  DtRequestSubscriptionsInteraction::addCallback(callbacks, &M::processRequestSubscriptionsInteraction, this);
  DtRequestObjectsOwnedInteraction::addCallback(callbacks, &M::processRequestObjectsOwnedInteraction, this);
  DtRequestObjectsUpdatedInteraction::addCallback(callbacks, &M::processRequestObjectsUpdatedInteraction, this);
  DtRequestObjectsReflectedInteraction::addCallback(callbacks, &M::processRequestObjectsReflectedInteraction, this);
  DtRequestUpdatesSentInteraction::addCallback(callbacks, &M::processRequestUpdatesSentInteraction, this);
  DtRequestInteractionsSentInteraction::addCallback(callbacks, &M::processRequestInteractionsSentInteraction, this);
  DtRequestReflectionsReceivedInteraction::addCallback(callbacks, &M::processRequestReflectionsReceivedInteraction,
                                                       this);
  DtRequestInteractionsReceivedInteraction::addCallback(callbacks, &M::processRequestInteractionsReceivedInteraction,
                                                        this);
  DtRequestObjectInformationInteraction::addCallback(callbacks, &M::processRequestObjectInformationInteraction, this);
  DtRequestSyncPointsInteraction::addCallback(callbacks, &M::processRequestSyncPointsInteraction, this);
  DtRequestSyncPointStatusInteraction::addCallback(callbacks, &M::processRequestSyncPointStatusInteraction, this);
#if !defined(QOR_LRC_1516)
  // The 1516-2000 MOM has no FOM modules and no MIM to report.
  DtRequestFomModuleDataInteraction::addCallback(callbacks, &M::processRequestFomModuleDataInteraction, this);
  DtRequestFederationFomModuleDataInteraction::addCallback(callbacks,
                                                           &M::processRequestFederationFomModuleDataInteraction, this);
  DtRequestMimDataInteraction::addCallback(callbacks, &M::processRequestMimDataInteraction, this);
#endif
}

// ---- the static entries ------------------------------------------------------------------------------------

void DtMomMgr::processRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& r, void* self) {
  // The registration passed a DtMomMgr pointer as void*, so the cast back must name exactly that
  // type; registering a pointer to another base or derived type here would be undefined behaviour.
  // The call has one argument and therefore picks the member overload, not this static one again.
  // The entries below work the same way.
  static_cast<DtMomMgr*>(self)->processRequestUpdatesSentInteraction(r);
}
void DtMomMgr::processRequestPublicationsInteraction(DtRequestPublicationsInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestPublicationsInteraction(r);
}
void DtMomMgr::processRequestReflectionsReceivedInteraction(DtRequestReflectionsReceivedInteraction const& r,
                                                            void* self) {
  static_cast<DtMomMgr*>(self)->processRequestReflectionsReceivedInteraction(r);
}
void DtMomMgr::processRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestObjectsOwnedInteraction(r);
}
void DtMomMgr::processRequestInteractionsSentInteraction(DtRequestInteractionsSentInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestInteractionsSentInteraction(r);
}
void DtMomMgr::processRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestObjectsUpdatedInteraction(r);
}
void DtMomMgr::processRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestSubscriptionsInteraction(r);
}
void DtMomMgr::processRequestObjectInformationInteraction(DtRequestObjectInformationInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestObjectInformationInteraction(r);
}
void DtMomMgr::processRequestInteractionsReceivedInteraction(DtRequestInteractionsReceivedInteraction const& r,
                                                             void* self) {
  static_cast<DtMomMgr*>(self)->processRequestInteractionsReceivedInteraction(r);
}
void DtMomMgr::processRequestObjectsReflectedInteraction(DtRequestObjectsReflectedInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestObjectsReflectedInteraction(r);
}
void DtMomMgr::processRequestSyncPointStatusInteraction(DtRequestSyncPointStatusInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestSyncPointStatusInteraction(r);
}
void DtMomMgr::processRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestSyncPointsInteraction(r);
}
#if !defined(QOR_LRC_1516)
// These three entries are compiled under the same condition as their registrations in
// addRequestHandlers and their members further down; the three places have to change together.
void DtMomMgr::processRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestFomModuleDataInteraction(r);
}
void DtMomMgr::processRequestFederationFomModuleDataInteraction(DtRequestFederationFomModuleDataInteraction const& r,
                                                                void* self) {
  static_cast<DtMomMgr*>(self)->processRequestFederationFomModuleDataInteraction(r);
}
void DtMomMgr::processRequestMimDataInteraction(DtRequestMimDataInteraction const& r, void* self) {
  static_cast<DtMomMgr*>(self)->processRequestMimDataInteraction(r);
}
#endif

// ---- counts ------------------------------------------------------------------------------------------------

namespace {

// Handle 0 stands for having no connection. This overload takes the connection directly, so the
// handlers can pass connectMgr() without testing it first.
unsigned long ownHandle(DtConnectionMgr* connection) { return connection ? connection->fedHandle() : 0; }

}  // namespace

// One request is answered by two reports, one for each transport type, so a requester has the full
// count only after both have come. A kind of transport with nothing sent still gets its report.
void DtMomMgr::processRequestInteractionsSentInteraction(DtRequestInteractionsSentInteraction const& request) {
  // Requests are dropped silently until the federate is joined and an inspector exists, since the
  // inspector is the source of the numbers. The other handlers that read from the inspector start
  // with the same test.
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  // Reliable first, then best effort.
  for (QORRti::DtTransportType const t : {QORRti::DtReliable, QORRti::DtBestEffort}) {
    // A new report is built for each pass, so the counts of the reliable pass cannot run into
    // those of the best effort pass.
    DtReportInteractionsSentInteraction report;
    // The inspector writes straight into the count list the report owns, so there is no separate
    // list to copy over. The transport given here and the one set on the next line must be the
    // same, or the counts would be labelled with the wrong type.
    inspector()->getInteractionsSent(t, report.interactionCounts());
    report.setTransportationType(t);
    report.setFederateHandle(ownHandle(connectMgr()));
    // A send that fails inside sendInteraction is only warned about, so the loop goes on to the
    // second report. An encoding failure is thrown from there instead, and as this is not
    // sendOwnReport it leaves the handler and the remaining report is not sent.
    sendInteraction(&report, federateRegion());
  }
}

// Works as the handler for sent interactions does, with two reports in the same order, but takes
// the inspector's tally of what was received.
void DtMomMgr::processRequestInteractionsReceivedInteraction(DtRequestInteractionsReceivedInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  for (QORRti::DtTransportType const t : {QORRti::DtReliable, QORRti::DtBestEffort}) {
    DtReportInteractionsReceivedInteraction report;
    inspector()->getInteractionsReceived(t, report.interactionCounts());
    report.setTransportationType(t);
    report.setFederateHandle(ownHandle(connectMgr()));
    sendInteraction(&report, federateRegion());
  }
}

void DtMomMgr::processRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  // The two reports leave in the opposite order to the three other handlers that split by
  // transport. The transport type set in each report is what tells them apart, not their position.
  logReceived(request.name());
  // Best effort first, then reliable.
  for (QORRti::DtTransportType const t : {QORRti::DtBestEffort, QORRti::DtReliable}) {
    DtReportUpdatesSentInteraction report;
    // The transport asked for and the transport written into the report come from the same loop
    // variable, which keeps counts and label together.
    inspector()->getUpdateAttributesSent(t, report.updateCounts());
    report.setTransportationType(t);
    report.setFederateHandle(ownHandle(connectMgr()));
    sendInteraction(&report, federateRegion());
  }
}

void DtMomMgr::processRequestReflectionsReceivedInteraction(DtRequestReflectionsReceivedInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  for (QORRti::DtTransportType const t : {QORRti::DtReliable, QORRti::DtBestEffort}) {
    DtReportReflectionsReceivedInteraction report;
    // The counts are of reflections delivered to this federate by the given transport; as with
    // updates, the report's own list is filled in place.
    inspector()->getReflectAttributesReceived(t, report.reflectCounts());
    report.setTransportationType(t);
    report.setFederateHandle(ownHandle(connectMgr()));
    sendInteraction(&report, federateRegion());
  }
}

// Object counts are not split by transport, so a single report answers the request. The handlers
// for objects updated and reflected follow the same pattern and differ only in the tally they
// read.
void DtMomMgr::processRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  DtReportObjectsOwnedInteraction report;
  inspector()->getObjectsOwned(report.objectCounts());
  report.setFederateHandle(ownHandle(connectMgr()));
  sendInteraction(&report, federateRegion());
}

void DtMomMgr::processRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  DtReportObjectsUpdatedInteraction report;
  // The list is filled before the send because sendInteraction encodes the parameters at that
  // moment; anything set afterwards would not go out.
  inspector()->getObjectsUpdated(report.objectCounts());
  report.setFederateHandle(ownHandle(connectMgr()));
  sendInteraction(&report, federateRegion());
}

void DtMomMgr::processRequestObjectsReflectedInteraction(DtRequestObjectsReflectedInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  DtReportObjectsReflectedInteraction report;
  // Nothing is checked for an empty tally: the report goes out all the same, so the requester can
  // tell no reflected objects from no answer.
  inspector()->getObjectsReflected(report.objectCounts());
  report.setFederateHandle(ownHandle(connectMgr()));
  sendInteraction(&report, federateRegion());
}

// ---- declarations ------------------------------------------------------------------------------------------

void DtMomMgr::processRequestPublicationsInteraction(DtRequestPublicationsInteraction const& request) {
  // The answer is one report for each published object class, then one for all interaction classes
  // together. A federate publishing two object classes sends three reports, the first two both
  // carrying the count 2; one publishing none still sends two, the first with count 0.
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  // Read once and used for all the reports of this answer, so they name the same federate.
  unsigned long const me = ownHandle(connectMgr());
  {
    DtMomPublicationList list;
    inspector()->getObjectPublication(list);
    // The count goes into each report so that the requester knows how many belong to the answer.
    // It is taken before the loop; resetting an entry empties its pointer but does not shorten the
    // list.
    long const n = static_cast<long>(list.size());
    for (std::unique_ptr<DtAttributeHandleSet>& set : list) {
      DtReportObjectPublicationInteraction report;
      // The entries are dereferenced without a test, so the inspector must not put an empty
      // pointer in the list.
      report.setAttributeList(*set);
      report.setFederateHandle(me);
      report.setNumberOfClasses(n);
      report.setObjectClass(set->classHandle());
      sendInteraction(&report, federateRegion());
      // The set is released as soon as its report has been sent, so the sets of a large federate
      // are not all held to the end. It must stay after the send and after the last use of the
      // set.
      set.reset();
    }
    if (n == 0) {
      // The answer of a federate that publishes no object class: the count alone.
      DtReportObjectPublicationInteraction report;
      report.setFederateHandle(me);
      report.setNumberOfClasses(0);
      report.setObjectClass(0);
      sendInteraction(&report, federateRegion());
    }
  }
  // This report is sent whatever the object part found, and with an empty class list too, so it
  // also marks the end of the answer.
  DtReportInteractionPublicationInteraction report;
  DtMomHandleList classes;
  inspector()->getInteractionPublication(&classes);
  report.setInteractionClassList(classes);
  report.setFederateHandle(me);
  sendInteraction(&report, federateRegion());
}

void DtMomMgr::processRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& request) {
  // The order is as for publications: object class reports first, then one interaction report.
  // Here that last report holds two lists, the active and the passive subscriptions.
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  unsigned long const me = ownHandle(connectMgr());
  {
    DtMomSubscriptionList list;
    inspector()->getObjectSubscription(list);
    // One entry per class and kind of subscription (active, passive): what HLAnumberOfClasses counts.
    long const n = static_cast<long>(list.size());
    // A class can take two entries. With class A subscribed actively and class B both actively and
    // passively, n is 3 and three reports go out, two of them for B and told apart by the active
    // flag set below.
    for (std::unique_ptr<DtAttributeHandleSet>& set : list) {
      DtReportObjectSubscriptionInteraction report;
      report.setAttributeList(*set);
      report.setFederateHandle(me);
      report.setNumberOfClasses(n);
      report.setObjectClass(set->classHandle());
      report.setActive(set->active());
      // The rate comes from the FOM's record of the class, not from the subscription set. When
      // there is no FOM or no record for the handle, the parameter is left unset and the report is
      // still sent.
      if (DtObjectClassInfo const* record = fom() ? fom()->classByHandle(set->classHandle()) : nullptr)
        report.setMaxUpdateRate(QORRti::DtToWString(record->maxSubscribedRateName()));
      sendInteraction(&report, federateRegion());
      // As with publications, the set is given up only after the send, since the class handle and
      // the active flag are read from it above.
      set.reset();
    }
    // A federate without object subscriptions answers with count 0 and class 0, so that the
    // requester does not wait for reports that will not come. The active flag and the rate are
    // left unset because there is no subscription to describe.
    if (n == 0) {
      DtReportObjectSubscriptionInteraction report;
      report.setFederateHandle(me);
      report.setNumberOfClasses(0);
      report.setObjectClass(0);
      sendInteraction(&report, federateRegion());
    }
  }
  DtReportInteractionSubscriptionInteraction report;
  report.setFederateHandle(me);
  DtMomHandleList classes;
  // The second argument selects the kind: true gathers the active subscriptions, false the passive
  // ones.
  inspector()->getInteractionSubscription(&classes, true);
  report.setActiveList(classes);
  // The same list serves both calls. It is emptied in between so that no active class can be
  // reported as passive.
  classes.removeAll();
  inspector()->getInteractionSubscription(&classes, false);
  report.setPassiveList(classes);
  sendInteraction(&report, federateRegion());
}

// ---- object instance information ---------------------------------------------------------------------------

void DtMomMgr::processRequestObjectInformationInteraction(DtRequestObjectInformationInteraction const& request) {
  // Every federate that gets the request runs this, and the outcome depends on who it is. The
  // named federate answers if it knows the object. Otherwise the owner of the privilege to delete
  // answers in its place, and the rest stay silent.
  if (!isPostJoined() || !inspector()) return;
  unsigned long const me = ownHandle(connectMgr());
  unsigned long const target = request.federateHandle();
#if defined(QOR_LRC_13)
  // The HLA 1.3 request for federate 0 asks every federate.
  bool const named = target == me || target == 0;
#else
  // Only the federate whose handle is in the request takes the first branch; the others go on to
  // see whether they must answer for it.
  bool const named = target == me;
#endif
  if (named) {
    logReceived(request.name());
    DtMomObjectInfo info;
    // An object this federate does not know: no answer from it. The HLA 1.3 request names the object.
#if defined(QOR_LRC_13)
    if (!inspector()->getObjectInformation(info, request.objectInstanceText().c_str())) return;
#else
    // Returning here leaves the request open on purpose: the federate holding the privilege to
    // delete sees that this one has not discovered the object and sends the report through the
    // branch below.
    if (!inspector()->getObjectInformation(info, request.objectInstance())) return;
#endif
    DtReportObjectInformationInteraction report;
    // The known class is the one this federate discovered the object as, the registered class the
    // one it was created with. They differ when, say, the subscription is to a superclass of the
    // registered class.
    report.setKnownClass(info.knownClass());
    report.setOwnedAttributeList(info.owned());
    report.setRegisteredClass(info.actualClass());
    report.setObjectInstance(request.objectInstance());
#if defined(QOR_LRC_13)
    // The request of this build identifies the object by name, so the text has to be returned for
    // the requester to match the answer.
    report.setObjectInstanceText(request.objectInstanceText());
#endif
    // The handle is this federate's own and not the target of the request, which matters in the
    // HLA 1.3 build, where the target may be 0 and several federates answer.
    report.setFederateHandle(me);
    sendInteraction(&report, federateRegion());
    return;
  }
  // From here on the request is for another federate. A target that is not known gets no answer
  // from anyone by this path, and without the object manager ownership cannot be looked up.
  if (!knowsFederate(target) || !objMgr()) return;
  // The named federate has not discovered the object: its holder of the privilege to delete answers for it, with
  // the registered class alone.
#if defined(QOR_LRC_13)
  // The HLA 1.3 request names the object by its instance name, and the report gives the name back.
  DtRtiObject const* object = objMgr()->ownedObj(request.objectInstanceText().c_str());
  // This build logs the HLA 1.3 name as a literal, already in the form the log wants, so it does
  // not go through logReceived.
  char const* const requestName = "Manager.Federate.Request.RequestObjectInformation";
#else
  DtRtiObject const* object = objMgr()->ownedObj(static_cast<std::uint64_t>(request.objectInstance()));
  char const* const requestName = request.name();
#endif
  // Suppose federate 5 is asked about an object whose privilege to delete is held by federate 3.
  // If 5 has not discovered it, discoveredClass(5) is 0 and 3 answers. If 5 has, the value is not
  // 0 and 3 stays silent, because 5 sends its own report. An attribute has at most one owner in
  // HLA, so no two federates answer in this way.
  if (!object || !object->ownPriviledgeToDelete() || object->discoveredClass(target) != 0) return;
  QORRti::DtVerbose("RTI MOM: Processing %s for federate %d\n", requestName, static_cast<int>(target));
  // Known class and owned attributes are left unset, since the target has neither for an object it
  // has not discovered.
  DtReportObjectInformationInteraction report;
  report.setRegisteredClass(static_cast<unsigned long>(object->actualClassHandle()));
  report.setObjectInstance(request.objectInstance());
#if defined(QOR_LRC_13)
  report.setObjectInstanceText(request.objectInstanceText());
#endif
  // The report carries the handle of the federate asked about, not that of the sender. With the
  // handles above, federate 3 sends a report that names federate 5.
  report.setFederateHandle(target);
  sendInteraction(&report, federateRegion());
}

// ---- synchronization points --------------------------------------------------------------------------------

void DtMomMgr::querySyncPoints(char const* reportClass, unsigned int kind, char const* first, char const* second) {
  // Turns the names into handles of this federate's FOM and sends them to the executive, which can
  // then build the report without looking names up. Nothing comes back to the caller, and a
  // request that cannot be resolved or sent is dropped without a message.
  DtFomClassMgr* classes = fom();
  DtConnectionMgr* connection = connectMgr();
  if (!classes || !connection) return;
  DtInteractionClassInfo* report = classes->interactionByName(reportClass);
  // Without the report class nobody could read the answer.
  if (!report) return;
  // Parameter handles are looked up within this class, so the report's handle has to be known
  // first. A query with a single parameter carries 0 as its second handle.
  unsigned long const classHandle = report->handle();
  // The status query takes its federates parameter before the name that it carries first.
  unsigned long const secondHandle = second ? classes->paramHandle(second, classHandle, true) : 0;
  unsigned long const firstHandle = classes->paramHandle(first, classHandle, true);
  // The cast is unchecked and relies on the kind asked of create being the one for
  // DtSyncPointQueryMsg; the two have to be changed together. All tests that can end the method
  // early for lack of a class come before this point, so no created message is left behind.
  auto* query = static_cast<DtSyncPointQueryMsg*>(connection->create(DtSyncPointQueryMsgKind));
  if (!query) return;
  query->set(kind, classHandle, firstHandle, secondHandle);
  // The message is handed over with this call and must not be used after it.
  connection->sendStampedAndDelete(query, connection->internalTransportType(),
                                   QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtMomMgr::processRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& request) {
  // There is no test of the inspector, unlike in the other handlers, because the answer does not
  // come from this federate's own state.
  if (!isPostJoined()) return;
  logReceived(request.name());
  // A list of labels needs one parameter only, so there is no second name and the query goes out
  // with 0 in its place.
  querySyncPoints(theSyncPointsReport, DtSyncPointQueryLabels, "HLAsyncPoints", nullptr);
}

void DtMomMgr::processRequestSyncPointStatusInteraction(DtRequestSyncPointStatusInteraction const& request) {
  if (!isPostJoined()) return;
  logReceived(request.name());
  // The argument order matters: the name parameter becomes the first handle of the query and the
  // federates parameter the second, and they are sent in that order.
  querySyncPoints(theSyncPointStatusReport, DtSyncPointQueryStatus, "HLAsyncPointName", "HLAsyncPointFederates");
}

#if !defined(QOR_LRC_1516)
// ---- object model data -------------------------------------------------------------------------------------
//
// Every text comes from what this federate holds in memory: the modules the federation was created and joined
// with, as the federate read or received them at its join. Nothing of a request names a file that is opened.

void DtMomMgr::processRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  // The text starts empty and is reported as it stands after the call, whose result is not tested.
  // That is how an unknown module yields a report with empty data and not silence.
  std::wstring text;
  // A module this federate did not give at its join: empty data, the indicator as asked.
  inspector()->getFederateFomModuleData(text, request.fomModuleIndicator());
  DtReportFomModuleDataInteraction report;
  // The indicator is given back unchanged so that a requester asking for several modules can tell
  // which answer is which.
  report.setFomModuleIndicator(request.fomModuleIndicator());
  report.setFomModuleData(text);
  report.setFederateHandle(ownHandle(connectMgr()));
  sendInteraction(&report, federateRegion());
}

// The federation-level requests name no federate: every joined federate holds the same modules and answers, and
// its report, like the MIM's federation classes, names no federate either.
void DtMomMgr::processRequestFederationFomModuleDataInteraction(
    DtRequestFederationFomModuleDataInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  std::wstring text;
  // The indicator here selects among the modules of the whole federation, where the handler above
  // looks only at those this federate brought with it.
  inspector()->getFederationFomModuleData(text, request.fomModuleIndicator());
  // As every joined federate answers, the requester can get the same module several times, and
  // nothing in the report's parameters tells the senders apart.
  DtReportFederationFomModuleDataInteraction report;
  report.setFomModuleIndicator(request.fomModuleIndicator());
  report.setFomModuleData(text);
  sendInteraction(&report, federateRegion());
}

void DtMomMgr::processRequestMimDataInteraction(DtRequestMimDataInteraction const& request) {
  if (!isPostJoined() || !inspector()) return;
  logReceived(request.name());
  std::wstring text;
  // The request has no indicator to pass on, so the text is the whole answer, and the report
  // carries that one parameter alone.
  inspector()->getMimData(text);
  DtReportMimDataInteraction report;
  report.setMimData(text);
  sendInteraction(&report, federateRegion());
}
#endif
