#pragma once

#include "lrcGeneration.h"

// The MOM's link in the chain of wrappers every callback passes on its way to the federate: it hands the
// callback on unchanged, then reports it to the MOM manager as a service invocation (always when the federate
// threw, else only while service reporting is on), counts the objects discovered and removed, and tells the
// manager of save, restore and time changes before the federate hears of them. The federate's exception is
// reported and passed on unchanged. The callbacks are the generation's own (momWrapper1516e.cpp,
// momWrapper1516.cpp, as the callbacks' parameter lists differ); the rest is shared.

#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "DtFedAmbWrapper.h"
#include "momArgument.h"
#include "momManager.h"

class DtManagerHost;
class DtFomClassMgr;
class DtObjectMgr;
class DtRtiObject;
class DtInteractionClassInfo;

class DtMomWrapper : public DtFedAmbWrapper {
 public:
  static DtMomArgument const theDfltMomArgument;
  static DtMomArgument const theDfltRetVal;

  explicit DtMomWrapper(DtMomMgr* momMgr);
  // The next ambassador is the chain's to set: a copy has none, and an assignment keeps its own.
  DtMomWrapper(DtMomWrapper const& other);
  DtMomWrapper& operator=(DtMomWrapper const& other);
  ~DtMomWrapper() override;

#define DT_MOM_WRAPPER_CALLBACK(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS(DT_MOM_WRAPPER_CALLBACK)
#undef DT_MOM_WRAPPER_CALLBACK

  virtual DtMomMgr* momMgr() { return myMomMgr; }
  // The counts of discovered and removed objects start again; the manager's counts of the same names are these.
  virtual void reset();
  virtual int verboseLevel() const;
  virtual DtManagerHost* fedMgr();
  virtual DtFomClassMgr* fomMgr();
  virtual DtObjectMgr* objMgr();
  virtual std::uint64_t objectRemoveCount() const;
  virtual std::uint64_t objectDiscoverCount() const;

 private:
  // Forwards, then reports with the arguments `fill` renders (built only after the forwarded call returned or
  // threw), processes an exception and throws it on unchanged.
  template <class Forward, class Fill>
  void deliver(char const* name, DtServiceGroup group, std::size_t count, Forward const& forward, Fill const& fill);
  // deliver() for a callback reported with its arguments as they stand, in order: nothing when there is no next
  // ambassador, else `forward` gets it.
  template <class Forward, class... Values>
  void relay(char const* name, DtServiceGroup group, Forward const& forward, Values const&... values);

#if defined(QOR_ENGINE_VALUES_1516E)
  // The 1516-2010 reports name what the records give at the verbose level; the 1516-2000 ones are plain.
  DtRtiObject* objectRecord(QORApi::ObjectInstanceHandle const& handle);
  DtInteractionClassInfo* interactionRecord(QORApi::InteractionClassHandle const& handle);
#endif

  // Counted first, with or without a next ambassador or a manager.
  void countDiscovered() { myDiscoverCount.fetch_add(1, std::memory_order_relaxed); }
  void countRemoved() { myRemoveCount.fetch_add(1, std::memory_order_relaxed); }

  DtMomMgr* myMomMgr;
  // Counted where callbacks are delivered and read where the MOM objects are ticked, another thread in the
  // asynchronous models: atomic, so that read is no data race.
  std::atomic<std::uint64_t> myDiscoverCount{0};
  std::atomic<std::uint64_t> myRemoveCount{0};
};

template <class Forward, class Fill>
inline void DtMomWrapper::deliver(char const* name, DtServiceGroup group, std::size_t count, Forward const& forward,
                                  Fill const& fill) {
  // A wrapper without a manager (built with none, or after its destructor cleared it) only forwards: reporting
  // would call through a null manager and crash.
  if (!myMomMgr) {
    forward();
    return;
  }
  try {
    forward();
  } catch (QORApi::Exception& e) {
    std::vector<DtMomArgument> supplied(count);
    fill(supplied);
    myMomMgr->observe(name, supplied, group, std::vector<DtMomArgument>(), &e);
    myMomMgr->processException(QORRti::DtString(name), e);
    throw;
  } catch (...) {
    // The report needs an exception of the standard to describe; what was caught goes on unchanged.
    std::vector<DtMomArgument> supplied(count);
    fill(supplied);
    QORApi::FederateInternalError error(L"Unknown federate error");
    myMomMgr->observe(name, supplied, group, std::vector<DtMomArgument>(), &error);
    myMomMgr->processException(QORRti::DtString(name), error);
    throw;
  }
  if (!myMomMgr->needObserve()) return;
  std::vector<DtMomArgument> supplied(count);
  fill(supplied);
  myMomMgr->observe(name, supplied, group, std::vector<DtMomArgument>(), nullptr);
}

template <class Forward, class... Values>
inline void DtMomWrapper::relay(char const* name, DtServiceGroup group, Forward const& forward,
                                Values const&... values) {
  QORApi::FederateAmbassador* next = fedAmb();
  if (!next) return;
  deliver(
      name, group, sizeof...(Values), [&] { forward(next); },
      [&](std::vector<DtMomArgument>& in) {
        std::size_t i = 0;
        ((in[i++] = values), ...);
      });
}
