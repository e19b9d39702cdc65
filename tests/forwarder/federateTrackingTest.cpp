#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "federateTrackingFilter.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {

template <class M>
std::vector<unsigned char> bytesOf(M const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

}  // namespace

// Join, the dorazad's response naming the federate, then the confirmation: the federate is announced with the
// names of the request and the response; a refused confirmation announces nobody; a resign ends it.
TEST(FederateTracking, JoinedFederateIsFiledAndResignedFederateForgotten) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  DtRtiMsgForwarder hub(3, &params);
  hub.init();
  hub.applyRegisteredFilters();
  std::mutex lock;
  std::vector<std::string> events;
  hub.setFederateEvents(
      [&](DtRtiMsgForwarder::ConnectionInfo const& info, std::string const& host) {
        std::lock_guard<std::mutex> g(lock);
        events.push_back("joined " + info.myFederateName.stdString() + " " + info.myFederateType.stdString() + " " +
                         info.myFederationName.stdString() + " " + host + " " + std::to_string(info.myFederateHandle));
      },
      [&](DtRtiMsgForwarder::ConnectionInfo const& info) {
        std::lock_guard<std::mutex> g(lock);
        events.push_back("resigned " + info.myFederateName.stdString());
      });
  auto count = [&] {
    std::lock_guard<std::mutex> g(lock);
    return events.size();
  };
  unsigned handle = 0;
  std::atomic<bool> done{false};
  std::thread clients([&] {
    RawRtiClient federate(hub.listeningPort()), dorazad(hub.listeningPort());
    handle = RawRtiClient::u32At(federate.readKind(DtConnectMsgKind), 24);
    unsigned dorazadId = RawRtiClient::u32At(dorazad.readKind(DtConnectMsgKind), 24);
    // Only the connection that completed the dorazad handshake answers joins.
    DtDorAzadHandshakeMsg hs;
    hs.set(dorazadId, 0, 0, QORRti::DtString("host"), 1);
    dorazad.send(bytesOf(hs));
    dorazad.readKind(DtDorAzadHandshakeMsgKind);
    DtJoinMsg join;
    join.set(handle, 1, QORRti::DtString("Tanks"), QORRti::DtString("Exercise"), QORRti::DtString("asked"),
             QORRti::DtString("fedhost"), {}, 4, 0, {});
    federate.send(bytesOf(join));
    dorazad.readKind(DtJoinMsgKind);  // the hub has seen the request
    DtJoinResponseMsg response;
    response.setDestinationID(handle);
    response.setFederateName(QORRti::DtString("given"));
    response.setFedexHandleToUse(3);
    response.setFederateHandleToUse(7);
    dorazad.send(bytesOf(response));
    federate.readKind(DtJoinResponseMsgKind);
    DtJoinConfirmMsg refused;
    refused.set(handle, 1);
    refused.setFederateHandle(7);
    refused.setFedEx(3);
    federate.send(bytesOf(refused));
    DtJoinConfirmMsg confirm;
    confirm.set(handle, 0);
    confirm.setFederateHandle(7);
    confirm.setFedEx(3);
    federate.send(bytesOf(confirm));
    for (int i = 0; i < 300 && count() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    DtResignMsg resign;
    resign.setFederateHandle(7);
    resign.setFedEx(3);
    federate.send(bytesOf(resign));
    for (int i = 0; i < 300 && count() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    done = true;
  });
  unsigned long federateHandle = 0, fedex = 0;
  bool filed = false;
  for (int i = 0; i < 2000 && !done; ++i) {
    hub.service(nullptr);
    if (!filed && count() == 1)
      filed = hub.federateTrackingFilter()->getConnectionHandleInfo(handle, federateHandle, fedex);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  clients.join();
  // Every connection of the hub is known to the filter by its socket; a socket of nobody's is not.
  auto const* tracking = hub.federateTrackingFilter();
  EXPECT_EQ(tracking->getRtiMsgForwarder(), &hub);
  EXPECT_FALSE(hub.getConnToConnInfoMap().empty());  // not serviced since the clients left
  for (auto const& [socket, info] : hub.getConnToConnInfoMap()) {
    unsigned long id = 0;
    EXPECT_TRUE(tracking->getConnectionIdFromSocket(socket, id));
    EXPECT_EQ(id, info->myConnectionId);
  }
  unsigned long untouched = 42;
  EXPECT_FALSE(tracking->getConnectionIdFromSocket(nullptr, untouched));
  EXPECT_EQ(untouched, 42u);
  EXPECT_TRUE(filed);
  EXPECT_EQ(federateHandle, 7u);
  EXPECT_EQ(fedex, 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"joined given Tanks Exercise fedhost 7", "resigned given"}));
  EXPECT_FALSE(hub.federateTrackingFilter()->getConnectionHandleInfo(handle, federateHandle, fedex));
}

// The dorazad's accepted reconnect moves a joined federate to its new connection and drops the old one from the
// connection map; a denial, or an "accepted" answer from a client, changes nothing.
TEST(FederateTracking, AnAcceptedReconnectOfTheDorazadMovesTheFederate) {
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  params.setReconnectEnabled(true);
  DtRtiMsgForwarder hub(3, &params);
  hub.init();
  hub.applyRegisteredFilters();
  auto const* tracking = hub.federateTrackingFilter();
  std::atomic<unsigned> oldId{0}, newId{0};
  std::atomic<bool> filed{false}, done{false};
  std::atomic<int> sent{0}, checked{0};
  std::thread clients([&] {
    RawRtiClient federate(hub.listeningPort()), dorazad(hub.listeningPort()), moved(hub.listeningPort());
    oldId = RawRtiClient::u32At(federate.readKind(DtConnectMsgKind), 24);
    unsigned dorazadId = RawRtiClient::u32At(dorazad.readKind(DtConnectMsgKind), 24);
    newId = RawRtiClient::u32At(moved.readKind(DtConnectMsgKind), 24);
    DtDorAzadHandshakeMsg hs;
    hs.set(dorazadId, 0, 0, QORRti::DtString("host"), 1);
    dorazad.send(bytesOf(hs));
    dorazad.readKind(DtDorAzadHandshakeMsgKind);
    DtJoinResponseMsg response;
    response.setDestinationID(oldId);
    response.setFedexHandleToUse(3);
    response.setFederateHandleToUse(7);
    dorazad.send(bytesOf(response));
    federate.readKind(DtJoinResponseMsgKind);
    DtJoinConfirmMsg confirm;
    confirm.set(oldId, 0);
    confirm.setFederateHandle(7);
    confirm.setFedEx(3);
    federate.send(bytesOf(confirm));
    for (int i = 0; i < 1000 && !filed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Each answer is sent, seen relayed (so the hub's filters have run on it), then the hub's state is read.
    auto answer = [&](RawRtiClient& from, DtReconnectMsg::DtReconnectStatus status, RawRtiClient& hearer) {
      DtReconnectMsg r;
      r.set(oldId, newId, 7, status);
      r.setFedEx(3);
      from.send(bytesOf(r));
      hearer.readKind(DtReconnectMsgKind, 5000);
      int const k = ++sent;
      for (int i = 0; i < 1000 && checked < k; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    answer(moved, DtReconnectMsg::DtReconnectAccepted, dorazad);  // a client's word
    answer(dorazad, DtReconnectMsg::DtReconnectDenied, federate);
    answer(dorazad, DtReconnectMsg::DtReconnectAccepted, moved);
    done = true;
  });
  unsigned long federateHandle = 0, fedex = 0;
  std::vector<std::pair<bool, bool>> states;  // (old connection filed, new connection filed) after each answer
  for (int i = 0; i < 20000 && !done; ++i) {
    hub.service(nullptr);
    if (!filed && oldId != 0) filed = tracking->getConnectionHandleInfo(oldId, federateHandle, fedex);
    if (sent > checked) {
      states.emplace_back(tracking->getConnectionHandleInfo(oldId, federateHandle, fedex),
                          tracking->getConnectionHandleInfo(newId, federateHandle, fedex));
      ++checked;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  clients.join();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], std::make_pair(true, false));
  EXPECT_EQ(states[1], std::make_pair(true, false));
  EXPECT_EQ(states[2], std::make_pair(false, true));
  EXPECT_EQ(federateHandle, 7u);
  EXPECT_EQ(fedex, 3u);
  auto fresh = hub.getConnectionInfoByConnId(newId);
  ASSERT_NE(fresh, nullptr);
  // No join request came before the confirmation: the federate was filed as "Unknown", and moves as it was.
  EXPECT_EQ(fresh->myFederateName, "Unknown");
  EXPECT_EQ(fresh->myFederateHandle, 7u);
  EXPECT_EQ(hub.getConnectionInfoByConnId(oldId), nullptr);
}
