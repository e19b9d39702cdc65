// The regions a reflected update reports as sent with: the realizations of the sender's publication set (in HLA
// 1.3 its bounding region).
#include <QOR/rtisupport/RIDparams.h>

#include "fomClassMgr.h"
#if defined(QOR_LRC_13)
#include "conveyedRegion13.h"
#endif
#include "lrcGeneration.h"
#include "handleHelper.h"
#include "distributedRegion.h"
#include "objDdmMgr.h"
#include "remRegSet.h"

void DtObjectDataDistMgr::calculateRegionSet(std::uint64_t regionSet, QORApi::RegionHandleSet& regions) {
  regions.clear();
#if defined(QOR_LRC_13)
  // HLA 1.3: the RID switch decides, and the federate reads the bounding region of the sender's set from the
  // attribute set it receives; region-set handle 0 is the default publication.
  DtConveyedRegion13<QORApi::AttributeHandleValueMap>::leave(nullptr);
  if (!params() || params()->conveyRegionDesignatorSwitch() == 0) return;
  DtRemoteRegionSet const* from = regionSet != 0 ? getRemotePubRegionSet(regionSet) : defaultRemotePubRegionSet();
  if (from && from->boundingRegion()) DtConveyedRegion13<QORApi::AttributeHandleValueMap>::leave(from->boundingRegion());
  return;
#endif
  if (!fom() || !fom()->conveyRegionDesignatorSets() || regionSet == 0) return;
  DtRemoteRegionSet const* remote = getRemotePubRegionSet(regionSet);
  if (!remote) return;
  // The default region is never reported: the federate can not ask anything of it, and an update sent without
  // regions has no sent regions in the standard's supplemental information.
  for (auto const& entry : remote->regionList().map())
    if (entry.first != 0) regions.insert(QORApi::makeRegionHandle(entry.first));
}
