// The discovered-class notice of the 1516-2000 build of a real object manager: a federate that discovers an object
// tells the federate whose registration or update made it discover it, at once or bundled, also when that message
// did not carry the privilege to delete, so the discoverer has no owner recorded for the object yet.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "msgValueBlock.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "standaloneObjectMgr.h"
#include "valueMsgs.h"

namespace {

// One object named by a notice, with the owner handle that the notice carried.
struct Notice {
  unsigned long owner;
  unsigned long object;
};

// Keeps the discovered-class notices the object manager sends, and drops everything.
class Notices : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  // Grows over the whole test, so each case has to empty it before sending its message.
  std::vector<Notice> seen;

 private:
  // Owns the message it is given: whatever the kind, it is deleted here, and so the handles are
  // copied out first. The cast holds only because the kind was checked before it. A notice listing
  // two objects becomes two entries with the same owner.
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    if (m->msgKind() == DtDiscObjMsgKind) {
      auto const* notice = static_cast<DtDiscObjMsg const*>(m);
      std::vector<unsigned int> objects;
      notice->getObjHandles(objects);
      for (unsigned int object : objects) seen.push_back({notice->ownerHandle(), object});
    }
    delete m;
    return 1;
  }
};

// Counts discoveries only; the test compares the count before and after each message.
class Seen : public rti1516::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle, std::wstring const&) override {
    ++discovered;
  }
  int discovered = 0;
};

}  // namespace

// Hands messages straight to the object manager as if other federates had sent them, then reads
// back the notices that the funnel connection caught.
TEST(DiscoveryNotice2000, NamesTheFederateWhoseMessageMadeTheObjectKnown) {
  QorTest::TempDir dir;
  CaptureNotify quiet(QORRti::DtWarn, 1);
  QorTest::StandaloneObjectMgr<Notices, Seen> alone(dir, QOR_TEST_DATA_DIR "/vehicles.xml", "Vehicles",
                                                    [](DtRIDParameters& rid) {
                                                      rid.setSendDiscoveredClass(1);
                                                      rid.setProcessUnknownUpdatesForDiscovery(1);
                                                    });
  ASSERT_TRUE(alone.valid());
  // Kept so that the bundling delay can be changed between cases while the same object manager
  // goes on running.
  DtRIDParameters* const rid = alone.rid.get();
  Notices* const notices = alone.connection;
  Seen& federate = alone.federate;
  DtObjectMgr& objects = *alone.objects;
  unsigned long const vehicle = alone.fom().classHandle("Vehicle");
  unsigned long const speed = alone.fom().attrHandle("speed", vehicle);
  DtAttributeHandleSet subscribed;
  subscribed.add(speed);
  // Must come before the first message, since a federate discovers only objects of classes it
  // subscribes to.
  objects.subscribe(vehicle, subscribed, true);

  enum How { Registration, RegistrationWithoutPrivilege, Update };
  struct Case {
    char const* what;
    How how;
    float bundling;
  } const cases[] = {
      {"a registration with the privilege to delete", Registration, 0.0f},
      {"a registration of an owner without the privilege to delete", RegistrationWithoutPrivilege, 0.0f},
      {"an update of an object not known yet", Update, 0.0f},
      {"a registration without the privilege, notices bundled", RegistrationWithoutPrivilege, 0.001f},
      {"an update of an object not known yet, notices bundled", Update, 0.001f},
  };
  // Goes up by one per case, giving each a new sender, object and name. A repeated object would
  // already be known and bring no discovery.
  unsigned long sender = 2;
  for (Case const& c : cases) {
    rid->setDiscoveryMsgBundlingDelay(c.bundling);
    // Puts the sender above the low 20 bits: sender 2 gives 2097159 and sender 3 gives 3145735, so
    // handles of different cases cannot collide.
    unsigned long const object = (sender << 20) | 7u;
    std::string const name = "Car" + std::to_string(sender);
    notices->seen.clear();
    int const discoveredBefore = federate.discovered;
    if (c.how == Update) {
      DtMsgValueList values;
      // The length 4 covers the letters without the terminating null.
      values.add(speed, "fast", 4);
      DtUpdateRoMsg message;
      message.set(object, name.c_str(), vehicle, values, QORApi::VariableLengthData());
      // This handle is what the notice must name as owner in the update cases, as no registration
      // came before to tell who owns the object.
      message.setFederateHandle(sender);
      objects.processUpdate(message);
    } else {
      DtRegObjMsg message;
      message.setFederateHandle(sender);
      message.setObjHandle(object);
      message.setObjName(name.c_str());
      message.setClassHandle(vehicle);
      DtAttributeHandleSet attributes;
      // Attribute handle 0 is the privilege to delete; leaving it out makes the registration one
      // whose sender is not shown to own the object.
      if (c.how == Registration) attributes.add(0);
      attributes.add(speed);
      message.setAttrHandles(attributes);
      objects.processRegister(message);
    }
    // The discovery has to happen within the process call itself, before any tick; only the notice
    // may come later.
    ASSERT_EQ(discoveredBefore + 1, federate.discovered) << c.what;
    // Bundled notices leave with the first tick after the delay; bounded.
    for (int tick = 0; tick < 200 && notices->seen.empty(); ++tick) {
      // Sleeping before the tick lets the bundling delay run out first. The 200 passes of 5 ms
      // allow about one second, and none is made when the notice is already there.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      objects.postTick();
    }
    // Exactly one entry is required, which rules out duplicates and also makes the front() calls
    // below valid.
    ASSERT_EQ(1u, notices->seen.size()) << c.what;
    EXPECT_EQ(object, notices->seen.front().object) << c.what;
    EXPECT_EQ(sender, notices->seen.front().owner) << c.what;
    ++sender;
  }
}
