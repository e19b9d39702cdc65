#pragma once

// The load and unload of a library's JNI cache, for the JNI_OnLoad and JNI_OnUnload of the HLA 1.3 and
// 1516-2000 layers, which ask for JNI 1.2.

#include <jni.h>

#include <cstddef>

#include "jrtiRuntime.h"

// Binds the cache rows; JNI_ERR without an environment or with a Java exception left pending.
template <std::size_t Classes, std::size_t Members>
jint jrtiLoadCache(JavaVM* vm, JrtiClassRow const (&classes)[Classes], JrtiMemberRow const (&members)[Members]) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) != JNI_OK || env == nullptr)
    return JNI_ERR;
  // A missing class or member never ends the load: its line, the Java exception described (and so cleared),
  // and the next entry.
  jrtiBindCache(env, classes, Classes, members, Members);
  return env->ExceptionCheck() ? JNI_ERR : JNI_VERSION_1_2;
}

// Releases the cache's global references, when the machine still gives an environment.
template <std::size_t Classes>
void jrtiUnloadCache(JavaVM* vm, JrtiClassRow const (&classes)[Classes]) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || env == nullptr) return;
  jrtiReleaseCache(env, classes, Classes);
}
