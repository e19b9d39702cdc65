#pragma once

#include "lrcGeneration.h"

// The MOM's observer of the services a federate calls: after every service the ambassador tells it what was
// asked, returned and raised; while service reporting is on it renders the arguments as texts and hands them
// to the MOM manager, which sends HLAreportServiceInvocation, and every exception goes to the manager's
// exception reporting. A few hooks keep the MOM's counts and time state. The hooks are the generation's own
// (momObserver1516e.cpp, momObserver1516.cpp, as the services' parameter lists differ); the rest is shared.
//
// With reporting off a hook costs one test of the manager's switch (and the exception pointer): no list is
// built and nothing is looked up or rendered.

#include <RTI/FederateAmbassador.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ambObsList.h"
#include "momArgument.h"
#include "momManager.h"

class DtManagerHost;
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
  DT_RTIAMB_SERVICES(DT_MOM_OBSERVER_HOOK)
#undef DT_MOM_OBSERVER_HOOK

  // The counts of object instances this federate registered and deleted since the last reset; the manager's
  // counts of the same names are these.
  virtual void reset();
  virtual std::uint64_t objectRegisterCount() const;
  virtual std::uint64_t objectDeleteCount() const;

#if defined(QOR_ENGINE_VALUES_1516E)
  // Reported like the other hooks; the 1516-2010 ambassador has no such services and never calls them (the
  // 1516-2000 one has, and its hooks come with its services above).
  virtual void joinFederationExecution(std::wstring const& federateType, std::wstring const& federationName,
                                       QORApi::FederateAmbassador& federateAmbassador,
                                       QORApi::FederateHandle const& result, QORApi::Exception* exception);
  virtual void changeAttributeTransportationType(QORApi::ObjectInstanceHandle const& theObject,
                                                 QORApi::AttributeHandleSet const& theAttributes,
                                                 QORApi::TransportationType theType, QORApi::Exception* exception);
  virtual void changeInteractionTransportationType(QORApi::InteractionClassHandle const& theClass,
                                                   QORApi::TransportationType theType, QORApi::Exception* exception);
#endif

  virtual int verboseLevel() const;
  virtual DtManagerHost* fedMgr();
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
              QORApi::Exception* exception, Fill const& fill) {
    if (myMomMgr->needObserve()) {
      std::vector<DtMomArgument> in(supplied), out(returned);
      fill(in, out);
      myMomMgr->observe(name, in, group, out, exception);
    }
    if (!exception) return true;
    myMomMgr->processException(QORRti::DtString(name), *exception);
    return false;
  }
  bool report(char const* name, DtServiceGroup group, QORApi::Exception* exception);

  // Records for the verbose forms; null at level 0, without the manager or for a handle without a record.
  DtRtiObject* objectRecord(QORApi::ObjectInstanceHandle const& handle);
  DtObjectClassInfo* classRecord(QORApi::ObjectClassHandle const& handle);
  DtInteractionClassInfo* interactionRecord(QORApi::InteractionClassHandle const& handle);
  // The federate sent an interaction: the MOM may have to answer it here.
  void sentInteraction(QORApi::InteractionClassHandle const& cls);

  DtMomMgr* myMomMgr;
  // Written by the hooks and read where the MOM objects are ticked, another thread in the asynchronous models:
  // atomic, so that read is no data race.
  std::atomic<std::uint64_t> myRegisterCount{0};
  std::atomic<std::uint64_t> myDeleteCount{0};
  bool myEvokeCallbackEnabled = false;
};
