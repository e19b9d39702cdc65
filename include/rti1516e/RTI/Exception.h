/*
 * Defines the exception hierarchy of the API: one abstract base, and a macro that stamps out each
 * concrete class as a direct child of it. A handler can therefore name one precise condition or
 * catch Exception const& for all of them, and read the text through the virtual what() in both
 * cases. The concrete classes are siblings, so a handler for one does not catch another. The base
 * does not derive from std::exception, so a handler for that type lets these pass. The message
 * lives in the concrete class, not in the base.
 */
#pragma once

#include <RTI/SpecificConfig.h>

#include <ostream>
#include <string>

namespace rti1516e {

// Abstract base of every exception of the API. It carries no state of its own.
class RTI_EXPORT Exception {
 public:
  Exception() {}
  // There is nothing in the base to copy, so the argument is ignored. The copy constructor that
  // the language generates for a concrete class calls this one and then copies its own myMessage,
  // so the text survives when an exception is copied on throw.
  Exception(Exception const&) {}
  // Assigning through two Exception references changes nothing: the call is not virtual, and the
  // message of the left-hand object stays as it was. Assigning between two objects of the same
  // concrete class does copy myMessage, through the generated operator.
  Exception& operator=(Exception const&) { return *this; }
  // Virtual, so that deleting through a base pointer also releases the derived message. It is
  // defined outside the header, which ties the type information to the library that defines it.
  // Together with the default visibility from RTI_EXPORT, this lets a throw in the library match a
  // handler in the federate's program.
  virtual ~Exception();
  // Returns a string by value, so the caller may keep the text after the exception object is gone.
  // Being pure, it also makes the class abstract: handlers must catch by reference, since a catch
  // by value of Exception does not compile.
  virtual std::wstring what() const noexcept = 0;
};

// Writes what() and nothing else.
RTI_EXPORT std::wostream& operator<<(std::wostream& stream, Exception const& e);

// Each standard exception keeps the text "<ClassName>  <message>".
#define RTI1516E_EXCEPTION(A)                    \
  class RTI_EXPORT A : public Exception {        \
   public:                                       \
    A(std::wstring const& message) noexcept;     \
    ~A() override;                               \
    std::wstring what() const noexcept override; \
                                                 \
   private:                                      \
    std::wstring myMessage;                      \
  };

// Each use expands to a complete class definition with its closing semicolon, so none follows
// here. The expansion only declares the constructor, destructor and what(); a name added to this
// list also needs those three defined in the library, or code that throws it will not link. The
// order of the names has no effect, but a repeated name is a redefinition error. The constructor
// is not explicit, so a std::wstring converts silently to any of these types where one is expected
// as a parameter.
RTI1516E_EXCEPTION(AlreadyConnected)
RTI1516E_EXCEPTION(AsynchronousDeliveryAlreadyDisabled)
RTI1516E_EXCEPTION(AsynchronousDeliveryAlreadyEnabled)
RTI1516E_EXCEPTION(AttributeAcquisitionWasNotCanceled)
RTI1516E_EXCEPTION(AttributeAcquisitionWasNotRequested)
RTI1516E_EXCEPTION(AttributeAlreadyBeingAcquired)
RTI1516E_EXCEPTION(AttributeAlreadyBeingChanged)
RTI1516E_EXCEPTION(AttributeAlreadyBeingDivested)
RTI1516E_EXCEPTION(AttributeAlreadyOwned)
RTI1516E_EXCEPTION(AttributeDivestitureWasNotRequested)
RTI1516E_EXCEPTION(AttributeNotDefined)
RTI1516E_EXCEPTION(AttributeNotOwned)
RTI1516E_EXCEPTION(AttributeNotPublished)
RTI1516E_EXCEPTION(AttributeNotRecognized)
RTI1516E_EXCEPTION(AttributeNotSubscribed)
RTI1516E_EXCEPTION(AttributeRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION(AttributeRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION(AttributeScopeAdvisorySwitchIsOff)
RTI1516E_EXCEPTION(AttributeScopeAdvisorySwitchIsOn)
RTI1516E_EXCEPTION(BadInitializationParameter)
RTI1516E_EXCEPTION(CallNotAllowedFromWithinCallback)
RTI1516E_EXCEPTION(ConnectionFailed)
RTI1516E_EXCEPTION(CouldNotCreateLogicalTimeFactory)
RTI1516E_EXCEPTION(CouldNotDecode)
RTI1516E_EXCEPTION(CouldNotDiscover)
RTI1516E_EXCEPTION(CouldNotEncode)
RTI1516E_EXCEPTION(CouldNotInitiateRestore)
RTI1516E_EXCEPTION(CouldNotOpenFDD)
RTI1516E_EXCEPTION(CouldNotOpenMIM)
RTI1516E_EXCEPTION(DeletePrivilegeNotHeld)
RTI1516E_EXCEPTION(DesignatorIsHLAstandardMIM)
RTI1516E_EXCEPTION(ErrorReadingFDD)
RTI1516E_EXCEPTION(ErrorReadingMIM)
RTI1516E_EXCEPTION(FederateAlreadyExecutionMember)
RTI1516E_EXCEPTION(FederateHandleNotKnown)
RTI1516E_EXCEPTION(FederateHasNotBegunSave)
RTI1516E_EXCEPTION(FederateInternalError)
RTI1516E_EXCEPTION(FederateIsExecutionMember)
RTI1516E_EXCEPTION(FederateNameAlreadyInUse)
RTI1516E_EXCEPTION(FederateNotExecutionMember)
RTI1516E_EXCEPTION(FederateOwnsAttributes)
RTI1516E_EXCEPTION(FederatesCurrentlyJoined)
RTI1516E_EXCEPTION(FederateServiceInvocationsAreBeingReportedViaMOM)
RTI1516E_EXCEPTION(FederateUnableToUseTime)
RTI1516E_EXCEPTION(FederationExecutionAlreadyExists)
RTI1516E_EXCEPTION(FederationExecutionDoesNotExist)
RTI1516E_EXCEPTION(IllegalName)
RTI1516E_EXCEPTION(IllegalTimeArithmetic)
RTI1516E_EXCEPTION(InconsistentFDD)
RTI1516E_EXCEPTION(InteractionClassAlreadyBeingChanged)
RTI1516E_EXCEPTION(InteractionClassNotDefined)
RTI1516E_EXCEPTION(InteractionClassNotPublished)
RTI1516E_EXCEPTION(InteractionClassNotRecognized)
RTI1516E_EXCEPTION(InteractionClassNotSubscribed)
RTI1516E_EXCEPTION(InteractionParameterNotDefined)
RTI1516E_EXCEPTION(InteractionParameterNotRecognized)
RTI1516E_EXCEPTION(InteractionRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION(InteractionRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION(InternalError)
RTI1516E_EXCEPTION(InTimeAdvancingState)
RTI1516E_EXCEPTION(InvalidAttributeHandle)
RTI1516E_EXCEPTION(InvalidDimensionHandle)
RTI1516E_EXCEPTION(InvalidFederateHandle)
RTI1516E_EXCEPTION(InvalidInteractionClassHandle)
RTI1516E_EXCEPTION(InvalidLocalSettingsDesignator)
RTI1516E_EXCEPTION(InvalidLogicalTime)
RTI1516E_EXCEPTION(InvalidLogicalTimeInterval)
RTI1516E_EXCEPTION(InvalidLookahead)
RTI1516E_EXCEPTION(InvalidMessageRetractionHandle)
RTI1516E_EXCEPTION(InvalidObjectClassHandle)
RTI1516E_EXCEPTION(InvalidOrderName)
RTI1516E_EXCEPTION(InvalidOrderType)
RTI1516E_EXCEPTION(InvalidParameterHandle)
RTI1516E_EXCEPTION(InvalidRangeBound)
RTI1516E_EXCEPTION(InvalidRegion)
RTI1516E_EXCEPTION(InvalidRegionContext)
RTI1516E_EXCEPTION(InvalidResignAction)
RTI1516E_EXCEPTION(InvalidServiceGroup)
RTI1516E_EXCEPTION(InvalidTransportationName)
RTI1516E_EXCEPTION(InvalidTransportationType)
RTI1516E_EXCEPTION(InvalidUpdateRateDesignator)
RTI1516E_EXCEPTION(JoinedFederateIsNotInTimeAdvancingState)
RTI1516E_EXCEPTION(LogicalTimeAlreadyPassed)
RTI1516E_EXCEPTION(MessageCanNoLongerBeRetracted)
RTI1516E_EXCEPTION(NameNotFound)
RTI1516E_EXCEPTION(NameSetWasEmpty)
RTI1516E_EXCEPTION(NoAcquisitionPending)
RTI1516E_EXCEPTION(NoFederateWillingToAcquireAttribute)
RTI1516E_EXCEPTION(NoRequestToEnableTimeConstrainedWasPending)
RTI1516E_EXCEPTION(NoRequestToEnableTimeRegulationWasPending)
RTI1516E_EXCEPTION(NotConnected)
RTI1516E_EXCEPTION(ObjectClassNotDefined)
RTI1516E_EXCEPTION(ObjectClassNotKnown)
RTI1516E_EXCEPTION(ObjectClassNotPublished)
RTI1516E_EXCEPTION(ObjectClassRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION(ObjectClassRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION(ObjectInstanceNameInUse)
RTI1516E_EXCEPTION(ObjectInstanceNameNotReserved)
RTI1516E_EXCEPTION(ObjectInstanceNotKnown)
RTI1516E_EXCEPTION(OwnershipAcquisitionPending)
RTI1516E_EXCEPTION(RegionDoesNotContainSpecifiedDimension)
RTI1516E_EXCEPTION(RegionInUseForUpdateOrSubscription)
RTI1516E_EXCEPTION(RegionNotCreatedByThisFederate)
RTI1516E_EXCEPTION(RequestForTimeConstrainedPending)
RTI1516E_EXCEPTION(RequestForTimeRegulationPending)
RTI1516E_EXCEPTION(RestoreInProgress)
RTI1516E_EXCEPTION(RestoreNotInProgress)
RTI1516E_EXCEPTION(RestoreNotRequested)
RTI1516E_EXCEPTION(RTIinternalError)
RTI1516E_EXCEPTION(SaveInProgress)
RTI1516E_EXCEPTION(SaveNotInitiated)
RTI1516E_EXCEPTION(SaveNotInProgress)
RTI1516E_EXCEPTION(SpecifiedSaveLabelDoesNotExist)
RTI1516E_EXCEPTION(SynchronizationPointLabelNotAnnounced)
RTI1516E_EXCEPTION(TimeConstrainedAlreadyEnabled)
RTI1516E_EXCEPTION(TimeConstrainedIsNotEnabled)
RTI1516E_EXCEPTION(TimeRegulationAlreadyEnabled)
RTI1516E_EXCEPTION(TimeRegulationIsNotEnabled)
RTI1516E_EXCEPTION(UnableToPerformSave)
RTI1516E_EXCEPTION(UnknownName)
RTI1516E_EXCEPTION(UnsupportedCallbackModel)

#undef RTI1516E_EXCEPTION

}  // namespace rti1516e
