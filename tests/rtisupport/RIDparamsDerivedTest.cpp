/*
 * Checks what a DtRIDParameters set builds from the list-adding calls and grid settings in its RID
 * text: addresses, multicast definitions, update rates, FOM modules, the save directory and the
 * fixed grid. The tests write the text to a file, construct the set from it, then compare its
 * getters with the text and look for the diagnostics in a NotifyCapture or among the recorded
 * pop-ups. A capture has to exist before the load, because the messages come out while the set is
 * constructed.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {
// Lisp text is evaluated silently, so these sets are loaded from files to see their diagnostics.
class RidDerivedTest : public RidEnvFixture {
 protected:
  // Writes the text under a fresh name, set1.wix, then set2.wix and so on, so a test can load
  // several sets without overwriting a file. The caller owns the returned set; an exception from
  // the load passes through to the test.
  std::unique_ptr<DtRIDParameters> load(std::string const& text) {
    std::string file = write("set" + std::to_string(++myCount) + ".wix", text);
    return std::unique_ptr<DtRIDParameters>(new DtRIDParameters(QORRti::DtFilename(file.c_str())));
  }
  // Starts at 0 in each test, as googletest makes a new fixture object for each.
  int myCount = 0;
};
}  // namespace

TEST_F(RidDerivedTest, DestinationAndForwarderGroupAddresses) {
  NotifyCapture info(QORRti::DtInfo, 2);
  auto rid =
      load(std::string("(RTI-addDestAddrString \"229.1.1.1\") (RTI-addDestAddrString \"229.1.1.1\") "
                       "(RTI-addDestAddrString 5) (setqb RTI_tcpForwarderAddr \"10.7.7.7\") "
                       "(RTI-addForwarderGroupAddrString \"10.7.7.7\") "
                       "(RTI-addForwarderGroupAddrString \"10.7.7.8\")"));
  EXPECT_EQ(rid->destinationAddrs().size(), 2u);
  EXPECT_TRUE(rid->useGroupSocket());
  EXPECT_EQ(rid->forwarderGroupSize(), 1);
  EXPECT_NE(info.text().find("Duplicate forwarder address: 10.7.7.7\n"), std::string::npos);
  EXPECT_NE(info.text().find("RTI-addDestAddrString: Warning non-string address detected.\n"), std::string::npos);
  rid->clearAncillaryForwarderGroupAddrs();
  EXPECT_EQ(rid->forwarderGroupSize(), 0);
}

TEST_F(RidDerivedTest, MulticastDefinitions) {
  NotifyCapture info(QORRti::DtInfo, 2);
  auto rid =
      load(std::string("(RTI-addDMObjectMulticastAddr \"A\" \"229.1.1.1\" \"Inclusive\" nil) "
                       "(RTI-addDMObjectMulticastAddr \"B\" \"229.1.1.2\" \"Exclusive\" \"127.0.0.1\") "
                       "(RTI-addDMObjectMulticastAddr \"C\" \"229.1.1.3\" \"sideways\" nil) "
                       "(RTI-addDMObjectMulticastAddr \"D\" 5 \"inclusive\" nil) "
                       "(RTI-addDMInteractionMulticastAddr \"E\" \"229.1.1.4\" \"inclusive\" \"0.0.0.0\")"));
  auto const& objects = rid->objectMulticastDefinitions();
  // Four object calls leave A, B and C in the order of the text; D has a number for its address
  // and is left out. E is an interaction and goes to the other list.
  ASSERT_EQ(objects.size(), 3u);
  // The word is matched without regard to case: "Inclusive" here and "inclusive" elsewhere mean
  // the same. The nil interface of A reads back as 0.0.0.0.
  EXPECT_TRUE(objects[0].myInclusive);
  EXPECT_STREQ(objects[0].myNetworkInterfaceAddr.toDtString(false).c_str(), "0.0.0.0");
  EXPECT_FALSE(objects[1].myInclusive);
  EXPECT_STREQ(objects[1].myNetworkInterfaceAddr.toDtString(false).c_str(), "127.0.0.1");
  // "sideways" is neither word, so C is kept as exclusive and the load only says so.
  EXPECT_FALSE(objects[2].myInclusive);
  EXPECT_NE(info.text().find(" DM region not defined inclusive or exclusive, assuming exclusive "), std::string::npos);
  EXPECT_NE(info.text().find("RTI-addDMObjectMulticastAddr: Found non-string argument type!\n"), std::string::npos);
  ASSERT_EQ(rid->interactionMulticastDefinitions().size(), 1u);
  EXPECT_TRUE(rid->useDMFiltering());
}

TEST_F(RidDerivedTest, UpdateRatesAndSubscriptions) {
  auto off = load(std::string("(RTI-addUpdateRate \"fast\" 10) (RTI-addUpdateRate \"bad\" -1)"));
  // Rate reduction is not enabled in this text, so the good rate is not listed and the rate of -1
  // raises no pop-up.
  EXPECT_TRUE(off->updateRates().empty());
  EXPECT_TRUE(ridPopups().empty());
  auto rid =
      load(std::string("(setqb RTI_enableUpdateRateReduction 1) (RTI-addUpdateRate \"fast\" 10) "
                       "(RTI-addUpdateRate \"same\" 10.0) (RTI-addUpdateRate \"slow\" 0.5) "
                       "(RTI-addUpdateRateSubscription \"Tank\" \"fast\" \"inclusive\") "
                       "(RTI-addUpdateRateSubscription \"Jeep\" \"never\" \"exclusive\")"));
  // Of three rates two stay: "same" repeats the value of "fast", since 10.0 equals 10, and counts
  // as a duplicate although its name is new.
  ASSERT_EQ(rid->updateRates().size(), 2u);
  EXPECT_EQ(rid->updateRates().at(DtString("fast")), 10.0f);
  // Jeep asks for the rate "never", which no call defines, so only the Tank subscription is kept.
  ASSERT_EQ(rid->updateRateSubscriptions().size(), 1u);
  EXPECT_TRUE(rid->updateRateSubscriptions()[0].myInclusive);
  // The rate problem and the subscription problem are expected in one message under a single
  // heading, so this string breaks if they are reported apart or in another order.
  EXPECT_TRUE(
      popupContains("Problem occurred parsing update rates.\nRate entry had problem with "
                    "format/value/duplicate.\nSubscription entry had problem with format or bad rate."));
}

TEST_F(RidDerivedTest, FomModulesAndSaveDirectory) {
  NotifyCapture warn(QORRti::DtWarn, 1);
  auto rid =
      load(std::string("(RTI-addCreateFomModule \"a.xml\") (RTI-addJoinFomModule \"b.xml\") "
                       "(RTI-addJoinFomModule 7)"));
  ASSERT_EQ(rid->createFomModules().size(), 1u);
  ASSERT_EQ(rid->joinFomModules().size(), 1u);
  // The number 7 is skipped with a warning that shows the value, and b.xml, added before it, stays
  // in the list.
  EXPECT_NE(warn.text().find("DtRIDParameters: Encountered bad fomModule name (7)"), std::string::npos);
  EXPECT_STREQ(rid->saveRestoreDirectoryPath().c_str(), "./");
  // An empty directory stands for the current one, so the path stays "./" and does not become "/",
  // the root. The next call shows the slash being appended to a name without one.
  rid->setSaveRestoreDirectory("");
  EXPECT_STREQ(rid->saveRestoreDirectoryPath().c_str(), "./");
  rid->setSaveRestoreDirectory("/var/save");
  EXPECT_STREQ(rid->saveRestoreDirectoryPath().c_str(), "/var/save/");
}

TEST_F(RidDerivedTest, FixedGridIsLoadedOrDisabled) {
  NotifyCapture warn(QORRti::DtWarn, 1);
  auto none = load(std::string("(setqb RTI_ddmFixedGrid 1) (setqb RTI_smartForwardingLevel 2)"));
  // Asking for the grid without naming a file does not fail the load: the setting reads back as 0
  // and there is no configuration, so callers must expect a null pointer.
  EXPECT_EQ(none->ddmFixedGrid(), 0);
  EXPECT_EQ(none->fixedGridConfiguration(), nullptr);
  EXPECT_EQ(none->smartForwardingLevel(), 0);
  EXPECT_NE(warn.text().find("no configuration file was specified.\n"), std::string::npos);

  // A file that cannot be read says so in the one line that disables the grid.
  std::string bad = write("bad.grid", "(Space ((x 0");
  // A second capture, begun after the first load, so that the check for an absent line below sees
  // this load's messages only.
  NotifyCapture brokenWarn(QORRti::DtWarn, 1);
  auto broken = load(std::string(("(setqb RTI_ddmFixedGrid 1) (setqb RTI_ddmFixedGridFilename \"" + bad + "\")")));
  EXPECT_EQ(broken->ddmFixedGrid(), 0);
  EXPECT_EQ(broken->fixedGridConfiguration(), nullptr);
  std::string const disabled =
      "Disabling Fixed Grid DDM; Fixed Grid DDM was requested but the RTI cannot load the configuration file (" + bad +
      ").\n";
  EXPECT_NE(brokenWarn.text().find(disabled), std::string::npos) << brokenWarn.text();
  EXPECT_EQ(brokenWarn.text().find("Error reading DDM Fixed Grid"), std::string::npos) << brokenWarn.text();

  std::string good = write("good.grid", "(Space1 ((x 4) (y 2)))");
  auto rid = load(std::string(("(setqb RTI_ddmFixedGrid 1) (setqb RTI_ddmFixedGridFilename \"" + good + "\")")));
  ASSERT_NE(rid->fixedGridConfiguration(), nullptr);
  EXPECT_STREQ(rid->fixedGridConfiguration()->routingSpaceName().c_str(), "Space1");
  DtRIDParameters copy(*rid);
  ASSERT_NE(copy.fixedGridConfiguration(), nullptr);
  // The copy must have a configuration object of its own, with the same two dimensions x and y; a
  // shared pointer would tie the two sets together.
  EXPECT_NE(copy.fixedGridConfiguration(), rid->fixedGridConfiguration());
  EXPECT_EQ(copy.fixedGridConfiguration()->dimensions().size(), 2u);
}

// A list variable that the RID text set to something that is not a list fails the load with the Lisp error of
// taking its head, followed by the variable and the file; nil is an empty list. No pop-up: only the update-rate
// problems are popped up.
TEST_F(RidDerivedTest, AListVariableThatIsNoListFailsTheLoad) {
  struct Case {
    char const* text;
    char const* expected;  // null: loaded
  } const cases[] = {
      {"(set! dmObjectMulticastAddrs \"229.1.1.1\")", "dmObjectMulticastAddrs is \"229.1.1.1\", not a list."},
      {"(set! dmInteractionMulticastAddrs 5)", "dmInteractionMulticastAddrs is 5, not a list."},
      {"(set! dmObjectMulticastAddrs (list \"A\"))", "An entry of dmObjectMulticastAddrs is \"A\", not a list."},
      {"(set! destAddrStringList \"229.1.1.1\")", "destAddrStringList is \"229.1.1.1\", not a list."},
      {"(set! forwarderGroupAddrStringList \"10.7.7.8\")", "forwarderGroupAddrStringList is \"10.7.7.8\", not a list."},
      {"(set! createFomModulesList \"a.xml\")", "createFomModulesList is \"a.xml\", not a list."},
      {"(set! joinFomModulesList \"b.xml\")", "joinFomModulesList is \"b.xml\", not a list."},
      {"(setqb RTI_enableUpdateRateReduction 1) (set! updateRateList 10)", "updateRateList is 10, not a list."},
      {"(setqb RTI_enableUpdateRateReduction 1) (set! updateRateSubscriptions \"fast\")",
       "updateRateSubscriptions is \"fast\", not a list."},
      // Without update-rate reduction the rate lists are not read.
      {"(set! updateRateList 10)", nullptr},
      {"(set! dmObjectMulticastAddrs nil) (set! destAddrStringList nil)", nullptr},
  };
  // With reduction on and updateRateList set to 10, the message must hold "updateRateList is 10,
  // not a list."; the same assignment without reduction loads, and the message stays empty.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string message;
    std::string file;
    try {
      file = write("set" + std::to_string(++myCount) + ".wix", c.text);
      DtRIDParameters rid{QORRti::DtFilename(file.c_str())};
    } catch (QORRti::DtException const& e) {
      // An empty message after the try block means that the load did not throw.
      message = e.what().string();
    }
    if (!c.expected) {
      EXPECT_EQ("", message);
      continue;
    }
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(message.rfind("DtException: WIX Error: car of non-cons: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_NE(message.find("Please check your RID file (" + file + ")."), std::string::npos) << message;
    EXPECT_TRUE(ridPopups().empty());
  }
}
