// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/LogicalTimeInterval.h>
#include <gtest/gtest.h>

TEST(StandardHeaders, LogicalTimeIntervalShowsTheExceptionsItThrows) {
  try {
    throw rti1516e::InvalidLogicalTimeInterval(L"wrong kind");
  } catch (rti1516e::Exception const& e) {
    EXPECT_EQ(L"InvalidLogicalTimeInterval  wrong kind", e.what());
  }
  EXPECT_EQ(L"IllegalTimeArithmetic  x", rti1516e::IllegalTimeArithmetic(L"x").what());
  EXPECT_EQ(L"InvalidLogicalTime  x", rti1516e::InvalidLogicalTime(L"x").what());
}
