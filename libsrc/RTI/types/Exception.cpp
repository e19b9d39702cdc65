/*
 * Defines the exception classes of whichever 1516 API namespace QOR_API_NAMESPACE selects. One
 * macro generates the constructor, destructor and what() of a class, and one invocation per class
 * follows. The constructor hands the class name and the caller's message to makeText, which builds
 * the full text once; what() then returns copies of that stored text, and the stream operator
 * prints it. Running out of memory on this path ends the process, since neither construction nor
 * what() may throw.
 */
#include <RTI/Exception.h>

#include <exception>

#include "lrcGeneration.h"

// The standard exceptions of both 1516 APIs: each one's text is its class name, two blanks and the message.
namespace QOR_API_NAMESPACE {

// The destructor of each class below calls this one, so the base needs a definition even where the
// class is declared abstract.
Exception::~Exception() {}

// Written against the base class: what() is dispatched to the thrown object's own class, so one
// operator serves all the classes below. The text already carries the class name, so nothing is
// added here.
std::wostream& operator<<(std::wostream& stream, Exception const& e) { return stream << e.what(); }

namespace {
// A text that cannot be built ends the process: the constructors promise not to throw.
std::wstring makeText(wchar_t const* name, std::wstring const& message) noexcept {
  // The whole build stays inside the try, because each string operation may allocate and throw.
  // The constructors call this from their initializer list, where a try in the constructor body
  // would come too late to catch anything.
  try {
    // The name is a wide literal made by the macro, so it is never null.
    std::wstring text(name);
    // Two blanks are appended one at a time and do not depend on the message: with an empty
    // message the text still ends in both of them.
    text += L' ';
    text += L' ';
    // Appended with its full length, so NUL characters inside the message are kept.
    text += message;
    return text;
  } catch (...) {
    // Letting the exception leave a noexcept function would end the process as well; the handler
    // makes that outcome explicit.
    std::terminate();
  }
}
}  // namespace

// The argument is both the class name and the text shown to the user: #A turns it into a string
// literal and L## makes that literal wide. NameNotFound built with the message "abc" thus holds
// "NameNotFound", two blanks and "abc", 12 + 2 + 3 = 17 characters. Renaming a class therefore
// changes its text too. what() returns by value, and that copy may allocate, which is why it has a
// try of its own.
#define DT_EXCEPTION_IMPL(A)                                                           \
  A::A(std::wstring const& message) noexcept : myMessage(makeText(L## #A, message)) {} \
  A::~A() {}                                                                           \
  std::wstring A::what() const noexcept {                                              \
    try {                                                                              \
      return myMessage;                                                                \
    } catch (...) {                                                                    \
      std::terminate();                                                                \
    }                                                                                  \
  }

// Each class named here must be declared in RTI/Exception.h with a myMessage member, and a class
// declared there but not listed fails at link time once it is used. Classes common to both APIs
// belong in this first list; those of one API only go into the matching branch of the QOR_LRC_1516
// conditional after it, as a name the selected header does not declare will not compile.
DT_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyDisabled)
DT_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyEnabled)
DT_EXCEPTION_IMPL(AttributeAcquisitionWasNotCanceled)
DT_EXCEPTION_IMPL(AttributeAcquisitionWasNotRequested)
DT_EXCEPTION_IMPL(AttributeAlreadyBeingAcquired)
DT_EXCEPTION_IMPL(AttributeAlreadyBeingDivested)
DT_EXCEPTION_IMPL(AttributeAlreadyOwned)
DT_EXCEPTION_IMPL(AttributeDivestitureWasNotRequested)
DT_EXCEPTION_IMPL(AttributeNotDefined)
DT_EXCEPTION_IMPL(AttributeNotOwned)
DT_EXCEPTION_IMPL(AttributeNotPublished)
DT_EXCEPTION_IMPL(AttributeNotRecognized)
DT_EXCEPTION_IMPL(AttributeNotSubscribed)
DT_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOff)
DT_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOn)
DT_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOff)
DT_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOn)
DT_EXCEPTION_IMPL(BadInitializationParameter)
DT_EXCEPTION_IMPL(CouldNotCreateLogicalTimeFactory)
DT_EXCEPTION_IMPL(CouldNotDecode)
DT_EXCEPTION_IMPL(CouldNotDiscover)
DT_EXCEPTION_IMPL(CouldNotEncode)
DT_EXCEPTION_IMPL(CouldNotInitiateRestore)
DT_EXCEPTION_IMPL(CouldNotOpenFDD)
DT_EXCEPTION_IMPL(DeletePrivilegeNotHeld)
DT_EXCEPTION_IMPL(ErrorReadingFDD)
DT_EXCEPTION_IMPL(FederateAlreadyExecutionMember)
DT_EXCEPTION_IMPL(FederateHasNotBegunSave)
DT_EXCEPTION_IMPL(FederateInternalError)
DT_EXCEPTION_IMPL(FederateNotExecutionMember)
DT_EXCEPTION_IMPL(FederateOwnsAttributes)
DT_EXCEPTION_IMPL(FederatesCurrentlyJoined)
DT_EXCEPTION_IMPL(FederateServiceInvocationsAreBeingReportedViaMOM)
DT_EXCEPTION_IMPL(FederateUnableToUseTime)
DT_EXCEPTION_IMPL(FederationExecutionAlreadyExists)
DT_EXCEPTION_IMPL(FederationExecutionDoesNotExist)
DT_EXCEPTION_IMPL(IllegalName)
DT_EXCEPTION_IMPL(IllegalTimeArithmetic)
DT_EXCEPTION_IMPL(InteractionClassNotDefined)
DT_EXCEPTION_IMPL(InteractionClassNotPublished)
DT_EXCEPTION_IMPL(InteractionClassNotRecognized)
DT_EXCEPTION_IMPL(InteractionClassNotSubscribed)
DT_EXCEPTION_IMPL(InteractionParameterNotDefined)
DT_EXCEPTION_IMPL(InteractionParameterNotRecognized)
DT_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOff)
DT_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOn)
DT_EXCEPTION_IMPL(InternalError)
DT_EXCEPTION_IMPL(InTimeAdvancingState)
DT_EXCEPTION_IMPL(InvalidAttributeHandle)
DT_EXCEPTION_IMPL(InvalidDimensionHandle)
DT_EXCEPTION_IMPL(InvalidFederateHandle)
DT_EXCEPTION_IMPL(InvalidInteractionClassHandle)
DT_EXCEPTION_IMPL(InvalidLogicalTime)
DT_EXCEPTION_IMPL(InvalidLogicalTimeInterval)
DT_EXCEPTION_IMPL(InvalidLookahead)
DT_EXCEPTION_IMPL(InvalidObjectClassHandle)
DT_EXCEPTION_IMPL(InvalidOrderName)
DT_EXCEPTION_IMPL(InvalidOrderType)
DT_EXCEPTION_IMPL(InvalidParameterHandle)
DT_EXCEPTION_IMPL(InvalidRangeBound)
DT_EXCEPTION_IMPL(InvalidRegion)
DT_EXCEPTION_IMPL(InvalidRegionContext)
DT_EXCEPTION_IMPL(InvalidServiceGroup)
DT_EXCEPTION_IMPL(InvalidTransportationName)
DT_EXCEPTION_IMPL(InvalidTransportationType)
DT_EXCEPTION_IMPL(JoinedFederateIsNotInTimeAdvancingState)
DT_EXCEPTION_IMPL(LogicalTimeAlreadyPassed)
DT_EXCEPTION_IMPL(MessageCanNoLongerBeRetracted)
DT_EXCEPTION_IMPL(NameNotFound)
DT_EXCEPTION_IMPL(NoAcquisitionPending)
DT_EXCEPTION_IMPL(NoRequestToEnableTimeConstrainedWasPending)
DT_EXCEPTION_IMPL(NoRequestToEnableTimeRegulationWasPending)
DT_EXCEPTION_IMPL(ObjectClassNotDefined)
DT_EXCEPTION_IMPL(ObjectClassNotKnown)
DT_EXCEPTION_IMPL(ObjectClassNotPublished)
DT_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOff)
DT_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOn)
DT_EXCEPTION_IMPL(ObjectInstanceNameInUse)
DT_EXCEPTION_IMPL(ObjectInstanceNameNotReserved)
DT_EXCEPTION_IMPL(ObjectInstanceNotKnown)
DT_EXCEPTION_IMPL(OwnershipAcquisitionPending)
DT_EXCEPTION_IMPL(RegionDoesNotContainSpecifiedDimension)
DT_EXCEPTION_IMPL(RegionInUseForUpdateOrSubscription)
DT_EXCEPTION_IMPL(RegionNotCreatedByThisFederate)
DT_EXCEPTION_IMPL(RequestForTimeConstrainedPending)
DT_EXCEPTION_IMPL(RequestForTimeRegulationPending)
DT_EXCEPTION_IMPL(RestoreInProgress)
DT_EXCEPTION_IMPL(RestoreNotRequested)
DT_EXCEPTION_IMPL(RTIinternalError)
DT_EXCEPTION_IMPL(SaveInProgress)
DT_EXCEPTION_IMPL(SaveNotInitiated)
DT_EXCEPTION_IMPL(SpecifiedSaveLabelDoesNotExist)
DT_EXCEPTION_IMPL(SynchronizationPointLabelNotAnnounced)
DT_EXCEPTION_IMPL(TimeConstrainedAlreadyEnabled)
DT_EXCEPTION_IMPL(TimeConstrainedIsNotEnabled)
DT_EXCEPTION_IMPL(TimeRegulationAlreadyEnabled)
DT_EXCEPTION_IMPL(TimeRegulationIsNotEnabled)
DT_EXCEPTION_IMPL(UnableToPerformSave)
DT_EXCEPTION_IMPL(UnknownName)

#if defined(QOR_LRC_1516)
DT_EXCEPTION_IMPL(InvalidRetractionHandle)
#else
// The exceptions of the services and callbacks only the 1516-2010 API has.
DT_EXCEPTION_IMPL(AlreadyConnected)
DT_EXCEPTION_IMPL(AttributeAlreadyBeingChanged)
DT_EXCEPTION_IMPL(CallNotAllowedFromWithinCallback)
DT_EXCEPTION_IMPL(ConnectionFailed)
DT_EXCEPTION_IMPL(CouldNotOpenMIM)
DT_EXCEPTION_IMPL(DesignatorIsHLAstandardMIM)
DT_EXCEPTION_IMPL(ErrorReadingMIM)
DT_EXCEPTION_IMPL(FederateHandleNotKnown)
DT_EXCEPTION_IMPL(FederateIsExecutionMember)
DT_EXCEPTION_IMPL(FederateNameAlreadyInUse)
DT_EXCEPTION_IMPL(InconsistentFDD)
DT_EXCEPTION_IMPL(InteractionClassAlreadyBeingChanged)
DT_EXCEPTION_IMPL(InvalidLocalSettingsDesignator)
DT_EXCEPTION_IMPL(InvalidMessageRetractionHandle)
DT_EXCEPTION_IMPL(InvalidResignAction)
DT_EXCEPTION_IMPL(InvalidUpdateRateDesignator)
DT_EXCEPTION_IMPL(NameSetWasEmpty)
DT_EXCEPTION_IMPL(NoFederateWillingToAcquireAttribute)
DT_EXCEPTION_IMPL(NotConnected)
DT_EXCEPTION_IMPL(RestoreNotInProgress)
DT_EXCEPTION_IMPL(SaveNotInProgress)
DT_EXCEPTION_IMPL(UnsupportedCallbackModel)
#endif

#undef DT_EXCEPTION_IMPL

}  // namespace QOR_API_NAMESPACE
