#include <QOR/rtisupport/bitMask.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "captureNotify.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "subRegSet.h"

using omtest::RecordingSink;
using omtest::whatOf;
using QORRti::DtString;

namespace {
using omtest::members;
using omtest::setOf;

class FakeRegionSet : public DtSubRegionSet {
 public:
  FakeRegionSet(unsigned long handle, bool dims) : myHandle(handle), myDims(dims) {}
  bool hasDimensions() const override { return myDims; }
  unsigned long regionSetHandle() const override { return myHandle; }

 private:
  unsigned long myHandle;
  bool myDims;
};

// A root with the privilege to delete and a subclass with the attributes named, in a 1516-2010 FOM.
struct Tree {
  explicit Tree(std::vector<char const*> const& names, QORRti::DtFomType type = QORRti::DtFomType1516e)
      : root(type == QORRti::DtFomType13 ? "ObjectRoot" : "HLAobjectRoot", nullptr, 0,
             QORRti::DtSharingPublishSubscribe, "") {
    root.setFomType(type);
    add(root, DtAttrInfo::privilegeToDeleteName(type).c_str(), true);
    sub.reset(new DtObjectClassInfo(type == QORRti::DtFomType13 ? "ObjectRoot.Car" : "HLAobjectRoot.Car", &root, 1,
                                    QORRti::DtSharingPublishSubscribe, ""));
    for (char const* n : names) add(*sub, n, true);
  }
  static DtAttrInfo* add(DtObjectClassInfo& c, char const* name, bool sorted) {
    return c.addAttr(name, QORRti::DtReliable, QORRti::DtReceive, QORRti::DtSharingPublishSubscribe,
                     QORRti::DtFomUpdateNA, "", QORRti::DtOwnershipNoTransfer, "", sorted);
  }
  DtObjectClassInfo root;
  std::unique_ptr<DtObjectClassInfo> sub;
};
}  // namespace

TEST(AttrInfo, PrivilegeToDeleteNamesFollowTheFomType) {
  DtAttrInfo hla13("x", 0), ieee("x", 0), other("HLAprivilegeToDeleteObject", 1);
  hla13.setFomType(QORRti::DtFomType13);
  ieee.setFomType(QORRti::DtFomType1516e);
  other.setFomType(QORRti::DtFomType1516e);
  EXPECT_TRUE(hla13.isName("PRIVILEGETODELETE"));
  EXPECT_TRUE(hla13.isName("privilegetodeleteobject"));
  EXPECT_FALSE(hla13.isName("x"));  // handle 0 answers only to the privilege names
  EXPECT_TRUE(ieee.isName("HLAprivilegeToDeleteObject"));
  EXPECT_FALSE(ieee.isName("HLAprivilegetodeleteobject"));
  EXPECT_TRUE(other.isName("HLAprivilegeToDeleteObject"));
  EXPECT_FALSE(other.isName("hlaprivilegetodeleteobject"));
  EXPECT_EQ(DtAttrInfo::privilegeToDeleteName(QORRti::DtFomType13), "privilegeToDeleteObject");
}

TEST(AttrInfo, CopiesLeaveRegionStateAndRateNameBehind) {
  FakeRegionSet regions(4, true);
  DtAttrInfo a("speed", 3);
  a.setSubRegionSet(&regions);
  a.addRemoteSubscriptionWithRegion(5, 10);
  a.addRemoteSubscriptionWithRegion(5, 11);
  EXPECT_EQ(a.remoteRegionSubscription(5), 10u);
  a.addRemoteSubscription(8);
  a.setSubscribedRate(2.5f, "fast");
  DtAttrInfo copy(a);
  EXPECT_EQ(copy.subRegionSet(), nullptr);
  EXPECT_FALSE(copy.remoteFederateIsSubscribedWithRegion(5));
  EXPECT_TRUE(copy.subscribedRateName().isEmpty());
  EXPECT_TRUE(copy.remoteFederateIsSubscribed(8));
  EXPECT_EQ(copy.subscribedRate(), 2.5f);
  DtAttrInfo passive("p", 1);
  passive.setPasRegionSet(&regions);
  EXPECT_TRUE(passive.subscribed());
}

TEST(AttrInfo, SameDimensionsIsASubsetTest) {
  DtAttrInfo none, one, two;
  one.addDimension(1);
  two.addDimension(1);
  two.addDimension(2);
  EXPECT_TRUE(none.sameDimensions(two));
  EXPECT_TRUE(one.sameDimensions(two));
  EXPECT_FALSE(two.sameDimensions(one));
}

TEST(ObjectClassInfo, InheritedAttributesKeepTheirHandlesAndOwnOnesSortAfterThem) {
  Tree t({"c", "a"});
  DtAttrInfo* b = Tree::add(*t.sub, "b", true);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(t.sub->numAttributes(), 4u);
  EXPECT_EQ(t.sub->attrName(0), "HLAprivilegeToDeleteObject");
  EXPECT_EQ(t.sub->attrHandle("a"), 1u);
  EXPECT_EQ(t.sub->attrHandle("b"), 2u);
  EXPECT_EQ(t.sub->attrHandle("c"), 3u);
  EXPECT_EQ(t.sub->allAttrs().size(), 4u);
  EXPECT_EQ(t.sub->inheritedAttrCount(), 1);
  EXPECT_EQ(t.root.subclasses().size(), 1u);
  EXPECT_EQ(whatOf<rti1516e::NameNotFound>([&] { t.sub->attrHandle("zz"); }), L"NameNotFound  ");
  EXPECT_EQ(whatOf<rti1516e::AttributeNotDefined>([&] { t.sub->attrName(4); }), L"AttributeNotDefined  ");
  EXPECT_EQ(whatOf<rti1516e::RTIinternalError>([&] { Tree::add(*t.sub, "b", true); }),
            L"RTIinternalError  two attributes with the same name\n");
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_EQ(t.sub->addAttrSorted("a", QORRti::DtReliable, QORRti::DtReceive, QORRti::DtSharingPublishSubscribe,
                                 QORRti::DtFomUpdateNA, "", QORRti::DtOwnershipNoTransfer, ""),
            nullptr);
  EXPECT_EQ(verbose.text(), "Warning: attempted to add duplicate attribute a to object class HLAobjectRoot.Car\n");
}

TEST(ObjectClassInfo, ThreeHundredTwentyAttributesAndNoMore) {
  Tree t({});
  for (int i = 1; i < DtObjectClassInfo::theMaxAttrs; ++i) {
    ASSERT_NE(Tree::add(*t.sub, ("a" + std::to_string(1000 + i)).c_str(), false), nullptr) << i;
  }
  EXPECT_EQ(t.sub->numAttributes(), 320u);
  EXPECT_EQ(t.sub->attrHandle("a1319"), 319u);
  EXPECT_EQ(t.sub->attrHandle("HLAprivilegeToDeleteObject"), 0u);
  EXPECT_EQ(t.sub->attrByName("a1320"), nullptr);
  EXPECT_EQ(whatOf<rti1516e::RTIinternalError>([&] { Tree::add(*t.sub, "overflow", false); }),
            L"RTIinternalError  Attempted to add more than theMaxAttrs attributes to object.\n");
  EXPECT_EQ(t.sub->numAttributes(), 320u);
  EXPECT_EQ(t.sub->allAttrs().getHandle(319), 319u);
}

TEST(ObjectClassInfo, NamesAnswerWithOrWithoutEitherRoot) {
  Tree ieee({});
  EXPECT_TRUE(ieee.sub->isName("Car"));
  EXPECT_TRUE(ieee.sub->isName("ObjectRoot.Car"));
  EXPECT_TRUE(ieee.sub->isName("HLAobjectRoot.Car"));
  EXPECT_FALSE(ieee.sub->isName("car"));
  EXPECT_TRUE(ieee.root.isName("ObjectRoot"));
  Tree hla13({}, QORRti::DtFomType13);
  EXPECT_TRUE(hla13.sub->isName("HLAobjectRoot.Car"));
  EXPECT_TRUE(hla13.sub->isName("car"));
  EXPECT_TRUE(hla13.sub->isName("objectroot.car"));
  EXPECT_TRUE(hla13.sub->isOfClass(0));
  EXPECT_FALSE(hla13.root.isOfClass(1));
}

TEST(ObjectClassInfo, PrivilegeToDeleteFollowsPublication) {
  Tree t({"a", "b"});
  RecordingSink sink;
  t.sub->publish(setOf({2}), &sink, false, false);
  EXPECT_EQ(members(t.sub->publishedAttrs()), (std::vector<unsigned long>{0, 2}));
  t.sub->unpublishAttributes(setOf({2}), false, &sink);
  EXPECT_TRUE(t.sub->publishedAttrs().isEmpty());
  EXPECT_FALSE(t.sub->published());

  t.sub->publish(setOf({0, 2}), &sink, false, false);
  t.sub->unpublishAttributes(setOf({0}), false, &sink);
  EXPECT_EQ(members(t.sub->publishedAttrs()), (std::vector<unsigned long>{2}));
  t.sub->publish(setOf({1}), &sink, false, false);
  EXPECT_EQ(members(t.sub->publishedAttrs()), (std::vector<unsigned long>{1, 2}));
  t.sub->unpublishAttributes(setOf({1, 2}), false, &sink);
  t.sub->publish(setOf({1}), &sink, false, false);
  EXPECT_EQ(members(t.sub->publishedAttrs()), (std::vector<unsigned long>{0, 1}));
}

TEST(ObjectClassInfo, UndefinedHandlesAreRefusedBeforeAnythingChanges) {
  Tree t({"a"});
  RecordingSink sink;
  EXPECT_EQ(whatOf<rti1516e::AttributeNotDefined>([&] {
              t.sub->publish(setOf({0, 7}), &sink, false, false);
            }),
            L"AttributeNotDefined  ");
  EXPECT_FALSE(t.sub->published());
  std::set<rti1516e::AttributeHandle> far{rti1516e::makeAttributeHandle(1), rti1516e::makeAttributeHandle(70000)};
  EXPECT_EQ(whatOf<rti1516e::AttributeNotDefined>([&] { t.sub->subscribe(DtAttributeHandleSet(far), false, false); }),
            L"AttributeNotDefined  ");
  EXPECT_FALSE(t.sub->subscribed());
}

TEST(ObjectClassInfo, PublicationForcesAllDestinationsUnlessRoutingToAll) {
  Tree t({"a"});
  RecordingSink sink;
  DtBitMask mask(8);
  EXPECT_FALSE(t.sub->getForcedDestinations(mask));
  t.sub->publish(setOf({1}), &sink, false, false);
  ASSERT_TRUE(t.sub->getForcedDestinations(mask));
  EXPECT_EQ(mask.numSet(), DtClassRouting::maxDestinations());
  t.sub->setForcedDestinations(DtBitMask(4), 0.0);
  EXPECT_FALSE(t.sub->getForcedDestinations(mask));  // expired at once, and gone
  EXPECT_FALSE(t.sub->getForcedDestinations(mask));
  t.sub->setForcedDestinations(DtBitMask(4), -1.0);
  EXPECT_TRUE(t.sub->getForcedDestinations(mask));
  Tree routed({"a"});
  sink.level = 1;
  sink.routeToAll = true;
  routed.sub->publish(setOf({1}), &sink, false, false);
  EXPECT_FALSE(routed.sub->getForcedDestinations(mask));
}

TEST(ObjectClassInfo, ActiveAndPassiveSubscriptions) {
  Tree t({"a", "b", "c"});
  t.sub->subscribe(setOf({1, 2}), false, false);
  t.sub->subscribe(setOf({3}), true, false);
  EXPECT_TRUE(t.sub->isPassive());
  EXPECT_EQ(members(t.sub->subscribedActiveAttrs()), (std::vector<unsigned long>{1, 2}));
  EXPECT_EQ(members(t.sub->subscribedPassiveAttrs()), (std::vector<unsigned long>{3}));
  EXPECT_EQ(members(t.sub->subscribedAttrs(0)), (std::vector<unsigned long>{1, 2, 3}));
  t.sub->unsubscribeAttributes(setOf({2, 3}));
  EXPECT_EQ(members(t.sub->subscribedAttrs()), (std::vector<unsigned long>{1}));
  EXPECT_TRUE(t.sub->subscribedPassiveAttrs().isEmpty());
  EXPECT_TRUE(t.sub->isActiveSubscribed(1, 0));
  t.sub->unsubscribeClass();
  EXPECT_FALSE(t.sub->subscribed());
  EXPECT_FALSE(t.sub->attrByHandle(1)->subscribed());
}

TEST(ObjectClassInfo, RemoteSubscriptionsDriveRelevanceAndRegistration) {
  Tree t({"a", "b", "c"});
  RecordingSink sink;
  t.sub->publish(setOf({1}), &sink, false, false);
  sink.lines.clear();
  t.sub->remoteSubscribe(DtAttributeHandleSet(0), 9, false, &sink);
  EXPECT_TRUE(sink.lines.empty());
  t.sub->remoteSubscribe(setOf({1, 2}), 9, false, &sink);
  // The subscription posts the registration for a new subscriber of a published attribute, and the relevance
  // that starts posts it again with the start advisory; the object manager keeps one per class.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"register 1 9", "register 1 9", "startReg 1"}));
  EXPECT_TRUE(t.sub->relevant(1));
  t.sub->remoteSubscribe(setOf({2, 3}), 9, true, &sink);
  EXPECT_EQ(members(*t.sub->remoteSubscription(9)), (std::vector<unsigned long>{2, 3}));
  EXPECT_FALSE(t.sub->attrByHandle(1)->remoteFederateIsSubscribed(9));
  EXPECT_TRUE(t.sub->attrByHandle(3)->remoteFederateIsSubscribed(9));
  EXPECT_FALSE(t.sub->relevant(1));
  EXPECT_EQ(sink.lines.back(), "stopReg 1");
  // A passive subscription drops the active one of the same attributes.
  t.sub->remotePassiveSubscribe(setOf({2}), 9, false, &sink);
  EXPECT_EQ(members(*t.sub->remoteSubscription(9)), (std::vector<unsigned long>{3}));
  t.sub->removeSubscriptions(9, &sink, false);
  EXPECT_EQ(t.sub->remoteSubscription(9), nullptr);
  EXPECT_FALSE(t.sub->attrByHandle(3)->remoteFederateIsSubscribed(9));
}

TEST(ObjectClassInfo, BaseClassSubscriptionMakesSubclassesRelevant) {
  Tree t({"a"});
  RecordingSink sink;
  t.root.remoteSubscribe(setOf({0}), 4, false, &sink);
  EXPECT_TRUE(t.root.relevant(0));
  EXPECT_TRUE(t.sub->relevant(0));
  EXPECT_FALSE(t.sub->relevant(1));
}

TEST(ObjectClassInfo, RegionSubscriptionsAndMatchingLists) {
  Tree t({"a", "b"});
  FakeRegionSet flat(7, false), spatial(8, true);
  t.sub->subscribeByRegion(flat, setOf({1}), true);
  EXPECT_TRUE(t.sub->subscribedAttrs(0).isEmpty());
  t.sub->collectSubscribedAttributes();
  EXPECT_EQ(members(t.sub->subscribedAttrs(0)), (std::vector<unsigned long>{1}));
  t.sub->subscribeByRegion(spatial, setOf({2}), true);
  EXPECT_EQ(members(t.sub->subscribedAttrs(0)), (std::vector<unsigned long>{1, 2}));
  EXPECT_EQ(t.sub->subscribedWithRegions(), 2u);
  t.sub->unsubscribeByRegion(7, setOf({1}));
  EXPECT_EQ(t.sub->getSubscribeByRegion(7), nullptr);
  EXPECT_EQ(members(t.sub->subscribedAttrs(0)), (std::vector<unsigned long>{2}));

  t.sub->addMatchingPub(30, setOf({1, 2}));
  t.sub->moveToOverlapPub(30, setOf({1}));
  EXPECT_EQ(members(t.sub->subscribedAttrs(30)), (std::vector<unsigned long>{1}));
  EXPECT_TRUE(t.sub->subscribeOverlaps(30));
  t.sub->moveToOverlapPub(30, setOf({2}));
  EXPECT_EQ(members(t.sub->subscribedAttrs(30)), (std::vector<unsigned long>{1, 2}));
  t.sub->moveToMatchingPub(30, setOf({1, 2}));
  EXPECT_FALSE(t.sub->subscribeOverlaps(30));
  EXPECT_EQ(&t.sub->subscribedAttrs(31), &DtObjectClassInfo::theEmptySet);

  // A passive region set without dimensions hides the attribute from the receive test.
  t.sub->subscribe(setOf({1}), false, false);
  EXPECT_TRUE(t.sub->isSubscribed(1, 0));
  t.sub->attrByHandle(1)->setPasRegionSet(&flat);
  EXPECT_FALSE(t.sub->isSubscribed(1, 0));
}

TEST(ObjectClassInfo, RemoteRegionSubscriptionsPostRegistrationAndStartAdvisory) {
  Tree t({"a"});
  RecordingSink sink;
  t.sub->publish(setOf({1}), &sink, false, false);
  sink.lines.clear();
  t.sub->remoteSubscribeWithRegion(setOf({1}), 5, 40, &sink);
  EXPECT_EQ(t.sub->remoteRegionSubscription(5, 1), 40u);
  EXPECT_EQ(t.sub->remoteRegionSubscription(5, 9), 0u);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"register 1 5", "register 1 5", "startReg 1"}));
  t.sub->remoteSubscribeWithRegion(setOf({1}), 5, 0, &sink);
  EXPECT_FALSE(t.sub->relevant(1));
}

TEST(ObjectClassInfo, RatesDestinationsAndTallies) {
  Tree t({"a", "b"});
  t.sub->attrByHandle(1)->setSubscribedRate(5.0f, "r1");
  t.sub->attrByHandle(2)->setSubscribedRate(5.0f, "r2");
  EXPECT_EQ(t.sub->maxSubscribedRateName(), "r1");
  EXPECT_EQ(t.sub->maxSubscribedRate(), 5.0f);
  t.root.setSubscribedRate(2.0f, "slow", true);
  EXPECT_EQ(t.sub->maxSubscribedRateName(), "slow");

  QORRti::DtInetAddr any(QORRti::DtInetUtils::DtInetAddrIPv4), mine("229.1.1.1"), theirs("229.2.2.2");
  t.sub->setDestination(mine, any, false, any, any);
  t.root.setDestination(theirs, any, true, any, any);
  EXPECT_EQ(t.root.destinationAddress(), theirs);
  EXPECT_EQ(t.sub->destinationAddress(), mine);

  t.sub->incrementReflectTally(1, 4);
  t.sub->incrementSentAttributesTally(0, 3);
  EXPECT_EQ(t.sub->reflectTally(1), 1u);
  EXPECT_EQ(t.sub->reflectAttributesTally(1), 4u);
  EXPECT_EQ(t.sub->sentAttributesTally(0), 3u);
  EXPECT_EQ(t.sub->sentAttributesTally(1), 0u);
}

TEST(ObjectClassInfo, ComparisonAndCopies) {
  Tree one({"a", "b"}), two({"a", "b"}), other({"a", "c"});
  EXPECT_TRUE(*one.sub == *two.sub);
  EXPECT_TRUE(*one.sub != *other.sub);
  EXPECT_TRUE(one.sub->sameAncestry(*two.sub));
  EXPECT_FALSE(one.sub->sameAncestry(one.root));
  Tree hla13({}, QORRti::DtFomType13);
  EXPECT_TRUE(hla13.sub->sameAncestry(*one.sub));
  EXPECT_TRUE(one.root.isScaffolding());  // the privilege to delete counts as inherited
  Tree empty({});
  EXPECT_TRUE(empty.sub->isScaffolding());
  one.sub->setIsUnknown(true);
  DtObjectClassInfo copy(*one.sub);
  EXPECT_EQ(copy.baseClass(), nullptr);
  EXPECT_FALSE(copy.isUnknown());
  EXPECT_EQ(copy.numAttributes(), 3u);
  EXPECT_EQ(copy.attrHandle("b"), 2u);
}
