// The interaction DDM manager under any sequence of region, realization and kind-30 region-set messages from
// other federates mixed with this federate's region services and subscriptions, and the reading of its save
// packets from any bytes. Whatever arrives, no set outlives the realizations it names and no count is
// believed beyond the bytes that carry it.
//   first byte even: steps, each one byte picking the operation and the following bytes its arguments;
//   first byte odd: the rest is one region-set save packet.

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
#include "handleHelper.h"
#include "interDdmMgr1516e.h"
#include "pHandValSet.h"
#include "rtiMsgs.h"
#include "silentConnectionMgr.h"

namespace {

using qorfuzz::regionHandleOf;

// The managers take this object in their constructors and it hands out pointers to them, so the
// fields start null and are filled in as each manager is built.
class Federate : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return theFom; }
  DtInteractionMgr* interMgr() const override { return inter; }
  DtDataDistMgr* ddmMgr() const override { return ddm; }
  DtFomClassMgr* theFom = nullptr;
  DtInteractionMgr* inter = nullptr;
  DtDataDistMgr* ddm = nullptr;
};

void step(qorfuzz::FuzzInput& in, DtDistributedDataDistMgr& ddm, DtInterDataDistMgr1516e& inter,
          std::vector<unsigned long>& local) {
  // With no region of its own the step falls back to a handle from the shared range, such as
  // 200003 for choices 2 and 3, so the services also meet handles this federate may not have
  // created.
  auto pick = [&]() {
    return local.empty() ? regionHandleOf(in) : local[in.choose(static_cast<unsigned>(local.size()))];
  };
  // Values 0 to 8 have their own case and 9 falls to the default. Input that runs out inside a
  // step reads as zeros.
  switch (in.choose(10)) {
    case 0: {
      DtNotifyRegMsg m;
      // Sender and region are drawn independently, so federate 1 may announce region 200003.
      // Sender 3 is the handle this federate itself runs under.
      m.setFederateHandle(in.choose(6));
      m.setRegionHandle(regionHandleOf(in));
      m.setSpaceHandle(1);
      // The two bytes are not ordered, so the second may be the smaller one, as in 200 and 10.
      m.setExtents({DtMsgExtent{{in.choose(3), in.byte(), in.byte()}}});
      ddm.processNotifyRegion(m);
      break;
    }
    case 1: {
      DtRegionRealizationMsg m;
      m.setFederateHandle(in.choose(6));
      m.setRegionRealizationHandle(regionHandleOf(in));
      m.setRegionHandle(regionHandleOf(in));
      ddm.processRegionRealization(m);
      break;
    }
    case 2: {
      DtDeleteRegMsg m;
      m.setFederateHandle(in.choose(6));
      m.setRegionHandle(regionHandleOf(in));
      ddm.processDeleteRegion(m);
      break;
    }
    case 3: {
      DtResignMsg m;
      m.setFederateHandle(in.choose(6));
      ddm.processResign(m);
      inter.processResign(m);
      break;
    }
    case 4: {
      DtInterRegSetMsg m;
      m.setFederateHandle(in.choose(6));
      m.setRegionSetType(in.choose(3));
      m.setRegionSetHandle(regionHandleOf(in));
      m.setClassHandle(in.choose(5));
      m.setAddress(QORRti::DtInetAddr(in.flag() ? "224.0.1.7" : "224.0.1.8"));
      unsigned const n = in.choose(4);
      m.reserveRegionSlots(n);
      // Zero stands in for some handles, and the added 50 leaves the range regionHandleOf()
      // covers: 100002 becomes 100052, which no region message here can announce.
      for (unsigned i = 0; i < n; ++i) m.addRegion(in.flag() ? 0 : regionHandleOf(in) + 50 * in.choose(2));
      // Overwrites the count after the slots are filled, so a message with at most three regions
      // may claim up to 255.
      if (in.flag()) m.setNumberRegions(in.byte());
      DtInterDataDistMgr::processRegionSet(m, &inter);
      break;
    }
    case 5: {
      unsigned long const r = ddm.createRegion({in.choose(3)});
      // The lower bound is at most 255 and the upper at least 256, so the range is never empty or
      // reversed.
      ddm.setRangeBounds(r, 0, 1, in.byte(), 256 + in.byte());
      ddm.notifyAboutRegionModification(r);
      // Reached only if none of the calls above threw, so local holds just regions that were fully
      // set up.
      local.push_back(r);
      break;
    }
    case 6:
      if (!local.empty()) {
        unsigned long const r = pick();
        ddm.setRangeBounds(r, 0, 1, in.byte(), 256 + in.byte());
        ddm.notifyAboutRegionModification(r);
      }
      break;
    case 7:
      // Five class choices against three declared classes, so unknown classes are tried as well.
      if (in.flag())
        inter.subscribeInteractionClassWithRegions(in.choose(5), {rti1516e::makeRegionHandle(pick())}, in.flag());
      else
        inter.unsubscribeInteractionClassWithRegions(in.choose(5), {rti1516e::makeRegionHandle(pick())});
      break;
    case 8: {
      DtPhvps::Map map;
      DtPhvps values(&map);
      inter.send(in.choose(5), values, {rti1516e::makeRegionHandle(pick())}, nullptr, rti1516e::VariableLengthData(),
                 true);
      break;
    }
    default:
      if (!local.empty()) {
        std::size_t const i = in.choose(static_cast<unsigned>(local.size()));
        // Deleted before it is erased: if deleteRegion() throws, the handle stays in local and can
        // be picked again.
        ddm.deleteRegion(local[i]);
        local.erase(local.begin() + static_cast<long>(i));
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  static qorfuzz::QuietStreams quiet;
  qorfuzz::FuzzInput in(data, size);
  if (in.empty()) return 0;
  if (in.byte() % 2 == 1) {
    std::vector<std::uint8_t> const packet = in.rest();
    DtSavedInterRegionSet saved;
    // The result is not looked at; this path only exercises the parsing of arbitrary bytes.
    DtInterDataDistMgr::readRegionSetPacket(packet.data(), packet.size(), saved);
    return 0;
  }
  // The model and managers are built anew for each input, so an input replays the same without
  // those run before it.
  DtFomClassMgr fom;
  fom.addDimension("x", 1000, 0, 10, false, "");
  fom.addDimension("y", 1000, 0, 10, false, "");
  fom.addObjClass("HLAobjectRoot", nullptr);
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInterClass("HLAinteractionRoot.A", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInterClass("HLAinteractionRoot.A.B", "HLAinteractionRoot.A", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInteractionDimension("HLAinteractionRoot.A", "x");
  fom.addInteractionDimension("HLAinteractionRoot.A.B", "x");
  SilentConnectionMgr connection{nullptr, nullptr, 3};
  Federate federate;
  federate.manager = &connection;
  federate.theFom = &fom;
  auto ddm = std::make_unique<DtDistributedDataDistMgr>(&federate);
  federate.ddm = ddm.get();
  auto inter = std::make_unique<DtInterDataDistMgr1516e>(&federate);
  federate.inter = inter.get();
  std::vector<unsigned long> local;
  // runSteps() swallows only rti1516e::Exception; another exception type escapes and ends the run.
  qorfuzz::runSteps(in, [&] { step(in, *ddm, *inter, local); });
  // The interaction manager goes first, while the DDM manager is still alive and reachable through
  // federate.
  inter.reset();
  // The DDM manager is destroyed on return, after this, so interMgr() gives it null and not a
  // dangling pointer.
  federate.inter = nullptr;
  return 0;
}
