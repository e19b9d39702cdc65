/*
 * Builds the exception hierarchy of the API from one abstract base and a macro that stamps out a
 * concrete class per name. Each concrete class holds one wide string, and what() is the common way
 * to read it, also for the stream operator, so one handler for Exception const& can report any of
 * them. The concrete classes are siblings: catching one does not catch another. The base does not
 * derive from std::exception, so a handler for that type does not see these exceptions.
 */
#pragma once

#include <RTI/SpecificConfig.h>

#include <ostream>
#include <string>

namespace rti1516 {

// Abstract base of every exception of the API. It carries no state of its own.
class RTI_EXPORT Exception {
 public:
  // Has to be written out, because declaring the copy constructor below stops the compiler from
  // supplying a default one, which the generated classes need to construct their base part.
  Exception() {}
  // Runs whenever a generated exception is copied, for example when a named object is thrown. The
  // generated classes declare a destructor and so get no implicit move: moving one copies its
  // myMessage as well.
  Exception(Exception const&) {}
  // Leaves the argument unread, as there is nothing to assign at this level. The implicit
  // assignment of a generated class calls this first and then assigns myMessage.
  Exception& operator=(Exception const&) { return *this; }
  // Defined out of line. Under the Itanium C++ ABI this makes it the key function, so the virtual
  // table and type information are emitted once, where it is defined, which helps catch clauses
  // match across shared libraries.
  virtual ~Exception();
  // Returns the text by value, so it stays usable after the exception is gone. An override must be
  // noexcept too, or it does not compile; anything thrown inside one ends in std::terminate.
  virtual std::wstring what() const noexcept = 0;
};

// Writes what() and nothing else.
RTI_EXPORT std::wostream& operator<<(std::wostream& stream, Exception const& e);

// Each standard exception keeps the text "<ClassName>  <message>".
#define RTI1516_EXCEPTION(A)                     \
  class RTI_EXPORT A : public Exception {        \
   public:                                       \
    A(std::wstring const& message) noexcept;     \
    ~A() override;                               \
    std::wstring what() const noexcept override; \
                                                 \
   private:                                      \
    std::wstring myMessage;                      \
  };

// Each line here expands to a complete class, closing semicolon included, so none follows the
// macro call. A new name also needs its constructor, destructor and what() defined in the library,
// or code that uses it fails to link. The constructor is the only way to set the message, and
// there is no default constructor, so a throw always supplies a text.
RTI1516_EXCEPTION(AsynchronousDeliveryAlreadyDisabled)
RTI1516_EXCEPTION(AsynchronousDeliveryAlreadyEnabled)
RTI1516_EXCEPTION(AttributeAcquisitionWasNotCanceled)
RTI1516_EXCEPTION(AttributeAcquisitionWasNotRequested)
RTI1516_EXCEPTION(AttributeAlreadyBeingAcquired)
RTI1516_EXCEPTION(AttributeAlreadyBeingDivested)
RTI1516_EXCEPTION(AttributeAlreadyOwned)
RTI1516_EXCEPTION(AttributeDivestitureWasNotRequested)
RTI1516_EXCEPTION(AttributeNotDefined)
RTI1516_EXCEPTION(AttributeNotOwned)
RTI1516_EXCEPTION(AttributeNotPublished)
RTI1516_EXCEPTION(AttributeNotRecognized)
RTI1516_EXCEPTION(AttributeNotSubscribed)
RTI1516_EXCEPTION(AttributeRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION(AttributeRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION(AttributeScopeAdvisorySwitchIsOff)
RTI1516_EXCEPTION(AttributeScopeAdvisorySwitchIsOn)
RTI1516_EXCEPTION(BadInitializationParameter)
RTI1516_EXCEPTION(CouldNotCreateLogicalTimeFactory)
RTI1516_EXCEPTION(CouldNotDecode)
RTI1516_EXCEPTION(CouldNotDiscover)
RTI1516_EXCEPTION(CouldNotEncode)
RTI1516_EXCEPTION(CouldNotInitiateRestore)
RTI1516_EXCEPTION(CouldNotOpenFDD)
RTI1516_EXCEPTION(DeletePrivilegeNotHeld)
RTI1516_EXCEPTION(ErrorReadingFDD)
RTI1516_EXCEPTION(FederateAlreadyExecutionMember)
RTI1516_EXCEPTION(FederateHasNotBegunSave)
RTI1516_EXCEPTION(FederateInternalError)
RTI1516_EXCEPTION(FederateNotExecutionMember)
RTI1516_EXCEPTION(FederateOwnsAttributes)
RTI1516_EXCEPTION(FederatesCurrentlyJoined)
RTI1516_EXCEPTION(FederateServiceInvocationsAreBeingReportedViaMOM)
RTI1516_EXCEPTION(FederateUnableToUseTime)
RTI1516_EXCEPTION(FederationExecutionAlreadyExists)
RTI1516_EXCEPTION(FederationExecutionDoesNotExist)
RTI1516_EXCEPTION(IllegalName)
RTI1516_EXCEPTION(IllegalTimeArithmetic)
RTI1516_EXCEPTION(InteractionClassNotDefined)
RTI1516_EXCEPTION(InteractionClassNotPublished)
RTI1516_EXCEPTION(InteractionClassNotRecognized)
RTI1516_EXCEPTION(InteractionClassNotSubscribed)
RTI1516_EXCEPTION(InteractionParameterNotDefined)
RTI1516_EXCEPTION(InteractionParameterNotRecognized)
RTI1516_EXCEPTION(InteractionRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION(InteractionRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION(InternalError)
RTI1516_EXCEPTION(InTimeAdvancingState)
RTI1516_EXCEPTION(InvalidAttributeHandle)
RTI1516_EXCEPTION(InvalidDimensionHandle)
RTI1516_EXCEPTION(InvalidFederateHandle)
RTI1516_EXCEPTION(InvalidInteractionClassHandle)
RTI1516_EXCEPTION(InvalidLogicalTime)
RTI1516_EXCEPTION(InvalidLogicalTimeInterval)
RTI1516_EXCEPTION(InvalidLookahead)
RTI1516_EXCEPTION(InvalidObjectClassHandle)
RTI1516_EXCEPTION(InvalidOrderName)
RTI1516_EXCEPTION(InvalidOrderType)
RTI1516_EXCEPTION(InvalidParameterHandle)
RTI1516_EXCEPTION(InvalidRangeBound)
RTI1516_EXCEPTION(InvalidRegion)
RTI1516_EXCEPTION(InvalidRegionContext)
RTI1516_EXCEPTION(InvalidRetractionHandle)
RTI1516_EXCEPTION(InvalidServiceGroup)
RTI1516_EXCEPTION(InvalidTransportationName)
RTI1516_EXCEPTION(InvalidTransportationType)
RTI1516_EXCEPTION(JoinedFederateIsNotInTimeAdvancingState)
RTI1516_EXCEPTION(LogicalTimeAlreadyPassed)
RTI1516_EXCEPTION(MessageCanNoLongerBeRetracted)
RTI1516_EXCEPTION(NameNotFound)
RTI1516_EXCEPTION(NoAcquisitionPending)
RTI1516_EXCEPTION(NoRequestToEnableTimeConstrainedWasPending)
RTI1516_EXCEPTION(NoRequestToEnableTimeRegulationWasPending)
RTI1516_EXCEPTION(ObjectClassNotDefined)
RTI1516_EXCEPTION(ObjectClassNotKnown)
RTI1516_EXCEPTION(ObjectClassNotPublished)
RTI1516_EXCEPTION(ObjectClassRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION(ObjectClassRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION(ObjectInstanceNameInUse)
RTI1516_EXCEPTION(ObjectInstanceNameNotReserved)
RTI1516_EXCEPTION(ObjectInstanceNotKnown)
RTI1516_EXCEPTION(OwnershipAcquisitionPending)
RTI1516_EXCEPTION(RegionDoesNotContainSpecifiedDimension)
RTI1516_EXCEPTION(RegionInUseForUpdateOrSubscription)
RTI1516_EXCEPTION(RegionNotCreatedByThisFederate)
RTI1516_EXCEPTION(RequestForTimeConstrainedPending)
RTI1516_EXCEPTION(RequestForTimeRegulationPending)
RTI1516_EXCEPTION(RestoreInProgress)
RTI1516_EXCEPTION(RestoreNotRequested)
RTI1516_EXCEPTION(RTIinternalError)
RTI1516_EXCEPTION(SaveInProgress)
RTI1516_EXCEPTION(SaveNotInitiated)
RTI1516_EXCEPTION(SpecifiedSaveLabelDoesNotExist)
RTI1516_EXCEPTION(SynchronizationPointLabelNotAnnounced)
RTI1516_EXCEPTION(TimeConstrainedAlreadyEnabled)
RTI1516_EXCEPTION(TimeConstrainedIsNotEnabled)
RTI1516_EXCEPTION(TimeRegulationAlreadyEnabled)
RTI1516_EXCEPTION(TimeRegulationIsNotEnabled)
RTI1516_EXCEPTION(UnableToPerformSave)
RTI1516_EXCEPTION(UnknownName)

#undef RTI1516_EXCEPTION

}  // namespace rti1516
