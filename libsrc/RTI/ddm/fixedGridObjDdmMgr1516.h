#pragma once

#include "fixedGridObjDdmMgr.h"

// The object manager a 1516-2000 federate gets with the fixed grid: the 1516 region services, its regions found
// by the API handle form of the grid manager's lookup.
class DtFixedGridObjectDataDistMgr1516 : public DtFixedGridObjectDataDistMgr1516e {
 public:
  static DtObjectMgr* create(DtManagerHost* manager);
  explicit DtFixedGridObjectDataDistMgr1516(DtManagerHost* manager) : DtFixedGridObjectDataDistMgr1516e(manager) {}
};
