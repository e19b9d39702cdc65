// The interaction manager of an HLA 1.3 federate joined through a real dorazad and hubrelay in a private network
// namespace, while the federation saves: a send that is not the RTI's own is refused unless the MOM lets it
// through, and passes again once the federation is saved. (The federate's own sendInteraction is refused by the
// ambassador before; the latency tests send through the manager itself.)
#include <QOR/qzutil/qzHashKey.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <RTI/Exception.h>
#include <memory>
#include <string>

#include "RTIexports13.h"
#include "ambImpBase.h"
#include "dorazadProcess.h"
#include "fedMgr.h"
#include "federation13.h"
#include "interactionMgr.h"
#include "pHandValSet.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "SaveSendFilter13";

// The refusal of a send of the class through the manager, "" when it is sent.
std::string sendRefusal(DtFederateMgr& fm, RTI::InteractionClassHandle signal) {
  DtPhvps::Map values;
  DtPhvps parameters(&values);
  try {
    fm.interMgr()->send(signal, parameters, nullptr, rti1516e::VariableLengthData("t", 1), 0, false);
  } catch (rti1516e::Exception const& e) {
    return QORRti::DtToString(e.what());
  }
  return "";
}

TEST(SaveSendFilter13, OnlyWhatTheMomAllowsIsSentDuringASave) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("savefilter13");
    daztest::Network net;
    net.port = 27606;
    net.group = "239.17.0.206";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n(setqb RTI_enableNameReservation 0)\n"
        "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_timeMgmt 0)\n(setq RTI_saveRestoreDirectory \"" + dir.path() +
            "\")\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    auto rti = joinedTo(theFederation, "Saver", federate);
    DtFederateMgr* fm = DtRtiPrivateDataImplementor(rti.get())->nakedFedMgr();
    ASSERT_NE(nullptr, fm);
    ASSERT_NE(nullptr, fm->momMgr());
    RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
    rti->publishInteractionClass(signal);
    EXPECT_EQ("", sendRefusal(*fm, signal));

    rti->requestFederationSave("s");
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("save s"); }, 20));
    std::string const refused = sendRefusal(*fm, signal);
    EXPECT_NE(std::string::npos,
              refused.find("Only MOM resignFederation, saveBegun, or saveComplete interaction allowed"))
        << refused;
    EXPECT_EQ(0u, refused.rfind("SaveInProgress", 0)) << refused;

    rti->federateSaveBegun();
    rti->federateSaveComplete();
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("saved"); }, 20));
    EXPECT_EQ("", sendRefusal(*fm, signal));
    rti->unpublishInteractionClass(signal);
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
