// The natives of the Java 1516-2000 RTI ambassador: its native ambassador and buffer, the callback pump, and
// the federation, synchronization, save and restore, declaration, object, time and name services. Every
// service native hands the calling thread's Java environment over, finds the live ambassador or message
// factory behind the value Java holds (a value kept after finalize raises a Java exception instead of reaching
// freed memory), reads its arguments, calls the service with what they read as and maps each C++ exception to
// the Java exception of the same name.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <jni.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "1516jniCommon.h"
#include "1516jniFederateAmbassador.h"
#include "1516jniMessageFactory.h"
#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "Dt1516jniLogicalTimeImpl.h"
#include "ambExceptionLists1516.h"
#include "jrtiCallbackFrame.h"
#include "jrtiKeptValues.h"

namespace {

// ---- the live values Java holds ----

struct Live {
  // Each ambassador with the federate ambassador of its last join (or null), the factories made over it and the
  // natives running on it.
  struct Record {
    JavaFederateAmbassador* federate = nullptr;
    std::vector<JniMessageFactory*> factories;
    int running = 0;
  };
  std::mutex lock;
  std::unordered_map<rti1516::RTIambassador*, Record> ambassadors;
  std::unordered_map<JniMessageFactory*, rti1516::RTIambassador*> factories;
  // Finalized while natives still ran on them (a callback that closes its own ambassador, or another thread):
  // the last of those natives frees them.
  std::unordered_map<rti1516::RTIambassador*, Record> closing;
};

Live& live() {
  static auto* value = new Live;
  return *value;
}

void freeRecord(rti1516::RTIambassador* ambassador, Live::Record const& record) {
  try {
    delete ambassador;
  } catch (...) {
  }
  JavaFederateAmbassador::release(record.federate);
  for (JniMessageFactory* factory : record.factories) delete factory;
}

// One native's hold on a live ambassador, taken by the enter functions under the lock.
class Running {
 public:
  explicit Running(rti1516::RTIambassador* ambassador) : myAmbassador(ambassador) {}
  Running(Running const&) = delete;
  Running& operator=(Running const&) = delete;
  ~Running() {
    Live::Record record;
    {
      std::lock_guard<std::mutex> const leaving(live().lock);
      auto found = live().ambassadors.find(myAmbassador);
      if (found != live().ambassadors.end()) {
        --found->second.running;
        return;
      }
      auto closed = live().closing.find(myAmbassador);
      if (closed == live().closing.end() || --closed->second.running > 0) return;
      record = closed->second;
      live().closing.erase(closed);
    }
    freeRecord(myAmbassador, record);
  }

 private:
  rti1516::RTIambassador* myAmbassador;
};

template <class Values>
using KeptLease = JrtiKeptLease<Values, rti1516::VariableLengthData>;

void throwReleased(JNIEnv* env) {
  jrti_throw_exception(env, rti1516::RTIinternalError(L"the RTI ambassador has been released"), "RTIinternalError");
}

// The catch-all of every native.
void jrti_throw_unexpected(JNIEnv* env) {
  jrtiThrowJava(env, "java/lang/RuntimeException", L"unexpected exception thrown from C++ RTI");
}

void handOver(JNIEnv* env) {
  Dt1516jniLogicalTimeFactoryImpl::setJavaEnvironment(env);
  jrti_set_environment(env);
}

rti1516::RTIambassador* enterAmbassador(JNIEnv* env, jlong pointer) {
  handOver(env);
  auto* ambassador = jrtiPointerOf<rti1516::RTIambassador>(pointer);
  {
    std::lock_guard<std::mutex> const looking(live().lock);
    auto found = ambassador != nullptr ? live().ambassadors.find(ambassador) : live().ambassadors.end();
    if (found != live().ambassadors.end()) {
      ++found->second.running;
      return ambassador;
    }
  }
  throwReleased(env);
  return nullptr;
}

bool factoryLive(JniMessageFactory* factory) {
  std::lock_guard<std::mutex> const looking(live().lock);
  return live().factories.count(factory) != 0;
}

JniMessageFactory* enterFactory(JNIEnv* env, jlong pointer) {
  handOver(env);
  auto* factory = jrtiPointerOf<JniMessageFactory>(pointer);
  bool found = false;
  {
    std::lock_guard<std::mutex> const looking(live().lock);
    auto entry = factory != nullptr ? live().factories.find(factory) : live().factories.end();
    found = entry != live().factories.end();
    if (found) ++live().ambassadors.find(entry->second)->second.running;
  }
  if (!found) {
    throwReleased(env);
    return nullptr;
  }
  factory->rewind();
  return factory;
}

// The readers never fail: whatever a message reads as (a default for what is cut short or miscounted) goes to the
// service, which judges it. Only a number beyond its enumeration type's range of values leaves RTIinternalError
// pending instead, and the service is never called: such a number is no value of the type, and converting it is
// undefined behaviour.
bool argumentsRead(JNIEnv* env, JniMessageFactory const& factory, wchar_t const* service) {
  if (!factory.outsideItsType()) return true;
  jrti_throw_exception(env, rti1516::RTIinternalError(jrtiArgumentsMisfit(service)), "RTIinternalError");
  return false;
}

// A result that does not fit the buffer is never half written: RTIinternalError instead, since Java would read
// the cut-short result, or the arguments left under it, as the service's answer.
void resultWritten(JNIEnv* env, JniMessageEncoder const& encoder, wchar_t const* service) {
  if (!encoder.refused()) return;
  jrti_throw_exception(
      env,
      rti1516::RTIinternalError(std::wstring(L"the result of ") + service + L" does not fit in the message buffer"),
      "RTIinternalError");
}

// Writes a native's one result from the start of the buffer; one that does not fit leaves RTIinternalError.
template <class Value>
void writeResult(JNIEnv* env, JniMessageFactory& factory, void (JniMessageEncoder::*write)(Value const&),
                 Value const& value, wchar_t const* service) {
  JniMessageEncoder* encoder = factory.getEncoder();
  (encoder->*write)(value);
  resultWritten(env, *encoder, service);
}

// Takes the federate ambassador recorded for the ambassador and frees it, or lets the callback running on it
// free it when it returns.
void recordFederate(rti1516::RTIambassador* ambassador, JavaFederateAmbassador* federate) {
  JavaFederateAmbassador* previous = nullptr;
  {
    std::lock_guard<std::mutex> const recording(live().lock);
    auto found = live().ambassadors.find(ambassador);
    if (found == live().ambassadors.end()) {
      previous = federate;
    } else {
      previous = found->second.federate;
      found->second.federate = federate;
    }
  }
  JavaFederateAmbassador::release(previous);
}

// The Java-backed time factory of one call, with new instances of the Java factory classes the process names,
// released when the call ends; null, with the Java exception or RTIinternalError pending, when the time library
// gives none of that kind.
std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> timeFactory(JNIEnv* env) {
  Dt1516jniLogicalTimeFactoryImpl::setJavaEnvironment(env);
  std::unique_ptr<rti1516::LogicalTimeFactory> factory;
  try {
    factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
  } catch (...) {
  }
  if (env->ExceptionCheck()) return nullptr;
  if (dynamic_cast<Dt1516jniLogicalTimeFactoryImpl*>(factory.get()) == nullptr) {
    jrti_throw_exception(env, rti1516::RTIinternalError(L"no Java-backed logical-time factory"), "RTIinternalError");
    return nullptr;
  }
  return std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl>(
      static_cast<Dt1516jniLogicalTimeFactoryImpl*>(factory.release()));
}

// A Java time or interval wrapped for one call together with the factory made for it: the value is released
// first, then the factory.
template <class Value>
struct JavaValue {
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> factory;
  std::unique_ptr<Value> value;
  explicit operator bool() const { return value != nullptr; }
  Value& operator*() const { return *value; }
  Value* get() const { return value.get(); }
};

// The Java time wrapped for one call; empty with the Java exception pending when the time is null or the
// wrapping failed. A null time is refused rather than passed on: every operation the engine makes on the wrapped
// time calls a Java method on it, and a call on no object ends the virtual machine.
JavaValue<rti1516::LogicalTime> javaTime(JNIEnv* env, jobject time) {
  JavaValue<rti1516::LogicalTime> wrapped;
  if (time == nullptr) {
    jrtiThrowJava(env, "java/lang/NullPointerException", L"the logical time must not be null");
    return wrapped;
  }
  wrapped.factory = timeFactory(env);
  if (wrapped.factory == nullptr) return wrapped;
  wrapped.value = wrapped.factory->makeLogicalTime(time);
  if (env->ExceptionCheck()) wrapped.value.reset();
  return wrapped;
}

JavaValue<rti1516::LogicalTimeInterval> javaInterval(JNIEnv* env, jobject interval) {
  JavaValue<rti1516::LogicalTimeInterval> wrapped;
  if (interval == nullptr) {
    jrtiThrowJava(env, "java/lang/NullPointerException", L"the lookahead must not be null");
    return wrapped;
  }
  wrapped.factory = timeFactory(env);
  if (wrapped.factory == nullptr) return wrapped;
  wrapped.value = wrapped.factory->makeLogicalTimeInterval(interval);
  if (env->ExceptionCheck()) wrapped.value.reset();
  return wrapped;
}

// The copy of a time or interval that a native returns; when the time library could not make it, null with
// RTIinternalError pending that carries the Java failure's text. A null time with nothing pending would be a
// failed query reported as a success, and the time class's own exception left pending one that the query does
// not declare in the standard's API.
jobject copied(JNIEnv* env, jobject copy, wchar_t const* what) {
  if (copy != nullptr && !env->ExceptionCheck()) return copy;
  if (copy != nullptr) env->DeleteLocalRef(copy);
  std::wstring text = std::wstring(L"the ") + what + L" could not be copied";
  if (jthrowable failure = jrtiTakeException(env)) {
    jclass cls = env->GetObjectClass(failure);
    jmethodID toString = cls != nullptr ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    auto* described = toString != nullptr ? static_cast<jstring>(env->CallObjectMethod(failure, toString)) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (described != nullptr) {
      text += L": " + jrtiWideText(env, described);
      env->DeleteLocalRef(described);
    }
    if (cls != nullptr) env->DeleteLocalRef(cls);
    env->DeleteLocalRef(failure);
  }
  jrti_throw_exception(env, rti1516::RTIinternalError(text), "RTIinternalError");
  return nullptr;
}

// A new local reference to a copy, made by the call's factory, of the Java object behind a time the service
// filled; null with RTIinternalError pending when it has none.
jobject javaCopyOf(JNIEnv* env, Dt1516jniLogicalTimeFactoryImpl const& factory, rti1516::LogicalTime const& time) {
  auto const* value = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(&time);
  if (value == nullptr || value->javaTimeImpl() == nullptr) {
    jrti_throw_exception(env, rti1516::RTIinternalError(L"a logical time with no Java object behind it"),
                         "RTIinternalError");
    return nullptr;
  }
  return copied(env, factory.jmakeTimeCopy(value->javaTimeImpl()), L"logical time");
}

// The class name of each exception of the 1516-2000 API, for the Java exception of the same name.
// clang-format off
#define JRTI_EXCEPTIONS_2000(X) \
X(AsynchronousDeliveryAlreadyDisabled) X(AsynchronousDeliveryAlreadyEnabled) X(AttributeAcquisitionWasNotCanceled) X(AttributeAcquisitionWasNotRequested) \
X(AttributeAlreadyBeingAcquired) X(AttributeAlreadyBeingDivested) X(AttributeAlreadyOwned) X(AttributeDivestitureWasNotRequested) \
X(AttributeNotDefined) X(AttributeNotOwned) X(AttributeNotPublished) X(AttributeNotRecognized) \
X(AttributeNotSubscribed) X(AttributeRelevanceAdvisorySwitchIsOff) X(AttributeRelevanceAdvisorySwitchIsOn) X(AttributeScopeAdvisorySwitchIsOff) \
X(AttributeScopeAdvisorySwitchIsOn) X(BadInitializationParameter) X(CouldNotCreateLogicalTimeFactory) X(CouldNotDecode) \
X(CouldNotDiscover) X(CouldNotEncode) X(CouldNotInitiateRestore) X(CouldNotOpenFDD) \
X(DeletePrivilegeNotHeld) X(ErrorReadingFDD) X(FederateAlreadyExecutionMember) X(FederateHasNotBegunSave) \
X(FederateInternalError) X(FederateNotExecutionMember) X(FederateOwnsAttributes) X(FederatesCurrentlyJoined) \
X(FederateServiceInvocationsAreBeingReportedViaMOM) X(FederateUnableToUseTime) X(FederationExecutionAlreadyExists) X(FederationExecutionDoesNotExist) \
X(IllegalName) X(IllegalTimeArithmetic) X(InteractionClassNotDefined) X(InteractionClassNotPublished) \
X(InteractionClassNotRecognized) X(InteractionClassNotSubscribed) X(InteractionParameterNotDefined) X(InteractionParameterNotRecognized) \
X(InteractionRelevanceAdvisorySwitchIsOff) X(InteractionRelevanceAdvisorySwitchIsOn) X(InternalError) X(InTimeAdvancingState) \
X(InvalidAttributeHandle) X(InvalidDimensionHandle) X(InvalidFederateHandle) X(InvalidInteractionClassHandle) \
X(InvalidLogicalTime) X(InvalidLogicalTimeInterval) X(InvalidLookahead) X(InvalidObjectClassHandle) \
X(InvalidOrderName) X(InvalidOrderType) X(InvalidParameterHandle) X(InvalidRangeBound) \
X(InvalidRegion) X(InvalidRegionContext) X(InvalidRetractionHandle) X(InvalidServiceGroup) \
X(InvalidTransportationName) X(InvalidTransportationType) X(JoinedFederateIsNotInTimeAdvancingState) X(LogicalTimeAlreadyPassed) \
X(MessageCanNoLongerBeRetracted) X(NameNotFound) X(NoAcquisitionPending) X(NoRequestToEnableTimeConstrainedWasPending) \
X(NoRequestToEnableTimeRegulationWasPending) X(ObjectClassNotDefined) X(ObjectClassNotKnown) X(ObjectClassNotPublished) \
X(ObjectClassRelevanceAdvisorySwitchIsOff) X(ObjectClassRelevanceAdvisorySwitchIsOn) X(ObjectInstanceNameInUse) X(ObjectInstanceNameNotReserved) \
X(ObjectInstanceNotKnown) X(OwnershipAcquisitionPending) X(RegionDoesNotContainSpecifiedDimension) X(RegionInUseForUpdateOrSubscription) \
X(RegionNotCreatedByThisFederate) X(RequestForTimeConstrainedPending) X(RequestForTimeRegulationPending) X(RestoreInProgress) \
X(RestoreNotRequested) X(RTIinternalError) X(SaveInProgress) X(SaveNotInitiated) \
X(SpecifiedSaveLabelDoesNotExist) X(SynchronizationPointLabelNotAnnounced) X(TimeConstrainedAlreadyEnabled) X(TimeConstrainedIsNotEnabled) \
X(TimeRegulationAlreadyEnabled) X(TimeRegulationIsNotEnabled) X(UnableToPerformSave) X(UnknownName)
// clang-format on

char const* exceptionName(rti1516::Exception const& caught) {
#define JRTI_NAME_OF(Name) \
  if (dynamic_cast<rti1516::Name const*>(&caught) != nullptr) return #Name;
  JRTI_EXCEPTIONS_2000(JRTI_NAME_OF)
#undef JRTI_NAME_OF
  return nullptr;
}

// Called inside a catch clause: the exception in flight as the Java exception of its own class when the service
// declares it (the ambassadors' own lists, which the natives share), else the unexpected one.
void mapException(JNIEnv* env, char const* service) {
  try {
    throw;
  } catch (rti1516::Exception const& caught) {
    char const* name = exceptionName(caught);
    if (name != nullptr && DtServiceLetsThrough1516(service, caught))
      jrti_throw_exception(env, caught, name);
    else
      jrti_throw_unexpected(env);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// ---- one frame for the service natives: readers by the call's parameter types, writers by its result ----

template <class T>
T readArgument(JniMessageFactory& in);
#define JRTI_READ_VALUE(Type, method)               \
  template <>                                       \
  Type readArgument<Type>(JniMessageFactory & in) { \
    return in.method();                             \
  }
#define JRTI_READ_INTO(Type, method)                \
  template <>                                       \
  Type readArgument<Type>(JniMessageFactory & in) { \
    Type value;                                     \
    in.method(value);                               \
    return value;                                   \
  }
JRTI_READ_VALUE(double, readDouble)
JRTI_READ_VALUE(rti1516::AttributeHandle, readAttributeHandle)
JRTI_READ_VALUE(rti1516::ParameterHandle, readParameterHandle)
JRTI_READ_VALUE(rti1516::DimensionHandle, readDimensionHandle)
JRTI_READ_VALUE(rti1516::ObjectInstanceHandle, readObjectInstanceHandle)
JRTI_READ_VALUE(rti1516::ObjectClassHandle, readObjectClassHandle)
JRTI_READ_VALUE(rti1516::InteractionClassHandle, readInteractionClassHandle)
JRTI_READ_VALUE(rti1516::ResignAction, readResignAction)
JRTI_READ_VALUE(rti1516::TransportationType, readTransportationType)
JRTI_READ_VALUE(rti1516::OrderType, readOrderType)
JRTI_READ_INTO(rti1516::AttributeHandleSetRegionHandleSetPairVector, readAttributeHandleSetRegionHandleSetPairVector)
JRTI_READ_VALUE(rti1516::RegionHandle, readRegionHandle)
JRTI_READ_VALUE(rti1516::FederateHandle, readFederateHandle)
JRTI_READ_INTO(rti1516::DimensionHandleSet, readDimensionHandleSet)
JRTI_READ_INTO(rti1516::RegionHandleSet, readRegionHandleSet)
JRTI_READ_INTO(rti1516::RangeBounds, readRangeBounds)
JRTI_READ_INTO(std::wstring, readWString)
JRTI_READ_INTO(rti1516::VariableLengthData, readVLD)
JRTI_READ_INTO(rti1516::AttributeHandleSet, readAttributeHandleSet)
JRTI_READ_INTO(rti1516::ParameterHandleValueMap, readParameterHandleValueMap)
JRTI_READ_INTO(rti1516::FederateHandleSet, readFederateHandleSet)
#undef JRTI_READ_VALUE
#undef JRTI_READ_INTO

void writeValue(JniMessageEncoder& out, bool value) { out.writeBool(value); }
void writeValue(JniMessageEncoder& out, long value) { out.writeJLong(value); }
void writeValue(JniMessageEncoder& out, rti1516::TransportationType value) { out.writeTransportationType(value); }
void writeValue(JniMessageEncoder& out, rti1516::OrderType value) { out.writeOrderType(value); }
void writeValue(JniMessageEncoder& out, rti1516::RegionHandle const& value) { out.writeRegionHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::RangeBounds const& value) { out.writeRangeBounds(value); }
void writeValue(JniMessageEncoder& out, rti1516::DimensionHandleSet const& value) {
  out.writeDimensionHandleSet(value);
}
void writeValue(JniMessageEncoder& out, std::wstring const& value) { out.writeString(value); }
void writeValue(JniMessageEncoder& out, rti1516::AttributeHandle const& value) { out.writeAttributeHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::ParameterHandle const& value) { out.writeParameterHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::DimensionHandle const& value) { out.writeDimensionHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::ObjectClassHandle const& value) { out.writeObjClassHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::ObjectInstanceHandle const& value) { out.writeObjInstHandle(value); }
void writeValue(JniMessageEncoder& out, rti1516::InteractionClassHandle const& value) {
  out.writeIntrClassHandle(value);
}
void writeValue(JniMessageEncoder& out, rti1516::MessageRetractionHandle const& value) {
  out.writeMessageRetractionHandle(value);
}
void writeValue(JniMessageEncoder& out, rti1516::AttributeHandleSet const& value) {
  out.writeAttributeHandleSet(value);
}

// The service called with the values read (after any leading values of the native's own); its result, if any,
// written whole from the start of the buffer or RTIinternalError naming the native.
template <class Result, class Call, class Arguments, class... Leading>
void callAndWrite(JNIEnv* env, JniMessageFactory& factory, rti1516::RTIambassador& rti, wchar_t const* refusalName,
                  Call const& call, Arguments& arguments, Leading const&... leading) {
  if constexpr (std::is_void_v<Result>) {
    std::apply([&](auto&... values) { call(rti, leading..., values...); }, arguments);
  } else {
    Result const result = std::apply([&](auto&... values) { return call(rti, leading..., values...); }, arguments);
    JniMessageEncoder* encoder = factory.getEncoder();
    writeValue(*encoder, result);
    resultWritten(env, *encoder, refusalName);
  }
}

// The first steps of a factory native: the live factory and its ambassador held, the parameters read whole
// before the guarded call (a callback the service delivers may reuse the buffer), a refusal naming the native;
// then the native's own steps.
template <class... Params, class Steps>
void withArguments(JNIEnv* env, jlong factoryPointer, wchar_t const* refusalName, Steps const& steps) {
  JniMessageFactory* factory = enterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516::RTIambassador* rti = factory->getRtiAmb();
  Running const running(rti);
  // Memory exhausted while the arguments are read or a Java time is wrapped: the unexpected exception, as none may
  // cross into the virtual machine.
  try {
    std::tuple<std::decay_t<Params>...> arguments{readArgument<std::decay_t<Params>>(*factory)...};
    if (!argumentsRead(env, *factory, refusalName)) return;
    steps(*factory, *rti, arguments);
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// A native whose pointer is the message factory: the result written whole or RTIinternalError.
template <class Call, class Result, class... Params>
void runService(JNIEnv* env, jlong factoryPointer, char const* service, wchar_t const* refusalName, Call const& call,
                Result (Call::*)(rti1516::RTIambassador&, Params...) const) {
  withArguments<Params...>(env, factoryPointer, refusalName,
                           [&](JniMessageFactory& factory, rti1516::RTIambassador& rti, auto& arguments) {
                             try {
                               callAndWrite<Result>(env, factory, rti, refusalName, call, arguments);
                             } catch (...) {
                               mapException(env, service);
                             }
                           });
}

template <class Call>
void runService(JNIEnv* env, jlong factoryPointer, char const* service, wchar_t const* refusalName, Call const& call) {
  runService(env, factoryPointer, service, refusalName, call, &Call::operator());
}

// The time form of a factory native: after the reads the Java time is wrapped (a null time, or none of the
// Java-backed kind, never reaches the service) and comes first to the call.
template <class Call, class Result, class... Params>
void runTimed(JNIEnv* env, jlong factoryPointer, jobject time, char const* service, wchar_t const* refusalName,
              Call const& call,
              Result (Call::*)(rti1516::RTIambassador&, rti1516::LogicalTime const&, Params...) const) {
  withArguments<Params...>(env, factoryPointer, refusalName,
                           [&](JniMessageFactory& factory, rti1516::RTIambassador& rti, auto& arguments) {
                             auto const when = javaTime(env, time);
                             if (!when) return;
                             try {
                               callAndWrite<Result>(env, factory, rti, refusalName, call, arguments, *when);
                             } catch (...) {
                               mapException(env, service);
                             }
                           });
}

template <class Call>
void runTimed(JNIEnv* env, jlong factoryPointer, jobject time, char const* service, wchar_t const* refusalName,
              Call const& call) {
  runTimed(env, factoryPointer, time, service, refusalName, call, &Call::operator());
}

// An evoke: callbacks run inside it, and one of them may finalize the ambassador, after which nothing is written.
template <class Call, class... Params>
void runEvoke(JNIEnv* env, jlong factoryPointer, char const* service, wchar_t const* refusalName, Call const& call,
              bool (Call::*)(rti1516::RTIambassador&, Params...) const) {
  withArguments<Params...>(
      env, factoryPointer, refusalName, [&](JniMessageFactory& factory, rti1516::RTIambassador& rti, auto& arguments) {
        try {
          bool const pending = std::apply([&](auto&... values) { return call(rti, values...); }, arguments);
          if (!factoryLive(&factory)) {
            throwReleased(env);
            return;
          }
          factory.getEncoder()->writeBool(pending);
        } catch (...) {
          mapException(env, service);
        }
      });
}

template <class Call>
void runEvoke(JNIEnv* env, jlong factoryPointer, char const* service, wchar_t const* refusalName, Call const& call) {
  runEvoke(env, factoryPointer, service, refusalName, call, &Call::operator());
}

void refill(JniMessageFactory& in, rti1516::AttributeHandleValueMap& values) {
  in.refillAttributeHandleValueMap(values);
}
void refill(JniMessageFactory& in, rti1516::ParameterHandleValueMap& values) {
  in.refillParameterHandleValueMap(values);
}

// An update or an interaction: the handle, then the values and the tag refilled into the thread's kept ones, in
// the time form the Java time wrapped after them; the send writes its own result.
template <class Handle, class Values, class Send>
void runValues(JNIEnv* env, jlong factoryPointer, jobject const* time, char const* service, wchar_t const* refusalName,
               Send const& send) {
  JniMessageFactory* factory = enterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516::RTIambassador* rti = factory->getRtiAmb();
  Running const running(rti);
  // Memory exhausted while the arguments are read or the Java time is wrapped: the unexpected exception.
  try {
    Handle const handle = readArgument<Handle>(*factory);
    KeptLease<Values> const kept;
    Values& values = (*kept).values;
    rti1516::VariableLengthData& tag = (*kept).tag;
    refill(*factory, values);
    // A tag the message does not hold whole is empty, never the tag of the thread's last call.
    tag.setDataPointer(nullptr, 0);
    factory->readVLD(tag);
    if (!argumentsRead(env, *factory, refusalName)) return;
    JavaValue<rti1516::LogicalTime> when;
    if (time != nullptr) {
      when = javaTime(env, *time);
      if (!when) return;
    }
    try {
      send(*rti, *factory, handle, values, tag, when.get());
    } catch (...) {
      mapException(env, service);
    }
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// An ambassador native whose one argument is a Java time or lookahead, wrapped for the call.
template <class Value, class Call>
void runWithJavaValue(JNIEnv* env, jlong ambassadorPointer, JavaValue<Value> (*wrap)(JNIEnv*, jobject), jobject value,
                      char const* service, Call const& call) {
  rti1516::RTIambassador* rti = enterAmbassador(env, ambassadorPointer);
  if (rti == nullptr) return;
  Running const running(rti);
  // Memory exhausted while the value is wrapped: the unexpected exception.
  try {
    JavaValue<Value> const wrapped = wrap(env, value);
    if (!wrapped) return;
    try {
      call(*rti, *wrapped);
    } catch (...) {
      mapException(env, service);
    }
  } catch (...) {
    jrti_throw_unexpected(env);
  }
}

// A native whose pointer is the ambassador itself: a service without arguments or results.
void runDirect(JNIEnv* env, jlong ambassadorPointer, char const* service, void (rti1516::RTIambassador::*call)()) {
  rti1516::RTIambassador* rti = enterAmbassador(env, ambassadorPointer);
  if (rti == nullptr) return;
  Running const running(rti);
  try {
    (rti->*call)();
  } catch (...) {
    mapException(env, service);
  }
}

}  // namespace

// A row of the table: the native of the suffix, the service whose declared exceptions it maps, the call. A
// refusal names the native, or with the second form the service.
#define JRTI_ROW(suffix, service, ...)                                    \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong factoryPointer) { \
    runService(env, factoryPointer, #service, L## #suffix, __VA_ARGS__);  \
  }
#define JRTI_ROW_NAMED(suffix, service, ...)                              \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jlong factoryPointer) { \
    runService(env, factoryPointer, #service, L## #service, __VA_ARGS__); \
  }
// A row of a service's time form, and of an evoke.
#define JRTI_ROW_TIMED(suffix, service, ...)                                            \
  void JRTI_NATIVE(suffix)(JNIEnv * env, jobject, jobject time, jlong factoryPointer) { \
    runTimed(env, factoryPointer, time, #service, L## #service, __VA_ARGS__);           \
  }
#define JRTI_ROW_EVOKE(name, ...)                                       \
  void JRTI_NATIVE(name)(JNIEnv * env, jobject, jlong factoryPointer) { \
    runEvoke(env, factoryPointer, #name, L## #name, __VA_ARGS__);       \
  }
#define JRTI_DIRECT(name)                                                    \
  void JRTI_NATIVE(name)(JNIEnv * env, jobject, jlong ambassadorPointer) {   \
    runDirect(env, ambassadorPointer, #name, &rti1516::RTIambassador::name); \
  }

// One catch clause of a native's list: the Java exception of the same name carrying the text.
#define JRTI_CATCH(Name)                      \
  catch (rti1516::Name const& caught) {       \
    jrti_throw_exception(env, caught, #Name); \
  }
#define JRTI_CATCH_ALL          \
  catch (...) {                 \
    jrti_throw_unexpected(env); \
  }
// The four that end most lists.
#define JRTI_CATCH_FOUR                  \
  JRTI_CATCH(FederateNotExecutionMember) \
  JRTI_CATCH(SaveInProgress)             \
  JRTI_CATCH(RestoreInProgress)          \
  JRTI_CATCH(RTIinternalError)

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516_jni_DtJniRTIambassador_##suffix

// The first lines of a buffer-form native: the live factory, rewound, and its ambassador.
// Each holds the ambassador for the rest of the native.
#define JRTI_ENTER_FACTORY(result)                                \
  JniMessageFactory* factory = enterFactory(env, factoryPointer); \
  if (factory == nullptr) return result;                          \
  rti1516::RTIambassador* rti = factory->getRtiAmb();             \
  Running const running(rti)
#define JRTI_ENTER_AMBASSADOR_OR(result)                                 \
  rti1516::RTIambassador* rti = enterAmbassador(env, ambassadorPointer); \
  if (rti == nullptr) return result;                                     \
  Running const running(rti)
#define JRTI_ENTER_AMBASSADOR() JRTI_ENTER_AMBASSADOR_OR()
#define JRTI_ARGUMENTS_READ(service, result) \
  if (!argumentsRead(env, *factory, service)) return result

extern "C" {

// ---- the native ambassador, its buffer and the callback pump ----

jlong JRTI_NATIVE(getNativePtr)(JNIEnv* env, jobject) {
  try {
    std::vector<std::wstring> arguments;
    rti1516::RTIambassadorFactory maker;
    std::unique_ptr<rti1516::RTIambassador> made = maker.createRTIambassador(arguments);
    rti1516::RTIambassador* ambassador = made.get();
    {
      std::lock_guard<std::mutex> const recording(live().lock);
      live().ambassadors[ambassador];
    }
    made.release();
    return jrtiValueOf(ambassador);
  }
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
  return 0;
}

void JRTI_NATIVE(finalize)(JNIEnv*, jobject, jlong ambassadorPointer) {
  auto* ambassador = jrtiPointerOf<rti1516::RTIambassador>(ambassadorPointer);
  if (ambassador == nullptr) return;
  Live::Record record;
  {
    std::lock_guard<std::mutex> const forgetting(live().lock);
    auto found = live().ambassadors.find(ambassador);
    // Twice, or a value never handed out: nothing to free.
    if (found == live().ambassadors.end()) return;
    record = found->second;
    live().ambassadors.erase(found);
    for (JniMessageFactory* factory : record.factories) live().factories.erase(factory);
    // Natives still run on it: from now on the others refuse it, and the last one running frees it.
    if (record.running > 0) {
      live().closing[ambassador] = record;
      return;
    }
  }
  // A callback on a thread of the LRC's own: the ambassador, which stops and waits for that thread, goes on
  // another one.
  if (JavaFederateAmbassador::deliveringOnThisThread()) {
    std::thread([ambassador, record] { freeRecord(ambassador, record); }).detach();
    return;
  }
  freeRecord(ambassador, record);
}

jlong JRTI_NATIVE(getMessageBufNativePtr)(JNIEnv* env, jobject, jobject buffer, jlong ambassadorPointer) {
  auto* ambassador = jrtiPointerOf<rti1516::RTIambassador>(ambassadorPointer);
  void* start = buffer != nullptr ? env->GetDirectBufferAddress(buffer) : nullptr;
  // No wrapper over a missing address; a small buffer is wrapped, and what does not fit it reads as defaults.
  if (start == nullptr) {
    jrti_throw_exception(env, rti1516::RTIinternalError(L"the message buffer is not a direct buffer"),
                         "RTIinternalError");
    return 0;
  }
  jlong const capacity = env->GetDirectBufferCapacity(buffer);
  std::lock_guard<std::mutex> const recording(live().lock);
  auto found = live().ambassadors.find(ambassador);
  if (found == live().ambassadors.end()) {
    throwReleased(env);
    return 0;
  }
  auto* factory = new JniMessageFactory(static_cast<long>(ambassadorPointer), start, static_cast<long>(capacity));
  found->second.factories.push_back(factory);
  live().factories[factory] = ambassador;
  return jrtiValueOf(factory);
}

void JRTI_NATIVE(setTimeFactories)(JNIEnv* env, jobject, jobject, jobject) {
  Dt1516jniLogicalTimeFactoryImpl::setJavaEnvironment(env);
}

JRTI_ROW_EVOKE(evokeCallback, [](rti1516::RTIambassador& amb, double minimum) { return amb.evokeCallback(minimum); })
JRTI_ROW_EVOKE(evokeMultipleCallbacks, [](rti1516::RTIambassador& amb, double minimum, double maximum) {
  return amb.evokeMultipleCallbacks(minimum, maximum);
})

JRTI_DIRECT(enableCallbacks)
JRTI_DIRECT(disableCallbacks)

jstring JRTI_NATIVE(getHLAversion)(JNIEnv* env, jobject) {
  return jrti_new_string(env, L"QOR RTI 1516 DLC Java Bindings");
}

// ---- federation execution ----

JRTI_ROW(createFederationExecution, createFederationExecution,
         [](rti1516::RTIambassador& amb, std::wstring const& name, std::wstring const& fdd) {
           amb.createFederationExecution(name, fdd, L"");
         })

JRTI_ROW(destroyFederationExecution, destroyFederationExecution,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { amb.destroyFederationExecution(name); })

void JRTI_NATIVE(joinFederationExecution)(JNIEnv* env, jobject, jobject javaFederate, jlong factoryPointer) {
  JRTI_ENTER_FACTORY();
  std::wstring type;
  std::wstring name;
  // Memory exhausted while the names are read: the unexpected exception.
  try {
    factory->readWString(type);
    factory->readWString(name);
  } catch (...) {
    jrti_throw_unexpected(env);
    return;
  }
  std::unique_ptr<JavaFederateAmbassador> federate =
      jrtiNewFederateAmbassador<JavaFederateAmbassador>(env, javaFederate, [env] {
        jrti_throw_exception(env, rti1516::RTIinternalError(L"failed to construct C++ federate ambassador"),
                             "RTIinternalError");
      });
  if (federate == nullptr) return;
  try {
    rti1516::FederateHandle const handle = rti->joinFederationExecution(type, name, *federate);
    // Kept while the LRC may call it: until the next join or finalize.
    recordFederate(rti, federate.release());
    writeResult(env, *factory, &JniMessageEncoder::writeFederateHandle, handle, L"joinFederationExecution");
  }
  JRTI_CATCH(FederateAlreadyExecutionMember)
  JRTI_CATCH(FederationExecutionDoesNotExist)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(CouldNotCreateLogicalTimeFactory)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

JRTI_ROW(resignFederationExecution, resignFederationExecution,
         [](rti1516::RTIambassador& amb, rti1516::ResignAction action) { amb.resignFederationExecution(action); })

// ---- synchronization, save and restore ----

JRTI_ROW_NAMED(registerFederationSynchronizationPoint1, registerFederationSynchronizationPoint,
               [](rti1516::RTIambassador& amb, std::wstring const& label, rti1516::VariableLengthData const& tag) {
                 amb.registerFederationSynchronizationPoint(label, tag);
               })

JRTI_ROW_NAMED(registerFederationSynchronizationPoint2, registerFederationSynchronizationPoint,
               [](rti1516::RTIambassador& amb, std::wstring const& label, rti1516::VariableLengthData const& tag,
                  rti1516::FederateHandleSet const& federates) {
                 amb.registerFederationSynchronizationPoint(label, tag, federates);
               })

JRTI_ROW(synchronizationPointAchieved, synchronizationPointAchieved,
         [](rti1516::RTIambassador& amb, std::wstring const& label) { amb.synchronizationPointAchieved(label); })

JRTI_ROW_NAMED(requestFederationSave__J, requestFederationSave,
               [](rti1516::RTIambassador& amb, std::wstring const& label) { amb.requestFederationSave(label); })

JRTI_ROW_TIMED(requestFederationSave__Lhla_rti1516_LogicalTime_2J, requestFederationSave,
               [](rti1516::RTIambassador& amb, rti1516::LogicalTime const& time, std::wstring const& label) {
                 amb.requestFederationSave(label, time);
               })

JRTI_DIRECT(federateSaveBegun)
JRTI_DIRECT(federateSaveComplete)
JRTI_DIRECT(federateSaveNotComplete)
JRTI_DIRECT(queryFederationSaveStatus)
JRTI_DIRECT(federateRestoreComplete)
JRTI_DIRECT(federateRestoreNotComplete)
JRTI_DIRECT(queryFederationRestoreStatus)

JRTI_ROW(requestFederationRestore, requestFederationRestore,
         [](rti1516::RTIambassador& amb, std::wstring const& label) { amb.requestFederationRestore(label); })

// ---- declaration management ----

JRTI_ROW(publishObjectClassAttributes, publishObjectClassAttributes,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
            rti1516::AttributeHandleSet const& attributes) { amb.publishObjectClassAttributes(cls, attributes); })
JRTI_ROW(unpublishObjectClass, unpublishObjectClass,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls) { amb.unpublishObjectClass(cls); })
JRTI_ROW(unpublishObjectClassAttributes, unpublishObjectClassAttributes,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
            rti1516::AttributeHandleSet const& attributes) { amb.unpublishObjectClassAttributes(cls, attributes); })
JRTI_ROW(publishInteractionClass, publishInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) { amb.publishInteractionClass(cls); })
JRTI_ROW(unpublishInteractionClass, unpublishInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) { amb.unpublishInteractionClass(cls); })
JRTI_ROW(subscribeObjectClassAttributes, subscribeObjectClassAttributes,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
            rti1516::AttributeHandleSet const& attributes) {
           amb.subscribeObjectClassAttributes(cls, attributes, true);
         })
JRTI_ROW(subscribeObjectClassAttributesPassively, subscribeObjectClassAttributes,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
            rti1516::AttributeHandleSet const& attributes) {
           amb.subscribeObjectClassAttributes(cls, attributes, false);
         })
JRTI_ROW(unsubscribeObjectClass, unsubscribeObjectClass,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls) { amb.unsubscribeObjectClass(cls); })
JRTI_ROW(unsubscribeObjectClassAttributes, unsubscribeObjectClassAttributes,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
            rti1516::AttributeHandleSet const& attributes) { amb.unsubscribeObjectClassAttributes(cls, attributes); })
JRTI_ROW(subscribeInteractionClass, subscribeInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) {
           amb.subscribeInteractionClass(cls, true);
         })
JRTI_ROW(subscribeInteractionClassPassively, subscribeInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) {
           amb.subscribeInteractionClass(cls, false);
         })
JRTI_ROW(unsubscribeInteractionClass, unsubscribeInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) { amb.unsubscribeInteractionClass(cls); })

// ---- object management ----

JRTI_ROW(reserveObjectInstanceName, reserveObjectInstanceName,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { amb.reserveObjectInstanceName(name); })

JRTI_ROW_NAMED(registerObjectInstance1, registerObjectInstance,
               [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls) {
                 return amb.registerObjectInstance(cls);
               })

JRTI_ROW_NAMED(registerObjectInstance2, registerObjectInstance,
               [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls, std::wstring const& name) {
                 return amb.registerObjectInstance(cls, name);
               })

// The untimed forms write nothing; the timed update writes whether a retraction handle follows, then the handle,
// the timed interaction the handle only when it is valid.
void JRTI_NATIVE(updateAttributeValues__J)(JNIEnv* env, jobject, jlong factoryPointer) {
  runValues<rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap>(
      env, factoryPointer, nullptr, "updateAttributeValues", L"updateAttributeValues",
      [](rti1516::RTIambassador& amb, JniMessageFactory&, rti1516::ObjectInstanceHandle object,
         rti1516::AttributeHandleValueMap const& values, rti1516::VariableLengthData const& tag,
         rti1516::LogicalTime const*) { amb.updateAttributeValues(object, values, tag); });
}

void JRTI_NATIVE(updateAttributeValues__Lhla_rti1516_LogicalTime_2J)(JNIEnv* env, jobject, jobject time,
                                                                     jlong factoryPointer) {
  runValues<rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap>(
      env, factoryPointer, &time, "updateAttributeValues", L"updateAttributeValues",
      [env](rti1516::RTIambassador& amb, JniMessageFactory& factory, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleValueMap const& values, rti1516::VariableLengthData const& tag,
            rti1516::LogicalTime const* when) {
        rti1516::MessageRetractionHandle retraction;
        retraction = amb.updateAttributeValues(object, values, tag, *when);
        JniMessageEncoder* encoder = factory.getEncoder();
        encoder->writeBool(retraction.isValid());
        encoder->writeMessageRetractionHandle(retraction);
        resultWritten(env, *encoder, L"updateAttributeValues");
      });
}

void JRTI_NATIVE(sendInteraction__J)(JNIEnv* env, jobject, jlong factoryPointer) {
  runValues<rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap>(
      env, factoryPointer, nullptr, "sendInteraction", L"sendInteraction",
      [](rti1516::RTIambassador& amb, JniMessageFactory&, rti1516::InteractionClassHandle cls,
         rti1516::ParameterHandleValueMap const& values, rti1516::VariableLengthData const& tag,
         rti1516::LogicalTime const*) { amb.sendInteraction(cls, values, tag); });
}

void JRTI_NATIVE(sendInteraction__Lhla_rti1516_LogicalTime_2J)(JNIEnv* env, jobject, jobject time,
                                                               jlong factoryPointer) {
  runValues<rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap>(
      env, factoryPointer, &time, "sendInteraction", L"sendInteraction",
      [env](rti1516::RTIambassador& amb, JniMessageFactory& factory, rti1516::InteractionClassHandle cls,
            rti1516::ParameterHandleValueMap const& values, rti1516::VariableLengthData const& tag,
            rti1516::LogicalTime const* when) {
        rti1516::MessageRetractionHandle retraction;
        retraction = amb.sendInteraction(cls, values, tag, *when);
        if (retraction.isValid()) {
          writeResult(env, factory, &JniMessageEncoder::writeMessageRetractionHandle, retraction, L"sendInteraction");
        }
      });
}

JRTI_ROW_NAMED(deleteObjectInstance__J, deleteObjectInstance,
               [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
                  rti1516::VariableLengthData const& tag) { amb.deleteObjectInstance(object, tag); })

JRTI_ROW_TIMED(deleteObjectInstance__Lhla_rti1516_LogicalTime_2J, deleteObjectInstance,
               [](rti1516::RTIambassador& amb, rti1516::LogicalTime const& time, rti1516::ObjectInstanceHandle object,
                  rti1516::VariableLengthData const& tag) { return amb.deleteObjectInstance(object, tag, time); })

JRTI_ROW(localDeleteObjectInstance, localDeleteObjectInstance,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object) {
           amb.localDeleteObjectInstance(object);
         })

// The message carries the type between the object and the attribute set.
JRTI_ROW(changeAttributeTransportationType, changeAttributeTransportationType,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object, rti1516::TransportationType type,
            rti1516::AttributeHandleSet const& attributes) {
           amb.changeAttributeTransportationType(object, attributes, type);
         })

JRTI_ROW(changeInteractionTransportationType, changeInteractionTransportationType,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::TransportationType type) {
           amb.changeInteractionTransportationType(cls, type);
         })

JRTI_ROW_NAMED(requestInstanceAttributeValueUpdate, requestAttributeValueUpdate,
               [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
                  rti1516::AttributeHandleSet const& attributes,
                  rti1516::VariableLengthData const& tag) { amb.requestAttributeValueUpdate(object, attributes, tag); })

JRTI_ROW_NAMED(requestClassAttributeValueUpdate, requestAttributeValueUpdate,
               [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
                  rti1516::AttributeHandleSet const& attributes,
                  rti1516::VariableLengthData const& tag) { amb.requestAttributeValueUpdate(cls, attributes, tag); })

// ---- time management ----

void JRTI_NATIVE(enableTimeRegulation)(JNIEnv* env, jobject, jobject lookahead, jlong ambassadorPointer) {
  runWithJavaValue(env, ambassadorPointer, javaInterval, lookahead, "enableTimeRegulation",
                   [](rti1516::RTIambassador& amb, rti1516::LogicalTimeInterval const& interval) {
                     amb.enableTimeRegulation(interval);
                   });
}

JRTI_DIRECT(disableTimeRegulation)
JRTI_DIRECT(enableTimeConstrained)
JRTI_DIRECT(disableTimeConstrained)

#define JRTI_ADVANCE(name)                                                                                   \
  void JRTI_NATIVE(name)(JNIEnv * env, jobject, jobject time, jlong ambassadorPointer) {                     \
    runWithJavaValue(env, ambassadorPointer, javaTime, time, #name,                                          \
                     [](rti1516::RTIambassador& amb, rti1516::LogicalTime const& when) { amb.name(when); }); \
  }

JRTI_ADVANCE(timeAdvanceRequest)
JRTI_ADVANCE(timeAdvanceRequestAvailable)
JRTI_ADVANCE(nextMessageRequest)
JRTI_ADVANCE(nextMessageRequestAvailable)
JRTI_ADVANCE(flushQueueRequest)

jobject JRTI_NATIVE(queryLogicalTime)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  JRTI_ENTER_AMBASSADOR_OR(nullptr);
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> const factory = timeFactory(env);
  if (factory == nullptr) return nullptr;
  try {
    std::unique_ptr<rti1516::LogicalTime> const time = factory->makeLogicalTime();
    if (env->ExceptionCheck() || time == nullptr) return nullptr;
    rti->queryLogicalTime(*time);
    return javaCopyOf(env, *factory, *time);
  } catch (...) {
    mapException(env, "queryLogicalTime");
  }
  return nullptr;
}

// ---- names and handles ----

// The natives that turn a name into a handle: the name read, the handle written in its own encoding.

JRTI_ROW(getObjectClassHandle, getObjectClassHandle,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getObjectClassHandle(name); })
JRTI_ROW(getInteractionClassHandle, getInteractionClassHandle,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getInteractionClassHandle(name); })
JRTI_ROW(getDimensionHandle, getDimensionHandle,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getDimensionHandle(name); })

JRTI_ROW(getAttributeHandle, getAttributeHandle,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls, std::wstring const& name) {
           return amb.getAttributeHandle(cls, name);
         })

JRTI_ROW(getParameterHandle, getParameterHandle,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, std::wstring const& name) {
           return amb.getParameterHandle(cls, name);
         })

// ---- ownership management ----

// The natives that read an object instance handle and an attribute handle set (and a tag when the service takes
// one), call the service and write nothing.

JRTI_ROW(unconditionalAttributeOwnershipDivestiture, unconditionalAttributeOwnershipDivestiture,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes) {
           amb.unconditionalAttributeOwnershipDivestiture(object, attributes);
         })
JRTI_ROW(negotiatedAttributeOwnershipDivestiture, negotiatedAttributeOwnershipDivestiture,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes, rti1516::VariableLengthData const& tag) {
           amb.negotiatedAttributeOwnershipDivestiture(object, attributes, tag);
         })
JRTI_ROW(confirmDivestiture, confirmDivestiture,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes,
            rti1516::VariableLengthData const& tag) { amb.confirmDivestiture(object, attributes, tag); })
JRTI_ROW(attributeOwnershipAcquisition, attributeOwnershipAcquisition,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes,
            rti1516::VariableLengthData const& tag) { amb.attributeOwnershipAcquisition(object, attributes, tag); })
JRTI_ROW(attributeOwnershipAcquisitionIfAvailable, attributeOwnershipAcquisitionIfAvailable,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes) {
           amb.attributeOwnershipAcquisitionIfAvailable(object, attributes);
         })
JRTI_ROW(cancelNegotiatedAttributeOwnershipDivestiture, cancelNegotiatedAttributeOwnershipDivestiture,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes) {
           amb.cancelNegotiatedAttributeOwnershipDivestiture(object, attributes);
         })
JRTI_ROW(cancelAttributeOwnershipAcquisition, cancelAttributeOwnershipAcquisition,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes) {
           amb.cancelAttributeOwnershipAcquisition(object, attributes);
         })
JRTI_ROW(attributeOwnershipDivestitureIfWanted, attributeOwnershipDivestitureIfWanted,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes) {
           rti1516::AttributeHandleSet divested;
           amb.attributeOwnershipDivestitureIfWanted(object, attributes, divested);
           return divested;
         })

JRTI_ROW(queryAttributeOwnership, queryAttributeOwnership,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object, rti1516::AttributeHandle attribute) {
           amb.queryAttributeOwnership(object, attribute);
         })

JRTI_ROW(isAttributeOwnedByFederate, isAttributeOwnedByFederate,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object, rti1516::AttributeHandle attribute) {
           return amb.isAttributeOwnedByFederate(object, attribute);
         })

// ---- the rest of time management ----

JRTI_DIRECT(enableAsynchronousDelivery)
JRTI_DIRECT(disableAsynchronousDelivery)

void JRTI_NATIVE(modifyLookahead)(JNIEnv* env, jobject, jobject lookahead, jlong ambassadorPointer) {
  runWithJavaValue(
      env, ambassadorPointer, javaInterval, lookahead, "modifyLookahead",
      [](rti1516::RTIambassador& amb, rti1516::LogicalTimeInterval const& interval) { amb.modifyLookahead(interval); });
}

jobject JRTI_NATIVE(queryLookahead)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  JRTI_ENTER_AMBASSADOR_OR(nullptr);
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> const factory = timeFactory(env);
  if (factory == nullptr) return nullptr;
  try {
    std::unique_ptr<rti1516::LogicalTimeInterval> const interval = factory->makeLogicalTimeInterval();
    if (env->ExceptionCheck() || interval == nullptr) return nullptr;
    rti->queryLookahead(*interval);
    auto const* value = dynamic_cast<Dt1516jniLogicalTimeIntervalImpl const*>(interval.get());
    if (value == nullptr || value->javaTimeIntervalImpl() == nullptr) {
      jrti_throw_exception(env, rti1516::RTIinternalError(L"a lookahead with no Java object behind it"),
                           "RTIinternalError");
      return nullptr;
    }
    return copied(env, factory->jmakeIntervalCopy(value->javaTimeIntervalImpl()), L"lookahead");
  } catch (...) {
    mapException(env, "queryLookahead");
  }
  return nullptr;
}

// queryGALT and queryLITS: a new hla/rti1516/TimeQueryReturn of the flag and the Java time the service filled.
static jobject timeQuery(JNIEnv* env, jlong ambassadorPointer, char const* service,
                         bool (rti1516::RTIambassador::*query)(rti1516::LogicalTime&)) {
  JRTI_ENTER_AMBASSADOR_OR(nullptr);
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> const factory = timeFactory(env);
  if (factory == nullptr) return nullptr;
  try {
    std::unique_ptr<rti1516::LogicalTime> const time = factory->makeLogicalTime();
    if (env->ExceptionCheck() || time == nullptr) return nullptr;
    bool const valid = (rti->*query)(*time);
    // The answer carries the very Java time the service filled, not a copy of it.
    auto const* value = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(time.get());
    if (value == nullptr || value->javaTimeImpl() == nullptr) {
      jrti_throw_exception(env, rti1516::RTIinternalError(L"a logical time with no Java object behind it"),
                           "RTIinternalError");
      return nullptr;
    }
    jobject const copy = env->NewLocalRef(value->javaTimeImpl());
    if (copy == nullptr) return nullptr;
    jclass const cls = gethla_rti1516_TimeQueryReturn();
    jmethodID const make = gethla_rti1516_TimeQueryReturnMethod();
    if (cls == nullptr || make == nullptr) {
      jrti_throw_exception(env, rti1516::RTIinternalError(L"hla.rti1516.TimeQueryReturn is not available"),
                           "RTIinternalError");
      return nullptr;
    }
    return env->NewObject(cls, make, static_cast<jboolean>(valid), copy);
  } catch (...) {
    mapException(env, service);
  }
  return nullptr;
}

jobject JRTI_NATIVE(queryGALT)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  return timeQuery(env, ambassadorPointer, "queryGALT", &rti1516::RTIambassador::queryGALT);
}

jobject JRTI_NATIVE(queryLITS)(JNIEnv* env, jobject, jlong ambassadorPointer) {
  return timeQuery(env, ambassadorPointer, "queryLITS", &rti1516::RTIambassador::queryLITS);
}

void JRTI_NATIVE(retract)(JNIEnv* env, jobject, jlong factoryPointer) {
  JRTI_ENTER_FACTORY();
  rti1516::MessageRetractionHandle const handle = factory->readMessageRetractionHandle();
  try {
    rti->retract(handle);
  } catch (rti1516::InvalidRetractionHandle const& caught) {
    jrti_throw_exception(env, caught, "InvalidMessageRetractionHandle");
  }
  JRTI_CATCH(TimeRegulationIsNotEnabled)
  JRTI_CATCH(MessageCanNoLongerBeRetracted)
  JRTI_CATCH_FOUR
  JRTI_CATCH_ALL
}

JRTI_ROW(changeAttributeOrderType, changeAttributeOrderType,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object,
            rti1516::AttributeHandleSet const& attributes,
            rti1516::OrderType order) { amb.changeAttributeOrderType(object, attributes, order); })

JRTI_ROW(changeInteractionOrderType, changeInteractionOrderType,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::OrderType order) {
           amb.changeInteractionOrderType(cls, order);
         })

// ---- data distribution management ----

JRTI_ROW(createRegion, createRegion, [](rti1516::RTIambassador& amb, rti1516::DimensionHandleSet const& dimensions) {
  return amb.createRegion(dimensions);
})

JRTI_ROW(commitRegionModifications, commitRegionModifications,
         [](rti1516::RTIambassador& amb, rti1516::RegionHandleSet const& regions) {
           amb.commitRegionModifications(regions);
         })

JRTI_ROW(deleteRegion, deleteRegion,
         [](rti1516::RTIambassador& amb, rti1516::RegionHandle region) { amb.deleteRegion(region); })

JRTI_ROW_NAMED(registerObjectInstanceWithRegions1, registerObjectInstanceWithRegions,
               [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
                  rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
                 return amb.registerObjectInstanceWithRegions(cls, pairs);
               })

// The natives that read a handle and an attribute and region pair list, call the service and write nothing.

JRTI_ROW(associateRegionsForUpdates, associateRegionsForUpdates,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
           amb.associateRegionsForUpdates(handle, pairs);
         })
JRTI_ROW(unassociateRegionsForUpdates, unassociateRegionsForUpdates,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
           amb.unassociateRegionsForUpdates(handle, pairs);
         })
JRTI_ROW(subscribeObjectClassAttributesWithRegions, subscribeObjectClassAttributesWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
           amb.subscribeObjectClassAttributesWithRegions(handle, pairs, true);
         })
JRTI_ROW(subscribeObjectClassAttributesPassivelyWithRegions, subscribeObjectClassAttributesWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
           amb.subscribeObjectClassAttributesWithRegions(handle, pairs, false);
         })
JRTI_ROW(unsubscribeObjectClassAttributesWithRegions, unsubscribeObjectClassAttributesWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs) {
           amb.unsubscribeObjectClassAttributesWithRegions(handle, pairs);
         })

JRTI_ROW(subscribeInteractionClassWithRegions, subscribeInteractionClassWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::RegionHandleSet const& regions) {
           amb.subscribeInteractionClassWithRegions(cls, regions, true);
         })
JRTI_ROW(subscribeInteractionClassPassivelyWithRegions, subscribeInteractionClassWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::RegionHandleSet const& regions) {
           amb.subscribeInteractionClassWithRegions(cls, regions, false);
         })
JRTI_ROW(unsubscribeInteractionClassWithRegions, unsubscribeInteractionClassWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::RegionHandleSet const& regions) {
           amb.unsubscribeInteractionClassWithRegions(cls, regions);
         })

JRTI_ROW_NAMED(sendInteractionWithRegions__J, sendInteractionWithRegions,
               [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls,
                  rti1516::ParameterHandleValueMap const& values, rti1516::RegionHandleSet const& regions,
                  rti1516::VariableLengthData const& tag) {
                 amb.sendInteractionWithRegions(cls, values, regions, tag);
               })

JRTI_ROW(getRangeBounds, getRangeBounds,
         [](rti1516::RTIambassador& amb, rti1516::RegionHandle region, rti1516::DimensionHandle dimension) {
           return amb.getRangeBounds(region, dimension);
         })

JRTI_ROW(setRangeBounds, setRangeBounds,
         [](rti1516::RTIambassador& amb, rti1516::RegionHandle region, rti1516::DimensionHandle dimension,
            rti1516::RangeBounds const& bounds) { amb.setRangeBounds(region, dimension, bounds); })

// The natives that turn a handle (or a class and a handle) into a name.

JRTI_ROW(getAttributeName, getAttributeName,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls, rti1516::AttributeHandle attribute) {
           return amb.getAttributeName(cls, attribute);
         })
JRTI_ROW(getObjectClassName, getObjectClassName,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls) { return amb.getObjectClassName(cls); })
JRTI_ROW(getInteractionClassName, getInteractionClassName,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) {
           return amb.getInteractionClassName(cls);
         })
JRTI_ROW(getParameterName, getParameterName,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls, rti1516::ParameterHandle parameter) {
           return amb.getParameterName(cls, parameter);
         })
JRTI_ROW(getObjectInstanceName, getObjectInstanceName,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object) {
           return amb.getObjectInstanceName(object);
         })
JRTI_ROW(getDimensionName, getDimensionName, [](rti1516::RTIambassador& amb, rti1516::DimensionHandle dimension) {
  return amb.getDimensionName(dimension);
})

JRTI_ROW(getObjectInstanceHandle, getObjectInstanceHandle,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getObjectInstanceHandle(name); })

JRTI_ROW(getKnownObjectClassHandle, getKnownObjectClassHandle,
         [](rti1516::RTIambassador& amb, rti1516::ObjectInstanceHandle object) {
           return amb.getKnownObjectClassHandle(object);
         })

// The advisory switches: the switch-state exception first.
JRTI_DIRECT(enableObjectClassRelevanceAdvisorySwitch)
JRTI_DIRECT(disableObjectClassRelevanceAdvisorySwitch)
JRTI_DIRECT(enableAttributeRelevanceAdvisorySwitch)
JRTI_DIRECT(disableAttributeRelevanceAdvisorySwitch)
JRTI_DIRECT(enableAttributeScopeAdvisorySwitch)
JRTI_DIRECT(disableAttributeScopeAdvisorySwitch)
JRTI_DIRECT(enableInteractionRelevanceAdvisorySwitch)
JRTI_DIRECT(disableInteractionRelevanceAdvisorySwitch)

// ---- the rest of data distribution and of the support services ----

JRTI_ROW_NAMED(registerObjectInstanceWithRegions2, registerObjectInstanceWithRegions,
               [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls,
                  rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs,
                  std::wstring const& name) { return amb.registerObjectInstanceWithRegions(cls, pairs, name); })

JRTI_ROW_TIMED(sendInteractionWithRegions__Lhla_rti1516_LogicalTime_2J, sendInteractionWithRegions,
               [](rti1516::RTIambassador& amb, rti1516::LogicalTime const& time, rti1516::InteractionClassHandle cls,
                  rti1516::ParameterHandleValueMap const& values, rti1516::RegionHandleSet const& regions,
                  rti1516::VariableLengthData const& tag) {
                 return amb.sendInteractionWithRegions(cls, values, regions, tag, time);
               })

JRTI_ROW(requestAttributeValueUpdateWithRegions, requestAttributeValueUpdateWithRegions,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle handle,
            rti1516::AttributeHandleSetRegionHandleSetPairVector const& pairs,
            rti1516::VariableLengthData const& tag) { amb.requestAttributeValueUpdateWithRegions(handle, pairs, tag); })

JRTI_ROW(getDimensionUpperBound, getDimensionUpperBound,
         [](rti1516::RTIambassador& amb, rti1516::DimensionHandle dimension) {
           return static_cast<long>(amb.getDimensionUpperBound(dimension));
         })

JRTI_ROW(getAvailableDimensionsForClassAttribute, getAvailableDimensionsForClassAttribute,
         [](rti1516::RTIambassador& amb, rti1516::ObjectClassHandle cls, rti1516::AttributeHandle attribute) {
           return amb.getAvailableDimensionsForClassAttribute(cls, attribute);
         })

JRTI_ROW(getAvailableDimensionsForInteractionClass, getAvailableDimensionsForInteractionClass,
         [](rti1516::RTIambassador& amb, rti1516::InteractionClassHandle cls) {
           return amb.getAvailableDimensionsForInteractionClass(cls);
         })

JRTI_ROW(getDimensionHandleSet, getDimensionHandleSet,
         [](rti1516::RTIambassador& amb, rti1516::RegionHandle region) { return amb.getDimensionHandleSet(region); })

JRTI_ROW(getTransportationType, getTransportationType,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getTransportationType(name); })

JRTI_ROW(getOrderType, getOrderType,
         [](rti1516::RTIambassador& amb, std::wstring const& name) { return amb.getOrderType(name); })

// A number that is no enumerator is the service's own refusal, raised before the value is made an enumerator:
// converting a number beyond the type's range of values is undefined behaviour, so the service cannot be handed it.
void JRTI_NATIVE(getTransportationName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JRTI_ENTER_FACTORY();
  int const number = factory->readInt();
  if (number < rti1516::RELIABLE || number > rti1516::BEST_EFFORT) {
    jrti_throw_exception(env, rti1516::InvalidTransportationType(L"no transportation type " + std::to_wstring(number)),
                         "InvalidTransportationType");
    return;
  }
  try {
    std::wstring const name = rti->getTransportationName(static_cast<rti1516::TransportationType>(number));
    writeResult(env, *factory, &JniMessageEncoder::writeString, name, L"getTransportationName");
  }
  JRTI_CATCH(InvalidTransportationType)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getOrderName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JRTI_ENTER_FACTORY();
  int const number = factory->readInt();
  if (number < rti1516::RECEIVE || number > rti1516::TIMESTAMP) {
    jrti_throw_exception(env, rti1516::InvalidOrderType(L"no order type " + std::to_wstring(number)),
                         "InvalidOrderType");
    return;
  }
  try {
    std::wstring const name = rti->getOrderName(static_cast<rti1516::OrderType>(number));
    writeResult(env, *factory, &JniMessageEncoder::writeString, name, L"getOrderName");
  }
  JRTI_CATCH(InvalidOrderType)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

JRTI_ROW(normalizeFederateHandle, normalizeFederateHandle,
         [](rti1516::RTIambassador& amb, rti1516::FederateHandle federate) {
           return static_cast<long>(amb.normalizeFederateHandle(federate));
         })

void JRTI_NATIVE(normalizeServiceGroup)(JNIEnv* env, jobject, jlong factoryPointer) {
  JRTI_ENTER_FACTORY();
  rti1516::ServiceGroupIndicator const group = factory->readServiceGroupIndicator();
  JRTI_ARGUMENTS_READ(L"normalizeServiceGroup", );
  try {
    unsigned long const number = rti->normalizeServiceGroup(group);
    factory->getEncoder()->writeJLong(static_cast<long>(number));
  }
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

}  // extern "C"
