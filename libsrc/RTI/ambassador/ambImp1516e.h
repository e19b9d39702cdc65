/*
 * Presents the C++ API of HLA 1516-2010 on top of a shared base: a federate's call reaches one
 * virtual method here, which can refuse it through a gate helper or pass it on to a manager. The
 * base supplies the connection steps and calls back into the overrides for what differs in this
 * API, such as its exceptions and the assistant client. Many services are declared by hand and
 * others are generated from a service table, so a new service belongs in one of the two places.
 * The order of use is connect, create or join, the federation services, resign, disconnect.
 * Because the services are virtual, a subclass installed through the creator hook can replace them
 * one by one.
 */
#pragma once

#include <RTI/RTIambassador.h>

#include "ambImpBase.h"

// A forward declaration is enough because timeGate only returns a pointer to it; code that calls
// through that pointer needs the full class definition.
class DtTimeMgr;
#include "rtiAmbServices1516e.h"

class DtDataDistMgr;

// The 1516-2010 implementor: connects and disconnects, checks and traces every service and hands it to the
// engine's managers, and lends the federate's thread to the engine in the evoke services.
class DtRtiAmbassadorImplementor : public DtRtiAmbassadorBaseImplementor {
 public:
  using Creator = DtRtiAmbassadorImplementor* (*)(rti1516e::RTIambassador*);

  // Explicit, so a bare RTIambassador pointer never turns into an implementor by implicit
  // conversion. The pointer is handed out again by ambassador() and must stay valid for as long as
  // that is used.
  explicit DtRtiAmbassadorImplementor(rti1516e::RTIambassador* ambassador);
  // Being an override, it relies on the base destructor being virtual, so deleting through a base
  // pointer also runs this class's cleanup.
  ~DtRtiAmbassadorImplementor() override;

  // Asks the installed creator first and falls back to a plain implementor when there is none.
  // This is why create itself can't serve as the creator: it would find itself installed and call
  // itself without end. A creator must likewise build its object directly and not through create.
  static DtRtiAmbassadorImplementor* create(rti1516e::RTIambassador* ambassador);
  // Passing create itself changes nothing.
  static void setCreatorFunction(Creator creator);
  // Makes the local assistant client at each connect; none restores the standard client.
  using ClientCreator = std::shared_ptr<DtStewardLrcClient> (*)(int clientPort);
  // The hook is static and so applies to the whole process, not to one ambassador; it matters for
  // connects made after the call. It is a plain function pointer, so a lambda with captures can't
  // be installed and any state the creator needs must be reachable in another way.
  static void setAssistantClientCreator(ClientCreator creator);

  // The three throw helpers let shared base code raise this API's exceptions without knowing their
  // types. An override must leave by throwing, since returning from a noreturn function is
  // undefined behaviour and callers may have no return statement after the call. They are const so
  // that const services, such as the decode methods, can use them too.
  [[noreturn]] void throwInternalError(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotConnected(QORRti::DtString const& text) const override;
  [[noreturn]] void throwNotJoined(QORRti::DtString const& text) const override;

  // Callbacks are delivered to federateAmbassador, which is taken by reference, so the caller must
  // keep that object alive until the connection has ended. The callback model decides whether
  // callbacks may arrive on their own (HLA_IMMEDIATE) or wait for the evoke services (HLA_EVOKED).
  virtual void connect(rti1516e::FederateAmbassador& federateAmbassador, rti1516e::CallbackModel callbackModel,
                       std::wstring const& localSettingsDesignator);
  // HLA does not let a federate disconnect while it is still joined, so resignFederationExecution
  // comes first.
  virtual void disconnect();

  // Convenience form for one FOM module; the form below takes several. A subclass that overrides
  // just one of these overloads hides the other for calls made through the subclass type, unless
  // it adds a using declaration.
  virtual void createFederationExecution(std::wstring const& name, std::wstring const& fomModule,
                                         std::wstring const& timeName);
  virtual void createFederationExecution(std::wstring const& name, std::vector<std::wstring> const& fomModules,
                                         std::wstring const& timeName);
  // Has its own name because the MIM designator is one more wide string: as an overload it would
  // be easy to confuse with the time name that follows it.
  virtual void createFederationExecutionWithMIM(std::wstring const& name, std::vector<std::wstring> const& fomModules,
                                                std::wstring const& mimModule, std::wstring const& timeName);
  // Under HLA rules this fails while federates are still joined, so it is normally called after
  // the last one resigns, and several federates may race to do it.
  virtual void destroyFederationExecution(std::wstring const& name);
  // Returns nothing; HLA delivers the list later, in the reportFederationExecutions callback.
  virtual void listFederationExecutions();
  // Here the first string is the federate type, while in the four-argument form below it is the
  // federate name and the type moves to second place. All are wide strings, so the compiler won't
  // notice swapped arguments.
  virtual rti1516e::FederateHandle joinFederationExecution(std::wstring const& federateType,
                                                           std::wstring const& federationName,
                                                           std::vector<std::wstring> const& modules);
  virtual rti1516e::FederateHandle joinFederationExecution(std::wstring const& federateName,
                                                           std::wstring const& federateType,
                                                           std::wstring const& federationName,
                                                           std::vector<std::wstring> const& modules);
  // The action settles what happens to attributes the federate still owns and to its pending
  // ownership acquisitions, so the right value depends on whether others should be able to take
  // them over.
  virtual void resignFederationExecution(rti1516e::ResignAction action);
  // Success or failure of the registration comes in a later callback, not from this call. The
  // overload below limits the point to a given set of federates.
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      rti1516e::VariableLengthData const& tag);
  virtual void registerFederationSynchronizationPoint(std::wstring const& label,
                                                      rti1516e::VariableLengthData const& tag,
                                                      rti1516e::FederateHandleSet const& federates);
  // Passing false still counts as reaching the point, so the others are not held up; the federate
  // is then reported among those that failed to synchronize.
  virtual void synchronizationPointAchieved(std::wstring const& label, bool successfully);
  // saveRestoreEnabled is the gate for the save and restore services. It can refuse by returning
  // false instead of throwing, so a service must test the result and return before it changes any
  // state.
  virtual void requestFederationSave(std::wstring const& label);
  virtual void requestFederationSave(std::wstring const& label, rti1516e::LogicalTime const& time);
  // Answers the initiateFederateSave callback and must come before either of the two completion
  // calls below, exactly one of which ends this federate's part of the save.
  virtual void federateSaveBegun();
  virtual void federateSaveComplete();
  virtual void federateSaveNotComplete();
  virtual void abortFederationSave();
  virtual void queryFederationSaveStatus();
  virtual void requestFederationRestore(std::wstring const& label);
  // Restoring has no "begun" call: after the initiateFederateRestore callback, the federate
  // reports directly with this method or the next.
  virtual void federateRestoreComplete();
  virtual void federateRestoreNotComplete();
  virtual void abortFederationRestore();
  virtual void queryFederationRestoreStatus();
  virtual rti1516e::ResignAction getAutomaticResignDirective();
  virtual void setAutomaticResignDirective(rti1516e::ResignAction action);
  // getFederateHandle and getFederateName are inverse lookups, between the name of a joined
  // federate and its handle.
  virtual rti1516e::FederateHandle getFederateHandle(std::wstring const& name);
  virtual std::wstring getFederateName(rti1516e::FederateHandle handle);
  // Order and transportation types are translated to and from their HLA names by the next four
  // methods; an unknown name is an error and does not yield a default.
  virtual rti1516e::OrderType getOrderType(std::wstring const& name);
  virtual std::wstring getOrderName(rti1516e::OrderType type);
  virtual rti1516e::TransportationType getTransportationType(std::wstring const& name);
  virtual std::wstring getTransportationName(rti1516e::TransportationType type);

  // Interaction declarations, sending, transportation and names (ambImpInteraction.cpp).
  virtual void publishInteractionClass(rti1516e::InteractionClassHandle theInteraction);
  virtual void unpublishInteractionClass(rti1516e::InteractionClassHandle theInteraction);
  // With active false the subscription is passive: interactions are still delivered, but the
  // subscription does not make publishers see their class as relevant. There is no default value
  // here, so the caller has to choose.
  virtual void subscribeInteractionClass(rti1516e::InteractionClassHandle theClass, bool active);
  virtual void unsubscribeInteractionClass(rti1516e::InteractionClassHandle theClass);
  // Without a time the interaction goes out in receive order and can't be retracted, hence no
  // handle is returned.
  virtual void sendInteraction(rti1516e::InteractionClassHandle theInteraction,
                               rti1516e::ParameterHandleValueMap const& theParameterValues,
                               rti1516e::VariableLengthData const& theUserSuppliedTag);
  // The returned handle is what retract takes to withdraw the message before it is delivered.
  virtual rti1516e::MessageRetractionHandle sendInteraction(rti1516e::InteractionClassHandle theInteraction,
                                                            rti1516e::ParameterHandleValueMap const& theParameterValues,
                                                            rti1516e::VariableLengthData const& theUserSuppliedTag,
                                                            rti1516e::LogicalTime const& theTime);
  // Only a request: HLA confirms the change in a callback, and until then sends keep the earlier
  // transportation type.
  virtual void requestInteractionTransportationTypeChange(rti1516e::InteractionClassHandle theClass,
                                                          rti1516e::TransportationType theType);
  virtual rti1516e::InteractionClassHandle getInteractionClassHandle(std::wstring const& theName);
  virtual std::wstring getInteractionClassName(rti1516e::InteractionClassHandle theHandle);
  // Parameter lookups need the class as well as the name, because a parameter is known only within
  // its class and the subclasses that inherit it.
  virtual rti1516e::ParameterHandle getParameterHandle(rti1516e::InteractionClassHandle whichClass,
                                                       std::wstring const& theName);
  virtual std::wstring getParameterName(rti1516e::InteractionClassHandle whichClass,
                                        rti1516e::ParameterHandle theHandle);
  virtual void enableInteractionRelevanceAdvisorySwitch();
  virtual void disableInteractionRelevanceAdvisorySwitch();
  // Time management (ambImpTime.cpp).
  virtual void enableTimeRegulation(rti1516e::LogicalTimeInterval const& lookahead);
  // Time services obtain their manager from timeGate, which may return null in place of throwing.
  // Each caller must check for null before using the manager.
  virtual void disableTimeRegulation();
  virtual void enableTimeConstrained();
  virtual void disableTimeConstrained();
  // Starts an advance that ends with the timeAdvanceGrant callback; another advance can't be
  // requested until then. A grant to 10 promises that all time-stamped messages up to and
  // including 10 have been delivered, whereas the Available form below allows more messages
  // stamped exactly 10 to follow.
  virtual void timeAdvanceRequest(rti1516e::LogicalTime const& time);
  virtual void timeAdvanceRequestAvailable(rti1516e::LogicalTime const& time);
  // May be granted earlier than asked: with a request for 10 and the next time-stamped message at
  // 7, that message is delivered and the grant is to 7. The next-message and retract services
  // depend on a second setting, so with RTI_timeMgmt on and that one off, timeAdvanceRequest still
  // acts while these are refused.
  virtual void nextMessageRequest(rti1516e::LogicalTime const& time);
  virtual void nextMessageRequestAvailable(rti1516e::LogicalTime const& time);
  // Delivers the queued time-stamped messages without waiting for a guarantee that no earlier one
  // can still arrive, so later messages may carry smaller times.
  virtual void flushQueueRequest(rti1516e::LogicalTime const& time);
  // Lets a time-constrained federate receive receive-order messages even when no time advance is
  // pending; otherwise they wait for the next advance.
  virtual void enableAsynchronousDelivery();
  virtual void disableAsynchronousDelivery();
  // The result tells whether a GALT exists at all; time has a meaningful value only when it is
  // true. queryLITS follows the same pattern.
  virtual bool queryGALT(rti1516e::LogicalTime& time);
  virtual void queryLogicalTime(rti1516e::LogicalTime& time);
  virtual bool queryLITS(rti1516e::LogicalTime& time);
  virtual void modifyLookahead(rti1516e::LogicalTimeInterval const& lookahead);
  // The caller supplies the interval object to be filled, since LogicalTimeInterval is abstract
  // and can't be returned by value.
  virtual void queryLookahead(rti1516e::LogicalTimeInterval& lookahead);
  virtual void retract(rti1516e::MessageRetractionHandle const& handle);
  virtual void changeAttributeOrderType(rti1516e::ObjectInstanceHandle theObject,
                                        rti1516e::AttributeHandleSet const& theAttributes, rti1516e::OrderType theType);
  virtual void changeInteractionOrderType(rti1516e::InteractionClassHandle theClass, rti1516e::OrderType theType);

  // The evoke services take whether the caller holds the service-call lock.
  virtual bool evokeCallback(double minimumSeconds, bool lockHeld);
  // Between the minimum and maximum it keeps delivering while callbacks are waiting; the result
  // tells whether more are still pending. lockHeld must describe the calling thread truthfully,
  // because the lock itself is not passed in.
  virtual bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld);
  virtual void enableCallbacks();
  virtual void disableCallbacks();
  // The unique_ptr gives the factory to the caller, who may keep or drop it independently of this
  // object.
  virtual std::unique_ptr<rti1516e::LogicalTimeFactory> getTimeFactory() const;
  virtual double getUpdateRateValue(std::wstring const& updateRateDesignator);

  // The decode methods turn the bytes of an encoded handle, for instance one received in an
  // attribute or parameter value, back into a typed handle. Each handle type has its own method
  // because the caller has to know which kind the bytes hold.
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

  // Object management, object-class declarations and their support services (ambImpObject.cpp).
  virtual void publishObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                            rti1516e::AttributeHandleSet const& attributeList);
  // Withdraws the whole class, while the form below withdraws just the listed attributes and
  // leaves the others published.
  virtual void unpublishObjectClass(rti1516e::ObjectClassHandle theClass);
  virtual void unpublishObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                              rti1516e::AttributeHandleSet const& attributeList);
  virtual void subscribeObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                              rti1516e::AttributeHandleSet const& attributeList, bool active,
                                              std::wstring const& updateRateDesignator);
  virtual void unsubscribeObjectClass(rti1516e::ObjectClassHandle theClass);
  virtual void unsubscribeObjectClassAttributes(rti1516e::ObjectClassHandle theClass,
                                                rti1516e::AttributeHandleSet const& attributeList);
  // The outcome comes in a callback, and only after success may the name be used in
  // registerObjectInstance.
  virtual void reserveObjectInstanceName(std::wstring const& theObjectInstanceName);
  virtual void releaseObjectInstanceName(std::wstring const& theObjectInstanceName);
  // Takes a set, so repeated names collapse into one, and the reservation is answered for the set
  // as a whole.
  virtual void reserveMultipleObjectInstanceName(std::set<std::wstring> const& theObjectInstanceNames);
  virtual void releaseMultipleObjectInstanceName(std::set<std::wstring> const& theObjectInstanceNames);
  virtual rti1516e::ObjectInstanceHandle registerObjectInstance(rti1516e::ObjectClassHandle theClass);
  // The name must have been reserved by this federate first; the overload above leaves the choice
  // of a name to the RTI.
  virtual rti1516e::ObjectInstanceHandle registerObjectInstance(rti1516e::ObjectClassHandle theClass,
                                                                std::wstring const& theObjectInstanceName);
  virtual void updateAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                                     rti1516e::AttributeHandleValueMap const& theAttributeValues,
                                     rti1516e::VariableLengthData const& theUserSuppliedTag);
  // Timed counterpart of the call above: the handle returned can be passed to retract.
  virtual rti1516e::MessageRetractionHandle updateAttributeValues(
      rti1516e::ObjectInstanceHandle theObject, rti1516e::AttributeHandleValueMap const& theAttributeValues,
      rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::LogicalTime const& theTime);
  virtual void deleteObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                                    rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual rti1516e::MessageRetractionHandle deleteObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                                                                 rti1516e::VariableLengthData const& theUserSuppliedTag,
                                                                 rti1516e::LogicalTime const& theTime);
  // Makes only this federate forget the object, which lives on for the others and may be
  // discovered again here.
  virtual void localDeleteObjectInstance(rti1516e::ObjectInstanceHandle theObject);
  // The overload for one instance; the next asks for all instances of a class. The distinct handle
  // types select between them, so no flag is needed.
  virtual void requestAttributeValueUpdate(rti1516e::ObjectInstanceHandle theObject,
                                           rti1516e::AttributeHandleSet const& theAttributes,
                                           rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual void requestAttributeValueUpdate(rti1516e::ObjectClassHandle theClass,
                                           rti1516e::AttributeHandleSet const& theAttributes,
                                           rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual void requestAttributeTransportationTypeChange(rti1516e::ObjectInstanceHandle theObject,
                                                        rti1516e::AttributeHandleSet const& theAttributes,
                                                        rti1516e::TransportationType theType);
  // Like the two queries after it, this returns nothing and is answered by a callback.
  // isAttributeOwnedByFederate differs in that it answers at once, and only for the calling
  // federate.
  virtual void queryInteractionTransportationType(rti1516e::FederateHandle theFederate,
                                                  rti1516e::InteractionClassHandle theInteraction);
  virtual void queryAttributeTransportationType(rti1516e::ObjectInstanceHandle theObject,
                                                rti1516e::AttributeHandle theAttribute);
  virtual void queryAttributeOwnership(rti1516e::ObjectInstanceHandle theObject,
                                       rti1516e::AttributeHandle theAttribute);
  virtual bool isAttributeOwnedByFederate(rti1516e::ObjectInstanceHandle theObject,
                                          rti1516e::AttributeHandle theAttribute);
  // Ownership management.
  virtual void unconditionalAttributeOwnershipDivestiture(rti1516e::ObjectInstanceHandle theObject,
                                                          rti1516e::AttributeHandleSet const& theAttributes);
  // Ownership doesn't pass with this call. The federate stays responsible for the attributes until
  // an acquirer is found, the RTI asks for confirmation and confirmDivestiture follows.
  virtual void negotiatedAttributeOwnershipDivestiture(rti1516e::ObjectInstanceHandle theObject,
                                                       rti1516e::AttributeHandleSet const& theAttributes,
                                                       rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual void confirmDivestiture(rti1516e::ObjectInstanceHandle theObject,
                                  rti1516e::AttributeHandleSet const& confirmedAttributes,
                                  rti1516e::VariableLengthData const& theUserSuppliedTag);
  // May cause the current owner to be asked to release the attributes, while the IfAvailable form
  // below never disturbs an owner and takes only what is free.
  virtual void attributeOwnershipAcquisition(rti1516e::ObjectInstanceHandle theObject,
                                             rti1516e::AttributeHandleSet const& desiredAttributes,
                                             rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual void attributeOwnershipAcquisitionIfAvailable(rti1516e::ObjectInstanceHandle theObject,
                                                        rti1516e::AttributeHandleSet const& desiredAttributes);
  virtual void attributeOwnershipReleaseDenied(rti1516e::ObjectInstanceHandle theObject,
                                               rti1516e::AttributeHandleSet const& theAttributes);
  // theDivestedAttributes is an output and may be smaller than the request: if {1, 2} is offered
  // and only 2 is wanted by another federate, it receives {2} and attribute 1 remains owned here.
  virtual void attributeOwnershipDivestitureIfWanted(rti1516e::ObjectInstanceHandle theObject,
                                                     rti1516e::AttributeHandleSet const& theAttributes,
                                                     rti1516e::AttributeHandleSet& theDivestedAttributes);
  virtual void cancelNegotiatedAttributeOwnershipDivestiture(rti1516e::ObjectInstanceHandle theObject,
                                                             rti1516e::AttributeHandleSet const& theAttributes);
  // The cancellation counts only once confirmed by a callback; the acquisition may still succeed
  // before that.
  virtual void cancelAttributeOwnershipAcquisition(rti1516e::ObjectInstanceHandle theObject,
                                                   rti1516e::AttributeHandleSet const& theAttributes);
  virtual rti1516e::ObjectClassHandle getObjectClassHandle(std::wstring const& theName);
  virtual std::wstring getObjectClassName(rti1516e::ObjectClassHandle theHandle);
  // Gives the class under which this federate knows the object, which can be a superclass of the
  // one it was registered with.
  virtual rti1516e::ObjectClassHandle getKnownObjectClassHandle(rti1516e::ObjectInstanceHandle theObject);
  virtual rti1516e::ObjectInstanceHandle getObjectInstanceHandle(std::wstring const& theName);
  virtual std::wstring getObjectInstanceName(rti1516e::ObjectInstanceHandle theHandle);
  // As with parameters, the class is part of the lookup, so a handle should be used with the class
  // it was obtained for or a subclass of it.
  virtual rti1516e::AttributeHandle getAttributeHandle(rti1516e::ObjectClassHandle whichClass,
                                                       std::wstring const& theAttributeName);
  virtual std::wstring getAttributeName(rti1516e::ObjectClassHandle whichClass, rti1516e::AttributeHandle theHandle);
  virtual double getUpdateRateValueForAttribute(rti1516e::ObjectInstanceHandle theObject,
                                                rti1516e::AttributeHandle theAttribute);
  virtual void enableObjectClassRelevanceAdvisorySwitch();
  virtual void disableObjectClassRelevanceAdvisorySwitch();
  virtual void enableAttributeRelevanceAdvisorySwitch();
  virtual void disableAttributeRelevanceAdvisorySwitch();
  virtual void enableAttributeScopeAdvisorySwitch();
  virtual void disableAttributeScopeAdvisorySwitch();
  // Regions and dimensions.
  virtual rti1516e::RegionHandle createRegion(rti1516e::DimensionHandleSet const& dimensions);
  // Bounds set with setRangeBounds take effect only when the region is committed, so several
  // dimensions can change together as one step.
  virtual void commitRegionModifications(rti1516e::RegionHandleSet const& regions);
  // HLA refuses this while the region is still in use for updates or subscriptions, so those are
  // undone first.
  virtual void deleteRegion(rti1516e::RegionHandle const& region);
  virtual rti1516e::DimensionHandleSet getAvailableDimensionsForClassAttribute(rti1516e::ObjectClassHandle theClass,
                                                                               rti1516e::AttributeHandle attribute);
  virtual rti1516e::DimensionHandleSet getAvailableDimensionsForInteractionClass(
      rti1516e::InteractionClassHandle theClass);
  virtual rti1516e::DimensionHandle getDimensionHandle(std::wstring const& name);
  virtual std::wstring getDimensionName(rti1516e::DimensionHandle dimension);
  // The bound is exclusive. For a dimension with upper bound 100, the range 0 to 100 covers it
  // completely and 99 is the last coordinate.
  virtual unsigned long getDimensionUpperBound(rti1516e::DimensionHandle dimension);
  virtual rti1516e::DimensionHandleSet getDimensionHandleSet(rti1516e::RegionHandle region);
  virtual rti1516e::RangeBounds getRangeBounds(rti1516e::RegionHandle region, rti1516e::DimensionHandle dimension);
  // The lower bound must be below the upper bound and both within the dimension. The new bounds
  // remain pending until commitRegionModifications.
  virtual void setRangeBounds(rti1516e::RegionHandle region, rti1516e::DimensionHandle dimension,
                              rti1516e::RangeBounds const& bounds);
  // Object services with regions.
  virtual rti1516e::ObjectInstanceHandle registerObjectInstanceWithRegions(
      rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs);
  // Each pair links a set of attributes to the set of regions used for them, so one call can give
  // different attributes different regions.
  virtual rti1516e::ObjectInstanceHandle registerObjectInstanceWithRegions(
      rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs,
      std::wstring const& theObjectInstanceName);
  // Region services can be switched off. activeDdmMgr then gives null and dataDistEnabled gives
  // false whenever the report does not throw, so callers must stop there.
  virtual void associateRegionsForUpdates(rti1516e::ObjectInstanceHandle theObject,
                                          rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs);
  virtual void unassociateRegionsForUpdates(rti1516e::ObjectInstanceHandle theObject,
                                            rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs);
  virtual void subscribeObjectClassAttributesWithRegions(
      rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs,
      bool active, std::wstring const& updateRateDesignator);
  virtual void unsubscribeObjectClassAttributesWithRegions(
      rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs);
  virtual void requestAttributeValueUpdateWithRegions(
      rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandleSetRegionHandleSetPairVector const& pairs,
      rti1516e::VariableLengthData const& theUserSuppliedTag);
  // Converts a federate handle into a coordinate that can be used in range bounds;
  // normalizeServiceGroup does the same for service groups.
  virtual unsigned long normalizeFederateHandle(rti1516e::FederateHandle federate);
  virtual unsigned long normalizeServiceGroup(rti1516e::ServiceGroup group);
  // Interactions with regions.
  virtual void subscribeInteractionClassWithRegions(rti1516e::InteractionClassHandle theClass,
                                                    rti1516e::RegionHandleSet const& regions, bool active);
  virtual void unsubscribeInteractionClassWithRegions(rti1516e::InteractionClassHandle theClass,
                                                      rti1516e::RegionHandleSet const& regions);
  // Limits delivery to subscribers whose regions overlap the given ones. The timed overload below
  // adds a retraction handle.
  virtual void sendInteractionWithRegions(rti1516e::InteractionClassHandle theInteraction,
                                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                                          rti1516e::RegionHandleSet const& regions,
                                          rti1516e::VariableLengthData const& theUserSuppliedTag);
  virtual rti1516e::MessageRetractionHandle sendInteractionWithRegions(
      rti1516e::InteractionClassHandle theInteraction, rti1516e::ParameterHandleValueMap const& theParameterValues,
      rti1516e::RegionHandleSet const& regions, rti1516e::VariableLengthData const& theUserSuppliedTag,
      rti1516e::LogicalTime const& theTime);

// Turns one row of the service table into one virtual declaration. The category is pasted into the
// name of a filter macro that decides whether the declaration is kept, so every category in the
// table needs such a macro. Kind, args and the hook columns are accepted but not used, as each
// user of the table must take the full row.
#define DT_DECLARE_GENERIC(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_GENERIC_##category(virtual DT_UNPAREN result name params constness;)
// Strips the parentheses around the result type, which are there so that a type containing commas
// passes as one macro argument: DT_UNPAREN (void) becomes void. It may stand after
// DT_DECLARE_GENERIC because macros are expanded where they are used, and it remains defined after
// this class.
#define DT_UNPAREN(...) __VA_ARGS__
  // Expands the whole table inside the class, so a signature changed there changes the virtual
  // method here, and a separate definition or override must be changed with it.
  DT_RTIAMB_SERVICES_1516E(DT_DECLARE_GENERIC)
#undef DT_DECLARE_GENERIC

  rti1516e::RTIambassador* ambassador() const { return myAmbassador; }
  bool callbacksEnabled() const { return myCallbacksEnabled; }

 protected:
  // The connection steps are the shared ones; the assistant client may come from the installed creator.
  std::shared_ptr<DtStewardLrcClient> makeAssistantClient(int clientPort) override;
  // The save and restore gate: true when the services may act; otherwise, as configured, silent or
  // RTIinternalError "<name> disabled".
  bool saveRestoreEnabled(char const* serviceName);
  // The time services' gate (RTI_timeMgmt, and for the next-message and retract services also
  // RTI_nextEventRequestAndRetractServiceEnabled): the time manager when the service may act; otherwise, as
  // configured, null or RTIinternalError with the service's text.
  DtTimeMgr* timeGate(char const* serviceName, bool withNextEvent, char const* reported, char const* refused);
  // The DDM manager when it is active, else null after the disabled-service report of `serviceName`.
  DtDataDistMgr* activeDdmMgr(DtFederateMgr* federateMgr, char const* serviceName);
  // RTI_dataDistMgmt is on; otherwise the same report.
  bool dataDistEnabled(char const* serviceName);

 private:
  // The process-wide creator that create() asks first; none makes a plain implementor.
  static Creator theCreator;
  // Set from the constructor argument; a raw pointer, so its type neither keeps the ambassador
  // alive nor deletes it.
  rti1516e::RTIambassador* myAmbassador;
  // Starts true, so a new implementor delivers callbacks without a prior enableCallbacks.
  bool myCallbacksEnabled = true;
  bool myRefuseCallsFromCallbacks = false;
};
