// The preferences in steward.xml: the document as written (order, comments, value forms), reading stored texts by
// type, what marks the store as needing a write, the manager's announcements through the router, and bad files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QObject>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assistantConfig.h"
#include "assistantPreferencesInfoMgr.h"
#include "assistantSignalRouter.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

std::string configWith(std::string const& params) {
  return "<?xml version=\"1.0\"?>\n<rtiBase>\n  <configuration>\n    <param name=\"version\" val=\"4.6.1\"/>\n" +
         params + "  </configuration>\n</rtiBase>\n";
}

TEST(PreferencesStore, FirstSaveWritesVersionThenEveryReadKeyWithItsCommentInReadOrder) {
  TempDir dir("steward-prefs");
  QorTest::ScopedUmask mask(027);
  std::string file = dir.file("steward.xml");
  {
    DtAssistantConfig config{QORRti::DtFilename(file.c_str())};
    EXPECT_TRUE(config.isMarkedForUpdate());
    EXPECT_EQ(config.keepAlive(), true);
    EXPECT_EQ(config.logUpdateInterval(), 400u);
    EXPECT_EQ(config.keepAlive(), true);  // read twice: still one entry
    EXPECT_FLOAT_EQ(config.warningTickInterval(), -1.0f);
    EXPECT_FLOAT_EQ(config.defunctFederateRemovalTimeSec(), -1.0f);  // both float keys default to -1
    config.setDefunctFederateRemovalTimeSec(0.1f);
    config.writeToFile();
    EXPECT_FALSE(config.isMarkedForUpdate());
  }
  std::string text = QorTest::readFile(file);
  std::vector<std::string> expected = {
      "<rtiBase>",
      "<configuration>",
      "<!--File format version-->",
      "name=\"version\" val=\"4.6.1\"",
      "Determines whether the Assistant will be kept alive after all components disconnect.",
      "name=\"keepAlive\" val=\"1\"",
      "The interval, in msec, at which a log display will be refreshed.",
      "name=\"logUpdateInterval\" val=\"400\"",
      "Used to check if federates are ticking enough.",
      "name=\"warningTickInterval\" val=\"-1\"",
      "Determines the persistence, in seconds, of defunct federates in the dorazad viewer.",
      "name=\"defunctFederateRemovalTime\" val=\"0.1000000014901\""};
  std::size_t at = 0;
  for (auto const& piece : expected) {
    std::size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece << "\n" << text;
    at = found + piece.size();
  }
  EXPECT_EQ(text.find("name=\"keepAlive\"", text.find("name=\"keepAlive\"") + 1), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a new file with the user's ordinary rights";
  // Nothing left behind by the temporary-file write.
  int entries = 0;
  for (auto const& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

TEST(PreferencesStore, StoredTextsReadByTheirType) {
  struct Case {
    std::string keepAlive;
    bool expected;
  };
  for (Case c : {Case{"TRUE", true}, Case{"yes", false}, Case{"7", true}, Case{"0", false}, Case{"false", false}}) {
    TempDir dir("steward-prefs");
    std::string file = dir.file("steward.xml", configWith("    <param name=\"keepAlive\" val=\"" + c.keepAlive +
                                                          "\"/>\n    <param name=\"logUpdateInterval\" val=\"abc\"/>\n"
                                                          "    <param name=\"lightweightConnectionMemoryPeriod\" "
                                                          "val=\"99999999999999999999\"/>\n"));
    DtAssistantConfig config{QORRti::DtFilename(file.c_str())};
    EXPECT_EQ(config.keepAlive(), c.expected) << c.keepAlive;
    EXPECT_EQ(config.logUpdateInterval(), 0u) << "text without digits reads 0";
    EXPECT_EQ(config.lightweightMemorySec(), 0u) << "a value too large for the type reads 0";
    EXPECT_FALSE(config.isMarkedForUpdate()) << "reading changes nothing";
    config.writeToFile();
    EXPECT_NE(QorTest::readFile(file).find("val=\"abc\""), std::string::npos)
        << "the text stays until a new value is set";
  }
}

TEST(PreferencesStore, SetterMarksOnlyChangesOfReadKeys) {
  TempDir dir("steward-prefs");
  std::string file = dir.file("steward.xml", configWith("    <param name=\"warningTickInterval\" val=\"2.5\"/>\n"
                                                        "    <param name=\"keepAlive\" val=\"1\"/>\n"));
  DtAssistantConfig config{QORRti::DtFilename(file.c_str())};
  ASSERT_FALSE(config.isMarkedForUpdate());
  EXPECT_FLOAT_EQ(config.warningTickInterval(), 2.5f);
  config.setWarningTickInterval(2.5f);
  EXPECT_FALSE(config.isMarkedForUpdate()) << "the same value, after a read";
  config.setWarningTickInterval(std::nanf(""));
  EXPECT_TRUE(config.isMarkedForUpdate()) << "NaN differs";
  config.writeToFile();
  ASSERT_FALSE(config.isMarkedForUpdate());
  config.setKeepAlive(true);
  EXPECT_TRUE(config.isMarkedForUpdate()) << "a key not read in this run is written even with the same value";
}

TEST(PreferencesStore, MalformedOrHugeFilesGiveDefaultsAndAreKeptAside) {
  std::string const bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE rtiBase [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n"
      "<rtiBase><configuration><param name=\"keepAlive\" val=\"&d;\"/></configuration></rtiBase>\n";
  std::string const external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE rtiBase [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
      "<rtiBase><configuration><param name=\"keepAlive\" val=\"&x;\"/></configuration></rtiBase>\n";
  std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", configWith("").substr(0, 60)},
      {"not xml", std::string("\x01\x02garbage", 9)},
      {"huge", configWith(std::string(DtAssistantConfig::theMaxFileSize, ' '))},
      {"entity expansion", bomb},
      {"external entity", external},
  };
  for (auto const& [name, content] : cases) {
    TempDir dir("steward-prefs");
    std::string file = dir.file("steward.xml", content);
    DtAssistantConfig config{QORRti::DtFilename(file.c_str())};
    EXPECT_TRUE(config.keepAlive()) << name << ": the default";
    EXPECT_EQ(config.logUpdateInterval(), 400u) << name;
    config.writeToFile();
    std::string text = QorTest::readFile(file);
    EXPECT_NE(text.find("name=\"version\" val=\"4.6.1\""), std::string::npos) << name;
    EXPECT_EQ(text.find("root:"), std::string::npos) << name << ": nothing outside the document is read";
    EXPECT_EQ(QorTest::readFile(file + ".bad"), content) << name << ": the unreadable file is kept aside";
  }
}

// The manager's signals as the router carries them.
class PrefsListener : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> heard;
 public slots:
  void keepAlive(bool v) { heard.push_back(std::string("keepAlive:") + (v ? "1" : "0")); }
  void any() { heard.push_back("any"); }
};

class PrefsDriver : public QObject {
  Q_OBJECT
 signals:
  void updateKeepAlive(bool);
  void save();

 public:
  void setKeepAlive(bool v) { Q_EMIT updateKeepAlive(v); }
  void saveNow() { Q_EMIT save(); }
};

TEST(PreferencesManager, InitializeAnnouncesNineteenValuesAndSettersOnlyChanges) {
  TempDir dir("steward-prefs");
  DtAssistantSignalRouter router;
  DtAssistantPreferencesInfoMgr prefs(nullptr, nullptr, router, QORRti::DtFilename(dir.path().c_str()));
  std::string file = dir.file("steward.xml");
  EXPECT_NE(QorTest::readFile(file).find("4.6.1"), std::string::npos) << "written during construction";

  PrefsListener listener;
  PrefsDriver driver;
  router.registerSlot(DtSigKeepAliveUpdated, &listener, SLOT(keepAlive(bool)));
  router.registerSignal(DtSigKeepAliveUpdated + DtSigPreferenceUpdateOffset, &driver, SIGNAL(updateKeepAlive(bool)));
  router.registerSignal(DtSigSavePreferences, &driver, SIGNAL(save()));
  std::vector<DtAssistantSignalId> announced;
  for (DtAssistantSignalId id = 0; id < 20; ++id)
    if (!router.signalMappings(id).signalEnds().empty()) announced.push_back(id);
  EXPECT_EQ(announced.size(), 19u);
  EXPECT_EQ(std::count(announced.begin(), announced.end(), 15u), 0);
  router.connectSignals();

  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (char const* signal :
       {SIGNAL(logUpdateIntervalUpdated(unsigned int)), SIGNAL(keepAliveUpdated(bool)),
        SIGNAL(sendForeignQueryUpdated(bool)), SIGNAL(latencyTestInteractionPeriodMsUpdated(unsigned int)),
        SIGNAL(latencyTestNumInteractionsUpdated(unsigned int)), SIGNAL(latencyTestPayloadBytesUpdated(unsigned int)),
        SIGNAL(displayPopupsAsNotificationsUpdated(bool)), SIGNAL(enableNotificationsUpdated(bool)),
        SIGNAL(lightweightMemorySecUpdated(unsigned int)), SIGNAL(defunctFederateRemovalTimeSecUpdated(float)),
        SIGNAL(assistantUpdateIntervalSecUpdated(unsigned int)),
        SIGNAL(lrcNetStatsUpdateIntervalSecUpdated(unsigned int)), SIGNAL(showDorazadStartupPromptUpdated(bool)),
        SIGNAL(acceptRemoteCommandsUpdated(bool)), SIGNAL(assistantPersistentUpdated(bool)),
        SIGNAL(warningTickIntervalUpdated(float)), SIGNAL(displayRemoteNotificationsUpdated(bool)),
        SIGNAL(displayFederationColorsUpdated(bool)), SIGNAL(federateIdentifierUpdated(unsigned int))})
    spies.push_back(std::make_unique<QSignalSpy>(&prefs, signal));
  prefs.initialize();
  for (std::size_t i = 0; i < spies.size(); ++i) EXPECT_EQ(spies[i]->count(), 1) << "signal " << i;
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"keepAlive:1"}));

  prefs.store().writeToFile();
  ASSERT_FALSE(prefs.store().isMarkedForUpdate());
  driver.setKeepAlive(true);
  EXPECT_EQ(listener.heard.size(), 1u) << "the same value announces nothing";
  EXPECT_FALSE(prefs.store().isMarkedForUpdate());
  driver.setKeepAlive(false);
  driver.setKeepAlive(false);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"keepAlive:1", "keepAlive:0"}));
  EXPECT_TRUE(prefs.store().isMarkedForUpdate());
  driver.saveNow();
  EXPECT_NE(QorTest::readFile(file).find("name=\"keepAlive\" val=\"0\""), std::string::npos);

  // The file round-trips: a new manager on it reads what was saved.
  DtAssistantSignalRouter router2;
  DtAssistantPreferencesInfoMgr again(nullptr, nullptr, router2, QORRti::DtFilename(dir.path().c_str()));
  EXPECT_FALSE(again.keepAlive());
  EXPECT_EQ(again.logUpdateInterval(), 400u);
  EXPECT_FALSE(again.isConfigFileVersionOld());
}

// A change is announced before it is stored: whoever reads the manager back during the signal still finds the old
// value, and the new one once the setter returned.
TEST(PreferencesManager, AReceiverOfAnUpdateReadsTheOldValueBack) {
  TempDir dir("steward-prefs-order");
  DtAssistantSignalRouter router;
  DtAssistantPreferencesInfoMgr prefs(nullptr, nullptr, router, QORRti::DtFilename(dir.path().c_str()));
  prefs.initialize();
  std::vector<std::string> readBack;
  QObject::connect(&prefs, &DtAssistantPreferencesInfoMgr::keepAliveUpdated, [&](bool announced) {
    readBack.push_back("keepAlive " + std::to_string(announced) + " " + std::to_string(prefs.keepAlive()));
  });
  QObject::connect(&prefs, &DtAssistantPreferencesInfoMgr::logUpdateIntervalUpdated, [&](unsigned int announced) {
    readBack.push_back("logUpdateInterval " + std::to_string(announced) + " " +
                       std::to_string(prefs.logUpdateInterval()));
  });
  QObject::connect(&prefs, &DtAssistantPreferencesInfoMgr::defunctFederateRemovalTimeSecUpdated, [&](float announced) {
    readBack.push_back("defunct " + std::to_string(announced) + " " +
                       std::to_string(prefs.defunctFederateRemovalTimeSec()));
  });
  QObject::connect(&prefs, &DtAssistantPreferencesInfoMgr::federateIdentifierUpdated, [&](unsigned int announced) {
    readBack.push_back("identifier " + std::to_string(announced) + " " + std::to_string(prefs.federateIdentifier()));
  });
  bool const keepAlive = !prefs.keepAlive();
  unsigned int const interval = prefs.logUpdateInterval() + 100;
  float const defunct = prefs.defunctFederateRemovalTimeSec() + 5.0f;
  unsigned int const oldIdentifier = prefs.federateIdentifier();
  unsigned int const identifier = oldIdentifier == 2 ? 1 : 2;
  prefs.setKeepAlive(keepAlive);
  prefs.setLogUpdateInterval(interval);
  prefs.setDefunctFederateRemovalTimeSec(defunct);
  prefs.setFederateIdentifier(identifier);
  auto pair = [](std::string const& name, auto announced, auto stored) {
    return name + " " + std::to_string(announced) + " " + std::to_string(stored);
  };
  EXPECT_EQ(readBack, (std::vector<std::string>{
                          pair("keepAlive", keepAlive, !keepAlive), pair("logUpdateInterval", interval, interval - 100),
                          pair("defunct", defunct, defunct - 5.0f), pair("identifier", identifier, oldIdentifier)}));
  EXPECT_EQ(prefs.keepAlive(), keepAlive);
  EXPECT_EQ(prefs.logUpdateInterval(), interval);
  EXPECT_EQ(prefs.defunctFederateRemovalTimeSec(), defunct);
  EXPECT_EQ(prefs.federateIdentifier(), identifier);
}

}  // namespace

#include "preferencesStoreTest.moc"
