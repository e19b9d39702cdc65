// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/LogicalTimeFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

// A federate with a time representation of its own supplies this factory-factory; the header declares it.
TEST(StandardHeaders, LogicalTimeFactoryDeclaresBothFactoryFactories) {
  using Own = decltype(&rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory);
  using Standard = decltype(&rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory);
  static_assert(std::is_same<Own, std::unique_ptr<rti1516e::LogicalTimeFactory> (*)(std::wstring const&)>::value, "");
  static_assert(std::is_same<Own, Standard>::value, "");
  std::unique_ptr<rti1516e::LogicalTimeFactory> factory =
      rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time");
  ASSERT_TRUE(factory);
  char bytes[3] = {};
  EXPECT_THROW(factory->decodeLogicalTime(bytes, sizeof bytes), rti1516e::CouldNotDecode);
}
