/*
 * Declares the object the RTI calls on behalf of one Java federate ambassador. Its life has three
 * stages: construction followed by a test of usable(), the callbacks overridden from
 * rti1516::FederateAmbassador, and release, which takes the place of a plain delete. The callbacks
 * share one Java reference and one encoder over one buffer, and the private members at the end
 * carry them across to Java. No lock guards the buffer, so callbacks on one ambassador from
 * different threads must be kept apart by whoever makes them.
 */
#pragma once

// The C++ federate ambassador that carries the LRC's callbacks to the Java federate ambassador object of a
// 1516-2000 Java federate: each callback writes its arguments into the Java object's "messageBuf" and calls the
// numbered Java method on it; a logical time goes as the Java object behind the Java-backed time. A Java
// exception thrown there comes back as rti1516::FederateInternalError under the exception level.

#include <RTI/FederateAmbassador.h>
#include <jni.h>

#include <atomic>
#include <memory>

#include "1516jniMessageFactory.h"

// Owns a global reference to the Java object from construction to destruction. An instance must be
// made with new, because release and the last running callback end it with delete; one on the
// stack or inside another object cannot be handed to release.
class JavaFederateAmbassador : public rti1516::FederateAmbassador {
 public:
  // Reports nothing itself: the caller tests usable() and for a pending Java exception.
  JavaFederateAmbassador(JNIEnv* env, jobject javaAmbassador);
  // Drops the global reference, for which the ending thread needs a JNI environment. It does not
  // look at the count of running callbacks, so once callbacks may come the object is to be ended
  // through release and not by a direct delete.
  ~JavaFederateAmbassador() override;
  // Two copies would delete the same global reference twice, and each would count only its own
  // callbacks, so neither could tell when the last one ends.
  JavaFederateAmbassador(JavaFederateAmbassador const&) = delete;
  JavaFederateAmbassador& operator=(JavaFederateAmbassador const&) = delete;

  // Whether the Java object and a direct buffer with room were found.
  bool usable() const { return myJavaAmbassador != nullptr && myCapacity > 1; }

  // Frees the ambassador now, or when the callback running on it returns (a federate may resign, and join
  // anew, from inside a callback).
  static void release(JavaFederateAmbassador* ambassador);
  // Whether the calling thread is inside a callback of some federate ambassador of this class.
  static bool deliveringOnThisThread();

  // The overrides from here on follow one scheme: the parameters go into the buffer in their
  // order, except a logical time, which is passed as a Java object. The override keyword matters
  // here: a signature that differs from the base class fails to compile, where otherwise the RTI
  // would go on calling the base method.
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              rti1516::SynchronizationFailureReason reason) override;
  void announceSynchronizationPoint(std::wstring const& label,
                                    rti1516::VariableLengthData const& theUserSuppliedTag) override;
  void federationSynchronized(std::wstring const& label) override;
  // Two overloads, with and without a time, lead to two different Java methods, as Java method
  // identifiers are looked up one by one.
  void initiateFederateSave(std::wstring const& label) override;
  void initiateFederateSave(std::wstring const& label, rti1516::LogicalTime const& theTime) override;
  void federationSaved() override;
  void federationNotSaved(rti1516::SaveFailureReason reason) override;
  // Each pair joins a federate handle with its save status; the vector is written as one value.
  void federationSaveStatusResponse(rti1516::FederateHandleSaveStatusPairVector const& pairs) override;
  void requestFederationRestoreSucceeded(std::wstring const& label) override;
  void requestFederationRestoreFailed(std::wstring const& label) override;
  void federationRestoreBegun() override;
  void initiateFederateRestore(std::wstring const& label, rti1516::FederateHandle handle) override;
  void federationRestored() override;
  void federationNotRestored(rti1516::RestoreFailureReason reason) override;
  void federationRestoreStatusResponse(rti1516::FederateHandleRestoreStatusPairVector const& pairs) override;
  void startRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) override;
  void stopRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) override;
  void turnInteractionsOn(rti1516::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(rti1516::InteractionClassHandle theHandle) override;
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override;
  void objectInstanceNameReservationFailed(std::wstring const& name) override;
  void discoverObjectInstance(rti1516::ObjectInstanceHandle theObject, rti1516::ObjectClassHandle theObjectClass,
                              std::wstring const& name) override;
  // Six forms, told apart by what follows the transportation type: nothing, regions, or a time
  // with its received order and then regions, a retraction handle, or both. Their order here is
  // the order of the numbers on the Java methods.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType) override;
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType, rti1516::RegionHandleSet const& theRegions) override;
  // The first form with a time. It can be delivered only if theTime is the Java-backed class with
  // a Java object inside; otherwise a FederateInternalError is reported and the Java method is not
  // called.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                              rti1516::OrderType receivedOrder) override;
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                              rti1516::OrderType receivedOrder, rti1516::RegionHandleSet const& theRegions) override;
  // The retraction handle is the same type that requestRetraction delivers, so a federate can
  // match a later retraction with this message.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                              rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle) override;
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                              rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                              rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle,
                              rti1516::RegionHandleSet const& theRegions) override;
  // The same six forms as for reflectAttributeValues, in the same order, for an interaction and
  // its parameters.
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType) override;
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType, rti1516::RegionHandleSet const& theRegions) override;
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                          rti1516::OrderType receivedOrder) override;
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                          rti1516::OrderType receivedOrder, rti1516::RegionHandleSet const& theRegions) override;
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                          rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle) override;
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                          rti1516::TransportationType theType, rti1516::LogicalTime const& theTime,
                          rti1516::OrderType receivedOrder, rti1516::MessageRetractionHandle theHandle,
                          rti1516::RegionHandleSet const& theRegions) override;
  // Three forms: without a time, with time and received order, and with a retraction handle added.
  void removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                            rti1516::VariableLengthData const& theUserSuppliedTag,
                            rti1516::OrderType sentOrder) override;
  void removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                            rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                            rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder) override;
  void removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                            rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
                            rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                            rti1516::MessageRetractionHandle theHandle) override;
  void attributesInScope(rti1516::ObjectInstanceHandle theObject,
                         rti1516::AttributeHandleSet const& theAttributes) override;
  void attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                            rti1516::AttributeHandleSet const& theAttributes) override;
  void provideAttributeValueUpdate(rti1516::ObjectInstanceHandle theObject,
                                   rti1516::AttributeHandleSet const& theAttributes,
                                   rti1516::VariableLengthData const& theUserSuppliedTag) override;
  void turnUpdatesOnForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                      rti1516::AttributeHandleSet const& theAttributes) override;
  void turnUpdatesOffForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                       rti1516::AttributeHandleSet const& theAttributes) override;
  // The ownership callbacks pass the attributes as one set. The tag is there only in those forms
  // whose base method has it, so the values in the buffer differ from one callback to the next.
  void requestAttributeOwnershipAssumption(rti1516::ObjectInstanceHandle theObject,
                                           rti1516::AttributeHandleSet const& theAttributes,
                                           rti1516::VariableLengthData const& theUserSuppliedTag) override;
  void requestDivestitureConfirmation(rti1516::ObjectInstanceHandle theObject,
                                      rti1516::AttributeHandleSet const& theAttributes) override;
  void attributeOwnershipAcquisitionNotification(rti1516::ObjectInstanceHandle theObject,
                                                 rti1516::AttributeHandleSet const& theAttributes,
                                                 rti1516::VariableLengthData const& theUserSuppliedTag) override;
  void attributeOwnershipUnavailable(rti1516::ObjectInstanceHandle theObject,
                                     rti1516::AttributeHandleSet const& theAttributes) override;
  void requestAttributeOwnershipRelease(rti1516::ObjectInstanceHandle theObject,
                                        rti1516::AttributeHandleSet const& theAttributes,
                                        rti1516::VariableLengthData const& theUserSuppliedTag) override;
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516::ObjectInstanceHandle theObject,
                                                        rti1516::AttributeHandleSet const& theAttributes) override;
  // Unlike the callbacks above it, this one and the next two name a single attribute.
  void informAttributeOwnership(rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute,
                                rti1516::FederateHandle theOwner) override;
  void attributeIsNotOwned(rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute) override;
  void attributeIsOwnedByRTI(rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandle theAttribute) override;
  // In this callback and the two after it the time is the only content, so without a Java object
  // behind it there is nothing to deliver.
  void timeRegulationEnabled(rti1516::LogicalTime const& theTime) override;
  void timeConstrainedEnabled(rti1516::LogicalTime const& theTime) override;
  void timeAdvanceGrant(rti1516::LogicalTime const& theTime) override;
  void requestRetraction(rti1516::MessageRetractionHandle theHandle) override;

 private:
  // Defined in the source file, as only the deliver functions there use it. Being nested, it can
  // reach the private count and delete the ambassador.
  class Delivery;
  using MethodGetter = jmethodID (*)();
  // The last step of both deliver functions, after the values are written. A Java exception from
  // the method is turned into a C++ one here.
  void call(JNIEnv* env, char const* name, jmethodID method, jobject argument);
  // Writes the values, then calls the Java method (with the time's Java object).
  template <class... Values>
  void deliver(char const* name, MethodGetter method, Values const&... values);
  // Both templates are defined in the source file, so they can be used only there; being private,
  // they are not needed elsewhere. The time is a parameter of its own, so that it cannot slip in
  // among the buffer values.
  template <class... Values>
  void deliverTimed(char const* name, MethodGetter method, rti1516::LogicalTime const& time, Values const&... values);

  // A global reference, valid on any attached thread, or null when construction got no environment
  // or no object. Both deliver functions test it before they write anything.
  jobject myJavaAmbassador;
  // Size of the Java object's buffer, 0 until one is found. It is set before the encoder is made,
  // and usable() asks for more than 1.
  long myCapacity;
  // One encoder for all callbacks, writing straight into the buffer of the Java object. Each
  // callback uses it anew, so values must not be expected to outlast the callback that wrote them.
  std::unique_ptr<JniMessageEncoder> myEncoder;
  // Callbacks running now (twice their count) and, in the lowest bit, whether release came meanwhile: one
  // word, so that a callback costs two atomic steps and no lock.
  std::atomic<unsigned> myDeliveries;
};
