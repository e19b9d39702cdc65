// The signal router joins every signal of an id to every slot of the id in registration order; the mapper turns
// one Qt signal into plain callbacks.

#include <QObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistantSignalRouter.h"
#include "signalToCallbackMapper.h"

namespace {

std::vector<std::string> theCalls;

class Emitter : public QObject {
  Q_OBJECT
 signals:
  void valueChanged(int value);
  void asked(int question, int* answer);
  void relayed(int value);

 public:
  void emitValue(int v) { Q_EMIT valueChanged(v); }
  void emitRelayed(int v) { Q_EMIT relayed(v); }
  int ask(int q) {
    int answer = -7;
    Q_EMIT asked(q, &answer);
    return answer;
  }
};

class Receiver : public QObject {
  Q_OBJECT
 public:
  explicit Receiver(std::string name) : myName(std::move(name)) {}
 signals:
  void forwarded(int value);
 public slots:
  void take(int value) { theCalls.push_back(myName + ":" + std::to_string(value)); }
  void answer(int question, int* result) { *result = question * 2; }

 private:
  std::string myName;
};

class SignalRouterTest : public ::testing::Test {
 protected:
  void SetUp() override { theCalls.clear(); }
};

TEST_F(SignalRouterTest, TwoSignalsAndThreeSlotsMakeSixConnectionsRunInRegistrationOrder) {
  DtAssistantSignalRouter router;
  Emitter e1, e2;
  Receiver a("a"), b("b"), c("c");
  router.registerSignal(5, &e1, SIGNAL(valueChanged(int)));
  router.registerSlot(5, &b, SLOT(take(int)));
  router.registerSignal(5, &e2, SIGNAL(valueChanged(int)));
  router.registerSlot(5, &a, SLOT(take(int)));
  router.registerSlot(5, &c, SLOT(take(int)));
  // Nothing is joined before connectSignals.
  e1.emitValue(0);
  EXPECT_TRUE(theCalls.empty());
  router.connectSignals();
  e1.emitValue(1);
  e2.emitValue(2);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"b:1", "a:1", "c:1", "b:2", "a:2", "c:2"}));
  EXPECT_EQ(router.signalMappings(5).signalEnds().size(), 2u);
  EXPECT_EQ(router.signalMappings(5).slotEnds().size(), 3u);
}

TEST_F(SignalRouterTest, OutOfRangeIdsAreIgnored) {
  DtAssistantSignalRouter router;
  Emitter e;
  Receiver r("r");
  for (DtAssistantSignalId id : {128u, 129u, 1000u}) {
    router.registerSignal(id, &e, SIGNAL(valueChanged(int)));
    router.registerSlot(id, &r, SLOT(take(int)));
  }
  for (DtAssistantQueryId id : {7u, 8u}) {
    router.registerQuery(id, &e, SIGNAL(asked(int, int*)));
    EXPECT_FALSE(router.registerQueryResponder(id, &r, SLOT(answer(int, int*))));
  }
  router.connectSignals();
  e.emitValue(3);
  EXPECT_TRUE(theCalls.empty());
  EXPECT_EQ(e.ask(4), -7);
  // The last ids in range work.
  router.registerSignal(127, &e, SIGNAL(relayed(int)));
  router.registerSlot(127, &r, SLOT(take(int)));
  EXPECT_TRUE(const_cast<DtSignalMappings&>(router.signalMappings(127)).connectSignals());
  e.emitRelayed(9);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"r:9"}));
}

TEST_F(SignalRouterTest, QueriesAreAnsweredByTheFirstResponderAndUnansweredOnesKeepTheirPreset) {
  DtAssistantSignalRouter router;
  Emitter asker, other;
  Receiver first("first"), second("second");
  router.registerQuery(5, &asker, SIGNAL(asked(int, int*)));
  router.registerQuery(5, &other, SIGNAL(asked(int, int*)));
  EXPECT_TRUE(router.registerQueryResponder(5, &first, SLOT(answer(int, int*))));
  EXPECT_FALSE(router.registerQueryResponder(5, &second, SLOT(answer(int, int*))));
  EXPECT_EQ(router.queryMappings(5).responder().object(), &first);
  // Id 4 has askers but no responder.
  Emitter lonely;
  router.registerQuery(4, &lonely, SIGNAL(asked(int, int*)));
  router.connectSignals();
  EXPECT_EQ(asker.ask(21), 42);
  EXPECT_EQ(other.ask(5), 10);
  EXPECT_EQ(lonely.ask(5), -7);
}

TEST_F(SignalRouterTest, ASlotEndThatIsASignalRelays) {
  DtAssistantSignalRouter router;
  Emitter e;
  Receiver relay("relay"), end("end");
  router.registerSignal(9, &e, SIGNAL(valueChanged(int)));
  router.registerSlot(9, &relay, SIGNAL(forwarded(int)));
  QObject::connect(&relay, SIGNAL(forwarded(int)), &end, SLOT(take(int)));
  router.connectSignals();
  e.emitValue(11);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"end:11"}));
}

TEST_F(SignalRouterTest, OrphansAndBadMethodsStayUnconnectedWithoutHarm) {
  DtAssistantSignalRouter router;
  Emitter e;
  Receiver r("r");
  router.registerSignal(44, &e, SIGNAL(valueChanged(int)));
  router.registerSlot(43, &r, SLOT(take(int)));
  // A slot the receiver does not have: only that pair fails.
  router.registerSignal(3, &e, SIGNAL(valueChanged(int)));
  router.registerSlot(3, &r, SLOT(noSuchSlot(int)));
  router.registerSlot(3, &r, SLOT(take(int)));
  router.connectSignals();
  EXPECT_FALSE(const_cast<DtSignalMappings&>(router.signalMappings(44)).connectSignals());
  e.emitValue(1);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"r:1"}));
}

int theCount = 0;
void countUp(void* data) { theCount += *static_cast<int*>(data); }

TEST_F(SignalRouterTest, MapperCallsItsCallbacksInOrderAndRemovesOnePairAtATime) {
  theCount = 0;
  Emitter e;
  int one = 1, ten = 10;
  {
    DtSignalToCallbackMapper mapper(&e, SIGNAL(valueChanged(int)));
    mapper.addCallback(&countUp, &one);
    mapper.addCallback(&countUp, &one);
    mapper.addCallback(&countUp, &ten);
    e.emitValue(0);
    EXPECT_EQ(theCount, 12);
    mapper.removeCallback(&countUp, &one);
    e.emitValue(0);
    EXPECT_EQ(theCount, 23);
    mapper.removeCallback(&countUp, &ten);
    mapper.removeCallback(&countUp, &ten);  // none left: nothing happens
    e.emitValue(0);
    EXPECT_EQ(theCount, 24);
  }
  // The mapper has gone while its source lives.
  e.emitValue(0);
  EXPECT_EQ(theCount, 24);
}

TEST_F(SignalRouterTest, MapperOutlivingItsSourceIsDestroyedSafely) {
  theCount = 0;
  int one = 1;
  auto source = std::make_unique<Emitter>();
  DtSignalToCallbackMapper mapper(source.get(), SIGNAL(valueChanged(int)));
  mapper.addCallback(&countUp, &one);
  source->emitValue(0);
  source.reset();
  EXPECT_EQ(theCount, 1);
}

}  // namespace

#include "signalRouterTest.moc"
