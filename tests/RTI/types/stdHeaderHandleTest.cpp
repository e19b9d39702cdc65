// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/Handle.h>
#include <gtest/gtest.h>

#include <vector>

TEST(StandardHeaders, HandleShowsTheExceptionItThrows) {
  rti1516e::ObjectClassHandle handle;
  char small[3];
  try {
    handle.encode(small, sizeof small);
    ADD_FAILURE() << "no exception";
  } catch (rti1516e::CouldNotEncode const& e) {
    EXPECT_EQ(L"CouldNotEncode  ObjectClassHandle buffer too small", e.what());
  }
}

// Like every other handle class, a retraction handle hashes and encodes into a caller's buffer.
TEST(StandardHeaders, MessageRetractionHandleHashesAndEncodesIntoData) {
  unsigned char const wire[8] = {0, 0, 0, 0x11, 0, 1, 0, 2};
  rti1516e::MessageRetractionHandle a(rti1516e::VariableLengthData(wire, 8));
  rti1516e::MessageRetractionHandle b(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_GE(a.hash(), 0);
  rti1516e::VariableLengthData data(wire, 3);
  a.encode(data);
  ASSERT_EQ(8u, data.size());
  unsigned char const* p = static_cast<unsigned char const*>(data.data());
  EXPECT_EQ(std::vector<unsigned char>(wire, wire + 8), std::vector<unsigned char>(p, p + 8));

  // Without a record the encoding is empty, and all such handles are equal and hash alike.
  rti1516e::MessageRetractionHandle none, other;
  none.encode(data);
  EXPECT_EQ(0u, data.size());
  EXPECT_EQ(none, other);
  EXPECT_EQ(none.hash(), other.hash());
}
