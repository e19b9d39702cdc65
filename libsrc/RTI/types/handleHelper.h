#pragma once

#include "lrcGeneration.h"

// The seam between the API's handle classes and the engine's handle numbers, retraction records and order
// and transport enumerations. Within the library only these friends read or make a handle's word.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <set>

#include "MessageRetractionHandleImplementation.h"

namespace QOR_API_NAMESPACE {

#define QOR_HANDLE_FRIEND(HandleKind)                                               \
  class HandleKind##Friend {                                                        \
   public:                                                                          \
    static ::QORApi::HandleKind HandleKind(unsigned long number);                   \
    static ::QORApi::HandleKind HandleKind(VariableLengthData const& encodedValue); \
    static unsigned long getImplementation(::QORApi::HandleKind const& handle);     \
    static unsigned long getImplementation(::QORApi::HandleKind& handle);           \
  };                                                                                \
  HandleKind make##HandleKind(unsigned long number);                                \
  HandleKind make##HandleKind(VariableLengthData const& encodedValue);              \
  unsigned long make##HandleKind##Impl(HandleKind const& handle);

QOR_HANDLE_FRIEND(FederateHandle)
QOR_HANDLE_FRIEND(ObjectClassHandle)
QOR_HANDLE_FRIEND(InteractionClassHandle)
QOR_HANDLE_FRIEND(ObjectInstanceHandle)
QOR_HANDLE_FRIEND(AttributeHandle)
QOR_HANDLE_FRIEND(ParameterHandle)
QOR_HANDLE_FRIEND(DimensionHandle)
QOR_HANDLE_FRIEND(RegionHandle)

#undef QOR_HANDLE_FRIEND

class MessageRetractionHandleFriend {
 public:
  static ::QORApi::MessageRetractionHandle MessageRetractionHandle(DtMessageRetractionHandle_s record);
  static ::QORApi::MessageRetractionHandle MessageRetractionHandle(VariableLengthData const& encodedValue);
  // Null when the handle has no record.
  static MessageRetractionHandleImplementation* getImplementation(::QORApi::MessageRetractionHandle& handle);
};

MessageRetractionHandle makeMessageRetractionHandle(DtMessageRetractionHandle_s record);
MessageRetractionHandle makeMessageRetractionHandle(VariableLengthData const& encodedValue);
// The sending federate's handle first, the serial number second.
MessageRetractionHandle makeMessageRetractionHandle(unsigned long federate, unsigned long serial);
// The handle must have a record (callers reject invalid handles first); one without gives a zero record.
DtMessageRetractionHandle_s makeMessageRetractionHandleImpl(MessageRetractionHandle handle);

void fillDimensionHandleSet(std::set<unsigned long> const& numbers, std::set<DimensionHandle>& handles);
void fillDimensionHandleSetImpl(std::set<DimensionHandle> const& handles, std::set<unsigned long>& numbers);

QORRti::DtOrderType makeOrderTypeImpl(OrderType type);
QORRti::DtTransportType makeTransportTypeImpl(TransportationType type);
OrderType makeOrderType(QORRti::DtOrderType type);
TransportationType makeTransportType(QORRti::DtTransportType type);

}  // namespace QOR_API_NAMESPACE
