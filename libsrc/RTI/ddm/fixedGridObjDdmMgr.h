#pragma once

#include "lrcGeneration.h"

// The object manager of the fixed-grid DDM: declarations stay local, an object's updates and its registration
// go to the multicast groups of every grid cell its region overlaps, one copy per cell naming its cell; a
// receiver keeps the first copy of a cell its subscribed regions overlap (the reliable copies reach every
// federate whatever their address). An object heard through cells is in scope while this federate listens to
// one of them. One region per object; classes subscribe any number of regions.
// Sending only to the cell of the region's lower corner would lose the updates for a subscriber whose region
// overlaps the sender's in another cell, and accepting every reliable copy would reflect updates to subscribers
// whose regions overlap nowhere: both are other results than region overlap gives under the standard.

#include <map>
#include <set>

#include "fixedGridCopies.h"
#include "objectMgr.h"

class DtFixedGridDataDistMgr;
class DtFixedGridRegion;
class DtRegion;

class DtFixedGridObjectDataDistMgr : public DtObjectMgr {
 public:
  explicit DtFixedGridObjectDataDistMgr(DtManagerHost* manager) : DtObjectMgr(manager) {}

  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) override;
  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                 QORRti::DtString const& rateName) override;
  void sendPublishMsg(std::uint64_t, DtAttributeHandleSet const&) override {}
  void sendUnpublishMsg(std::uint64_t, DtAttributeHandleSet const&) override {}
  void sendUnsubscribeMsg(std::uint64_t, DtAttributeHandleSet const&) override {}
  void sendSubscribeMsg(std::uint64_t, bool, bool, DtAttributeHandleSet const&, std::uint64_t) override {}
  void sendSubscribeMsg(std::uint64_t, bool, bool, DtAttributeHandleSet const&, DtBitMask*) override {}
  void acquireAssociateRegionForUpdates(std::uint64_t, DtAttributeHandleSet const&) override {}
  void unassociateRegionForDivested(DtRtiObject&, DtAttributeHandleSet const&, bool) override {}
  bool acceptObjectChannel(std::uint64_t) const override { return true; }
  bool acceptRequestChannel(std::uint64_t) const override { return true; }
  // The channel field carries the copy number, not a region set: every update is filtered as sent without one.
  std::uint64_t receivedObjectChannel(DtUpdateMsg const&) const override { return 0; }
  bool acceptObjectCopy(DtUpdateMsg const& message) override;
  void processResign(DtResignMsg const& message) override;
  void sendUpdateMessage(DtUpdateMsg* message, DtObjectClassInfo* cls, unsigned updateType, unsigned transport,
                         unsigned count, QORRti::DtInetAddr const& address, unsigned offset) override;
  void deleteObj(DtRtiObject* object, bool keepName) override;
  void sendRegisterMsg(DtRtiObject* object, DtBitMask* mask) override;
  void deleteRegion(DtRegion& region) override;

  // An already created object registered together with a region.
  virtual void registerAssociateRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const& set,
                                                 DtRegion* region);
  void registerAssociateRegionForUpdates(DtRtiObject& object, DtAttributeHandleSet const& set,
                                         DtRegion& region) override {
    registerAssociateRegionForUpdates(object, set, &region);
  }
  virtual DtFixedGridDataDistMgr* ddmMgr() const;
  virtual void associateRegionWithObject(std::uint64_t object, DtFixedGridRegion* region);
  virtual void unassociateRegionFromObject(std::uint64_t object, DtFixedGridRegion* region);
  virtual DtFixedGridRegion* regionAssociatedWithObject(std::uint64_t object) const;
  // The cells this federate listens to have changed: objects heard only through cells it no longer listens to
  // go out of scope, those heard through one it listens to again come back in.
  virtual void evaluateScope();

 protected:
  std::map<std::uint64_t, DtFixedGridRegion*> myObjectRegions;
  std::map<std::uint64_t, std::set<DtFixedGridRegion*>> myClassRegions;
  DtFixedGridRegion* myPendingRegion = nullptr;

 private:
  // The cells a send through the region goes to.
  std::set<QORRti::DtInetAddr> cellsOf(DtFixedGridRegion& region) const;
  // One copy to each cell, each naming its cell.
  void sendToCells(DtRtiMsg* message, QORRti::DtTransportType transport, std::set<QORRti::DtInetAddr> const& cells,
                   bool anonymous, bool update);
  // Puts the object's subscribed attributes into its scope, with the advisory when the switch is on.
  void bringIntoScope(DtRtiObject& object);

  // The cells of the latest message of each remote object heard through cells.
  struct HeardCells {
    std::uint32_t number = 0;
    std::set<std::uint32_t> cells;
  };
  std::map<std::uint64_t, HeardCells> myHeardCells;
  DtFixedGridCopies myCopies;
};

class DtFixedGridObjectDataDistMgr1516e : public DtFixedGridObjectDataDistMgr {
 public:
  using Pairs = QORApi::AttributeHandleSetRegionHandleSetPairVector;
  static DtObjectMgr* create(DtManagerHost* manager);
  explicit DtFixedGridObjectDataDistMgr1516e(DtManagerHost* manager) : DtFixedGridObjectDataDistMgr(manager) {}

  std::uint64_t registerObjectInstanceWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                  char const* name) override;
  void associateRegionsForUpdates(std::uint64_t object, Pairs const& pairs) override;
  void unassociateRegionsForUpdates(std::uint64_t object, Pairs const& pairs) override;
#if defined(QOR_LRC_1516)
  void subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs, bool active) override;
#else
  void subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs, bool active,
                                                 QORRti::DtString const& rateName) override;
#endif
  void unsubscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs) override;
  void requestAttributeValueUpdateWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                              QORApi::VariableLengthData const& tag) override;
  // The first region the set names when there is no current one; a different one later is reported once.
  virtual DtFixedGridRegion* getRegionAndValidateRegionSet(DtFixedGridRegion* current,
                                                           std::set<QORApi::RegionHandle> const& regions,
                                                           bool& reported);
  virtual void validateAndAddRegionSet(std::set<DtFixedGridRegion*>& out,
                                       std::set<QORApi::RegionHandle> const& regions);

 private:
  void checkAttributes(DtObjectClassInfo const& cls, std::set<QORApi::AttributeHandle> const& attributes,
                       bool published);
};
