/*
 * Gives a federate small value classes that name the things the RTI manages, with validity,
 * comparison, encoding and printing. Eight kinds are stamped out by one macro and keep a handle
 * number in the pointer field itself, while the message retraction handle is written out by hand
 * because its pointer leads to a record that the handle owns. A handle becomes bytes through
 * encode and is rebuilt by the constructor from VariableLengthData, which is explicit so that
 * other data cannot turn into a handle unnoticed.
 */
#pragma once

#include <RTI/Exception.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <ostream>
#include <string>

namespace rti1516 {

// Bare declarations are enough here, since the handle classes store and pass only pointers to
// these types.
class FederateHandleImplementation;
class ObjectClassHandleImplementation;
class InteractionClassHandleImplementation;
class ObjectInstanceHandleImplementation;
class AttributeHandleImplementation;
class ParameterHandleImplementation;
class DimensionHandleImplementation;
class RegionHandleImplementation;
class MessageRetractionHandleImplementation;

// The macro pastes these names together, so FederateHandle befriends FederateHandleFriend. A
// friend declaration with an unknown name still compiles, so a spelling slip would surface only
// where the private field is used.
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
// encode(buffer, size) throws CouldNotEncode when the buffer cannot take encodedLength() bytes.
#define RTI1516_PLAIN_HANDLE(HandleKind)                                     \
  class RTI_EXPORT HandleKind {                                              \
   public:                                                                   \
    HandleKind();                                                            \
    ~HandleKind();                                                           \
    HandleKind(HandleKind const& rhs);                                       \
    HandleKind& operator=(HandleKind const& rhs);                            \
    bool isValid() const;                                                    \
    bool operator==(HandleKind const& rhs) const;                            \
    bool operator!=(HandleKind const& rhs) const;                            \
    bool operator<(HandleKind const& rhs) const;                             \
    VariableLengthData encode() const;                                       \
    unsigned long encode(void* buffer, unsigned long bufferSize) const;      \
    unsigned long encodedLength() const;                                     \
    std::wstring toString() const;                                           \
    /* The engine's side: the number typed as the implementation pointer. */ \
    HandleKind##Implementation const* getImplementation() const;             \
    HandleKind##Implementation* getImplementation();                         \
    explicit HandleKind(HandleKind##Implementation* impl);                   \
    explicit HandleKind(VariableLengthData const& encodedValue);             \
                                                                             \
   private:                                                                  \
    friend class HandleKind##Friend;                                         \
    HandleKind##Implementation* _impl;                                       \
  };                                                                         \
  RTI_EXPORT std::wostream& operator<<(std::wostream& stream, HandleKind const& handle);

// The kinds are separate types although they hold the same sort of number, so passing an
// AttributeHandle where a ParameterHandle is expected fails to compile.
RTI1516_PLAIN_HANDLE(FederateHandle)
RTI1516_PLAIN_HANDLE(ObjectClassHandle)
RTI1516_PLAIN_HANDLE(InteractionClassHandle)
RTI1516_PLAIN_HANDLE(ObjectInstanceHandle)
RTI1516_PLAIN_HANDLE(AttributeHandle)
RTI1516_PLAIN_HANDLE(ParameterHandle)
RTI1516_PLAIN_HANDLE(DimensionHandle)
RTI1516_PLAIN_HANDLE(RegionHandle)

#undef RTI1516_PLAIN_HANDLE

// Names a retractable message: its serial number and the sending federate, in an owned record.
class RTI_EXPORT MessageRetractionHandle {
 public:
  MessageRetractionHandle();
  ~MessageRetractionHandle();
  // Copying has to be declared because the record is owned: the memberwise default would leave two
  // handles with the same pointer. Declaring it also suppresses the implicit moves, so returning
  // or assigning a temporary may copy.
  MessageRetractionHandle(MessageRetractionHandle const& rhs);
  MessageRetractionHandle& operator=(MessageRetractionHandle const& rhs);
  bool isValid() const;
  bool operator==(MessageRetractionHandle const& rhs) const;
  bool operator!=(MessageRetractionHandle const& rhs) const;
  // Gives the ordering that std::set and std::map need for their keys.
  bool operator<(MessageRetractionHandle const& rhs) const;
  VariableLengthData encode() const;
  // Returns 0 and writes nothing when the buffer cannot take encodedLength() bytes.
  unsigned long encode(void* buffer, unsigned long bufferSize) const;
  unsigned long encodedLength() const;
  std::wstring toString() const;

  MessageRetractionHandleImplementation const* getImplementation() const;
  MessageRetractionHandleImplementation* getImplementation();
  explicit MessageRetractionHandle(MessageRetractionHandleImplementation* impl);
  explicit MessageRetractionHandle(VariableLengthData const& encodedValue);

 private:
  friend class MessageRetractionHandleFriend;
  MessageRetractionHandleImplementation* _impl;
};

// Not a friend, so it can use only the public members of the handle.
RTI_EXPORT std::wostream& operator<<(std::wostream& stream, MessageRetractionHandle const& handle);

}  // namespace rti1516
