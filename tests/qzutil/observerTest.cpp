/*
 * Tests how DtObservee and DtObserver keep their registrations in step. A recording observer
 * appends each notification to a log owned by the test, so the log shows who was called, in what
 * order and with which reason. The log is declared before the observers because they hold a
 * reference to it.
 */
#include <QOR/qzutil/qzObserver.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

// Writes "<name>:<reason>" to a shared log for every notification, then reacts as the base class does.
class RecordingObserver : public DtObserver {
 public:
  RecordingObserver(std::string name, std::vector<std::string>& log) : myName(std::move(name)), myLog(log) {}
  bool notifyFromYourObserved(DtObservee const* observed, DtObservee::DtWhyNotifyObserver const& why) override {
    myLog.push_back(myName + ":" + std::to_string(why.reason()));
    // The hook runs after the entry is logged and before the base class reacts, so an observer
    // that deregisters itself here still appears in the log for that round.
    if (onNotify) onNotify();
    return DtObserver::notifyFromYourObserved(observed, why);
  }
  std::function<void()> onNotify;

 private:
  std::string myName;
  std::vector<std::string>& myLog;
};

TEST(ObserverTest, ChangesReachObserversInRegistrationOrder) {
  std::vector<std::string> log;
  DtObservee observed;
  RecordingObserver a("a", log), b("b", log), c("c", log);
  EXPECT_TRUE(b.startObserving(&observed));
  EXPECT_TRUE(a.startObserving(&observed));
  EXPECT_TRUE(c.startObserving(&observed));
  // A second registration is refused and adds no entry, so the count stays 3.
  EXPECT_FALSE(a.startObserving(&observed));
  EXPECT_EQ(observed.observerCount(), 3);
  observed.notifyAllObservers(DtObservee::DtWhyNotifyObserver(7));
  EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
  EXPECT_TRUE(a.stopObserving(&observed));
  EXPECT_FALSE(a.stopObserving(&observed));
  log.clear();
  observed.notifyAllObservers(DtObservee::DtWhyNotifyObserver(8));
  EXPECT_EQ(log, (std::vector<std::string>{"b:8", "c:8"}));
}

TEST(ObserverTest, DeletionIsToldOnceAndForgotten) {
  // Either way of ending the observee gives exactly one notice: reason 0 through destroy, reason 1
  // through a plain delete. The 0 is not followed by a 1.
  struct Case {
    bool throughDestroy;
    char const* expected;
  } cases[] = {{true, "x:0"}, {false, "x:1"}};
  for (auto const& c : cases) {
    std::vector<std::string> log;
    RecordingObserver x("x", log);
    auto* observed = new DtObservee;
    x.startObserving(observed);
    if (c.throughDestroy) {
      DtObservee::destroy(observed);
    } else {
      delete observed;
    }
    EXPECT_EQ(log, std::vector<std::string>{c.expected});
    EXPECT_EQ(x.observedCount(), 0);
  }
  DtObservee::destroy(nullptr);
}

TEST(ObserverTest, PendingDeleteThenOtherReasonThenDeletion) {
  std::vector<std::string> log;
  RecordingObserver x("x", log);
  auto observed = std::make_unique<DtObservee>();
  x.startObserving(observed.get());
  // Reason 0 sent by hand does not deregister the observer. Once reason 5 has followed, the real
  // deletion still reports reason 1.
  observed->notifyAllObservers(DtObservee::DtWhyNotifyObserver(0));
  observed->notifyAllObservers(DtObservee::DtWhyNotifyObserver(5));
  observed.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"x:0", "x:5", "x:1"}));
}

TEST(ObserverTest, ObserverRemovedDuringARoundIsNotCalledAfterwards) {
  std::vector<std::string> log;
  DtObservee observed;
  RecordingObserver a("a", log), b("b", log), c("c", log);
  a.startObserving(&observed);
  b.startObserving(&observed);
  c.startObserving(&observed);
  // c is registered when the round starts, but a is called first and removes it, so the round has
  // to skip c.
  a.onNotify = [&] { c.stopObserving(&observed); };
  observed.notifyAllObservers(DtObservee::DtWhyNotifyObserver(3));
  EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3"}));
  log.clear();
  // An observer that removes itself finishes its own call and is gone for the next round.
  b.onNotify = [&] { b.stopObserving(&observed); };
  observed.notifyAllObservers(DtObservee::DtWhyNotifyObserver(4));
  observed.notifyAllObservers(DtObservee::DtWhyNotifyObserver(5));
  EXPECT_EQ(log, (std::vector<std::string>{"a:4", "b:4", "a:5"}));
}

TEST(ObserverTest, DestroyedObserverIsDeregisteredEverywhere) {
  std::vector<std::string> log;
  DtObservee first, second;
  {
    RecordingObserver gone("gone", log);
    gone.startObserving(&first);
    gone.startObserving(&second);
  }
  EXPECT_EQ(first.observerCount(), 0);
  EXPECT_EQ(second.observerCount(), 0);
  first.notifyAllObservers(DtObservee::DtWhyNotifyObserver(9));
  EXPECT_TRUE(log.empty());
}

TEST(ObserverTest, AssignmentAndCopiesOfBothSides) {
  std::vector<std::string> log;
  DtObservee a, b, c;
  RecordingObserver left("l", log), right("r", log);
  left.startObserving(&a);
  left.startObserving(&b);
  right.startObserving(&c);
  // The cast selects the base class's assignment, since the reference member leaves
  // RecordingObserver without a usable one. left gives up a and b and joins right on c, which goes
  // from 1 observer to 2.
  static_cast<DtObserver&>(left) = right;
  EXPECT_FALSE(left.isBeingObserved(&a));
  EXPECT_FALSE(left.isBeingObserved(&b));
  EXPECT_TRUE(left.isBeingObserved(&c));
  EXPECT_EQ(a.observerCount(), 0);
  EXPECT_EQ(c.observerCount(), 2);
  // Copying an observee brings no observers along, whereas copying an observer registers the copy
  // too, taking c from 2 to 3.
  DtObservee copy(c);
  EXPECT_EQ(copy.observerCount(), 0);
  DtObserver copied(left);
  EXPECT_TRUE(copied.isBeingObserved(&c));
  EXPECT_EQ(c.observerCount(), 3);
}

}  // namespace
