#include "com_qor_qorrti_jni_FederateAmbassador.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "com_qor_qorrti_jni_common.h"

namespace {

char const* const theMethodNames[] = {
#define JRTI13_NAME(name) #name,
    JRTI13_CALLBACKS(JRTI13_NAME)
#undef JRTI13_NAME
};

char const* const theClassName = "com/qor/qorrti/Rti13FederateAmbassador";

bool numbered(char const* name) {
  char const last = name[std::strlen(name) - 1];
  return last == '1' || last == '2' || last == '3';
}

}  // namespace

JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject federate)
    : myTimesAsDoubles(std::getenv("RTI_JAVA_TIME_CLASS") == nullptr ||
                       std::getenv("RTI_JAVA_TIME_INTERVAL_CLASS") == nullptr) {
  myFederate = env->NewGlobalRef(federate);
  char* start = nullptr;
  long capacity = 0;
  jclass own = federate != nullptr ? env->GetObjectClass(federate) : nullptr;
  jfieldID field = own != nullptr ? env->GetFieldID(own, "messageBuf", "Ljava/nio/ByteBuffer;") : nullptr;
  if (own != nullptr) env->DeleteLocalRef(own);
  bool const haveBuffer = !env->ExceptionCheck() && field != nullptr;
  if (haveBuffer) {
    jobject buffer = env->GetObjectField(federate, field);
    if (!env->ExceptionCheck() && buffer != nullptr) {
      start = static_cast<char*>(env->GetDirectBufferAddress(buffer));
      capacity = static_cast<long>(env->GetDirectBufferCapacity(buffer));
      env->DeleteLocalRef(buffer);
    }
  }
  myEncoder = std::make_unique<jbind13::JniMessageEncoder>(start, capacity);
  // A Java failure of the buffer's lookup stays pending for the join; nothing more is asked of Java.
  if (!haveBuffer) return;

  jclass cls = env->FindClass(theClassName);
  if (cls != nullptr && !env->ExceptionCheck()) myClass = static_cast<jclass>(env->NewGlobalRef(cls));
  if (cls != nullptr) env->DeleteLocalRef(cls);
  if (env->ExceptionCheck() || myClass == nullptr) {
    std::fprintf(stderr, "JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti_Rti13FederateAmbassador_Class \"%s\" in %s line %d\n",
                 theClassName, __FILE__, __LINE__);
    env->ExceptionDescribe();
    env->ExceptionClear();
    std::fflush(stderr);
    return;
  }
  for (int i = 0; i < methodCount; ++i) {
    myMethods[i] = env->GetMethodID(myClass, theMethodNames[i], "()V");
    if (env->ExceptionCheck() || myMethods[i] == nullptr) {
      myMethods[i] = nullptr;
      std::fprintf(stderr,
                   "%s com_qor_qorrti_Rti13FederateAmbassador_%s_Method com_qor_qorrti_Rti13FederateAmbassador_Class "
                   "in %s line %d\n",
                   numbered(theMethodNames[i]) ? "JNI_METHOD3_HLA_EXCEPTION" : "JNI_METHOD_HLA_EXCEPTION",
                   theMethodNames[i], __FILE__, __LINE__);
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
  }
  std::fflush(stderr);
}

JavaFederateAmbassador::~JavaFederateAmbassador() {
  if (myFederate == nullptr) return;
  JNIEnv* env = jrtiStoredEnvironment();
  if (env == nullptr) return;
  env->DeleteGlobalRef(myFederate);
  myFederate = nullptr;
  if (myClass != nullptr) env->DeleteGlobalRef(myClass);
  myClass = nullptr;
}

JNIEnv* JavaFederateAmbassador::enter() {
  JNIEnv* env = jrti_get_environment();
  if (env == nullptr) jrti_throw_fedamb_exception(RTI::FederateInternalError("can't find Java environment"));
  return env;
}

jbind13::JniMessageEncoder& JavaFederateAmbassador::encoder() {
  myEncoder->rewind();
  return *myEncoder;
}

namespace {
thread_local int theDeliveriesOnThread = 0;
}  // namespace

bool JavaFederateAmbassador::deliveringOnThisThread() { return theDeliveriesOnThread > 0; }

void JavaFederateAmbassador::call(JNIEnv* env, Method method, char const* callback) {
  if (myMethods[method] == nullptr || myFederate == nullptr) return;
  ++theDeliveriesOnThread;
  env->CallVoidMethod(myFederate, myMethods[method]);
  --theDeliveriesOnThread;
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  std::fprintf(stderr, "Error in %s\n", callback);
  std::fflush(stderr);
  env->ExceptionClear();
  struct Release {
    JNIEnv* env;
    jthrowable ref;
    ~Release() { env->DeleteLocalRef(ref); }
  } release{env, thrown};
  jrti_decode_exception(env, thrown, nullptr, static_cast<RTI::FederateInternalError*>(nullptr));
  jrti_decode_unknown_exception(env, thrown);
}

void JavaFederateAmbassador::writeTime(RTI::FedTime const& time) {
  if (myTimesAsDoubles)
    myEncoder->writeTimeDouble(time);
  else
    myEncoder->writeTime(time);
}

// The frame of every callback: the environment, the arguments written from the buffer's start, the call.
#define JRTI13_CALLBACK(method, callback, writes) \
  JNIEnv* env = enter();                          \
  if (env == nullptr) return;                     \
  {                                               \
    jbind13::JniMessageEncoder& out = encoder();  \
    (void)out;                                    \
    writes;                                       \
  }                                               \
  call(env, method, callback)

void JavaFederateAmbassador::synchronizationPointRegistrationSucceeded(char const* label) {
  JRTI13_CALLBACK(m_synchronizationPointRegistrationSucceeded, "synchronizationPointRegistrationSucceeded",
                  out.writeString(label));
}
void JavaFederateAmbassador::synchronizationPointRegistrationFailed(char const* label) {
  JRTI13_CALLBACK(m_synchronizationPointRegistrationFailed, "synchronizationPointRegistrationFailed",
                  out.writeString(label));
}
void JavaFederateAmbassador::announceSynchronizationPoint(char const* label, char const* tag) {
  JRTI13_CALLBACK(m_announceSynchronizationPoint, "announceSynchronizationPoint",
                  (out.writeString(label), out.writeTag(tag)));
}
void JavaFederateAmbassador::federationSynchronized(char const* label) {
  JRTI13_CALLBACK(m_federationSynchronized, "federationSynchronized", out.writeString(label));
}
void JavaFederateAmbassador::initiateFederateSave(char const* label) {
  JRTI13_CALLBACK(m_initiateFederateSave, "initiateFederateSave", out.writeString(label));
}
void JavaFederateAmbassador::federationSaved() {
  JNIEnv* env = enter();
  if (env != nullptr) call(env, m_federationSaved, "federationSaved");
}
void JavaFederateAmbassador::federationNotSaved() {
  JNIEnv* env = enter();
  if (env != nullptr) call(env, m_federationNotSaved, "federationNotSaved");
}
void JavaFederateAmbassador::requestFederationRestoreSucceeded(char const* label) {
  JRTI13_CALLBACK(m_requestFederationRestoreSucceeded, "requestFederationRestoreSucceeded", out.writeString(label));
}
void JavaFederateAmbassador::requestFederationRestoreFailed(char const* label, char const* reason) {
  JRTI13_CALLBACK(m_requestFederationRestoreFailed, "requestFederationRestoreFailed",
                  (out.writeString(label), out.writeString(reason)));
}
void JavaFederateAmbassador::federationRestoreBegun() {
  JNIEnv* env = enter();
  if (env != nullptr) call(env, m_federationRestoreBegun, "federationRestoreBegun");
}
void JavaFederateAmbassador::initiateFederateRestore(char const* label, RTI::FederateHandle handle) {
  JRTI13_CALLBACK(m_initiateFederateRestore, "initiateFederateRestore",
                  (out.writeString(label), out.writeInt(static_cast<int>(handle))));
}
void JavaFederateAmbassador::federationRestored() {
  JNIEnv* env = enter();
  if (env != nullptr) call(env, m_federationRestored, "federationRestored");
}
void JavaFederateAmbassador::federationNotRestored() {
  JNIEnv* env = enter();
  if (env != nullptr) call(env, m_federationNotRestored, "federationNotRestored");
}
void JavaFederateAmbassador::startRegistrationForObjectClass(RTI::ObjectClassHandle theClass) {
  JRTI13_CALLBACK(m_startRegistrationForObjectClass, "startRegistrationForObjectClass",
                  out.writeInt(static_cast<int>(theClass)));
}
void JavaFederateAmbassador::stopRegistrationForObjectClass(RTI::ObjectClassHandle theClass) {
  JRTI13_CALLBACK(m_stopRegistrationForObjectClass, "stopRegistrationForObjectClass",
                  out.writeInt(static_cast<int>(theClass)));
}
void JavaFederateAmbassador::turnInteractionsOn(RTI::InteractionClassHandle theHandle) {
  JRTI13_CALLBACK(m_turnInteractionsOn, "turnInteractionsOn", out.writeInt(static_cast<int>(theHandle)));
}
void JavaFederateAmbassador::turnInteractionsOff(RTI::InteractionClassHandle theHandle) {
  JRTI13_CALLBACK(m_turnInteractionsOff, "turnInteractionsOff", out.writeInt(static_cast<int>(theHandle)));
}
void JavaFederateAmbassador::discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass,
                                                    char const* theObjectName) {
  JRTI13_CALLBACK(m_discoverObjectInstance, "discoverObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theObjectClass)),
                   out.writeString(theObjectName)));
}
void JavaFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle theObject,
                                                    RTI::AttributeHandleValuePairSet const& theAttributes,
                                                    RTI::FedTime const& theTime, char const* theTag,
                                                    RTI::EventRetractionHandle theHandle) {
  JRTI13_CALLBACK(timed(m_reflectAttributeValues1, m_reflectAttributeValues2), "reflectAttributeValues",
                  (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleValuePairSet(theAttributes),
                   out.writeTag(theTag), out.writeEventRetractionHandle(theHandle), writeTime(theTime)));
}
void JavaFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle theObject,
                                                    RTI::AttributeHandleValuePairSet const& theAttributes,
                                                    char const* theTag) {
  JRTI13_CALLBACK(m_reflectAttributeValues3, "reflectAttributeValues",
                  (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleValuePairSet(theAttributes),
                   out.writeTag(theTag)));
}
void JavaFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                                RTI::ParameterHandleValuePairSet const& theParameters,
                                                RTI::FedTime const& theTime, char const* theTag,
                                                RTI::EventRetractionHandle theHandle) {
  JRTI13_CALLBACK(timed(m_receiveInteraction1, m_receiveInteraction2), "receiveInteraction",
                  (out.writeInt(static_cast<int>(theInteraction)), out.writeParameterHandleValuePairSet(theParameters),
                   out.writeTag(theTag), out.writeEventRetractionHandle(theHandle), writeTime(theTime)));
}
void JavaFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                                RTI::ParameterHandleValuePairSet const& theParameters,
                                                char const* theTag) {
  JRTI13_CALLBACK(m_receiveInteraction3, "receiveInteraction",
                  (out.writeInt(static_cast<int>(theInteraction)), out.writeParameterHandleValuePairSet(theParameters),
                   out.writeTag(theTag)));
}
void JavaFederateAmbassador::removeObjectInstance(RTI::ObjectHandle theObject, RTI::FedTime const& theTime,
                                                  char const* theTag, RTI::EventRetractionHandle theHandle) {
  JRTI13_CALLBACK(timed(m_removeObjectInstance1, m_removeObjectInstance2), "removeObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeTag(theTag),
                   out.writeEventRetractionHandle(theHandle), writeTime(theTime)));
}
void JavaFederateAmbassador::removeObjectInstance(RTI::ObjectHandle theObject, char const* theTag) {
  JRTI13_CALLBACK(m_removeObjectInstance3, "removeObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeTag(theTag)));
}

#define JRTI13_OBJECT_SET(callback)                                                                            \
  void JavaFederateAmbassador::callback(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theSet) { \
    JRTI13_CALLBACK(m_##callback, #callback,                                                                   \
                    (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleSet(theSet)));         \
  }
JRTI13_OBJECT_SET(attributesInScope)
JRTI13_OBJECT_SET(attributesOutOfScope)
JRTI13_OBJECT_SET(provideAttributeValueUpdate)
JRTI13_OBJECT_SET(turnUpdatesOnForObjectInstance)
JRTI13_OBJECT_SET(turnUpdatesOffForObjectInstance)
JRTI13_OBJECT_SET(attributeOwnershipDivestitureNotification)
JRTI13_OBJECT_SET(attributeOwnershipAcquisitionNotification)
JRTI13_OBJECT_SET(attributeOwnershipUnavailable)
JRTI13_OBJECT_SET(confirmAttributeOwnershipAcquisitionCancellation)
#undef JRTI13_OBJECT_SET

void JavaFederateAmbassador::requestAttributeOwnershipAssumption(RTI::ObjectHandle theObject,
                                                                 RTI::AttributeHandleSet const& offeredAttributes,
                                                                 char const* theTag) {
  JRTI13_CALLBACK(m_requestAttributeOwnershipAssumption, "requestAttributeOwnershipAssumption",
                  (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleSet(offeredAttributes),
                   out.writeTag(theTag)));
}
void JavaFederateAmbassador::requestAttributeOwnershipRelease(RTI::ObjectHandle theObject,
                                                              RTI::AttributeHandleSet const& candidateAttributes,
                                                              char const* theTag) {
  JRTI13_CALLBACK(m_requestAttributeOwnershipRelease, "requestAttributeOwnershipRelease",
                  (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleSet(candidateAttributes),
                   out.writeTag(theTag)));
}
void JavaFederateAmbassador::informAttributeOwnership(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute,
                                                      RTI::FederateHandle theOwner) {
  JRTI13_CALLBACK(m_informAttributeOwnership, "informAttributeOwnership",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theAttribute)),
                   out.writeInt(static_cast<int>(theOwner))));
}
void JavaFederateAmbassador::attributeIsNotOwned(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) {
  JRTI13_CALLBACK(m_attributeIsNotOwned, "attributeIsNotOwned",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theAttribute))));
}
void JavaFederateAmbassador::attributeOwnedByRTI(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) {
  JRTI13_CALLBACK(m_attributeOwnedByRTI, "attributeOwnedByRTI",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theAttribute))));
}
void JavaFederateAmbassador::timeRegulationEnabled(RTI::FedTime const& theFederateTime) {
  JRTI13_CALLBACK(timed(m_timeRegulationEnabled1, m_timeRegulationEnabled2), "timeRegulationEnabled",
                  writeTime(theFederateTime));
}
void JavaFederateAmbassador::timeConstrainedEnabled(RTI::FedTime const& theFederateTime) {
  JRTI13_CALLBACK(timed(m_timeConstrainedEnabled1, m_timeConstrainedEnabled2), "timeConstrainedEnabled",
                  writeTime(theFederateTime));
}
void JavaFederateAmbassador::timeAdvanceGrant(RTI::FedTime const& theTime) {
  JRTI13_CALLBACK(timed(m_timeAdvanceGrant1, m_timeAdvanceGrant2), "timeAdvanceGrant", writeTime(theTime));
}
void JavaFederateAmbassador::requestRetraction(RTI::EventRetractionHandle theHandle) {
  JRTI13_CALLBACK(m_requestRetraction, "requestRetraction", out.writeEventRetractionHandle(theHandle));
}
