// Ownership messages received by the 1516-2000 build of a real object manager: the transportation-type query
// (kind 16), which 1516-2000 has not, is reported as an unknown kind like any above it and answered with nothing.
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/qzutil/qzFilename.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "objectMgr.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

// One federate's managers without a dorazad: best effort to a discard port on loopback, time management off.
std::unique_ptr<DtRIDParameters> standaloneRid(QorTest::TempDir const& dir) {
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
class Counted : public FunnelConnectionMgr {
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

}  // namespace

TEST(OwnershipMessages2000, AQueryOfTransportIsAnUnknownKindAndIsNotAnswered) {
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid = standaloneRid(dir);
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.readFedFile(QOR_TEST_DATA_DIR "/vehicles.xml", "Vehicles");
  ASSERT_NE(cache.fom(), nullptr);
  auto* counted = new Counted(rid.get());
  std::unique_ptr<DtConnectionMgr> manager(counted);
  ASSERT_EQ(0, manager->init(rid.get()));
  manager->setFederateHandle(1);
  rti1516::NullFederateAmbassador federate;
  manager->setFederateAmbassador(&federate);
  ModelFederateMgr federateMgr;
  federateMgr.manager = manager.get();
  federateMgr.model = cache.fom();
  DtObjectMgr objects(&federateMgr);
  objects.postJoinInit();
  unsigned long const vehicle = cache.fom()->classHandle("Vehicle");
  unsigned long const speed = cache.fom()->attrHandle("speed", vehicle);
  std::uint64_t const object = (2u << 20) | 7u;

  struct Case {
    char const* what;
    unsigned kind;
  } const cases[] = {{"the transportation query", 16}, {"a kind above it", 17}};
  for (Case const& c : cases) {
    DtOwnershipMsg message;
    message.setFederateHandle(2);
    message.setOwnerMsgKind(c.kind);
    message.setObjHandle(object);
    message.setClassHandle(vehicle);
    DtAttributeHandleSet attributes;
    attributes.add(speed);
    message.setAttrHandles(attributes);
    message.setRecipientFederate(2);
    int const before = counted->sent;
    CaptureNotify seen(QORRti::DtWarn, 3);
    objects.processOwnership(message);
    EXPECT_NE(std::string::npos,
              seen.text().find("Received DtOwnershipMsg of unknown kind: " + std::to_string(c.kind) + "\n"))
        << c.what << ": " << seen.text();
    EXPECT_EQ(before, counted->sent) << c.what << ": nothing is answered";
  }
}
