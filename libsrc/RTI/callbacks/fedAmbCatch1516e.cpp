/*
 * Builds one body per entry of the DT_FEDAMB_CALLBACKS_1516E list, each calling the next
 * ambassador inside a try block and reporting a throw as a warning. Without a next ambassador a
 * callback returns silently.
 */
#include "fedAmbCatch1516e.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>

// A null manager brings only a warning, and the callbacks below do not depend on it.
DtFedAmbCatch::DtFedAmbCatch(DtFederateMgr* federateMgr) : myFederateMgr(federateMgr) {
  if (!myFederateMgr) QORRti::DtWarn << "FedAmbCatch instantiated with NULL federate manager\n";
}

DtFedAmbCatch::~DtFedAmbCatch() {}

// Overloads share one #name, so a warning does not tell which reflectAttributeValues threw. The
// text of e.what() is converted in a temporary that lasts until DtWarn returns.
#define DT_DEFINE_CATCH(name, params, args)                                                             \
  void DtFedAmbCatch::name params {                                                                     \
    rti1516e::FederateAmbassador* next = nextAmb();                                                     \
    if (!next) return;                                                                                  \
    try {                                                                                               \
      next->name args;                                                                                  \
    } catch (rti1516e::Exception const& e) {                                                            \
      QORRti::DtWarn("Caught exception what(%s) in %s\n", QORRti::DtToString(e.what()).c_str(), #name); \
    } catch (...) {                                                                                     \
      QORRti::DtWarn("Caught unknown exception in %s\n", #name);                                        \
    }                                                                                                   \
  }
DT_FEDAMB_CALLBACKS_1516E(DT_DEFINE_CATCH)
#undef DT_DEFINE_CATCH
