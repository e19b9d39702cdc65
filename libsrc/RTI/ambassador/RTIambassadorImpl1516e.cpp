/*
 * Implements the HLA 1516e RTI ambassador as a thin shell: it owns one implementor and hands it
 * the service calls. The bracketed services are generated by macros from DT_RTIAMB_SERVICES_1516E,
 * while connect, disconnect, the evoke calls, the callback switches and getTimeFactory depart from
 * that bracket and have bodies of their own. In the bracket a ServiceCall spans both the
 * implementor's work and the observers' notification, and exceptions foreign to the API leave as
 * RTIinternalError.
 */
#include <QOR/qzutil/qzUserMessage.h>
#include "RTIambassadorImpl1516e.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/NullFederateAmbassador.h>

#include "DtToWString.h"
#include "ambImp1516e.h"
#include "ambObsList.h"
#include "ambServiceCall.h"
#include "connectMgr.h"
#include "netStatsConnMgr.h"
#include "netStatsRtiAmb1516e.h"
#include "qorRti.h"
#include "rtiPluginMgr.h"

namespace rti1516e {
FederateAmbassador::FederateAmbassador() {}
FederateAmbassador::~FederateAmbassador() {}
RTIambassador::RTIambassador() {}
RTIambassador::~RTIambassador() {}
}  // namespace rti1516e

namespace {

using ServiceCall = DtServiceCall<DtRtiAmbassadorImplementor>;

// What the observers receive as the result of a service that failed.
template <typename T>
T initialResult() {
  // Value-initialisation, so a number becomes zero and a class type is default-constructed. The
  // specialisations below must stay ahead of the macro expansion that uses them, since a
  // specialisation may not follow its first implicit instantiation.
  return T();
}
template <>
rti1516e::OrderType initialResult<rti1516e::OrderType>() {
  return rti1516e::RECEIVE;
}
template <>
rti1516e::TransportationType initialResult<rti1516e::TransportationType>() {
  return rti1516e::BEST_EFFORT;
}
template <>
rti1516e::ResignAction initialResult<rti1516e::ResignAction>() {
  return rti1516e::NO_ACTION;
}
template <>
bool initialResult<bool>() {
  return false;
}

// An exception outside the service's list leaves it as RTIinternalError, with the engine's text when known.
rti1516e::RTIinternalError internalError(char const* service) {
  try {
    // The bare throw rethrows the exception being handled so that its type can be sorted out here.
    // It works only when called from inside a catch block; with no exception in flight it ends in
    // std::terminate. A std::runtime_error with the text "no route" leaving evokeCallback becomes
    // "evokeCallback: no route".
    throw;
  } catch (QORRti::DtException const& e) {
    return rti1516e::RTIinternalError(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (std::exception const& e) {
    return rti1516e::RTIinternalError(QORRti::DtToWString(std::string(service) + ": " + e.what()));
  } catch (...) {
    return rti1516e::RTIinternalError(QORRti::DtToWString(std::string("Unknown exception in ") + service));
  }
}

}  // namespace

DtRTIambassador::DtRTIambassador() {
  // Both creator functions are registered before the plug-ins are loaded and before create() runs,
  // so a creator installed by a plug-in is not overwritten by these.
  DtRtiAmbassadorImplementor::setCreatorFunction(&DtNetStatsRtiAmbImpl::create);
  DtConnectionMgr::setCreatorFunction(&DtNetStatsAsyncConnMgr::create);
  std::unique_ptr<DtRtiPluginManager> plugins;
  std::string const path = DtRtiPluginManager::pluginFilePath();
  if (DtRtiPluginManager::fileExists(path.c_str())) plugins = std::make_unique<DtRtiPluginManager>(path.c_str(), theLrcPluginComponent);
  myImplementor.reset(DtRtiAmbassadorImplementor::create(this));
  // A plug-in's creator that makes nothing would leave every service to call through a null implementor.
  if (!myImplementor) throw rti1516e::RTIinternalError(L"Failed to create the RTI ambassador's implementor");
  if (plugins) plugins->start(myImplementor.get());
  QORRti::DtVerbose << "\nRTI Ambassador Instantiation Complete\n\n";
  DtPrintAboutInfo();
}

// Defined here, where ambImp1516e.h makes the implementor a complete type, as unique_ptr needs
// that to delete it; the class's header only forward-declares it.
DtRTIambassador::~DtRTIambassador() { myImplementor.reset(); }

DtRtiAmbObserverList* DtRTIambassador::observers() { return myImplementor->observers(); }
DtRtiAmbObserverList const* DtRTIambassador::observers() const {
  // unique_ptr does not pass constness on to what it points at, so the cast is what selects the
  // implementor's const overload.
  return static_cast<DtRtiAmbassadorImplementor const&>(*myImplementor).observers();
}
DtRIDParameters* DtRTIambassador::params() const { return myImplementor->params(); }

void DtRTIambassador::connect(rti1516e::FederateAmbassador& federateAmbassador, rti1516e::CallbackModel callbackModel,
                              std::wstring const& localSettingsDesignator) {
  // The engine's messages are told without the internal type and class names before them (issue 55).
  try {
    myImplementor->connect(federateAmbassador, callbackModel, localSettingsDesignator);
  } catch (rti1516e::Exception const&) {
    throw;
  } catch (QORRti::DtTemplatedException<2> const& e) {
    throw rti1516e::InvalidLocalSettingsDesignator(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (QORRti::DtException const& e) {
    throw rti1516e::ConnectionFailed(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (...) {
    throw rti1516e::ConnectionFailed(L"Unknown exception when configuring connection during connect");
  }
  // Reached only after a successful connect, as each handler above throws; the observers get a
  // null exception.
  for (auto* o = observers()->first(); o; o = o->next())
    o->connect(federateAmbassador, callbackModel, localSettingsDesignator, nullptr);
}

// NotConnected is swallowed by its own handler, which must stay ahead of the one for its base
// class, so disconnecting an unconnected ambassador returns quietly.
void DtRTIambassador::disconnect() {
  try {
    myImplementor->disconnect();
  } catch (rti1516e::NotConnected const&) {
  } catch (rti1516e::Exception& e) {
    // The observers are told before the rethrow, while e is still being handled and the pointer to
    // it is valid.
    for (auto* o = observers()->first(); o; o = o->next()) o->disconnect(&e);
    throw;
  } catch (...) {
    throw rti1516e::RTIinternalError(L"Unknown exception attempting to disconnect");
  }
}

bool DtRTIambassador::evokeCallback(double minimumSeconds) {
  // An unconnected ambassador answers false at once, without entering a service call or telling
  // the observers.
  if (!myImplementor->isConnected()) return false;
  static QORRti::DtString const serviceCallName("evokeCallback");
  bool result = false;
  // Declared outside the try block so that it still exists while the handlers and the last loop
  // notify the observers; it ends when the method returns or throws.
  ServiceCall call(*myImplementor, serviceCallName);
  try {
    result = myImplementor->evokeCallback(minimumSeconds, call.locked());
  } catch (rti1516e::Exception& e) {
    for (auto* o = observers()->first(); o; o = o->next()) o->evokeCallback(minimumSeconds, false, &e);
    // A bare throw keeps the exception's dynamic type, which throwing e would cut down to
    // rti1516e::Exception.
    throw;
  } catch (...) {
    rti1516e::RTIinternalError e = internalError("evokeCallback");
    for (auto* o = observers()->first(); o; o = o->next()) o->evokeCallback(minimumSeconds, false, &e);
    throw e;
  }
  for (auto* o = observers()->first(); o; o = o->next()) o->evokeCallback(minimumSeconds, result, nullptr);
  return result;
}

bool DtRTIambassador::evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds) {
  if (!myImplementor->isConnected()) return false;
  static QORRti::DtString const serviceCallName("evokeMultipleCallbacks");
  bool result = false;
  ServiceCall call(*myImplementor, serviceCallName);
  try {
    result = myImplementor->evokeMultipleCallbacks(minimumSeconds, maximumSeconds, call.locked());
  } catch (rti1516e::Exception& e) {
    for (auto* o = observers()->first(); o; o = o->next())
      o->evokeMultipleCallbacks(minimumSeconds, maximumSeconds, false, &e);
    throw;
  } catch (...) {
    rti1516e::RTIinternalError e = internalError("evokeMultipleCallbacks");
    for (auto* o = observers()->first(); o; o = o->next())
      o->evokeMultipleCallbacks(minimumSeconds, maximumSeconds, false, &e);
    throw e;
  }
  for (auto* o = observers()->first(); o; o = o->next())
    o->evokeMultipleCallbacks(minimumSeconds, maximumSeconds, result, nullptr);
  return result;
}

// The switches work unconnected too: the service call is entered and left only while connected.
#define DT_CALLBACK_SWITCH(name)                                                         \
  void DtRTIambassador::name() {                                                         \
    static QORRti::DtString const serviceCallName(#name);                                \
    if (myImplementor->isConnected()) myImplementor->enterServiceCall(serviceCallName);  \
    rti1516e::Exception* failure = nullptr;                                              \
    try {                                                                                \
      myImplementor->name();                                                             \
    } catch (rti1516e::Exception & e) {                                                  \
      failure = &e;                                                                      \
      for (auto* o = observers()->first(); o; o = o->next()) o->name(failure);           \
      if (myImplementor->isConnected()) myImplementor->exitServiceCall(serviceCallName); \
      throw;                                                                             \
    }                                                                                    \
    for (auto* o = observers()->first(); o; o = o->next()) o->name(nullptr);             \
    if (myImplementor->isConnected()) myImplementor->exitServiceCall(serviceCallName);   \
  }
// Each use defines one method; the one name serves as method, implementor operation, observer hook
// and, through #name, service-call name. No ServiceCall object is used, so the failure path has to
// leave the service call itself before it rethrows.
DT_CALLBACK_SWITCH(enableCallbacks)
DT_CALLBACK_SWITCH(disableCallbacks)
#undef DT_CALLBACK_SWITCH

std::unique_ptr<rti1516e::LogicalTimeFactory> DtRTIambassador::getTimeFactory() const {
  static QORRti::DtString const serviceCallName("getTimeFactory");
  // Ownership of the factory passes to the caller. Unlike the bracketed services, this one tells
  // the observers nothing, whether it succeeds or fails.
  ServiceCall call(*myImplementor, serviceCallName);
  try {
    return myImplementor->getTimeFactory();
  } catch (rti1516e::Exception const&) {
    throw;
  } catch (...) {
    throw rti1516e::RTIinternalError(L"getTimeFactory");
  }
}

// The model bracket, once per service: enter, perform, notify, leave (the ServiceCall's end), return.
#define DT_NOTIFY(constness, hook, hookArgs) \
  for (auto* o = observers()->first(); o; o = o->next()) o->hook hookArgs;
// hookArgs can name the locals of this body, above all exception, which is null on success and set
// before each failure notification. The success notification sits outside the try block, so an
// exception thrown by an observer there is not reported to the observers again as a failure of the
// service.
#define DT_BRACKET_BODY(name, call, constness, hook, hookArgs) \
  static QORRti::DtString const serviceCallName(#name);        \
  ServiceCall dtServiceCall(*myImplementor, serviceCallName);  \
  rti1516e::Exception* exception = nullptr;                    \
  try {                                                        \
    call;                                                      \
  } catch (rti1516e::Exception & e) {                          \
    exception = &e;                                            \
    DT_NOTIFY(constness, hook, hookArgs)                       \
    throw;                                                     \
  } catch (...) {                                              \
    rti1516e::RTIinternalError e = internalError(#name);       \
    exception = &e;                                            \
    DT_NOTIFY(constness, hook, hookArgs)                       \
    throw e;                                                   \
  }                                                            \
  DT_NOTIFY(constness, hook, hookArgs)

#define DT_BRACKET_VOID(rtype, name, params, args, constness, hook, hookArgs)  \
  void DtRTIambassador::name params constness {                                \
    DT_BRACKET_BODY(name, myImplementor->name args, constness, hook, hookArgs) \
  }
// rtype arrives in parentheses so that a type containing commas stays one macro argument;
// DT_AMB_UNPAREN, left defined by the class's header, strips them. result exists before the
// bracket starts, so after a failure hookArgs that name it see initialResult's value, for example
// RECEIVE for an OrderType.
#define DT_BRACKET_RET(rtype, name, params, args, constness, hook, hookArgs)            \
  DT_AMB_UNPAREN rtype DtRTIambassador::name params constness {                         \
    DT_AMB_UNPAREN rtype result = initialResult<DT_AMB_UNPAREN rtype>();                \
    DT_BRACKET_BODY(name, result = myImplementor->name args, constness, hook, hookArgs) \
    return result;                                                                      \
  }
// kind is VOID or RET and picks one of the two macros above, which is why both take the same
// parameters. category decides through DT_RTIAMB_IF_BRACKETED_ whether anything is emitted; the
// class declares its services through the same filter, so declarations and definitions stay
// matched.
#define DT_DEFINE_BRACKETED(category, kind, rtype, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_BRACKET_##kind(rtype, name, params, args, constness, hook, hookArgs))
DT_RTIAMB_SERVICES_1516E(DT_DEFINE_BRACKETED)
#undef DT_DEFINE_BRACKETED
