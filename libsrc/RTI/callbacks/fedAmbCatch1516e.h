#pragma once

#include "DtFedAmbWrapper.h"

class DtFederateMgr;

// Keeps the federate's exceptions away from the engine: passes every callback on and reports and absorbs
// whatever the rest of the chain throws, so that the code raising the callback always sees a normal return.
class DtFedAmbCatch : public DtFedAmbWrapper {
 public:
  explicit DtFedAmbCatch(DtFederateMgr* federateMgr);
  ~DtFedAmbCatch() override;

#define DT_DECLARE_CATCH(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS(DT_DECLARE_CATCH)
#undef DT_DECLARE_CATCH

 private:
  DtFederateMgr* myFederateMgr;
};
