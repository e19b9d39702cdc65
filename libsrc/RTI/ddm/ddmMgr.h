#pragma once

#include "lrcGeneration.h"

// The DDM manager every federate manager running with data distribution management owns: the operations
// the object and interaction managers and the ambassador call on regions, the tick hooks, resign, save and
// restore, and the creator seam that chooses the concrete manager.

#include <RTI/Handle.h>

#include <set>

#include "dimRangeBounds.h"

class DtManagerHost;
class DtRIDParameters;
class DtFomClassMgr;
class DtConnectionMgr;
class DtObjectMgr;
class DtInteractionMgr;
class DtRegion;
class DtResignMsg;
class DtRtiSaveFile;

// The federate manager is held as the DtManagerHost it implements: this folder lies below the federation's, as
// issue 76 asked of every manager.
class DtDataDistMgr {
 public:
  using Creator = DtDataDistMgr* (*)(DtManagerHost*);

  // The user creator wins, then the internal one; null when neither is set.
  static DtDataDistMgr* create(DtManagerHost* federateMgr);
  // create itself is never taken.
  static void setCreatorFunction(Creator creator);
  static void setInternalCreatorFunction(Creator creator);

  explicit DtDataDistMgr(DtManagerHost* federateMgr);
  DtDataDistMgr(DtDataDistMgr const&) = delete;
  DtDataDistMgr& operator=(DtDataDistMgr const&) = delete;
  virtual ~DtDataDistMgr();

  virtual void postJoinInit() { myPostJoined = true; }
  // Handles no more messages: kept past the resignation only for the retired managers whose sets name its regions.
  virtual void retire() {}
  virtual bool isPostJoined() const { return myPostJoined; }
  // RTI_dataDistMgmt is on.
  virtual bool active();
  virtual DtRegion* localRegion(unsigned long handle) = 0;
  virtual bool isMemberLocalRegions(unsigned long handle) = 0;
  virtual DtRegion* remoteRegion(unsigned long handle) = 0;
  virtual bool isMemberRemoteRegions(unsigned long handle) = 0;
  virtual unsigned long createRegion(std::set<unsigned long> const& dimensions) = 0;
#if defined(QOR_LRC_13)
  // An HLA 1.3 region lives in one routing space, with all of its dimensions, and has extentCount extents.
  virtual unsigned long createRegion(std::int64_t space, unsigned long extentCount) = 0;
#endif
  virtual void deleteRegion(DtRegion* region) = 0;
  virtual void deleteRegion(unsigned long handle) = 0;
  // Commits and announces a modified region.
  virtual void notifyAboutRegionModification(DtRegion* region) = 0;
  virtual void notifyAboutRegionModification(unsigned long handle) = 0;
  // RTIinternalError "Accessing region" for a class or attribute the FOM does not hold.
  virtual unsigned long getAttributeRoutingSpaceHandle(unsigned long attribute, unsigned long objectClass);
  virtual unsigned long getInteractionRoutingSpaceHandle(unsigned long interactionClass);
  virtual void setRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension, std::uint64_t lower,
                              std::uint64_t upper) = 0;
  virtual void setRangeBounds(unsigned long region, unsigned long extent, DtDimBounds const& bounds) = 0;
  virtual DtDimBounds getRangeBounds(unsigned long region, unsigned long extent, unsigned long dimension) = 0;
  // Adds the region's dimensions to `out`; false when no region has the handle.
  virtual bool getDimensionHandleSet(unsigned long region, std::set<QORApi::DimensionHandle>& out) const = 0;
  virtual void preTick() {}
  virtual void postTick() {}
  virtual void processResign(DtResignMsg const&) {}
  virtual bool save(DtRtiSaveFile&) { return true; }
  virtual void prepareToRestore() {}
  virtual bool restore(DtRtiSaveFile&) { return true; }

  virtual DtManagerHost* federateMgr() { return myFederateMgr; }
  virtual DtManagerHost const* federateMgr() const { return myFederateMgr; }
  virtual DtRIDParameters* params();
  virtual DtRIDParameters const* params() const;
  virtual DtFomClassMgr* fom();
  virtual DtFomClassMgr const* fom() const;
  virtual DtConnectionMgr* connectMgr();
  virtual DtConnectionMgr const* connectMgr() const;
  virtual DtObjectMgr* objMgr();
  virtual DtObjectMgr const* objMgr() const;
  virtual DtInteractionMgr* interMgr();
  virtual DtInteractionMgr const* interMgr() const;

 private:
  static Creator& userCreator();
  static Creator& internalCreator();

  DtManagerHost* myFederateMgr;
  bool myPostJoined = false;
};
