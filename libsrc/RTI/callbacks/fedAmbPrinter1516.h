#pragma once

#include "DtFedAmbWrapper.h"

class DtCallbackOwner;
class DtFomClassMgr;
class DtObjectMgr;

// Writes one verbose line for every callback that passes, with a dump of its values above notify level 2, then
// passes it on unchanged. The federate manager puts it in the chain when the notify level is above 2.
class DtFedAmbPrinter : public DtFedAmbWrapper {
 public:
  explicit DtFedAmbPrinter(DtCallbackOwner* federateMgr);
  ~DtFedAmbPrinter() override;

#define DT_DECLARE_PRINTED(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_1516(DT_DECLARE_PRINTED)
#undef DT_DECLARE_PRINTED

  virtual DtFomClassMgr* fom();
  virtual DtObjectMgr* objMgr();

 private:
  DtCallbackOwner* myFederateMgr;
};
