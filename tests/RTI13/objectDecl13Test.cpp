// Object declarations of the HLA 1.3 build through a real object manager over a FED file's object model: a
// publication replaces the class's earlier one and carries the privilege to delete.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "rtiMsgs.h"
#include "standaloneObjectMgr.h"

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "   (class Car (attribute speed best_effort receive) (attribute colour reliable receive))))\n"
    " (interactions (class InteractionRoot reliable timestamp)))\n";

// The publications the object manager sends, as the attribute sets they carry.
class PublicationsSent : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  std::vector<std::vector<unsigned long>> publications;

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    if (m->msgKind() == DtPubObjMsgKind) {
      std::vector<unsigned long> handles;
      static_cast<DtPubObjMsg*>(m)->attrHandles(handles);
      publications.push_back(handles);
    }
    delete m;
    return 1;
  }
};

}  // namespace

TEST(ObjectDeclarations13, APublicationReplacesTheEarlierOneAndCarriesThePrivilegeToDelete) {
  QorTest::TempDir dir;
  std::string const fed = dir.file("cars.fed", theFed);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<PublicationsSent> alone(dir, fed, "F");
  ASSERT_TRUE(alone.valid());
  PublicationsSent* const connection = alone.connection;
  DtObjectMgr& objects = *alone.objects;

  DtFomClassMgr& fom = alone.fom();
  unsigned long const car = fom.classHandle("Car");
  unsigned long const speed = fom.attrHandle("speed", car);
  unsigned long const colour = fom.attrHandle("colour", car);
  DtObjectClassInfo const& cls = *fom.classByHandle(car);
  struct Step {
    std::vector<unsigned long> publish;
    std::vector<unsigned long> published;
  } const steps[] = {
      {{speed, colour}, {0, speed, colour}},
      {{colour}, {0, colour}},  // not cumulative: speed is no longer published
      {{}, {}},                 // the empty set unpublishes the class
  };
  for (Step const& s : steps) {
    objects.publish(car, omtest::setOf(s.publish));
    std::vector<unsigned long> expected = s.published;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(omtest::members(cls.publishedAttrs()), expected);
  }
  ASSERT_EQ(connection->publications.size(), 3u);
  EXPECT_TRUE(connection->publications.back().empty());
}
