/*
 * Builds on a single list of Java method names, which becomes an enum here and a table of strings
 * in the implementation, so that one number selects both a name and its looked-up identifier. The
 * public overrides are entered by the RTI, and those with arguments use the private helpers in a
 * fixed order: enter, encoder, the writes, call. An instance serves one Java federate, and its
 * encoder is shared by the callbacks without a lock here. It must outlive any delivery that is
 * still inside it.
 */
#pragma once

// The C++ federate ambassador that carries HLA 1.3 callbacks to a Java federate: each callback writes its
// arguments into the Java federate ambassador's own buffer and calls its argument-less Java method; a Java
// exception thrown there comes back as RTI::FederateInternalError under RTI_JAVA_FEDAMB_EXCEPTION_LEVEL.

#include <RTI.hh>
#include <jni.h>

#include <memory>

#include "13jniMessageEncoder.h"

// The Java methods, in the order of their identifiers.
#define JRTI13_CALLBACKS(X)                                                                             \
  X(announceSynchronizationPoint) X(attributeIsNotOwned) X(attributeOwnedByRTI)                         \
  X(attributeOwnershipAcquisitionNotification) X(attributeOwnershipDivestitureNotification)             \
  X(attributeOwnershipUnavailable) X(attributesInScope) X(attributesOutOfScope)                         \
  X(confirmAttributeOwnershipAcquisitionCancellation) X(discoverObjectInstance) X(federationNotRestored) \
  X(federationNotSaved) X(federationRestoreBegun) X(federationRestored) X(federationSaved)              \
  X(federationSynchronized) X(informAttributeOwnership) X(initiateFederateRestore)                      \
  X(initiateFederateSave) X(provideAttributeValueUpdate) X(receiveInteraction1) X(receiveInteraction2)  \
  X(receiveInteraction3) X(reflectAttributeValues1) X(reflectAttributeValues2) X(reflectAttributeValues3) \
  X(removeObjectInstance1) X(removeObjectInstance2) X(removeObjectInstance3)                            \
  X(requestAttributeOwnershipAssumption) X(requestAttributeOwnershipRelease)                            \
  X(requestFederationRestoreFailed) X(requestFederationRestoreSucceeded) X(requestRetraction)           \
  X(startRegistrationForObjectClass) X(stopRegistrationForObjectClass)                                  \
  X(synchronizationPointRegistrationFailed) X(synchronizationPointRegistrationSucceeded)                \
  X(timeAdvanceGrant1) X(timeAdvanceGrant2) X(timeConstrainedEnabled1) X(timeConstrainedEnabled2)       \
  X(timeRegulationEnabled1) X(timeRegulationEnabled2) X(turnInteractionsOff) X(turnInteractionsOn)      \
  X(turnUpdatesOffForObjectInstance) X(turnUpdatesOnForObjectInstance)

// The join native creates it and keeps its address in a field of the Java ambassador; the resign
// native takes it out again. When the resignation comes from inside a callback, the deletion is
// put off, because call() still has to return through this object.
class __attribute__((visibility("default"))) JavaFederateAmbassador : public RTI::FederateAmbassador {
 public:
  // Leaves a Java exception pending when the object has no direct "messageBuf"; raises no C++ exception.
  JavaFederateAmbassador(JNIEnv* env, jobject federate);
  // May run on another thread than the constructor did. Without a Java environment it releases
  // nothing.
  ~JavaFederateAmbassador() override;
  // A copy would hold the same global references, and both destructors would release them.
  JavaFederateAmbassador(JavaFederateAmbassador const&) = delete;
  JavaFederateAmbassador& operator=(JavaFederateAmbassador const&) = delete;
  // Whether the calling thread is inside the Java method of a callback.
  static bool deliveringOnThisThread();

  // The pointers and references that the callbacks receive are used only until the arguments are
  // in the buffer; none is kept after the return.
  void synchronizationPointRegistrationSucceeded(char const* label) override;
  void synchronizationPointRegistrationFailed(char const* label) override;
  void announceSynchronizationPoint(char const* label, char const* tag) override;
  void federationSynchronized(char const* label) override;
  void initiateFederateSave(char const* label) override;
  // Writes nothing and does not rewind, so the buffer still holds the arguments of an earlier
  // callback and the Java method must not read it.
  void federationSaved() override;
  void federationNotSaved() override;
  void requestFederationRestoreSucceeded(char const* label) override;
  void requestFederationRestoreFailed(char const* label, char const* reason) override;
  void federationRestoreBegun() override;
  // Java reads the label first, then the handle as an int.
  void initiateFederateRestore(char const* label, RTI::FederateHandle handle) override;
  void federationRestored() override;
  void federationNotRestored() override;
  void startRegistrationForObjectClass(RTI::ObjectClassHandle theClass) override;
  void stopRegistrationForObjectClass(RTI::ObjectClassHandle theClass) override;
  void turnInteractionsOn(RTI::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(RTI::InteractionClassHandle theHandle) override;
  void discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass,
                              char const* theObjectName) override;
  // The buffer does not follow the parameter order: it holds the object, the values, the tag, the
  // retraction handle and, last, the time. With doubles in use, reflectAttributeValues2 is called,
  // otherwise reflectAttributeValues1.
  void reflectAttributeValues(RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes,
                              RTI::FedTime const& theTime, char const* theTag,
                              RTI::EventRetractionHandle theHandle) override;
  // Calls the Java method numbered 3, with neither a retraction handle nor a time in the buffer.
  void reflectAttributeValues(RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes,
                              char const* theTag) override;
  // Laid out like the timed reflection, with the interaction class in the object's place.
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValuePairSet const& theParameters, RTI::FedTime const& theTime,
                          char const* theTag, RTI::EventRetractionHandle theHandle) override;
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValuePairSet const& theParameters, char const* theTag) override;
  // Here too the tag and the retraction handle come before the time in the buffer.
  void removeObjectInstance(RTI::ObjectHandle theObject, RTI::FedTime const& theTime, char const* theTag,
                            RTI::EventRetractionHandle theHandle) override;
  void removeObjectInstance(RTI::ObjectHandle theObject, char const* theTag) override;
  void attributesInScope(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) override;
  void attributesOutOfScope(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) override;
  void provideAttributeValueUpdate(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) override;
  void turnUpdatesOnForObjectInstance(RTI::ObjectHandle theObject,
                                      RTI::AttributeHandleSet const& theAttributes) override;
  void turnUpdatesOffForObjectInstance(RTI::ObjectHandle theObject,
                                       RTI::AttributeHandleSet const& theAttributes) override;
  // The tag follows the set; the set callbacks without a tag end after the set.
  void requestAttributeOwnershipAssumption(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& offeredAttributes,
                                           char const* theTag) override;
  void attributeOwnershipDivestitureNotification(RTI::ObjectHandle theObject,
                                                 RTI::AttributeHandleSet const& releasedAttributes) override;
  void attributeOwnershipAcquisitionNotification(RTI::ObjectHandle theObject,
                                                 RTI::AttributeHandleSet const& securedAttributes) override;
  void attributeOwnershipUnavailable(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theAttributes) override;
  void requestAttributeOwnershipRelease(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& candidateAttributes,
                                        char const* theTag) override;
  void confirmAttributeOwnershipAcquisitionCancellation(RTI::ObjectHandle theObject,
                                                        RTI::AttributeHandleSet const& theAttributes) override;
  // Three ints in the order of the parameters, with the owner last.
  void informAttributeOwnership(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute,
                                RTI::FederateHandle theOwner) override;
  void attributeIsNotOwned(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) override;
  void attributeOwnedByRTI(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) override;
  // The time is the only argument. Its form decides the Java method: timeRegulationEnabled1 for an
  // encoded time, timeRegulationEnabled2 for a double.
  void timeRegulationEnabled(RTI::FedTime const& theFederateTime) override;
  void timeConstrainedEnabled(RTI::FedTime const& theFederateTime) override;
  void timeAdvanceGrant(RTI::FedTime const& theTime) override;
  void requestRetraction(RTI::EventRetractionHandle theHandle) override;

 private:
  // The prefix keeps the enumerators apart from the member functions of the same names, such as
  // requestRetraction. As the values start at 0 and have no gaps, methodCount, being last, equals
  // the length of the list and sizes the table.
  enum Method {
#define JRTI13_ENUM(name) m_##name,
    JRTI13_CALLBACKS(JRTI13_ENUM)
#undef JRTI13_ENUM
        methodCount
  };
  // The thread's environment, or null after the missing-environment report.
  JNIEnv* enter();
  // The encoder rewound to the buffer's start.
  jbind13::JniMessageEncoder& encoder();
  // Calls the Java method and reports a Java exception it leaves under the callback's C++ name.
  void call(JNIEnv* env, Method method, char const* callback);
  // Needs a buffer already rewound by encoder(), and appends after whatever was written since.
  void writeTime(RTI::FedTime const& time);
  // The method of a timed callback: numbered 2 for doubles, 1 for encoded times.
  Method timed(Method encoded, Method asDouble) const { return myTimesAsDoubles ? asDouble : encoded; }

  // A global reference owned by this object. While it is null, call() does nothing.
  jobject myFederate = nullptr;
  // Fixed at construction, so a later change of the environment variables has no effect on a
  // joined federate.
  bool myTimesAsDoubles;
  // Set on every path through the constructor, so the callbacks use it without a null check.
  std::unique_ptr<jbind13::JniMessageEncoder> myEncoder;
  // Global as well; it is never called through, but it keeps the identifiers below valid.
  jclass myClass = nullptr;
  // Starts out all null, so a constructor that returns early leaves no stray identifier for call()
  // to use.
  jmethodID myMethods[methodCount] = {};
};
