#pragma once

// The implementor of a 1516-2000 federate with implicit DDM: the federate calls the plain services and the
// plug-in adds the regions. Entities (BaseEntity and its subclasses) are registered with an update region around
// their decoded position; subscriptions to them use one subscribe region with one extent around each of the
// federate's own entities; weapon interactions travel with the firing entity's interaction region.

#include <RTI/RTIambassador.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ambImp1516.h"
#include "ddmNormalization.h"
#include "decoder1516.h"
#include "implicitRegions.h"
#include "rangeParams.h"

class DtRegion;
class DtImplicitDdmFomClassMgr;

// The region messages between federates carry 32-bit bounds: a wider normalization would reach the others cut to
// its low 32 bits, so the 1516-2000 plug-in normalizes into what the wire holds.
using DtDdmNormalization = DtDdmNormalizationWire;

// The regions of one instance registered through the plug-in.
struct DtImplicitDdmRegionInfo {
  explicit DtImplicitDdmRegionInfo(std::uint64_t objectHandle) : myObjectHandle(objectHandle) {}
  std::uint64_t myObjectHandle;
  DtRegion* myUpdateRegion = nullptr;
  rti1516::RegionHandleSet myUpdateRegionSet;
  DtRegion* myInteractionRegion = nullptr;
  rti1516::RegionHandleSet myInteractionRegionSet;
  std::int64_t mySubscribeExtentIndex = -1;
  std::unique_ptr<DtUpdateInteractionDecoder> myObjectDecoder;
  // The name it was registered with, so that its deletion takes it out of the name map.
  std::string myName;
  bool myNamed = false;
};

class DtImplicitDdmRtiAmbassador : public DtRtiAmbassadorImplementor, public DtImplicitDdmClassLookup {
 public:
  static constexpr std::uint64_t theInvalidHandle = 0xFFFFFFFFull;
  // Above every normalized position (at most 2^32 - 3): a parked extent overlaps nothing.
  static constexpr std::uint64_t theParkedLower = 4294967294ull;  // 2^32 - 2
  static constexpr std::uint64_t theParkedUpper = 4294967295ull;  // 2^32 - 1

  DtImplicitDdmRtiAmbassador(rti1516::RTIambassador* ambassador, std::vector<std::wstring> const& arguments);
  ~DtImplicitDdmRtiAmbassador() override;
  static DtRtiAmbassadorImplementor* create(rti1516::RTIambassador* ambassador,
                                            std::vector<std::wstring> const& arguments);

  bool tickOnce() override;
  rti1516::FederateHandle joinFederationExecution(std::wstring const& federateType,
                                                  std::wstring const& federationExecutionName,
                                                  rti1516::FederateAmbassador& federateAmbassador) override;
  // Releases the plug-in's records of the federate's instances (issue 60).
  void resignFederationExecution(rti1516::ResignAction resignAction) override;
  void publishObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                    rti1516::AttributeHandleSet const& attributeList) override;
  void unpublishObjectClass(rti1516::ObjectClassHandle theClass) override;
  void unpublishObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                      rti1516::AttributeHandleSet const& attributeList) override;
  void subscribeObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                      rti1516::AttributeHandleSet const& attributeList, bool active) override;
  void unsubscribeObjectClass(rti1516::ObjectClassHandle theClass) override;
  void unsubscribeObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                        rti1516::AttributeHandleSet const& attributeList) override;
  void subscribeInteractionClass(rti1516::InteractionClassHandle theClass, bool active) override;
  void unsubscribeInteractionClass(rti1516::InteractionClassHandle theClass) override;
  rti1516::ObjectInstanceHandle registerObjectInstance(rti1516::ObjectClassHandle theClass) override;
  rti1516::ObjectInstanceHandle registerObjectInstance(rti1516::ObjectClassHandle theClass,
                                                       std::wstring const& theObjectInstanceName) override;
  void updateAttributeValues(rti1516::ObjectInstanceHandle theObject,
                             rti1516::AttributeHandleValueMap const& theAttributeValues,
                             rti1516::VariableLengthData const& theUserSuppliedTag) override;
  rti1516::MessageRetractionHandle updateAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                         rti1516::AttributeHandleValueMap const& theAttributeValues,
                                                         rti1516::VariableLengthData const& theUserSuppliedTag,
                                                         rti1516::LogicalTime const& theTime) override;
  void sendInteraction(rti1516::InteractionClassHandle theInteraction,
                       rti1516::ParameterHandleValueMap const& theParameterValues,
                       rti1516::VariableLengthData const& theUserSuppliedTag) override;
  rti1516::MessageRetractionHandle sendInteraction(rti1516::InteractionClassHandle theInteraction,
                                                   rti1516::ParameterHandleValueMap const& theParameterValues,
                                                   rti1516::VariableLengthData const& theUserSuppliedTag,
                                                   rti1516::LogicalTime const& theTime) override;
  void deleteObjectInstance(rti1516::ObjectInstanceHandle theObject,
                            rti1516::VariableLengthData const& theUserSuppliedTag) override;
  rti1516::MessageRetractionHandle deleteObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                        rti1516::VariableLengthData const& theUserSuppliedTag,
                                                        rti1516::LogicalTime const& theTime) override;
  void localDeleteObjectInstance(rti1516::ObjectInstanceHandle theObject) override;

  // DtImplicitDdmClassLookup, for the range tables.
  bool objectClassHandle(std::string const& name, std::uint64_t& handle) override;
  bool getObjectBaseClass(std::uint64_t& handle) override;

  bool isImplicitDdmObjectClass(std::uint64_t classHandle) const;
  bool isImplicitDdmInteractionClass(std::uint64_t classHandle) const;
  std::uint64_t baseEntityHandle() const { return myBaseEntityHandle; }
  std::uint64_t munitionDetonationHandle() const { return myMunitionDetonationHandle; }
  std::uint64_t weaponFireHandle() const { return myWeaponFireHandle; }

  // What the tests read: the subscribe region's engine region, the free extents and the records.
  DtRegion* subscribeRegion() const { return mySubscribeRegion; }
  std::vector<std::uint64_t> const& freeExtentIndices() const { return myFreeExtentIndices.indices(); }
  DtImplicitDdmRegionInfo const* regionInfo(std::uint64_t objectHandle) const;
  std::size_t recordCount() const { return myRegionInfo.size(); }
  std::size_t namedCount() const { return myObjectNameMap.size(); }
  DtImplicitDdmRangeParams const* rangeParams() const { return myRangeParams.get(); }
  DtUpdateInteractionDecoder const* decoder() const { return myDecoder.get(); }

 protected:
  virtual DtImplicitDdmRegionInfo* initializeRegions();
  virtual void associateObjectWithRegions(rti1516::ObjectInstanceHandle object, DtImplicitDdmRegionInfo* record);
  virtual void removeRegions(DtImplicitDdmRegionInfo* record, std::uint64_t objectHandle);
  bool adjustRegionsForUpdate(DtUpdateInteractionDecoder* decoder, DtImplicitDdmRegionInfo* record);
  // Whether the box around location has left the extent's committed bounds.
  bool isOutsideRegionExtent(DtRegion const& region, unsigned long extentIndex, Dt3dVectorDbl const& location,
                             Dt3dVectorDbl const& radius) const;
  // Moves the extent to the box grown by the region margin and commits the region of regionSet.
  void modifyRegionExtent(rti1516::RegionHandleSet regionSet, DtRegion* region, unsigned long extentIndex,
                          Dt3dVectorDbl const& low, Dt3dVectorDbl const& high);
  rti1516::RegionHandle createPointRegion();
  rti1516::RegionHandle createPointRegion(DtNormalizedPoint const& point);
  // A point region at a geocentric position, normalized as the entities' regions are.
  rti1516::RegionHandle createPointRegion(Dt3dVectorDbl const& position);

 private:
  DtImplicitDdmFomClassMgr* implicitFom();
  DtRegion* engineRegion(rti1516::RegionHandle const& handle);
  void prepareAfterJoin();
  void releaseAll();
  void parkExtent(unsigned long extent);
  // Commits the subscribe region, or holds the commit while no subscription uses it.
  void commitSubscribeRegion();
  // Before a subscription with the subscribe region: the held commit goes out.
  void useSubscribeRegion();
  rti1516::ObjectInstanceHandle registerWith(rti1516::ObjectClassHandle theClass, std::wstring const* name);
  // The region work of an update; false when the update is to go out without it.
  void regionsForUpdate(rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& values);
  // The firing instance's interaction region, or an empty set for a plain send.
  rti1516::RegionHandleSet interactionRegionsFor(rti1516::InteractionClassHandle theInteraction,
                                                 rti1516::ParameterHandleValueMap const& values);
  // Runs before the base deletion; gives the record to release after it, if any.
  std::uint64_t deletionTarget(rti1516::ObjectInstanceHandle theObject);
  void afterDeletion(std::uint64_t object);
  std::wstring className(std::uint64_t classHandle);

  std::uint64_t myBaseEntityHandle = theInvalidHandle;
  std::uint64_t myMunitionDetonationHandle = theInvalidHandle;
  std::uint64_t myWeaponFireHandle = theInvalidHandle;
  std::vector<std::uint64_t> myNewObjects;
  // Keyed by the whole handle value, not its low 32 bits, so that no two handles collide (issue 60).
  std::unordered_map<std::uint64_t, rti1516::AttributeHandleSet> myPublishedAttributes;
  std::unordered_map<std::uint64_t, std::unique_ptr<DtImplicitDdmRegionInfo>> myRegionInfo;
  std::map<std::string, std::uint64_t> myObjectNameMap;
  rti1516::RegionHandleSet mySubscribeRegionSet;
  DtRegion* mySubscribeRegion = nullptr;
  rti1516::FederateAmbassador* myFederateAmbassador = nullptr;
  rti1516::DimensionHandleSet myDimHandleSet;
  std::vector<unsigned long> myDimensionOrder;
  DtDdmNormalization myNormalization;
  std::unique_ptr<DtImplicitDdmRangeParams> myRangeParams;
  std::unique_ptr<DtUpdateInteractionDecoder> myDecoder;
  DtImplicitDdmFreeExtents myFreeExtentIndices;
  DtImplicitDdmIdleCommits mySubscribeCommits;
  bool myPrepared = false;
};
