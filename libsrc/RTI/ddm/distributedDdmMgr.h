#pragma once

#include <QOR/qzutil/qzInetAddr.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ddmMgr.h"
#include "distributedRegion.h"
#include "lrcGeneration.h"
#include "regionRealization.h"

class DtNotifyRegMsg;
class DtDeleteRegMsg;
class DtRegionRealizationMsg;
class DtRegionSet;
class DtRtiMsg;
class DtObjectDataDistMgr;
class DtInterDataDistMgr;

// The registry of regions of the distributed DDM: it makes this federate's regions and their handles,
// keeps the realizations of this federate's regions and of the others', announces regions and realizations
// (NotifyReg 25, DeleteReg 26, RegionRealization 84) and applies those it receives.
class DtDistributedDataDistMgr : public DtDataDistMgr {
 public:
  // A federate's region and realization numbers stay below this, so that handles of two federates never meet.
  static constexpr unsigned long theHandlesPerFederate = 100000;

  static DtDataDistMgr* create(DtManagerHost* federateMgr);

  explicit DtDistributedDataDistMgr(DtManagerHost* federateMgr);
  ~DtDistributedDataDistMgr() override;
  void retire() override;

  DtRegion* localRegion(unsigned long handle) override { return localDistributedRegion(handle); }
  bool isMemberLocalRegions(unsigned long handle) override { return myLocalRegions.count(handle) != 0; }
  DtRegion* remoteRegion(unsigned long handle) override { return remoteDistributedRegion(handle); }
  bool isMemberRemoteRegions(unsigned long handle) override { return myRemoteRegions.count(handle) != 0; }
  // A region of one extent in space 1 over the dimensions; nothing is sent until it is used.
  unsigned long createRegion(std::set<unsigned long> const& dimensions) override;
#if defined(QOR_LRC_13)
  // The handle of the region createDistributedRegion makes.
  unsigned long createRegion(std::int64_t space, unsigned long extentCount) override;
  // A new local region in the routing space with extentCount extents: SpaceNotDefined for an unknown space,
  // InvalidExtents for no extents.
  DtDistributedRegion* createDistributedRegion(std::int64_t space, unsigned long extentCount);
#endif
  void deleteRegion(DtRegion* region) override;
  void deleteRegion(unsigned long handle) override;
  void notifyAboutRegionModification(DtRegion* region) override;
  void notifyAboutRegionModification(unsigned long handle) override;
  void setRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension, std::uint64_t lower,
                      std::uint64_t upper) override;
  void setRangeBounds(unsigned long region, unsigned long extent, DtDimBounds const& bounds) override;
  DtDimBounds getRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension) override;
  bool getDimensionHandleSet(unsigned long region, std::set<QORApi::DimensionHandle>& out) const override;
  void postTick() override;
  void processResign(DtResignMsg const& message) override;
  // The manager packet (kind 10), the channel packets (11), the regions (12) and the realizations (17).
  bool save(DtRtiSaveFile& file) override;
  void prepareToRestore() override;
  bool restore(DtRtiSaveFile& file) override;

  virtual DtDistributedRegion* defaultRegion() const { return myDefaultRegion.get(); }
  virtual DtRegionRealization* defaultRegionRealization() const { return myDefaultRegionRealization.get(); }
  virtual DtRegionEntryList const& defaultRegionList() const { return myDefaultRegionList; }
  // The object and interaction managers as DDM managers, which hear of every realization's change; null
  // while plain ones run.
  virtual DtObjectDataDistMgr* objDdmMgr();
  virtual DtInterDataDistMgr* interDdmMgr();
  virtual void processNotifyRegion(DtNotifyRegMsg const& message);
  virtual void processDeleteRegion(DtDeleteRegMsg const& message);
  virtual void processRegionRealization(DtRegionRealizationMsg const& message);
  virtual DtDistributedRegion* localDistributedRegion(unsigned long handle) const;
  virtual DtDistributedRegion* remoteDistributedRegion(unsigned long handle) const;
  virtual DtRegionRealization* localRegionRealization(unsigned long handle) const;
  virtual DtRegionRealization* remoteRegionRealization(unsigned long handle) const;
  // The region's realization for that default-dimension set (null: none), made and announced on first use.
  virtual DtRegionRealization* getRegionRealization(DtDistributedRegion* region,
                                                    std::set<unsigned long> const* dimensions);
  virtual void addPendingNotifyRegion(DtRegionSet& regionSet);
  virtual void addPendingNotifyRegion(DtRegionEntryList const& list);
  // Announces the queued realizations and their regions, regions first; nothing while transmission waits.
  virtual void sendPendingNotifyRegion(bool dualTransmit);
  virtual void sendNotifyRegionMsg(DtDistributedRegion const& region, bool dualTransmit);
  virtual void sendDeleteRegionMsg(unsigned long handle);
  virtual void sendRegionRealizationMsg(DtRegionRealization const& realization, bool dualTransmit);
  // The next multicast channel for a publication region set: from RTI_minChannelAddr up to
  // RTI_maxChannelAddr, then the minimum again.
  virtual QORRti::DtInetAddr freeChannel();
  // Which remote region sets use each channel; the federate listens to a channel while any set does.
  virtual void joinObjectRegionSet(QORRti::DtInetAddr const& address, unsigned long regionSet);
  virtual void dropObjectRegionSet(QORRti::DtInetAddr const& address, unsigned long regionSet);
  virtual void joinInteractionRegionSet(QORRti::DtInetAddr const& address, unsigned long interactionClass,
                                        unsigned long regionSet);
  virtual void dropInteractionRegionSet(QORRti::DtInetAddr const& address, unsigned long interactionClass,
                                        unsigned long regionSet);
  virtual void addLocalRegion(DtDistributedRegion* region);
  virtual void removeLocalRegion(unsigned long handle);
  virtual void addRemoteRegion(DtDistributedRegion* region, unsigned long federate);
  virtual void removeRemoteRegion(unsigned long handle, unsigned long federate);
  virtual void addLocalRegionRealization(DtRegionRealization* realization);
  virtual void removeLocalRegionRealization(unsigned long handle);
  virtual void addRemoteRegionRealization(DtRegionRealization* realization, unsigned long federate);
  virtual void removeRemoteRegionRealization(unsigned long handle, unsigned long federate);
  virtual unsigned long uniqueRegionHandle();
  virtual unsigned long uniqueRegionRealizationHandle();
  // A sent realization narrowed to the dimensions a received class has (0 when it shares none): a region of its
  // own, one extent holding the source's bounds, under a small handle apart from every federate's block. The
  // same source and dimensions give the same handle again, its bounds brought up to date, so that a handle
  // handed to the federate keeps naming what it named.
  virtual unsigned long constructConveyedRegion(DtRegionRealization const& source,
                                                std::set<unsigned long> const& dimensions);
  // Forgets every conveyed region; the next handle is 5.
  virtual void destructConveyedRegions();
  virtual DtRegionRealization* conveyedRegion(unsigned long handle) const;

 private:
  static void notifyRegionCallback(DtRtiMsg const& message, void* self);
  static void deleteRegionCallback(DtRtiMsg const& message, void* self);
  static void regionRealizationCallback(DtRtiMsg const& message, void* self);

  void deleteDistributedRegion(DtDistributedRegion* region);
  void notifyAboutDistributedRegionModification(DtDistributedRegion* region);
  // RegionNotCreatedByThisFederate for another federate's realization (or, with regionsToo, its region), else
  // InvalidRegion "Region unknown."; in HLA 1.3 RTI::RegionNotKnown for both.
  [[noreturn]] void refuseNotLocal(unsigned long handle, bool regionsToo) const;
  // The region object given is not a local region.
  [[noreturn]] void refuseNotLocal() const;
  void sendTwice(DtRtiMsg* message, bool dualTransmit);
  void removeRemoteRealization(DtRegionRealization* realization);
  // A message about a region that another federate announced is refused, so that the tables of the owner
  // stay whole.
  bool fromOwner(unsigned long region, unsigned long federate, char const* what) const;
  void destroyLists();

  QORRti::DtInetAddr myCurrentChannel;
  bool myChannelInitialised = false;
  bool myRetired = false;
  // The region sets using each channel, each held once, in the order they came (the order a save writes them).
  using RegionSetHandles = std::vector<unsigned long>;
  std::map<QORRti::DtInetAddr, RegionSetHandles> myObjectChannels;
  std::map<QORRti::DtInetAddr, std::map<unsigned long, RegionSetHandles>> myInteractionChannels;
  std::unique_ptr<DtDistributedRegion> myDefaultRegion;
  std::unique_ptr<DtRegionRealization> myDefaultRegionRealization;
  DtRegionEntryList myDefaultRegionList;
  // Owned, the default region and realization excepted.
  std::map<unsigned long, DtDistributedRegion*> myLocalRegions;
  std::map<unsigned long, DtDistributedRegion*> myRemoteRegions;
  std::map<unsigned long, std::vector<DtDistributedRegion*>> myRemoteRegionsByFederate;
  std::map<unsigned long, DtRegionRealization*> myLocalRealizations;
  std::map<unsigned long, std::vector<DtRegionRealization*>> myLocalRealizationsByRegion;
  std::map<unsigned long, DtRegionRealization*> myRemoteRealizations;
  std::map<unsigned long, std::vector<DtRegionRealization*>> myRemoteRealizationsByRegion;
  std::map<unsigned long, std::vector<DtRegionRealization*>> myRemoteRealizationsByFederate;
  unsigned long myNextRegionNumber = 1;
  unsigned long myNextRealizationNumber = 1;
  // The federate that announced each remote region and realization.
  std::map<unsigned long, unsigned long> myRemoteRegionOwner;
  std::map<unsigned long, unsigned long> myRemoteRealizationOwner;
  std::set<unsigned long> myPendingNotifications;
  std::set<unsigned long> myNotifiedThisTick;

  // The realization goes before its region.
  struct Conveyed {
    std::unique_ptr<DtDistributedRegion> region;
    std::unique_ptr<DtRegionRealization> realization;
    std::uint64_t source = 0;
  };
  std::map<unsigned long, Conveyed> myConveyed;
  unsigned long myNextConveyedNumber = 1;
};
