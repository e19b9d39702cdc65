#pragma once

#include <RTI/RTIambassador.h>

#include <string>
#include <vector>

#include "ambImpBase.h"
#include "rtiAmbServices1516.h"

class DtDataDistMgr;
class DtTimeMgr;

// The 1516-2000 implementor: connects while it is built (the API has no connect service) and again, late, at
// the next service when that first attempt could not complete; checks and traces every service and hands it
// to the engine's managers; lends the federate's thread to the engine in the evoke services.
class DtRtiAmbassadorImplementor : public DtRtiAmbassadorBaseImplementor {
 public:
  using Creator = DtRtiAmbassadorImplementor* (*)(rti1516::RTIambassador*, std::vector<std::wstring> const&);

  DtRtiAmbassadorImplementor(rti1516::RTIambassador* ambassador, std::vector<std::wstring> const& arguments);
  ~DtRtiAmbassadorImplementor() override;

  static DtRtiAmbassadorImplementor* create(rti1516::RTIambassador* ambassador,
                                            std::vector<std::wstring> const& arguments);
  // Passing create itself changes nothing; null restores the plain implementor.
  static void setCreatorFunction(Creator creator);
  // Makes the local assistant client at each connection; none restores the standard client.
  using ClientCreator = std::shared_ptr<DtStewardLrcClient> (*)(int clientPort);
  static void setAssistantClientCreator(ClientCreator creator);

  [[noreturn]] void throwInternalError(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotConnected(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotJoined(QORRti::DtString const& text) const override;

  // Completes a connection that could not be completed at construction before entering the service call.
  bool enterServiceCall(QORRti::DtString const& serviceName) override;
  void exitServiceCall(QORRti::DtString const& serviceName) override;

#define DT_DECLARE_HAND(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(virtual DT_UNPAREN result name params constness;)
#define DT_UNPAREN(...) __VA_ARGS__
  DT_RTIAMB_SERVICES_1516(DT_DECLARE_HAND)
#undef DT_DECLARE_HAND

  // The evoke services take whether the caller holds the service-call lock.
  virtual bool evokeCallback(double minimumSeconds, bool lockHeld);
  virtual bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld);

  rti1516::RTIambassador* ambassador() const { return myAmbassador; }
  bool callbacksEnabled() const { return myCallbacksEnabled; }

 protected:
  // The connection steps are the shared ones; the assistant client may come from the installed creator.
  std::shared_ptr<DtStewardLrcClient> makeAssistantClient(int clientPort) override;
  // The save and restore gate: true when the services may act; otherwise, as configured, silent or
  // RTIinternalError "<name> disabled".
  bool saveRestoreEnabled(char const* serviceName);
  // The time services' gate (RTI_timeMgmt, and for the next-message and retract services also
  // RTI_nextEventRequestAndRetractServiceEnabled).
  DtTimeMgr* timeGate(char const* serviceName, bool withNextEvent, char const* reported, char const* refused,
                      char const* operation = nullptr);
  DtFederateMgr* timeEntry(char const* checkName, char const* operation);
  // The joined check and the count of a service that checks its handles before its trace line, whose header
  // "RTI=><name>(<count> - <ticks> , <elapsed> - <now>):" traceHeader writes without a line end.
  DtFederateMgr* joinedAndCounted(char const* serviceName, unsigned long& count);
  void traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const;
  // The whole entry line after the handle checks: the header, then the text after a blank, then the line end.
  void traceEntryLine(char const* serviceName, unsigned long count, DtFederateMgr* fm,
                      char const* text = nullptr) const;
  // The entry of a deletion service: the joined check and count, the object checked before the entry line, the line
  // and the object (with its time, if any), then the save check. `handle` is the engine's object handle.
  DtFederateMgr* deletionEntry(char const* serviceName, rti1516::ObjectInstanceHandle const& object,
                               rti1516::LogicalTime const* time, unsigned long& handle);
  // The entry of a declaration service: joined check under its check name, count, the trace line under its own.
  DtFederateMgr* declarationEntry(char const* checkName, char const* serviceName);
  // The DDM manager when it is active (the manager gate), else null after the disabled-service rule.
  DtDataDistMgr* activeDdmMgr(DtFederateMgr* federateMgr, char const* serviceName);
  // RTI_dataDistMgmt is on (the RID gate); otherwise the same rule.
  bool dataDistEnabled(char const* serviceName);

 private:
  rti1516::RTIambassador* myAmbassador;
  bool myCallbacksEnabled = true;
};
