// Two federate processes with the distributed DDM on and an object model that defines no dimension at all, in a
// private network namespace, through the standard API only: updates and interactions sent without regions reach
// a subscriber that subscribed without regions, as they do with DDM off.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ambImp1516e.h"
#include "ddmFederation.h"
#include "fedMgr.h"
#include "interDdmMgr.h"
#include "objDdmMgr.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using ddmfed::Recorder;

// Neither model has a dimension: cars.xml only object classes, signals.xml only interaction classes.
struct Model {
  char const* name;
  std::wstring file;
  bool objects;
  // The object exists before the subscription, so that it is discovered later.
  bool registerFirst;
};
Model const theCars{"Objects", L"" QOR_TEST_DATA_DIR "/cars.xml", true, false};
Model const theEarlyCars{"ObjectsRegisteredFirst", L"" QOR_TEST_DATA_DIR "/cars.xml", true, true};
Model const theSignals{"Interactions", L"" QOR_TEST_DATA_DIR "/signals.xml", false, false};
// Named in the test names rather than dumped as bytes.
void PrintTo(Model const& model, std::ostream* out) { *out << model.name; }

ddmfed::Federation federation(Model const& model) {
  return {L"Plain", model.file,
          ddmfed::settingsOn(L"239.17.0.31", 27431) + ddmfed::channels(L"239.18.1.1", L"239.18.1.9")};
}

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name, Model const& model) {
  return ddmfed::joined(federate, federation(model), name);
}

// The sender: publishes, then registers one object and updates it, or sends an interaction, every 20 ms until
// told to stop.
std::string runSender(int, int fromParent, Model const& model) {
  std::string failures;
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender", model);
  ObjectClassHandle vehicle;
  AttributeHandle position;
  InteractionClassHandle signal;
  ParameterHandle code;
  if (model.objects) {
    vehicle = rti->getObjectClassHandle(L"Vehicle");
    position = rti->getAttributeHandle(vehicle, L"position");
    rti->publishObjectClassAttributes(vehicle, {position});
  } else {
    signal = rti->getInteractionClassHandle(L"Signal");
    code = rti->getParameterHandle(signal, L"code");
    rti->publishInteractionClass(signal);
  }
  ObjectInstanceHandle car;
  if (model.registerFirst) car = rti->registerObjectInstance(vehicle);
  if (!hear(fromParent, 's', 15000)) return "the receiver never subscribed";
  if (model.objects && !model.registerFirst) car = rti->registerObjectInstance(vehicle);
  bool const stop = ddmfed::repeatUntilTold(*rti, fromParent, [&](int n) {
    std::string const value = "v" + std::to_string(n);
    if (model.objects)
      rti->updateAttributeValues(car, {{position, data(value)}}, data("u"));
    else
      rti->sendInteraction(signal, {{code, data(value)}}, data("i"));
  });
  if (!stop) failures += "never told to stop; ";
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Plain");
  rti->disconnect();
  return failures;
}

class PlainFederation : public ::testing::TestWithParam<Model> {};

}  // namespace

TEST_P(PlainFederation, WithDdmOnAndNoDimensionsPlainTrafficReachesAPlainSubscriber) {
  Model const model = GetParam();
  ddmfed::besideChild<Recorder>(
      federation(model), {L"Receiver"}, [&](int up, int down) { return runSender(up, down, model); },
      [&](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
        DtFederateMgr* joinedAs = static_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
        EXPECT_NE(nullptr, dynamic_cast<DtObjectDataDistMgr*>(joinedAs->objMgr())) << "DDM is not on";
        EXPECT_NE(nullptr, dynamic_cast<DtInterDataDistMgr*>(joinedAs->interMgr())) << "DDM is not on";
        if (model.objects) {
          ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
          rti.subscribeObjectClassAttributes(vehicle, {rti.getAttributeHandle(vehicle, L"position")});
        } else {
          rti.subscribeInteractionClass(rti.getInteractionClassHandle(L"Signal"));
        }
        say(forked.down[1], 's');
        EXPECT_TRUE(evokeUntil(
            rti, [&] { return federate.heard.size() >= 5; }, 20))
            << "heard " << federate.heard.size() << ", discovered " << federate.discovered.size();
        if (model.objects) {
          EXPECT_EQ(1u, federate.discovered.size());
        }
      });
}

INSTANTIATE_TEST_SUITE_P(DdmOn, PlainFederation, ::testing::Values(theCars, theEarlyCars, theSignals),
                         [](::testing::TestParamInfo<Model> const& info) { return std::string(info.param.name); });
