// The shared steps of the service natives: the callback model by its Java name, and the Java exceptions of
// the pattern.

#include "jniServicePattern.h"

#include <cstdio>
#include <cstring>

int jrti_1516eMaxEnum(rti1516e::CallbackModel) { return rti1516e::HLA_EVOKED; }

std::string jrti_1516eEnumToString(rti1516e::CallbackModel value) {
  switch (value) {
    case rti1516e::HLA_IMMEDIATE:
      return "HLA_IMMEDIATE";
    case rti1516e::HLA_EVOKED:
      return "HLA_EVOKED";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s(%d)", "rti1516e::CallbackModel", static_cast<int>(value));
  return text;
}

std::string jrti_1516eEnumToString(rti1516e::OrderType value) {
  switch (value) {
    case rti1516e::RECEIVE:
      return "RECEIVE";
    case rti1516e::TIMESTAMP:
      return "TIMESTAMP";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s(%d)", "OrderType", static_cast<int>(value));
  return text;
}

jrtiNativeEnum<rti1516e::CallbackModel>::jrtiNativeEnum(JNIEnv* env, jstring name)
    : myValue(static_cast<rti1516e::CallbackModel>(0)) {
  jrtiStringCharacters chars(env, name);
  // A null name: only the string's NullPointerException.
  if (chars() == nullptr) return;
  for (int i = 0; i <= jrti_1516eMaxEnum(rti1516e::CallbackModel()); ++i) {
    std::string const text = jrti_1516eEnumToString(static_cast<rti1516e::CallbackModel>(i));
    if (text == chars()) {
      myValue = static_cast<rti1516e::CallbackModel>(i);
      myName = text;
      return;
    }
  }
  jrtiThrowJava(env, "java/lang/RuntimeException", L"Invalid RTI Enumeration:" + chars.wstring());
}

void jrti_throw_unexpected(JNIEnv* env) {
  jrtiThrowJava(env, "java/lang/RuntimeException", L"unexpected exception thrown from C++ RTI");
}

void jrti_throw_notJoined(JNIEnv* env) {
  jrtiThrowJava(env, "hla/rti1516e/exceptions/FederateNotExecutionMember",
                L"The federate is not a federation execution member.");
}

bool jrtiArgumentsRefused(JNIEnv* env, JniMessageFactory* factory) {
  if (!factory->refused()) return false;
  jrti_throw_exception(env,
                       rti1516e::RTIinternalError(L"malformed arguments: a negative count, a length beyond the "
                                                  L"message or a value outside its enumeration"),
                       "RTIinternalError");
  return true;
}

bool jrtiEnumerationRefused(JNIEnv* env, JniMessageFactory const& factory) {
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
      jrti_throw_exception(
          env, rti1516e::InvalidResignAction(L"resign action " + value + L" is outside the enumeration"),
          "InvalidResignAction");
      return true;
    case JniMessageFactory::Enumeration::none:
      break;
  }
  return false;
}

JniMessageFactory* jrtiEnterFactory(JNIEnv* env, jlong factoryPointer) {
  jrtiHandOver(env);
  return jrtiFactory(env, factoryPointer);
}

rti1516e::RTIambassador* jrtiEnterAmbassador(JNIEnv* env, jlong ambassadorPointer) {
  jrtiHandOver(env);
  return jrtiAmbassador(env, ambassadorPointer);
}
