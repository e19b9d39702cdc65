// The regions a reflected update reports as sent with: the realizations of the sender's publication set.
#include "fomClassMgr.h"
#include "lrcGeneration.h"
#include "handleHelper.h"
#include "objDdmMgr.h"
#include "remRegSet.h"

void DtObjectDataDistMgr::calculateRegionSet(std::uint64_t regionSet, QORApi::RegionHandleSet& regions) {
  regions.clear();
  if (!fom() || !fom()->conveyRegionDesignatorSets() || regionSet == 0) return;
  DtRemoteRegionSet const* remote = getRemotePubRegionSet(regionSet);
  if (!remote) return;
  // The default region is never reported: the federate can not ask anything of it.
  for (auto const& entry : remote->regionList().map())
    if (entry.first != 0) regions.insert(QORApi::makeRegionHandle(entry.first));
}
