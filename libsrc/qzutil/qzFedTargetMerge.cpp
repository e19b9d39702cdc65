// Merging object-model targets and checking the merged model.

#include <QOR/qzutil/qzFedTarget.h>

namespace QORRti {

namespace {

// Same comparison of two whole tables: equal counts and every item of mine known to the other target.
template <class Set, class Known>
bool tablesSame(Set const& mine, std::size_t otherCount, Known known) {
  if (mine.size() != otherCount) return false;
  for (auto const& item : mine) {
    if (!known(*item)) return false;
  }
  return true;
}

// Union step: every item of theirs must pass my consistency test; then the sorted union, mine kept.
template <class Set, class Test>
int unionStep(Set& mine, Set const& theirs, Test test, int failureCode) {
  for (auto const& item : theirs) {
    if (!test(*item)) return failureCode;
  }
  mine.insert(theirs.begin(), theirs.end());
  return DtFomMergeSuccess;
}

char const* const the2000Switches[] = {"autoProvide",
                                       "conveyRegionDesignatorSets",
                                       "attributeScopeAdvisory",
                                       "attributeRelevanceAdvisory",
                                       "objectClassRelevanceAdvisory",
                                       "interactionRelevanceAdvisory",
                                       "serviceReporting"};

char const* const the2010Switches[] = {"autoProvide",
                                       "conveyProducingFederate",
                                       "conveyRegionDesignatorSets",
                                       "attributeScopeAdvisory",
                                       "attributeRelevanceAdvisory",
                                       "objectClassRelevanceAdvisory",
                                       "interactionRelevanceAdvisory",
                                       "serviceReporting",
                                       "exceptionReporting",
                                       "delaySubscriptionEvaluation"};

}  // namespace

int DtFedTarget::mergeTarget(DtFedTarget const& other) {
  myMergeInProgress = true;
  struct Step {
    int (DtFedTarget::*step)(DtFedTarget const&);
    int code;
  };
  static Step const theSteps[] = {
      {&DtFedTarget::mergeTimeTypes, DtFomMergeTimeConflict},
      {&DtFedTarget::mergeSwitches, DtFomMergeSwitchConflict},
      {&DtFedTarget::mergeUserDefinedTypes, DtFomMergeUserTagConflict},
      {&DtFedTarget::mergeSpaces, DtFomMergeDimensionConflict},
      {&DtFedTarget::mergeObjectClasses, DtFomMergeObjectClassConflict},
      {&DtFedTarget::mergeInteractionClasses, DtFomMergeInteractionClassConflict},
      {&DtFedTarget::mergeUpdateRates, DtFomMergeUpdateRateConflict},
      {&DtFedTarget::mergeBasicDataRepresentation, DtFomMergeBasicDataConflict},
      {&DtFedTarget::mergeSimpleDatatype, DtFomMergeSimpleDataConflict},
      {&DtFedTarget::mergeEnumeratedDatatype, DtFomMergeEnumeratedDataConflict},
      {&DtFedTarget::mergeArrayDatatypeType, DtFomMergeArrayDataConflict},
      {&DtFedTarget::mergeFixedRecordDatatype, DtFomMergeFixedRecordConflict},
      {&DtFedTarget::mergeVariantRecordDatatype, DtFomMergeVariantRecordConflict},
      {&DtFedTarget::mergeSyncPoints, DtFomMergeSyncPointConflict},
      {&DtFedTarget::mergeTransportTypes, DtFomMergeTransportConflict},
      {&DtFedTarget::mergeNotes, DtFomMergeNoteConflict},
  };
  for (Step const& s : theSteps) {
    if ((this->*s.step)(other) != DtFomMergeSuccess) {
      myMergeInProgress = false;
      return s.code;
    }
  }
  mergeUnresolved(other);
  myModelIdentification += " + ";
  myModelIdentification += other.myModelIdentification;
  myMergeInProgress = false;
  return DtFomMergeSuccess;
}

bool DtFedTarget::timeTypesSame(DtFedTarget const& other) const {
  if (numTimeTypes() != other.numTimeTypes()) return false;
  for (auto const& item : myTimeTypes) {
    if (!other.knownTime(*item)) return false;
  }
  return true;
}

bool DtFedTarget::userDefinedTagsSame(DtFedTarget const& other) const {
  if (numUserDefinedTags() != other.numUserDefinedTags()) return false;
  for (auto const& item : myUserTags) {
    if (!other.knownUserDefinedTag(*item)) return false;
  }
  return true;
}

int DtFedTarget::mergeTimeTypes(DtFedTarget const& other) {
  if (myTimeTypes.empty()) {
    myTimeTypes = other.myTimeTypes;
    return DtFomMergeSuccess;
  }
  if (other.myTimeTypes.empty() || timeTypesSame(other)) return DtFomMergeSuccess;
  return DtFomMergeTimeConflict;
}

int DtFedTarget::mergeUserDefinedTypes(DtFedTarget const& other) {
  if (myUserTags.empty()) {
    myUserTags = other.myUserTags;
    return DtFomMergeSuccess;
  }
  if (other.myUserTags.empty() || userDefinedTagsSame(other)) return DtFomMergeSuccess;
  return DtFomMergeUserTagConflict;
}

bool DtFedTarget::switchesSame(DtFedTarget const& other) const {
  if (mySwitchTable.size() != other.mySwitchTable.size()) return false;
  if (myAutomaticResignAction != other.myAutomaticResignAction) return false;
  if (mySwitchTable.empty() || other.mySwitchTable.empty()) return true;
  return myAutoProvide == other.myAutoProvide && myConveyRegionDesignatorSets == other.myConveyRegionDesignatorSets &&
         myAttributeScopeAdvisory == other.myAttributeScopeAdvisory &&
         myAttributeRelevanceAdvisory == other.myAttributeRelevanceAdvisory &&
         myObjectClassRelevanceAdvisory == other.myObjectClassRelevanceAdvisory &&
         myInteractionRelevanceAdvisory == other.myInteractionRelevanceAdvisory &&
         myServiceReporting == other.myServiceReporting;
}

int DtFedTarget::mergeSwitches(DtFedTarget const& other) {
  if (switchesSame(other)) return DtFomMergeSuccess;
  if (!mySwitchTable.empty() && !other.mySwitchTable.empty()) return DtFomMergeSwitchConflict;
  if (!mySwitchTable.empty()) return DtFomMergeSuccess;
  mySwitchTable = other.mySwitchTable;
  setAutoProvide(other.autoProvide());
  setConveyRegionDesignatorSets(other.conveyRegionDesignatorSets());
  setConveyProducingFederate(other.conveyProducingFederate());
  setAttributeScopeAdvisory(other.attributeScopeAdvisory());
  setAttributeRelevanceAdvisory(other.attributeRelevanceAdvisory());
  setObjectClassRelevanceAdvisory(other.objectClassRelevanceAdvisory());
  setInteractionRelevanceAdvisory(other.interactionRelevanceAdvisory());
  setServiceReporting(other.serviceReporting());
  setExceptionReporting(other.exceptionReporting());
  setDelaySubscriptionEvaluation(other.delaySubscriptionEvaluation());
  setAutomaticResignAction(other.automaticResignAction());
  return DtFomMergeSuccess;
}

int DtFedTarget::mergeSpaces(DtFedTarget const&) { return DtFomMergeSuccess; }
int DtFedTarget::mergeObjectClasses(DtFedTarget const&) { return DtFomMergeSuccess; }
int DtFedTarget::mergeInteractionClasses(DtFedTarget const&) { return DtFomMergeSuccess; }

int DtFedTarget::mergeUpdateRates(DtFedTarget const& other) {
  return unionStep(
      myUpdateRates, other.myUpdateRates, [this](DtUpdateRateType const& r) { return UpdateRateConsistencyTest(r); },
      DtFomMergeUpdateRateConflict);
}

int DtFedTarget::mergeSyncPoints(DtFedTarget const& other) {
  return unionStep(
      mySyncPoints, other.mySyncPoints,
      [this](DtSynchronizationPointsType const& p) { return SyncPointConsistencyTest(p); },
      DtFomMergeSyncPointConflict);
}

int DtFedTarget::mergeTransportTypes(DtFedTarget const& other) {
  return unionStep(
      myTransports, other.myTransports,
      [this](DtTransportationType const& t) { return TransportTypeConsistencyTest(t); }, DtFomMergeTransportConflict);
}

int DtFedTarget::mergeNotes(DtFedTarget const& other) {
  return unionStep(
      myNotes, other.myNotes, [this](DtNotesType const& n) { return NoteConsistencyTest(n); }, DtFomMergeNoteConflict);
}

bool DtFedTarget::basicDataRepresentationSame(DtFedTarget const& other) const {
  return tablesSame(myBasicData, other.myBasicData.size(),
                    [&other](DtBasicDataRepresentationType const& i) { return other.knownBasicDataRepresentation(i); });
}
int DtFedTarget::mergeBasicDataRepresentation(DtFedTarget const& other) {
  return unionStep(
      myBasicData, other.myBasicData,
      [this](DtBasicDataRepresentationType const& i) { return basicDataRepresentationConsistencyTest(i); },
      DtFomMergeBasicDataConflict);
}

bool DtFedTarget::simpleDatatypeSame(DtFedTarget const& other) const {
  return tablesSame(mySimpleData, other.mySimpleData.size(),
                    [&other](DtSimpleDatatypeType const& i) { return other.knownSimpleDatatype(i); });
}
int DtFedTarget::mergeSimpleDatatype(DtFedTarget const& other) {
  return unionStep(
      mySimpleData, other.mySimpleData,
      [this](DtSimpleDatatypeType const& i) { return simpleDatatypeConsistencyTest(i); }, DtFomMergeSimpleDataConflict);
}

bool DtFedTarget::enumeratedDatatypeSame(DtFedTarget const& other) const {
  return tablesSame(myEnumeratedData, other.myEnumeratedData.size(),
                    [&other](DtEnumeratedDatatypeType const& i) { return other.knownEnumeratedDatatype(i); });
}
int DtFedTarget::mergeEnumeratedDatatype(DtFedTarget const& other) {
  return unionStep(
      myEnumeratedData, other.myEnumeratedData,
      [this](DtEnumeratedDatatypeType const& i) { return enumeratedDatatypeConsistencyTest(i); },
      DtFomMergeEnumeratedDataConflict);
}

bool DtFedTarget::arrayDatatypeSame(DtFedTarget const& other) const {
  return tablesSame(myArrayData, other.myArrayData.size(),
                    [&other](DtArrayDatatypeType const& i) { return other.knownArrayDatatype(i); });
}
int DtFedTarget::mergeArrayDatatypeType(DtFedTarget const& other) {
  return unionStep(
      myArrayData, other.myArrayData, [this](DtArrayDatatypeType const& i) { return arrayDatatypeConsistencyTest(i); },
      DtFomMergeArrayDataConflict);
}

bool DtFedTarget::fixedRecordDatatypeSame(DtFedTarget const& other) const {
  return tablesSame(myFixedRecordData, other.myFixedRecordData.size(),
                    [&other](DtFixedRecordDatatypeType const& i) { return other.knownFixedRecordDatatype(i); });
}
int DtFedTarget::mergeFixedRecordDatatype(DtFedTarget const& other) {
  return unionStep(
      myFixedRecordData, other.myFixedRecordData,
      [this](DtFixedRecordDatatypeType const& i) { return fixedRecordDatatypeConsistencyTest(i); },
      DtFomMergeFixedRecordConflict);
}

bool DtFedTarget::variantRecordDatatypeSame(DtFedTarget const& other) const {
  return tablesSame(myVariantRecordData, other.myVariantRecordData.size(),
                    [&other](DtVariantRecordDatatypeType const& i) { return other.knownVariantRecordDatatype(i); });
}
int DtFedTarget::mergeVariantRecordDatatype(DtFedTarget const& other) {
  return unionStep(
      myVariantRecordData, other.myVariantRecordData,
      [this](DtVariantRecordDatatypeType const& i) { return variantRecordDatatypeConsistencyTest(i); },
      DtFomMergeVariantRecordConflict);
}

void DtFedTarget::mergeUnresolved(DtFedTarget const& other) {
  unionUnresolvedAttributeDimensions(other.myUnresolvedAttributeDimensions);
  unionUnresolvedInteractionDimensions(other.myUnresolvedInteractionDimensions);
  unionUnresolvedAttributeTransportation(other.myUnresolvedAttributeTransports);
  unionUnresolvedInteractionTransportation(other.myUnresolvedInteractionTransports);
}

namespace {
template <class Map>
void unionMaps(Map& mine, Map const& theirs) {
  for (auto const& entry : theirs) mine[entry.first].insert(entry.second.begin(), entry.second.end());
}
}  // namespace

void DtFedTarget::unionUnresolvedAttributeDimensions(AttributeRefMap const& other) {
  unionMaps(myUnresolvedAttributeDimensions, other);
}
void DtFedTarget::unionUnresolvedInteractionDimensions(InteractionRefMap const& other) {
  unionMaps(myUnresolvedInteractionDimensions, other);
}
void DtFedTarget::unionUnresolvedAttributeTransportation(AttributeRefMap const& other) {
  unionMaps(myUnresolvedAttributeTransports, other);
}
void DtFedTarget::unionUnresolvedInteractionTransportation(InteractionRefMap const& other) {
  unionMaps(myUnresolvedInteractionTransports, other);
}

int DtFedTarget::postMergeCheckTarget(DtString& errors) {
  bool ok = true;
  bool classError = false;
  ok = resolveObjectModelIdentification(errors) && ok;
  ok = resolveObjectClasses(errors, classError) && ok;
  ok = resolveInteractionClasses(errors, classError) && ok;
  ok = resolveAttributes(errors, classError) && ok;
  ok = resolveParameters(errors, classError) && ok;
  ok = resolveDimensions(errors, classError) && ok;
  ok = resolveTimeRepresentations(errors) && ok;
  ok = resolveUserSuppliedTags(errors) && ok;
  ok = resolveSynchronizationPoints(errors) && ok;
  ok = resolveTranportationTypes(errors) && ok;
  ok = resolveUpdateRates(errors) && ok;
  ok = resolveSwitches(errors) && ok;
  ok = resolveDatatypes(errors) && ok;
  ok = resolveNotes(errors) && ok;
  ok = resolveServiceUsage(errors) && ok;
  if (ok) return DtFomMergeSuccess;
  return classError ? DtFomMergeClassErrors : DtFomMergeIncomplete;
}

bool DtFedTarget::resolveObjectModelIdentification(DtString&) { return true; }
bool DtFedTarget::resolveObjectClasses(DtString&, bool&) { return true; }
bool DtFedTarget::resolveInteractionClasses(DtString&, bool&) { return true; }
bool DtFedTarget::resolveAttributes(DtString&, bool&) { return true; }
bool DtFedTarget::resolveParameters(DtString&, bool&) { return true; }
bool DtFedTarget::resolveDimensions(DtString&, bool&) { return true; }
bool DtFedTarget::resolveTimeRepresentations(DtString&) { return true; }
bool DtFedTarget::resolveUserSuppliedTags(DtString&) { return true; }
bool DtFedTarget::resolveSynchronizationPoints(DtString&) { return true; }
bool DtFedTarget::resolveDatatypes(DtString&) { return true; }
bool DtFedTarget::resolveNotes(DtString&) { return true; }
bool DtFedTarget::resolveServiceUsage(DtString&) { return true; }

bool DtFedTarget::resolveTranportationTypes(DtString& errors) {
  for (auto const& t : myTransports) {
    if (t->name.isEmpty()) {
      errors += "Error in Transportation Type, Uninitialized name\n";
      return false;
    }
  }
  return true;
}

bool DtFedTarget::resolveUpdateRates(DtString& errors) {
  for (auto const& r : myUpdateRates) {
    if (r->name.isEmpty()) {
      errors += "Error in Update Rates Type, Uninitialized name\n";
      return false;
    }
    if (r->rate == 0.0f) {
      errors += DtString("Error in Update Rates Type, name = ") + r->name + " , Uninitialized rate\n";
      return true;
    }
  }
  return true;
}

void DtFedTarget::checkSpecificSwitch(DtString const& name, bool& missing, DtString& list) {
  if (!knownSwitch(name)) {
    missing = true;
    list += name;
    list += " ";
  }
}

bool DtFedTarget::resolveSwitches(DtString& errors) {
  DtString list;
  bool missing = false;
  switch (myFomType) {
    case DtFomTypeNone:
      errors += "Invalid FOM Type\n";
      return false;
    case DtFomType13:
      return true;
    case DtFomType1516:
      for (char const* name : the2000Switches) checkSpecificSwitch(name, missing, list);
      if (missing) {
        errors += "Missing switch in the switches Table\n";
        errors += list;
        return false;
      }
      return true;
    case DtFomType1516e:
      for (char const* name : the2010Switches) checkSpecificSwitch(name, missing, list);
      if (missing) {
        errors += "Missing switch in the switches Table\n";
        errors += list;
        errors += "\n";
        return !(myStrictConsistency || myStrictFomChecking);
      }
      return true;
    default:
      errors += "Unknown FOM Type\n";
      return false;
  }
}

}  // namespace QORRti
