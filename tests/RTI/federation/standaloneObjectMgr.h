#pragma once

// One federate's real object manager over a real object model, without a dorazad or any other federate: for the
// tests that hand it messages and watch what it prints and sends. Serves the test program of every generation
// (the engine's API is that generation's).
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "objectMgr.h"
#include "parsedFomCache.h"
#include "tempDir.h"

namespace QorTest {

// Best effort to a discard port on loopback, time management and regions off.
inline std::unique_ptr<DtRIDParameters> standaloneObjectRid(TempDir const& dir) {
  std::string const file = dir.file("alone.rid", "(setqb RTI_strictFomChecking 0)\n(setqb RTI_notifyLevel 1)\n");
  auto rid = std::make_unique<DtRIDParameters>(QORRti::DtFilename(file.c_str()));
  rid->setUseDorAzad(false);
  rid->setDestAddrString(QORRti::DtString("127.0.0.1"));
  rid->setUdpPort(9);
  rid->setEnablePacketBundling(false);
  rid->setDataDistMgmt(0);
  rid->setTimeMgmt(0);
  return rid;
}

// Counts what the object manager sends, and drops it.
class CountedSends : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  int sent = 0;

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    ++sent;
    delete m;
    return 1;
  }
};

class ModelFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return model; }
  DtFomClassMgr* model = nullptr;
};

// The object model of the file, a connection manager of the kind given (federate handle 1, the federate
// ambassador given) and the object manager joined over both, on the settings as the test adjusts them. valid()
// says whether all of it was made.
template <class Connection = CountedSends, class Federate = QORApi::NullFederateAmbassador>
struct StandaloneObjectMgr {
  StandaloneObjectMgr(TempDir const& dir, std::string const& file, char const* federation,
                      std::function<void(DtRIDParameters&)> const& adjust = nullptr)
      : rid(standaloneObjectRid(dir)), cache(rid.get()) {
    if (adjust) adjust(*rid);
    cache.readFedFile(file.c_str(), federation);
    if (!cache.fom()) return;
    connection = new Connection(rid.get());
    manager.reset(connection);
    if (manager->init(rid.get()) != 0) return;
    manager->setFederateHandle(1);
    manager->setFederateAmbassador(&federate);
    federateMgr.manager = manager.get();
    federateMgr.model = cache.fom();
    objects = std::make_unique<DtObjectMgr>(&federateMgr);
    objects->postJoinInit();
  }
  bool valid() const { return objects != nullptr; }
  DtFomClassMgr& fom() { return *cache.fom(); }

  std::unique_ptr<DtRIDParameters> rid;
  DtParsedFomCache cache;
  Connection* connection = nullptr;
  std::unique_ptr<DtConnectionMgr> manager;
  Federate federate;
  ModelFederateMgr federateMgr;
  std::unique_ptr<DtObjectMgr> objects;
};

}  // namespace QorTest
