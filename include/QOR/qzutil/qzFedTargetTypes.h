#pragma once

// Codes and descriptive records of a federation object model, shared by the object-model target and the
// readers that fill it.

#include <QOR/qzutil/qzString.h>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

namespace QORRti {

enum DtFomType : std::int32_t { DtFomTypeNone = 0, DtFomType13 = 1, DtFomType1516 = 2, DtFomType1516e = 3 };

enum DtResignAction : std::int32_t {
  DtUnconditionallyDivestAttributes = 1,
  DtDeleteObjects = 2,
  DtDeleteObjectsThanDivest = 3,
  DtNoAction = 4,
  DtCancelPendingOwnershipAcquitions = 5,
  DtCancelThenDeleteThenDivest = 6
};

// -1 marks a value the file did not give (or gave in a form no table knows).
enum DtTransportType : std::int32_t { DtTransportUnknown = -1, DtBestEffort = 0, DtReliable = 1 };
enum DtOrderType : std::int32_t { DtOrderUnknown = -1, DtReceive = 0, DtTimeStamp = 1 };

enum DtSharingType_enum : std::int32_t {
  DtSharingPublishSubscribe = 0,
  DtSharingPublish = 1,
  DtSharingSubscribe = 2,
  DtSharingNeither = 3,
  DtSharingInvalid = 4
};

enum DtOwnershipType_enum : std::int32_t {
  DtOwnershipDivest = 0,
  DtOwnershipAcquire = 1,
  DtOwnershipDivestAcquire = 2,
  DtOwnershipNoTransfer = 3
};

enum DtFomUpdateType_enum : std::int32_t {
  DtFomUpdateStatic = 0,
  DtFomUpdatePeriodic = 1,
  DtFomUpdateConditional = 2,
  DtFomUpdateNA = 3
};

// Result of merging object models and of checking a merged model.
enum DtFomMergeStatus : std::int32_t {
  DtFomMergeInvalid = 0,
  DtFomMergeSwitchConflict = 1,
  DtFomMergeScaffoldingFailed = 2,
  DtFomMergeIncomplete = 3,
  DtFomMergeUpdateRateConflict = 4,
  DtFomMergeTransportConflict = 5,
  DtFomMergeSyncPointConflict = 6,
  DtFomMergeUserTagConflict = 7,
  DtFomMergeNoteConflict = 8,
  DtFomMergeTimeConflict = 9,
  DtFomMergeBasicDataConflict = 10,
  DtFomMergeSimpleDataConflict = 11,
  DtFomMergeEnumeratedDataConflict = 12,
  DtFomMergeArrayDataConflict = 13,
  DtFomMergeFixedRecordConflict = 14,
  DtFomMergeVariantRecordConflict = 15,
  DtFomMergeObjectClassConflict = 16,
  DtFomMergeInteractionClassConflict = 17,
  DtFomMergeDimensionConflict = 18,
  DtFomMergeAlreadyPresent = 19,
  DtFomMergeClassErrors = 20,
  DtFomMergeSuccess = 21
};

// Synchronization point capability codes.
enum DtSyncCapability : std::int32_t {
  DtSyncCapabilityNotGiven = 0,
  DtSyncCapabilityRegister = 1,
  DtSyncCapabilityAchieve = 2,
  DtSyncCapabilityRegisterAchieve = 3,
  DtSyncCapabilityNoSynch = 4,
  DtSyncCapabilityNA = 5
};

struct DtTimeType {
  DtString name;  // the element that declared it: "timeStamp" or "lookahead"
  DtString dataType;
  DtString semantics;
  bool operator==(DtTimeType const& o) const {
    return name == o.name && dataType == o.dataType && semantics == o.semantics;
  }
};

struct DtUserSuppliedTagsType {
  DtString name;  // the element that declared the tag
  DtString dataType;
  DtString semantics;
  bool operator==(DtUserSuppliedTagsType const& o) const {
    return name == o.name && dataType == o.dataType && semantics == o.semantics;
  }
};

struct DtSynchronizationPointsType {
  DtString label;
  DtString dataType;
  std::int32_t capability = 0;
  DtString semantics;
  bool operator==(DtSynchronizationPointsType const& o) const { return label == o.label; }
  bool operator<(DtSynchronizationPointsType const& o) const { return label < o.label; }
};

struct DtTransportationType {
  DtString name;
  DtString description;
  bool reliable = false;
  DtString semantics;
  bool operator<(DtTransportationType const& o) const { return name < o.name; }
};

struct DtUpdateRateType {
  DtString name;
  float rate = 0.0f;  // updates per second, 0 when not given
  DtString semantics;
  bool operator==(DtUpdateRateType const& o) const { return name == o.name; }
  bool operator<(DtUpdateRateType const& o) const { return name < o.name; }
};

struct DtNotesType {
  DtString name;  // the note's label
  DtString semantics;
  bool operator==(DtNotesType const& o) const { return name == o.name; }
  bool operator<(DtNotesType const& o) const { return name < o.name; }
};

struct DtBasicDataRepresentationType {
  DtString name;
  std::int32_t size = 0;  // bits; the readers store the low 32 bits of the number written
  DtString interpretation;
  std::int32_t endian = 0;  // 0 not given, 1 big, 2 little
  DtString encoding;
  bool operator==(DtBasicDataRepresentationType const& o) const { return name == o.name; }
  bool operator<(DtBasicDataRepresentationType const& o) const { return name < o.name; }
};

struct DtSimpleDatatypeType {
  DtString name;
  DtString representation;
  DtString units;
  DtString resolution;
  DtString accuracy;
  DtString semantics;
  bool operator==(DtSimpleDatatypeType const& o) const { return name == o.name; }
  bool operator<(DtSimpleDatatypeType const& o) const { return name < o.name; }
};

struct DtEnumeratorType {
  DtString name;
  DtString values;
};

struct DtEnumeratedDatatypeType {
  DtString name;
  DtString representation;
  // In document order: kept by address, the members would come out in no defined order and a record would encode
  // its parts in another order than the model gives (corrupted data).
  std::vector<boost::shared_ptr<DtEnumeratorType>> enumerators;
  DtString semantics;
  bool operator==(DtEnumeratedDatatypeType const& o) const { return name == o.name; }
  bool operator<(DtEnumeratedDatatypeType const& o) const { return name < o.name; }
};

struct DtArrayDatatypeType {
  DtString name;
  DtString dataType;
  DtString cardinality;
  DtString encoding;
  DtString semantics;
  bool operator==(DtArrayDatatypeType const& o) const { return name == o.name; }
  bool operator<(DtArrayDatatypeType const& o) const { return name < o.name; }
};

struct DtFieldType {
  DtString name;
  DtString dataType;
  DtString semantics;
};

// Copyable: a copy shares the field records.
struct DtFixedRecordDatatypeType {
  DtString name;
  DtString encoding;
  DtString semantics;
  // In document order, as the enumerators are.
  std::vector<boost::shared_ptr<DtFieldType>> fields;
  bool operator==(DtFixedRecordDatatypeType const& o) const { return name == o.name; }
  bool operator<(DtFixedRecordDatatypeType const& o) const { return name < o.name; }
};

struct DtAlternativeType {
  DtString enumerator;
  DtString name;
  DtString dataType;
  DtString semantics;
};

struct DtVariantRecordDatatypeType {
  DtString name;
  DtString discriminant;
  DtString dataType;
  // In document order, as the enumerators are.
  std::vector<boost::shared_ptr<DtAlternativeType>> alternatives;
  DtString encoding;
  DtString semantics;
  bool operator==(DtVariantRecordDatatypeType const& o) const { return name == o.name; }
  bool operator<(DtVariantRecordDatatypeType const& o) const { return name < o.name; }
};

// Orders the shared records of a table by the records' own ordering.
template <class T>
struct FomTypeCompare {
  bool operator()(boost::shared_ptr<T> const& a, boost::shared_ptr<T> const& b) const { return *a < *b; }
};

}  // namespace QORRti
