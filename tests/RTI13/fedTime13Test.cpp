// The federate's time library libtime13: what the HLA 1.3 LRC asks of a time (zero, epsilon, infinity,
// arithmetic, comparisons, encoding, printable text) and how it refuses bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fedtime.hh>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

double const inf = std::numeric_limits<double>::infinity();

std::vector<unsigned char> encoded(RTI::FedTime const& time) {
  std::vector<unsigned char> bytes(time.encodedLength());
  time.encode(reinterpret_cast<char*>(bytes.data()));
  return bytes;
}

std::string printed(RTI::FedTime& time) {
  std::string text(time.getPrintableLength() + 1, '#');
  time.getPrintableString(text.data());
  EXPECT_EQ(text.back(), '\0') << "printable string not terminated within its length";
  text.pop_back();
  return text;
}

// A time of another library: the RTI never mixes them, a federate might.
class ForeignTime : public RTI::FedTime {
 public:
  void setZero() override {}
  RTI::Boolean isZero() override { return RTI::RTI_TRUE; }
  void setEpsilon() override {}
  void setPositiveInfinity() override {}
  RTI::Boolean isPositiveInfinity() override { return RTI::RTI_FALSE; }
  RTI::FedTime& operator+=(RTI::FedTime const&) override { return *this; }
  RTI::FedTime& operator-=(RTI::FedTime const&) override { return *this; }
  RTI::Boolean operator<=(RTI::FedTime const&) const override { return RTI::RTI_TRUE; }
  RTI::Boolean operator<(RTI::FedTime const&) const override { return RTI::RTI_FALSE; }
  RTI::Boolean operator>=(RTI::FedTime const&) const override { return RTI::RTI_TRUE; }
  RTI::Boolean operator>(RTI::FedTime const&) const override { return RTI::RTI_FALSE; }
  RTI::Boolean operator==(RTI::FedTime const&) const override { return RTI::RTI_TRUE; }
  RTI::FedTime& operator=(RTI::FedTime const&) override { return *this; }
  int encodedLength() const override { return 0; }
  void encode(char*) const override {}
  int getPrintableLength() const override { return 0; }
  void getPrintableString(char* text) override { text[0] = '\0'; }
};

}  // namespace

// What the engine makes of the factory: zero, then epsilon and infinity set on it.
TEST(FedTime13, FactoryZeroEpsilonAndInfinity) {
  std::unique_ptr<RTI::FedTime> zero(RTI::FedTimeFactory::makeZero());
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->isZero(), RTI::RTI_TRUE);
  EXPECT_EQ(zero->isPositiveInfinity(), RTI::RTI_FALSE);

  std::unique_ptr<RTI::FedTime> epsilon(RTI::FedTimeFactory::makeZero());
  epsilon->setEpsilon();
  EXPECT_EQ(epsilon->isZero(), RTI::RTI_FALSE);
  EXPECT_EQ(*zero < *epsilon, RTI::RTI_TRUE);
  // A lookahead made non-zero with epsilon moves a time forward.
  RTIfedTime later(1000.0);
  later += *epsilon;
  EXPECT_EQ(later > RTIfedTime(1000.0), RTI::RTI_TRUE);

  std::unique_ptr<RTI::FedTime> final(RTI::FedTimeFactory::makeZero());
  final->setPositiveInfinity();
  EXPECT_EQ(final->isPositiveInfinity(), RTI::RTI_TRUE);
  EXPECT_EQ(*final > RTIfedTime(1.0e308), RTI::RTI_TRUE);
  final->setZero();
  EXPECT_EQ(final->isZero(), RTI::RTI_TRUE);
}

TEST(FedTime13, EncodeDecodeRoundTrip) {
  double const values[] = {0.0, 1.5,          -2.25, 1.0e-9, 1.0e300, std::numeric_limits<double>::denorm_min(),
                           inf, 123456789.125};
  for (double value : values) {
    RTIfedTime time(value);
    std::vector<unsigned char> bytes = encoded(time);
    ASSERT_EQ(bytes.size(), 8u);
    std::unique_ptr<RTI::FedTime> back(RTI::FedTimeFactory::decode(reinterpret_cast<char const*>(bytes.data())));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back == time, RTI::RTI_TRUE) << value;
    EXPECT_EQ(dynamic_cast<RTIfedTime&>(*back).getTime(), value);
  }
}

// Network byte order, so that federates on hosts of either byte order read each other's times.
TEST(FedTime13, EncodingIsTheBigEndianDouble) {
  EXPECT_EQ(encoded(RTIfedTime(1.0)), (std::vector<unsigned char>{0x3f, 0xf0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(encoded(RTIfedTime(-2.0)), (std::vector<unsigned char>{0xc0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FedTime13, TooSmallBuffersAreRefused) {
  RTIfedTime time(1.5);
  char buffer[8] = {0};
  EXPECT_THROW(time.encode(buffer, 7), RTI::ValueLengthExceeded);
  EXPECT_THROW(time.encode(nullptr, 8), RTI::ValueLengthExceeded);
  EXPECT_THROW(RTIfedTime::decode(buffer, 7), RTI::ValueLengthExceeded);
  EXPECT_THROW(RTIfedTime::decode(nullptr, 8), RTI::ValueLengthExceeded);
  EXPECT_THROW(RTI::FedTimeFactory::decode(nullptr), RTI::InvalidFederationTime);
  char text[3];
  EXPECT_THROW(time.getPrintableString(text, 3), RTI::ValueLengthExceeded);  // "1.5" needs 4 with its NUL

  time.encode(buffer, 8);
  std::unique_ptr<RTIfedTime> back(RTIfedTime::decode(buffer, 8));
  EXPECT_EQ(back->getTime(), 1.5);
  char exact[4];
  time.getPrintableString(exact, 4);
  EXPECT_STREQ(exact, "1.5");
}

// NaN compares false with everything, which would stall or skip every time comparison of the RTI.
TEST(FedTime13, NotANumberIsRefused) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(RTIfedTime{nan}, RTI::InvalidFederationTime);
  RTIfedTime time(1.0);
  EXPECT_THROW(time = nan, RTI::InvalidFederationTime);
  EXPECT_EQ(time.getTime(), 1.0);

  unsigned char nanBytes[8] = {0x7f, 0xf8, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(RTI::FedTimeFactory::decode(reinterpret_cast<char const*>(nanBytes)), RTI::InvalidFederationTime);

  // Infinity minus infinity has no value: refused, the time unchanged.
  RTIfedTime infinite(inf);
  EXPECT_THROW(infinite -= RTIfedTime(inf), RTI::InvalidFederationTime);
  EXPECT_EQ(infinite.isPositiveInfinity(), RTI::RTI_TRUE);
  EXPECT_THROW(RTIfedTime(-inf) + RTIfedTime(inf), RTI::InvalidFederationTime);
}

TEST(FedTime13, ComparisonsThroughTheInterface) {
  struct Row {
    double a, b;
    bool lt, le, eq, ge, gt;
  } const rows[] = {
      {1.0, 2.0, true, true, false, false, false},     {2.0, 1.0, false, false, false, true, true},
      {3.5, 3.5, false, true, true, true, false},      {-1.0, 0.0, true, true, false, false, false},
      {inf, 1.0e300, false, false, false, true, true}, {inf, inf, false, true, true, true, false},
  };
  for (auto const& row : rows) {
    RTIfedTime a(row.a), b(row.b);
    RTI::FedTime const& x = a;
    RTI::FedTime const& y = b;
    EXPECT_EQ(x < y, row.lt ? RTI::RTI_TRUE : RTI::RTI_FALSE) << row.a << " < " << row.b;
    EXPECT_EQ(x <= y, row.le ? RTI::RTI_TRUE : RTI::RTI_FALSE) << row.a << " <= " << row.b;
    EXPECT_EQ(x == y, row.eq ? RTI::RTI_TRUE : RTI::RTI_FALSE) << row.a << " == " << row.b;
    EXPECT_EQ(x >= y, row.ge ? RTI::RTI_TRUE : RTI::RTI_FALSE) << row.a << " >= " << row.b;
    EXPECT_EQ(x > y, row.gt ? RTI::RTI_TRUE : RTI::RTI_FALSE) << row.a << " > " << row.b;
    EXPECT_EQ(a < row.b, row.lt ? RTI::RTI_TRUE : RTI::RTI_FALSE);
    EXPECT_EQ(a == row.b, row.eq ? RTI::RTI_TRUE : RTI::RTI_FALSE);
  }
}

// Times step by their lookahead: addition, subtraction and assignment through the interface, as the time
// manager uses them.
TEST(FedTime13, ArithmeticAndAssignmentThroughTheInterface) {
  std::unique_ptr<RTI::FedTime> time(RTI::FedTimeFactory::makeZero());
  RTIfedTime lookahead(0.25);
  *time += lookahead;
  *time += lookahead;
  EXPECT_EQ(*time == RTIfedTime(0.5), RTI::RTI_TRUE);
  *time -= RTIfedTime(2.0);
  EXPECT_EQ(*time == RTIfedTime(-1.5), RTI::RTI_TRUE);
  *time = RTIfedTime(7.0);
  EXPECT_EQ(dynamic_cast<RTIfedTime&>(*time).getTime(), 7.0);
  EXPECT_EQ((RTIfedTime(7.0) + lookahead).getTime(), 7.25);
  EXPECT_EQ((RTIfedTime(7.0) - lookahead).getTime(), 6.75);
  RTIfedTime copy(*time);
  EXPECT_EQ(copy.getTime(), 7.0);
}

TEST(FedTime13, AnotherLibrarysTimeIsRefused) {
  ForeignTime foreign;
  RTIfedTime time(1.0);
  EXPECT_THROW(time < foreign, RTI::InvalidFederationTime);
  EXPECT_THROW(time == foreign, RTI::InvalidFederationTime);
  EXPECT_THROW(time += foreign, RTI::InvalidFederationTime);
  EXPECT_THROW(static_cast<RTI::FedTime&>(time) = foreign, RTI::InvalidFederationTime);
  EXPECT_THROW(RTIfedTime{static_cast<RTI::FedTime const&>(foreign)}, RTI::InvalidFederationTime);
  EXPECT_EQ(time.getTime(), 1.0);
}

TEST(FedTime13, PrintableTextIsTheShortestExactForm) {
  struct Row {
    double value;
    char const* text;
  } const rows[] = {{0.0, "0"}, {1.5, "1.5"}, {-2.25, "-2.25"}, {0.1, "0.1"}, {1.0e300, "1e+300"}, {inf, "inf"}};
  for (auto const& row : rows) {
    RTIfedTime time(row.value);
    EXPECT_EQ(printed(time), row.text);
    EXPECT_EQ(time.getPrintableLength(), static_cast<int>(std::strlen(row.text)));
  }
}
