/*
 * Defines the members of the 1516-2010 exception classes from a single macro, so that they behave
 * alike. Constructing one builds its text once, from the class name and the caller's message, and
 * stores it; what() later returns a copy of that stored text, and the stream operator prints it.
 * Neither construction nor what() lets an exception out: if a string cannot be allocated or
 * copied, the process is terminated. The macro relies on the helper above it, so the helper has to
 * stay ahead of the list of classes.
 */
#include <RTI/Exception.h>

#include <exception>

namespace rti1516e {

// The base destructor needs a body even though it does nothing, because the destructor of each
// derived exception class calls it at its end.
Exception::~Exception() {}

// Takes the base by reference, so one operator serves the derived classes and prints the text that
// the object's own what() returns. The result is the stream, so further output can be chained.
// Writing to the stream is not covered by the promise not to throw: a stream set to throw on
// errors may still do so here.
std::wostream& operator<<(std::wostream& stream, Exception const& e) { return stream << e.what(); }

namespace {
// A text that cannot be built ends the process: the constructors promise not to throw.
std::wstring makeText(wchar_t const* name, std::wstring const& message) noexcept {
  // The name comes first and is followed by two spaces, then the message: InternalError with the
  // message "x" reads "InternalError  x". An empty message still leaves the name and both spaces,
  // so NotConnected alone gives 14 characters. Passing the what() of one exception as the message
  // of another nests the prefixes, as in "CouldNotDecode  InternalError  x". Code that compares or
  // parses these texts depends on this exact spacing.
  try {
    std::wstring text(name);
    text += L' ';
    text += L' ';
    text += message;
    return text;
  } catch (...) {
    // Growing the string may throw, for instance std::bad_alloc. The function is noexcept, so an
    // exception leaving it would end the process anyway; the handler makes that outcome explicit
    // and also leaves no path without a return value.
    std::terminate();
  }
}
}  // namespace

// Expands to the constructor, destructor and what() of one class. #A turns the argument into a
// string and L## makes it a wide literal, so NotConnected yields L"NotConnected" and the text
// always matches the class name as spelled in the list. The class must already be declared with
// these members and a std::wstring myMessage. what() returns by value, so the caller's string
// outlives the exception, but the copy may need memory, which is why it has a handler of its own.
// Every line of the macro except the last needs its trailing backslash.
#define RTI1516E_EXCEPTION_IMPL(A)                                                     \
  A::A(std::wstring const& message) noexcept : myMessage(makeText(L## #A, message)) {} \
  A::~A() {}                                                                           \
  std::wstring A::what() const noexcept {                                              \
    try {                                                                              \
      return myMessage;                                                                \
    } catch (...) {                                                                    \
      std::terminate();                                                                \
    }                                                                                  \
  }

// One entry per class, with the name spelled as the class is declared, since it serves both as the
// scope of the members and as the start of the text. Listing a class twice would define its
// members twice and fail to compile; dropping one leaves its constructor, destructor and what()
// undefined, which shows up only when something that uses them is linked. The order of the entries
// has no effect on behaviour. A new exception class that follows the same pattern needs its
// declaration and one line here.
RTI1516E_EXCEPTION_IMPL(AlreadyConnected)
RTI1516E_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyDisabled)
RTI1516E_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyEnabled)
RTI1516E_EXCEPTION_IMPL(AttributeAcquisitionWasNotCanceled)
RTI1516E_EXCEPTION_IMPL(AttributeAcquisitionWasNotRequested)
RTI1516E_EXCEPTION_IMPL(AttributeAlreadyBeingAcquired)
RTI1516E_EXCEPTION_IMPL(AttributeAlreadyBeingChanged)
RTI1516E_EXCEPTION_IMPL(AttributeAlreadyBeingDivested)
RTI1516E_EXCEPTION_IMPL(AttributeAlreadyOwned)
RTI1516E_EXCEPTION_IMPL(AttributeDivestitureWasNotRequested)
RTI1516E_EXCEPTION_IMPL(AttributeNotDefined)
RTI1516E_EXCEPTION_IMPL(AttributeNotOwned)
RTI1516E_EXCEPTION_IMPL(AttributeNotPublished)
RTI1516E_EXCEPTION_IMPL(AttributeNotRecognized)
RTI1516E_EXCEPTION_IMPL(AttributeNotSubscribed)
RTI1516E_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOff)
RTI1516E_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOn)
RTI1516E_EXCEPTION_IMPL(BadInitializationParameter)
RTI1516E_EXCEPTION_IMPL(CallNotAllowedFromWithinCallback)
RTI1516E_EXCEPTION_IMPL(ConnectionFailed)
RTI1516E_EXCEPTION_IMPL(CouldNotCreateLogicalTimeFactory)
RTI1516E_EXCEPTION_IMPL(CouldNotDecode)
RTI1516E_EXCEPTION_IMPL(CouldNotDiscover)
RTI1516E_EXCEPTION_IMPL(CouldNotEncode)
RTI1516E_EXCEPTION_IMPL(CouldNotInitiateRestore)
RTI1516E_EXCEPTION_IMPL(CouldNotOpenFDD)
RTI1516E_EXCEPTION_IMPL(CouldNotOpenMIM)
RTI1516E_EXCEPTION_IMPL(DeletePrivilegeNotHeld)
RTI1516E_EXCEPTION_IMPL(DesignatorIsHLAstandardMIM)
RTI1516E_EXCEPTION_IMPL(ErrorReadingFDD)
RTI1516E_EXCEPTION_IMPL(ErrorReadingMIM)
RTI1516E_EXCEPTION_IMPL(FederateAlreadyExecutionMember)
RTI1516E_EXCEPTION_IMPL(FederateHandleNotKnown)
RTI1516E_EXCEPTION_IMPL(FederateHasNotBegunSave)
RTI1516E_EXCEPTION_IMPL(FederateInternalError)
RTI1516E_EXCEPTION_IMPL(FederateIsExecutionMember)
RTI1516E_EXCEPTION_IMPL(FederateNameAlreadyInUse)
RTI1516E_EXCEPTION_IMPL(FederateNotExecutionMember)
RTI1516E_EXCEPTION_IMPL(FederateOwnsAttributes)
RTI1516E_EXCEPTION_IMPL(FederatesCurrentlyJoined)
RTI1516E_EXCEPTION_IMPL(FederateServiceInvocationsAreBeingReportedViaMOM)
RTI1516E_EXCEPTION_IMPL(FederateUnableToUseTime)
RTI1516E_EXCEPTION_IMPL(FederationExecutionAlreadyExists)
RTI1516E_EXCEPTION_IMPL(FederationExecutionDoesNotExist)
RTI1516E_EXCEPTION_IMPL(IllegalName)
RTI1516E_EXCEPTION_IMPL(IllegalTimeArithmetic)
RTI1516E_EXCEPTION_IMPL(InconsistentFDD)
RTI1516E_EXCEPTION_IMPL(InteractionClassAlreadyBeingChanged)
RTI1516E_EXCEPTION_IMPL(InteractionClassNotDefined)
RTI1516E_EXCEPTION_IMPL(InteractionClassNotPublished)
RTI1516E_EXCEPTION_IMPL(InteractionClassNotRecognized)
RTI1516E_EXCEPTION_IMPL(InteractionClassNotSubscribed)
RTI1516E_EXCEPTION_IMPL(InteractionParameterNotDefined)
RTI1516E_EXCEPTION_IMPL(InteractionParameterNotRecognized)
RTI1516E_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION_IMPL(InternalError)
RTI1516E_EXCEPTION_IMPL(InTimeAdvancingState)
RTI1516E_EXCEPTION_IMPL(InvalidAttributeHandle)
RTI1516E_EXCEPTION_IMPL(InvalidDimensionHandle)
RTI1516E_EXCEPTION_IMPL(InvalidFederateHandle)
RTI1516E_EXCEPTION_IMPL(InvalidInteractionClassHandle)
RTI1516E_EXCEPTION_IMPL(InvalidLocalSettingsDesignator)
RTI1516E_EXCEPTION_IMPL(InvalidLogicalTime)
RTI1516E_EXCEPTION_IMPL(InvalidLogicalTimeInterval)
RTI1516E_EXCEPTION_IMPL(InvalidLookahead)
RTI1516E_EXCEPTION_IMPL(InvalidMessageRetractionHandle)
RTI1516E_EXCEPTION_IMPL(InvalidObjectClassHandle)
RTI1516E_EXCEPTION_IMPL(InvalidOrderName)
RTI1516E_EXCEPTION_IMPL(InvalidOrderType)
RTI1516E_EXCEPTION_IMPL(InvalidParameterHandle)
RTI1516E_EXCEPTION_IMPL(InvalidRangeBound)
RTI1516E_EXCEPTION_IMPL(InvalidRegion)
RTI1516E_EXCEPTION_IMPL(InvalidRegionContext)
RTI1516E_EXCEPTION_IMPL(InvalidResignAction)
RTI1516E_EXCEPTION_IMPL(InvalidServiceGroup)
RTI1516E_EXCEPTION_IMPL(InvalidTransportationName)
RTI1516E_EXCEPTION_IMPL(InvalidTransportationType)
RTI1516E_EXCEPTION_IMPL(InvalidUpdateRateDesignator)
RTI1516E_EXCEPTION_IMPL(JoinedFederateIsNotInTimeAdvancingState)
RTI1516E_EXCEPTION_IMPL(LogicalTimeAlreadyPassed)
RTI1516E_EXCEPTION_IMPL(MessageCanNoLongerBeRetracted)
RTI1516E_EXCEPTION_IMPL(NameNotFound)
RTI1516E_EXCEPTION_IMPL(NameSetWasEmpty)
RTI1516E_EXCEPTION_IMPL(NoAcquisitionPending)
RTI1516E_EXCEPTION_IMPL(NoFederateWillingToAcquireAttribute)
RTI1516E_EXCEPTION_IMPL(NoRequestToEnableTimeConstrainedWasPending)
RTI1516E_EXCEPTION_IMPL(NoRequestToEnableTimeRegulationWasPending)
RTI1516E_EXCEPTION_IMPL(NotConnected)
RTI1516E_EXCEPTION_IMPL(ObjectClassNotDefined)
RTI1516E_EXCEPTION_IMPL(ObjectClassNotKnown)
RTI1516E_EXCEPTION_IMPL(ObjectClassNotPublished)
RTI1516E_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOff)
RTI1516E_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOn)
RTI1516E_EXCEPTION_IMPL(ObjectInstanceNameInUse)
RTI1516E_EXCEPTION_IMPL(ObjectInstanceNameNotReserved)
RTI1516E_EXCEPTION_IMPL(ObjectInstanceNotKnown)
RTI1516E_EXCEPTION_IMPL(OwnershipAcquisitionPending)
RTI1516E_EXCEPTION_IMPL(RegionDoesNotContainSpecifiedDimension)
RTI1516E_EXCEPTION_IMPL(RegionInUseForUpdateOrSubscription)
RTI1516E_EXCEPTION_IMPL(RegionNotCreatedByThisFederate)
RTI1516E_EXCEPTION_IMPL(RequestForTimeConstrainedPending)
RTI1516E_EXCEPTION_IMPL(RequestForTimeRegulationPending)
RTI1516E_EXCEPTION_IMPL(RestoreInProgress)
RTI1516E_EXCEPTION_IMPL(RestoreNotInProgress)
RTI1516E_EXCEPTION_IMPL(RestoreNotRequested)
RTI1516E_EXCEPTION_IMPL(RTIinternalError)
RTI1516E_EXCEPTION_IMPL(SaveInProgress)
RTI1516E_EXCEPTION_IMPL(SaveNotInitiated)
RTI1516E_EXCEPTION_IMPL(SaveNotInProgress)
RTI1516E_EXCEPTION_IMPL(SpecifiedSaveLabelDoesNotExist)
RTI1516E_EXCEPTION_IMPL(SynchronizationPointLabelNotAnnounced)
RTI1516E_EXCEPTION_IMPL(TimeConstrainedAlreadyEnabled)
RTI1516E_EXCEPTION_IMPL(TimeConstrainedIsNotEnabled)
RTI1516E_EXCEPTION_IMPL(TimeRegulationAlreadyEnabled)
RTI1516E_EXCEPTION_IMPL(TimeRegulationIsNotEnabled)
RTI1516E_EXCEPTION_IMPL(UnableToPerformSave)
RTI1516E_EXCEPTION_IMPL(UnknownName)
RTI1516E_EXCEPTION_IMPL(UnsupportedCallbackModel)

}  // namespace rti1516e
