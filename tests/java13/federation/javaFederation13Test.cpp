// Java federates written only to the HLA 1.3 Java API (hla.rti), each in a java process of its own on
// libjbind13 and liblrc13, in a private network namespace: a Java leader with a Java follower or with a
// follower written to the HLA 1.3 C++ API, without a dorazad and through a real dorazad and its hubrelay, with
// times crossing as doubles and in the time library's encoding; and a Java federate with a 1516-2010 C++
// federate. Each federate prints every callback with its arguments; the test checks what each saw and in
// which order. The natives of the binding are checked in a virtual machine of a federation of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

std::string const theFed = QOR_VEHICLES13_FED;

std::string hex(std::string const& bytes) {
  std::string out;
  char digits[3];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

// Whether the dorazad answers a creation made with the federates' settings, asked from a process of its own until
// it does (bounded): the leader creates its federation at once, and is not to find the dorazad still starting.
bool dorazadAnswers(std::string const& rid) {
  pid_t const probe = ::fork();
  if (probe == 0) {
    ::alarm(60);
    ::setenv("RTI_RID_FILE", rid.c_str(), 1);
    try {
      auto rti = fed13::createdAmbassador("Probe13", theFed);
      rti->destroyFederationExecution("Probe13");
      ::_exit(0);
    } catch (...) {
    }
    ::_exit(1);
  }
  int status = 0;
  return QorTest::waitChild(probe, status, 65.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The settings of the federates, and the dorazad when the federation has one (empty when it did not start).
std::string settings(QorTest::TempDir& dir, bool dorazad, std::unique_ptr<daztest::DorazadRun>& executive,
                     std::string const& group, int port, std::string const& extra) {
  std::string text;
  if (dorazad) {
    daztest::Network net;
    net.port = port;
    net.group = group;
    // Two Java machines and their LRCs beside the dorazad: on a loaded host an answer may take seconds.
    net.extra = "(setqb RTI_responseInterval 5.0)\n";
    executive = std::make_unique<daztest::DorazadRun>(dir, false, net);
    if (!executive->forwarderStarted()) return {};
    std::wstring const wide = daztest::federateSettings(
        false, extra + "(setqb RTI_timeMgmt 1)\n(setqb RTI_momServiceAvailable 0)\n", net);
    text.assign(wide.begin(), wide.end());
  } else {
    text = fed13::withoutDorazad(group, port, extra + "(setqb RTI_timeMgmt 0)\n");
  }
  std::string const rid = dir.file("federate.rid", text);
  return !dorazad || dorazadAnswers(rid) ? rid : std::string();
}

QorTest::ProgramRun::Environment environment(QorTest::TempDir& dir, std::string const& rid, bool encoded) {
  QorTest::ProgramRun::Environment env{{"RTI_RID_FILE", rid},
                                       {"RTI_ASSISTANT_DISABLE", std::string("1")},
                                       {"RTI_PID_PATH", dir.file("pids")}};
  if (encoded) {
    env["RTI_JAVA_TIME_CLASS"] = std::string("qortest13.TestTime");
    env["RTI_JAVA_TIME_INTERVAL_CLASS"] = std::string("qortest13.TestInterval");
  } else {
    env["RTI_JAVA_TIME_CLASS"] = std::nullopt;
    env["RTI_JAVA_TIME_INTERVAL_CLASS"] = std::nullopt;
  }
  return env;
}

// Each line in order, each after the one before.
void expectInOrder(QorTest::ProgramRun& run, std::string const& who, std::vector<std::string> const& lines) {
  std::string const& out = run.output();
  std::size_t at = 0;
  for (std::string const& line : lines) {
    std::size_t const found = out.find(line + "\n", at);
    EXPECT_NE(found, std::string::npos) << who << " lacks \"" << line << "\" after the lines before it:\n"
                                        << out << run.errors();
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << who << ":\n" << out << run.errors();
  EXPECT_EQ(run.errors().find("ERROR: AddressSanitizer"), std::string::npos) << run.errors();
}

// The lines of one side of the leader and follower script; other is the name of the other side, java whether
// this side is the Java federate.
std::vector<std::string> scriptLines(std::string const& name, std::string const& other, bool dorazad,
                                     bool java = true) {
  std::string const speed = hex(std::string("\x00\x02\xfe\xff", 4) + other);
  std::string const shot = hex(std::string("\xff\x00", 2) + other);
  // Without the dorazad there are no synchronization points.
  std::vector<std::string> lines{"joined " + name};
  if (dorazad) lines.insert(lines.end(), {"cb announceSynchronizationPoint ready from-follower",
                                          "cb federationSynchronized ready"});
  lines.push_back("cb discoverObjectInstance " + other + "Car Vehicle");
  lines.push_back("cb reflectAttributeValues " + other + "Car speed=" + speed + " tag=speed");
  if (dorazad) lines.push_back("cb federationSynchronized exchanged");
  if (name == "Leader") {
    lines.push_back("cb attributeOwnershipAcquisitionNotification FollowerCar [speed]");
    lines.push_back("owned true");
    lines.push_back("cb informAttributeOwnership FollowerCar speed self");
  } else {
    lines.push_back("cb provideAttributeValueUpdate FollowerCar [position,speed]");
    lines.push_back("cb requestAttributeOwnershipRelease FollowerCar [speed] tag=mine");
    lines.push_back("released [speed]");
  }
  if (dorazad) {
    lines.push_back("cb federationSynchronized owned");
    for (char const* line : {"cb initiateFederateSave save1", "cb federationSaved", "cb federationRestoreBegun",
                                    "cb initiateFederateRestore save1 self", "cb federationRestored",
                                    "cb federationSynchronized restored"})
      lines.push_back(line);
  }
  if (!dorazad) {
    // Data distribution needs the dorazad.
  } else if (name == "Leader") {
    lines.push_back("region Road Distance extents 1 bounds 10 4294967295");
    lines.push_back("refused bound: range bound 4294967296 does not fit 32 bits");
    lines.push_back("token region bounds 10 4294967295");
    lines.push_back("other thread bound 10");
    lines.push_back("deleted region: the region was deleted or never made by this RTI");
  } else {
    lines.push_back("cb receiveInteraction Fire target=" + hex(std::string("\xff\x00region", 8)) + " tag=ddm");
  }
  if (dorazad) {
    lines.push_back("cb federationSynchronized ddm");
    for (std::string const& line :
         {std::string("cb timeRegulationEnabled 0.0"), std::string("cb federationSynchronized regulating"),
          std::string("cb timeConstrainedEnabled 0.0"), std::string("cb federationSynchronized timed"),
          std::string("update retraction true"),
          // The other's time-stamped messages before the grant of their time.
          "cb reflectAttributeValues " + other + "Car position=" + hex("at1" + other) + " tag=timed @1.0 retractable",
          std::string("cb timeAdvanceGrant 1.0"), std::string("federate time 1.0 lookahead 1.0"),
          "cb removeObjectInstance " + other + "Car tag=bye @2.0", std::string("cb timeAdvanceGrant 2.0")})
      lines.push_back(line);
    // The update at 1.0, granted past, can be retracted no more.
    if (java) lines.push_back("refused retract: hla.rti.InvalidRetractionHandle");
    lines.push_back("cb federationSynchronized untimed");
  }
  if (name == "Leader") {
    lines.push_back("destroyed");
  } else {
    lines.push_back("cb receiveInteraction Fire target=" + hex("end") + " tag=quit");
    lines.push_back("resigned in callback");
  }
  lines.push_back("end " + name);
  return lines;
}

enum class Peer { Java, Cpp };

// The processing model of both federates: 0 all work inside tick, 1 input and output on threads of their own,
// 2 messages processed on a thread of their own with callbacks queued for tick, 3 callbacks made directly on
// the LRC's own thread, which the binding attaches to the virtual machine.
struct Case {
  Peer follower;
  bool dorazad;
  bool encoded;
  int model;
};

std::string nameOf(Case const& c) {
  return std::string(c.follower == Peer::Java ? "JavaPair" : "JavaWithCpp13") +
         (c.dorazad ? "ThroughDorazad" : "WithoutDorazad") + (c.encoded ? "EncodedTimes" : "DoubleTimes") + "Model" +
         std::to_string(c.model);
}

void PrintTo(Case const& c, std::ostream* out) { *out << nameOf(c); }

class JavaFederation13 : public testing::TestWithParam<Case> {};

TEST_P(JavaFederation13, EveryServiceFamilyReachesTheOtherFederateWithItsArguments) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jfed13");
    std::unique_ptr<daztest::DorazadRun> executive;
    std::string const rid = settings(dir, c.dorazad, executive, "239.17.0.61", 27461,
                                     "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_processingModel " +
                                         std::to_string(c.model) + ")\n");
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start or answer\n" << executive->log();
    std::string const federation = "JavaFed13";
    std::string const mode = c.dorazad ? "dorazad" : "nodorazad";
    auto const env = environment(dir, rid, c.encoded);

    // The federates run in the test's directory, where their saves go.
    char const* const where = dir.path().c_str();
    auto const inDir = [where] { (void)!::chdir(where); };
    QorTest::ProgramRun leader("qortest_java13_federation", {"leader", theFed, federation, mode}, env, inDir, 180);
    ASSERT_TRUE(leader.waitForOutput("joined Leader", 60)) << leader.output() << leader.errors();
    std::unique_ptr<QorTest::ProgramRun> follower;
    if (c.follower == Peer::Java)
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_java13_federation", std::vector<std::string>{"follower", theFed, federation, mode}, env, inDir,
          180);
    else
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_follower13", std::vector<std::string>{theFed, federation, mode}, env, inDir, 180);
    EXPECT_EQ(follower->waitForExit(150), 0) << follower->output() << follower->errors();
    EXPECT_EQ(leader.waitForExit(60), 0) << leader.output() << leader.errors();

    expectInOrder(leader, "the leader", scriptLines("Leader", "Follower", c.dorazad));
    expectInOrder(*follower, "the follower", scriptLines("Follower", "Leader", c.dorazad, c.follower == Peer::Java));
    std::string const& out = leader.output();
    for (std::string const& line :
         {std::string("rti QOR RTI HLA 1.3"), std::string("refused join: hla.rti.FederateAlreadyExecutionMember: "),
          "cb receiveInteraction Fire target=" + hex(std::string("\xff\x00", 2) + "Follower") + " tag=shot"})
      EXPECT_NE(out.find(line), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
    if (c.dorazad) {
      EXPECT_NE(out.find("cb requestFederationRestoreSucceeded save1\n"), std::string::npos) << out;
      EXPECT_NE(out.find("cb requestFederationRestoreFailed nosave "), std::string::npos) << out;
      EXPECT_NE(follower->output().find("cb receiveInteraction Fire target=" + hex("t1Leader") + " tag=timed @1.0\n"),
                std::string::npos)
          << follower->output();
    }
    // Every Java class the binding binds was found, and every callback reached Java.
    EXPECT_EQ(leader.errors().find("JNI_"), std::string::npos) << leader.errors();
    for (QorTest::ProgramRun* run : {&leader, follower.get()})
      EXPECT_EQ(run->errors().find("failed to obtain Java environment"), std::string::npos) << run->errors();
    if (executive) executive.reset();
  });
}

INSTANTIATE_TEST_SUITE_P(Federations, JavaFederation13,
                         testing::Values(Case{Peer::Java, false, false, 0}, Case{Peer::Cpp, false, false, 2},
                                         Case{Peer::Java, true, false, 1}, Case{Peer::Cpp, true, false, 2},
                                         Case{Peer::Java, true, true, 2}, Case{Peer::Cpp, true, true, 0},
                                         Case{Peer::Java, false, false, 1}, Case{Peer::Java, false, false, 3},
                                         Case{Peer::Cpp, true, false, 3}, Case{Peer::Java, true, true, 3}),
                         [](testing::TestParamInfo<Case> const& info) { return nameOf(info.param); });

// ---- with a 1516-2010 C++ federate ----

class JavaWith2010 : public testing::TestWithParam<bool> {};

TEST_P(JavaWith2010, ObjectsInteractionsAndTimeCrossBetweenTheGenerations) {
  bool const dorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jmixed13");
    std::unique_ptr<daztest::DorazadRun> executive;
    std::string const interop =
        "(setqb RTI_extend13and1516interop 1)\n(setqb RTI_enableFomBackwardsCompatibility 0)\n";
    std::string const rid = settings(dir, dorazad, executive, "239.17.0.62", 27462,
                                     interop + (dorazad ? "" : "(setqb RTI_enableNameReservation 1)\n"));
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start or answer\n" << executive->log();
    std::string const text = QorTest::readFile(rid);
    std::string const federation = "JavaMixed13";
    // Two named pipes: the partner reads the Java federate's words on its standard input and says its own on its
    // descriptor 3. Each end is opened for reading and writing, so that no open waits for the other side.
    std::string const words = dir.path() + "/to-partner", answers = dir.path() + "/from-partner";
    ASSERT_EQ(0, ::mkfifo(words.c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo(answers.c_str(), 0600));
    std::vector<std::string> partnerArgs{text, theFed, federation};
    if (dorazad) partnerArgs.push_back("time");
    partnerArgs.push_back("nul-tags");
    char const* const wordsPath = words.c_str();
    char const* const answersPath = answers.c_str();
    QorTest::ProgramRun partner("rti1516_partner2010", partnerArgs, environment(dir, rid, false),
                                [wordsPath, answersPath] {
                                  int const in = ::open(wordsPath, O_RDWR), out = ::open(answersPath, O_RDWR);
                                  ::dup2(in, STDIN_FILENO);
                                  ::dup2(out, 3);
                                },
                                120);
    QorTest::ProgramRun java(
        "qortest_java13_federation",
        {"partner", theFed, federation, dorazad ? "dorazad" : "nodorazad", answers, words},
        environment(dir, rid, false), {}, 120);
    EXPECT_EQ(0, partner.waitForExit(100)) << partner.errors() << java.output() << java.errors();
    EXPECT_EQ(0, java.waitForExit(30)) << java.output() << java.errors();
    std::vector<std::string> lines{
        "joined Java13",
        "cb discoverObjectInstance Car2010 Vehicle",
        "cb reflectAttributeValues Car2010 speed=" + hex(std::string("\x00\x02\xfe\xff fast", 9)) + " tag=speed",
        "cb receiveInteraction Fire target=" + hex(std::string("\xff\x00tower\x80", 8)) + " tag=shot"};
    if (dorazad) {
      for (std::string const& line :
           {std::string("cb timeRegulationEnabled 0.0"), std::string("cb timeConstrainedEnabled 0.0"),
            "cb reflectAttributeValues Car2010 speed=" + hex("at1") + " tag=timed @1.0 retractable",
            std::string("cb timeAdvanceGrant 1.0"), std::string("cb timeAdvanceGrant 2.0")})
        lines.push_back(line);
    }
    lines.push_back("destroyed");
    lines.push_back("end Java13");
    expectInOrder(java, "the Java federate", lines);
    if (executive) executive.reset();
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, JavaWith2010, testing::Values(false, true),
                         [](testing::TestParamInfo<bool> const& info) {
                           return std::string(info.param ? "ThroughDorazad" : "WithoutDorazad");
                         });

// ---- the natives in a virtual machine ----

struct NativesCase {
  char const* name;
  char const* mode;
  bool dorazad;
  std::string extra;
};

void PrintTo(NativesCase const& c, std::ostream* out) { *out << c.name; }

class JavaNatives13 : public testing::TestWithParam<NativesCase> {};

TEST_P(JavaNatives13, RefuseBadInputAndCarryTheExceptionTexts) {
  NativesCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jnatives13");
    std::unique_ptr<daztest::DorazadRun> executive;
    std::string const rid = settings(dir, c.dorazad, executive, "239.17.0.63", 27463, c.extra);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start or answer\n" << executive->log();
    auto env = environment(dir, rid, false);
    env["RTI_JAVA_FEDAMB_EXCEPTION_LEVEL"] = std::string(std::string(c.mode) == "level2" ? "2" : "0");
    std::vector<std::string> args{theFed};
    if (*c.mode) args.push_back(c.mode);
    QorTest::ProgramRun natives("qortest_java13_natives", args, env, {}, 120);
    EXPECT_EQ(0, natives.waitForExit(110)) << natives.output() << natives.errors();
    if (executive) executive.reset();
    EXPECT_NE(natives.output().find(" passed, 0 failed"), std::string::npos) << natives.output() << natives.errors();
    std::string const& errors = natives.errors();
    // The load binds every class and member without a word.
    EXPECT_EQ(errors.find("JNI_"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    if (std::string(c.mode) == "level2") {
      // The callback's exception went back into the RTI with its serial and text, and the RTI reports it.
      EXPECT_NE(natives.output().find("Caught FederateInternalError exception with reason "
                                      "hla.rti.FederateInternalError: boom and sn 7 in announceSynchronizationPoint"),
                std::string::npos)
          << natives.output() << errors;
      EXPECT_NE(errors.find("Error in announceSynchronizationPoint\n"), std::string::npos) << errors;
      EXPECT_EQ(errors.find("Discarding exception"), std::string::npos) << errors;
    }
    if (std::string(c.mode).empty()) {
      // The callbacks that threw: an RTI exception reported twice (its serial, then 0), another once.
      for (std::string const& line :
           {"Error in announceSynchronizationPoint\n",
            "Discarding exception FederateInternalError : 7 with reason: hla.rti.FederateInternalError: boom\n",
            "Discarding exception FederateInternalError : 0 with reason: hla.rti.FederateInternalError: boom\n",
            "Error in federationSynchronized\n",
            "Discarding exception FederateInternalError : 0 with reason: java.lang.NullPointerException: npe\n"})
        EXPECT_NE(errors.find(line), std::string::npos) << "lacks \"" << line << "\":\n" << errors;
      EXPECT_EQ(errors.find("Discarding exception FederateInternalError : 7 with reason: java.lang"),
                std::string::npos)
          << errors;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Settings, JavaNatives13,
    // Data distribution needs the dorazad; without it the RTI switches it off.
    testing::Values(NativesCase{"WithDataDistribution", "", true, "(setqb RTI_dataDistMgmt 1)\n"},
                    NativesCase{"DataDistributionOff", "disabled", false,
                                "(setqb RTI_dataDistMgmt 0)\n(setqb RTI_throwExceptionForDisabledService 1)\n"},
                    NativesCase{"ExceptionLevelTwo", "level2", true, ""},
                    NativesCase{"CloseInsideTick", "close", true, ""},
                    NativesCase{"CloseOnTheRtiThread", "closeAsync", true, "(setqb RTI_processingModel 3)\n"}),
    [](testing::TestParamInfo<NativesCase> const& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An ambassador class without the field that keeps the federate ambassador: the join raises and leaves no
// federate joined, and the LRC holds no federate ambassador that was deleted.
TEST(JavaNatives13Field, AJoinWithoutTheFederateFieldIsRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jnofield13");
    std::unique_ptr<daztest::DorazadRun> executive;
    std::string const rid = settings(dir, false, executive, "239.17.0.65", 27465, "");
    QorTest::ProgramRun run("qortest_java13_natives_without_fedamb_field", {theFed, "noField"},
                            environment(dir, rid, false), {}, 90);
    EXPECT_EQ(0, run.waitForExit(80)) << run.output() << run.errors();
    EXPECT_NE(run.output().find(" passed, 0 failed\n"), std::string::npos) << run.output() << run.errors();
    EXPECT_EQ(run.errors().find("ERROR: AddressSanitizer"), std::string::npos) << run.errors();
  });
}

// A federate written to the published API alone compiles against the jar, finds the RTI by its factory's
// class name and gives it time through the plain ambassador's tick(). Without the dorazad.
TEST(JavaStandard13, AFederateOfThePublishedDeclarationsRuns) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jstandard13");
    std::unique_ptr<daztest::DorazadRun> executive;
    std::string const rid = settings(dir, false, executive, "239.17.0.64", 27464, "");
    QorTest::ProgramRun run("qortest_java13_standard", {theFed, "com.qor.qorrti.Rti13Factory"},
                            environment(dir, rid, false), {}, 90);
    EXPECT_EQ(0, run.waitForExit(80)) << run.output() << run.errors();
    EXPECT_NE(run.output().find("ticked\n"), std::string::npos) << run.output() << run.errors();
    EXPECT_NE(run.output().find("3 passed, 0 failed\n"), std::string::npos) << run.output() << run.errors();
  });
}

// The load of the library looks up every Java class of the binding once: a class the Java side lacks gives one
// line naming its cache entry and the class, and the library still loads.
TEST(JavaLoad13, AMissingClassGivesItsLineAndTheLoadGoesOn) {
  QorTest::ProgramRun all("qortest_java13_natives", {"load"}, {}, {}, 60);
  EXPECT_EQ(0, all.waitForExit(50)) << all.output() << all.errors();
  EXPECT_NE(all.output().find("loaded Region@0"), std::string::npos) << all.output() << all.errors();
  EXPECT_EQ(all.errors().find("JNI_"), std::string::npos) << all.errors();

  QorTest::ProgramRun missing("qortest_java13_natives_without_region", {"load"}, {}, {}, 60);
  EXPECT_EQ(0, missing.waitForExit(50)) << missing.output() << missing.errors();
  EXPECT_NE(missing.output().find("loaded Region@0"), std::string::npos) << missing.output() << missing.errors();
  std::string const& errors = missing.errors();
  std::string const line = "JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti_Rti13Region_Class \"com/qor/qorrti/Rti13Region\" in ";
  std::size_t const first = errors.find(line);
  EXPECT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find("JNI_", first + line.size()), std::string::npos) << "more than the one line:\n" << errors;
}

}  // namespace
