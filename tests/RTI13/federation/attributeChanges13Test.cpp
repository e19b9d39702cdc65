// Changes of an HLA 1.3 object's attribute transportation and order types, by a federate without a dorazad in a
// private network namespace, with RTI_checkFlag off and on: the object manager decides in its order (the object
// first, then an empty set changes nothing, then the type, then ownership under RTI_checkFlag); a type other than
// 0 or 1 for attributes that would take it is refused whatever RTI_checkFlag says.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string settings(int checkFlag) {
  return withoutDorazad("239.17.7.61", 27761,
                        "(setqb RTI_timeMgmt 0)\n(setqb RTI_addressDelay 0.2)\n(setqb RTI_checkFlag " +
                            std::to_string(checkFlag) + ")\n");
}

TEST(AttributeChanges13, TheObjectManagerChecksTheObjectTheSetTheTypeAndOwnershipInTurn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("attrChanges13");
    for (int checkFlag : {0, 1}) {
      SCOPED_TRACE("RTI_checkFlag " + std::to_string(checkFlag));
      std::string const federation = "AttributeChanges13-" + std::to_string(checkFlag);
      useSettings(dir, "federate" + std::to_string(checkFlag) + ".rid", settings(checkFlag));
      Recorder federate;
      auto rti = joinedTo(federation.c_str(), "Changer", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
      // The car's speed is this federate's; its position, never published, is nobody's.
      rti->publishObjectClass(vehicle, *attributes({speed}));
      RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle, "Car");
      std::string const notOwned = checkFlag != 0 ? "AttributeNotOwned " : "";
      struct Change {
        char const* what;
        RTI::ObjectHandle object;
        std::vector<RTI::AttributeHandle> attributes;
        RTI::ULong type;
        std::string transport, order;  // what each service raises ("" when it returns)
      };
      std::vector<Change> const changes = {
          {"no attributes, type 2", car, {}, 2, "", ""},
          {"an object that is none, type 2", 99999, {speed}, 2, "ObjectNotKnown ", "ObjectNotKnown "},
          {"an owned attribute, type 2", car, {speed}, 2, "InvalidTransportationHandle ", "InvalidOrderingHandle "},
          {"an attribute not owned, type 2",
           car,
           {position},
           2,
           "InvalidTransportationHandle ",
           "InvalidOrderingHandle "},
          {"an attribute not owned, type 1", car, {position}, 1, notOwned, notOwned},
          {"an owned attribute, type 1", car, {speed}, 1, "", ""},
      };
      for (Change const& change : changes) {
        auto const set = attributes(change.attributes);
        EXPECT_EQ(change.transport,
                  failureOf([&] { rti->changeAttributeTransportationType(change.object, *set, change.type); }))
            << change.what;
        EXPECT_EQ(change.order, failureOf([&] { rti->changeAttributeOrderType(change.object, *set, change.type); }))
            << change.what;
      }
      // The interaction forms check the type before the class.
      EXPECT_EQ("InvalidTransportationHandle ", failureOf([&] { rti->changeInteractionTransportationType(9999, 2); }));
      EXPECT_EQ("InvalidOrderingHandle ", failureOf([&] { rti->changeInteractionOrderType(9999, 2); }));
      resignAndDestroy(*rti, federation.c_str());
    }
  });
}

}  // namespace
