/*
 * Carries an error as a serial number, a privately held copy of its reason text and a pointer to a
 * fixed class name. The base class manages the text's memory, while a macro stamps out the
 * concrete classes, whose constructors fill in the name that the base leaves null. Code that holds
 * only a base reference can still duplicate or raise the error as its real class through two
 * virtual methods. The stream operators print the name alone, so the reason has to be read from
 * its field.
 */
#pragma once

#include <cstring>
#include <ostream>

#include "RTIconfig.hh"

// The exceptions of the HLA 1.3 API. Every class derives directly from RTI::Exception, adds no field and
// names itself through its static _ex text. They are complete in this header, so that a federate's time
// library can raise them without linking an LRC.
namespace RTI {

// The pure virtual methods make this class abstract, so handlers must catch it by reference; only
// the classes made by the macro can be thrown.
class RTI_EXPORT Exception {
 public:
  unsigned int _serial;
  // Owned array from new[], released in the destructor, so a replacement must also come from
  // new[]. The constructors never leave it null.
  char* _reason;
  // Not owned: the generated classes point it at a string literal, so copying the pointer is
  // enough and nothing frees it.
  char const* _name;

  Exception(char const* reason) : _serial(0), _reason(copyText(reason)), _name(nullptr) {}
  Exception(unsigned int serial, char const* reason) : _serial(serial), _reason(copyText(reason)), _name(nullptr) {}
  // Duplicates the text because two exceptions sharing one array would both delete it.
  Exception(Exception const& other) : _serial(other._serial), _reason(copyText(other._reason)), _name(other._name) {}
  // Virtual so that a clone can be deleted through an Exception pointer.
  virtual ~Exception() { delete[] _reason; }
  Exception& operator=(Exception const& other) {
    // Copy first, so that assigning an exception to itself keeps its reason.
    char* reason = copyText(other._reason);
    // The new copy already exists here, so a failed allocation leaves the old reason, serial and
    // name intact.
    delete[] _reason;
    _reason = reason;
    _serial = other._serial;
    _name = other._name;
    return *this;
  }

  // A new exception of the same class and reason (serial 0), owned by the caller.
  virtual Exception* cloneSelf() const noexcept = 0;
  // Throws a copy of this exception as its own class.
  virtual void throwSelf() const = 0;

 private:
  // A null reason is kept as the empty text rather than crashing the copy.
  static char* copyText(char const* text) {
    if (text == nullptr) text = "";
    std::size_t length = std::strlen(text);
    // The extra character holds the terminator: "abc" has length 3 and takes 4 bytes, and the
    // empty text takes 1.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
  }
};

// "RTI exception:" immediately followed by the class name; neither reason nor serial.
inline std::ostream& operator<<(std::ostream& stream, Exception const& e) {
  // With the name NameNotFound this prints "RTI exception:NameNotFound". The null test matters
  // because streaming a null character pointer is undefined.
  return stream << "RTI exception:" << (e._name != nullptr ? e._name : "");
}
// Without this overload a pointer to an exception would print as an address. A null pointer writes
// nothing.
inline std::ostream& operator<<(std::ostream& stream, Exception* e) {
  if (e == nullptr) return stream;
  return stream << *e;
}

// The class name A also becomes the text in _ex. throwSelf is generated per class because throw
// uses the static type of *this, so a handler for A matches. The thrown copy keeps its serial, but
// a clone does not: from serial 7 they carry 7 and 0. cloneSelf is noexcept and turns a failed
// allocation into a null result, which callers must check.
#define RTI_EXCEPT(A)                                                                       \
  class RTI_EXPORT A : public Exception {                                                   \
   public:                                                                                  \
    static constexpr char const* _ex = #A;                                                  \
    A(char const* reason) : Exception(reason) { _name = _ex; }                              \
    A(unsigned int serial, char const* reason) : Exception(serial, reason) { _name = _ex; } \
    A(A const& other) : Exception(other) { _name = _ex; }                                   \
    A& operator=(A const&) = default;                                                       \
    ~A() override {}                                                                        \
    Exception* cloneSelf() const noexcept override {                                        \
      try {                                                                                 \
        return new A(_reason);                                                              \
      } catch (...) {                                                                       \
        return nullptr;                                                                     \
      }                                                                                     \
    }                                                                                       \
    void throwSelf() const override { throw *this; }                                        \
  };

// Entries stand in ASCII order, which puts RTIinternalError before RegionInUse. A new exception
// needs one line here, ahead of the #undef, and no semicolon, since the macro supplies it.
RTI_EXCEPT(ArrayIndexOutOfBounds)
RTI_EXCEPT(AsynchronousDeliveryAlreadyDisabled)
RTI_EXCEPT(AsynchronousDeliveryAlreadyEnabled)
RTI_EXCEPT(AttributeAcquisitionWasNotCanceled)
RTI_EXCEPT(AttributeAcquisitionWasNotRequested)
RTI_EXCEPT(AttributeAlreadyBeingAcquired)
RTI_EXCEPT(AttributeAlreadyBeingDivested)
RTI_EXCEPT(AttributeAlreadyOwned)
RTI_EXCEPT(AttributeDivestitureWasNotRequested)
RTI_EXCEPT(AttributeNotDefined)
RTI_EXCEPT(AttributeNotKnown)
RTI_EXCEPT(AttributeNotOwned)
RTI_EXCEPT(AttributeNotPublished)
RTI_EXCEPT(ConcurrentAccessAttempted)
RTI_EXCEPT(CouldNotDiscover)
RTI_EXCEPT(CouldNotOpenFED)
RTI_EXCEPT(CouldNotRestore)
RTI_EXCEPT(DeletePrivilegeNotHeld)
RTI_EXCEPT(DimensionNotDefined)
RTI_EXCEPT(EnableTimeConstrainedPending)
RTI_EXCEPT(EnableTimeConstrainedWasNotPending)
RTI_EXCEPT(EnableTimeRegulationPending)
RTI_EXCEPT(EnableTimeRegulationWasNotPending)
RTI_EXCEPT(ErrorReadingFED)
RTI_EXCEPT(EventNotKnown)
RTI_EXCEPT(FederateAlreadyExecutionMember)
RTI_EXCEPT(FederateInternalError)
RTI_EXCEPT(FederateLoggingServiceCalls)
RTI_EXCEPT(FederateNotExecutionMember)
RTI_EXCEPT(FederateOwnsAttributes)
RTI_EXCEPT(FederateWasNotAskedToReleaseAttribute)
RTI_EXCEPT(FederatesCurrentlyJoined)
RTI_EXCEPT(FederationExecutionAlreadyExists)
RTI_EXCEPT(FederationExecutionDoesNotExist)
RTI_EXCEPT(FederationTimeAlreadyPassed)
RTI_EXCEPT(HandleValuePairMaximumExceeded)
RTI_EXCEPT(InteractionClassNotDefined)
RTI_EXCEPT(InteractionClassNotKnown)
RTI_EXCEPT(InteractionClassNotPublished)
RTI_EXCEPT(InteractionClassNotSubscribed)
RTI_EXCEPT(InteractionParameterNotDefined)
RTI_EXCEPT(InteractionParameterNotKnown)
RTI_EXCEPT(InvalidExtents)
RTI_EXCEPT(InvalidFederationTime)
RTI_EXCEPT(InvalidHandleValuePairSetContext)
RTI_EXCEPT(InvalidLookahead)
RTI_EXCEPT(InvalidOrderingHandle)
RTI_EXCEPT(InvalidRegionContext)
RTI_EXCEPT(InvalidResignAction)
RTI_EXCEPT(InvalidRetractionHandle)
RTI_EXCEPT(InvalidTransportationHandle)
RTI_EXCEPT(MemoryExhausted)
RTI_EXCEPT(NameNotFound)
RTI_EXCEPT(ObjectAlreadyRegistered)
RTI_EXCEPT(ObjectClassNotDefined)
RTI_EXCEPT(ObjectClassNotKnown)
RTI_EXCEPT(ObjectClassNotPublished)
RTI_EXCEPT(ObjectClassNotSubscribed)
RTI_EXCEPT(ObjectNotKnown)
RTI_EXCEPT(OwnershipAcquisitionPending)
RTI_EXCEPT(RTIinternalError)
RTI_EXCEPT(RegionInUse)
RTI_EXCEPT(RegionNotKnown)
RTI_EXCEPT(RestoreInProgress)
RTI_EXCEPT(RestoreNotRequested)
RTI_EXCEPT(SaveInProgress)
RTI_EXCEPT(SaveNotInitiated)
RTI_EXCEPT(SpaceNotDefined)
RTI_EXCEPT(SpecifiedSaveLabelDoesNotExist)
RTI_EXCEPT(SynchronizationPointLabelWasNotAnnounced)
RTI_EXCEPT(TimeAdvanceAlreadyInProgress)
RTI_EXCEPT(TimeAdvanceWasNotInProgress)
RTI_EXCEPT(TimeConstrainedAlreadyEnabled)
RTI_EXCEPT(TimeConstrainedWasNotEnabled)
RTI_EXCEPT(TimeRegulationAlreadyEnabled)
RTI_EXCEPT(TimeRegulationWasNotEnabled)
RTI_EXCEPT(UnableToPerformSave)
RTI_EXCEPT(ValueCountExceeded)
RTI_EXCEPT(ValueLengthExceeded)

#undef RTI_EXCEPT

}  // namespace RTI
