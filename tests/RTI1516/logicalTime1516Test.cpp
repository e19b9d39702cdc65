// Logical time in the 1516-2000 build: the engine's wrapper around the time library's two-maker factory, and
// times and intervals on the wire as a 16-bit length and the library's bytes.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captureNotify.h"
#include "fedTimeFactory.h"
#include "rtiMsgs.h"
#include "testTime1516.h"

namespace {

std::unique_ptr<DtLogicalTimeFactory> wrapped(unsigned long width = 8) {
  return std::make_unique<DtLogicalTimeFactory>(std::make_unique<testtime::Factory>(width), "testTime");
}

std::int64_t valueOf(rti1516::LogicalTime const& t) { return static_cast<testtime::Time const&>(t).value(); }
std::int64_t valueOf(rti1516::LogicalTimeInterval const& i) {
  return static_cast<testtime::Interval const&>(i).value();
}

TEST(LogicalTimeFactory1516, MakesEveryValueFromTheTwoMakers) {
  std::unique_ptr<DtLogicalTimeFactory> factory = wrapped();
  EXPECT_EQ(factory->implementationName(), "testTime");
  // The library's new objects are not initial or zero here: the wrapper sets them.
  EXPECT_TRUE(factory->initial().isInitial());
  EXPECT_TRUE(factory->final().isFinal());
  EXPECT_TRUE(factory->zero().isZero());
  EXPECT_TRUE(factory->epsilon().isEpsilon());
  std::unique_ptr<rti1516::LogicalTime> initial = factory->makeInitial();
  EXPECT_TRUE(initial->isInitial());
  std::unique_ptr<rti1516::LogicalTimeInterval> a = factory->makeZero();
  std::unique_ptr<rti1516::LogicalTimeInterval> b = factory->makeZero();
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(*a == *b);
  EXPECT_TRUE(factory->makeEpsilon()->isEpsilon());
}

TEST(LogicalTimeFactory1516, DecodesTimesAndIntervalsFromTheLibraryBytes) {
  std::unique_ptr<DtLogicalTimeFactory> factory = wrapped(9);
  testtime::Time const t(9, 1234567);
  rti1516::VariableLengthData const encoded = t.encode();
  EXPECT_EQ(valueOf(*factory->decode(encoded)), 1234567);
  unsigned char raw[9];
  t.encode(raw, sizeof raw);
  EXPECT_EQ(valueOf(*factory->decode(raw, sizeof raw)), 1234567);
  testtime::Interval const i(9, -42);
  EXPECT_EQ(valueOf(*factory->decodeInterval(i.encode())), -42);
  // A decoding failure of the library reaches the caller; the half-made value is not leaked.
  EXPECT_THROW(factory->decode(raw, 3), rti1516::CouldNotDecode);
  EXPECT_THROW(factory->decodeInterval(raw, 2), rti1516::CouldNotDecode);
}

// A missing factory is a fatal error of the process; one that makes no values is an error the caller reports.
TEST(LogicalTimeFactory1516, MissingFactoryIsFatalAndBrokenOneIsRefused) {
  EXPECT_EXIT(DtLogicalTimeFactory(nullptr, "HLAfloat64Time"), ::testing::ExitedWithCode(255), "");
  {
    // With an abort hook that returns, the fatal line is printed and no half-built wrapper is handed out.
    CaptureNotify fatal(QORRti::DtFatal, 1);
    void (*const saved)() = QORRti::DtGetAbortFunc();
    QORRti::DtSetAbortFunc(+[] {});
    EXPECT_THROW(DtLogicalTimeFactory(nullptr, "HLAfloat64Time"), QORRti::DtException);
    QORRti::DtSetAbortFunc(saved);
    EXPECT_EQ("**FATAL ERROR**: Time factory implementation is NULL\n\n", fatal.all());
  }
  EXPECT_THROW(DtLogicalTimeFactory(std::make_unique<testtime::Factory>(8, true), "broken"), QORRti::DtException);
}

TEST(TimeOnTheWire1516, TimesTravelAsLengthAndBytes) {
  std::unique_ptr<DtLogicalTimeFactory> factory = wrapped(9);
  testtime::Time const lbts(9, 77);
  DtLbtsMsg message;
  message.setTime(lbts);
  // 32 fixed bytes, the 9 bytes of the time raised to a multiple of 2.
  EXPECT_EQ(message.length(), 42);
  EXPECT_EQ(message.timeSize(), 9u);
  EXPECT_EQ(message.lagLbtsSize(), 0u);
  rti1516::LogicalTime const* back = message.time(factory.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(valueOf(*back), 77);

  std::unique_ptr<DtLogicalTimeFactory> eight = wrapped(8);
  DtTimeAdvanceRequestMsg request;
  request.setTime(testtime::Time(8, 5));
  request.setLookahead(testtime::Interval(8, 2));
  EXPECT_EQ(request.length(), 52);
  rti1516::LogicalTimeInterval const* lookahead = request.lookahead(eight.get());
  ASSERT_TRUE(lookahead);
  EXPECT_EQ(valueOf(*lookahead), 2);
}

// An encoding too long for the 16-bit length field is refused with a clear error, never cut or dropped.
TEST(TimeOnTheWire1516, EncodingBeyondSixteenBitsIsRefused) {
  DtLbtsMsg message;
  message.setTime(testtime::Time(8, 1));
  int const before = message.length();
  try {
    message.setLagLbts(testtime::Time(70000, 2));
    ADD_FAILURE() << "a 70000-byte time was written";
  } catch (QORRti::DtException const& e) {
    EXPECT_NE(std::string(e.message()).find("does not fit its field"), std::string::npos) << e.message();
  }
  EXPECT_EQ(message.length(), before);
  EXPECT_EQ(message.lagLbtsSize(), 0u);
}

}  // namespace
