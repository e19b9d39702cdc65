/*
 * Checks that the version text is not null and holds exactly two dots.
 */
#include <QOR/qzutil/qzVersion.h>
#include <gtest/gtest.h>

#include <cstring>

TEST(Version, IsDottedTriple) {
  char const* v = QORRti::DtVersionString();
  ASSERT_NE(v, nullptr);
  int dots = 0;
  for (char const* p = v; *p; ++p) dots += (*p == '.');
  EXPECT_EQ(dots, 2) << v;
}
