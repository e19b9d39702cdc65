/*
 * Checks on a real pipe which descriptors a select call reports as ready, and that descriptors
 * outside the fixed-size set are refused with highest() left at -1.
 */
#include <QOR/qzutil/qzSelectParam.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace QORRti;

namespace {

TEST(SelectParamTest, WaitsForReadableAndWritableDescriptors) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  DtSelectParamWithWrite sets;
  EXPECT_EQ(sets.highest(), -1);
  EXPECT_TRUE(sets.addRead(fds[0]));
  EXPECT_EQ(sets.select(0.01), 0);  // nothing to read yet
  EXPECT_TRUE(sets.addWrite(fds[1]));
  EXPECT_EQ(sets.select(1), 1);
  EXPECT_TRUE(sets.isWritable(fds[1]));
  EXPECT_FALSE(sets.isReadable(fds[0]));
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  // Left in the set, the still writable write end would make select return 2; without it only the
  // read end counts.
  sets.clearWrite();
  EXPECT_EQ(sets.select(1), 1);
  EXPECT_TRUE(sets.isReadable(fds[0]));
  sets.delRead(fds[0]);
  EXPECT_EQ(sets.select(0.01), 0);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(SelectParamTest, DescriptorsTheSetCannotHoldAreRefused) {
  DtSelectParamWithWrite sets;
  EXPECT_FALSE(sets.addRead(-1));
  EXPECT_FALSE(sets.addRead(FD_SETSIZE));
  EXPECT_FALSE(sets.addWrite(FD_SETSIZE + 5));
  EXPECT_EQ(sets.highest(), -1);
}

}  // namespace
