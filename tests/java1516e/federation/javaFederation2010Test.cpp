// Java federates written only to the standard hla.rti1516e API, each in a java process of its own, in a
// private network namespace: two Java federates, and a Java leader with a C++ follower, without a dorazad and
// through a real dorazad and its hubrelay, under both callback models. Each federate prints every callback it
// receives; the test checks what each saw: the synchronization points with their tags, the save with its
// status, the restore, the relevance advisories of declaration management, and a clean resign, destroy and
// disconnect. In a second federation two regulating and constrained federates, Java with Java or Java with
// C++, update a vehicle and send interactions time-stamped in lock-step through the dorazad: each must receive the
// other's values byte for byte as the standard encoders make them, in time-stamp order, under both time
// implementations. A lone Java federate looks up names and handles, sets the resign directive and the advisory
// switches and uses regions under each kind of time: each service answers Java with its value or its own exception.

#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "jniLookupFailures.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

// The labels of the Java federates, as they print them (UTF-8).
std::string const theReady = "ready-\xc3\xbc";
std::string const theSave = "save-\xc3\xa9";

enum class Peer { Java, Cpp };

struct Case {
  Peer follower;
  bool dorazad;
  char const* model;
};

std::string nameOf(Case const& c) {
  return std::string(c.follower == Peer::Java ? "JavaPair" : "JavaWithCpp") +
         (c.dorazad ? "ThroughDorazad" : "WithoutDorazad") +
         (std::string(c.model) == "HLA_EVOKED" ? "Evoked" : "Immediate");
}

std::string testName(testing::TestParamInfo<Case> const& info) { return nameOf(info.param); }

void PrintTo(Case const& c, std::ostream* out) { *out << nameOf(c); }

// Starts the dorazad when the federation uses one and writes the settings file of the federates: its path,
// or empty when the dorazad did not start.
// With mom the dorazad hands out the federation's object model merged with the standard MIM, and the federates
// run the MOM. Extra settings of the federates follow those through the dorazad.
std::string settingsFile(QorTest::TempDir& dir, bool withDorazad, std::unique_ptr<daztest::DorazadRun>& dorazad,
                         wchar_t const* group, int port, bool mom = false, std::string const& extra = std::string()) {
  std::wstring settings;
  if (withDorazad) {
    dorazad = std::make_unique<daztest::DorazadRun>(dir, mom);
    if (!dorazad->ready()) return {};
    settings = daztest::federateSettings(mom, (mom ? "(setqb RTI_momServiceAvailable 1)\n" : "") + extra);
  } else {
    settings = QorTest::steps::withoutDorazad(group, port);
  }
  return dir.file("federate.rid", std::string(settings.begin(), settings.end()));
}

class JavaFederation2010 : public ::testing::TestWithParam<Case> {};

// The checked machine saw no JNI misuse, and the binding's cache found every class, method and field it binds.
void expectCleanMachine(QorTest::ProgramRun& run) {
  for (char const* complaint : {"WARNING in native method", "JNI local refs:", "FATAL ERROR in native method"}) {
    EXPECT_EQ(run.output().find(complaint), std::string::npos) << run.output();
    EXPECT_EQ(run.errors().find(complaint), std::string::npos) << run.errors();
  }
  for (char const* failure : QorTest::theLookupFailures)
    EXPECT_EQ(run.errors().find(failure), std::string::npos) << run.errors();
}

// The lines every federate must have printed, in order: the synchronization points, the save and the restore
// through the dorazad; without it the refusals of those services.
void expectFollowed(QorTest::ProgramRun& run, std::string const& name, bool dorazad) {
  std::string const& out = run.output();
  std::vector<std::string> lines{"joined " + name + " true"};
  if (dorazad) {
    for (std::string const& line :
         {"cb announceSynchronizationPoint " + theReady + " from-follower",
          "cb federationSynchronized " + theReady + " 0", "cb initiateFederateSave " + theSave,
          std::string("cb federationSaved"), std::string("cb federationRestoreBegun"),
          "cb initiateFederateRestore " + theSave + " " + name + " true", std::string("cb federationRestored"),
          std::string("cb announceSynchronizationPoint done "), std::string("cb federationSynchronized done 0")})
      lines.push_back(line);
  }
  lines.push_back("end " + name);
  std::size_t at = 0;
  for (std::string const& line : lines) {
    std::size_t const found = out.find(line + "\n", at);
    EXPECT_NE(found, std::string::npos) << name << " lacks \"" << line << "\" after the lines before it:\n"
                                        << out << run.errors();
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out << run.errors();
}

TEST_P(JavaFederation2010, FederationManagementAndDeclarationsReachEveryFederate) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jfed2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::string const rid = settingsFile(dir, c.dorazad, dorazad, L"239.17.0.11", 16011);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    std::string const federation = "JavaFed";
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};

    QorTest::ProgramRun leader(
        "qortest_java2010", {"leader", c.model, rid, QOR_VEHICLES_FDD, federation, c.dorazad ? "dorazad" : "nodorazad"},
        env, {}, 120);
    ASSERT_TRUE(leader.waitForOutput("joined JavaLeader true", 60)) << leader.output() << leader.errors();
    std::unique_ptr<QorTest::ProgramRun> follower;
    std::string followerName;
    if (c.follower == Peer::Java) {
      followerName = "JavaFollower";
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_java2010",
          std::vector<std::string>{"follower", c.model, rid, QOR_VEHICLES_FDD, federation,
                                   c.dorazad ? "dorazad" : "nodorazad"},
          env, std::function<void()>{}, 120);
    } else {
      followerName = "CppFollower";
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_follower2010",
          std::vector<std::string>{c.model, rid, QOR_VEHICLES_FDD, federation, c.dorazad ? "dorazad" : "nodorazad"},
          env, std::function<void()>{}, 120);
    }
    EXPECT_EQ(follower->waitForExit(90), 0) << follower->output() << follower->errors();
    EXPECT_EQ(leader.waitForExit(90), 0) << leader.output() << leader.errors();

    expectFollowed(leader, "JavaLeader", c.dorazad);
    expectFollowed(*follower, followerName, c.dorazad);
    // Each side hears of the other's declarations through the relevance advisories.
    std::string const& out = leader.output();
    for (std::string const& line :
         {"rti QOR RTI 1516-2010", "names HLAobjectRoot.Vehicle speed HLAinteractionRoot.Fire true",
          "cb startRegistrationForObjectClass HLAobjectRoot.Vehicle", "destroyed"}) {
      EXPECT_NE(out.find(line + "\n"), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
    }
    EXPECT_NE(follower->output().find("cb turnInteractionsOn HLAinteractionRoot.Fire\n"), std::string::npos)
        << follower->output();
    for (std::string const& refusal : {"refused join: hla.rti1516e.exceptions.FederateAlreadyExecutionMember: ",
                                       "refused disconnect: hla.rti1516e.exceptions.FederateIsExecutionMember: "}) {
      EXPECT_NE(out.find(refusal), std::string::npos) << "the leader lacks \"" << refusal << "\":\n" << out;
    }
    if (c.dorazad) {
      // What only the leader sees: the list, the save status, its own restore request; only the follower
      // registered the ready point and hears of its success.
      for (std::string const& line :
           {std::string("cb federationSaveStatusResponse 2 NO_SAVE_IN_PROGRESS NO_SAVE_IN_PROGRESS"),
            "cb requestFederationRestoreSucceeded " + theSave}) {
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
      }
      EXPECT_NE(out.find("cb reportFederationExecutions JavaFed/"), std::string::npos) << out;
      EXPECT_EQ(out.find("cb synchronizationPointRegistrationSucceeded " + theReady), std::string::npos) << out;
      EXPECT_NE(follower->output().find("cb synchronizationPointRegistrationSucceeded " + theReady + "\n"),
                std::string::npos)
          << follower->output();
    } else {
      // Without the dorazad the services that need it are refused with the RTI's text, and nothing reached the
      // federates.
      std::string const refusal = "hla.rti1516e.exceptions.RTIinternalError: RTIinternalError  ";
      for (std::string const& line :
           {"refused registerFederationSynchronizationPoint: " + refusal +
                "QOR RTI: registerFederationSynchronizationPoint can only be called when using the dorazad.",
            "refused requestFederationSave: " + refusal + "requestFederationSave disabled"}) {
        EXPECT_NE(out.find(line), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
      }
      EXPECT_EQ(out.find("cb announceSynchronizationPoint"), std::string::npos) << out;
    }
    for (QorTest::ProgramRun* run : {&leader, follower.get()}) expectCleanMachine(*run);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Federations, JavaFederation2010,
    ::testing::Values(Case{Peer::Java, false, "HLA_EVOKED"}, Case{Peer::Java, false, "HLA_IMMEDIATE"},
                      Case{Peer::Java, true, "HLA_EVOKED"}, Case{Peer::Java, true, "HLA_IMMEDIATE"},
                      Case{Peer::Cpp, false, "HLA_EVOKED"}, Case{Peer::Cpp, true, "HLA_IMMEDIATE"}),
    testName);

// ---- the binding's class cache in a Java federate ----

struct CacheCase {
  char const* name;
  char const* classes;             // the API's classes in place of the jar: empty for the jar itself
  std::vector<std::string> lines;  // every failure line the load writes, each up to its source position
};

void PrintTo(CacheCase const& c, std::ostream* out) { *out << c.name; }

class JavaFederateClassCache2010 : public ::testing::TestWithParam<CacheCase> {};

TEST_P(JavaFederateClassCache2010, TheLoadNamesExactlyTheClassesAndMembersTheClassPathLacks) {
  CacheCase const& c = GetParam();
  QorTest::ProgramRun::Environment env{{"RTI_ASSISTANT_DISABLE", "1"}};
  if (*c.classes != '\0') env["QORTEST_JAVA_API_CLASSES"] = std::string(QOR_JAVA_STRIPPED_DIR) + "/" + c.classes;
  QorTest::ProgramRun java("qortest_java2010", {"ambassador"}, env, {}, 120);
  EXPECT_EQ(java.waitForExit(90), 0) << java.output() << java.errors();
  EXPECT_NE(java.output().find("ambassador 1516-2010\n"), std::string::npos) << java.output() << java.errors();
  std::size_t failures = 0;
  for (char const* kind : QorTest::theLookupFailures) {
    for (std::size_t at = java.errors().find(kind); at != std::string::npos; at = java.errors().find(kind, at + 1))
      if (at == 0 || java.errors()[at - 1] == '\n') ++failures;
  }
  EXPECT_EQ(failures, c.lines.size()) << java.errors();
  for (std::string const& line : c.lines)
    EXPECT_NE(java.errors().find(line + " in "), std::string::npos) << "lacks \"" << line << "\":\n" << java.errors();
}

INSTANTIATE_TEST_SUITE_P(
    ClassPaths, JavaFederateClassCache2010,
    ::testing::Values(CacheCase{"TheJar", "", {}},
                      CacheCase{
                          "WithoutATimeFactoryHandle",
                          "without-DtJniLogicalTimeIntervalFactory",
                          {"JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti1516e_jni_DtJniLogicalTimeIntervalFactory_Class "
                           "\"com/qor/qorrti1516e/jni/DtJniLogicalTimeIntervalFactory\""}},
                      CacheCase{"WithoutATimeHandle",
                                "without-DtJniLogicalTime",
                                {"JNI_CLASS_NEW_GLOBAL_REF com_qor_qorrti1516e_jni_DtJniLogicalTime_Class "
                                 "\"com/qor/qorrti1516e/jni/DtJniLogicalTime\"",
                                 "JNI_METHOD_HLA_EXCEPTION com_qor_qorrti1516e_jni_DtJniLogicalTime_Constructor_Method "
                                 "com_qor_qorrti1516e_jni_DtJniLogicalTime_Class"}}),
    [](testing::TestParamInfo<CacheCase> const& info) { return std::string(info.param.name); });

// ---- time-stamped updates and interactions in lock-step ----

// Time management needs the dorazad: every case runs through one.
// With javaTime the Java federates make their times with the tests' own Java class StepTime, named through the
// variables of the Java-backed factory, in a federation on HLAfloat64Time whose dorazad and C++ federates use the
// built-in time.
struct TimedCase {
  Peer peer;
  char const* time;
  char const* model;
  bool javaTime = false;
};

std::string timedName(testing::TestParamInfo<TimedCase> const& info) {
  TimedCase const& c = info.param;
  return std::string(c.peer == Peer::Java ? "JavaPair" : "JavaWithCpp") +
         (c.javaTime                                ? "JavaObject"
          : std::string(c.time) == "HLAfloat64Time" ? "Float"
                                                    : "Integer") +
         (std::string(c.model) == "HLA_EVOKED" ? "Evoked" : "Immediate");
}

void PrintTo(TimedCase const& c, std::ostream* out) { *out << (c.javaTime ? "StepTime" : c.time) << " " << c.model; }

class JavaTimedFederation2010 : public ::testing::TestWithParam<TimedCase> {};

std::string hexOf(rti1516e::VariableLengthData const& data) {
  std::ostringstream out;
  auto const* bytes = static_cast<unsigned char const*>(data.data());
  for (std::size_t i = 0; i < data.size(); ++i)
    out << "0123456789abcdef"[bytes[i] >> 4] << "0123456789abcdef"[bytes[i] & 0xF];
  return out.str();
}

// What a federate named sender sends at step k, as the C++ encoders of this library encode it.
std::string sentLine(std::string const& sender, int k) {
  rti1516e::HLAfixedRecord position;
  position.appendElement(rti1516e::HLAinteger32BE(k));
  position.appendElement(rti1516e::HLAfloat64BE(0.25 * k));
  std::wstring const target(sender.begin(), sender.end());
  return "sent " + std::to_string(k) + " speed=" + hexOf(rti1516e::HLAfloat64BE(1.5 * k).encode()) +
         " position=" + hexOf(position.encode()) +
         " target=" + hexOf(rti1516e::HLAunicodeString(target + L"-" + std::to_wstring(k)).encode());
}

// The receiver got each of the sender's steps, byte for byte and decoded (the speed when it was not lost), and every
// time-stamped event in time-stamp order before its last grant.
void expectReceived(QorTest::ProgramRun& sender, std::string const& senderName, QorTest::ProgramRun& receiver) {
  std::string const& out = receiver.output();
  for (int k = 1; k <= 3; ++k) {
    std::string const sent = sentLine(senderName, k);
    EXPECT_NE(sender.output().find(sent), std::string::npos)
        << senderName << " did not send the standard encoding \"" << sent << "\":\n"
        << sender.output();
    std::istringstream fields(sent);
    std::string word, number, speed, position, target;
    fields >> word >> number >> speed >> position >> target;
    std::string const step = std::to_string(k);
    // Attributes of different transportation arrive apart.
    std::string const reflectSpeed = "cb reflect time=" + step + " order=TIMESTAMP " + speed +
                                     " decoded=" + std::to_string(6 * k) + " tag=u" + step + "\n";
    std::string const reflectPosition = "cb reflect time=" + step + " order=TIMESTAMP " + position +
                                        " decoded=" + step + "/" + step + " tag=u" + step + "\n";
    std::string const receive =
        "cb receive time=" + step + " order=TIMESTAMP " + target + " decoded=" + senderName + "-" + step + "\n";
    for (std::string const& line : {reflectPosition, receive})
      EXPECT_NE(out.find(line), std::string::npos) << "lacks \"" << line << "\":\n" << out << receiver.errors();
    // The speed travels best effort (as the FOM has it) and may be lost, but what arrives arrives whole.
    if (out.find("cb reflect time=" + step + " order=TIMESTAMP speed=") != std::string::npos) {
      EXPECT_NE(out.find(reflectSpeed), std::string::npos) << "lacks \"" << reflectSpeed << "\":\n" << out;
    }
  }
  // Grants 1 to 4 in order; the events' times never decrease and all come before the last grant.
  std::istringstream lines(out);
  std::string line;
  long last = 0;
  int grants = 0;
  int events = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("cb grant ", 0) == 0) {
      EXPECT_EQ(line, "cb grant " + std::to_string(++grants)) << out;
    } else if (line.rfind("cb reflect time=", 0) == 0 || line.rfind("cb receive time=", 0) == 0) {
      long const time = std::stol(line.substr(line.find('=') + 1));
      EXPECT_GE(time, last) << "out of time-stamp order: " << line << "\n" << out;
      EXPECT_LT(grants, 4) << "delivered after the last grant: " << line << "\n" << out;
      last = time;
      ++events;
    }
  }
  EXPECT_EQ(grants, 4) << out;
  EXPECT_GE(events, 6) << out;
  EXPECT_LE(events, 9) << out;
}

TEST_P(JavaTimedFederation2010, TimeStampedUpdatesAndInteractionsArriveInOrderByteForByte) {
  TimedCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jtime2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::string const rid = settingsFile(dir, true, dorazad, L"239.17.0.12", 16012);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};
    // The tests' own Java time: the Java-backed factory of the Java federates makes their times through the class
    // the variables name; the C++ federate keeps the built-in time.
    QorTest::ProgramRun::Environment javaEnv = env;
    if (c.javaTime) {
      for (char const* variable : {"RTI_JAVA_TIME_CLASS", "RTI_JAVA_TIME_INTERVAL_CLASS"})
        javaEnv[variable] = "qortest1516e/federation/StepTimeFactory";
    }
    std::string const federation = "JavaTimed";
    std::string const peerName = c.peer == Peer::Java ? "JavaB" : "CppB";

    QorTest::ProgramRun java("qortest_java2010", {"timed", c.model, rid, QOR_VEHICLES_FDD, federation, c.time, "JavaA"},
                             javaEnv, {}, 120);
    ASSERT_TRUE(java.waitForOutput("joined JavaA", 60)) << java.output() << java.errors();
    QorTest::ProgramRun peer(c.peer == Peer::Java ? "qortest_java2010" : "qortest_follower2010",
                             {"timed", c.model, rid, QOR_VEHICLES_FDD, federation, c.time, peerName},
                             c.peer == Peer::Java ? javaEnv : env, {}, 120);
    EXPECT_EQ(peer.waitForExit(90), 0) << peer.output() << peer.errors();
    EXPECT_EQ(java.waitForExit(90), 0) << java.output() << java.errors();

    expectReceived(java, "JavaA", peer);
    expectReceived(peer, peerName, java);
    std::string const javaTime = c.javaTime ? "StepTime" : c.time;
    EXPECT_NE(java.output().find("time factory " + javaTime + "\n"), std::string::npos) << java.output();
    for (char const* line :
         {"owned true\n", "owned after divestiture false\n", "cb attributeOwnershipAcquisitionNotification 1\n",
          "owned after acquisition true\n", "region 2 7 true Range\n"})
      EXPECT_NE(java.output().find(line), std::string::npos) << "lacks \"" << line << "\":\n" << java.output();
    EXPECT_NE(java.output().find("time 4 galt "), std::string::npos) << java.output();
    if (c.javaTime) {
      EXPECT_NE(java.output().find("refused query: java.lang.IllegalStateException: no initial step now\n"),
                std::string::npos)
          << java.output();
    }
    for (QorTest::ProgramRun* run : {&java, &peer}) {
      EXPECT_EQ(run->output().find("FAILED"), std::string::npos) << run->output() << run->errors();
      expectCleanMachine(*run);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Federations, JavaTimedFederation2010,
                         ::testing::Values(TimedCase{Peer::Java, "HLAfloat64Time", "HLA_EVOKED"},
                                           TimedCase{Peer::Java, "HLAinteger64Time", "HLA_IMMEDIATE"},
                                           TimedCase{Peer::Java, "HLAfloat64Time", "HLA_EVOKED", true},
                                           TimedCase{Peer::Java, "HLAfloat64Time", "HLA_IMMEDIATE", true},
                                           TimedCase{Peer::Cpp, "HLAfloat64Time", "HLA_EVOKED", true},
                                           TimedCase{Peer::Cpp, "HLAinteger64Time", "HLA_EVOKED"},
                                           TimedCase{Peer::Cpp, "HLAfloat64Time", "HLA_IMMEDIATE"}),
                         timedName);

// ---- region-scoped and requested updates, and the MOM seen from Java ----

// A Java subscriber with a Java or C++ publisher, through the dorazad with the MOM on.
struct ScopedCase {
  Peer publisher;
  char const* model;
};

void PrintTo(ScopedCase const& c, std::ostream* out) { *out << c.model; }

class JavaScopedFederation2010 : public ::testing::TestWithParam<ScopedCase> {};

TEST_P(JavaScopedFederation2010, OnlyUpdatesInTheRegionArriveRequestedOnesComeBackAndTheMomAnswers) {
  ScopedCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jscoped2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::string const rid = settingsFile(dir, true, dorazad, L"239.17.0.13", 16013, true);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};
    std::string const federation = "JavaScoped";
    std::string const publisherName = c.publisher == Peer::Java ? "JavaP" : "CppP";

    QorTest::ProgramRun subscriber("qortest_java2010",
                                   {"scoped", c.model, rid, QOR_VEHICLES_FDD, federation, "subscriber", "JavaS"}, env,
                                   {}, 120);
    ASSERT_TRUE(subscriber.waitForOutput("joined JavaS", 60)) << subscriber.output() << subscriber.errors();
    QorTest::ProgramRun publisher(c.publisher == Peer::Java ? "qortest_java2010" : "qortest_follower2010",
                                  {"scoped", c.model, rid, QOR_VEHICLES_FDD, federation, "publisher", publisherName},
                                  env, {}, 120);
    EXPECT_EQ(publisher.waitForExit(90), 0) << publisher.output() << publisher.errors();
    EXPECT_EQ(subscriber.waitForExit(90), 0) << subscriber.output() << subscriber.errors();

    std::string const& out = subscriber.output();
    auto const position = [](int k, char const* tag) {
      return "cb reflect position=" + hexOf(rti1516e::HLAinteger32BE(k).encode()) + " decoded=" + std::to_string(k) +
             " tag=" + tag + "\n";
    };
    for (std::string const& line :
         {std::string("cb discover vehicle\n"), position(2, "inside"), position(3, "provided"),
          "cb mom federate " + publisherName + "\n", std::string("cb mom federate JavaS\n"),
          std::string("cb mom report HLAreportObjectClassPublication classes=1\n"), std::string("end JavaS\n")})
      EXPECT_NE(out.find(line), std::string::npos) << "the subscriber lacks \"" << line << "\":\n" << out;
    // The update made while the regions did not overlap never arrives.
    EXPECT_EQ(out.find("tag=outside"), std::string::npos) << out;
    for (std::string const& line : {std::string("cb provide true true again\n"), "end " + publisherName + "\n"})
      EXPECT_NE(publisher.output().find(line), std::string::npos) << "the publisher lacks \"" << line << "\":\n"
                                                                  << publisher.output();
    for (QorTest::ProgramRun* run : {&subscriber, &publisher}) {
      EXPECT_EQ(run->output().find("FAILED"), std::string::npos) << run->output() << run->errors();
      expectCleanMachine(*run);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Federations, JavaScopedFederation2010,
                         ::testing::Values(ScopedCase{Peer::Java, "HLA_EVOKED"},
                                           ScopedCase{Peer::Java, "HLA_IMMEDIATE"},
                                           ScopedCase{Peer::Cpp, "HLA_IMMEDIATE"}, ScopedCase{Peer::Cpp, "HLA_EVOKED"}),
                         [](testing::TestParamInfo<ScopedCase> const& info) {
                           return std::string(info.param.publisher == Peer::Java ? "JavaPair" : "JavaWithCpp") +
                                  (std::string(info.param.model) == "HLA_EVOKED" ? "Evoked" : "Immediate");
                         });

// ---- the support and region services of a lone Java federate ----

// One federate through the dorazad (time regulation needs it), under each kind of time: the built-in ones, whose
// timed interactions cross as a double or a long, and the tests' Java StepTime, whose interactions cross as the Java
// object.
struct SupportCase {
  char const* time;
  char const* model;
  bool javaTime = false;
};

std::string supportName(testing::TestParamInfo<SupportCase> const& info) {
  SupportCase const& c = info.param;
  return std::string(c.javaTime                                ? "JavaObject"
                     : std::string(c.time) == "HLAfloat64Time" ? "Float"
                                                               : "Integer") +
         (std::string(c.model) == "HLA_EVOKED" ? "Evoked" : "Immediate");
}

void PrintTo(SupportCase const& c, std::ostream* out) { *out << (c.javaTime ? "StepTime" : c.time) << " " << c.model; }

// The outcome the federate printed for a check: what follows "check <label> = " up to the end of its line;
// nullopt without one. The RTI's trace may have left a line open before it.
std::optional<std::string> outcomeOf(std::string const& out, std::string const& label) {
  std::string const lead = "check " + label + " = ";
  std::size_t const at = out.rfind(lead);
  if (at == std::string::npos) return std::nullopt;
  std::size_t const from = at + lead.size();
  return out.substr(from, out.find('\n', from) - from);
}

// An outcome matches the expected one whole, or, for a raised exception, by its class ("!Class") whatever its text.
bool outcomeMatches(std::string const& outcome, std::string const& expected) {
  if (outcome == expected) return true;
  return expected.rfind('!', 0) == 0 && expected.find(' ') == std::string::npos &&
         outcome.rfind(expected + " ", 0) == 0;
}

struct Expected {
  std::string label;
  std::string outcome;
};

// What every run must print, whatever its time.
std::vector<Expected> supportExpectations() {
  std::vector<Expected> all = {
      {"federate name", "JavaSupport"},
      {"federate handle", "true"},
      {"federate unknown", "!NameNotFound"},
      {"class name", "HLAobjectRoot.Vehicle"},
      {"class empty name", "!NameNotFound"},
      {"attribute name", "position"},
      {"attribute unknown", "!NameNotFound"},
      {"interaction name", "HLAinteractionRoot.Signal"},
      {"interaction unknown", "!NameNotFound"},
      {"parameter name", "text"},
      {"parameter unknown", "!NameNotFound"},
      // Not NameNotFound: the service's own exception for an unknown instance name.
      {"object unknown", "!ObjectInstanceNotKnown"},
      {"update rate", "0.5"},
      {"update rate empty", "!InvalidUpdateRateDesignator"},
      {"order RECEIVE", "RECEIVE"},
      {"order TIMESTAMP", "TIMESTAMP"},
      {"order unknown", "!InvalidOrderName"},
      {"transportation HLAreliable", "HLAreliable"},
      {"transportation HLAbestEffort", "HLAbestEffort"},
      {"transportation distinct", "true"},
      {"transportation unknown", "!InvalidTransportationName"},
      {"dimension name Range", "Range"},
      {"dimension name Wide", "Wide"},
      {"dimension upper bound Range", "100"},
      // The largest unsigned 64-bit bound keeps its bits: all ones, a Java long of -1.
      {"dimension upper bound Wide", "-1"},
      {"dimension empty name", "!NameNotFound"},
      {"available for position", "Range,Wide"},
      {"available for signal", "Range"},
      {"normalize FEDERATION_MANAGEMENT", "0"},
      {"normalize DECLARATION_MANAGEMENT", "1"},
      {"normalize OBJECT_MANAGEMENT", "2"},
      {"normalize OWNERSHIP_MANAGEMENT", "3"},
      {"normalize TIME_MANAGEMENT", "4"},
      {"normalize DATA_DISTRIBUTION_MANAGEMENT", "5"},
      {"normalize SUPPORT_SERVICES", "6"},
      {"normalize federate in range", "true"},
      {"set bounds", "ok"},
      {"bounds", "3 9"},
      {"bounds reversed", "!InvalidRangeBound"},
      {"bounds of a dimension not in the region", "!RegionDoesNotContainSpecifiedDimension"},
      {"set bounds of a dimension not in the region", "!RegionDoesNotContainSpecifiedDimension"},
      {"commit", "ok"},
      {"region dimensions", "Range"},
      {"region without dimensions", ""},
      {"register unreserved name", "!ObjectInstanceNameNotReserved"},
      {"registered name", "car"},
      {"registered by name", "true"},
      {"registered class", "true"},
      {"register name in use", "!ObjectInstanceNameInUse"},
      {"register unnamed", "true"},
      {"delete region in use", "!RegionInUseForUpdateOrSubscription"},
      {"associate", "ok"},
      {"unassociate", "ok"},
      {"subscribe with a rate", "ok"},
      {"subscribe passively with a rate", "ok"},
      {"subscribe", "ok"},
      {"subscribe passively", "ok"},
      {"unsubscribe", "ok"},
      {"subscribe interaction", "ok"},
      {"subscribe interaction passively", "ok"},
      {"unsubscribe interaction", "ok"},
      {"request update", "ok"},
      {"send", "ok"},
      {"send timed", "retracted"},
      {"send timed before the lookahead", "!InvalidLogicalTime"},
      {"delete", "ok"},
      {"deleted region dimensions", "!InvalidRegion"},
      {"commit deleted region", "!InvalidRegion"},
      {"subscribe interaction in a deleted region", "!InvalidRegion"},
  };
  for (char const* action :
       {"UNCONDITIONALLY_DIVEST_ATTRIBUTES", "DELETE_OBJECTS", "CANCEL_PENDING_OWNERSHIP_ACQUISITIONS",
        "DELETE_OBJECTS_THEN_DIVEST", "CANCEL_THEN_DELETE_THEN_DIVEST", "NO_ACTION"})
    all.push_back({std::string("resign directive ") + action, action});
  for (std::string const name : {"ObjectClassRelevanceAdvisory", "AttributeRelevanceAdvisory", "AttributeScopeAdvisory",
                                 "InteractionRelevanceAdvisory"}) {
    all.push_back({"switch " + name + " enable again", "!" + name + "SwitchIsOn"});
    all.push_back({"switch " + name + " disable", "ok"});
    all.push_back({"switch " + name + " disable again", "!" + name + "SwitchIsOff"});
    all.push_back({"switch " + name + " enable", "ok"});
  }
  for (auto const& [state, refusal] :
       {std::make_pair("connected", "!FederateNotExecutionMember"),
        std::make_pair("resigned", "!FederateNotExecutionMember"), std::make_pair("disconnected", "!NotConnected")}) {
    for (char const* service :
         {"getObjectClassHandle", "getAutomaticResignDirective", "createRegion", "enableAttributeScopeAdvisorySwitch"})
      all.push_back({std::string(state) + " " + service, refusal});
  }
  return all;
}

class JavaSupportFederate2010 : public ::testing::TestWithParam<SupportCase> {};

TEST_P(JavaSupportFederate2010, LookupsSwitchesAndRegionServicesAnswerAsTheServicesDo) {
  SupportCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jsupport2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    // The RTI's trace tells which subscriptions are active.
    std::string const rid =
        settingsFile(dir, true, dorazad, L"239.17.0.15", 16015, false, "(setqb RTI_notifyLevel 3)\n");
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    QorTest::ProgramRun::Environment env{{"RTI_PID_PATH", dir.file("pids")}};
    if (c.javaTime) {
      for (char const* variable : {"RTI_JAVA_TIME_CLASS", "RTI_JAVA_TIME_INTERVAL_CLASS"})
        env[variable] = "qortest1516e/federation/StepTimeFactory";
    }
    QorTest::ProgramRun java(
        "qortest_java2010",
        {"support", c.model, rid, QOR_TEST_DATA_DIR "/support.xml", "JavaSupport", c.time, "JavaSupport"}, env, {},
        120);
    EXPECT_EQ(java.waitForExit(90), 0) << java.output() << java.errors();
    std::string const& out = java.output();

    std::vector<Expected> expected = supportExpectations();
    // A Java time object in a federation of built-in time finds no Java-backed factory, even joined; a built-in
    // time in a federation of Java time is the service's to refuse.
    expected.push_back({"send timed at a foreign time",
                        c.javaTime ? "!InvalidLogicalTime"
                                   : "!FederateNotExecutionMember The federate is not a federation execution member."});
    for (Expected const& e : expected) {
      std::optional<std::string> const outcome = outcomeOf(out, e.label);
      if (!outcome) {
        ADD_FAILURE() << "no check \"" << e.label << "\":\n" << out;
        continue;
      }
      EXPECT_TRUE(outcomeMatches(*outcome, e.outcome))
          << "check \"" << e.label << "\" gave \"" << *outcome << "\", not \"" << e.outcome << "\"";
    }
    // Each subscription reached the service active or passive as its form says, told apart by its pair or region
    // count.
    for (char const* traced :
         {R"(HLAobjectRoot\.Vehicle\(\d+\) active #pairs: 1\n)", R"(HLAobjectRoot\.Vehicle\(\d+\) passive #pairs: 2\n)",
          R"(HLAobjectRoot\.Vehicle\(\d+\) active #pairs: 3\n)", R"(HLAobjectRoot\.Vehicle\(\d+\) passive #pairs: 4\n)",
          R"(HLAinteractionRoot\.Signal\(\d+\) active #regions: 1\n)",
          R"(HLAinteractionRoot\.Signal\(\d+\) passive #regions: 2\n)"})
      EXPECT_TRUE(std::regex_search(out, std::regex(traced))) << "the trace lacks " << traced << ":\n" << out;
    EXPECT_NE(out.find("end JavaSupport\n"), std::string::npos) << out << java.errors();
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out << java.errors();
    expectCleanMachine(java);
  });
}

INSTANTIATE_TEST_SUITE_P(Times, JavaSupportFederate2010,
                         ::testing::Values(SupportCase{"HLAfloat64Time", "HLA_EVOKED"},
                                           SupportCase{"HLAinteger64Time", "HLA_IMMEDIATE"},
                                           SupportCase{"HLAfloat64Time", "HLA_EVOKED", true}),
                         supportName);

// ---- the memory of a Java federate reflecting many updates ----

// The figures of the receiver's "MEMORY_FIGURES name=value ..." line; empty when it printed none.
std::map<std::string, long long> memoryFigures(std::string const& out) {
  std::map<std::string, long long> figures;
  std::size_t const at = out.find("MEMORY_FIGURES ");
  if (at == std::string::npos) return figures;
  std::istringstream words(out.substr(at + 15, out.find('\n', at) - at - 15));
  std::string word;
  while (words >> word) {
    std::size_t const equals = word.find('=');
    if (equals != std::string::npos) figures[word.substr(0, equals)] = std::stoll(word.substr(equals + 1));
  }
  return figures;
}

// A Java receiver reflects reliable updates of a Java sender through the dorazad; its heap after a collection and
// its resident memory stay flat from the end of the warm-up to the last update (a Java object kept per callback
// would grow the heap by tens of megabytes, a native one the resident memory). The full million is bench_java1516e's.
TEST(JavaFederateMemory2010, AReceiverReflectingManyUpdatesKeepsAFlatHeapAndResidentMemory) {
  long const updates = 400000;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jmemory2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::string const rid = settingsFile(dir, true, dorazad, L"239.17.0.14", 16014);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};
    std::vector<std::string> const common{"--rid",   rid,  "--fom",    QOR_BENCH_FOM,
                                          "--pings", "10", "--memory", std::to_string(updates)};
    std::vector<std::string> receiverArgs{"--role", "receiver"}, senderArgs{"--role", "sender"};
    receiverArgs.insert(receiverArgs.end(), common.begin(), common.end());
    senderArgs.insert(senderArgs.end(), common.begin(), common.end());
    QorTest::ProgramRun receiver("qortest_java_pair2010", receiverArgs, env, {}, 300);
    ASSERT_TRUE(receiver.waitForOutput(": JOINED ", 60)) << receiver.output() << receiver.errors();
    QorTest::ProgramRun sender("qortest_java_pair2010", senderArgs, env, {}, 300);
    EXPECT_EQ(sender.waitForExit(240), 0) << sender.output() << sender.errors();
    EXPECT_EQ(receiver.waitForExit(60), 0) << receiver.output() << receiver.errors();

    std::map<std::string, long long> figures = memoryFigures(receiver.output());
    ASSERT_FALSE(figures.empty()) << receiver.output() << receiver.errors();
    EXPECT_EQ(figures["updates"], updates) << receiver.output();
    long long const megabyte = 1 << 20;
    // The sender goes in steps that the receiver has delivered before the next: nothing is queued for it when it
    // samples. A hundred bytes kept per update would add some 36 MB after the warm-up.
    EXPECT_LE(figures["heap_growth"], 4 * megabyte) << receiver.output();
    EXPECT_LE(figures["rss_growth"], 24 * megabyte) << receiver.output();
    for (QorTest::ProgramRun* run : {&receiver, &sender}) expectCleanMachine(*run);
  });
}

}  // namespace
