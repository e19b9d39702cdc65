#pragma once

#include <QOR/qzutil/qzNetTypes.h>

#include "lrcGeneration.h"

namespace QOR_API_NAMESPACE {
class MessageRetractionHandleImplementation;
}

// The engine's retraction record: the message's serial number, then the sending federate's handle.
struct DtMessageRetractionHandle_s {
  unsigned long serialNumber;
  unsigned long federateHandle;
};

namespace QOR_API_NAMESPACE {

// The record a retraction handle owns; laid out exactly as the engine's record.
class MessageRetractionHandleImplementation {
 public:
  MessageRetractionHandleImplementation() : mySerialNumber(0), myFederateHandle(0) {}
  MessageRetractionHandleImplementation(unsigned long serial, unsigned long federate)
      : mySerialNumber(serial), myFederateHandle(federate) {}

  DtMessageRetractionHandle_s value() const { return DtMessageRetractionHandle_s{mySerialNumber, myFederateHandle}; }
  unsigned long serialNumber() const { return mySerialNumber; }
  unsigned long federateHandle() const { return myFederateHandle; }

  unsigned long mySerialNumber;
  unsigned long myFederateHandle;
};

static_assert(sizeof(MessageRetractionHandleImplementation) == sizeof(DtMessageRetractionHandle_s),
              "the retraction record is read as the engine's record");

// The encoded form of a retraction handle: the low 32 bits of the serial number, then those of the sending
// federate's handle, each in network order.
struct DtNetMessageRetractionHandle {
  QORRti::DtNetU32 serialNumber;
  QORRti::DtNetU32 federateHandle;
};

static_assert(sizeof(DtNetMessageRetractionHandle) == 8, "an encoded retraction handle is 8 bytes");

}  // namespace QOR_API_NAMESPACE
