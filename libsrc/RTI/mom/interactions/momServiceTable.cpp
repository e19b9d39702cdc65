#include "momServiceTable.h"

#include "momInterForm.h"

#define DT_MOM_SERVICE_DEFINE(Class, Base, name) DT_MOM_TABLE_DEFINE(Class, Base, "HLAfederate.HLAservice." name)
DT_MOM_SERVICE_TABLE(DT_MOM_SERVICE_DEFINE)
#undef DT_MOM_SERVICE_DEFINE
