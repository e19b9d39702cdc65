// The MOM manager's HLA 1.3 reports: the service-invocation report with its five supplied arguments, one
// returned argument and the initiator, and the logging of the exceptions HLA 1.3 services and callbacks end
// with.
#include <QOR/qzutil/qzPrint.h>

#include <RTI.hh>
#include <ctime>
#include <string>

#include "ambassadorFace.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "managerHost.h"
#include "momManager.h"
#include "momNames13.h"
#include "momText13.h"
#include "repAlert13.h"
#include "repServInv.h"

namespace {

unsigned long ownHandle(DtManagerHost* federates) {
  DtConnectionMgr* connection = federates ? federates->connectMgr() : nullptr;
  return connection ? connection->fedHandle() : 0;
}

std::string descriptionOf(RTI::Exception const& exception) {
  return std::string(exception._name ? exception._name : "") + ": " + (exception._reason ? exception._reason : "");
}

}  // namespace

void DtMomMgr::observe13(char const* name, RTI::Exception const* exception, std::string const (&supplied)[5],
                         std::string const& returned, DtMomInitiatorOptions initiator) {
  if (!myServiceReporting) return;
  DtReportServiceInvocationInteraction report;
  std::string const service = name ? name : "";
  report.setService(std::wstring(service.begin(), service.end()));
  report.setInitiator(initiator);
  if (exception) {
    report.setSuccessIndicator(false);
    report.setExceptionDescription(descriptionOf(*exception));
  }
  report.setSuppliedArgument1(supplied[0]);
  report.setSuppliedArgument2(supplied[1]);
  report.setSuppliedArgument3(supplied[2]);
  report.setSuppliedArgument4(supplied[3]);
  report.setSuppliedArgument5(supplied[4]);
  report.setReturnedArgument(returned);
  report.setFederateHandle(ownHandle(federateMgr()));
  sendOwnReport(report, federateRegion());
}

void DtMomMgr::sendAlert13(std::string const& description, int severity) {
  DtAlertInteraction alert;
  alert.setAlertID(static_cast<long long>(myNextAlertId++));
  alert.setAlertDescription(description);
  alert.setAlertSeverity(static_cast<DtMomAlertTypes>(severity));
  alert.setFederateHandle(ownHandle(federateMgr()));
  sendOwnReport(alert, federateRegion());
}

// Severity 2 for a federate's internal error, 1 for the RTI's, 0 for every other exception.
void DtMomMgr::processException13(RTI::Exception const& exception) {
  if (!postJoined || myProcessingMomInteraction) return;
  if (!myExceptionLogging && !myExceptionReporting) return;
  std::string const description = descriptionOf(exception);
  if (myExceptionReporting) {
    std::string const name = exception._name ? exception._name : "";
    sendAlert13(description, name == "FederateInternalError" ? DtMomFederateInternalError
                             : name == "RTIinternalError"    ? DtMomRtiInternalError
                                                             : DtMomRtiException);
  }
  if (myExceptionLogging) {
    // The local time as ctime writes it (its line break included), a blank and the description.
    std::time_t const now = std::time(nullptr);
    char stamp[64] = "";
    if (!ctime_r(&now, stamp)) stamp[0] = '\0';
    QORRti::DtWarn("%s %s\n", stamp, description.c_str());
  }
}

using DtMomText13::narrow;

// A MOM interaction that could not be carried out: an alert of severity 4, which has no text of its own. The
// engine names the interaction as the 1516-2010 MOM does; the alert names it as the HLA 1.3 MOM does.
void DtMomMgr::reportMomException13(std::wstring const& name, std::wstring const& text) {
  std::string const engineName = narrow(name);
  sendAlert13(std::string(DtMomName13(engineName.c_str())) + ": " + narrow(text), 4);
}

// Reporting takes the state asked for. A switch-on is refused without the report class in the FED file, and
// goes back off while this federate subscribes that class (or one of its bases): it would receive its own
// reports.
void DtMomMgr::setServiceReporting13(bool wanted) {
  QORRti::DtVerbose("RTI MOM: Received %s %s\n", "Manager.Federate.Adjust.SetServiceReporting", wanted ? "On" : "Off");
  myServiceReporting = wanted;
  if (!wanted) return;
  DtFomClassMgr* classes = fom();
  DtInteractionClassInfo* report =
      classes ? classes->interactionByName(DtReportServiceInvocationInteraction::theInteractionName) : nullptr;
  if (!report) throw RTI::InteractionClassNotDefined("MOM SetServiceReporting");
  DtInteractionMgr* interactions = interMgr();
  if (interactions && interactions->firstSubscribedClass(report)) {
    myServiceReporting = false;
    throw RTI::FederateLoggingServiceCalls("MOM SetServiceReporting");
  }
}

void DtMomMgr::resign13(QORApi::ResignAction action) {
  RTI::RTIambassador* ambassador = federateMgr() ? federateMgr()->rtiAmb13() : nullptr;
  if (!ambassador) throw RTI::RTIinternalError("MOM resign without an ambassador");
  int const number = static_cast<int>(action);
  ambassador->resignFederationExecution(number >= 1 && number <= 4 ? static_cast<RTI::ResignAction>(number)
                                                                   : RTI::NO_ACTION);
}
