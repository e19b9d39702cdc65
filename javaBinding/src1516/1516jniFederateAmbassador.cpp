#include "1516jniFederateAmbassador.h"

#include <cstdio>

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeImpl.h"

using rti1516::FederateInternalError;

namespace {

// The local references of a failed callback's report go with this frame: a thread of the LRC that delivers
// callbacks for ever never returns to Java to free them. A callback that succeeds makes none.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : myEnv(env), myPushed(env->PushLocalFrame(8) == 0) {}
  ~LocalFrame() {
    if (myPushed) myEnv->PopLocalFrame(nullptr);
  }
  LocalFrame(LocalFrame const&) = delete;
  LocalFrame& operator=(LocalFrame const&) = delete;

 private:
  JNIEnv* myEnv;
  bool myPushed;
};

}  // namespace

namespace {
thread_local int theDeliveriesOnThread = 0;
}  // namespace

bool JavaFederateAmbassador::deliveringOnThisThread() { return theDeliveriesOnThread > 0; }

// Counts a running callback; the last one to end after a release frees the ambassador.
class JavaFederateAmbassador::Delivery {
 public:
  explicit Delivery(JavaFederateAmbassador* ambassador) : myAmbassador(ambassador) {
    ambassador->myDeliveries.fetch_add(2, std::memory_order_acquire);
    ++theDeliveriesOnThread;
  }
  ~Delivery() {
    --theDeliveriesOnThread;
    // Released (bit 0) and this the last running callback: the one to free it.
    if (myAmbassador->myDeliveries.fetch_sub(2, std::memory_order_acq_rel) == 3) delete myAmbassador;
  }
  Delivery(Delivery const&) = delete;
  Delivery& operator=(Delivery const&) = delete;

 private:
  JavaFederateAmbassador* myAmbassador;
};

JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject javaAmbassador)
    : myJavaAmbassador(nullptr), myCapacity(0), myDeliveries(0) {
  char* start = nullptr;
  if (env != nullptr && javaAmbassador != nullptr) {
    myJavaAmbassador = env->NewGlobalRef(javaAmbassador);
    jclass cls = myJavaAmbassador != nullptr ? env->GetObjectClass(myJavaAmbassador) : nullptr;
    jfieldID field = cls != nullptr ? env->GetFieldID(cls, "messageBuf", "Ljava/nio/ByteBuffer;") : nullptr;
    jobject buffer = field != nullptr ? env->GetObjectField(myJavaAmbassador, field) : nullptr;
    // A buffer that is null or not direct has no address: no encoder is made over it.
    if (buffer != nullptr) {
      start = static_cast<char*>(env->GetDirectBufferAddress(buffer));
      jlong const capacity = start != nullptr ? env->GetDirectBufferCapacity(buffer) : 0;
      myCapacity = capacity > 0 ? static_cast<long>(capacity) : 0;
      env->DeleteLocalRef(buffer);
    }
    if (cls != nullptr) env->DeleteLocalRef(cls);
  }
  if (myCapacity == 0) start = nullptr;
  myEncoder.reset(new JniMessageEncoder(start, myCapacity));
}

JavaFederateAmbassador::~JavaFederateAmbassador() {
  if (myJavaAmbassador == nullptr) return;
  // Without an environment the reference stays: it cannot be deleted from here.
  JNIEnv* env = jrti_get_environment(true);
  if (env != nullptr) env->DeleteGlobalRef(myJavaAmbassador);
  myJavaAmbassador = nullptr;
}

void JavaFederateAmbassador::release(JavaFederateAmbassador* ambassador) {
  if (ambassador == nullptr) return;
  // No callback running: freed now; otherwise by the last one when it ends.
  if (ambassador->myDeliveries.fetch_or(1, std::memory_order_acq_rel) == 0) delete ambassador;
}

void JavaFederateAmbassador::call(JNIEnv* env, char const* name, jmethodID method, jobject argument) {
  if (myEncoder->refused()) {
    // Never a message cut short: the callback is dropped, and said so.
    std::fprintf(stderr,
                 "ERROR: the arguments of %s do not fit in the %ld bytes of the Java federate ambassador's buffer; "
                 "the callback is dropped\n",
                 name, myCapacity);
    std::fflush(stderr);
    myEncoder->rewind();
    jrti_throw_fedamb_exception(
        FederateInternalError(L"the arguments of " + stringToWString(name) + L" do not fit in the message buffer"));
    return;
  }
  if (method == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"no Java method for the callback " + stringToWString(name)));
    return;
  }
  if (argument != nullptr)
    env->CallVoidMethod(myJavaAmbassador, method, argument);
  else
    env->CallVoidMethod(myJavaAmbassador, method);
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  jrtiDetail::LocalRef const thrownRef{env, thrown};
  LocalFrame const frame(env);
  jrti_decode_exception<FederateInternalError>(env, thrown, nullptr, static_cast<FederateInternalError*>(nullptr));
  jrti_decode_unknown_exception(env, thrown);
}

template <class Write>
void JavaFederateAmbassador::deliver(char const* name, MethodGetter method, Write const& write) {
  Delivery const running(this);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || myJavaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  write();
  call(env, name, method(), nullptr);
}

template <class Write>
void JavaFederateAmbassador::deliverTimed(char const* name, MethodGetter method, rti1516::LogicalTime const& time,
                                          Write const& write) {
  Delivery const running(this);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || myJavaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  auto const* value = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(&time);
  if (value == nullptr || value->javaTimeImpl() == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"a logical time with no Java object behind it"));
    return;
  }
  write();
  call(env, name, method(), value->javaTimeImpl());
}

// ---- the callbacks ----

void JavaFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  deliver("synchronizationPointRegistrationSucceeded",
          &getcom_qor_qorrti1516_DtFederateAmbassador_synchronizationPointRegistrationSucceededMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(label);
          });
}

void JavaFederateAmbassador::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                                    rti1516::SynchronizationFailureReason reason) {
  deliver("synchronizationPointRegistrationFailed",
          &getcom_qor_qorrti1516_DtFederateAmbassador_synchronizationPointRegistrationFailedMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(label);
            myEncoder->writeSynchronizationFailureReason(reason);
          });
}

void JavaFederateAmbassador::announceSynchronizationPoint(std::wstring const& label,
                                                          rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver("announceSynchronizationPoint",
          &getcom_qor_qorrti1516_DtFederateAmbassador_announceSynchronizationPointMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(label);
            myEncoder->writeVLD(theUserSuppliedTag);
          });
}

void JavaFederateAmbassador::federationSynchronized(std::wstring const& label) {
  deliver("federationSynchronized", &getcom_qor_qorrti1516_DtFederateAmbassador_federationSynchronizedMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeString(label);
  });
}

void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label) {
  deliver("initiateFederateSave1", &getcom_qor_qorrti1516_DtFederateAmbassador_initiateFederateSave1Method, [&] {
    myEncoder->rewind();
    myEncoder->writeString(label);
  });
}

void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label, rti1516::LogicalTime const& theTime) {
  deliverTimed("initiateFederateSave2", &getcom_qor_qorrti1516_DtFederateAmbassador_initiateFederateSave2Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeString(label);
               });
}

void JavaFederateAmbassador::federationSaved() {
  deliver("federationSaved", &getcom_qor_qorrti1516_DtFederateAmbassador_federationSavedMethod, [] {});
}

void JavaFederateAmbassador::federationNotSaved(rti1516::SaveFailureReason reason) {
  deliver("federationNotSaved", &getcom_qor_qorrti1516_DtFederateAmbassador_federationNotSavedMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeSaveFailureReason(reason);
  });
}

void JavaFederateAmbassador::federationSaveStatusResponse(rti1516::FederateHandleSaveStatusPairVector const& pairs) {
  deliver("federationSaveStatusResponse",
          &getcom_qor_qorrti1516_DtFederateAmbassador_federationSaveStatusResponseMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeFederateHandleSaveStatusPairVector(pairs);
          });
}

void JavaFederateAmbassador::requestFederationRestoreSucceeded(std::wstring const& label) {
  deliver("requestFederationRestoreSucceeded",
          &getcom_qor_qorrti1516_DtFederateAmbassador_requestFederationRestoreSucceededMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(label);
          });
}

void JavaFederateAmbassador::requestFederationRestoreFailed(std::wstring const& label) {
  deliver("requestFederationRestoreFailed",
          &getcom_qor_qorrti1516_DtFederateAmbassador_requestFederationRestoreFailedMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(label);
          });
}

void JavaFederateAmbassador::federationRestoreBegun() {
  deliver("federationRestoreBegun", &getcom_qor_qorrti1516_DtFederateAmbassador_federationRestoreBegunMethod, [] {});
}

void JavaFederateAmbassador::initiateFederateRestore(std::wstring const& label, rti1516::FederateHandle handle) {
  deliver("initiateFederateRestore", &getcom_qor_qorrti1516_DtFederateAmbassador_initiateFederateRestoreMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeString(label);
    myEncoder->writeFederateHandle(handle);
  });
}

void JavaFederateAmbassador::federationRestored() {
  deliver("federationRestored", &getcom_qor_qorrti1516_DtFederateAmbassador_federationRestoredMethod, [] {});
}

void JavaFederateAmbassador::federationNotRestored(rti1516::RestoreFailureReason reason) {
  deliver("federationNotRestored", &getcom_qor_qorrti1516_DtFederateAmbassador_federationNotRestoredMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeRestoreFailureReason(reason);
  });
}

void JavaFederateAmbassador::federationRestoreStatusResponse(
    rti1516::FederateHandleRestoreStatusPairVector const& pairs) {
  deliver("federationRestoreStatusResponse",
          &getcom_qor_qorrti1516_DtFederateAmbassador_federationRestoreStatusResponseMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeFederateHandleRestoreStatusPairVector(pairs);
          });
}

void JavaFederateAmbassador::startRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) {
  deliver("startRegistrationForObjectClass",
          &getcom_qor_qorrti1516_DtFederateAmbassador_startRegistrationForObjectClassMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjClassHandle(theClass);
          });
}

void JavaFederateAmbassador::stopRegistrationForObjectClass(rti1516::ObjectClassHandle theClass) {
  deliver("stopRegistrationForObjectClass",
          &getcom_qor_qorrti1516_DtFederateAmbassador_stopRegistrationForObjectClassMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjClassHandle(theClass);
          });
}

void JavaFederateAmbassador::turnInteractionsOn(rti1516::InteractionClassHandle theHandle) {
  deliver("turnInteractionsOn", &getcom_qor_qorrti1516_DtFederateAmbassador_turnInteractionsOnMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeIntrClassHandle(theHandle);
  });
}

void JavaFederateAmbassador::turnInteractionsOff(rti1516::InteractionClassHandle theHandle) {
  deliver("turnInteractionsOff", &getcom_qor_qorrti1516_DtFederateAmbassador_turnInteractionsOffMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeIntrClassHandle(theHandle);
  });
}

void JavaFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  deliver("objectInstanceNameReservationSucceeded",
          &getcom_qor_qorrti1516_DtFederateAmbassador_objectInstanceNameReservationSucceededMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(name);
          });
}

void JavaFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
  deliver("objectInstanceNameReservationFailed",
          &getcom_qor_qorrti1516_DtFederateAmbassador_objectInstanceNameReservationFailedMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeString(name);
          });
}

void JavaFederateAmbassador::discoverObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::ObjectClassHandle theObjectClass,
                                                    std::wstring const& name) {
  deliver("discoverObjectInstance", &getcom_qor_qorrti1516_DtFederateAmbassador_discoverObjectInstanceMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeObjClassHandle(theObjectClass);
    myEncoder->writeString(name);
  });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType) {
  deliver("reflectAttributeValues1", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues1Method, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAHVMap(theValues);
    myEncoder->writeVLD(theUserSuppliedTag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(theType);
  });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::RegionHandleSet const& theRegions) {
  deliver("reflectAttributeValues2", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues2Method, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAHVMap(theValues);
    myEncoder->writeVLD(theUserSuppliedTag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(theType);
    myEncoder->writeRegionHandleSet(theRegions);
  });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder) {
  deliverTimed("reflectAttributeValues3", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues3Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeAHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
               });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder,
                                                    rti1516::RegionHandleSet const& theRegions) {
  deliverTimed("reflectAttributeValues4", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues4Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeAHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeRegionHandleSet(theRegions);
               });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                    rti1516::AttributeHandleValueMap const& theValues,
                                                    rti1516::VariableLengthData const& theUserSuppliedTag,
                                                    rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                    rti1516::LogicalTime const& theTime,
                                                    rti1516::OrderType receivedOrder,
                                                    rti1516::MessageRetractionHandle theHandle) {
  deliverTimed("reflectAttributeValues5", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues5Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeAHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(theHandle);
               });
}

void JavaFederateAmbassador::reflectAttributeValues(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theValues,
    rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::OrderType sentOrder,
    rti1516::TransportationType theType, rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
    rti1516::MessageRetractionHandle theHandle, rti1516::RegionHandleSet const& theRegions) {
  deliverTimed("reflectAttributeValues6", &getcom_qor_qorrti1516_DtFederateAmbassador_reflectAttributeValues6Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeAHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(theHandle);
                 myEncoder->writeRegionHandleSet(theRegions);
               });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType) {
  deliver("receiveInteraction1", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction1Method, [&] {
    myEncoder->rewind();
    myEncoder->writeIntrClassHandle(theInteraction);
    myEncoder->writePHVMap(theValues);
    myEncoder->writeVLD(theUserSuppliedTag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(theType);
  });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliver("receiveInteraction2", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction2Method, [&] {
    myEncoder->rewind();
    myEncoder->writeIntrClassHandle(theInteraction);
    myEncoder->writePHVMap(theValues);
    myEncoder->writeVLD(theUserSuppliedTag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(theType);
    myEncoder->writeRegionHandleSet(theRegions);
  });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder) {
  deliverTimed("receiveInteraction3", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction3Method, theTime,
               [&] {
                 myEncoder->rewind();
                 myEncoder->writeIntrClassHandle(theInteraction);
                 myEncoder->writePHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
               });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliverTimed("receiveInteraction4", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction4Method, theTime,
               [&] {
                 myEncoder->rewind();
                 myEncoder->writeIntrClassHandle(theInteraction);
                 myEncoder->writePHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeRegionHandleSet(theRegions);
               });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::MessageRetractionHandle theHandle) {
  deliverTimed("receiveInteraction5", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction5Method, theTime,
               [&] {
                 myEncoder->rewind();
                 myEncoder->writeIntrClassHandle(theInteraction);
                 myEncoder->writePHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(theHandle);
               });
}

void JavaFederateAmbassador::receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                                                rti1516::ParameterHandleValueMap const& theValues,
                                                rti1516::VariableLengthData const& theUserSuppliedTag,
                                                rti1516::OrderType sentOrder, rti1516::TransportationType theType,
                                                rti1516::LogicalTime const& theTime, rti1516::OrderType receivedOrder,
                                                rti1516::MessageRetractionHandle theHandle,
                                                rti1516::RegionHandleSet const& theRegions) {
  deliverTimed("receiveInteraction6", &getcom_qor_qorrti1516_DtFederateAmbassador_receiveInteraction6Method, theTime,
               [&] {
                 myEncoder->rewind();
                 myEncoder->writeIntrClassHandle(theInteraction);
                 myEncoder->writePHVMap(theValues);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(theType);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(theHandle);
                 myEncoder->writeRegionHandleSet(theRegions);
               });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder) {
  deliver("removeObjectInstance1", &getcom_qor_qorrti1516_DtFederateAmbassador_removeObjectInstance1Method, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeVLD(theUserSuppliedTag);
    myEncoder->writeOrderType(sentOrder);
  });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime,
                                                  rti1516::OrderType receivedOrder) {
  deliverTimed("removeObjectInstance2", &getcom_qor_qorrti1516_DtFederateAmbassador_removeObjectInstance2Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeOrderType(receivedOrder);
               });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::VariableLengthData const& theUserSuppliedTag,
                                                  rti1516::OrderType sentOrder, rti1516::LogicalTime const& theTime,
                                                  rti1516::OrderType receivedOrder,
                                                  rti1516::MessageRetractionHandle theHandle) {
  deliverTimed("removeObjectInstance3", &getcom_qor_qorrti1516_DtFederateAmbassador_removeObjectInstance3Method,
               theTime, [&] {
                 myEncoder->rewind();
                 myEncoder->writeObjInstHandle(theObject);
                 myEncoder->writeVLD(theUserSuppliedTag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(theHandle);
               });
}

void JavaFederateAmbassador::attributesInScope(rti1516::ObjectInstanceHandle theObject,
                                               rti1516::AttributeHandleSet const& theAttributes) {
  deliver("attributesInScope", &getcom_qor_qorrti1516_DtFederateAmbassador_attributesInScopeMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAttributeHandleSet(theAttributes);
  });
}

void JavaFederateAmbassador::attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::AttributeHandleSet const& theAttributes) {
  deliver("attributesOutOfScope", &getcom_qor_qorrti1516_DtFederateAmbassador_attributesOutOfScopeMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAttributeHandleSet(theAttributes);
  });
}

void JavaFederateAmbassador::provideAttributeValueUpdate(rti1516::ObjectInstanceHandle theObject,
                                                         rti1516::AttributeHandleSet const& theAttributes,
                                                         rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver("provideAttributeValueUpdate", &getcom_qor_qorrti1516_DtFederateAmbassador_provideAttributeValueUpdateMethod,
          [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
            myEncoder->writeVLD(theUserSuppliedTag);
          });
}

void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                            rti1516::AttributeHandleSet const& theAttributes) {
  deliver("turnUpdatesOnForObjectInstance",
          &getcom_qor_qorrti1516_DtFederateAmbassador_turnUpdatesOnForObjectInstanceMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
          });
}

void JavaFederateAmbassador::turnUpdatesOffForObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                             rti1516::AttributeHandleSet const& theAttributes) {
  deliver("turnUpdatesOffForObjectInstance",
          &getcom_qor_qorrti1516_DtFederateAmbassador_turnUpdatesOffForObjectInstanceMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
          });
}

void JavaFederateAmbassador::requestAttributeOwnershipAssumption(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes,
    rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver("requestAttributeOwnershipAssumption",
          &getcom_qor_qorrti1516_DtFederateAmbassador_requestAttributeOwnershipAssumptionMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
            myEncoder->writeVLD(theUserSuppliedTag);
          });
}

void JavaFederateAmbassador::requestDivestitureConfirmation(rti1516::ObjectInstanceHandle theObject,
                                                            rti1516::AttributeHandleSet const& theAttributes) {
  deliver("requestDivestitureConfirmation",
          &getcom_qor_qorrti1516_DtFederateAmbassador_requestDivestitureConfirmationMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
          });
}

void JavaFederateAmbassador::attributeOwnershipAcquisitionNotification(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes,
    rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver("attributeOwnershipAcquisitionNotification",
          &getcom_qor_qorrti1516_DtFederateAmbassador_attributeOwnershipAcquisitionNotificationMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
            myEncoder->writeVLD(theUserSuppliedTag);
          });
}

void JavaFederateAmbassador::attributeOwnershipUnavailable(rti1516::ObjectInstanceHandle theObject,
                                                           rti1516::AttributeHandleSet const& theAttributes) {
  deliver("attributeOwnershipUnavailable",
          &getcom_qor_qorrti1516_DtFederateAmbassador_attributeOwnershipUnavailableMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
          });
}

void JavaFederateAmbassador::requestAttributeOwnershipRelease(rti1516::ObjectInstanceHandle theObject,
                                                              rti1516::AttributeHandleSet const& theAttributes,
                                                              rti1516::VariableLengthData const& theUserSuppliedTag) {
  deliver("requestAttributeOwnershipRelease",
          &getcom_qor_qorrti1516_DtFederateAmbassador_requestAttributeOwnershipReleaseMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
            myEncoder->writeVLD(theUserSuppliedTag);
          });
}

void JavaFederateAmbassador::confirmAttributeOwnershipAcquisitionCancellation(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleSet const& theAttributes) {
  deliver("confirmAttributeOwnershipAcquisitionCancellation",
          &getcom_qor_qorrti1516_DtFederateAmbassador_confirmAttributeOwnershipAcquisitionCancellationMethod, [&] {
            myEncoder->rewind();
            myEncoder->writeObjInstHandle(theObject);
            myEncoder->writeAttributeHandleSet(theAttributes);
          });
}

void JavaFederateAmbassador::informAttributeOwnership(rti1516::ObjectInstanceHandle theObject,
                                                      rti1516::AttributeHandle theAttribute,
                                                      rti1516::FederateHandle theOwner) {
  deliver("informAttributeOwnership", &getcom_qor_qorrti1516_DtFederateAmbassador_informAttributeOwnershipMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAttributeHandle(theAttribute);
    myEncoder->writeFederateHandle(theOwner);
  });
}

void JavaFederateAmbassador::attributeIsNotOwned(rti1516::ObjectInstanceHandle theObject,
                                                 rti1516::AttributeHandle theAttribute) {
  deliver("attributeIsNotOwned", &getcom_qor_qorrti1516_DtFederateAmbassador_attributeIsNotOwnedMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAttributeHandle(theAttribute);
  });
}

void JavaFederateAmbassador::attributeIsOwnedByRTI(rti1516::ObjectInstanceHandle theObject,
                                                   rti1516::AttributeHandle theAttribute) {
  deliver("attributeIsOwnedByRTI", &getcom_qor_qorrti1516_DtFederateAmbassador_attributeIsOwnedByRTIMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeObjInstHandle(theObject);
    myEncoder->writeAttributeHandle(theAttribute);
  });
}

void JavaFederateAmbassador::timeRegulationEnabled(rti1516::LogicalTime const& theTime) {
  deliverTimed("timeRegulationEnabled", &getcom_qor_qorrti1516_DtFederateAmbassador_timeRegulationEnabledMethod,
               theTime, [] {});
}

void JavaFederateAmbassador::timeConstrainedEnabled(rti1516::LogicalTime const& theTime) {
  deliverTimed("timeConstrainedEnabled", &getcom_qor_qorrti1516_DtFederateAmbassador_timeConstrainedEnabledMethod,
               theTime, [] {});
}

void JavaFederateAmbassador::timeAdvanceGrant(rti1516::LogicalTime const& theTime) {
  deliverTimed("timeAdvanceGrant", &getcom_qor_qorrti1516_DtFederateAmbassador_timeAdvanceGrantMethod, theTime, [] {});
}

void JavaFederateAmbassador::requestRetraction(rti1516::MessageRetractionHandle theHandle) {
  deliver("requestRetraction", &getcom_qor_qorrti1516_DtFederateAmbassador_requestRetractionMethod, [&] {
    myEncoder->rewind();
    myEncoder->writeMessageRetractionHandle(theHandle);
  });
}
