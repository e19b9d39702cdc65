#pragma once

#include "DtFedAmbWrapper13.h"

class DtFederateMgr;

namespace QORHla13 {

// Keeps the federate's exceptions away from the engine (HLA 1.3 callbacks): passes every callback on and
// reports and absorbs whatever the rest of the chain throws, so that the code raising the callback always sees a
// normal return.
class DtFedAmbCatch : public QORHla13::DtFedAmbWrapper {
 public:
  // The federate manager is only checked, not kept.
  explicit DtFedAmbCatch(DtFederateMgr* federateMgr);
  ~DtFedAmbCatch() override;

#define DT_DECLARE_CATCH(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_DECLARE_CATCH)
#undef DT_DECLARE_CATCH
};

}  // namespace QORHla13
