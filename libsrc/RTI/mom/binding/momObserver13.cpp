/*
 * Turns the HLA 1.3 service hooks into calls on the MOM manager. One macro defines the hook
 * bodies: each renders its arguments through the `text` overloads, `reportHook` fits the texts
 * into five supplied positions and a returned one, and `observe` passes them on. Small
 * compile-time predicates on the hook's name pick out the services that report differently, count
 * objects or change published state. A hook reports first, then either hands over the exception
 * and stops, or updates the counts and state notes. The observer shares only its two atomic counts
 * across threads, and `DtMomAttachObserver13` puts it into the ambassador's list or takes it out.
 */
#include "momObserver13.h"

#include <QOR/rtisupport/RIDparams.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ambassadorFace.h"
#include "ambassadorFace13.h"
#include "managerHost.h"
#include "momManager.h"
#include "momText13.h"

namespace {

// The key for both adding and removing the observer; detaching finds it only while the two uses
// agree.
char const* const theMomObserverName = "MOM Observer";

using DtMomText13::formatted;

// Renders the handles in set order, separated by commas: 3 and 7 give "3,7," and, with the last
// comma removed, "3,7". For the handle-value pair sets this means the handles alone, without their
// values.
template <typename Set>
std::string handleList(Set const& set) {
  std::string text;
  for (RTI::ULong i = 0; i < set.size(); ++i) text += formatted("%u,", static_cast<unsigned int>(set.getHandle(i)));
  // An empty set leaves the text empty, and `pop_back` on an empty string is undefined, hence the
  // test.
  if (!text.empty()) text.pop_back();
  return text;
}

// A string comparison usable in constant expressions, which `strcmp` is not guaranteed to be. The
// recursion stops at the first difference or at the common end, so it does not read past the
// shorter string: "ab" against "a" ends at 'b' against the terminator.
constexpr bool same(char const* a, char const* b) { return *a == *b && (*a == '\0' || same(a + 1, b + 1)); }

// The hook's exception renders as nothing: the texts are those of the arguments (and the result) only.
struct Texts {
  std::vector<std::string> values;
  // Being no template, this overload is preferred for an `RTI::Exception*`, so the exception takes
  // up no position and a service's result, listed before it, stays the last text.
  void add(RTI::Exception*) {}
  template <typename T>
  void add(T const& value) {
    // The overload is chosen by the argument's static type, so a region and a handle set each get
    // their own form without any test at run time.
    values.push_back(QORHla13::DtMomObserver::text(value));
  }
};

// The fold over the comma operator runs from left to right, so the texts come out in argument
// order. The positions in the report and the search for the result at the back both depend on
// that.
template <typename... A>
std::vector<std::string> textsOf(A const&... args) {
  Texts texts;
  (texts.add(args), ...);
  return texts.values;
}

// Which hooks do what besides reporting: by their names, decided when they are compiled.
constexpr bool isTick(char const* hook) { return same(hook, "tick"); }
// These services are reported when they throw even while service reporting is off. In that case
// the hook drops the result's text, so neither a supplied nor the returned argument carries it.
constexpr bool reportsAtFailure(char const* hook) {
  return same(hook, "attributeOwnershipReleaseResponse") || same(hook, "createRegion") || same(hook, "getRegion");
}
// A result that is one more supplied argument, not the returned argument.
constexpr bool resultSupplied(char const* hook) {
  // Matters only for hooks whose kind is RET, as the others have no result to move. The result
  // goes after the real arguments: with one argument it becomes supplied argument 2, and the
  // returned argument stays the empty text.
  return same(hook, "getObjectClassHandle") || same(hook, "deleteObjectInstance") || same(hook, "createRegion") ||
         same(hook, "attributeOwnershipReleaseResponse");
}
constexpr bool countsRegistration(char const* hook) {
  return same(hook, "registerObjectInstance") || same(hook, "registerObjectInstanceWithRegion");
}
constexpr bool countsDeletion(char const* hook) { return same(hook, "deleteObjectInstance"); }

// Runs only when the service threw nothing, so the manager does not refresh its state after a
// failed call. In HLA 1.3 the enabling of time regulation and of time constraint is confirmed by a
// callback, so only the disabling services appear here.
void afterSuccess(DtMomMgr* mgr, char const* hook) {
  if (same(hook, "disableTimeRegulation")) mgr->updateTimeRegulating();
  if (same(hook, "disableTimeConstrained")) mgr->updateTimeConstrained();
  if (same(hook, "enableAsynchronousDelivery") || same(hook, "disableAsynchronousDelivery"))
    mgr->updateAsynchronousDelivery();
  if (same(hook, "timeAdvanceRequest") || same(hook, "timeAdvanceRequestAvailable") || same(hook, "nextEventRequest") ||
      same(hook, "nextEventRequestAvailable") || same(hook, "flushQueueRequest"))
    mgr->updateTimeState();
}

// The report of one hook: its texts become parameter values, the positions it leaves empty the empty texts.
void reportHook(QORHla13::DtMomObserver const& observer, char const* service, RTI::Exception* exception,
                std::vector<std::string> const& values, std::string const* returned) {
  using QORHla13::DtMomObserver;
  std::vector<DtMomNetParameter> given;
  given.reserve(5);
  // At most five texts are kept, as `observe` has five supplied positions; further ones are
  // dropped.
  for (std::size_t i = 0; i < values.size() && i < 5; ++i) given.emplace_back(values[i].c_str());
  // Yields references, either into `given`, which no longer changes, or to the static default, so
  // nothing dangles during the call. With two texts, `at(0)` and `at(1)` are theirs and `at(2)` to
  // `at(4)` are the empty default.
  auto const at = [&](std::size_t i) -> DtMomNetParameter const& {
    return i < given.size() ? given[i] : DtMomObserver::theDfltMomArgument;
  };
  // A null `returned` means that no result is reported. The parameter is a named local so that it
  // lives until `observe` has returned.
  DtMomNetParameter const result = returned ? DtMomNetParameter(returned->c_str()) : DtMomNetParameter();
  observer.observe(QORRti::DtString(service), exception, at(0), at(1), at(2), at(3), at(4),
                   returned ? result : DtMomObserver::theDfltRetVal);
}

}  // namespace

// A null manager is accepted: the evoke switch then stays off and the hooks return at once. The
// switch is read only here, so a later change of the parameter does not reach an existing
// observer.
QORHla13::DtMomObserver::DtMomObserver(DtMomMgr* mgr) : myMgr(mgr) {
  DtRIDParameters const* rid = mgr ? mgr->params() : nullptr;
  myEvokeCallbackEnabled = rid && rid->momEvokeCallbackObserverEnabled() != 0;
}

QORHla13::DtMomObserver::~DtMomObserver() { myMgr = nullptr; }

// Atomics cannot be copied, so the counts are read through the accessors and start the new
// atomics.
QORHla13::DtMomObserver::DtMomObserver(DtMomObserver const& other)
    : QORHla13::DtRtiAmbassadorObserver(other),
      myMgr(other.myMgr),
      myRegisterCount(other.objectRegisterCount()),
      myDeleteCount(other.objectDeleteCount()),
      myEvokeCallbackEnabled(other.myEvokeCallbackEnabled) {}

QORHla13::DtMomObserver& QORHla13::DtMomObserver::operator=(DtMomObserver const& other) {
  if (this == &other) return *this;
  QORHla13::DtRtiAmbassadorObserver::operator=(other);
  myMgr = other.myMgr;
  // The two counts are copied one after the other, not as one snapshot; a hook running on `other`
  // meanwhile may show in one and not in the other.
  myRegisterCount.store(other.objectRegisterCount(), std::memory_order_relaxed);
  myDeleteCount.store(other.objectDeleteCount(), std::memory_order_relaxed);
  myEvokeCallbackEnabled = other.myEvokeCallbackEnabled;
  return *this;
}

// Relaxed order suffices here and in the hooks, as the counts guard no other data. Each store is
// atomic by itself, but the pair is not.
void QORHla13::DtMomObserver::reset() {
  myRegisterCount.store(0, std::memory_order_relaxed);
  myDeleteCount.store(0, std::memory_order_relaxed);
}

std::uint64_t QORHla13::DtMomObserver::objectRegisterCount() const {
  return myRegisterCount.load(std::memory_order_relaxed);
}

std::uint64_t QORHla13::DtMomObserver::objectDeleteCount() const {
  return myDeleteCount.load(std::memory_order_relaxed);
}

void QORHla13::DtMomObserver::observe(QORRti::DtString const& name, RTI::Exception* exception,
                                      DtMomNetParameter const& a1, DtMomNetParameter const& a2,
                                      DtMomNetParameter const& a3, DtMomNetParameter const& a4,
                                      DtMomNetParameter const& a5, DtMomNetParameter const& returned) const {
  if (!myMgr) return;
  // Index 0 holds supplied argument 1. The array is local, so the texts last only for the duration
  // of the manager's call.
  std::string const supplied[5] = {a1.text(), a2.text(), a3.text(), a4.text(), a5.text()};
  myMgr->observe13(name.c_str(), exception, supplied, returned.text(), DtMomInitiatorFederate);
}

// ---- texts ----------------------------------------------------------------------------------------------------

std::string QORHla13::DtMomObserver::text(char const* value) { return value ? value : ""; }
std::string QORHla13::DtMomObserver::text(unsigned int value) { return formatted("%u", value); }
std::string QORHla13::DtMomObserver::text(int value) { return formatted("%d", value); }
// Up to 13 significant digits without trailing zeros: 2.50 becomes "2.5", and 1e20 becomes
// "1e+20".
std::string QORHla13::DtMomObserver::text(double value) { return formatted("%.13g", value); }
std::string QORHla13::DtMomObserver::text(RTI::Boolean value) { return value == RTI::RTI_TRUE ? "True" : "False"; }
std::string QORHla13::DtMomObserver::text(RTI::ResignAction value) {
  // A value outside the label table is printed as its number, such as "-1", instead of indexing
  // past the table.
  int const index = static_cast<int>(value);
  return index >= 0 && index < theNumberResignLabels ? theResignActionLabels[index] : formatted("%d", index);
}
std::string QORHla13::DtMomObserver::text(RTI::FedTime const& value) {
  int const length = value.getPrintableLength();
  // Without a positive length there is nothing to print. The upper bound rejects extreme lengths
  // before anything is allocated.
  if (length <= 0 || length >= INT_MAX - 1) return std::string();
  std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(length) + 1]());
  // `getPrintableString` is not a const member, hence the cast. The buffer is zeroed and one
  // character longer than the stated length, and the last place is set to the terminator again
  // afterwards: a length of 4 gives 5 characters with index 4 as the end.
  const_cast<RTI::FedTime&>(value).getPrintableString(buffer.get());
  buffer[static_cast<std::size_t>(length)] = '\0';
  return buffer.get();
}
std::string QORHla13::DtMomObserver::text(RTI::AttributeHandleSet const& value) { return handleList(value); }
std::string QORHla13::DtMomObserver::text(RTI::AttributeHandleValuePairSet const& value) { return handleList(value); }
std::string QORHla13::DtMomObserver::text(RTI::ParameterHandleValuePairSet const& value) { return handleList(value); }
std::string QORHla13::DtMomObserver::text(RTI::FederateHandleSet const& value) { return handleList(value); }
// Serial number first, then the sending federate: serial 12 from federate 3 gives "12,3".
std::string QORHla13::DtMomObserver::text(RTI::EventRetractionHandle_s const& value) {
  return formatted("%u,%u", static_cast<unsigned int>(value.theSerialNumber),
                   static_cast<unsigned int>(value.sendingFederate));
}
// The address as a decimal number; the object itself is not touched, so a null pointer is fine
// here.
std::string QORHla13::DtMomObserver::text(RTI::FederateAmbassador const* value) {
  return formatted("%lu", reinterpret_cast<unsigned long>(value));
}
// Takes the region's address, so a region passed by reference gets the same text as a pointer to
// it.
std::string QORHla13::DtMomObserver::text(RTI::Region const& value) {
  return formatted("%lu", reinterpret_cast<unsigned long>(&value));
}
std::string QORHla13::DtMomObserver::text(RTI::Region const* value) {
  return formatted("%lu", reinterpret_cast<unsigned long>(value));
}
// The outer pointer's own address value; neither level is followed.
std::string QORHla13::DtMomObserver::text(RTI::Region** value) {
  return formatted("%lu", reinterpret_cast<unsigned long>(value));
}
std::string QORHla13::DtMomObserver::text(unsigned int const* value) { return value ? "True" : "False"; }
std::string QORHla13::DtMomObserver::text(RTI::AttributeHandleSet const* value) { return value ? "True" : "False"; }

// ---- hooks ----------------------------------------------------------------------------------------------------

// Every hook: with service reporting on (and, for tick, the evoke-callback switch) the arguments' texts become
// supplied arguments 1 to 5 and a service's result the returned argument, except where the hook's name says
// otherwise; a thrown exception goes to the manager whether or not it was reported; after success the counts
// and the state notes of the hooks that have them.
#define DT_MOM13_IS_RET_VOID false
// The service list's `kind` is pasted onto this prefix, so it has to be VOID or RET; any other
// word would fail to compile.
#define DT_MOM13_IS_RET_RET true
// The exception adds no text, so the last text of a RET hook is its result. It is taken off and
// then dropped, put back as a supplied argument or pointed to by `returned`; `last` is declared
// outside that block because `returned` must stay valid until `reportHook` is done. For
// `subscribeObjectClassAttributesWithRegion` the fourth text is removed, so a fifth would move up
// to position 4. A hook that threw leaves before the counts and state notes.
#define DT_MOM_OBSERVER13_DEFINE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  void QORHla13::DtMomObserver::hook hookParams constness {                                                         \
    constexpr bool hasResult = DT_MOM13_IS_RET_##kind;                                                              \
    char const* const service = #hook;                                                                              \
    if (!myMgr) return;                                                                                             \
    bool const report = isTick(#hook) ? myEvokeCallbackEnabled && myMgr->needObserve()                              \
                                      : (reportsAtFailure(#hook) && exception) || myMgr->needObserve();             \
    if (report) {                                                                                                   \
      std::vector<std::string> values = textsOf hookArgs;                                                           \
      std::string const* returned = nullptr;                                                                        \
      std::string last;                                                                                             \
      if (hasResult && !values.empty()) {                                                                           \
        last = values.back();                                                                                       \
        values.pop_back();                                                                                          \
        if (isTick(#hook)) {                                                                                        \
        } else if (reportsAtFailure(#hook) && exception) {                                                          \
        } else if (resultSupplied(#hook)) {                                                                         \
          values.push_back(last);                                                                                   \
        } else {                                                                                                    \
          returned = &last;                                                                                         \
        }                                                                                                           \
      }                                                                                                             \
      if (same(#hook, "subscribeObjectClassAttributesWithRegion") && values.size() > 3)                             \
        values.erase(values.begin() + 3);                                                                           \
      reportHook(*this, service, exception, values, returned);                                                      \
    }                                                                                                               \
    if (exception) {                                                                                                \
      myMgr->processException13(*exception);                                                                        \
      return;                                                                                                       \
    }                                                                                                               \
    if (countsRegistration(#hook)) myRegisterCount.fetch_add(1, std::memory_order_relaxed);                         \
    if (countsDeletion(#hook)) myDeleteCount.fetch_add(1, std::memory_order_relaxed);                               \
    afterSuccess(myMgr, #hook);                                                                                     \
  }
// Defines one member for each service in the list. The header declares its overrides from the same
// list, so the two stay in step.
DT_RTIAMB_SERVICES_13(DT_MOM_OBSERVER13_DEFINE)
#undef DT_MOM_OBSERVER13_DEFINE

// ---- the list ---------------------------------------------------------------------------------------------------

QORHla13::DtMomObserver* DtMomAttachObserver13(DtMomMgr* mgr, bool attach) {
  // Each step tolerates a null from the one before, so a missing manager, federate manager,
  // implementor or list ends in a null answer with nothing allocated.
  DtManagerHost* federates = mgr ? mgr->federateMgr() : nullptr;
  // An implementor that is no HLA 1.3 ambassador makes the cast give null, and nothing is
  // attached.
  auto* implementor = federates ? dynamic_cast<DtAmbassadorFace13*>(federates->implementor()) : nullptr;
  QORHla13::DtRtiAmbObserverList* list = implementor ? implementor->observers13() : nullptr;
  if (!list) return nullptr;
  if (attach) {
    auto* observer = new QORHla13::DtMomObserver(mgr);
    // From here the list owns the observer; the returned pointer is for use only and must not be
    // deleted by the caller.
    list->addObserver(theMomObserverName, observer);
    return observer;
  }
  // Removal gives the observer back for deletion, so pointers kept from the attach call are
  // invalid afterwards. If removal yields null, `delete` does nothing.
  delete list->removeObserver(theMomObserverName);
  return nullptr;
}
