// The 1516-2000 ambassador's connection set-up as the federate's settings steer it.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "federation1516.h"
#include "privateNetns.h"

namespace {

using namespace fed1516;

// The 1516-2000 engine has no backwards-compatible FOM reading: a setting that asks for it is said to be
// turned off, and reads 0 in the parameters the connection is built with.
TEST(ConnectionSetup1516, FomBackwardsCompatibilityIsTurnedOffWithItsReason) {
  QOR_RUN_IN_PRIVATE_NETNS({
    CaptureNotify info(QORRti::DtInfo, 2);
    auto rti =
        ambassador(QorTest::steps::withoutDorazad(L"239.17.0.49", 27449) +
                   L" (setqb RTI_enableFomBackwardsCompatibility 1) (setqb RTI_dumpRid 1) (setqb RTI_notifyLevel 2)");
    std::string const text = info.text();
    EXPECT_NE(std::string::npos,
              text.find("Setting RTI_enableFomBackwardsCompatibility to zero.\nIt is not implemented in 1516.\n"))
        << text;
    std::string::size_type const shown = text.find("enableFomBackwardsCompatibility: ");
    ASSERT_NE(std::string::npos, shown) << text;
    EXPECT_EQ('0', text[text.find(": ", shown) + 2]) << text.substr(shown, 60);
  });
}

}  // namespace
