/*
 * Defines the exception classes of the rti1516 namespace, with the namespace written out instead
 * of chosen by a macro. Each class stores its complete text at construction: the constructor
 * passes its own name and the caller's message through makeText, and what() and the stream
 * operator only read the result. Every failure to allocate on the way ends the process.
 * Exception.cpp defines the same functions when its QOR_API_NAMESPACE is rti1516, so in that case
 * only one of the two can be linked into a binary.
 */
#include <RTI/Exception.h>

#include <exception>

namespace rti1516 {

// Runs last when an object of one of the classes below is destroyed, and must exist for their
// destructors to link.
Exception::~Exception() {}

// Takes the exception by reference to the base, so the object is not sliced and what() answers
// with the text of its actual class.
std::wostream& operator<<(std::wostream& stream, Exception const& e) { return stream << e.what(); }

namespace {
// A text that cannot be built ends the process: the constructors promise not to throw.
std::wstring makeText(wchar_t const* name, std::wstring const& message) noexcept {
  // The return statement is inside the try as well, so nothing done to produce the text can escape
  // the handler.
  try {
    // Starting from the name fixes the order of the text: class name first, message last.
    std::wstring text(name);
    text += L' ';
    text += L' ';
    // The caller's message is copied, so it need not outlive the constructor call.
    text += message;
    return text;
  } catch (...) {
    // No fallback text is tried: a constructor that returned normally therefore always has its
    // complete text in myMessage.
    std::terminate();
  }
}
}  // namespace

// Expands to the three member definitions of one class. #A spells the argument exactly as written
// at the invocation and L## makes it a wide literal, so the name in the text cannot drift from the
// name of the class. CouldNotDecode with the message "short" gives 14 + 2 + 5 = 21 characters. The
// text is complete before the constructor body runs, and what() hands out a copy, so a caller may
// keep the result after the exception object is gone.
#define RTI1516_EXCEPTION_IMPL(A)                                                      \
  A::A(std::wstring const& message) noexcept : myMessage(makeText(L## #A, message)) {} \
  A::~A() {}                                                                           \
  std::wstring A::what() const noexcept {                                              \
    try {                                                                              \
      return myMessage;                                                                \
    } catch (...) {                                                                    \
      std::terminate();                                                                \
    }                                                                                  \
  }

// One line per class, in no order the code depends on. A name may appear only once, since a second
// line would define the same members again, and it must match a class declared in RTI/Exception.h.
// This list has no conditional part: InvalidRetractionHandle, which Exception.cpp defines only
// under QOR_LRC_1516, stands here among the others.
RTI1516_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyDisabled)
RTI1516_EXCEPTION_IMPL(AsynchronousDeliveryAlreadyEnabled)
RTI1516_EXCEPTION_IMPL(AttributeAcquisitionWasNotCanceled)
RTI1516_EXCEPTION_IMPL(AttributeAcquisitionWasNotRequested)
RTI1516_EXCEPTION_IMPL(AttributeAlreadyBeingAcquired)
RTI1516_EXCEPTION_IMPL(AttributeAlreadyBeingDivested)
RTI1516_EXCEPTION_IMPL(AttributeAlreadyOwned)
RTI1516_EXCEPTION_IMPL(AttributeDivestitureWasNotRequested)
RTI1516_EXCEPTION_IMPL(AttributeNotDefined)
RTI1516_EXCEPTION_IMPL(AttributeNotOwned)
RTI1516_EXCEPTION_IMPL(AttributeNotPublished)
RTI1516_EXCEPTION_IMPL(AttributeNotRecognized)
RTI1516_EXCEPTION_IMPL(AttributeNotSubscribed)
RTI1516_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION_IMPL(AttributeRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOff)
RTI1516_EXCEPTION_IMPL(AttributeScopeAdvisorySwitchIsOn)
RTI1516_EXCEPTION_IMPL(BadInitializationParameter)
RTI1516_EXCEPTION_IMPL(CouldNotCreateLogicalTimeFactory)
RTI1516_EXCEPTION_IMPL(CouldNotDecode)
RTI1516_EXCEPTION_IMPL(CouldNotDiscover)
RTI1516_EXCEPTION_IMPL(CouldNotEncode)
RTI1516_EXCEPTION_IMPL(CouldNotInitiateRestore)
RTI1516_EXCEPTION_IMPL(CouldNotOpenFDD)
RTI1516_EXCEPTION_IMPL(DeletePrivilegeNotHeld)
RTI1516_EXCEPTION_IMPL(ErrorReadingFDD)
RTI1516_EXCEPTION_IMPL(FederateAlreadyExecutionMember)
RTI1516_EXCEPTION_IMPL(FederateHasNotBegunSave)
RTI1516_EXCEPTION_IMPL(FederateInternalError)
RTI1516_EXCEPTION_IMPL(FederateNotExecutionMember)
RTI1516_EXCEPTION_IMPL(FederateOwnsAttributes)
RTI1516_EXCEPTION_IMPL(FederatesCurrentlyJoined)
RTI1516_EXCEPTION_IMPL(FederateServiceInvocationsAreBeingReportedViaMOM)
RTI1516_EXCEPTION_IMPL(FederateUnableToUseTime)
RTI1516_EXCEPTION_IMPL(FederationExecutionAlreadyExists)
RTI1516_EXCEPTION_IMPL(FederationExecutionDoesNotExist)
RTI1516_EXCEPTION_IMPL(IllegalName)
RTI1516_EXCEPTION_IMPL(IllegalTimeArithmetic)
RTI1516_EXCEPTION_IMPL(InteractionClassNotDefined)
RTI1516_EXCEPTION_IMPL(InteractionClassNotPublished)
RTI1516_EXCEPTION_IMPL(InteractionClassNotRecognized)
RTI1516_EXCEPTION_IMPL(InteractionClassNotSubscribed)
RTI1516_EXCEPTION_IMPL(InteractionParameterNotDefined)
RTI1516_EXCEPTION_IMPL(InteractionParameterNotRecognized)
RTI1516_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION_IMPL(InteractionRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION_IMPL(InternalError)
RTI1516_EXCEPTION_IMPL(InTimeAdvancingState)
RTI1516_EXCEPTION_IMPL(InvalidAttributeHandle)
RTI1516_EXCEPTION_IMPL(InvalidDimensionHandle)
RTI1516_EXCEPTION_IMPL(InvalidFederateHandle)
RTI1516_EXCEPTION_IMPL(InvalidInteractionClassHandle)
RTI1516_EXCEPTION_IMPL(InvalidLogicalTime)
RTI1516_EXCEPTION_IMPL(InvalidLogicalTimeInterval)
RTI1516_EXCEPTION_IMPL(InvalidLookahead)
RTI1516_EXCEPTION_IMPL(InvalidObjectClassHandle)
RTI1516_EXCEPTION_IMPL(InvalidOrderName)
RTI1516_EXCEPTION_IMPL(InvalidOrderType)
RTI1516_EXCEPTION_IMPL(InvalidParameterHandle)
RTI1516_EXCEPTION_IMPL(InvalidRangeBound)
RTI1516_EXCEPTION_IMPL(InvalidRegion)
RTI1516_EXCEPTION_IMPL(InvalidRegionContext)
RTI1516_EXCEPTION_IMPL(InvalidRetractionHandle)
RTI1516_EXCEPTION_IMPL(InvalidServiceGroup)
RTI1516_EXCEPTION_IMPL(InvalidTransportationName)
RTI1516_EXCEPTION_IMPL(InvalidTransportationType)
RTI1516_EXCEPTION_IMPL(JoinedFederateIsNotInTimeAdvancingState)
RTI1516_EXCEPTION_IMPL(LogicalTimeAlreadyPassed)
RTI1516_EXCEPTION_IMPL(MessageCanNoLongerBeRetracted)
RTI1516_EXCEPTION_IMPL(NameNotFound)
RTI1516_EXCEPTION_IMPL(NoAcquisitionPending)
RTI1516_EXCEPTION_IMPL(NoRequestToEnableTimeConstrainedWasPending)
RTI1516_EXCEPTION_IMPL(NoRequestToEnableTimeRegulationWasPending)
RTI1516_EXCEPTION_IMPL(ObjectClassNotDefined)
RTI1516_EXCEPTION_IMPL(ObjectClassNotKnown)
RTI1516_EXCEPTION_IMPL(ObjectClassNotPublished)
RTI1516_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOff)
RTI1516_EXCEPTION_IMPL(ObjectClassRelevanceAdvisorySwitchIsOn)
RTI1516_EXCEPTION_IMPL(ObjectInstanceNameInUse)
RTI1516_EXCEPTION_IMPL(ObjectInstanceNameNotReserved)
RTI1516_EXCEPTION_IMPL(ObjectInstanceNotKnown)
RTI1516_EXCEPTION_IMPL(OwnershipAcquisitionPending)
RTI1516_EXCEPTION_IMPL(RegionDoesNotContainSpecifiedDimension)
RTI1516_EXCEPTION_IMPL(RegionInUseForUpdateOrSubscription)
RTI1516_EXCEPTION_IMPL(RegionNotCreatedByThisFederate)
RTI1516_EXCEPTION_IMPL(RequestForTimeConstrainedPending)
RTI1516_EXCEPTION_IMPL(RequestForTimeRegulationPending)
RTI1516_EXCEPTION_IMPL(RestoreInProgress)
RTI1516_EXCEPTION_IMPL(RestoreNotRequested)
RTI1516_EXCEPTION_IMPL(RTIinternalError)
RTI1516_EXCEPTION_IMPL(SaveInProgress)
RTI1516_EXCEPTION_IMPL(SaveNotInitiated)
RTI1516_EXCEPTION_IMPL(SpecifiedSaveLabelDoesNotExist)
RTI1516_EXCEPTION_IMPL(SynchronizationPointLabelNotAnnounced)
RTI1516_EXCEPTION_IMPL(TimeConstrainedAlreadyEnabled)
RTI1516_EXCEPTION_IMPL(TimeConstrainedIsNotEnabled)
RTI1516_EXCEPTION_IMPL(TimeRegulationAlreadyEnabled)
RTI1516_EXCEPTION_IMPL(TimeRegulationIsNotEnabled)
RTI1516_EXCEPTION_IMPL(UnableToPerformSave)
RTI1516_EXCEPTION_IMPL(UnknownName)

}  // namespace rti1516
