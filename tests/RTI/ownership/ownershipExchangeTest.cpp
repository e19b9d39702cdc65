// Two federate processes without the dorazad hand attributes of one object to each other through the
// standard API: unconditional and negotiated divestiture, acquisition if available, a denied release and a
// cancelled acquisition. The owner changes are seen in what updates are accepted and reflected.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "childReport.h"
#include "federateSteps.h"
#include "ownershipCallbackLines.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

// The empty wide literal in front makes the whole concatenation wide, since the directory macro is
// a narrow literal.
std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

// Both processes connect with this same string, so their settings can't drift apart.
std::wstring settings() { return withoutDorazad(L"239.17.0.21", 27421) + L" (setqb RTI_dataDistMgmt 0)"; }

// The handle's own text, narrowed. Recorded and expected lines both get it from here, so they
// match whatever that text looks like.
std::string name(AttributeHandle h) {
  std::wstring const w = h.toString();
  return std::string(w.begin(), w.end());
}

// Every ownership callback and reflection as one line: "what handles tag".
class Recorder : public QorTest::OwnershipCallbackLines {
 public:
  // The handle stays invalid until a discovery, which is what the taker waits on. A later
  // discovery would replace it, so this serves one object.
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&) override { object = o; }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&, FederateHandle) override {
    object = o;
  }
  // Keeps the tag alone: an update tagged "new owner" becomes "reflect new owner", whichever
  // attributes it carried.
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const& tag,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    note("reflect", {}, tag, "");
  }

  // Compares whole lines, and lines are never removed. An event that already happened once
  // therefore satisfies a later wait for the same text, so steps that repeat an event need another
  // attribute or tag to be told apart.
  bool has(std::string const& line) const {
    for (auto const& l : lines)
      if (l == line) return true;
    return false;
  }
  // One callback makes one line: a callback for two attributes names both and doesn't match a line
  // expected for one of them. An empty tag adds nothing, so the offer of speed reads "assume",
  // then the handle, while that of doors ends in " offer".
  void note(std::string const& what, AttributeHandleSet const& s, VariableLengthData const& tag,
            std::string const& more) override {
    std::string line = what;
    for (auto const& h : s) line += " " + name(h);
    if (tag.size()) line += " " + text(tag);
    lines.push_back(line + more);
  }
  ObjectInstanceHandle object;
  // Needs no lock: the federates connect with HLA_EVOKED, so it grows only while their own thread
  // evokes callbacks.
  std::vector<std::string> lines;
};

struct Handles {
  explicit Handles(RTIambassador& rti)
      : car(rti.getObjectClassHandle(L"Vehicle.Car")),
        speed(rti.getAttributeHandle(car, L"speed")),
        position(rti.getAttributeHandle(car, L"position")),
        doors(rti.getAttributeHandle(car, L"doors")) {}
  // Must stay ahead of the attributes: members are initialised in the order they are declared, and
  // the attribute lookups use the class handle.
  ObjectClassHandle car;
  AttributeHandle speed, position, doors;
};

// The handles can be looked up only after the join, so they are allocated here and handed out
// through h. The caller owns them; both callers put them into a unique_ptr straight away.
std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& who, Handles*& h) {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, settings());
  // Both processes run this for the same name and nothing is caught here, so the setup relies on
  // the second creation being accepted too.
  rti->createFederationExecution(L"Owners", theCars);
  rti->joinFederationExecution(who, L"Owners");
  h = new Handles(*rti);
  // Each side does both: publishing lets it own the attributes and be offered them, subscribing
  // lets it discover the car and see the other's updates.
  rti->publishObjectClassAttributes(h->car, {h->speed, h->position, h->doors});
  rti->subscribeObjectClassAttributes(h->car, {h->speed, h->position, h->doors});
  return rti;
}

// The first owner, in the child: registers, then does what the parent says and answers the requests it gets.
std::string runOwner(int toParent, int fromParent) {
  // Gathers the failed checks as text. It is this function's result, which the parent reads and
  // expects to be empty.
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  Handles* hp = nullptr;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Owner", hp);
  std::unique_ptr<Handles> h(hp);
  // The taker sends this after it has joined and subscribed, so the car is registered when
  // somebody is there to discover it.
  if (hear(fromParent, 15000) != 'j') return "the taker never joined";
  ObjectInstanceHandle const car = rti->registerObjectInstance(h->car);
  // Taking back what its own LRC holds completes inside the call; the notice comes through the callbacks.
  rti->unconditionalAttributeOwnershipDivestiture(car, {h->position});
  rti->attributeOwnershipAcquisitionIfAvailable(car, {h->position});
  check(rti->isAttributeOwnedByFederate(car, h->position), "held attribute not taken back at once");
  check(evokeUntil(*rti, [&] { return federate.has("acquired " + name(h->position)); }), "no notice of the take-back");
  say(toParent, 'r');
  // Index of the first line not yet looked at, so each recorded request is answered at most once.
  std::size_t seen = 0;
  bool denied = false;
  // Serves callbacks and the parent's words in turn until told to quit. The 30 s bound lets a
  // parent that falls silent show up as a failure text.
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < end;) {
    rti->evokeMultipleCallbacks(0.02, 0.05);
    // Answers are given after the callbacks, outside the ambassador.
    for (; seen < federate.lines.size(); ++seen) {
      // The reference holds through the calls below because lines are added only while callbacks
      // are evoked, not during these services.
      std::string const& line = federate.lines[seen];
      if (line == "release? " + name(h->position) + " want" && !denied) {
        rti->attributeOwnershipReleaseDenied(car, {h->position});
        denied = true;
      }
      // Comes once the taker has asked for the doors on offer. The tag given here travels with the
      // handover: the taker waits for "acquired", the doors' handle, "granted".
      if (line == "confirm? " + name(h->doors)) rti->confirmDivestiture(car, {h->doors}, data("granted"));
    }
    // A zero timeout only looks whether a word is there, so callbacks keep being served; with no
    // word the loop goes round again.
    switch (hear(fromParent, 0)) {
      case 'u':
        // The first call must go through and put the doors on offer, the second must be refused
        // because that offer is still open. The owner keeps the doors until it confirms.
        check(raises<AttributeAlreadyBeingDivested>([&] {
                rti->negotiatedAttributeOwnershipDivestiture(car, {h->doors}, data("offer"));
                rti->negotiatedAttributeOwnershipDivestiture(car, {h->doors}, data("offer"));
              }),
              "second negotiated divestiture");
        // Unlike the negotiated offer this takes effect within the call, so ownership is checked
        // without evoking anything.
        rti->unconditionalAttributeOwnershipDivestiture(car, {h->speed});
        check(!rti->isAttributeOwnedByFederate(car, h->speed), "speed still owned after divestiture");
        say(toParent, 'u');
        break;
      case 'x':
        // The taker updates before it sends this word, but the update may still be on its way,
        // hence the wait. It also shows the handover of speed from this side before the old
        // owner's own update is tried.
        check(evokeUntil(*rti, [&] { return federate.has("reflect new owner"); }), "new owner's update not reflected");
        check(raises<AttributeNotOwned>([&] {
                rti->updateAttributeValues(car, {{h->speed, data("old")}}, data(""));
              }),
              "old owner's update accepted");
        check(!rti->isAttributeOwnedByFederate(car, h->doors), "doors still owned after confirmation");
        // Position was asked for twice, once denied and once cancelled, so it must still be here.
        check(rti->isAttributeOwnedByFederate(car, h->position), "position lost");
        say(toParent, 'x');
        break;
      case 'q':
        // The taker is still joined at this point: it resigns only after it has read this
        // function's result.
        rti->resignFederationExecution(DELETE_OBJECTS);
        rti->destroyFederationExecution(L"Owners");
        rti->disconnect();
        return failures;
      default:
        break;
    }
  }
  return failures + "never told to quit";
}

// The parent is the taker, the forked child the owner. The words run j, r, u, x, q, and the owner
// answers u and x with the same letter once its part is done. The first refusals rely on the owner
// still holding all three attributes, so they have to come before 'u'. The denial and the
// confirmation are given by the owner's loop while the taker evokes its own callbacks.
TEST(OwnershipExchange, TwoProcessesHandAttributesOverInEveryWayWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 45, runOwner));  // an owner that hangs must not outlive the test
    auto const& up = forked.up;
    auto const& down = forked.down;
    auto const& result = forked.result;
    pid_t const child = forked.pid;
    Recorder federate;
    Handles* hp = nullptr;
    std::unique_ptr<RTIambassador> rti = joined(federate, L"Taker", hp);
    std::unique_ptr<Handles> h(hp);
    say(down[1], 'j');
    ASSERT_EQ('r', hear(up[0], 15000)) << readReport(result[0], "owner", 10000);
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.object.isValid(); })) << "the car was not discovered";
    ObjectInstanceHandle const car = federate.object;
    std::string const speed = name(h->speed), position = name(h->position), doors = name(h->doors);

    // Refusals with their texts, before anything was handed over.
    EXPECT_TRUE(raises<AttributeNotOwned>([&] { rti->updateAttributeValues(car, {{h->speed, data("x")}}, data("")); }));
    EXPECT_TRUE(raises<AttributeAcquisitionWasNotRequested>(
        [&] { rti->cancelAttributeOwnershipAcquisition(car, {h->speed}); }));
    EXPECT_TRUE(raises<AttributeNotOwned>([&] { rti->unconditionalAttributeOwnershipDivestiture(car, {h->speed}); }));
    EXPECT_TRUE(
        raises<AttributeNotOwned>([&] { rti->cancelNegotiatedAttributeOwnershipDivestiture(car, {h->speed}); }));
    EXPECT_TRUE(raises<AttributeNotOwned>([&] { rti->confirmDivestiture(car, {h->speed}, data("")); }));
    std::string const both = failureOf([&] { rti->attributeOwnershipReleaseDenied(car, {h->speed, h->position}); });
    EXPECT_EQ(
        0u, both.find("AttributeNotOwned  Unable to process attributeOwnershipReleaseDenied, attributes not owned : "))
        << both;
    std::string const denied = failureOf([&] { rti->attributeOwnershipReleaseDenied(car, {h->speed}); });
    EXPECT_NE(std::string::npos, denied.find("Unable to process attributeOwnershipReleaseDenied, attribute not owned : "
                                             "speed("))
        << denied;
    std::wstring const instance = rti->getObjectInstanceName(car);
    EXPECT_NE(std::string::npos, denied.find(") of " + std::string(instance.begin(), instance.end()) + "(")) << denied;
    EXPECT_EQ("ObjectInstanceNotKnown  Unable to process attributeOwnershipAcquisition, invalid handle.",
              failureOf([&] { rti->attributeOwnershipAcquisition(ObjectInstanceHandle(), {h->speed}, data("")); }));

    // If available: owned by the other, so refused at once.
    rti->attributeOwnershipAcquisitionIfAvailable(car, {h->speed});
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("unavailable " + speed); }));
    // A release request that the owner denies.
    rti->attributeOwnershipAcquisition(car, {h->position}, data("want"));
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("unavailable " + position); })) << "release not denied";
    // A request cancelled before anything happens to it.
    rti->attributeOwnershipAcquisition(car, {h->position}, data("again"));
    rti->cancelAttributeOwnershipAcquisition(car, {h->position});
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("cancelled " + position); }));

    // Unconditional divestiture of speed, negotiated of doors: both are offered; both are taken.
    say(down[1], 'u');
    ASSERT_EQ('u', hear(up[0], 10000)) << readReport(result[0], "owner", 10000);
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("assume " + speed) && federate.has("assume " + doors + " offer"); }));
    rti->attributeOwnershipAcquisition(car, {h->speed}, data("mine"));
    rti->attributeOwnershipAcquisition(car, {h->doors}, data("mine"));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("acquired " + speed) && federate.has("acquired " + doors + " granted"); }))
        << "lines: " << federate.lines.size();
    EXPECT_TRUE(rti->isAttributeOwnedByFederate(car, h->speed));
    EXPECT_TRUE(rti->isAttributeOwnedByFederate(car, h->doors));
    EXPECT_FALSE(rti->isAttributeOwnedByFederate(car, h->position));
    EXPECT_TRUE(raises<FederateOwnsAttributes>([&] { rti->attributeOwnershipAcquisition(car, {h->speed}, data("")); }));
    rti->updateAttributeValues(car, {{h->speed, data("fast")}}, data("new owner"));
    say(down[1], 'x');
    EXPECT_EQ('x', hear(up[0], 15000));
    say(down[1], 'q');
    EXPECT_EQ("", readReport(result[0], "owner", 10000));
    int status = 0;
    ::waitpid(child, &status, 0);
    rti->resignFederationExecution(UNCONDITIONALLY_DIVEST_ATTRIBUTES);
    try {
      // The owner has already destroyed the federation of this name, so a refusal is as good as
      // success here and must not fail the test.
      rti->destroyFederationExecution(L"Owners");
    } catch (Exception const&) {
    }
    rti->disconnect();
  });
}

}  // namespace
