// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Declared for federates that ask which RTI they run on; checked without calling them.
TEST(StandardHeaders, AmbassadorFactoryDeclaresRtiNameAndVersion) {
  static_assert(std::is_same<decltype(rti1516e::rtiName()), std::wstring>::value, "");
  static_assert(std::is_same<decltype(rti1516e::rtiVersion()), std::wstring>::value, "");
}
