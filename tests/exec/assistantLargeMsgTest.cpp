// Large assistant messages between the real component clients and a real assistant server on loopback: a federation
// of 200 federates and a list of 1,000 class names reach the server whole, over the link the component joined with;
// what no message can carry is refused at the sender with a warning (a FOM's lists go in parts), and the link stays.
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assistantHost.h"
#include "captureNotify.h"

namespace {

// The byte limit the links had before: what is larger must still arrive.
constexpr unsigned long theOldLimit = 20000;

// The number that follows "key=" in the line, or -1.
long field(std::string const& line, std::string const& key) {
  std::size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::stol(line.substr(at + key.size() + 2));
}

class LargeAssistantMsgs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.isOk()); }
  // The received line that begins with the text, after waiting for it.
  std::string lineFor(std::string const& lead, DtStewardClient& client) {
    host.await(lead, [&] { client.tick(0); });
    for (std::string const& l : host.received())
      if (l.compare(0, lead.size(), lead) == 0) return l;
    return "";
  }
  // How many times a component joined (Conn messages that are not a disconnect, each answered with a new id).
  int joins() {
    std::vector<std::string> lines = host.received();
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string("0")));
  }

  QorTest::AssistantHost host;
  NotifyStateGuard guard;
  CaptureNotify warnings{{&QORRti::DtWarn}, 1};
};

DtAssistantFederationInfo federationOf(int federates) {
  DtAssistantFederationInfo federation(QORRti::DtString("Crowd"), 3, {QORRti::DtString("crowd.xml")});
  for (int i = 1; i <= federates; ++i) {
    DtAssistantFederateInfo f;
    std::string const n = std::to_string(i);
    f.setFederateHandle(i);
    f.setFederateType(QORRti::DtString(("pedestrian-type-" + n).c_str()));
    f.setFederateName(QORRti::DtString(("pedestrian-federate-with-a-long-name-" + n).c_str()));
    f.setFederateHostName(QORRti::DtString("simhost-17"));
    f.setFederateHostAddr(QORRti::DtInetAddr("10.1.2.3", nullptr));
    f.setLbtsString(QORRti::DtString("12.5"));
    f.setTimeString(QORRti::DtString("12.0"));
    f.setLookAheadString(QORRti::DtString("0.5"));
    federation.updateFederate(f);
  }
  return federation;
}

TEST_F(LargeAssistantMsgs, AFederationOf200FederatesReachesTheServerWholeOnTheSameLink) {
  DtStewardExecClient client(host.port());
  ASSERT_TRUE(client.isConnected());
  int const id = client.componentId();
  DtAssistantFederationInfo const federation = federationOf(200);
  client.sendFederationStateMsg(federation, false);
  std::string const state = lineFor("21 noFederations=0 name=Crowd", client);
  ASSERT_FALSE(state.empty()) << "the federation state never arrived";
  EXPECT_EQ(200, field(state, "federates")) << state;
  EXPECT_GT(field(state, "bytes"), static_cast<long>(theOldLimit)) << state;
  // The execution state lists the same federates, each by its type.
  client.sendExecStateMsg({federation});
  std::string const exec = lineFor("26 federations=1", client);
  EXPECT_EQ(200, field(exec, "federates")) << exec;
  EXPECT_NE(std::string::npos, exec.find("names=pedestrian-type-1,pedestrian-type-2,")) << exec;
  EXPECT_EQ(std::string::npos, exec.find("long-name")) << exec;
  // Neither closed the link: the component kept the id it joined with.
  client.sendNotifyMsg(QORRti::DtString("still here"), 2);
  EXPECT_FALSE(lineFor("3", client).empty());
  EXPECT_EQ(id, client.componentId());
  EXPECT_EQ(1, joins());
  EXPECT_EQ(std::string::npos, warnings.text().find("not sent")) << warnings.text();
}

TEST_F(LargeAssistantMsgs, AListOf1000ClassNamesReachesTheServerWhole) {
  DtStewardLrcClient client(host.port());
  ASSERT_TRUE(client.isConnected());
  std::vector<unsigned int> handles;
  std::vector<QORRti::DtString> names;
  for (unsigned int i = 1; i <= 1000; ++i) {
    handles.push_back(i);
    names.push_back(QORRti::DtString(("HLAobjectRoot.Vehicle.GroundVehicle.Kind" + std::to_string(i)).c_str()));
  }
  client.sendNetStatsStringUpdate(handles, names, {7}, {QORRti::DtString("HLAinteractionRoot.Horn")});
  std::string const objects = lineFor("43 type=0", client);
  EXPECT_EQ(1000, field(objects, "names")) << objects;
  EXPECT_EQ(1000, field(objects, "handles")) << objects;
  EXPECT_NE(std::string::npos, objects.find("last=HLAobjectRoot.Vehicle.GroundVehicle.Kind1000")) << objects;
  EXPECT_GT(field(objects, "bytes"), static_cast<long>(theOldLimit)) << objects;
  EXPECT_FALSE(lineFor("43 type=1 handles=1 names=1", client).empty());
  EXPECT_EQ(1, joins());
}

// Lists longer than a message can count are refused by the statistics senders with a warning, never thrown at the
// monitor that calls them; the other list of the same call still goes.
TEST_F(LargeAssistantMsgs, ListsNoMessageCanCarryAreRefusedWithAWarningFomListsGoInPartsAndTheRestGoes) {
  DtStewardLrcClient client(host.port());
  ASSERT_TRUE(client.isConnected());
  int const id = client.componentId();
  std::vector<unsigned int> handles;
  std::vector<QORRti::DtString> names;
  for (unsigned int i = 1; i <= 3000; ++i) {
    handles.push_back(i);
    names.push_back(QORRti::DtString(("HLAobjectRoot.Vehicle.GroundVehicle.Kind" + std::to_string(i)).c_str()));
  }
  std::vector<unsigned int> const tooMany(70000, 1u);
  std::vector<QORRti::DtString> const tooManyNames(70000, QORRti::DtString("x"));
  EXPECT_NO_THROW(client.sendNetStatsStringUpdate(handles, names, {7}, {QORRti::DtString("Horn")}));
  EXPECT_NO_THROW(client.sendObjectInstanceNetStatsStringUpdate(tooMany, tooManyNames));
  EXPECT_NO_THROW(client.sendNetStatsAttrStringUpdate(tooMany, tooMany, tooManyNames, {}, {}));
  EXPECT_NO_THROW(client.sendFomTreeData(tooMany, tooMany, {}, {}, {}, {}));
  EXPECT_NO_THROW(client.sendObjectInstanceNetStatsUpdate(1.0, tooMany, tooMany, {}, {}, {}, {}));
  EXPECT_FALSE(lineFor("43 type=1 handles=1 names=1 last=Horn", client).empty());
  std::string const text = warnings.text();
  EXPECT_NE(std::string::npos, text.find("The statistics report of handle names was not sent to the assistant: "))
      << text;
  // A FOM's tree and names too large for one message travel in parts instead.
  EXPECT_EQ(std::string::npos, text.find("The statistics report of attribute or parameter names was not sent")) << text;
  EXPECT_EQ(std::string::npos, text.find("The statistics report of the FOM class tree was not sent")) << text;
  EXPECT_FALSE(lineFor("51", client).empty());
  EXPECT_NE(std::string::npos, text.find("The statistics report of object instance counts was not sent")) << text;
  for (std::string const& l : host.received()) EXPECT_NE(0, l.compare(0, 9, "43 type=0")) << l;
  EXPECT_EQ(id, client.componentId());
  EXPECT_EQ(1, joins());
}

// A message above the largest one a link carries is refused where it would be sent, by the component and by the
// server, with a warning; the link stays and carries the next message.
TEST_F(LargeAssistantMsgs, AMessageAboveTheLinkLimitIsRefusedAtTheSenderAndTheLinkStays) {
  DtStewardLrcClient client(host.port());
  ASSERT_TRUE(client.isConnected());
  int const id = client.componentId();
  DtAssistantNotifyMsg huge;
  huge.setText(QORRti::DtString("huge"));
  huge.insertBytes(huge.length(), static_cast<int>(DtAssistantMaxTcpMsgSize));
  ASSERT_GT(static_cast<unsigned long>(huge.length()), DtAssistantMaxTcpMsgSize);
  EXPECT_FALSE(client.sendMsg(huge));
  EXPECT_EQ(nullptr, client.sendMsgAndWait(huge, DtAssistantNotifyMsgKind, 1));
  EXPECT_NE(std::string::npos, warnings.text().find("DtStewardClient: AssistantNotifyMsg of " +
                                                    std::to_string(huge.length()) + " bytes not sent"))
      << warnings.text();
  int const onServer = host.lastComponent();
  host.withServer([&](DtStewardServer& server) { server.sendMsgOnConn(onServer, huge); });
  EXPECT_NE(std::string::npos, warnings.text().find("DtStewardServer: AssistantNotifyMsg of ")) << warnings.text();
  client.sendNotifyMsg(QORRti::DtString("after"), 2);
  EXPECT_FALSE(lineFor("3", client).empty());
  client.tick(0);
  EXPECT_TRUE(client.isConnected());
  EXPECT_EQ(id, client.componentId());
  EXPECT_EQ(1, joins());
}

}  // namespace
