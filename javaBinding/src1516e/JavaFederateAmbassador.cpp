/*
 * Carries RTI callbacks over to a Java ambassador object. An override hands its arguments to
 * deliver or deliverTimed, which write them to the encoder in the order given, and call then
 * starts the Java method. A logical time travels as a double, as a long or as a Java object,
 * depending on the two flags that setTimeFields sets. Encoder and buffer exist once per ambassador
 * and have no lock around them here, so deliveries must not encode at the same moment. A count of
 * running callbacks lets release be called in the middle of one, with the deletion put off until
 * the last has ended.
 */
#include "JavaFederateAmbassador.h"

#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeImpl.h"
#include "jrtiCallbackFrame.h"

using rti1516e::FederateInternalError;

namespace {

// Yields the address of a generated getter, not a method ID: the getter runs later, inside the
// delivery, once an environment is known to exist. The name is pasted in as a token, so a callback
// without a matching getter fails to compile.
#define JRTI_FEDAMB_METHOD(name) &getcom_qor_qorrti1516e_DtFederateAmbassador_##name##Method

}  // namespace

// Beside the encoder, where a callback's values find them.
QOR_JRTI_VALUE_PUTS(rti1516e)
QOR_JRTI_PUT(rti1516e, FederateHandleSet, writeFederateHandleSet)
QOR_JRTI_PUT(rti1516e, FederateRestoreStatusVector, writeFederateRestoreStatusVector)
QOR_JRTI_PUT(rti1516e, FederationExecutionInformationVector, writeFederationExecutionInformationVector)
QOR_JRTI_PUT(rti1516e, SupplementalReflectInfo, writeSupplementalReflectInfo)
QOR_JRTI_PUT(rti1516e, SupplementalReceiveInfo, writeSupplementalReceiveInfo)
QOR_JRTI_PUT(rti1516e, SupplementalRemoveInfo, writeSupplementalRemoveInfo)
QOR_JRTI_PUT(rti1516e, SynchronizationPointFailureReason, writeInt)
inline void putValue(JniMessageEncoder& encoder, std::set<std::wstring> const& value) { encoder.writeStringSet(value); }

// Counts a running callback; the last one to end after a release frees the ambassador.
class JavaFederateAmbassador::Delivery {
 public:
  // The count moves in steps of two because bit 0 is kept for the release mark. Two running
  // callbacks give 4, and a release in between makes it 5. The first to end finds 5 and leaves 3,
  // the second finds 3 and deletes. Without a release the last callback finds 2, so nothing is
  // freed.
  explicit Delivery(JavaFederateAmbassador* ambassador) : myAmbassador(ambassador) {
    ambassador->myDeliveries.fetch_add(2, std::memory_order_acquire);
  }
  ~Delivery() {
    // Released (bit 0) and this the last running callback: the one to free it.
    if (myAmbassador->myDeliveries.fetch_sub(2, std::memory_order_acq_rel) == 3) delete myAmbassador;
  }
  // A copy would subtract a second time for a single addition, and the ambassador could then be
  // freed while a callback still runs in it.
  Delivery(Delivery const&) = delete;
  Delivery& operator=(Delivery const&) = delete;

 private:
  // Must not be used after the destructor's subtraction unless that call is the one that deletes,
  // because another thread may free the ambassador from then on.
  JavaFederateAmbassador* myAmbassador;
};

// Sets up the Java side once for the ambassador's whole life. With a null environment or object,
// javaAmbassador stays null and the encoder is built over a null buffer with capacity 0. That
// encoder is never written to, since deliver and deliverTimed both test javaAmbassador before they
// encode.
JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject javaObject)
    : javaAmbassador(nullptr), floatTime(false), integerTime(false), myCapacity(0), myDeliveries(0) {
  char* start = nullptr;
  if (env != nullptr && javaObject != nullptr) {
    // A reference received as a native method's argument is valid only until that method returns,
    // and on that thread alone. Callbacks arrive later and perhaps on other threads, so a global
    // reference is needed.
    javaAmbassador = env->NewGlobalRef(javaObject);
    start = jrtiCallbackBuffer(env, javaAmbassador, myCapacity);
  }
  // Built last, because it takes both the buffer's start and myCapacity, which is handed to the
  // buffer call above.
  encoder.reset(new JniMessageEncoder(start, myCapacity));
}

// Reached through release or through the end of the last Delivery. The second path runs inside
// another destructor, so an exception escaping from here would end the process.
JavaFederateAmbassador::~JavaFederateAmbassador() {
  // No global reference was made, so there is no need to ask for an environment.
  if (javaAmbassador == nullptr) return;
  // Without an environment the reference stays: it cannot be deleted from here. At level 2 the failed
  // attach is reported by a throw, which a destructor must not let out.
  JNIEnv* env = nullptr;
  try {
    env = jrti_get_environment(true);
  } catch (rti1516e::Exception const&) {
    env = nullptr;
  }
  // Until this call the global reference keeps the Java ambassador from being garbage collected.
  if (env != nullptr) env->DeleteGlobalRef(javaAmbassador);
  javaAmbassador = nullptr;
}

// Ends the ambassador's life in place of a direct delete, which would pull it from under a running
// callback. The fetch_or returns the count from before the mark. With 0 nothing runs and the
// object is freed here. With 2 one callback runs, perhaps the very one whose Java code led to this
// call, and its Delivery then finds 3 and deletes. The caller must treat the pointer as gone
// afterwards and start no further callback on it.
void JavaFederateAmbassador::release(JavaFederateAmbassador* ambassador) {
  if (ambassador == nullptr) return;
  // No callback running: freed now; otherwise by the last one when it ends.
  if (ambassador->myDeliveries.fetch_or(1, std::memory_order_acq_rel) == 0) delete ambassador;
}

// Chooses the form in which deliverTimed sends times, so it has to run before the first timed
// callback of a federation. Both flags are assigned on each call, which clears an earlier choice.
// The names are compared exactly: "HLAfloat64Time" sets only the first flag, "HLAinteger64Time"
// only the second, and another name clears both, which selects the Java object form.
void JavaFederateAmbassador::setTimeFields(std::string const& timeImplementationName) {
  floatTime = timeImplementationName == "HLAfloat64Time";
  integerTime = timeImplementationName == "HLAinteger64Time";
}

// The one place where control passes to Java. The values must already be in the encoder, and the
// environment must be the calling thread's own. The argument is null except for a time in the Java
// object form.
void JavaFederateAmbassador::call(JNIEnv* env, char const* name, jmethodID method, jobject argument) {
  jrtiCallJavaCallback<FederateInternalError>(
      env, javaAmbassador, *encoder, myCapacity, name, method, argument, [env](jthrowable throwable) {
        // The null pointer carries nothing but its static type, FederateInternalError. If this
        // decoder returns instead of throwing, the throwable goes on to the general one below.
        jrti_decode_exception<FederateInternalError>(env, throwable, nullptr,
                                                     static_cast<FederateInternalError*>(nullptr));
        jrti_decode_unknown_exception(env, throwable);
      });
}

// Sends a callback without a logical time. The order of the values is the order in which they are
// written, so it is part of the agreement with the Java method that reads them. The static type of
// each value selects its putValue overload at compile time.
template <class... Values>
void JavaFederateAmbassador::deliver(char const* name, MethodGetter method, Values const&... values) {
  // Declared first so that it is destroyed last. Its end may delete this object, so no later step
  // may touch a member. Being a local, it also counts down on the early return and when an
  // exception passes through.
  Delivery const running(this);
  // An environment belongs to a single thread, so it is fetched for each delivery and not stored
  // in the ambassador.
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    // Needed for the case where the report comes back without throwing: the code below would use a
    // null environment or a null ambassador.
    return;
  }
  // Must come before the call, since Java finds the values in the buffer and gets no argument for
  // them.
  putValues(*encoder, values...);
  call(env, name, method(), nullptr);
}

// The float and integer forms write the time after the values, so they rewind even without values; the Java
// form, which passes the time's object, leaves the buffer of a callback without values as it is.
template <class... Values>
void JavaFederateAmbassador::deliverTimed(char const* name, TimeMethods const& methods,
                                          rti1516e::LogicalTime const& time, Values const&... values) {
  // Held for the whole delivery, so a release made while Java handles the timed callback waits for
  // it.
  Delivery const running(this);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  // A time of another implementation than the joined federation's is not read as one: its value would be
  // taken from memory of another layout.
  if (floatTime) {
    // The pointer form of dynamic_cast gives null on a mismatch, where the reference form would
    // throw std::bad_cast. The test comes before the rewind, so a refused time leaves the buffer
    // unchanged.
    auto const* value = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time);
    if (value == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time that is no HLAfloat64Time"));
      return;
    }
    // For a callback such as timeAdvanceGrant, which has no values, this alone puts the time at
    // the start of the buffer.
    encoder->rewind();
    putValues(*encoder, values...);
    // The time is written last whatever its place in the C++ signature, so the Java method has to
    // read it after all the values.
    encoder->writeDouble(value->getTime());
    // Only the getter of the chosen form is called; the other two stay untouched in this delivery.
    call(env, name, methods.floatTime(), nullptr);
  } else if (integerTime) {
    // An HLAfloat64Time arriving while integerTime is set ends here with a report. It is not
    // converted.
    auto const* value = dynamic_cast<rti1516e::HLAinteger64Time const*>(&time);
    if (value == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time that is no HLAinteger64Time"));
      return;
    }
    encoder->rewind();
    putValues(*encoder, values...);
    // The whole 64-bit range passes where long has 64 bits, as on 64-bit Linux.
    encoder->writeJLong(static_cast<long>(value->getTime()));
    call(env, name, methods.integerTime(), nullptr);
  } else {
    // Two cases are refused together: a time of another class, and one of this class whose Java
    // object is null. Without the second test Java would receive null as its time.
    auto const* value = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(&time);
    if (value == nullptr || value->javaTimeImpl() == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time with no Java object behind it"));
      return;
    }
    putValues(*encoder, values...);
    // The time goes along as the method's argument and never enters the buffer. The reference is
    // the one the time object holds, so that object has to stay alive during the call, which the
    // caller's const reference provides.
    call(env, name, methods.javaTime(), value->javaTimeImpl());
  }
}

// ---- the callbacks ----

// The callback's name, for the reports, and the getter of its Java method.
#define QOR_CALLBACK_NAME(name) #name
// Expands to two arguments of deliver. QOR_CALLBACK(federationSaved) gives the text
// "federationSaved" and the address of the getter whose name ends in federationSavedMethod. A
// number on the getter's name therefore shows up in reports too.
#define QOR_CALLBACK(name) QOR_CALLBACK_NAME(name), JRTI_FEDAMB_METHOD(name)
// A timed callback's name and the getters of its Java methods for a Java (j), a float (f) and an integer time (i).
#define QOR_TIMED_CALLBACK(name, j, f, i) \
  QOR_CALLBACK_NAME(name), { JRTI_FEDAMB_METHOD(j), JRTI_FEDAMB_METHOD(f), JRTI_FEDAMB_METHOD(i) }

// The pattern of the untimed callbacks: the macro fills the first two parameters of deliver, and
// the remaining arguments are the payload in the order Java reads it.
void JavaFederateAmbassador::connectionLost(std::wstring const& faultDescription) {
  deliver(QOR_CALLBACK(connectionLost), faultDescription);
}

void JavaFederateAmbassador::reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& infos) {
  deliver(QOR_CALLBACK(reportFederationExecutions), infos);
}

void JavaFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  deliver(QOR_CALLBACK(synchronizationPointRegistrationSucceeded), label);
}

// The reason follows the label as an int, through the writeInt overload declared near the top. Its
// numeric values are thus shared with the Java side.
void JavaFederateAmbassador::synchronizationPointRegistrationFailed(
    std::wstring const& label, rti1516e::SynchronizationPointFailureReason reason) {
  deliver(QOR_CALLBACK(synchronizationPointRegistrationFailed), label, reason);
}

void JavaFederateAmbassador::announceSynchronizationPoint(std::wstring const& label,
                                                          rti1516e::VariableLengthData const& tag) {
  deliver(QOR_CALLBACK(announceSynchronizationPoint), label, tag);
}

// The handle set has an overload of its own, writeFederateHandleSet, which is picked by its type.
void JavaFederateAmbassador::federationSynchronized(std::wstring const& label,
                                                    rti1516e::FederateHandleSet const& failed) {
  deliver(QOR_CALLBACK(federationSynchronized), label, failed);
}

void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label) {
  deliver(QOR_CALLBACK(initiateFederateSave), label);
}

// The overload with a time uses the getters numbered 2, 3 and 4 for the Java, float and integer
// forms, while the one without uses the unnumbered getter. In the float and integer forms the
// buffer holds the label and then the time.
void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) {
  deliverTimed(
      QOR_TIMED_CALLBACK(initiateFederateSave, initiateFederateSave2, initiateFederateSave3, initiateFederateSave4),
      time, label);
}

// The callbacks without arguments leave the buffer as it is.
void JavaFederateAmbassador::federationSaved() { deliver(QOR_CALLBACK(federationSaved)); }

void JavaFederateAmbassador::federationNotSaved(rti1516e::SaveFailureReason reason) {
  deliver(QOR_CALLBACK(federationNotSaved), reason);
}

void JavaFederateAmbassador::federationSaveStatusResponse(
    rti1516e::FederateHandleSaveStatusPairVector const& statuses) {
  deliver(QOR_CALLBACK(federationSaveStatusResponse), statuses);
}

void JavaFederateAmbassador::requestFederationRestoreSucceeded(std::wstring const& label) {
  deliver(QOR_CALLBACK(requestFederationRestoreSucceeded), label);
}

void JavaFederateAmbassador::requestFederationRestoreFailed(std::wstring const& label) {
  deliver(QOR_CALLBACK(requestFederationRestoreFailed), label);
}

void JavaFederateAmbassador::federationRestoreBegun() { deliver(QOR_CALLBACK(federationRestoreBegun)); }

// The label and the federate name are both strings, so the compiler would not notice if they were
// exchanged. Their order here has to stay as Java reads it.
void JavaFederateAmbassador::initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                                     rti1516e::FederateHandle handle) {
  deliver(QOR_CALLBACK(initiateFederateRestore), label, federateName, handle);
}

void JavaFederateAmbassador::federationRestored() { deliver(QOR_CALLBACK(federationRestored)); }

void JavaFederateAmbassador::federationNotRestored(rti1516e::RestoreFailureReason reason) {
  deliver(QOR_CALLBACK(federationNotRestored), reason);
}

void JavaFederateAmbassador::federationRestoreStatusResponse(rti1516e::FederateRestoreStatusVector const& statuses) {
  deliver(QOR_CALLBACK(federationRestoreStatusResponse), statuses);
}

void JavaFederateAmbassador::startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  deliver(QOR_CALLBACK(startRegistrationForObjectClass), theClass);
}

void JavaFederateAmbassador::stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  deliver(QOR_CALLBACK(stopRegistrationForObjectClass), theClass);
}

void JavaFederateAmbassador::turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) {
  deliver(QOR_CALLBACK(turnInteractionsOn), theHandle);
}

void JavaFederateAmbassador::turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) {
  deliver(QOR_CALLBACK(turnInteractionsOff), theHandle);
}

void JavaFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  deliver(QOR_CALLBACK(objectInstanceNameReservationSucceeded), name);
}

void JavaFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
  deliver(QOR_CALLBACK(objectInstanceNameReservationFailed), name);
}

// The names go through the string set overload above. A std::set holds no duplicates and is
// iterated in sorted order, so the order of the original request is not kept.
void JavaFederateAmbassador::multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) {
  deliver(QOR_CALLBACK(multipleObjectInstanceNameReservationSucceeded), names);
}

void JavaFederateAmbassador::multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) {
  deliver(QOR_CALLBACK(multipleObjectInstanceNameReservationFailed), names);
}

// The name is spelled out here because the getter carries a number: reports then say
// discoverObjectInstance for both overloads.
void JavaFederateAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::ObjectClassHandle objectClass, std::wstring const& name) {
  deliver("discoverObjectInstance", JRTI_FEDAMB_METHOD(discoverObjectInstance1), object, objectClass, name);
}

// Adds the producer as a fourth value, behind the three of the shorter overload, and so needs a
// Java method of its own.
void JavaFederateAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::ObjectClassHandle objectClass, std::wstring const& name,
                                                    rti1516e::FederateHandle producer) {
  deliver("discoverObjectInstance", JRTI_FEDAMB_METHOD(discoverObjectInstance2), object, objectClass, name, producer);
}

// The form without a time, which uses getter 1. The supplement is the last value, after the
// transportation type.
void JavaFederateAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::AttributeHandleValueMap const& values,
                                                    rti1516e::VariableLengthData const& tag,
                                                    rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
                                                    rti1516e::SupplementalReflectInfo info) {
  deliver("reflectAttributeValues", JRTI_FEDAMB_METHOD(reflectAttributeValues1), object, values, tag, sentOrder, type,
          info);
}

// The payload differs from the signature: the time is taken out, so receivedOrder directly follows
// the type. In the float form the buffer ends with receivedOrder, info and then the time.
void JavaFederateAmbassador::reflectAttributeValues(
    rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
    rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
    rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo info) {
  deliverTimed(QOR_TIMED_CALLBACK(reflectAttributeValues, reflectAttributeValues2, reflectAttributeValues3,
                                  reflectAttributeValues4),
               time, object, values, tag, sentOrder, type, receivedOrder, info);
}

// The retraction handle stands between receivedOrder and info, so a reader made for getters 2 to 4
// would take it for the supplement. That is why getters 5 to 7 are separate, again in the order
// Java, float, integer.
void JavaFederateAmbassador::reflectAttributeValues(
    rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
    rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
    rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
    rti1516e::SupplementalReflectInfo info) {
  deliverTimed(QOR_TIMED_CALLBACK(reflectAttributeValues, reflectAttributeValues5, reflectAttributeValues6,
                                  reflectAttributeValues7),
               time, object, values, tag, sentOrder, type, receivedOrder, retraction, info);
}

// Laid out like the untimed reflection, with the interaction class in place of the object and
// parameters in place of attributes.
void JavaFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                                rti1516e::ParameterHandleValueMap const& values,
                                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                                rti1516e::TransportationType type,
                                                rti1516e::SupplementalReceiveInfo info) {
  deliver("receiveInteraction", JRTI_FEDAMB_METHOD(receiveInteraction1), interaction, values, tag, sentOrder, type,
          info);
}

// Getters 2 to 4 serve a time without a retraction handle. The choice among the three is made in
// deliverTimed, not here.
void JavaFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                                rti1516e::ParameterHandleValueMap const& values,
                                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                                rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                                rti1516e::OrderType receivedOrder,
                                                rti1516e::SupplementalReceiveInfo info) {
  deliverTimed(QOR_TIMED_CALLBACK(receiveInteraction, receiveInteraction2, receiveInteraction3, receiveInteraction4),
               time, interaction, values, tag, sentOrder, type, receivedOrder, info);
}

// The three numbers must stay in the order Java, float, integer. If 6 and 7 were exchanged, the
// code would still compile, but a double would be sent to the method that expects a long.
void JavaFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                                rti1516e::ParameterHandleValueMap const& values,
                                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                                rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                                rti1516e::OrderType receivedOrder,
                                                rti1516e::MessageRetractionHandle retraction,
                                                rti1516e::SupplementalReceiveInfo info) {
  deliverTimed(QOR_TIMED_CALLBACK(receiveInteraction, receiveInteraction5, receiveInteraction6, receiveInteraction7),
               time, interaction, values, tag, sentOrder, type, receivedOrder, retraction, info);
}

// Shorter than a reflection: a removal has neither a value map nor a transportation type, so the
// sent order directly follows the tag.
void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliver("removeObjectInstance", JRTI_FEDAMB_METHOD(removeObjectInstance1), object, tag, sentOrder, info);
}

// The two order types stand side by side in the payload, sent before received, because the time
// between them is passed separately. They share one type, so an exchange would go unnoticed by the
// compiler.
void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliverTimed(
      QOR_TIMED_CALLBACK(removeObjectInstance, removeObjectInstance2, removeObjectInstance3, removeObjectInstance4),
      time, object, tag, sentOrder, receivedOrder, info);
}

// The payload is object, tag, sent order, received order, retraction and supplement, followed by
// the time in the float and integer forms.
void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder,
                                                  rti1516e::MessageRetractionHandle retraction,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliverTimed(
      QOR_TIMED_CALLBACK(removeObjectInstance, removeObjectInstance5, removeObjectInstance6, removeObjectInstance7),
      time, object, tag, sentOrder, receivedOrder, retraction, info);
}

void JavaFederateAmbassador::attributesInScope(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(attributesInScope), object, attributes);
}

void JavaFederateAmbassador::attributesOutOfScope(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(attributesOutOfScope), object, attributes);
}

// The tag comes after the attributes, as in the ownership callbacks below that carry one.
void JavaFederateAmbassador::provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                                         rti1516e::AttributeHandleSet const& attributes,
                                                         rti1516e::VariableLengthData const& tag) {
  deliver(QOR_CALLBACK(provideAttributeValueUpdate), object, attributes, tag);
}

// The macro turns the getter's name into the reported one, so a report about this overload says
// turnUpdatesOnForObjectInstance1.
void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(turnUpdatesOnForObjectInstance1), object, attributes);
}

// The Java method receives the designator too, after the attributes.
void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes,
                                                            std::wstring const& updateRateDesignator) {
  deliver(QOR_CALLBACK(turnUpdatesOnForObjectInstance2), object, attributes, updateRateDesignator);
}

void JavaFederateAmbassador::turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                             rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(turnUpdatesOffForObjectInstance), object, attributes);
}

// The attribute set arrives by value here, unlike in the neighbouring callbacks. deliver takes it
// by const reference, so it is not copied again on the way to the encoder.
void JavaFederateAmbassador::confirmAttributeTransportationTypeChange(rti1516e::ObjectInstanceHandle object,
                                                                      rti1516e::AttributeHandleSet attributes,
                                                                      rti1516e::TransportationType type) {
  deliver(QOR_CALLBACK(confirmAttributeTransportationTypeChange), object, attributes, type);
}

void JavaFederateAmbassador::reportAttributeTransportationType(rti1516e::ObjectInstanceHandle object,
                                                               rti1516e::AttributeHandle attribute,
                                                               rti1516e::TransportationType type) {
  deliver(QOR_CALLBACK(reportAttributeTransportationType), object, attribute, type);
}

void JavaFederateAmbassador::confirmInteractionTransportationTypeChange(rti1516e::InteractionClassHandle interaction,
                                                                        rti1516e::TransportationType type) {
  deliver(QOR_CALLBACK(confirmInteractionTransportationTypeChange), interaction, type);
}

// The federate comes first and the interaction class second, the reverse of what the method's name
// may suggest.
void JavaFederateAmbassador::reportInteractionTransportationType(rti1516e::FederateHandle federate,
                                                                 rti1516e::InteractionClassHandle interaction,
                                                                 rti1516e::TransportationType type) {
  deliver(QOR_CALLBACK(reportInteractionTransportationType), federate, interaction, type);
}

void JavaFederateAmbassador::requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                                                 rti1516e::AttributeHandleSet const& attributes,
                                                                 rti1516e::VariableLengthData const& tag) {
  deliver(QOR_CALLBACK(requestAttributeOwnershipAssumption), object, attributes, tag);
}

// Has no tag, unlike the assumption and release requests, so its payload ends with the attributes.
void JavaFederateAmbassador::requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(requestDivestitureConfirmation), object, attributes);
}

void JavaFederateAmbassador::attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                                       rti1516e::AttributeHandleSet const& attributes,
                                                                       rti1516e::VariableLengthData const& tag) {
  deliver(QOR_CALLBACK(attributeOwnershipAcquisitionNotification), object, attributes, tag);
}

void JavaFederateAmbassador::attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                                           rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(attributeOwnershipUnavailable), object, attributes);
}

void JavaFederateAmbassador::requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                                              rti1516e::AttributeHandleSet const& attributes,
                                                              rti1516e::VariableLengthData const& tag) {
  deliver(QOR_CALLBACK(requestAttributeOwnershipRelease), object, attributes, tag);
}

void JavaFederateAmbassador::confirmAttributeOwnershipAcquisitionCancellation(
    rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& attributes) {
  deliver(QOR_CALLBACK(confirmAttributeOwnershipAcquisitionCancellation), object, attributes);
}

// Takes a single attribute handle and not a set, so an answer about several attributes needs one
// callback for each.
void JavaFederateAmbassador::informAttributeOwnership(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandle attribute,
                                                      rti1516e::FederateHandle owner) {
  deliver(QOR_CALLBACK(informAttributeOwnership), object, attribute, owner);
}

// Sends the same two values as attributeIsOwnedByRTI. Only the Java method tells the two answers
// apart, so the getters must not be mixed up.
void JavaFederateAmbassador::attributeIsNotOwned(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandle attribute) {
  deliver(QOR_CALLBACK(attributeIsNotOwned), object, attribute);
}

void JavaFederateAmbassador::attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object,
                                                   rti1516e::AttributeHandle attribute) {
  deliver(QOR_CALLBACK(attributeIsOwnedByRTI), object, attribute);
}

// The time callbacks rewind only for the float and integer forms: the Java form writes nothing.
void JavaFederateAmbassador::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  // Numbering starts at 1 because there is no overload without a time: 1 is the Java form, 2 the
  // float form and 3 the integer form.
  deliverTimed(
      QOR_TIMED_CALLBACK(timeRegulationEnabled, timeRegulationEnabled1, timeRegulationEnabled2, timeRegulationEnabled3),
      time);
}

void JavaFederateAmbassador::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  deliverTimed(QOR_TIMED_CALLBACK(timeConstrainedEnabled, timeConstrainedEnabled1, timeConstrainedEnabled2,
                                  timeConstrainedEnabled3),
               time);
}

// With an HLAfloat64Time of 12.5 the buffer is rewound, receives the one double 12.5, and getter 2
// supplies the method. With a Java time nothing is written, and the object goes to the method of
// getter 1.
void JavaFederateAmbassador::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  deliverTimed(QOR_TIMED_CALLBACK(timeAdvanceGrant, timeAdvanceGrant1, timeAdvanceGrant2, timeAdvanceGrant3), time);
}

// Sends the handle alone. For Java to match it with an earlier message, it has to be encoded just
// as in the timed callbacks, which holds because the same overload is picked by its type.
void JavaFederateAmbassador::requestRetraction(rti1516e::MessageRetractionHandle retraction) {
  deliver(QOR_CALLBACK(requestRetraction), retraction);
}
