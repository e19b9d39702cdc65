#pragma once

#include <RTI.hh>
#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>
#include <RTItypes.hh>

#include <memory>

#include <cstdint>
#include <string>

// The HLA 1.3 forms of the engine's handles and tags. The engine keeps handles 64 bits wide; the HLA 1.3 API
// carries 32 bits. A handle that does not fit is refused where the API form would be made, never truncated into
// another object's handle.

// The handle as the HLA 1.3 API carries it; RTI::RTIinternalError naming the kind of handle and its value when it
// does not fit 32 bits.
RTI::Handle DtHandle13(std::uint64_t handle, char const* kind);
// A routing-space handle (32-bit signed).
RTI::SpaceHandle DtSpaceHandle13(std::uint64_t handle);
// A range bound of a region: the HLA 1.3 bound is 32 bits, a wider engine bound reads as the largest (cut to its
// low 32 bits, a bound just past them would read as a small, wrong one).
RTI::ULong DtBound13(std::uint64_t bound);

// A user tag on its way into the engine: the text with its NUL, so that the length field counts the NUL; a null
// tag is the empty field.
rti1516e::VariableLengthData DtTagToEngine13(char const* tag);

// A user tag from the engine or the wire, as the HLA 1.3 federate receives it: text up to the first NUL,
// terminated here when the sender gave none (a 1516 federate's tag, or a damaged one), so that the federate never
// reads past the field. The empty field (a null tag) is the empty text, in every processing model: a null pointer
// would crash a federate that prints its tag.
class DtTagFromEngine13 {
 public:
  explicit DtTagFromEngine13(rti1516e::VariableLengthData const& tag);
  explicit DtTagFromEngine13(void const* bytes, std::size_t size);
  // Valid while this object lives; never null.
  char const* tag() const { return myText.c_str(); }

 private:
  std::string myText;
};

// The engine's resign action for the HLA 1.3 one; RTI::InvalidResignAction for a value the API does not define.
rti1516e::ResignAction DtResignAction13(RTI::ResignAction action);
// The engine's transportation and order types of the HLA 1.3 handles (0 best effort or receive, 1 reliable or
// timestamp), and back; RTI::InvalidTransportationHandle and RTI::InvalidOrderingHandle for other values.
rti1516e::TransportationType DtTransportType13(RTI::TransportType type);
rti1516e::OrderType DtOrderType13(RTI::OrderType type);
RTI::TransportType DtTransportType13(rti1516e::TransportationType type);
RTI::OrderType DtOrderType13(rti1516e::OrderType type);

// A federate's sets and times on their way into the engine, read through the HLA 1.3 interfaces (so any set the
// federate hands over is read, not only the RTI's own). A handle given twice in a pair set keeps its last value,
// as a later update of an attribute replaces an earlier one.
rti1516e::AttributeHandleSet DtEngineAttributes13(RTI::AttributeHandleSet const& set);
rti1516e::AttributeHandleValueMap DtEngineValues13(RTI::AttributeHandleValuePairSet const& set);
rti1516e::ParameterHandleValueMap DtEngineValues13(RTI::ParameterHandleValuePairSet const& set);
// The engine's copy of a federate's time or lookahead, of the time library's own class.
std::unique_ptr<rti1516e::LogicalTime> DtEngineTime13(RTI::FedTime const& time);
std::unique_ptr<rti1516e::LogicalTimeInterval> DtEngineInterval13(RTI::FedTime const& time);
