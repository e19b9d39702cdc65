/*
 * Gives names to the containers and small records that pass between a federate and the RTI.
 * Handles are collected in ordered sets and maps, statuses in vectors of pairs or records, and
 * optional message details in the Supplemental records. Those records pair a flag with each
 * optional field, and readers must test the flag before using the field.
 */
#pragma once

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rti1516e {

// A std::set keeps one copy of each handle and iterates in the handle type's order, not in
// insertion order.
typedef std::set<AttributeHandle> AttributeHandleSet;
typedef std::set<FederateHandle> FederateHandleSet;
typedef std::set<DimensionHandle> DimensionHandleSet;
typedef std::set<InteractionClassHandle> InteractionClassHandleSet;
typedef std::set<ObjectClassHandle> ObjectClassHandleSet;
typedef std::set<ObjectInstanceHandle> ObjectInstanceHandleSet;
typedef std::set<ParameterHandle> ParameterHandleSet;
typedef std::set<RegionHandle> RegionHandleSet;

// One value per handle: operator[] replaces an earlier value, while insert leaves it in place.
typedef std::map<AttributeHandle, VariableLengthData> AttributeHandleValueMap;
typedef std::map<ParameterHandle, VariableLengthData> ParameterHandleValueMap;

// The regions in the second set apply to every attribute in the first.
typedef std::pair<AttributeHandleSet, RegionHandleSet> AttributeHandleSetRegionHandleSetPair;
typedef std::vector<AttributeHandleSetRegionHandleSetPair> AttributeHandleSetRegionHandleSetPairVector;

typedef std::pair<FederateHandle, SaveStatus> FederateHandleSaveStatusPair;
typedef std::vector<FederateHandleSaveStatusPair> FederateHandleSaveStatusPairVector;

typedef std::set<std::wstring> StringSet;

// Holds two handles because a restore can change a federate's handle; the pair lets a reader match
// the old one to the new.
struct RTI_EXPORT FederateRestoreStatus {
  FederateRestoreStatus(FederateHandle const& preHandle, FederateHandle const& postHandle, RestoreStatus restoreStatus);
  ~FederateRestoreStatus();
  FederateHandle preRestoreHandle;
  FederateHandle postRestoreHandle;
  RestoreStatus status;
};
typedef std::vector<FederateRestoreStatus> FederateRestoreStatusVector;

struct RTI_EXPORT FederationExecutionInformation {
  FederationExecutionInformation(std::wstring const& federationExecutionName,
                                 std::wstring const& logicalTimeImplementationName);
  std::wstring federationExecutionName;
  std::wstring logicalTimeImplementationName;
};
typedef std::vector<FederationExecutionInformation> FederationExecutionInformationVector;

// The supplemental records are made and copied inline: each reflect or receive makes one and passes it by value at
// every link of the callback chain (issue 110).
struct RTI_EXPORT SupplementalReflectInfo {
  // Both flags are false, leaving a default handle and an empty region set that carry no
  // information.
  SupplementalReflectInfo() : hasProducingFederate(false), hasSentRegions(false) {}
  explicit SupplementalReflectInfo(FederateHandle const& producingFederate)
      : hasProducingFederate(true), hasSentRegions(false), producingFederate(producingFederate) {}
  // The flag is set even for an empty set, so "sent with no regions" stays distinct from "regions
  // not given".
  explicit SupplementalReflectInfo(RegionHandleSet const& sentRegions)
      : hasProducingFederate(false), hasSentRegions(true), sentRegions(sentRegions) {}
  SupplementalReflectInfo(FederateHandle const& producingFederate, RegionHandleSet const& sentRegions)
      : hasProducingFederate(true),
        hasSentRegions(true),
        producingFederate(producingFederate),
        sentRegions(sentRegions) {}
  SupplementalReflectInfo(SupplementalReflectInfo const& rhs) = default;
  SupplementalReflectInfo& operator=(SupplementalReflectInfo const& rhs) = default;
  ~SupplementalReflectInfo() = default;
  // The flags are public and independent of the fields, so code that assigns a field later must
  // also set its flag.
  bool hasProducingFederate;
  bool hasSentRegions;
  FederateHandle producingFederate;
  RegionHandleSet sentRegions;
};

// The counterpart for received interactions, with the same rules but a separate type that does not
// convert to SupplementalReflectInfo.
struct RTI_EXPORT SupplementalReceiveInfo {
  SupplementalReceiveInfo() : hasProducingFederate(false), hasSentRegions(false) {}
  explicit SupplementalReceiveInfo(FederateHandle const& producingFederate)
      : hasProducingFederate(true), hasSentRegions(false), producingFederate(producingFederate) {}
  explicit SupplementalReceiveInfo(RegionHandleSet const& sentRegions)
      : hasProducingFederate(false), hasSentRegions(true), sentRegions(sentRegions) {}
  SupplementalReceiveInfo(FederateHandle const& producingFederate, RegionHandleSet const& sentRegions)
      : hasProducingFederate(true),
        hasSentRegions(true),
        producingFederate(producingFederate),
        sentRegions(sentRegions) {}
  SupplementalReceiveInfo(SupplementalReceiveInfo const& rhs) = default;
  SupplementalReceiveInfo& operator=(SupplementalReceiveInfo const& rhs) = default;
  ~SupplementalReceiveInfo() = default;
  bool hasProducingFederate;
  bool hasSentRegions;
  FederateHandle producingFederate;
  RegionHandleSet sentRegions;
};

// Carries no region data, so the producing federate is its one optional detail.
struct RTI_EXPORT SupplementalRemoveInfo {
  SupplementalRemoveInfo();
  explicit SupplementalRemoveInfo(FederateHandle const& producingFederate);
  SupplementalRemoveInfo(SupplementalRemoveInfo const& rhs) = default;
  SupplementalRemoveInfo& operator=(SupplementalRemoveInfo const& rhs) = default;
  ~SupplementalRemoveInfo() = default;
  bool hasProducingFederate;
  FederateHandle producingFederate;
};

}  // namespace rti1516e
