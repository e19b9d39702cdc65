// The native federate ambassador of the 1516-2000 Java binding over a real Java federate ambassador object, in
// a real Java virtual machine.

#include <gtest/gtest.h>
#include <jni.h>

#include <iostream>
#include <string>

#include "1516jniCommon.h"
#include "1516jniFederateAmbassador.h"
#include "javaTimeChild.h"
#include "jrtiRuntime.h"

using namespace QorTest;

namespace {

// A machine with this library's classes bound, as a Java federate's loading of the library binds them.
JNIEnv* boundMachine() {
  JNIEnv* env = jrti_invoke_jvm();
  if (env == nullptr) return nullptr;
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  if (JNI_OnLoad(vm, nullptr) == JNI_ERR) return nullptr;
  return jrti_get_environment(true);
}

// The binding's Java DtFederateAmbassador over the standard's null federate ambassador, as a global reference.
jobject makeJavaAmbassador(JNIEnv* env) {
  jclass nullCls = env->FindClass("hla/rti1516/jlc/NullFederateAmbassador");
  jclass cls = env->FindClass("com/qor/qorrti1516/DtFederateAmbassador");
  if (nullCls == nullptr || cls == nullptr) {
    env->ExceptionDescribe();
    return nullptr;
  }
  jobject federate = env->NewObject(nullCls, env->GetMethodID(nullCls, "<init>", "()V"));
  jobject local =
      federate != nullptr
          ? env->NewObject(cls, env->GetMethodID(cls, "<init>", "(Lhla/rti1516/FederateAmbassador;)V"), federate)
          : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    return nullptr;
  }
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  env->DeleteLocalRef(federate);
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(nullCls);
  return global;
}

}  // namespace

// An ambassador freed once its machine is gone: at level 2 the environment it asks for is refused by a throw,
// which its destructor keeps in, so the process goes on.
TEST(JavaFederateAmbassador2000, AnAmbassadorFreedAfterItsMachineEndsLetsNothingOut) {
  ChildResult r = runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2"}, {"LD_LIBRARY_PATH", QOR_TEST_LIB_DIR}}, [] {
    JNIEnv* env = boundMachine();
    CHILD_CHECK(env != nullptr);
    jobject java = makeJavaAmbassador(env);
    CHILD_CHECK(java != nullptr);
    auto* federate = new JavaFederateAmbassador(env, java);
    CHILD_CHECK(federate->usable());
    jrti_destroy_jvm();
    JavaFederateAmbassador::release(federate);
    std::cout << "released" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("released\n"), std::string::npos) << r.output;
}
