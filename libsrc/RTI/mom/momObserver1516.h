#pragma once

// The MOM's observer of the services a 1516-2000 federate calls, which take their handles by value and have
// overloads of their own: after every service the ambassador tells it what was asked, returned and raised; while
// service reporting is on it renders the arguments as texts and hands them to the MOM manager, which sends
// HLAreportServiceInvocation, and every exception goes to the manager's exception reporting. A few hooks keep the MOM's
// counts and time state.
//
// With reporting off a hook costs one test of the manager's switch (and the exception pointer): no list is
// built and nothing is looked up or rendered.

#include <RTI/FederateAmbassador.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ambObsList.h"
#include "momArgument.h"
#include "momManager.h"

class DtFederateMgr;
class DtFomClassMgr;
class DtObjectMgr;
class DtRtiObject;
class DtObjectClassInfo;
class DtInteractionClassInfo;

class DtMomObserver : public DtRtiAmbassadorObserver {
 public:
  static DtMomArgument const theDfltMomArgument;
  static DtMomArgument const theDfltRetVal;

  explicit DtMomObserver(DtMomMgr* momMgr);
  ~DtMomObserver() override;

#define DT_MOM_OBSERVER_HOOK(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  void hook hookParams constness override;
  DT_RTIAMB_SERVICES_1516(DT_MOM_OBSERVER_HOOK)
#undef DT_MOM_OBSERVER_HOOK

  // The counts of object instances this federate registered and deleted since the last reset; the manager
  // keeps them, atomically, for the MOM objects read them from another thread.
  virtual void reset();
  virtual std::uint64_t objectRegisterCount() const;
  virtual std::uint64_t objectDeleteCount() const;

  virtual int verboseLevel() const;
  virtual DtFederateMgr* fedMgr();
  virtual DtFomClassMgr* fomMgr();
  virtual DtObjectMgr* objMgr();

  DtMomMgr* momMgr() const { return myMomMgr; }
  // RTI_momEvokeCallbackObserverEnabled as read at construction: whether the two evoke services are reported.
  bool evokeCallbackObserverEnabled() const { return myEvokeCallbackEnabled; }

 private:
  // The common procedure: while reporting is on, lists of the given sizes filled by `fill` and handed to the
  // manager; then any exception to the manager's exception processing. True when the service succeeded.
  template <class Fill>
  bool report(char const* name, DtServiceGroup group, std::size_t supplied, std::size_t returned,
              rti1516::Exception* exception, Fill const& fill);
  bool report(char const* name, DtServiceGroup group, rti1516::Exception* exception);

  // Records for the verbose forms; null at level 0, without the manager or for a handle without a record.
  DtRtiObject* objectRecord(rti1516::ObjectInstanceHandle const& handle);
  DtObjectClassInfo* classRecord(rti1516::ObjectClassHandle const& handle);
  DtInteractionClassInfo* interactionRecord(rti1516::InteractionClassHandle const& handle);
  // The federate sent an interaction: the MOM may have to answer it here.
  void sentInteraction(rti1516::InteractionClassHandle const& cls);

  DtMomMgr* myMomMgr;
  bool myEvokeCallbackEnabled = false;
};
