// The federation management natives of the Java RTI ambassador: create, destroy and list federation
// executions, join and resign, synchronization points, save and restore. A join records the federation's
// logical-time factory for the ambassador and tells the Java federate ambassador how times cross; resign
// undoes the record.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "JavaFederateAmbassador.h"
#include "JniMessageCodec.h"
#include "jniServicePattern.h"

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix

namespace {

// The steps after a successful join: the handle in the buffer, the time-factory record, the time form of the
// federate ambassador's callbacks.
void afterJoin(JniMessageFactory* factory, rti1516e::FederateHandle const& handle) {
  rti1516e::RTIambassador* ambassador = factory->getRtiAmb();
  factory->getEncoder()->writeFederateHandle(handle);
  std::unique_ptr<rti1516e::LogicalTimeFactory> timeFactory = ambassador->getTimeFactory();
  std::wstring const name = timeFactory != nullptr ? timeFactory->getName() : std::wstring();
  if (dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(timeFactory.get()) != nullptr) {
    // The record owns it from here; an earlier record of the ambassador goes.
    removeTimeFactory(ambassador);
    addTimeFactory(ambassador, timeFactory.release());
  } else {
    removeTimeFactory(ambassador);
    addTimeFactory(ambassador, nullptr);
  }
  auto* federate = static_cast<JavaFederateAmbassador*>(getFedAmb(ambassador));
  if (federate != nullptr) federate->setTimeFields(wstringToString(name));
}

#define JRTI_JOIN_TAIL                           \
  JRTI_CATCH(FederationExecutionDoesNotExist)    \
  JRTI_CATCH(InconsistentFDD)                    \
  JRTI_CATCH(ErrorReadingFDD)                    \
  JRTI_CATCH(CouldNotOpenFDD)                    \
  JRTI_CATCH(FederateAlreadyExecutionMember)     \
  JRTI_CATCH(SaveInProgress)                     \
  JRTI_CATCH(RestoreInProgress)                  \
  JRTI_CATCH(NotConnected)                       \
  JRTI_CATCH(CallNotAllowedFromWithinCallback)   \
  JRTI_CATCH(RTIinternalError)                   \
  JRTI_CATCH_ALL

#define JRTI_TAIL                            \
  JRTI_CATCH(FederateNotExecutionMember)     \
  JRTI_CATCH(NotConnected)                   \
  JRTI_CATCH(RTIinternalError)               \
  JRTI_CATCH_ALL

#define JRTI_CREATE_LIST                         \
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)   \
  JRTI_CATCH(InconsistentFDD)                    \
  JRTI_CATCH(ErrorReadingFDD)                    \
  JRTI_CATCH(CouldNotOpenFDD)

// The shared body of the time overloads of requestFederationSave.
void nativeRequestFederationSave(rti1516e::RTIambassador* ambassador, JNIEnv* env, std::wstring const& label,
                                 rti1516e::LogicalTime const& time) {
  try {
    ambassador->requestFederationSave(label, time);
  }
  JRTI_CATCH(LogicalTimeAlreadyPassed)
  JRTI_CATCH(InvalidLogicalTime)
  JRTI_CATCH(FederateUnableToUseTime)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

}  // namespace

extern "C" {

// ---- create, destroy, list ----

void JRTI_NATIVE(createFederationExecution1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name, mim, timeName;
  std::vector<std::wstring> modules;
  factory->readWString(name);
  factory->readWStringVector(modules);
  factory->readWString(mim);
  factory->readWString(timeName);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    Dt1516ejniLogicalTimeFactoryImpl::initializeTimeImplNames();
    factory->getRtiAmb()->createFederationExecutionWithMIM(name, modules, mim, timeName);
  }
  JRTI_CREATE_LIST
  JRTI_CATCH(ErrorReadingMIM)
  JRTI_CATCH(CouldNotOpenMIM)
  JRTI_CATCH(DesignatorIsHLAstandardMIM)
  JRTI_CATCH(FederationExecutionAlreadyExists)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(createFederationExecution2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name, mim;
  std::vector<std::wstring> modules;
  factory->readWString(name);
  factory->readWStringVector(modules);
  factory->readWString(mim);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->createFederationExecutionWithMIM(name, modules, mim, L"");
  }
  JRTI_CREATE_LIST
  JRTI_CATCH(FederationExecutionAlreadyExists)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH(ErrorReadingMIM)
  JRTI_CATCH(CouldNotOpenMIM)
  JRTI_CATCH(DesignatorIsHLAstandardMIM)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(createFederationExecution3)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  std::vector<std::wstring> modules;
  factory->readWString(name);
  factory->readWStringVector(modules);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->createFederationExecution(name, modules, L"");
  }
  JRTI_CREATE_LIST
  JRTI_CATCH(FederationExecutionAlreadyExists)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(createFederationExecution4)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name, module;
  factory->readWString(name);
  factory->readWString(module);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->createFederationExecution(name, module, L"");
  }
  JRTI_CREATE_LIST
  JRTI_CATCH(FederationExecutionAlreadyExists)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(destroyFederationExecution)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->destroyFederationExecution(name);
  }
  JRTI_CATCH(FederatesCurrentlyJoined)
  JRTI_CATCH(FederationExecutionDoesNotExist)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(listFederationExecutions)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->listFederationExecutions();
  }
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

// ---- join and resign ----

void JRTI_NATIVE(joinFederationExecution1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring federateName, federateType, federation;
  std::vector<std::wstring> modules;
  factory->readWString(federateName);
  factory->readWString(federateType);
  factory->readWString(federation);
  factory->readWStringVector(modules);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    afterJoin(factory, factory->getRtiAmb()->joinFederationExecution(federateName, federateType, federation, modules));
  }
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)
  JRTI_CATCH(FederateNameAlreadyInUse)
  JRTI_JOIN_TAIL
}

void JRTI_NATIVE(joinFederationExecution2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring federateType, federation;
  std::vector<std::wstring> modules;
  factory->readWString(federateType);
  factory->readWString(federation);
  factory->readWStringVector(modules);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    afterJoin(factory, factory->getRtiAmb()->joinFederationExecution(federateType, federation, modules));
  }
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)
  JRTI_JOIN_TAIL
}

void JRTI_NATIVE(joinFederationExecution3)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring federateName, federateType, federation;
  factory->readWString(federateName);
  factory->readWString(federateType);
  factory->readWString(federation);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    afterJoin(factory, factory->getRtiAmb()->joinFederationExecution(federateName, federateType, federation,
                                                                     std::vector<std::wstring>()));
  }
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)
  JRTI_CATCH(FederateNameAlreadyInUse)
  JRTI_JOIN_TAIL
}

void JRTI_NATIVE(joinFederationExecution4)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring federateType, federation;
  factory->readWString(federateType);
  factory->readWString(federation);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    afterJoin(factory,
              factory->getRtiAmb()->joinFederationExecution(federateType, federation, std::vector<std::wstring>()));
  }
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)
  JRTI_JOIN_TAIL
}

void JRTI_NATIVE(resignFederationExecution)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  // An int outside the enumeration is no ResignAction at all: refused here, as the service would.
  rti1516e::ResignAction const action = factory->readResignAction();
  if (jrtiEnumerationRefused(env, *factory) || jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->resignFederationExecution(action);
    Dt1516ejniLogicalTimeFactoryImpl::initializeTimeImplNames();
    removeTimeFactory(factory->getRtiAmb());
  }
  JRTI_CATCH(InvalidResignAction)
  JRTI_CATCH(OwnershipAcquisitionPending)
  JRTI_CATCH(FederateOwnsAttributes)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(CallNotAllowedFromWithinCallback)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

// ---- synchronization points ----

void JRTI_NATIVE(registerFederationSynchronizationPoint1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  rti1516e::VariableLengthData tag;
  factory->readWString(label);
  factory->readVLD(tag);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->registerFederationSynchronizationPoint(label, tag);
  }
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(registerFederationSynchronizationPoint2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  rti1516e::VariableLengthData tag;
  rti1516e::FederateHandleSet federates;
  factory->readWString(label);
  factory->readVLD(tag);
  factory->readFederateHandleSet(federates);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->registerFederationSynchronizationPoint(label, tag, federates);
  }
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(InvalidFederateHandle)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(synchronizationPointAchieved1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->synchronizationPointAchieved(label, true);
  }
  JRTI_CATCH(SynchronizationPointLabelNotAnnounced)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(synchronizationPointAchieved2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  bool const successfully = factory->readBool();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->synchronizationPointAchieved(label, successfully);
  }
  JRTI_CATCH(SynchronizationPointLabelNotAnnounced)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

// ---- save ----

void JRTI_NATIVE(requestFederationSave1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->requestFederationSave(label);
  }
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(requestFederationSave2)(JNIEnv* env, jobject, jobject javaTime, jlong factoryPointer) {
  try {
    JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
    if (factory == nullptr) return;
    std::wstring label;
    factory->readWString(label);
    if (jrtiArgumentsRefused(env, factory)) return;
    // A null time never reaches the time factory, whose time would call Java through no object.
    if (javaTime == nullptr) {
      jrtiThrowJava(env, "java/lang/NullPointerException", L"theTime must not be null");
      return;
    }
    auto* timeFactory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(getTimeFactory(factory->getRtiAmb()));
    if (timeFactory == nullptr) {
      jrti_throw_notJoined(env);
      return;
    }
    std::unique_ptr<rti1516e::LogicalTime> time = timeFactory->makeLogicalTime(javaTime);
    if (env->ExceptionCheck() || time == nullptr) return;
    nativeRequestFederationSave(factory->getRtiAmb(), env, label, *time);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

void JRTI_NATIVE(requestFederationSave3)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  double const time = factory->readDouble();
  if (jrtiArgumentsRefused(env, factory)) return;
  nativeRequestFederationSave(factory->getRtiAmb(), env, label, rti1516e::HLAfloat64Time(time));
}

void JRTI_NATIVE(requestFederationSave4)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  long const time = factory->readJLong();
  if (jrtiArgumentsRefused(env, factory)) return;
  nativeRequestFederationSave(factory->getRtiAmb(), env, label, rti1516e::HLAinteger64Time(time));
}

void JRTI_NATIVE(federateSaveBegun)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->federateSaveBegun();
  }
  JRTI_CATCH(SaveNotInitiated)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(federateSaveComplete)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->federateSaveComplete();
  }
  JRTI_CATCH(FederateHasNotBegunSave)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(federateSaveNotComplete)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->federateSaveNotComplete();
  }
  JRTI_CATCH(FederateHasNotBegunSave)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(abortFederationSave)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->abortFederationSave();
  }
  JRTI_CATCH(SaveNotInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(queryFederationSaveStatus)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->queryFederationSaveStatus();
  }
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

// ---- restore ----

void JRTI_NATIVE(requestFederationRestore)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring label;
  factory->readWString(label);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->requestFederationRestore(label);
  }
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(federateRestoreComplete)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->federateRestoreComplete();
  }
  JRTI_CATCH(RestoreNotRequested)
  JRTI_CATCH(SaveInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(federateRestoreNotComplete)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->federateRestoreNotComplete();
  }
  JRTI_CATCH(RestoreNotRequested)
  JRTI_CATCH(SaveInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(abortFederationRestore)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->abortFederationRestore();
  }
  JRTI_CATCH(RestoreNotInProgress)
  JRTI_TAIL
}

void JRTI_NATIVE(queryFederationRestoreStatus)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  rti1516e::RTIambassador* ambassador = jrtiEnterAmbassador(env, ambassadorPointer);
  if (ambassador == nullptr) return;
  try {
    ambassador->queryFederationRestoreStatus();
  }
  JRTI_CATCH(SaveInProgress)
  JRTI_TAIL
}

}  // extern "C"
