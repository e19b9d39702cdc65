#include "JavaFederateAmbassador.h"

#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>

#include <cstdio>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeImpl.h"

using rti1516e::FederateInternalError;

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

#define JRTI_FEDAMB_METHOD(name) &getcom_qor_qorrti1516e_DtFederateAmbassador_##name##Method

}  // namespace

// Counts a running callback; the last one to end after a release frees the ambassador.
class JavaFederateAmbassador::Delivery {
 public:
  explicit Delivery(JavaFederateAmbassador* ambassador) : myAmbassador(ambassador) {
    ambassador->myDeliveries.fetch_add(2, std::memory_order_acquire);
  }
  ~Delivery() {
    // Released (bit 0) and this the last running callback: the one to free it.
    if (myAmbassador->myDeliveries.fetch_sub(2, std::memory_order_acq_rel) == 3) delete myAmbassador;
  }
  Delivery(Delivery const&) = delete;
  Delivery& operator=(Delivery const&) = delete;

 private:
  JavaFederateAmbassador* myAmbassador;
};

JavaFederateAmbassador::JavaFederateAmbassador(JNIEnv* env, jobject javaAmbassador)
    : myJavaAmbassador(nullptr),
      myFloatTime(false),
      myIntegerTime(false),
      myCapacity(0),
      myDeliveries(0) {
  char* start = nullptr;
  if (env != nullptr && javaAmbassador != nullptr) {
    myJavaAmbassador = env->NewGlobalRef(javaAmbassador);
    jclass cls = myJavaAmbassador != nullptr ? env->GetObjectClass(myJavaAmbassador) : nullptr;
    jfieldID field = cls != nullptr ? env->GetFieldID(cls, "messageBuf", "Ljava/nio/ByteBuffer;") : nullptr;
    jobject buffer = field != nullptr ? env->GetObjectField(myJavaAmbassador, field) : nullptr;
    // A buffer that is null or not direct has no address: an empty buffer, which connect refuses.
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
  // Without an environment the reference stays: it cannot be deleted from here. At level 2 the failed
  // attach is reported by a throw, which a destructor must not let out.
  JNIEnv* env = nullptr;
  try {
    env = jrti_get_environment(true);
  } catch (rti1516e::Exception const&) {
    env = nullptr;
  }
  if (env != nullptr) env->DeleteGlobalRef(myJavaAmbassador);
  myJavaAmbassador = nullptr;
}

void JavaFederateAmbassador::release(JavaFederateAmbassador* ambassador) {
  if (ambassador == nullptr) return;
  // No callback running: freed now; otherwise by the last one when it ends.
  if (ambassador->myDeliveries.fetch_or(1, std::memory_order_acq_rel) == 0) delete ambassador;
}

void JavaFederateAmbassador::setTimeFields(std::string const& timeImplementationName) {
  myFloatTime = timeImplementationName == "HLAfloat64Time";
  myIntegerTime = timeImplementationName == "HLAinteger64Time";
}

void JavaFederateAmbassador::call(JNIEnv* env, char const* name, jmethodID method, jobject argument) {
  if (myEncoder->refused()) {
    // Never a message cut short: the callback is dropped, and said so.
    std::fprintf(stderr, "ERROR: the arguments of %s do not fit in the %ld bytes of the Java federate ambassador's "
                 "buffer; the callback is dropped\n", name, myCapacity);
    std::fflush(stderr);
    // The callbacks that write nothing must not be dropped for this one: the rewind comes before the report,
    // which throws at level 2.
    myEncoder->rewind();
    jrti_throw_fedamb_exception(
        FederateInternalError(L"the arguments of " + stringToWString(name) + L" do not fit in the message buffer"));
    return;
  }
  if (method == nullptr) {
    jrti_throw_fedamb_exception(
        FederateInternalError(L"no Java method for the callback " + stringToWString(name)));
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
  jrti_decode_exception<FederateInternalError>(env, thrown, nullptr, nullptr);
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
void JavaFederateAmbassador::deliverTimed(char const* name, TimeMethods const& methods,
                                          rti1516e::LogicalTime const& time, Write const& write) {
  Delivery const running(this);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || myJavaAmbassador == nullptr) {
    jrti_throw_fedamb_exception(FederateInternalError(L"can't find Java environment"));
    return;
  }
  if (myFloatTime) {
    auto const* value = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time);
    if (value == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time that is no HLAfloat64Time"));
      return;
    }
    write();
    myEncoder->writeDouble(value->getTime());
    call(env, name, methods.floatTime(), nullptr);
  } else if (myIntegerTime) {
    auto const* value = dynamic_cast<rti1516e::HLAinteger64Time const*>(&time);
    if (value == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time that is no HLAinteger64Time"));
      return;
    }
    write();
    myEncoder->writeJLong(static_cast<long>(value->getTime()));
    call(env, name, methods.integerTime(), nullptr);
  } else {
    auto const* value = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(&time);
    if (value == nullptr || value->javaTimeImpl() == nullptr) {
      jrti_throw_fedamb_exception(FederateInternalError(L"a logical time with no Java object behind it"));
      return;
    }
    write();
    call(env, name, methods.javaTime(), value->javaTimeImpl());
  }
}

// ---- the callbacks ----

#define JRTI_REWIND myEncoder->rewind()

void JavaFederateAmbassador::connectionLost(std::wstring const& faultDescription) {
  deliver("connectionLost", JRTI_FEDAMB_METHOD(connectionLost), [&] {
    JRTI_REWIND;
    myEncoder->writeString(faultDescription);
  });
}

void JavaFederateAmbassador::reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& infos) {
  deliver("reportFederationExecutions", JRTI_FEDAMB_METHOD(reportFederationExecutions), [&] {
    JRTI_REWIND;
    myEncoder->writeFederationExecutionInformationVector(infos);
  });
}

void JavaFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  deliver("synchronizationPointRegistrationSucceeded", JRTI_FEDAMB_METHOD(synchronizationPointRegistrationSucceeded),
          [&] {
            JRTI_REWIND;
            myEncoder->writeString(label);
          });
}

void JavaFederateAmbassador::synchronizationPointRegistrationFailed(
    std::wstring const& label, rti1516e::SynchronizationPointFailureReason reason) {
  deliver("synchronizationPointRegistrationFailed", JRTI_FEDAMB_METHOD(synchronizationPointRegistrationFailed), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
    myEncoder->writeInt(reason);
  });
}

void JavaFederateAmbassador::announceSynchronizationPoint(std::wstring const& label,
                                                          rti1516e::VariableLengthData const& tag) {
  deliver("announceSynchronizationPoint", JRTI_FEDAMB_METHOD(announceSynchronizationPoint), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
    myEncoder->writeVLD(tag);
  });
}

void JavaFederateAmbassador::federationSynchronized(std::wstring const& label,
                                                    rti1516e::FederateHandleSet const& failed) {
  deliver("federationSynchronized", JRTI_FEDAMB_METHOD(federationSynchronized), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
    myEncoder->writeFederateHandleSet(failed);
  });
}

void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label) {
  deliver("initiateFederateSave", JRTI_FEDAMB_METHOD(initiateFederateSave), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
  });
}

void JavaFederateAmbassador::initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) {
  deliverTimed("initiateFederateSave",
               {JRTI_FEDAMB_METHOD(initiateFederateSave2), JRTI_FEDAMB_METHOD(initiateFederateSave3),
                JRTI_FEDAMB_METHOD(initiateFederateSave4)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeString(label);
               });
}

// The callbacks without arguments leave the buffer as it is.
void JavaFederateAmbassador::federationSaved() {
  deliver("federationSaved", JRTI_FEDAMB_METHOD(federationSaved), [] {});
}

void JavaFederateAmbassador::federationNotSaved(rti1516e::SaveFailureReason reason) {
  deliver("federationNotSaved", JRTI_FEDAMB_METHOD(federationNotSaved), [&] {
    JRTI_REWIND;
    myEncoder->writeSaveFailureReason(reason);
  });
}

void JavaFederateAmbassador::federationSaveStatusResponse(
    rti1516e::FederateHandleSaveStatusPairVector const& statuses) {
  deliver("federationSaveStatusResponse", JRTI_FEDAMB_METHOD(federationSaveStatusResponse), [&] {
    JRTI_REWIND;
    myEncoder->writeFederateHandleSaveStatusPairVector(statuses);
  });
}

void JavaFederateAmbassador::requestFederationRestoreSucceeded(std::wstring const& label) {
  deliver("requestFederationRestoreSucceeded", JRTI_FEDAMB_METHOD(requestFederationRestoreSucceeded), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
  });
}

void JavaFederateAmbassador::requestFederationRestoreFailed(std::wstring const& label) {
  deliver("requestFederationRestoreFailed", JRTI_FEDAMB_METHOD(requestFederationRestoreFailed), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
  });
}

void JavaFederateAmbassador::federationRestoreBegun() {
  deliver("federationRestoreBegun", JRTI_FEDAMB_METHOD(federationRestoreBegun), [] {});
}

void JavaFederateAmbassador::initiateFederateRestore(std::wstring const& label, std::wstring const& federateName,
                                                     rti1516e::FederateHandle handle) {
  deliver("initiateFederateRestore", JRTI_FEDAMB_METHOD(initiateFederateRestore), [&] {
    JRTI_REWIND;
    myEncoder->writeString(label);
    myEncoder->writeString(federateName);
    myEncoder->writeFederateHandle(handle);
  });
}

void JavaFederateAmbassador::federationRestored() {
  deliver("federationRestored", JRTI_FEDAMB_METHOD(federationRestored), [] {});
}

void JavaFederateAmbassador::federationNotRestored(rti1516e::RestoreFailureReason reason) {
  deliver("federationNotRestored", JRTI_FEDAMB_METHOD(federationNotRestored), [&] {
    JRTI_REWIND;
    myEncoder->writeRestoreFailureReason(reason);
  });
}

void JavaFederateAmbassador::federationRestoreStatusResponse(rti1516e::FederateRestoreStatusVector const& statuses) {
  deliver("federationRestoreStatusResponse", JRTI_FEDAMB_METHOD(federationRestoreStatusResponse), [&] {
    JRTI_REWIND;
    myEncoder->writeFederateRestoreStatusVector(statuses);
  });
}

void JavaFederateAmbassador::startRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  deliver("startRegistrationForObjectClass", JRTI_FEDAMB_METHOD(startRegistrationForObjectClass), [&] {
    JRTI_REWIND;
    myEncoder->writeObjClassHandle(theClass);
  });
}

void JavaFederateAmbassador::stopRegistrationForObjectClass(rti1516e::ObjectClassHandle theClass) {
  deliver("stopRegistrationForObjectClass", JRTI_FEDAMB_METHOD(stopRegistrationForObjectClass), [&] {
    JRTI_REWIND;
    myEncoder->writeObjClassHandle(theClass);
  });
}

void JavaFederateAmbassador::turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) {
  deliver("turnInteractionsOn", JRTI_FEDAMB_METHOD(turnInteractionsOn), [&] {
    JRTI_REWIND;
    myEncoder->writeIntrClassHandle(theHandle);
  });
}

void JavaFederateAmbassador::turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) {
  deliver("turnInteractionsOff", JRTI_FEDAMB_METHOD(turnInteractionsOff), [&] {
    JRTI_REWIND;
    myEncoder->writeIntrClassHandle(theHandle);
  });
}

void JavaFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
  deliver("objectInstanceNameReservationSucceeded", JRTI_FEDAMB_METHOD(objectInstanceNameReservationSucceeded), [&] {
    JRTI_REWIND;
    myEncoder->writeString(name);
  });
}

void JavaFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
  deliver("objectInstanceNameReservationFailed", JRTI_FEDAMB_METHOD(objectInstanceNameReservationFailed), [&] {
    JRTI_REWIND;
    myEncoder->writeString(name);
  });
}

void JavaFederateAmbassador::multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) {
  deliver("multipleObjectInstanceNameReservationSucceeded",
          JRTI_FEDAMB_METHOD(multipleObjectInstanceNameReservationSucceeded), [&] {
            JRTI_REWIND;
            myEncoder->writeStringSet(names);
          });
}

void JavaFederateAmbassador::multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) {
  deliver("multipleObjectInstanceNameReservationFailed",
          JRTI_FEDAMB_METHOD(multipleObjectInstanceNameReservationFailed), [&] {
            JRTI_REWIND;
            myEncoder->writeStringSet(names);
          });
}

void JavaFederateAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::ObjectClassHandle objectClass,
                                                    std::wstring const& name) {
  deliver("discoverObjectInstance", JRTI_FEDAMB_METHOD(discoverObjectInstance1), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeObjClassHandle(objectClass);
    myEncoder->writeString(name);
  });
}

void JavaFederateAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::ObjectClassHandle objectClass, std::wstring const& name,
                                                    rti1516e::FederateHandle producer) {
  deliver("discoverObjectInstance", JRTI_FEDAMB_METHOD(discoverObjectInstance2), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeObjClassHandle(objectClass);
    myEncoder->writeString(name);
    myEncoder->writeFederateHandle(producer);
  });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::AttributeHandleValueMap const& values,
                                                    rti1516e::VariableLengthData const& tag,
                                                    rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
                                                    rti1516e::SupplementalReflectInfo info) {
  deliver("reflectAttributeValues", JRTI_FEDAMB_METHOD(reflectAttributeValues1), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeAHVMap(values);
    myEncoder->writeVLD(tag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(type);
    myEncoder->writeSupplementalReflectInfo(info);
  });
}

void JavaFederateAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                                    rti1516e::AttributeHandleValueMap const& values,
                                                    rti1516e::VariableLengthData const& tag,
                                                    rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
                                                    rti1516e::LogicalTime const& time,
                                                    rti1516e::OrderType receivedOrder,
                                                    rti1516e::SupplementalReflectInfo info) {
  deliverTimed("reflectAttributeValues",
               {JRTI_FEDAMB_METHOD(reflectAttributeValues2), JRTI_FEDAMB_METHOD(reflectAttributeValues3),
                JRTI_FEDAMB_METHOD(reflectAttributeValues4)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeObjInstHandle(object);
                 myEncoder->writeAHVMap(values);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(type);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeSupplementalReflectInfo(info);
               });
}

void JavaFederateAmbassador::reflectAttributeValues(
    rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
    rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
    rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
    rti1516e::SupplementalReflectInfo info) {
  deliverTimed("reflectAttributeValues",
               {JRTI_FEDAMB_METHOD(reflectAttributeValues5), JRTI_FEDAMB_METHOD(reflectAttributeValues6),
                JRTI_FEDAMB_METHOD(reflectAttributeValues7)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeObjInstHandle(object);
                 myEncoder->writeAHVMap(values);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(type);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(retraction);
                 myEncoder->writeSupplementalReflectInfo(info);
               });
}

void JavaFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                                rti1516e::ParameterHandleValueMap const& values,
                                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                                rti1516e::TransportationType type,
                                                rti1516e::SupplementalReceiveInfo info) {
  deliver("receiveInteraction", JRTI_FEDAMB_METHOD(receiveInteraction1), [&] {
    JRTI_REWIND;
    myEncoder->writeIntrClassHandle(interaction);
    myEncoder->writePHVMap(values);
    myEncoder->writeVLD(tag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeTransportationType(type);
    myEncoder->writeSupplementalReceiveInfo(info);
  });
}

void JavaFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle interaction,
                                                rti1516e::ParameterHandleValueMap const& values,
                                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                                rti1516e::TransportationType type, rti1516e::LogicalTime const& time,
                                                rti1516e::OrderType receivedOrder,
                                                rti1516e::SupplementalReceiveInfo info) {
  deliverTimed("receiveInteraction",
               {JRTI_FEDAMB_METHOD(receiveInteraction2), JRTI_FEDAMB_METHOD(receiveInteraction3),
                JRTI_FEDAMB_METHOD(receiveInteraction4)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeIntrClassHandle(interaction);
                 myEncoder->writePHVMap(values);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(type);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeSupplementalReceiveInfo(info);
               });
}

void JavaFederateAmbassador::receiveInteraction(
    rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
    rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder, rti1516e::TransportationType type,
    rti1516e::LogicalTime const& time, rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
    rti1516e::SupplementalReceiveInfo info) {
  deliverTimed("receiveInteraction",
               {JRTI_FEDAMB_METHOD(receiveInteraction5), JRTI_FEDAMB_METHOD(receiveInteraction6),
                JRTI_FEDAMB_METHOD(receiveInteraction7)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeIntrClassHandle(interaction);
                 myEncoder->writePHVMap(values);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeTransportationType(type);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(retraction);
                 myEncoder->writeSupplementalReceiveInfo(info);
               });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliver("removeObjectInstance", JRTI_FEDAMB_METHOD(removeObjectInstance1), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeVLD(tag);
    myEncoder->writeOrderType(sentOrder);
    myEncoder->writeSupplementalRemoveInfo(info);
  });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliverTimed("removeObjectInstance",
               {JRTI_FEDAMB_METHOD(removeObjectInstance2), JRTI_FEDAMB_METHOD(removeObjectInstance3),
                JRTI_FEDAMB_METHOD(removeObjectInstance4)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeObjInstHandle(object);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeSupplementalRemoveInfo(info);
               });
}

void JavaFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::VariableLengthData const& tag,
                                                  rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder,
                                                  rti1516e::MessageRetractionHandle retraction,
                                                  rti1516e::SupplementalRemoveInfo info) {
  deliverTimed("removeObjectInstance",
               {JRTI_FEDAMB_METHOD(removeObjectInstance5), JRTI_FEDAMB_METHOD(removeObjectInstance6),
                JRTI_FEDAMB_METHOD(removeObjectInstance7)},
               time, [&] {
                 JRTI_REWIND;
                 myEncoder->writeObjInstHandle(object);
                 myEncoder->writeVLD(tag);
                 myEncoder->writeOrderType(sentOrder);
                 myEncoder->writeOrderType(receivedOrder);
                 myEncoder->writeMessageRetractionHandle(retraction);
                 myEncoder->writeSupplementalRemoveInfo(info);
               });
}

// The callbacks of an object and attribute set, and one more item.
#define JRTI_OBJECT_ATTRIBUTES(method, object, attributes, more) \
  deliver(#method, JRTI_FEDAMB_METHOD(method), [&] {             \
    JRTI_REWIND;                                                 \
    myEncoder->writeObjInstHandle(object);                       \
    myEncoder->writeAttributeHandleSet(attributes);              \
    more;                                                        \
  })

void JavaFederateAmbassador::attributesInScope(rti1516e::ObjectInstanceHandle object,
                                               rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(attributesInScope, object, attributes, );
}

void JavaFederateAmbassador::attributesOutOfScope(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(attributesOutOfScope, object, attributes, );
}

void JavaFederateAmbassador::provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                                         rti1516e::AttributeHandleSet const& attributes,
                                                         rti1516e::VariableLengthData const& tag) {
  JRTI_OBJECT_ATTRIBUTES(provideAttributeValueUpdate, object, attributes, myEncoder->writeVLD(tag));
}

void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(turnUpdatesOnForObjectInstance1, object, attributes, );
}

// The Java method receives the designator too, after the attributes.
void JavaFederateAmbassador::turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes,
                                                            std::wstring const& updateRateDesignator) {
  JRTI_OBJECT_ATTRIBUTES(turnUpdatesOnForObjectInstance2, object, attributes,
                         myEncoder->writeString(updateRateDesignator));
}

void JavaFederateAmbassador::turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                             rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(turnUpdatesOffForObjectInstance, object, attributes, );
}

void JavaFederateAmbassador::confirmAttributeTransportationTypeChange(rti1516e::ObjectInstanceHandle object,
                                                                      rti1516e::AttributeHandleSet attributes,
                                                                      rti1516e::TransportationType type) {
  JRTI_OBJECT_ATTRIBUTES(confirmAttributeTransportationTypeChange, object, attributes,
                         myEncoder->writeTransportationType(type));
}

void JavaFederateAmbassador::reportAttributeTransportationType(rti1516e::ObjectInstanceHandle object,
                                                               rti1516e::AttributeHandle attribute,
                                                               rti1516e::TransportationType type) {
  deliver("reportAttributeTransportationType", JRTI_FEDAMB_METHOD(reportAttributeTransportationType), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeAttributeHandle(attribute);
    myEncoder->writeTransportationType(type);
  });
}

void JavaFederateAmbassador::confirmInteractionTransportationTypeChange(rti1516e::InteractionClassHandle interaction,
                                                                        rti1516e::TransportationType type) {
  deliver("confirmInteractionTransportationTypeChange",
          JRTI_FEDAMB_METHOD(confirmInteractionTransportationTypeChange), [&] {
            JRTI_REWIND;
            myEncoder->writeIntrClassHandle(interaction);
            myEncoder->writeTransportationType(type);
          });
}

void JavaFederateAmbassador::reportInteractionTransportationType(rti1516e::FederateHandle federate,
                                                                 rti1516e::InteractionClassHandle interaction,
                                                                 rti1516e::TransportationType type) {
  deliver("reportInteractionTransportationType", JRTI_FEDAMB_METHOD(reportInteractionTransportationType), [&] {
    JRTI_REWIND;
    myEncoder->writeFederateHandle(federate);
    myEncoder->writeIntrClassHandle(interaction);
    myEncoder->writeTransportationType(type);
  });
}

void JavaFederateAmbassador::requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                                                 rti1516e::AttributeHandleSet const& attributes,
                                                                 rti1516e::VariableLengthData const& tag) {
  JRTI_OBJECT_ATTRIBUTES(requestAttributeOwnershipAssumption, object, attributes, myEncoder->writeVLD(tag));
}

void JavaFederateAmbassador::requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                                            rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(requestDivestitureConfirmation, object, attributes, );
}

void JavaFederateAmbassador::attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                                       rti1516e::AttributeHandleSet const& attributes,
                                                                       rti1516e::VariableLengthData const& tag) {
  JRTI_OBJECT_ATTRIBUTES(attributeOwnershipAcquisitionNotification, object, attributes, myEncoder->writeVLD(tag));
}

void JavaFederateAmbassador::attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                                           rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(attributeOwnershipUnavailable, object, attributes, );
}

void JavaFederateAmbassador::requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle object,
                                                              rti1516e::AttributeHandleSet const& attributes,
                                                              rti1516e::VariableLengthData const& tag) {
  JRTI_OBJECT_ATTRIBUTES(requestAttributeOwnershipRelease, object, attributes, myEncoder->writeVLD(tag));
}

void JavaFederateAmbassador::confirmAttributeOwnershipAcquisitionCancellation(
    rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& attributes) {
  JRTI_OBJECT_ATTRIBUTES(confirmAttributeOwnershipAcquisitionCancellation, object, attributes, );
}

void JavaFederateAmbassador::informAttributeOwnership(rti1516e::ObjectInstanceHandle object,
                                                      rti1516e::AttributeHandle attribute,
                                                      rti1516e::FederateHandle owner) {
  deliver("informAttributeOwnership", JRTI_FEDAMB_METHOD(informAttributeOwnership), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeAttributeHandle(attribute);
    myEncoder->writeFederateHandle(owner);
  });
}

void JavaFederateAmbassador::attributeIsNotOwned(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandle attribute) {
  deliver("attributeIsNotOwned", JRTI_FEDAMB_METHOD(attributeIsNotOwned), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeAttributeHandle(attribute);
  });
}

void JavaFederateAmbassador::attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object,
                                                   rti1516e::AttributeHandle attribute) {
  deliver("attributeIsOwnedByRTI", JRTI_FEDAMB_METHOD(attributeIsOwnedByRTI), [&] {
    JRTI_REWIND;
    myEncoder->writeObjInstHandle(object);
    myEncoder->writeAttributeHandle(attribute);
  });
}

// The time callbacks rewind only for the float and integer forms: the Java form writes nothing.
void JavaFederateAmbassador::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  deliverTimed("timeRegulationEnabled",
               {JRTI_FEDAMB_METHOD(timeRegulationEnabled1), JRTI_FEDAMB_METHOD(timeRegulationEnabled2),
                JRTI_FEDAMB_METHOD(timeRegulationEnabled3)},
               time, [&] {
                 if (myFloatTime || myIntegerTime) JRTI_REWIND;
               });
}

void JavaFederateAmbassador::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  deliverTimed("timeConstrainedEnabled",
               {JRTI_FEDAMB_METHOD(timeConstrainedEnabled1), JRTI_FEDAMB_METHOD(timeConstrainedEnabled2),
                JRTI_FEDAMB_METHOD(timeConstrainedEnabled3)},
               time, [&] {
                 if (myFloatTime || myIntegerTime) JRTI_REWIND;
               });
}

void JavaFederateAmbassador::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  deliverTimed("timeAdvanceGrant",
               {JRTI_FEDAMB_METHOD(timeAdvanceGrant1), JRTI_FEDAMB_METHOD(timeAdvanceGrant2),
                JRTI_FEDAMB_METHOD(timeAdvanceGrant3)},
               time, [&] {
                 if (myFloatTime || myIntegerTime) JRTI_REWIND;
               });
}

void JavaFederateAmbassador::requestRetraction(rti1516e::MessageRetractionHandle retraction) {
  deliver("requestRetraction", JRTI_FEDAMB_METHOD(requestRetraction), [&] {
    JRTI_REWIND;
    myEncoder->writeMessageRetractionHandle(retraction);
  });
}
