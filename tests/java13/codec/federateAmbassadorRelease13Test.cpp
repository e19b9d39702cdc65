// The Java federate ambassador's destruction on a thread that holds no Java environment: it asks for one as a
// callback does, and says so when there is none, leaving its references alone.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "com_qor_qorrti_jni_FederateAmbassador.h"
#include "runInChild.h"

namespace {

// Just enough of an environment for the constructor: a reference for the object, and no class to ask.
jobject JNICALL newGlobalRef(JNIEnv*, jobject object) { return object; }
jclass JNICALL getObjectClass(JNIEnv*, jobject) { return nullptr; }
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }

}  // namespace

TEST(FederateAmbassadorRelease13, WithoutAnEnvironmentTheDestructorSaysSo) {
  QorTest::ChildResult const child = QorTest::runInChild([] {
    JNINativeInterface_ table;
    std::memset(&table, 0, sizeof table);
    table.NewGlobalRef = &newGlobalRef;
    table.GetObjectClass = &getObjectClass;
    table.ExceptionCheck = &exceptionCheck;
    JNIEnv env;
    env.functions = &table;
    int federate = 0;
    auto* ambassador = new JavaFederateAmbassador(&env, reinterpret_cast<jobject>(&federate));
    delete ambassador;
    return 0;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.exitCode, 0) << child.output;
  EXPECT_NE(child.output.find("ERROR: failed to obtain Java environment\n"), std::string::npos) << child.output;
}
