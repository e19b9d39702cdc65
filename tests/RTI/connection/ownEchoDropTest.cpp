// A federate's own messages that the datagram path brings back (multicast loops back to the sending host) are
// dropped by the asynchronous manager's receive thread for the kinds marked as echoes, and only for those: its own
// interaction and another federate's update reach the federate's thread. Without the threads (processing model 0)
// the manager reads as the synchronous one, which keeps no echo filter. Real manager, real UDP socket on
// loopback; the datagrams are written raw, so that each carries the federate handle the case gives it.

#include <QOR/rtisupport/RIDparams.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "asyConMgr.h"
#include "connection.h"
#include "msgValueBlock.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"
#include "waitFor.h"

namespace {

std::unique_ptr<DtRIDParameters> params(int model) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(QORRti::DtString("127.0.0.1"));
  p->setUdpPort(9);
  p->setNotifyLevel(1);
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.005f);
  return p;
}

std::vector<unsigned char> imageOf(DtRtiMsg& msg, unsigned short federate) {
  msg.setFederateHandle(federate);
  return std::vector<unsigned char>(msg.bytes(), msg.bytes() + msg.length());
}

std::vector<unsigned char> update(unsigned long object, unsigned short federate) {
  DtMsgValueList values;
  values.add(1, "v", 1);
  std::unique_ptr<DtRtiMsg> msg(DtUpdateRoMsg::make(object, nullptr, 3, values, DtRtiMsg::theDefaultTag));
  return imageOf(*msg, federate);
}

std::vector<unsigned char> interaction(unsigned short federate) {
  DtMsgValueRef const value{1, "p", 1};
  std::unique_ptr<DtRtiMsg> msg(DtInteractionRoMsg::make(4, &value, 1, DtRtiMsg::theDefaultTag, 0));
  return imageOf(*msg, federate);
}

}  // namespace

class OwnEchoDrop : public ::testing::TestWithParam<int> {};

TEST_P(OwnEchoDrop, TheReceiveThreadDropsOwnMessagesOfTheEchoKindsOnly) {
  int const model = GetParam();
  auto p = params(model);
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p.get(), true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  ASSERT_NE(mgr, nullptr);
  auto& rx = static_cast<DtAsyncConnectionMgr&>(*mgr);
  ASSERT_EQ(rx.receiveThreadRunning(), model != 0);
  ASSERT_EQ(DtUpdateRoMsg::kindNow(), DtUpdateRoMsgKind) << "the kinds below are those without the DDM channel";
  rx.setFederateHandle(7);

  int const raw = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(raw, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(rx.bestEffortConn()->socket()->localEndpoint().port());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  struct Sent {
    char const* what;
    std::vector<unsigned char> bytes;
    char const* seen;  // as the federate's thread sees it (kind/federate[/object])
    bool echo;         // dropped by the receive thread
  } const sent[] = {
      {"own update", update(1, 7), "1/7/1", true},
      {"own interaction", interaction(7), "0/7", false},
      {"another federate's update", update(2, 8), "1/8/2", false},
      {"own update again", update(3, 7), "1/7/3", true},
      {"last: another federate's update", update(4, 8), "1/8/4", false},
  };
  for (Sent const& s : sent)
    ASSERT_EQ(::sendto(raw, s.bytes.data(), s.bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(s.bytes.size()))
        << s.what;
  ::close(raw);

  // What reaches the federate's thread, as (kind, federate, object), until the last datagram came.
  std::vector<std::string> got;
  auto describe = [](DtRtiMsg const& m) {
    std::string text = std::to_string(static_cast<int>(m.msgKind())) + "/" + std::to_string(m.federateHandle());
    if (auto const* u = dynamic_cast<DtUpdateRoMsg const*>(&m)) text += "/" + std::to_string(u->objHandle());
    return text;
  };
  std::string const last = "1/8/4";
  EXPECT_TRUE(QorTest::waitFor(
      [&] {
        while (std::unique_ptr<DtRtiMsg> m{rx.getMessage()}) got.push_back(describe(*m));
        return !got.empty() && got.back() == last;
      },
      std::chrono::seconds(20)));
  std::vector<std::string> expected;
  for (Sent const& s : sent)
    if (!s.echo || model == 0) expected.push_back(s.seen);
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, OwnEchoDrop, ::testing::Values(0, 1),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });
