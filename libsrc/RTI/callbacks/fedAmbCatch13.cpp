/*
 * Builds one body per entry of the DT_FEDAMB_CALLBACKS_13 list, each handing its call to the next
 * ambassador inside a try block and turning whatever comes out into a warning. The next ambassador
 * is fetched again on every call; without one the callback returns silently.
 */
#include "fedAmbCatch13.h"

#include <QOR/qzutil/qzPrint.h>

#include <cstring>

namespace QORHla13 {

namespace {

// The name a warning gives the callback; the announcement has always been reported with a blank after it.
char const* reportedName(char const* name) {
  // Compares the characters, not the pointers, as name is a literal made by the macro below. Other
  // names come back unchanged.
  return std::strcmp(name, "announceSynchronizationPoint") == 0 ? "announceSynchronizationPoint " : name;
}

}  // namespace

DtFedAmbCatch::DtFedAmbCatch(DtFederateMgr* federateMgr) : QORHla13::DtFedAmbWrapper(nullptr) {
  if (!federateMgr) QORRti::DtWarn << "FedAmb Catch instantiated with NULL federate manager\n";
}

DtFedAmbCatch::~DtFedAmbCatch() {}

// The name and reason may be null, and %s needs a real string, so null prints as empty text. The
// cast makes the serial number match %lu. Exceptions not derived from RTI::Exception reach the
// second handler, which can report only the callback.
#define DT_DEFINE_CATCH(name, params, args)                                                                   \
  void DtFedAmbCatch::name params {                                                                           \
    RTI::FederateAmbassador* next = fedAmb();                                                                 \
    if (!next) return;                                                                                        \
    try {                                                                                                     \
      next->name args;                                                                                        \
    } catch (RTI::Exception const& e) {                                                                       \
      QORRti::DtWarn("Caught %s exception with reason %s and sn %lu in %s\n", e._name ? e._name : "",         \
                     e._reason ? e._reason : "", static_cast<unsigned long>(e._serial), reportedName(#name)); \
    } catch (...) {                                                                                           \
      QORRti::DtWarn("Caught unknown exception in %s\n", reportedName(#name));                                \
    }                                                                                                         \
  }
DT_FEDAMB_CALLBACKS_13(DT_DEFINE_CATCH)
#undef DT_DEFINE_CATCH

}  // namespace QORHla13
