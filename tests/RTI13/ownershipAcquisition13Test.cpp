// The HLA 1.3 build of a real object manager over a FED file's object model. An acquisition of an object whose
// attributes are partly kept by the RTI: an if-available request hears that the RTI keeps those before the rest is
// asked for, an unconditional one is not told; a federate that forgets the object inside that callback asks for
// nothing more. Name reservations and transportation changes are carried out without the callbacks of the 1516
// APIs, which the HLA 1.3 API has not.
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "handleHelper.h"
#include "objectModelTestUtil.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "standaloneObjectMgr.h"

namespace {

// Car declares speed and colour and inherits privilegeToDelete from ObjectRoot. Speed is
// best_effort here, which the transportation test relies on when it changes it to reliable.
char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "   (class Car (attribute speed best_effort receive) (attribute colour reliable receive))))\n"
    " (interactions (class InteractionRoot reliable timestamp)))\n";

// Joins the handles with commas in the order given, without sorting: {3, 4} gives "3,4" and an
// empty list gives an empty text.
std::string members(std::vector<unsigned long> const& handles) {
  std::string text;
  for (unsigned long h : handles) text += (text.empty() ? "" : ",") + std::to_string(h);
  return text;
}

// What happens, in order: the callbacks the federate receives and the ownership messages sent.
std::vector<std::string>& events() {
  // One list shared by the connection and the federate, so that the order between a callback and a
  // message can be checked. It lives as long as the program, so each case has to clear it before
  // acting.
  static std::vector<std::string> theEvents;
  return theEvents;
}

// Stands at the sending end of the object manager and notes ownership messages as texts; other
// kinds are dropped without an entry.
class OwnershipSent : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    if (m->msgKind() == DtOwnershipMsgKind) {
      auto const* message = static_cast<DtOwnershipMsg const*>(m);
      std::vector<unsigned long> handles;
      message->attrHandles(handles);
      events().push_back("sent kind " + std::to_string(static_cast<unsigned>(message->ownerMsgKind())) + " {" +
                         members(handles) + "}");
    }
    // The message is deleted here whatever its kind, so its handles are copied out first.
    delete m;
    return 1;
  }
};

// Notes the callbacks under test in the shared list. The reservation and transportation overrides
// are there so that an unwanted callback leaves a trace.
class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                     rti1516e::AttributeHandleSet const& set) override {
    std::vector<unsigned long> handles;
    // Unwraps the handle to its plain number, so the text can be compared with the numbers the
    // object model gives.
    for (auto const& a : set) handles.push_back(rti1516e::makeAttributeHandleImpl(a));
    events().push_back("unavailable {" + members(handles) + "}");
    // Deletes the object while acquireAttrs() is still running further up the stack. The object
    // manager must therefore not go on using the record after this callback.
    if (forget) forget->localDeleteObj(rti1516e::makeObjectInstanceHandleImpl(object));
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override {
    events().push_back("reservation succeeded");
  }
  void objectInstanceNameReservationFailed(std::wstring const&) override { events().push_back("reservation failed"); }
  void confirmAttributeTransportationTypeChange(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet,
                                                rti1516e::TransportationType) override {
    events().push_back("transportation confirmed");
  }
  // Null leaves the object in place. The pointer is set anew for each case and is not owned.
  DtObjectMgr* forget = nullptr;
};

// The object manager over the FED file, its warnings kept quiet.
struct Cars {
  // The order of the members matters: the file is written into the directory, and the object
  // manager is built from both. Destruction runs in reverse, so the object manager goes before the
  // directory it was given.
  QorTest::TempDir dir;
  std::string fed = dir.file("cars.fed", theFed);
  CaptureNotify quiet{QORRti::DtWarn, 1};
  QorTest::StandaloneObjectMgr<OwnershipSent, Federate> alone{dir, fed, "F"};
};

}  // namespace

TEST(OwnershipAcquisition13, TheRtiKeptAttributesAreAnsweredBeforeTheRestIsAskedFor) {
  Cars cars;
  QorTest::StandaloneObjectMgr<OwnershipSent, Federate>& alone = cars.alone;
  ASSERT_TRUE(alone.valid());
  DtObjectMgr& objects = *alone.objects;
  unsigned long const car = alone.fom().classHandle("Car");
  unsigned long const speed = alone.fom().attrHandle("speed", car);
  unsigned long const colour = alone.fom().attrHandle("colour", car);
  // Both attributes are published because HLA lets a federate acquire only attributes it
  // publishes.
  objects.publish(car, omtest::setOf({speed, colour}));
  std::string const kept = "{" + std::to_string(speed) + "}";
  std::string const asked = "{" + std::to_string(colour) + "}";

  // The expected lists hold the full sequence of events. An if-available request gives the
  // callback first and then a message of kind 1, an unconditional one only a message of kind 0,
  // and forgetting the object ends the sequence after the callback.
  struct Case {
    char const* what;
    bool ifAvailable;
    bool forget;
    std::vector<std::string> expected;
  } const cases[] = {
      {"if available", true, false, {"unavailable " + kept, "sent kind 1 " + asked}},
      {"unconditionally", false, false, {"sent kind 0 " + asked}},
      {"if available, the object forgotten in the callback", true, true, {"unavailable " + kept}},
  };
  // Incremented before each use, so every case works on a new object and no pending request
  // carries over. The start is 2097152 + 7 = 2097159, and the first case uses 2097160.
  std::uint64_t handle = (2u << 20) | 7u;
  for (Case const& c : cases) {
    // Another federate's object whose speed the RTI keeps; nobody here owns or holds its colour.
    DtObjectClassInfo* cls = alone.fom().classByHandle(car);
    DtRtiObject* record = DtRtiObject::createDiscoveredObject(++handle, nullptr, cls, cls, DtUpdateObject);
    // Only speed goes to the RTI, so the one request for both attributes has to be split into an
    // answer and a message.
    record->giveToRti(omtest::setOf({speed}));
    objects.addAllObj(record);
    objects.addKnownObj(record);
    alone.federate.forget = c.forget ? &objects : nullptr;
    // Cleared after the setup, so that only the events of the acquisition are compared.
    events().clear();
    objects.acquireAttrs(handle, omtest::setOf({speed, colour}), c.ifAvailable, rti1516e::VariableLengthData());
    EXPECT_EQ(c.expected, events()) << c.what;
    // Looked up again by handle, since the record made above may have been deleted in the
    // callback.
    DtRtiObject const* still = objects.knownObj(handle);
    EXPECT_EQ(c.forget, still == nullptr) << c.what;
    if (still) {
      // Together these two checks demand that colour is pending in exactly the way it was asked
      // for, and not in the other way as well.
      EXPECT_TRUE(still->pendingRequestIfAvail(colour) == c.ifAvailable) << c.what;
      EXPECT_TRUE(still->pendingUncondRequest(colour) == !c.ifAvailable) << c.what;
    }
  }
}

TEST(OwnershipAcquisition13, ReservationsAndTransportationChangesMakeNoCallback) {
  Cars cars;
  QorTest::StandaloneObjectMgr<OwnershipSent, Federate>& alone = cars.alone;
  ASSERT_TRUE(alone.valid());
  DtObjectMgr& objects = *alone.objects;
  unsigned long const car = alone.fom().classHandle("Car");
  unsigned long const speed = alone.fom().attrHandle("speed", car);
  objects.publish(car, omtest::setOf({speed}));
  // The object is registered by this federate, so the change of transportation below applies to an
  // attribute of its own.
  std::uint64_t const own = objects.registerObj(car);
  // Plays the reply to a name reservation by handing the message straight to the object manager; a
  // result of 1 grants the name and 0 refuses it.
  auto answer = [&](char const* name, unsigned result) {
    DtNameReservedMsg message;
    message.setRequestingFederate(1);
    message.setResult(result);
    message.setObjectName(name);
    objects.processNameReserved(message);
  };
  struct Case {
    char const* what;
    std::function<void()> act;
    // Null where the case leaves no reserved name to look for.
    char const* reserved;
  } const cases[] = {
      {"a reservation granted", [&] { answer("Granted", 1); }, "Granted"},
      {"a reservation refused", [&] { answer("Refused", 0); }, nullptr},
      {"a transportation change",
       [&] { objects.setAttributeTransportType(own, omtest::setOf({speed}), QORRti::DtReliable); }, nullptr},
  };
  for (Case const& c : cases) {
    events().clear();
    c.act();
    // The first event is shown on failure; the check for an empty list keeps front() from being
    // called on one.
    EXPECT_TRUE(events().empty()) << c.what << ": " << (events().empty() ? "" : events().front());
    if (c.reserved) {
      EXPECT_TRUE(objects.isReservedName(c.reserved)) << c.what;
    }
  }
  EXPECT_FALSE(objects.isReservedName("Refused"));
  // Speed is declared best_effort, so this value shows that the change to reliable took effect
  // although no callback confirmed it.
  EXPECT_EQ(1u, objects.knownObj(own)->attrTransport(speed)) << "the change itself is made";
}
