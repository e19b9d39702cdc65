// Ownership messages received by the HLA 1.3 build of a real object manager over a FED file's object model: the
// transportation-type query (kind 16), which HLA 1.3 has not, is reported as an unknown kind like any above it,
// and attributes handed to this LRC are announced with the object's name.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "objectModelTestUtil.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "standaloneObjectMgr.h"

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "   (class Car (attribute speed best_effort receive))))\n"
    " (interactions (class InteractionRoot reliable timestamp)))\n";

}  // namespace

TEST(OwnershipMessages13, AQueryOfTransportIsAnUnknownKindAndAHandOverNamesTheObject) {
  QorTest::TempDir dir;
  std::string const fed = dir.file("cars.fed", theFed);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<> alone(dir, fed, "F");
  ASSERT_TRUE(alone.valid());
  DtObjectMgr& objects = *alone.objects;
  unsigned long const car = alone.fom().classHandle("Car");
  unsigned long const speed = alone.fom().attrHandle("speed", car);
  std::uint64_t const object = (2u << 20) | 7u;

  auto message = [&](unsigned kind, char const* name) {
    auto m = std::make_unique<DtOwnershipMsg>();
    m->setFederateHandle(2);
    m->setOwnerMsgKind(kind);
    m->setObjHandle(object);
    m->setClassHandle(car);
    m->setAttrHandles(omtest::setOf({0, speed}));
    m->setRecipientFederate(1);
    if (name) m->setTag(rti1516e::VariableLengthData(name, std::strlen(name) + 1));
    return m;
  };
  struct Case {
    char const* what;
    unsigned kind;
    char const* name;
    QORRti::DtOutputStream* stream;
    char const* expected;
  } const cases[] = {
      {"the transportation query", 16, nullptr, &QORRti::DtWarn, "Received DtOwnershipMsg of unknown kind: 16\n"},
      {"a kind above it", 17, nullptr, &QORRti::DtWarn, "Received DtOwnershipMsg of unknown kind: 17\n"},
      {"a hand-over to this LRC", 13, "Car7", &QORRti::DtVerbose, "Giving attrs of Car7 to local lrc\n"},
  };
  for (Case const& c : cases) {
    CaptureNotify seen(*c.stream, 3);
    objects.processOwnership(*message(c.kind, c.name));
    EXPECT_NE(std::string::npos, seen.text().find(c.expected)) << c.what << ": " << seen.text();
  }
  // The hand-over made the object's record here, with the attributes held by this LRC.
  DtRtiObject const* record = objects.allObj(object);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->lrcManagedAttrs().isMember(speed));
}
