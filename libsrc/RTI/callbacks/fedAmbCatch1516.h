#pragma once

#include "DtFedAmbWrapper.h"

class DtFederateMgr;

// Keeps the federate's exceptions away from the engine: passes every callback on and reports and absorbs
// whatever the rest of the chain throws, so that the code raising the callback always sees a normal return. The
// federate manager is only checked: the catcher keeps no state of its own.
class DtFedAmbCatch : public DtFedAmbWrapper {
 public:
  explicit DtFedAmbCatch(DtFederateMgr* federateMgr);
  ~DtFedAmbCatch() override;

#define DT_DECLARE_CATCH(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_1516(DT_DECLARE_CATCH)
#undef DT_DECLARE_CATCH
};
