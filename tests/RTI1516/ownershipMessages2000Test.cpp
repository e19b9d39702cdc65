// Ownership messages received by the 1516-2000 build of a real object manager: the transportation-type query
// (kind 16), which 1516-2000 has not, is reported as an unknown kind like any above it and answered with nothing.
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "standaloneObjectMgr.h"

TEST(OwnershipMessages2000, AQueryOfTransportIsAnUnknownKindAndIsNotAnswered) {
  QorTest::TempDir dir;
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<> alone(dir, QOR_TEST_DATA_DIR "/vehicles.xml", "Vehicles");
  ASSERT_TRUE(alone.valid());
  unsigned long const vehicle = alone.fom().classHandle("Vehicle");
  unsigned long const speed = alone.fom().attrHandle("speed", vehicle);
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
    int const before = alone.connection->sent;
    CaptureNotify seen(QORRti::DtWarn, 3);
    alone.objects->processOwnership(message);
    EXPECT_NE(std::string::npos,
              seen.text().find("Received DtOwnershipMsg of unknown kind: " + std::to_string(c.kind) + "\n"))
        << c.what << ": " << seen.text();
    EXPECT_EQ(before, alone.connection->sent) << c.what << ": nothing is answered";
  }
}
