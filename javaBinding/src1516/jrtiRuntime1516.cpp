// The 1516-2000 faces of the shared JNI layer: its failures are rti1516 exceptions, and a machine it starts
// finds this generation's Java classes.

#include "1516jniCommon.h"

JNIEnv* jrti_get_environment(bool report) { return jrtiEnvironment<rti1516::FederateInternalError>(report); }

JNIEnv* jrti_invoke_jvm() {
  if (jrtiJvmStarted()) return jrti_get_environment(true);
  return jrtiInvokeJvm("qorrti1516.jar", JNI_VERSION_1_2);
}

void jrti_decode_unknown_exception(JNIEnv* env, jthrowable exception) {
  jrtiDecodeUnknown<rti1516::FederateInternalError>(env, exception);
}
