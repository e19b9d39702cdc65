#pragma once

// The implementor of an HLA 1.3 federate with implicit DDM: the federate calls the plain services and the
// plug-in adds the regions. Entities (BaseEntity and its subclasses) are registered with an update region around
// their decoded position; subscriptions to them use one subscribe region with one extent around each of the
// federate's own entities; weapon interactions travel with the firing entity's interaction region.

#include <RTI.hh>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ambImp13.h"
#include "ddmNormalization.h"
#include "decoder13.h"
#include "implicitRegions.h"
#include "rangeParams.h"

class DtRegion;
class DtRegion13;
class DtImplicitDdmFomClassMgr;

using DtDdmNormalization = DtDdmNormalization13;

// The regions of one instance registered through the plug-in.
struct DtImplicitDdmRegionInfo {
  explicit DtImplicitDdmRegionInfo(std::uint32_t objectHandle) : myObjectHandle(objectHandle) {}
  std::uint32_t myObjectHandle;
  DtRegion13* myUpdateRegion = nullptr;
  DtRegion13* myInteractionRegion = nullptr;
  std::int64_t mySubscribeExtentIndex = -1;
  std::unique_ptr<DtUpdateInteractionDecoder> myObjectDecoder;
  // The name it was registered with, so that its deletion takes it out of the name map.
  std::string myName;
  bool myNamed = false;
};

class DtImplicitDdmRtiAmbassador : public DtRtiAmbassadorImplementor, public DtImplicitDdmClassLookup {
 public:
  static constexpr std::uint64_t theInvalidHandle = 0xFFFFFFFFull;
  // Above every normalized position (at most 2^32 - 2): a parked extent overlaps nothing.
  static constexpr std::uint64_t theParked = 0xFFFFFFFFull;

  explicit DtImplicitDdmRtiAmbassador(RTI::RTIambassador* ambassador);
  ~DtImplicitDdmRtiAmbassador() override;
  static DtRtiAmbassadorImplementor* create(RTI::RTIambassador* ambassador);

  bool tickOnce() override;
  RTI::FederateHandle joinFederationExecution(char const* yourName, char const* executionName,
                                              RTI::FederateAmbassador* federateAmbassadorReference) override;
  // Releases the plug-in's records of the federate's instances (issue 60).
  void resignFederationExecution(RTI::ResignAction theAction) override;
  void publishObjectClass(RTI::ObjectClassHandle theClass, RTI::AttributeHandleSet const& attributeList) override;
  void unpublishObjectClass(RTI::ObjectClassHandle theClass) override;
  void subscribeObjectClassAttributes(RTI::ObjectClassHandle theClass, RTI::AttributeHandleSet const& attributeList,
                                      RTI::Boolean active) override;
  void unsubscribeObjectClass(RTI::ObjectClassHandle theClass) override;
  void subscribeInteractionClass(RTI::InteractionClassHandle theClass, RTI::Boolean active) override;
  void unsubscribeInteractionClass(RTI::InteractionClassHandle theClass) override;
  RTI::ObjectHandle registerObjectInstance(RTI::ObjectClassHandle theClass, char const* theObject) override;
  RTI::ObjectHandle registerObjectInstance(RTI::ObjectClassHandle theClass) override;
  RTI::EventRetractionHandle updateAttributeValues(RTI::ObjectHandle theObject,
                                                   RTI::AttributeHandleValuePairSet const& theAttributes,
                                                   RTI::FedTime const& theTime, char const* theTag) override;
  void updateAttributeValues(RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes,
                             char const* theTag) override;
  RTI::EventRetractionHandle sendInteraction(RTI::InteractionClassHandle theInteraction,
                                             RTI::ParameterHandleValuePairSet const& theParameters,
                                             RTI::FedTime const& theTime, char const* theTag) override;
  void sendInteraction(RTI::InteractionClassHandle theInteraction,
                       RTI::ParameterHandleValuePairSet const& theParameters, char const* theTag) override;
  RTI::EventRetractionHandle deleteObjectInstance(RTI::ObjectHandle theObject, RTI::FedTime const& theTime,
                                                  char const* theTag) override;
  void deleteObjectInstance(RTI::ObjectHandle theObject, char const* theTag) override;
  void localDeleteObjectInstance(RTI::ObjectHandle theObject) override;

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
  virtual void associateObjectWithRegions(RTI::ObjectHandle object, DtImplicitDdmRegionInfo* record);
  virtual void removeRegions(DtImplicitDdmRegionInfo* record, std::uint32_t objectHandle);
  virtual bool adjustRegionsForUpdate(DtUpdateInteractionDecoder* decoder, DtImplicitDdmRegionInfo* record);
  virtual bool setInteractionRegion(DtUpdateInteractionDecoder* decoder, DtRegion13* region);
  // Whether the box around location has left the extent's bounds as the region object gives them.
  virtual bool isOutsideRegionExtent(DtRegion13 const& region13, unsigned long extentIndex,
                                     Dt3dVectorDbl const& location, Dt3dVectorDbl const& radius) const;
  // Moves the extent to the box grown by the region margin and notifies the region's modification.
  virtual void modifyRegionExtent(DtRegion13* region, unsigned long extentIndex, Dt3dVectorDbl const& low,
                                  Dt3dVectorDbl const& high);
  DtRegion13* createPointRegion();
  DtRegion13* createPointRegion(DtNormalizedPoint const& point);
  // A point region at a geocentric position, normalized as the entities' regions are.
  DtRegion13* createPointRegion(Dt3dVectorDbl const& position);

 private:
  DtImplicitDdmFomClassMgr* implicitFom();
  void prepareAfterJoin();
  void releaseAll();
  void parkExtent(unsigned long extent);
  // Commits the subscribe region, or holds the commit while no subscription uses it.
  void commitSubscribeRegion();
  // Before a subscription with the subscribe region: the held commit goes out.
  void useSubscribeRegion();
  RTI::ObjectHandle registerWith(RTI::ObjectClassHandle theClass, char const* name);
  void regionsForUpdate(RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& values,
                        char const* noRegionText);
  // The firing instance's interaction region, or null for a plain send.
  DtRegion13* interactionRegionFor(RTI::InteractionClassHandle theInteraction,
                                   RTI::ParameterHandleValuePairSet const& values);
  bool deletionTarget(RTI::ObjectHandle theObject);
  void afterDeletion(RTI::ObjectHandle object);

  std::uint64_t myBaseEntityHandle = theInvalidHandle;
  std::uint64_t myMunitionDetonationHandle = theInvalidHandle;
  std::uint64_t myWeaponFireHandle = theInvalidHandle;
  std::vector<RTI::ObjectHandle> myNewObjects;
  // Keyed by the whole handle value (issue 60).
  std::unordered_map<RTI::ObjectClassHandle, std::unique_ptr<RTI::AttributeHandleSet>> myPublishedAttributes;
  std::unordered_map<std::uint32_t, std::unique_ptr<DtImplicitDdmRegionInfo>> myRegionInfo;
  std::map<std::string, std::uint32_t> myObjectNameMap;
  DtRegion13* mySubscribeRegion13 = nullptr;
  DtRegion* mySubscribeRegion = nullptr;
  RTI::FederateAmbassador* myFederateAmbassador = nullptr;
  RTI::SpaceHandle myRoutingSpaceHandle = 0;
  std::vector<unsigned long> myDimensionOrder;
  DtDdmNormalization myNormalization;
  std::unique_ptr<DtImplicitDdmRangeParams> myRangeParams;
  std::unique_ptr<DtUpdateInteractionDecoder> myDecoder;
  DtImplicitDdmFreeExtents myFreeExtentIndices;
  DtImplicitDdmIdleCommits mySubscribeCommits;
  bool myPrepared = false;
};
