/*
 * Converts a service invocation report between its fields and a set of parameter values, and
 * registers callbacks for it. When sending, phvps() looks up a handle for each parameter name
 * through the handle mapper and passes it to an encoder, which adds one pair to the set. When
 * receiving, setFromPhvps() walks the set, compares handles and calls the matching decoder. One
 * macro chooses between the HLA 1.3 form, with separate texts and an initiator, and the later
 * form, with argument lists and a serial number. The handle mapper must be set before either
 * direction is used.
 */
#include "repServInv.h"

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "momInterCbMgr.h"
#include "momNetParam.h"
#include "momText13.h"

namespace {

using Report = DtReportServiceInvocationInteraction;

#if defined(QOR_LRC_13)
// Four leading parameters, five supplied arguments, the returned argument and two for the
// exception: 4 + 5 + 1 + 2 = 12.
constexpr int theParameterCount = 12;
#else
// Also the smallest set size for which setFromPhvps() returns true.
constexpr int theParameterCount = 6;
#endif
// Set by the default constructor, to which the copy constructor delegates, so a copy passes
// through the same step.
constexpr int theReportType = 3;

// The coders accept any DtMomInteraction, so the cast is checked at run time. Another type gives
// null, and the callers then do nothing.
Report const* reportOf(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
// A null pointer also comes back as null, so a decoder given no target does nothing.
Report* reportOf(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

// Without a set the value is dropped silently. The length is passed explicitly, so a value may
// contain zero bytes.
void add(DtPhvps* set, unsigned long parameter, DtMomNetParameter const& value) {
  if (set) set->add(parameter, value.bytes(), static_cast<unsigned int>(value.length()));
}

}  // namespace

// Initialised from a literal at compile time, so it is usable even by constructors that run during
// static initialisation.
char const* const DtReportServiceInvocationInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation";

DtReportServiceInvocationInteraction::DtReportServiceInvocationInteraction()
    : DtMomInteraction(theInteractionName, theParameterCount) {
  setInteractionType(theReportType);
}

// Delegation gives the base its name and count first. The object then counts as constructed, so if
// the assignment throws, the destructor still cleans up.
DtReportServiceInvocationInteraction::DtReportServiceInvocationInteraction(
    DtReportServiceInvocationInteraction const& other)
    : DtReportServiceInvocationInteraction() {
  *this = other;
}

DtReportServiceInvocationInteraction& DtReportServiceInvocationInteraction::operator=(
    DtReportServiceInvocationInteraction const& other) {
  // Returns before the base and the argument lists are assigned to themselves.
  if (this == &other) return *this;
  // The base part is copied by its own operator. A field added to this class needs its own line
  // below, or copies will silently lose it.
  DtMomInteraction::operator=(other);
  myService = other.myService;
  mySuccessIndicator = other.mySuccessIndicator;
  mySuppliedArguments = other.mySuppliedArguments;
  myReturnedArguments = other.myReturnedArguments;
  myException = other.myException;
  mySerialNumber = other.mySerialNumber;
#if defined(QOR_LRC_13)
  myInitiator = other.myInitiator;
  // A built-in array cannot be assigned as a whole, so the five texts are copied one at a time.
  for (int i = 0; i < 5; ++i) mySupplied[i] = other.mySupplied[i];
  myReturnedArgument = other.myReturnedArgument;
  myExceptionDescription = other.myExceptionDescription;
  myExceptionID = other.myExceptionID;
#endif
  return *this;
}

DtReportServiceInvocationInteraction::~DtReportServiceInvocationInteraction() {}

// The caller receives a heap object and is responsible for it.
DtMomInteraction* DtReportServiceInvocationInteraction::create() { return new DtReportServiceInvocationInteraction(); }

void DtReportServiceInvocationInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  // A manager without a FOM cannot resolve the class name, so the registration is dropped without
  // any sign to the caller.
  if (!manager || !manager->fom()) return;
  DtInteractionClassInfo* cls = manager->fom()->interactionByName(theInteractionName);
  if (!cls) return;
  // Runs only after the class has been found and before the callback is added. removeCallback()
  // itself makes no matching call.
  cls->overrideRelevance();
  // The entry is allocated here and handed over as a raw pointer; this function keeps no reference
  // to it. Calling twice with the same arguments hands over two separate entries.
  manager->addInterCallback(static_cast<unsigned long>(cls->handle()),
                            new DtTypedMomInterCallbackInfo<DtReportServiceInvocationInteraction>(func, usr));
}

void DtReportServiceInvocationInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  if (!manager || !manager->fom()) return;
  // Unlike addCallback(), this asks for the handle with the flag set, so an unknown class raises
  // instead of being ignored.
  unsigned long const classHandle = manager->fom()->interactionHandle(theInteractionName, true);
  // A local entry, not the object addCallback() allocated, so the registration has to be
  // recognised by its contents. The caller must pass the same func and usr as when adding.
  DtTypedMomInterCallbackInfo<DtReportServiceInvocationInteraction> const entry(func, usr);
  manager->removeInterCallback(classHandle, entry);
}

#if defined(QOR_LRC_13)
namespace {
// Shared by phvps() and setFromPhvps(), so both directions use the same spelling. Index 0 belongs
// to suppliedArgument1() and index 4 to suppliedArgument5().
char const* const theSuppliedNames[5] = {"SuppliedArgument1", "SuppliedArgument2", "SuppliedArgument3",
                                         "SuppliedArgument4", "SuppliedArgument5"};

// A text with its NUL, or, where the empty text is sent as no value at all, zero bytes.
void addText(DtPhvps* set, unsigned long parameter, std::string const& text, bool emptyAsNothing) {
  if (!set) return;
  // The pair is still added, so the set keeps its full size of 12. An empty returned argument goes
  // out with length 0, while an empty supplied argument takes the path below and is sent as a
  // text.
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
  // Handles are looked up within this report's class, since the same parameter name may belong to
  // other classes.
  auto const parameter = [&](char const* name) { return fom->paramHandle(name, cls, true); };
  // The encoders are virtual and take the source explicitly; here the report passes itself. A
  // derived class can replace the coding of one parameter without rewriting this sequence.
  encodeFederateHandle(*this, set, parameter(federateParameterName()));
  encodeService(*this, set, parameter("Service"));
  encodeInitiator(*this, set, parameter("Initiator"));
  encodeSuccessIndicator(*this, set, parameter("SuccessIndicator"));
  encodeSuppliedArgument1(*this, set, parameter(theSuppliedNames[0]));
  encodeSuppliedArgument2(*this, set, parameter(theSuppliedNames[1]));
  encodeSuppliedArgument3(*this, set, parameter(theSuppliedNames[2]));
  encodeSuppliedArgument4(*this, set, parameter(theSuppliedNames[3]));
  encodeSuppliedArgument5(*this, set, parameter(theSuppliedNames[4]));
  encodeReturnedArgument(*this, set, parameter("ReturnedArgument"));
  encodeExceptionDescription(*this, set, parameter("ExceptionDescription"));
  encodeExceptionID(*this, set, parameter("ExceptionID"));
  return set;
}

bool DtReportServiceInvocationInteraction::setFromPhvps(DtPhvps const& set) {
  DtFomClassMgr* fom = handleMapper();
  unsigned long const cls = handle();
  // Looks the name up again on every call. A full set of 12 values is tested against 12 names,
  // which makes 144 lookups.
  auto const is = [&](unsigned long parameter, char const* name) {
    return parameter == fom->paramHandle(name, cls, true);
  };
  // The order of the values does not matter, because each is matched by handle. A handle that
  // matches no name is skipped, and if a handle occurs twice, the value visited later is decoded
  // over the earlier one.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    // The set counts positions as unsigned, while the decoders take an int. This is the position
    // in the set, not the parameter handle.
    int const index = static_cast<int>(i);
    if (is(parameter, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (is(parameter, "Service")) {
      decodeService(this, set, index);
    }
    if (is(parameter, "Initiator")) {
      decodeInitiator(this, set, index);
    }
    if (is(parameter, "SuccessIndicator")) {
      decodeSuccessIndicator(this, set, index);
    }
    if (is(parameter, theSuppliedNames[0])) {
      decodeSuppliedArgument1(this, set, index);
    }
    if (is(parameter, theSuppliedNames[1])) {
      decodeSuppliedArgument2(this, set, index);
    }
    if (is(parameter, theSuppliedNames[2])) {
      decodeSuppliedArgument3(this, set, index);
    }
    if (is(parameter, theSuppliedNames[3])) {
      decodeSuppliedArgument4(this, set, index);
    }
    if (is(parameter, theSuppliedNames[4])) {
      decodeSuppliedArgument5(this, set, index);
    }
    if (is(parameter, "ReturnedArgument")) {
      decodeReturnedArgument(this, set, index);
    }
    if (is(parameter, "ExceptionDescription")) {
      decodeExceptionDescription(this, set, index);
    }
    if (is(parameter, "ExceptionID")) {
      decodeExceptionID(this, set, index);
    }
  }
  // Tests the number of pairs, not which ones were recognised. A set of 11 known parameters
  // returns false although its values have already been decoded, and unknown parameters count
  // towards the 12.
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

void Report::encodeService(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  // The service name is held as wide text in every build, so it is narrowed here before being
  // sent. An empty name is still sent as a text.
  if (Report const* r = reportOf(source)) addText(set, parameter, DtMomText13::narrow(r->service()), false);
}
void Report::encodeInitiator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->initiator()));
}
// The five supplied argument encoders read through the virtual getters, so an override of a getter
// changes what is sent.
void Report::encodeSuppliedArgument1(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->suppliedArgument1(), false);
}
void Report::encodeSuppliedArgument2(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->suppliedArgument2(), false);
}
void Report::encodeSuppliedArgument3(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->suppliedArgument3(), false);
}
void Report::encodeSuppliedArgument4(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->suppliedArgument4(), false);
}
void Report::encodeSuppliedArgument5(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->suppliedArgument5(), false);
}
// The returned argument and the exception description pass true, so when empty they are sent with
// zero bytes; the supplied arguments pass false.
void Report::encodeReturnedArgument(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->returnedArgument(), true);
}
void Report::encodeExceptionDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) addText(set, parameter, r->exceptionDescription(), true);
}
void Report::encodeExceptionID(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  // Sent as a long, the same type that decodeExceptionID() reads back.
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(static_cast<long>(r->exceptionID())));
}

void Report::decodeInitiator(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The report's own field is passed by name, so setInitiator() is not called, even if overridden.
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myInitiator);
}
void Report::decodeSuppliedArgument1(DtMomInteraction* target, DtPhvps const& set, int index) {
  // Unlike the decoders built on getValue(), this assigns whatever text() returns, so the earlier
  // text is replaced in every case.
  if (Report* r = reportOf(target)) r->mySupplied[0] = DtMomNetParameter(set, index, false).text();
}
void Report::decodeSuppliedArgument2(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->mySupplied[1] = DtMomNetParameter(set, index, false).text();
}
void Report::decodeSuppliedArgument3(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->mySupplied[2] = DtMomNetParameter(set, index, false).text();
}
void Report::decodeSuppliedArgument4(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->mySupplied[3] = DtMomNetParameter(set, index, false).text();
}
void Report::decodeSuppliedArgument5(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->mySupplied[4] = DtMomNetParameter(set, index, false).text();
}
void Report::decodeReturnedArgument(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->myReturnedArgument = DtMomNetParameter(set, index, false).text();
}
void Report::decodeExceptionDescription(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) r->myExceptionDescription = DtMomNetParameter(set, index, false).text();
}
void Report::decodeExceptionID(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The field is a long long but is sent as a long, so the value is read into a local of the type
  // sent. It is stored only if getValue() succeeds; otherwise the old identifier stays.
  long id = 0;
  if (Report* r = reportOf(target); r && DtMomNetParameter(set, index, false).getValue(id)) r->myExceptionID = id;
}
#else
DtPhvps* DtReportServiceInvocationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  DtFomClassMgr* fom = handleMapper();
  // The names come from the base and from the name fields of this class, which setFromPhvps() uses
  // as well, so the two directions cannot drift apart.
  encodeFederateHandle(*this, set, fom->paramHandle(federateParameterName(), handle(), true));
  encodeService(*this, set, fom->paramHandle(myServiceName, handle(), true));
  encodeSuccessIndicator(*this, set, fom->paramHandle(mySuccessIndicatorName, handle(), true));
  encodeSuppliedArguments(*this, set, fom->paramHandle(mySuppliedArgumentsName, handle(), true));
  encodeReturnedArguments(*this, set, fom->paramHandle(myReturnedArgumentsName, handle(), true));
  encodeException(*this, set, fom->paramHandle(myExceptionName, handle(), true));
  // The serial number is the seventh pair, added even when it is still 0.
  encodeSerialNumber(*this, set, fom->paramHandle(mySerialNumberName, handle(), true));
  return set;
}

bool DtReportServiceInvocationInteraction::setFromPhvps(DtPhvps const& set) {
  DtFomClassMgr* fom = handleMapper();
  // Each value is compared with all seven names, and the tests are not chained. A value with an
  // unknown handle falls through all of them without effect.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == fom->paramHandle(federateParameterName(), handle(), true)) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == fom->paramHandle(myServiceName, handle(), true)) {
      decodeService(this, set, index);
    }
    if (parameter == fom->paramHandle(mySuccessIndicatorName, handle(), true)) {
      decodeSuccessIndicator(this, set, index);
    }
    if (parameter == fom->paramHandle(mySuppliedArgumentsName, handle(), true)) {
      decodeSuppliedArguments(this, set, index);
    }
    if (parameter == fom->paramHandle(myReturnedArgumentsName, handle(), true)) {
      decodeReturnedArguments(this, set, index);
    }
    if (parameter == fom->paramHandle(myExceptionName, handle(), true)) {
      decodeException(this, set, index);
    }
    if (parameter == fom->paramHandle(mySerialNumberName, handle(), true)) {
      decodeSerialNumber(this, set, index);
    }
  }
  // Seven pairs from phvps() pass, as 6 <= 7. With five pairs the result is false, but the values
  // that matched have already been stored in the fields.
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

#endif

// ---- parameters -----------------------------------------------------------------------------------------------

#if !defined(QOR_LRC_13)
void Report::encodeService(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  // Here the wide text is sent as it is; the HLA 1.3 build has its own encodeService() that
  // narrows it.
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->service()));
}
#endif
// From here on the coders are compiled in every build, but the HLA 1.3 phvps() calls only this one
// among the encoders.
void Report::encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* r = reportOf(source)) add(set, parameter, DtMomNetParameter(r->successIndicator()));
}
void Report::encodeSuppliedArguments(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  // Called on a const report, so the const getter is chosen and the list is read without being
  // copied by this function.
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
  // A new report starts with true, so a value that fails to decode into one leaves it saying
  // success.
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySuccessIndicator);
}
void Report::decodeSuppliedArguments(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The whole list is decoded as one parameter, so its arguments share one handle and one position
  // in the set.
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySuppliedArguments);
}
void Report::decodeReturnedArguments(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myReturnedArguments);
}
void Report::decodeException(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->myException);
}
void Report::decodeSerialNumber(DtMomInteraction* target, DtPhvps const& set, int index) {
  // On a new report the number stays 0 when the value does not decode, which looks the same as a
  // received 0.
  if (Report* r = reportOf(target)) DtMomNetParameter(set, index, false).getValue(r->mySerialNumber);
}
