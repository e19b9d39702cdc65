// The sender check of datagrams without a dorazad, message by message: what a federate sends in order, out of
// order within the window and across the wrap of its numbering is taken once; repeats, numbers from behind the
// window and messages from another address or port than its first are dropped; its Resign lets it come back.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "datagramSenderCheck.h"
#include "rtiMsgs.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtInetEndpoint;

// Drives DtDatagramSenderCheck directly with built messages and made-up endpoints, without opening
// a socket. The parameterized test plays a sequence of steps against one check and compares each
// answer; its table covers order, window, wrap, sources and Resign. A check remembers what it has
// admitted, so the expected answer of a step depends on the steps before it. Two further tests
// call the check themselves, one to change the binding between messages, the other to compare
// counters and warning text.
unsigned long const theOwn = 7;

DtInetEndpoint endpoint(char const* address, unsigned short port) {
  return DtInetEndpoint(DtInetAddr(address), port, QORRti::DtInetProtocolUDP);
}

enum class Kind { Plain, Resign };

// A step whose federate is theOwn or 0 is admitted whatever its source and number. kind stands
// last and has a default, so rows for plain messages can leave it out.
struct Step {
  unsigned long federate;
  char const* address;
  unsigned short port;
  std::uint32_t number;
  bool admitted;
  Kind kind = Kind::Plain;
};

struct Case {
  // Also becomes part of the test's name through the generator after the table, so it must be
  // unique and hold nothing but letters, digits and underscores.
  char const* name;
  std::vector<Step> steps;
};

// gtest uses this to print the parameter, so a failure shows the name of the case and not its raw
// bytes.
std::ostream& operator<<(std::ostream& out, Case const& c) { return out << c.name; }

// Execution name, execution handle and own handle are the same in each call. The binding therefore
// does not change within a sequence, and the check does not start afresh between two steps.
bool admit(DtDatagramSenderCheck& check, Step const& s) {
  DtDeleteRoMsg plain;
  DtResignMsg resign;
  // The cast gives both branches a common type: the two message classes differ, and the reference
  // has to bind to one of the locals as its base.
  DtRtiMsg& message = s.kind == Kind::Resign ? static_cast<DtRtiMsg&>(resign) : plain;
  message.setFederateHandle(s.federate);
  message.setSequenceNumber(s.number);
  return check.admit(message, endpoint(s.address, s.port), QORRti::DtString("Fleet"), 0, theOwn);
}

class DatagramSenderCheck : public ::testing::TestWithParam<Case> {};

TEST_P(DatagramSenderCheck, TakesEachNumberOnceFromTheFirstSource) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // One check serves the whole sequence and a new one is made for each case, so nothing learnt
  // passes from case to case.
  DtDatagramSenderCheck check;
  int i = 0;
  for (Step const& s : GetParam().steps) {
    // Steps have no names, so the index tells which row of the table failed.
    EXPECT_EQ(s.admitted, admit(check, s)) << "step " << i << ": federate " << s.federate << " number " << s.number;
    ++i;
  }
}

// Has to stay a compile-time constant: the table puts p + 1 into an unsigned short inside braces,
// which is allowed only while the compiler can see that the value fits.
unsigned short const p = 4000;
// The largest 32-bit number; one more gives 0, which the wrap case sends next.
std::uint32_t const theLast = 0xFFFFFFFFu;
// Taken from the class, so the rows written with it follow its size. The row that takes 4000 after
// 5000 also needs a window larger than 1000.
std::uint32_t const theWindow = DtDatagramSenderCheck::theWindow;

// With n as the newest number, the window reaches from n - theWindow + 1 to n. After 5000, the
// number 5000 - theWindow is refused and the one above it taken. After 5, 6 and 5 + theWindow, the
// lowest number inside is 6: it is refused as a repeat and 5 as too old, while 7 was skipped and
// is taken. Distances are counted across the wrap: with 1 as the newest, theLast is 2 behind and
// already used, theLast - 2 is 4 behind and new.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DatagramSenderCheck,
    ::testing::Values(Case{"InOrderAndReorderedWithinTheWindow",
                           {{3, "10.1.0.1", p, 10, true},
                            {3, "10.1.0.1", p, 12, true},
                            {3, "10.1.0.1", p, 11, true},
                            {3, "10.1.0.1", p, 11, false},
                            {3, "10.1.0.1", p, 12, false},
                            {3, "10.1.0.1", p, 13, true}}},
                      Case{"BehindTheWindowIsDropped",
                           {{3, "10.1.0.1", p, 5000, true},
                            {3, "10.1.0.1", p, 5000 - theWindow, false},
                            {3, "10.1.0.1", p, 5000 - theWindow + 1, true},
                            {3, "10.1.0.1", p, 4000, true},
                            {3, "10.1.0.1", p, 4000, false}}},
                      Case{"AJumpAheadKeepsOnlyWhatItsWindowReaches",
                           {{3, "10.1.0.1", p, 1, true},
                            {3, "10.1.0.1", p, 2, true},
                            {3, "10.1.0.1", p, 2 + 3 * theWindow, true},
                            {3, "10.1.0.1", p, 2 + 3 * theWindow - 70, true},
                            {3, "10.1.0.1", p, 2 + 3 * theWindow - 70, false},
                            {3, "10.1.0.1", p, 2, false}}},
                      Case{"AStepAheadForgetsOnlyTheNumbersItLeavesBehind",
                           {{3, "10.1.0.1", p, 5, true},
                            {3, "10.1.0.1", p, 6, true},
                            {3, "10.1.0.1", p, 5 + theWindow, true},
                            {3, "10.1.0.1", p, 6, false},
                            {3, "10.1.0.1", p, 5, false},
                            {3, "10.1.0.1", p, 5 + theWindow, false},
                            {3, "10.1.0.1", p, 4 + theWindow, true},
                            {3, "10.1.0.1", p, 7, true}}},
                      Case{"NumberingThatWrapsGoesOn",
                           {{3, "10.1.0.1", p, theLast - 1, true},
                            {3, "10.1.0.1", p, theLast, true},
                            {3, "10.1.0.1", p, 0, true},
                            {3, "10.1.0.1", p, 1, true},
                            {3, "10.1.0.1", p, theLast, false},
                            {3, "10.1.0.1", p, theLast - 2, true}}},
                      Case{"AnotherAddressOrPortIsDropped",
                           {{3, "10.1.0.1", p, 1, true},
                            {3, "10.1.0.2", p, 2, false},
                            {3, "10.1.0.1", p + 1, 3, false},
                            {3, "10.1.0.1", p, 2, true},
                            {4, "10.1.0.2", p, 2, true},
                            {4, "10.1.0.1", p, 3, false}}},
                      Case{"EachFederateHasItsOwnNumbers",
                           {{3, "10.1.0.1", p, 1, true}, {4, "10.1.0.1", p, 1, true}, {4, "10.1.0.1", p, 1, false}}},
                      Case{"AResignedFederateMayComeBackFromANewSocketNumberingAfresh",
                           {{3, "10.1.0.1", p, 1, true},
                            {3, "10.1.0.1", p, 2, true},
                            {3, "10.1.0.2", p, 3, false, Kind::Resign},
                            {3, "10.1.0.1", p, 3, true, Kind::Resign},
                            {3, "10.1.0.2", p, 1, true},
                            {3, "10.1.0.2", p, 2, true},
                            {3, "10.1.0.1", p, 4, false}}},
                      Case{"ARepeatedResignIsDroppedLikeAnyRepeat",
                           {{3, "10.1.0.1", p, 5, true},
                            {3, "10.1.0.1", p, 6, true},
                            {3, "10.1.0.1", p, 6, false, Kind::Resign},
                            {3, "10.1.0.1", p, 5, false}}},
                      Case{"InterleavedFederatesKeepTheirOwnSourcesAndNumbers",
                           {{3, "10.1.0.1", p, 1, true},
                            {4, "10.1.0.2", p, 1, true},
                            {3, "10.1.0.1", p, 1, false},
                            {4, "10.1.0.1", p, 2, false},
                            {3, "10.1.0.1", p, 2, true},
                            {3, "10.1.0.1", p, 3, true, Kind::Resign},
                            {4, "10.1.0.2", p, 2, true},
                            {3, "10.1.0.3", p, 1, true},
                            {3, "10.1.0.3", p, 1, false},
                            {4, "10.1.0.3", p, 3, false},
                            {3, "10.1.0.1", p, 4, false},
                            {4, "10.1.0.2", p, 3, true}}},
                      Case{"ThisFederatesOwnAndAnonymousMessagesAreLeftToTheEngine",
                           {{theOwn, "10.1.0.1", p, 1, true},
                            {theOwn, "10.1.0.9", p, 1, true},
                            {0, "10.1.0.1", p, 1, true},
                            {0, "10.1.0.9", p, 1, true}}}),
    [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

// The check starts afresh when its connection is bound anew (another federation, or this federate joined again),
// and checks nothing while the connection names no federate of its own.
TEST(DatagramSenderCheck, ANewBindingForgetsWhatWasLearnt) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtDatagramSenderCheck check;
  // One message, federate 3 with number 9, serves every call, so a different answer can come from
  // the source or the binding alone.
  DtDeleteRoMsg message;
  message.setFederateHandle(3);
  message.setSequenceNumber(9);
  DtInetEndpoint const first = endpoint("10.1.0.1", p), other = endpoint("10.1.0.2", p);
  QORRti::DtString const fleet("Fleet"), convoy("Convoy");
  EXPECT_TRUE(check.admit(message, first, fleet, 0, theOwn));
  EXPECT_FALSE(check.admit(message, first, fleet, 0, theOwn));
  // Number 9 is a repeat here as well, but the totals at the end count this drop under the other
  // source, so the source is judged before the number.
  EXPECT_FALSE(check.admit(message, other, fleet, 0, theOwn));
  EXPECT_TRUE(check.admit(message, other, convoy, 0, theOwn)) << "another federation";
  // The name stays Convoy and the own handle alone changes, which is enough to forget that other
  // was the accepted source.
  EXPECT_TRUE(check.admit(message, first, convoy, 0, theOwn + 1)) << "joined again under another handle";
  EXPECT_TRUE(check.admit(message, other, QORRti::DtString(), 0, 0)) << "not joined";
  EXPECT_TRUE(check.admit(message, other, QORRti::DtString(), 0, 0));
  // Both totals survive the two new bindings, and the calls without an own handle add nothing to
  // them.
  EXPECT_EQ(1u, check.droppedFromOtherSource());
  EXPECT_EQ(1u, check.droppedAsReplay());
}

// One warning per federate and source; replays are counted and summed up, not reported one by one.
TEST(DatagramSenderCheck, WarnsOncePerSourceAndCountsReplays) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  {
    DtDatagramSenderCheck check;
    DtDeleteRoMsg message;
    message.setFederateHandle(3);
    message.setSequenceNumber(1);
    EXPECT_TRUE(check.admit(message, endpoint("10.1.0.1", p), QORRti::DtString("Fleet"), 0, theOwn));
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(check.admit(message, endpoint("10.1.0.2", p), QORRti::DtString("Fleet"), 0, theOwn));
      EXPECT_FALSE(check.admit(message, endpoint("10.1.0.1", p), QORRti::DtString("Fleet"), 0, theOwn));
    }
    EXPECT_FALSE(check.admit(message, endpoint("10.1.0.3", p), QORRti::DtString("Fleet"), 0, theOwn));
    EXPECT_EQ(6u, check.droppedFromOtherSource());
    EXPECT_EQ(5u, check.droppedAsReplay());
  }
  // Read after the inner block has destroyed the check, so whatever it reports up to its end is in
  // the text.
  std::string const text = warnings.text();
  auto count = [&](std::string const& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(1u, count("came from 10.1.0.2:4000, not from 10.1.0.1:4000")) << text;
  EXPECT_EQ(1u, count("came from 10.1.0.3:4000")) << text;
  EXPECT_EQ(1u, count("a replayed or repeated datagram")) << text;
  // The first replay has its own warning and the summary counts the rest: 5 - 1 = 4.
  EXPECT_EQ(1u, count("dropped 4 more replayed or repeated")) << text;
}

}  // namespace
