// The FOM observation of a real federate's statistics monitor, over an object model whose sibling classes share
// attribute names and one of whose classes declares nothing: the class trees, the names listed once per branch at
// the class that introduces them, and the change reports. The federate is joined alone without the dorazad in a
// private network namespace; its reports are read at a recording stand-in of its assistant client.

#include <QOR/assistant/assistantMsgs.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "handleHelper.h"
#include "netStatsMonitor.h"
#include "privateNetns.h"
#include "recordingStewardClient.h"

namespace {

std::wstring const theSiblings = L"" QOR_TEST_DATA_DIR "/siblings.xml";

std::vector<unsigned> kindsOf(std::vector<std::unique_ptr<DtAssistantMsg>> const& sent) {
  std::vector<unsigned> kinds;
  for (auto const& m : sent) kinds.push_back(m->msgKind());
  return kinds;
}

std::vector<std::string> textsOf(std::vector<QORRti::DtString> const& names) {
  std::vector<std::string> texts;
  for (auto const& n : names) texts.emplace_back(n.c_str());
  return texts;
}

}  // namespace

TEST(FomObservation, SiblingsListTheirOwnNamesAndChangesListEachChangedClassOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    RecordingStewardClient::install();
    rti1516e::NullFederateAmbassador federate;
    auto rti = daztest::connectedWith(federate, QorTest::steps::withoutDorazad(L"239.17.0.27", 27353) +
                                                    L" (setqb RTI_enableLRCNetworkStatisticsMonitoring 1)");
    daztest::createIfMissing(*rti, L"Siblings", theSiblings);
    rti->joinFederationExecution(L"watcher", L"Siblings");
    ASSERT_FALSE(RecordingStewardClient::made().empty());
    auto client = RecordingStewardClient::made().at(0);
    auto const cls = [&](wchar_t const* name) {
      return static_cast<unsigned>(rti1516e::makeObjectClassHandleImpl(rti->getObjectClassHandle(name)));
    };
    unsigned const root = cls(L"HLAobjectRoot"), craft = cls(L"Craft"), boat = cls(L"Craft.Boat"),
                   glider = cls(L"Craft.Glider"), plane = cls(L"Craft.Plane"), buoy = cls(L"Buoy");
    auto const report = [&] {
      rti->evokeCallback(0.0);
      return client->take();
    };

    client->receive(observeRequest(AssistantFomObservation, true, 0));
    std::vector<std::unique_ptr<DtAssistantMsg>> first = report();
    ASSERT_EQ((std::vector<unsigned>{45, 47, 47, 48, 48}), kindsOf(first));

    // The object tree in depth-first pre-order, each class under its parent, named without its bases.
    auto const& trees = static_cast<DtAssistantNetStatsFomTreeUpdateMsg const&>(*first[0]);
    std::vector<unsigned> handles, parents;
    std::vector<QORRti::DtString> names;
    trees.getObjectHandles(handles);
    trees.getObjectParentHandles(parents);
    trees.getObjectNames(names);
    std::vector<unsigned> const preOrder{root, buoy, craft, boat, glider, plane};
    EXPECT_EQ(preOrder, handles);
    EXPECT_EQ((std::vector<unsigned>{root, root, root, craft, craft, craft}), parents);
    EXPECT_EQ((std::vector<std::string>{"HLAobjectRoot", "Buoy", "Craft", "Boat", "Glider", "Plane"}), textsOf(names));

    // Each name once per branch, at the highest class that has it: siblings both list theirs, a class that declares
    // nothing is still in the class list with its parent.
    auto const& attrNames = static_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const&>(*first[1]);
    EXPECT_EQ(AssistantAttributeHandle, attrNames.getAttrParamHandleType());
    std::vector<unsigned> owners, classes, classParents;
    names.clear();
    attrNames.getObjInterHandles(owners);
    attrNames.getNames(names);
    attrNames.getTotalObjInterHandles(classes);
    attrNames.getParentHandles(classParents);
    std::vector<std::pair<unsigned, std::string>> listed;
    ASSERT_EQ(owners.size(), names.size());
    for (std::size_t i = 0; i < owners.size(); ++i) listed.emplace_back(owners[i], names[i].c_str());
    std::vector<std::pair<unsigned, std::string>> const expected{
        {root, "HLAprivilegeToDeleteObject"}, {buoy, "mark"}, {craft, "mark"}, {boat, "hull"}, {plane, "hull"}};
    EXPECT_EQ(expected, listed);
    EXPECT_EQ(preOrder, classes);
    EXPECT_EQ((std::vector<unsigned>{root, root, root, craft, craft, craft}), classParents);

    // The initial state lists every class, the one without attributes with both flags false.
    auto const& initial = static_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const&>(*first[3]);
    EXPECT_TRUE(initial.getIsInit());
    std::vector<unsigned> stateClasses;
    initial.getObjInterPubSubHandles(stateClasses);
    EXPECT_EQ(preOrder, stateClasses);

    // A publication of one class and a subscription of another, made in descending handle order, come in one
    // change report in ascending order, each class with its own flags.
    EXPECT_TRUE(report().empty()) << "no change, no message";
    unsigned const low = std::min(craft, boat), high = std::max(craft, boat);
    rti1516e::ObjectClassHandle const publishedClass =
        rti->getObjectClassHandle(high == craft ? L"Craft" : L"Craft.Boat");
    rti1516e::ObjectClassHandle const subscribedClass =
        rti->getObjectClassHandle(low == craft ? L"Craft" : L"Craft.Boat");
    rti1516e::AttributeHandleSet published, subscribed;
    published.insert(rti->getAttributeHandle(publishedClass, high == craft ? L"mark" : L"hull"));
    subscribed.insert(rti->getAttributeHandle(subscribedClass, low == craft ? L"mark" : L"hull"));
    rti->publishObjectClassAttributes(publishedClass, published);
    rti->subscribeObjectClassAttributes(subscribedClass, subscribed);
    std::vector<std::unique_ptr<DtAssistantMsg>> changes = report();
    ASSERT_EQ((std::vector<unsigned>{48}), kindsOf(changes)) << "no interaction class changed";
    auto const& objects = static_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const&>(*changes[0]);
    EXPECT_FALSE(objects.getIsInit());
    std::vector<unsigned> changed;
    std::vector<bool> publishes, subscribes;
    objects.getObjInterPubSubHandles(changed);
    objects.getObjInterPublishes(publishes);
    objects.getObjInterSubscribes(subscribes);
    ASSERT_EQ((std::vector<unsigned>{low, high}), changed);
    ASSERT_EQ(2u, publishes.size());
    ASSERT_EQ(2u, subscribes.size());
    EXPECT_EQ((std::vector<bool>{false, true}), publishes);
    EXPECT_EQ((std::vector<bool>{true, false}), subscribes);
    EXPECT_TRUE(report().empty());

    client->receive(observeRequest(AssistantFomObservation, false, 0));
    report();
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Siblings");
    rti->disconnect();
    DtRtiAmbassadorImplementor::setAssistantClientCreator(nullptr);
  });
}

// A class name loses everything up to its last full stop; a name without one stays whole.
TEST(FomObservation, RemovingTheBaseKeepsTheTextAfterTheLastFullStop) {
  struct Case {
    char const* name;
    char const* shown;
  };
  for (Case const& c : {Case{"HLAobjectRoot.Craft.Boat", "Boat"}, Case{"Craft", "Craft"}, Case{"Craft.", ""},
                        Case{".Boat", "Boat"}, Case{"", ""}, Case{"a.b.c.d", "d"}}) {
    EXPECT_EQ(std::string(c.shown), removeBaseFromName(QORRti::DtString(c.name)).c_str()) << c.name;
  }
}
