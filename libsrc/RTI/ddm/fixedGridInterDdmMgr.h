#pragma once

#include "lrcGeneration.h"

// The interaction managers of the fixed-grid DDM. No declaration message is sent and no class group is
// joined: an interaction sent with regions goes to the groups of the grid cells its region overlaps, and a
// subscription with regions joins the groups of the cells the subscribed regions overlap.

#include <QOR/qzutil/qzInetAddr.h>

#include <cstdint>
#include <map>
#include <set>

#include "fixedGridCopies.h"
#include "interactionMgr.h"

class DtFixedGridDataDistMgr;
class DtFixedGridRegion;
class DtRegion;

class DtFixedGridInterDataDistMgr : public DtInteractionMgr {
 public:
  explicit DtFixedGridInterDataDistMgr(DtManagerHost* federateMgr);

  void subscribe(unsigned long classHandle, bool active) override;
  // Only local state changes: no message, and no class group to leave since none was joined.
  void unsubscribe(unsigned long classHandle) override;
  void sendPublishMsg(unsigned long) override {}
  void sendUnpublishMsg(unsigned long) override {}
  void sendSubscribeMsg(unsigned long, bool, unsigned long) override {}
  void sendSubscribeMsg(unsigned long, bool, DtBitMask*) override {}
  void sendUnsubscribeMsg(unsigned long, bool) override {}
  // The channel is the region's handle (0 without regions).
  void sendInteractionMsg(unsigned long classHandle, DtPhvps const& values, QORRti::DtTransportType transport,
                          QORRti::DtOrderType order, QORApi::LogicalTime const* time,
                          QORApi::VariableLengthData const& tag, unsigned long serial, unsigned long channel,
                          bool rtiOriginated) override;
  // Refuses the second copy of an interaction that came through two cells.
  bool acceptInteraction(DtInteractionMsg const& message) override;
  void processResign(DtResignMsg const& message) override;
  void checkForRegionalSubscribe(DtInteractionClassInfo*) override {}
  void checkForRegionalPublish(DtInteractionClassInfo*) override {}
  // No federate sends a subscription message in this mode, so no destination list is attached to a send: one
  // made from the subscriptions this manager heard of would name nobody and the interaction would be lost.
  int smartForwardingLevel() const override { return 0; }

  virtual DtFixedGridDataDistMgr* ddmMgr() const;
  // The region is about to be deleted: no class and no send refers to it any more.
  virtual void deleteRegion(DtRegion& region);

  std::set<DtFixedGridRegion*> const* classRegions(std::uint64_t classHandle) const;

 protected:
  void transmitInteraction(DtRtiMsg* message, unsigned long classHandle, unsigned long channel,
                           QORRti::DtTransportType transport, bool rtiOriginated) override;

  DtFixedGridRegion* myCurrentSendRegion = nullptr;
  std::map<std::uint64_t, std::set<DtFixedGridRegion*>> myClassRegions;

 private:
  // The cells the interaction being sent goes to.
  std::set<QORRti::DtInetAddr> mySendCells;
  DtFixedGridCopies myCopies;
};

class DtFixedGridInterDataDistMgr1516e : public DtFixedGridInterDataDistMgr {
 public:
  static DtInteractionMgr* create(DtManagerHost* federateMgr);
  explicit DtFixedGridInterDataDistMgr1516e(DtManagerHost* federateMgr);

  void subscribeInteractionClassWithRegions(unsigned long classHandle, std::set<QORApi::RegionHandle> const& regions,
                                            bool active) override;
  void unsubscribeInteractionClassWithRegions(unsigned long classHandle,
                                              std::set<QORApi::RegionHandle> const& regions) override;
  using DtInteractionMgr::send;
  unsigned long send(unsigned long classHandle, DtPhvps const& values, std::set<QORApi::RegionHandle> const& regions,
                     QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                     bool rtiOriginated) override;

  // The first region of the set (ascending handles); InvalidRegion "Region unknown." for a handle naming none.
  virtual DtFixedGridRegion* getRegionAndValidateRegionSet(std::set<QORApi::RegionHandle> const& regions);
  virtual void validateAndAddRegionSet(std::set<DtFixedGridRegion*>& out,
                                       std::set<QORApi::RegionHandle> const& regions);
};
