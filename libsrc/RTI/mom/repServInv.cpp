#include "repServInv.h"

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "momInterCbMgr.h"
#include "momNetParam.h"

namespace {

using Report = DtReportServiceInvocationInteraction;

constexpr int theParameterCount = 6;
constexpr int theReportType = 3;

Report const* reportOf(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* reportOf(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

void add(DtPhvps* set, unsigned long parameter, DtMomNetParameter const& value) {
  if (set) set->add(parameter, value.bytes(), static_cast<unsigned int>(value.length()));
}

}  // namespace

char const* const DtReportServiceInvocationInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation";

DtReportServiceInvocationInteraction::DtReportServiceInvocationInteraction()
    : DtMomInteraction(theInteractionName, theParameterCount) {
  setInteractionType(theReportType);
}

DtReportServiceInvocationInteraction::DtReportServiceInvocationInteraction(
    DtReportServiceInvocationInteraction const& other)
    : DtReportServiceInvocationInteraction() {
  *this = other;
}

DtReportServiceInvocationInteraction& DtReportServiceInvocationInteraction::operator=(
    DtReportServiceInvocationInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myService = other.myService;
  mySuccessIndicator = other.mySuccessIndicator;
  mySuppliedArguments = other.mySuppliedArguments;
  myReturnedArguments = other.myReturnedArguments;
  myException = other.myException;
  mySerialNumber = other.mySerialNumber;
  return *this;
}

DtReportServiceInvocationInteraction::~DtReportServiceInvocationInteraction() {}

DtMomInteraction* DtReportServiceInvocationInteraction::create() { return new DtReportServiceInvocationInteraction(); }

void DtReportServiceInvocationInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  if (!manager || !manager->fom()) return;
  DtInteractionClassInfo* cls = manager->fom()->interactionByName(theInteractionName);
  if (!cls) return;
  cls->overrideRelevance();
  manager->addInterCallback(static_cast<unsigned long>(cls->handle()),
                            new DtTypedMomInterCallbackInfo<DtReportServiceInvocationInteraction>(func, usr));
}

void DtReportServiceInvocationInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  if (!manager || !manager->fom()) return;
  unsigned long const classHandle = manager->fom()->interactionHandle(theInteractionName, true);
  DtTypedMomInterCallbackInfo<DtReportServiceInvocationInteraction> const entry(func, usr);
  manager->removeInterCallback(classHandle, entry);
}

DtPhvps* DtReportServiceInvocationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  DtFomClassMgr* fom = handleMapper();
  encodeFederateHandle(*this, set, fom->paramHandle(federateParameterName(), handle(), true));
  encodeService(*this, set, fom->paramHandle(myServiceName, handle(), true));
  encodeSuccessIndicator(*this, set, fom->paramHandle(mySuccessIndicatorName, handle(), true));
  encodeSuppliedArguments(*this, set, fom->paramHandle(mySuppliedArgumentsName, handle(), true));
  encodeReturnedArguments(*this, set, fom->paramHandle(myReturnedArgumentsName, handle(), true));
  encodeException(*this, set, fom->paramHandle(myExceptionName, handle(), true));
  encodeSerialNumber(*this, set, fom->paramHandle(mySerialNumberName, handle(), true));
  return set;
}

bool DtReportServiceInvocationInteraction::setFromPhvps(DtPhvps const& set) {
  DtFomClassMgr* fom = handleMapper();
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == fom->paramHandle(federateParameterName(), handle(), true)) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == fom->paramHandle(myServiceName, handle(), true)) {
      decodeService(this, set, index);
    } else if (parameter == fom->paramHandle(mySuccessIndicatorName, handle(), true)) {
      decodeSuccessIndicator(this, set, index);
    } else if (parameter == fom->paramHandle(mySuppliedArgumentsName, handle(), true)) {
      decodeSuppliedArguments(this, set, index);
    } else if (parameter == fom->paramHandle(myReturnedArgumentsName, handle(), true)) {
      decodeReturnedArguments(this, set, index);
    } else if (parameter == fom->paramHandle(myExceptionName, handle(), true)) {
      decodeException(this, set, index);
    } else if (parameter == fom->paramHandle(mySerialNumberName, handle(), true)) {
      decodeSerialNumber(this, set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeService(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->service()));
}
void Report::encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->successIndicator()));
}
void Report::encodeSuppliedArguments(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->suppliedArguments()));
}
void Report::encodeReturnedArguments(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->returnedArguments()));
}
void Report::encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->exception()));
}
void Report::encodeSerialNumber(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->serialNumber()));
}

// Each decodes in place into the field; a value that does not decode leaves the field as it was.
void Report::decodeService(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myService);
}
void Report::decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySuccessIndicator);
}
void Report::decodeSuppliedArguments(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySuppliedArguments);
}
void Report::decodeReturnedArguments(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myReturnedArguments);
}
void Report::decodeException(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myException);
}
void Report::decodeSerialNumber(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySerialNumber);
}
