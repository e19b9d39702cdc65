// The engine of the HLA 1.3 build raises the exceptions of its 1516-2010 value vocabulary; the HLA 1.3 layer
// hands the federate the HLA 1.3 exception of the same meaning, with the same reason text.
#include "exceptionMap13.h"

#include <QOR/qzutil/qzExceptions.h>
#include <RTI/Exception.h>

#include <RTI.hh>
#include <exception>
#include <new>
#include <string>

namespace {

// Reduces the wide reason text of an engine exception to the char text the HLA 1.3 exceptions are
// built from. Each wchar_t gives exactly one char, so the length is kept and the single reserve is
// enough.
std::string narrow(std::wstring const& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) out.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

// Each engine exception and the HLA 1.3 exception it becomes; a class without its own HLA 1.3 counterpart
// becomes the nearest one, anything else RTIinternalError.
// clang-format off
#define DT_EXCEPTION_MAP_13(X) \
  X(AsynchronousDeliveryAlreadyDisabled, AsynchronousDeliveryAlreadyDisabled) \
  X(AsynchronousDeliveryAlreadyEnabled, AsynchronousDeliveryAlreadyEnabled) \
  X(AttributeAcquisitionWasNotCanceled, AttributeAcquisitionWasNotCanceled) \
  X(AttributeAcquisitionWasNotRequested, AttributeAcquisitionWasNotRequested) \
  X(AttributeAlreadyBeingAcquired, AttributeAlreadyBeingAcquired) \
  X(AttributeAlreadyBeingDivested, AttributeAlreadyBeingDivested) \
  X(AttributeAlreadyOwned, AttributeAlreadyOwned) \
  X(AttributeDivestitureWasNotRequested, AttributeDivestitureWasNotRequested) \
  X(AttributeNotDefined, AttributeNotDefined) \
  X(AttributeNotOwned, AttributeNotOwned) \
  X(AttributeNotPublished, AttributeNotPublished) \
  X(CouldNotDiscover, CouldNotDiscover) \
  X(DeletePrivilegeNotHeld, DeletePrivilegeNotHeld) \
  X(FederateAlreadyExecutionMember, FederateAlreadyExecutionMember) \
  X(FederateInternalError, FederateInternalError) \
  X(FederateNotExecutionMember, FederateNotExecutionMember) \
  X(FederateOwnsAttributes, FederateOwnsAttributes) \
  X(FederatesCurrentlyJoined, FederatesCurrentlyJoined) \
  X(FederationExecutionAlreadyExists, FederationExecutionAlreadyExists) \
  X(FederationExecutionDoesNotExist, FederationExecutionDoesNotExist) \
  X(InteractionClassNotDefined, InteractionClassNotDefined) \
  X(InteractionClassNotPublished, InteractionClassNotPublished) \
  X(InteractionClassNotSubscribed, InteractionClassNotSubscribed) \
  X(InteractionParameterNotDefined, InteractionParameterNotDefined) \
  X(InvalidLookahead, InvalidLookahead) \
  X(InvalidRegionContext, InvalidRegionContext) \
  X(InvalidResignAction, InvalidResignAction) \
  X(NameNotFound, NameNotFound) \
  X(ObjectClassNotDefined, ObjectClassNotDefined) \
  X(ObjectClassNotKnown, ObjectClassNotKnown) \
  X(ObjectClassNotPublished, ObjectClassNotPublished) \
  X(OwnershipAcquisitionPending, OwnershipAcquisitionPending) \
  X(RTIinternalError, RTIinternalError) \
  X(RestoreInProgress, RestoreInProgress) \
  X(RestoreNotRequested, RestoreNotRequested) \
  X(SaveInProgress, SaveInProgress) \
  X(SaveNotInitiated, SaveNotInitiated) \
  X(SpecifiedSaveLabelDoesNotExist, SpecifiedSaveLabelDoesNotExist) \
  X(TimeConstrainedAlreadyEnabled, TimeConstrainedAlreadyEnabled) \
  X(TimeRegulationAlreadyEnabled, TimeRegulationAlreadyEnabled) \
  X(UnableToPerformSave, UnableToPerformSave) \
  X(CouldNotOpenFDD, CouldNotOpenFED) \
  X(ErrorReadingFDD, ErrorReadingFED) \
  X(InconsistentFDD, ErrorReadingFED) \
  X(ObjectInstanceNotKnown, ObjectNotKnown) \
  X(ObjectInstanceNameInUse, ObjectAlreadyRegistered) \
  X(SynchronizationPointLabelNotAnnounced, SynchronizationPointLabelWasNotAnnounced) \
  X(InvalidLogicalTime, InvalidFederationTime) \
  X(InvalidLogicalTimeInterval, InvalidLookahead) \
  X(LogicalTimeAlreadyPassed, FederationTimeAlreadyPassed) \
  X(RequestForTimeRegulationPending, EnableTimeRegulationPending) \
  X(RequestForTimeConstrainedPending, EnableTimeConstrainedPending) \
  X(InTimeAdvancingState, TimeAdvanceAlreadyInProgress) \
  X(TimeRegulationIsNotEnabled, TimeRegulationWasNotEnabled) \
  X(TimeConstrainedIsNotEnabled, TimeConstrainedWasNotEnabled) \
  X(NoRequestToEnableTimeRegulationWasPending, EnableTimeRegulationWasNotPending) \
  X(NoRequestToEnableTimeConstrainedWasPending, EnableTimeConstrainedWasNotPending) \
  X(JoinedFederateIsNotInTimeAdvancingState, TimeAdvanceWasNotInProgress) \
  X(InvalidMessageRetractionHandle, InvalidRetractionHandle) \
  X(MessageCanNoLongerBeRetracted, InvalidRetractionHandle) \
  X(NoAcquisitionPending, AttributeAcquisitionWasNotRequested) \
  X(InvalidTransportationType, InvalidTransportationHandle) \
  X(InvalidTransportationName, NameNotFound) \
  X(InvalidOrderType, InvalidOrderingHandle) \
  X(InvalidOrderName, NameNotFound) \
  X(InvalidRegion, RegionNotKnown) \
  X(RegionNotCreatedByThisFederate, RegionNotKnown) \
  X(RegionInUseForUpdateOrSubscription, RegionInUse) \
  X(RegionDoesNotContainSpecifiedDimension, DimensionNotDefined) \
  X(InvalidDimensionHandle, DimensionNotDefined) \
  X(InvalidObjectClassHandle, ObjectClassNotDefined) \
  X(InvalidAttributeHandle, AttributeNotDefined) \
  X(InvalidInteractionClassHandle, InteractionClassNotDefined) \
  X(InvalidParameterHandle, InteractionParameterNotDefined) \
  X(ObjectInstanceNameNotReserved, ObjectAlreadyRegistered) \
  X(IllegalName, NameNotFound) \
  X(FederateUnableToUseTime, InvalidFederationTime) \
  X(IllegalTimeArithmetic, InvalidFederationTime) \
  X(FederateServiceInvocationsAreBeingReportedViaMOM, FederateLoggingServiceCalls) \
  X(InvalidRangeBound, ArrayIndexOutOfBounds) \
  X(CouldNotInitiateRestore, CouldNotRestore) \
  X(FederateHasNotBegunSave, SaveNotInitiated) \
  X(SaveNotInProgress, SaveNotInitiated) \
  X(RestoreNotInProgress, RestoreNotRequested) \
// clang-format on

void DtRethrowAs13() {
  // Throwing the current exception again inside a try block lets the language choose the handler
  // by its dynamic type, so a caller needs one catch-all and no list of its own. The first handler
  // that fits wins, so their order matters, and each of them ends in a throw, which keeps the
  // [[noreturn]] promise.
  try {
    // Needs an exception that is being handled: outside a catch block this statement ends in
    // std::terminate and no handler below is reached.
    throw;
  } catch (RTI::Exception const&) {
    // The bare throw passes on the same exception object, so its full derived type is kept;
    // throwing the caught reference would cut it down to RTI::Exception.
    throw;
// Each expansion first closes the handler before it and leaves its own open, so the rows chain
// into one list of catch clauses. The first row closes the RTI::Exception handler, and the brace
// after the table closes the last row.
#define DT_MAP13(from, to)                       \
  }                                              \
  catch (rti1516e::from const& e) {              \
    throw RTI::to(narrow(e.what()).c_str());
    // Two rows may share a target, as InvalidOrderName and IllegalName both become NameNotFound,
    // but a source belongs in one row only, since a second handler for it could not be reached.
    // InvalidLogicalTimeInterval, for one, leaves as InvalidLookahead with its text narrowed.
    DT_EXCEPTION_MAP_13(DT_MAP13)
#undef DT_MAP13
  } catch (rti1516e::Exception const& e) {
    // Takes the engine exceptions without a row, such as NotConnected. It has to follow the table,
    // because a handler for the base class placed earlier would catch the mapped classes too.
    throw RTI::RTIinternalError(narrow(e.what()).c_str());
  } catch (QORRti::DtException const& e) {
    // The message is handed on as it is, without narrow.
    throw RTI::RTIinternalError(e.message());
  } catch (std::bad_alloc const&) {
    // std::bad_alloc derives from std::exception, so this handler must stay ahead of the next one,
    // or a failed allocation would be reported as RTIinternalError.
    throw RTI::MemoryExhausted("");
  } catch (std::exception const& e) {
    throw RTI::RTIinternalError(e.what());
  } catch (...) {
    // Catches what belongs to none of the hierarchies above, such as a thrown int, which carries
    // no text to pass on.
    throw RTI::RTIinternalError("Unknown exception in the RTI");
  }
}
