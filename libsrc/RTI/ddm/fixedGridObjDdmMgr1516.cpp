/*
 * Builds the 1516 object manager for a manager host; the caller receives it as a base pointer.
 */
#include "fixedGridObjDdmMgr1516.h"

DtObjectMgr* DtFixedGridObjectDataDistMgr1516::create(DtManagerHost* manager) {
  return new DtFixedGridObjectDataDistMgr1516(manager);
}
