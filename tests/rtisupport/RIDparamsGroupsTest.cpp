/*
 * Checks operations that act on many settings of a DtRIDParameters set together: forcing and
 * reverting compliance, the preconfigured sets and the process-wide overrides, and also the
 * creation of the log directory. Compliance values are saved, forced and then reverted, in that
 * order, while preconfigured sets are looked up by name and copied before being changed.
 */
#include <QOR/rtisupport/RIDparams.h>
#include <sys/stat.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {
class RidGroupsTest : public RidEnvFixture {};
}  // namespace

TEST_F(RidGroupsTest, ForcingComplianceAndReverting) {
  DtRIDParameters rid;
  EXPECT_FALSE(rid.isFullyCompliant());
  // The entry that is no parameter is there so that the count shows whether the call replaces the
  // old content of the map.
  std::map<DtString, int> compliant{{DtString("junk"), 3}};
  rid.fullyCompliantParameters(compliant);
  EXPECT_EQ(compliant.size(), 25u);
  EXPECT_FALSE(rid.requiredComplianceParameter(DtString("RTI_tcpPort")));
  // A setting of 0 is ambiguous: it is returned for a parameter that compliance does not cover,
  // and it is also the required value of RTI_extend13and1516interop. Ask
  // requiredComplianceParameter first.
  EXPECT_EQ(rid.compliantSettingForParameter(DtString("RTI_tcpPort")), 0);
  EXPECT_TRUE(rid.requiredComplianceParameter(DtString("RTI_extend13and1516interop")));
  EXPECT_EQ(rid.compliantSettingForParameter(DtString("RTI_extend13and1516interop")), 0);

  DtRIDParameters before(rid);
  // Saving has to come before forcing, or the revert would bring back the forced values.
  rid.saveOriginalCompliantSettings();
  rid.forceParametersToCompliance();
  EXPECT_TRUE(rid.isFullyCompliant());
  EXPECT_EQ(rid.forceFullCompliance(), 1);
  EXPECT_TRUE(rid.useDorAzad());
  // One setting moved off its required value is enough to end compliance.
  rid.setTimeMgmt(0);
  EXPECT_FALSE(rid.isFullyCompliant());
  rid.revertComplianceParametersToOriginalSettings();
  EXPECT_EQ(rid.forceFullCompliance(), 1);
  // The revert undoes everything except RTI_forceFullCompliance, which stays 1, so it is the one
  // name listed, with its trailing space.
  EXPECT_STREQ(before.compareRIDParameters(&rid).c_str(), "RTI_forceFullCompliance ");

  DtRIDParameters zero;
  // Nothing was saved in this set before the revert, and these settings then read as 0 and false.
  zero.revertComplianceParametersToOriginalSettings();
  EXPECT_EQ(zero.timeMgmt(), 0);
  EXPECT_EQ(zero.nextEventRequestAndRetractServiceEnabled(), false);
}

TEST_F(RidGroupsTest, ComplianceFromTheRidFile) {
  DtRIDParameters rid{DtString("(setqb RTI_forceFullCompliance 1)")};
  EXPECT_TRUE(rid.isFullyCompliant());
}

TEST_F(RidGroupsTest, PreconfiguredSets) {
  auto& table = DtRIDParameters::preconfiguredRids();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_STREQ(table.begin()->first.c_str(), "High Entity Count");
  NotifyCapture info(QORRti::DtInfo, 2);
  DtRIDParameters const* high = DtRIDParameters::preconfiguredRid(DtString("High Entity Count"));
  ASSERT_NE(high, nullptr);
  EXPECT_NE(info.text().find("Loading Preconfigured RTI Settings: High Entity Count\n"), std::string::npos);
  EXPECT_EQ(high->processingModel(), DtRIDParameters::DtAsynchronousProcessMessage);
  EXPECT_EQ(high->tcpBufferSize(), 2000000);
  EXPECT_EQ(high->tcpPacketBundlingSize(), 100000);
  EXPECT_EQ(high->reuseReleasedObjectHandles(), 1);
  EXPECT_EQ(high->dataDistMgmt(), 0);
  EXPECT_EQ(high->sendDiscoveredClass(), 0);
  EXPECT_FALSE(high->enableNetworkTesting());
  EXPECT_FALSE(high->enableBestEffortSendRetry());
  EXPECT_EQ(high->tcpPort(), 4000);
  EXPECT_TRUE(high->isPreconfiguredRid());
  DtRIDParameters copy(*high);
  EXPECT_STREQ(copy.getRidConfigurationName().c_str(), "High Entity Count");
  EXPECT_TRUE(copy.isPreconfiguredRid());
  // Forcing leaves the values of a preconfigured set alone, even in a copy, so the copy does not
  // become compliant.
  copy.forceParametersToCompliance();
  EXPECT_EQ(copy.dataDistMgmt(), 0);
  EXPECT_EQ(copy.reuseReleasedObjectHandles(), 1);
  EXPECT_FALSE(copy.isFullyCompliant());

  DtRIDParameters const* logging = DtRIDParameters::preconfiguredRid(DtString("Standard (with Logging)"));
  ASSERT_NE(logging, nullptr);
  EXPECT_EQ(logging->notifyLevel(), 4);
  EXPECT_STREQ(logging->logFileName().c_str(), "qorRti.log");
  EXPECT_EQ(logging->detachNotifyLevelFromStdOut(), 2);
  // Names are matched by case, and an unknown one gives null. Repeated lookups return the same
  // object.
  EXPECT_EQ(DtRIDParameters::preconfiguredRid(DtString("standard")), nullptr);
  EXPECT_EQ(DtRIDParameters::preconfiguredRid(DtString("Standard")),
            DtRIDParameters::preconfiguredRid(DtString("Standard")));
}

// The first value given for a name wins, so the port is 4555 and not 4666.
// RTI_maxObjectsPerFederate is refused with a warning, and "true" does not switch on
// RTI_useDorAzad. The default-constructed set keeps port 4000. The exit code carries the verdict
// out of the child.
TEST_F(RidGroupsTest, OverridesApplyToTheAmbassadorSetOnly) {
  // The override table is process-wide and only grows, so this runs in a child process.
  EXPECT_EXIT(
      {
        DtOverrideRidParameters({{"RTI_tcpPort", "4555"},
                                 {"RTI_addressDelay", "2.5"},
                                 {"RTI_logFileName", "o.log"},
                                 {"RTI_maxObjectsPerFederate", "7"},
                                 {"RTI_useDorAzad", "true"}});
        DtRIDParameters::overrideRidParameters({{"RTI_tcpPort", "4666"}});
        NotifyCapture warn(QORRti::DtWarn, 1);
        DtRIDParameters lrc(1, nullptr, false);
        DtRIDParameters plain;
        bool ok = lrc.tcpPort() == 4555 && lrc.addressDelay() == 2.5f && lrc.logFileName() == "o.log" &&
                  lrc.maxObjectsPerFederate() == 8388607 && !lrc.useDorAzad() && plain.tcpPort() == 4000 &&
                  warn.text().find(
                      "Error overriding RID parameter RTI_maxObjectsPerFederate with value 7. "
                      "Unrecognized parameter.\n") != std::string::npos;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RidGroupsTest, LogDirectoryIsCreated) {
  std::string dir = path("a/b");
  DtRIDParameters rid;
  rid.setLogFileDirectoryName(dir.c_str());
  rid.makeLogDirectory();
  struct stat info {};
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // Calling again with the directory in place must do no harm.
  rid.makeLogDirectory();
}
