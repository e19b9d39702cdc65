// The shared steps of the service natives: the callback model by its Java name, and the Java exceptions of
// the pattern.

#include "jniServicePattern.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {
// The name of an enumeration's value from the names of its values in order from first; a value outside them
// as the enumeration's name and its number.
template <std::size_t Count>
std::string valueName(int value, int first, char const* const (&names)[Count], char const* enumeration) {
  // The lower bound is tested before the subtraction, so the index is never negative. With two
  // names, the value first + 1 gives names[1], while first + 2 or first - 1 falls through to the
  // numbered text.
  if (value >= first && value - first < static_cast<int>(Count)) return names[value - first];
  char text[64];
  // The longest text built here, "rti1516e::CallbackModel(-2147483648)", has 36 characters and
  // fits the 64.
  std::snprintf(text, sizeof text, "%s(%d)", enumeration, value);
  return text;
}
}  // namespace

// The argument only picks the overload; its value is ignored. The constructor below uses the
// result as an inclusive loop bound.
int jrti_1516eMaxEnum(rti1516e::CallbackModel) { return rti1516e::HLA_EVOKED; }

std::string jrti_1516eEnumToString(rti1516e::CallbackModel value) {
  // Indexed by distance from HLA_IMMEDIATE, so the names must follow the enumeration's order
  // without gaps. The constructor below also matches Java names against these texts.
  static char const* const names[] = {"HLA_IMMEDIATE", "HLA_EVOKED"};
  return valueName(static_cast<int>(value), rti1516e::HLA_IMMEDIATE, names, "rti1516e::CallbackModel");
}

std::string jrti_1516eEnumToString(rti1516e::OrderType value) {
  static char const* const names[] = {"RECEIVE", "TIMESTAMP"};
  return valueName(static_cast<int>(value), rti1516e::RECEIVE, names, "OrderType");
}

jrtiNativeEnum<rti1516e::CallbackModel>::jrtiNativeEnum(JNIEnv* env, jstring name)
    : myValue(static_cast<rti1516e::CallbackModel>(0)) {
  jrtiStringCharacters chars(env, name);
  // A null name: only the string's NullPointerException.
  if (chars() == nullptr) return;
  // The search turns each value into its text and compares the whole string, case included, so
  // "hla_evoked" matches nothing.
  for (int i = 0; i <= jrti_1516eMaxEnum(rti1516e::CallbackModel()); ++i) {
    std::string const text = jrti_1516eEnumToString(static_cast<rti1516e::CallbackModel>(i));
    if (text == chars()) {
      myValue = static_cast<rti1516e::CallbackModel>(i);
      myName = text;
      return;
    }
  }
  // Raising a Java exception does not leave the constructor: the object is still completed, with
  // value 0 and an empty name.
  jrtiThrowJava(env, "java/lang/RuntimeException", L"Invalid RTI Enumeration:" + chars.wstring());
}

namespace {
// Through the class cached at library load; found by name only when the load could not cache it, so that the
// failure still reaches Java.
void throwCached(JNIEnv* env, jclass cached, char const* path, char const* text) {
  // Without an environment nothing can be raised, and the failure is dropped silently.
  if (env == nullptr) return;
  if (cached != nullptr)
    env->ThrowNew(cached, text);
  else
    jrtiThrowJava(env, path, stringToWString(text));
}
}  // namespace

void jrti_throw_unexpected(JNIEnv* env) {
  throwCached(env, getjava_lang_RuntimeException(), "java/lang/RuntimeException",
              "unexpected exception thrown from C++ RTI");
}

void jrti_throw_notJoined(JNIEnv* env) {
  throwCached(env, gethla_rti1516e_exceptions_FederateNotExecutionMember(),
              "hla/rti1516e/exceptions/FederateNotExecutionMember",
              "The federate is not a federation execution member.");
}

// Unlike jrtiEnumerationRefused, this does not tell the kinds apart. In jrtiRunService it is asked
// second, and only if the first raised nothing, so one refusal does not raise two Java exceptions.
bool jrtiArgumentsRefused(JNIEnv* env, JniMessageFactory* factory) {
  if (factory->refusedEnumeration() == JniMessageFactory::Enumeration::none) return false;
  jrti_throw_exception(env, rti1516e::RTIinternalError(L"malformed arguments: a value outside its enumeration"),
                       "RTIinternalError");
  return true;
}

bool jrtiEnumerationRefused(JNIEnv* env, JniMessageFactory const& factory) {
  // Put into the message of whichever case applies: a refused order of 7 reads "order type 7 is
  // outside the enumeration". For none it goes unused.
  std::wstring const value = std::to_wstring(factory.refusedValue());
  switch (factory.refusedEnumeration()) {
    case JniMessageFactory::Enumeration::order:
      jrti_throw_exception(env, rti1516e::InvalidOrderType(L"order type " + value + L" is outside the enumeration"),
                           "InvalidOrderType");
      return true;
    case JniMessageFactory::Enumeration::transportation:
      jrti_throw_exception(
          env, rti1516e::InvalidTransportationType(L"transportation type " + value + L" is outside the enumeration"),
          "InvalidTransportationType");
      return true;
    case JniMessageFactory::Enumeration::resign:
      jrti_throw_exception(env,
                           rti1516e::InvalidResignAction(L"resign action " + value + L" is outside the enumeration"),
                           "InvalidResignAction");
      return true;
    case JniMessageFactory::Enumeration::service:
      jrti_throw_exception(env,
                           rti1516e::InvalidServiceGroup(L"service group " + value + L" is outside the enumeration"),
                           "InvalidServiceGroup");
      return true;
    case JniMessageFactory::Enumeration::none:
      // No exception is raised here, so the caller goes on to its next check.
      break;
  }
  return false;
}

JniMessageFactory* jrtiEnterFactory(JNIEnv* env, jlong factoryPointer) {
  // Done before the service can run, since callbacks use the stored environment. The lookup that
  // follows also rewinds the message, so this must precede the first read.
  jrtiHandOver(env);
  return jrtiFactory(env, factoryPointer);
}

rti1516e::RTIambassador* jrtiEnterAmbassador(JNIEnv* env, jlong ambassadorPointer) {
  jrtiHandOver(env);
  return jrtiAmbassador(env, ambassadorPointer);
}
