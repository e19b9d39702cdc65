// A federation's whole state through save and restore: two federates in processes of their own, both regulating
// with lookahead 1 and constrained, through the dorazad program and its hubrelay inside a private network
// namespace. At the save the federation holds registered and discovered objects, an owned and an unowned
// attribute, subscriptions, times and time-stamp-ordered messages waiting in the receiver's queue; after the
// save all of it changes, and after the restore every federate must show the state of the save again: the same
// objects and owners, the same times, the same queued messages delivered, and its subscriptions deciding what
// is reflected next. A timed save stops the advances at the save time.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "tempDir.h"
#include "dorazadFederation.h"
#include "handleHelper.h"
#include "rtiSaveFile.h"
#include "saveRestoreRun.h"

using daztest::ChildFederate;
using QorTest::readFile;

namespace {

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";
std::wstring const theFederation = L"Ticks";
unsigned const theLife = 150;  // seconds a federate process may live

// A time as the number reported to the parent: thousandths, -1 for none.
long long milli(double t) { return std::llround(t * 1000.0); }

// A time-stamped delivery as one number: its time in thousandths times ten plus 1 (interaction) or 2 (reflection).
long long delivery(double time, int kind) { return milli(time) * 10 + kind; }

class StateFederate : public rti1516e::NullFederateAmbassador {
 public:
  static double value(rti1516e::LogicalTime const& time) {
    return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = value(time);
    advancing = false;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    ++discovered;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    deliveries.push_back(delivery(value(time), 2));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    deliveries.push_back(delivery(value(time), 2));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    deliveries.push_back(delivery(value(time), 1));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override {
    deliveries.push_back(delivery(value(time), 1));
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const&,
                                                 rti1516e::VariableLengthData const&) override {
    acquired = true;
  }
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle) override { owner = 0; }
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle,
                                rti1516e::FederateHandle handle) override {
    owner = static_cast<long long>(rti1516e::makeFederateHandleImpl(handle));
  }
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle) override { owner = -2; }

  void initiateFederateSave(std::wstring const& label) override {
    saveLabel = label;
    saveTime = -1;
    initiated = true;
  }
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) override {
    saveLabel = label;
    saveTime = value(time);
    initiated = true;
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reserved = true; }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void requestFederationRestoreSucceeded(std::wstring const&) override { requestAnswer = 1; }
  void requestFederationRestoreFailed(std::wstring const&) override { requestAnswer = 2; }
  void federationRestoreBegun() override { restoreBegun = true; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle) override {
    restoreInitiated = true;
  }
  void federationSaveStatusResponse(rti1516e::FederateHandleSaveStatusPairVector const&) override {
    saveStatusAnswered = true;
  }
  // The advance request open at the save is granted again after this: a grant seen later is that one.
  void federationRestored() override {
    restored = 1;
    granted = -1;
  }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }

  bool reserved = false, regulating = false, constrained = false, advancing = false, acquired = false;
  bool initiated = false, restoreBegun = false, restoreInitiated = false, saveStatusAnswered = false;
  double granted = 0, saveTime = -1;
  int discovered = 0, saved = 0, restored = 0, requestAnswer = 0;
  long long owner = -1;
  std::wstring saveLabel;
  std::vector<long long> deliveries;
};

// One federate's side: the sender registers, owns and sends; the receiver discovers, subscribes and holds the
// time-stamped messages in its queue. Each word of the parent is one step; every step reports what it saw.
class Member {
 public:
  Member(ChildFederate& link, std::string const& extra, bool sender) : myLink(link), mySender(sender) {
    rti = daztest::connectedWith(federate, daztest::federateSettings(false, extra));
  }

  template <class Done>
  bool evokeUntil(Done done, double seconds = 20.0) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  }
  void evokeFor(double seconds) {
    evokeUntil([] { return false; }, seconds);
  }
  rti1516e::HLAfloat64Time at(double t) const { return rti1516e::HLAfloat64Time(t); }

  int join() {
    if (mySender) rti->createFederationExecution(theFederation, theClock, L"HLAfloat64Time");
    rti1516e::FederateHandle const me = rti->joinFederationExecution(
        mySender ? L"s" : L"r", mySender ? L"Sender" : L"Receiver", theFederation, {theClock});
    myLink.report(static_cast<long long>(rti1516e::makeFederateHandleImpl(me)));
    tick = rti->getObjectClassHandle(L"Tick");
    serial = rti->getAttributeHandle(tick, L"serial");
    privilege = rti->getAttributeHandle(tick, L"HLAprivilegeToDeleteObject");
    event = rti->getInteractionClassHandle(L"Event");
    eventSerial = rti->getParameterHandle(event, L"serial");
    rti1516e::AttributeHandleSet both{serial, privilege};
    rti->publishObjectClassAttributes(tick, both);
    if (mySender) {
      rti->publishInteractionClass(event);
    } else {
      rti->subscribeObjectClassAttributes(tick, {serial});
      rti->subscribeInteractionClass(event);
    }
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    if (!evokeUntil([&] { return federate.regulating; })) return 3;
    rti->enableTimeConstrained();
    if (!evokeUntil([&] { return federate.constrained; })) return 3;
    myLink.report(1);
    return 0;
  }

  // Both federates advance together; the receiver reports what was delivered on the way.
  bool advance(double t) {
    federate.deliveries.clear();
    federate.advancing = true;
    rti->timeAdvanceRequest(at(t));
    if (!evokeUntil([&] { return !federate.advancing; })) return false;
    myLink.report(milli(federate.granted));
    if (!mySender) {
      myLink.report(static_cast<long long>(federate.deliveries.size()));
      for (long long d : federate.deliveries) myLink.report(d);
    }
    return true;
  }

  rti1516e::ObjectInstanceHandle registered(std::wstring const& name) {
    federate.reserved = false;
    rti->reserveObjectInstanceName(name);
    evokeUntil([&] { return federate.reserved; });
    return rti->registerObjectInstance(tick, name);
  }
  void update(rti1516e::ObjectInstanceHandle object, double t) {
    rti1516e::AttributeHandleValueMap values;
    values[serial] = rti1516e::VariableLengthData("7", 1);
    rti->updateAttributeValues(object, values, rti1516e::VariableLengthData(), at(t));
  }
  void send(double t) {
    rti1516e::ParameterHandleValueMap values;
    values[eventSerial] = rti1516e::VariableLengthData("9", 1);
    rti->sendInteraction(event, values, rti1516e::VariableLengthData(), at(t));
  }

  long long known(std::wstring const& name) {
    try {
      rti->getObjectInstanceHandle(name);
      return 1;
    } catch (rti1516e::ObjectInstanceNotKnown const&) {
      return 0;
    }
  }
  long long owns(std::wstring const& name, rti1516e::AttributeHandle attribute) {
    return rti->isAttributeOwnedByFederate(rti->getObjectInstanceHandle(name), attribute) ? 1 : 0;
  }
  long long ownerOf(std::wstring const& name, rti1516e::AttributeHandle attribute) {
    federate.owner = -1;
    rti->queryAttributeOwnership(rti->getObjectInstanceHandle(name), attribute);
    evokeUntil([&] { return federate.owner != -1; });
    return federate.owner;
  }

  // Times of this federate: logical time, GALT (-1 when undefined), LITS (-1 when undefined).
  void reportTimes() {
    rti1516e::HLAfloat64Time t;
    rti->queryLogicalTime(t);
    myLink.report(milli(t.getTime()));
    rti1516e::HLAfloat64Time galt, lits;
    myLink.report(rti->queryGALT(galt) ? milli(galt.getTime()) : -1);
    myLink.report(rti->queryLITS(lits) ? milli(lits.getTime()) : -1);
  }

  // The state the parent compares across the restore: objects known, owners, times.
  void reportState() {
    reportTimes();
    myLink.report(known(L"one"));
    myLink.report(known(L"two"));
    myLink.report(known(L"three"));
    myLink.report(known(L"one") ? owns(L"one", serial) : -1);
    myLink.report(known(L"two") ? owns(L"two", serial) : -1);
    myLink.report(known(L"two") ? ownerOf(L"two", serial) : -9);
  }

  // An immediate save of the label: a constrained federate starts it at its next advance request, which is
  // granted once the federation has saved. Reports initiateFederateSave (its time, -1 for none, and the
  // federate's time then), the outcome and the grant.
  bool save(std::wstring const& label, double request) {
    federate.initiated = false;
    federate.saved = 0;
    if (mySender) rti->requestFederationSave(label);
    federate.advancing = true;
    rti->timeAdvanceRequest(at(request));
    if (!evokeUntil([&] { return federate.initiated; })) return false;
    myLink.report(federate.saveLabel == label ? 1 : 0);
    myLink.report(federate.saveTime < 0 ? -1 : milli(federate.saveTime));
    myLink.report(federate.advancing ? 1 : 0);
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    if (!evokeUntil([&] { return federate.saved != 0; })) return false;
    myLink.report(federate.saved);
    if (!evokeUntil([&] { return !federate.advancing; })) return false;
    myLink.report(milli(federate.granted));
    return true;
  }

  // The callbacks of a restore may come while the federate still waits for the word: its flags are cleared once
  // it has been reported, not when the word comes.
  bool restore(std::wstring const& label) {
    if (mySender) rti->requestFederationRestore(label);
    if (!evokeUntil([&] { return federate.restoreInitiated || federate.restored != 0; })) return false;
    if (federate.restoreInitiated) rti->federateRestoreComplete();
    if (!evokeUntil([&] { return federate.restored != 0; })) return false;
    myLink.report(federate.restored);
    // The advance request open at the save is open again, and granted as it was then.
    evokeUntil([&] { return federate.granted >= 0; });
    myLink.report(milli(federate.granted));
    federate.requestAnswer = 0;
    federate.restoreBegun = federate.restoreInitiated = false;
    federate.restored = 0;
    return true;
  }

  int run() {
    if (int const code = join()) return code;
    for (;;) {
      // Waiting for the parent ticks the federate, so that its heartbeats keep it in the federation.
      char word = 0;
      if (!evokeUntil([&] { return (word = myLink.awaitWord(0)) != 0; }, 60.0)) return 12;
      bool ok = true;
      switch (word) {
        case 'p':  // both at time 2
          ok = advance(2);
          break;
        case 'q':  // objects, ownership and messages waiting in the receiver's queue
          if (mySender) {
            one = registered(L"one");
            two = registered(L"two");
            rti->unconditionalAttributeOwnershipDivestiture(two, {serial});
            send(4);
            send(5);
            update(one, 6);
            myLink.report(1);
          } else {
            ok = evokeUntil([&] { return federate.discovered >= 2; });
            evokeFor(0.5);  // the time-stamped messages sent after the registrations reach the queue
            myLink.report(federate.discovered);
          }
          break;
        case 's':
          ok = save(L"S1", 3);
          break;
        case 'm':  // the state the parent compares
          reportState();
          break;
        case 'a':  // both to 10: the queued messages are delivered
          ok = advance(10);
          break;
        case 'c':  // change objects, ownership and subscriptions
          if (mySender) {
            rti->deleteObjectInstance(rti->getObjectInstanceHandle(L"one"), rti1516e::VariableLengthData());
            registered(L"three");
            myLink.report(1);
          } else {
            federate.acquired = false;
            rti->attributeOwnershipAcquisitionIfAvailable(rti->getObjectInstanceHandle(L"two"), {serial});
            ok = evokeUntil([&] { return federate.acquired; });
            rti->unsubscribeObjectClass(tick);
            rti->unsubscribeInteractionClass(event);
            myLink.report(federate.acquired ? 1 : 0);
          }
          break;
        case 'n':  // what the sender sends next at 11 reaches the receiver only while it subscribes
          if (mySender) {
            update(rti->getObjectInstanceHandle(known(L"one") ? L"one" : L"three"), 11);
            send(11);
          }
          ok = advance(12);
          break;
        case 'r':
          ok = restore(L"S1");
          break;
        case 't':  // a timed save at 15; a save time already passed is refused first
          if (mySender) {
            try {
              rti->requestFederationSave(L"T0", at(12.5));
              myLink.report(0);
            } catch (rti1516e::LogicalTimeAlreadyPassed const&) {
              myLink.report(1);
            }
            rti->requestFederationSave(L"T1", at(15));
            // The dorazad answers a query sent behind the request only after it has taken the request in and sent
            // the save time: every bound that could let a federate past 15 leaves it later.
            federate.saveStatusAnswered = false;
            rti->queryFederationSaveStatus();
            ok = evokeUntil([&] { return federate.saveStatusAnswered; });
            myLink.report(ok ? 1 : 0);
          }
          break;
        case 'u':  // both ask for 20 once the save time has reached them
          federate.initiated = false;
          federate.saved = 0;
          federate.advancing = true;
          rti->timeAdvanceRequest(at(20));
          ok = evokeUntil([&] { return federate.initiated || !federate.advancing; });
          myLink.report(federate.initiated && federate.advancing ? 1 : 0);
          myLink.report(milli(federate.saveTime));
          if (!ok || !federate.initiated) return 11;
          rti->federateSaveBegun();
          rti->federateSaveComplete();
          ok = evokeUntil([&] { return federate.saved != 0; });
          myLink.report(federate.saved);
          ok = ok && evokeUntil([&] { return !federate.advancing; });
          myLink.report(milli(federate.granted));
          break;
        case 'x':
          return leave();
        default:
          return 10;
      }
      if (!ok) return 20 + word;
    }
  }

  int leave() {
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
    if (mySender) daztest::destroyOnceResigned(*rti, theFederation);
    rti->disconnect();
    return 0;
  }

  StateFederate federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::ObjectClassHandle tick;
  rti1516e::AttributeHandle serial, privilege;
  rti1516e::InteractionClassHandle event;
  rti1516e::ParameterHandle eventSerial;
  rti1516e::ObjectInstanceHandle one, two;

 private:
  ChildFederate& myLink;
  bool mySender;
};

struct Federation : daztest::SaveRestoreRun {
  using SaveRestoreRun::SaveRestoreRun;
  bool start() {
    if (!dorazadUp()) return false;
    sender = std::make_unique<ChildFederate>([this](ChildFederate& self) { return Member(self, extra, true).run(); },
                                             theLife);
    if (!sender->read(s) || next(*sender) != 1) return false;
    receiver = std::make_unique<ChildFederate>([this](ChildFederate& self) { return Member(self, extra, false).run(); },
                                               theLife);
    return receiver->read(r) && next(*receiver) == 1;
  }
  void say(char word) {
    sender->say(word);
    receiver->say(word);
  }
  std::vector<long long> take(ChildFederate& f, int count) {
    std::vector<long long> out;
    for (int i = 0; i < count; ++i) out.push_back(next(f));
    return out;
  }
  // The grant, then for the receiver what was delivered on the way.
  std::vector<long long> deliveries() {
    EXPECT_EQ(grantOf(*sender), grantOf(*receiver));
    long long const count = next(*receiver);
    if (count < 0 || count > 100) return {-1};
    return take(*receiver, static_cast<int>(count));
  }
  long long grantOf(ChildFederate& f) { return next(f); }
  std::vector<int> finish() {
    say('x');
    return {sender->finish(), receiver->finish()};
  }

  std::unique_ptr<ChildFederate> sender, receiver;
  long long s = 0, r = 0;
};

// The logical time, objects and owners of the save come back as they were. GALT and LITS are those of the save
// too, but a bound the dorazad sends around the save's or the restore's grants may reach the federate before it
// is asked or after: never below the bound at the save (both at 2 with lookahead 1), nor beyond the other
// federate's granted 3 plus lookahead 1 (LITS nor beyond the first message queued, at 4). Not the values after
// the save, where both stood at 12.
void expectStateOfTheSave(std::vector<long long> const& atSave, std::vector<long long> const& now) {
  ASSERT_EQ(atSave.size(), now.size());
  EXPECT_EQ(atSave[0], now[0]) << "the logical time of the save";
  for (std::size_t i : {1u, 2u})
    for (long long value : {atSave[i], now[i]}) {
      EXPECT_LE(3000, value) << (i == 1 ? "GALT" : "LITS") << " below the bound at the save";
      EXPECT_GE(4000, value) << (i == 1 ? "GALT" : "LITS") << " beyond the bound after the save's grant";
    }
  EXPECT_EQ(std::vector<long long>(atSave.begin() + 3, atSave.end()), std::vector<long long>(now.begin() + 3, now.end()))
      << "objects and owners of the save";
}

TEST(SaveRestoreState, EveryFederateIsBackInTheStateOfTheSaveAfterTheRestore) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("saverestore-state");
    Federation f(dir);
    ASSERT_TRUE(f.start()) << "the dorazad or a federate did not start";
    f.say('p');
    ASSERT_EQ(std::vector<long long>{}, f.deliveries());
    f.say('q');
    ASSERT_EQ(1, f.next(*f.sender));
    ASSERT_EQ(2, f.next(*f.receiver)) << "both objects discovered";

    f.say('s');
    for (ChildFederate* member : {f.sender.get(), f.receiver.get()})
      EXPECT_EQ((std::vector<long long>{1, -1, 1, 1, 3000}), f.take(*member, 5))
          << "initiateFederateSave S1 without a time before the grant, federationSaved, then the grant of 3";
    for (auto [handle, type] : {std::pair{f.s, "Sender"}, std::pair{f.r, "Receiver"}}) {
      std::string const file =
          dir.file(std::string("S1-Ticks-") + type + "-" + std::to_string(handle & 0xFFFF) + ".sav");
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      DtRtiSaveFile saved(QORRti::DtString(file.c_str()), true);
      std::vector<unsigned int> kinds;
      while (unsigned char const* packet = saved.readNextPacket()) kinds.push_back(DtRtiSaveFile::packetKind(packet));
      ASSERT_FALSE(kinds.empty()) << file;
      EXPECT_EQ(1u, kinds.front()) << "the federate manager's packet first";
    }
    EXPECT_EQ(0u, readFile(dir.file("S1-Ticks-HLA_fedex.sav")).find("Saved to S1 at "));

    f.say('m');
    std::vector<long long> const senderAtSave = f.take(*f.sender, 9);
    std::vector<long long> const receiverAtSave = f.take(*f.receiver, 9);
    EXPECT_EQ((std::vector<long long>{1, 1, 0, 1, 0, 0}),
              std::vector<long long>(senderAtSave.begin() + 3, senderAtSave.end()))
        << "the sender: one and two, not three; owns one's serial, two's serial unowned";
    EXPECT_EQ((std::vector<long long>{1, 1, 0, 0, 0, 0}),
              std::vector<long long>(receiverAtSave.begin() + 3, receiverAtSave.end()))
        << "the receiver knows one and two and owns neither";

    // Everything changes after the save.
    f.say('a');
    std::vector<long long> const queued = f.deliveries();
    EXPECT_EQ((std::vector<long long>{delivery(4, 1), delivery(5, 1), delivery(6, 2)}), queued)
        << "the messages queued at the save";
    f.say('c');
    EXPECT_EQ(1, f.next(*f.sender));
    EXPECT_EQ(1, f.next(*f.receiver)) << "two's serial acquired, subscriptions dropped";
    f.say('n');
    EXPECT_EQ(std::vector<long long>{}, f.deliveries()) << "nothing reflected or received without subscriptions";
    f.say('m');
    EXPECT_NE(senderAtSave, f.take(*f.sender, 9));
    EXPECT_NE(receiverAtSave, f.take(*f.receiver, 9));

    f.say('r');
    for (ChildFederate* member : {f.sender.get(), f.receiver.get()})
      EXPECT_EQ((std::vector<long long>{1, 3000}), f.take(*member, 2))
          << "federationRestored (100 + reason: not restored), then the request open at the save granted";
    f.say('m');
    expectStateOfTheSave(senderAtSave, f.take(*f.sender, 9));
    expectStateOfTheSave(receiverAtSave, f.take(*f.receiver, 9));
    f.say('a');
    EXPECT_EQ(queued, f.deliveries()) << "the queued messages of the save, delivered once more";
    f.say('n');
    EXPECT_EQ((std::vector<long long>{delivery(11, 2), delivery(11, 1)}), f.deliveries())
        << "the subscriptions of the save decide what is reflected and received";

    // A timed save: the advance to 20 stops at the save time 15.
    f.say('t');
    EXPECT_EQ(1, f.next(*f.sender)) << "a save time below time plus lookahead is refused";
    // Neither federate may ask for 20 before the dorazad took the request in: a bound it sent before would let
    // an advance past the save time.
    ASSERT_EQ(1, f.next(*f.sender)) << "the dorazad answered a query sent behind the timed save request";
    f.say('u');
    for (ChildFederate* member : {f.sender.get(), f.receiver.get()})
      EXPECT_EQ((std::vector<long long>{1, 15000, 1, 20000}), f.take(*member, 4))
          << "initiateFederateSave at 15 before any grant; saved; then granted 20";
    EXPECT_TRUE(std::filesystem::exists(dir.file("T1-Ticks-HLA_fedex.sav")));
    EXPECT_EQ((std::vector<int>{0, 0}), f.finish());
  });
}

}  // namespace
