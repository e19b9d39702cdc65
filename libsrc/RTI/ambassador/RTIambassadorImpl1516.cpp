#include <QOR/qzutil/qzUserMessage.h>
#include "RTIambassadorImpl1516.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/FederateAmbassador.h>

#include <cstring>
#include <exception>

#include "DtToWString.h"
#include "ambExceptionLists1516.h"
#include "ambImp1516.h"
#include "ambObsList.h"
#include "ambServiceCall.h"
#include "connectMgr.h"
#include "qorRti.h"
#include "rtiPluginMgr.h"
#if __has_include("netStatsRtiAmb1516.h")
#include "netStatsConnMgr.h"
#include "netStatsRtiAmb1516.h"
#define DT_HAVE_NET_STATS_1516 1
#endif

namespace {

using ServiceCall = DtServiceCall<DtRtiAmbassadorImplementor>;

// What the observers receive as the result of a service that failed.
template <typename T>
T initialResult() {
  return T();
}
template <>
rti1516::OrderType initialResult<rti1516::OrderType>() {
  return rti1516::RECEIVE;
}
template <>
rti1516::TransportationType initialResult<rti1516::TransportationType>() {
  return rti1516::RELIABLE;
}
template <>
bool initialResult<bool>() {
  return false;
}
template <>
unsigned long initialResult<unsigned long>() {
  return 0;
}

// An exception that is no API exception leaves the service as RTIinternalError, with the engine's text when
// known; it never reaches the federate as something its exception specifications do not name.
rti1516::RTIinternalError internalError(char const* service) {
  try {
    throw;
  } catch (QORRti::DtException const& e) {
    return rti1516::RTIinternalError(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (std::exception const& e) {
    return rti1516::RTIinternalError(QORRti::DtToWString(std::string(service) + ": " + e.what()));
  } catch (...) {
    return rti1516::RTIinternalError(QORRti::DtToWString(std::string("Unknown exception in ") + service));
  }
}

}  // namespace

DtRTIambassador::DtRTIambassador(std::vector<std::wstring> const& arguments) noexcept {
  bool statistics = true;
  try {
    DtRIDParameters rid(0, nullptr, false);
    statistics = rid.lrcNetworkStatisticsMonitoringEnabled();
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Caught DtException with stack: \n" << e;
  } catch (std::exception const& e) {
    QORRti::DtWarn << "Caught std::exception: " << e.what() << "\n";
  } catch (...) {
    QORRti::DtWarn << "Caught Unknown Exception in. " << __PRETTY_FUNCTION__ << "[" << "RTIambassadorImpl.cpp"
                   << ":" << 142 << "]\n";
  }
#if defined(DT_HAVE_NET_STATS_1516)
  if (statistics) {
    DtRtiAmbassadorImplementor::setCreatorFunction(&DtNetStatsRtiAmbImpl::create);
    DtConnectionMgr::setCreatorFunction(&DtNetStatsAsyncConnMgr::create);
  }
#else
  (void)statistics;
#endif
  try {
    std::unique_ptr<DtRtiPluginManager> plugins;
    std::string const path = DtRtiPluginManager::pluginFilePath();
    if (DtRtiPluginManager::fileExists(path.c_str()))
      plugins = std::make_unique<DtRtiPluginManager>(path.c_str(), theLrcPluginComponent);
    myImplementor.reset(DtRtiAmbassadorImplementor::create(this, arguments));
    myConnected = true;
    if (plugins && myImplementor) plugins->start(myImplementor.get());
    QORRti::DtVerbose << "\nRTI Ambassador Instantiation Complete\n\n";
    DtPrintAboutInfo();
  } catch (rti1516::Exception const& e) {
    myConnected = false;
    myConnectionFailure = e.what();
  } catch (QORRti::DtTemplatedException<2> const& e) {
    // The RID parameters refused the creation arguments.
    myConnected = false;
    myArgumentsRefused = true;
    myConnectionFailure = QORRti::DtToWString(QORRti::DtUserMessage(e));
  } catch (QORRti::DtException const& e) {
    myConnected = false;
    myConnectionFailure = QORRti::DtToWString(QORRti::DtUserMessage(e));
  } catch (std::exception const& e) {
    myConnected = false;
    myConnectionFailure = QORRti::DtToWString(e.what());
  } catch (...) {
    myConnected = false;
  }
}

// A callback may delete the ambassador: the implementor then outlives it until the callback is over.
DtRTIambassador::~DtRTIambassador() { DtRtiAmbassadorBaseImplementor::release(myImplementor.release()); }

DtRtiAmbObserverList* DtRTIambassador::observers() { return myImplementor ? myImplementor->observers() : nullptr; }
DtRtiAmbObserverList const* DtRTIambassador::observers() const {
  return myImplementor ? static_cast<DtRtiAmbassadorImplementor const&>(*myImplementor).observers() : nullptr;
}
DtRIDParameters* DtRTIambassador::params() const { return myImplementor ? myImplementor->params() : nullptr; }

// The evoke services pass on whether the bracket took the service-call lock.
bool DtRTIambassador::evokeCallback(double approximateMinimumTimeInSeconds) {
  static QORRti::DtString const theName("evokeCallback");
  bool result = false;
  // Past the call nothing here reaches the ambassador, which a callback may have deleted.
  DtRtiAmbassadorImplementor& implementor = *myImplementor;
  DtEvokeHold const hold(implementor);
  ServiceCall call(implementor, theName);
  try {
    result = implementor.evokeCallback(approximateMinimumTimeInSeconds, call.locked());
  } catch (rti1516::Exception& e) {
    for (auto* o = implementor.observers()->first(); o; o = o->next())
      o->evokeCallback(approximateMinimumTimeInSeconds, false, &e);
    if (DtServiceLetsThrough1516("evokeCallback", e)) throw;
    throw DtUnlisted1516(e);
  } catch (...) {
    throw internalError("evokeCallback");
  }
  for (auto* o = implementor.observers()->first(); o; o = o->next()) o->evokeCallback(approximateMinimumTimeInSeconds, result, nullptr);
  return result;
}

bool DtRTIambassador::evokeMultipleCallbacks(double approximateMinimumTimeInSeconds,
                                             double approximateMaximumTimeInSeconds) {
  static QORRti::DtString const theName("evokeMultipleCallbacks");
  bool result = false;
  // Past the call nothing here reaches the ambassador, which a callback may have deleted.
  DtRtiAmbassadorImplementor& implementor = *myImplementor;
  DtEvokeHold const hold(implementor);
  ServiceCall call(implementor, theName);
  try {
    result = implementor.evokeMultipleCallbacks(approximateMinimumTimeInSeconds, approximateMaximumTimeInSeconds,
                                                   call.locked());
  } catch (rti1516::Exception& e) {
    for (auto* o = implementor.observers()->first(); o; o = o->next())
      o->evokeMultipleCallbacks(approximateMinimumTimeInSeconds, approximateMaximumTimeInSeconds, false, &e);
    if (DtServiceLetsThrough1516("evokeMultipleCallbacks", e)) throw;
    throw DtUnlisted1516(e);
  } catch (...) {
    throw internalError("evokeMultipleCallbacks");
  }
  for (auto* o = implementor.observers()->first(); o; o = o->next())
    o->evokeMultipleCallbacks(approximateMinimumTimeInSeconds, approximateMaximumTimeInSeconds, result, nullptr);
  return result;
}

// The model bracket, once per service: enter, perform, notify, leave (the ServiceCall's end), return. Observers
// are told of the exception the implementor raised; one the service does not declare then reaches the federate as
// RTIinternalError. Anything that is no API exception is not told to the observers and leaves as RTIinternalError,
// so that it cannot end the federate's process.
#define DT_NOTIFY(constness, hook, hookArgs) \
  for (auto* o = observers()->first(); o; o = o->next()) o->hook hookArgs;
#define DT_BRACKET_BODY(name, call, constness, hook, hookArgs) \
  static QORRti::DtString const dtServiceName(#name);          \
  ServiceCall dtServiceCall(*myImplementor, dtServiceName);    \
  rti1516::Exception* exception = nullptr;                     \
  try {                                                        \
    call;                                                      \
  } catch (rti1516::Exception & e) {                           \
    exception = &e;                                            \
    DT_NOTIFY(constness, hook, hookArgs)                       \
    if (DtServiceLetsThrough1516(#name, e)) throw;             \
    throw DtUnlisted1516(e);                                   \
  } catch (...) {                                              \
    throw internalError(#name);                                \
  }                                                            \
  DT_NOTIFY(constness, hook, hookArgs)

#define DT_BRACKET_VOID(rtype, name, params, args, constness, hook, hookArgs)  \
  void DtRTIambassador::name params constness {                                \
    DT_BRACKET_BODY(name, myImplementor->name args, constness, hook, hookArgs) \
  }
#define DT_BRACKET_RET(rtype, name, params, args, constness, hook, hookArgs)            \
  DT_AMB_UNPAREN rtype DtRTIambassador::name params constness {                         \
    DT_AMB_UNPAREN rtype result = initialResult<DT_AMB_UNPAREN rtype>();                \
    DT_BRACKET_BODY(name, result = myImplementor->name args, constness, hook, hookArgs) \
    return result;                                                                      \
  }
#define DT_DEFINE_BRACKETED(category, kind, rtype, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_BRACKET_##kind(rtype, name, params, args, constness, hook, hookArgs))
DT_RTIAMB_SERVICES_1516(DT_DEFINE_BRACKETED)
#undef DT_DEFINE_BRACKETED
