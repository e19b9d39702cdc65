// The exported HLA 1.3 RTI::RTIambassador: its construction (creators, plug-ins, the implementor that connects)
// and the bracket around every service.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <RTI.hh>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "ambImp13.h"
#include "ambObsList13.h"
#include "ambServiceCall.h"
#include "connectMgr.h"
#include "exceptions13.h"
#include "netStatsConnMgr.h"
#include "netStatsRtiAmb13.h"
#include "rtiPluginMgr.h"
#include "rtiPrivateData13.h"

// The version banner on the information stream (the LRC's exported free functions).
void DtPrintAboutInfo();

namespace {

DtRtiPrivateData13* cellOf(RTI::RTIambassador const* ambassador) {
  return static_cast<DtRtiPrivateData13*>(ambassador->privateData);
}

DtRtiAmbassadorImplementor& implementorOf(RTI::RTIambassador const* ambassador) {
  DtRtiPrivateData13* cell = cellOf(ambassador);
  if (cell == nullptr || cell->implementor == nullptr)
    throw RTI::RTIinternalError("RTI ambassador has no implementor.");
  return static_cast<DtRtiAmbassadorImplementor&>(*cell->implementor);
}

using ServiceCall = DtServiceCall<DtRtiAmbassadorImplementor>;

// What the observers receive, and the service returns, before the implementor answered.
template <typename T>
T initialResult() {
  return T();
}
template <>
RTI::EventRetractionHandle initialResult<RTI::EventRetractionHandle>() {
  return RTI::EventRetractionHandle{0, 0};
}
template <>
RTI::Boolean initialResult<RTI::Boolean>() {
  return RTI::RTI_FALSE;
}

template <typename Notify>
void tellObservers(DtRtiAmbassadorImplementor& implementor, Notify notify) {
  if (QORHla13::DtRtiAmbObserverList* list = implementor.observers13())
    for (QORHla13::DtRtiAmbassadorObserver* o = list->first(); o != nullptr; o = o->next()) notify(o);
}

}  // namespace

// The creators go in first, since the plug-ins may replace them before the implementor exists and receive it
// once it does.
RTI::RTIambassador::RTIambassador() : privateData(nullptr) {
  DtRtiAmbassadorImplementor::setCreatorFunction(&DtNetStatsRtiAmbImpl::create);
  DtConnectionMgr::setCreatorFunction(&DtNetStatsAsyncConnMgr::create);
  DtRtiPrivateData13* cell = nullptr;
  // A constructor that fails leaves no ambassador: free the cell and what the creator made of the implementor.
  auto discard = [&]() {
    if (cell != nullptr) delete cell->implementor;
    delete cell;
    privateData = nullptr;
  };
  try {
    std::unique_ptr<DtRtiPluginManager> plugins;
    std::string const path = DtRtiPluginManager::pluginFilePath();
    if (DtRtiPluginManager::fileExists(path.c_str()))
      plugins = std::make_unique<DtRtiPluginManager>(path.c_str(), theLrcPluginComponent);
    cell = new DtRtiPrivateData13;
    privateData = cell;
    cell->implementor = DtRtiAmbassadorImplementor::create(this);
    if (plugins) plugins->start(cell->implementor);
    QORRti::DtVerbose << "\nRTI Ambassador Instantiation Complete\n\n";
    DtPrintAboutInfo();
  } catch (RTI::Exception const&) {
    discard();
    throw;
  } catch (std::bad_alloc const&) {
    discard();
    throw RTI::MemoryExhausted("");
  } catch (...) {
    discard();
    DtRethrow13();
  }
}

RTI::RTIambassador::~RTIambassador() {
  DtRtiPrivateData13* cell = cellOf(this);
  if (cell == nullptr) return;
  // A callback may delete the ambassador: deleting the implementor there would free it under the tick that
  // delivers the callback (a use after free), so it outlives the ambassador until the callback is over.
  DtRtiAmbassadorBaseImplementor::release(cell->implementor);
  cell->implementor = nullptr;
  delete cell;
  privateData = nullptr;
}

// The bracket of every service: enter (completing a late connection, taking the service-call lock), let the
// implementor check and perform the service, tell the observers how it ended while the lock is still held,
// leave, and return or throw the very exception object the implementor raised.
#define DT_NOTIFY13(hook, hookArgs) \
  tellObservers(dtImplementor, [&](QORHla13::DtRtiAmbassadorObserver* o) { o->hook hookArgs; });
// The engine's exceptions reach the federate as their HLA 1.3 counterparts (the same object when the
// implementor raised an HLA 1.3 exception itself).
#define DT_BRACKET13_BODY(name, call, hook, hookArgs)              \
  DtRtiAmbassadorImplementor& dtImplementor = implementorOf(this); \
  ServiceCall dtServiceCall(dtImplementor, serviceCallName);       \
  RTI::Exception* exception = nullptr;                             \
  try {                                                            \
    call;                                                          \
  } catch (...) {                                                  \
    try {                                                          \
      DtRethrow13();                                               \
    } catch (RTI::Exception & e) {                                 \
      exception = &e;                                              \
      DT_NOTIFY13(hook, hookArgs)                                  \
      throw;                                                       \
    }                                                              \
  }                                                                \
  DT_NOTIFY13(hook, hookArgs)

#define DT_BRACKET13_VOID(rtype, name, params, args, hook, hookArgs)             \
  void RTI::RTIambassador::name params {                                         \
    static QORRti::DtString const serviceCallName(DtStoredServiceName13(#name)); \
    DT_BRACKET13_BODY(name, dtImplementor.name args, hook, hookArgs)             \
  }
#define DT_BRACKET13_RET(rtype, name, params, args, hook, hookArgs)              \
  DT_AMB13_UNPAREN rtype RTI::RTIambassador::name params {                       \
    static QORRti::DtString const serviceCallName(DtStoredServiceName13(#name)); \
    DT_AMB13_UNPAREN rtype result = initialResult<DT_AMB13_UNPAREN rtype>();     \
    DT_BRACKET13_BODY(name, result = dtImplementor.name args, hook, hookArgs)    \
    return result;                                                               \
  }
#define DT_AMB13_UNPAREN(...) __VA_ARGS__
#define DT_DEFINE_BRACKETED13(category, kind, rtype, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_BRACKET13_##kind(rtype, name, params, args, hook, hookArgs))

namespace {

// The name each service hands to the entry of the service call, which puts it in its connection failure
// text: the service's name and a blank, except for the services below.
std::string DtStoredServiceName13(char const* name) {
  static char const* const theWithoutBlank[] = {
      "createFederationExecution",
      "resignFederationExecution",
      "enableAsynchronousDelivery",
      "disableAsynchronousDelivery",
      "getRegionToken",
      "getRegion",
      "enableClassRelevanceAdvisorySwitch",
      "disableClassRelevanceAdvisorySwitch",
      "enableAttributeRelevanceAdvisorySwitch",
      "disableAttributeRelevanceAdvisorySwitch",
      "enableAttributeScopeAdvisorySwitch",
      "disableAttributeScopeAdvisorySwitch",
      "enableInteractionRelevanceAdvisorySwitch",
      "disableInteractionRelevanceAdvisorySwitch",
  };
  for (char const* plain : theWithoutBlank)
    if (std::string(plain) == name) return name;
  return std::string(name) + " ";
}

}  // namespace

DT_RTIAMB_SERVICES_13(DT_DEFINE_BRACKETED13)
#undef DT_DEFINE_BRACKETED13

RTI::Boolean RTI::RTIambassador::tick() {
  static QORRti::DtString const serviceCallName("tick()");
  RTI::Boolean result = RTI::RTI_FALSE;
  // Past the call nothing here reaches the ambassador, which a callback may have deleted.
  DtEvokeHold const dtHold(implementorOf(this));
  DT_BRACKET13_BODY(tick, result = dtImplementor.tick(), tick, (result, exception))
  return result;
}

// The implementor's wait lets go of the service-call lock exactly when the entry took it.
RTI::Boolean RTI::RTIambassador::tick(RTI::TickTime minimum, RTI::TickTime maximum) {
  static QORRti::DtString const serviceCallName("tick(min,max)");
  RTI::Boolean result = RTI::RTI_FALSE;
  DtEvokeHold const dtHold(implementorOf(this));
  DT_BRACKET13_BODY(
      tick, result = dtImplementor.tick(minimum, maximum, dtServiceCall.locked() ? RTI::RTI_TRUE : RTI::RTI_FALSE),
      tick, (minimum, maximum, result, exception))
  return result;
}
