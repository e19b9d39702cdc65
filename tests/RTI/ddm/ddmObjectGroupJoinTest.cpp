// The channel groups the DDM managers join through the connection manager: a join that the system refuses
// (each socket may hold only so many memberships) is reported, not silently lost.
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "connectMgr.h"
#include "objectModelTestUtil.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

char const* const theLimitFile = "/proc/sys/net/ipv4/igmp_max_memberships";

// The namespace's limit, lowered to 2 where it may be written.
int membershipLimit() {
  {
    std::ofstream out(theLimitFile);
    if (out << "2\n" << std::flush) return 2;
  }
  std::ifstream in(theLimitFile);
  int limit = -1;
  in >> limit;
  return limit;
}

std::string groupName(int i) { return "239.20.0." + std::to_string(i + 1); }

}  // namespace

TEST(DdmChannelGroups, AJoinBeyondTheSystemsLimitIsReportedWithTheGroupAndTheLimit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const limit = membershipLimit();
    ASSERT_GT(limit, 0) << "cannot read " << theLimitFile;
    ASSERT_LE(limit, 64) << "the namespace's membership limit is too high to reach in a test";
    QorTest::TempDir dir;
    std::unique_ptr<DtRIDParameters> const params = omtest::standaloneRid(dir);
    DtConnectionMgr connection(params.get(), true, nullptr);
    ASSERT_EQ(0, connection.init(params.get()));
    QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
    CaptureNotify warn(QORRti::DtWarn, 1);
    for (int i = 0; i < limit; ++i) connection.listenToMulticastGroup(QORRti::DtInetAddr(groupName(i).c_str()), any);
    EXPECT_EQ(std::string::npos, warn.text().find("could not join")) << warn.text();

    connection.listenToMulticastGroup(QORRti::DtInetAddr(groupName(limit).c_str()), any);
    std::string const text = warn.text();
    EXPECT_NE(std::string::npos, text.find("could not join multicast group " + groupName(limit) + " ")) << text;
    EXPECT_NE(std::string::npos, text.find("will not be received")) << text;
    EXPECT_NE(std::string::npos, text.find("igmp_max_memberships")) << text;

    // The refused group stays paired with its drop, and a group left makes room for it.
    connection.dropMulticastGroup(QORRti::DtInetAddr(groupName(limit).c_str()), any);
    connection.dropMulticastGroup(QORRti::DtInetAddr(groupName(0).c_str()), any);
    CaptureNotify again(QORRti::DtWarn, 1);
    connection.listenToMulticastGroup(QORRti::DtInetAddr(groupName(limit).c_str()), any);
    EXPECT_EQ(std::string::npos, again.text().find("could not join")) << again.text();
  });
}
