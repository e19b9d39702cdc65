/*
 * Turns RTI callbacks into JNI calls on one Java object. The overrides lead into deliver, or into
 * deliverTimed when a logical time is among the arguments; there the arguments are encoded by the
 * one JniMessageEncoder and call then invokes the chosen Java method. All callbacks share that
 * encoder, its buffer and the two time flags. A creator constructs the object, checks it, names
 * the time implementation with setTimeFields so that times take the right form, and ends its life
 * through release, which the count in myDeliveries defers while callbacks run.
 */
#pragma once

// The federate ambassador through which the LRC reaches a Java federate: each callback writes its arguments
// into the direct buffer of the Java com.qor.qorrti1516e.DtFederateAmbassador object and calls the method of
// that object which reads them back. A Java exception thrown by the method comes back as
// rti1516e::FederateInternalError under RTI_JAVA_FEDAMB_EXCEPTION_LEVEL.

#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>
#include <jni.h>

#include <atomic>
#include <memory>
#include <string>

#include "JniMessageCodec.h"

// The default visibility keeps the class exported even when the library is built with hidden
// symbols.
class __attribute__((visibility("default"))) JavaFederateAmbassador : public rti1516e::FederateAmbassador {
 public:
  // Takes a global reference to the object and wraps its messageBuf; the creator checks for a pending Java
  // exception and for usable() afterwards.
  JavaFederateAmbassador(JNIEnv* env, jobject javaObject);
  // Reached through release rather than a plain delete, which would ignore callbacks still
  // running. With two callbacks running myDeliveries holds 4; a release then makes it 5, the
  // returning callbacks take it to 3 and 1, and the one that leaves 1 is the last, so the object
  // can go.
  ~JavaFederateAmbassador() override;
  // Two copies would hold the same global reference and write into the same Java buffer, so
  // neither could be released or used independently of the other.
  JavaFederateAmbassador(JavaFederateAmbassador const&) = delete;
  JavaFederateAmbassador& operator=(JavaFederateAmbassador const&) = delete;

  // A global reference and a direct buffer were had.
  bool usable() const { return javaAmbassador != nullptr && myCapacity > 0; }
  // How logical times cross to Java: "HLAfloat64Time" as a double, "HLAinteger64Time" as a long, any other
  // name as the Java object of a Java-backed time.
  void setTimeFields(std::string const& timeImplementationName);
  // When this and hasIntegerTime are both false, times cross as Java objects, not as numbers in
  // the buffer.
  bool hasFloatTime() const { return floatTime; }
  bool hasIntegerTime() const { return integerTime; }

  // Frees the ambassador now, or, when a callback of it is running (a disconnect from inside a callback, or
  // a callback still on another thread), as soon as the last running callback returns.
  static void release(JavaFederateAmbassador* ambassador);

  // The encoder's form for a text is the number of UTF-16 units followed by two bytes for each:
  // "Fed" gives the count 3 and 6 bytes. A character beyond the 16-bit range takes two units, so
  // the count can exceed the number of characters.
  void connectionLost(std::wstring const& faultDescription) override;
  // The encoder writes the execution name and then the logical time implementation name for each
  // entry; the Java reader has to take them in that order, since nothing in the bytes tells the
  // two strings apart.
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& infos) override;
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              rti1516e::SynchronizationPointFailureReason reason) override;
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override;
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override;
  void initiateFederateSave(std::wstring const& label) override;
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) override;
  // Having no values, this leaves the buffer without a rewind, so the bytes of an earlier callback
  // may still lie there and the Java method must not read arguments from it.
  void federationSaved() override;
  void federationNotSaved(rti1516e::SaveFailureReason reason) override;
  void federationSaveStatusResponse(rti1516e::FederateHandleSaveStatusPairVector const& statuses) override;
  void requestFederationRestoreSucceeded(std::wstring const& label) override;
  void requestFederationRestoreFailed(std::wstring const& label) override;
  void federationRestoreBegun() override;
  void initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                               rti1516e::FederateHandle handle) override;
  void federationRestored() override;
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override;
  // Each entry is encoded as the handle before the restore, the handle after it and then the
  // status. Swapping the two handles would still decode without an error, but with the wrong
  // meaning.
  void federationRestoreStatusResponse(rti1516e::FederateRestoreStatusVector const& statuses) override;
  void startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) override;
  void stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) override;
  void turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) override;
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override;
  void objectInstanceNameReservationFailed(std::wstring const& name) override;
  // A std::set holds each name once and in sorted order, so the order in which the names were
  // requested cannot be recovered from it.
  void multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) override;
  void multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) override;
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                              std::wstring const& name) override;
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                              std::wstring const& name, rti1516e::FederateHandle producer) override;
  // In the encoded supplemental info a flag precedes each optional part, and an absent part takes
  // no further bytes. With producing federate 7 and no sent regions the sequence is true, 7,
  // false; a reader that skipped the first flag's test would misplace everything after it.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType type, rti1516e::SupplementalReflectInfo info) override;
  // The time stands in the middle of this signature but not of the message: deliverTimed writes it
  // after all the other values, or hands it over as a Java object. The Java method's reading order
  // therefore differs from the parameter order here.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo info) override;
  // A retraction handle with a value is encoded as 8 bytes. JniMessageFactory reads such bytes
  // back as two 32-bit words in network order and gives the second word to
  // makeMessageRetractionHandle first.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                              rti1516e::SupplementalReflectInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType type, rti1516e::SupplementalReceiveInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                          rti1516e::SupplementalReceiveInfo info) override;
  // The supplemental info of a removal has no regions, so its encoded form is one flag and, if
  // that is true, the producing federate; the reader for reflections would expect a second flag.
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::SupplementalRemoveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::SupplementalRemoveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                            rti1516e::SupplementalRemoveInfo info) override;
  // The encoder gives the object handle and each attribute handle 4 bytes in network order,
  // whatever the byte order of the machine.
  void attributesInScope(rti1516e::ObjectInstanceHandle object,
                         rti1516e::AttributeHandleSet const& attributes) override;
  void attributesOutOfScope(rti1516e::ObjectInstanceHandle object,
                            rti1516e::AttributeHandleSet const& attributes) override;
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                   rti1516e::AttributeHandleSet const& attributes,
                                   rti1516e::VariableLengthData const& tag) override;
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& attributes) override;
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& attributes,
                                      std::wstring const& updateRateDesignator) override;
  void turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& attributes) override;
  // The set is taken by value because the base class declares it so; with a const reference the
  // override would not compile.
  void confirmAttributeTransportationTypeChange(rti1516e::ObjectInstanceHandle object,
                                                rti1516e::AttributeHandleSet attributes,
                                                rti1516e::TransportationType type) override;
  void reportAttributeTransportationType(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                         rti1516e::TransportationType type) override;
  void confirmInteractionTransportationTypeChange(rti1516e::InteractionClassHandle interaction,
                                                  rti1516e::TransportationType type) override;
  // Two byte orders meet in this message. On a little-endian machine federate 5 is encoded as 05
  // 00 00 00 but interaction class 5 as 00 00 00 05, so the Java side must decode the two handles
  // differently.
  void reportInteractionTransportationType(rti1516e::FederateHandle federate,
                                           rti1516e::InteractionClassHandle interaction,
                                           rti1516e::TransportationType type) override;
  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                           rti1516e::AttributeHandleSet const& attributes,
                                           rti1516e::VariableLengthData const& tag) override;
  void requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& attributes) override;
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandleSet const& attributes,
                                                 rti1516e::VariableLengthData const& tag) override;
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                     rti1516e::AttributeHandleSet const& attributes) override;
  void requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                        rti1516e::AttributeHandleSet const& attributes,
                                        rti1516e::VariableLengthData const& tag) override;
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle object,
                                                        rti1516e::AttributeHandleSet const& attributes) override;
  // As in reportInteractionTransportationType, the federate handle is in native order while the
  // object and attribute handles are in network order.
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                rti1516e::FederateHandle owner) override;
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override;
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override;
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override;
  void requestRetraction(rti1516e::MessageRetractionHandle retraction) override;

 private:
  // Being nested, it has access to the private members of the ambassador, the delivery count among
  // them.
  class Delivery;
  using MethodGetter = jmethodID (*)();
  // One callback's Java methods for the three forms of a time. After
  // setTimeFields("HLAinteger64Time") integerTime applies; for an unknown name it is javaTime.
  struct TimeMethods {
    // The method behind this one receives the time as its object argument; those behind the other
    // two read it from the buffer.
    MethodGetter javaTime;
    MethodGetter floatTime;
    MethodGetter integerTime;
  };

  // The common path: the thread's environment, the values written after a rewind (none and no rewind for a
  // callback without values), the method called, a Java exception reported under the level.
  template <class... Values>
  void deliver(char const* name, MethodGetter method, Values const&... values);
  // The same for a callback with a logical time, which is written last or passed as the Java object.
  template <class... Values>
  void deliverTimed(char const* name, TimeMethods const& methods, rti1516e::LogicalTime const& time,
                    Values const&... values);
  // Runs after the values are encoded, because the Java method reads them from the buffer during
  // this call.
  void call(JNIEnv* env, char const* name, jmethodID method, jobject argument);

  // A JNI global reference stays valid across threads and after the native call that made it,
  // which a local one does not; callbacks may come on another thread than the constructor's.
  jobject javaAmbassador;
  // At most one of the two flags is true, since one implementation name cannot match both.
  bool floatTime;
  bool integerTime;
  // The buffer's size in bytes. The encoder's bound is strict, so the last byte stays unused: with
  // a capacity of 100 and the cursor at 90, an item of 9 bytes is written and one of 10 is
  // refused.
  long myCapacity;
  // Its cursor and refused mark outlast a callback. Without the rewind before the first value, a
  // message would start behind the previous one, and an earlier refusal would still show.
  std::unique_ptr<JniMessageEncoder> encoder;

  // Callbacks running now (twice their count) and, in the lowest bit, whether release came meanwhile: one
  // word, so that a callback costs two atomic steps and no lock.
  std::atomic<unsigned> myDeliveries;
};
