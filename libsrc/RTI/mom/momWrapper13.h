#pragma once

// The MOM's link "MOM Wrapper" in the HLA 1.3 callback chain: every callback goes on unchanged to the next
// link, and afterwards the MOM manager hears what was delivered (a service-invocation report while service
// reporting is on, with the initiator "RTI"). A callback the federate answers with an RTI::Exception is
// reported with that exception, handed to the manager's exception processing and thrown on unchanged; any
// other exception passes untouched. The discovered and removed instances are counted for the federate object.
//
// The wrapper asks of its manager only needObserve(), observe(...) and processException(...); it is written
// for any manager with those, the HLA 1.3 MOM manager being the one the build uses (DtMomWrapper).

#include <cstdint>
#include <cstring>

#include "DtFedAmbWrapper.h"
#include "momNetParam.h"

template <class Manager>
class DtMomWrapperOf : public DtFedAmbWrapper {
 public:
  // The empty text: every supplied argument a callback does not fill, and the returned argument of every report.
  inline static DtMomNetParameter const theDfltMomArgument{""};
  inline static DtMomNetParameter const theDfltRetVal{""};

  explicit DtMomWrapperOf(Manager* momMgr) : DtFedAmbWrapper(nullptr), myMomMgr(momMgr) {}
  // The next ambassador is the chain's to set: a copy has none, and an assignment keeps its own.
  DtMomWrapperOf(DtMomWrapperOf const& other)
      : DtFedAmbWrapper(nullptr),
        myMomMgr(other.myMomMgr),
        myDiscoverCount(other.myDiscoverCount),
        myRemoveCount(other.myRemoveCount) {}
  DtMomWrapperOf& operator=(DtMomWrapperOf const& other) {
    myMomMgr = other.myMomMgr;
    myDiscoverCount = other.myDiscoverCount;
    myRemoveCount = other.myRemoveCount;
    return *this;
  }
  ~DtMomWrapperOf() override { myMomMgr = nullptr; }

#define DT_MOM13_CALLBACK(name, params, args)                                                      \
  void name params override {                                                                      \
    count(#name);                                                                                  \
    [this](auto const&... a) {                                                                     \
      relay(#name, [&](RTI::FederateAmbassador& next) { next.name(a...); }, a...);                 \
    } args;                                                                                        \
  }
  DT_FEDAMB_CALLBACKS_13(DT_MOM13_CALLBACK)
#undef DT_MOM13_CALLBACK

  virtual Manager* momMgr() { return myMomMgr; }
  virtual void reset() {
    myDiscoverCount = 0;
    myRemoveCount = 0;
  }
  virtual unsigned long objectRemoveCount() const { return static_cast<unsigned long>(myRemoveCount); }
  virtual unsigned long objectDiscoverCount() const { return static_cast<unsigned long>(myDiscoverCount); }
  // Reports one callback to the manager as invoked by the RTI.
  virtual void observe(QORRti::DtString const& name, RTI::Exception* exception, DtMomNetParameter const& a1,
                       DtMomNetParameter const& a2, DtMomNetParameter const& a3, DtMomNetParameter const& a4,
                       DtMomNetParameter const& a5, DtMomNetParameter const& returned) {
    myMomMgr->observe(name.c_str(), exception, a1, a2, a3, a4, a5, returned, DtMomInitiatorRti);
  }

 private:
  // Counted before delivery, whether or not the federate then accepts the callback.
  void count(char const* name) {
    if (std::strcmp(name, "discoverObjectInstance") == 0) ++myDiscoverCount;
    if (std::strcmp(name, "removeObjectInstance") == 0) ++myRemoveCount;
  }

  // The values of the callback's arguments in order, the unused positions empty; built only for a report.
  template <class... Values>
  void report(char const* name, RTI::Exception* exception, Values const&... values) {
    DtMomNetParameter const given[] = {DtMomNetParameter(values)..., theDfltMomArgument, theDfltMomArgument,
                                       theDfltMomArgument, theDfltMomArgument, theDfltMomArgument};
    observe(name, exception, given[0], given[1], given[2], given[3], given[4], theDfltRetVal);
  }

  template <class Forward, class... Values>
  void relay(char const* name, Forward const& forward, Values const&... values) {
    static_assert(sizeof...(Values) <= 5, "a report carries at most five supplied arguments");
    RTI::FederateAmbassador* next = fedAmb();
    if (!next) return;
    try {
      forward(*next);
    } catch (RTI::Exception& e) {
      report(name, &e, values...);
      myMomMgr->processException(e);
      throw;
    }
    if (myMomMgr->needObserve()) report(name, nullptr, values...);
  }

  Manager* myMomMgr;
  std::uint64_t myDiscoverCount = 0;
  std::uint64_t myRemoveCount = 0;
};

#if defined(QOR_HLA13_VALUES)
class DtMomMgr;
// The MOM wrapper of the HLA 1.3 API's own values, reporting to its MOM manager.
using DtMomWrapper = DtMomWrapperOf<DtMomMgr>;
#endif
