// Includes only the standard header under test: what it makes visible is what a federate gets from it.
#include <RTI/VariableLengthData.h>
#include <gtest/gtest.h>

namespace {
int theReleased = 0;
void release(void* data) {
  ++theReleased;
  delete[] static_cast<char*>(data);
}
}  // namespace

TEST(StandardHeaders, TakeDataPointerTakesAVariableLengthDataDeleteFunction) {
  rti1516e::VariableLengthDataDeleteFunction deleter = &release;
  {
    rti1516e::VariableLengthData data;
    data.takeDataPointer(new char[4](), 4, deleter);
    EXPECT_EQ(4u, data.size());
    EXPECT_EQ(0, theReleased);
  }
  EXPECT_EQ(1, theReleased);
}
