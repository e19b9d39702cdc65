#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "interactionClassInfo.h"
#include "objectModelTestUtil.h"

using omtest::RecordingSink;
using omtest::whatOf;

namespace {
struct Tree {
  explicit Tree(QORRti::DtFomType type = QORRti::DtFomType1516e)
      : root(type == QORRti::DtFomType13 ? "InteractionRoot" : "HLAinteractionRoot", nullptr, 0,
             QORRti::DtSharingPublishSubscribe, "", QORRti::DtReliable, QORRti::DtReceive) {
    root.setFomType(type);
    root.addParam("base", "", false);
    fire.reset(new DtInteractionClassInfo(
        type == QORRti::DtFomType13 ? "InteractionRoot.Fire" : "HLAinteractionRoot.Fire", &root, 1,
        QORRti::DtSharingPublishSubscribe, "", QORRti::DtReliable, QORRti::DtReceive));
  }
  DtInteractionClassInfo root;
  std::unique_ptr<DtInteractionClassInfo> fire;
};
}  // namespace

TEST(InteractionClassInfo, ParametersInheritedFirstThenSortedOrInArrivalOrder) {
  Tree t;
  t.fire->addParam("zeta", "", true);
  t.fire->addParam("alpha", "", true);
  t.fire->addParam("mid", "", false);
  std::vector<std::string> names;
  for (DtParamInfo const& p : t.fire->params()) names.push_back(p.name().c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"base", "alpha", "zeta", "mid"}));
  EXPECT_EQ(t.fire->paramHandle("zeta"), 2u);
  EXPECT_EQ(whatOf<rti1516e::RTIinternalError>([&] { t.fire->addParam("base", "", true); }),
            L"RTIinternalError  two parameters with the same name\n");
  EXPECT_EQ(whatOf<rti1516e::InteractionParameterNotDefined>([&] { t.fire->paramName(9); }),
            L"InteractionParameterNotDefined  ");
  EXPECT_EQ(whatOf<rti1516e::NameNotFound>([&] { t.fire->paramHandle("none"); }),
            L"NameNotFound  ");
  for (int i = 4; i < DtInteractionClassInfo::theMaxParams; ++i)
    t.fire->addParam(("p" + std::to_string(i)).c_str(), "", false);
  EXPECT_EQ(t.fire->numParameters(), 300u);
  EXPECT_EQ(whatOf<rti1516e::RTIinternalError>([&] { t.fire->addParam("extra", "", false); }),
            L"RTIinternalError  Attempted to add more than theMaxParams parameters to interaction.\n");
}

TEST(InteractionClassInfo, NamesOfBothRootSpellings) {
  Tree ieee, hla13(QORRti::DtFomType13);
  EXPECT_TRUE(ieee.fire->isName("InteractionRoot.Fire"));
  EXPECT_TRUE(ieee.fire->isName("Fire"));
  EXPECT_TRUE(hla13.fire->isName("HLAinteractionRoot.Fire"));
  EXPECT_TRUE(hla13.fire->isName("interactionroot.fire"));
  EXPECT_FALSE(ieee.fire->isName("fire"));
  EXPECT_TRUE(ieee.fire->sameAncestry(*hla13.fire));
  EXPECT_FALSE(ieee.fire->sameAncestry(ieee.root));
}

TEST(InteractionClassInfo, EqualityIgnoresParameterOrderButNotTransport) {
  Tree a, b;
  a.fire->addParam("x", "", true);
  a.fire->addParam("y", "", true);
  b.fire->addParam("y", "", false);
  b.fire->addParam("x", "", false);
  EXPECT_TRUE(*a.fire == *b.fire);
  b.fire->setTransport(QORRti::DtBestEffort);
  EXPECT_TRUE(*a.fire != *b.fire);
}

TEST(InteractionClassInfo, RelevanceFollowsActiveSubscribersDownTheTree) {
  Tree t;
  RecordingSink sink;
  t.fire->publish(&sink);
  t.fire->remoteSubscribe(3, &sink);
  t.fire->remoteSubscribe(4, &sink);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"startInters 1"}));
  t.fire->remoteUnsubscribe(3, &sink, false);
  t.fire->remoteUnsubscribe(4, &sink, false);
  EXPECT_EQ(sink.lines.back(), "stopInters 1");
  EXPECT_FALSE(t.fire->relevant());
  t.fire->remotePassiveSubscribe(5, &sink);
  EXPECT_FALSE(t.fire->relevant());
  t.root.remoteSubscribe(6, &sink);
  EXPECT_TRUE(t.fire->relevant());
  CaptureNotify warn(QORRti::DtWarn, 1);
  t.root.remotePassiveSubscribe(6, &sink);
  EXPECT_NE(warn.text().find("Attempted RemotePassive subscribe for federate that is already subscribed!"),
            std::string::npos);
}

TEST(InteractionClassInfo, SmartForwardingDestinations) {
  unsigned int saved = DtClassRouting::maxDestinations();
  DtClassRouting::setMaxDestinations(16);
  DtClassRouting::setSmartForwardingEnabled(true);
  {
    Tree t;
    RecordingSink sink;
    t.root.remoteSubscribe(2, &sink);
    t.fire->remoteSubscribe(5, 77, &sink);
    DtBitMask d = t.fire->getDestinations(true);
    EXPECT_TRUE(d.getBit(2));
    EXPECT_TRUE(d.getBit(5));
    EXPECT_EQ(d.numSet(), 2u);
    t.fire->publish(&sink);  // forced to all until the forwarding delay passes
    DtBitMask forced = t.fire->getDestinations(false);
    for (unsigned int bit = 0; bit < 16; ++bit) EXPECT_TRUE(forced.getBit(bit)) << bit;
    t.fire->forceDestinations(DtBitMask(16), 0.0);
    EXPECT_EQ(t.fire->getDestinations(false).numSet(), 1u);
    EXPECT_TRUE(t.fire->remoteFederateIsSubscribedWithRegion(5, 77));
    t.fire->remoteUnsubscribeRegion(5, 77, &sink);
    EXPECT_EQ(t.fire->getDestinations(false).numSet(), 0u);
  }
  DtClassRouting::setSmartForwardingEnabled(false);
  DtClassRouting::setMaxDestinations(saved);
}
