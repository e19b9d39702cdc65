// The only entry of libautoddm2000: the LRC calls it while its RTI ambassador is made, before the implementor
// and the object model exist, so that both come from the plug-in.
#include "ambassador1516.h"
#include "fomClassMgr1516.h"
#include "rtiPluginMgr.h"

extern "C" __attribute__((visibility("default"))) void SetPluginCreators1516(DtRtiPluginComponentType) {
  DtRtiAmbassadorImplementor::setCreatorFunction(&DtImplicitDdmRtiAmbassador::create);
  DtFomClassMgr::setCreatorFunction(&DtImplicitDdmFomClassMgr::create);
}
