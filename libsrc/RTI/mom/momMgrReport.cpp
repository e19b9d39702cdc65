// The MOM manager's side of service and exception reporting: the service-invocation reports the observer and
// the wrapper hand it, the exceptions of services and callbacks, the MOM exceptions of received interactions,
// the sending of every MOM interaction, and the guard that keeps a reporting federate from subscribing to its
// own reports.
#if defined(QOR_LRC_13)
#include <RTI.hh>
#endif
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/VariableLengthData.h>

#include <ctime>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "lrcGeneration.h"
#include "mInteraction.h"
#include "managerHost.h"
#include "momManager.h"
#if defined(QOR_LRC_13)
#include "exceptions13.h"
#include "momNames13.h"
#endif
#include "pHandValSet.h"
#include "repExc.h"
#include "repMomExc.h"
#include "repServInv.h"

namespace {

unsigned long ownHandle(DtManagerHost* federates) {
  DtConnectionMgr* connection = federates ? federates->connectMgr() : nullptr;
  return connection ? connection->fedHandle() : 0;
}

}  // namespace

// The MOM's own reports never change the outcome of what they report: a report the FOM cannot encode is a
// warning like a failed send.
void DtMomMgr::sendOwnReport(DtMomInteraction& report, std::set<QORApi::RegionHandle> const& regions) {
  try {
    sendInteraction(&report, regions);
  } catch (QORApi::Exception const& e) {
#if defined(QOR_LRC_13)
    failedSend(report.name(), DtDescribe13(e));
#else
    failedSend(report.name(), QORRti::DtToString(e.what()));
#endif
  }
}

void DtMomMgr::failedSend(char const* className, std::string const& reason) {
#if defined(QOR_LRC_13)
  // HLA 1.3 federates know the MOM by its HLA 1.3 class names.
  if (className) className = DtMomName13(className);
#endif
  if (reason.empty())
    QORRti::DtWarn("Unexpected exception sending MOM interaction %s\n", className ? className : "");
  else
    QORRti::DtWarn("Unexpected exception sending MOM interaction %s %s\n", className ? className : "", reason.c_str());
}

std::set<QORApi::RegionHandle> const& DtMomMgr::federateServiceRegion(DtServiceGroup group) const {
  // The groups are the MIM's seven; a caller's stray value gets the empty set rather than a read past them.
  static std::set<QORApi::RegionHandle> const theNoRegions;
  if (group < 0 || group >= static_cast<DtServiceGroup>(federateServiceRegions.size())) return theNoRegions;
  return federateServiceRegions[static_cast<std::size_t>(group)];
}

void DtMomMgr::sendInteraction(DtMomInteraction* interaction, std::set<QORApi::RegionHandle> const& regions) {
  if (!interaction) return;
  DtManagerHost* federates = federateMgr();
  DtFomClassMgr* fom = federates ? federates->fom() : nullptr;
  if (!fom) {
    // Nothing to encode the parameters by: a send that cannot be made.
    failedSend(interaction->name(), std::string());
    return;
  }
  interaction->setHandleMapper(fom);
  // An encoding that fails (a parameter the FOM's class lacks) is the caller's to hear of.
  DtPhvps* values = interaction->phvps();
  try {
    DtInteractionMgr* interactions = federates ? federates->interMgr() : nullptr;
    if (!interactions || !values) throw QORApi::RTIinternalError(L"no interaction manager");
    unsigned long const classHandle = interaction->handle();
    QORApi::VariableLengthData const noTag;
#if defined(QOR_LRC_13)
    // No HLA 1.3 MOM interaction goes with a region.
    (void)regions;
    interactions->send(classHandle, *values, nullptr, noTag, 0, true);
#else
    if (regions.empty())
      interactions->send(classHandle, *values, nullptr, noTag, 0, true);
    else
      interactions->send(classHandle, *values, regions, nullptr, noTag, true);
#endif
  }
#if defined(QOR_LRC_13)
  // An exception of the API as its class and reason; any other by the interaction's name alone.
  catch (QORApi::Exception const& e) {
    failedSend(interaction->name(), DtDescribe13(e));
  } catch (RTI::Exception const& e) {
    failedSend(interaction->name(), DtDescribe13(e));
  }
#else
  catch (QORApi::Exception const& e) {
    failedSend(interaction->name(), QORRti::DtToString(e.what()));
  } catch (QORRti::DtException const& e) {
    failedSend(interaction->name(), std::string(e.what().c_str()));
  }
#endif
  catch (...) {
    failedSend(interaction->name(), std::string());
  }
}

void DtMomMgr::observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
                       std::vector<DtMomArgument> const& returned, QORApi::Exception* exception) {
  if (!myServiceReporting) return;
#if defined(QOR_LRC_13)
  // The HLA 1.3 build has no 1516-2010 callback wrapper, the one caller of this: its services and callbacks are
  // reported through observe13.
  (void)name;
  (void)supplied;
  (void)group;
  (void)returned;
  (void)exception;
  return;
#else
  DtReportServiceInvocationInteraction report;
  report.setService(QORRti::DtToWString(name));
  report.setSuppliedArguments(supplied);
  report.setSerialNumber(mySerialNumber++);
  if (exception) {
    report.setSuccessIndicator(false);
    report.setException(exception->what());
  } else {
    report.setSuccessIndicator(true);
    if (!returned.empty()) report.setReturnedArguments(returned);
  }
  report.setFederateHandle(ownHandle(federateMgr()));
  sendOwnReport(report, federateServiceRegion(group));
#endif
}

void DtMomMgr::processException(QORRti::DtString const& name, QORApi::Exception const& exception) {
  if (!postJoined || myProcessingMomInteraction) return;
  if (!myExceptionLogging && !myExceptionReporting) return;
  if (myExceptionReporting) {
    DtReportExceptionInteraction report;
    char const* const service = name;
    report.setServiceName(QORRti::DtToWString(service));
    report.setException(exception.what());
    report.setFederateHandle(ownHandle(federateMgr()));
    sendOwnReport(report, federateRegion());
  }
  if (myExceptionLogging) {
    // The time as ctime writes it, its line break included; the service and the text on the next line.
    std::time_t const now = std::time(nullptr);
    char stamp[64] = "\n";
    if (!ctime_r(&now, stamp)) stamp[0] = '\n', stamp[1] = '\0';
    char const* const service = name;
    QORRti::DtWarn("%s %s: %s \n", stamp, service ? service : "", QORRti::DtToString(exception.what()).c_str());
  }
}

void DtMomMgr::prepareForSubscribe(DtInteractionClassInfo* record) const {
  if (!postJoined || !record) return;
  DtManagerHost const* federates = federateMgr();
  DtFomClassMgr* fom = federates ? federates->fom() : nullptr;
  DtInteractionClassInfo* report =
      fom ? fom->interactionByName(DtReportServiceInvocationInteraction::theInteractionName) : nullptr;
  if (myServiceReporting && report && report->isOfClass(record->handle())) {
#if defined(QOR_LRC_13)
    throw RTI::FederateLoggingServiceCalls("");
#else
    throw QORApi::FederateServiceInvocationsAreBeingReportedViaMOM(L"");
#endif
  }
}

void DtMomMgr::reportMomException(std::wstring const& service, std::wstring const& exception, bool parameterError) {
#if defined(QOR_LRC_13)
  // The HLA 1.3 MOM tells of it in an alert, without the parameter-error flag.
  (void)parameterError;
  reportMomException13(service, exception);
#else
  DtReportMomExceptionInteraction report;
  report.setServiceName(service);
  report.setException(exception);
  report.setParameterError(parameterError);
  report.setFederateHandle(ownHandle(federateMgr()));
  sendOwnReport(report, federateRegion());
#endif
}
