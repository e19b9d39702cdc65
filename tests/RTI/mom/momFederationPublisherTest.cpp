// The federation's HLAmanager.HLAfederation object served by a real joined federate: the object is local
// (handle 0, "HLA_Federation", seen by the own federate alone), its attributes reach the own federate through
// the standard API in the MIM encodings, and its current FDD is built from the federation's modules as the
// federation holds them: a module another federate joined with is fetched from the dorazad without the tick
// waiting for it, and a designator naming a file on this host is never opened.
#include <QOR/omtReader/xmlFileReader.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DtToWString.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "attributeHandleSet.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federationPub.h"
#include "federationSR.h"
#include "fomClassMgr.h"
#include "momInspector.h"
#include "momManager.h"
#include "momNetParam.h"
#include "momReceivedFixture.h"
#include "momTestUtil.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "privateNetns.h"
#include "rtiObject.h"

namespace {

using daztest::ChildFederate;

std::wstring const theVehicles = daztest::theVehicles;
std::wstring const theTrucks = L"" QOR_TEST_DATA_DIR "/trucks.xml";
char const* const theVehiclesPath = QOR_TEST_DATA_DIR "/vehicles.xml";
char const* const theTrucksPath = QOR_TEST_DATA_DIR "/trucks.xml";
std::wstring const theFederationClass = L"HLAmanager.HLAfederation";
// The current FDD, MIM included, is larger than the 16-bit value form holds.
std::string const theLargeValues = "(setqb RTI_use32BitsForValueSize 1)\n";

// The inspector of a federate whose federate manager makes no MOM manager yet: the test's manager stands in
// the place the MOM manager will take.
class Inspector : public DtMomInspector {
 public:
  Inspector(DtFederateMgr* federate, DtMomMgr* mom) : DtMomInspector(federate), myMom(mom) {}
  DtMomMgr* momMgr() override { return myMom; }
  DtMomMgr const* momMgr() const override { return myMom; }

 private:
  DtMomMgr* myMom;
};

// Work the MOM manager does from the federate manager's post-tick; the ticker runs after every tick.
// Steps run by the engine's post-tick, which another thread may run (processing models 2 and 3): a step counts as
// pending until it has run, not only until it was taken.
struct PostTick {
  std::mutex lock;
  std::deque<std::function<void()>> queue;
  std::atomic<std::size_t> pending{0};
  std::function<void()> ticker;
  void push(std::function<void()> step) {
    std::lock_guard<std::mutex> hold(lock);
    queue.push_back(std::move(step));
    ++pending;
  }
  bool idle() const { return pending == 0; }
  void setTicker(std::function<void()> t) {
    std::lock_guard<std::mutex> hold(lock);
    ticker = std::move(t);
  }
  static void run(void* self) {
    auto* work = static_cast<PostTick*>(self);
    for (;;) {
      std::function<void()> next;
      {
        std::lock_guard<std::mutex> hold(work->lock);
        if (work->queue.empty()) break;
        next = std::move(work->queue.front());
        work->queue.pop_front();
      }
      next();
      --work->pending;
    }
    std::function<void()> tick;
    {
      std::lock_guard<std::mutex> hold(work->lock);
      tick = work->ticker;
    }
    if (tick) tick();
  }
};

class Seen : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered[o] = name;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    reflections.push_back(values);
  }
  std::map<rti1516e::ObjectInstanceHandle, std::wstring> discovered;
  std::vector<rti1516e::AttributeHandleValueMap> reflections;
};

DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

std::string bytesOf(rti1516e::VariableLengthData const& value) {
  return momtest::hexOf(static_cast<char const*>(value.data()), static_cast<int>(value.size()));
}

std::wstring textOf(rti1516e::VariableLengthData const& value) {
  std::wstring text;
  DtMomNetParameter(static_cast<char const*>(value.data()), static_cast<int>(value.size()), nullptr).getValue(text);
  return text;
}

// The other federate: once told 'g', subscribes to the federation class, joins with one module more ("Truck") and
// reports 1, then evokes until 'q' and reports the federation objects it discovered (none: the object is local).
int laterJoiner(ChildFederate& self) {
  if (self.awaitWord(60000) != 'g') return 4;
  Seen federate;
  auto rti = daztest::connected(federate, true, theLargeValues);
  rti->joinFederationExecution(L"b", L"Hauler", L"Roads", {theTrucks});
  auto const cls = rti->getObjectClassHandle(theFederationClass);
  rti->subscribeObjectClassAttributes(cls, {rti->getAttributeHandle(cls, L"HLAfederationName")});
  self.report(1);
  if (self.evokeUntilWord(*rti) != 'q') return 3;
  self.report(static_cast<long long>(federate.discovered.size()));
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

class MomFederationPublisherFederation : public ::testing::TestWithParam<int> {};

TEST_P(MomFederationPublisherFederation, TheFederationObjectIsServedToTheOwnFederateWithItsCurrentFdd) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-federation");
    daztest::DorazadRun dorazad(dir, true, daztest::networkWith(theLargeValues));
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";

    // Forked before this process connects: a child forked once the engine's threads run could start none itself.
    ChildFederate other(&laterJoiner, 120);

    Seen federate;
    // The publisher under test stands alone: the engine's own MOM manager would publish a second federation object.
    struct NoMomManager {
      NoMomManager() {
        DtMomMgr::setCreatorFunction([](DtManagerHost*) -> DtMomMgr* { return nullptr; });
      }
      ~NoMomManager() { DtMomMgr::setCreatorFunction(nullptr); }
    } const noMomManager;
    auto rti = daztest::connected(federate, true,
                                  theLargeValues + "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_processingModel " +
                                      std::to_string(model) + ")\n");
    rti->createFederationExecution(L"Roads", theVehicles);
    rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
    auto const cls = rti->getObjectClassHandle(theFederationClass);
    std::map<rti1516e::AttributeHandle, std::wstring> names;
    rti1516e::AttributeHandleSet all;
    for (wchar_t const* name :
         {L"HLAfederationName", L"HLAfederatesInFederation", L"HLARTIversion", L"HLAMIMdesignator",
          L"HLAFOMmoduleDesignatorList", L"HLAcurrentFDD", L"HLAtimeImplementationName", L"HLAlastSaveName",
          L"HLAlastSaveTime", L"HLAnextSaveName", L"HLAnextSaveTime", L"HLAautoProvide"}) {
      auto const h = rti->getAttributeHandle(cls, name);
      names[h] = name;
      all.insert(h);
    }
    rti->subscribeObjectClassAttributes(cls, all);
    auto value = [&](rti1516e::AttributeHandleValueMap const& values, wchar_t const* name) {
      auto const h = rti->getAttributeHandle(cls, name);
      auto const found = values.find(h);
      return found == values.end() ? std::string("absent") : bytesOf(found->second);
    };
    auto fdd = [&](rti1516e::AttributeHandleValueMap const& values) {
      auto const found = values.find(rti->getAttributeHandle(cls, L"HLAcurrentFDD"));
      return found == values.end() ? std::wstring(L"absent") : textOf(found->second);
    };

    DtFederateMgr* engine = engineOf(*rti);
    ASSERT_NE(nullptr, engine);
    DtMomMgr mom(engine);
    Inspector inspector(engine, &mom);
    PostTick work;
    {
      // Out of the receive thread's way, as a service call would be.
      bool const locked = engine->connectMgr()->enterServiceCall();
      engine->addPostTickCallback("momFederationTest", {&PostTick::run, &work});
      if (locked) engine->connectMgr()->exitServiceCall();
    }
    auto inPostTick = [&](std::function<void()> const& step) {
      work.push(step);
      return QorTest::steps::evokeUntil(*rti, [&] { return work.idle(); });
    };

    std::unique_ptr<DtMomFederationPublisher> publisher;
    ASSERT_TRUE(inPostTick([&] {
      publisher =
          std::make_unique<DtMomFederationPublisher>(engine->connectMgr(), engine->fom(), engine->objMgr(), &inspector);
      publisher->sendRegister();
    }));
    ASSERT_NE(nullptr, publisher->federationRecord()) << "the MIM's federation class is in the FOM";
    EXPECT_EQ(12u, publisher->record()->updateAttributes().size());
    EXPECT_EQ(0u, publisher->object()->objHandle());
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return !federate.discovered.empty(); }));
    EXPECT_EQ(L"HLA_Federation", federate.discovered.begin()->second);
    EXPECT_TRUE(publisher->hasCurrentFdd(publisher->record()->updateAttributes()));
    {
      DtAttributeHandleSet nameOnly;
      nameOnly.add(publisher->federationRecord()->attribute(DtMomFederationNameElement));
      EXPECT_FALSE(publisher->hasCurrentFdd(nameOnly));
    }

    // Designated by the dorazad: the attributes of the class that no MIM value is bound to (here the root's
    // HLAprivilegeToDelete beside HLAprivilegeToDeleteObject) become this LRC's; the MIM's stay the RTI's.
    EXPECT_EQ(nullptr, engine->objMgr()->lrcManagedObj(std::uint64_t(0)));
    ASSERT_TRUE(inPostTick([&] { publisher->designate(); }));
    DtAttributeHandleSet const extra =
        publisher->object()->actualClass()->allAttrs().removeSetIntersection(publisher->record()->fullAttributes());
    ASSERT_FALSE(extra.isEmpty());
    EXPECT_TRUE(publisher->object()->lrcManagedAttrs().setIntersection(extra) == extra);
    EXPECT_TRUE(publisher->object()->rtiOwnedAttrs().setIntersection(extra).isEmpty());
    EXPECT_TRUE(publisher->object()->rtiOwnedAttrs().isMember(
        publisher->federationRecord()->attribute(DtMomCurrentFddElement)));
    EXPECT_EQ(publisher->object(), engine->objMgr()->lrcManagedObj(std::uint64_t(0)));

    // Before any subscription to the current FDD nothing is built: a request sends it empty.
    DtAttributeHandleSet const every = publisher->record()->updateAttributes();
    ASSERT_TRUE(inPostTick([&] { publisher->forceUpdate(every); }));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.reflections.size() >= 1; }));
    {
      auto const& first = federate.reflections[0];
      EXPECT_EQ(12u, first.size());
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter("")), value(first, L"HLAcurrentFDD"));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter("Roads")), value(first, L"HLAfederationName"));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(DtMomInspector::theRtiVersion)), value(first, L"HLARTIversion"));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(0ul)), value(first, L"HLAlastSaveName")) << "no save yet: empty";
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(0ul)), value(first, L"HLAnextSaveTime")) << "no save time: empty";
    }

    // A federate joins with a module this federate has never seen; the MOM manager passes the modules of its
    // join response on.
    other.say('g');
    long long reported = 0;
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return other.read(reported, 10); }, 30.0));
    std::vector<QORRti::DtString> const modules = {"HLAstandardMIM.xml", theVehiclesPath, theTrucksPath};
    std::size_t const before = federate.reflections.size();
    bool pullingAfterTick = false;
    std::size_t deferred = 0;
    ASSERT_TRUE(inPostTick([&] {
      publisher->setFomsInFederation(modules);
      publisher->setSubscribedToCurrentFdd(true);
      // Subscribed and requested in the same tick: the request waits for the FDD.
      publisher->forceUpdate(every);
      deferred = publisher->pendingUpdateCount();
      publisher->tick();
      pullingAfterTick = publisher->fomPullInProgress();
    }));
    EXPECT_EQ(1u, deferred);
    EXPECT_TRUE(pullingAfterTick) << "the tick asked for the module and went on instead of waiting for it";
    work.setTicker([&] { publisher->tick(); });
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return federate.reflections.size() > before; }, 20.0));
    EXPECT_FALSE(publisher->fomPullInProgress());
    {
      auto const& answer = federate.reflections.back();
      EXPECT_EQ(12u, answer.size()) << "the deferred request, with the rebuilt FDD";
      std::wstring const text = fdd(answer);
      EXPECT_NE(std::wstring::npos, text.find(L"<name>Truck</name>")) << "the other federate's module, fetched";
      EXPECT_NE(std::wstring::npos, text.find(L"<name>Vehicle</name>"));
      EXPECT_NE(std::wstring::npos, text.find(L"<name>HLAfederation</name>")) << "the MIM";
    }
    EXPECT_EQ(federate.reflections.size(), before + 1);

    // A list of the same length changes nothing.
    ASSERT_TRUE(inPostTick([&] { publisher->setFomsInFederation({"a", "b", "c"}); }));
    EXPECT_EQ(modules, publisher->federationRecord()->fomModulesInFederation());

    // A designator naming a file of this host, however it came: never opened. The module is not the
    // federation's, so the rebuild finds no text for it and the FDD stays the one built before.
    std::ifstream trucks(theTrucksPath);
    std::stringstream copy;
    copy << trucks.rdbuf();
    std::string intruder = copy.str();
    for (std::string::size_type at; (at = intruder.find("Truck")) != std::string::npos;)
      intruder.replace(at, 5, "Intruder");
    // Beside the test, not in the dorazad's directory, whose modules the dorazad serves by name.
    QorTest::TempDir elsewhere("mom-intruder");
    std::string const path = elsewhere.file("intruder.xml", intruder);
    std::vector<QORRti::DtString> longer = modules;
    longer.emplace_back(path.c_str());
    std::size_t const sent = federate.reflections.size();
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      ASSERT_TRUE(inPostTick([&] {
        publisher->setFomsInFederation(longer);
        publisher->setNeedFomUpdateFromDorazad(true);
      }));
      ASSERT_TRUE(QorTest::steps::evokeUntil(
          *rti, [&] { return federate.reflections.size() > sent; }, 20.0));
      EXPECT_NE(std::string::npos, warnings.all().find("Timed out waiting for file intruder.xml")) << warnings.all();
    }
    {
      auto const& changed = federate.reflections.back();
      EXPECT_EQ(1u, changed.size()) << "the grown module list sends the current FDD alone";
      std::wstring const text = fdd(changed);
      EXPECT_EQ(std::wstring::npos, text.find(L"Intruder")) << "the file named by the designator was read";
      EXPECT_NE(std::wstring::npos, text.find(L"<name>Truck</name>"));
    }

    // Conditional updates: the switch unchanged sends nothing; the federate list goes alone.
    std::size_t const quiet = federate.reflections.size();
    ASSERT_TRUE(inPostTick([&] {
      publisher->updateAutoProvide();
      publisher->updateAutoProvide();
      publisher->updateFederatesInFederation();
    }));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.reflections.size() > quiet; }));
    QorTest::steps::evokeFor(*rti, 0.2);
    ASSERT_EQ(quiet + 1, federate.reflections.size());
    EXPECT_EQ(1u, federate.reflections.back().size());
    EXPECT_NE("absent", value(federate.reflections.back(), L"HLAfederatesInFederation"));

    // One change of the switch: two calls send one update.
    bool const provide = engine->fom()->autoProvide();
    std::size_t const switched = federate.reflections.size();
    ASSERT_TRUE(inPostTick([&] {
      engine->fom()->setAutoProvide(!provide);
      publisher->updateAutoProvide();
      publisher->updateAutoProvide();
      engine->fom()->setAutoProvide(provide);
    }));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.reflections.size() > switched; }));
    QorTest::steps::evokeFor(*rti, 0.2);
    ASSERT_EQ(switched + 1, federate.reflections.size());
    EXPECT_EQ(momtest::hexOf(DtMomNetParameter(!provide)), value(federate.reflections.back(), L"HLAautoProvide"));

    work.setTicker(nullptr);
    ASSERT_TRUE(inPostTick([&] { publisher.reset(); }));
    {
      bool const locked = engine->connectMgr()->enterServiceCall();
      engine->removePostTickCallback("momFederationTest");
      if (locked) engine->connectMgr()->exitServiceCall();
    }
    other.say('q');
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return other.read(reported, 10); }, 20.0));
    EXPECT_EQ(0, reported) << "the other federate never sees this federate's federation object";
    EXPECT_EQ(0, other.finish());
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// With the 16-bit value form the current FDD cannot travel, not even to the own federate: that update is
// reported and dropped, and the federate and its MOM go on.
TEST(MomFederationPublisherValueForm, AnFddTooLargeForTheValueFormIsReportedAndTheFederateGoesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-federation-large");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    Seen federate;
    auto rti = daztest::connected(federate, true, "(setqb RTI_momServiceAvailable 1)\n");
    rti->createFederationExecution(L"Roads", theVehicles);
    rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
    auto const cls = rti->getObjectClassHandle(theFederationClass);
    auto const name = rti->getAttributeHandle(cls, L"HLAfederationName");
    rti->subscribeObjectClassAttributes(cls, {name, rti->getAttributeHandle(cls, L"HLAcurrentFDD")});

    DtFederateMgr* engine = engineOf(*rti);
    ASSERT_NE(nullptr, engine);
    DtMomMgr mom(engine);
    Inspector inspector(engine, &mom);
    PostTick work;
    {
      // Out of the receive thread's way, as a service call would be.
      bool const locked = engine->connectMgr()->enterServiceCall();
      engine->addPostTickCallback("momFederationTest", {&PostTick::run, &work});
      if (locked) engine->connectMgr()->exitServiceCall();
    }
    auto inPostTick = [&](std::function<void()> const& step) {
      work.push(step);
      return QorTest::steps::evokeUntil(*rti, [&] { return work.idle(); });
    };
    std::unique_ptr<DtMomFederationPublisher> publisher;
    ASSERT_TRUE(inPostTick([&] {
      publisher =
          std::make_unique<DtMomFederationPublisher>(engine->connectMgr(), engine->fom(), engine->objMgr(), &inspector);
      publisher->sendRegister();
    }));
    ASSERT_NE(nullptr, publisher->federationRecord());
    DtAttributeHandleSet const every = publisher->record()->updateAttributes();
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      ASSERT_TRUE(inPostTick([&] {
        publisher->setSubscribedToCurrentFdd(true);
        publisher->forceUpdate(every);
      }));
      work.setTicker([&] { publisher->tick(); });
      ASSERT_TRUE(QorTest::steps::evokeUntil(
          *rti, [&] { return !publisher->fomPullInProgress() && publisher->pendingUpdateCount() == 0; }, 20.0));
      work.setTicker(nullptr);
      EXPECT_NE(std::string::npos, warnings.all().find("An update of HLAmanager.HLAfederation was not sent"))
          << warnings.all();
    }
    EXPECT_NE(std::wstring::npos, QORRti::DtToWString(publisher->federationRecord()->getCurrentFDD()).find(L"Vehicle"))
        << "the FDD was built";
    DtAttributeHandleSet justTheName;
    justTheName.add(publisher->federationRecord()->attribute(DtMomFederationNameElement));
    std::size_t const before = federate.reflections.size();
    ASSERT_TRUE(inPostTick([&] { publisher->forceUpdate(justTheName); }));
    EXPECT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.reflections.size() > before; }));

    ASSERT_TRUE(inPostTick([&] { publisher.reset(); }));
    {
      bool const locked = engine->connectMgr()->enterServiceCall();
      engine->removePostTickCallback("momFederationTest");
      if (locked) engine->connectMgr()->exitServiceCall();
    }
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// A FOM without the federation class: the publisher says so and stays inert.
TEST(MomFederationPublisherFom, WithoutTheFederationClassThePublisherIsInert) {
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid = omtest::standaloneRid(dir);
  // The MIM without its federation class.
  std::string mim(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len);
  std::size_t const name = mim.find("<name>HLAfederation</name>");
  ASSERT_NE(std::string::npos, name);
  std::size_t const begin = mim.rfind("<objectClass>", name);
  std::size_t const end = mim.find("</objectClass>", name) + std::string("</objectClass>").size();
  mim.erase(begin, end - begin);
  std::string const path = dir.file("noFederationMim.xml", mim);
  std::unique_ptr<DtFomClassMgr> fom =
      momtest::readFom(rid.get(), {QORRti::DtString(path.c_str())}, QORRti::DtString(path.c_str()));
  ASSERT_NE(nullptr, fom);
  CaptureNotify verbose(QORRti::DtVerbose, 5);
  DtMomFederationPublisher publisher(nullptr, fom.get(), nullptr, nullptr);
  EXPECT_NE(std::string::npos, verbose.all().find("Unable to create HLAmanager.HLAfederation: name not found in FOM\n"))
      << verbose.all();
  EXPECT_EQ(nullptr, publisher.record());
  EXPECT_EQ(nullptr, publisher.object());
  DtAttributeHandleSet any;
  any.add(1);
  publisher.setSubscribedToCurrentFdd(true);
  publisher.forceUpdate(any);
  publisher.tick();
  publisher.updateFederatesInFederation();
  EXPECT_FALSE(publisher.hasCurrentFdd(any));
  EXPECT_EQ(0u, publisher.pendingUpdateCount());
  EXPECT_FALSE(publisher.fomPullInProgress());
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, MomFederationPublisherFederation, ::testing::Values(0, 2));

}  // namespace
