// The identification natives of the 1516-2000 Java binding, which need no ambassador.

#include <RTI/RTIambassadorFactory.h>
#include <jni.h>

#include <string>

#include "1516jniCommon.h"

namespace {

jstring narrowed(JNIEnv* env, std::wstring const& text) {
  std::string bytes;
  bytes.reserve(text.size());
  // One byte per character. A NUL or a lone byte beyond ASCII is no valid modified UTF-8, which NewStringUTF must
  // be given (the machine's JNI checks end the process on it), so such a character becomes '?'.
  for (wchar_t const c : text) bytes.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
  return env->NewStringUTF(bytes.c_str());
}

}  // namespace

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516_jni_DtJniRTI1516_##suffix

extern "C" {

jstring JRTI_NATIVE(rtiName)(JNIEnv* env, jclass) {
  try {
    return narrowed(env, rti1516::RTIname());
  } catch (...) {
    return nullptr;
  }
}

jstring JRTI_NATIVE(rtiVersion)(JNIEnv* env, jclass) {
  try {
    return narrowed(env, rti1516::RTIversion());
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
