// The HLA 1.3 build's message dumps: a tag is shown as its text ("" for none) under "Tag:" ("Tag" for updates and
// interactions) in place of the 1516 builds' hex bytes, a missing time still has its line, and an infinite
// interval prints as "+(X)".
#include <QOR/qzutil/qzHashKey.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apiValues13.h"
#include "captureNotify.h"
#include "fedTimeFactory.h"
#include "fedTimeFactory13.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

// The value of the dump line that starts with the label, blanks and colon removed; "(no line)" without one.
std::string lineValue(std::string const& dump, std::string const& label) {
  for (std::size_t at = 0; at < dump.size();) {
    std::size_t const end = dump.find('\n', at);
    std::string const line = dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? dump.size() : end + 1;
    if (line.compare(0, label.size(), label) != 0) continue;
    std::size_t first = label.size();
    while (first < line.size() && (line[first] == ' ' || line[first] == ':')) ++first;
    return line.substr(first);
  }
  return "(no line)";
}

// A line as the dump's attribute printer writes it: the label, ": ", blanks up to column 20, the value.
std::string attrLine(std::string const& label, std::string const& value) {
  return label + ": " + std::string(label.size() < 20 ? 20 - label.size() : 0, ' ') + value + "\n";
}

std::string dumpOf(std::function<void()> const& print) {
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  print();
  return verbose.all();
}

struct TagDump {
  char const* what;
  std::function<void(char const*)> print;  // dumps a message carrying the tag
  char const* label;
};

TEST(MessageDumps13, TagsShowAsTheirTextAndNoneAsEmpty) {
  std::vector<TagDump> const cases = {
      {"ownership",
       [](char const* tag) {
         DtOwnershipMsg m;
         m.setTag(DtTagToEngine13(tag));
         m.printData(nullptr);
       },
       "Tag:"},
      {"synchronization point",
       [](char const* tag) {
         DtSyncPointMsg m;
         m.setTag(DtTagToEngine13(tag));
         m.printData(nullptr);
       },
       "Tag:"},
      {"update",
       [](char const* tag) {
         std::unique_ptr<DtUpdateRoMsg> m(DtUpdateRoMsg::make(5, "car", 2, nullptr, 0, 0, DtTagToEngine13(tag)));
         m->printData(nullptr);
       },
       "Tag"},
      {"deletion",
       [](char const* tag) {
         DtDeleteRoMsg m;
         m.setId(7);
         m.setTag(DtTagToEngine13(tag));
         m.printData(nullptr);
       },
       "Tag:"},
      {"time-stamped deletion",
       [](char const* tag) {
         DtDeleteTsoMsg m;
         m.setId(7);
         m.setTag(DtTagToEngine13(tag));
         m.printData(nullptr);
       },
       "Tag:"},
      {"interaction",
       [](char const* tag) {
         std::unique_ptr<DtInteractionRoMsg> m(DtInteractionRoMsg::make(3, nullptr, 0, DtTagToEngine13(tag), 0));
         m->printData(nullptr);
       },
       "Tag"},
  };
  for (TagDump const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const tagged = dumpOf([&] { c.print("go now"); });
    EXPECT_EQ("go now", lineValue(tagged, c.label)) << tagged;
    EXPECT_NE(std::string::npos, tagged.find(attrLine(c.label, "go now"))) << tagged;
    EXPECT_EQ(std::string::npos, tagged.find("Tag Bytes")) << tagged;
    std::string const none = dumpOf([&] { c.print(nullptr); });
    EXPECT_EQ("", lineValue(none, c.label)) << none;
    EXPECT_NE(std::string::npos, none.find(attrLine(c.label, ""))) << none;
  }
}

TEST(MessageDumps13, AMissingTimeHasItsLineAndAnInfiniteIntervalPrintsAsInfinity) {
  DtOwnershipMsg m;
  EXPECT_EQ("unprintable", lineValue(dumpOf([&] { m.printTime("Time", nullptr); }), "Time"));
  auto infinite = std::make_unique<RTIfedTime>();
  infinite->setPositiveInfinity();
  DtFedLogicalTimeInterval13 const forever(std::move(infinite), L"");
  EXPECT_EQ("+(X)", lineValue(dumpOf([&] { m.printInterval("Lookahead", &forever); }), "Lookahead"));
  // Only the dump's printer tests for infinity: the printable text of an interval is its own text.
  QORRti::DtString text("before");
  setPrintableString(static_cast<rti1516e::LogicalTimeInterval const&>(forever), text);
  EXPECT_NE("+(X)", text.string());
  EXPECT_EQ(QORRti::DtToString(forever.toString()), text.string());
  DtFedLogicalTimeInterval13 const two(std::make_unique<RTIfedTime>(2.0), L"");
  EXPECT_NE("+(X)", lineValue(dumpOf([&] { m.printInterval("Lookahead", &two); }), "Lookahead"));
}

}  // namespace
