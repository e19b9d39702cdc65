#pragma once

#include "lrcGeneration.h"

// The seam between the API's handle classes and the engine's handle numbers, retraction records and order
// and transport enumerations. Within the library only these friends read or make a handle's word.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <set>

#include "MessageRetractionHandleImplementation.h"

namespace QOR_API_NAMESPACE {

// The makers from and to the engine's number are inline: the receive path makes several handles per update, where
// a call into the library for each cost more than the work (issue 110).
#define QOR_HANDLE_FRIEND(HandleKind)                                                                                  \
  class HandleKind##Friend {                                                                                           \
   public:                                                                                                             \
    static ::QORApi::HandleKind HandleKind(unsigned long number) {                                                     \
      return ::QORApi::HandleKind(reinterpret_cast<HandleKind##Implementation*>(static_cast<std::uintptr_t>(number))); \
    }                                                                                                                  \
    static ::QORApi::HandleKind HandleKind(VariableLengthData const& encodedValue);                                    \
    static unsigned long getImplementation(::QORApi::HandleKind const& handle) {                                       \
      return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle.getImplementation()));                 \
    }                                                                                                                  \
    static unsigned long getImplementation(::QORApi::HandleKind& handle) {                                             \
      return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle.getImplementation()));                 \
    }                                                                                                                  \
  };                                                                                                                   \
  inline HandleKind make##HandleKind(unsigned long number) { return HandleKind##Friend::HandleKind(number); }          \
  HandleKind make##HandleKind(VariableLengthData const& encodedValue);                                                 \
  inline unsigned long make##HandleKind##Impl(HandleKind const& handle) {                                              \
    return HandleKind##Friend::getImplementation(handle);                                                              \
  }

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
