// The federate manager's tick cycle as a real federate without a dorazad runs it through the standard API: the
// post-tick callbacks, the dump of the FOM at join and the bracket of a resignation the MOM asks for.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "privateNetns.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "federateSteps.h"

namespace {

std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// A joined federate of its own federation, without a dorazad; processing model and extra settings as given.
struct Joined {
  explicit Joined(int model, std::wstring const& extra = L"") {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED,
                 QorTest::steps::withoutDorazad(L"239.17.0.31", 27431) + L" (setqb RTI_processingModel " +
                     std::to_wstring(model) + L") " + extra);
    rti->createFederationExecution(L"Ticks", theVehicles);
    rti->joinFederationExecution(L"ticker", L"Ticker", L"Ticks");
    manager = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr();
  }
  ~Joined() {
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->destroyFederationExecution(L"Ticks");
    } catch (rti1516e::Exception const&) {
    }
    rti->disconnect();
  }
  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  DtFederateMgr* manager = nullptr;
};

struct Trace {
  std::string text;
  DtFederateMgr* manager = nullptr;
};
void traceA(void* trace) { static_cast<Trace*>(trace)->text += "a"; }
void traceB(void* trace) { static_cast<Trace*>(trace)->text += "b"; }
void traceC(void* trace) { static_cast<Trace*>(trace)->text += "c"; }
// Takes itself and the next one out while the callbacks run.
void traceAndLeave(void* trace) {
  auto* t = static_cast<Trace*>(trace);
  t->text += "x";
  t->manager->removePostTickCallback("x");
  t->manager->removePostTickCallback("y");
}

TEST(FederateMgrTick, PostTickCallbacksRunInNameOrderAndTheFirstOfANameStays) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined joined(0);
    ASSERT_NE(nullptr, joined.manager);
    Trace trace;
    trace.manager = joined.manager;
    joined.manager->addPostTickCallback("b", {&traceB, &trace});
    joined.manager->addPostTickCallback("a", {&traceA, &trace});
    joined.manager->addPostTickCallback("b", {&traceC, &trace});
    joined.rti->evokeCallback(0.0);
    EXPECT_EQ("ab", trace.text) << "once per evoke call, by name; the second \"b\" is not taken";
    joined.rti->evokeMultipleCallbacks(0.0, 0.01);
    EXPECT_EQ("abab", trace.text);
    joined.manager->removePostTickCallback("a");
    joined.manager->removePostTickCallback("none");
    joined.manager->addPostTickCallback("x", {&traceAndLeave, &trace});
    joined.manager->addPostTickCallback("y", {&traceC, &trace});
    trace.text.clear();
    joined.rti->evokeCallback(0.0);
    EXPECT_EQ("bx", trace.text) << "a callback may take itself and the ones after it out";
    trace.text.clear();
    joined.rti->evokeCallback(0.0);
    EXPECT_EQ("b", trace.text);
    joined.manager->removePostTickCallback("b");
  });
}

// A post-tick function with its own step, for the table below; runs through a plain function pointer.
struct Step {
  char letter;
  std::function<void(DtFederateMgr&)> act;
  Trace* trace = nullptr;
};
void runStep(void* step) {
  auto* s = static_cast<Step*>(step);
  s->trace->text += s->letter;
  if (s->act) s->act(*s->trace->manager);
}

// The steps of one case: make(letter, act) gives a function to register.
using MakeStep = std::function<DtFederateMgr::PostTickCallback(char, std::function<void(DtFederateMgr&)>)>;

// Functions that take themselves or others out, put new ones under a name taken out, or run the functions again
// from inside a run: no run skips or repeats one that stays, none runs after it was taken out, and what the run
// left registered is what runs at the next evoke.
TEST(FederateMgrTick, PostTickFunctionsChangedDuringARunTakeEffectInOrder) {
  struct Case {
    char const* what;
    // Registers the case's functions and returns their names.
    std::function<std::vector<std::string>(DtFederateMgr&, MakeStep const&)> setUp;
    std::string first, second;
  };
  Case const cases[] = {
      {"x takes itself out and puts itself back",
       [](DtFederateMgr& m, MakeStep const& make) {
         auto const x = make('x', nullptr);
         static_cast<Step*>(x.second)->act = [x](DtFederateMgr& in) {
           in.removePostTickCallback("x");
           in.addPostTickCallback("x", x);
         };
         m.addPostTickCallback("x", x);
         m.addPostTickCallback("y", make('y', nullptr));
         return std::vector<std::string>{"x", "y"};
       },
       "xy", "xy"},
      {"a takes b out and puts c under b's name",
       [](DtFederateMgr& m, MakeStep const& make) {
         auto const c = make('c', nullptr);
         m.addPostTickCallback("a", make('a', [c](DtFederateMgr& in) {
                                 in.removePostTickCallback("b");
                                 in.addPostTickCallback("b", c);
                               }));
         m.addPostTickCallback("b", make('b', nullptr));
         return std::vector<std::string>{"a", "b"};
       },
       "ac", "ac"},
      {"a runs the functions again once, and there b takes c out",
       [](DtFederateMgr& m, MakeStep const& make) {
         auto nested = std::make_shared<bool>(false);
         m.addPostTickCallback("a", make('a', [nested](DtFederateMgr& in) {
                                 if (*nested) return;
                                 *nested = true;
                                 in.postTickCallbacks();
                               }));
         m.addPostTickCallback("b", make('b', [](DtFederateMgr& in) { in.removePostTickCallback("c"); }));
         m.addPostTickCallback("c", make('c', nullptr));
         return std::vector<std::string>{"a", "b", "c"};
       },
       "aabb", "ab"},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    // Models 2 and 3 run the post-tick on the receive thread as well, at times of their own.
    for (int model : {0, 1}) {
      Joined joined(model);
      ASSERT_NE(nullptr, joined.manager);
      for (Case const& c : cases) {
        Trace trace;
        trace.manager = joined.manager;
        std::vector<std::unique_ptr<Step>> steps;
        MakeStep const make = [&](char letter, std::function<void(DtFederateMgr&)> act) {
          steps.push_back(std::make_unique<Step>(Step{letter, std::move(act), &trace}));
          return DtFederateMgr::PostTickCallback(&runStep, steps.back().get());
        };
        std::vector<std::string> const names = c.setUp(*joined.manager, make);
        joined.rti->evokeCallback(0.0);
        EXPECT_EQ(c.first, trace.text) << c.what << ", model " << model;
        trace.text.clear();
        joined.rti->evokeCallback(0.0);
        EXPECT_EQ(c.second, trace.text) << c.what << ", at the next evoke, model " << model;
        for (std::string const& name : names) joined.manager->removePostTickCallback(name);
        trace.text.clear();
        joined.rti->evokeCallback(0.0);
        EXPECT_EQ("", trace.text) << c.what << ": all taken out between evokes, model " << model;
      }
    }
  });
}

// RTI_dumpFed prints the FOM of the federation the federate joins, on the info stream.
TEST(FederateMgrTick, DumpFedPrintsTheJoinedFom) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int dump : {0, 1}) {
      CaptureNotify capture(QORRti::DtInfo, 2);
      { Joined joined(0, L"(setqb RTI_notifyLevel 2) (setqb RTI_dumpFed " + std::to_wstring(dump) + L")"); }
      std::string const text = capture.text();
      EXPECT_EQ(dump == 1, text.find("FOM number object classes") != std::string::npos) << "RTI_dumpFed " << dump;
      EXPECT_EQ(dump == 1, text.find("FOM number interaction classes") != std::string::npos) << "RTI_dumpFed " << dump;
    }
  });
}

// A resignation the MOM asks for runs with the service-call lock given up and no callbacks evoked; the bracket's
// end takes both back as they were.
TEST(FederateMgrTick, MomResignBracketGivesUpTheLockAndEvokingAndTakesThemBack) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined joined(2);  // a model with a service-call lock
    ASSERT_NE(nullptr, joined.manager);
    DtConnectionMgr* connection = joined.manager->connectMgr();
    ASSERT_TRUE(connection->lockServiceCall());
    connection->setEvokingCallbacks(true);
    joined.manager->setMomResign();
    EXPECT_TRUE(joined.manager->momResign());
    EXPECT_FALSE(connection->evokingCallbacks());
    EXPECT_FALSE(connection->serviceCallLocked());
    joined.manager->resetMomResign();
    EXPECT_FALSE(joined.manager->momResign());
    EXPECT_TRUE(connection->evokingCallbacks());
    EXPECT_TRUE(connection->serviceCallLocked());
    connection->setEvokingCallbacks(false);
    connection->unlockServiceCall();
  });
}

}  // namespace
