/*
 * Defines the identifiers by which federates name federation objects, in two designs with the same
 * public interface. Eight kinds come from one macro and store a number directly in the pointer
 * member, so copying and comparing them touches no other memory. The message retraction handle
 * needs more than one number, so it points to a real record and leaves its copying and comparing
 * to the library. Either kind can be turned into bytes by encode and rebuilt from them by the
 * constructor that takes a VariableLengthData.
 */
#pragma once

#include <RTI/Exception.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace rti1516e {

// The macro below builds these names by pasting the suffix onto the handle name, so a new kind
// needs a matching declaration here and in the Friend list. Incomplete types are enough, because
// this header only passes and stores pointers to them.
class FederateHandleImplementation;
class ObjectClassHandleImplementation;
class InteractionClassHandleImplementation;
class ObjectInstanceHandleImplementation;
class AttributeHandleImplementation;
class ParameterHandleImplementation;
class DimensionHandleImplementation;
class RegionHandleImplementation;
class MessageRetractionHandleImplementation;

class FederateHandleFriend;
class ObjectClassHandleFriend;
class InteractionClassHandleFriend;
class ObjectInstanceHandleFriend;
class AttributeHandleFriend;
class ParameterHandleFriend;
class DimensionHandleFriend;
class RegionHandleFriend;
class MessageRetractionHandleFriend;

// A plain handle is one word holding the engine's handle number; 4294967295 is the invalid value.
// Its copies, comparisons and the engine's side (the number in and out) are inline: handles are copied at every link
// of the callback chain, compared in every map look-up and made several times per update, where a call into the
// library for each cost more than the work (issue 110).
#define RTI1516E_PLAIN_HANDLE(HandleKind)                                             \
  class RTI_EXPORT HandleKind {                                                       \
   public:                                                                            \
    HandleKind();                                                                     \
    ~HandleKind() = default;                                                          \
    HandleKind(HandleKind const& rhs) = default;                                      \
    HandleKind& operator=(HandleKind const& rhs) = default;                           \
    bool isValid() const;                                                             \
    bool operator==(HandleKind const& rhs) const { return _impl == rhs._impl; }       \
    bool operator!=(HandleKind const& rhs) const { return _impl != rhs._impl; }       \
    bool operator<(HandleKind const& rhs) const { return number() < rhs.number(); }   \
    VariableLengthData encode() const;                                                \
    void encode(VariableLengthData& buffer) const;                                    \
    size_t encode(void* buffer, size_t bufferSize) const;                             \
    size_t encodedLength() const;                                                     \
    std::wstring toString() const;                                                    \
    long hash() const;                                                                \
    /* The engine's side: the number typed as the implementation pointer. */          \
    HandleKind##Implementation const* getImplementation() const { return _impl; }     \
    HandleKind##Implementation* getImplementation() { return _impl; }                 \
    explicit HandleKind(HandleKind##Implementation* impl) : _impl(impl) {}            \
    explicit HandleKind(VariableLengthData const& encodedValue);                      \
                                                                                      \
   private:                                                                           \
    friend class HandleKind##Friend;                                                  \
    std::uintptr_t number() const { return reinterpret_cast<std::uintptr_t>(_impl); } \
    HandleKind##Implementation* _impl;                                                \
  };                                                                                  \
  RTI_EXPORT std::wostream& operator<<(std::wostream& stream, HandleKind const& handle);

// For these kinds the pointer must never be dereferenced or deleted: it is a number in pointer
// form. A handle made from number 3 sorts before one made from 7, because operator< compares the
// values as unsigned integers. A null pointer is number 0, not the invalid value. Each kind is a
// separate class with explicit conversions, so passing an AttributeHandle where a ParameterHandle
// is expected does not compile. The inline members are built into federate programs, so changing
// the stored form means rebuilding those too.
RTI1516E_PLAIN_HANDLE(FederateHandle)
RTI1516E_PLAIN_HANDLE(ObjectClassHandle)
RTI1516E_PLAIN_HANDLE(InteractionClassHandle)
RTI1516E_PLAIN_HANDLE(ObjectInstanceHandle)
RTI1516E_PLAIN_HANDLE(AttributeHandle)
RTI1516E_PLAIN_HANDLE(ParameterHandle)
RTI1516E_PLAIN_HANDLE(DimensionHandle)
RTI1516E_PLAIN_HANDLE(RegionHandle)

#undef RTI1516E_PLAIN_HANDLE

// Names a retractable message: its serial number and the sending federate, in an owned record.
class RTI_EXPORT MessageRetractionHandle {
 public:
  MessageRetractionHandle();
  // Destruction and copying are written out because the record is owned. The defaulted versions
  // used by the plain handles would leave two objects with one record, and both would release it.
  ~MessageRetractionHandle();
  MessageRetractionHandle(MessageRetractionHandle const& rhs);
  MessageRetractionHandle& operator=(MessageRetractionHandle const& rhs);
  bool isValid() const;
  bool operator==(MessageRetractionHandle const& rhs) const;
  bool operator!=(MessageRetractionHandle const& rhs) const;
  // Gives the ordering that std::set and std::map need, so retraction handles can serve as keys
  // for delivered messages.
  bool operator<(MessageRetractionHandle const& rhs) const;
  VariableLengthData encode() const;
  void encode(VariableLengthData& buffer) const;
  // Writes into the caller's own memory; use encodedLength() to size that buffer first.
  size_t encode(void* buffer, size_t bufferSize) const;
  size_t encodedLength() const;
  std::wstring toString() const;
  long hash() const;

  // The returned pointer refers to the record inside this handle, so it must not be deleted or
  // used after the handle is gone.
  MessageRetractionHandleImplementation const* getImplementation() const;
  MessageRetractionHandleImplementation* getImplementation();
  explicit MessageRetractionHandle(MessageRetractionHandleImplementation* impl);
  explicit MessageRetractionHandle(VariableLengthData const& encodedValue);

 private:
  friend class MessageRetractionHandleFriend;
  // Points to an actual object, unlike the member of the same name in the plain handles. Its type
  // is incomplete here, so code that reads it has to live where the record is defined.
  MessageRetractionHandleImplementation* _impl;
};

RTI_EXPORT std::wostream& operator<<(std::wostream& stream, MessageRetractionHandle const& handle);

}  // namespace rti1516e
