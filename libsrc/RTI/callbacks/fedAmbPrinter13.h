#pragma once

#include "DtFedAmbWrapper13.h"

class DtCallbackOwner;
class DtFomClassMgr;
class DtObjectMgr;

namespace QORHla13 {

// Writes one verbose line for every HLA 1.3 callback that passes, with object, class, interaction and attribute
// names looked up, and above notify level 2 a dump of the set it carries; then passes it on unchanged. The
// federate manager puts it in the chain when the notify level is above 2 at set-up.
class DtFedAmbPrinter : public QORHla13::DtFedAmbWrapper {
 public:
  explicit DtFedAmbPrinter(DtCallbackOwner* federateMgr);
  ~DtFedAmbPrinter() override;

#define DT_DECLARE_PRINTED(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_DECLARE_PRINTED)
#undef DT_DECLARE_PRINTED

  virtual DtFomClassMgr* fom();
  virtual DtObjectMgr* objMgr();

 private:
  DtCallbackOwner* myFederateMgr;
};

}  // namespace QORHla13
