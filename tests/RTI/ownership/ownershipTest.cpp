// Attribute ownership transfer between object managers of several federates in one process: each has its own
// model and a connection manager that keeps what it sends; a pump hands every message to the other
// federates, as the federation's traffic would. After each transfer at most one federate believes it owns
// each attribute.
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

using omtest::setOf;

namespace {

// Writes a set as "{4,7}". The string starts as "{", so a size above 1 means a handle is already
// there and a comma is due. Handles come in the order of the std::set, which the expected strings
// take as ascending. An empty set gives "{}".
std::string text(std::set<rti1516e::AttributeHandle> const& set) {
  std::string out = "{";
  for (auto const& h : set) {
    if (out.size() > 1) out += ",";
    out += std::to_string(rti1516e::makeAttributeHandleImpl(h));
  }
  return out + "}";
}

// The length is passed explicitly because a tag is raw bytes without a terminating zero. An empty
// tag adds nothing to a line, so "acquired{7}" stands for a notification whose tag was empty.
std::string text(rti1516e::VariableLengthData const& tag) {
  return std::string(static_cast<char const*>(tag.data()), tag.size());
}

// The ownership callbacks, one line each.
class Seen : public rti1516e::NullFederateAmbassador {
 public:
  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                           rti1516e::VariableLengthData const& tag) override {
    noteAndReact("assume" + text(s) + text(tag));
  }
  void requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s) override {
    noteAndReact("confirm?" + text(s));
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                                 rti1516e::VariableLengthData const& tag) override {
    noteAndReact("acquired" + text(s) + text(tag));
  }
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s) override {
    noteAndReact("unavailable" + text(s));
  }
  void requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                        rti1516e::VariableLengthData const& tag) override {
    noteAndReact("release?" + text(s) + text(tag));
  }
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle,
                                                        rti1516e::AttributeHandleSet const& s) override {
    noteAndReact("cancelled" + text(s));
  }
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a,
                                rti1516e::FederateHandle f) override {
    // Only the low 16 bits of the federate handle are printed, which keeps the small handles of
    // these tests readable: federate 5 owning attribute 7 gives "owner7:5".
    noteAndReact("owner" + std::to_string(rti1516e::makeAttributeHandleImpl(a)) + ":" +
                 std::to_string(rti1516e::makeFederateHandleImpl(f) & 0xFFFF));
  }
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a) override {
    noteAndReact("notOwned" + std::to_string(rti1516e::makeAttributeHandleImpl(a)));
  }
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a) override {
    noteAndReact("rtiOwned" + std::to_string(rti1516e::makeAttributeHandleImpl(a)));
  }
  static char const* name(rti1516e::TransportationType t) { return t == rti1516e::RELIABLE ? "reliable" : "best"; }
  void reportAttributeTransportationType(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a,
                                         rti1516e::TransportationType t) override {
    noteAndReact("transport" + std::to_string(rti1516e::makeAttributeHandleImpl(a)) + ":" + name(t));
  }
  void reportInteractionTransportationType(rti1516e::FederateHandle f, rti1516e::InteractionClassHandle,
                                           rti1516e::TransportationType t) override {
    noteAndReact("interTransport" + std::to_string(rti1516e::makeFederateHandleImpl(f) & 0xFFFF) + ":" + name(t));
  }
  // Runs after a callback has been noted, inside it, as a federate that re-enters its ambassador would.
  void noteAndReact(std::string line) {
    // The line is logged before the reaction runs, so that callbacks raised from inside the
    // reaction come after it in the log. Those nested callbacks enter this method again, so a
    // reaction that calls back into the object manager has to guard itself against running twice.
    log.push_back(line);
    if (react) react(line);
  }
  // Empty by default, and then callbacks are only logged. A test that stores a lambda with
  // references to its own locals must reset this before those locals go out of scope.
  std::function<void(std::string const&)> react;
  // Joins the lines with a blank and empties the log, so an expectation covers just what arrived
  // since the previous call. Tests also call it and drop the result, to discard callbacks of their
  // preparation. No callback at all reads as "".
  std::string take() {
    std::string out;
    for (auto const& line : log) out += (out.empty() ? "" : " ") + line;
    log.clear();
    return out;
  }
  std::vector<std::string> log;
};

// One message under way. The sender is given as an index into the fixture's peers, not as a
// federate handle: index 1 is federate 3 in the default set-up. The struct owns the message, and
// the transport is kept so that a test can check how it would have travelled.
struct Sent {
  std::size_t from;
  std::unique_ptr<DtRtiMsg> message;
  QORRti::DtTransportType transport;
};

// Stamps and keeps what its federate sends.
class WireConnectionMgr : public DtConnectionMgr {
 public:
  // Every manager of a test refers to the same queue, which belongs to the fixture. The index has
  // to equal the position of the peer in the fixture's list, since pump() uses it to keep a
  // message from its own sender.
  WireConnectionMgr(DtRIDParameters* params, std::deque<Sent>& wire, std::size_t index)
      : DtConnectionMgr(params, true, nullptr), myWire(wire), myIndex(index) {}
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, QORRti::DtInetAddr const&) override {
    return keep(m, t);
  }
  // The destination argument is dropped here and in the overload with a mask: a directed message
  // is handed to all other federates like any other. The receivers therefore have to go by the
  // recipient inside the message, which is what these tests rely on.
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, unsigned long,
                                   QORRti::DtInetAddr const&) override {
    return keep(m, t);
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtBitMask*,
                                   QORRti::DtInetAddr const&) override {
    return keep(m, t);
  }
  // As a federate connected to the dorazad's forwarder has it.
  bool hasTransport(QORRti::DtTransportType t) override { return t == QORRti::DtReliable ? reliablePath : true; }
  // Decides the answer for the reliable transport; any other transport is reported as present. The
  // transport test switches it for each of its cases.
  bool reliablePath = false;

 private:
  // Takes over the message that the caller would have had deleted, stamps it with this manager's
  // federate handle and queues it. Nothing is delivered during the call, so no other federate
  // reacts before the test pumps, and a test can look at the wire in between. The send always
  // reports success with 1.
  int keep(DtRtiMsg* m, QORRti::DtTransportType t) {
    m->setFederateHandle(fedHandle());
    myWire.push_back(Sent{myIndex, std::unique_ptr<DtRtiMsg>(m), t});
    return 1;
  }
  std::deque<Sent>& myWire;
  std::size_t myIndex;
};

class StandInFederateMgr : public FakeFederateMgr {
 public:
  // Gives the object manager the class model of its own peer. The pointer is null at first; add()
  // sets it before it creates the object manager.
  DtFomClassMgr* fom() const override { return model; }
  DtFomClassMgr* model = nullptr;
};

struct Peer {
  unsigned long handle = 0;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  std::unique_ptr<DtConnectionMgr> manager;
  StandInFederateMgr federateMgr;
  std::unique_ptr<DtObjectMgr> objects;
  Seen seen;
  // Members are destroyed in reverse order of declaration, which would end the callbacks in "seen"
  // first, while the connection manager still points at them. Dropping the object manager and then
  // the connection manager by hand means both go while everything they refer to still exists.
  ~Peer() {
    objects.reset();
    manager.reset();
  }
};

// The fixture works in steps: a test calls a service on om(i), pump() carries the messages about,
// and seen(i), rec(i) and owner() show the result. Arguments of om, rec and seen are indices,
// while results and messages speak of handles: by default the indices 0, 1 and 2 are the federates
// 2, 3 and 5.
class Ownership : public ::testing::Test {
 protected:
  // Federates 2, 3 and 5; the first registers the object, all publish and subscribe the car's attributes.
  void SetUp() override {
    // An exception during the set-up becomes a fatal failure that shows its type and text. The
    // wide text is narrowed character by character, which suits plain ASCII messages.
    try {
      build();
    } catch (rti1516e::Exception const& e) {
      std::wstring const w = e.what();
      FAIL() << typeid(e).name() << ": " << std::string(w.begin(), w.end());
    }
  }
  // Again with other federates and RID text: the first registers.
  void rebuild(std::vector<unsigned long> const& handles, std::string const& ridText) {
    // Messages still queued carry the indices of the old peers, so they must not reach the new
    // ones. The resigned indices and the dorazad switch are left as they are; the callers rebuild
    // before they touch either.
    wire.clear();
    peers.clear();
    build(handles, ridText);
  }
  // The attribute and class handles are looked up in the model of the first peer and used for all
  // of them. This holds because each peer merges the same modules and so numbers the classes and
  // attributes alike.
  void build(std::vector<unsigned long> const& handles = {2, 3, 5}, std::string const& ridText = "") {
    for (unsigned long h : handles) add(h, ridText);
    speed = fom(0)->attrHandle("speed", car());
    position = fom(0)->attrHandle("position", car());
    // Handle 0 is the privilege to delete the object. It is published along with speed and
    // position but not subscribed. The car's other attributes, such as doors, are not published,
    // so after the registration the registrar's LRC holds them instead of its federate.
    all = setOf({0, speed, position});
    for (auto& p : peers) {
      p->objects->publish(car(), all);
      p->objects->subscribe(car(), setOf({speed, position}), true);
    }
    // The publications and subscriptions reach everyone before the object is registered, so the
    // registration starts from an empty wire. The second pump delivers the registration itself,
    // and after it each federate has to know the object.
    pump();
    object = peers[0]->objects->registerObj(car());
    pump();
    for (auto& p : peers) ASSERT_NE(nullptr, p->objects->knownObj(object)) << p->handle;
  }
  void TearDown() override {
    wire.clear();
    peers.clear();
  }

  // Also used in the middle of a test for a federate that joins late. Such a peer publishes and
  // subscribes nothing by itself and gets the next free index whatever its handle: add(1, "")
  // after the default set-up makes federate 1 reachable as om(3).
  void add(unsigned long handle, std::string const& ridText) {
    auto p = std::make_unique<Peer>();
    p->handle = handle;
    p->rid = omtest::ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n" + ridText);
    p->rid->setUseDorAzad(false);
    p->rid->setDestAddrString(QORRti::DtString("127.0.0.1"));
    p->rid->setUdpPort(9);
    p->rid->setNotifyLevel(1);
    p->rid->setDataDistMgmt(0);
    p->rid->setTimeMgmt(0);
    p->cache = std::make_unique<DtParsedFomCache>(p->rid.get());
    {
      CaptureNotify quiet(QORRti::DtWarn, 1);
      p->cache->mergeFomModules({QORRti::DtString(omtest::ownData("cars.xml").c_str()), "HLAstandardMIM.xml"},
                                "HLAstandardMIM.xml");
    }
    // The index is the size of the list before the peer is appended, hence its later position. The
    // manager receives its federate handle and the callbacks before the object manager is built on
    // top of it, and the peer joins the list last, when it is complete.
    p->manager = std::make_unique<WireConnectionMgr>(p->rid.get(), wire, peers.size());
    ASSERT_EQ(0, p->manager->init(p->rid.get()));
    p->manager->setFederateHandle(handle);
    p->manager->setFederateAmbassador(&p->seen);
    p->federateMgr.manager = p->manager.get();
    p->federateMgr.model = p->cache->fom();
    p->objects = std::make_unique<DtObjectMgr>(&p->federateMgr);
    p->objects->postJoinInit();
    peers.push_back(std::move(p));
  }

  DtFomClassMgr* fom(std::size_t i) const { return peers[i]->cache->fom(); }
  unsigned long car() const { return fom(0)->classByName("Vehicle.Car")->handle(); }
  // A second car of federate 2 whose privilege to delete it has gone to federate 3, which asked for it.
  std::uint64_t secondWithPrivilegeAtFederate3() {
    // Three exchanges, each pumped to its end: the registration, the unconditional request of
    // federate 3 for attribute 0, and the release by federate 2. Federate 2 keeps speed and
    // position of this object. The callbacks of the exchange stay in the logs, so a test that
    // compares logs has to empty them first.
    std::uint64_t const second = om(0).registerObj(car());
    pump();
    om(1).acquireAttrs(second, setOf({0}), false, tag(""));
    pump();
    om(0).releaseResponse(second, setOf({0}));
    pump();
    return second;
  }
  DtObjectMgr& om(std::size_t i) { return *peers[i]->objects; }
  // Dereferences what the manager returns, so it may only be used while federate i has discovered
  // the object. After a resignation or a deletion, or for a late joiner without a subscription,
  // use knownObj or allObj and test for null.
  DtRtiObject& rec(std::size_t i) { return *om(i).knownObj(object); }
  std::string seen(std::size_t i) { return peers[i]->seen.take(); }

  // Every message to every other federate, then each federate's post-tick; bounded.
  void pump() {
    // A message sent while another is processed joins the end of the queue and is handled in the
    // same round. The post-tick can send more, hence the outer loop: the pump ends only when a
    // round leaves the wire empty after all post-ticks. Both limits turn endless traffic into a
    // failure instead of a hang.
    for (int round = 0; round < 20; ++round) {
      for (int n = 0; n < 1000 && !wire.empty(); ++n) {
        Sent s = std::move(wire.front());
        wire.pop_front();
        if (!addressedAsTheDorazadWould(*s.message)) continue;
        // The sender does not get its own message back, and resigned peers get nothing. What a
        // resigned peer sent earlier is still delivered, since only the receivers are checked
        // against "gone"; the resignation tests depend on that.
        for (std::size_t i = 0; i < peers.size(); ++i)
          if (i != s.from && !gone.count(i)) peers[i]->manager->processMsg(*s.message);
      }
      for (std::size_t i = 0; i < peers.size(); ++i)
        if (!gone.count(i)) peers[i]->objects->postTick();
      if (wire.empty()) return;
    }
    FAIL() << "the ownership traffic did not settle";
  }

  // With the dorazad standing in, a resigning federate's hand-over goes to the lowest remaining federate; without
  // it the hand-over names nobody. False when the dorazad drops the message.
  bool addressedAsTheDorazadWould(DtRtiMsg& m) {
    // Only a hand-over, kind 13, that names no recipient is changed. The set sorts the remaining
    // handles, so its first element is the lowest: when 2 resigns and 3 and 5 remain, the message
    // is addressed to 3; with a late federate 1 it would be 1. The sender is left out even if it
    // is not yet marked as gone.
    if (!dorazad || m.msgKind() != DtOwnershipMsgKind) return true;
    auto& o = static_cast<DtOwnershipMsg&>(m);
    if (o.ownerMsgKind() != 13 || o.recipientFederate() != 0) return true;
    std::set<unsigned long> remaining;
    for (std::size_t i = 0; i < peers.size(); ++i)
      if (!gone.count(i) && peers[i]->handle != o.federateHandle()) remaining.insert(peers[i]->handle);
    if (remaining.empty()) return false;
    o.setRecipientFederate(*remaining.begin());
    return true;
  }

  // The federate believed to own the attribute, 0 for none; fails when two believe it.
  unsigned long owner(unsigned long attribute) {
    // Asks every peer's own record instead of trusting one view, as two federates could both
    // believe they own the attribute. A peer that does not know the object counts as not owning
    // it. Attributes merely held by an LRC are owned by nobody, so they give 0 too.
    unsigned long found = 0;
    for (auto& p : peers) {
      DtRtiObject* r = p->objects->knownObj(object);
      if (!r || !r->owned(attribute)) continue;
      EXPECT_EQ(0u, found) << "federates " << found << " and " << p->handle << " both own " << attribute;
      found = p->handle;
    }
    return found;
  }

  // Speed and position as the callbacks list them, in ascending handle order.
  std::string both() const {
    // Which of the two handles is lower depends on the model, so they are ordered here. With speed
    // 7 and position 4 the result is "{4,7}", the form that text() gives the set.
    return "{" + std::to_string(std::min(speed, position)) + "," + std::to_string(std::max(speed, position)) + "}";
  }
  static rti1516e::VariableLengthData tag(char const* t) { return rti1516e::VariableLengthData(t, strlen(t)); }

  QorTest::TempDir dir;
  std::deque<Sent> wire;
  // Holds indices into peers, not handles: inserting 0 silences federate 2.
  std::set<std::size_t> gone;  // resigned: they hear nothing more
  bool dorazad = false;
  std::vector<std::unique_ptr<Peer>> peers;
  unsigned long speed = 0, position = 0;
  DtAttributeHandleSet all;
  std::uint64_t object = 0;
};

TEST_F(Ownership, UnconditionalDivestitureLeavesTheAttributeHeldUntilAnotherAcquiresIt) {
  // Output of the divestiture: the service fills it with the attributes really given up. For an
  // unconditional divestiture that is the whole request; for the if-wanted form it can be less.
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  EXPECT_EQ(setOf({speed}), divested);
  pump();
  EXPECT_EQ(0u, owner(speed));
  std::string const offer = "assume{" + std::to_string(speed) + "}";
  EXPECT_EQ(offer, seen(1));
  EXPECT_EQ(offer, seen(2));
  // Asked of the divesting federate, a query is answered although nobody owns the attribute.
  om(1).queryOwnership(object, speed);
  pump();
  EXPECT_EQ("notOwned" + std::to_string(speed), seen(1));

  // The third argument chooses the kind of request: false asks unconditionally and may wait for
  // the owner, true asks only if the attribute is available. Here no federate owns speed, so the
  // LRC of federate 2 hands it over without any further call by that federate.
  om(2).acquireAttrs(object, setOf({speed}), false, tag("mine"));
  pump();
  EXPECT_EQ(5u, owner(speed));
  EXPECT_EQ("acquired{" + std::to_string(speed) + "}", seen(2)) << "the holder's notice carries no tag";
  EXPECT_EQ(2u, owner(position));
  EXPECT_NE(nullptr, om(2).ownedObj(object));
  om(1).queryOwnership(object, speed);
  pump();
  EXPECT_EQ("owner" + std::to_string(speed) + ":5", seen(1));
}

TEST_F(Ownership, ARequestedAttributeGoesToTheLowestRequesterWhateverTheOrder) {
  // Federate 5 asks before federate 3, so that order of arrival and order of handles disagree.
  // Each request raises its own release callback with its own tag, but the divestiture then serves
  // 3, and the request of 5 stays open.
  om(2).acquireAttrs(object, setOf({speed}), false, tag("five"));
  pump();
  om(1).acquireAttrs(object, setOf({speed}), false, tag("three"));
  pump();
  EXPECT_EQ("release?{" + std::to_string(speed) + "}five release?{" + std::to_string(speed) + "}three", seen(0));
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ("acquired{" + std::to_string(speed) + "}", seen(1));
  EXPECT_TRUE(rec(2).pendingUncondRequest(speed)) << "5 still waits";
  // 5 cancels: the new owner confirms it although it holds no request of 5.
  om(2).cancelAcquire(object, setOf({speed}));
  pump();
  EXPECT_EQ("cancelled{" + std::to_string(speed) + "}", seen(2));
  EXPECT_FALSE(rec(2).pendingUncondRequest(speed));
}

TEST_F(Ownership, NegotiatedDivestitureIsConfirmedForTheLowestAndRefusedToTheOthers) {
  DtAttributeHandleSet divested;
  // 5 requests if available, 3 unconditionally; position is offered to nobody in particular.
  om(0).divestOwnership(object, setOf({speed, position}), DtObjectMgr::DtNegotiated, divested, tag("offer"));
  pump();
  std::string const both = "assume{" + std::to_string(std::min(speed, position)) + "," +
                           std::to_string(std::max(speed, position)) + "}offer";
  EXPECT_EQ(both, seen(1));
  EXPECT_EQ(both, seen(2));
  EXPECT_THROW(om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag("")),
               rti1516e::AttributeAlreadyBeingDivested);
  // The first request for an attribute under negotiation makes the owner's federate hear
  // "confirm?". The later one from 3 raises nothing, yet it counts: the confirmation goes to the
  // lowest requester at the time it is given, not to the one that caused the callback.
  om(2).acquireAttrs(object, setOf({speed}), true, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ("confirm?{" + std::to_string(speed) + "}", seen(0));
  om(1).acquireAttrs(object, setOf({speed}), false, tag("please"));
  pump();
  EXPECT_EQ("", seen(0)) << "a second request for a divesting attribute only queues";
  {
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    // Federate 3 receives speed with the tag of the confirmation, not with the tag of the offer or
    // of its own request. Federate 5 is told that the attribute is unavailable, and its request
    // ends with that.
    om(0).confirmDivestiture(object, setOf({speed}), tag("yours"));
    // Each federate told is named on the verbose stream as the owner's own line writes it.
    EXPECT_TRUE(verbose.contains("\n\nSending unavailable to Fed: 5for Attrs:\n")) << verbose.text();
  }
  pump();
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ("acquired{" + std::to_string(speed) + "}yours", seen(1));
  EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(2));
  EXPECT_FALSE(rec(2).pendingRequestIfAvail(speed));
  // position is still being divested; cancelling ends that.
  om(0).cancelDivest(object, setOf({position}));
  EXPECT_FALSE(rec(0).divestingAttrs().isMember(position));
  EXPECT_EQ(2u, owner(position));
  EXPECT_THROW(om(0).cancelDivest(object, setOf({position})), rti1516e::AttributeDivestitureWasNotRequested);
}

// In strict mode only the if-available requesters hear that the confirmation went to another; the unconditional
// ones keep waiting, and no federate told is named on the verbose stream.
TEST_F(Ownership, AStrictConfirmationRefusesOnlyTheIfAvailableRequesters) {
  // A fourth federate is needed to have two unconditional requesters, 3 and 7, beside the
  // if-available one, 5. They ask in descending order, so the win of 3 again cannot come from
  // asking first.
  rebuild({2, 3, 5, 7}, "(setqb RTI_strictHLA1516eAttributeOwnershipUnavailableCallback 1)");
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag("offer"));
  pump();
  // Drops the offers that the divestiture raised, so that the later checks, above all the empty
  // log of federate 7, see only the effect of the confirmation.
  for (std::size_t i = 1; i < 4; ++i) seen(i);
  om(3).acquireAttrs(object, setOf({speed}), false, tag("seven"));
  om(2).acquireAttrs(object, setOf({speed}), true, DtRtiMsg::theDefaultTag);
  om(1).acquireAttrs(object, setOf({speed}), false, tag("three"));
  pump();
  EXPECT_EQ("confirm?{" + std::to_string(speed) + "}", seen(0));
  {
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    om(0).confirmDivestiture(object, setOf({speed}), tag("yours"));
    EXPECT_FALSE(verbose.contains("Sending unavailable to Fed")) << verbose.text();
  }
  pump();
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ("acquired{" + std::to_string(speed) + "}yours", seen(1));
  EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(2));
  EXPECT_EQ("", seen(3));
  EXPECT_TRUE(rec(3).pendingUncondRequest(speed)) << "7 still waits";
}

TEST_F(Ownership, IfAvailableAndIfWantedNeverTakeAnAttributeFromAnUnwillingOwner) {
  om(1).acquireAttrs(object, setOf({speed}), true, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(1)) << "owned: refused at once";
  EXPECT_EQ("", seen(0)) << "and the owner is not asked";
  EXPECT_EQ(0u, rec(0).requestCount());
  // Divestiture if wanted gives away only what is requested.
  om(1).acquireAttrs(object, setOf({speed}), false, tag("want"));
  pump();
  seen(0);
  DtAttributeHandleSet divested;
  // Both attributes are named but only speed has a requester, so only speed leaves and is listed
  // in the result. Position stays with federate 2 and is used for the denial that follows.
  om(0).divestOwnership(object, setOf({speed, position}), DtObjectMgr::DtIfWanted, divested, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ(setOf({speed}), divested);
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ(2u, owner(position));
  // A request answered with a release denial.
  om(2).acquireAttrs(object, setOf({position}), false, tag("mine"));
  pump();
  EXPECT_EQ("release?{" + std::to_string(position) + "}mine", seen(0));
  om(0).releaseDenied(object, setOf({position}));
  pump();
  EXPECT_EQ("unavailable{" + std::to_string(position) + "}", seen(2));
  EXPECT_EQ(2u, owner(position));
  EXPECT_EQ(0u, rec(0).pendingRemoteRequest(position));
}

TEST_F(Ownership, ServiceChecksRefuseInTheirOrderBeforeAnythingIsSent) {
  DtAttributeHandleSet out;
  unsigned long const undefined = 200;
  struct Case {
    char const* what;
    std::function<void()> call;
    char const* expected;
  };
  // Each call breaks one precondition and names the exception it must end in. The pairs show which
  // check comes first: confirming or cancelling a divestiture of an attribute one does not own
  // gives AttributeNotOwned, although no divestiture was requested either.
  std::vector<Case> cases = {
      {"acquire unknown", [&] { om(1).acquireAttrs(9999, setOf({speed}), false, tag("")); }, "ObjectInstanceNotKnown"},
      {"acquire undefined", [&] { om(1).acquireAttrs(object, setOf({undefined}), false, tag("")); },
       "AttributeNotDefined"},
      {"acquire owned", [&] { om(0).acquireAttrs(object, setOf({speed}), false, tag("")); }, "FederateOwnsAttributes"},
      {"divest not owned",
       [&] { om(1).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, out, tag("")); },
       "AttributeNotOwned"},
      {"confirm not requested", [&] { om(0).confirmDivestiture(object, setOf({speed}), tag("")); },
       "AttributeDivestitureWasNotRequested"},
      {"confirm not owned", [&] { om(1).confirmDivestiture(object, setOf({speed}), tag("")); }, "AttributeNotOwned"},
      {"cancel divest not divesting", [&] { om(0).cancelDivest(object, setOf({speed})); },
       "AttributeDivestitureWasNotRequested"},
      {"cancel divest not owned", [&] { om(1).cancelDivest(object, setOf({speed})); }, "AttributeNotOwned"},
      {"cancel acquire owned", [&] { om(0).cancelAcquire(object, setOf({speed})); }, "AttributeAlreadyOwned"},
      {"cancel acquire not requested", [&] { om(1).cancelAcquire(object, setOf({speed})); },
       "AttributeAcquisitionWasNotRequested"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (rti1516e::Exception const& e) {
      // The name from typeid is in the form of the implementation, usually with extra characters
      // around it, so the expected class name is searched for inside it and not compared as a
      // whole.
      std::string const name = typeid(e).name();
      EXPECT_NE(std::string::npos, name.find(c.expected)) << name;
    }
    EXPECT_TRUE(wire.empty());
  }
  // Publication: the class, then the attribute.
  om(1).unpublishClass(car());
  EXPECT_THROW(om(1).acquireAttrs(object, setOf({speed}), false, tag("")), rti1516e::ObjectClassNotPublished);
  // Federate 5 withdraws only speed and still publishes the class, so it reaches the check of the
  // single attribute. Federate 3 above had withdrawn the whole class and was stopped one check
  // earlier.
  om(2).unpublishAttributes(car(), setOf({speed}));
  EXPECT_THROW(om(2).acquireAttrs(object, setOf({speed}), false, tag("")), rti1516e::AttributeNotPublished);
  // An if-available request while an unconditional one is pending.
  om(2).acquireAttrs(object, setOf({position}), false, tag(""));
  EXPECT_THROW(om(2).acquireAttrs(object, setOf({position}), true, tag("")), rti1516e::AttributeAlreadyBeingAcquired);
  // An attribute cannot be unpublished while its acquisition is pending. The cancellation below
  // ends the pending state, but only once the owner has confirmed it, which is why the test pumps
  // before it looks for the callback.
  EXPECT_THROW(om(2).unpublishAttributes(car(), setOf({position})), rti1516e::OwnershipAcquisitionPending);
  om(2).cancelAcquire(object, setOf({position}));
  pump();
  EXPECT_EQ("cancelled{" + std::to_string(position) + "}", seen(2));
}

TEST_F(Ownership, AConfirmationAfterTheOnlyRequesterCancelledSaysNoAcquisitionIsPending) {
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag(""));
  pump();
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  om(1).cancelAcquire(object, setOf({speed}));
  pump();
  // The record keeps the handle of the requester that waits for a confirmation, and 0 when there
  // is none. The cancellation by federate 3 has set it back to 0, although the divestiture itself
  // is still open.
  EXPECT_EQ(0u, rec(0).pendingConfirm(speed));
  // The refused confirmation also ends the divestiture. That is why the same call made again below
  // fails with another exception: nothing is being divested any more. The attribute stays with
  // federate 2 throughout.
  EXPECT_THROW(om(0).confirmDivestiture(object, setOf({speed}), tag("")), rti1516e::NoAcquisitionPending);
  EXPECT_THROW(om(0).confirmDivestiture(object, setOf({speed}), tag("")),
               rti1516e::AttributeDivestitureWasNotRequested);
  EXPECT_EQ(2u, owner(speed));
}

TEST_F(Ownership, UnpublishingConfirmsWaitingTransfersAndHoldsTheRest) {
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag(""));
  pump();
  om(2).acquireAttrs(object, setOf({speed}), false, tag(""));
  om(1).acquireAttrs(object, setOf({position}), false, tag(""));
  pump();
  // Speed is under a negotiated divestiture with 5 waiting, position has just a plain request from
  // 3. Unpublishing passes on both without a confirmation by the federate. Without the pump before
  // it, neither request would have reached the owner.
  om(0).unpublishAttributes(car(), setOf({speed, position}));
  pump();
  EXPECT_EQ(5u, owner(speed));
  EXPECT_EQ(3u, owner(position));
  EXPECT_EQ(2u, owner(0)) << "the privilege to delete stays while the class is published";
  om(0).unpublishClass(car());
  pump();
  EXPECT_EQ(0u, owner(0));
  EXPECT_EQ(nullptr, om(0).ownedObj(object));
  // The released privilege is held by the former owner's LRC and can be acquired.
  om(2).acquireAttrs(object, setOf({0}), false, tag(""));
  pump();
  EXPECT_EQ(5u, owner(0));
  // Checked at federate 3, which took no part in the transfer: the owner of the instance is
  // whoever has attribute 0, and bystanders must note the change as well.
  EXPECT_EQ(5u, rec(1).ownerHandle()) << "the new holder of the privilege is the instance's owner everywhere";
}

TEST_F(Ownership, ADivestingResignationServesTheWaitingRequesters) {
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({position}), DtObjectMgr::DtNegotiated, divested, tag(""));
  pump();
  om(2).acquireAttrs(object, setOf({position}), false, tag(""));
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  seen(1);
  seen(2);
  // testResign only checks and throws if the action is not allowed; prepareToResign then does the
  // work and drops the objects. A caller has to keep this order, since after the second call there
  // is no record left to check.
  om(0).testResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  om(0).prepareToResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  EXPECT_EQ(nullptr, om(0).knownObj(object));
  // The peer is marked as gone before the pump: its last messages are still on the wire and get
  // delivered, but it no longer hears the others or runs its post-tick.
  gone.insert(0);
  pump();
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ(5u, owner(position)) << "the waiting confirmation is granted";
  // The divestiture is unconditional: what nobody asked for is offered to the other publishers.
  EXPECT_EQ("acquired{" + std::to_string(speed) + "} assume{0}", seen(1));
  EXPECT_EQ(0u, owner(0)) << "nobody asked for the privilege to delete";
}

TEST_F(Ownership, MessagesActOnlyOnTheirRecipientAndOnRequestedAttributes) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // Builds a message by hand and gives it straight to federate 3. It bypasses the wire because
  // sending stamps the real sender's handle, while here the sender, kind and recipient are to be
  // chosen freely.
  auto send = [&](unsigned long from, unsigned kind, DtAttributeHandleSet const& set, unsigned long to) {
    DtOwnershipMsg m;
    m.setFederateHandle(from);
    m.setOwnerMsgKind(kind);
    m.setObjHandle(object);
    m.setAttrHandles(set);
    m.setRecipientFederate(to);
    peers[1]->manager->processMsg(m);
  };
  // A hand-over nobody asked for is refused whole.
  send(5, 9, setOf({speed}), 3);
  EXPECT_FALSE(rec(1).owned(speed));
  EXPECT_NE(std::string::npos, warnings.text().find("Received notifyAcquire with unrequested attrs."));
  // Addressed to another federate: ignored.
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  // Throws away the request that federate 3 has just sent, so the real owner cannot answer it.
  // Federate 3 itself still counts it as pending, so the two messages below would find a requested
  // attribute if they were addressed to it.
  wire.clear();
  send(2, 9, setOf({speed}), 5);
  send(2, 10, setOf({speed}), 5);
  EXPECT_FALSE(rec(1).owned(speed));
  EXPECT_TRUE(rec(1).pendingUncondRequest(speed));
  EXPECT_EQ("", seen(1));
  // Unknown kinds are reported and dropped.
  send(2, 40, setOf({speed}), 0);
  EXPECT_NE(std::string::npos, warnings.text().find("Received DtOwnershipMsg of unknown kind: 40"));
}

// The registering federate 2 publishes the privilege, speed and position; doors is held by its LRC.
TEST_F(Ownership, AResignationHandsWhatNobodyAskedForToTheLowestRemainingFederate) {
  dorazad = true;
  unsigned long const doors = fom(0)->attrHandle("doors", car());
  // The hand-over has to cover two sorts of attribute: those the federate owned, and those like
  // doors that only its LRC held. This makes sure that doors really is of the second sort.
  ASSERT_TRUE(rec(0).lrcManaged(doors));
  om(0).testResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  om(0).prepareToResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  gone.insert(0);
  pump();
  for (unsigned long a : {0ul, speed, position, doors}) {
    EXPECT_TRUE(rec(1).lrcManaged(a)) << a << " is held by federate 3";
    EXPECT_FALSE(rec(2).lrcManaged(a)) << a;
    EXPECT_EQ(0u, owner(a)) << a;
  }
  EXPECT_EQ(3u, rec(1).ownerHandle());
  EXPECT_EQ(3u, rec(2).ownerHandle()) << "the holder of the privilege is the owner everywhere";
  // The divestiture is unconditional: both other publishers are offered what the resigning federate owned.
  std::string const offer =
      "assume{0," + std::to_string(std::min(speed, position)) + "," + std::to_string(std::max(speed, position)) + "}";
  // The offer lists the privilege, speed and position but not doors: that one had no owning
  // federate that could divest it, so it changes its holder silently.
  EXPECT_EQ(offer, seen(1));
  EXPECT_EQ(offer, seen(2));
  // The holder answers for what it holds, and hands it over like any holder.
  om(2).queryOwnership(object, doors);
  pump();
  EXPECT_EQ("notOwned" + std::to_string(doors), seen(2));
  om(1).acquireAttrs(object, setOf({speed}), false, tag("mine"));
  // Read without a pump in between: the attribute is held by the caller's own LRC, so no message
  // is needed. For federate 5 below the same request has to travel to federate 3 and back.
  EXPECT_EQ("acquired{" + std::to_string(speed) + "}", seen(1)) << "held here: taken inside the call";
  om(2).acquireAttrs(object, setOf({position}), false, tag("mine"));
  pump();
  EXPECT_EQ(3u, owner(speed));
  EXPECT_EQ(5u, owner(position));
  EXPECT_EQ("acquired{" + std::to_string(position) + "}", seen(2));
}

TEST_F(Ownership, AHandOverReachesAFederateThatNeverDiscoveredTheObject) {
  dorazad = true;
  add(1, "");  // joins late and subscribes nothing: the lowest handle, without the object
  // allObj finds every record the manager keeps, knownObj only objects that its federate has
  // discovered. The late federate has neither yet, so a record found after the hand-over can only
  // come from it.
  ASSERT_EQ(nullptr, om(3).allObj(object));
  // Copied into a string of its own, since the record it comes from goes away with the resignation
  // in the next step.
  std::string const name = rec(0).objName();
  om(0).prepareToResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  gone.insert(0);
  pump();
  DtRtiObject* held = om(3).allObj(object);
  ASSERT_NE(nullptr, held);
  EXPECT_EQ(nullptr, om(3).knownObj(object)) << "its federate does not discover it";
  EXPECT_EQ(name, held->objName() ? held->objName() : "");
  EXPECT_TRUE(held->lrcManaged(speed));
  EXPECT_NE(nullptr, om(3).lrcManagedObj(object));
  EXPECT_EQ(1u, rec(1).ownerHandle());
  // Another federate's request is answered by the new holder.
  om(2).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  EXPECT_TRUE(rec(2).owned(speed));
  EXPECT_FALSE(held->lrcManaged(speed));
}

TEST_F(Ownership, WithoutTheDorazadAHandOverNamesNobodyAndNobodyTakesIt) {
  // With the dorazad switch off the hand-over stays addressed to federate 0 and reaches both
  // others that way. Neither may take it, since otherwise both would hold the same attributes.
  om(0).prepareToResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  gone.insert(0);
  pump();
  for (std::size_t i : {1u, 2u}) {
    EXPECT_FALSE(rec(i).lrcManaged(speed));
    EXPECT_EQ(2u, rec(i).ownerHandle()) << "no new owner was announced";
  }
  EXPECT_EQ(0u, owner(speed));
}

TEST_F(Ownership, AReleaseResponseGivesTheRequestedAttributesToTheirFirstRequesters) {
  om(2).acquireAttrs(object, setOf({speed}), false, tag(""));
  // Overlaps with the request of federate 5 on speed. All three attributes go to federate 3, as it
  // is the lowest requester of speed and the only one of the other two.
  om(1).acquireAttrs(object, setOf({0, speed, position}), false, tag(""));
  pump();
  seen(0);
  EXPECT_THROW(om(2).releaseResponse(object, setOf({speed})), rti1516e::AttributeNotOwned);
  // An undefined attribute is reported as not owned here, whereas an acquisition reports it as not
  // defined. The release response has no separate check for it.
  EXPECT_THROW(om(0).releaseResponse(object, setOf({200})), rti1516e::AttributeNotOwned);
  EXPECT_THROW(om(0).releaseResponse(9999, setOf({speed})), rti1516e::ObjectInstanceNotKnown);
  EXPECT_TRUE(wire.empty());
  // Returns the attributes given away in a set that the caller owns. Here every attribute named
  // had a requester, so it equals the argument.
  std::unique_ptr<DtAttributeHandleSet> given = om(0).releaseResponse(object, setOf({0, speed, position}));
  ASSERT_NE(nullptr, given);
  EXPECT_EQ(setOf({0, speed, position}), *given);
  pump();
  for (unsigned long a : {0ul, speed, position}) EXPECT_EQ(3u, owner(a)) << a;
  EXPECT_TRUE(rec(2).pendingUncondRequest(speed)) << "the other requester still waits";
  // Nothing owned is left: the former owner may resign without divesting.
  EXPECT_EQ(nullptr, om(0).ownedObj(object));
  EXPECT_NO_THROW(om(0).testResign(rti1516e::NO_ACTION));
  // Nothing requested: refused.
  EXPECT_THROW(om(1).releaseResponse(object, setOf({speed})), rti1516e::AttributeDivestitureWasNotRequested);
}

TEST_F(Ownership, APublicationOffersAgainWhatWasDivestedAndNotTaken) {
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  pump();
  std::string const offer = "assume{" + std::to_string(speed) + "}";
  EXPECT_EQ(offer, seen(1));
  EXPECT_EQ(offer, seen(2));
  // The class, and a base class that defines the attribute, published by a federate that joins later.
  unsigned long const vehicle = fom(0)->classByName("Vehicle")->handle();
  for (unsigned long cls : {car(), vehicle}) {
    SCOPED_TRACE(cls);
    // The handle grows with the list and so stays unique: with three peers it is 7 + 3 = 10, in
    // the second pass 7 + 4 = 11. Both stay clear of the 20 used below.
    add(7 + static_cast<unsigned long>(peers.size()), "");
    peers.back()->objects->publish(cls, setOf({speed}));
    pump();
    EXPECT_EQ(offer, seen(1));
    EXPECT_EQ(offer, seen(2));
  }
  // Attributes that are not divested are not offered.
  add(20, "");
  peers.back()->objects->publish(car(), setOf({position}));
  pump();
  EXPECT_EQ("", seen(1));
}

TEST_F(Ownership, AMomTransferCompletesAtItsSenderAndTakesTheAttributeFromEveryoneElse) {
  DtOwnershipMsg m;
  m.setFederateHandle(3);
  m.setOwnerMsgKind(15);
  m.setObjHandle(object);
  m.setAttrHandles(setOf({speed}));
  m.setRecipientFederate(0);
  peers[0]->manager->processMsg(m);
  EXPECT_FALSE(rec(0).owned(speed));
  EXPECT_NE(nullptr, om(0).ownedObj(object)) << "the rest is still owned";
  // The same message is now given to federate 3, its sender, something pump() would not do. The
  // transfer works from both ends: the owner gives the attribute up when it reads the message, the
  // sender takes it when its own copy arrives.
  peers[1]->manager->processMsg(m);
  EXPECT_TRUE(rec(1).owned(speed));
  EXPECT_EQ("", seen(1)) << "no notification for a transfer nobody asked for";
  EXPECT_EQ(3u, owner(speed));
}

// At its sender a transfer (its own copy, or a request for an attribute it owns already) leaves what it owns
// as it was: the transport the federate chose stays, not the class's (reliable for the position).
TEST_F(Ownership, AMomTransferOfAnOwnedAttributeKeepsItsTransport) {
  // Sets a transport that differs from the one of the class, so that a reset during the transfer
  // would show. The message below carries federate 2 as its sender and is processed by federate 2
  // itself.
  om(0).setAttributeTransportType(object, setOf({position}), QORRti::DtBestEffort);
  seen(0);
  ASSERT_EQ(unsigned(QORRti::DtBestEffort), rec(0).attrTransport(position));
  DtOwnershipMsg m;
  m.setFederateHandle(2);
  m.setOwnerMsgKind(15);
  m.setObjHandle(object);
  m.setAttrHandles(setOf({position}));
  m.setRecipientFederate(0);
  peers[0]->manager->processMsg(m);
  EXPECT_TRUE(rec(0).owned(position));
  EXPECT_EQ(unsigned(QORRti::DtBestEffort), rec(0).attrTransport(position));
  EXPECT_EQ(2u, owner(position));
}

TEST_F(Ownership, MessagesThatCannotComeFromTheirSenderAreNotActedOn) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // The receiver is given as an index, the sender as a handle. The recipient in the message is 0
  // each time, so these messages address nobody in particular and have to be turned down for other
  // reasons.
  auto send = [&](std::size_t to, unsigned long from, unsigned kind, DtAttributeHandleSet const& set) {
    DtOwnershipMsg m;
    m.setFederateHandle(from);
    m.setOwnerMsgKind(kind);
    m.setObjHandle(object);
    m.setAttrHandles(set);
    m.setRecipientFederate(0);
    peers[to]->manager->processMsg(m);
  };
  // A request that names no federate would be served to nobody and block the attribute.
  send(0, 0, 0, setOf({speed}));
  EXPECT_EQ(0u, rec(0).requestCount());
  EXPECT_EQ("", seen(0));
  EXPECT_NE(std::string::npos, warnings.text().find("names no sending federate"));
  // An offer of what this federate owns is not the sender's to make.
  send(0, 5, 6, setOf({speed}));
  send(0, 5, 4, setOf({position}));
  EXPECT_EQ("", seen(0));
  // A hand-over that the dorazad did not address is not taken.
  send(1, 2, 13, setOf({speed}));
  EXPECT_FALSE(rec(1).lrcManaged(speed));
}

TEST_F(Ownership, AttributesTheRtiOwnsAreReportedSoHereAndByMessage) {
  unsigned long const doors = fom(0)->attrHandle("doors", car());
  rec(0).giveToRti(setOf({doors}));
  om(0).queryOwnership(object, doors);
  EXPECT_EQ("rtiOwned" + std::to_string(doors), seen(0));
  // The asking LRC has the answer in its own record and sends nothing. Federate 3 below cannot
  // know it and gets the same answer by message.
  EXPECT_TRUE(wire.empty());
  om(1).queryOwnership(object, doors);
  pump();
  EXPECT_EQ("rtiOwned" + std::to_string(doors), seen(1));
  // Nor does a resignation hand the instance over.
  om(0).prepareToResign(rti1516e::NO_ACTION);
  // The wire is inspected without a pump, so it holds just what the resignation sent. An attribute
  // owned by the RTI must not lead to a hand-over, even though the other attributes are still in
  // the record.
  for (Sent const& s : wire)
    if (s.message->msgKind() == DtOwnershipMsgKind) {
      EXPECT_NE(13u, static_cast<unsigned>(static_cast<DtOwnershipMsg const&>(*s.message).ownerMsgKind()));
    }
}

TEST_F(Ownership, OwnershipTrafficIsReliableWheneverTheDorazadGivesAReliablePath) {
  struct Case {
    bool useDorazad, reliablePath;
    int internalReliable;
    QORRti::DtTransportType expected;
  } const cases[] = {
      {false, false, 1, QORRti::DtBestEffort},
      {true, true, 0, QORRti::DtReliable},
      {true, true, 1, QORRti::DtReliable},
      {true, false, 0, QORRti::DtBestEffort},
  };
  // The settings of a live federate are changed between the cases, so they must take effect with
  // the next message sent. The cast is valid because add() makes every connection manager of this
  // type.
  for (Case const& c : cases) {
    peers[0]->rid->setUseDorAzad(c.useDorazad);
    peers[0]->rid->setInternalMsgReliableWhenUsingDorazad(c.internalReliable);
    static_cast<WireConnectionMgr&>(*peers[0]->manager).reliablePath = c.reliablePath;
    om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
    pump();
    om(0).releaseDenied(object, setOf({speed}));
    // The pump has emptied the wire, so the denial is the only message on it and its transport can
    // be read there. The last two lines of the loop deliver it, which ends the request and lets
    // the next case ask again.
    ASSERT_EQ(1u, wire.size());
    EXPECT_EQ(c.expected, wire.front().transport) << c.useDorazad << c.reliablePath << c.internalReliable;
    pump();
    EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(1));
  }
}

TEST_F(Ownership, WithDirectedMessagingEveryLrcNotesTheNewOwnerOfATransfer) {
  peers[1]->rid->setInternalMsgSmartForwardingWhenUsingDorazad(1);
  peers[2]->rid->setInternalMsgSmartForwardingWhenUsingDorazad(0);
  om(2).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ(5u, owner(speed));
  // Federate 3 neither gave nor received speed, yet with the switch on its record has to name 5 as
  // the destination for the attribute's owner. The mask is handed to the caller, who deletes it,
  // hence the unique_ptr.
  std::unique_ptr<DtBitMask> noted(rec(1).getAttributeOwnerDestinationMask(nullptr));
  ASSERT_NE(nullptr, noted);
  EXPECT_TRUE(noted->getBit(DtRtiMtdDestinationList::destinationIndex(5)));
  std::unique_ptr<DtBitMask> plain(rec(0).getAttributeOwnerDestinationMask(nullptr));
  EXPECT_FALSE(plain->getBit(DtRtiMtdDestinationList::destinationIndex(5))) << "the switch is off there";
}

// A federate may delete the object, or resign, inside any ownership callback; the callback is raised after the
// manager has finished with the instance.
TEST_F(Ownership, AFederateThatDeletesTheObjectInsideACallbackLeavesNothingDangling) {
  struct Case {
    char const* what;
    std::size_t reacting;
    char const* trigger;
    std::function<void()> start;
  };
  unsigned long const doors = fom(0)->attrHandle("doors", car());
  std::vector<Case> const cases = {
      {"release request", 0, "release?", [&] { om(1).acquireAttrs(object, setOf({speed}), false, tag("x")); }},
      {"confirmation request", 0, "confirm?",
       [&] {
         DtAttributeHandleSet divested;
         om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag(""));
         pump();
         om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
       }},
      {"take-back inside the call", 0, "acquired",
       [&] {
         // Doors is held by the federate's own LRC. Once it is published it can be acquired
         // without a message, so the callback, and the deletion inside it, happen while
         // acquireAttrs is still running. That is the tightest of the four cases.
         om(0).publish(car(), setOf({0, speed, position, doors}));
         om(0).acquireAttrs(object, setOf({doors}), true, tag(""));
       }},
      {"notification from the owner", 1, "acquired",
       [&] {
         om(1).acquireAttrs(object, setOf({0}), false, tag(""));
         pump();
         DtAttributeHandleSet divested;
         om(0).divestOwnership(object, setOf({0}), DtObjectMgr::DtUnconditional, divested, tag(""));
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case destroys the object, so the fixture is built afresh. The stored lambdas read the
    // object handle from the fixture when they run and thus see the new one; the handle of doors
    // stays right because the same model is loaded again.
    TearDown();
    SetUp();
    std::size_t const r = c.reacting;
    bool reacted = false;
    peers[r]->seen.react = [&](std::string const& line) {
      // Reacts once, and only to the line the case waits for. Without the flag a further callback
      // of the same sort would try to delete an object that is already gone.
      if (reacted || line.rfind(c.trigger, 0) != 0) return;
      reacted = true;
      DtRtiObject* record = om(r).knownObj(object);
      // Only the holder of the privilege may delete the object for everyone. A federate without it
      // just forgets its own copy, which makes its manager drop the record all the same.
      if (record && record->ownPriviledgeToDelete())
        om(r).deleteObj(object, nullptr, DtRtiMsg::theDefaultTag);
      else
        om(r).localDeleteObj(object);
    };
    try {
      c.start();
      pump();
    } catch (rti1516e::Exception const& e) {
      std::wstring const w = e.what();
      ADD_FAILURE() << std::string(w.begin(), w.end());
    }
    EXPECT_TRUE(reacted);
    EXPECT_EQ(nullptr, om(r).knownObj(object));
    // The reaction refers to locals of this pass of the loop. It must not outlive them, as a later
    // callback would then read variables that no longer exist.
    peers[r]->seen.react = nullptr;
  }
}

// The tag travels with a one-byte length: a longer one is refused before anything changes, never half way.
TEST_F(Ownership, ATagTooLongForTheMessageIsRefusedBeforeAnythingChanges) {
  // A one-byte length can state at most 255, so 300 bytes cannot be sent.
  std::string const text(300, 't');
  rti1516e::VariableLengthData const long_(text.data(), text.size());
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtNegotiated, divested, tag(""));
  pump();
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  seen(0);
  EXPECT_THROW(om(0).confirmDivestiture(object, setOf({speed}), long_), rti1516e::RTIinternalError);
  EXPECT_TRUE(rec(0).owned(speed));
  // The refused call has left the waiting requester in place, so the owner can repeat the
  // confirmation with a shorter tag, as the end of the test does. Had the state changed first,
  // federate 3 would wait for an attribute that nobody was handing over.
  EXPECT_EQ(3u, rec(0).pendingConfirm(speed)) << "the confirmation can be given again";
  EXPECT_THROW(om(2).acquireAttrs(object, setOf({position}), false, long_), rti1516e::RTIinternalError);
  EXPECT_FALSE(rec(2).pendingUncondRequest(position));
  EXPECT_THROW(om(0).divestOwnership(object, setOf({position}), DtObjectMgr::DtNegotiated, divested, long_),
               rti1516e::RTIinternalError);
  EXPECT_FALSE(rec(0).divestingAttrs().isMember(position));
  EXPECT_TRUE(wire.empty());
  om(0).confirmDivestiture(object, setOf({speed}), tag("ok"));
  pump();
  EXPECT_EQ(3u, owner(speed));
}
}  // namespace

// ---- operations over every instance and the owner that follows the privilege to delete ----------------------

TEST_F(Ownership, TheNewOwnerIsNotedAlsoWhereTheObjectIsOnlyHeldNotDiscovered) {
  dorazad = true;
  add(1, "");  // joins late and subscribes nothing: it will hold the object without discovering it
  om(0).prepareToResign(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  gone.insert(0);
  pump();
  DtRtiObject* held = om(3).allObj(object);
  ASSERT_NE(nullptr, held);
  ASSERT_EQ(nullptr, om(3).knownObj(object));
  EXPECT_EQ(1u, held->ownerHandle());
  // Federate 5 takes the privilege to delete from the holder; every record, the holder's too, names it.
  om(2).acquireAttrs(object, setOf({0}), false, tag(""));
  pump();
  EXPECT_TRUE(rec(2).owned(0));
  EXPECT_EQ(5u, rec(1).ownerHandle());
  EXPECT_EQ(5u, held->ownerHandle()) << "kind 14 reaches the record held for an undiscovered object";
}

TEST_F(Ownership, DivestingEveryInstanceServesTheRequestersAndHoldsTheRest) {
  std::uint64_t const second = om(0).registerObj(car());
  pump();
  om(2).acquireAttrs(object, setOf({speed}), false, tag(""));
  om(1).acquireAttrs(second, setOf({0}), false, tag(""));
  pump();
  seen(0);
  // Handles both objects in one call. Requests are matched for each object on its own: speed goes
  // to 5 only on the first and the privilege to 3 only on the second, while the same attributes of
  // the other object stay with the LRC.
  om(0).divestAllInstances();
  pump();
  EXPECT_EQ(5u, owner(speed)) << "the requester of the first object's speed";
  EXPECT_TRUE(om(1).knownObj(second)->owned(0)) << "the requester of the second object's privilege";
  DtRtiObject* first = om(0).knownObj(object);
  DtRtiObject* other = om(0).knownObj(second);
  for (unsigned long a : {0ul, position}) {
    EXPECT_FALSE(first->owned(a)) << a;
    EXPECT_TRUE(first->lrcManaged(a)) << a << ": nobody asked, so it is held here";
  }
  EXPECT_FALSE(other->owned(speed));
  EXPECT_TRUE(other->lrcManaged(speed));
  // An object counts as owned only while the federate itself owns at least one attribute of it.
  // Those its LRC merely holds do not count, so both lookups give null although the records still
  // exist.
  EXPECT_EQ(nullptr, om(0).ownedObj(object));
  EXPECT_EQ(nullptr, om(0).ownedObj(second));
  EXPECT_EQ("", seen(0)) << "the federate that divested hears nothing";
}

TEST_F(Ownership, DeletingEveryOwnedObjectSparesThoseWhosePrivilegeIsElsewhere) {
  std::uint64_t const second = secondWithPrivilegeAtFederate3();
  ASSERT_TRUE(om(1).knownObj(second)->owned(0));
  ASSERT_NE(nullptr, om(0).ownedObj(second)) << "federate 2 still owns the second object's other attributes";
  om(0).deleteAllOwnedObjects();
  pump();
  EXPECT_EQ(nullptr, om(0).allObj(object));
  EXPECT_EQ(nullptr, om(1).knownObj(object)) << "the others are told";
  EXPECT_EQ(nullptr, om(2).knownObj(object));
  EXPECT_NE(nullptr, om(0).knownObj(second));
  EXPECT_NE(nullptr, om(1).knownObj(second));
  // Federate 3 has the privilege and may delete the object although 2 still owns other attributes
  // of it. Federate 2 must then lose its record as well.
  om(1).deleteAllOwnedObjects();
  pump();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(nullptr, om(i).knownObj(second)) << i;
}

// ---- resignation and the services around it ------------------------------------------------------------------

// Federate 2 owns every attribute it publishes, then 3 waits for speed and 2's privilege to delete is divested.
TEST_F(Ownership, AResignActionIsRefusedWhenTheFederatesOwnershipForbidsIt) {
  enum Outcome { Ok, Owns, Pending };
  struct Case {
    rti1516e::ResignAction action;
    Outcome ownsAll, privilegeDivested, waitsForAnAttribute;
  };
  // Read a row across its three states. DELETE_OBJECTS is fine while the federate has the
  // privilege, but once that is divested, speed and position cannot be disposed of by deleting and
  // the action is refused. It does not cancel requests, so it is also refused to a federate that
  // still waits for one.
  std::vector<Case> const cases = {
      {rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, Ok, Ok, Pending},
      {rti1516e::DELETE_OBJECTS, Ok, Owns, Pending},
      {rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS, Owns, Owns, Ok},
      {rti1516e::DELETE_OBJECTS_THEN_DIVEST, Ok, Ok, Pending},
      {rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST, Ok, Ok, Ok},
      {rti1516e::NO_ACTION, Owns, Owns, Pending},
  };
  // A switch is needed because EXPECT_THROW takes the exception as a type, which a table cannot
  // hold as a value. The trace names the state and the action, since the same check runs for each
  // row in three states.
  auto check = [&](DtObjectMgr& m, Outcome expected, char const* state, rti1516e::ResignAction action) {
    SCOPED_TRACE(std::string(state) + " action " + std::to_string(int(action)));
    switch (expected) {
      case Ok:
        EXPECT_NO_THROW(m.testResign(action));
        break;
      case Owns:
        EXPECT_THROW(m.testResign(action), rti1516e::FederateOwnsAttributes);
        break;
      case Pending:
        EXPECT_THROW(m.testResign(action), rti1516e::OwnershipAcquisitionPending);
        break;
    }
  };
  for (Case const& c : cases) check(om(0), c.ownsAll, "owns every attribute", c.action);
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({0}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  ASSERT_FALSE(rec(0).owned(0));
  ASSERT_TRUE(rec(1).pendingUncondRequest(speed));
  for (Case const& c : cases) {
    check(om(0), c.privilegeDivested, "privilege divested", c.action);
    check(om(1), c.waitsForAnAttribute, "waits for an attribute", c.action);
  }
  EXPECT_TRUE(wire.empty()) << "a test changes nothing";
}

// Federate 2 holds the privilege to delete the first object; that of the second has gone to federate 3.
TEST_F(Ownership, ADeletingThenDivestingResignationDeletesWhatItMayAndDivestsTheRest) {
  dorazad = true;
  std::uint64_t const second = secondWithPrivilegeAtFederate3();
  ASSERT_TRUE(om(1).knownObj(second)->owned(0));
  for (std::size_t i = 0; i < 3; ++i) seen(i);
  om(0).testResign(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  om(0).prepareToResign(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  // The records are gone as soon as the call returns, before anything is delivered. The others
  // learn of the deletion and of the divestiture from the messages still on the wire.
  EXPECT_TRUE(om(0).allObjects().empty());
  gone.insert(0);
  pump();
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(nullptr, om(i).knownObj(object)) << i << ": the first object is deleted";
    ASSERT_NE(nullptr, om(i).knownObj(second)) << i;
  }
  // The second object's speed and position are divested unconditionally: offered to the other publishers, then
  // held by the lowest remaining federate's LRC.
  std::string const offer = "assume" + both();
  EXPECT_EQ(offer, seen(1));
  EXPECT_EQ(offer, seen(2));
  DtRtiObject* kept = om(1).knownObj(second);
  // One record mixes both kinds of possession: federate 3 itself owns the privilege, while its LRC
  // holds speed and position until somebody asks for them.
  EXPECT_TRUE(kept->owned(0));
  EXPECT_TRUE(kept->lrcManaged(speed));
  EXPECT_TRUE(kept->lrcManaged(position));
  EXPECT_FALSE(om(2).knownObj(second)->owned(speed));
}

// Federate 5 asks for speed and position, 3 for speed: each attribute is refused to its first requester only.
TEST_F(Ownership, AReleaseDenialRefusesEachAttributeToItsFirstRequester) {
  om(2).acquireAttrs(object, setOf({speed, position}), false, tag(""));
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  seen(0);
  om(0).releaseDenied(object, setOf({speed, position}));
  // One message for each federate refused: speed to 3, its lowest requester, and position to 5,
  // its only one. The request of 5 for speed is not touched and becomes the first in line, so the
  // second denial below goes to 5.
  ASSERT_EQ(2u, wire.size());
  EXPECT_EQ(3u, static_cast<DtOwnershipMsg&>(*wire[0].message).recipientFederate()) << "ascending handles";
  EXPECT_EQ(5u, static_cast<DtOwnershipMsg&>(*wire[1].message).recipientFederate());
  pump();
  EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(1));
  EXPECT_EQ("unavailable{" + std::to_string(position) + "}", seen(2));
  EXPECT_EQ(5u, rec(0).pendingRemoteRequest(speed)) << "the next requester's request stands";
  EXPECT_EQ(0u, rec(0).pendingRemoteRequest(position));
  om(0).releaseDenied(object, setOf({speed}));
  pump();
  EXPECT_EQ("unavailable{" + std::to_string(speed) + "}", seen(2));
  EXPECT_EQ("", seen(1));
  EXPECT_EQ(0u, rec(0).pendingRemoteRequest(speed));
  EXPECT_EQ(2u, owner(speed));
}

// Federate 2 owns speed; federate 5 sends its class's interactions best effort, the others reliably.
TEST_F(Ownership, TransportationQueriesAreAnsweredByTheOwnerOrTheFederateNamed) {
  DtInteractionClassInfo* root = fom(0)->interactionByName("HLAinteractionRoot");
  ASSERT_NE(nullptr, root);
  unsigned long const cls = root->handle();
  // Each peer has its own copy of the model, so the same interaction class can have a different
  // transport at each. Federate 5 alone gets best effort, which shows whose model an answer was
  // taken from.
  for (std::size_t i = 0; i < 3; ++i)
    fom(i)->interactionByHandle(cls)->setTransport(i == 2 ? QORRti::DtBestEffort : QORRti::DtReliable);
  rec(0).setAttrTransport(speed, QORRti::DtBestEffort);
  // Delivers only what is on the wire now and runs no post-tick. Swapping the queue out first
  // leaves the answers on the empty wire, where the test can examine them; pump() would go on and
  // deliver them.
  auto deliverOnce = [&] {
    std::deque<Sent> now;
    now.swap(wire);
    for (Sent& s : now)
      for (std::size_t i = 0; i < peers.size(); ++i)
        if (i != s.from) peers[i]->manager->processMsg(*s.message);
  };

  om(0).queryAttributeTransportationType(object, speed);
  EXPECT_EQ("transport" + std::to_string(speed) + ":best", seen(0)) << "the owner answers itself at once";
  EXPECT_TRUE(wire.empty());
  om(1).queryAttributeTransportationType(object, speed);
  EXPECT_EQ("", seen(1));
  pump();
  EXPECT_EQ("transport" + std::to_string(speed) + ":best", seen(1)) << "the owner's transportation, by message";
  EXPECT_EQ("", seen(0));
  EXPECT_EQ("", seen(2));

  om(1).queryInteractionTransportationType(3, cls);
  EXPECT_EQ("interTransport3:reliable", seen(1)) << "about itself: at once";
  EXPECT_TRUE(wire.empty());
  om(0).queryInteractionTransportationType(5, cls);
  deliverOnce();
  ASSERT_EQ(1u, wire.size()) << "only the federate named answers";
  // The sender on the wire is an index, so 2 is federate 5, the one the query named. The recipient
  // inside the answer is a handle, so the 2 there is the asking federate.
  EXPECT_EQ(2u, wire[0].from);
  auto const& answer = static_cast<DtQueryTransportMsg const&>(*wire[0].message);
  EXPECT_EQ(2u, answer.recipientFederate());
  EXPECT_EQ(0u, answer.objHandle());
  EXPECT_EQ(0u, answer.sendingFederate()) << "the answering federate travels in the header";
  EXPECT_EQ(5u, answer.federateHandle());
  pump();
  EXPECT_EQ("interTransport5:best", seen(0)) << "the named federate's transportation";
  EXPECT_EQ("", seen(1));
  EXPECT_EQ("", seen(2));
}

TEST_F(Ownership, AnIfAvailableRequestForAnOwnedAttributeIsRefusedAtOnceWithItsTag) {
  auto ask = [&](unsigned kind) {
    DtOwnershipMsg m;
    m.setFederateHandle(3);
    m.setOwnerMsgKind(kind);
    m.setObjHandle(object);
    m.setAttrHandles(setOf({speed}));
    m.setRecipientFederate(0);
    m.setTag(tag("if free"));
    peers[0]->manager->processMsg(m);
  };
  // The one message the owner sent, null when it sent another number.
  auto refusal = [&]() -> DtOwnershipMsg const* {
    // Points into the wire, which goes on owning the message, so the result is valid only until
    // the wire is cleared or pumped. A null result lets the test stop at its ASSERT instead of
    // reading a message that is not there.
    return wire.size() == 1 ? static_cast<DtOwnershipMsg const*>(wire.back().message.get()) : nullptr;
  };
  ask(DtAcquireIfAvail);
  {
    ASSERT_NE(nullptr, refusal());
    DtOwnershipMsg const& m = *refusal();
    EXPECT_EQ(unsigned(DtOwnershipUnavail), unsigned(m.ownerMsgKind()));
    EXPECT_EQ(3u, m.recipientFederate());
    EXPECT_EQ("if free", text(m.tag()));
    std::vector<unsigned long> named;
    m.attrHandles(named);
    EXPECT_EQ(std::vector<unsigned long>{speed}, named);
  }
  EXPECT_EQ(0u, rec(0).requestCount()) << "no trace in the request database";
  EXPECT_EQ("", seen(0));
  wire.clear();
  // Federate 3 already waits for speed: the answer names nothing, and its request stands.
  ask(DtAcquire);
  seen(0);
  ask(DtAcquireIfAvail);
  {
    ASSERT_NE(nullptr, refusal()) << "answered although it names nothing";
    DtOwnershipMsg const& m = *refusal();
    EXPECT_EQ(unsigned(DtOwnershipUnavail), unsigned(m.ownerMsgKind()));
    std::vector<unsigned long> named;
    m.attrHandles(named);
    EXPECT_TRUE(named.empty());
  }
  EXPECT_EQ(3u, rec(0).pendingRemoteRequest(speed));
}

// The owner confirms a cancellation for what it names; the cancelling federate reports all of it.
TEST_F(Ownership, AConfirmedCancellationIsReportedForEveryAttributeItNames) {
  om(1).acquireAttrs(object, setOf({speed}), false, tag(""));
  pump();
  DtOwnershipMsg m;
  m.setFederateHandle(2);
  m.setOwnerMsgKind(DtConfirmCancelAcquire);
  m.setObjHandle(object);
  // Federate 3 asked for speed only, but the confirmation names position too. The callback repeats
  // the whole set, and the pending state is cleared where there was one.
  m.setAttrHandles(setOf({speed, position}));
  m.setRecipientFederate(3);
  peers[1]->manager->processMsg(m);
  EXPECT_EQ("cancelled" + both(), seen(1));
  EXPECT_FALSE(rec(1).pendingUncondRequest(speed));
}

// With full compliance an LRC offers the federate each unconditional divestiture once.
TEST_F(Ownership, WithFullComplianceAnOfferIsMadeOnceUntilItNamesSomethingNew) {
  // The callers' settings follow the common ones, and the check of the model is switched off again
  // after full compliance is switched on, so that the model files still load under the same rule.
  rebuild({2, 3, 5}, "(setqb RTI_forceFullCompliance 1)\n(setqb RTI_strictFomChecking 0)\n");
  DtAttributeHandleSet divested;
  om(0).divestOwnership(object, setOf({speed}), DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  pump();
  EXPECT_EQ("assume{" + std::to_string(speed) + "}", seen(1));
  seen(2);
  om(0).notifyDivestedAttributes(car(), setOf({speed}));
  pump();
  EXPECT_EQ("", seen(1)) << "offered again: nothing new";
  EXPECT_EQ("", seen(2));
  // Position is divested too without a word; offered with speed, the offer names both.
  rec(0).divestToLrc(setOf({position}));
  om(0).notifyDivestedAttributes(car(), setOf({speed, position}));
  pump();
  EXPECT_EQ("assume" + both(), seen(1));
  EXPECT_EQ("assume" + both(), seen(2));
  om(0).notifyDivestedAttributes(car(), setOf({speed, position}));
  pump();
  EXPECT_EQ("", seen(1));
}
