/*
 * Tests the helpers that print labelled values and hex dumps. Those called without a stream write
 * to the notify streams, where the fixture captures them; those that take a stream are checked on
 * a string stream. Expected texts are built with pad, which repeats the label layout.
 */
#include <QOR/qzutil/qzPrintUtil.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "captureNotify.h"

using namespace QORRti;

namespace {

class DumpTest : public ::testing::Test {
 protected:
  XolbarCapture myCapture{2};
};

// Gives label, colon, space, then blanks for the characters missing up to 20: "count" gets 15. The
// size is compared first because 20 - 24 would wrap to a huge unsigned number.
std::string pad(std::string const& label) {
  return label + ": " + std::string(label.size() < 20 ? 20 - label.size() : 0, ' ');
}

}  // namespace

TEST_F(DumpTest, LabelsLineUpAtWidthTwenty) {
  DtDumpInteger("count", 5);
  EXPECT_EQ(myCapture.all(), "count: " + std::string(15, ' ') + "5\n");

  myCapture.pieces.clear();
  std::string longLabel(24, 'L');
  DtDumpInteger(longLabel.c_str(), -3);
  EXPECT_EQ(myCapture.all(), longLabel + ": -3\n");

  std::ostringstream out;
  DtPrintAndIndent(out, "ab", 4);
  EXPECT_EQ(out.str(), "ab:   ");
}

TEST_F(DumpTest, ValueForms) {
  // For DtDumpBoolean, false is printed when the last argument is 0 and left out when it is 1,
  // while true still appears with 1.
  struct Case {
    void (*dump)();
    std::string expected;
  } const cases[] = {
      {[] { DtDumpFloat("f", 1.0 / 3.0); }, pad("f") + "0.333333\n"},
      {[] { DtDumpString("s", static_cast<char const*>(nullptr)); }, pad("s") + "\n"},
      {[] { DtDumpString("s", "text"); }, pad("s") + "text\n"},
      {[] { DtDumpString("s", DtString("dt")); }, pad("s") + "dt\n"},
      {[] { DtDumpEnum("kind", "Reliable", 2); }, pad("kind") + "Reliable   (2)\n"},
      {[] { DtDumpEnum("kind", nullptr, 9); }, pad("kind") + "   (9)\n"},
      {[] { DtDumpBoolean("on", true, 1); }, pad("on") + "TRUE\n"},
      {[] { DtDumpBoolean("on", false, 0); }, pad("on") + "FALSE\n"},
      {[] { DtDumpBoolean("on", false, 1); }, ""},
      {[] { DtDumpHexWord("w", 0xBEEFu); }, pad("w") + "beef\n"},
      {[] {
         unsigned char bytes[] = {0x01, 0xab, 0x10};
         DtDumpHexBytes("b", bytes, 3);
       },
       pad("b") + "\n01 ab 10 \n"},
  };
  for (Case const& c : cases) {
    myCapture.pieces.clear();
    c.dump();
    EXPECT_EQ(myCapture.all(), c.expected);
  }
}

TEST(PrintAttribute, WritesToTheGivenStreamAndRestoresFlags) {
  std::ostringstream out;
  DtPrintAttribute(out, "flag", false);
  DtPrintAttribute(out, "byte", static_cast<unsigned char>(200));
  DtPrintAttribute(out, "e", "Name", 4);
  DtPrintAttributeHex(out, "h", 255u);
  // Comes out as 255, not ff, because DtPrintAttributeHex has put the number format back.
  out << 255;
  EXPECT_EQ(out.str(),
            pad("flag") + "FALSE\n" + pad("byte") + "200\n" + pad("e") + "Name   (4)\n" + pad("h") + "ff\n255");
}

TEST(DumpHex, EightBytesALine) {
  std::ostringstream line;
  unsigned char two[] = {0x01, 0xab};
  DtDumpLineOfHex(line, two, 2);
  EXPECT_EQ(line.str(), "01 ab \n");

  char bytes[20];
  for (int i = 0; i < 20; ++i) bytes[i] = static_cast<char>(i);
  std::ostringstream out;
  DtDumpHex(out, bytes, 20);
  EXPECT_EQ(out.str(),
            "00 01 02 03 04 05 06 07 \n"
            "08 09 0a 0b 0c 0d 0e 0f \n"
            "10 11 12 13 \n");
  // This clears the text but keeps the format flags, so a leftover hex mode would print "a" for
  // 10.
  out.str("");
  out << 10;
  EXPECT_EQ(out.str(), "10");  // decimal again
}
