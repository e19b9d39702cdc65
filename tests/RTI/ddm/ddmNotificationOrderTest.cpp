// The distributed DDM manager passes every region change to the object and the interaction DDM managers one
// realization at a time: a change of this federate's own region reaches the object manager first, a region or
// realization announced by another federate the interaction manager first, a deletion or resign the object
// manager first; a repeated announcement of a known realization is passed on as not new. The real managers, each
// noting the calls it gets before it handles them.
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmManagers.h"
#include "funnelConnectionMgr.h"
#include "interDdmMgr1516e.h"
#include "regionRealization.h"

namespace {

using Log = std::vector<std::string>;

// The flag brings its own leading space: a repeated announcement of realization 500001 gives
// "objects notified 500001 known".
std::string line(char const* who, char const* what, DtRegionRealization const& r, char const* flag = "") {
  return std::string(who) + " " + what + " " + std::to_string(r.handle()) + flag;
}

// Each override writes its entry before it calls the base, so the log shows the order in which
// calls arrive, whatever the base then sets off.
class NotedObjects : public DtObjectDataDistMgr1516e {
 public:
  NotedObjects(DtFederateMgr* federate, Log& log) : DtObjectDataDistMgr1516e(federate), myLog(log) {}
  void notifyAboutRegionModification(DtRegionRealization& r) override {
    myLog.push_back(line("objects", "modified", r));
    DtObjectDataDistMgr1516e::notifyAboutRegionModification(r);
  }
  void processNotifyRegion(DtRegionRealization& r, bool isNew) override {
    myLog.push_back(line("objects", "notified", r, isNew ? " new" : " known"));
    DtObjectDataDistMgr1516e::processNotifyRegion(r, isNew);
  }
  void deleteRegion(DtRegionRealization& r) override {
    myLog.push_back(line("objects", "deleted", r));
    DtObjectDataDistMgr1516e::deleteRegion(r);
  }
  void processDeleteRegion(DtRegionRealization& r) override {
    myLog.push_back(line("objects", "removed", r));
    DtObjectDataDistMgr1516e::processDeleteRegion(r);
  }

 private:
  // The fixture's log, which the interaction manager writes into as well, so both share one
  // sequence. It is destroyed before the members of the fixture's base class, so this manager has
  // to be reset in TearDown, while the log still exists.
  Log& myLog;
};

class NotedInteractions : public DtInterDataDistMgr1516e {
 public:
  NotedInteractions(DtFederateMgr* federate, Log& log) : DtInterDataDistMgr1516e(federate), myLog(log) {}
  void notifyAboutRegionModification(DtRegionRealization& r) override {
    myLog.push_back(line("interactions", "modified", r));
    DtInterDataDistMgr1516e::notifyAboutRegionModification(r);
  }
  void processNotifyRegion(DtRegionRealization& r, bool isNew) override {
    myLog.push_back(line("interactions", "notified", r, isNew ? " new" : " known"));
    DtInterDataDistMgr1516e::processNotifyRegion(r, isNew);
  }
  void deleteRegion(DtRegionRealization& r) override {
    myLog.push_back(line("interactions", "deleted", r));
    DtInterDataDistMgr1516e::deleteRegion(r);
  }
  void processDeleteRegion(DtRegionRealization& r) override {
    myLog.push_back(line("interactions", "removed", r));
    DtInterDataDistMgr1516e::processDeleteRegion(r);
  }

 private:
  Log& myLog;
};

// Stamped sends end here with the result 1 and no transmit delay is started, so the tests see only
// the calls between the managers.
class Sink : public QuietConnectionMgr {
 public:
  using QuietConnectionMgr::QuietConnectionMgr;
  int sendStamped(DtRtiMsg&, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return 1; }
  void activateTransmitDelay() override {}
};

class NotificationOrder : public ddmtest::DistributedObjects<Sink> {
 protected:
  static constexpr unsigned long theOther = 5;

  void SetUp() override {
    build("regionObjects.xml", 3, &ambassador);
    // A failed ASSERT in build ends build alone; without this check the setup would go on without
    // its managers.
    if (HasFatalFailure()) return;
    // build installed a plain object manager. The federate's pointer is cleared before that one is
    // replaced, so it does not point to a destroyed manager; the noting one then needs a
    // postJoinInit of its own.
    federate.objects = nullptr;
    objects = std::make_unique<NotedObjects>(&federate, log);
    federate.objects = objects.get();
    objects->postJoinInit();
    inter = std::make_unique<NotedInteractions>(&federate, log);
    federate.interactions = inter.get();
  }
  void TearDown() override {
    // The interaction manager goes before the base's TearDown destroys the DDM manager and the
    // connection, and the federate lets go of it first.
    federate.interactions = nullptr;
    inter.reset();
    DistributedObjects::TearDown();
  }
  // Federate 5's region over Range [lower, upper).
  void otherRegion(unsigned long r, std::uint64_t lower, std::uint64_t upper) {
    DtNotifyRegMsg notify;
    notify.setFederateHandle(theOther);
    notify.setRegionHandle(r);
    notify.setSpaceHandle(1);
    notify.setExtents({DtMsgExtent{{range, lower, upper}}});
    connection->processMsg(notify);
  }
  // Realization and region handles are given apart, so one region can get several realizations,
  // such as 500001 and 500002 of region 500001.
  void otherRealization(unsigned long realization, unsigned long r) {
    DtRegionRealizationMsg realize;
    realize.setFederateHandle(theOther);
    realize.setRegionRealizationHandle(realization);
    realize.setRegionHandle(r);
    connection->processMsg(realize);
  }
  // A committed region of this federate over Range with two realizations, their handles in order.
  unsigned long twoRealizations(std::vector<unsigned long>& handles) {
    unsigned long const r = ddm->createRegion({range});
    ddm->setRangeBounds(r, 0, range, 0, 10);
    ddm->notifyAboutRegionModification(r);
    std::set<unsigned long> const withHeight{height};
    DtDistributedRegion* region = ddm->localDistributedRegion(r);
    // A braced list is evaluated from left to right, so the realization asked for with null comes
    // first and the one with Height second; the tests expect the calls in that order.
    handles = {ddm->getRegionRealization(region, nullptr)->handle(),
               ddm->getRegionRealization(region, &withHeight)->handle()};
    return r;
  }
  // For realization 7, "objects", "interactions" and "modified" give "objects modified 7 |
  // interactions modified 7".
  static std::string both(char const* first, char const* second, char const* what, unsigned long h,
                          char const* flag = "") {
    return std::string(first) + " " + what + " " + std::to_string(h) + flag + " | " + second + " " + what + " " +
           std::to_string(h) + flag;
  }
  std::string logged() const {
    std::string out;
    // Four entries come out as "a | b; c | d": an odd index closes a pair, an even one above 0
    // opens the next. Two both() texts joined by "; " have the same form.
    for (std::size_t i = 0; i < log.size(); ++i) out += (i % 2 ? " | " : i ? "; " : "") + log[i];
    return out;
  }

  rti1516e::NullFederateAmbassador ambassador;
  Log log;
  std::unique_ptr<NotedInteractions> inter;
};

TEST_F(NotificationOrder, AChangeOfAnOwnRegionReachesTheObjectManagerFirstOneRealizationAtATime) {
  std::vector<unsigned long> h;
  unsigned long const r = twoRealizations(h);
  log.clear();
  ddm->setRangeBounds(r, 0, range, 5, 15);
  ddm->notifyAboutRegionModification(r);
  // The order across realizations counts too: if the object manager heard of both before the
  // interaction manager heard of one, the first pair would hold two "objects" entries and the
  // texts would differ.
  EXPECT_EQ(
      both("objects", "interactions", "modified", h[0]) + "; " + both("objects", "interactions", "modified", h[1]),
      logged());
  log.clear();
  ddm->deleteRegion(r);
  EXPECT_EQ(both("objects", "interactions", "deleted", h[0]) + "; " + both("objects", "interactions", "deleted", h[1]),
            logged());
}

TEST_F(NotificationOrder, AnotherFederatesAnnouncementsReachTheInteractionManagerFirstAndRepeatsArePassedOn) {
  otherRegion(500001, 0, 10);
  EXPECT_TRUE(log.empty()) << "a region without realizations concerns neither manager";
  otherRealization(500001, 500001);
  EXPECT_EQ(both("interactions", "objects", "notified", 500001, " new"), logged());
  log.clear();
  // The same realization announced again: the managers test it again, as one they know.
  otherRealization(500001, 500001);
  EXPECT_EQ(both("interactions", "objects", "notified", 500001, " known"), logged());
  log.clear();
  otherRealization(500002, 500001);
  // The second realization only has to exist here, so that the next region announcement has two to
  // pass on; its own entries are not compared.
  log.clear();
  // New bounds for a known region reach the managers through its realizations, once for each, and
  // as known ones.
  otherRegion(500001, 20, 30);
  EXPECT_EQ(both("interactions", "objects", "notified", 500001, " known") + "; " +
                both("interactions", "objects", "notified", 500002, " known"),
            logged());
}

TEST_F(NotificationOrder, AnotherFederatesDeletionAndResignReachTheObjectManagerFirst) {
  struct Case {
    char const* what;
    bool resign;
  };
  // Both rounds use the same handles, so the resign round relies on the deletion round having
  // removed the region and its realizations.
  for (Case const& c : {Case{"deletion", false}, Case{"resign", true}}) {
    SCOPED_TRACE(c.what);
    otherRegion(500001, 0, 10);
    otherRealization(500001, 500001);
    otherRealization(500002, 500001);
    log.clear();
    if (c.resign) {
      DtResignMsg resign;
      resign.setFederateHandle(theOther);
      ddm->processResign(resign);
    } else {
      DtDeleteRegMsg deletion;
      deletion.setFederateHandle(theOther);
      deletion.setRegionHandle(500001);
      connection->processMsg(deletion);
    }
    EXPECT_EQ(
        both("objects", "interactions", "removed", 500001) + "; " + both("objects", "interactions", "removed", 500002),
        logged());
    EXPECT_FALSE(ddm->remoteRegionRealization(500001));
  }
}

// A repeated announcement from a federate that did not make the realization changes nothing.
TEST_F(NotificationOrder, ARealizationRepeatedByAnotherFederateIsIgnored) {
  otherRegion(500001, 0, 10);
  otherRealization(500001, 500001);
  log.clear();
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtRegionRealizationMsg realize;
  // Federate 5 made this realization, so the announcement from federate 6 has to leave a warning
  // and no call to either manager.
  realize.setFederateHandle(6);
  realize.setRegionRealizationHandle(500001);
  realize.setRegionHandle(500001);
  connection->processMsg(realize);
  EXPECT_TRUE(log.empty()) << logged();
  EXPECT_TRUE(warnings.contains("Region realization 500001 from federate 6")) << warnings.text();
}

}  // namespace
