/*
 * Exercises the text form of DtRIDParameters: toLispString writes the parameters as setqb forms, a
 * second object is built from that text, and compareRIDParameters reports what differs between the
 * two. Two narrower paths are covered as well. ridsToConsistencyCheck writes just the parameters
 * on an override list, which Lisp expressions run in the object's environment can change, and
 * ridMapFromLispString sorts received text into int, float and string maps without applying it.
 * The last test follows a parameter registered at run time through the copy constructor.
 */
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/wix/wixEnvironment.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {
// Adds nothing to the shared fixture; the separate name gives these tests a suite of their own.
class RidWriterTest : public RidEnvFixture {};
}  // namespace

TEST_F(RidWriterTest, WrittenTextHasHeaderOrderAndFormats) {
  DtRIDParameters rid;
  DtString text;
  // The flag asks for the comment header. With false, as further down, the text starts directly
  // with the first form.
  rid.toLispString(text, true);
  std::string s(text.c_str());
  EXPECT_EQ(s.rfind(";; RID File generated with QOR RTI version: 4.6.1 HLA 1.3\n;; Compiler: ", 0), 0u);
  // The first empty line separates the header from the forms, so blank + 2 steps over both
  // newlines to the first form.
  std::size_t blank = s.find("\n\n");
  ASSERT_NE(blank, std::string::npos);
  EXPECT_EQ(s.compare(blank + 2, 22, "(setqb RTI_IOPeriod 0."), 0) << s.substr(blank, 60);
  // The float nearest to 0.1 is about 0.10000000149, and the writer shows it with 13 decimals,
  // while a whole value such as 3 appears without any.
  EXPECT_NE(s.find("(setqb RTI_IOPeriod 0.1000000014901)\n"), std::string::npos);
  EXPECT_NE(s.find("(setqb RTI_flushTimeoutInterval 3)\n"), std::string::npos);
  EXPECT_NE(s.find("(setqb RTI_tcpPort 4000)\n"), std::string::npos);
  EXPECT_NE(s.find("(setqb RTI_logFileName \"\")\n"), std::string::npos);
  // The forms are not in alphabetical order: the port comes before the destination address.
  EXPECT_LT(s.find("(setqb RTI_tcpPort"), s.find("(setqb RTI_destAddrString"));
  EXPECT_EQ(s.find("RTI_maxObjectsPerFederate"), std::string::npos);
  rid.toLispString(text, false);
  EXPECT_EQ(std::string(text.c_str()).rfind("(setqb ", 0), 0u);
}

TEST_F(RidWriterTest, WrittenTextReadsBackWithoutDifferences) {
  DtRIDParameters rid{
      DtString("(setqb RTI_tcpPort 4321) (setqb RTI_addressDelay 2.5) (setqb RTI_IOPeriod 0.3) "
               "(setqb RTI_logFileName \"run.log\")")};
  DtString text;
  rid.toLispString(text, true);
  DtRIDParameters back{text};
  // The result lists the differing names, so an empty string means that every value, including the
  // inexact 0.3, survived the trip through text.
  EXPECT_STREQ(rid.compareRIDParameters(&back).c_str(), "");
  EXPECT_EQ(back.tcpPort(), 4321);
  EXPECT_FLOAT_EQ(back.IOPeriod(), 0.3f);
  DtRIDParameters other;
  // Each name is followed by a space, the last one too. The order is not that of the input, where
  // RTI_addressDelay came before RTI_IOPeriod.
  EXPECT_STREQ(other.compareRIDParameters(&rid).c_str(), "RTI_tcpPort RTI_IOPeriod RTI_addressDelay RTI_logFileName ");
  std::map<DtString, int> ints;
  std::map<DtString, float> floats;
  std::map<DtString, DtString> strings;
  // This overload sorts the differences by type and stores the argument's values, not the
  // receiver's: the port comes out as 4321 from rid, not as the 4000 that other holds.
  other.compareRIDParameters(&rid, ints, floats, strings);
  EXPECT_EQ(ints.size(), 1u);
  EXPECT_EQ(ints[DtString("RTI_tcpPort")], 4321);
  EXPECT_FLOAT_EQ(floats[DtString("RTI_addressDelay")], 2.5f);
  EXPECT_STREQ(strings[DtString("RTI_logFileName")].c_str(), "run.log");
}

TEST_F(RidWriterTest, QuotesInStringValuesCannotInjectForms) {
  DtRIDParameters rid;
  // Written as it stands, this value would close its own string and add a form that sets the port
  // to 1. The writer turns each double quote into a single one, so the text stays one string, at
  // the price of not reading back identically.
  rid.setLogFileName("x\") (setqb RTI_tcpPort 1) (\"");
  DtString text;
  rid.toLispString(text, false);
  DtRIDParameters back{text};
  EXPECT_EQ(back.tcpPort(), 4000);
  EXPECT_STREQ(back.logFileName().c_str(), "x') (setqb RTI_tcpPort 1) ('");
  // The log file name now differs from its default, yet it stays out of this text because it is
  // not on the override list.
  DtString consistency = rid.ridsToConsistencyCheck();
  EXPECT_EQ(std::string(consistency.c_str()).find("RTI_logFileName"), std::string::npos);
}

TEST_F(RidWriterTest, OtherSpecialCharactersReadBackUnchanged) {
  // Each value holds something with a meaning in Lisp text or in string escapes: a backslash, a
  // comment sign, a line end, a whole form, a tab, or nothing at all. The port is set beside it to
  // show that the neighbouring form is still read: a lost form would give 4000, an executed value
  // 1.
  char const* const values[] = {"C:\\logs\\", "a;b", "line\nbreak", "(setqb RTI_tcpPort 1)", "tab\there", ""};
  for (char const* value : values) {
    SCOPED_TRACE(value);
    DtRIDParameters rid;
    rid.setLogFileName(value);
    rid.setTcpPort(4111);
    DtString text;
    rid.toLispString(text, true);
    DtRIDParameters back{text};
    EXPECT_STREQ(back.logFileName().c_str(), value);
    EXPECT_EQ(back.tcpPort(), 4111);
    EXPECT_STREQ(rid.compareRIDParameters(&back).c_str(), "");
  }
}

TEST_F(RidWriterTest, ConsistencyTextFollowsTheOverrideList) {
  DtRIDParameters rid;
  std::string text(rid.ridsToConsistencyCheck().c_str());
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test. Entries are separated by a space instead of a line end.
  EXPECT_EQ(text.rfind("(setqb RTI_destAddrString \"229.7.7.7\") (setqb RTI_fomDataTransportTypeControl 0) ", 0), 0u);
  EXPECT_EQ(text.find("RTI_conveyRegions"), std::string::npos);
  std::size_t entries = 0;
  for (std::size_t at = text.find("(setqb "); at != std::string::npos; at = text.find("(setqb ", at + 1)) ++entries;
  EXPECT_EQ(entries, 54u);
  EXPECT_EQ(text.substr(text.size() - 38), "(setqb RTI_fullFedFileDistribution 0) ");

  // A name added to the list goes to its end, so the last 25 characters are exactly the new entry.
  // The text is built anew on each call, which is why the change shows at once.
  rid.wixEnvironment()->loadLispExpr("(RTI-addRidParametersToOverride '(\"RTI_tcpPort\"))", 1);
  text = rid.ridsToConsistencyCheck().c_str();
  EXPECT_EQ(text.substr(text.size() - 25), "(setqb RTI_tcpPort 4000) ");
  rid.wixEnvironment()->loadLispExpr("(RTI-removeRidParametersToOverride '(\"RTI_timeMgmt\"))", 1);
  EXPECT_EQ(std::string(rid.ridsToConsistencyCheck().c_str()).find("RTI_timeMgmt"), std::string::npos);
}

TEST_F(RidWriterTest, ReceivedTextGivesOnlyListedDifferences) {
  DtRIDParameters rid;
  std::map<DtString, int> ints;
  std::map<DtString, float> floats;
  std::map<DtString, DtString> strings;
  // Of the five forms, two name listed parameters with values other than the current ones. The
  // port and log file name are not on the list and the last name is unknown; these three are
  // dropped without making the call fail.
  EXPECT_TRUE(rid.ridMapFromLispString(DtString("(setqb RTI_timeMgmt 0) (setqb RTI_addressDelay 4.0) "
                                                "(setqb RTI_tcpPort 5) (setqb RTI_logFileName \"evil\") "
                                                "(setqb RTI_unknownThing 3)"),
                                       ints, floats, strings));
  EXPECT_EQ(ints.size(), 1u);
  EXPECT_EQ(ints.count(DtString("RTI_timeMgmt")), 1u);
  EXPECT_EQ(floats.size(), 1u);
  EXPECT_TRUE(strings.empty());
  // The differences go to the maps alone; the object keeps its own value of 1.
  EXPECT_EQ(rid.timeMgmt(), 1);
  EXPECT_FALSE(rid.ridMapFromLispString(DtString("(setqb RTI_timeMgmt 0"), ints, floats, strings));
  std::string marker = path("marker");
  // A form other than an assignment is refused without being run. Had the command been executed,
  // the marker file would exist and access would return 0.
  EXPECT_FALSE(
      rid.ridMapFromLispString(DtString(("(system \"touch " + marker + "\")").c_str()), ints, floats, strings));
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(RidWriterTest, CopyAddsParametersTheTargetLacks) {
  DtRIDParameters source;
  // The returned pointer refers to the live value inside the record. Writing 6 through it changes
  // the current value and leaves the default at 2, and the copy must carry both.
  float* extra = source.createRidParameter(DtString("plugin"), DtString("RTI_pluginRate"), DtString("tip"),
                                           DtString("Plugins"), 2.0f, true, DtString("[0,*]"));
  *extra = 6.0f;
  DtRIDParameters copy(source);
  ASSERT_TRUE(copy.isFloatParameter(DtString("RTI_pluginRate")));
  auto const& record = copy.floatRidParameters().at(DtString("RTI_pluginRate"));
  EXPECT_EQ(record.currVal(), 6.0f);
  EXPECT_EQ(record.defaultVal(), 2.0f);
  EXPECT_STREQ(record.parentLabel().c_str(), "Plugins");
  EXPECT_TRUE(record.isEditable());
  // A second registration of a known name keeps the record.
  EXPECT_EQ(source.createRidParameter(DtString("x"), DtString("RTI_pluginRate"), DtString(""), DtString("G"), 9.0f,
                                      false, DtString("")),
            extra);
  EXPECT_EQ(source.floatRidParameters().at(DtString("RTI_pluginRate")).defaultVal(), 2.0f);
}
