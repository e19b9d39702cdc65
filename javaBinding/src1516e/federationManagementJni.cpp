// The federation management natives of the Java RTI ambassador: create, destroy and list federation
// executions, join and resign, synchronization points, save and restore. A join records the federation's
// logical-time factory for the ambassador and tells the Java federate ambassador how times cross; resign
// undoes the record. One row a native.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>

#include <memory>
#include <type_traits>

#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "JavaFederateAmbassador.h"
#include "jniServiceFrame.h"

using namespace rti1516e;

namespace {

// The steps after a successful join, once its handle is in the buffer: the time-factory record, the time form of
// the federate ambassador's callbacks.
void afterJoin(RTIambassador& amb) {
  RTIambassador* ambassador = &amb;
  std::unique_ptr<LogicalTimeFactory> timeFactory = ambassador->getTimeFactory();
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

// A join native: the service, the handle it returns written at the start of the buffer, then the steps after the
// join, all inside the guarded region; a failure of those steps leaves the handle written.
template <class Throws, class Join, class... Params>
void joinNative(JNIEnv* env, jlong pointer, Join const& join,
                FederateHandle (Join::*)(RTIambassador&, Params...) const) {
  JniMessageFactory* factory = jrtiEnterFactory(env, pointer);
  if (factory == nullptr) return;
  auto const steps = [factory, &join](RTIambassador& amb, Params... values) {
    FederateHandle const handle = join(amb, values...);
    jrtiWrite(*factory->getEncoder(), handle);
    afterJoin(amb);
  };
  jrtiRunService<Throws>(env, *factory, steps, nullptr, true, &std::remove_const_t<decltype(steps)>::operator());
}

// A row of the join natives, as JRTI_FACTORY_NATIVE, whose call returns the joined federate's handle.
#define JRTI_JOIN_NATIVE(suffix, throws, ...)                                                                         \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong pointer) {                                                    \
    auto const join = __VA_ARGS__;                                                                                    \
    joinNative<jrtiThrows<JRTI_UNWRAP throws>>(env, pointer, join, &std::remove_const_t<decltype(join)>::operator()); \
  }

using JoinThrows = jrtiThrows<FederationExecutionDoesNotExist, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD,
                              FederateAlreadyExecutionMember, SaveInProgress, RestoreInProgress, NotConnected,
                              CallNotAllowedFromWithinCallback, RTIinternalError>;
using CreateThrows = jrtiThrows<CouldNotCreateLogicalTimeFactory, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD>;
using MimThrows = jrtiThrows<ErrorReadingMIM, CouldNotOpenMIM, DesignatorIsHLAstandardMIM>;
using SaveThrows = jrtiThrows<LogicalTimeAlreadyPassed, InvalidLogicalTime, FederateUnableToUseTime, jrtiJoined>;

// The shared body of the time overloads of requestFederationSave.
void nativeRequestFederationSave(RTIambassador* ambassador, JNIEnv* env, std::wstring const& label,
                                 LogicalTime const& time) {
  try {
    ambassador->requestFederationSave(label, time);
  } catch (...) {
    jrtiMapException<SaveThrows>(env);
  }
}

}  // namespace

extern "C" {

// ---- create, destroy, list ----
// The time library's remembered names go back to their first values before anything else, so that the service
// makes the named time's factory from them.
void JRTI_NATIVE(createFederationExecution1)(JNIEnv* env, jobject, jlong pointer) {
  Dt1516ejniLogicalTimeFactoryImpl::initializeTimeImplNames();
  jrtiFactoryService<
      jrtiThrows<CreateThrows, MimThrows, FederationExecutionAlreadyExists, NotConnected, RTIinternalError>>(
      env, pointer,
      [](RTIambassador& amb, std::wstring const& name, std::vector<std::wstring> const& modules,
         std::wstring const& mim, std::wstring const& timeName) {
        amb.createFederationExecutionWithMIM(name, modules, mim, timeName);
      });
}

// clang-format off
JRTI_FACTORY_NATIVE(createFederationExecution2,
    (CreateThrows, FederationExecutionAlreadyExists, NotConnected, RTIinternalError, MimThrows),
    [](RTIambassador& amb, std::wstring const& name, std::vector<std::wstring> const& modules,
       std::wstring const& mim) { amb.createFederationExecutionWithMIM(name, modules, mim, L""); })
JRTI_FACTORY_NATIVE(createFederationExecution3,
    (CreateThrows, FederationExecutionAlreadyExists, NotConnected, RTIinternalError),
    [](RTIambassador& amb, std::wstring const& name, std::vector<std::wstring> const& modules) {
      amb.createFederationExecution(name, modules, L""); })
JRTI_FACTORY_NATIVE(createFederationExecution4,
    (CreateThrows, FederationExecutionAlreadyExists, NotConnected, RTIinternalError),
    [](RTIambassador& amb, std::wstring const& name, std::wstring const& module) {
      amb.createFederationExecution(name, module, L""); })
JRTI_FACTORY_NATIVE(destroyFederationExecution,
    (FederatesCurrentlyJoined, FederationExecutionDoesNotExist, NotConnected, RTIinternalError),
    [](RTIambassador& amb, std::wstring const& name) { amb.destroyFederationExecution(name); })
JRTI_AMBASSADOR_NATIVE(listFederationExecutions, (NotConnected, RTIinternalError),
    [](RTIambassador& amb) { amb.listFederationExecutions(); })

// ---- join and resign ----
JRTI_JOIN_NATIVE(joinFederationExecution1,
    (CouldNotCreateLogicalTimeFactory, FederateNameAlreadyInUse, JoinThrows),
    [](RTIambassador& amb, std::wstring const& federateName, std::wstring const& federateType,
       std::wstring const& federation, std::vector<std::wstring> const& modules) {
      return amb.joinFederationExecution(federateName, federateType, federation, modules); })
JRTI_JOIN_NATIVE(joinFederationExecution2, (CouldNotCreateLogicalTimeFactory, JoinThrows),
    [](RTIambassador& amb, std::wstring const& federateType, std::wstring const& federation,
       std::vector<std::wstring> const& modules) {
      return amb.joinFederationExecution(federateType, federation, modules); })
JRTI_JOIN_NATIVE(joinFederationExecution3,
    (CouldNotCreateLogicalTimeFactory, FederateNameAlreadyInUse, JoinThrows),
    [](RTIambassador& amb, std::wstring const& federateName, std::wstring const& federateType,
       std::wstring const& federation) {
      return amb.joinFederationExecution(federateName, federateType, federation, std::vector<std::wstring>()); })
JRTI_JOIN_NATIVE(joinFederationExecution4, (CouldNotCreateLogicalTimeFactory, JoinThrows),
    [](RTIambassador& amb, std::wstring const& federateType, std::wstring const& federation) {
      return amb.joinFederationExecution(federateType, federation, std::vector<std::wstring>()); })
// An int beyond the values the enumeration's type holds is no ResignAction (its conversion is undefined): refused
// by the frame with the service's own InvalidResignAction.
JRTI_FACTORY_NATIVE(resignFederationExecution,
    (InvalidResignAction, OwnershipAcquisitionPending, FederateOwnsAttributes, FederateNotExecutionMember,
     NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError),
    [](RTIambassador& amb, ResignAction action) {
      amb.resignFederationExecution(action);
      Dt1516ejniLogicalTimeFactoryImpl::initializeTimeImplNames();
      removeTimeFactory(&amb); })

// ---- synchronization points ----
JRTI_FACTORY_NATIVE(registerFederationSynchronizationPoint1, (jrtiJoined),
    [](RTIambassador& amb, std::wstring const& label, VariableLengthData const& tag) {
      amb.registerFederationSynchronizationPoint(label, tag); })
JRTI_FACTORY_NATIVE(registerFederationSynchronizationPoint2,
    (SaveInProgress, RestoreInProgress, FederateNotExecutionMember, InvalidFederateHandle, NotConnected,
     RTIinternalError),
    [](RTIambassador& amb, std::wstring const& label, VariableLengthData const& tag,
       FederateHandleSet const& federates) { amb.registerFederationSynchronizationPoint(label, tag, federates); })
JRTI_FACTORY_NATIVE(synchronizationPointAchieved1, (SynchronizationPointLabelNotAnnounced, jrtiJoined),
    [](RTIambassador& amb, std::wstring const& label) { amb.synchronizationPointAchieved(label, true); })
JRTI_FACTORY_NATIVE(synchronizationPointAchieved2, (SynchronizationPointLabelNotAnnounced, jrtiJoined),
    [](RTIambassador& amb, std::wstring const& label, bool successfully) {
      amb.synchronizationPointAchieved(label, successfully); })

// ---- save ----
JRTI_FACTORY_NATIVE(requestFederationSave1, (jrtiJoined),
    [](RTIambassador& amb, std::wstring const& label) { amb.requestFederationSave(label); })
// clang-format on

void JRTI_NATIVE(requestFederationSave2)(JNIEnv* env, jobject, jobject javaTime, jlong factoryPointer) {
  try {
    JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
    if (factory == nullptr) return;
    std::wstring label;
    factory->readWString(label);
    if (jrtiArgumentsRefused(env, factory)) return;
    auto* timeFactory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(getTimeFactory(factory->getRtiAmb()));
    if (timeFactory == nullptr) {
      jrti_throw_notJoined(env);
      return;
    }
    // A null time never reaches the time factory, whose time would call Java through no object.
    if (javaTime == nullptr) {
      jrtiThrowJava(env, "java/lang/NullPointerException", L"theTime must not be null");
      return;
    }
    std::unique_ptr<LogicalTime> time = timeFactory->makeLogicalTime(javaTime);
    if (env->ExceptionCheck() || time == nullptr) return;
    nativeRequestFederationSave(factory->getRtiAmb(), env, label, *time);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// The double and long overloads: the built-in time of the value read after the label, through the shared body.
void JRTI_NATIVE(requestFederationSave3)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    std::wstring label;
    factory->readWString(label);
    double const time = factory->readDouble();
    nativeRequestFederationSave(factory->getRtiAmb(), env, label, HLAfloat64Time(time));
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

void JRTI_NATIVE(requestFederationSave4)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    std::wstring label;
    factory->readWString(label);
    long const time = factory->readJLong();
    nativeRequestFederationSave(factory->getRtiAmb(), env, label, HLAinteger64Time(time));
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// clang-format off
JRTI_AMBASSADOR_NATIVE(federateSaveBegun, (SaveNotInitiated, RestoreInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.federateSaveBegun(); })
JRTI_AMBASSADOR_NATIVE(federateSaveComplete, (FederateHasNotBegunSave, RestoreInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.federateSaveComplete(); })
JRTI_AMBASSADOR_NATIVE(federateSaveNotComplete, (FederateHasNotBegunSave, RestoreInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.federateSaveNotComplete(); })
JRTI_AMBASSADOR_NATIVE(abortFederationSave, (SaveNotInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.abortFederationSave(); })
JRTI_AMBASSADOR_NATIVE(queryFederationSaveStatus, (RestoreInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.queryFederationSaveStatus(); })

// ---- restore ----
JRTI_FACTORY_NATIVE(requestFederationRestore, (jrtiJoined),
    [](RTIambassador& amb, std::wstring const& label) { amb.requestFederationRestore(label); })
JRTI_AMBASSADOR_NATIVE(federateRestoreComplete, (RestoreNotRequested, SaveInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.federateRestoreComplete(); })
JRTI_AMBASSADOR_NATIVE(federateRestoreNotComplete, (RestoreNotRequested, SaveInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.federateRestoreNotComplete(); })
JRTI_AMBASSADOR_NATIVE(abortFederationRestore, (RestoreNotInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.abortFederationRestore(); })
JRTI_AMBASSADOR_NATIVE(queryFederationRestoreStatus, (SaveInProgress, jrtiConnected),
    [](RTIambassador& amb) { amb.queryFederationRestoreStatus(); })
// clang-format on

}  // extern "C"
