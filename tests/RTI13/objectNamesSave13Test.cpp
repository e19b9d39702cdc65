// Object names and the object manager's save packet in the HLA 1.3 build, through a real object manager: a named
// registration checks no reserved or used names of its own (the federate manager reserves first where the RID
// asks for that), and the save packet is 28 bytes whose last twelve are reserved, whatever they hold on restore.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "objectModelTestUtil.h"
#include "rtiMsg.h"
#include "rtiSaveFile.h"
#include "standaloneObjectMgr.h"

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable receive)\n"
    "   (class Car (attribute speed best_effort receive))))\n"
    " (interactions (class InteractionRoot reliable receive)))\n";

// Name reservation on, and the federate manager reserving each name of a named registration.
void reservingNames(DtRIDParameters& rid) {
  rid.setEnableNameReservation(1);
  rid.setAutomaticNameReserveEnabled(1);
}

std::vector<std::vector<unsigned char>> packetsOf(std::string const& file) {
  DtRtiSaveFile in(QORRti::DtString(file.c_str()), true);
  std::vector<std::vector<unsigned char>> packets;
  for (int i = 0; i < 1000 && in.isOk(); ++i) {
    unsigned char const* packet = in.readNextPacket();
    if (!packet) break;
    packets.emplace_back(packet, packet + DtRtiSaveFile::packetLength(packet));
  }
  return packets;
}

std::uint32_t wordAt(std::vector<unsigned char> const& packet, std::size_t at) {
  return (std::uint32_t{packet[at]} << 24) | (std::uint32_t{packet[at + 1]} << 16) |
         (std::uint32_t{packet[at + 2]} << 8) | packet[at + 3];
}

}  // namespace

TEST(ObjectNames13, NamedRegistrationsKeepNoUsedNamesAndNeedNoReservationOfTheirOwn) {
  QorTest::TempDir dir;
  std::string const fed = dir.file("cars.fed", theFed);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<> alone(dir, fed, "F", reservingNames);
  ASSERT_TRUE(alone.valid());
  DtObjectMgr& objects = *alone.objects;
  unsigned long const car = alone.fom().classHandle("Car");
  objects.publish(car, omtest::setOf({alone.fom().attrHandle("speed", car)}));

  // Nothing reserved the name in this object manager: the registration takes it all the same.
  std::uint64_t truck = 0;
  ASSERT_NO_THROW(truck = objects.registerObj(car, std::string("Truck")));
  EXPECT_FALSE(objects.isUsedName("Truck"));
  EXPECT_THROW(objects.registerObj(car, std::string("Truck")), rti1516e::ObjectInstanceNameInUse);
  objects.deleteObj(truck, nullptr, DtRtiMsg::theDefaultTag);
  EXPECT_NO_THROW(objects.registerObj(car, std::string("Truck")));
}

TEST(ObjectNames13, TheSavePacketIs28BytesAndItsReservedBytesAreIgnoredOnRestore) {
  QorTest::TempDir dir;
  std::string const fed = dir.file("cars.fed", theFed);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<> saving(dir, fed, "F", reservingNames);
  ASSERT_TRUE(saving.valid());
  DtObjectMgr& objects = *saving.objects;
  unsigned long const car = saving.fom().classHandle("Car");
  DtAttributeHandleSet const speed = omtest::setOf({saving.fom().attrHandle("speed", car)});
  objects.publish(car, speed);
  objects.registerObj(car);
  objects.setClassRelevanceSwitch(true);
  objects.setAttributeRelevanceSwitch(false);
  objects.setAttributeScopeSwitch(true);
  EXPECT_EQ(28u, objects.savePacketLength());

  std::string const saved = dir.file("objects.sav");
  {
    DtRtiSaveFile out(QORRti::DtString(saved.c_str()), false);
    ASSERT_TRUE(objects.save(out));
  }
  std::vector<std::vector<unsigned char>> packets = packetsOf(saved);
  ASSERT_GE(packets.size(), 2u);
  std::vector<unsigned char>& head = packets.front();
  ASSERT_EQ(28u, head.size());
  EXPECT_EQ(28u, wordAt(head, 0));
  EXPECT_EQ(4u, wordAt(head, 4));
  EXPECT_EQ((std::vector<unsigned char>{1, 0, 1, 0}), std::vector<unsigned char>(head.begin() + 8, head.begin() + 12));
  EXPECT_EQ(std::vector<unsigned char>(12, 0), std::vector<unsigned char>(head.begin() + 16, head.end()));

  // Whatever the reserved bytes hold, the restore reads the switches and the counter and goes on.
  std::memset(head.data() + 16, 0xFF, 12);
  std::string const altered = dir.file("altered.sav");
  {
    DtRtiSaveFile out(QORRti::DtString(altered.c_str()), false);
    for (auto const& packet : packets) ASSERT_TRUE(out.writePacket(packet.data(), packet.size()));
  }
  QorTest::StandaloneObjectMgr<> restoring(dir, fed, "F", reservingNames);
  ASSERT_TRUE(restoring.valid());
  DtObjectMgr& restored = *restoring.objects;
  restored.publish(car, speed);
  {
    DtRtiSaveFile in(QORRti::DtString(altered.c_str()), true);
    ASSERT_TRUE(restored.restore(in));
  }
  EXPECT_TRUE(restored.classRelevanceSwitch());
  EXPECT_FALSE(restored.attributeRelevanceSwitch());
  EXPECT_TRUE(restored.attributeScopeSwitch());
  EXPECT_EQ(objects.registerObj(car), restored.registerObj(car));
}
