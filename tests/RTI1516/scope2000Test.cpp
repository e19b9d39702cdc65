// Attribute scope of 1516-2000 federate processes through a real dorazad with data distribution on: a plain
// unsubscription takes the dropped attributes out of scope without an out-of-scope advisory, as the 1516-2000
// LRC does, while the attributes still subscribed stay in scope and a new subscription brings the dropped ones
// back with an in-scope advisory. A plain subscription is one in the default region, so it also matches an
// object whose owner put an attribute in a region of its own.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "childReport.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "objDdmMgr1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring const theFederation = L"Scope2000";

// Records the scope advisories as "in <count>" / "out <count>" in arrival order.
class Scoped : public Recorder {
 public:
  void attributesInScope(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set) override {
    note("in " + std::to_string(set.size()));
  }
  void attributesOutOfScope(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set) override {
    note("out " + std::to_string(set.size()));
  }
  std::string seen() const {
    std::lock_guard<std::mutex> hold(myLock);
    return mySeen;
  }

 private:
  void note(std::string const& line) {
    std::lock_guard<std::mutex> hold(myLock);
    mySeen += line + ";";
  }
  mutable std::mutex myLock;
  std::string mySeen;
};

// The owner, in the child: registers the car (with the position in a region of Range [50, 60) when regioned) and
// updates both attributes with the tag it is told ('1'..'9').
std::string runOwner(std::wstring const& settings, bool regioned, int toParent, int fromParent) {
  if (hear(fromParent, 60000) != 'c') return "the federation was never created";
  Recorder federate;
  auto rti = ambassador(settings, 20);
  rti->joinFederationExecution(L"Owner", theFederation, federate);
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {speed, position});
  rti1516::ObjectInstanceHandle car;
  if (regioned) {
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const far = rti->createRegion({range});
    rti->setRangeBounds(far, range, rti1516::RangeBounds(50, 60));
    rti->commitRegionModifications({far});
    car = rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {far}}});
  } else {
    car = rti->registerObjectInstance(vehicle);
  }
  say(toParent, 'r');
  for (;;) {
    char const word = heard(*rti, fromParent, 60);
    if (word == 'q') break;
    if (word < '1' || word > '9') return "never told to quit";
    rti->updateAttributeValues(car, {{speed, data("s")}, {position, data("p")}}, data(std::string(1, word)));
    say(toParent, 'u');
  }
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  return "";
}

TEST(Scope2000, APlainUnsubscriptionLeavesScopeWithoutAnAdvisory) {
  struct Case {
    char const* what;
    bool regioned;
    // The advisories on discovery: the position in a region of its own comes into scope apart from the speed.
    std::string entered;
  };
  for (Case const& c :
       {Case{"plain registration", false, "in 2;"}, Case{"position in the owner's region", true, "in 1;in 1;"}}) {
    SCOPED_TRACE(c.what);
    bool const regioned = c.regioned;
    std::string const entered = c.entered;
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir;
      daztest::Network const net;
      daztest::DorazadRun dorazad(dir, true, net);
      ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
      ASSERT_TRUE(dorazad.ready()) << dorazad.log();
      std::wstring const settings = daztest::federateSettings(true, std::string(), net);
      QorTest::ForkedFederate owner;
      ASSERT_TRUE(
          QorTest::startForked(owner, 150, [&](int up, int down) { return runOwner(settings, regioned, up, down); }));
      QorTest::ForkedReaper reaper{owner, owner};
      auto const report = [&](int millis = 100) { return QorTest::readReport(owner.result[0], "owner", millis); };

      Scoped federate;
      auto rti = ambassador(settings, 20);
      rti->createFederationExecution(theFederation, theVehicles);
      rti->joinFederationExecution(L"Watcher", theFederation, federate);
      // The 1516-2000 object manager of the distributed DDM is the one that subscribes.
      auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
      ASSERT_NE(nullptr, amb);
      EXPECT_NE(nullptr, dynamic_cast<DtObjectDataDistMgr1516*>(amb->getImplementation()->nakedFedMgr()->objMgr()));
      rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
      rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
      rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti->enableAttributeScopeAdvisorySwitch();
      rti->subscribeObjectClassAttributes(vehicle, {speed, position});
      say(owner.down[1], 'c');
      ASSERT_EQ('r', heard(*rti, owner.up[0], 60)) << report();
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return !federate.discovered.empty() && federate.seen() == entered; }, 30))
          << federate.seen() << report();
      // The values of the update with the tag, gathered until those wanted are in: the speed travels best effort
      // and the position reliably, each on its own path.
      auto const arrival = [&](char tag, std::vector<std::string> const& wanted) {
        say(owner.down[1], tag);
        if (heard(*rti, owner.up[0], 60) != 'u') return std::string("no update");
        std::string const prefix = std::string(1, tag) + ":";
        std::string found;
        evokeUntil(
            *rti,
            [&] {
              found.clear();
              for (auto const& a : federate.arrivalsNow())
                if (a.compare(0, prefix.size(), prefix) == 0) found += a.substr(prefix.size());
              for (auto const& w : wanted)
                if (found.find(w) == std::string::npos) return false;
              return true;
            },
            30);
        return found;
      };
      std::string const both = arrival('1', {"=s", "=p"});
      EXPECT_NE(std::string::npos, both.find("=s")) << both;
      EXPECT_NE(std::string::npos, both.find("=p")) << both;

      // The position is dropped: no advisory, and only the speed is reflected from then on.
      rti->unsubscribeObjectClassAttributes(vehicle, {position});
      std::string const speedOnly = arrival('2', {"=s"});
      EXPECT_NE(std::string::npos, speedOnly.find("=s")) << speedOnly;
      EXPECT_EQ(std::string::npos, speedOnly.find("=p")) << speedOnly;
      EXPECT_EQ(entered, federate.seen());

      // The position had left scope: subscribing it again brings it back in with its advisory.
      rti->subscribeObjectClassAttributes(vehicle, {speed, position});
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return federate.seen() == entered + "in 1;"; }, 30))
          << federate.seen();
      std::string const again = arrival('3', {"=s", "=p"});
      EXPECT_NE(std::string::npos, again.find("=p")) << again;
      EXPECT_EQ(entered + "in 1;", federate.seen());

      say(owner.down[1], 'q');
      EXPECT_EQ("", report(30000));
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  }
}

}  // namespace
