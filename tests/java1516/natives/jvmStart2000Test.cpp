// Starting the Java virtual machine from a C++ process through the binding's runtime: the library starts one machine
// and hands it out again; a machine that something else in the process started is not the library's to hand out.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <iostream>

#include "1516jniCommon.h"
#include "javaTimeChild.h"
#include "jrtiRuntime.h"

using namespace QorTest;

namespace {

TEST(JvmStart2000, TheLibraryStartsOneMachineAndHandsItOutAgain) {
  ChildResult r = runJavaChild({}, [] {
    JNIEnv* first = jrti_invoke_jvm();
    CHILD_CHECK(first != nullptr);
    CHILD_CHECK(jrti_invoke_jvm() == first);
    std::cout << "started once" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("started once\n"), std::string::npos) << r.output;
}

// The process has a machine the library did not start: the library tries to start its own, which a process with a
// machine cannot, and gives none.
TEST(JvmStart2000, AMachineStartedElsewhereIsNotTheLibrarys) {
  ChildResult r = runJavaChild({}, [] {
    using CreateFn = jint (*)(JavaVM**, void**, void*);
    void* library = ::dlopen(QOR_TEST_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    CHILD_CHECK(library != nullptr);
    auto create = reinterpret_cast<CreateFn>(::dlsym(library, "JNI_CreateJavaVM"));
    CHILD_CHECK(create != nullptr);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_2;
    args.ignoreUnrecognized = JNI_TRUE;
    JavaVM* vm = nullptr;
    JNIEnv* own = nullptr;
    CHILD_CHECK(create(&vm, reinterpret_cast<void**>(&own), &args) == JNI_OK);
    CHILD_CHECK(jrti_invoke_jvm() == nullptr);
    std::cout << "not the library's" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("not the library's\n"), std::string::npos) << r.output;
}

}  // namespace
