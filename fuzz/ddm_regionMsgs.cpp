// The distributed DDM manager's region registry under any sequence of region messages from other federates
// (region notifications, realizations, deletions, resignations) mixed with this federate's own region
// services. Whatever arrives, the tables must stay consistent: no realization outlives its region, no query
// reads freed memory.
//   each step: one byte picks the operation, the following bytes its arguments.

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "../RTI/federation/fakeFederateMgr.h"
#include "common/quietStreams.h"
#include "ddmSteps.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "fuzzInput.h"
#include "rtiMsgs.h"
#include "silentConnectionMgr.h"

namespace {

using qorfuzz::regionHandleOf;

// Hands the region manager a FOM that the test picks, through the one accessor overridden here.
// The pointer is not owned and stays null until the entry function sets it.
class FomFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return theFom; }
  DtFomClassMgr* theFom = nullptr;
};

// Runs one operation chosen by the input. Region handles created here collect in local, which the
// caller keeps across steps, so a later step can reach a region made by an earlier one.
void step(qorfuzz::FuzzInput& in, DtDistributedDataDistMgr& ddm, std::vector<unsigned long>& local) {
  switch (in.choose(9)) {
    case 0: {
      DtNotifyRegMsg m;
      m.setFederateHandle(in.choose(6));
      m.setRegionHandle(regionHandleOf(in));
      m.setSpaceHandle(in.choose(3));
      // All extents of one message get the same number of ranges, but dimension handles may repeat
      // within an extent and the two bounds are independent, so a lower bound can exceed its upper
      // one.
      std::vector<DtMsgExtent> extents(in.choose(4));
      unsigned int const dims = in.choose(4);
      for (DtMsgExtent& e : extents)
        for (unsigned int d = 0; d < dims; ++d) e.push_back({in.choose(5), in.u32(), in.u32()});
      m.setExtents(extents);
      ddm.processNotifyRegion(m);
      break;
    }
    case 1: {
      DtRegionRealizationMsg m;
      m.setFederateHandle(in.choose(6));
      m.setRegionRealizationHandle(regionHandleOf(in));
      // Drawn separately from the realization handle, so a realization may name a region that was
      // never announced, or carry its region's own handle.
      m.setRegionHandle(regionHandleOf(in));
      std::set<unsigned long> dims;
      // Equal draws collapse in the set: two draws of 4 leave one dimension, and zero draws leave
      // none.
      for (unsigned int i = in.choose(3); i > 0; --i) dims.insert(in.choose(5));
      m.setDimensionHandles(dims);
      ddm.processRegionRealization(m);
      break;
    }
    case 2: {
      DtDeleteRegMsg m;
      // The sender is drawn independently of the region, so a deletion can come from a federate
      // that did not announce it.
      m.setFederateHandle(in.choose(6));
      m.setRegionHandle(regionHandleOf(in));
      ddm.processDeleteRegion(m);
      break;
    }
    case 3: {
      DtResignMsg m;
      m.setFederateHandle(in.choose(6));
      ddm.processResign(m);
      break;
    }
    case 4:
      local.push_back(ddm.createRegion({in.choose(3), in.choose(3)}));
      break;
    case 5:
      // The empty check comes first because there is no index to choose in an empty list.
      if (!local.empty()) {
        unsigned long const r = local[in.choose(static_cast<unsigned int>(local.size()))];
        ddm.setRangeBounds(r, in.choose(2), in.choose(3), in.byte(), in.byte());
      }
      break;
    case 6:
      if (!local.empty()) ddm.notifyAboutRegionModification(local[in.choose(static_cast<unsigned int>(local.size()))]);
      break;
    case 7:
      if (!local.empty()) {
        unsigned long const r = local[in.choose(static_cast<unsigned int>(local.size()))];
        // A deleted handle stays in local, so later steps can modify, notify about or delete a
        // region that is already gone.
        if (in.flag())
          ddm.deleteRegion(r);
        else
          ddm.getRegionRealization(ddm.localDistributedRegion(r), nullptr);
      }
      break;
    default: {
      unsigned long const h = regionHandleOf(in);
      std::set<rti1516e::DimensionHandle> dims;
      ddm.getDimensionHandleSet(h, dims);
      ddm.getRangeBounds(h, in.choose(2), in.choose(3));
      // No message is processed between the two lookups, so both pointers belong to the same table
      // state. Both draws may give the same handle.
      if (DtRegionRealization* a = ddm.remoteRegionRealization(h))
        if (DtRegionRealization* b = ddm.remoteRegionRealization(regionHandleOf(in))) (void)a->intersect(*b);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  static qorfuzz::QuietStreams quiet;
  qorfuzz::FuzzInput in(data, size);
  // Declaration order matters: destruction runs in reverse, so ddm goes before the federate it
  // points to, and that before the connection and the FOM.
  DtFomClassMgr fom;
  fom.addDimension("x", 1000, 0, 10, false, "");
  fom.addDimension("y", 0, 0, 0, false, "");
  SilentConnectionMgr connection{nullptr, nullptr, 3};
  FomFederateMgr federate;
  // Both pointers are set before ddm is constructed with this federate.
  federate.manager = &connection;
  federate.theFom = &fom;
  DtDistributedDataDistMgr ddm(&federate);
  std::vector<unsigned long> local;
  qorfuzz::runSteps(in, [&] { step(in, ddm, local); });
  return 0;
}
