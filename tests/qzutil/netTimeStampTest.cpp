/*
 * Checks a four-byte time stamp that packs the time past the hour into the upper 31 bits and the
 * type, relative or absolute, into the lowest. The tests build stamps from seconds and a type,
 * then read them back as seconds, as the raw number or as bytes in memory. Changing the time must
 * keep the type bit, and changing the type must keep the time.
 */
#include <QOR/qzutil/qzNetTimeStamp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using QORRti::DtNetTimeStamp;
using QORRti::DtTimeStampAbsolute;
using QORRti::DtTimeStampRelative;

TEST(DtNetTimeStampTest, DefaultIsRelativeZero) {
  DtNetTimeStamp stamp;
  EXPECT_EQ(static_cast<unsigned int>(stamp), 0u);
  EXPECT_EQ(stamp.time(), 0.0);
  EXPECT_EQ(stamp.type(), DtTimeStampRelative);
  EXPECT_EQ(sizeof(DtNetTimeStamp), 4u);
}

TEST(DtNetTimeStampTest, SecondsPastTheHourRoundTrip) {
  struct Case {
    double seconds;
    QORRti::DtTimeStampType type;
    double expected;
  } const cases[] = {
      {3661.0, DtTimeStampAbsolute, 61.0},   {1800.0, DtTimeStampRelative, 1800.0}, {0.0, DtTimeStampAbsolute, 0.0},
      {3599.5, DtTimeStampRelative, 3599.5}, {7200.0, DtTimeStampAbsolute, 0.0},    {0.001, DtTimeStampAbsolute, 0.001},
      {-1.0, DtTimeStampRelative, 3599.0},  // before the hour wraps into it
  };
  for (auto const& c : cases) {
    DtNetTimeStamp stamp(c.seconds, c.type);
    // One step of the 31-bit fraction is 3600 / 2^31, about 1.7e-6 seconds, so the tolerance is
    // little more than a single step.
    EXPECT_NEAR(stamp.time(), c.expected, 2e-6) << c.seconds;
    EXPECT_GE(stamp.time(), 0.0);
    EXPECT_LT(stamp.time(), 3600.0);
    EXPECT_EQ(stamp.type(), c.type) << c.seconds;
    EXPECT_EQ(static_cast<unsigned int>(stamp) & 1u, c.type == DtTimeStampAbsolute ? 1u : 0u);
  }
}

TEST(DtNetTimeStampTest, RawLayoutAndTypeBit) {
  DtNetTimeStamp half(1800.0, DtTimeStampRelative);
  // 1800 s is half an hour, hence half of the 32-bit range: 0x80000000, with the type bit clear.
  EXPECT_EQ(static_cast<unsigned int>(half), 0x80000000u);

  DtNetTimeStamp stamp(3661.0, DtTimeStampAbsolute);
  EXPECT_EQ(static_cast<unsigned int>(stamp) % 2, 1u);
  stamp.setTime(0.0);  // keeps the type
  EXPECT_EQ(static_cast<unsigned int>(stamp), 1u);
  stamp.setTime(1800.0);
  EXPECT_EQ(static_cast<unsigned int>(stamp), 0x80000001u);
  stamp.setType(DtTimeStampRelative);
  EXPECT_EQ(static_cast<unsigned int>(stamp), 0x80000000u);
  // 7 has its lowest bit set, so merely masking the value would wrongly give absolute.
  stamp.setType(static_cast<QORRti::DtTimeStampType>(7));  // anything but absolute clears
  EXPECT_EQ(stamp.type(), DtTimeStampRelative);
}

TEST(DtNetTimeStampTest, NonFiniteTimeIsHourStart) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    DtNetTimeStamp stamp(bad, DtTimeStampAbsolute);
    // The time falls back to zero, but the absolute type passed along is still stored, which
    // leaves just the 1.
    EXPECT_EQ(static_cast<unsigned int>(stamp), 1u);
  }
}

TEST(DtNetTimeStampTest, StoredInNetworkOrderOverWireBytes) {
  // The expected bytes below hold only in network order, a process-wide setting, so it is checked
  // first.
  ASSERT_EQ(QORRti::DtNetworkByteOrdering(), QORRti::DtByteOrderNetwork);
  DtNetTimeStamp stamp(1800.0, DtTimeStampAbsolute);
  unsigned char wire[7] = {};
  std::memcpy(wire + 3, &stamp, sizeof stamp);  // odd offset, as inside a packed header
  unsigned char const expected[4] = {0x80, 0x00, 0x00, 0x01};
  EXPECT_EQ(std::memcmp(wire + 3, expected, 4), 0);

  DtNetTimeStamp back;
  std::memcpy(&back, wire + 3, sizeof back);
  EXPECT_EQ(back.type(), DtTimeStampAbsolute);
  EXPECT_NEAR(back.time(), 1800.0, 2e-6);
  DtNetTimeStamp copy(back);
  EXPECT_EQ(static_cast<unsigned int>(copy), static_cast<unsigned int>(stamp));
}
