/*
 * Converts handles, retraction records and enumerations between the API's types and the engine's.
 * Handle makers go through the friend classes, which reach the handles' constructors and
 * implementation pointers; the makers from encoded data are defined here, while those from plain
 * numbers are inline in the header. The set and enumeration functions build on these or stand
 * alone, and none keeps state between calls.
 */
#include "handleHelper.h"

#include <cstdint>

namespace QOR_API_NAMESPACE {

// Within the friend class the static function hides the handle type of the same name, so the type
// is written with ::QORApi::. Each use defines the friend's function and the free maker that
// forwards to it.
#define QOR_HANDLE_FRIEND_IMPL(HandleKind)                                                      \
  ::QORApi::HandleKind HandleKind##Friend::HandleKind(VariableLengthData const& encodedValue) { \
    return ::QORApi::HandleKind(encodedValue);                                                  \
  }                                                                                             \
  HandleKind make##HandleKind(VariableLengthData const& encodedValue) {                         \
    return HandleKind##Friend::HandleKind(encodedValue);                                        \
  }

QOR_HANDLE_FRIEND_IMPL(FederateHandle)
QOR_HANDLE_FRIEND_IMPL(ObjectClassHandle)
QOR_HANDLE_FRIEND_IMPL(InteractionClassHandle)
QOR_HANDLE_FRIEND_IMPL(ObjectInstanceHandle)
QOR_HANDLE_FRIEND_IMPL(AttributeHandle)
QOR_HANDLE_FRIEND_IMPL(ParameterHandle)
QOR_HANDLE_FRIEND_IMPL(DimensionHandle)
QOR_HANDLE_FRIEND_IMPL(RegionHandle)

#undef QOR_HANDLE_FRIEND_IMPL

::QORApi::MessageRetractionHandle MessageRetractionHandleFriend::MessageRetractionHandle(
    DtMessageRetractionHandle_s record) {
  MessageRetractionHandleImplementation impl(record.serialNumber, record.federateHandle);
  // impl ends with this call, so the handle must not keep its address.
  return ::QORApi::MessageRetractionHandle(&impl);
}

::QORApi::MessageRetractionHandle MessageRetractionHandleFriend::MessageRetractionHandle(
    VariableLengthData const& encodedValue) {
  return ::QORApi::MessageRetractionHandle(encodedValue);
}

MessageRetractionHandleImplementation* MessageRetractionHandleFriend::getImplementation(
    ::QORApi::MessageRetractionHandle& handle) {
  return handle.getImplementation();
}

MessageRetractionHandle makeMessageRetractionHandle(DtMessageRetractionHandle_s record) {
  return MessageRetractionHandleFriend::MessageRetractionHandle(record);
}

MessageRetractionHandle makeMessageRetractionHandle(VariableLengthData const& encodedValue) {
  return MessageRetractionHandleFriend::MessageRetractionHandle(encodedValue);
}

// The arguments swap places, since the record starts with the serial number: federate 3 and serial
// 17 give {17, 3}.
MessageRetractionHandle makeMessageRetractionHandle(unsigned long federate, unsigned long serial) {
  return makeMessageRetractionHandle(DtMessageRetractionHandle_s{serial, federate});
}

// A handle without a record gives the zero record: reading through its null record would crash.
DtMessageRetractionHandle_s makeMessageRetractionHandleImpl(MessageRetractionHandle handle) {
  // The by-value parameter supplies the non-const object that getImplementation needs, even when
  // the caller's handle is const.
  MessageRetractionHandleImplementation* impl = MessageRetractionHandleFriend::getImplementation(handle);
  return impl ? impl->value() : DtMessageRetractionHandle_s{0, 0};
}

// Adds to what the output set already holds, without clearing it; a caller that wants just these
// handles passes an empty set.
void fillDimensionHandleSet(std::set<unsigned long> const& numbers, std::set<DimensionHandle>& handles) {
  for (unsigned long n : numbers) handles.insert(makeDimensionHandle(n));
}

void fillDimensionHandleSetImpl(std::set<DimensionHandle> const& handles, std::set<unsigned long>& numbers) {
  for (DimensionHandle const& h : handles) numbers.insert(makeDimensionHandleImpl(h));
}

// No value is refused: whatever differs from RECEIVE becomes DtTimeStamp.
QORRti::DtOrderType makeOrderTypeImpl(OrderType type) {
  return static_cast<int>(type) == RECEIVE ? QORRti::DtReceive : QORRti::DtTimeStamp;
}

// Likewise, whatever differs from RELIABLE becomes DtBestEffort.
QORRti::DtTransportType makeTransportTypeImpl(TransportationType type) {
  return static_cast<int>(type) == RELIABLE ? QORRti::DtReliable : QORRti::DtBestEffort;
}

// The way back has the same fallback: an engine value other than DtReceive gives TIMESTAMP.
OrderType makeOrderType(QORRti::DtOrderType type) {
  return static_cast<int>(type) == QORRti::DtReceive ? RECEIVE : TIMESTAMP;
}

TransportationType makeTransportType(QORRti::DtTransportType type) {
  return static_cast<int>(type) == QORRti::DtReliable ? RELIABLE : BEST_EFFORT;
}

}  // namespace QOR_API_NAMESPACE
