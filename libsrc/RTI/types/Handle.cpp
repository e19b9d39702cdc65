#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/Exception.h>
#include <RTI/Handle.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>

#include "DtToWString.h"
#include "MessageRetractionHandleImplementation.h"
#include "lrcGeneration.h"

#if !defined(QOR_LRC_1516)
#include <RTI/Typedefs.h>
#endif

// The handles of both 1516 APIs: the plain handles are one number each; the retraction handles, a record of two
// numbers, follow each API's own rules for a handle without a record.
namespace QOR_API_NAMESPACE {

namespace {
#if defined(QOR_LRC_1516)
using EncodedSize = unsigned long;
#else
using EncodedSize = size_t;
#endif
unsigned long const theInvalidHandle = 4294967295ul;

template <typename Impl>
unsigned long numberOf(Impl const* impl) {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(impl));
}

template <typename Impl>
Impl* implOf(unsigned long number) {
  return reinterpret_cast<Impl*>(static_cast<std::uintptr_t>(number));
}

unsigned long decodeNumber(VariableLengthData const& data) {
  if (data.size() != 4 || !data.data()) return theInvalidHandle;
  QORRti::DtNetU32 field;
  std::memcpy(&field, data.data(), 4);
  return static_cast<unsigned int>(field);
}

// The invalid handle always travels as all ones, so that it decodes as invalid again even where only the
// low 16 bits of a number are carried.
unsigned int wireValue(unsigned long number, unsigned long mask) {
  return number == theInvalidHandle ? 0xFFFFFFFFu : static_cast<unsigned int>(number & mask);
}

std::wstring decimal(unsigned long value) {
  std::wostringstream text;
  text << value;
  return text.str();
}
}  // namespace

#if defined(QOR_LRC_1516)
// Every handle, the federate handle included (federation execution and local number), encodes its low 32 bits.
#define DT_FEDERATE_ENCODE_MASK 0xFFFFFFFFul
#define DT_PLAIN_HANDLE_1516E_MEMBERS(HandleKind, EncodeMask)
#define DT_PLAIN_HANDLE_COPIES(HandleKind)                                                                    \
  HandleKind::HandleKind(HandleKind##Implementation* impl) : _impl(impl) {}                                   \
  HandleKind##Implementation const* HandleKind::getImplementation() const { return _impl; }                   \
  HandleKind##Implementation* HandleKind::getImplementation() { return _impl; }                               \
  HandleKind::~HandleKind() {}                                                                                \
  HandleKind::HandleKind(HandleKind const& rhs) : _impl(rhs._impl) {}                                         \
  HandleKind& HandleKind::operator=(HandleKind const& rhs) {                                                  \
    _impl = rhs._impl;                                                                                        \
    return *this;                                                                                             \
  }                                                                                                           \
  bool HandleKind::operator==(HandleKind const& rhs) const { return numberOf(_impl) == numberOf(rhs._impl); } \
  bool HandleKind::operator!=(HandleKind const& rhs) const { return numberOf(_impl) != numberOf(rhs._impl); } \
  bool HandleKind::operator<(HandleKind const& rhs) const { return numberOf(_impl) < numberOf(rhs._impl); }
#else
// The 1516-2010 header defines the copies, comparisons and the engine's side inline.
#define DT_PLAIN_HANDLE_COPIES(HandleKind)
// Federate handles encode only their low 16 bits (the local number); the others their low 32 bits.
#define DT_FEDERATE_ENCODE_MASK 0xFFFFul
// The members only the 1516-2010 handles have; its header declares them for every handle class, the federate
// handle included, so federates written to it call them there too.
#define DT_PLAIN_HANDLE_1516E_MEMBERS(HandleKind, EncodeMask)       \
  void HandleKind::encode(VariableLengthData& buffer) const {       \
    QORRti::DtNetU32 field(wireValue(numberOf(_impl), EncodeMask)); \
    buffer.setData(&field, 4);                                      \
  }                                                                 \
  long HandleKind::hash() const { return static_cast<long>(numberOf(_impl) & 0xFFFFFFFFul); }
#endif

#define DT_PLAIN_HANDLE_IMPL(HandleKind, EncodeMask)                                                           \
  HandleKind::HandleKind() : _impl(implOf<HandleKind##Implementation>(theInvalidHandle)) {}                    \
  HandleKind::HandleKind(VariableLengthData const& encodedValue)                                               \
      : _impl(implOf<HandleKind##Implementation>(decodeNumber(encodedValue))) {}                               \
  DT_PLAIN_HANDLE_COPIES(HandleKind)                                                                           \
  bool HandleKind::isValid() const { return numberOf(_impl) != theInvalidHandle; }                             \
  VariableLengthData HandleKind::encode() const {                                                              \
    QORRti::DtNetU32 field(wireValue(numberOf(_impl), EncodeMask));                                            \
    return VariableLengthData(&field, 4);                                                                      \
  }                                                                                                            \
  /* A null buffer is refused as too small: writing through it would crash. */                                 \
  EncodedSize HandleKind::encode(void* buffer, EncodedSize bufferSize) const {                                 \
    if (bufferSize < 4 || !buffer) throw CouldNotEncode(QORRti::DtToWString(#HandleKind " buffer too small")); \
    QORRti::DtNetU32 field(wireValue(numberOf(_impl), EncodeMask));                                            \
    std::memcpy(buffer, &field, 4);                                                                            \
    return 4;                                                                                                  \
  }                                                                                                            \
  EncodedSize HandleKind::encodedLength() const { return 4; }                                                  \
  std::wstring HandleKind::toString() const { return decimal(numberOf(_impl) & 0xFFFFFFFFul); }                \
  std::wostream& operator<<(std::wostream& stream, HandleKind const& handle) {                                 \
    return stream << (numberOf(handle.getImplementation()) & 0xFFFFFFFFul);                                    \
  }                                                                                                            \
  DT_PLAIN_HANDLE_1516E_MEMBERS(HandleKind, EncodeMask)

DT_PLAIN_HANDLE_IMPL(FederateHandle, DT_FEDERATE_ENCODE_MASK)
DT_PLAIN_HANDLE_IMPL(ObjectClassHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(InteractionClassHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(ObjectInstanceHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(AttributeHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(ParameterHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(DimensionHandle, 0xFFFFFFFFul)
DT_PLAIN_HANDLE_IMPL(RegionHandle, 0xFFFFFFFFul)

#undef DT_PLAIN_HANDLE_IMPL
#undef DT_PLAIN_HANDLE_COPIES
#undef DT_PLAIN_HANDLE_1516E_MEMBERS
#undef DT_FEDERATE_ENCODE_MASK

#if defined(QOR_LRC_1516)
// Retraction handles always own a record; (0, 0) is the invalid handle.

MessageRetractionHandle::MessageRetractionHandle() : _impl(new MessageRetractionHandleImplementation) {}

MessageRetractionHandle::~MessageRetractionHandle() { delete _impl; }

MessageRetractionHandle::MessageRetractionHandle(MessageRetractionHandle const& rhs)
    : _impl(new MessageRetractionHandleImplementation(*rhs._impl)) {}

MessageRetractionHandle::MessageRetractionHandle(MessageRetractionHandleImplementation* impl)
    : _impl(impl ? new MessageRetractionHandleImplementation(*impl) : new MessageRetractionHandleImplementation) {}

// Anything but the eight bytes of an encoded handle decodes as the invalid handle, never as bytes read past the
// end of the data.
MessageRetractionHandle::MessageRetractionHandle(VariableLengthData const& encodedValue)
    : _impl(new MessageRetractionHandleImplementation) {
  if (encodedValue.size() == 8 && encodedValue.data()) {
    DtNetMessageRetractionHandle encoded;
    std::memcpy(static_cast<void*>(&encoded), encodedValue.data(), sizeof encoded);
    _impl->mySerialNumber = static_cast<unsigned int>(encoded.serialNumber);
    _impl->myFederateHandle = static_cast<unsigned int>(encoded.federateHandle);
  }
}

MessageRetractionHandle& MessageRetractionHandle::operator=(MessageRetractionHandle const& rhs) {
  if (this != &rhs) *_impl = *rhs._impl;
  return *this;
}

bool MessageRetractionHandle::isValid() const { return _impl->myFederateHandle != 0; }

bool MessageRetractionHandle::operator==(MessageRetractionHandle const& rhs) const {
  return _impl->myFederateHandle == rhs._impl->myFederateHandle && _impl->mySerialNumber == rhs._impl->mySerialNumber;
}

bool MessageRetractionHandle::operator!=(MessageRetractionHandle const& rhs) const { return !(*this == rhs); }

bool MessageRetractionHandle::operator<(MessageRetractionHandle const& rhs) const {
  if (_impl->myFederateHandle != rhs._impl->myFederateHandle)
    return _impl->myFederateHandle < rhs._impl->myFederateHandle;
  return _impl->mySerialNumber < rhs._impl->mySerialNumber;
}

VariableLengthData MessageRetractionHandle::encode() const {
  char bytes[8];
  encode(bytes, sizeof bytes);
  return VariableLengthData(bytes, 8);
}

unsigned long MessageRetractionHandle::encode(void* buffer, unsigned long bufferSize) const {
  if (bufferSize < 8 || !buffer) return 0;
  DtNetMessageRetractionHandle encoded;
  encoded.serialNumber = static_cast<unsigned int>(_impl->mySerialNumber & 0xFFFFFFFFul);
  encoded.federateHandle = static_cast<unsigned int>(_impl->myFederateHandle & 0xFFFFFFFFul);
  std::memcpy(buffer, static_cast<void const*>(&encoded), sizeof encoded);
  return 8;
}

unsigned long MessageRetractionHandle::encodedLength() const { return 8; }

std::wstring MessageRetractionHandle::toString() const {
  std::wostringstream text;
  text << _impl->myFederateHandle << L' ' << _impl->mySerialNumber;
  return text.str();
}

#else
// Retraction handles.

MessageRetractionHandle::MessageRetractionHandle() : _impl(nullptr) {}

MessageRetractionHandle::~MessageRetractionHandle() { delete _impl; }

MessageRetractionHandle::MessageRetractionHandle(MessageRetractionHandle const& rhs)
    : _impl(rhs._impl ? new MessageRetractionHandleImplementation(*rhs._impl) : nullptr) {}

MessageRetractionHandle::MessageRetractionHandle(MessageRetractionHandleImplementation* impl)
    : _impl(impl ? new MessageRetractionHandleImplementation(*impl) : new MessageRetractionHandleImplementation) {}

MessageRetractionHandle::MessageRetractionHandle(VariableLengthData const& encodedValue)
    : _impl(new MessageRetractionHandleImplementation) {
  if (encodedValue.size() >= 8 && encodedValue.data()) {
    DtNetMessageRetractionHandle encoded;
    std::memcpy(static_cast<void*>(&encoded), encodedValue.data(), sizeof encoded);
    _impl->mySerialNumber = static_cast<unsigned int>(encoded.serialNumber);
    _impl->myFederateHandle = static_cast<unsigned int>(encoded.federateHandle);
  }
}

MessageRetractionHandle& MessageRetractionHandle::operator=(MessageRetractionHandle const& rhs) {
  if (this == &rhs) return *this;
  MessageRetractionHandleImplementation* copy =
      rhs._impl ? new MessageRetractionHandleImplementation(*rhs._impl) : nullptr;
  delete _impl;
  _impl = copy;
  return *this;
}

bool MessageRetractionHandle::isValid() const { return _impl && _impl->myFederateHandle != 0; }

bool MessageRetractionHandle::operator==(MessageRetractionHandle const& rhs) const {
  if (isValid() && rhs.isValid())
    return _impl->mySerialNumber == rhs._impl->mySerialNumber && _impl->myFederateHandle == rhs._impl->myFederateHandle;
  return this == &rhs || (!_impl && !rhs._impl);
}

bool MessageRetractionHandle::operator!=(MessageRetractionHandle const& rhs) const { return !(*this == rhs); }

bool MessageRetractionHandle::operator<(MessageRetractionHandle const& rhs) const {
  if (isValid() && rhs.isValid()) {
    if (_impl->myFederateHandle != rhs._impl->myFederateHandle)
      return _impl->myFederateHandle < rhs._impl->myFederateHandle;
    return _impl->mySerialNumber < rhs._impl->mySerialNumber;
  }
  if (this == &rhs) return false;
  return std::less<MessageRetractionHandleImplementation const*>()(_impl, rhs._impl);
}

VariableLengthData MessageRetractionHandle::encode() const {
  VariableLengthData data;
  char bytes[8];
  if (encode(bytes, sizeof bytes) == 8) data.setData(bytes, 8);
  return data;
}

// Federates written to the standard call this encode and hash() on every handle class, the retraction handle
// included, as its header declares them for all of them. Empty without a record, as encode() gives.
void MessageRetractionHandle::encode(VariableLengthData& buffer) const {
  char bytes[8];
  buffer.setData(bytes, encode(bytes, sizeof bytes));
}

// A null buffer writes nothing, as a buffer too small does: writing through it would crash.
size_t MessageRetractionHandle::encode(void* buffer, size_t bufferSize) const {
  if (!_impl || bufferSize < 8 || !buffer) return 0;
  DtNetMessageRetractionHandle encoded;
  encoded.serialNumber = static_cast<unsigned int>(_impl->mySerialNumber & 0xFFFFFFFFul);
  encoded.federateHandle = static_cast<unsigned int>(_impl->myFederateHandle & 0xFFFFFFFFul);
  std::memcpy(buffer, static_cast<void const*>(&encoded), sizeof encoded);
  return 8;
}

size_t MessageRetractionHandle::encodedLength() const { return _impl ? 8 : 0; }

std::wstring MessageRetractionHandle::toString() const {
  if (!_impl) return std::wstring();
  std::wostringstream text;
  text << _impl->myFederateHandle << L' ' << _impl->mySerialNumber;
  return text.str();
}

// Equal handles hash alike: valid ones by both words, and every handle without a record as the invalid
// plain handle does. A handle with a record that is not valid equals only itself, so its words serve too.
long MessageRetractionHandle::hash() const {
  if (!_impl) return static_cast<long>(theInvalidHandle);
  unsigned long mixed = _impl->mySerialNumber * 0x9E3779B97F4A7C15ul ^ _impl->myFederateHandle;
  return static_cast<long>(mixed & 0x7FFFFFFFFFFFFFFFul);
}

#endif

MessageRetractionHandleImplementation const* MessageRetractionHandle::getImplementation() const { return _impl; }

MessageRetractionHandleImplementation* MessageRetractionHandle::getImplementation() { return _impl; }

std::wostream& operator<<(std::wostream& stream, MessageRetractionHandle const& handle) {
  return stream << handle.toString();
}

#if !defined(QOR_LRC_1516)
// The supplemental reflect and receive records are inline in the header.
SupplementalRemoveInfo::SupplementalRemoveInfo() : hasProducingFederate(false) {}

SupplementalRemoveInfo::SupplementalRemoveInfo(FederateHandle const& federate)
    : hasProducingFederate(true), producingFederate(federate) {}

#endif

}  // namespace QOR_API_NAMESPACE
