// Which discoverObjectInstance a 1516-2010 federate hears: by the RID's switches (the default: the producing
// federate conveyed, so only the four-argument one; no auto-provide; class relevance advisories on), and by the
// object model's producing-federate switch once the RID says RTI_preferRidToFedSwitchTable 0, as the README tells
// a federate author.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "federateSteps.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

// Overrides only the standard's three-argument discovery, as many federates do.
class ThreeArgumentFederate : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override { ++discovered; }
  int discovered = 0;
};

class Owner : public NullFederateAmbassador {
 public:
  void provideAttributeValueUpdate(ObjectInstanceHandle, AttributeHandleSet const&,
                                   VariableLengthData const&) override {
    ++provide;
  }
  void startRegistrationForObjectClass(ObjectClassHandle) override { ++startRegistration; }
  int provide = 0;
  int startRegistration = 0;
};

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name,
                                      std::wstring const& extra) {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, withoutDorazad(L"239.17.0.12", 27393) + extra);
  try {
    rti->createFederationExecution(L"Switches", theCars);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(name, L"Switches");
  return rti;
}

TEST(SwitchTable, TheRidsSwitchesByDefaultAndTheObjectModelsProducingFederateSwitchWithPreferRidOff) {
  QOR_RUN_IN_PRIVATE_NETNS({
    struct Case {
      char const* what;
      std::wstring extra;
      bool threeArgumentDiscovery;  // conveyProducingFederate off
      bool advisoriesChecked;       // the RID's auto-provide and relevance switches decide
      bool autoProvide;
      bool classRelevance;
    };
    Case const cases[] = {
        {"the RID's switches (the default)", L"", false, true, false, true},
        {"the object model's producing-federate switch", L" (setqb RTI_preferRidToFedSwitchTable 0)", true, false,
         false, false},
    };
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      Owner owner;
      ThreeArgumentFederate receiver;
      std::unique_ptr<RTIambassador> sender = joined(owner, L"Owner", c.extra);
      std::unique_ptr<RTIambassador> reader = joined(receiver, L"Reader", c.extra);
      ObjectClassHandle const car = sender->getObjectClassHandle(L"Vehicle.Car");
      AttributeHandle const speed = sender->getAttributeHandle(car, L"speed");
      sender->publishObjectClassAttributes(car, {speed});
      reader->subscribeObjectClassAttributes(car, {speed});
      ObjectInstanceHandle const object = sender->registerObjectInstance(car);
      sender->updateAttributeValues(object, {{speed, data("fast")}}, data(""));
      EXPECT_EQ(c.threeArgumentDiscovery, evokeUntil(
                                              *reader, [&] { return receiver.discovered > 0; },
                                              c.threeArgumentDiscovery ? 10.0 : 2.0));
      if (c.advisoriesChecked) {
        // The reader's request would go out from its own evokes: both evoke in turn.
        EXPECT_EQ(c.autoProvide, evokeUntil(
                                     *sender,
                                     [&] {
                                       reader->evokeMultipleCallbacks(0.01, 0.02);
                                       return owner.provide > 0;
                                     },
                                     c.autoProvide ? 10.0 : 2.0));
        EXPECT_EQ(c.classRelevance, owner.startRegistration > 0);
      }
      sender->resignFederationExecution(DELETE_OBJECTS);
      reader->resignFederationExecution(NO_ACTION);
      sender->destroyFederationExecution(L"Switches");
      sender->disconnect();
      reader->disconnect();
    }
  });
}

}  // namespace
