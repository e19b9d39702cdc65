/*
 * Declares the service layer behind an RTIambassador as one class of mostly virtual methods, so
 * that a subclass supplied through setCreatorFunction can replace single services. A federate's
 * calls run from connect through creating and joining a federation to resign and disconnect. Some
 * services are declared by hand and others are generated from the DT_RTIAMB_SERVICES_1516E table.
 * Protected helpers break connect into steps and gate the save, restore and data distribution
 * services.
 */
#pragma once

#include <RTI/RTIambassador.h>

#include "ambImpBase.h"
#include "rtiAmbServices1516e.h"

// A forward declaration is enough because this header only returns a pointer to it; code that
// calls through the pointer needs the full class.
class DtDataDistMgr;

// The 1516-2010 implementor: connects and disconnects, checks and traces every service and hands it to the
// engine's managers, and lends the federate's thread to the engine in the evoke services.
class DtRtiAmbassadorImplementor : public DtRtiAmbassadorBaseImplementor {
 public:
  using Creator = DtRtiAmbassadorImplementor* (*)(rti1516e::RTIambassador*);

  explicit DtRtiAmbassadorImplementor(rti1516e::RTIambassador* ambassador);
  // The override compiles only because the base destructor is virtual, so deleting through a base
  // pointer also runs this one.
  ~DtRtiAmbassadorImplementor() override;

  // Has the signature of Creator itself, which is why it could be passed to setCreatorFunction at
  // all.
  static DtRtiAmbassadorImplementor* create(rti1516e::RTIambassador* ambassador);
  // Passing create itself changes nothing.
  static void setCreatorFunction(Creator creator);

  // These three override base hooks, so base code can report errors through this class. The
  // noreturn mark lets callers omit a return after the call, and an override that did return would
  // be undefined behaviour.
  [[noreturn]] void throwInternalError(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotConnected(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotJoined(QORRti::DtString const& text) const override;

  virtual void connect(rti1516e::FederateAmbassador& federateAmbassador, rti1516e::CallbackModel callbackModel,
                       std::wstring const& localSettingsDesignator);
  virtual void disconnect();

  virtual void createFederationExecution(std::wstring const& name, std::wstring const& fomModule,
                                         std::wstring const& timeName);
  virtual void createFederationExecution(std::wstring const& name, std::vector<std::wstring> const& fomModules,
                                         std::wstring const& timeName);
  // The MIM module comes before the time name. Both are wide strings, so the compiler does not
  // notice if they are swapped.
  virtual void createFederationExecutionWithMIM(std::wstring const& name, std::vector<std::wstring> const& fomModules,
                                                std::wstring const& mimModule, std::wstring const& timeName);
  virtual void destroyFederationExecution(std::wstring const& name);
  virtual void listFederationExecutions();
  // Without a federate name, the first string is the type: a call with L"Tank", L"Exercise" and
  // modules joins federation Exercise as type Tank.
  virtual rti1516e::FederateHandle joinFederationExecution(std::wstring const& federateType,
                                                           std::wstring const& federationName,
                                                           std::vector<std::wstring> const& modules);
  // Here the name goes in front and the type moves to second place. As all three are wide strings,
  // only their number selects the overload.
  virtual rti1516e::FederateHandle joinFederationExecution(std::wstring const& federateName,
                                                           std::wstring const& federateType,
                                                           std::wstring const& federationName,
                                                           std::vector<std::wstring> const& modules);
  virtual void resignFederationExecution(rti1516e::ResignAction action);
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      rti1516e::VariableLengthData const& tag);
  // The extra handle set is the only difference from the overload above, so leaving it out
  // compiles and picks the other service.
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      rti1516e::VariableLengthData const& tag,
                                                      rti1516e::FederateHandleSet const& federates);
  // The flag lets a federate report that it reached the point without success, so the call itself
  // does not mean success.
  virtual void synchronizationPointAchieved(std::wstring const& label, bool successfully);
  virtual void requestFederationSave(std::wstring const& label);
  virtual void requestFederationSave(std::wstring const& label, rti1516e::LogicalTime const& time);
  virtual void federateSaveBegun();
  virtual void federateSaveComplete();
  virtual void federateSaveNotComplete();
  virtual void abortFederationSave();
  virtual void queryFederationSaveStatus();
  virtual void requestFederationRestore(std::wstring const& label);
  virtual void federateRestoreComplete();
  virtual void federateRestoreNotComplete();
  virtual void abortFederationRestore();
  virtual void queryFederationRestoreStatus();
  virtual rti1516e::ResignAction getAutomaticResignDirective();
  virtual void setAutomaticResignDirective(rti1516e::ResignAction action);
  virtual rti1516e::FederateHandle getFederateHandle(std::wstring const& name);
  virtual std::wstring getFederateName(rti1516e::FederateHandle handle);
  virtual rti1516e::OrderType getOrderType(std::wstring const& name);
  virtual std::wstring getOrderName(rti1516e::OrderType type);
  virtual rti1516e::TransportationType getTransportationType(std::wstring const& name);
  virtual std::wstring getTransportationName(rti1516e::TransportationType type);

  // The evoke services take whether the caller holds the service-call lock.
  virtual bool evokeCallback(double minimumSeconds, bool lockHeld);
  // Both limits are fractional seconds, so 0.5 is half a second. lockHeld describes the state the
  // caller is already in; it is not a request to take the lock.
  virtual bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld);
  virtual void enableCallbacks();
  virtual void disableCallbacks();
  // Ownership of the factory passes to the caller with the unique_ptr.
  virtual std::unique_ptr<rti1516e::LogicalTimeFactory> getTimeFactory() const;

  // Each handle type has its own decode method because the handles are distinct classes; the
  // caller has to know which kind the bytes contain.
  virtual rti1516e::FederateHandle decodeFederateHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::ObjectClassHandle decodeObjectClassHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::InteractionClassHandle decodeInteractionClassHandle(
      rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::ObjectInstanceHandle decodeObjectInstanceHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::AttributeHandle decodeAttributeHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::ParameterHandle decodeParameterHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::DimensionHandle decodeDimensionHandle(rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::MessageRetractionHandle decodeMessageRetractionHandle(
      rti1516e::VariableLengthData const& encoded) const;
  virtual rti1516e::RegionHandle decodeRegionHandle(rti1516e::VariableLengthData const& encoded) const;

  // Regions and dimensions.
  virtual rti1516e::RegionHandle createRegion(rti1516e::DimensionHandleSet const& dimensions);
  virtual void commitRegionModifications(rti1516e::RegionHandleSet const& regions);
  virtual void deleteRegion(rti1516e::RegionHandle const& region);
  virtual rti1516e::DimensionHandleSet getAvailableDimensionsForClassAttribute(rti1516e::ObjectClassHandle theClass,
                                                                               rti1516e::AttributeHandle attribute);
  virtual rti1516e::DimensionHandleSet getAvailableDimensionsForInteractionClass(
      rti1516e::InteractionClassHandle theClass);
  virtual rti1516e::DimensionHandle getDimensionHandle(std::wstring const& name);
  virtual std::wstring getDimensionName(rti1516e::DimensionHandle dimension);
  virtual unsigned long getDimensionUpperBound(rti1516e::DimensionHandle dimension);
  virtual rti1516e::DimensionHandleSet getDimensionHandleSet(rti1516e::RegionHandle region);
  virtual rti1516e::RangeBounds getRangeBounds(rti1516e::RegionHandle region, rti1516e::DimensionHandle dimension);
  // Bounds are set per region and dimension, and then take effect through
  // commitRegionModifications, which accepts several regions at once.
  virtual void setRangeBounds(rti1516e::RegionHandle region, rti1516e::DimensionHandle dimension,
                              rti1516e::RangeBounds const& bounds);
  virtual unsigned long normalizeFederateHandle(rti1516e::FederateHandle federate);
  virtual unsigned long normalizeServiceGroup(rti1516e::ServiceGroup group);

// Turns one row of the service table into a virtual declaration. The category is pasted into the
// name of a second macro, which decides whether the row is declared here. A row with result
// (void), name f and params (int x) would become: virtual void f (int x);
#define DT_DECLARE_GENERIC(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_GENERIC_##category(virtual DT_UNPAREN result name params constness;)
// Strips the parentheses around a result type. Rows need them because a comma in a type such as
// std::map<A, B> would otherwise split it into two macro arguments.
#define DT_UNPAREN(...) __VA_ARGS__
  // Each row has to match the ten parameters of the macro above, although the declaration uses
  // only category, result, name, params and constness.
  DT_RTIAMB_SERVICES_1516E(DT_DECLARE_GENERIC)
#undef DT_DECLARE_GENERIC

  rti1516e::RTIambassador* ambassador() const { return myAmbassador; }
  bool callbacksEnabled() const { return myCallbacksEnabled; }

 protected:
  // The connection steps of connect.
  virtual void setupConnection(std::vector<QORRti::DtString> const& arguments, int processingModelOverride);
  // Takes the parameters by non-const reference, so overrides are written into the caller's
  // object.
  virtual void performParameterOverrides(DtRIDParameters& params, int processingModelOverride);
  // Reports failure by return value and puts the reason in the string, so the caller must test the
  // result.
  virtual bool completeConnection(QORRti::DtString& failure);
  // The save and restore gate: true when the services may act; otherwise, as configured, silent or
  // RTIinternalError "<name> disabled".
  bool saveRestoreEnabled(char const* serviceName);
  // The DDM manager when it is active, else null after the disabled-service report of `serviceName`.
  DtDataDistMgr* activeDdmMgr(DtFederateMgr* federateMgr, char const* serviceName);
  // RTI_dataDistMgmt is on; otherwise the same report.
  bool dataDistEnabled(char const* serviceName);

 private:
  // Has no default value, unlike the flags below, so each constructor must set it.
  rti1516e::RTIambassador* myAmbassador;
  // Starts true, so a federate that never calls enableCallbacks begins with callbacks on.
  bool myCallbacksEnabled = true;
  bool myRefuseCallsFromCallbacks = false;
  bool myBusyWait = false;
};
