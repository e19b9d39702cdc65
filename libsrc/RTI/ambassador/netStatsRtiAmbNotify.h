#pragma once

// What both 1516 statistics implementors tell the monitor of a recorded service, and how they attach the callback
// link and the monitor to a connection. Included by each generation's implementor source after its own header; the
// service codes and the API's handle types are this generation's.

#include <QOR/qzutil/qzString.h>

#include <cstddef>
#include <string>

#include "fedMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "netStatsConnMgr.h"
#include "netStatsMonitor.h"
#include "objectMgr.h"
#include "rtiObject.h"

#if defined(QOR_LRC_1516)
#define DT_NS_SERVICE_CODE(name) DtRtiAmb1516_##name
#else
#define DT_NS_SERVICE_CODE(name) DtRtiAmb1516e_##name
#endif

namespace DtNetStatsCalls {

template <class... A>
constexpr std::size_t argCount(A const&...) {
  return sizeof...(A);
}

// The instance a service returned, when it returned one.
template <class T>
QORApi::ObjectInstanceHandle const* registeredOf(T const&) {
  return nullptr;
}
inline QORApi::ObjectInstanceHandle const* registeredOf(QORApi::ObjectInstanceHandle const& h) { return &h; }

// The name a federate gave a registration: the last argument when it is a text.
inline std::wstring const* givenName() { return nullptr; }
template <class Last>
std::wstring const* givenName(Last const&) {
  return nullptr;
}
inline std::wstring const* givenName(std::wstring const& last) { return &last; }
template <class First, class Second, class... Rest>
std::wstring const* givenName(First const&, Second const& second, Rest const&... rest) {
  return givenName(second, rest...);
}

}  // namespace DtNetStatsCalls

// What the monitor hears of a recorded service, chosen by the code and the types of the arguments.
struct DtNetStatsRtiAmbImpl::Notify {
  DtNetStatsRtiAmbImpl const& impl;
  DtRtiAmbAPIType code;
  QORApi::ObjectInstanceHandle const* registered;

  void joinState() const {
    if (code == DT_NS_SERVICE_CODE(joinFederationExecution)) impl.myMonitor->setJoined(true);
    if (code == DT_NS_SERVICE_CODE(resignFederationExecution)) impl.myMonitor->setJoined(false);
  }
  template <class... Rest>
  void operator()(Rest const&...) const {
    joinState();
  }
  template <class... Rest>
  void operator()(QORApi::ObjectClassHandle const& cls, Rest const&... rest) const {
    unsigned long const value = QORApi::makeObjectClassHandleImpl(cls);
    switch (code) {
      case DT_NS_SERVICE_CODE(publishObjectClassAttributes):
      case DT_NS_SERVICE_CODE(unpublishObjectClass):
      case DT_NS_SERVICE_CODE(unpublishObjectClassAttributes):
      case DT_NS_SERVICE_CODE(subscribeObjectClassAttributes):
      case DT_NS_SERVICE_CODE(unsubscribeObjectClass):
      case DT_NS_SERVICE_CODE(unsubscribeObjectClassAttributes):
      case DT_NS_SERVICE_CODE(subscribeObjectClassAttributesWithRegions):
      case DT_NS_SERVICE_CODE(unsubscribeObjectClassAttributesWithRegions):
        impl.myMonitor->changedPubSubTransOrder(value);
        break;
      case DT_NS_SERVICE_CODE(registerObjectInstance):
      case DT_NS_SERVICE_CODE(registerObjectInstanceWithRegions):
        if (registered) registration(value, DtNetStatsCalls::givenName(cls, rest...));
        break;
      default:
        break;
    }
  }
  template <class... Rest>
  void operator()(QORApi::InteractionClassHandle const& cls, Rest const&...) const {
    unsigned long const value = QORApi::makeInteractionClassHandleImpl(cls);
    switch (code) {
      case DT_NS_SERVICE_CODE(publishInteractionClass):
      case DT_NS_SERVICE_CODE(unpublishInteractionClass):
      case DT_NS_SERVICE_CODE(subscribeInteractionClass):
      case DT_NS_SERVICE_CODE(unsubscribeInteractionClass):
#if defined(QOR_LRC_1516)
      // The 1516-2000 monitor also hears of the interaction subscriptions with regions.
      case DT_NS_SERVICE_CODE(subscribeInteractionClassWithRegions):
      case DT_NS_SERVICE_CODE(unsubscribeInteractionClassWithRegions):
      case DT_NS_SERVICE_CODE(changeInteractionTransportationType):
      // The class's transport and order are part of its reported state, as its publication is.
      case DT_NS_SERVICE_CODE(changeInteractionOrderType):
#endif
        impl.myMonitor->changedInterPubSubTransOrder(value);
        break;
      case DT_NS_SERVICE_CODE(sendInteraction):
      case DT_NS_SERVICE_CODE(sendInteractionWithRegions):
        impl.myMonitor->addSentInteraction(value);
        break;
      default:
        break;
    }
  }
  void registration(unsigned long cls, std::wstring const* name) const {
    unsigned long const instance = QORApi::makeObjectInstanceHandleImpl(*registered);
    std::string text;
    if (name) {
      text = QORRti::DtToString(*name);
    } else if (DtFederateMgr* fm = impl.nakedFedMgr()) {
      if (DtObjectMgr* om = fm->objMgr())
        if (DtRtiObject* object = om->allObj(instance))
          if (char const* n = object->objName()) text = n;
    }
    impl.myMonitor->addRegisteredObject(instance, cls, text.c_str());
  }
};

// The statistics switch of the settings goes to the connection manager, the callback link and the monitor, which
// are made here; the caller holds what the connection's threads need held.
inline void DtNetStatsRtiAmbImpl::attachMonitor() {
  bool const on = params()->lrcNetworkStatisticsMonitoringEnabled();
  DtFederateMgr* fm = nakedFedMgr();
  DtConnectionMgr* cm = fm->connectMgr();
  myEnabled = on;
  if (auto* statsMgr = dynamic_cast<DtNetStatsAsyncConnMgr*>(cm)) statsMgr->setNetStatsEnabled(on);
  myWrapper = new DtNetStatsFedAmbWrapper(fm, myCreationTime);
  myWrapper->setNetStatsEnabled(on);
  cm->addFedAmbWrapper(myWrapperName, myWrapper);
  myMonitor = new DtNetStatsMonitor(this, myWrapper, myClient.get());
}
