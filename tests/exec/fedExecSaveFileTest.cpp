// The federation execution's save file: rows written as the format gives them, read back to the same data, and
// every damaged or short file refused with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "fedExecSaveFile.h"

namespace {

DtFedExecSaveData sample() {
  DtFedExecSaveData d;
  d.label = "L1";
  d.federation = "Fleet";
  d.modules = {"a.xml", "b.xml"};
  d.nextFederateHandle = 4;
  d.designatedFederate = 1;
  d.nerFederate = 2;
  d.saveTimeFlag2 = true;
  d.nerCycle = 9;
  DtSavedFederate first;
  first.handle = 1;
  first.connection = 65543;
  first.type = "T";
  first.name = "A";
  first.points.push_back({true, "ready now", {0x9c, 0x00, 0x41}, {}});
  first.points.push_back({false, "empty", {}, {}});
  DtSavedFederate second;
  second.handle = 3;
  second.connection = 7;
  second.type = "T";
  second.name = "C";
  d.federates = {first, second};
  d.syncPoints.push_back({false, "ready now", {0x9c, 0x00, 0x41}, {1, 3}});
  d.syncPoints.push_back({false, "all", {}, {}});
  d.reservedNames = {{1, "tank one"}, {3, "x"}, {0, "orphan"}};
  d.nerLbts = {1, 2, 3, 4, 5, 6, 7, 8};
  d.lagNerLbts = {8, 7, 6, 5, 4, 3, 2, 1};
  DtSavedTimeInfo info;
  info.handle = 3;
  info.regulating = true;
  info.timeAvailable = true;
  info.time = {0, 0, 0, 0, 0, 0, 0, 1};
  info.lookahead = {0, 0, 0, 0, 0, 0, 0, 2};
  info.nerTime = {3};
  info.nerLookahead = {};
  d.timeInfos = {info};
  d.lists[0] = {3};
  d.lists[5] = {3, 1};
  d.constrainedSyncWaiting = {3};
  return d;
}

std::string written(DtFedExecSaveData const& data) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  std::string error;
  EXPECT_TRUE(DtWriteFedExecSaveFile(file.get(), data, error)) << error;
  std::string out;
  std::rewind(file.get());
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) out.append(buffer, n);
  return out;
}

// Everything after the first row, which carries the time of writing.
std::string afterHeading(std::string const& text) { return text.substr(text.find('\n') + 1); }

TEST(FedExecSaveFile, RowsAreWrittenAsTheFormatGivesThem) {
  std::string const text = written(sample());
  EXPECT_EQ(0u, text.find("Saved to L1 at "));
  std::string const expected =
      "Fleet\n"
      "a.xml b.xml \n"
      "2 4\n"
      "1\n2\n0\n1\n9\n"
      "1 65543 2 T;A\n"
      "1 ready now\n3 9c0041\n"
      "0 empty\n0 \n"
      "3 7 0 T;C\n"
      "2 sync points\n"
      "2 ready now\n3 9c0041\n  1\n  3\n"
      "0 all\n0 \n"
      "3 reserved names\n"
      "1 tank one\n3 x\n0 orphan\n";
  EXPECT_EQ(expected, afterHeading(text).substr(0, expected.size()));
  std::string const binary = afterHeading(text).substr(expected.size());
  EXPECT_EQ(std::string("\0\0\0\x08\x01\x02", 6), binary.substr(0, 6)) << "a time is its byte count and its bytes";
}

TEST(FedExecSaveFile, WhatIsReadWritesTheSameBytesAgain) {
  DtFedExecSaveData const data = sample();
  std::string const text = written(data);
  DtFedExecSaveData back;
  std::string error;
  ASSERT_TRUE(DtParseFedExecSaveFile(text, back, error)) << error;
  EXPECT_EQ(afterHeading(text), afterHeading(written(back)));
  EXPECT_EQ("L1", back.label);
  ASSERT_EQ(2u, back.federates.size());
  // A ';' in a type or name is ambiguous in this row: the type ends at the last ';', the name begins after the
  // first.
  std::string odd = text;
  odd.replace(odd.find("2 T;A\n"), 6, "2 T;A;B\n");
  ASSERT_TRUE(DtParseFedExecSaveFile(odd, back, error)) << error;
  EXPECT_EQ("T;A", back.federates[0].type);
  EXPECT_EQ("A;B", back.federates[0].name);
  ASSERT_TRUE(DtParseFedExecSaveFile(text, back, error)) << error;
  EXPECT_EQ((std::vector<unsigned char>{0x9c, 0x00, 0x41}), back.federates[0].points[0].tag);
  EXPECT_EQ("ready now", back.federates[0].points[0].label) << "a label with blanks is read whole";
  EXPECT_EQ((std::vector<unsigned long>{1, 3}), back.syncPoints[0].federates);
  std::vector<DtSavedFederate> federates;
  ASSERT_TRUE(DtParseFedExecSaveFileFederates(text, federates, error)) << error;
  EXPECT_EQ(2u, federates.size());
}

TEST(FedExecSaveFile, EveryShortenedOrDamagedFileIsRefusedWithAReason) {
  std::string const text = written(sample());
  DtFedExecSaveData back;
  std::string error;
  for (std::size_t size = 0; size < text.size(); ++size) {
    error.clear();
    EXPECT_FALSE(DtParseFedExecSaveFile(text.substr(0, size), back, error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
  EXPECT_FALSE(DtParseFedExecSaveFile(text + "x", back, error)) << "bytes behind the save";
  struct Case {
    char const* from;
    char const* to;
  };
  Case const damages[] = {
      {"2 4\n", "2 x\n"},                        // a count that is not a number
      {"3 9c0041\n", "9 9c0041\n"},              // a tag longer than its line
      {"3 9c0041\n", "3 9g0041\n"},              // not hexadecimal
      {"2 sync points", "2 sync pints"},         // a count row of another kind
      {"1 65543 2 T;A", "1 65543 2 TA"},         // a record without type and name
      {"3 reserved names", "9 reserved names"},  // more names than rows
  };
  for (Case const& c : damages) {
    std::string damaged = text;
    damaged.replace(damaged.find(c.from), std::string(c.from).size(), c.to);
    error.clear();
    EXPECT_FALSE(DtParseFedExecSaveFile(damaged, back, error)) << c.to;
    EXPECT_FALSE(error.empty()) << c.to;
  }
  // A count in the binary section far beyond the bytes left.
  std::string huge = text;
  std::size_t const at = huge.size() - 8;  // the count of the constrained-sync list, then its handle
  huge[at] = '\x7f';
  EXPECT_FALSE(DtParseFedExecSaveFile(huge, back, error));
}

TEST(FedExecSaveFile, ALineBreakInsideAFieldIsRefusedRatherThanShiftingTheRows) {
  DtFedExecSaveData data = sample();
  data.syncPoints[1].label = "two\nlines";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  std::string error;
  EXPECT_FALSE(DtWriteFedExecSaveFile(file.get(), data, error));
  EXPECT_NE(std::string::npos, error.find("new line")) << error;
}

}  // namespace
