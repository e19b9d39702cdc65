// A forwarder whose host reports no interface address can have no forwarder-to-forwarder connection: it connects
// to nobody and drops what connects to it, saying why; the forwarder on the other end gets no link.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "captureNotify.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "routeMap.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

// The host's interface list as an empty one: the rest of the route map is the real one.
class NoInterfacesMap : public DtRouteMap {
 public:
  using DtRouteMap::DtRouteMap;
  std::set<QORRti::DtInetAddr> const& getInterfaceAddrs() const override { return myNone; }

 private:
  std::set<QORRti::DtInetAddr> myNone;
};

// The route map of the forwarder made while it lives is one without interfaces.
struct WithoutInterfaces {
  WithoutInterfaces() {
    DtRouteMap::setCreatorFunction([](DtRIDParameters const* p, QORRti::DtInetEndpoint const& e) {
      return std::shared_ptr<DtRouteMap>(std::make_shared<NoInterfacesMap>(p, e));
    });
  }
  ~WithoutInterfaces() { DtRouteMap::setCreatorFunction(DtRouteMap::Creator()); }
};

QORRti::DtInetEndpoint peerAt(int port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(port),
                                QORRti::DtInetProtocolTCP);
}

struct Case {
  char const* name;
  bool bareJoins;  // the forwarder without interfaces joins the other one (else the other joins it)
  char const* warning;
};

class ForwarderWithoutInterfaces : public ::testing::TestWithParam<Case> {};

void PrintTo(Case const& c, std::ostream* os) { *os << c.name; }

TEST_P(ForwarderWithoutInterfaces, MakesNoLinkAndSaysWhy) {
  Case const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    auto pb = nodeParams("", 24881, 25881), po = nodeParams("", 24882, 25882);
    CaptureNotify warnings(QORRti::DtWarn);
    std::unique_ptr<DtForwarderStack> bare, other;
    if (c.bareJoins) {
      other = std::make_unique<DtForwarderStack>(po.get(), false);
      WithoutInterfaces seam;
      bare = std::make_unique<DtForwarderStack>(pb.get(), false, peerAt(25882));
    } else {
      {
        WithoutInterfaces seam;
        bare = std::make_unique<DtForwarderStack>(pb.get(), false);
      }
      other = std::make_unique<DtForwarderStack>(po.get(), false, peerAt(25881));
    }
    tickAll({bare.get(), other.get()}, 1500);
    EXPECT_NE(warnings.all().find(c.warning), std::string::npos) << warnings.all();
    EXPECT_TRUE(bare->inOutPort()->connections().empty());
    EXPECT_TRUE(other->inOutPort()->connections().empty());
  }));
}

Case const theCases[] = {
    {"ItJoinsAnother", true, "DtInOutForwarderPort: No network interfaces to initialize connections on"},
    {"AnotherJoinsIt", false,
     "WARNING: localhost reports no active network interfaces, therefore this connection cannot logically exist. "
     "Dropping connection."},
};

INSTANTIATE_TEST_SUITE_P(Joins, ForwarderWithoutInterfaces, ::testing::ValuesIn(theCases),
                         [](testing::TestParamInfo<Case> const& i) { return std::string(i.param.name); });

}  // namespace
