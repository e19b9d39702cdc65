// The interaction manager between two federates whose connection managers record what they send: the
// declarations it announces, the interactions it builds, what a receiver delivers and under which class, the
// answers to remote declarations, relevance advisories and the bad input it refuses or drops.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
#include "interactionMgr.h"
#include "metadataDestList.h"
#include "objectModelTestUtil.h"
#include "pHandValSet.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "simpleFedMgr.h"
#include "valueMsgs.h"

using omtest::whatOf;
using QORRti::DtInetAddr;

namespace {

std::string const theSignals = std::string(QOR_TEST_DATA_DIR) + "/signals.xml";

// What the federate ambassador was told.
struct Received {
  // Handles are kept as plain numbers so that they compare directly with what Peer::cls and
  // Peer::param return.
  unsigned long classHandle;
  std::map<unsigned long, std::string> values;
  std::string tag;
  rti1516e::OrderType order;
  rti1516e::TransportationType transport;
  bool hasProducer;
  // Holds 0 when hasProducer is false, so look at hasProducer before reading it.
  unsigned long producer;
};

// Stores every callback it overrides in a vector and then runs the matching hook, if one is set.
// The hooks let a test act from inside the callback, for instance resign or deliver another
// message, while the manager is still on the stack.
class RecordingFederate : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType order,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo info) override {
    // The tag is built from pointer and size, not as a C string, so zero bytes inside it survive.
    // The data is copied because the references passed in belong to the caller of the callback.
    Received r{rti1516e::makeInteractionClassHandleImpl(theClass),
               {},
               std::string(static_cast<char const*>(tag.data()), tag.size()),
               order,
               transport,
               info.hasProducingFederate,
               info.hasProducingFederate ? rti1516e::makeFederateHandleImpl(info.producingFederate) : 0};
    for (auto const& v : values)
      r.values[rti1516e::makeParameterHandleImpl(v.first)] =
          std::string(static_cast<char const*>(v.second.data()), v.second.size());
    received.push_back(r);
    // Runs after the push_back, so the hook already finds this interaction in received.
    if (onReceive) onReceive();
  }
  void turnInteractionsOn(rti1516e::InteractionClassHandle theClass) override {
    advisories.push_back("on " + std::to_string(rti1516e::makeInteractionClassHandleImpl(theClass)));
    // The hook sees the advisory just recorded as advisories.back(); the queued-advisory test
    // decides what to do next from that entry and from the size of the list.
    if (onAdvisory) onAdvisory();
  }
  void turnInteractionsOff(rti1516e::InteractionClassHandle theClass) override {
    advisories.push_back("off " + std::to_string(rti1516e::makeInteractionClassHandleImpl(theClass)));
    if (onAdvisory) onAdvisory();
  }
  void confirmInteractionTransportationTypeChange(rti1516e::InteractionClassHandle theClass,
                                                  rti1516e::TransportationType type) override {
    confirmed.push_back({rti1516e::makeInteractionClassHandleImpl(theClass), type});
  }
  std::function<void()> onReceive;
  std::function<void()> onAdvisory;
  std::vector<Received> received;
  std::vector<std::string> advisories;
  std::vector<std::pair<unsigned long, rti1516e::TransportationType>> confirmed;
};

// Keeps every message it is asked to send, stamped as the real manager stamps it.
class RecordingConnectionMgr : public DtConnectionMgr {
 public:
  // One recorded send. It owns the message, so a reference taken from it ends when sent is
  // cleared.
  struct Sent {
    std::unique_ptr<DtRtiMsg> message;
    QORRti::DtTransportType transport;
    DtInetAddr address;
    bool anonymous = false;
    // Signed, with -1 for a send that named no federate, because 0 is itself a handle that can be
    // passed.
    long directedTo = -1;  // the federate form of a directed send
    // Kept apart from mask because the mask form may be called with a null mask: maskForm true and
    // mask null together mean a send without particular destinations.
    bool maskForm = false;
    std::unique_ptr<DtBitMask> mask;
  };

  explicit RecordingConnectionMgr(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {}

  // The send overrides go through keep, which takes over the message the caller gave up and
  // returns its length as the result of the send.
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    return keep(m, t, a, false);
  }
  int sendStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    return keep(m, t, a, true);
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, unsigned long federate,
                                   DtInetAddr const& a) override {
    int const n = keep(m, t, a, false);
    // keep has just appended the record, so sent.back() is this very send; nothing may be inserted
    // between the two lines.
    sent.back().directedTo = static_cast<long>(federate);
    return n;
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtBitMask* mask,
                                   DtInetAddr const& a) override {
    int const n = keep(m, t, a, false);
    sent.back().maskForm = true;
    // The mask is copied, so the record does not depend on how long the caller's mask lives. A
    // null mask stays null.
    if (mask) sent.back().mask = std::make_unique<DtBitMask>(*mask);
    return n;
  }
  void listenToMulticastGroup(DtInetAddr const& group, DtInetAddr const&) override {
    // Counts calls per group instead of remembering membership, so two classes sharing one address
    // show up as 2 and a repeated join would be noticed.
    ++joined[group.toDtString().string()];
  }
  void dropMulticastGroup(DtInetAddr const& group, DtInetAddr const&) override {
    ++dropped[group.toDtString().string()];
  }
  // Tests flip delaying to hold answers back and release them again at a postTick of their choice.
  bool delayTransmit() override { return delaying; }
  // Joins nothing: only the identity is kept.
  void connectFederation(DtLogicalTimeFactory*, QORRti::DtString name, unsigned long federate, int fedEx) override {
    myFedExName = name;
    myFedExHandle = static_cast<unsigned long>(fedEx);
    myFedHandle = federate;
  }
  // Hands out the address of a member, so the recorded callbacks live exactly as long as this
  // connection manager.
  rti1516e::FederateAmbassador* fedAmb() override { return &federate; }

  // The kinds sent since the last call, and forgets them.
  std::vector<int> takeKinds() {
    // Clearing destroys the recorded messages too, so take any other detail from sent before
    // calling this.
    std::vector<int> kinds;
    for (Sent const& s : sent) kinds.push_back(s.message->msgKind());
    sent.clear();
    return kinds;
  }

  std::vector<Sent> sent;
  std::map<std::string, int> joined, dropped;
  bool delaying = false;
  RecordingFederate federate;

 private:
  // Takes ownership of m. The federate handle is set before the length is read, and the length
  // comes from sent.back() because s.message is empty once s has been moved into the vector.
  int keep(DtRtiMsg* m, QORRti::DtTransportType t, DtInetAddr const& a, bool anonymous) {
    // An anonymous send gets handle 0. A receiver compares the handle with its own, so 0 is what
    // lets an RTI-originated interaction come back to the federate that sent it.
    m->setFederateHandle(anonymous ? 0 : fedHandle());
    Sent s;
    s.message.reset(m);
    s.transport = t;
    s.address = a;
    s.anonymous = anonymous;
    sent.push_back(std::move(s));
    return sent.back().message->length();
  }
};

// Supplies the few things the interaction manager asks its federate manager for. It owns the
// model, while gate is borrowed and stays null unless a test sets it; such a gate has to outlive
// the peer.
class FomFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return model.get(); }
  // This number reaches the producer test, where the conveyed handle is expected to hold it in the
  // bits from 16 upwards.
  unsigned long fedExHandle() const override { return 3; }
  DtInteractionGate const* interactionGate() const override { return gate; }
  std::unique_ptr<DtFomClassMgr> model;
  DtInteractionGate const* gate = nullptr;
};

// The settings shared by Peer and the lifetime test. Time management is 0 here, which is what the
// time stamp test depends on when it expects a stamped interaction to go out in receive order.
std::unique_ptr<DtRIDParameters> peerParams() {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDataDistMgmt(0);
  p->setTimeMgmt(0);
  p->setNotifyLevel(1);
  return p;
}

// The message layout switches are process-wide: these tests want the plain layout, and give back what they found.
class LayoutSwitches {
 public:
  // The current values are read in the initializer list, before the body overwrites them. When two
  // peers are alive, the second saves the plain layout and the first saves what was there before;
  // destruction in reverse order then ends with the values first found.
  LayoutSwitches() : myChannel(DtInteractionMsg::channelIncluded()), myBig(DtRtiMsg::use32BitsForValueSize()) {
    DtInteractionMsg::setChannelIncluded(false);
    DtRtiMsg::setUse32BitsForValueSize(false);
  }
  ~LayoutSwitches() {
    DtInteractionMsg::setChannelIncluded(myChannel);
    DtRtiMsg::setUse32BitsForValueSize(myBig);
  }
  // Not copyable, since a copy would put the saved values back a second time, possibly while
  // another peer still needs the plain layout.
  LayoutSwitches(LayoutSwitches const&) = delete;
  LayoutSwitches& operator=(LayoutSwitches const&) = delete;

 private:
  bool myChannel, myBig;
};

// One federate: parameters, recording connection manager, a federate manager holding the FOM, the manager.
struct Peer {
  // The order matters: tune changes the parameters before anything is built from them, and the
  // model and connection are in place before the manager is constructed, because the manager takes
  // its starting relevance switch from the model.
  explicit Peer(unsigned long handle, std::function<void(DtRIDParameters&)> const& tune = {}) : params(peerParams()) {
    if (tune) tune(*params);
    connection = std::make_unique<RecordingConnectionMgr>(params.get());
    connection->setFederateHandle(handle);
    DtParsedFomCache cache(params.get());
    cache.readFedFile(theSignals.c_str(), "Signals");
    federation.model = cache.takeFom();
    federation.manager = connection.get();
    manager = std::make_unique<DtInteractionMgr>(&federation);
  }
  unsigned long cls(char const* name) { return federation.model->interactionHandle(name, true); }
  // The parameter is looked up through a class, and inherited names resolve too: code is found
  // through Signal as well as through Signal.Alarm. Since both peers read the same file, a handle
  // taken from one means the same in the other.
  unsigned long param(char const* name, char const* className) {
    return federation.model->paramHandle(name, cls(className), true);
  }
  DtInteractionClassInfo* record(char const* name) { return federation.model->interactionByHandle(cls(name)); }
  // Gives the class and its subclasses a multicast destination.
  void multicastTo(char const* name, char const* group) {
    DtInteractionClassInfo* r = record(name);
    // Apart from the new group, the record's own current values are passed back in. Call this
    // before subscribing, as the group is joined at the time of the subscription.
    r->setDestination(DtInetAddr(group), r->destinationDevice(), true, r->destinationAddress(), r->destinationDevice());
  }
  // Hands the message to this federate as if it had arrived: decoded from its bytes and dispatched by kind.
  void deliver(DtRtiMsg const& message) {
    DtDfltMsgFactory factory;
    std::unique_ptr<DtRtiMsg> got = factory.decode(message.bytes(), message.length(), nullptr);
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on and
    // fails at its own expectations.
    ASSERT_TRUE(got);
    // The transport is carried over by hand from the original message, so the receiver reports how
    // it was sent: the base class test expects RELIABLE.
    got->setTransportType(message.transportType());
    connection->processMsg(*got);
  }
  RecordingFederate& federate() { return connection->federate; }

  // Declaration order is also lifetime order. The layout switches are set before any message
  // exists and restored last, and the manager is destroyed first, while the federation, connection
  // and parameters it points to still exist.
  LayoutSwitches layout;
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<RecordingConnectionMgr> connection;
  FomFederateMgr federation;
  std::unique_ptr<DtInteractionMgr> manager;
};

// VariableLengthData makes its own copy from this pointer and size, so a temporary string may be
// passed. An empty text gives a tag of size 0.
rti1516e::VariableLengthData bytes(std::string const& text) {
  return rti1516e::VariableLengthData(text.data(), text.size());
}

// ---- declarations ------------------------------------------------------------------------------------------

TEST(InteractionDeclarations, EveryDeclarationOfAnUndefinedClassIsRefusedBeforeAnythingIsSent) {
  // Nothing has been published or subscribed when the calls run. That send and requestChange still
  // report an undefined class shows that this check comes before the one for publication.
  Peer a(1);
  unsigned long const none = 999;
  DtPhvps::Map map;
  DtPhvps values(&map);
  std::vector<std::pair<char const*, std::function<void()>>> const calls = {
      {"publish", [&] { a.manager->publish(none); }},
      {"unpublish", [&] { a.manager->unpublish(none); }},
      {"subscribe", [&] { a.manager->subscribe(none, true); }},
      {"unsubscribe", [&] { a.manager->unsubscribe(none); }},
      {"send", [&] { a.manager->send(none, values, nullptr, bytes(""), 0, false); }},
      {"getTransport", [&] { a.manager->getTransport(none); }},
      {"setTransport", [&] { a.manager->setTransport(none, QORRti::DtReliable); }},
      {"setOrder", [&] { a.manager->setOrder(none, QORRti::DtReceive); }},
      {"requestChange", [&] { a.manager->requestInteractionTransportationTypeChange(none, QORRti::DtReliable); }},
  };
  // The label in first names the failing call, since every entry expects the same exception and
  // the same text.
  for (auto const& call : calls)
    EXPECT_EQ(L"InteractionClassNotDefined  ", whatOf<rti1516e::InteractionClassNotDefined>(call.second)) << call.first;
  EXPECT_TRUE(a.connection->sent.empty());
}

TEST(InteractionDeclarations, PublishAndSubscribeAreAnnouncedAndSubscriptionsJoinTheClassGroupsOnce) {
  Peer a(1);
  // The subclass Alarm takes this group too, which is why one address is later counted twice.
  a.multicastTo("Signal", "239.17.1.1");
  unsigned long const signal = a.cls("Signal");
  a.manager->publish(signal);
  a.manager->publish(signal);
  a.manager->unpublish(signal);
  EXPECT_EQ((std::vector<int>{DtPubInterMsgKind, DtPubInterMsgKind, DtUnpubInterMsgKind}), a.connection->takeKinds())
      << "announced also when nothing changed";

  a.manager->subscribe(signal, false);
  // The second argument of subscribe means active, the opposite sense of isPassive on the message.
  // This call turns the passive subscription of the line above into an active one and is announced
  // again, but joins no further group.
  a.manager->subscribe(signal, true);
  ASSERT_EQ(2u, a.connection->sent.size());
  auto const& passive = static_cast<DtSubInterMsg const&>(*a.connection->sent[0].message);
  auto const& active = static_cast<DtSubInterMsg const&>(*a.connection->sent[1].message);
  EXPECT_EQ(signal, passive.handle());
  EXPECT_TRUE(passive.isPassive());
  EXPECT_FALSE(active.isPassive());
  EXPECT_TRUE(a.connection->sent[0].maskForm);
  EXPECT_EQ(nullptr, a.connection->sent[0].mask) << "no particular destinations";
  EXPECT_EQ(1u, a.record("Signal")->subscribed());
  // Signal and its subclass Alarm, once each, however often the class is subscribed.
  EXPECT_EQ((std::map<std::string, int>{{"239.17.1.1", 2}}), a.connection->joined);
  // The references passive and active end here, because clearing sent destroys the messages they
  // refer to.
  a.connection->sent.clear();

  a.manager->unsubscribe(signal);
  ASSERT_EQ(1u, a.connection->sent.size());
  auto const& withdrawal = static_cast<DtUnsubInterMsg const&>(*a.connection->sent[0].message);
  EXPECT_TRUE(withdrawal.isForSmartForwarding());
  EXPECT_EQ(0u, a.record("Signal")->subscribed());
  // Two leaves for the two joins above: the drop covers Signal and Alarm once each, although the
  // class was subscribed twice.
  EXPECT_EQ((std::map<std::string, int>{{"239.17.1.1", 2}}), a.connection->dropped);
}

// The MOM manager's say on a subscription comes first: a class it refuses is neither subscribed nor announced.
TEST(InteractionDeclarations, ASubscriptionTheMomRefusesChangesNothing) {
  struct Gate : DtInteractionGate {
    bool interactionAllowedDuringSave(unsigned long) const override { return true; }
    bool interactionAllowedDuringRestore(unsigned long) const override { return true; }
    bool isMomPublishedInteraction(unsigned long) const override { return false; }
    void prepareForSubscribe(DtInteractionClassInfo* record) const override {
      // The handle is noted before the exception is thrown, so asked also lists the refused class,
      // and its order shows that the gate was consulted for both subscriptions. asked is mutable
      // because the overridden method is const.
      asked.push_back(record ? record->handle() : 0);
      if (record && record->handle() == refused) throw rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM(L"");
    }
    unsigned long refused = 0;
    mutable std::vector<unsigned long> asked;
  } gate;
  Peer a(1);
  // gate is declared before the peer and so is destroyed after it; the peer merely holds a
  // pointer.
  a.federation.gate = &gate;
  gate.refused = a.cls("Signal.Alarm");
  EXPECT_THROW(a.manager->subscribe(gate.refused, true), rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM);
  EXPECT_EQ(0u, a.record("Signal.Alarm")->subscribed());
  EXPECT_TRUE(a.connection->sent.empty());
  // The refusal concerns Alarm alone: its base class can still be subscribed afterwards through
  // the same gate.
  a.manager->subscribe(a.cls("Signal"), true);
  EXPECT_EQ(1u, a.record("Signal")->subscribed());
  EXPECT_EQ((std::vector<unsigned long>{a.cls("Signal.Alarm"), a.cls("Signal")}), gate.asked);
}

TEST(InteractionDeclarations, PassiveWithdrawalsAreSilentAndOnlyJoinedGroupsAreLeft) {
  Peer a(1);
  // Setting the group on the root puts Chatter and Signal on the same address, so the end of the
  // test can tell membership by class from membership by address.
  a.multicastTo("HLAinteractionRoot", "239.17.1.2");
  unsigned long const chatter = a.cls("Chatter");
  a.manager->subscribe(chatter, false);
  a.connection->sent.clear();
  a.manager->unsubscribe(chatter);
  EXPECT_TRUE(a.connection->sent.empty()) << "a passive subscription is withdrawn without a message";
  EXPECT_EQ((std::map<std::string, int>{{"239.17.1.2", 1}}), a.connection->dropped);
  // A class never subscribed leaves no group: the membership belongs to the classes that joined it.
  a.manager->subscribe(a.cls("Chatter"), true);
  // Signal shares the group that Chatter has joined again, but did not join it itself. Were
  // leaving decided by address alone, these two calls would raise the count above 1 and cut
  // Chatter off.
  a.manager->unsubscribe(a.cls("Signal"));
  a.manager->unsubscribe(a.cls("Signal"));
  EXPECT_EQ((std::map<std::string, int>{{"239.17.1.2", 1}}), a.connection->dropped);
}

// ---- sending -----------------------------------------------------------------------------------------------

TEST(InteractionSending, RefusalsComeBeforeAnyMessage) {
  // The parameter check is tied to this setting; the publication check comes first, as the first
  // send is refused for its class with valid values.
  Peer a(1, [](DtRIDParameters& p) { p.setErrorChecking(1); });
  unsigned long const signal = a.cls("Signal");
  DtPhvps::Map map;
  DtPhvps values(&map);
  values.add(a.param("code", "Signal"), "c", 1);
  EXPECT_EQ(L"InteractionClassNotPublished  ", whatOf<rti1516e::InteractionClassNotPublished>([&] {
              a.manager->send(signal, values, nullptr, bytes(""), 0, false);
            }));
  a.manager->publish(signal);
  // Removes the publish announcement, so the later check for an empty list speaks about the
  // refused send alone.
  a.connection->sent.clear();
  values.add(a.param("level", "Signal.Alarm"), "l", 1);  // Alarm's own parameter is not Signal's
  EXPECT_EQ(L"InteractionParameterNotDefined  ", whatOf<rti1516e::InteractionParameterNotDefined>([&] {
              a.manager->send(signal, values, nullptr, bytes(""), 0, false);
            }));
  EXPECT_TRUE(a.connection->sent.empty());
  // Without the check the value goes out as given.
  a.params->setErrorChecking(0);
  EXPECT_EQ(0u, a.manager->send(signal, values, nullptr, bytes(""), 0, false));
  ASSERT_EQ(1u, a.connection->sent.size());
  EXPECT_EQ(2u, static_cast<DtInteractionMsg const&>(*a.connection->sent[0].message).numParams());
}

TEST(InteractionSending, TransportFollowsTheClassUnlessTheSettingsForceIt) {
  struct Case {
    int control;
    char const* className;
    bool rtiOriginated;
    QORRti::DtTransportType expected;
  };
  // With control 0 the class decides: Signal is reliable and Chatter best effort. Control 1 forces
  // best effort and 2 forces reliable. An RTI-originated interaction is reliable under 0 even for
  // Chatter, yet control 1 still overrides that.
  Case const cases[] = {
      {0, "Signal", false, QORRti::DtReliable},   {0, "Chatter", false, QORRti::DtBestEffort},
      {1, "Signal", false, QORRti::DtBestEffort}, {2, "Chatter", false, QORRti::DtReliable},
      {0, "Chatter", true, QORRti::DtReliable},   {1, "Chatter", true, QORRti::DtBestEffort},
  };
  for (Case const& c : cases) {
    // A fresh peer for each row, with the control value set through tune before the manager
    // exists, so no row inherits state from the one before.
    Peer a(1, [&](DtRIDParameters& p) { p.setFomDataTransportTypeControl(c.control); });
    unsigned long const handle = a.cls(c.className);
    // RTI-originated interactions are sent without publishing first; the two rows that set the
    // flag would otherwise be refused.
    if (!c.rtiOriginated) a.manager->publish(handle);
    a.connection->sent.clear();
    DtPhvps::Map map;
    DtPhvps values(&map);
    a.manager->send(handle, values, nullptr, bytes("t"), 0, c.rtiOriginated);
    ASSERT_EQ(1u, a.connection->sent.size()) << c.className;
    auto const& sent = a.connection->sent[0];
    EXPECT_EQ(c.expected, sent.transport) << c.control << " " << c.className << " " << c.rtiOriginated;
    EXPECT_EQ(static_cast<unsigned long>(c.expected), sent.message->transportType());
    EXPECT_EQ(c.rtiOriginated, sent.anonymous) << "RTI-originated interactions travel with federate handle 0";
    EXPECT_EQ(DtInteractionRoMsgKind, sent.message->msgKind());
  }
}

TEST(InteractionSending, ATimeStampWithoutTimeManagementTravelsTimeStampedInReceiveOrder) {
  Peer a(1);
  unsigned long const signal = a.cls("Signal");
  a.manager->publish(signal);
  a.connection->sent.clear();
  DtPhvps::Map map;
  DtPhvps values(&map);
  rti1516e::HLAfloat64Time const time(4.5);
  // Passing a time instead of null selects the time-stamped message kind, while its order type
  // stays 0 for receive order. With no time management the send returns 0 and the message gets
  // serial number 0.
  EXPECT_EQ(0u, a.manager->send(signal, values, &time, bytes("t"), 0, false));
  ASSERT_EQ(1u, a.connection->sent.size());
  auto const& message = static_cast<DtInteractionTsoMsg const&>(*a.connection->sent[0].message);
  EXPECT_EQ(DtInteractionTsoMsgKind, message.msgKind());
  EXPECT_EQ(0u, message.orderType());
  EXPECT_EQ(0u, message.serialNumber());
}

// Smart forwarding is process-wide; restored at the end of the scope.
class SmartForwarding {
 public:
  // A count of 0 turns forwarding off. The two DtClassRouting values are saved although this
  // constructor leaves them alone, so changes made to them by code running in the scope are undone
  // as well.
  explicit SmartForwarding(unsigned destinations)
      : myWas(DtRtiMsg::smartForwardingEnabled()),
        myMax(DtRtiMtdDestinationList::getMaxDestinations()),
        myClassMax(DtClassRouting::maxDestinations()),
        myClassOn(DtClassRouting::smartForwardingEnabled()) {
    DtRtiMsg::setSmartForwardingEnabled(destinations != 0);
    DtRtiMtdDestinationList::setMaxDestinations(destinations);
  }
  ~SmartForwarding() {
    DtRtiMsg::setSmartForwardingEnabled(myWas);
    DtRtiMtdDestinationList::setMaxDestinations(myMax);
    DtClassRouting::setMaxDestinations(myClassMax);
    DtClassRouting::setSmartForwardingEnabled(myClassOn);
  }

 private:
  bool myWas;
  unsigned myMax, myClassMax;
  bool myClassOn;
};

TEST(InteractionSending, SmartForwardingSendsOnlyToSubscribersAndSkipsAClassWithoutAny) {
  // Declared before the peer, so the switches are in force when the manager is built and are put
  // back after it is gone.
  SmartForwarding forwarding(64);
  Peer a(1, [](DtRIDParameters& p) {
    p.setSmartForwardingLevel(2);
    p.setForwardingDelay(0.0f);  // new publishers route to everybody only for this long
  });
  unsigned long const alarm = a.cls("Signal.Alarm");
  a.manager->publish(alarm);
  a.connection->sent.clear();
  DtPhvps::Map map;
  DtPhvps values(&map);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  // No remote subscriber is known yet, so the destination list is empty and the message is dropped
  // with two verbose texts instead of being sent to everybody.
  a.manager->send(alarm, values, nullptr, bytes(""), 0, false);
  EXPECT_TRUE(a.connection->sent.empty());
  EXPECT_TRUE(verbose.contains("Skipping send for message of kind: ")) << verbose.text();
  EXPECT_TRUE(verbose.contains(" Destination list is Empty - no subscribers.\n")) << verbose.text();

  // Federate 70 subscribes to the base class: the interaction goes to it, and only to it.
  DtSubInterMsg subscription;
  subscription.set(a.cls("Signal"), false);
  subscription.setFederateHandle(70);
  // The subscription arrives as a remote message, which is how the manager learns that federate 70
  // wants Signal and therefore also its subclass Alarm.
  a.deliver(subscription);
  a.manager->send(alarm, values, nullptr, bytes(""), 0, false);
  ASSERT_EQ(1u, a.connection->sent.size());
  DtRtiMtdDestinationList list(a.connection->sent[0].message.get());
  DtBitMask mask(64);
  ASSERT_NE(0u, list.get(mask));
  EXPECT_EQ(1u, mask.numSet());
  // Destinations are folded into the mask by remainder: with 64 bits, federate 70 becomes 70 % 64
  // = 6, so bit 6 is the one bit set. Federate 6 would share that bit.
  EXPECT_TRUE(mask.getBit(70 % 64));
}

TEST(InteractionSending, PendingDestinationsNeverDivideByAZeroDestinationCount) {
  // With a maximum of 0 destinations, taking 77 modulo that count would divide by zero; the
  // insertion has to cope with this before it works out a bit.
  SmartForwarding forwarding(0);
  Peer a(1);
  DtInteractionMgr::PendingMasks masks;
  a.manager->insertBitMask(masks, 5, 77);
  a.manager->insertBitMask(masks, 5, 0);
  ASSERT_NE(nullptr, masks[5]);
  EXPECT_TRUE(masks[5]->getBit(0)) << "federate 0 stands for every federate";
}

// ---- receiving ---------------------------------------------------------------------------------------------

// A sends an Alarm with every parameter; B subscribes as given and receives.
struct Exchange : ::testing::Test {
  Peer a{1}, b{2};
  void SetUp() override {
    a.manager->publish(a.cls("Signal.Alarm"));
    // Drops the publish announcement, so passOn later hands over interactions and nothing else
    // from the setup.
    a.connection->sent.clear();
  }
  void sendAlarm(std::string const& tag = "tag") {
    DtPhvps::Map map;
    DtPhvps values(&map);
    // The length is spelled out because the value starts with a zero byte; a plain literal would
    // become an empty string. The bytes 00, 01 and ff check that values pass through unaltered.
    values.add(a.param("code", "Signal.Alarm"), std::string("\x00\x01\xff", 3).data(), 3);
    values.add(a.param("note", "Signal.Alarm"), "fire", 4);
    values.add(a.param("level", "Signal.Alarm"), "9", 1);
    a.manager->send(a.cls("Signal.Alarm"), values, nullptr, bytes(tag), 0, false);
  }
  void passOn() {
    for (auto const& s : a.connection->sent) b.deliver(*s.message);
    // Cleared after delivery, so a second passOn does not repeat the same interactions.
    a.connection->sent.clear();
  }
};

TEST_F(Exchange, ASubscriberOfTheBaseClassReceivesItWithTheBaseParametersByteForByte) {
  b.manager->subscribe(b.cls("Signal"), true);
  sendAlarm();
  passOn();
  ASSERT_EQ(1u, b.federate().received.size());
  Received const& r = b.federate().received[0];
  // The interaction is reported under the class that was subscribed, not under Alarm as it was
  // sent, and its values are cut down to the parameters known to that class.
  EXPECT_EQ(b.cls("Signal"), r.classHandle);
  std::map<unsigned long, std::string> const expected = {{b.param("code", "Signal"), std::string("\x00\x01\xff", 3)},
                                                         {b.param("note", "Signal"), "fire"}};
  EXPECT_EQ(expected, r.values) << "Alarm's own parameter is not the base class's";
  EXPECT_EQ("tag", r.tag);
  EXPECT_EQ(rti1516e::RECEIVE, r.order);
  EXPECT_EQ(rti1516e::RELIABLE, r.transport);
}

TEST_F(Exchange, WhoReceivesWhat) {
  struct Case {
    char const* subscribed;  // null: nothing
    bool passive;
    char const* deliveredAs;  // null: nothing delivered
    std::size_t parameters;
  };
  // A passive subscription receives just like an active one. The nearest subscribed class on the
  // way up decides the class and the parameter count: 3 for Alarm, 2 for Signal, 0 for the root.
  // Chatter lies on another branch and gets nothing.
  Case const cases[] = {
      {"Signal.Alarm", false, "Signal.Alarm", 3},
      {"Signal.Alarm", true, "Signal.Alarm", 3},
      {"Signal", true, "Signal", 2},
      {"HLAinteractionRoot", false, "HLAinteractionRoot", 0},
      {"Chatter", false, nullptr, 0},
      {nullptr, false, nullptr, 0},
  };
  for (Case const& c : cases) {
    // A new receiver for each row, because a subscription left over from an earlier row would
    // change what is delivered.
    Peer receiver(2);
    if (c.subscribed) receiver.manager->subscribe(receiver.cls(c.subscribed), !c.passive);
    sendAlarm();
    for (auto const& s : a.connection->sent) receiver.deliver(*s.message);
    a.connection->sent.clear();
    // Guards the label against the null entry of the last row, since a std::string may not be
    // built from a null pointer.
    std::string const label = c.subscribed ? c.subscribed : "nothing";
    if (!c.deliveredAs) {
      EXPECT_TRUE(receiver.federate().received.empty()) << label;
      continue;
    }
    ASSERT_EQ(1u, receiver.federate().received.size()) << label;
    EXPECT_EQ(receiver.cls(c.deliveredAs), receiver.federate().received[0].classHandle) << label;
    EXPECT_EQ(c.parameters, receiver.federate().received[0].values.size()) << label;
  }
}

TEST_F(Exchange, OwnInteractionsAreNotReceivedButRtiOriginatedOnesAre) {
  a.manager->subscribe(a.cls("Signal"), true);
  sendAlarm();
  a.deliver(*a.connection->sent[0].message);
  EXPECT_TRUE(a.federate().received.empty());
  a.connection->sent.clear();
  DtPhvps::Map map;
  DtPhvps values(&map);
  // The last argument marks the interaction as coming from the RTI. This peer has published just
  // Alarm, yet Signal goes out, stamped with 0 instead of 1, and so is not taken for the
  // receiver's own.
  a.manager->send(a.cls("Signal"), values, nullptr, bytes(""), 0, true);
  a.deliver(*a.connection->sent[0].message);
  EXPECT_EQ(1u, a.federate().received.size()) << "the RTI's own reports carry federate handle 0";
}

TEST_F(Exchange, UnknownClassesAreDroppedWithAVerboseLineAndASubscribedClassGetsEveryParameter) {
  b.manager->subscribe(b.cls("Signal"), true);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  CaptureNotify warnings(QORRti::DtWarn, 3);
  // Sent twice to show that the verbose line is repeated and not limited to the first unknown
  // interaction; find and rfind returning different positions proves two occurrences.
  for (int i = 0; i < 2; ++i) {
    DtMsgValueList none;
    DtInteractionRoMsg unknown;
    unknown.set(4711, none, bytes(""), 0);
    unknown.setFederateHandle(1);
    b.deliver(unknown);
  }
  EXPECT_TRUE(b.federate().received.empty());
  std::string const text = verbose.text();
  std::string const line = "Received interaction of unknown class 4711\n";
  ASSERT_NE(std::string::npos, text.find(line)) << text;
  EXPECT_NE(text.find(line), text.rfind(line)) << "the line comes with each interaction";
  EXPECT_EQ("", warnings.text());

  // The class itself subscribed: every parameter of the message reaches the federate, one Signal does not
  // define included.
  DtMsgValueList values;
  values.add(b.param("code", "Signal"), "c", 1);
  // Handle 300 is not a parameter of Signal. It still arrives because the message is of the
  // subscribed class itself, where the values are passed on unfiltered; dropping foreign
  // parameters belongs to delivery under a base class.
  values.add(300, "x", 1);
  DtInteractionRoMsg stray;
  stray.set(b.cls("Signal"), values, bytes(""), 0);
  stray.setFederateHandle(1);
  b.deliver(stray);
  ASSERT_EQ(1u, b.federate().received.size());
  EXPECT_EQ((std::map<unsigned long, std::string>{{b.param("code", "Signal"), "c"}, {300, "x"}}),
            b.federate().received[0].values);
  EXPECT_EQ("", warnings.text());
}

TEST_F(Exchange, TheProducingFederateIsConveyedWhenTheFomSaysSo) {
  // Set on the receiving side's model, because the receiver decides whether to fill in the
  // producer.
  b.federation.model->setConveyProducingFederate(true);
  b.manager->subscribe(b.cls("Signal.Alarm"), true);
  sendAlarm();
  passOn();
  ASSERT_EQ(1u, b.federate().received.size());
  EXPECT_TRUE(b.federate().received[0].hasProducer);
  // The low part is the sender's handle 1 and the part from bit 16 the fedExHandle 3 of the
  // receiver's federate manager: 1 + 3 * 65536 = 196609.
  EXPECT_EQ(1u | (3u << 16), b.federate().received[0].producer);
}

// ---- remote declarations and advisories --------------------------------------------------------------------

TEST(RemoteDeclarations, APublicationIsAnsweredWithTheSubscriptionsOfTheClassAndItsBases) {
  Peer b(2);
  b.manager->subscribe(b.cls("Signal"), false);
  b.manager->subscribe(b.cls("HLAinteractionRoot"), true);
  // Removes the two subscription announcements, so that what follows is the reply to the
  // publication alone.
  b.connection->sent.clear();
  DtPubInterMsg publication;
  publication.set(b.cls("Signal.Alarm"));
  publication.setFederateHandle(1);
  b.deliver(publication);
  // B subscribes to neither Alarm nor a subclass of it, yet answers twice: the search climbs from
  // the published class to the root. The expected order, Signal before the root, follows that
  // climb, and each reply keeps its own passive or active state.
  ASSERT_EQ(2u, b.connection->sent.size());
  std::vector<std::pair<unsigned long, bool>> answers;
  for (auto const& s : b.connection->sent) {
    auto const& sub = static_cast<DtSubInterMsg const&>(*s.message);
    answers.push_back({sub.handle(), sub.isPassive()});
    EXPECT_EQ(1, s.directedTo) << "to the publisher";
  }
  EXPECT_EQ(
      (std::vector<std::pair<unsigned long, bool>>{{b.cls("Signal"), true}, {b.cls("HLAinteractionRoot"), false}}),
      answers);
  // Its own publication, and one of a class this FOM lacks, are not answered.
  b.connection->sent.clear();
  // Handle 2 is B's own, so this is B hearing its own publication.
  publication.setFederateHandle(2);
  b.deliver(publication);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  DtPubInterMsg unknown;
  unknown.set(4711);
  unknown.setFederateHandle(1);
  b.deliver(unknown);
  EXPECT_TRUE(b.connection->sent.empty());
  EXPECT_TRUE(verbose.contains("Ignoring publish message for undefined class 4711\n")) << verbose.text();
}

TEST(RemoteDeclarations, AnswersWaitWhileTransmissionIsDelayedAndAWithdrawalCancelsThem) {
  Peer b(2);
  b.manager->subscribe(b.cls("Signal"), true);
  b.connection->sent.clear();
  b.connection->delaying = true;
  DtPubInterMsg publication;
  publication.set(b.cls("Signal"));
  publication.setFederateHandle(1);
  b.deliver(publication);
  EXPECT_TRUE(b.connection->sent.empty());
  // While transmission is delayed the reply is held as a class handle in a set, so the same class
  // cannot be listed twice.
  EXPECT_EQ(std::set<unsigned long>{b.cls("Signal")}, b.manager->pendingActiveSubscriptions());
  b.manager->postTick();
  EXPECT_TRUE(b.connection->sent.empty()) << "still delayed";
  b.connection->delaying = false;
  b.manager->postTick();
  EXPECT_EQ(std::vector<int>{DtSubInterMsgKind}, b.connection->takeKinds());
  EXPECT_TRUE(b.manager->pendingActiveSubscriptions().empty());

  b.manager->addPendingSubscription(b.cls("Signal"), false, 1);
  // A withdrawal removes the waiting subscription, and the subscription queued next removes the
  // waiting withdrawal. The last request wins, so the post-tick sends one message instead of a
  // contradictory series.
  b.manager->addPendingUnsubscription(b.cls("Signal"), true);
  EXPECT_TRUE(b.manager->pendingActiveSubscriptions().empty());
  b.manager->addPendingSubscription(b.cls("Signal"), true, 1);
  EXPECT_TRUE(b.manager->pendingFullWithdrawals().empty());
  b.manager->postTick();
  ASSERT_EQ(1u, b.connection->sent.size());
  // The message carries the passive flag of the queued entry, although the class itself was
  // subscribed as active at the start of the test.
  EXPECT_TRUE(static_cast<DtSubInterMsg const&>(*b.connection->sent[0].message).isPassive());
}

TEST(RemoteDeclarations, RelevanceAdvisoriesFollowRemoteSubscribersWhileTheSwitchIsOn) {
  Peer a(1);
  EXPECT_EQ(a.federation.model->interactionRelevanceAdvisory(), a.manager->relevanceAdvisorySwitch())
      << "the switch starts as the FOM sets it";
  // Switching off first makes the next line valid whatever the model sets, since enabling a switch
  // that is already on throws.
  a.manager->setRelevanceAdvisorySwitch(false);
  a.manager->enableRelevanceAdvisorySwitch();
  EXPECT_EQ(L"InteractionRelevanceAdvisorySwitchIsOn  ", whatOf<rti1516e::InteractionRelevanceAdvisorySwitchIsOn>(
                                                             [&] { a.manager->enableRelevanceAdvisorySwitch(); }));
  unsigned long const alarm = a.cls("Signal.Alarm");
  a.manager->publish(alarm);
  a.manager->postTick();
  EXPECT_TRUE(a.federate().advisories.empty()) << "nobody subscribes yet";

  DtSubInterMsg subscription;
  subscription.set(a.cls("Signal"), false);
  subscription.setFederateHandle(2);
  a.deliver(subscription);
  a.manager->postTick();
  // The remote federate subscribed to Signal, but the advisory names Alarm, the class this
  // federate publishes. It comes with the post-tick, not on arrival of the message.
  EXPECT_EQ(std::vector<std::string>{"on " + std::to_string(alarm)}, a.federate().advisories);
  a.federate().advisories.clear();

  // The subscriber resigns: nobody wants the class any more.
  DtResignMsg resign;
  resign.setFederateHandle(2);
  a.manager->processResign(resign);
  a.manager->postTick();
  EXPECT_EQ(std::vector<std::string>{"off " + std::to_string(alarm)}, a.federate().advisories);

  a.manager->disableRelevanceAdvisorySwitch();
  EXPECT_EQ(L"InteractionRelevanceAdvisorySwitchIsOff  ", whatOf<rti1516e::InteractionRelevanceAdvisorySwitchIsOff>(
                                                              [&] { a.manager->disableRelevanceAdvisorySwitch(); }));
  a.federate().advisories.clear();
  // The same subscription that produced an advisory earlier in the test, so the switch is the only
  // difference.
  a.deliver(subscription);
  a.manager->postTick();
  EXPECT_TRUE(a.federate().advisories.empty()) << "switch off: no advisories";
}

TEST(RemoteDeclarations, AnAdvisoryQueuedFromInsideACallbackIsDeliveredByTheNextPostTick) {
  // The post-tick skips its steps when nothing waits: what a callback queues, before the post-tick or inside one of
  // its own callbacks, must still be seen there.
  Peer a(1);
  a.manager->setRelevanceAdvisorySwitch(false);
  a.manager->enableRelevanceAdvisorySwitch();
  unsigned long const alarm = a.cls("Signal.Alarm");
  a.manager->publish(alarm);
  a.manager->postTick();
  DtSubInterMsg subscription;
  subscription.set(a.cls("Signal"), false);
  subscription.setFederateHandle(2);
  DtResignMsg resign;
  resign.setFederateHandle(2);
  // In an "on" callback the subscriber resigns, and in the first "off" callback it subscribes again. A stop is
  // delivered before a start in each post-tick, so a stop queued by a start's callback waits for the next one.
  a.federate().onAdvisory = [&] {
    // Tells the two advisories apart by their second letter, n in "on" and f in "off". The entry
    // is recorded before the hook runs, so a size of 2 means the first "off"; the second one makes
    // the size 4 and queues nothing, which ends the exchange.
    if (a.federate().advisories.back()[1] == 'n')
      a.manager->processResign(resign);
    else if (a.federate().advisories.size() == 2)
      a.deliver(subscription);
  };
  a.deliver(subscription);
  std::string const on = "on " + std::to_string(alarm), off = "off " + std::to_string(alarm);
  // The first post-tick delivers a start, whose callback queues a stop. The second delivers that
  // stop, whose callback queues a start still handled in the same pass, and this start queues
  // another stop. The third delivers that last stop.
  std::vector<std::vector<std::string>> const expected{{on}, {on, off, on}, {on, off, on, off}};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    a.manager->postTick();
    EXPECT_EQ(expected[tick], a.federate().advisories) << "after post-tick " << tick + 1;
  }
  a.federate().onAdvisory = nullptr;
  a.manager->postTick();
  EXPECT_EQ(expected.back(), a.federate().advisories) << "nothing left to deliver";
}

TEST(RemoteDeclarations, ATransportationChangeNeedsAPublishedClassAndIsConfirmedAtOnce) {
  Peer a(1);
  unsigned long const signal = a.cls("Signal");
  EXPECT_EQ(L"InteractionClassNotPublished  ", whatOf<rti1516e::InteractionClassNotPublished>([&] {
              a.manager->requestInteractionTransportationTypeChange(signal, QORRti::DtBestEffort);
            }));
  a.manager->publish(signal);
  a.manager->requestInteractionTransportationTypeChange(signal, QORRti::DtBestEffort);
  // The new transport is in force as soon as the request returns, and the confirmation has arrived
  // as well, without a post-tick in between.
  EXPECT_EQ(QORRti::DtBestEffort, a.manager->getTransport(signal));
  ASSERT_EQ(1u, a.federate().confirmed.size());
  EXPECT_EQ(signal, a.federate().confirmed[0].first);
  EXPECT_EQ(rti1516e::BEST_EFFORT, a.federate().confirmed[0].second);
}

TEST(RemoteDeclarations, AQueuedMessageIsWantedWhenTheClassOrABaseIsSubscribed) {
  Peer b(2);
  DtMsgValueList none;
  DtInteractionRoMsg alarm;
  alarm.set(b.cls("Signal.Alarm"), none, bytes(""), 0);
  // The result has three values: 1 for a wanted interaction, 0 for one whose class and bases are
  // all unsubscribed, and -1 for a message that is not an interaction, as the publication below
  // shows.
  EXPECT_EQ(0, b.manager->evaluateSubscription(alarm));
  b.manager->subscribe(b.cls("Signal"), true);
  EXPECT_EQ(1, b.manager->evaluateSubscription(alarm));
  DtPubInterMsg other;
  EXPECT_EQ(-1, b.manager->evaluateSubscription(other));
}

}  // namespace

namespace {

// The federate manager without the dorazad, joined by hand on a recording connection.
class JoinedFederateMgr : public DtSimpleFederateMgr {
 public:
  JoinedFederateMgr(DtRIDParameters* params, DtConnectionMgr* connection)
      : DtSimpleFederateMgr(params, nullptr, connection, nullptr) {}
  // Does by hand what joining needs here: the model and the handle are set first, and postJoinInit
  // runs last, after which interMgr is available. Handle 2 differs from the sender's 1, as
  // interactions from the federate itself would not be delivered.
  void join() {
    DtParsedFomCache cache(myParams);
    cache.readFedFile(theSignals.c_str(), "Signals");
    myFom = cache.takeFom();
    myFederateHandle = 2;
    postJoinInit("Listener", "Signals", "B");
  }
};

// A federate may resign from inside a callback (unless the settings refuse it): the manager that is making the
// callback must outlive it, and deliver nothing more.
TEST(InteractionLifetime, AResignFromInsideACallbackKeepsTheManagerUntilTheCallbackReturns) {
  // This peer is the sender, and its LayoutSwitches member also gives the listener's messages the
  // plain layout for the whole test.
  Peer a(1);
  a.manager->publish(a.cls("Signal.Alarm"));
  a.connection->sent.clear();
  auto params = peerParams();
  params->setFlushTimeoutInterval(0.0f);
  RecordingConnectionMgr connection(params.get());
  // Declared after the connection it points to, so it is destroyed first.
  JoinedFederateMgr b(params.get(), &connection);
  b.join();
  ASSERT_NE(nullptr, b.interMgr());
  b.interMgr()->subscribe(b.fom()->interactionHandle("Signal"), true);
  int calls = 0;
  connection.federate.onReceive = [&] {
    ++calls;
    // Runs while the interaction manager is still delivering. The federate manager gives it up
    // here, so the object must stay alive until this callback has returned to it.
    b.resignFederationExecution(rti1516e::NO_ACTION);
  };
  DtPhvps::Map map;
  DtPhvps values(&map);
  a.manager->send(a.cls("Signal.Alarm"), values, nullptr, bytes(""), 0, false);
  // The second interaction is the real probe: it is processed after the resignation caused by the
  // first, and calls must stay at 1.
  a.manager->send(a.cls("Signal.Alarm"), values, nullptr, bytes(""), 0, false);
  DtDfltMsgFactory factory;
  for (auto const& s : a.connection->sent) {
    // Decoded from the bytes as in Peer::deliver, but by hand, because this connection does not
    // belong to a Peer.
    std::unique_ptr<DtRtiMsg> got = factory.decode(s.message->bytes(), s.message->length(), nullptr);
    connection.processMsg(*got);
  }
  EXPECT_EQ(1, calls) << "nothing is delivered after the resignation";
  EXPECT_EQ(nullptr, b.interMgr());
  EXPECT_FALSE(b.isJoined());
  // Both tick steps have to cope with a missing interaction manager, since a federate may go on
  // ticking after it has resigned.
  b.pretick();
  b.posttick();
}

}  // namespace
