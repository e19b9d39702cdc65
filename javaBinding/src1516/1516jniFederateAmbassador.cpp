/*
 * Turns each C++ callback of the RTI into one call of a Java method on the federate's ambassador
 * object. A callback goes to deliver or, when it carries a logical time, to deliverTimed, and both
 * take the same path: count the callback as running, get the thread's JNI environment, write the
 * values through the encoder, then run the Java method through call. The running count shares one
 * atomic word with a released flag, and that word decides who deletes the ambassador. A second,
 * per-thread count tells whether the calling thread is inside a callback.
 */
#include "1516jniFederateAmbassador.h"

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeImpl.h"
#include "jrtiCallbackFrame.h"

using rti1516::FederateInternalError;

namespace {

// Callbacks open on this thread, over all ambassadors of the class. It is a count and not a flag
// because one callback can begin inside another: with two nested the value is 2, and the end of
// the inner one leaves 1, so the thread still counts as delivering. Being thread_local, it needs
// no atomic steps.
thread_local int theDeliveriesOnThread = 0;

}  // namespace

// Beside the encoder, where a callback's values find them.
QOR_JRTI_VALUE_PUTS(rti1516)
QOR_JRTI_PUT(rti1516, SynchronizationFailureReason, writeSynchronizationFailureReason)
QOR_JRTI_PUT(rti1516, FederateHandleRestoreStatusPairVector, writeFederateHandleRestoreStatusPairVector)

bool JavaFederateAmbassador::deliveringOnThisThread() { return theDeliveriesOnThread > 0; }

// Counts a running callback; the last one to end after a release frees the ambassador.
class JavaFederateAmbassador::Delivery {
 public:
  // The ambassador must still be alive here: the count keeps it alive from this point on, but
  // cannot bring back one that release has already freed.
  explicit Delivery(JavaFederateAmbassador* ambassador) : myAmbassador(ambassador) {
    // Steps of 2 leave bit 0 to release. The acquire order keeps the callback's reads of the
    // members from moving ahead of the raised count.
    ambassador->myDeliveries.fetch_add(2, std::memory_order_acquire);
    ++theDeliveriesOnThread;
  }
  // Runs on a normal return and when an exception unwinds the callback, so the count is taken back
  // in both cases.
  ~Delivery() {
    // The thread's own count goes down first, so a delete below already runs with this callback
    // counted as ended. For the shared word, take two callbacks running and a release: the word is
    // 5, the first to end sees 5 and leaves 3, the second sees 3 and deletes. Without a release
    // the last one sees 2 and leaves 0.
    --theDeliveriesOnThread;
    // Released (bit 0) and this the last running callback: the one to free it.
    if (myAmbassador->myDeliveries.fetch_sub(2, std::memory_order_acq_rel) == 3) delete myAmbassador;
  }
  // A copy would take 2 off the word without having added it, and could so delete the ambassador
  // under a callback that still runs.
  Delivery(Delivery const&) = delete;
  Delivery& operator=(Delivery const&) = delete;

 private:
  // Kept valid by the 2 this object added to the word, up to the subtraction in the destructor.
  JavaFederateAmbassador* myAmbassador;
};

// A null environment or Java object is no error here: the reference stays null and the capacity 0,
// so usable() gives false.
JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject javaAmbassador)
    : myJavaAmbassador(nullptr), myCapacity(0), myDeliveries(0) {
  char* start = nullptr;
  if (env != nullptr && javaAmbassador != nullptr) {
    // The reference passed in may be a local one, which ends with the native call that received it
    // and belongs to one thread. Callbacks come later and perhaps on other threads, so a global
    // reference is needed; it also keeps the Java object from being collected until the destructor
    // deletes it.
    myJavaAmbassador = env->NewGlobalRef(javaAmbassador);
    // This call fills in myCapacity as well as giving the start of the buffer, so it has to come
    // before the encoder is made from the two.
    start = jrtiCallbackBuffer(env, myJavaAmbassador, myCapacity);
  }
  // Made on both paths, with a null start and capacity 0 when there is no Java object, so that
  // myEncoder points to an encoder after construction in either case.
  myEncoder.reset(new JniMessageEncoder(start, myCapacity));
}

JavaFederateAmbassador::~JavaFederateAmbassador() {
  // With no reference to delete there is no need for an environment, and asking for one could
  // attach this thread to the virtual machine for nothing.
  if (myJavaAmbassador == nullptr) return;
  // Without an environment the reference stays: it cannot be deleted from here. At level 2 the failed
  // attach is reported by a throw, which a destructor must not let out.
  JNIEnv* env = nullptr;
  // Destructors are noexcept by default, so an exception leaving this one would end the process
  // through std::terminate.
  try {
    env = jrti_get_environment(true);
  } catch (rti1516::Exception const&) {
    env = nullptr;
  }
  // JNI lets any attached thread delete a global reference, so the ambassador may end on another
  // thread than the one that made it.
  if (env != nullptr) env->DeleteGlobalRef(myJavaAmbassador);
  myJavaAmbassador = nullptr;
}

// Sets the released bit and looks at the word as it was before, in one atomic step. From inside a
// single callback the old word is 2: it becomes 3, nothing is freed here, and the end of that
// callback sees 3 and deletes. With nothing running the old word is 0 and the delete happens at
// once. Since both sides work on the same word, just one of them finds its deciding value. The
// caller must not use the pointer afterwards, nor let a new callback start on it.
void JavaFederateAmbassador::release(JavaFederateAmbassador* ambassador) {
  // A null pointer is accepted, so a caller may release an ambassador it never got to make.
  if (ambassador == nullptr) return;
  // No callback running: freed now; otherwise by the last one when it ends.
  if (ambassador->myDeliveries.fetch_or(1, std::memory_order_acq_rel) == 0) delete ambassador;
}

// Runs the Java method on values that are already in the buffer. The argument is the Java time
// object, or null for a callback without a time. The environment must be that of the calling
// thread and the Java reference must be set; deliver and deliverTimed test both before they come
// here.
void JavaFederateAmbassador::call(JNIEnv* env, char const* name, jmethodID method, jobject argument) {
  // The handler captures the environment by value, which is enough because it belongs to the
  // thread that makes this call.
  jrtiCallJavaCallback<FederateInternalError>(env, myJavaAmbassador, *myEncoder, myCapacity, name, method, argument,
                                              [env](jthrowable thrown) {
                                                // Tried first; if it throws for the Java exception
                                                // it was given, the fallback after it is not
                                                // reached.
                                                jrti_decode_exception<FederateInternalError>(
                                                    env, thrown, nullptr, static_cast<FederateInternalError*>(nullptr));
                                                // Takes whatever the first step let pass. It reports
                                                // any Java exception as FederateInternalError, so
                                                // the RTI does not meet a different exception type
                                                // for a Java class that nobody foresaw.
                                                jrti_decode_unknown_exception(env, thrown);
                                              });
}

// The path for callbacks without a logical time. The method comes as a getter and not as an
// identifier, so the cached identifier is read only when a delivery really takes place.
template <class... Values>
void JavaFederateAmbassador::deliver(char const* name, MethodGetter method, Values const&... values) {
  // This has to stay the first local variable. It is then destroyed last, on return as well as on
  // an exception, and its destructor may delete this very object; no member may be touched after
  // that.
  Delivery const running(this);
  // Asked for at each callback and not stored in the object, because a JNIEnv pointer is valid
  // only on its own thread and the RTI may call from different ones.
  JNIEnv* env = jrti_get_environment(true);
  // Tested before any value is written, so a callback that cannot be delivered leaves the buffer
  // as it was. The return ends the callback if the report comes back without throwing; the Java
  // federate then does not hear of it.
  if (env == nullptr || myJavaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  // The Java method finds its values in the buffer, so they must be written before it is called.
  putValues(*myEncoder, values...);
  call(env, name, method(), nullptr);
}

// The path for callbacks with a logical time. The time does not go through the buffer but as the
// Java method's argument, which is why callers name it apart from the values and ahead of them.
template <class... Values>
void JavaFederateAmbassador::deliverTimed(char const* name, MethodGetter method, rti1516::LogicalTime const& time,
                                          Values const&... values) {
  // First here too, so that the possible delete comes after all other work of the function.
  Delivery const running(this);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || myJavaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  // Only the Java-backed time class has a Java object to hand over. The pointer form of
  // dynamic_cast gives null for another class, where the reference form would throw std::bad_cast
  // past the exception reporting.
  auto const* value = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(&time);
  // Covers a time of another class and a Java-backed one with nothing inside. The null test must
  // stand first, since the second one uses the pointer. Without this check the Java method would
  // be called with a null time.
  if (value == nullptr || value->javaTimeImpl() == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"a logical time with no Java object behind it"));
    return;
  }
  // Comes after the test of the time, so a refused time leaves the buffer untouched. For a
  // callback such as timeAdvanceGrant the pack is empty and only the encoder is passed.
  putValues(*myEncoder, values...);
  // The Java object already behind the time is handed over; no new Java time is made here.
  call(env, name, method(), value->javaTimeImpl());
}

// ---- the callbacks ----

// The callback's name, for the reports, and the getter of its Java method.
#define QOR_CALLBACK(name) #name, &getcom_qor_qorrti1516_DtFederateAmbassador_##name##Method

// QOR_CALLBACK stands for two arguments, so deliver gets the name as text, the address of the
// cache getter, and then the label as the only value.
void JavaFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  deliver(QOR_CALLBACK(synchronizationPointRegistrationSucceeded), label);
}

// The reason is written by writeSynchronizationFailureReason, tied to its type by the QOR_JRTI_PUT
// line near the top.
void JavaFederateAmbassador::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                                    rti1516::SynchronizationFailureReason reason) {
  deliver(QOR_CALLBACK(synchronizationPointRegistrationFailed), label, reason);
}

void JavaFederateAmbassador::announceSynchronizationPoint(std::wstring const& label,
                                                          rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver(QOR_CALLBACK(announceSynchronizationPoint), label, theUserSuppliedTag);
}

void JavaFederateAmbassador::federationSynchronized(std::wstring const& label) {
  deliver(QOR_CALLBACK(federationSynchronized), label);
}

// The Java side has a numbered method for each overload: 1 is the save without a time, 2 the save
// at a time.
void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label) {
  deliver(QOR_CALLBACK(initiateFederateSave1), label);
}

// The time comes last in the RTI's signature but first for deliverTimed; only the label goes into
// the buffer.
void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label, rti1516::LogicalTime const& theTime) {
  deliverTimed(QOR_CALLBACK(initiateFederateSave2), theTime, label);
}

// No values at all: the method is called with an empty pack and a null argument.
void JavaFederateAmbassador::federationSaved() { deliver(QOR_CALLBACK(federationSaved)); }

void JavaFederateAmbassador::federationNotSaved(rti1516::SaveFailureReason reason) {
  deliver(QOR_CALLBACK(federationNotSaved), reason);
}

void JavaFederateAmbassador::federationSaveStatusResponse(rti1516::FederateHandleSaveStatusPairVector const& pairs) {
  deliver(QOR_CALLBACK(federationSaveStatusResponse), pairs);
}

void JavaFederateAmbassador::requestFederationRestoreSucceeded(std::wstring const& label) {
  deliver(QOR_CALLBACK(requestFederationRestoreSucceeded), label);
}

void JavaFederateAmbassador::requestFederationRestoreFailed(std::wstring const& label) {
  deliver(QOR_CALLBACK(requestFederationRestoreFailed), label);
}

void JavaFederateAmbassador::federationRestoreBegun() { deliver(QOR_CALLBACK(federationRestoreBegun)); }

void JavaFederateAmbassador::initiateFederateRestore(std::wstring const& label, rti1516::FederateHandle handle) {
  deliver(QOR_CALLBACK(initiateFederateRestore), label, handle);
}

void JavaFederateAmbassador::federationRestored() { deliver(QOR_CALLBACK(federationRestored)); }

void JavaFederateAmbassador::federationNotRestored(rti1516::RestoreFailureReason reason) {
  deliver(QOR_CALLBACK(federationNotRestored), reason);
}

// The vector of pairs has its own writer, writeFederateHandleRestoreStatusPairVector, also named
// near the top.
void JavaFederateAmbassador::federationRestoreStatusResponse(
    rti1516::FederateHandleRestoreStatusPairVector const& pairs) {
  deliver(QOR_CALLBACK(federationRestoreStatusResponse), pairs);
}

void JavaFederateAmbassador::startRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) {
  deliver(QOR_CALLBACK(startRegistrationForObjectClass), theClass);
}

void JavaFederateAmbassador::stopRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) {
  deliver(QOR_CALLBACK(stopRegistrationForObjectClass), theClass);
}

void JavaFederateAmbassador::turnInteractionsOn(rti1516::InteractionClassHandle theHandle) {
  deliver(QOR_CALLBACK(turnInteractionsOn), theHandle);
}

void JavaFederateAmbassador::turnInteractionsOff(rti1516::InteractionClassHandle theHandle) {
  deliver(QOR_CALLBACK(turnInteractionsOff), theHandle);
}

void JavaFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  deliver(QOR_CALLBACK(objectInstanceNameReservationSucceeded), name);
}

void JavaFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
  deliver(QOR_CALLBACK(objectInstanceNameReservationFailed), name);
}

// The values go in the order of the parameters: instance, class, name. The Java method has to take
// them out in that same order.
void JavaFederateAmbassador::discoverObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::ObjectClassHandle theObjectClass,
                                                    std::wstring const& name) {
  deliver(QOR_CALLBACK(discoverObjectInstance), theObject, theObjectClass, name);
}

// The digit picks the Java method: 1 is the plain form, 2 adds regions, 3 adds time and received
// order, 4 has these and regions, 5 these and a retraction handle, 6 these with both. All getters
// have the same type, so the compiler accepts a wrong digit; overload and number must be kept in
// step by hand.
void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType) {
  deliver(QOR_CALLBACK(reflectAttributeValues1), theObject, theValues, theUserSuppliedTag, sentOrder, theType);
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::RegionHandleSet const& theRegions) {
  deliver(QOR_CALLBACK(reflectAttributeValues2), theObject, theValues, theUserSuppliedTag, sentOrder, theType,
          theRegions);
}

// From here on the forms with a time use deliverTimed. The received order follows the
// transportation type directly in the buffer, because the time that stands between them in the
// signature is passed apart.
void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder) {
  deliverTimed(QOR_CALLBACK(reflectAttributeValues3), theTime, theObject, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder);
}

// Form 4 differs from form 5 only in its last parameter, regions here and a retraction handle
// there, so the type of that argument selects the overload.
void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder,
                                                    rti1516::RegionHandleSet const& theRegions) {
  deliverTimed(QOR_CALLBACK(reflectAttributeValues4), theTime, theObject, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theRegions);
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder,
                                                    rti1516::MessageRetractionHandle theHandle) {
  deliverTimed(QOR_CALLBACK(reflectAttributeValues5), theTime, theObject, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theHandle);
}

// The fullest form: of nine parameters eight go into the buffer, and the time goes as the Java
// argument.
void JavaFederateAmbassador::reflectAttributeValues(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theValues,
    rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
    rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
    rti1516::MessageRetractionHandle theHandle, rti1516::RegionHandleSet const& theRegions) {
  deliverTimed(QOR_CALLBACK(reflectAttributeValues6), theTime, theObject, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theHandle, theRegions);
}

// The numbers 1 to 6 mean the same as for reflectAttributeValues; the first value is an
// interaction class in place of an object instance, and the map holds parameters in place of
// attributes.
void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType) {
  deliver(QOR_CALLBACK(receiveInteraction1), theInteraction, theValues, theUserSuppliedTag, sentOrder, theType);
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliver(QOR_CALLBACK(receiveInteraction2), theInteraction, theValues, theUserSuppliedTag, sentOrder, theType,
          theRegions);
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder) {
  deliverTimed(QOR_CALLBACK(receiveInteraction3), theTime, theInteraction, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder);
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliverTimed(QOR_CALLBACK(receiveInteraction4), theTime, theInteraction, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theRegions);
}

// Carries the retraction handle without regions; the form with regions and no handle is number 4.
void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::MessageRetractionHandle theHandle) {
  deliverTimed(QOR_CALLBACK(receiveInteraction5), theTime, theInteraction, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theHandle);
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::MessageRetractionHandle theHandle,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliverTimed(QOR_CALLBACK(receiveInteraction6), theTime, theInteraction, theValues, theUserSuppliedTag, sentOrder,
               theType, receivedOrder, theHandle, theRegions);
}

// Three forms only, as a removal has neither regions nor a transportation type: 1 without a time,
// 2 with time and received order, 3 with a retraction handle as well.
void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder) {
  deliver(QOR_CALLBACK(removeObjectInstance1), theObject, theUserSuppliedTag, sentOrder);
}

void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime,
                                                  rti1516::OrderType receivedOrder) {
  deliverTimed(QOR_CALLBACK(removeObjectInstance2), theTime, theObject, theUserSuppliedTag, sentOrder, receivedOrder);
}

void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime,
                                                  rti1516::OrderType receivedOrder,
                                                  rti1516::MessageRetractionHandle theHandle) {
  deliverTimed(QOR_CALLBACK(removeObjectInstance3), theTime, theObject, theUserSuppliedTag, sentOrder, receivedOrder,
               theHandle);
}

// An instance handle followed by a set of attributes is the common shape of the callbacks on
// scope, updates and ownership; those with a user-supplied tag put it last.
void JavaFederateAmbassador::attributesInScope(rti1516::ObjectInstanceHandle theObject,
                                               rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(attributesInScope), theObject, theAttributes);
}

void JavaFederateAmbassador::attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(attributesOutOfScope), theObject, theAttributes);
}

void JavaFederateAmbassador::provideAttributeValueUpdate(rti1516::ObjectInstanceHandle theObject,
                                                         rti1516::AttributeHandleSet const& theAttributes,
                                                         rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver(QOR_CALLBACK(provideAttributeValueUpdate), theObject, theAttributes, theUserSuppliedTag);
}

void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                            rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(turnUpdatesOnForObjectInstance), theObject, theAttributes);
}

void JavaFederateAmbassador::turnUpdatesOffForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                             rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(turnUpdatesOffForObjectInstance), theObject, theAttributes);
}

void JavaFederateAmbassador::requestAttributeOwnershipAssumption(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes,
    rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver(QOR_CALLBACK(requestAttributeOwnershipAssumption), theObject, theAttributes, theUserSuppliedTag);
}

void JavaFederateAmbassador::requestDivestitureConfirmation(rti1516::ObjectInstanceHandle theObject,
                                                            rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(requestDivestitureConfirmation), theObject, theAttributes);
}

void JavaFederateAmbassador::attributeOwnershipAcquisitionNotification(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes,
    rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver(QOR_CALLBACK(attributeOwnershipAcquisitionNotification), theObject, theAttributes, theUserSuppliedTag);
}

void JavaFederateAmbassador::attributeOwnershipUnavailable(rti1516::ObjectInstanceHandle theObject,
                                                           rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(attributeOwnershipUnavailable), theObject, theAttributes);
}

void JavaFederateAmbassador::requestAttributeOwnershipRelease(rti1516::ObjectInstanceHandle theObject,
                                                              rti1516::AttributeHandleSet const& theAttributes,
                                                              rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver(QOR_CALLBACK(requestAttributeOwnershipRelease), theObject, theAttributes, theUserSuppliedTag);
}

void JavaFederateAmbassador::confirmAttributeOwnershipAcquisitionCancellation(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes) {
  deliver(QOR_CALLBACK(confirmAttributeOwnershipAcquisitionCancellation), theObject, theAttributes);
}

// Takes one attribute handle and not a set, so several attributes need a callback each.
void JavaFederateAmbassador::informAttributeOwnership(rti1516::ObjectInstanceHandle theObject,
                                                      rti1516::AttributeHandle theAttribute,
                                                      rti1516::FederateHandle theOwner) {
  deliver(QOR_CALLBACK(informAttributeOwnership), theObject, theAttribute, theOwner);
}

void JavaFederateAmbassador::attributeIsNotOwned(rti1516::ObjectInstanceHandle theObject,
                                                 rti1516::AttributeHandle theAttribute) {
  deliver(QOR_CALLBACK(attributeIsNotOwned), theObject, theAttribute);
}

void JavaFederateAmbassador::attributeIsOwnedByRTI(rti1516::ObjectInstanceHandle theObject,
                                                   rti1516::AttributeHandle theAttribute) {
  deliver(QOR_CALLBACK(attributeIsOwnedByRTI), theObject, theAttribute);
}

// The time is all this callback carries, so nothing is put into the buffer; the same holds for the
// next two.
void JavaFederateAmbassador::timeRegulationEnabled(rti1516::LogicalTime const& theTime) {
  deliverTimed(QOR_CALLBACK(timeRegulationEnabled), theTime);
}

void JavaFederateAmbassador::timeConstrainedEnabled(rti1516::LogicalTime const& theTime) {
  deliverTimed(QOR_CALLBACK(timeConstrainedEnabled), theTime);
}

void JavaFederateAmbassador::timeAdvanceGrant(rti1516::LogicalTime const& theTime) {
  deliverTimed(QOR_CALLBACK(timeAdvanceGrant), theTime);
}

// The handle alone is passed, without a time, so this goes through deliver.
void JavaFederateAmbassador::requestRetraction(rti1516::MessageRetractionHandle theHandle) {
  deliver(QOR_CALLBACK(requestRetraction), theHandle);
}
