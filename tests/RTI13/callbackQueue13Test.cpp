// The callback queue of processing model 2 at the front of the HLA 1.3 chain and the HLA 1.3 records it makes:
// enabled it captures each callback as a record of its own values and delivery replays it on the chain's entry
// with the arguments given, whatever became of the caller's sets and texts since; disabled it passes callbacks on
// unchanged; a timed record without a time fails at delivery; links added after the join stand behind it.
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "callbackTable13.h"
#include "captureNotify.h"
#include "fedAmbCallbackQueue13.h"
#include "fedWrapChain13.h"

namespace {

// The order type a time-stamp-ordered set the RTI made carries (not the default of a new set).
constexpr RTI::OrderType theTimestampOrder = 2;

using hla13test::Recorder;
using hla13test::Samples;

// Holds a real chain for the queue, as the HLA 1.3 implementor does.
class Host : public DtFedAmbChainHost13 {
 public:
  // Each call goes straight to the chain, so the tests see the chain's own rules on order and
  // names.
  void addFedAmbWrapper13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) override {
    chain.addWrapper(name, wrapper);
  }
  QORHla13::DtFedAmbWrapper* removeFedAmbWrapper13(QORRti::DtString const& name) override {
    return chain.removeWrapper(name);
  }
  bool addFedAmbWrapperAtFront13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) override {
    return chain.addWrapperAtFront(name, wrapper);
  }
  DtFedAmbWrapperChain13& fedAmbChain13() const override { return chain; }
  // Mutable because the const accessor above hands out a changeable reference to it.
  mutable DtFedAmbWrapperChain13 chain;
};

// A queue at the front of a joined chain ending in a recorder. Without a federate manager no time can be copied.
struct Queued {
  // The queue is made before the chain gets its federate, so it is already in place when callbacks
  // can arrive.
  Queued() : warnings(QORRti::DtWarn, 1), capture(DtMakeCallbackQueue13(nullptr, &host)) {
    queue = dynamic_cast<QORHla13::DtCallbackQueue*>(capture.get());
    host.chain.init(&federate);
  }
  // Popping passes ownership of each record to the caller. The loop ends at the null that an empty
  // queue returns.
  std::vector<std::unique_ptr<DtRtiMsg>> popAll() {
    std::vector<std::unique_ptr<DtRtiMsg>> popped;
    while (DtRtiMsg* message = queue->popMessage()) popped.emplace_back(message);
    return popped;
  }
  // Casting to a reference throws if a record is of another type, so a wrong record fails the test
  // instead of being misread.
  static DtCapturedCallback const& captured(DtRtiMsg const& message) {
    return dynamic_cast<DtCapturedCallback const&>(message);
  }
  // The order of these members matters. The warning capture must exist before the queue is made,
  // since making it without a manager warns. The host must exist before the queue that registers
  // with it, and must outlive it, because the queue takes itself off the chain when it is deleted.
  CaptureNotify warnings;
  Host host;
  Recorder federate;
  std::unique_ptr<DtCallbackCapture> capture;
  QORHla13::DtCallbackQueue* queue = nullptr;
};

// These are indexes into callbackRows of the callbacks that carry a time. A row inserted or moved
// in that table shifts them, so both must change together.
bool timedRow(size_t row) {
  static std::vector<size_t> const timed{19, 21, 23, 38, 39, 40};
  for (size_t t : timed)
    if (t == row) return true;
  return false;
}

TEST(CallbackQueue13, EveryCallbackCapturedIsDeliveredOnTheChainsEntryWithTheArgumentsGiven) {
  Queued q;
  ASSERT_NE(nullptr, q.queue);
  EXPECT_EQ("CallbackQueue instantiated with NULL federate manager\n", q.warnings.all());
  EXPECT_EQ(q.queue, q.host.chain.first()) << "the queue is the chain's entry";
  auto const& rows = hla13test::callbackRows();
  // Pins the table's length, so that a row added there also brings the reader to the list of timed
  // rows.
  ASSERT_EQ(42u, rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    Samples samples;
    Recorder direct;
    // The same call made directly on a plain recorder gives the expected text, so no row needs one
    // written by hand.
    rows[i].call(direct, samples);
    q.federate.calls.clear();
    q.queue->enableQueue();
    rows[i].call(*q.host.chain.first(), samples);
    EXPECT_TRUE(q.federate.calls.empty()) << "captured, not passed on";
    // Disabling stops further capture but keeps what was captured: the record is popped after
    // this.
    q.queue->disableQueue();
    auto popped = q.popAll();
    ASSERT_EQ(1u, popped.size());
    if (timedRow(i)) {
      // No federate manager, hence no time factory: the record holds no time and cannot be replayed.
      try {
        Queued::captured(*popped[0]).evokeCallback(nullptr);
        ADD_FAILURE() << "a timed record without a time was delivered";
      } catch (QORRti::DtException const& e) {
        EXPECT_EQ(QORRti::DtString("DtException: Error evoking callback ") + rows[i].name + ": time is NULL!",
                  e.what());
      }
      EXPECT_TRUE(q.federate.calls.empty());
      continue;
    }
    Queued::captured(*popped[0]).evokeCallback(nullptr);
    // Delivering does not use a record up: the second call must give the same values as the first.
    Queued::captured(*popped[0]).evokeCallback(nullptr);
    EXPECT_EQ((std::vector<std::string>{direct.calls.at(0), direct.calls.at(0)}), q.federate.calls)
        << "delivered twice with equal values";
  }
}

TEST(CallbackQueue13, RecordsHoldTheirOwnValuesAndDeliverInTheOrderCaptured) {
  Queued q;
  q.queue->enableQueue();
  std::string label = "sync", tag = "tag";
  auto values = std::make_unique<DtAhvps13>(3, DtAhvps13::theDefaultChannel);
  values->add(7, "seven", 5);
  // The length 3 is passed explicitly, so the zero byte in the middle is part of the value and
  // must survive capture and delivery.
  values->add(3, std::string("t\0h", 3).data(), 3);
  values->add(9, "", 0);
  values->setOrderType(theTimestampOrder);
  q.host.chain.first()->announceSynchronizationPoint(label.c_str(), tag.c_str());
  // The null tag is recorded as an empty text, so the replay gives '' where a direct call would
  // show (null).
  q.host.chain.first()->reflectAttributeValues(5, *values, nullptr);
  q.host.chain.first()->federationSaved();
  q.host.chain.first()->informAttributeOwnership(5, 2, 9);
  q.host.chain.first()->discoverObjectInstance(5, 13, nullptr);
  q.host.chain.first()->removeObjectInstance(5, "gone");
  // The buffers the callbacks were raised with are reused before the delivery.
  label.assign("xxxx");
  tag.assign("yyy");
  values->empty();
  values->add(1, "other", 5);
  // The set itself is destroyed before the delivery. A record that kept only a reference to it
  // would now read freed memory.
  values.reset();
  q.queue->disableQueue();
  auto popped = q.popAll();
  ASSERT_EQ(6u, popped.size());
  for (auto const& message : popped) Queued::captured(*message).evokeCallback(nullptr);
  EXPECT_EQ((std::vector<std::string>{"announceSynchronizationPoint('sync', 'tag')",
                                      "reflectAttributeValues(5, [7=seven,3=" + std::string("t\0h", 3) + ",9=], '')",
                                      "federationSaved()", "informAttributeOwnership(5, 2, 9)",
                                      "discoverObjectInstance(5, 13, '')", "removeObjectInstance(5, 'gone')"}),
            q.federate.calls)
      << "a null tag or name is delivered as the empty text";
  // Each query answers whether the record is of its kind and, for the reflection, gives the object
  // handle 5. The record at index 2 is federationSaved, which names no object, so it must answer
  // false.
  std::uint64_t object = 0;
  EXPECT_TRUE(Queued::captured(*popped[1]).reflectionOf(object));
  EXPECT_EQ(5u, object);
  EXPECT_TRUE(Queued::captured(*popped[4]).discoveryOf(object));
  EXPECT_TRUE(Queued::captured(*popped[5]).removalOf(object));
  EXPECT_FALSE(Queued::captured(*popped[2]).reflectionOf(object));
  // Serial numbers start at 1 in a new queue, so the six records carry 1 to 6.
  for (size_t i = 0; i < popped.size(); ++i) EXPECT_EQ(i + 1, popped[i]->serialNumber()) << "numbered as captured";
}

TEST(CallbackQueue13, AReflectionNarrowedAtDeliveryKeepsItsOrderAndItsOrderType) {
  Queued q;
  DtAhvps13 values(3, DtAhvps13::theDefaultChannel);
  values.add(7, "a", 1);
  values.add(3, "b", 1);
  values.add(9, "c", 1);
  values.setOrderType(theTimestampOrder);
  struct OrderSeen : NullFederateAmbassador {
    // Everything needed is copied out of the set inside the callback, so the checks do not depend
    // on how long the delivered set lives. The members start at 0, which none of the expected
    // values is.
    void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, char const*) override {
      order = set.getOrderType(0);
      size = set.size();
      first = set.getHandle(0);
      last = set.getHandle(set.size() - 1);
    }
    RTI::OrderType order = 0;
    RTI::ULong size = 0;
    RTI::Handle first = 0, last = 0;
  } seen;
  // Replaces the recorder as the federate at the end of the chain; the queue stays in front.
  q.host.chain.init(&seen);
  q.queue->enableQueue();
  q.host.chain.first()->reflectAttributeValues(5, values, "t");
  q.queue->disableQueue();
  auto popped = q.popAll();
  ASSERT_EQ(1u, popped.size());
  // The predicate says which attributes stay, and the result is how many did. Dropping 7 from 7,
  // 3, 9 must leave 3, 9. Removing it with the set's own remove would move the last pair into the
  // hole and give 9, 3.
  EXPECT_EQ(2u, Queued::captured(*popped[0]).keepReflected([](std::uint64_t a) { return a != 7; }));
  Queued::captured(*popped[0]).evokeCallback(nullptr);
  EXPECT_EQ(2u, seen.size);
  EXPECT_EQ(3u, seen.first);
  EXPECT_EQ(9u, seen.last);
  EXPECT_EQ(theTimestampOrder, seen.order);
}

TEST(CallbackQueue13, DisabledOrWithoutANextAmbassadorItQueuesNothing) {
  Queued q;
  q.host.chain.first()->announceSynchronizationPoint("L", nullptr);
  // A callback passed on unchanged keeps its null tag as null. Only one that went through a record
  // gets the empty text instead.
  EXPECT_EQ((std::vector<std::string>{"announceSynchronizationPoint('L', (null))"}), q.federate.calls)
      << "passed on at once with the very arguments";
  EXPECT_TRUE(q.queue->isEmpty());
  q.host.chain.reset();
  q.queue->enableQueue();
  // Called on the queue itself, as the chain has just been reset. The call with a time must be
  // dropped as well, without a record or an exception.
  q.queue->federationSaved();
  q.queue->timeAdvanceGrant(RTIfedTime(1.0));
  EXPECT_TRUE(q.queue->isEmpty()) << "no next ambassador: dropped";
}

TEST(CallbackQueue13, ItsKindsAreNamedAsTheHla13BuildNamesThem) {
  using namespace QORHla13;
  EXPECT_STREQ("synchronizationPointRegistrationSucceeded", callbackKindToString(DtFedAmbCallKind(0)));
  EXPECT_STREQ("reflectAttributeValues", callbackKindToString(DtFedAmbCallKind(18)));
  EXPECT_STREQ("reflectAttributeValuesT", callbackKindToString(DtFedAmbCallKind(19)));
  EXPECT_STREQ("removeObjectInstanceT", callbackKindToString(DtFedAmbCallKind(23)));
  EXPECT_STREQ("attributeOwnedByRTI", callbackKindToString(DtFedAmbCallKind(37)));
  EXPECT_STREQ("requestRetraction", callbackKindToString(DtFedAmbCallKind(41)));
  // The invalid kind has a text of its own, while numbers outside the known kinds, such as 43 or
  // -1, share one fallback text. Every value tried here gives a printable name.
  EXPECT_STREQ("invalid", callbackKindToString(DtFedAmbCall_invalid));
  EXPECT_STREQ("UnknownCallbackKind", callbackKindToString(DtFedAmbCallKind(43)));
  EXPECT_STREQ("UnknownCallbackKind", callbackKindToString(DtFedAmbCallKind(-1)));
}

TEST(CallbackQueue13, LinksAddedAfterTheJoinStandBehindItAndItLeavesTheChainWhenDeleted) {
  std::vector<std::string> seen;
  struct Federate : NullFederateAmbassador {
    explicit Federate(std::vector<std::string>& s) : seen(s) {}
    void federationSaved() override { seen.push_back("federate"); }
    std::vector<std::string>& seen;
  } federate(seen);
  struct Named : QORHla13::DtFedAmbWrapper {
    Named(char const* n, std::vector<std::string>& s) : name(n), seen(s) {}
    void federationSaved() override {
      seen.push_back(name);
      // The base class passes the callback to the next link. Without this call it would end here,
      // and the links behind would not see it.
      QORHla13::DtFedAmbWrapper::federationSaved();
    }
    std::string name;
    std::vector<std::string>& seen;
  };
  CaptureNotify warnings(QORRti::DtWarn, 1);
  Host host;
  auto queue = DtMakeCallbackQueue13(nullptr, &host);
  host.chain.addWrapper("FedAmbCatch", new Named("catch", seen));
  host.chain.init(&federate);
  // Added after the federate was set, it still lands behind the queue but ahead of the link added
  // earlier, which gives the order mom, catch, federate.
  host.chain.addWrapper("MOM Wrapper", new Named("mom", seen));
  // Kept on the stack because the chain is expected to refuse it: the queue already holds the
  // front place.
  Named other("other", seen);
  EXPECT_FALSE(host.chain.addWrapperAtFront("Other", &other)) << "one front link only";
  host.chain.first()->federationSaved();
  EXPECT_EQ((std::vector<std::string>{"mom", "catch", "federate"}), seen) << "the queue passes on, disabled";
  EXPECT_NE(nullptr, dynamic_cast<QORHla13::DtCallbackQueue*>(host.chain.first()));
  // Deleting the queue must also unlink it, or the chain's entry would point to a deleted object.
  // The other links keep their order, and the next callback reaches all three.
  queue.reset();
  EXPECT_EQ(nullptr, host.chain.find("HLAcallbackQueue"));
  seen.clear();
  host.chain.first()->federationSaved();
  EXPECT_EQ((std::vector<std::string>{"mom", "catch", "federate"}), seen);
}

}  // namespace
