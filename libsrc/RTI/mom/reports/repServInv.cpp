#include "repServInv.h"

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "momInterCbMgr.h"
#include "momNetParam.h"
#include "momText13.h"

namespace {

using Report = DtReportServiceInvocationInteraction;

#if defined(QOR_LRC_13)
constexpr int theParameterCount = 12;
#else
constexpr int theParameterCount = 6;
#endif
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
#if defined(QOR_LRC_13)
  myInitiator = other.myInitiator;
  for (int i = 0; i < 5; ++i) mySupplied[i] = other.mySupplied[i];
  myReturnedArgument = other.myReturnedArgument;
  myExceptionDescription = other.myExceptionDescription;
  myExceptionID = other.myExceptionID;
#endif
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

#if defined(QOR_LRC_13)
namespace {
char const* const theSuppliedNames[5] = {"SuppliedArgument1", "SuppliedArgument2", "SuppliedArgument3",
                                         "SuppliedArgument4", "SuppliedArgument5"};

// A text with its NUL, or, where the empty text is sent as no value at all, zero bytes.
void addText(DtPhvps* set, unsigned long parameter, std::string const& text, bool emptyAsNothing) {
  if (!set) return;
  if (emptyAsNothing && text.empty()) {
    set->add(parameter, "", 0);
    return;
  }
  DtMomNetParameter value;
  value.setText(text.data(), text.size());
  add(set, parameter, value);
}

}  // namespace

// Federate, Service, Initiator, SuccessIndicator, the five supplied arguments, ReturnedArgument,
// ExceptionDescription and ExceptionID, in that order.
DtPhvps* DtReportServiceInvocationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  DtFomClassMgr* fom = handleMapper();
  unsigned long const cls = handle();
  encodeFederateHandle(*this, set, fom->paramHandle(federateParameterName(), cls, true));
  addText(set, fom->paramHandle("Service", cls, true), DtMomText13::narrow(myService), false);
  add(set, fom->paramHandle("Initiator", cls, true), DtMomNetParameter(myInitiator));
  add(set, fom->paramHandle("SuccessIndicator", cls, true), DtMomNetParameter(mySuccessIndicator));
  for (int i = 0; i < 5; ++i) addText(set, fom->paramHandle(theSuppliedNames[i], cls, true), mySupplied[i], false);
  addText(set, fom->paramHandle("ReturnedArgument", cls, true), myReturnedArgument, true);
  addText(set, fom->paramHandle("ExceptionDescription", cls, true), myExceptionDescription, true);
  add(set, fom->paramHandle("ExceptionID", cls, true), DtMomNetParameter(static_cast<long>(myExceptionID)));
  return set;
}

bool DtReportServiceInvocationInteraction::setFromPhvps(DtPhvps const& set) {
  DtFomClassMgr* fom = handleMapper();
  unsigned long const cls = handle();
  auto const is = [&](unsigned long parameter, char const* name) {
    return parameter == fom->paramHandle(name, cls, true);
  };
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    DtMomNetParameter const value(set, static_cast<int>(i), false);
    if (is(parameter, federateParameterName())) {
      decodeFederateHandle(this, set, static_cast<int>(i));
    } else if (is(parameter, "Service")) {
      value.getValue(myService);
    } else if (is(parameter, "Initiator")) {
      value.getValue(myInitiator);
    } else if (is(parameter, "SuccessIndicator")) {
      value.getValue(mySuccessIndicator);
    } else if (is(parameter, "ReturnedArgument")) {
      myReturnedArgument = value.text();
    } else if (is(parameter, "ExceptionDescription")) {
      myExceptionDescription = value.text();
    } else if (is(parameter, "ExceptionID")) {
      long id = 0;
      if (value.getValue(id)) myExceptionID = id;
    } else {
      for (int k = 0; k < 5; ++k)
        if (is(parameter, theSuppliedNames[k])) mySupplied[k] = value.text();
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}
#else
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

#endif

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
