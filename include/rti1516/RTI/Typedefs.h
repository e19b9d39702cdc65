/*
 * Names the handle containers and status lists that the API passes around, so that signatures
 * share one spelling of each type.
 */
#pragma once

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace rti1516 {

// std::set keeps handles sorted by their operator< and drops duplicates: inserting one handle
// twice leaves one element.
typedef std::set<AttributeHandle> AttributeHandleSet;
typedef std::set<FederateHandle> FederateHandleSet;
typedef std::set<DimensionHandle> DimensionHandleSet;
typedef std::set<RegionHandle> RegionHandleSet;

// One value per handle; assigning through operator[] again replaces the earlier bytes.
typedef std::map<AttributeHandle, VariableLengthData> AttributeHandleValueMap;
typedef std::map<ParameterHandle, VariableLengthData> ParameterHandleValueMap;

typedef std::pair<AttributeHandleSet, RegionHandleSet> AttributeHandleSetRegionHandleSetPair;
typedef std::vector<AttributeHandleSetRegionHandleSetPair> AttributeHandleSetRegionHandleSetPairVector;

typedef std::pair<FederateHandle, SaveStatus> FederateHandleSaveStatusPair;
typedef std::vector<FederateHandleSaveStatusPair> FederateHandleSaveStatusPairVector;

typedef std::pair<FederateHandle, RestoreStatus> FederateHandleRestoreStatusPair;
typedef std::vector<FederateHandleRestoreStatusPair> FederateHandleRestoreStatusPairVector;

}  // namespace rti1516
