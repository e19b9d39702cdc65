/*
 * Turns exceptions of the 1516-2010 API into exceptions of the HLA 1.3 API, both as real throws
 * and as text for warnings. DtRethrow13 sorts whatever is being handled and hands engine API
 * exceptions to DtThrow13, which walks a table of class pairs until one row matches and throws.
 * The describing overload for engine exceptions runs that same translation and catches its result,
 * so a warning names the class a federate would receive. The table is the only shared state; it is
 * built once and then only read.
 */
#include <QOR/qzutil/qzUserMessage.h>
#include "exceptions13.h"

#include <QOR/qzutil/qzExceptions.h>
#include <RTIexcept.hh>

#include <exception>
#include <functional>
#include <vector>

namespace {

// One row: if the engine exception is of class From, throw the HLA 1.3 class To with the message.
struct Row {
  // Comes back with false when the exception is not of the row's class. On a match it does not
  // come back at all, because the new exception leaves through it.
  std::function<bool(rti1516e::Exception const&, std::string const&)> tryThrow;
};

// From must be a polymorphic class derived from the engine's exception base, or the cast below
// does not compile, and To must be constructible from a C string. The lambda captures nothing, so
// a row holds no reference that could expire.
template <typename From, typename To>
Row row() {
  return Row{[](rti1516e::Exception const& e, std::string const& message) {
    // The cast is made on a pointer so that a mismatch gives null instead of throwing
    // std::bad_cast. It also accepts classes derived from From, so a row for a base class would
    // have to stand after the rows for its derived classes.
    if (dynamic_cast<From const*>(&e) == nullptr) return false;
    throw To(message.c_str());
  }};
}

// Several engine classes may share one HLA 1.3 class: ObjectInstanceNameInUse,
// ObjectInstanceNameNotReserved and IllegalName all become ObjectAlreadyRegistered. The mapping
// therefore cannot be run backwards, and only the message still tells such cases apart.
std::vector<Row> const& table() {
  // A function-local static is built on the first call, and the language makes that initialisation
  // thread-safe, so the first failures may come from several threads at once.
  static std::vector<Row> const rows = {
      // The classes that both APIs name alike.
      row<rti1516e::AsynchronousDeliveryAlreadyDisabled, RTI::AsynchronousDeliveryAlreadyDisabled>(),
      row<rti1516e::AsynchronousDeliveryAlreadyEnabled, RTI::AsynchronousDeliveryAlreadyEnabled>(),
      row<rti1516e::AttributeAcquisitionWasNotCanceled, RTI::AttributeAcquisitionWasNotCanceled>(),
      row<rti1516e::AttributeAcquisitionWasNotRequested, RTI::AttributeAcquisitionWasNotRequested>(),
      row<rti1516e::AttributeAlreadyBeingAcquired, RTI::AttributeAlreadyBeingAcquired>(),
      row<rti1516e::AttributeAlreadyBeingDivested, RTI::AttributeAlreadyBeingDivested>(),
      row<rti1516e::AttributeAlreadyOwned, RTI::AttributeAlreadyOwned>(),
      row<rti1516e::AttributeDivestitureWasNotRequested, RTI::AttributeDivestitureWasNotRequested>(),
      row<rti1516e::AttributeNotDefined, RTI::AttributeNotDefined>(),
      row<rti1516e::AttributeNotOwned, RTI::AttributeNotOwned>(),
      row<rti1516e::AttributeNotPublished, RTI::AttributeNotPublished>(),
      row<rti1516e::CouldNotDiscover, RTI::CouldNotDiscover>(),
      row<rti1516e::DeletePrivilegeNotHeld, RTI::DeletePrivilegeNotHeld>(),
      row<rti1516e::FederateAlreadyExecutionMember, RTI::FederateAlreadyExecutionMember>(),
      row<rti1516e::FederateInternalError, RTI::FederateInternalError>(),
      row<rti1516e::FederateNotExecutionMember, RTI::FederateNotExecutionMember>(),
      row<rti1516e::FederateOwnsAttributes, RTI::FederateOwnsAttributes>(),
      row<rti1516e::FederatesCurrentlyJoined, RTI::FederatesCurrentlyJoined>(),
      row<rti1516e::FederationExecutionAlreadyExists, RTI::FederationExecutionAlreadyExists>(),
      row<rti1516e::FederationExecutionDoesNotExist, RTI::FederationExecutionDoesNotExist>(),
      row<rti1516e::InteractionClassNotDefined, RTI::InteractionClassNotDefined>(),
      row<rti1516e::InteractionClassNotPublished, RTI::InteractionClassNotPublished>(),
      row<rti1516e::InteractionClassNotSubscribed, RTI::InteractionClassNotSubscribed>(),
      row<rti1516e::InteractionParameterNotDefined, RTI::InteractionParameterNotDefined>(),
      row<rti1516e::InvalidLookahead, RTI::InvalidLookahead>(),
      row<rti1516e::InvalidRegionContext, RTI::InvalidRegionContext>(),
      row<rti1516e::InvalidResignAction, RTI::InvalidResignAction>(),
      row<rti1516e::NameNotFound, RTI::NameNotFound>(),
      row<rti1516e::ObjectClassNotDefined, RTI::ObjectClassNotDefined>(),
      row<rti1516e::ObjectClassNotKnown, RTI::ObjectClassNotKnown>(),
      row<rti1516e::ObjectClassNotPublished, RTI::ObjectClassNotPublished>(),
      row<rti1516e::OwnershipAcquisitionPending, RTI::OwnershipAcquisitionPending>(),
      row<rti1516e::RTIinternalError, RTI::RTIinternalError>(),
      row<rti1516e::RestoreInProgress, RTI::RestoreInProgress>(),
      row<rti1516e::RestoreNotRequested, RTI::RestoreNotRequested>(),
      row<rti1516e::SaveInProgress, RTI::SaveInProgress>(),
      row<rti1516e::SaveNotInitiated, RTI::SaveNotInitiated>(),
      row<rti1516e::SpecifiedSaveLabelDoesNotExist, RTI::SpecifiedSaveLabelDoesNotExist>(),
      row<rti1516e::TimeConstrainedAlreadyEnabled, RTI::TimeConstrainedAlreadyEnabled>(),
      row<rti1516e::TimeRegulationAlreadyEnabled, RTI::TimeRegulationAlreadyEnabled>(),
      row<rti1516e::UnableToPerformSave, RTI::UnableToPerformSave>(),
      // The classes that the HLA 1.3 API names differently.
      row<rti1516e::ObjectInstanceNotKnown, RTI::ObjectNotKnown>(),
      row<rti1516e::ObjectInstanceNameInUse, RTI::ObjectAlreadyRegistered>(),
      row<rti1516e::ObjectInstanceNameNotReserved, RTI::ObjectAlreadyRegistered>(),
      // HLA 1.3 refuses the names the RTI keeps for itself as names already taken.
      row<rti1516e::IllegalName, RTI::ObjectAlreadyRegistered>(),
      row<rti1516e::CouldNotOpenFDD, RTI::CouldNotOpenFED>(),
      row<rti1516e::ErrorReadingFDD, RTI::ErrorReadingFED>(),
      row<rti1516e::InconsistentFDD, RTI::ErrorReadingFED>(),
      row<rti1516e::InvalidLogicalTime, RTI::InvalidFederationTime>(),
      row<rti1516e::InvalidLogicalTimeInterval, RTI::InvalidFederationTime>(),
      row<rti1516e::LogicalTimeAlreadyPassed, RTI::FederationTimeAlreadyPassed>(),
      row<rti1516e::InvalidRegion, RTI::RegionNotKnown>(),
      row<rti1516e::RegionNotCreatedByThisFederate, RTI::RegionNotKnown>(),
      row<rti1516e::RegionInUseForUpdateOrSubscription, RTI::RegionInUse>(),
      row<rti1516e::RegionDoesNotContainSpecifiedDimension, RTI::ArrayIndexOutOfBounds>(),
      row<rti1516e::InvalidMessageRetractionHandle, RTI::InvalidRetractionHandle>(),
      row<rti1516e::RequestForTimeRegulationPending, RTI::EnableTimeRegulationPending>(),
      row<rti1516e::RequestForTimeConstrainedPending, RTI::EnableTimeConstrainedPending>(),
      row<rti1516e::TimeRegulationIsNotEnabled, RTI::TimeRegulationWasNotEnabled>(),
      row<rti1516e::TimeConstrainedIsNotEnabled, RTI::TimeConstrainedWasNotEnabled>(),
      row<rti1516e::InTimeAdvancingState, RTI::TimeAdvanceAlreadyInProgress>(),
      row<rti1516e::SynchronizationPointLabelNotAnnounced, RTI::SynchronizationPointLabelWasNotAnnounced>(),
      row<rti1516e::InvalidTransportationType, RTI::InvalidTransportationHandle>(),
      row<rti1516e::InvalidOrderType, RTI::InvalidOrderingHandle>(),
      row<rti1516e::InvalidObjectClassHandle, RTI::ObjectClassNotDefined>(),
      row<rti1516e::InvalidAttributeHandle, RTI::AttributeNotDefined>(),
      row<rti1516e::InvalidInteractionClassHandle, RTI::InteractionClassNotDefined>(),
      row<rti1516e::InvalidParameterHandle, RTI::InteractionParameterNotDefined>(),
      row<rti1516e::InvalidDimensionHandle, RTI::DimensionNotDefined>(),
      // Failures the HLA 1.3 API has no class for, with the engine's message alone.
      row<rti1516e::FederateNameAlreadyInUse, RTI::RTIinternalError>(),
      row<rti1516e::FederateHandleNotKnown, RTI::RTIinternalError>(),
  };
  return rows;
}

// Gives exactly one char for each wide character, so positions and length stay the same. Codes 0
// to 255 keep their value as a byte (U+00E9 becomes 0xE9) and others become '?', as U+20AC does.
// The test against 0 matters on platforms where wchar_t is signed.
std::string narrow(std::wstring const& wide) {
  std::string text;
  text.reserve(wide.size());
  for (wchar_t c : wide) text.push_back(c >= 0 && c < 256 ? static_cast<char>(c) : '?');
  return text;
}

}  // namespace

// For "NameNotFound  no such class" the two blanks are found at 12 and the text from 14 on, "no
// such class", is returned. Only the first pair of blanks is cut at, so later pairs stay in the
// message. Without a pair the whole text is returned.
std::string DtMessage13(rti1516e::Exception const& e) {
  std::string text = narrow(e.what());
  // "<ClassName>  <message>": the class name carries no blank.
  std::string::size_type at = text.find("  ");
  return at == std::string::npos ? text : text.substr(at + 2);
}

// A matching row ends the loop by throwing, so the ignored result of tryThrow is always false and
// the first match wins.
void DtThrow13(rti1516e::Exception const& e) {
  std::string const message = DtMessage13(e);
  for (Row const& r : table()) r.tryThrow(e, message);
  // No row matched, so the class is lost in the translation. The full text is used here instead of
  // the shortened message, which keeps the engine's class name readable in the reason.
  throw RTI::RTIinternalError(narrow(e.what()).c_str());
}

// A null name or reason counts as empty text, since building a std::string from a null pointer is
// undefined. The blank between them is written in either case.
std::string DtDescribe13(RTI::Exception const& e) {
  return std::string(e._name ? e._name : "") + " " + (e._reason ? e._reason : "");
}

// DtThrow13 never returns, so the function always leaves through the handler and needs no return
// after it.
std::string DtDescribe13(rti1516e::Exception const& e) {
  try {
    DtThrow13(e);
  } catch (RTI::Exception const& failure) {
    return DtDescribe13(failure);
  }
}

// Must be called while an exception is being handled: a bare throw with none active calls
// std::terminate. The rethrow inside the try block lets the handlers sort the exception by its
// type, first match first, so one list of cases serves every caller.
void DtRethrow13() {
  try {
    throw;
  } catch (RTI::Exception const&) {
    // A bare throw passes on the same object with its full derived type; throwing the caught
    // reference would slice it to RTI::Exception.
    throw;
  } catch (rti1516e::Exception const& e) {
    // An exception thrown from a handler is not offered to the handlers beside it, so the
    // translated one goes straight to the caller.
    DtThrow13(e);
  } catch (QORRti::DtException const& e) {
    throw RTI::RTIinternalError(QORRti::DtUserMessage(e).c_str());
  } catch (std::exception const& e) {
    throw RTI::RTIinternalError(e.what());
  } catch (...) {
    throw RTI::RTIinternalError("Unexpected failure inside the RTI");
  }
}
