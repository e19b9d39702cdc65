// The create natives and the logical-time library's remembered names: only the create that names a time
// implementation puts them back to their first values, and it does so before anything else, also when the call
// is then refused before its service.

#include <gtest/gtest.h>

#include <string>

#include "javaSide.h"
#include "javaTimeChild.h"

QOR_DECLARE_NATIVE(void, createFederationExecution1, jlong)
QOR_DECLARE_NATIVE(void, createFederationExecution3, jlong)

namespace {

using namespace jside;

TEST(FederationManagementNatives, OnlyTheCreateNamingATimeResetsTheRememberedTimeNamesFirst) {
  struct Case {
    char const* what;
    void (*native)(JNIEnv*, jobject, jlong);
    Message message;
    bool released;       // called with the pointer of no live message factory
    char const* thrown;  // the Java exception's class
    bool reset;          // the names back at their first values afterwards
  };
  Case const cases[] = {
      {"naming a time, not connected", &QOR_JNI_NATIVE(createFederationExecution1),
       Message().putString(u"F").putInt(0).putString(u"").putString(u"HLAfloat64Time"), false,
       "hla.rti1516e.exceptions.NotConnected", true},
      {"naming a time, refused before its service", &QOR_JNI_NATIVE(createFederationExecution1),
       Message().putString(u"F").putInt(0).putString(u"").putString(u"HLAfloat64Time"), true,
       "hla.rti1516e.exceptions.RTIinternalError", true},
      {"without a time name, not connected", &QOR_JNI_NATIVE(createFederationExecution3),
       Message().putString(u"F").putInt(0), false, "hla.rti1516e.exceptions.NotConnected", false},
      {"without a time name, refused before its service", &QOR_JNI_NATIVE(createFederationExecution3),
       Message().putString(u"F").putInt(0), true, "hla.rti1516e.exceptions.RTIinternalError", false},
  };
  for (Case const& c : cases) {
    QorTest::ChildResult const r =
        QorTest::runJavaChild({{"JAVA_TOOL_OPTIONS", "-Xcheck:jni -Djava.library.path=" QOR_LIB_DIR}}, [&c] {
          JNIEnv* env = startMachine();
          CHILD_CHECK(env != nullptr);
          Ambassador java(env);
          Dt1516ejniLogicalTimeFactoryImpl::setTimeClassName("com/qor/test/TimeFactory");
          Dt1516ejniLogicalTimeFactoryImpl::setTimeIntervalClassName("com/qor/test/IntervalFactory");
          jlong const factory = java.with(c.message);
          c.native(env, nullptr, c.released ? 0 : factory);
          Thrown const thrown = takeThrown(env);
          std::cout << "thrown " << thrown.type << std::endl;
          CHILD_CHECK(thrown.type == c.thrown);
          std::string const time = Dt1516ejniLogicalTimeFactoryImpl::timeClassName();
          std::string const interval = Dt1516ejniLogicalTimeFactoryImpl::timeIntervalClassName();
          std::cout << "names " << time << " | " << interval << std::endl;
          if (c.reset) {
            CHILD_CHECK(time == "time class names uninitialized" && interval == "time class names uninitialized");
          } else {
            CHILD_CHECK(time == "com/qor/test/TimeFactory" && interval == "com/qor/test/IntervalFactory");
          }
          return 0;
        });
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
  }
}

}  // namespace
