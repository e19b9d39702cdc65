// The parameter set over a caller's parameter map: positions, replacing and aliasing values, moving
// between sets, the default channel and the printed form.

#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "handleHelper.h"
#include "pHandValSet.h"

namespace {

std::string valueAt(DtPhvps const& set, unsigned int position) {
  unsigned int length = 0;
  char const* bytes = set.getValuePointer(position, length);
  return bytes ? std::string(bytes, length) : std::string("<none>");
}

TEST(ParameterSet, PositionsFollowTheHandlesAndStopAtTheEnd) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  // Handle 9 goes in before 2, so positions 0 and 1 can only come out as 2 and 9 if they follow
  // the handles.
  set.add(9, "nine", 4);
  set.add(2, "two", 3);
  ASSERT_EQ(2u, set.size());
  EXPECT_EQ(2u, set.getHandle(0));
  EXPECT_EQ(9u, set.getHandle(1));
  EXPECT_EQ(3u, set.getValueLength(0));
  char buffer[8] = {};
  unsigned int length = 0;
  set.getValue(1, buffer, length);
  EXPECT_EQ("nine", std::string(buffer, length));
  // Past the end: nothing, and getValue touches neither buffer nor length.
  EXPECT_EQ(0u, set.getHandle(2));
  EXPECT_EQ(0u, set.getValueLength(2));
  EXPECT_EQ("<none>", valueAt(set, 2));
  // A marker value: still finding 77 afterwards shows that length was not written, not even with
  // 0.
  length = 77;
  set.getValue(2, buffer, length);
  EXPECT_EQ(77u, length);
  EXPECT_TRUE(map.end() == set.getConstIterator(5));
  unsigned int visited = 0;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) ++visited;
  EXPECT_EQ(2u, visited);
}

TEST(ParameterSet, AddReplacesByCopyAndAddPointerAliasesTheCallersBytes) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  char first[] = "abc";
  set.add(4, first, 3);
  // Changing the source after add would show up in the set if it had kept the pointer.
  first[0] = 'X';
  EXPECT_EQ("abc", valueAt(set, 0)) << "add copies";
  set.add(4, "long value", 10);
  EXPECT_EQ(1u, set.size());
  EXPECT_EQ("long value", valueAt(set, 0));
  char aliased[] = "ref";
  // From here the entry depends on the caller's array, which must outlive it; the remove below
  // comes before the array goes out of scope.
  set.addPointer(4, aliased, 3);
  aliased[0] = 'R';
  EXPECT_EQ("Ref", valueAt(set, 0)) << "addPointer refers to the caller's bytes";
  set.remove(4);
  // Removing a handle that is no longer there does nothing.
  set.remove(4);
  EXPECT_EQ(0u, set.size());
}

TEST(ParameterSet, MoveFromAtPositionZeroEmptiesTheOtherSet) {
  DtPhvps::Map fromMap, toMap;
  DtPhvps from(&fromMap), to(&toMap);
  from.add(1, "a", 1);
  from.add(2, "bb", 2);
  from.add(3, "ccc", 3);
  to.add(2, "old", 3);
  unsigned int position = 0;
  // Each move takes the entry out of the source, so the next one slides into position 0 and
  // position need not advance: three passes for handles 1, 2 and 3. The guard turns a move that
  // removes nothing into a failure instead of an endless loop.
  for (int guard = 0; guard < 10 && from.size() > 0; ++guard) to.moveFrom(from, position);
  EXPECT_EQ(0u, position);
  EXPECT_EQ(0u, from.size());
  ASSERT_EQ(3u, to.size());
  EXPECT_EQ("bb", valueAt(to, 1)) << "the moved value replaces the one there";
  position = 4;
  to.moveFrom(from, position);  // past the end: nothing
  EXPECT_EQ(3u, to.size());
  // A command, not a query: it clears the caller's map through the set.
  to.empty();
  EXPECT_TRUE(toMap.empty());
}

TEST(ParameterSet, TheDefaultChannelIsTakenAtConstruction) {
  DtPhvps::Map map;
  DtPhvps::setDefaultChannel(7);
  DtPhvps seven(&map);
  DtPhvps::setDefaultChannel(0);
  DtPhvps zero(&map);
  EXPECT_EQ(7u, seven.channel());
  EXPECT_EQ(0u, zero.channel());
  seven.setTransportType(1);
  seven.setOrderType(1);
  EXPECT_EQ(1u, seven.getTransportType());
  EXPECT_EQ(1u, seven.orderType());
  EXPECT_EQ(0u, zero.transportType());
}

TEST(ParameterSet, PrintsHandlesAndLengthsFromLevelThreeAndBytesFromLevelFour) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  std::string forty;
  // Forty bytes valued 0 to 39 print as one row of 32 and one of 8, so the second row starts at
  // 00032 with 20 hex.
  for (int i = 0; i < 40; ++i) forty.push_back(static_cast<char>(i));
  set.add(5, forty.data(), 40);
  struct Case {
    int level;
    bool shown, dumped;
  };
  for (Case const c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    CaptureNotify capture({&QORRti::DtVerbose, &QORRti::DtDebug}, c.level);
    set.print();
    std::string const text = capture.text();
    EXPECT_EQ(c.shown, text.find("NumValues:") != std::string::npos) << c.level << text;
    EXPECT_EQ(c.shown, text.find("(5, 40) ") != std::string::npos) << c.level << text;
    EXPECT_EQ(c.dumped, text.find("00000: 00010203 04050607") != std::string::npos) << c.level << text;
    EXPECT_EQ(c.dumped, text.find("\n00032: 20212223 24252627\n") != std::string::npos) << c.level << text;
  }
}

TEST(ParameterSet, ANullMapEarnsAWarning) {
  // The capture must exist before the set, since the warning comes from the constructor.
  CaptureNotify capture(QORRti::DtWarn, 1);
  DtPhvps set(nullptr);
  EXPECT_TRUE(capture.contains("constructor initialized with NULL pointer!")) << capture.text();
  EXPECT_EQ(nullptr, set.getImplementation());
}

}  // namespace
