// Three federate processes hand the attributes of one object among themselves through the standard API, once
// without the dorazad and once through a real dorazad and the hubrelay it starts, both inside a private network
// namespace. Each federate runs a small command loop that the test drives through pipes; after every transfer
// the test asks all three which of them believe they own the attribute.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "ownershipCallbackLines.h"

namespace {

using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

std::string narrow(std::wstring const& w) { return std::string(w.begin(), w.end()); }

// Its own forwarder port and group, and a longer federate timeout: three federates evoke in turn.
daztest::Network const theNetwork{4712, "239.17.0.10", "5.0", "", {}, std::nullopt, false};

std::wstring settings(bool throughDorazad) {
  if (throughDorazad) return daztest::federateSettings(false, std::string(), theNetwork);
  return QorTest::steps::withoutDorazad(L"239.17.0.22", 27422) + L" (setqb RTI_dataDistMgmt 0)";
}

// ---- the federate side -----------------------------------------------------------------------------------------

// Every ownership callback as a line "what attributes [tag]", attributes by name in handle order. The names are
// asked of the ambassador inside the callback: a callback that re-enters the ambassador must not block.
class Recorder : public QorTest::OwnershipCallbackLines {
 public:
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&) override { known(o); }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&, FederateHandle) override {
    known(o);
  }
  void note(std::string const& what, AttributeHandleSet const& s, VariableLengthData const& tag,
            std::string const& more) override {
    std::string line = what;
    for (AttributeHandle const& h : s) {
      line += " " + narrow(rti->getAttributeName(car, h));
      // Asked inside the callback too: the ambassador's own state, without a message.
      if (object.isValid()) (void)rti->isAttributeOwnedByFederate(object, h);
    }
    if (tag.size()) line += " " + std::string(static_cast<char const*>(tag.data()), tag.size());
    line += more;
    std::lock_guard<std::mutex> hold(myMutex);
    myLines.push_back(line);
  }
  void known(ObjectInstanceHandle o) {
    std::lock_guard<std::mutex> hold(myMutex);
    object = o;
  }
  bool has(std::string const& line) {
    std::lock_guard<std::mutex> hold(myMutex);
    return std::find(myLines.begin(), myLines.end(), line) != myLines.end();
  }
  bool knowsObject() {
    std::lock_guard<std::mutex> hold(myMutex);
    return object.isValid();
  }
  // The lines since the last call, joined by "|".
  std::string take() {
    std::lock_guard<std::mutex> hold(myMutex);
    std::string out;
    for (std::string const& l : myLines) out += (out.empty() ? "" : "|") + l;
    myLines.clear();
    return out;
  }

  RTIambassador* rti = nullptr;
  ObjectClassHandle car;
  ObjectInstanceHandle object;

 private:
  std::mutex myMutex;
  std::vector<std::string> myLines;
};

// One federate in a process of its own: it reads a command line, carries it out and answers one line. Between
// commands an evoked federate delivers its callbacks; an immediate one gets them on the receive thread.
class Federate {
 public:
  Federate(int in, int out, bool throughDorazad, bool immediate)
      : myIn(in), myOut(out), myDorazad(throughDorazad), myImmediate(immediate) {}

  int run(std::wstring const& name) {
    // No callback comes before the join, so the recorder learns the ambassador once connected.
    myRti = daztest::connectedWith(myRecorder, settings(myDorazad), myImmediate ? HLA_IMMEDIATE : HLA_EVOKED);
    myRecorder.rti = myRti.get();
    try {
      myRti->createFederationExecution(L"Owners3", theCars);
    } catch (FederationExecutionAlreadyExists const&) {
    }
    FederateHandle const me = myRti->joinFederationExecution(name, L"Owners3");
    myRecorder.car = myCar = myRti->getObjectClassHandle(L"Vehicle.Car");
    for (wchar_t const* a : {L"HLAprivilegeToDeleteObject", L"speed", L"position", L"doors", L"colour", L"fuel"})
      myAttributes[narrow(a)] = myRti->getAttributeHandle(myCar, a);
    myRti->publishObjectClassAttributes(myCar, set("speed,position,doors"));
    myRti->subscribeObjectClassAttributes(myCar, set("speed,position,doors"));
    answer(narrow(me.toString()));
    for (;;) {
      std::string command;
      if (!readCommand(command)) return 2;
      std::string const reply = carryOut(command);
      answer(reply);
      if (command.rfind("resign", 0) == 0 && reply == "ok") return 0;
    }
  }

 private:
  AttributeHandleSet set(std::string const& names) {
    AttributeHandleSet out;
    std::istringstream in(names);
    for (std::string n; std::getline(in, n, ',');) out.insert(myAttributes.at(n));
    return out;
  }
  static VariableLengthData tag(std::string const& text) {
    return text == "-" ? VariableLengthData() : VariableLengthData(text.data(), text.size());
  }
  void evoke(double seconds) {
    if (myImmediate)
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    else
      myRti->evokeMultipleCallbacks(seconds / 2, seconds);
  }
  bool readCommand(std::string& command) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    command.clear();
    while (std::chrono::steady_clock::now() < end) {
      pollfd wait{myIn, POLLIN, 0};
      if (::poll(&wait, 1, 0) == 1) {
        char c = 0;
        if (::read(myIn, &c, 1) != 1) return false;
        if (c == '\n') return true;
        command += c;
        continue;
      }
      evoke(0.02);
    }
    return false;
  }
  void answer(std::string const& line) {
    std::string const text = line + "\n";
    (void)!::write(myOut, text.data(), text.size());
  }
  std::string carryOut(std::string const& command) {
    std::istringstream in(command);
    std::string verb, a, b;
    in >> verb >> a >> b;
    std::size_t const space = command.find(' ');
    myRest = space == std::string::npos ? std::string() : command.substr(space + 1);
    try {
      return act(verb, a, b);
    } catch (Exception const& e) {
      return "ERR " + narrow(e.what());
    }
  }
  std::string act(std::string const& verb, std::string const& a, std::string const& b) {
    ObjectInstanceHandle const& o = myRecorder.object;
    if (verb == "register") {
      myRecorder.known(myRti->registerObjectInstance(myCar));
    } else if (verb == "discover") {
      return until([&] { return myRecorder.knowsObject(); }) ? "ok" : "timeout";
    } else if (verb == "wait") {
      return until([&] { return myRecorder.has(myRest); }) ? "ok" : "timeout: " + myRecorder.take();
    } else if (verb == "settle") {
      evoke(0.5);
    } else if (verb == "lines") {
      return myRecorder.take();
    } else if (verb == "own") {
      return myRti->isAttributeOwnedByFederate(o, myAttributes.at(a)) ? "1" : "0";
    } else if (verb == "acquire") {
      myRti->attributeOwnershipAcquisition(o, set(a), tag(b));
    } else if (verb == "ifAvailable") {
      myRti->attributeOwnershipAcquisitionIfAvailable(o, set(a));
    } else if (verb == "cancelAcquire") {
      myRti->cancelAttributeOwnershipAcquisition(o, set(a));
    } else if (verb == "divest") {
      myRti->unconditionalAttributeOwnershipDivestiture(o, set(a));
    } else if (verb == "negotiate") {
      myRti->negotiatedAttributeOwnershipDivestiture(o, set(a), tag(b));
    } else if (verb == "confirm") {
      myRti->confirmDivestiture(o, set(a), tag(b));
    } else if (verb == "cancelDivest") {
      myRti->cancelNegotiatedAttributeOwnershipDivestiture(o, set(a));
    } else if (verb == "deny") {
      myRti->attributeOwnershipReleaseDenied(o, set(a));
    } else if (verb == "ifWanted") {
      AttributeHandleSet divested;
      myRti->attributeOwnershipDivestitureIfWanted(o, set(a), divested);
      std::string out = "given";
      for (AttributeHandle const& h : divested) out += " " + narrow(myRti->getAttributeName(myCar, h));
      return out;
    } else if (verb == "query") {
      myRti->queryAttributeOwnership(o, myAttributes.at(a));
    } else if (verb == "publish") {
      myRti->publishObjectClassAttributes(myCar, set(a));
    } else if (verb == "unpublish") {
      myRti->unpublishObjectClassAttributes(myCar, set(a));
    } else if (verb == "unpublishClass") {
      myRti->unpublishObjectClass(myCar);
    } else if (verb == "resign") {
      ResignAction const action = a == "divest" ? UNCONDITIONALLY_DIVEST_ATTRIBUTES : NO_ACTION;
      myRti->resignFederationExecution(action);
      if (b == "destroy") {
        try {
          myRti->destroyFederationExecution(L"Owners3");
        } catch (FederatesCurrentlyJoined const&) {
        }
      }
      myRti->disconnect();
    } else {
      return "unknown command " + verb;
    }
    return "ok";
  }
  bool until(std::function<bool()> const& done) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      evoke(0.05);
    }
    return true;
  }

  int myIn, myOut;
  bool myDorazad, myImmediate;
  Recorder myRecorder;
  std::unique_ptr<RTIambassador> myRti;
  ObjectClassHandle myCar;
  std::map<std::string, AttributeHandle> myAttributes;
  std::string myRest;  // the command line after its verb
};

// ---- the test side -----------------------------------------------------------------------------------------------

// A federate process seen from the test: commands go down one pipe, answers come up another.
class Remote {
 public:
  Remote(std::string const& name, bool throughDorazad, bool immediate) : myName(name) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(110);  // a federate that hangs must not outlive the test
      ::close(down[1]);
      ::close(up[0]);
      int code = 1;
      try {
        code = Federate(down[0], up[1], throughDorazad, immediate).run(std::wstring(name.begin(), name.end()));
      } catch (Exception const& e) {
        std::string const text = "ERR " + narrow(e.what()) + "\n";
        (void)!::write(up[1], text.data(), text.size());
      }
      ::_exit(code);
    }
    ::close(down[0]);
    ::close(up[1]);
    myDown = down[1];
    myUp = up[0];
  }
  ~Remote() {
    if (myPid > 0) {
      int status = 0;
      if (!QorTest::waitChild(myPid, status, 5.0)) ::kill(myPid, SIGKILL);
      QorTest::waitChild(myPid, status, 5.0);
    }
    ::close(myDown);
    ::close(myUp);
  }
  Remote(Remote const&) = delete;
  Remote& operator=(Remote const&) = delete;

  // The next answer line, or a text saying none came.
  std::string answer(int millis = 20000) {
    std::string line;
    auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
      pollfd wait{myUp, POLLIN, 0};
      if (::poll(&wait, 1, 50) != 1) continue;
      char c = 0;
      if (::read(myUp, &c, 1) != 1) return "no answer: " + myName + " ended";
      if (c == '\n') return line;
      line += c;
    }
    return "no answer from " + myName;
  }
  std::string ask(std::string const& command) {
    std::string const text = command + "\n";
    (void)!::write(myDown, text.data(), text.size());
    return answer();
  }
  std::string const& name() const { return myName; }
  void setHandle(std::string const& h) { myHandle = h; }
  // The handle as the standard prints it, and its federate number for ordering.
  std::string const& handle() const { return myHandle; }
  unsigned long number() const { return std::strtoul(myHandle.c_str(), nullptr, 10); }

 private:
  std::string myName, myHandle;
  pid_t myPid = -1;
  int myDown = -1, myUp = -1;
};

std::string const ok = "ok";

std::string refused(char const* exception) { return std::string("ERR ") + exception + "  "; }

class Federation {
 public:
  explicit Federation(bool throughDorazad) : myDorazad(throughDorazad) {}

  // Starts the three; the first registers the car, the others discover it.
  bool start() {
    for (char const* who : {"A", "B", "C"}) {
      // The last runs with immediate callbacks, so that they arrive on the receive thread.
      feds.push_back(std::make_unique<Remote>(who, myDorazad, std::string(who) == "C"));
      std::string const handle = feds.back()->answer(30000);
      if (handle.empty() || handle.rfind("ERR", 0) == 0 || handle.rfind("no answer", 0) == 0) {
        ADD_FAILURE() << who << " did not join: " << handle;
        return false;
      }
      feds.back()->setHandle(handle);
    }
    if (feds[0]->ask("register") != ok) return false;
    return feds[1]->ask("discover") == ok && feds[2]->ask("discover") == ok;
  }
  Remote& A() { return *feds[0]; }
  Remote& B() { return *feds[1]; }
  Remote& C() { return *feds[2]; }
  Remote& lowest(Remote& x, Remote& y) { return x.number() < y.number() ? x : y; }
  Remote& highest(Remote& x, Remote& y) { return x.number() < y.number() ? y : x; }

  // The federates, among those still joined, that believe they own the attribute; each is asked.
  std::string owners(std::string const& attribute) {
    std::string out;
    for (auto& f : feds) {
      if (myResigned.count(f->name())) continue;
      std::string const a = f->ask("own " + attribute);
      if (a == "1")
        out += f->name();
      else if (a != "0")
        out += "?" + f->name() + ":" + a;
    }
    return out;
  }
  // Notes who owns the attribute now, then asks every joined federate about every attribute noted so far:
  // after each transfer exactly that federate, or none, believes it owns each.
  void expectOwner(std::string const& attribute, std::string const& who) {
    myExpected[attribute] = who;
    for (auto const& e : myExpected)
      EXPECT_EQ(e.second, owners(e.first))
          << e.first << ", after " << attribute << " went to " << (who.empty() ? "nobody" : who);
  }
  // A resigned federate owns nothing and is asked nothing more.
  void resigned(Remote& f) {
    myResigned[f.name()] = true;
    for (auto& e : myExpected)
      if (e.second == f.name()) e.second.clear();
  }
  bool dorazad() const { return myDorazad; }

  std::vector<std::unique_ptr<Remote>> feds;

 private:
  bool myDorazad;
  std::map<std::string, bool> myResigned;
  std::map<std::string, std::string> myExpected;
};

// The whole protocol, the same with and without the dorazad.
void runScenario(Federation& f) {
  ASSERT_TRUE(f.start());
  Remote &A = f.A(), &B = f.B(), &C = f.C();
  for (char const* a : {"speed", "position", "doors"}) f.expectOwner(a, "A");

  // Queries: the owner answers with its handle; an attribute the registrar's LRC holds is not owned.
  EXPECT_EQ(ok, B.ask("query speed"));
  EXPECT_EQ(ok, B.ask("wait owner speed " + A.handle()));
  EXPECT_EQ(ok, C.ask("query fuel"));
  EXPECT_EQ(ok, C.ask("wait notOwned fuel"));
  EXPECT_EQ(ok, A.ask("query colour"));
  EXPECT_EQ(ok, A.ask("wait notOwned colour")) << "the registrar answers for what its own LRC holds";

  // The refusals with their texts; none changes anything.
  EXPECT_EQ(refused("FederateOwnsAttributes"), A.ask("acquire speed -"));
  EXPECT_EQ(refused("AttributeNotOwned"), B.ask("divest speed"));
  EXPECT_EQ(refused("AttributeAlreadyOwned"), A.ask("cancelAcquire speed"));
  EXPECT_EQ(refused("AttributeAcquisitionWasNotRequested"), B.ask("cancelAcquire speed"));
  EXPECT_EQ(refused("AttributeDivestitureWasNotRequested"), A.ask("cancelDivest speed"));
  EXPECT_EQ(refused("AttributeDivestitureWasNotRequested"), A.ask("confirm speed -"));
  EXPECT_EQ(refused("AttributeNotPublished"), C.ask("acquire fuel -"));
  EXPECT_EQ(ok, C.ask("unpublishClass"));
  EXPECT_EQ(refused("ObjectClassNotPublished"), C.ask("acquire speed -"));
  EXPECT_EQ(ok, C.ask("publish speed,position,doors"));
  EXPECT_EQ(ok, A.ask("negotiate doors first"));
  EXPECT_EQ(refused("AttributeAlreadyBeingDivested"), A.ask("negotiate doors again"));
  // A request while an acquisition is pending, then its cancellation with the confirmation.
  EXPECT_EQ(ok, B.ask("acquire position -"));
  EXPECT_EQ(refused("AttributeAlreadyBeingAcquired"), B.ask("ifAvailable position"));
  EXPECT_EQ(refused("OwnershipAcquisitionPending"), B.ask("unpublish position"));
  EXPECT_EQ(ok, B.ask("cancelAcquire position"));
  EXPECT_EQ(ok, B.ask("wait cancelled position"));
  // A confirmation after the only requester cancelled: no acquisition is pending any more.
  EXPECT_EQ(ok, B.ask("acquire doors -"));
  EXPECT_EQ(ok, A.ask("wait confirm? doors"));
  EXPECT_EQ(ok, B.ask("cancelAcquire doors"));
  EXPECT_EQ(ok, B.ask("wait cancelled doors"));
  EXPECT_EQ(refused("NoAcquisitionPending"), A.ask("confirm doors -"));
  // The cancellation of a negotiated divestiture; the offer ends and the attribute stays.
  EXPECT_EQ(ok, A.ask("cancelDivest doors"));
  for (char const* a : {"speed", "position", "doors"}) f.expectOwner(a, "A");
  for (auto* r : {&A, &B, &C}) r->ask("lines");

  // Unconditional divestiture: offered to all, owned by nobody, then taken by the one that asks.
  EXPECT_EQ(ok, A.ask("divest speed"));
  EXPECT_EQ(ok, B.ask("wait assume speed"));
  EXPECT_EQ(ok, C.ask("wait assume speed"));
  f.expectOwner("speed", "");
  // Nobody owns it and the divesting LRC holds it: the query is answered all the same.
  EXPECT_EQ(ok, B.ask("query speed"));
  EXPECT_EQ(ok, B.ask("wait notOwned speed"));
  EXPECT_EQ(ok, C.ask("acquire speed mine"));
  EXPECT_EQ(ok, C.ask("wait acquired speed"));
  f.expectOwner("speed", "C");

  // Negotiated divestiture: both others ask, the lowest handle gets it with the confirmation's tag.
  EXPECT_EQ(ok, C.ask("negotiate speed offer"));
  EXPECT_EQ(ok, A.ask("wait assume speed offer"));
  EXPECT_EQ(ok, B.ask("wait assume speed offer"));
  EXPECT_EQ(ok, A.ask("acquire speed fromA"));
  EXPECT_EQ(ok, C.ask("wait confirm? speed"));
  EXPECT_EQ(ok, B.ask("acquire speed fromB"));
  EXPECT_EQ(ok, C.ask("settle"));
  EXPECT_EQ(ok, C.ask("confirm speed yours"));
  Remote& winner = f.lowest(A, B);
  Remote& loser = f.highest(A, B);
  EXPECT_EQ(ok, winner.ask("wait acquired speed yours"));
  EXPECT_EQ(ok, loser.ask("wait unavailable speed"));
  f.expectOwner("speed", winner.name());

  // If available: owned, so refused at once.
  EXPECT_EQ(ok, C.ask("ifAvailable speed"));
  EXPECT_EQ(ok, C.ask("wait unavailable speed"));
  // A release request that the owner denies, then one it grants by divesting if wanted.
  EXPECT_EQ(ok, loser.ask("acquire speed want"));
  EXPECT_EQ(ok, winner.ask("wait release? speed want"));
  EXPECT_EQ(ok, winner.ask("deny speed"));
  EXPECT_EQ(ok, loser.ask("wait unavailable speed"));
  f.expectOwner("speed", winner.name());
  EXPECT_EQ("given", A.ask("ifWanted position")) << "nobody asked: nothing given";
  EXPECT_EQ(ok, loser.ask("acquire speed again"));
  EXPECT_EQ(ok, winner.ask("wait release? speed again"));
  EXPECT_EQ("given speed", winner.ask("ifWanted speed"));
  EXPECT_EQ(ok, loser.ask("wait acquired speed"));
  f.expectOwner("speed", loser.name());

  // A negotiated divestiture cancelled while a requester waits: the requester hears it is unavailable.
  EXPECT_EQ(ok, A.ask("negotiate position"));
  EXPECT_EQ(ok, B.ask("acquire position -"));
  EXPECT_EQ(ok, A.ask("wait confirm? position"));
  EXPECT_EQ(ok, A.ask("cancelDivest position"));
  EXPECT_EQ(ok, B.ask("wait unavailable position"));
  f.expectOwner("position", "A");

  // Unpublishing releases: to the waiting requester, and without one to the federate's own LRC, from which its
  // federate takes it back inside the call.
  EXPECT_EQ(ok, C.ask("acquire position -"));
  EXPECT_EQ(ok, A.ask("wait release? position"));
  EXPECT_EQ(ok, A.ask("unpublish position"));
  EXPECT_EQ(ok, C.ask("wait acquired position"));
  f.expectOwner("position", "C");
  EXPECT_EQ(ok, C.ask("unpublish position"));
  f.expectOwner("position", "");
  EXPECT_EQ(ok, B.ask("query position"));
  EXPECT_EQ(ok, B.ask("wait notOwned position"));
  EXPECT_EQ(ok, C.ask("publish speed,position,doors"));
  EXPECT_EQ(ok, C.ask("ifAvailable position"));
  EXPECT_EQ(ok, C.ask("wait acquired position"));
  f.expectOwner("position", "C");

  // A divesting resignation divests unconditionally: the waiting requesters of doors are served lowest first;
  // what nobody asked for is offered to the other publishers and goes, through the dorazad, to the lowest
  // remaining federate's LRC.
  for (auto* r : {&A, &B, &C}) r->ask("lines");
  EXPECT_EQ(refused("FederateOwnsAttributes"), A.ask("resign none"));
  EXPECT_EQ(ok, C.ask("acquire doors fromC"));
  EXPECT_EQ(ok, B.ask("acquire doors fromB"));
  EXPECT_EQ(ok, A.ask("wait release? doors fromC"));
  EXPECT_EQ(ok, A.ask("wait release? doors fromB"));
  EXPECT_EQ(ok, A.ask("resign divest"));
  f.resigned(A);
  Remote& heir = f.lowest(B, C);
  Remote& other = f.highest(B, C);
  EXPECT_EQ(ok, heir.ask("wait acquired doors"));
  f.expectOwner("doors", heir.name());
  EXPECT_EQ(ok, other.ask("settle"));
  EXPECT_EQ("assume HLAprivilegeToDeleteObject", other.ask("lines"))
      << "the other requester is offered only what nobody asked for";
  EXPECT_EQ(ok, other.ask("cancelAcquire doors"));
  EXPECT_EQ(ok, other.ask("wait cancelled doors")) << "the new owner confirms the cancellation";
  if (f.dorazad()) {
    // The unrequested attributes the registrar held are now held by the heir's LRC, which answers for them.
    EXPECT_EQ(ok, other.ask("query fuel"));
    EXPECT_EQ(ok, other.ask("wait notOwned fuel"));
  }
  // Whatever the registrar owned and nobody asked for is owned by nobody now.
  f.expectOwner("doors", heir.name());

  EXPECT_EQ(ok, B.ask("resign divest"));
  f.resigned(B);
  f.expectOwner("position", "C");
  if (f.dorazad()) {
    EXPECT_EQ("B", heir.name()) << "the dorazad numbers the federates in the order they joined";
  }
  if (heir.name() == "B" && f.dorazad()) {
    // What B owned and nobody asked for is held by the last federate's LRC, which hands it to its own
    // federate inside the call.
    EXPECT_EQ(ok, C.ask("ifAvailable doors"));
    EXPECT_EQ(ok, C.ask("wait acquired doors"));
    f.expectOwner("doors", "C");
  }
  EXPECT_EQ(ok, C.ask("resign divest destroy"));
}

TEST(OwnershipFederation, ThreeFederatesWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Federation federation(false);
    runScenario(federation);
  });
}

TEST(OwnershipFederation, ThreeFederatesThroughTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("ownership-dorazad");
    daztest::DorazadRun dorazad(dir, false, theNetwork);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start: " << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer: " << dorazad.log();
    Federation federation(true);
    runScenario(federation);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << "dorazad log:\n" << dorazad.log();
  });
}

}  // namespace
