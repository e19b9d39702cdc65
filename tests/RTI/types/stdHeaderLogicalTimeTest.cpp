// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/LogicalTime.h>
#include <gtest/gtest.h>

#include <type_traits>

TEST(StandardHeaders, LogicalTimeShowsTheExceptionsItThrows) {
  try {
    throw rti1516e::IllegalTimeArithmetic(L"sum too large");
  } catch (rti1516e::IllegalTimeArithmetic const& e) {
    EXPECT_EQ(L"IllegalTimeArithmetic  sum too large", e.what());
  }
  static_assert(std::is_base_of<rti1516e::Exception, rti1516e::InvalidLogicalTime>::value, "");
  static_assert(std::is_base_of<rti1516e::Exception, rti1516e::InvalidLogicalTimeInterval>::value, "");
  static_assert(std::is_base_of<rti1516e::Exception, rti1516e::CouldNotDecode>::value, "");
  static_assert(std::is_base_of<rti1516e::Exception, rti1516e::CouldNotEncode>::value, "");
}

// The standard declares the exception constructors without explicit: a message converts to an exception.
TEST(StandardHeaders, ExceptionsConvertFromTheirMessage) {
  static_assert(std::is_convertible<std::wstring, rti1516e::IllegalTimeArithmetic>::value, "");
  static_assert(std::is_convertible<std::wstring, rti1516e::RTIinternalError>::value, "");
  rti1516e::CouldNotDecode e = std::wstring(L"short");
  EXPECT_EQ(L"CouldNotDecode  short", e.what());
}
