#pragma once

// What the DDM manager tests wire alike: the object model of one of the tests' modules, a connection manager in
// a federate's place, a federate with the distributed DDM and the object DDM manager, and another federate's
// region and region set messages as they arrive.
#include <RTI/FederateAmbassador.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "distributedDdmMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "objDdmMgr1516e.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace ddmtest {

// The standard MIM merged with the module of the tests' data; the merge's warnings stay off the output.
inline std::unique_ptr<DtParsedFomCache> mergedModel(DtRIDParameters* rid, char const* module) {
  auto cache = std::make_unique<DtParsedFomCache>(rid);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache->mergeFomModules({"HLAstandardMIM.xml", QORRti::DtString(omtest::ownData(module).c_str())},
                         "HLAstandardMIM.xml");
  return cache;
}

// A started connection manager of federate `handle` that calls the ambassador back, handed with the RID and the
// model to the federate manager; null (and a failure) when it does not start.
template <class Connection>
std::unique_ptr<Connection> connectionOf(DtRIDParameters* rid, unsigned long handle,
                                         rti1516e::FederateAmbassador* ambassador, DtFomClassMgr* model,
                                         WiredFederateMgr& federate) {
  auto connection = std::make_unique<Connection>(rid);
  if (connection->init(rid) != 0) {
    ADD_FAILURE() << "the connection manager did not start";
    return nullptr;
  }
  connection->setFederateHandle(handle);
  connection->setFederateAmbassador(ambassador);
  federate.manager = connection.get();
  federate.model = model;
  federate.setParams(rid);
  return connection;
}

// Federate `from`'s region r with its extents and its realization r, as they arrive.
inline void receiveRegion(DtConnectionMgr& connection, unsigned long from, unsigned long r,
                          std::vector<DtMsgExtent> const& extents) {
  DtNotifyRegMsg notify;
  notify.setFederateHandle(from);
  notify.setRegionHandle(r);
  notify.setSpaceHandle(1);
  notify.setExtents(extents);
  connection.processMsg(notify);
  DtRegionRealizationMsg realize;
  realize.setFederateHandle(from);
  realize.setRegionRealizationHandle(r);
  realize.setRegionHandle(r);
  connection.processMsg(realize);
}

// Fills an object or interaction region set message of federate `from`: its type (0 publication, 1 subscription),
// handle, channel and regions.
template <class Message>
void fillRegionSet(Message& message, unsigned long from, unsigned type, std::uint64_t set,
                   QORRti::DtInetAddr const& channel, std::vector<unsigned long> const& regions) {
  message.setFederateHandle(from);
  message.setRegionSetType(type);
  message.setRegionSetHandle(set);
  message.setAddress(channel);
  message.reserveRegionSlots(regions.size());
  for (unsigned long r : regions) message.addRegion(r);
}

// A federate with the distributed DDM and the object DDM manager over the model of a module with Vehicle (speed,
// position) and the dimensions Range and Height, its channels from 239.10.0.1 to 239.10.0.9.
template <class Connection>
class DistributedObjects : public ::testing::Test {
 protected:
  void build(char const* module, unsigned long self, rti1516e::FederateAmbassador* ambassador) {
    rid = omtest::standaloneRid(dir, true);
    rid->setMinChannelAddr(QORRti::DtString("239.10.0.1"));
    rid->setMaxChannelAddr(QORRti::DtString("239.10.0.9"));
    tuneRid(*rid);
    cache = mergedModel(rid.get(), module);
    fom = cache->fom();
    connection = connectionOf<Connection>(rid.get(), self, ambassador, fom, federate);
    ASSERT_TRUE(connection);
    ddm = std::make_unique<DtDistributedDataDistMgr>(&federate);
    federate.ddm = ddm.get();
    objects = std::make_unique<DtObjectDataDistMgr1516e>(&federate);
    federate.objects = objects.get();
    objects->postJoinInit();
    vehicle = fom->classByName("Vehicle")->handle();
    speed = fom->attrHandle("speed", vehicle);
    position = fom->attrHandle("position", vehicle);
    range = fom->dimHandle("Range", 1);
    height = fom->dimHandle("Height", 1);
  }
  // A fixture that needs other RID values sets them here, before the managers read them.
  virtual void tuneRid(DtRIDParameters&) {}
  void TearDown() override {
    federate.objects = nullptr;
    objects.reset();
    federate.ddm = nullptr;
    ddm.reset();
    connection.reset();
  }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  DtFomClassMgr* fom = nullptr;
  std::unique_ptr<Connection> connection;
  WiredFederateMgr federate;
  std::unique_ptr<DtDistributedDataDistMgr> ddm;
  std::unique_ptr<DtObjectDataDistMgr1516e> objects;
  unsigned long vehicle = 0, speed = 0, position = 0, range = 0, height = 0;
};

}  // namespace ddmtest
