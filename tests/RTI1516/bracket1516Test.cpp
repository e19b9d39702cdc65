// The 1516-2000 ambassador's service bracket around the real implementor: observers are told exactly once how
// a service ended, with the API exception the implementor raised; an exception the service does not declare, or
// one that is no API exception at all (which no observer is told of), reaches the federate as RTIinternalError; and
// the service-call lock is released on every path, so that another thread can call in at once.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "ambObsList.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring settings(int model) {
  return withoutDorazad(L"239.17.0.39", 27439) + L" (setqb RTI_dataDistMgmt 0) (setqb RTI_processingModel " +
         std::to_wstring(model) + L")";
}

// The real implementor, with two services that fail the way a fault deep in the engine would.
class FaultyImplementor : public DtRtiAmbassadorImplementor {
 public:
  using DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor;
  static DtRtiAmbassadorImplementor* create(rti1516::RTIambassador* a, std::vector<std::wstring> const& args) {
    return new FaultyImplementor(a, args);
  }
  // An exception that no API declares.
  void enableAsynchronousDelivery() override { throw std::runtime_error("engine fault"); }
  // An API exception outside the service's declaration.
  void publishInteractionClass(rti1516::InteractionClassHandle) override {
    throw rti1516::InvalidRegion(L"undeclared");
  }
};

// Counts the notifications of three services and keeps the texts of their failures.
class Watcher : public DtRtiAmbassadorObserver {
 public:
  explicit Watcher(std::vector<std::string>& seen) : mySeen(seen) {}
  void enableAsynchronousDelivery(rti1516::Exception* e) override { note("async", e); }
  void publishInteractionClass(rti1516::InteractionClassHandle, rti1516::Exception* e) override { note("publish", e); }
  void getObjectClassHandle(std::wstring const&, rti1516::ObjectClassHandle result, rti1516::Exception* e) override {
    note(result.isValid() ? "lookup valid" : "lookup invalid", e);
  }

 private:
  void note(std::string const& what, rti1516::Exception* e) {
    mySeen.push_back(what + (e ? " " + narrow(e->what()) : std::string()));
  }
  std::vector<std::string>& mySeen;
};

class Bracket1516 : public testing::TestWithParam<int> {};

TEST_P(Bracket1516, FailuresReachObserversOnceAndLeaveTheServiceCall) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    // Without statistics the ambassador keeps the creator installed here.
    QorTest::TempDir dir;
    ::setenv("RTI_RID_FILE", dir.file("plain.rid", "(setqb RTI_enableLRCNetworkStatisticsMonitoring 0)\n").c_str(), 1);
    DtRtiAmbassadorImplementor::setCreatorFunction(&FaultyImplementor::create);
    Recorder federate;
    auto rti = ambassador(settings(model));
    DtRtiAmbassadorImplementor::setCreatorFunction(nullptr);
    auto* own = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, dynamic_cast<FaultyImplementor*>(own->getImplementation()));
    std::vector<std::string> seen;
    own->getImplementation()->addObserver("watcher", new Watcher(seen));
    createIfMissing(*rti, L"Bracket2000");
    rti->joinFederationExecution(L"Alone", L"Bracket2000", federate);

    EXPECT_EQ("RTIinternalError  enableAsynchronousDelivery: engine fault",
              failureOf([&] { rti->enableAsynchronousDelivery(); }));
    EXPECT_EQ("RTIinternalError  InvalidRegion  undeclared",
              failureOf([&] { rti->publishInteractionClass(rti->getInteractionClassHandle(L"Fire")); }));
    EXPECT_TRUE(raises<rti1516::RTIinternalError>([&] { rti->enableAsynchronousDelivery(); }));
    // A declared exception passes unchanged.
    EXPECT_TRUE(raises<rti1516::NameNotFound>([&] { rti->getObjectClassHandle(L"NoSuchClass"); }));

    // Another thread gets in at once: no failure above kept the service-call lock.
    auto other = std::async(std::launch::async, [&] { return rti->getObjectClassHandle(L"Vehicle").isValid(); });
    ASSERT_EQ(std::future_status::ready, other.wait_for(std::chrono::seconds(10)));
    EXPECT_TRUE(other.get());

    // Observers are told of the very exception the implementor raised, an undeclared one too, before the
    // federate catches what its declaration lets through; a failure that is no API exception is told to no
    // observer. The handle lookups inside the calls above (getInteractionClassHandle) are no service this
    // watcher counts.
    std::vector<std::string> const expected{
        "publish InvalidRegion  undeclared",
        "lookup invalid NameNotFound  ", "lookup valid"};
    EXPECT_EQ(expected, seen);
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Bracket2000");
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, Bracket1516, testing::Values(0, 1, 2, 3));

}  // namespace
