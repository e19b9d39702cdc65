/*
 * Builds one body per entry of the DT_FEDAMB_CALLBACKS_1516 list, each calling the next ambassador
 * inside a try block and reporting a throw as a warning. The name in the warning comes from
 * overload resolution on the callback's own argument types. Without a next ambassador a callback
 * returns silently.
 */
#include "fedAmbCatch1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>

namespace {

// The name a warning gives the callback: the bare name for every overload, except that the reflection with time
// and retraction handle but no region set has always been reported with a blank after it.
template <typename... A>
char const* reportedName(char const* name, A const&...) {
  return name;
}
// For exactly these eight argument types the compiler prefers this plain function to the equally
// good template above. The overload with a region set passes a ninth argument and so gets the bare
// name. If a type here stops matching, the template takes over without a compile error.
char const* reportedName(char const*, rti1516::ObjectInstanceHandle const&, rti1516::AttributeHandleValueMap const&,
                         rti1516::VariableLengthData const&, rti1516::OrderType const&,
                         rti1516::TransportationType const&, rti1516::LogicalTime const&, rti1516::OrderType const&,
                         rti1516::MessageRetractionHandle const&) {
  return "reflectAttributeValues ";
}

}  // namespace

DtFedAmbCatch::DtFedAmbCatch(DtFederateMgr* federateMgr) {
  if (!federateMgr) QORRti::DtWarn << "FedAmb Printer instantiated with NULL federate manager\n";
}

DtFedAmbCatch::~DtFedAmbCatch() {}

// The args text carries its own parentheses, so it cannot be joined to #name in one call. The
// lambda is called with args and puts the name in front; for an empty list the pack is empty.
#define DT_DEFINE_CATCH(name, params, args)                                                               \
  void DtFedAmbCatch::name params {                                                                       \
    rti1516::FederateAmbassador* next = fedAmb();                                                         \
    if (!next) return;                                                                                    \
    try {                                                                                                 \
      next->name args;                                                                                    \
    } catch (rti1516::Exception const& e) {                                                               \
      char const* shown = [](auto const&... a) { return reportedName(#name, a...); } args;                \
      QORRti::DtWarn("Caught exception what(%s) in %s\n", QORRti::DtToString(e.what()).c_str(), shown);   \
    } catch (...) {                                                                                       \
      char const* shown = [](auto const&... a) { return reportedName(#name, a...); } args;                \
      QORRti::DtWarn("Caught unknown exception in %s\n", shown);                                          \
    }                                                                                                     \
  }
DT_FEDAMB_CALLBACKS_1516(DT_DEFINE_CATCH)
#undef DT_DEFINE_CATCH
