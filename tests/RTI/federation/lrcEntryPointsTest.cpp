// The free functions the 1516-2010 LRC exports for programs and federates: the version check, the read
// descriptors of a connected ambassador, the notify level setter, the version banner, the plug-in unit's
// flag and the federate manager's answer whether a federate is joined.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "exceptionText.h"
#include "fedMgr.h"
#include "qorRti.h"
#include "rtiPluginMgr.h"
#include "runInChild.h"

namespace {

// Local settings handed to connect as its third argument; a test appends its own setting to the
// end. The test of the read descriptors relies on RTI_useDorAzad being 0 here.
std::wstring const theLoopback =
    L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
    L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_IOPeriod 0.005)";

// The compiler's name is asked for at run time, so the expected text fits whichever compiler built
// the library. The closing newline counts, since one test compares the whole captured text.
std::string const theBanner = std::string("QOR RTI 4.6.1 HLA 1516-2010 (") + QORRti::DtCompiler() + ")\n";

}  // namespace

TEST(LrcEntryPoints, TheVersionCheckPassesThisVersionAndEndsTheProcessOnAnyOther) {
  EXPECT_NO_FATAL_FAILURE(checkVersion("4.6.1 HLA 1516-2010"));
  // Near misses of the accepted text: a bare prefix, another HLA generation, nothing at all and
  // one trailing space. The last shows that the whole string has to match, not just its beginning.
  for (char const* other : {"4.6.1", "4.6.1 HLA 1516-2000", "", "4.6.1 HLA 1516-2010 "}) {
    SCOPED_TRACE(other);
    // A mismatch ends the process that asks, so each call gets a child of its own. The child
    // returns 0 only if checkVersion comes back.
    QorTest::ChildResult const child = QorTest::runInChild([&] {
      checkVersion(other);
      return 0;
    });
    // Ending by a signal or with a nonzero exit code both count as a refusal; only a normal exit
    // with 0 fails.
    EXPECT_FALSE(child.exited && child.exitCode == 0) << "the process goes on";
    EXPECT_NE(std::string::npos, child.output.find("Version mismatch in the RTI Library")) << child.output;
  }
}

TEST(LrcEntryPoints, TheNotifyLevelSetterIgnoresTheAmbassador) {
  // The level is a global of the process that other tests see too, so the guard stands before the
  // first change.
  NotifyStateGuard restore;
  setRtiNotifyLevel(nullptr, 4);
  EXPECT_EQ(4, QORRti::DtNotifyLevel);
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  // A level different from the 4 set above, so that a call without effect could not pass on the
  // leftover value.
  setRtiNotifyLevel(ambassador.get(), 0);
  EXPECT_EQ(0, QORRti::DtNotifyLevel);
}

TEST(LrcEntryPoints, TheBannerNamesTheVersionWithOrWithoutTheHlaGeneration) {
  {
    CaptureNotify info(QORRti::DtInfo, 2);
    DtPrintAboutInfo();
    EXPECT_EQ(theBanner, info.text());
  }
  {
    CaptureNotify info(QORRti::DtInfo, 2);
    DtPrintAboutInfoWithoutHlaVersion();
    EXPECT_EQ(std::string("QOR RTI 4.6.1 (") + QORRti::DtCompiler() + ")\n", info.text());
  }
  CaptureNotify quiet(QORRti::DtInfo, 1);
  DtPrintAboutInfo();
  EXPECT_EQ("", quiet.text()) << "the information stream is silent below level 2";
}

TEST(LrcEntryPoints, EveryNewAmbassadorPrintsTheBanner) {
  // The capture has to be in place before the factory runs, because the banner is printed while
  // the ambassador is created.
  CaptureNotify info(QORRti::DtInfo, 2);
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  EXPECT_NE(std::string::npos, info.text().find(theBanner)) << info.text();
}

TEST(LrcEntryPoints, TheReadDescriptorsAreThoseOfTheConnectionsTheFederateHas) {
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  rti1516e::NullFederateAmbassador federate;
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  EXPECT_EQ(L"NotConnected  Connection manager has not been created.",
            whatOf([&] { DtReadFileDescriptor(ambassador.get()); }));
  EXPECT_EQ(-1, DtReadFileDescriptor(nullptr)) << "no ambassador of this library, no descriptor";
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + L" (setqb RTI_processingModel 0)");
  int const bestEffort = DtReadFileDescriptor(ambassador.get());
  ASSERT_GE(bestEffort, 0);
  int type = 0;
  socklen_t length = sizeof type;
  // Asking the kernel for the socket's type proves that the number is an open datagram socket and
  // not merely some non-negative value.
  ASSERT_EQ(0, ::getsockopt(bestEffort, SOL_SOCKET, SO_TYPE, &type, &length));
  EXPECT_EQ(SOCK_DGRAM, type) << "the best-effort connection's socket";
  EXPECT_EQ(bestEffort, DtReadFileDescriptor(ambassador.get(), rti1516e::BEST_EFFORT));
  EXPECT_EQ(bestEffort, RtReadFileDescriptor(ambassador.get()));
  EXPECT_EQ(-1, DtReadFileDescriptor(ambassador.get(), rti1516e::RELIABLE))
      << "without the dorazad there is no reliable connection";
  ambassador->disconnect();
}

TEST(LrcEntryPoints, WithoutTheMomEveryFederateCountsAsJoined) {
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  rti1516e::NullFederateAmbassador federate;
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + L" (setqb RTI_momServiceAvailable 0)");
  DtFederateMgr* manager = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation()->nakedFedMgr();
  ASSERT_NE(nullptr, manager);
  // No federation was joined, so none of these handles belongs to a member. They include zero, a
  // value beyond 16 bits (65537 = 65536 + 1) and the largest 32-bit one.
  for (unsigned long handle : {0ul, 1ul, 65537ul, 4294967295ul}) EXPECT_TRUE(manager->isJoinedFederate(handle));
  ambassador->disconnect();
}

TEST(LrcEntryPoints, TheMessageResponseFlagIsKeptForTheProcess) {
  // The flag outlives this test, so its value is kept here and put back at the end.
  bool const before = isNetMsgRsp();
  netMsgRsp(true);
  EXPECT_TRUE(isNetMsgRsp());
  // The bind calls run while the flag is true, so one that cleared it would show.
  DtBindMessage();
  DtBindCreator();
  EXPECT_TRUE(isNetMsgRsp()) << "the bind calls change nothing";
  netMsgRsp(false);
  EXPECT_FALSE(isNetMsgRsp());
  netMsgRsp(before);
}
