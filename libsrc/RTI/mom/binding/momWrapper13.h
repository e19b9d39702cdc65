#pragma once

// The MOM's link "MOM Wrapper" in the HLA 1.3 callback chain: every callback goes on unchanged to the next
// link, and afterwards the MOM manager hears what was delivered (a service-invocation report while service
// reporting is on, with the initiator "RTI"). A callback the federate answers with an RTI::Exception is
// reported with that exception, handed to the manager's exception processing and thrown on unchanged; any
// other exception passes untouched. The discovered and removed instances are counted for the federate object.
//
// The wrapper reaches its manager through Calls: whether to report, the report, the exception processing, the
// notes a callback gives before it is delivered, and the value of each argument; liblrc13's MOM manager is
// reached through DtMomWrapperCalls13 (QORHla13::DtMomWrapper).

#include <QOR/qzutil/qzString.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "DtFedAmbWrapper13.h"
#include "momNetParam.h"

// A link of liblrc13's HLA 1.3 chain behind the value bridge, on the API's values.
using DtMomWrapperLink13 = QORHla13::DtFedAmbWrapper;

template <class Manager, class Calls>
class DtMomWrapperOf : public DtMomWrapperLink13 {
 public:
  // The empty text: every supplied argument a callback does not fill, and the returned argument of every report.
  inline static DtMomNetParameter const theDfltMomArgument{""};
  inline static DtMomNetParameter const theDfltRetVal{""};

  explicit DtMomWrapperOf(Manager* momMgr) : DtMomWrapperLink13(nullptr), myMomMgr(momMgr) {}
  // The next ambassador is the chain's to set: a copy has none, and an assignment keeps its own.
  DtMomWrapperOf(DtMomWrapperOf const& other)
      : DtMomWrapperLink13(nullptr),
        myMomMgr(other.myMomMgr),
        myDiscoverCount(other.objectDiscoverCount()),
        myRemoveCount(other.objectRemoveCount()) {}
  DtMomWrapperOf& operator=(DtMomWrapperOf const& other) {
    myMomMgr = other.myMomMgr;
    myDiscoverCount.store(other.objectDiscoverCount(), std::memory_order_relaxed);
    myRemoveCount.store(other.objectRemoveCount(), std::memory_order_relaxed);
    return *this;
  }
  ~DtMomWrapperOf() override { myMomMgr = nullptr; }

#define DT_MOM13_CALLBACK(name, params, args)                                    \
  void name params override {                                                    \
    count(#name);                                                                \
    [this](auto const&... a) {                                                   \
      relay(                                                                     \
          #name, [&](RTI::FederateAmbassador& next) { next.name(a...); }, a...); \
    } args;                                                                      \
  }
  DT_FEDAMB_CALLBACKS_13(DT_MOM13_CALLBACK)
#undef DT_MOM13_CALLBACK

  virtual Manager* momMgr() { return myMomMgr; }
  virtual void reset() {
    myDiscoverCount.store(0, std::memory_order_relaxed);
    myRemoveCount.store(0, std::memory_order_relaxed);
  }
  // The MOM manager's counts of the same names are these.
  virtual unsigned long objectRemoveCount() const {
    return static_cast<unsigned long>(myRemoveCount.load(std::memory_order_relaxed));
  }
  virtual unsigned long objectDiscoverCount() const {
    return static_cast<unsigned long>(myDiscoverCount.load(std::memory_order_relaxed));
  }
  // Reports one callback to the manager as invoked by the RTI.
  virtual void observe(QORRti::DtString const& name, RTI::Exception* exception, DtMomNetParameter const& a1,
                       DtMomNetParameter const& a2, DtMomNetParameter const& a3, DtMomNetParameter const& a4,
                       DtMomNetParameter const& a5, DtMomNetParameter const& returned) {
    Calls::observe(myMomMgr, name.c_str(), exception, a1, a2, a3, a4, a5, returned);
  }

 private:
  // Counted before delivery, whether or not the federate then accepts the callback.
  void count(char const* name) {
    if (std::strcmp(name, "discoverObjectInstance") == 0) myDiscoverCount.fetch_add(1, std::memory_order_relaxed);
    if (std::strcmp(name, "removeObjectInstance") == 0) myRemoveCount.fetch_add(1, std::memory_order_relaxed);
    Calls::delivering(myMomMgr, name);
  }

  // The values of the callback's arguments in order, the unused positions empty; built only for a report.
  template <class... Values>
  void report(char const* name, RTI::Exception* exception, Values const&... values) {
    DtMomNetParameter const given[] = {Calls::value(values)..., theDfltMomArgument, theDfltMomArgument,
                                       theDfltMomArgument,      theDfltMomArgument, theDfltMomArgument};
    observe(name, exception, given[0], given[1], given[2], given[3], given[4], theDfltRetVal);
  }

  template <class Forward, class... Values>
  void relay(char const* name, Forward const& forward, Values const&... values) {
    static_assert(sizeof...(Values) <= 5, "a report carries at most five supplied arguments");
    RTI::FederateAmbassador* next = fedAmb();
    // A copy not yet linked into the chain has no next link: calling through it would crash.
    if (!next) return;
    try {
      forward(*next);
    } catch (RTI::Exception& e) {
      report(name, &e, values...);
      Calls::processException(myMomMgr, e);
      throw;
    }
    if (Calls::needObserve(myMomMgr)) report(name, nullptr, values...);
  }

  Manager* myMomMgr;
  // Counted where callbacks are delivered and read where the MOM objects are ticked, another thread in the
  // asynchronous models: atomic, so that read is no data race.
  std::atomic<std::uint64_t> myDiscoverCount{0};
  std::atomic<std::uint64_t> myRemoveCount{0};
};

#if defined(QOR_LRC_13)
class DtMomMgr;

// liblrc13's MOM manager as the wrapper's: the argument values are the HLA 1.3 MOM's texts (those the MOM
// observer writes for the same types), the report is the manager's HLA 1.3 service report with the RTI as
// initiator, and the exception goes to its HLA 1.3 processing. Before a callback is delivered the manager hears
// of the changes of save, restore and time state its federate object publishes.
struct DtMomWrapperCalls13 {
  static bool needObserve(DtMomMgr* mgr);
  static void observe(DtMomMgr* mgr, char const* name, RTI::Exception* exception, DtMomNetParameter const& a1,
                      DtMomNetParameter const& a2, DtMomNetParameter const& a3, DtMomNetParameter const& a4,
                      DtMomNetParameter const& a5, DtMomNetParameter const& returned);
  static void processException(DtMomMgr* mgr, RTI::Exception& exception);
  static void delivering(DtMomMgr* mgr, char const* name);
  static DtMomNetParameter value(char const* text);
  static DtMomNetParameter value(unsigned int handle);
  static DtMomNetParameter value(RTI::AttributeHandleSet const& set);
  static DtMomNetParameter value(RTI::AttributeHandleValuePairSet const& set);
  static DtMomNetParameter value(RTI::ParameterHandleValuePairSet const& set);
  static DtMomNetParameter value(RTI::FedTime const& time);
  static DtMomNetParameter value(RTI::EventRetractionHandle const& retraction);
};

// The MOM wrapper of liblrc13 (the engine's DtMomWrapper is the 1516 generations' link of the engine's chain).
namespace QORHla13 {
using DtMomWrapper = DtMomWrapperOf<::DtMomMgr, DtMomWrapperCalls13>;
}  // namespace QORHla13

// Puts a new wrapper of the manager into the federate's HLA 1.3 chain under "MOM Wrapper" (attach), where it
// becomes the chain's entry once the federate joined, or takes it out and deletes it; the chain owns it
// meanwhile. Answers the wrapper in the chain afterwards, null when none is.
QORHla13::DtMomWrapper* DtMomAttachWrapper13(DtMomMgr* mgr, bool attach);
#endif
