// The interaction services of both 1516 implementors: declarations, sending, the transportation change,
// the relevance advisory switch and the interaction class and parameter names. Each checks what it can
// without the engine, traces its arguments and hands the call to the interaction manager or the FOM.

#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "momManager.h"
#include "pHandValSet.h"
#include "timeMgr.h"

using QORRti::DtToString;
using QORRti::DtToWString;

namespace {

// The joined federate's interaction manager; a federate manager that hands out none cannot serve the call.
DtInteractionMgr* interactionsOf(DtFederateMgr* fm, char const* service) {
  // The service name only feeds the exception text, so a failure tells which call met it. Callers
  // get a pointer that is never null and chain the operation straight onto it.
  DtInteractionMgr* manager = fm->interMgr();
  if (!manager)
    throw QORApi::RTIinternalError(DtToWString(std::string(service) + ": the federate has no interaction manager"));
  return manager;
}

// The class's name for the traces; looked up only when they print.
std::string traceName(DtFederateMgr* fm, unsigned long classHandle) {
  // A trace can run before anything has asked the FOM about the class, so a missing FOM and an
  // unknown handle both have to end in the placeholder instead of reaching interactionName. The
  // string is for printing alone; no service returns it.
  DtFomClassMgr* fom = fm->fom();
  if (fom && fom->interactionByHandle(classHandle)) return fom->interactionName(classHandle, true);
  return "InteractionClassNotDefined";
}

// mode is an optional last word on the line: handle 12 of a class X prints as "X(12) active" with
// a mode and as "X(12)" with a null one. The level is tested before the name lookup, so a quiet
// run pays nothing for it.
void traceClass(DtFederateMgr* fm, unsigned long classHandle, char const* mode) {
  if (QORRti::DtNotifyLevel <= 2) return;
  std::string const name = traceName(fm, classHandle);
  if (mode)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s\n", name.c_str(), classHandle, mode);
  else
    QORRti::DtVerbose("RTI=>\t%s(%lu)\n", name.c_str(), classHandle);
}

// Tests the form of the handle only. A well-formed handle that names no class of the FOM passes
// here and goes on to the interaction manager as a number, unlike in namedClass, which asks the
// FOM. The validity test has to stay ahead of the conversion, so that an invalid handle never
// becomes a number the engine would take for a class.
unsigned long checkedClass(QORApi::InteractionClassHandle const& handle, char const* service) {
  if (!handle.isValid()) throw QORApi::InteractionClassNotDefined(DtAmbTexts::invalidHandle(service));
  return QORApi::makeInteractionClassHandleImpl(handle);
}

// The name services' class check: the FOM's own refusal of a class it lacks (InteractionClassNotDefined) is not
// among their exceptions, so it becomes their invalid-handle exception.
DtInteractionClassInfo* namedClass(DtFederateMgr* fm, unsigned long classHandle, std::wstring const& text) {
  // A missing FOM and an unknown class take the same road: both leave record null and throw with
  // the caller's text. After a normal return the FOM therefore exists, and the name services use
  // fm->fom() without testing it again.
  DtInteractionClassInfo* record = fm->fom() ? fm->fom()->interactionByHandle(classHandle) : nullptr;
  if (!record) throw QORApi::InvalidInteractionClassHandle(text);
  return record;
}

}  // namespace

// ---- declarations ------------------------------------------------------------------------------------------

namespace {

// Where a declaration checks save and restore progress: a 1516-2010 one first of all, a 1516-2000 publication
// after its trace line and a 1516-2000 subscription after its class check.
enum class SaveCheck { first, afterClass, afterTrace };
#if defined(QOR_LRC_1516)
// The position decides which error wins when two apply. With afterTrace, an invalid class handle
// is refused as InteractionClassNotDefined even while a save is running, and a well-formed one
// still leaves its trace line before the save check can refuse it.
constexpr SaveCheck publicationSave = SaveCheck::afterTrace;
// With afterClass, an invalid handle still wins over a running save, but a call that the save
// check refuses leaves no class line in the trace.
constexpr SaveCheck subscriptionSave = SaveCheck::afterClass;
// A macro because both entry functions are members of the implementor, while declare is a free
// template: the entry has to run inside the service itself, and only its result is passed on. This
// generation's entry takes a check name and a trace name, which are the same for interactions.
#define DT_DECLARATION_ENTRY(service) declarationEntry(service, service)
#else
// Here the save check comes before the handle is looked at, so during a save even an invalid
// handle gets the save check's answer.
constexpr SaveCheck publicationSave = SaveCheck::first;
constexpr SaveCheck subscriptionSave = SaveCheck::first;
#define DT_DECLARATION_ENTRY(service) prologue(service, true)
#endif

// The road of the four declarations: entry, class check, trace, engine, with the save and restore check where
// the generation has it.
template <class Act>
void declare(DtFederateMgr* fm, QORApi::InteractionClassHandle const& theClass, char const* service, char const* mode,
             SaveCheck save, Act act) {
  // The three save tests compare one value with three different constants, so testSaveProgress
  // runs exactly once per declaration, wherever the generation puts it. A new SaveCheck value
  // without a matching test here would silently drop the check.
  if (save == SaveCheck::first) fm->testSaveProgress();
  // Throws before the class line is traced; the entry line is already out by then, because the
  // caller ran the entry to obtain fm.
  unsigned long const handle = checkedClass(theClass, service);
  if (save == SaveCheck::afterClass) fm->testSaveProgress();
  traceClass(fm, handle, mode);
  if (save == SaveCheck::afterTrace) fm->testSaveProgress();
  // The manager is fetched last, so a missing one is reported only after the handle and the save
  // state have passed. act receives the plain number, not the API handle.
  act(*interactionsOf(fm, service), handle);
}

}  // namespace

// The entry is evaluated as an argument, so it has finished, or thrown, before the body of declare
// begins. The null mode leaves the trace line without a last word.
void DtRtiAmbassadorImplementor::publishInteractionClass(QORApi::InteractionClassHandle theInteraction) {
  declare(DT_DECLARATION_ENTRY("publishInteractionClass"), theInteraction, "publishInteractionClass", nullptr,
          publicationSave, [](DtInteractionMgr& m, unsigned long h) { m.publish(h); });
}

void DtRtiAmbassadorImplementor::unpublishInteractionClass(QORApi::InteractionClassHandle theInteraction) {
  declare(DT_DECLARATION_ENTRY("unpublishInteractionClass"), theInteraction, "unpublishInteractionClass", nullptr,
          publicationSave, [](DtInteractionMgr& m, unsigned long h) { m.unpublish(h); });
}

void DtRtiAmbassadorImplementor::subscribeInteractionClass(QORApi::InteractionClassHandle theClass, bool active) {
  // active is used twice: as a word for the trace and, captured by the lambda, as the flag the
  // engine receives. The two must come from the same argument, or the trace would describe a
  // different subscription from the one made.
  DtFederateMgr* fm = DT_DECLARATION_ENTRY("subscribeInteractionClass");
  declare(fm, theClass, "subscribeInteractionClass", active ? "active" : "passive", subscriptionSave,
          [active](DtInteractionMgr& m, unsigned long h) { m.subscribe(h, active); });
}

// Follows the save order of the subscriptions, not of the publications, so in the 1516-2000 build
// the save check comes before the trace line.
void DtRtiAmbassadorImplementor::unsubscribeInteractionClass(QORApi::InteractionClassHandle theClass) {
  declare(DT_DECLARATION_ENTRY("unsubscribeInteractionClass"), theClass, "unsubscribeInteractionClass", nullptr,
          subscriptionSave, [](DtInteractionMgr& m, unsigned long h) { m.unsubscribe(h); });
}
#undef DT_DECLARATION_ENTRY

// ---- sending -----------------------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::sendInteraction(QORApi::InteractionClassHandle theInteraction,
                                                 QORApi::ParameterHandleValueMap const& theParameterValues,
                                                 QORApi::VariableLengthData const& theUserSuppliedTag) {
  // No save and restore check here: the interaction manager lets the MOM interactions allowed then pass.
  DtFederateMgr* fm = prologue("sendInteraction", true);
  // The class is checked before the values are wrapped or printed, so a call with an invalid
  // handle never touches the parameter map.
  unsigned long const handle = checkedClass(theInteraction, "sendInteraction");
  // The set only reads the map; it never changes the caller's values.
  DtPhvps const values(const_cast<QORApi::ParameterHandleValueMap*>(&theParameterValues));
  // values.print() walks the values for output only, so the whole block is skipped at level 2 and
  // below. The handle appears as a bare number here, without the class name the declarations
  // print.
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose("RTI=>\t%lu\n", handle);
    values.print();
  }
  // The null pointer in the time argument marks an interaction sent without a time stamp. Whatever
  // send returns is dropped, because this overload has no retraction handle to give back.
  interactionsOf(fm, "sendInteraction")->send(handle, values, nullptr, theUserSuppliedTag, 0, false);
}

// The form with a time stamp. It differs from the plain send in three ways: the stamp is checked
// when time management is on, its address goes to the manager, and the serial that comes back is
// turned into a retraction handle for the caller.
QORApi::MessageRetractionHandle DtRtiAmbassadorImplementor::sendInteraction(
    QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues,
    QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::LogicalTime const& theTime) {
  DtFederateMgr* fm = prologue("sendInteraction", true);
  // As without time, a 1516-2000 send leaves the save and restore rule to the interaction manager.
  DtAmbSave::early(fm);
  unsigned long const handle = checkedClass(theInteraction, "sendInteraction");
  DtPhvps const values(const_cast<QORApi::ParameterHandleValueMap*>(&theParameterValues));
  // The guard also spares the conversion of the time stamp to text, which would otherwise be done
  // for each timed send.
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose("RTI=>\t%lu %s\n", handle, DtToString(theTime.toString()).c_str());
    values.print();
  }
  // The time stamp is checked by the time manager, which only a federation with time management has; without
  // one the stamp travels unchecked and the receivers get the interaction in receive order.
  if (myParams->timeMgmt() != 0 && (!fm->timeMgr() || !fm->timeMgr()->acceptsTimedSend(theTime)))
    throw QORApi::InvalidLogicalTime(DtAmbTexts::unable("sendInteraction"));
  // Reached in two cases: timeMgmt() is 0, whatever the stamp, or a time manager exists and has
  // accepted the stamp. Time management switched on without a time manager has already thrown
  // InvalidLogicalTime.
  DtInteractionMgr* manager = interactionsOf(fm, "sendInteraction");
  unsigned long const serial = manager->send(handle, values, &theTime, theUserSuppliedTag, 0, false);
  // Serial 0 means there is nothing to retract, and the caller gets a default-built handle. Any
  // other serial, say 7, is joined with this federate's own handle, so the pair names the message
  // and not just a number local to the sender.
  if (serial == 0) return QORApi::MessageRetractionHandle();
  return QORApi::makeMessageRetractionHandle(fm->federateHandle(), serial);
}

#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::changeInteractionTransportationType(QORApi::InteractionClassHandle theClass,
                                                                     QORApi::TransportationType theType) {
  // Counted first, like every call; the handle is checked before the entry line.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("changeInteractionTransportationType", count);
  // An invalid handle leaves the call counted but without an entry line, because traceEntryLine,
  // which takes the count obtained above, comes after this check.
  unsigned long const handle = checkedClass(theClass, "changeInteractionTransportationType");
  traceEntryLine("changeInteractionTransportationType", count, fm);
  QORRti::DtVerbose("RTI=>\t%lu %s\n", handle, theType == QORApi::RELIABLE ? "Reliable" : "BestEffort");
  // Runs after both trace lines, so a change refused because of a save can still be seen in the
  // trace.
  fm->testSaveProgress();
  interactionsOf(fm, "changeInteractionTransportationType")->setTransport(handle, QORApi::makeTransportTypeImpl(theType));
}
#else
namespace {

// A C++ enumeration can hold a value that none of its names stands for, for instance after a cast,
// so the type is compared with the two accepted names instead of being taken on trust.
bool validTransportation(QORApi::TransportationType type) {
  return type == QORApi::RELIABLE || type == QORApi::BEST_EFFORT;
}

}  // namespace

// Three refusals in a fixed order: the save state, then the type, then the class handle. A call
// with a bad type and a bad handle therefore ends in InvalidTransportationType.
void DtRtiAmbassadorImplementor::requestInteractionTransportationTypeChange(QORApi::InteractionClassHandle theClass,
                                                                            QORApi::TransportationType theType) {
  DtFederateMgr* fm = prologue("requestInteractionTransportationTypeChange", true);
  fm->testSaveProgress();
  if (!validTransportation(theType))
    throw QORApi::InvalidTransportationType(
        L"Unable to process requestInteractionTransportationTypeChange, invalid transportation type.");
  unsigned long const handle = checkedClass(theClass, "requestInteractionTransportationTypeChange");
  // Past validTransportation the type is one of two values, so the second word stands for exactly
  // BEST_EFFORT.
  QORRti::DtVerbose("RTI=>\t%lu %s\n", handle, theType == QORApi::RELIABLE ? "Reliable" : "BestEffort");
  interactionsOf(fm, "requestInteractionTransportationTypeChange")
      ->requestInteractionTransportationTypeChange(handle, QORApi::makeTransportTypeImpl(theType));
}
#endif

// ---- names and handles -------------------------------------------------------------------------------------

QORApi::InteractionClassHandle DtRtiAmbassadorImplementor::getInteractionClassHandle(std::wstring const& theName) {
  // Converted first because the trace and the FOM lookup both take narrow text; the same string
  // serves both.
  std::string const name = DtToString(theName);
  DtFederateMgr* fm = prologue("getInteractionClassHandle", true);
  QORRti::DtVerbose("RTI=>\t%s\n", name.c_str());
  DtFomClassMgr* fom = fm->fom();
  // A federate without a FOM can resolve no name, so the caller sees the same exception type as
  // for a name that is not found.
  if (!fom) throw QORApi::NameNotFound(L"");
  QORApi::InteractionClassHandle const handle =
      QORApi::makeInteractionClassHandle(fom->interactionHandle(name.c_str(), true));
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

#if defined(QOR_LRC_1516)
// Two checks with different reach: isValid tests the handle's form before the header is traced,
// and namedClass tests it against the FOM afterwards. A malformed handle therefore leaves no
// trace, while an unknown class shows its number before it is refused.
std::wstring DtRtiAmbassadorImplementor::getInteractionClassName(QORApi::InteractionClassHandle theHandle) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getInteractionClassName", count);
  if (!theHandle.isValid()) throw QORApi::InvalidInteractionClassHandle(L"getInteractionClassName");
  unsigned long const handle = QORApi::makeInteractionClassHandleImpl(theHandle);
  traceHeader("getInteractionClassName", count, fm);
  // The leading newline ends the line that traceHeader left open; without it the number would run
  // on behind the header.
  QORRti::DtVerbose("\nRTI=>\t%lu\n", handle);
  // Called for its exception alone, so the record is dropped. It also makes the use of fm->fom()
  // on the next line valid.
  namedClass(fm, handle, L"");
  std::string const name = fm->fom()->interactionName(handle, true);
  QORRti::DtVerbose("RTI=>\tInteractionClassName = %s\n", name.c_str());
  return DtToWString(name.c_str());
}

QORApi::ParameterHandle DtRtiAmbassadorImplementor::getParameterHandle(QORApi::InteractionClassHandle whichClass,
                                                                         std::wstring const& theName) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getParameterHandle", count);
  if (!whichClass.isValid()) throw QORApi::InvalidInteractionClassHandle(L"getParameterHandle");
  unsigned long const classHandle = QORApi::makeInteractionClassHandleImpl(whichClass);
  std::string const name = DtToString(theName);
  traceHeader("getParameterHandle", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%s %lu\n", name.c_str(), classHandle);
  // Parameters are looked up within one class, so the class has to be known to the FOM before
  // paramHandle is asked.
  namedClass(fm, classHandle, L"");
  QORApi::ParameterHandle const handle =
      QORApi::makeParameterHandle(fm->fom()->paramHandle(name.c_str(), classHandle, true));
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

// Both handles are checked for form before either is converted, the class first: if both are
// invalid, the caller gets InvalidInteractionClassHandle. The trace prints them the other way
// round, so parameter 7 of class 12 shows as "7 12".
std::wstring DtRtiAmbassadorImplementor::getParameterName(QORApi::InteractionClassHandle whichClass,
                                                          QORApi::ParameterHandle theHandle) {
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getParameterName", count);
  if (!whichClass.isValid()) throw QORApi::InvalidInteractionClassHandle(L"getParameterName");
  if (!theHandle.isValid()) throw QORApi::InvalidParameterHandle(L"getParameterName");
  unsigned long const classHandle = QORApi::makeInteractionClassHandleImpl(whichClass);
  unsigned long const handle = QORApi::makeParameterHandleImpl(theHandle);
  traceHeader("getParameterName", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu %lu\n", handle, classHandle);
  namedClass(fm, classHandle, L"");
  std::string const name = fm->fom()->paramName(handle, classHandle, true);
  QORRti::DtVerbose("RTI=>\tParameterName = %s\n", name.c_str());
  return DtToWString(name.c_str());
}
#else
// Both refusals, of a malformed handle and of a class the FOM lacks, carry the same text here, so
// a caller cannot tell them apart by the message. Unlike the 1516-2000 form, the entry line is
// printed before either check.
std::wstring DtRtiAmbassadorImplementor::getInteractionClassName(QORApi::InteractionClassHandle theHandle) {
  DtFederateMgr* fm = prologue("getInteractionClassName", true);
  std::wstring const invalid = L"Unable to process getInteractionClassName, invalid handle.";
  if (!theHandle.isValid()) throw QORApi::InvalidInteractionClassHandle(invalid);
  unsigned long const handle = QORApi::makeInteractionClassHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu\n", handle);
  // The record supplies only the traced name; the name returned is asked of the FOM through
  // interactionName.
  DtInteractionClassInfo const* record = namedClass(fm, handle, invalid);
  QORRti::DtVerbose("RTI=>\tInteractionClassName = %s\n", record->name().c_str());
  return DtToWString(fm->fom()->interactionName(handle, true));
}

QORApi::ParameterHandle DtRtiAmbassadorImplementor::getParameterHandle(QORApi::InteractionClassHandle whichClass,
                                                                         std::wstring const& theName) {
  DtFederateMgr* fm = prologue("getParameterHandle", true);
  std::wstring const invalid = L"Unable to process getParameterHandle, invalid handle.";
  if (!whichClass.isValid()) throw QORApi::InvalidInteractionClassHandle(invalid);
  unsigned long const classHandle = QORApi::makeInteractionClassHandleImpl(whichClass);
  std::string const name = DtToString(theName);
  QORRti::DtVerbose("RTI=>\t%s %lu\n", name.c_str(), classHandle);
  // Must stay ahead of the lookup: it turns an unknown class into InvalidInteractionClassHandle
  // and ensures that fm->fom() is not null below.
  namedClass(fm, classHandle, invalid);
  QORApi::ParameterHandle const handle =
      QORApi::makeParameterHandle(fm->fom()->paramHandle(name.c_str(), classHandle, true));
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getParameterName(QORApi::InteractionClassHandle whichClass,
                                                          QORApi::ParameterHandle theHandle) {
  DtFederateMgr* fm = prologue("getParameterName", true);
  std::wstring const text = L"Unable to process getParameterName.";
  // The class is tested before the parameter, and the one text serves both as well as the FOM
  // check further down; only the exception type tells which handle was wrong.
  if (!whichClass.isValid()) throw QORApi::InvalidInteractionClassHandle(text);
  if (!theHandle.isValid()) throw QORApi::InvalidParameterHandle(text);
  unsigned long const classHandle = QORApi::makeInteractionClassHandleImpl(whichClass);
  unsigned long const handle = QORApi::makeParameterHandleImpl(theHandle);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", handle, classHandle);
  namedClass(fm, classHandle, text);
  std::string const name = fm->fom()->paramName(handle, classHandle, true);
  QORRti::DtVerbose("RTI=>\tParameterName = %s\n", name.c_str());
  return DtToWString(name.c_str());
}
#endif

// ---- relevance advisory switch -----------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::enableInteractionRelevanceAdvisorySwitch() {
  DtFederateMgr* fm = prologue("enableInteractionRelevanceAdvisorySwitch", true);
  // A switch must not change while a save or restore is in progress, so the check comes before the
  // manager is even looked up.
  fm->testSaveProgress();
  interactionsOf(fm, "enableInteractionRelevanceAdvisorySwitch")->enableRelevanceAdvisorySwitch();
}

// The mirror of the enabling service, with the same order of entry, save check and manager call; a
// change to one normally belongs in both.
void DtRtiAmbassadorImplementor::disableInteractionRelevanceAdvisorySwitch() {
  DtFederateMgr* fm = prologue("disableInteractionRelevanceAdvisorySwitch", true);
  fm->testSaveProgress();
  interactionsOf(fm, "disableInteractionRelevanceAdvisorySwitch")->disableRelevanceAdvisorySwitch();
}
