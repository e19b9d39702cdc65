#pragma once

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/Typedefs.h>

#include <RTI.hh>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ambImpBase.h"
#include "ambassadorFace13.h"
#include "attributeHandleSet.h"
#include "lrcGeneration.h"
#include "rtiAmbServices13.h"
#include "wireOrder.h"

class DtDataDistMgr;
class DtFedAmbBridge13;
namespace QORHla13 {
class DtFedAmbWrapper;
}
class DtFedAmbWrapperChain13;
class DtRegion;
namespace QORHla13 {
class DtRtiAmbObserverList;
}
class DtTimeMgr;

// The HLA 1.3 implementor: connects while it is built (the API has no connect service) and again, late, at the
// next service when that first attempt could not complete; checks, traces and guards every service and hands it
// to the engine's managers; lends the federate's thread to the engine in tick. Every service raises only the
// HLA 1.3 exceptions of its own declaration.
class DtRtiAmbassadorImplementor : public DtRtiAmbassadorBaseImplementor, public DtAmbassadorFace13 {
 public:
  using Creator = DtRtiAmbassadorImplementor* (*)(RTI::RTIambassador*);

  explicit DtRtiAmbassadorImplementor(RTI::RTIambassador* ambassador);
  ~DtRtiAmbassadorImplementor() override;

  // Through the creator installed last, else a plain implementor.
  static DtRtiAmbassadorImplementor* create(RTI::RTIambassador* ambassador);
  // Passing create itself changes nothing.
  static void setCreatorFunction(Creator creator);
  // The creator installed last (by the ambassador, or a plug-in); null until one is.
  static Creator theCreator;

  [[noreturn]] void throwInternalError(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotConnected(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotJoined(QORRti::DtString const& text) const override;

  // Completes a connection that could not be completed at construction before entering the service call.
  bool enterServiceCall(QORRti::DtString const& serviceName) override;
  void exitServiceCall(QORRti::DtString const& serviceName) override;

#define DT_DECLARE_HAND(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(virtual DT_IMP13_UNPAREN result name params constness;)
#define DT_IMP13_UNPAREN(...) __VA_ARGS__
  DT_RTIAMB_SERVICES_13(DT_DECLARE_HAND)
#undef DT_DECLARE_HAND

  // tick() drains without waiting; tick(min, max) takes whether the caller holds the service-call lock, which
  // its wait lets go of meanwhile.
  virtual RTI::Boolean tick();
  virtual RTI::Boolean tick(RTI::TickTime minimum, RTI::TickTime maximum, RTI::Boolean lockHeld);

  // The HLA 1.3 links behind the engine's chain (catcher, printer, statistics, and those added after the join),
  // on the API's values. Adding and removing relink the chain and point the bridge at its new entry; the chain
  // owns what is added, and the caller what it removes.
  void addFedAmbWrapper13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) override;
  QORHla13::DtFedAmbWrapper* removeFedAmbWrapper13(QORRti::DtString const& name) override;
  bool addFedAmbWrapperAtFront13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) override;
  DtFedAmbWrapperChain13& fedAmbChain13() const override { return *myChain13; }
  // The HLA 1.3 observers, told of every service by the ambassador (observers() is the base's, the engine's
  // list of the same signature).
  QORHla13::DtRtiAmbObserverList* observers13() const final { return myObservers13.get(); }

 protected:
  // The connection steps are the shared ones; the catcher and printer links join the chain once the federate
  // manager is there.
  void federateMgrReady() override;

  // The opening of a service: the federate manager (joined, or only connected for the services that come
  // before a join), the count and the header line "RTI=><name>( count - ticks , elapsed - now ):". With an
  // argument format the header and the argument line are one format, whose values follow the four.
  DtFederateMgr* enter(char const* serviceName, bool mustBeJoined);
  void traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const;
  // The disabled-service rule: with RTI_throwExceptionForDisabledService the report under the reported name
  // and RTIinternalError with the text; otherwise false, and the service returns without effect.
  bool disabled(char const* reported, char const* text);
  // The same for the two enables of time management, with a warning line on what the federate must change.
  void disabledAdvised(char const* serviceName, char const* text);
  // Save and restore act only through the dorazad with RTI_enableSaveRestoreWhenUsingDorazad.
  bool saveRestoreEnabled(char const* serviceName);
  // The time services' gate: RTI_timeMgmt, and with withNextEvent also
  // RTI_nextEventRequestAndRetractServiceEnabled.
  bool timeEnabled(bool withNextEvent);
  DtTimeMgr* timeMgr(DtFederateMgr* fm) const;
  // The engine's region of a region object this library made; RegionNotKnown for any other region object.
  DtRegion* engineRegion(RTI::Region const& region) const;
  // The engine's values of the API's: the library's own sets (RTIinternalError for a set of another
  // implementation), the federate's times as the engine's time values.
  DtAttributeHandleSet engineSet(RTI::AttributeHandleSet const& set) const;
  QORApi::AttributeHandleValueMap engineValues(RTI::AttributeHandleValuePairSet const& set) const;
  // The parameters as a map (a handle given twice: its last value) and, when asked, as the set's entries in its
  // order, the form they are sent in.
  QORApi::ParameterHandleValueMap engineParameters(
      RTI::ParameterHandleValuePairSet const& set,
      DtWireOrder<QORApi::ParameterHandleValueMap>::Entries* wire = nullptr) const;
  std::unique_ptr<QORApi::LogicalTime> engineTime(RTI::FedTime const& time) const;
  std::unique_ptr<QORApi::LogicalTimeInterval> engineInterval(RTI::FedTime const& time) const;
  // A named registration: the name reserved first where the RID has the federate manager do that, then the
  // registration; a name the federation did not reserve or another object has is ObjectAlreadyRegistered with
  // the reason.
  std::uint64_t registerNamed(DtFederateMgr* fm, std::string const& name,
                              std::function<std::uint64_t()> const& registration) const;
  // The DDM manager when DDM is on (the manager's form of the test), else null.
  DtDataDistMgr* activeDdm(DtFederateMgr* fm) const;
  bool ddmEnabled() const;

  // The in-service flag of the concurrent-access guard.
  bool myInService = false;

 private:
  RTI::RTIambassador* myAmbassador;
  std::unique_ptr<QORHla13::DtRtiAmbObserverList> myObservers13;
  std::unique_ptr<DtFedAmbWrapperChain13> myChain13;
  // The end of the engine's callback chain, made at the join to hand callbacks to the HLA 1.3 chain.
  std::unique_ptr<DtFedAmbBridge13> myBridge;
};

// A label and the printable form of a time on the verbose stream.
void printTime(char const* label, RTI::FedTime const& time);
