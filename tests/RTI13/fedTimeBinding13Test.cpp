// The engine's logical times in the HLA 1.3 build: every value is an RTI::FedTime of the federate's time library
// (here libtime13's RTIfedTime), reached through the engine's own time factory.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstring>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "fedTimeFactory.h"
#include "fedTimeFactory13.h"

namespace {

// Reads the double back out of an engine time. DtFedTimeOf13 gives the library value it holds, and
// the cast to a reference throws std::bad_cast when that is not an RTIfedTime, so a wrong type
// fails the test instead of yielding a meaningless number.
double valueOf(rti1516e::LogicalTime const& time) {
  return dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(time)).getTime();
}
// Times and intervals differ only as engine types: an interval too holds an RTI::FedTime, so the
// same cast serves both.
double valueOf(rti1516e::LogicalTimeInterval const& interval) {
  return dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(interval)).getTime();
}

// What the engine builds when a federate joins: its factory over the time library.
RTI::FedTimeFactory theTimeLibrary;
// The factory gets the address of a namespace-scope object that outlives it; each test builds its
// own factory over this one library object.
std::unique_ptr<DtLogicalTimeFactory> engineFactory() { return std::make_unique<DtLogicalTimeFactory>(&theTimeLibrary); }

// A time of another library whose printable form is longer than the diagnostics buffer.
class LongTime : public RTIfedTime {
 public:
  // The length leaves out the terminator: a caller needs a buffer of 5001 bytes for the text
  // below.
  int getPrintableLength() const override { return 5000; }
  // Fills positions 0 to 4999 and ends the text at 5000, in step with the length reported above.
  void getPrintableString(char* text) override {
    std::memset(text, 'x', 5000);
    text[5000] = '\0';
  }
};

}  // namespace

TEST(FedTimeBinding13, TheFactoryKeepsZeroInitialEpsilonAndFinalOfTheTimeLibrary) {
  std::unique_ptr<DtLogicalTimeFactory> factory = engineFactory();
  // The federate names no time implementation in this build.
  EXPECT_EQ(factory->implementationName(), "");
  // Initial and final are asked of a time, zero and epsilon of an interval.
  EXPECT_TRUE(factory->initial().isInitial());
  EXPECT_EQ(valueOf(factory->initial()), 0.0);
  EXPECT_TRUE(factory->zero().isZero());
  EXPECT_TRUE(factory->epsilon().isEpsilon());
  // The size of epsilon is left to the library; the test only needs it to be positive.
  EXPECT_GT(valueOf(factory->epsilon()), 0.0);
  EXPECT_TRUE(factory->final().isFinal());
  QORRti::DtString text;
  // Two overloads are compared: this one takes the engine's time, the next one the library value
  // inside it. Both must give the same text.
  setPrintableString(factory->final(), text);
  EXPECT_STREQ(text.c_str(), "+(X)");
  // The string still holds the first result, so this also shows that the call replaces the text
  // rather than appending to it.
  setPrintableString(DtFedTimeOf13(factory->final()), text);
  EXPECT_STREQ(text.c_str(), "+(X)");

  // Each make is a new object of the caller's.
  std::unique_ptr<rti1516e::LogicalTimeInterval> first = factory->makeEpsilon();
  std::unique_ptr<rti1516e::LogicalTimeInterval> second = factory->makeEpsilon();
  // Both objects are alive here, so different addresses prove that they are separate. Had the
  // factory handed out one shared object, the two unique_ptrs would delete it twice.
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(first->isEpsilon());
  EXPECT_TRUE(second->isEpsilon());
}

TEST(FedTimeBinding13, TimesAddCompareEncodeAndPrintAsTheTimeLibraryDoes) {
  std::unique_ptr<DtLogicalTimeFactory> factory = engineFactory();
  // The factory only makes the library's special values; the binding wraps a chosen RTIfedTime as
  // an engine time or interval.
  DtFedTimeFactory13 binding(L"");
  // The RTIfedTime is a temporary that ends with this statement, so the engine time must hold a
  // value of its own.
  std::unique_ptr<rti1516e::LogicalTime> time = binding.timeOf(RTIfedTime(2.5));
  std::unique_ptr<rti1516e::LogicalTimeInterval> step = binding.intervalOf(RTIfedTime(1.25));
  *time += *step;
  // 2.5, 1.25 and their sum 3.75 are exact in binary, so comparing the doubles for equality needs
  // no tolerance.
  EXPECT_EQ(valueOf(*time), 3.75);
  EXPECT_TRUE(*time > factory->initial());
  EXPECT_TRUE(*time < factory->final());

  // The wire form is the library's own encoding, and it decodes to an equal time.
  rti1516e::VariableLengthData bytes = time->encode();
  // Asserted, not just expected: with any other size the decode below would have nothing sensible
  // to work on.
  ASSERT_EQ(bytes.size(), 8u);
  std::unique_ptr<rti1516e::LogicalTime> back = factory->decode(bytes);
  EXPECT_TRUE(*back == *time);

  // Starts as zero and is then overwritten: 3.75 minus the initial time 0.0 gives 3.75.
  std::unique_ptr<rti1516e::LogicalTimeInterval> difference = factory->makeZero();
  difference->setToDifference(*time, factory->initial());
  EXPECT_EQ(valueOf(*difference), 3.75);

  QORRti::DtString text;
  setPrintableString(*time, text);
  EXPECT_STREQ(text.c_str(), "3.75");
  std::ostringstream out;
  // The stream operator works on the library's value, so the engine time is unwrapped first.
  out << DtFedTimeOf13(*time);
  EXPECT_EQ(out.str(), "3.75");
  LongTime longTime;
  // A text too long for the buffer is replaced as a whole by a fixed word; it is not cut off.
  setPrintableString(longTime, text);
  EXPECT_STREQ(text.c_str(), "unprintable");
  std::ostringstream longOut;
  // The cast selects the operator for the base type, while length and text still come from
  // LongTime through the virtual calls. Unlike the string form above, the stream gets all 5000
  // characters.
  longOut << static_cast<RTI::FedTime const&>(longTime);
  EXPECT_EQ(longOut.str().size(), 5000u);
}

// The time library's decode reads no length: a short or oversized encoding from outside is refused before or
// after it, never read beyond.
TEST(FedTimeBinding13, DecodingRefusesBytesThatDoNotHoldATime) {
  std::unique_ptr<DtLogicalTimeFactory> factory = engineFactory();
  char const bytes[8] = {0x40, 0x0c, 0, 0, 0, 0, 0, 0};  // 3.5
  struct Case {
    size_t size;
    bool decodes;
  } const cases[] = {{0, false}, {1, false}, {7, false}, {8, true}, {12, true}};
  // One buffer serves all sizes. At size 7 the eighth byte is present and readable, so the refusal
  // must come from the size passed alone; at size 12 the four zero bytes after the value must not
  // change it.
  char longer[12] = {};
  std::memcpy(longer, bytes, 8);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.size);
    if (c.decodes) {
      // The size check and the result must be the same for times and intervals, so each case runs
      // through both decoders.
      std::unique_ptr<rti1516e::LogicalTime> time = factory->decode(longer, c.size);
      EXPECT_EQ(valueOf(*time), 3.5);
      std::unique_ptr<rti1516e::LogicalTimeInterval> interval = factory->decodeInterval(longer, c.size);
      EXPECT_EQ(valueOf(*interval), 3.5);
    } else {
      EXPECT_THROW(factory->decode(longer, c.size), rti1516e::CouldNotDecode);
      EXPECT_THROW(factory->decodeInterval(longer, c.size), rti1516e::CouldNotDecode);
    }
  }
  // A NaN encoding is the library's refusal, which reaches the engine as its own time error.
  char const notANumber[8] = {0x7f, static_cast<char>(0xf8), 0, 0, 0, 0, 0, 0};
  // The size is right here, so the bytes get past the length check and the library itself refuses
  // them; hence a different exception from the one for short input. The cast is needed because
  // this overload takes a non-const pointer, though it only has to read.
  EXPECT_THROW(factory->decode(const_cast<char*>(notANumber), 8), rti1516e::InvalidLogicalTime);
}

// A value of another time implementation is refused, not reinterpreted.
TEST(FedTimeBinding13, AForeignTimeIsRefused) {
  // A complete interval class unrelated to the engine's own. Its answers are arbitrary: the
  // methods exist so that the class can be instantiated.
  class Foreign : public rti1516e::LogicalTimeInterval {
   public:
    void setZero() override {}
    bool isZero() const override { return true; }
    void setEpsilon() override {}
    bool isEpsilon() const override { return false; }
    LogicalTimeInterval& operator=(LogicalTimeInterval const&) override { return *this; }
    LogicalTimeInterval& operator+=(LogicalTimeInterval const&) override { return *this; }
    LogicalTimeInterval& operator-=(LogicalTimeInterval const&) override { return *this; }
    bool operator>(LogicalTimeInterval const&) const override { return false; }
    bool operator<(LogicalTimeInterval const&) const override { return false; }
    bool operator==(LogicalTimeInterval const&) const override { return false; }
    bool operator>=(LogicalTimeInterval const&) const override { return false; }
    bool operator<=(LogicalTimeInterval const&) const override { return false; }
    void setToDifference(rti1516e::LogicalTime const&, rti1516e::LogicalTime const&) override {}
    rti1516e::VariableLengthData encode() const override { return {}; }
    size_t encode(void*, size_t) const override { return 0; }
    size_t encodedLength() const override { return 0; }
    void decode(rti1516e::VariableLengthData const&) override {}
    void decode(void*, size_t) override {}
    std::wstring toString() const override { return L"foreign"; }
    std::wstring implementationName() const override { return L"foreign"; }
  } foreign;
  std::unique_ptr<DtLogicalTimeFactory> factory = engineFactory();
  // A time the test owns, since the next line tries to change it.
  std::unique_ptr<rti1516e::LogicalTime> time = factory->makeInitial();
  EXPECT_THROW(*time += foreign, rti1516e::InvalidLogicalTimeInterval);
  // The refusal must come before any change: the time still has its initial value.
  EXPECT_EQ(valueOf(*time), 0.0);
}

namespace {

// A time of a federate's library that refuses every operation with an exception of its own choosing.
class RefusingTime : public RTIfedTime {
 public:
  // No isEpsilon is overridden here, so the interval's isEpsilon case below can raise this
  // exception only if its answer is worked out through one of the operations that are.
  void setZero() override { refuse(); }
  RTI::Boolean isZero() override { refuse(); }
  void setEpsilon() override { refuse(); }
  void setPositiveInfinity() override { refuse(); }
  RTI::Boolean isPositiveInfinity() override { refuse(); }
  RTI::FedTime& operator+=(RTI::FedTime const&) override { refuse(); }
  RTI::FedTime& operator-=(RTI::FedTime const&) override { refuse(); }
  RTI::Boolean operator<=(RTI::FedTime const&) const override { refuse(); }
  RTI::Boolean operator<(RTI::FedTime const&) const override { refuse(); }
  RTI::Boolean operator>=(RTI::FedTime const&) const override { refuse(); }
  RTI::Boolean operator>(RTI::FedTime const&) const override { refuse(); }
  RTI::Boolean operator==(RTI::FedTime const&) const override { refuse(); }
  RTI::FedTime& operator=(RTI::FedTime const&) override { refuse(); }

 private:
  // Being noreturn lets the overrides above that return a value end without a return statement.
  [[noreturn]] static void refuse() { throw RTI::FederateInternalError("the library says no"); }
};

}  // namespace

// What the federate's time library raises reaches the caller as it was raised, on times and intervals alike.
TEST(FedTimeBinding13, TheTimeLibrarysExceptionsPassUnchanged) {
  DtFedTimeFactory13 binding(L"");
  // The wrapper takes ownership of the refusing time. This happens outside the try block below, so
  // construction must not call any of the overridden operations.
  DtFedLogicalTime13 time(std::make_unique<RefusingTime>(), L"");
  DtFedLogicalTimeInterval13 interval(std::make_unique<RefusingTime>(), L"");
  // The right-hand operands are ordinary times, so an exception can only come from the refusing
  // value on the left.
  std::unique_ptr<rti1516e::LogicalTime> other = binding.timeOf(RTIfedTime(1.0));
  std::unique_ptr<rti1516e::LogicalTimeInterval> step = binding.intervalOf(RTIfedTime(1.0));
  struct Case {
    char const* operation;
    std::function<void()> run;
  } const cases[] = {
      {"time setInitial", [&] { time.setInitial(); }},
      {"time isInitial", [&] { (void)time.isInitial(); }},
      {"time setFinal", [&] { time.setFinal(); }},
      {"time isFinal", [&] { (void)time.isFinal(); }},
      {"time assign", [&] { time = *other; }},
      {"time add", [&] { time += *step; }},
      {"time subtract", [&] { time -= *step; }},
      {"time less", [&] { (void)(time < *other); }},
      {"time less-or-equal", [&] { (void)(time <= *other); }},
      {"time greater", [&] { (void)(time > *other); }},
      {"time greater-or-equal", [&] { (void)(time >= *other); }},
      {"time equal", [&] { (void)(time == *other); }},
      {"interval setZero", [&] { interval.setZero(); }},
      {"interval isZero", [&] { (void)interval.isZero(); }},
      {"interval setEpsilon", [&] { interval.setEpsilon(); }},
      {"interval isEpsilon", [&] { (void)interval.isEpsilon(); }},
      {"interval assign", [&] { interval = *step; }},
      {"interval add", [&] { interval += *step; }},
      {"interval less", [&] { (void)(interval < *step); }},
      {"interval equal", [&] { (void)(interval == *step); }},
  };
  // The cases can share the same two objects because refuse throws before anything is changed.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.operation);
    try {
      c.run();
      // Reached only when the operation returned normally, that is, when the exception was
      // swallowed on the way.
      ADD_FAILURE() << "no exception";
    } catch (RTI::FederateInternalError const& e) {
      // Type and text together show that the exception was not replaced by one of the engine's
      // own.
      EXPECT_STREQ(e._reason, "the library says no");
    } catch (...) {
      // Catching everything else keeps one wrong exception from ending the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "another exception";
    }
  }
}
