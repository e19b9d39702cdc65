// A federate written to the standard gets its time factory from the standard's maker, linking only the LRC.

#include <RTI/LogicalTimeFactory.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(StandardTimeFactoryMaker, BuiltInTimesByNameAndNothingWithoutAJavaMachine) {
  unsetenv("RTI_JAVA_TIME_CLASS");
  unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
  struct {
    wchar_t const* name;
    wchar_t const* made;  // the factory's name, or null for none
  } const cases[] = {
      {L"", L"HLAfloat64Time"},      {L"HLAfloat64Time", L"HLAfloat64Time"}, {L"HLAinteger64Time", L"HLAinteger64Time"},
      {L"hlafloat64time", nullptr},  // names compare exactly: Java-backed, and no machine here
      {L"HLAfloat64Time ", nullptr},
  };
  for (auto const& c : cases) {
    testing::internal::CaptureStderr();
    std::unique_ptr<rti1516e::LogicalTimeFactory> f =
        rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(c.name);
    std::string err = testing::internal::GetCapturedStderr();
    if (c.made) {
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->getName(), c.made);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(f, nullptr);
      EXPECT_EQ(err, "RTI 1516e JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n");
    }
  }
  setenv("RTI_JAVA_TIME_CLASS", "a/B", 1);
  std::unique_ptr<rti1516e::LogicalTimeFactory> one =
      rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time");
  ASSERT_NE(one, nullptr) << "one variable alone counts as neither";
  EXPECT_EQ(one->getName(), L"HLAinteger64Time");
  unsetenv("RTI_JAVA_TIME_CLASS");
}
