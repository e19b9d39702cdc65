// HLA 1.3 ownership between two federate processes through a real dorazad and hubrelay, in a private network
// namespace, with the plain and the distributed-region object manager. HLA 1.3 has no divestiture confirmation:
// a negotiated divestiture completes with the first request (the divester is told the attribute went, the
// requester that it has it, and the new owner's updates are reflected); an unconditional divestiture serves a
// waiting requester and tells the divester; every repeated request asks the owner again; an if-available request
// for an owned attribute hears it is unavailable; a cancelled negotiated divestiture leaves the attribute to be
// asked for; a divestiture of an attribute neither defined nor owned is refused as not owned.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <RTI.hh>
#include <algorithm>
#include <chrono>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Ownership13";
// Below the 320 handles an HLA 1.3 attribute set holds, but no attribute of the class.
RTI::AttributeHandle const theUndefined = 300;

struct Case {
  bool regions;
  int port;
  char const* group;
};

std::string federateRid(daztest::Network const& net, Case const& c) {
  std::string extra =
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_addressDelay 0.2)\n";
  if (c.regions) extra += "(setqb RTI_dataDistMgmt 1)\n";
  std::wstring const settings = daztest::federateSettings(false, extra, net);
  return std::string(settings.begin(), settings.end());
}

struct Model {
  explicit Model(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)) {}
  std::string name(RTI::AttributeHandle h) const {
    return h == speed ? "speed" : h == position ? "position" : std::to_string(h);
  }
  std::string names(RTI::AttributeHandleSet const& set) const {
    std::vector<std::string> out;
    for (RTI::ULong i = 0; i < set.size(); ++i) out.push_back(name(set.getHandle(i)));
    std::sort(out.begin(), out.end());
    std::string text;
    for (auto const& n : out) text += (text.empty() ? "" : ",") + n;
    return text;
  }
  RTI::AttributeHandle handle(char code) const {
    return code == 's' ? speed : code == 'p' ? position : theUndefined;
  }
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
};

// The ownership callbacks and reflections one federate saw, as lines.
class Owners : public NullFederateAmbassador {
 public:
  Model const* model = nullptr;
  std::vector<std::string> lines;
  RTI::ObjectHandle car = 0;

  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle, char const*) override { car = object; }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, RTI::FedTime const&,
                              char const* tag, RTI::EventRetractionHandle) override {
    reflected(set, tag);
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    reflected(set, tag);
  }
  void attributeOwnershipDivestitureNotification(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    add("divested " + model->names(set));
  }
  void attributeOwnershipAcquisitionNotification(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    add("acquired " + model->names(set));
  }
  void attributeOwnershipUnavailable(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    add("unavailable " + model->names(set));
  }
  void requestAttributeOwnershipRelease(RTI::ObjectHandle, RTI::AttributeHandleSet const& set,
                                        char const* tag) override {
    add("release? " + model->names(set) + " " + text(tag));
  }
  void requestAttributeOwnershipAssumption(RTI::ObjectHandle, RTI::AttributeHandleSet const& set,
                                           char const* tag) override {
    add("assume? " + model->names(set) + " " + text(tag));
  }
  void confirmAttributeOwnershipAcquisitionCancellation(RTI::ObjectHandle,
                                                        RTI::AttributeHandleSet const& set) override {
    add("cancelled " + model->names(set));
  }
  void add(std::string const& line) { lines.push_back(line); }
  // The lines in a stable order, joined.
  std::string seen() const {
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (auto const& l : sorted) text += (text.empty() ? "" : " | ") + l;
    return text;
  }

 private:
  void reflected(RTI::AttributeHandleValuePairSet const& set, char const* tag) {
    std::string line = "reflect " + text(tag) + ":";
    for (RTI::ULong i = 0; i < set.size(); ++i) line += " " + model->name(set.getHandle(i));
    add(line);
  }
};

// One ownership service on the car, by either federate: the operation's letter and the attribute's ('s' speed,
// 'p' position, 'b' both, 'z' an undefined handle). A refusal becomes a line "! <exception>".
void act(RTI::RTIambassador& rti, Owners& federate, char op, char code) {
  Model const& m = *federate.model;
  auto const set = code == 'b' ? attributes({m.speed, m.position}) : attributes({m.handle(code)});
  std::string const failure = failureOf([&] {
    switch (op) {
      case 'a':
        rti.attributeOwnershipAcquisition(federate.car, *set, code == 's' ? "mine" : "want");
        break;
      case 'i':
        rti.attributeOwnershipAcquisitionIfAvailable(federate.car, *set);
        break;
      case 'c':
        rti.cancelAttributeOwnershipAcquisition(federate.car, *set);
        break;
      case 'n':
        rti.negotiatedAttributeOwnershipDivestiture(federate.car, *set, "take");
        break;
      case 'u':
        rti.unconditionalAttributeOwnershipDivestiture(federate.car, *set);
        break;
      case 'C':
        rti.cancelNegotiatedAttributeOwnershipDivestiture(federate.car, *set);
        break;
      case 'r': {
        std::unique_ptr<RTI::AttributeHandleSet> released(rti.attributeOwnershipReleaseResponse(federate.car, *set));
        federate.add("released " + m.names(*released));
        break;
      }
      case 'P':
        rti.publishObjectClass(m.vehicle, *set);
        break;
      case 'w':
        rti.updateAttributeValues(federate.car, *values({{m.handle(code), "v"}}), "w");
        break;
      default:
        break;
    }
  });
  if (!failure.empty()) federate.add("! " + failure.substr(0, failure.find(' ')));
}

// The owner, in the child: registers the car, then on each two-letter command of the parent acts on it; on 'l' it
// answers with the lines it saw so far (ended by a line end), on 'k' it answers and forgets them, so that nothing
// arriving meanwhile is lost; 'q' ends it.
std::string runOwner(int up, int down) {
  Owners federate;
  auto rti = joinedTo(theFederation, "Owner", federate);
  Model const m(*rti);
  federate.model = &m;
  rti->publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
  federate.car = rti->registerObjectInstance(m.vehicle, "Car");
  say(up, 'j');
  for (int idle = 0; idle < 4000;) {
    char const word = hear(down, 0);
    if (word == 0) {
      rti->tick(0.01, 0.05);
      ++idle;
      continue;
    }
    idle = 0;
    if (word == 'q') break;
    if (word == 'l' || word == 'k') {
      std::string const answer = federate.seen() + "\n";
      (void)!::write(up, answer.data(), answer.size());
      if (word == 'k') federate.lines.clear();
    } else {
      char const code = hear(down, 5000);
      act(*rti, federate, word, code);
    }
  }
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  say(up, 'e');
  return "";
}

// One step of the table: who acts ('R' the requester here, 'O' the owner in the child), the operation and the
// attribute, and what each federate sees afterwards.
struct Step {
  char const* what;
  char who;
  char op;
  char code;
  char const* requester;
  char const* owner;
};

std::vector<Step> const theSteps = {
    {"the owner divests the speed by negotiation", 'O', 'n', 's', "assume? speed take", ""},
    {"the requester asks for the speed: the divestiture completes", 'R', 'a', 's', "acquired speed",
     "divested speed"},
    {"the new owner updates the speed", 'R', 'w', 's', "", "reflect w: speed"},
    {"the owner releases what nobody asked for", 'O', 'r', 'p', "", "! FederateWasNotAskedToReleaseAttribute"},
    {"the requester asks for the position", 'R', 'a', 'p', "", "release? position want"},
    {"the requester asks for the position again", 'R', 'a', 'p', "", "release? position want"},
    {"the owner divests the position unconditionally to the requester", 'O', 'u', 'p', "acquired position",
     "divested position"},
    {"the owner divests an attribute neither defined nor owned", 'O', 'n', 'z', "", "! AttributeNotOwned"},
    {"the owner divests the speed it gave away", 'O', 'n', 's', "", "! AttributeNotOwned"},
    {"the old owner asks for the speed if available", 'O', 'i', 's', "", "unavailable speed"},
    {"the answered federate publishes the position alone: nothing is left pending", 'O', 'P', 'p', "", ""},
    {"and both again", 'O', 'P', 'b', "", ""},
    {"the old owner asks for the speed", 'O', 'a', 's', "release? speed mine", ""},
    {"the old owner cancels that request", 'O', 'c', 's', "", "cancelled speed"},
    {"the new owner divests the position by negotiation", 'R', 'n', 'p', "", "assume? position take"},
    {"and cancels that divestiture", 'R', 'C', 'p', "", ""},
    {"the old owner asks for the position: it is asked for, not handed over", 'O', 'a', 'p',
     "release? position want", ""},
    {"the new owner releases the position", 'R', 'r', 'p', "released position", "acquired position"},
};

// The child's lines on the word 'l' or 'k', ticking here while they come.
std::string ownerLines(RTI::RTIambassador& rti, Forked const& owner, char word = 'l') {
  owner.say(word);
  std::string line;
  for (int waited = 0; waited < 20000; waited += 20) {
    char c = 0;
    pollfd wait{owner.fromChild(), POLLIN, 0};
    while (::poll(&wait, 1, 0) == 1 && ::read(owner.fromChild(), &c, 1) == 1) {
      if (c == '\n') return line;
      line.push_back(c);
    }
    rti.tick(0.01, 0.02);
  }
  return "no answer from the owner";
}

std::string requesterSteps(RTI::RTIambassador& rti, Owners& federate, Forked const& owner) {
  std::string failures;
  auto const check = checkInto(failures);
  Model const m(rti);
  federate.model = &m;
  rti.publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
  if (!tickUntil(rti, [&] { return hear(owner.fromChild(), 0) == 'j'; }, 60.0)) return "the owner never joined";
  if (!tickUntil(rti, [&] { return federate.car != 0; }, 30.0)) return "the car was never discovered";
  tickFor(rti, 1.0);
  federate.lines.clear();
  ownerLines(rti, owner, 'k');
  for (Step const& s : theSteps) {
    if (s.who == 'R') {
      act(rti, federate, s.op, s.code);
    } else {
      owner.say(s.op);
      owner.say(s.code);
    }
    // Until both saw what they should, then a while longer for anything that should not come.
    std::string mine, theirs;
    auto const arrived = [&] {
      mine = federate.seen();
      theirs = ownerLines(rti, owner);
      return mine == s.requester && theirs == s.owner;
    };
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!arrived() && std::chrono::steady_clock::now() < end) tickFor(rti, 0.2);
    tickFor(rti, 0.8);
    arrived();
    check(mine == s.requester, std::string(s.what) + ": the requester saw \"" + mine + "\"");
    check(theirs == s.owner, std::string(s.what) + ": the owner saw \"" + theirs + "\"");
    federate.lines.clear();
    ownerLines(rti, owner, 'k');
  }
  return failures;
}

void runOwnership(Case const& c) {
  // A refused step waits out its bound: the table as a whole may take minutes on a loaded machine.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    QorTest::TempDir dir("own13");
    daztest::Network net = daztest::patientNetwork();
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, c));
    Forked owner(380, runOwner);
    ASSERT_TRUE(owner.started());
    Owners federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Requester", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    std::string failures;
    try {
      failures = requesterSteps(*rti, federate, owner);
    } catch (RTI::Exception const& e) {
      failures += "exception: " + exceptionText(e);
    }
    owner.say('q');
    if (!tickUntil(*rti, [&] { return hear(owner.fromChild(), 0) == 'e'; }, 30.0))
      failures += "the owner never finished; ";
    EXPECT_EQ("", failures);
    EXPECT_EQ("", owner.report(40000));
    resignAndDestroy(*rti, theFederation);
  }, 400));
}

class Ownership13 : public testing::TestWithParam<Case> {};

TEST_P(Ownership13, DivestituresCompleteWithoutAConfirmation) { runOwnership(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ObjectManagers, Ownership13,
                         testing::Values(Case{false, 27721, "239.17.7.21"}, Case{true, 27722, "239.17.7.22"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           return std::string(info.param.regions ? "Distributed" : "Plain");
                         });

}  // namespace
