// Threads of a C++ federate that use Java-backed times join the virtual machine on their first use and leave it
// when they end.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <thread>

#include "javaTimeChild.h"
#include "javaTimeValues.h"

using namespace QorTest;

namespace {

// The calling thread's java.lang.Thread, as a global reference.
jobject currentJavaThread(JNIEnv* env) {
  jclass threadClass = env->FindClass("java/lang/Thread");
  jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
  jobject local = env->CallStaticObjectMethod(threadClass, current);
  return env->NewGlobalRef(local);
}

bool isAlive(JNIEnv* env, jobject thread) {
  jclass threadClass = env->FindClass("java/lang/Thread");
  jmethodID alive = env->GetMethodID(threadClass, "isAlive", "()Z");
  return env->CallBooleanMethod(thread, alive) == JNI_TRUE;
}

JNIEnv* threadEnv() {
  using Fn = jint (*)(JavaVM**, jsize, jsize*);
  auto getVms = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize n = 0;
  JNIEnv* env = nullptr;
  if (getVms == nullptr || getVms(&vm, 1, &n) != JNI_OK || n != 1) return nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) != JNI_OK) return nullptr;
  return env;
}

}  // namespace

TEST(JavaThreads, AThreadThatUsedTimesLeavesTheMachineWhenItEnds) {
  ChildResult r = runJavaChild({}, [] {
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
    CHILD_CHECK(factory);
    JNIEnv* mainEnv = threadEnv();
    CHILD_CHECK(mainEnv != nullptr);
    // Two ways a thread meets the machine: it works with times made elsewhere, or, like the LRC's receive and
    // send threads at the end of their loops, it makes and drops a factory of its own.
    auto shared = timeOf(*factory, 5);
    std::function<void()> const uses[] = {
        [&] { (void)(*shared < *timeOf(*factory, 6)); },
        [] { rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L""); },
    };
    for (auto const& use : uses) {
      jobject javaThread = nullptr;
      bool aliveWhileRunning = false;
      std::thread worker([&] {
        use();
        JNIEnv* env = threadEnv();
        if (env == nullptr) return;
        javaThread = currentJavaThread(env);
        aliveWhileRunning = isAlive(env, javaThread);
      });
      worker.join();
      CHILD_CHECK(javaThread != nullptr && aliveWhileRunning);
      CHILD_CHECK(!isAlive(mainEnv, javaThread));
      mainEnv->DeleteGlobalRef(javaThread);
    }
    // The thread that started the machine stays in it.
    CHILD_CHECK(factory->makeLogicalTime()->isInitial());
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A thread that starts the machine leaves it when it ends; the federate's other threads go on using it.
TEST(JavaThreads, AThreadThatStartedTheMachineLeavesItWhenItEnds) {
  ChildResult r = runJavaChild({}, [] {
    std::unique_ptr<rti1516::LogicalTimeFactory> factory;
    jobject javaThread = nullptr;
    std::thread([&] {
      factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
      if (JNIEnv* env = threadEnv()) javaThread = currentJavaThread(env);
    }).join();
    CHILD_CHECK(factory && javaThread != nullptr);
    CHILD_CHECK(factory->makeLogicalTime()->isInitial());
    JNIEnv* mainEnv = threadEnv();
    CHILD_CHECK(mainEnv != nullptr && !isAlive(mainEnv, javaThread));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A program with a machine in it ends cleanly: the threads that joined the machine are gone, and the checks at
// exit find nothing of ours.
TEST(JavaThreads, AProgramWithTheMachineExitsCleanly) {
  ChildResult r = runJavaChild({}, [] {
    char const* program = QOR_BIN_DIR "/javaTimeExit";
    ::execl(program, program, static_cast<char*>(nullptr));
    return 97;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("javaTimeExit ok\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ERROR: LeakSanitizer"), std::string::npos) << r.output;
}
