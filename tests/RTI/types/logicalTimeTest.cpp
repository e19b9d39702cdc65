/*
 * Checks the two standard logical times, floating-point and 64-bit integer, with their intervals
 * and factories. Most arithmetic cases sit in tables run by shared templates, which apply one
 * addition or subtraction, compare the exception text or the value reached, and confirm that a
 * refused step changed nothing. The two kinds differ at their limits: a floating-point step too
 * small to show is nudged to the next value, while integer operations must refuse results that
 * would wrap. The remaining tests cover mixing the kinds, encoding, text and the making of times
 * by factory name.
 */
#include <RTI/Exception.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <RTI/time/HLAinteger64TimeFactory.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::bytes;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

namespace {
double const theFinal = std::numeric_limits<double>::max();
// For a double, min() is the smallest positive normal value, about 2.2e-308, and not the most
// negative one, which is -theFinal.
double const theEpsilon = std::numeric_limits<double>::min();
long long const theIntFinal = std::numeric_limits<long long>::max();

// The text of the standard exception the statement throws, or "no exception".
template <typename E, typename F>
std::wstring thrown(F const& f) {
  // Only E is caught. An exception of another type leaves this function and fails the test, so a
  // wrong exception class cannot pass as a wrong text.
  try {
    f();
  } catch (E const& e) {
    return e.what();
  }
  return L"no exception";
}

// A time plus or minus an interval that must fail with the text given.
template <typename Value>
struct ArithmeticFailure {
  // The interval keeps its sign, so a sum can fall below zero and a difference can grow too large.
  Value time, interval;
  bool add;
  wchar_t const* text;
};

// Each failing step throws its text and leaves the time as it was.
template <typename Time, typename Interval, typename Value, std::size_t N>
void expectFailuresLeaveTheValue(ArithmeticFailure<Value> const (&cases)[N]) {
  // A new time is made for each case, so one failure cannot affect the next.
  for (ArithmeticFailure<Value> const& c : cases) {
    Time time(c.time);
    Interval interval(c.interval);
    std::wstring text = thrown<IllegalTimeArithmetic>([&] {
      if (c.add)
        time += interval;
      else
        time -= interval;
    });
    EXPECT_EQ(std::wstring(c.text), text) << c.time << (c.add ? " + " : " - ") << c.interval;
    // This compares with ==, so a table may hold NaN as an interval but not as a time: NaN differs
    // from itself.
    EXPECT_EQ(c.time, time.getTime());
  }
}
}  // namespace

TEST(Float64Time, SpecialValuesAndEpsilonSteps) {
  HLAfloat64Time time;
  EXPECT_TRUE(time.isInitial());
  time.setFinal();
  EXPECT_EQ(theFinal, time.getTime());
  // Adding zero to the final time is allowed, although adding anything larger is refused.
  time += HLAfloat64Interval(0.0);
  EXPECT_TRUE(time.isFinal());

  HLAfloat64Interval epsilon;
  epsilon.setEpsilon();
  EXPECT_EQ(theEpsilon, epsilon.getInterval());

  HLAfloat64Time one(1.0);
  // 1.0 plus 2.2e-308 rounds back to 1.0. The time must still advance, so it moves to the next
  // representable double, 1 + 2^-52.
  one += epsilon;
  EXPECT_EQ(std::nextafter(1.0, 2.0), one.getTime());
  HLAfloat64Time alsoOne(1.0);
  // Downwards the neighbouring double is closer, 1 - 2^-53.
  alsoOne -= epsilon;
  EXPECT_EQ(std::nextafter(1.0, 0.0), alsoOne.getTime());

  HLAfloat64Time five(5.0);
  five -= HLAfloat64Interval(5.0);
  EXPECT_TRUE(five.isInitial());
}

TEST(Float64Time, ArithmeticFailuresLeaveTheValue) {
  // The bounds apply to the result, whichever operator led there. 1.0 + -2.0 gives -1.0 and is
  // refused as negative, while 1e308 - -1e308 gives 2e308, above the largest double of about
  // 1.8e308, and is refused as too large. NaN needs a check of its own because its comparisons
  // with both bounds are false.
  ArithmeticFailure<double> const cases[] = {
      {theFinal, 1.0, true,
       L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Addition of interval would create sum that is too large"},
      {1.0, -2.0, true,
       L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Addition of interval would create sum that is negative"},
      {0.0, theEpsilon, false,
       L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Subtraction of interval would create a difference too small."},
      {1e308, -1e308, false,
       L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Subtraction of interval would create a difference too large."},
      {1.0, std::nan(""), true, L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Interval is not a number"},
      {1.0, std::nan(""), false, L"IllegalTimeArithmetic  HLAfloat64TimeImpl: Interval is not a number"},
  };
  expectFailuresLeaveTheValue<HLAfloat64Time, HLAfloat64Interval>(cases);
}

// An interval operand, or a time of a difference, that is not a number is refused and the interval is left as
// it was: it would pass every bound and poison the value.
TEST(Float64Interval, NotANumberIsRefused) {
  // The lambdas below capture this by reference, so it must live as long as the table that holds
  // them.
  double const nan = std::nan("");
  struct {
    char const* what;
    std::function<void(HLAfloat64Interval&)> apply;
    wchar_t const* text;
  } const cases[] = {
      {"sum", [&](HLAfloat64Interval& i) { i += HLAfloat64Interval(nan); },
       L"IllegalTimeArithmetic  HLAfloat64IntervalImpl: Interval is not a number"},
      {"difference", [&](HLAfloat64Interval& i) { i -= HLAfloat64Interval(nan); },
       L"IllegalTimeArithmetic  HLAfloat64IntervalImpl: Interval is not a number"},
      {"minuend", [&](HLAfloat64Interval& i) { i.setToDifference(HLAfloat64Time(nan), HLAfloat64Time(1.0)); },
       L"IllegalTimeArithmetic  HLAfloat64IntervalImpl: Time is not a number"},
      {"subtrahend", [&](HLAfloat64Interval& i) { i.setToDifference(HLAfloat64Time(1.0), HLAfloat64Time(nan)); },
       L"IllegalTimeArithmetic  HLAfloat64IntervalImpl: Time is not a number"},
  };
  for (auto const& c : cases) {
    // Each case starts from 1.0, a value that neither a NaN result nor a reset to zero could be
    // mistaken for.
    HLAfloat64Interval interval(1.0);
    EXPECT_EQ(c.text, thrown<IllegalTimeArithmetic>([&] { c.apply(interval); })) << c.what;
    EXPECT_EQ(1.0, interval.getInterval()) << c.what;
  }
  // A value set directly stays: it compares false with everything, itself included.
  HLAfloat64Time notANumber(nan);
  // Written with == on purpose: the comparison itself is under test, and its result must be false.
  EXPECT_FALSE(notANumber == notANumber);
  EXPECT_FALSE(notANumber.isInitial() || notANumber.isFinal());
}

TEST(Float64Interval, ArithmeticAndDifference) {
  HLAfloat64Interval one(1.0);
  // Unlike a time, a floating-point interval may become negative.
  one -= HLAfloat64Interval(3.0);
  EXPECT_EQ(-2.0, one.getInterval());

  // 1.0 + theFinal rounds to theFinal itself, and reaching that value is already enough to be
  // refused.
  HLAfloat64Interval big(1.0);
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAfloat64IntervalImpl: Sum is too large",
            thrown<IllegalTimeArithmetic>([&] { big += HLAfloat64Interval(theFinal); }));
  // Only a sum reaching the largest value is refused: an interval falls without bound, to infinity.
  HLAfloat64Interval negative(-theFinal);
  negative += HLAfloat64Interval(-theFinal);
  EXPECT_EQ(-std::numeric_limits<double>::infinity(), negative.getInterval());
  HLAfloat64Interval lower(-theFinal);
  lower -= HLAfloat64Interval(theFinal);
  EXPECT_EQ(-std::numeric_limits<double>::infinity(), lower.getInterval());
  HLAfloat64Interval higher(theFinal);
  // Subtraction has no upper bound either. The same growth written as a sum would be refused, but
  // here it overflows to infinity without an exception.
  higher -= HLAfloat64Interval(-theFinal);
  EXPECT_EQ(std::numeric_limits<double>::infinity(), higher.getInterval());
  HLAfloat64Interval wide;
  // The constructor accepts a negative time, which arithmetic would refuse, and the difference of
  // the two extremes overflows to infinity.
  wide.setToDifference(HLAfloat64Time(theFinal), HLAfloat64Time(-theFinal));
  EXPECT_EQ(std::numeric_limits<double>::infinity(), wide.getInterval());

  HLAfloat64Interval difference;
  // The second time is subtracted from the first: 2 - 5 is -3, kept with its sign. The integer
  // interval refuses such a difference.
  difference.setToDifference(HLAfloat64Time(2.0), HLAfloat64Time(5.0));
  EXPECT_EQ(-3.0, difference.getInterval());
  EXPECT_EQ(L"InvalidLogicalTime  Values must be of type HLAfloat64Time",
            thrown<InvalidLogicalTime>([&] { difference.setToDifference(HLAinteger64Time(1), HLAfloat64Time(1)); }));
  // An interval reports the name of its time class, not its own. The factory tests compare this
  // same name.
  EXPECT_EQ(std::wstring(L"HLAfloat64Time"), difference.implementationName());
}

TEST(Float64Time, KindChecks) {
  // Constructing from the other kind of time raises nothing and gives the initial time, dropping
  // the 7. Assignment and comparison with the other kind throw instead.
  HLAfloat64Time time(HLAinteger64Time(7));
  EXPECT_TRUE(time.isInitial());
  EXPECT_EQ(L"InvalidLogicalTime  Value must be of type HLAfloat64Time",
            thrown<InvalidLogicalTime>([&] { time = HLAinteger64Time(3); }));
  EXPECT_EQ(L"InvalidLogicalTime  Value must be of type HLAfloat64Time",
            thrown<InvalidLogicalTime>([&] { (void)(time < HLAinteger64Time(3)); }));
  // A wrong interval raises InvalidLogicalTimeInterval, a wrong time InvalidLogicalTime, so
  // callers can tell which operand was of the wrong kind.
  EXPECT_EQ(L"InvalidLogicalTimeInterval  Value must be of type HLAfloat64Interval",
            thrown<InvalidLogicalTimeInterval>([&] { time += HLAinteger64Interval(3); }));
  EXPECT_TRUE(HLAfloat64Time(1.0) < HLAfloat64Time(2.0));
  EXPECT_TRUE(HLAfloat64Time(2.0) >= HLAfloat64Time(2.0));
}

TEST(Float64Time, EncodingAndText) {
  HLAfloat64Time time(1.5);
  // Big-endian IEEE 754: 1.5 has sign 0, biased exponent 0x3FF and a fraction of one half, whose
  // leading hex digit is 8, giving 3F F8 and six zero octets.
  EXPECT_EQ((Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}), bytes(time.encode()));
  HLAfloat64Time back;
  back.decode(time.encode());
  EXPECT_EQ(1.5, back.getTime());
  // Exactly eight octets are accepted. One too few and one too many are both refused, and the time
  // keeps its 1.5.
  EXPECT_EQ(L"CouldNotDecode  Data is the wrong size", thrown<CouldNotDecode>([&] { back.decode(vld(Bytes(7, 0))); }));
  EXPECT_EQ(L"CouldNotDecode  Data is the wrong size", thrown<CouldNotDecode>([&] { back.decode(vld(Bytes(9, 0))); }));
  EXPECT_EQ(1.5, back.getTime());

  char small[7];
  EXPECT_EQ(L"CouldNotEncode  Buffer too small", thrown<CouldNotEncode>([&] { time.encode(small, sizeof small); }));
  char large[16];
  // The result is the number of octets written, not the size of the buffer.
  EXPECT_EQ(8u, time.encode(large, sizeof large));

  // Text has up to 20 significant digits with trailing zeros dropped. That is more than a double
  // can hold, so 0.1 shows the binary value actually stored, and 1e20 needs an exponent because it
  // has 21 digits.
  struct {
    double value;
    wchar_t const* text;
  } const texts[] = {{0.0, L"0"},
                     {1.5, L"1.5"},
                     {0.1, L"0.10000000000000000555"},
                     {1e20, L"1e+20"},
                     {theFinal, L"1.7976931348623157081e+308"},
                     {theEpsilon, L"2.2250738585072013831e-308"}};
  for (auto const& t : texts) EXPECT_EQ(std::wstring(t.text), HLAfloat64Interval(t.value).toString());
}

TEST(Integer64Time, ArithmeticWithoutWrapping) {
  HLAinteger64Time ten(10);
  ten += HLAinteger64Interval(1);
  EXPECT_EQ(11, ten.getTime());
  HLAinteger64Time five(5);
  // An integer sum may go below zero, 5 + -10 giving -5. The floating-point time refuses this, and
  // so does integer subtraction.
  five += HLAinteger64Interval(-10);
  EXPECT_EQ(-5, five.getTime());
  EXPECT_EQ(std::wstring(L"-5"), five.toString());

  // A sum must stay below the largest value, so even adding 0 to the final time is refused. The
  // wrapping cases need checks made before or apart from the plain result: -2 - theIntFinal is one
  // below the smallest 64-bit value and would wrap to the largest, which looks like a good result,
  // yet it must be reported as negative.
  ArithmeticFailure<long long> const cases[] = {
      {theIntFinal - 1, 1, true, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {theIntFinal - 1, 2, true, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {theIntFinal, 0, true, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {theIntFinal, 1, true, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {0, 1, false, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Result is negative"},
      // Cases that would wrap a 64-bit sum or difference.
      {theIntFinal - 1, theIntFinal, true, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {-5, std::numeric_limits<long long>::min(), true,
       L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Sum is too large"},
      {1, std::numeric_limits<long long>::min(), false,
       L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Result is negative"},
      {10, -(theIntFinal - 9), false, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Result is negative"},
      {-2, theIntFinal, false, L"IllegalTimeArithmetic  HLAinteger64TimeImpl: Result is negative"},
  };
  expectFailuresLeaveTheValue<HLAinteger64Time, HLAinteger64Interval>(cases);
  // A negative time is no sum too large: it moves up by its interval.
  HLAinteger64Time negative(-5);
  negative += HLAinteger64Interval(1);
  EXPECT_EQ(-4, negative.getTime());

  HLAinteger64Time minusNegative(10);
  // Subtracting a negative interval moves the time up, and this is accepted while the result fits.
  minusNegative -= HLAinteger64Interval(-5);
  EXPECT_EQ(15, minusNegative.getTime());
  HLAinteger64Time toZero(10);
  toZero -= HLAinteger64Interval(10);
  EXPECT_TRUE(toZero.isInitial());
}

// A time plus or minus an interval that lands exactly on the final time, the largest value, or is refused as
// beyond it.
template <typename Value>
struct FinalSum {
  Value time, interval;
  bool add;
  // True when the step must end on the final time, false when it must throw and leave the time
  // unchanged. A case that ends on some other value has no place in this table.
  bool lands;
};

template <typename Time, typename Interval, typename Value, std::size_t N>
void expectSumsUpToTheFinalTime(FinalSum<Value> const (&cases)[N]) {
  for (FinalSum<Value> const& c : cases) {
    // The helper serves many cases, so each failure message carries the operands of the case that
    // caused it.
    SCOPED_TRACE(::testing::Message() << c.time << (c.add ? " + " : " - ") << c.interval);
    Time time(c.time);
    Interval const interval(c.interval);
    std::wstring const text = thrown<IllegalTimeArithmetic>([&] {
      if (c.add)
        time += interval;
      else
        time -= interval;
    });
    if (c.lands) {
      EXPECT_EQ(L"no exception", text);
      EXPECT_TRUE(time.isFinal());
    } else {
      // Any refusal text will do here, since the reason varies between too large and negative. The
      // exact texts are checked by the failure tables.
      EXPECT_NE(L"no exception", text);
      EXPECT_EQ(c.time, time.getTime());
    }
  }
}

// A floating-point sum that would reach the final time is refused; only the zero interval or the nudge past
// a step too small to show leave a time on it.
TEST(Float64Time, SumsStopShortOfTheFinalTime) {
  // Halving theFinal is exact, so theFinal / 2 twice gives theFinal and is refused for reaching
  // it. The double just below theFinal plus theEpsilon rounds back to itself, passes the bound,
  // and is then nudged up one place onto theFinal. Starting on theFinal the same step is refused,
  // because the rounded sum is already there. The 1e300 cases overflow to infinity.
  FinalSum<double> const cases[] = {
      {0.0, theFinal, true, false},
      {0.0, -theFinal, false, false},
      {theFinal, 0.0, true, true},
      {theFinal, 0.0, false, true},
      {theFinal / 2, theFinal / 2, true, false},
      {theFinal / 2, -theFinal / 2, false, false},
      // A step smaller than the final time's last place: the nudge lands on it.
      {std::nextafter(theFinal, 0.0), theEpsilon, true, true},
      {theFinal, theEpsilon, true, false},
      {theFinal / 2, std::nextafter(theFinal, 0.0), true, false},
      {1e300, theFinal, true, false},
      {1e300, -theFinal, false, false},
  };
  expectSumsUpToTheFinalTime<HLAfloat64Time, HLAfloat64Interval>(cases);
}

// An integer sum never reaches the final time, not even the final time plus zero; a difference that is not
// negative is taken, also when it is the largest value.
TEST(Integer64Time, SumsStopShortOfTheFinalTime) {
  // The same value can be refused as a sum and accepted as a difference: 0 + theIntFinal throws,
  // while 0 - -theIntFinal lands on it. 1 - -theIntFinal is one beyond, wraps to a negative number
  // and is refused.
  FinalSum<long long> const cases[] = {
      {0, theIntFinal, true, false},  {theIntFinal, 0, true, false},          {theIntFinal - 1, 1, true, false},
      {theIntFinal, 1, true, false},  {1, theIntFinal, true, false},          {1, -theIntFinal, false, false},
      {0, -theIntFinal, false, true}, {10, -(theIntFinal - 10), false, true}, {theIntFinal, 0, false, true},
  };
  expectSumsUpToTheFinalTime<HLAinteger64Time, HLAinteger64Interval>(cases);
  // Intervals follow the same split. From one below the largest value, adding 1 is refused but
  // subtracting -1 reaches it. Once there, even adding 0 is refused.
  HLAinteger64Interval interval(theIntFinal - 1);
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Sum is too large",
            thrown<IllegalTimeArithmetic>([&] { interval += HLAinteger64Interval(1); }));
  EXPECT_EQ(L"no exception", thrown<IllegalTimeArithmetic>([&] { interval -= HLAinteger64Interval(-1); }));
  EXPECT_EQ(theIntFinal, interval.getInterval());
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Sum is too large",
            thrown<IllegalTimeArithmetic>([&] { interval += HLAinteger64Interval(0); }));
  // One beyond the largest value wraps to a negative difference.
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Result is negative",
            thrown<IllegalTimeArithmetic>([&] { interval -= HLAinteger64Interval(-1); }));
  EXPECT_EQ(theIntFinal, interval.getInterval());
}

TEST(Integer64Interval, DifferenceAndSubtraction) {
  HLAinteger64Interval interval;
  // 3 - 8 is -5, and an integer difference may not be negative.
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Result is negative",
            thrown<IllegalTimeArithmetic>([&] { interval.setToDifference(HLAinteger64Time(3), HLAinteger64Time(8)); }));
  interval.setToDifference(HLAinteger64Time(8), HLAinteger64Time(3));
  EXPECT_EQ(5, interval.getInterval());
  // theIntFinal - -1 is one beyond the largest value. It wraps to a negative number, which is why
  // an overflow upwards is reported as a negative result.
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Result is negative", thrown<IllegalTimeArithmetic>([&] {
              interval.setToDifference(HLAinteger64Time(theIntFinal), HLAinteger64Time(-1));
            }));
  EXPECT_EQ(5, interval.getInterval());
  // The opposite wrap: -2 - theIntFinal would come out as the largest positive value, so looking
  // only at the sign of the wrapped result would accept it.
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Result is negative", thrown<IllegalTimeArithmetic>([&] {
              interval.setToDifference(HLAinteger64Time(-2), HLAinteger64Time(theIntFinal));
            }));
  // All the refused differences leave the 5 from the one success.
  EXPECT_EQ(5, interval.getInterval());

  HLAinteger64Interval two(2);
  // Subtraction between integer intervals has the same lower limit: 2 - 3 would be -1.
  EXPECT_EQ(L"IllegalTimeArithmetic  HLAinteger64IntervalImpl: Result is negative",
            thrown<IllegalTimeArithmetic>([&] { two -= HLAinteger64Interval(3); }));
  EXPECT_EQ(L"InvalidLogicalTimeInterval  Value must be of type HLAinteger64Interval",
            thrown<InvalidLogicalTimeInterval>([&] { two += HLAfloat64Interval(1.0); }));
  // The operands hold equal numbers, but times of different kinds are not comparable, so == throws
  // instead of returning false.
  EXPECT_EQ(L"InvalidLogicalTime  Value must be of type HLAinteger64Time",
            thrown<InvalidLogicalTime>([&] { (void)(HLAinteger64Time(1) == HLAfloat64Time(1.0)); }));
  EXPECT_EQ(std::wstring(L"HLAinteger64Time"), two.implementationName());
}

TEST(Integer64Time, Encoding) {
  // Two's complement, most significant octet first, so -2 ends in FE.
  EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), bytes(HLAinteger64Time(-2).encode()));
  HLAinteger64Time final;
  final.setFinal();
  EXPECT_EQ((Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(final.encode()));
  EXPECT_EQ(std::wstring(L"9223372036854775807"), final.toString());
  HLAinteger64Time back;
  // The 1 sits in the second octet from the end, worth 256. Read in the opposite order the number
  // would be far larger.
  back.decode(vld({0, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(256, back.getTime());
}

TEST(TimeFactories, MadeByExactName) {
  // A null in made means that no factory is expected. Several names lead to the same factory, but
  // each must match exactly: another letter case or a trailing blank finds nothing.
  struct {
    wchar_t const* name;
    wchar_t const* made;
  } const cases[] = {{L"", L"HLAfloat64Time"},
                     {L"HLAfloat64Time", L"HLAfloat64Time"},
                     {L"HLAinteger64Time", L"HLAinteger64Time"},
                     {L"double", L"HLAfloat64Time"},
                     {L"long", L"HLAinteger64Time"},
                     {L"RTI_Float64Time", L"HLAfloat64Time"},
                     {L"RTI_Integer64Time", L"HLAinteger64Time"},
                     {L"hlafloat64time", nullptr},
                     {L"HLAfloat64Time ", nullptr},
                     {L"HLAinteger64time", nullptr}};
  for (auto const& c : cases) {
    std::unique_ptr<LogicalTimeFactory> factory = HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(c.name);
    if (!c.made) {
      // The name is narrowed character by character for the message, which suits the plain ASCII
      // names in the table.
      EXPECT_FALSE(factory) << std::string(c.name, c.name + std::wcslen(c.name));
      continue;
    }
    // ASSERT ends the test here, before a null factory could be dereferenced below.
    ASSERT_TRUE(factory);
    EXPECT_EQ(std::wstring(c.made), factory->getName());
    // The factory, its times and its intervals must all report one name, so either product can be
    // matched to its factory.
    EXPECT_EQ(factory->getName(), factory->makeInitial()->implementationName());
    EXPECT_EQ(factory->getName(), factory->makeEpsilon()->implementationName());
  }
}

TEST(TimeFactories, SpecialValuesAndDecoding) {
  // Declared outside the block so that it outlives the factory: a time must stay usable after the
  // factory that made it is destroyed.
  std::unique_ptr<LogicalTime> final;
  {
    HLAfloat64TimeFactory factory;
    final = factory.makeFinal();
    EXPECT_TRUE(factory.makeInitial()->isInitial());
    EXPECT_TRUE(factory.makeZero()->isZero());
    std::unique_ptr<LogicalTime> decoded = factory.decodeLogicalTime(HLAfloat64Time(3.25).encode());
    EXPECT_EQ(3.25, static_cast<HLAfloat64Time&>(*decoded).getTime());
    // Data of the wrong length throws for times and intervals alike, instead of giving a default
    // value.
    EXPECT_THROW(factory.decodeLogicalTime(VariableLengthData()), CouldNotDecode);
    EXPECT_THROW(factory.decodeLogicalTimeInterval(vld(Bytes(12, 0))), CouldNotDecode);
  }
  EXPECT_TRUE(final->isFinal());
  EXPECT_EQ(std::wstring(L"1.7976931348623157081e+308"), final->toString());

  HLAinteger64TimeFactory integers;
  EXPECT_EQ(std::wstring(L"9223372036854775807"), integers.makeFinal()->toString());
  // The smallest integer step is 1. The comparison is between the values pointed to, since
  // comparing the pointers would always be false.
  EXPECT_TRUE(*integers.makeEpsilon() == *integers.makeLogicalTimeInterval(1));
  char bytes8[8] = {0, 0, 0, 0, 0, 0, 0, 9};
  // This overload takes a raw buffer and its size in place of VariableLengthData, and reads the
  // same big-endian form.
  EXPECT_EQ(9, static_cast<HLAinteger64Interval&>(*integers.decodeLogicalTimeInterval(bytes8, 8)).getInterval());
}
