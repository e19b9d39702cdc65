#pragma once

#include "lrcGeneration.h"

// The publisher of the federation's HLAmanager.HLAfederation object, "HLA_Federation" with object handle 0,
// which every LRC that runs the MOM keeps for its own federate alone: its registration and updates are handled
// inside this LRC and never sent. Its current FDD is built from the federation's FOM modules only while the own
// federate subscribes to it; the modules the federation executive must send are asked for without waiting, so
// the tick never blocks: forced updates wait for the rebuild and go out with the FDD on a later tick.

#include <QOR/qzutil/qzString.h>

#include <memory>
#include <vector>

#include "attributeHandleSet.h"
#include "momPublisher.h"

namespace QORRti {
class DtOMTTree;
}
namespace QOR_API_NAMESPACE {
class LogicalTime;
}

class DtMomFederationSR;
class DtMomInspector;

class DtMomFederationPublisher : public DtMomPublisher {
 public:
  // Without the class in the FOM the publisher stays inert (a verbose message says so).
  DtMomFederationPublisher(DtConnectionMgr* connection, DtFomClassMgr* fom, DtObjectMgr* objects,
                           DtMomInspector* inspector);
  // The object is local: nobody else is told that it is gone.
  ~DtMomFederationPublisher() override;

  using DtMomPublisher::forceUpdate;
  // Held back while the own federate subscribes to the current FDD and its rebuild is due or under way.
  void forceUpdate(DtAttributeHandleSet const& set) override;
  // Starts a due rebuild of the current FDD, asking the federation executive for the modules this LRC does not
  // hold yet, and ends it once they are all here or the wait for them is over; never waits itself.
  void tick() override;

  // Attributes that FOM modules added to the class become managed by this LRC, in the designated federate.
  virtual void designate();
  // Sends HLAautoProvide when it differs from the value last sent.
  virtual void updateAutoProvide();
  virtual void updateLastSave();
  virtual void updateNextSave();
  virtual void updateFederatesInFederation();
  // A list longer than the known one replaces it, and makes the next rebuild send the current FDD.
  virtual void setFomsInFederation(std::vector<QORRti::DtString> const& modules);
  virtual void setSubscribedToCurrentFdd(bool subscribed);
  virtual bool subscribedToCurrentFdd() const { return mySubscribedToCurrentFdd; }
  virtual bool hasCurrentFdd(DtAttributeHandleSet const& set) const;
  virtual bool isAttributeHandleCurrentFdd(unsigned long attributeHandle) const;
  virtual void setNeedFomUpdateFromDorazad(bool need) { needFomUpdateFromDorazad = need; }

  // The merged object model of the modules, or null when one of them is not at hand or not a 1516-2010
  // module. A module's text is only ever taken from memory: the file distributor's copy received from the
  // federation executive, or the module the federate manager holds under that name; the MIM comes from the
  // installation. No designator is ever opened as a path: designators come from other federates.
  std::unique_ptr<QORRti::DtOMTTree> readFiles(std::vector<QORRti::DtString> const& modules);

  DtMomFederationSR* federationRecord() const { return federationSR; }
  bool fomPullInProgress() const { return myFomPullInProgress; }
  std::size_t pendingUpdateCount() const { return pendingUpdates.size(); }

 protected:
  void stateRecordDropped() override { federationSR = nullptr; }

 private:
  void startPull();
  // True once every module asked for has arrived or the wait is over.
  bool pullSettled();
  void finishRebuild();
  void updateElements(int first, int second);
  char const* heldModule(QORRti::DtString const& designator, unsigned int& size) const;

  DtMomInspector* myInspector;
  DtMomFederationSR* federationSR = nullptr;
  bool lastAutoProvide = false;
  std::unique_ptr<QORApi::LogicalTime> saveTimes[3];
  bool mySubscribedToCurrentFdd = false;
  bool needFomUpdateFromDorazad = false;
  bool myFomPullInProgress = false;
  bool currentFddChanged = false;
  std::vector<DtAttributeHandleSet> pendingUpdates;
  // The base names asked of the federation executive and not here yet, and when the wait for them ends.
  std::vector<QORRti::DtString> myAwaitedModules;
  double myPullDeadline = 0.0;
  // Module trees stay until the merged tree is written.
  std::vector<std::unique_ptr<QORRti::DtOMTTree>> myModuleTrees;
};
