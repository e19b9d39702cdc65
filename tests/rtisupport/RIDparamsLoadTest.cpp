#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "notifyCapture.h"
#include "ridTestSupport.h"
#include "runInChild.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

class RidLoadTest : public RidEnvFixture {
 protected:
  std::string cwd() const {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
  }
};

template <int N>
std::string messageOf(std::function<void()> const& action) {
  try {
    action();
  } catch (QORRti::DtTemplatedException<N> const& e) {
    return e.message();
  } catch (QORRti::DtException const& e) {
    return std::string("wrong exception: ") + e.message();
  }
  return "no exception";
}

}  // namespace

TEST_F(RidLoadTest, DefaultConstructorReadsNoFile) {
  write("rid.wix", "(setqb RTI_tcpPort 4100)\n");
  setenv("RTI_RID_FILE", path("rid.wix").c_str(), 1);
  enterDir();
  DtRIDParameters rid;
  EXPECT_EQ(rid.tcpPort(), 4000);
  EXPECT_TRUE(rid.isPreconfiguredRid());
  EXPECT_STREQ(rid.getRidConfigurationName().c_str(), "Standard");
  EXPECT_STREQ(rid.getFullPathToRidFile().c_str(), "");
  EXPECT_TRUE(rid.useRoutesFile());
}

TEST_F(RidLoadTest, SearchFindsRidWixInTheWorkingDirectory) {
  write("rid.wix",
        "; settings\n(setqb RTI_tcpPort 4001)\n(setqb RTI_IOPeriod 0.5)\n(setqb RTI_logFileName \"a.log\")\n");
  enterDir();
  DtRIDParameters rid{DtFilename()};
  EXPECT_EQ(rid.tcpPort(), 4001);
  EXPECT_EQ(rid.intRidParameters().at(DtString("RTI_tcpPort")).defaultVal(), 4000);
  EXPECT_FLOAT_EQ(rid.IOPeriod(), 0.5f);
  EXPECT_STREQ(rid.logFileName().c_str(), "a.log");
  EXPECT_STREQ(rid.getFullPathToRidFile().c_str(), (cwd() + "/rid.wix").c_str());
  EXPECT_STREQ(rid.ridName().c_str(), "rid.wix");
  EXPECT_STREQ(rid.getRidConfigurationName().c_str(), "");
  EXPECT_FALSE(rid.isPreconfiguredRid());
  EXPECT_EQ(rid.ridSearchStatus(), 1);
}

TEST_F(RidLoadTest, SearchStatusesFollowTheEnvironment) {
  write("found.wix", "(setqb RTI_tcpPort 4002)\n");
  std::string confDir = path("conf");
  ASSERT_EQ(mkdir(confDir.c_str(), 0700), 0);
  write("conf/rid.wix", "(setqb RTI_tcpPort 4003)\n");
  write("conf/named.wix", "(setqb RTI_tcpPort 4004)\n");
  std::string empty = path("empty");
  ASSERT_EQ(mkdir(empty.c_str(), 0700), 0);
  ASSERT_EQ(chdir(empty.c_str()), 0);

  struct Case {
    char const* ridFile;
    char const* config;
    int status;
    int port;
    char const* message;
  };
  std::string found = path("found.wix");
  std::string missing = path("missing.wix");
  Case const cases[] = {
      {found.c_str(), nullptr, 1, 4002, nullptr},
      {"named.wix", confDir.c_str(), 1, 4004, nullptr},
      {nullptr, confDir.c_str(), 1, 4003, nullptr},
      {"nothere.wix", confDir.c_str(), 3, 0, "or by RTI_CONFIG/RTI_RID_FILE: ("},
      {missing.c_str(), confDir.c_str(), 4, 0, "The RTI couldn't find the RID file specified by RTI_RID_FILE \n   ("},
      {"nothere.wix", nullptr, 4, 0, "The RTI couldn't find the RID file specified by RTI_RID_FILE \n   ("},
      {nullptr, empty.c_str(), 5, 4000, "The RTI couldn't find the RID file specified by RTI_CONFIG/rid.wix"},
      {nullptr, nullptr, 7, 4000, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ridFile ? c.ridFile : "-") + " " + (c.config ? c.config : "-"));
    c.ridFile ? setenv("RTI_RID_FILE", c.ridFile, 1) : unsetenv("RTI_RID_FILE");
    c.config ? setenv("RTI_CONFIG", c.config, 1) : unsetenv("RTI_CONFIG");
    ridPopups().clear();
    if (c.status == 3 || c.status == 4) {
      std::string message = messageOf<1>([] { DtRIDParameters rid{DtFilename()}; });
      EXPECT_EQ(message.rfind("DtRtiExceptionPopup: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      EXPECT_TRUE(popupContains(c.message));
      continue;
    }
    DtRIDParameters rid{DtFilename()};
    EXPECT_EQ(rid.ridSearchStatus(), c.status);
    EXPECT_EQ(rid.tcpPort(), c.port);
    if (c.message) {
      EXPECT_TRUE(popupContains(c.message));
    }
    if (c.status == 7) {
      EXPECT_TRUE(ridPopups().empty());
    }
  }
}

// A working directory deeper than the system can name: its rid.wix is found but has no absolute path.
class DeepWorkingDirectory {
 public:
  DeepWorkingDirectory() {
    std::string const name(200, 'd');
    for (; myDepth < 24; ++myDepth) {
      if (mkdir(name.c_str(), 0700) != 0 || chdir(name.c_str()) != 0) return;
    }
  }
  ~DeepWorkingDirectory() {
    std::remove("rid.wix");
    std::string const name(200, 'd');
    for (; myDepth > 0; --myDepth) {
      if (chdir("..") != 0) return;
      rmdir(name.c_str());
    }
  }
  bool made() const { return myDepth == 24; }

 private:
  int myDepth = 0;
};

// The built-in values stay when the file found has no absolute path, yet the search still leaves the load paths
// at the file's folder and RTI_CONFIG, as after any file it finds.
TEST_F(RidLoadTest, AFileWithoutAnAbsolutePathKeepsTheDefaultsAndStillSetsTheLoadPaths) {
  std::string const other = path("other");
  std::string const config = path("config");
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(config.c_str(), 0700), 0);
  write("other/rid.wix", "(setqb RTI_tcpPort 4010)\n");
  write("config/inc.wix", "(setqb RTI_tcpPort 4321)\n");
  write("main.wix", "(load \"inc.wix\")\n(setqb RTI_IOPeriod 0.25)\n");
  ASSERT_EQ(chdir(other.c_str()), 0);
  {
    DtRIDParameters first{DtFilename()};
    ASSERT_EQ(first.tcpPort(), 4010);
  }
  enterDir();
  {
    DeepWorkingDirectory deep;
    ASSERT_TRUE(deep.made());
    ASSERT_TRUE(QORRti::DtGetCwd().isEmpty()) << "the working directory still has a name";
    { std::ofstream("rid.wix") << "(setqb RTI_tcpPort 4011)\n"; }
    setenv("RTI_CONFIG", config.c_str(), 1);
    ridPopups().clear();
    DtRIDParameters rid{DtFilename()};
    EXPECT_EQ(rid.ridSearchStatus(), 6);
    EXPECT_EQ(rid.tcpPort(), 4000);
    EXPECT_TRUE(rid.isPreconfiguredRid());
    EXPECT_TRUE(popupContains(
        "Warning: Cannot generate absolute path to RID file from relative path: rid.wix\n\nUsing default RID "
        "Settings"));
  }
  unsetenv("RTI_CONFIG");
  enterDir();
  DtRIDParameters loaded{DtFilename(path("main.wix"))};
  EXPECT_FLOAT_EQ(loaded.IOPeriod(), 0.25f);
  EXPECT_EQ(loaded.tcpPort(), 4321) << "inc.wix is found only under RTI_CONFIG, through the load paths";
}

TEST_F(RidLoadTest, MissingRidFileNamedByEnvironmentDoesNotFallBack) {
  write("rid.wix", "(setqb RTI_tcpPort 4100)\n");
  enterDir();
  setenv("RTI_RID_FILE", path("absent.wix").c_str(), 1);
  EXPECT_NE(messageOf<1>([] { DtRIDParameters rid{DtFilename()}; }), "no exception");
}

TEST_F(RidLoadTest, NoFileWithAssistantDisabledWarns) {
  enterDir();
  setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  NotifyCapture warn(QORRti::DtWarn, 1);
  DtRIDParameters rid{DtFilename()};
  EXPECT_NE(warn.text().find("Warning: No Rid File specified.  Using default RID parameters."), std::string::npos);
  EXPECT_TRUE(rid.configureConnectionWithRid());
}

TEST_F(RidLoadTest, BadFilesFailWithTheReadError) {
  struct Case {
    char const* name;
    char const* text;
  } const cases[] = {
      {"comments.wix", "; only a comment\n;; and another\n"},
      {"broken.wix", "(setqb RTI_tcpPort 4001\n"},
      {"error.wix", "(setqb RTI_tcpPort (car 5))\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = write(c.name, c.text);
    std::string message = messageOf<1>([&] { DtRIDParameters rid{DtFilename(file.c_str())}; });
    EXPECT_NE(message.find("DtRtiExceptionPopup: DtRIDParameters:: Error reading WIX from RID file at: " + file),
              std::string::npos)
        << message;
    // A mistake goes with the exception at its line and with its cause, as the load wrote it on the warning stream.
    if (std::string(c.name) != "comments.wix") {
      EXPECT_NE(message.find(file + "\n" + file + " line 1: WIX Error: "), std::string::npos) << message;
    }
  }
}

// A file without an expression, empty or of blanks only, gives no result: the load fails naming the file.
TEST_F(RidLoadTest, AnEmptyFileFailsTheLoad) {
  for (char const* text : {"", "\n  \t\n"}) {
    SCOPED_TRACE(std::string("text \"") + text + "\"");
    std::string const file = write("empty.wix", text);
    EXPECT_EQ(messageOf<1>([&] { DtRIDParameters rid{DtFilename(file.c_str())}; }),
              "DtRtiExceptionPopup: DtRIDParameters:: Error reading WIX from RID file at: " + file);
  }
}

// A buffer size outside its range is not taken as it stands: below the least (0 included, which would turn the
// size check off) the default is used, above what a connection takes that largest; each with a warning naming it.
TEST_F(RidLoadTest, ABufferSizeOutsideItsRangeIsRefusedOrBroughtToTheBoundWithAWarning) {
  struct Case {
    char const* text;
    int tcp;
    int receive;
    char const* said;
  } const cases[] = {
      {"(setqb RTI_tcpBufferSize 0)", 500000, 2000000, "RTI_tcpBufferSize 0 is below its least, 15000"},
      {"(setqb RTI_tcpBufferSize -5)", 500000, 2000000, "RTI_tcpBufferSize -5 is below its least"},
      {"(setqb RTI_tcpBufferSize 200000000)", 67108864, 2000000, "RTI_tcpBufferSize 200000000 is above"},
      {"(setqb RTI_socketReceiveBufferSize 100)", 500000, 2000000, "RTI_socketReceiveBufferSize 100 is below"},
      {"(setqb RTI_tcpBufferSize 15000)", 15000, 2000000, nullptr},
      {"(setqb RTI_tcpBufferSize 67108864)", 67108864, 2000000, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string const file = write("sizes.wix", std::string(c.text) + "\n");
    NotifyCapture warn(QORRti::DtWarn, 1);
    DtRIDParameters rid{DtFilename(file.c_str())};
    EXPECT_EQ(rid.tcpBufferSize(), c.tcp);
    EXPECT_EQ(rid.socketReceiveBufferSize(), c.receive);
    if (c.said)
      EXPECT_NE(warn.text().find(c.said), std::string::npos) << warn.text();
    else
      EXPECT_EQ(warn.text().find("BufferSize"), std::string::npos) << warn.text();
  }
}

TEST_F(RidLoadTest, WrongTypeAndUnknownNamesOnlyWarn) {
  std::string file = write("types.wix", "(setqb RTI_noSuchParameter 5)\n(setqb RTI_udpPort 4005)\n");
  DtRIDParameters rid{DtFilename(file.c_str())};
  EXPECT_EQ(rid.udpPort(), 4005);
}

TEST_F(RidLoadTest, NotifyLevelAboveDebugIsCapped) {
  std::string file = write("level.wix", "(setqb RTI_notifyLevel 7)\n");
  DtRIDParameters rid{DtFilename(file.c_str())};
  EXPECT_EQ(rid.notifyLevel(), 4);
}

TEST_F(RidLoadTest, FileCanLowerButNotRaiseTheLevelOfItsOwnLoad) {
  // At level 0 the load announcement is silent; a file asking for 4 under level 2 stays at 2.
  std::string quiet = write("quiet.wix", "(setqb RTI_notifyLevel 0)\n(setqb RTI_tcpPort 4001)\n");
  std::string loud = write("loud.wix", "(setqb RTI_notifyLevel 4)\n(setqb RTI_noSuch 1)\n");
  {
    QORRti::DtNotifyLevel = 2;
    NotifyCapture info(QORRti::DtInfo, 2);
    DtRIDParameters rid{DtFilename(quiet.c_str())};
    EXPECT_EQ(info.text().find("Loading Config File"), std::string::npos) << info.text();
  }
  QORRti::DtNotifyLevel = 1;
  {
    NotifyCapture debug(QORRti::DtDebug, 1);
    QORRti::DtNotifyLevel = 1;
    DtRIDParameters rid{DtFilename(loud.c_str())};
    EXPECT_EQ(rid.notifyLevel(), 4);
  }
}

TEST_F(RidLoadTest, CreationArgumentsNameTheFileAndCarryExpressions) {
  std::string file = write("args.wix", "(setqb RTI_tcpPort 4001)\n");
  std::vector<DtString> args{DtString(""), DtString(("  RTI_RID_FILE " + file + " # (setqb RTI_udpPort 4010)").c_str()),
                             DtString("(RTI-addDestAddrString \"229.1.1.1\")")};
  DtRIDParameters rid(2, &args, false);
  EXPECT_EQ(rid.getCreationFileName(), file);
  EXPECT_TRUE(rid.isCreationFileOverriden());
  EXPECT_STREQ(rid.getCreationLispExprs().c_str(), "  (setqb RTI_udpPort 4010) (RTI-addDestAddrString \"229.1.1.1\")");
  EXPECT_EQ(rid.tcpPort(), 4001);
  EXPECT_EQ(rid.udpPort(), 4010);
  // Evaluated once, so the address is listed once.
  ASSERT_EQ(rid.destinationAddrs().size(), 1u);
  EXPECT_STREQ(rid.destinationAddrs()[0].toDtString(false).c_str(), "229.1.1.1");
}

TEST_F(RidLoadTest, CreationArgumentEdgeCases) {
  std::vector<DtString> bare{DtString("RTI_RID_FILE")};
  std::string message = messageOf<1>([&] { DtRIDParameters rid(2, &bare, false); });
  EXPECT_NE(message.find("DtRtiExceptionPopup: DtRIDParameters:: Failed to locate RID file specified in "
                         "createRTIAmbassador: RTI_RID_FILE"),
            std::string::npos)
      << message;
  // The pop-up's detail tells where the name came from and what to do.
  ASSERT_FALSE(ridPopups().empty());
  EXPECT_EQ(ridPopups().back().detail,
            "The call to rti1516::createRTIambassador(std::vector< std::wstring > & args)specified a RID file through "
            "the args parameter.  That RID file was specified as \nRTI_RID_FILE\nWhich the RTI cannot find.  Either "
            "remove the RID file specification from the vector\nbefore calling createRTIambassador and recompile the "
            "federate or move your RID file to\nthat location.");
  std::vector<DtString> missing{DtString(("RTI_RID_FILE " + path("none.wix") + " # (setqb RTI_udpPort 1)").c_str())};
  message = messageOf<1>([&] { DtRIDParameters rid(2, &missing, false); });
  EXPECT_NE(message.find("createRTIAmbassador: " + path("none.wix")), std::string::npos) << message;
  std::vector<DtString> bad{DtString("(setqb RTI_udpPort")};
  message = messageOf<2>([&] { DtRIDParameters rid(2, &bad, false); });
  EXPECT_EQ(
      message.rfind("DtRtiExceptionInvalidRidExpression: DtRIDParameters: Error parsing arguments passed in: ", 0), 0u)
      << message;
}

TEST_F(RidLoadTest, ForwarderModeTurnsTheDorazadOnAndRunsSynchronously) {
  std::string file = write("fwd.wix", "(setqb RTI_useDorAzad 0)\n(setqb RTI_configureConnectionWithRid 1)\n");
  setenv("RTI_RID_FILE", file.c_str(), 1);
  setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  DtRIDParameters rid(2, nullptr, true);
  EXPECT_TRUE(rid.useDorAzad());
  EXPECT_EQ(rid.processingModel(), DtRIDParameters::DtSynchronous);
  EXPECT_TRUE(popupContains("The RID setting RTI_useDorAzad is disabled in your rid file (" + file + ")"));
}

TEST_F(RidLoadTest, LispTextIsRestrictedAndRestoresTheNotifyLevel) {
  QORRti::DtNotifyLevel = 3;
  std::string marker = path("marker");
  std::string text = "(system \"touch " + marker + "\") (setqb RTI_udpPort 4021)";
  DtRIDParameters refused{DtString(text.c_str())};
  EXPECT_EQ(QORRti::DtNotifyLevel, 3);
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "a command ran from received text";
  EXPECT_EQ(refused.udpPort(), 4000);
  DtRIDParameters rid{DtString("(setqb RTI_tcpPort 4020)")};
  EXPECT_EQ(QORRti::DtNotifyLevel, 3);
  EXPECT_EQ(rid.tcpPort(), 4020);
  EXPECT_TRUE(rid.isPreconfiguredRid());
}

TEST_F(RidLoadTest, PrePassStopsAtListFunctions) {
  std::string file = write(
      "order.wix", "(RTI-addDestAddrString \"229.2.2.2\")\n(setqb RTI_notifyLevel 0)\n(setqb RTI_tcpPort 4030)\n");
  QORRti::DtNotifyLevel = 2;
  NotifyCapture info(QORRti::DtInfo, 2);
  DtRIDParameters rid{DtFilename(file.c_str())};
  EXPECT_EQ(rid.tcpPort(), 4030);
  EXPECT_EQ(rid.destinationAddrs().size(), 1u);
  EXPECT_NE(info.text().find("Loading Config File"), std::string::npos);
}

TEST_F(RidLoadTest, CopyKeepsValuesAndListsButNotForwarderGroups) {
  std::string file = write("copy.wix",
                           "(setqb RTI_tcpPort 4040)\n(RTI-addDestAddrString \"229.3.3.3\")\n"
                           "(RTI-addForwarderGroupAddrString \"10.9.9.9\")\n(setqb RTI_maxObjectsPerFederate 100)\n");
  DtRIDParameters rid{DtFilename(file.c_str())};
  EXPECT_EQ(rid.forwarderGroupSize(), 1);
  DtRIDParameters copy(rid);
  EXPECT_EQ(copy.tcpPort(), 4040);
  EXPECT_EQ(copy.forwarderGroupSize(), 0);
  EXPECT_EQ(copy.destinationAddrs().size(), 1u);
  EXPECT_EQ(copy.maxObjectsPerFederate(), 100);
  EXPECT_STREQ(copy.compareRIDParameters(&rid).c_str(), "");
}

// A value of the wrong kind keeps the default with the Lisp warning, text for a number as much as a number for
// text; an integer is taken for a float. The load goes on.
TEST_F(RidLoadTest, ValuesOfTheWrongTypeKeepTheDefault) {
  std::string file = write("wrong.wix",
                           "(setqb RTI_logFileName 5)\n(setqb RTI_IOPeriod 3)\n(setqb RTI_tcpPort \"abc\")\n"
                           "(setqb RTI_udpPort 4005)\n");
  testing::internal::CaptureStderr();
  DtRIDParameters rid{DtFilename(file.c_str())};
  std::string const said = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(rid.logFileName().c_str(), "");
  EXPECT_FLOAT_EQ(rid.IOPeriod(), 3.0f);
  EXPECT_EQ(rid.tcpPort(), DtRIDParameters().tcpPort());
  EXPECT_EQ(rid.udpPort(), 4005);
  EXPECT_NE(said.find("Lisp Warning: "), std::string::npos) << said;
}

TEST_F(RidLoadTest, ReceivedTextCannotChangeTheEnvironmentLoadFilesOrExit) {
  std::string loaded = write("loaded.wix", "(setqb RTI_tcpPort 4077)\n");
  std::string const forms[] = {
      "(putenv \"QOR_RID_RECEIVED\" \"1\")",
      "(load \"" + loaded + "\")",
      "(exit 3)",
      "(abort)",
  };
  for (std::string const& form : forms) {
    SCOPED_TRACE(form);
    std::string text = form + " (setqb RTI_udpPort 4021)";
    // Run where an exit that got through cannot end the test program.
    int code = QorTest::runInChild([&] {
                 DtRIDParameters rid{DtString(text.c_str())};
                 if (std::getenv("QOR_RID_RECEIVED") != nullptr) return 2;
                 if (rid.tcpPort() != 4000) return 3;
                 std::map<DtString, int> ints;
                 std::map<DtString, float> floats;
                 std::map<DtString, DtString> strings;
                 rid.ridMapFromLispString(DtString(text.c_str()), ints, floats, strings);
                 if (std::getenv("QOR_RID_RECEIVED") != nullptr) return 4;
                 if (ints.count(DtString("RTI_tcpPort")) != 0) return 5;
                 return 0;
               }).exitCode;
    EXPECT_EQ(code, 0);
  }
}

// RID text handed to the ambassador comes on top of the RID file: a missing file is reported as without the text,
// and the text's settings still apply.
TEST_F(RidLoadTest, RidTextInPlaceOfAFileStillReportsTheMissingFile) {
  enterDir();
  setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  for (bool const withConfig : {false, true}) {
    SCOPED_TRACE(withConfig ? "RTI_CONFIG names a folder without rid.wix" : "no RTI_CONFIG");
    if (withConfig)
      setenv("RTI_CONFIG", cwd().c_str(), 1);
    else
      unsetenv("RTI_CONFIG");
    ridPopups().clear();
    NotifyCapture warn(QORRti::DtWarn, 1);
    std::vector<DtString> const args{DtString("(setqb RTI_tcpPort 4100)")};
    DtRIDParameters rid(1, &args, false);
    EXPECT_EQ(rid.tcpPort(), 4100);
    if (withConfig) {
      EXPECT_EQ(rid.ridSearchStatus(), 5);
      EXPECT_TRUE(popupContains("The RTI couldn't find the RID file specified by RTI_CONFIG/rid.wix"));
    } else {
      EXPECT_EQ(rid.ridSearchStatus(), 7);
      EXPECT_NE(warn.text().find("Warning: No Rid File specified.  Using default RID parameters.\n"),
                std::string::npos)
          << warn.text();
    }
  }
  unsetenv("RTI_CONFIG");
}

// Without the dorazad the settings turn time management off without a word on the information or warning
// streams, however many sets are made; only the verbose line about the FED file distribution is written. Run in a
// process of its own, so that nothing an earlier test printed or set in this one hides a line.
constexpr char const* theFreshProcessFlag = "QOR_RID_TEST_FRESH_PROCESS";

TEST_F(RidLoadTest, DISABLED_TimeManagementResetInAFreshProcess) {
  if (!std::getenv(theFreshProcessFlag))
    GTEST_SKIP() << "runs only inside TimeManagementResetWithoutTheDorazadSaysNothing";
  enterDir();
  NotifyCapture info(QORRti::DtInfo, 2);
  NotifyCapture warn(QORRti::DtWarn, 2);
  NotifyCapture verbose(QORRti::DtVerbose, 3);
  for (int i = 0; i < 3; ++i) {
    DtRIDParameters rid{DtString("(setqb RTI_useDorAzad 0) (setqb RTI_timeMgmt 1)")};
    rid.sanityCheckRIDParameters();  // as each connection does with its settings
    EXPECT_EQ(rid.timeMgmt(), 0);
  }
  EXPECT_EQ(info.text(), "");
  EXPECT_EQ(warn.text(), "");
  EXPECT_NE(verbose.text().find("Disabling RTI_distributeFedFile; RTI_useDorazad must be enabled\n"),
            std::string::npos);
  EXPECT_EQ(verbose.text().find("RTI_timeMgmt"), std::string::npos) << verbose.text();
}

TEST_F(RidLoadTest, TimeManagementResetWithoutTheDorazadSaysNothing) {
  enterDir();
  QorTest::ChildResult const reset = QorTest::runInChild([] {
    ::setenv(theFreshProcessFlag, "1", 1);
    // The fresh process runs the one test whole, and writes no report or shard of this run's.
    for (char const* name : {"GTEST_OUTPUT", "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
      ::unsetenv(name);
    ::execl("/proc/self/exe", "rtisupport_tests",
            "--gtest_filter=RidLoadTest.DISABLED_TimeManagementResetInAFreshProcess", "--gtest_also_run_disabled_tests",
            static_cast<char*>(nullptr));
    return 127;
  });
  EXPECT_EQ(reset.exitCode, 0) << reset.output;
  EXPECT_NE(reset.output.find("[  PASSED  ] 1 test"), std::string::npos) << reset.output;
}

// A RID file that runs away, or would end the process, fails its load with an error naming the file and saying
// what went wrong, in bounded time: the component reports it instead of hanging, growing or vanishing.
TEST_F(RidLoadTest, RunawayOrEndingFilesFailNamingTheFile) {
  struct Case {
    char const* name;
    char const* text;
    char const* said;
  } const cases[] = {
      {"loop.wix", "(define (f) (f))\n(f)\n", "evaluation ran too long"},
      {"grow.wix", "(define (g s) (g (string-append s s)))\n(g \"ab\")\n", "evaluation held too much memory"},
      {"exit.wix", "(setqb RTI_tcpPort 4001)\n(exit 7)\n", "exit would end the process"},
      {"abort.wix", "(abort)\n", "abort would end the process"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const file = write(c.name, c.text);
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          NotifyCapture warnings(QORRti::DtWarn, 1);
          std::string const message = messageOf<1>([&] { DtRIDParameters rid{DtFilename(file.c_str())}; });
          if (message.find("Error reading WIX from RID file at: " + file) == std::string::npos) return 2;
          std::string const said = warnings.text();
          if (said.find(file + " line ") == std::string::npos) return 3;
          if (said.find(c.said) == std::string::npos) return 4;
          return 0;
        },
        120);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

// What a RID file does outside the evaluation happens once per load, not once more in the notify-level probe;
// the probe still finds the level the file sets after such a form.
TEST_F(RidLoadTest, OutsideEffectsOfTheFileHappenOnce) {
  std::string const marks = path("marks");
  std::string const file = write(
      "effects.wix", "(system \"echo ran >> " + marks + "\")\n(setqb RTI_notifyLevel 0)\n(setqb RTI_tcpPort 4002)\n");
  QorTest::ChildResult const run = QorTest::runInChild([&] {
    DtRIDParameters rid{DtFilename(file.c_str())};
    return rid.tcpPort() == 4002 ? 0 : 2;
  });
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(marks);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "ran\n");
}

namespace {

std::size_t occurrences(std::string const& text, std::string const& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

}  // namespace

// The file is evaluated once per load: what it prints or runs, before and after the notify level it sets, appears
// once.
TEST_F(RidLoadTest, TheFileIsEvaluatedOncePerLoad) {
  std::string const marks = path("marks");
  std::string const file =
      write("once.wix", "(prin1 \"first-form\")\n(setqb RTI_notifyLevel 2)\n(system \"echo ran >> " + marks +
                            "\")\n(setqb RTI_tcpPort 4003)\n(prin1 \"last-form\")\n");
  QorTest::ChildResult const run = QorTest::runInChild([&] {
    DtRIDParameters rid{DtFilename(file.c_str())};
    return rid.tcpPort() == 4003 ? 0 : 2;
  });
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(occurrences(run.output, "first-form"), 1u) << run.output;
  EXPECT_EQ(occurrences(run.output, "last-form"), 1u) << run.output;
  std::ifstream in(marks);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "ran\n");
}

// The level the file's leading settings give governs the whole load's messages, those printed before the setting
// is evaluated included; it is found past other settings and definitions, not past a form that does something.
TEST_F(RidLoadTest, TheLevelTheFileSetsGovernsItsOwnLoad) {
  struct Case {
    char const* text;
    std::size_t loading;  // "Loading Config File" lines
    std::size_t unbound;  // "can't set unbound variable" lines
  };
  Case const cases[] = {
      {"(setqb RTI_notifyLevel 0)\n(setqb RTI_noSuch 1)\n", 0, 0},
      {"(setqb RTI_notifyLevel 1)\n(setqb RTI_noSuch 1)\n", 0, 1},
      {"(setqb RTI_tcpPort 4001)\n(define (f) (f))\n(setq x 'a)\n(setqb RTI_notifyLevel 1)\n(setqb RTI_noSuch 1)\n", 0,
       1},
      {"(setqb RTI_notifyLevel 0)\n(setqb RTI_notifyLevel 1)\n(setqb RTI_noSuch 1)\n", 0, 1},
      // A raise is not taken for the load.
      {"(setqb RTI_notifyLevel 4)\n(setqb RTI_noSuch 1)\n", 1, 1},
      // A computed level, or one after a call, is known only once the file ran.
      {"(setqb RTI_notifyLevel (+ 0 0))\n(setqb RTI_noSuch 1)\n", 1, 1},
      {"(setqb RTI_noSuch 1)\n(prin1 1)\n(setqb RTI_notifyLevel 0)\n", 1, 1},
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string const file = write("level" + std::to_string(n++) + ".wix", c.text);
    QorTest::ChildResult const run = QorTest::runInChild([&] {
      QORRti::DtNotifyLevel = 2;
      DtRIDParameters rid{DtFilename(file.c_str())};
      return 0;
    });
    EXPECT_EQ(run.exitCode, 0) << c.text << run.output;
    EXPECT_EQ(occurrences(run.output, "Loading Config File"), c.loading) << c.text << run.output;
    EXPECT_EQ(occurrences(run.output, "can't set unbound variable"), c.unbound) << c.text << run.output;
  }
}

// Each mistake of a RID file is told at its file and line: an unclosed "(" where it opens (not at the end of the
// file), text for a number (which keeps the default), a misspelt name. A value outside the range text of its parameter is no mistake of the
// set's: the range is shown by the settings views only, and the value comes back as the file gave it.
TEST_F(RidLoadTest, MistakesAreToldAtTheirFileAndLine) {
  struct Case {
    char const* name;
    char const* text;
    char const* said;       // what the output holds, after the file's path
    bool fails;             // the load fails
    int processingModel;    // when it does not
    float responseInterval;
  } const cases[] = {
      {"paren.wix",
       "(setqb RTI_tcpPort 4001)\n;\n\n(setqb RTI_udpPort 4002)\n;\n;\n\n\n(setqb RTI_notifyLevel 1\n(setqb RTI_timeMgmt 1)\n"
       "(setqb RTI_dataDistMgmt 1)\n;end\n",
       " line 9: WIX Error: Missing \")\" to close the \"(\" of line 9", true, 0, 0},
      {"nested.wix", "(setqb RTI_tcpPort 4001)\n(setqb RTI_fomModules\n  (list \"a.xml\"\n        \"b.xml\")\n",
       " line 2: WIX Error: Missing \")\" to close the \"(\" of line 2", true, 0, 0},
      {"stray.wix", "(setqb RTI_tcpPort 4001)\n\n(setqb RTI_udpPort 4002))\n", " line 3: WIX Error: Unexpected \")\" at line 3",
       true, 0, 0},
      {"text.wix", ";\n(setqb RTI_tcpPort \"abc\")\n", " line 2)\n", false, 1, 3.0f},
      {"typo.wix", ";\n;\n(setqb RTI_tcpPrt 17000)\n", " line 3)\n", false, 1, 3.0f},
      {"model.wix", ";\n(setqb RTI_processingModel 7)\n", nullptr, false, 7, 3.0f},
      {"interval.wix", "(setqb RTI_processingModel 3)\n(setqb RTI_responseInterval -1.5)\n", nullptr, false, 3, -1.5f},
      {"inrange.wix", "(setqb RTI_processingModel 0)\n(setqb RTI_responseInterval 0.5)\n", nullptr, false, 0, 0.5f},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const file = write(c.name, c.text);
    QorTest::ChildResult const run = QorTest::runInChild([&] {
      QORRti::DtNotifyLevel = 1;
      try {
        DtRIDParameters rid{DtFilename(file.c_str())};
        if (c.fails) return 3;
        if (rid.processingModel() != c.processingModel) return 4;
        if (rid.responseInterval() != c.responseInterval) return 5;
      } catch (QORRti::DtException const& e) {
        std::fprintf(stderr, "thrown: %s\n", e.what().c_str());
        return c.fails ? 0 : 6;
      }
      return 0;
    });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (c.said)
      EXPECT_NE(run.output.find(file + c.said), std::string::npos) << run.output;
    else
      EXPECT_EQ(run.output.find("refused"), std::string::npos) << run.output;
  }
}
