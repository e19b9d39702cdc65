/*
 * Answers the MOM's questions about the local federate by reading the managers reached through
 * DtManagerHost. Each getter fetches its manager anew and falls back to 0, false, empty text or an
 * untouched output when one is absent, so an inspector works without a manager. Per-class counts
 * come from walking the FOM by handle, either into a tally list or into one sum. Publications and
 * subscriptions come from the same kind of walk. Most getters only read, but getGrantedTime() and
 * getAdvancingTime() also reset what they return.
 */
#include "momInspector.h"

#include <QOR/rtisupport/hostInterfaces.h>

#include "DtToWString.h"
#include "attrInfo.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momManager.h"
#include "momObjectInfo.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgQueue.h"
#include "rtiObject.h"
#include "tallyList.h"
#include "timeMgr.h"

namespace {
// The class the latency test adds to every FOM: engine traffic, never a declaration of the federate.
char const* const theLatencyTestClass = "---testLatency";

// Returned by reference when there is no manager. It has static storage, so the reference outlives
// the call, which a temporary would not.
QORRti::DtString const theNoText;
std::vector<std::wstring> const theNoNames;

bool isLatencyTest(DtInteractionClassInfo const& record) { return record.isName(theLatencyTestClass); }

// Visits handles 0 to n - 1 and skips those without a record. Classes whose tally is zero are left
// out: tallies 0, 7 and 3 for handles 0, 1 and 2 give the entries (1, 7) and (2, 3). The read
// function picks which counter is taken.
template <typename Read>
void tallyObjectClasses(DtFomClassMgr* fom, DtMomTallyList& list, Read const& read) {
  if (!fom) return;
  unsigned long const n = fom->numClasses();
  for (unsigned long h = 0; h < n; ++h) {
    DtObjectClassInfo* record = fom->classByHandle(h);
    if (!record) continue;
    std::uint64_t const tally = read(*record);
    if (tally != 0) list.append(static_cast<unsigned long>(record->handle()), static_cast<long>(tally));
  }
}

// Adds in 64 bits and narrows once at the end. Zero tallies need no test here, since they do not
// change the sum.
template <typename Read>
unsigned long sumObjectClasses(DtFomClassMgr* fom, Read const& read) {
  if (!fom) return 0;
  std::uint64_t sum = 0;
  unsigned long const n = fom->numClasses();
  for (unsigned long h = 0; h < n; ++h)
    if (DtObjectClassInfo* record = fom->classByHandle(h)) sum += read(*record);
  return static_cast<unsigned long>(sum);
}

// The same walk over the interaction classes, whose handles are counted and looked up separately
// from the object classes.
template <typename Read>
void tallyInteractionClasses(DtFomClassMgr* fom, DtMomTallyList& list, Read const& read) {
  if (!fom) return;
  unsigned long const n = fom->numInteractions();
  for (unsigned long h = 0; h < n; ++h) {
    DtInteractionClassInfo* record = fom->interactionByHandle(h);
    if (!record) continue;
    std::uint64_t const tally = read(*record);
    if (tally != 0) list.append(static_cast<unsigned long>(record->handle()), static_cast<long>(tally));
  }
}

template <typename Read>
unsigned long sumInteractionClasses(DtFomClassMgr* fom, Read const& read) {
  if (!fom) return 0;
  std::uint64_t sum = 0;
  unsigned long const n = fom->numInteractions();
  for (unsigned long h = 0; h < n; ++h)
    if (DtInteractionClassInfo* record = fom->interactionByHandle(h)) sum += read(*record);
  return static_cast<unsigned long>(sum);
}
}  // namespace

#if defined(QOR_LRC_1516)
// Chosen when the library is built, by the same macro that selects the 1516-2000 code.
char const* const DtMomInspector::theRtiVersion = "QOR RTI 4.6.1 HLA 1516-2000";
#else
char const* const DtMomInspector::theRtiVersion = "QOR RTI 4.6.1 HLA 1516-2010";
#endif

// The manager pointer may be null and is not deleted here, so a manager that is given must outlive
// the inspector. The host name is read once, at construction, and is available without a manager.
DtMomInspector::DtMomInspector(DtManagerHost* manager) : federateMgr(manager) { DtGetLocalHostName(federateHost); }

DtMomInspector::~DtMomInspector() = default;

// The const and non-const accessors below repeat one pattern: ask the manager on each call and
// pass null on if there is none. Nothing is cached, so a manager that appears or changes later is
// seen by the next getter.
DtFomClassMgr* DtMomInspector::fom() { return fedMgr() ? fedMgr()->fom() : nullptr; }
DtFomClassMgr const* DtMomInspector::fom() const { return fedMgr() ? fedMgr()->fom() : nullptr; }
DtManagerHost* DtMomInspector::fedMgr() { return federateMgr; }
DtManagerHost const* DtMomInspector::fedMgr() const { return federateMgr; }
DtObjectMgr* DtMomInspector::objMgr() { return fedMgr() ? fedMgr()->objMgr() : nullptr; }
DtObjectMgr const* DtMomInspector::objMgr() const { return fedMgr() ? fedMgr()->objMgr() : nullptr; }
DtInteractionMgr* DtMomInspector::interMgr() { return fedMgr() ? fedMgr()->interMgr() : nullptr; }
DtInteractionMgr const* DtMomInspector::interMgr() const { return fedMgr() ? fedMgr()->interMgr() : nullptr; }
DtMomMgr* DtMomInspector::momMgr() { return fedMgr() ? fedMgr()->momMgr() : nullptr; }
DtMomMgr const* DtMomInspector::momMgr() const { return fedMgr() ? fedMgr()->momMgr() : nullptr; }
DtTimeMgr* DtMomInspector::timeMgr() { return fedMgr() ? fedMgr()->timeMgr() : nullptr; }
DtTimeMgr const* DtMomInspector::timeMgr() const { return fedMgr() ? fedMgr()->timeMgr() : nullptr; }
DtDataDistMgr* DtMomInspector::ddmMgr() { return fedMgr() ? fedMgr()->ddmMgr() : nullptr; }
DtDataDistMgr const* DtMomInspector::ddmMgr() const { return fedMgr() ? fedMgr()->ddmMgr() : nullptr; }

// 0 stands for the absence of a manager.
unsigned long DtMomInspector::getFederateHandle() { return fedMgr() ? fedMgr()->federateHandle() : 0; }
QORRti::DtString const& DtMomInspector::getFederateType() { return fedMgr() ? fedMgr()->fedType() : theNoText; }
QORRti::DtString const& DtMomInspector::getFederateName() { return fedMgr() ? fedMgr()->fedName() : theNoText; }
QORRti::DtString const& DtMomInspector::getFederateHost() { return federateHost; }
QORRti::DtString const& DtMomInspector::getRTIversion() {
  // Filled on the first call and kept as a member, so the returned reference stays good as long as
  // the inspector lives.
  if (rtiVersion.isEmpty()) rtiVersion = theRtiVersion;
  return rtiVersion;
}
QORRti::DtString const& DtMomInspector::getFEDid() { return fedMgr() ? fedMgr()->currentFedFileName() : theNoText; }

// Without a time manager a federate counts as neither constrained nor regulating.
bool DtMomInspector::getTimeConstrained() { return timeMgr() && timeMgr()->isTimeConstrained(); }
bool DtMomInspector::getTimeRegulating() { return timeMgr() && timeMgr()->isTimeRegulating(); }

bool DtMomInspector::getAsynchronousDelivery() {
  // The queue hangs off the connection, which hangs off the manager. Each link may be null, and
  // any gap reads as false.
  DtConnectionMgr* connection = fedMgr() ? fedMgr()->connectMgr() : nullptr;
  DtConstrainedMsgQueue* queue = connection ? connection->msgQueue() : nullptr;
  return queue && queue->asynchronous();
}

// The order of the tests decides when several flags are set. Begun is tested before initiated, so
// a save with both flags reports begun, and either save state hides a restore.
DtMomFederateStates DtMomInspector::getFederateState() {
  DtManagerHost* manager = fedMgr();
  if (!manager) return DtMomFederateActive;
  if (manager->saveBegun()) return DtMomFederateSaveBegun;
  if (manager->saveInitiated()) return DtMomFederateSaveInitiated;
  if (manager->restoreBegun()) return DtMomFederateRestoreBegun;
  return DtMomFederateActive;
}

DtMomTimeManagerStates DtMomInspector::getTimeManagerState() {
  // A missing time manager reads as granted, the state of a federate that is not advancing.
  return timeMgr() && timeMgr()->timeAdvancing() ? DtMomTimeAdvancing : DtMomTimeGranted;
}

// With no time manager the && stops before the query, so the caller's time is left as it was and
// the result is false. The three queries below work the same way.
bool DtMomInspector::getFederateTime(QORApi::LogicalTime& time) {
  return timeMgr() && timeMgr()->queryFederateTime(time, false);
}
bool DtMomInspector::getLookahead(QORApi::LogicalTimeInterval& interval) {
  return timeMgr() && timeMgr()->queryLookahead(interval, false);
}
bool DtMomInspector::getGALT(QORApi::LogicalTime& time) { return timeMgr() && timeMgr()->queryLBTS(time, false); }
bool DtMomInspector::getLITS(QORApi::LogicalTime& time) {
  return timeMgr() && timeMgr()->queryMinNextEventTime(time, false);
}

unsigned long DtMomInspector::getROlength() {
  DtConnectionMgr* connection = fedMgr() ? fedMgr()->connectMgr() : nullptr;
  DtConstrainedMsgQueue* queue = connection ? connection->msgQueue() : nullptr;
  // The receive-order length comes from its own counter, while getTSOlength() takes the queue's
  // count().
  return queue ? static_cast<unsigned long>(queue->roQueueLength()) : 0;
}

unsigned long DtMomInspector::getTSOlength() {
  DtConnectionMgr* connection = fedMgr() ? fedMgr()->connectMgr() : nullptr;
  DtConstrainedMsgQueue* queue = connection ? connection->msgQueue() : nullptr;
  return queue ? queue->count() : 0;
}

// Lists the classes with at least one reflection for transport type t, so a caller needs one call
// per type.
void DtMomInspector::getReflectionsReceived(QORRti::DtTransportType t, DtMomTallyList& list) {
  tallyObjectClasses(fom(), list, [t](DtObjectClassInfo const& c) { return c.reflectTally(t); });
}
void DtMomInspector::getReflectAttributesReceived(QORRti::DtTransportType t, DtMomTallyList& list) {
  tallyObjectClasses(fom(), list, [t](DtObjectClassInfo const& c) { return c.reflectAttributesTally(t); });
}
unsigned long DtMomInspector::getTotalReflectionsReceived() {
  // Adds the tallies for transport types 1 and 0 of each class: 4 and 3 contribute 7. The result
  // equals the sum over the two lists that getReflectionsReceived() gives for these types.
  return sumObjectClasses(fom(), [](DtObjectClassInfo const& c) { return c.reflectTally(1) + c.reflectTally(0); });
}
unsigned long DtMomInspector::getTotalReflectAttributesReceived() {
  return sumObjectClasses(
      fom(), [](DtObjectClassInfo const& c) { return c.reflectAttributesTally(1) + c.reflectAttributesTally(0); });
}
// Updates have one tally per class, not split by transport, so there is no type to pass. The
// attributes sent are split.
void DtMomInspector::getUpdatesSent(DtMomTallyList& list) {
  tallyObjectClasses(fom(), list, [](DtObjectClassInfo const& c) { return c.updateTally(); });
}
void DtMomInspector::getUpdateAttributesSent(QORRti::DtTransportType t, DtMomTallyList& list) {
  tallyObjectClasses(fom(), list, [t](DtObjectClassInfo const& c) { return c.sentAttributesTally(t); });
}
unsigned long DtMomInspector::getTotalUpdatesSent() {
  return sumObjectClasses(fom(), [](DtObjectClassInfo const& c) { return c.updateTally(); });
}
unsigned long DtMomInspector::getTotalUpdateAttributesSent() {
  return sumObjectClasses(
      fom(), [](DtObjectClassInfo const& c) { return c.sentAttributesTally(1) + c.sentAttributesTally(0); });
}
// Received and sent interactions are counted separately on the class record, by receiveTally() and
// sentTally().
void DtMomInspector::getInteractionsReceived(QORRti::DtTransportType t, DtMomTallyList& list) {
  tallyInteractionClasses(fom(), list, [t](DtInteractionClassInfo const& c) { return c.receiveTally(t); });
}
unsigned long DtMomInspector::getTotalInteractionsReceived() {
  return sumInteractionClasses(fom(),
                               [](DtInteractionClassInfo const& c) { return c.receiveTally(1) + c.receiveTally(0); });
}
void DtMomInspector::getInteractionsSent(QORRti::DtTransportType t, DtMomTallyList& list) {
  tallyInteractionClasses(fom(), list, [t](DtInteractionClassInfo const& c) { return c.sentTally(t); });
}
unsigned long DtMomInspector::getTotalInteractionsSent() {
  return sumInteractionClasses(fom(), [](DtInteractionClassInfo const& c) { return c.sentTally(1) + c.sentTally(0); });
}

void DtMomInspector::getObjectsOwned(DtMomTallyList& list) {
  // Without an object manager the list stays as the caller passed it.
  if (objMgr()) objMgr()->getObjectsOwned(list);
}
unsigned long DtMomInspector::getTotalObjectsOwned() {
  // Builds the per-class list and takes its total, so the figure agrees with what
  // getObjectsOwned() reports. The updated and reflected totals are made in the same way.
  DtMomTallyList list(true);
  getObjectsOwned(list);
  return static_cast<unsigned long>(list.total());
}
void DtMomInspector::getObjectsUpdated(DtMomTallyList& list) {
  if (objMgr()) objMgr()->getObjectsUpdated(list);
}
unsigned long DtMomInspector::getTotalObjectsUpdated() {
  DtMomTallyList list(true);
  getObjectsUpdated(list);
  return static_cast<unsigned long>(list.total());
}
void DtMomInspector::getObjectsReflected(DtMomTallyList& list) {
  if (objMgr()) objMgr()->getObjectsReflected(list);
}
unsigned long DtMomInspector::getTotalObjectsReflected() {
  DtMomTallyList list(true);
  getObjectsReflected(list);
  return static_cast<unsigned long>(list.total());
}

// These four counts are kept by the MOM manager, not by the object manager, and read 0 without it.
unsigned long DtMomInspector::getTotalObjectsDeleted() { return momMgr() ? momMgr()->objectDeleteCount() : 0; }
unsigned long DtMomInspector::getTotalObjectsRemoved() { return momMgr() ? momMgr()->objectRemoveCount() : 0; }
unsigned long DtMomInspector::getTotalObjectsRegistered() { return momMgr() ? momMgr()->objectRegisterCount() : 0; }
unsigned long DtMomInspector::getTotalObjectsDiscovered() { return momMgr() ? momMgr()->objectDiscoverCount() : 0; }

// Reading starts a new measuring period: the value is taken first and then reset. If 250 has built
// up, this call returns 250 and the next one only what came after. A second reader would therefore
// take time away from the first.
std::uint64_t DtMomInspector::getGrantedTime() {
  DtMomMgr* mom = momMgr();
  if (!mom) return 0;
  std::uint64_t const millis = mom->grantedTime();
  mom->resetGrantedTime();
  return millis;
}

// Resets only the advancing time, so the granted and advancing periods run independently of each
// other.
std::uint64_t DtMomInspector::getAdvancingTime() {
  DtMomMgr* mom = momMgr();
  if (!mom) return 0;
  std::uint64_t const millis = mom->advancingTime();
  mom->resetAdvancingTime();
  return millis;
}

QORRti::DtString const& DtMomInspector::getFederationName() { return fedMgr() ? fedMgr()->fedExName() : theNoText; }
// Returned by value, so the caller holds its own list; it is empty when there is no MOM manager.
DtMomHandleList DtMomInspector::getFederatesInFederation() const {
  return momMgr() ? momMgr()->federateList() : DtMomHandleList();
}
QORRti::DtString const& DtMomInspector::getNextSaveName() { return fedMgr() ? fedMgr()->saveLabel() : theNoText; }
QORRti::DtString const& DtMomInspector::getLastSaveName() { return fedMgr() ? fedMgr()->lastSaveLabel() : theNoText; }
bool DtMomInspector::getNextSaveTime(QORApi::LogicalTime& time) { return timeMgr() && timeMgr()->getSaveTime(time); }
bool DtMomInspector::getLastSaveTime(QORApi::LogicalTime& time) {
  return timeMgr() && timeMgr()->getLastSaveTime(time);
}

// The three switches are read from the FOM, and each counts as off while no FOM is there.
bool DtMomInspector::getAutoProvide() { return fom() && fom()->autoProvide(); }
bool DtMomInspector::getConveyRegions() { return fom() && fom()->conveyRegionDesignatorSets(); }
bool DtMomInspector::getConveyProducingFederate() { return fom() && fom()->conveyProducingFederate(); }

QORRti::DtString const& DtMomInspector::getMIMDesignator() { return fedMgr() ? fedMgr()->mimName() : theNoText; }
// These are the modules the manager holds for the join, while the next getter returns those of the
// federation. Both give the shared empty list without a manager.
std::vector<std::wstring> const& DtMomInspector::getFederateFOMmoduleDesignatorList() {
  return fedMgr() ? fedMgr()->joinFomModuleNames() : theNoNames;
}
std::vector<std::wstring> const& DtMomInspector::getFederationFOMmoduleDesignatorList() {
  return fedMgr() ? fedMgr()->fomModuleNames() : theNoNames;
}
QORRti::DtString const& DtMomInspector::getTimeImplementationName() {
  return fedMgr() ? fedMgr()->currentTimeImplName() : theNoText;
}

// Lists one kind per call. Kind 1 or an active region set matches active, kind 2 or a passive
// region set matches passive. A class of kind 1 that also has a passive region set thus appears in
// both calls.
void DtMomInspector::getInteractionSubscription(DtMomHandleList* list, bool active) {
  DtFomClassMgr* model = fom();
  if (!list || !model) return;
  unsigned long const n = model->numInteractions();
  for (unsigned long h = 0; h < n; ++h) {
    DtInteractionClassInfo* record = model->interactionByHandle(h);
    // The engine's own latency class is left out, so that it does not look like a subscription of
    // the federate.
    if (!record || isLatencyTest(*record)) continue;
    std::uint32_t const kind = record->subscribed();
    bool const listed = (active && kind == 1) || (!active && kind == 2) || (active && record->subRegionSet()) ||
                        (!active && record->pasRegionSet());
    if (listed) list->append(static_cast<unsigned long>(record->handle()));
  }
}

void DtMomInspector::getInteractionPublication(DtMomHandleList* list) {
  DtFomClassMgr* model = fom();
  if (!list || !model) return;
  unsigned long const n = model->numInteractions();
  for (unsigned long h = 0; h < n; ++h) {
    DtInteractionClassInfo* record = model->interactionByHandle(h);
    if (record && record->published() && !isLatencyTest(*record))
      list->append(static_cast<unsigned long>(record->handle()));
  }
}

// Appends one set per class that has published attributes; classes without any add nothing.
void DtMomInspector::getObjectPublication(DtMomPublicationList& list) {
  DtFomClassMgr* model = fom();
  if (!model) return;
  unsigned long const n = model->numClasses();
  for (unsigned long h = 0; h < n; ++h) {
    DtObjectClassInfo* record = model->classByHandle(h);
    if (!record || record->publishedAttrs().isEmpty()) continue;
    // The class handle is written to a copy, so the record's own set is not touched. The list then
    // owns the copy.
    auto set = std::make_unique<DtAttributeHandleSet>(record->publishedAttrs());
    set->setClassHandle(record->handle());
    list.push_back(std::move(set));
  }
}

// Appends up to two sets per class, the active one before the passive one, each tagged with its
// class and kind. An attribute subscribed both ways appears in both sets.
void DtMomInspector::getObjectSubscription(DtMomSubscriptionList& list) {
  DtFomClassMgr* model = fom();
  if (!model) return;
  unsigned long const n = model->numClasses();
  for (unsigned long h = 0; h < n; ++h) {
    DtObjectClassInfo* record = model->classByHandle(h);
    if (!record) continue;
    DtAttributeHandleSet const& subscribed = record->subscribedAttrs(0);
    if (subscribed.isEmpty()) continue;
    // Both sets start out fresh for each class and are dropped at the end of the pass if they stay
    // empty.
    auto active = std::make_unique<DtAttributeHandleSet>(0);
    auto passive = std::make_unique<DtAttributeHandleSet>(0);
    DtAttributeHandleSet const& activeAttrs = record->subscribedActiveAttrs();
    DtAttributeHandleSet const& passiveAttrs = record->subscribedPassiveAttrs();
    for (unsigned long i = 0; i < subscribed.size(); ++i) {
      // The loop index is a position in the set, not an attribute handle, so it has to be
      // translated before the lookup.
      unsigned long const a = subscribed.getHandle(i);
      // The cast selects the const attrByHandle(), which fits the read-only use here. An attribute
      // without a record is skipped.
      DtAttrInfo const* attribute = static_cast<DtObjectClassInfo const*>(record)->attrByHandle(a);
      if (!attribute) continue;
#if defined(QOR_LRC_1516)
      // The 1516-2000 DDM keeps no region sets on the attribute records: without this its subscriptions would
      // never be reported, so there a subscription is told by its kind alone.
      if (!attribute->pasRegionSet() && !attribute->subRegionSet()) {
        if (activeAttrs.isMember(a)) active->add(a);
        if (passiveAttrs.isMember(a)) passive->add(a);
        continue;
      }
#endif
      // The region set decides the first entry and the attribute's plain subscription may add the
      // other. With only a passive region set and membership in activeAttrs, the attribute goes
      // into both sets; without that membership, only into passive.
      if (attribute->pasRegionSet()) {
        passive->add(a);
        if (activeAttrs.isMember(a)) active->add(a);
      }
      // Mirrors the case above for active regions. Outside the 1516-2000 build, an attribute with
      // neither region set goes into neither list.
      if (attribute->subRegionSet()) {
        active->add(a);
        if (passiveAttrs.isMember(a)) passive->add(a);
      }
    }
    if (!active->isEmpty()) {
      // The tags must be set before the move, because std::move into the list leaves this pointer
      // null.
      active->setClassHandle(record->handle());
      active->setActive(true);
      list.push_back(std::move(active));
    }
    if (!passive->isEmpty()) {
      passive->setClassHandle(record->handle());
      passive->setActive(false);
      list.push_back(std::move(passive));
    }
  }
}

namespace {
// An unknown object gives false and leaves info unchanged; otherwise the actual class, the known
// class and the owned attributes are filled in.
bool fill(DtMomObjectInfo& info, DtRtiObject const* object) {
  if (!object) return false;
  info.setActualClass(static_cast<unsigned long>(object->actualClassHandle()));
  info.setKnownClass(static_cast<unsigned long>(object->knownClassHandle()));
  info.setOwned(object->ownedAttrs());
  return true;
}

// Null means there is no text: the result is false and the caller's string keeps its value. An
// empty text, by contrast, succeeds and makes it empty.
bool widen(std::wstring& text, char const* narrow) {
  if (!narrow) return false;
  text = QORRti::DtToWString(narrow);
  return true;
}
}  // namespace

bool DtMomInspector::getObjectInformation(DtMomObjectInfo& info, char const* name) {
  // The name is tested first, so a null name never reaches the lookup.
  return name && objMgr() && fill(info, objMgr()->knownObj(name));
}

bool DtMomInspector::getObjectInformation(DtMomObjectInfo& info, unsigned long handle) {
  // The cast to 64 bits selects the lookup by handle rather than the one by name.
  return objMgr() && fill(info, objMgr()->knownObj(static_cast<std::uint64_t>(handle)));
}

bool DtMomInspector::getFederateFomModuleData(std::wstring& text, unsigned int index) {
  // The index is passed on without a range check here; success depends on the manager giving back
  // a text that is not null.
  return fedMgr() && widen(text, fedMgr()->joinFomModuleData(index));
}

bool DtMomInspector::getFederationFomModuleData(std::wstring& text, unsigned int index) {
  return fedMgr() && widen(text, fedMgr()->fomModuleData(index));
}

// There is a single MIM, so no index is needed; failure is reported as for the modules.
bool DtMomInspector::getMimData(std::wstring& text) { return fedMgr() && widen(text, fedMgr()->mimData()); }
