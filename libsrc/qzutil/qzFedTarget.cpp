/*
 * Collects the contents of a federation object model: switches, time types, tags, synchronization
 * points, transports, update rates, notes and datatypes, plus class members still waiting for a
 * dimension or transport. Items arrive as raw pointers that the add methods take over into tables
 * of shared_ptr. For update rates, synchronization points, transports and notes, a consistency
 * test compares a new item with the one already held and appends a mismatch to one common error
 * text, which lastError exposes. The known methods only ask and change nothing.
 */
#include <QOR/qzutil/qzFedTarget.h>

namespace QORRti {

// Starting values for targets built later; changing one leaves existing targets as they are. The
// constructor reads these atomics one by one, so a group of changes made by another thread is not
// seen as a unit.
std::atomic<bool> DtFedTarget::theDefaultAutoProvide = false;
std::atomic<bool> DtFedTarget::theDefaultConveyRegionDesignatorSets = false;
std::atomic<bool> DtFedTarget::theDefaultConveyProducingFederate = false;
std::atomic<bool> DtFedTarget::theDefaultAttributeScopeAdvisory = false;
std::atomic<bool> DtFedTarget::theDefaultAttributeRelevanceAdvisory = true;
std::atomic<bool> DtFedTarget::theDefaultObjectClassRelevanceAdvisory = true;
std::atomic<bool> DtFedTarget::theDefaultInteractionRelevanceAdvisory = true;
std::atomic<bool> DtFedTarget::theDefaultServiceReporting = false;
std::atomic<bool> DtFedTarget::theDefaultExceptionReporting = true;
std::atomic<DtResignAction> DtFedTarget::theDefaultAutomaticResignAction = DtNoAction;

namespace {

// Finds the item of a name-ordered table that has the same name or label as probe.
template <class Set, class T>
typename Set::const_iterator findSame(Set const& table, T const& probe) {
  // The tables are searched by shared_ptr, so the probe's address is wrapped in one whose deleter
  // does nothing; the default deleter would destroy the caller's object on return. The const_cast
  // only serves the key type. The table's order decides what counts as the same, so other fields
  // may differ in the item found.
  boost::shared_ptr<T> key(const_cast<T*>(&probe), [](T*) {});
  return table.find(key);
}

// Compares items through their own operator== and not by the table's order, so it visits entries
// one by one until one matches. An empty table gives false.
template <class Set, class T>
bool knownInPointerSet(Set const& table, T const& probe) {
  for (auto const& item : table) {
    if (*item == probe) return true;
  }
  return false;
}

char const* const theQuote = "\"";

// The line a consistency test leaves for a mismatch; the received value is left open as the message always was.
DtString mismatch(char const* lead, DtString const& name, char const* what, DtString const& expected,
                  DtString const& received) {
  // Turning lead into a DtString first makes every + a string join; two bare char pointers cannot
  // be added. Note N1 with expected text a and received text b gives: For Note "N1": Mismatched
  // semantics: expected: "a" received: "b and then a newline.
  return DtString(lead) + theQuote + name + theQuote + what + theQuote + expected + theQuote +
         " received: " + theQuote + received + "\n";
}

}  // namespace

// The switches are read from the common defaults once, here. Both strict flags start off, so
// differences in semantics pass the consistency tests while myStrictConsistency stays false.
DtFedTarget::DtFedTarget()
    : myFomType(DtFomTypeNone),
      myAutoProvide(theDefaultAutoProvide),
      myConveyRegionDesignatorSets(theDefaultConveyRegionDesignatorSets),
      myConveyProducingFederate(theDefaultConveyProducingFederate),
      myAttributeScopeAdvisory(theDefaultAttributeScopeAdvisory),
      myAttributeRelevanceAdvisory(theDefaultAttributeRelevanceAdvisory),
      myObjectClassRelevanceAdvisory(theDefaultObjectClassRelevanceAdvisory),
      myInteractionRelevanceAdvisory(theDefaultInteractionRelevanceAdvisory),
      myServiceReporting(theDefaultServiceReporting),
      myExceptionReporting(theDefaultExceptionReporting),
      myDelaySubscriptionEvaluation(false),
      myAutomaticResignAction(theDefaultAutomaticResignAction),
      myStrictConsistency(false),
      myStrictFomChecking(false),
      myMergeInProgress(false) {}

// The dependency list belongs to the module that was read, so a copy starts without one.
DtFedTarget::DtFedTarget(DtFedTarget const& o)
    : myFomType(o.myFomType),
      myModelIdentification(o.myModelIdentification),
      myAutoProvide(o.myAutoProvide),
      myConveyRegionDesignatorSets(o.myConveyRegionDesignatorSets),
      myConveyProducingFederate(o.myConveyProducingFederate),
      myAttributeScopeAdvisory(o.myAttributeScopeAdvisory),
      myAttributeRelevanceAdvisory(o.myAttributeRelevanceAdvisory),
      myObjectClassRelevanceAdvisory(o.myObjectClassRelevanceAdvisory),
      myInteractionRelevanceAdvisory(o.myInteractionRelevanceAdvisory),
      myServiceReporting(o.myServiceReporting),
      myExceptionReporting(o.myExceptionReporting),
      myDelaySubscriptionEvaluation(o.myDelaySubscriptionEvaluation),
      myAutomaticResignAction(o.myAutomaticResignAction),
      myStrictConsistency(o.myStrictConsistency),
      myStrictFomChecking(o.myStrictFomChecking),
      myTimeTypes(o.myTimeTypes),
      myUserTags(o.myUserTags),
      mySyncPoints(o.mySyncPoints),
      myTransports(o.myTransports),
      myUpdateRates(o.myUpdateRates),
      myNotes(o.myNotes),
      mySwitchTable(o.mySwitchTable),
      myBasicData(o.myBasicData),
      mySimpleData(o.mySimpleData),
      myEnumeratedData(o.myEnumeratedData),
      myArrayData(o.myArrayData),
      myFixedRecordData(o.myFixedRecordData),
      myVariantRecordData(o.myVariantRecordData),
      myLastError(o.myLastError),
      myMergeInProgress(o.myMergeInProgress),
      myUnresolvedAttributeDimensions(o.myUnresolvedAttributeDimensions),
      myUnresolvedInteractionDimensions(o.myUnresolvedInteractionDimensions),
      myUnresolvedAttributeTransports(o.myUnresolvedAttributeTransports),
      myUnresolvedInteractionTransports(o.myUnresolvedInteractionTransports) {}

// The tables hold shared_ptr items, so after assignment both targets refer to the same item
// objects: a change inside an item is seen from both sides, though adding to one table does not
// show in the other. Error text and unresolved names come along; the dependency list of the
// assigned target is left as it was.
DtFedTarget& DtFedTarget::operator=(DtFedTarget const& o) {
  if (this == &o) return *this;
  myFomType = o.myFomType;
  myAutoProvide = o.myAutoProvide;
  myConveyRegionDesignatorSets = o.myConveyRegionDesignatorSets;
  myConveyProducingFederate = o.myConveyProducingFederate;
  myAttributeScopeAdvisory = o.myAttributeScopeAdvisory;
  myAttributeRelevanceAdvisory = o.myAttributeRelevanceAdvisory;
  myObjectClassRelevanceAdvisory = o.myObjectClassRelevanceAdvisory;
  myInteractionRelevanceAdvisory = o.myInteractionRelevanceAdvisory;
  myServiceReporting = o.myServiceReporting;
  myExceptionReporting = o.myExceptionReporting;
  myDelaySubscriptionEvaluation = o.myDelaySubscriptionEvaluation;
  myAutomaticResignAction = o.myAutomaticResignAction;
  myStrictConsistency = o.myStrictConsistency;
  myStrictFomChecking = o.myStrictFomChecking;
  myTimeTypes = o.myTimeTypes;
  myUserTags = o.myUserTags;
  mySyncPoints = o.mySyncPoints;
  myTransports = o.myTransports;
  myUpdateRates = o.myUpdateRates;
  myNotes = o.myNotes;
  mySwitchTable = o.mySwitchTable;
  myBasicData = o.myBasicData;
  mySimpleData = o.mySimpleData;
  myEnumeratedData = o.myEnumeratedData;
  myArrayData = o.myArrayData;
  myFixedRecordData = o.myFixedRecordData;
  myVariantRecordData = o.myVariantRecordData;
  myLastError = o.myLastError;
  myMergeInProgress = o.myMergeInProgress;
  myUnresolvedAttributeDimensions = o.myUnresolvedAttributeDimensions;
  myUnresolvedInteractionDimensions = o.myUnresolvedInteractionDimensions;
  myUnresolvedAttributeTransports = o.myUnresolvedAttributeTransports;
  myUnresolvedInteractionTransports = o.myUnresolvedInteractionTransports;
  return *this;
}

DtFedTarget::~DtFedTarget() = default;

void DtFedTarget::setFomType(DtFomType type) { myFomType = type; }
DtFomType DtFedTarget::fomType() { return myFomType; }

void DtFedTarget::addSpace(char const*) {}
void DtFedTarget::addDimension(char const*, char const*) {}
void DtFedTarget::addDimension(char const*, unsigned long, unsigned long, unsigned long, bool, DtString const&) {}

// These accessors work on this target's own values; the setters never write the common defaults.
bool DtFedTarget::autoProvide() const { return myAutoProvide; }
void DtFedTarget::setAutoProvide(bool v) { myAutoProvide = v; }
bool DtFedTarget::conveyRegionDesignatorSets() const { return myConveyRegionDesignatorSets; }
void DtFedTarget::setConveyRegionDesignatorSets(bool v) { myConveyRegionDesignatorSets = v; }
bool DtFedTarget::conveyProducingFederate() const { return myConveyProducingFederate; }
void DtFedTarget::setConveyProducingFederate(bool v) { myConveyProducingFederate = v; }
bool DtFedTarget::attributeScopeAdvisory() const { return myAttributeScopeAdvisory; }
void DtFedTarget::setAttributeScopeAdvisory(bool v) { myAttributeScopeAdvisory = v; }
bool DtFedTarget::attributeRelevanceAdvisory() const { return myAttributeRelevanceAdvisory; }
void DtFedTarget::setAttributeRelevanceAdvisory(bool v) { myAttributeRelevanceAdvisory = v; }
bool DtFedTarget::objectClassRelevanceAdvisory() const { return myObjectClassRelevanceAdvisory; }
void DtFedTarget::setObjectClassRelevanceAdvisory(bool v) { myObjectClassRelevanceAdvisory = v; }
bool DtFedTarget::interactionRelevanceAdvisory() const { return myInteractionRelevanceAdvisory; }
void DtFedTarget::setInteractionRelevanceAdvisory(bool v) { myInteractionRelevanceAdvisory = v; }
bool DtFedTarget::serviceReporting() const { return myServiceReporting; }
void DtFedTarget::setServiceReporting(bool v) { myServiceReporting = v; }
bool DtFedTarget::exceptionReporting() const { return myExceptionReporting; }
void DtFedTarget::setExceptionReporting(bool v) { myExceptionReporting = v; }
bool DtFedTarget::delaySubscriptionEvaluation() const { return myDelaySubscriptionEvaluation; }
void DtFedTarget::setDelaySubscriptionEvaluation(bool v) { myDelaySubscriptionEvaluation = v; }
DtResignAction DtFedTarget::automaticResignAction() const { return myAutomaticResignAction; }
void DtFedTarget::setAutomaticResignAction(DtResignAction a) { myAutomaticResignAction = a; }

// A rate not yet in the table passes, since there is nothing to contradict. A different rate fails
// in any mode, while different semantics fail in strict mode alone. With 10 held, 20 is rejected;
// another 10 with other semantics passes unless myStrictConsistency is set.
bool DtFedTarget::UpdateRateConsistencyTest(DtUpdateRateType const& rate) {
  auto it = findSame(myUpdateRates, rate);
  if (it == myUpdateRates.end()) return true;
  DtUpdateRateType const& known = **it;
  if (known.rate != rate.rate) {
    // Appended, not assigned, so mismatches from several tests build up line by line. The casts to
    // double give both numbers the same formatting.
    myLastError += mismatch("For UpdateRate ", rate.name, ": Mismatched rate in DtUpdateRateType: expected: ",
                            DtString(static_cast<double>(known.rate)), DtString(static_cast<double>(rate.rate)));
    return false;
  }
  if (myStrictConsistency && known.semantics != rate.semantics) {
    myLastError += mismatch("For UpdateRate ", rate.name,
                            ": Mismatched semantics in DtUpdateRateType: expected: ", known.semantics, rate.semantics);
    return false;
  }
  return true;
}

// Looks the name up and nothing more; a true result does not mean the rates agree, which is what
// UpdateRateConsistencyTest checks.
bool DtFedTarget::knownUpdateRate(DtUpdateRateType const& rate) const {
  return findSame(myUpdateRates, rate) != myUpdateRates.end();
}
int DtFedTarget::numUpdateRates() const { return static_cast<int>(myUpdateRates.size()); }
// Takes ownership: rate must come from new and must be neither deleted by the caller nor added a
// second time. An item that the table refuses as a duplicate is deleted with the temporary
// shared_ptr, so the pointer should not be used after the call. The other add methods that take an
// item pointer follow the same rule.
void DtFedTarget::addUpdateRate(DtUpdateRateType* rate) {
  myUpdateRates.insert(boost::shared_ptr<DtUpdateRateType>(rate));
}

// Points are matched by label. Semantics is the one field compared, and in strict mode alone, so
// otherwise any point passes.
bool DtFedTarget::SyncPointConsistencyTest(DtSynchronizationPointsType const& point) {
  auto it = findSame(mySyncPoints, point);
  if (it == mySyncPoints.end()) return true;
  if (myStrictConsistency && (*it)->semantics != point.semantics) {
    myLastError += mismatch("For SyncPoint ", point.label,
                            ": Mismatched semantics in DtSynchronizationPointsType: expected: ", (*it)->semantics,
                            point.semantics);
    return false;
  }
  return true;
}

bool DtFedTarget::knownSyncPoint(DtSynchronizationPointsType const& point) const {
  return findSame(mySyncPoints, point) != mySyncPoints.end();
}
void DtFedTarget::addSyncPoint(DtSynchronizationPointsType* point) {
  mySyncPoints.insert(boost::shared_ptr<DtSynchronizationPointsType>(point));
}
int DtFedTarget::numSyncPoints() const { return static_cast<int>(mySyncPoints.size()); }

bool DtFedTarget::knownTransportType(DtTransportationType const& transport) const {
  return findSame(myTransports, transport) != myTransports.end();
}

// Works as for update rates, with reliability in place of the rate: a reliable and an unreliable
// transport of one name conflict in any mode.
bool DtFedTarget::TransportTypeConsistencyTest(DtTransportationType const& transport) {
  auto it = findSame(myTransports, transport);
  if (it == myTransports.end()) return true;
  DtTransportationType const& known = **it;
  if (known.reliable != transport.reliable) {
    myLastError +=
        mismatch("For TransportType ", transport.name, ": Mismatched reliability in DtTransportationType: expected: ",
                 DtString(static_cast<int>(known.reliable)), DtString(static_cast<int>(transport.reliable)));
    return false;
  }
  if (myStrictConsistency && known.semantics != transport.semantics) {
    myLastError += mismatch("For TransportType ", transport.name, ": Mismatched semantics: expected: ", known.semantics,
                            transport.semantics);
    return false;
  }
  return true;
}

int DtFedTarget::numTransports() const { return static_cast<int>(myTransports.size()); }
void DtFedTarget::addTransportType(DtTransportationType* transport) {
  myTransports.insert(boost::shared_ptr<DtTransportationType>(transport));
}

DtTransportType DtFedTarget::transportTypeFromTransportation(DtString const& name) const {
  DtTransportationType probe;
  // The name is enough for the search because the table is ordered by it; the other fields of the
  // probe play no part.
  probe.name = name;
  auto it = findSame(myTransports, probe);
  // An unknown name has its own result, so a caller can tell it from a known best-effort
  // transport.
  if (it == myTransports.end()) return DtTransportUnknown;
  return (*it)->reliable ? DtReliable : DtBestEffort;
}

// Unlike knownTransportType, a match needs operator== to hold, so a tag that differs in a field it
// compares counts as unknown.
bool DtFedTarget::knownUserDefinedTag(DtUserSuppliedTagsType const& tag) const {
  return knownInPointerSet(myUserTags, tag);
}
int DtFedTarget::numUserDefinedTags() const { return static_cast<int>(myUserTags.size()); }
void DtFedTarget::addUserDefinedTag(DtUserSuppliedTagsType* tag) {
  myUserTags.insert(boost::shared_ptr<DtUserSuppliedTagsType>(tag));
}

// A note already held can conflict over its semantics alone, and only in strict mode. The test
// leaves the held note in place either way.
bool DtFedTarget::NoteConsistencyTest(DtNotesType const& note) {
  auto it = findSame(myNotes, note);
  if (it == myNotes.end()) return true;
  if (myStrictConsistency && (*it)->semantics != note.semantics) {
    myLastError +=
        mismatch("For Note ", note.name, ": Mismatched semantics: expected: ", (*it)->semantics, note.semantics);
    return false;
  }
  return true;
}

bool DtFedTarget::knownNote(DtNotesType const& note) const { return findSame(myNotes, note) != myNotes.end(); }
void DtFedTarget::addNote(DtNotesType* note) { myNotes.insert(boost::shared_ptr<DtNotesType>(note)); }
int DtFedTarget::numNotes() const { return static_cast<int>(myNotes.size()); }

// Tells a switch recorded as off from one never recorded; switchValue returns false for both.
bool DtFedTarget::knownSwitch(DtString const& name) const { return mySwitchTable.count(name) != 0; }
int DtFedTarget::numSwitches() const { return static_cast<int>(mySwitchTable.size()); }
bool DtFedTarget::switchValue(DtString const& name) const {
  auto it = mySwitchTable.find(name);
  return it != mySwitchTable.end() && it->second;
}
// insert keeps an existing entry: adding x as true and then as false leaves it true.
void DtFedTarget::addSwitch(DtString const& name, bool value) { mySwitchTable.insert(std::make_pair(name, value)); }

bool DtFedTarget::knownTime(DtTimeType const& time) const { return knownInPointerSet(myTimeTypes, time); }
int DtFedTarget::numTimeTypes() const { return static_cast<int>(myTimeTypes.size()); }
void DtFedTarget::addTime(DtTimeType* time) { myTimeTypes.insert(boost::shared_ptr<DtTimeType>(time)); }

// Replaces the name held before; a target has one model identification at a time.
void DtFedTarget::addModelIdentification(char const* name) { myModelIdentification = name; }
void DtFedTarget::setFomDependencies(std::vector<DtString> const& dependencies) { myFomDependencies = dependencies; }
// Gives the list itself for editing in place, and the reference lasts as long as this target.
// setFomDependencies replaces the whole content.
std::vector<DtString>& DtFedTarget::fomDependencies() { return myFomDependencies; }
std::vector<DtString> const& DtFedTarget::fomDependencies() const { return myFomDependencies; }

// Each datatype kind has a table of its own, so the same name may stand in two of them, and a
// lookup in one says nothing about the others.
void DtFedTarget::addBasicDataRepresentation(DtBasicDataRepresentationType* item) {
  myBasicData.insert(boost::shared_ptr<DtBasicDataRepresentationType>(item));
}
void DtFedTarget::addSimpleDataType(DtSimpleDatatypeType* item) {
  mySimpleData.insert(boost::shared_ptr<DtSimpleDatatypeType>(item));
}
void DtFedTarget::addArrayDataType(DtArrayDatatypeType* item) {
  myArrayData.insert(boost::shared_ptr<DtArrayDatatypeType>(item));
}
void DtFedTarget::addEnumeratedDataType(DtEnumeratedDatatypeType* item) {
  myEnumeratedData.insert(boost::shared_ptr<DtEnumeratedDatatypeType>(item));
}
void DtFedTarget::addFixedRecordDataType(DtFixedRecordDatatypeType* item) {
  myFixedRecordData.insert(boost::shared_ptr<DtFixedRecordDatatypeType>(item));
}
void DtFedTarget::addVariantRecordDataType(DtVariantRecordDatatypeType* item) {
  myVariantRecordData.insert(boost::shared_ptr<DtVariantRecordDatatypeType>(item));
}

bool DtFedTarget::knownModelIdentification(DtString const& name) const { return myModelIdentification == name; }
bool DtFedTarget::modelIdentificationSame(DtFedTarget const& other) const {
  return other.knownModelIdentification(myModelIdentification);
}

bool DtFedTarget::basicDataRepresentationConsistencyTest(DtBasicDataRepresentationType const&) { return true; }
// True when an item with the same key is held, whatever its other fields contain. The datatype
// lookups below work the same way on their own tables.
bool DtFedTarget::knownBasicDataRepresentation(DtBasicDataRepresentationType const& item) const {
  return findSame(myBasicData, item) != myBasicData.end();
}
bool DtFedTarget::simpleDatatypeConsistencyTest(DtSimpleDatatypeType const&) { return true; }
bool DtFedTarget::knownSimpleDatatype(DtSimpleDatatypeType const& item) const {
  return findSame(mySimpleData, item) != mySimpleData.end();
}
bool DtFedTarget::enumeratedDatatypeConsistencyTest(DtEnumeratedDatatypeType const&) { return true; }
bool DtFedTarget::knownEnumeratedDatatype(DtEnumeratedDatatypeType const& item) const {
  return findSame(myEnumeratedData, item) != myEnumeratedData.end();
}
bool DtFedTarget::arrayDatatypeConsistencyTest(DtArrayDatatypeType const&) { return true; }
bool DtFedTarget::knownArrayDatatype(DtArrayDatatypeType const& item) const {
  return findSame(myArrayData, item) != myArrayData.end();
}
bool DtFedTarget::fixedRecordDatatypeConsistencyTest(DtFixedRecordDatatypeType) { return true; }
// item is a copy that lives until the call returns, so the borrowed key in findSame stays valid
// during the search.
bool DtFedTarget::knownFixedRecordDatatype(DtFixedRecordDatatypeType item) const {
  return findSame(myFixedRecordData, item) != myFixedRecordData.end();
}
bool DtFedTarget::variantRecordDatatypeConsistencyTest(DtVariantRecordDatatypeType const&) { return true; }
bool DtFedTarget::knownVariantRecordDatatype(DtVariantRecordDatatypeType const& item) const {
  return findSame(myVariantRecordData, item) != myVariantRecordData.end();
}

void DtFedTarget::addDatatypeReference(DtString const&, std::function<DtString()> const&) {}

// Files the class and attribute under the transport name they wait for. Attributes Position and
// Speed of class A, both waiting for T1, give one key T1 with two pairs.
void DtFedTarget::addUnresolvedAttributeTransportation(DtString const& transportation, DtString const& objectClass,
                                                       DtString const& attribute) {
  myUnresolvedAttributeTransports[transportation].insert(ClassMemberPair(objectClass, attribute));
}
// Drops one waiting pair; others under the same name stay. The key remains after its last pair
// goes, and operator[] creates it if it was absent, so code that walks the map must test whether
// the set is empty and not just whether the key exists. member is a copy, so a caller may pass an
// element of the very set it is erased from.
void DtFedTarget::removeResolvedAttributeTransportation(DtString const& transportation, ClassMemberPair member) {
  myUnresolvedAttributeTransports[transportation].erase(member);
}
// The class name alone identifies what waits here, where attributes need a pair of class and
// attribute.
void DtFedTarget::addUnresolvedInteractionTransportation(DtString const& transportation,
                                                         DtString const& interactionClass) {
  myUnresolvedInteractionTransports[transportation].insert(interactionClass);
}
void DtFedTarget::removeResolvedInteractionTransportation(DtString const& transportation,
                                                          DtString const& interactionClass) {
  myUnresolvedInteractionTransports[transportation].erase(interactionClass);
}

// Hands out the text itself. The consistency tests only append to it, so a caller that wants the
// result of one run must empty it through this reference first.
DtString& DtFedTarget::lastError() { return myLastError; }

// Dimensions wait in maps separate from those of transports, so a name used for both never mixes
// the two lists. removeResolvedAttribute takes an entry out again and needs the same dimension,
// class and attribute.
void DtFedTarget::addUnresolvedAttributeDimension(DtString const& dimension, DtString const& objectClass,
                                                  DtString const& attribute) {
  myUnresolvedAttributeDimensions[dimension].insert(ClassMemberPair(objectClass, attribute));
}
void DtFedTarget::removeResolvedAttribute(DtString const& dimension, ClassMemberPair member) {
  myUnresolvedAttributeDimensions[dimension].erase(member);
}
void DtFedTarget::addUnresolvedInteractionDimension(DtString const& dimension, DtString const& interactionClass) {
  myUnresolvedInteractionDimensions[dimension].insert(interactionClass);
}
// Erasing a class that is not waiting under this dimension leaves the other waiting classes as
// they were.
void DtFedTarget::removeResolvedInteractionDimension(DtString const& dimension, DtString const& interactionClass) {
  myUnresolvedInteractionDimensions[dimension].erase(interactionClass);
}

bool DtFedTarget::checkStringsIgnoringWhiteSpaceAndNewline(DtString const&, DtString const&) { return false; }

}  // namespace QORRti
