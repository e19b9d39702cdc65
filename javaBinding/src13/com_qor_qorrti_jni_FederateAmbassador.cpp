/*
 * Delivers each HLA 1.3 callback to a Java object by finding the thread's JNI environment, writing
 * the arguments into the object's direct buffer and calling a Java method that takes no
 * parameters. The constructor looks up the buffer, the class and the method identifiers once, and
 * the callbacks then only index that table. One encoder serves all the callbacks of an object and
 * starts over for each delivery with arguments, so Java has to read its arguments before the next
 * delivery overwrites them. The order of the writes in a callback is the order in which Java must
 * read them. An exception from the Java method is printed, cleared and passed to the shared
 * decoders, once the count of running deliveries is back down.
 */
#include "com_qor_qorrti_jni_FederateAmbassador.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "com_qor_qorrti_jni_common.h"

namespace {

// Stringified from the same list as the Method enum, so an index means the same method in both: 0
// is announceSynchronizationPoint and 1 is attributeIsNotOwned. The list may be reordered freely,
// but a name must match the Java method letter for letter.
char const* const theMethodNames[] = {
#define JRTI13_NAME(name) #name,
    JRTI13_CALLBACKS(JRTI13_NAME)
#undef JRTI13_NAME
};

// The slashed form that FindClass takes. The identifiers are looked up on this class and not on
// the federate's own, so the federate has to be an instance of it; a subclass's overrides are
// still reached, as CallVoidMethod dispatches virtually.
char const* const theClassName = "com/qor/qorrti/Rti13FederateAmbassador";

// Picks the wording of the lookup error only: timeAdvanceGrant2 counts as numbered,
// requestRetraction does not. The name must not be empty, since the index is its length minus one.
bool numbered(char const* name) {
  char const last = name[std::strlen(name) - 1];
  return last == '1' || last == '2' || last == '3';
}

}  // namespace

// Times go as doubles unless both variables are set: with one set and the other missing, the flag
// is still true. Only presence counts, so a variable set to an empty text is set.
JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject federate)
    : myTimesAsDoubles(std::getenv("RTI_JAVA_TIME_CLASS") == nullptr ||
                       std::getenv("RTI_JAVA_TIME_INTERVAL_CLASS") == nullptr) {
  // The reference passed in ends with the native call, while callbacks come later and on other
  // threads, so a global one is kept. For a null federate this stays null.
  myFederate = env->NewGlobalRef(federate);
  char* start = nullptr;
  long capacity = 0;
  jclass own = federate != nullptr ? env->GetObjectClass(federate) : nullptr;
  // GetFieldID also finds an inherited field, but the declared type has to be exactly
  // java.nio.ByteBuffer.
  jfieldID field = own != nullptr ? env->GetFieldID(own, "messageBuf", "Ljava/nio/ByteBuffer;") : nullptr;
  // DeleteLocalRef is among the few JNI functions allowed while an exception is pending, so it can
  // come before the check.
  if (own != nullptr) env->DeleteLocalRef(own);
  bool const haveBuffer = !env->ExceptionCheck() && field != nullptr;
  if (haveBuffer) {
    // The buffer is read once, here. A federate that assigned another buffer to the field later
    // would still have its arguments written to the memory found now.
    jobject buffer = env->GetObjectField(federate, field);
    if (!env->ExceptionCheck() && buffer != nullptr) {
      start = static_cast<char*>(env->GetDirectBufferAddress(buffer));
      capacity = static_cast<long>(env->GetDirectBufferCapacity(buffer));
      env->DeleteLocalRef(buffer);
    }
  }
  // Made even when no buffer was found, with a null start and a capacity of 0, so that encoder()
  // has an object to rewind in every constructed instance.
  myEncoder = std::make_unique<jbind13::JniMessageEncoder>(start, capacity);
  // A Java failure of the buffer's lookup stays pending for the join; nothing more is asked of Java.
  if (!haveBuffer) return;

  jclass cls = env->FindClass(theClassName);
  // The global reference keeps the class from being unloaded, which would make the method
  // identifiers below invalid.
  if (cls != nullptr && !env->ExceptionCheck()) myClass = static_cast<jclass>(env->NewGlobalRef(cls));
  if (cls != nullptr) env->DeleteLocalRef(cls);
  // Unlike a failed buffer lookup, a failure here is cleared: the object is complete, the join
  // goes on, and every entry of the method table stays null, so that call() delivers nothing.
  if (env->ExceptionCheck() || myClass == nullptr) {
    std::fprintf(stderr, "JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti_Rti13FederateAmbassador_Class \"%s\" in %s line %d\n",
                 theClassName, __FILE__, __LINE__);
    env->ExceptionDescribe();
    env->ExceptionClear();
    std::fflush(stderr);
    return;
  }
  // One missing method does not stop the lookup of the rest; only the callback that needs it is
  // dropped later.
  for (int i = 0; i < methodCount; ++i) {
    // One signature fits all, because the arguments travel in the buffer. The timed and untimed
    // forms therefore differ by the digit in their names, not by overloading.
    myMethods[i] = env->GetMethodID(myClass, theMethodNames[i], "()V");
    if (env->ExceptionCheck() || myMethods[i] == nullptr) {
      myMethods[i] = nullptr;
      std::fprintf(stderr,
                   "%s com_qor_qorrti_Rti13FederateAmbassador_%s_Method com_qor_qorrti_Rti13FederateAmbassador_Class "
                   "in %s line %d\n",
                   numbered(theMethodNames[i]) ? "JNI_METHOD3_HLA_EXCEPTION" : "JNI_METHOD_HLA_EXCEPTION",
                   theMethodNames[i], __FILE__, __LINE__);
      env->ExceptionDescribe();
      // Has to happen before the next round, as GetMethodID must not be called with an exception
      // pending.
      env->ExceptionClear();
    }
  }
  std::fflush(stderr);
}

// A thread without an environment of its own (an LRC thread, the one that frees a resigned federate) joins the
// running machine to release the references; with no machine the references stay and the line says why.
JavaFederateAmbassador::~JavaFederateAmbassador() {
  // For a null federate the constructor returned before the class lookup, so there is no class
  // reference to release either.
  if (myFederate == nullptr) return;
  JNIEnv* env = jrti_get_environment();
  if (env == nullptr) return;
  // A global reference may be deleted on any attached thread, not just the one that made it.
  env->DeleteGlobalRef(myFederate);
  myFederate = nullptr;
  if (myClass != nullptr) env->DeleteGlobalRef(myClass);
  myClass = nullptr;
}

// Callers test the result, since a report that returns instead of raising leaves them with a null
// environment.
JNIEnv* JavaFederateAmbassador::enter() {
  JNIEnv* env = jrti_get_environment();
  if (env == nullptr) jrti_throw_fedamb_exception(RTI::FederateInternalError("can't find Java environment"));
  return env;
}

// The reference is to the one shared encoder, so asking for it again discards what was written for
// the current callback.
jbind13::JniMessageEncoder& JavaFederateAmbassador::encoder() {
  myEncoder->rewind();
  return *myEncoder;
}

namespace {
// A count and not a flag, because a Java callback may lead to another delivery on the same thread:
// it goes 1, 2, 1, and the outer delivery still shows as running after the inner one returns.
thread_local int theDeliveriesOnThread = 0;
}  // namespace

// The resign and finalize natives ask this before they free anything that the delivery underneath
// them still uses.
bool JavaFederateAmbassador::deliveringOnThisThread() { return theDeliveriesOnThread > 0; }

void JavaFederateAmbassador::call(JNIEnv* env, Method method, char const* callback) {
  // A method that was not found makes the callback a silent no-op here; its absence was printed at
  // construction.
  if (myMethods[method] == nullptr || myFederate == nullptr) return;
  // CallVoidMethod returns normally even when Java throws, leaving the exception pending, so the
  // decrement is reached. It also precedes the decoding, where a C++ exception would otherwise
  // leave the count too high.
  ++theDeliveriesOnThread;
  env->CallVoidMethod(myFederate, myMethods[method]);
  --theDeliveriesOnThread;
  if (!env->ExceptionCheck()) return;
  // Fetched before the clear below, after which the exception could no longer be obtained.
  jthrowable thrown = env->ExceptionOccurred();
  std::fprintf(stderr, "Error in %s\n", callback);
  std::fflush(stderr);
  env->ExceptionClear();
  // Drops the local reference even when a decoder leaves by a C++ exception. On a thread that does
  // not return to Java, such references would otherwise pile up.
  struct Release {
    JNIEnv* env;
    jthrowable ref;
    ~Release() { env->DeleteLocalRef(ref); }
  } release{env, thrown};
  // The order matters: if this decoder raises, the one for unknown exceptions is not reached.
  jrti_decode_exception(env, thrown, nullptr, static_cast<RTI::FederateInternalError*>(nullptr));
  jrti_decode_unknown_exception(env, thrown);
}

// Has to agree with timed(): both read the same flag, so the method numbered 1 finds an encoded
// time and the one numbered 2 a double.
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

// The callbacks of one argument or none, by their kind: the frame over the argument's writer.
#define JRTI13_BARE(callback)                               \
  void JavaFederateAmbassador::callback() {                 \
    JNIEnv* env = enter();                                  \
    if (env != nullptr) call(env, m_##callback, #callback); \
  }
// The identifier and the text of the error report come from the same word, so they cannot drift
// apart. A callback missing from the header's list has no identifier and does not compile.
#define JRTI13_LABEL(callback)                                        \
  void JavaFederateAmbassador::callback(char const* label) {          \
    JRTI13_CALLBACK(m_##callback, #callback, out.writeString(label)); \
  }
// Handles are written as int, so a value above 2147483647 would not come through unchanged.
#define JRTI13_HANDLE(callback, Handle)                                               \
  void JavaFederateAmbassador::callback(Handle handle) {                              \
    JRTI13_CALLBACK(m_##callback, #callback, out.writeInt(static_cast<int>(handle))); \
  }
JRTI13_LABEL(synchronizationPointRegistrationSucceeded)
JRTI13_LABEL(synchronizationPointRegistrationFailed)
JRTI13_LABEL(federationSynchronized)
JRTI13_LABEL(initiateFederateSave)
JRTI13_LABEL(requestFederationRestoreSucceeded)
JRTI13_BARE(federationSaved)
JRTI13_BARE(federationNotSaved)
JRTI13_BARE(federationRestoreBegun)
JRTI13_BARE(federationRestored)
JRTI13_BARE(federationNotRestored)
JRTI13_HANDLE(startRegistrationForObjectClass, RTI::ObjectClassHandle)
JRTI13_HANDLE(stopRegistrationForObjectClass, RTI::ObjectClassHandle)
JRTI13_HANDLE(turnInteractionsOn, RTI::InteractionClassHandle)
JRTI13_HANDLE(turnInteractionsOff, RTI::InteractionClassHandle)
#undef JRTI13_BARE
#undef JRTI13_LABEL
#undef JRTI13_HANDLE

void JavaFederateAmbassador::announceSynchronizationPoint(char const* label, char const* tag) {
  // The outer parentheses make the writes a single macro argument, and the comma operator runs
  // them left to right: the label, then the tag.
  JRTI13_CALLBACK(m_announceSynchronizationPoint, "announceSynchronizationPoint",
                  (out.writeString(label), out.writeTag(tag)));
}
void JavaFederateAmbassador::requestFederationRestoreFailed(char const* label, char const* reason) {
  JRTI13_CALLBACK(m_requestFederationRestoreFailed, "requestFederationRestoreFailed",
                  (out.writeString(label), out.writeString(reason)));
}
void JavaFederateAmbassador::initiateFederateRestore(char const* label, RTI::FederateHandle handle) {
  JRTI13_CALLBACK(m_initiateFederateRestore, "initiateFederateRestore",
                  (out.writeString(label), out.writeInt(static_cast<int>(handle))));
}
void JavaFederateAmbassador::discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass,
                                                    char const* theObjectName) {
  // Both handles are plain integers, so swapping them would compile and only show as wrong values
  // in Java.
  JRTI13_CALLBACK(m_discoverObjectInstance, "discoverObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theObjectClass)),
                   out.writeString(theObjectName)));
}

// The timed and untimed forms of a reflection or a receipt: the handle, its values and the tag, the timed form
// with its retraction handle and time.
#define JRTI13_VALUES(callback, Handle, Values, writeValues)                                                  \
  void JavaFederateAmbassador::callback(Handle handle, Values const& values, RTI::FedTime const& theTime,     \
                                        char const* theTag, RTI::EventRetractionHandle theHandle) {           \
    JRTI13_CALLBACK(timed(m_##callback##1, m_##callback##2), #callback,                                       \
                    (out.writeInt(static_cast<int>(handle)), out.writeValues(values), out.writeTag(theTag),   \
                     out.writeEventRetractionHandle(theHandle), writeTime(theTime)));                         \
  }                                                                                                           \
  void JavaFederateAmbassador::callback(Handle handle, Values const& values, char const* theTag) {            \
    JRTI13_CALLBACK(m_##callback##3, #callback,                                                               \
                    (out.writeInt(static_cast<int>(handle)), out.writeValues(values), out.writeTag(theTag))); \
  }
// Defines two overloads: the timed one calls reflectAttributeValues1 or 2, the untimed one
// reflectAttributeValues3. All begin with the handle, the values and the tag; the timed ones add
// the retraction handle and the time.
JRTI13_VALUES(reflectAttributeValues, RTI::ObjectHandle, RTI::AttributeHandleValuePairSet,
              writeAttributeHandleValuePairSet)
JRTI13_VALUES(receiveInteraction, RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet,
              writeParameterHandleValuePairSet)
#undef JRTI13_VALUES

void JavaFederateAmbassador::removeObjectInstance(RTI::ObjectHandle theObject, RTI::FedTime const& theTime,
                                                  char const* theTag, RTI::EventRetractionHandle theHandle) {
  // The time comes last, so everything before it is laid out alike in forms 1 and 2.
  JRTI13_CALLBACK(timed(m_removeObjectInstance1, m_removeObjectInstance2), "removeObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeTag(theTag),
                   out.writeEventRetractionHandle(theHandle), writeTime(theTime)));
}
void JavaFederateAmbassador::removeObjectInstance(RTI::ObjectHandle theObject, char const* theTag) {
  JRTI13_CALLBACK(m_removeObjectInstance3, "removeObjectInstance",
                  (out.writeInt(static_cast<int>(theObject)), out.writeTag(theTag)));
}

// The object's handle comes first, then the set.
#define JRTI13_OBJECT_SET(callback)                                                                           \
  void JavaFederateAmbassador::callback(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theSet) { \
    JRTI13_CALLBACK(m_##callback, #callback,                                                                  \
                    (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleSet(theSet)));        \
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

// The ownership requests of an object's attributes, with a tag.
#define JRTI13_TAGGED_SET(callback)                                                                              \
  void JavaFederateAmbassador::callback(RTI::ObjectHandle theObject, RTI::AttributeHandleSet const& theSet,      \
                                        char const* theTag) {                                                    \
    JRTI13_CALLBACK(                                                                                             \
        m_##callback, #callback,                                                                                 \
        (out.writeInt(static_cast<int>(theObject)), out.writeAttributeHandleSet(theSet), out.writeTag(theTag))); \
  }
JRTI13_TAGGED_SET(requestAttributeOwnershipAssumption)
JRTI13_TAGGED_SET(requestAttributeOwnershipRelease)
#undef JRTI13_TAGGED_SET

void JavaFederateAmbassador::informAttributeOwnership(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute,
                                                      RTI::FederateHandle theOwner) {
  JRTI13_CALLBACK(m_informAttributeOwnership, "informAttributeOwnership",
                  (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theAttribute)),
                   out.writeInt(static_cast<int>(theOwner))));
}

// An object's attribute, and a time in its timed forms.
#define JRTI13_OBJECT_ATTRIBUTE(callback)                                                                       \
  void JavaFederateAmbassador::callback(RTI::ObjectHandle theObject, RTI::AttributeHandle theAttribute) {       \
    JRTI13_CALLBACK(m_##callback, #callback,                                                                    \
                    (out.writeInt(static_cast<int>(theObject)), out.writeInt(static_cast<int>(theAttribute)))); \
  }
// Writes through writeTime and not through the frame's own encoder variable; both are the same
// encoder, which the frame has just rewound.
#define JRTI13_TIME(callback)                                                                \
  void JavaFederateAmbassador::callback(RTI::FedTime const& theTime) {                       \
    JRTI13_CALLBACK(timed(m_##callback##1, m_##callback##2), #callback, writeTime(theTime)); \
  }
JRTI13_OBJECT_ATTRIBUTE(attributeIsNotOwned)
JRTI13_OBJECT_ATTRIBUTE(attributeOwnedByRTI)
JRTI13_TIME(timeRegulationEnabled)
JRTI13_TIME(timeConstrainedEnabled)
JRTI13_TIME(timeAdvanceGrant)
#undef JRTI13_OBJECT_ATTRIBUTE
#undef JRTI13_TIME

void JavaFederateAmbassador::requestRetraction(RTI::EventRetractionHandle theHandle) {
  JRTI13_CALLBACK(m_requestRetraction, "requestRetraction", out.writeEventRetractionHandle(theHandle));
}
