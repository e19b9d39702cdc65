#pragma once

// A time manager on a connection manager without sockets: what it sends is kept (with the transport asked
// for), the executive's answers and other federates' messages are handed to it as the network would, and a
// stand-in for the object and interaction managers turns time-stamped messages into callbacks.

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <RTI/time/HLAinteger64TimeFactory.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "timeMgr.h"

namespace timetest {

inline rti1516e::HLAfloat64Time T(double t) { return rti1516e::HLAfloat64Time(t); }
inline rti1516e::HLAfloat64Interval L(double l) { return rti1516e::HLAfloat64Interval(l); }
inline double value(rti1516e::LogicalTime const& t) {
  return static_cast<rti1516e::HLAfloat64Time const&>(t).getTime();
}
inline double value(rti1516e::LogicalTimeInterval const& l) {
  return static_cast<rti1516e::HLAfloat64Interval const&>(l).getInterval();
}
inline std::string text(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}
inline rti1516e::HLAfloat64Time finalTime() {
  rti1516e::HLAfloat64Time t;
  t.setFinal();
  return t;
}

// The federate handle the time manager under test runs as, and another federate's.
unsigned long const theSelf = 1;
unsigned long const theOther = 2;

class RecordingConnMgr : public DtConnectionMgr {
 public:
  explicit RecordingConnMgr(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {}
  int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const&) override {
    sent.emplace_back(message.clone(true));
    transports.push_back(transport);
    return 1;
  }
  template <class Msg>
  std::vector<Msg const*> sentOf(DtRtiMsgKind kind) const {
    std::vector<Msg const*> out;
    for (auto const& m : sent)
      if (m->msgKind() == kind) out.push_back(static_cast<Msg const*>(m.get()));
    return out;
  }
  void clearSent() {
    sent.clear();
    transports.clear();
  }

  std::vector<std::unique_ptr<DtRtiMsg>> sent;
  std::vector<QORRti::DtTransportType> transports;
};

// What reaches the federate: one line per time callback, as "name time".
class TimeRecorder : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& t) override { add(L"regulation", t); }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& t) override { add(L"constrained", t); }
  void timeAdvanceGrant(rti1516e::LogicalTime const& t) override {
    add(L"grant", t);
    if (onGrant) onGrant(t);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::LogicalTime const& t, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                            rti1516e::SupplementalRemoveInfo) override {
    add(L"event", t);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    lines.push_back(L"receive-order");
  }
  void requestRetraction(rti1516e::MessageRetractionHandle handle) override {
    lines.push_back(L"retraction " + handle.toString());
  }
  void add(std::wstring const& name, rti1516e::LogicalTime const& t) { lines.push_back(name + L" " + t.toString()); }

  std::vector<std::wstring> lines;
  std::function<void(rti1516e::LogicalTime const&)> onGrant;
};

// The connection manager, federate manager and time manager of one federate, float time.
class TimeFixture : public ::testing::Test {
 public:
  TimeFixture() : TimeFixture(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time") {}
  TimeFixture(std::unique_ptr<rti1516e::LogicalTimeFactory> implementation, char const* name)
      : factory(std::move(implementation), name), connection(&params) {
    connection.addLogicalTimeFactory(0, &factory);
    connection.setFederateHandle(theSelf);
    federateMgr.manager = &connection;
    connection.setFederateAmbassador(&federate);
    // The stand-in for the object manager: a time-stamped deletion becomes a time-stamped callback unless
    // the test says the object is not known here; a receive-ordered one, a receive-ordered callback.
    DtDeleteTsoMsg::addCallback(&connection, &tsoHandler, this);
    DtDeleteRoMsg::addCallback(&connection, &roHandler, this);
  }
  ~TimeFixture() override {
    tm.reset();
    DtDeleteTsoMsg::removeCallback(&connection, &tsoHandler, this);
    DtDeleteRoMsg::removeCallback(&connection, &roHandler, this);
  }

  // A time of the fixture's own implementation.
  std::unique_ptr<rti1516e::LogicalTime> at(double t) {
    std::unique_ptr<rti1516e::LogicalTime> time = factory.makeInitial();
    if (factory.implementationName() == "HLAinteger64Time") {
      *time = rti1516e::HLAinteger64Time(static_cast<long long>(t));
    } else {
      *time = rti1516e::HLAfloat64Time(t);
    }
    return time;
  }

  std::unique_ptr<rti1516e::LogicalTimeInterval> intervalOf(double l) {
    std::unique_ptr<rti1516e::LogicalTimeInterval> interval = factory.makeZero();
    if (factory.implementationName() == "HLAinteger64Time") {
      *interval = rti1516e::HLAinteger64Interval(static_cast<long long>(l));
    } else {
      *interval = rti1516e::HLAfloat64Interval(l);
    }
    return interval;
  }

  // The old manager goes first: both would register the same wrapper and handlers.
  void make() {
    tm.reset();
    tm = std::make_unique<DtTimeMgr>(&federateMgr);
  }
  void SetUp() override { make(); }

  static void tsoHandler(DtDeleteTsoMsg const& m, void* self) {
    auto* fixture = static_cast<TimeFixture*>(self);
    if (fixture->unknownObjects) return;
    rti1516e::LogicalTime const* t = m.time(&fixture->factory);
    fixture->connection.fedAmb()->removeObjectInstance(
        rti1516e::ObjectInstanceHandle(), rti1516e::VariableLengthData(), rti1516e::TIMESTAMP, *t, rti1516e::TIMESTAMP,
        rti1516e::makeMessageRetractionHandle(m.federateHandle(), m.serialNumber()),
        rti1516e::SupplementalRemoveInfo());
  }
  static void roHandler(DtDeleteRoMsg const&, void* self) {
    static_cast<TimeFixture*>(self)->connection.fedAmb()->removeObjectInstance(
        rti1516e::ObjectInstanceHandle(), rti1516e::VariableLengthData(), rti1516e::RECEIVE,
        rti1516e::SupplementalRemoveInfo());
  }

  // ---- messages as they arrive ----
  template <class Msg>
  std::unique_ptr<Msg> create(DtRtiMsgKind kind) {
    return std::unique_ptr<Msg>(static_cast<Msg*>(connection.create(kind)));
  }
  // A time-stamped message of another federate, offered as the connection manager offers it.
  int arriveTso(double t, unsigned long serial, unsigned long federate = theOther) {
    auto m = create<DtDeleteTsoMsg>(DtDeleteTsoMsgKind);
    m->setTime(*at(t));
    m->setSerialNumber(serial);
    m->setOrderType(1);
    m->setFederateHandle(federate);
    return connection.handleMsg(*m);
  }
  int arriveRo(unsigned long federate = theOther) {
    auto m = create<DtDeleteRoMsg>(DtDeleteRoMsgKind);
    m->setFederateHandle(federate);
    return connection.handleMsg(*m);
  }
  void regulationEnabled(double t, unsigned long federate = theSelf) {
    auto m = create<DtRegulationEnabledMsg>(DtRegulationEnabledMsgKind);
    m->setRequestingFederate(federate);
    m->setTime(*at(t));
    connection.processMsg(*m);
  }
  void constrainedEnabled(double t, rti1516e::LogicalTime const& bound, unsigned long federate = theSelf) {
    auto m = create<DtConstrainedEnabledMsg>(DtConstrainedEnabledMsgKind);
    m->setRequestingFederate(federate);
    m->setTime(*at(t));
    m->setLbts(bound);
    connection.processMsg(*m);
  }
  void lbts(rti1516e::LogicalTime const& bound, unsigned long laggard = 0,
            rti1516e::LogicalTime const& lag = finalTime()) {
    auto m = create<DtLbtsMsg>(DtLbtsMsgKind);
    m->setLaggardFederate(laggard);
    m->setTime(bound);
    m->setLagLbts(lag);
    connection.processMsg(*m);
  }
  void lbts(double bound) { lbts(*at(bound), 0, *finalOf()); }
  std::unique_ptr<rti1516e::LogicalTime> finalOf() {
    std::unique_ptr<rti1516e::LogicalTime> time = factory.makeInitial();
    time->setFinal();
    return time;
  }
  void nerLbts(double bound, unsigned long cycle = 1, unsigned long laggard = 0) {
    auto m = create<DtNerLbtsMsg>(DtNerLbtsMsgKind);
    m->setNerCycle(cycle);
    m->setLaggardFederate(laggard);
    m->setTime(*at(bound));
    m->setLagLbts(*finalOf());
    connection.processMsg(*m);
  }
  void retractArrives(unsigned long serial, unsigned long federate = theOther) {
    auto m = create<DtRetractMsg>(DtRetractMsgKind);
    m->setSerialNumber(serial);
    m->setFederateHandle(federate);
    connection.processMsg(*m);
  }

  // Regulating (lookahead la) and constrained at time 0 with the bound given.
  void regulateAndConstrain(double la, rti1516e::LogicalTime const& bound) {
    tm->enableTimeRegulation(*intervalOf(la));
    regulationEnabled(0);
    tm->enableTimeConstrained();
    constrainedEnabled(0, bound);
    federate.lines.clear();
    connection.clearSent();
  }
  void constrain(double bound) {
    tm->enableTimeConstrained();
    constrainedEnabled(0, *at(bound));
    federate.lines.clear();
    connection.clearSent();
  }

  // The time-lookahead messages of a kind sent, as "time/lookahead".
  std::vector<std::string> sentTimes(DtRtiMsgKind kind) {
    std::vector<std::string> out;
    for (auto const* m : connection.sentOf<DtTimeLookaheadMsg>(kind)) {
      auto la = m->lookahead(&factory);
      out.push_back(text(value(*m->time(&factory))) + "/" + (la ? text(value(*la)) : std::string("none")));
    }
    return out;
  }

  DtRIDParameters params;
  DtLogicalTimeFactory factory;
  RecordingConnMgr connection;
  FakeFederateMgr federateMgr;
  TimeRecorder federate;
  std::unique_ptr<DtTimeMgr> tm;
  bool unknownObjects = false;
};

}  // namespace timetest
