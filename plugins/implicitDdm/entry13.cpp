// The only entry of libautoddm13: the HLA 1.3 LRC calls it while its RTI ambassador is made, before the
// implementor and the object model exist, so that both come from the plug-in.
#include "ambassador13.h"
#include "fomClassMgr13.h"
#include "rtiPluginMgr.h"

extern "C" __attribute__((visibility("default"))) void SetPluginCreators(DtRtiPluginComponentType) {
  DtRtiAmbassadorImplementor::setCreatorFunction(&DtImplicitDdmRtiAmbassador::create);
  DtFomClassMgr::setCreatorFunction(&DtImplicitDdmFomClassMgr::create);
}
