// Restoring a federate's managers from a save file of any bytes: the FOM's class records, the interaction,
// object and time managers and the distributed DDM manager each read the file as they would at a federation
// restore, and a manager that takes it is saved again (which must succeed and read back the same).
//   byte 0: which manager reads the file (0 the FOM, 1 interactions, 2 objects, 3 time, 4 DDM, 5 all in the
//   federate manager's order, 6 all with the object manager of the distributed DDM and its region sets, 7 the
//   interaction manager of the distributed DDM and its region sets, after the DDM manager); the rest is the file.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64TimeFactory.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "interDdmMgr.h"
#include "interactionMgr.h"
#include "memoryFile.h"
#include "objDdmMgr.h"
#include "objectMgr.h"
#include "parsedFomCache.h"
#include "quietStreams.h"
#include "rtiSaveFile.h"
#include "silentConnectionMgr.h"
#include "simpleFedMgr.h"
#include "timeMgr.h"

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "   (class Vehicle (attribute speed best_effort receive) (attribute position reliable timestamp)\n"
    "     (class Car (attribute doors reliable receive)))))\n"
    " (interactions (class InteractionRoot reliable timestamp\n"
    "   (class Signal reliable receive (parameter code)\n"
    "     (class Alarm reliable receive (parameter level))))))\n";

// The model is read once; every federate gets its own copy.
DtFomClassMgr const& theModel(DtRIDParameters* params) {
  static std::unique_ptr<DtFomClassMgr> model = [params] {
    std::vector<char> text(theFed, theFed + sizeof theFed);
    std::unique_ptr<FILE, int (*)(FILE*)> file(fmemopen(text.data(), sizeof theFed - 1, "r"), std::fclose);
    DtParsedFomCache cache(params);
    cache.readFedFilePtr(file.get(), "fuzz.fed", "");
    std::unique_ptr<DtFomClassMgr> fom = cache.takeFom();
    fom->addDimension("x", 100, 0, 10, false, "");
    return fom;
  }();
  return *model;
}

class FuzzFederateMgr : public DtSimpleFederateMgr {
 public:
  FuzzFederateMgr(DtRIDParameters* params, DtConnectionMgr* connection)
      : DtSimpleFederateMgr(params, nullptr, connection, nullptr) {
    myFom.reset(theModel(params).clone());
  }
  DtObjectMgr* objMgr() const override { return objects; }
  DtInteractionMgr* interMgr() const override { return interactions; }
  DtTimeMgr* timeMgr() const override { return time; }
  DtDataDistMgr* ddmMgr() const override { return ddm; }
  DtObjectMgr* objects = nullptr;
  DtDataDistMgr* ddm = nullptr;
  DtInteractionMgr* interactions = nullptr;
  DtTimeMgr* time = nullptr;
};

struct Federate {
  // With regions, the object manager is the distributed DDM's, with its default region sets; with interaction
  // regions the interaction manager is.
  explicit Federate(bool withRegions, bool withInteractionRegions = false) {
    params->setUseDorAzad(false);
    params->setNotifyLevel(1);
    connection->setFederateHandle(1);
    connection->addLogicalTimeFactory(0, &factory);
    if (withRegions)
      objects = std::make_unique<DtObjectDataDistMgr>(federateMgr.get());
    else
      objects = std::make_unique<DtObjectMgr>(federateMgr.get());
    if (withInteractionRegions)
      interactions = std::make_unique<DtInterDataDistMgr>(federateMgr.get());
    else
      interactions = std::make_unique<DtInteractionMgr>(federateMgr.get());
    federateMgr->objects = objects.get();
    federateMgr->interactions = interactions.get();
    time = std::make_unique<DtTimeMgr>(federateMgr.get());
    federateMgr->time = time.get();
    ddm = std::make_unique<DtDistributedDataDistMgr>(federateMgr.get());
    if (withRegions || withInteractionRegions) federateMgr->ddm = ddm.get();
    if (withRegions) {
      static_cast<DtObjectDataDistMgr*>(objects.get())->resetDdm();
    }
  }
  ~Federate() {
    // The region sets name the DDM manager's realizations: they go first.
    federateMgr->objects = nullptr;
    objects.reset();
    federateMgr->interactions = nullptr;
    interactions.reset();
    federateMgr->ddm = nullptr;
    ddm.reset();
    time.reset();
  }
  DtFomClassMgr& fom() { return *federateMgr->fom(); }

  std::unique_ptr<DtRIDParameters> params = std::make_unique<DtRIDParameters>();
  DtLogicalTimeFactory factory{std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time"};
  rti1516e::NullFederateAmbassador callbacks;
  std::unique_ptr<SilentConnectionMgr> connection = std::make_unique<SilentConnectionMgr>(params.get(), &callbacks);
  std::unique_ptr<FuzzFederateMgr> federateMgr = std::make_unique<FuzzFederateMgr>(params.get(), connection.get());
  std::unique_ptr<DtObjectMgr> objects;
  std::unique_ptr<DtInteractionMgr> interactions;
  std::unique_ptr<DtTimeMgr> time;
  std::unique_ptr<DtDistributedDataDistMgr> ddm;
};

using Step = bool (*)(Federate&, DtRtiSaveFile&);
bool restoreFom(Federate& f, DtRtiSaveFile& file) { return f.fom().restore(file); }
bool restoreInteractions(Federate& f, DtRtiSaveFile& file) { return f.interactions->restore(file); }
bool restoreObjects(Federate& f, DtRtiSaveFile& file) { return f.objects->restore(file); }
bool restoreTime(Federate& f, DtRtiSaveFile& file) { return f.time->restore(file); }
bool restoreDdm(Federate& f, DtRtiSaveFile& file) { return f.ddm->restore(file); }
bool restoreAll(Federate& f, DtRtiSaveFile& file) {
  return restoreFom(f, file) && restoreTime(f, file) && restoreDdm(f, file) && restoreInteractions(f, file) &&
         restoreObjects(f, file);
}
bool restoreAllWithRegions(Federate& f, DtRtiSaveFile& file) {
  f.objects->prepareToRestore();
  return restoreAll(f, file);
}
bool restoreInteractionRegions(Federate& f, DtRtiSaveFile& file) {
  f.interactions->prepareToRestore();
  return restoreDdm(f, file) && restoreInteractions(f, file);
}
bool saveFom(Federate& f, DtRtiSaveFile& file) { return f.fom().save(file); }
bool saveInteractions(Federate& f, DtRtiSaveFile& file) { return f.interactions->save(file); }
bool saveObjects(Federate& f, DtRtiSaveFile& file) { return f.objects->save(file); }
bool saveTime(Federate& f, DtRtiSaveFile& file) { return f.time->save(file); }
bool saveDdm(Federate& f, DtRtiSaveFile& file) { return f.ddm->save(file); }
bool saveAll(Federate& f, DtRtiSaveFile& file) {
  return saveFom(f, file) && saveTime(f, file) && saveDdm(f, file) && saveInteractions(f, file) && saveObjects(f, file);
}
bool saveInteractionRegions(Federate& f, DtRtiSaveFile& file) { return saveDdm(f, file) && saveInteractions(f, file); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  if (size < 1) return 0;
  QORRti::DtNotifyLevel = 1;
  Step const restores[] = {restoreFom, restoreInteractions, restoreObjects,        restoreTime,
                           restoreDdm, restoreAll,          restoreAllWithRegions, restoreInteractionRegions};
  Step const saves[] = {saveFom, saveInteractions, saveObjects, saveTime,
                        saveDdm, saveAll,          saveAll,     saveInteractionRegions};
  unsigned const which = data[0] % 8;
  bool const withRegions = which == 6, withInteractionRegions = which == 7;
  Federate federate(withRegions, withInteractionRegions);
  qorfuzz::MemoryFile input(std::vector<std::uint8_t>(data + 1, data + size));
  if (input.path().empty()) return 0;
  bool restored = false;
  try {
    DtRtiSaveFile file(input.path().c_str(), true);
    restored = restores[which](federate, file);
  } catch (rti1516e::Exception const&) {
    __builtin_trap();  // a damaged file is refused with false, never with an exception
  }
  if (!restored) return 0;
  // What was taken must save and read back as itself.
  qorfuzz::MemoryFile first(std::vector<std::uint8_t>{});
  {
    DtRtiSaveFile out(first.path().c_str(), false);
    if (!saves[which](federate, out)) __builtin_trap();
  }
  Federate again(withRegions, withInteractionRegions);
  {
    DtRtiSaveFile in(first.path().c_str(), true);
    if (!restores[which](again, in)) __builtin_trap();
  }
  qorfuzz::MemoryFile second(std::vector<std::uint8_t>{});
  {
    DtRtiSaveFile out(second.path().c_str(), false);
    if (!saves[which](again, out)) __builtin_trap();
  }
  if (first.bytes() != second.bytes()) __builtin_trap();
  return 0;
}
