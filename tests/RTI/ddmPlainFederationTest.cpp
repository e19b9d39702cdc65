// Two federate processes with the distributed DDM on and an object model that defines no dimension at all, in a
// private network namespace, through the standard API only: updates and interactions sent without regions reach
// a subscriber that subscribed without regions, as they do with DDM off.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/runInChild.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "childReport.h"
#include "fedMgr.h"
#include "federateSteps.h"
#include "interDdmMgr.h"
#include "objDdmMgr.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

// Neither model has a dimension: cars.xml only object classes, signals.xml only interaction classes.
struct Model {
  // Becomes the last part of the test name, so it may hold only letters and digits and must be
  // unique among the models.
  char const* name;
  std::wstring file;
  // Chooses the traffic on both sides: true for object updates, false for interactions.
  bool objects;
  // The object exists before the subscription, so that it is discovered later.
  bool registerFirst;
};
Model const theCars{"Objects", L"" QOR_TEST_DATA_DIR "/cars.xml", true, false};
Model const theEarlyCars{"ObjectsRegisteredFirst", L"" QOR_TEST_DATA_DIR "/cars.xml", true, true};
// The last flag has to be false for a model without objects, since runSender would otherwise
// register an instance of a class handle it never looked up.
Model const theSignals{"Interactions", L"" QOR_TEST_DATA_DIR "/signals.xml", false, false};

// Both processes connect with this same text, so they agree on port, address and channel range.
std::wstring settings() {
  return L"(setqb RTI_destAddrString \"239.17.0.31\") (setqb RTI_udpPort 27431) (setqb RTI_useDorAzad 0)"
         L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_flushTimeoutInterval 0.2)"
         L" (setqb RTI_timeMgmt 0) (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
         L" (setqb RTI_minChannelAddr \"239.18.1.1\") (setqb RTI_maxChannelAddr \"239.18.1.9\")";
}

// The federates connect with HLA_EVOKED, so these callbacks run only inside the evoke calls, on
// the calling thread, and the vectors need no lock.
class Recorder : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&) override {
    discovered.push_back(o);
  }
  // Forwards to the shorter overload, so a discovery is recorded once whichever of the two is
  // called.
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    // Adds one entry per attribute value. The sender puts a single value in each update, so the
    // size of heard counts updates.
    for (auto const& v : values) heard.push_back(text(v.second));
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    for (auto const& v : values) heard.push_back(text(v.second));
  }
  std::vector<ObjectInstanceHandle> discovered;
  std::vector<std::string> heard;
};

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name, Model const& model) {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, settings());
  // Without a dorazad the RID checks turn data distribution off; these federates need nobody else for it.
  static_cast<DtRTIambassador*>(rti.get())->params()->setDataDistMgmt(1);
  rti->createFederationExecution(L"Plain", model.file);
  rti->joinFederationExecution(name, L"Plain");
  return rti;
}

// The sender: publishes, then registers one object and updates it, or sends an interaction, every 20 ms until
// told to stop.
std::string runSender(int toParent, int fromParent, Model const& model) {
  // An empty result means success; the parent compares the report with the empty string.
  std::string failures;
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender", model);
  // Only the handles for the model's kind of traffic are filled in below; the others stay invalid
  // and are not used.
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
  // Nothing is sent before the subscription is announced. Returning here hands the reason to the
  // parent as the report.
  if (!hear(fromParent, 's', 15000)) return "the receiver never subscribed";
  if (model.objects && !model.registerFirst) car = rti->registerObjectInstance(vehicle);
  // A limit in case the stop byte never arrives. The steady clock is not moved by changes to the
  // system time.
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int n = 0;
  bool stop = false;
  while (!stop && std::chrono::steady_clock::now() < end) {
    std::string const value = "v" + std::to_string(++n);
    if (model.objects)
      rti->updateAttributeValues(car, {{position, data(value)}}, data("u"));
    else
      rti->sendInteraction(signal, {{code, data(value)}}, data("i"));
    // Paces the loop at 20 to 30 ms a round while giving the RTI time to work.
    rti->evokeMultipleCallbacks(0.02, 0.03);
    // A timeout of zero only looks whether the byte is there, so sending is not held up.
    stop = hear(fromParent, 'd', 0);
  }
  // Running into the limit is reported, but the federate still resigns and disconnects.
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
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 60, [&](int up, int down) { return runSender(up, down, model); }));
    try {
      // The child was forked before this process created any ambassador, so it inherits no
      // connection. The recorder is declared first and therefore outlives the ambassador that
      // refers to it.
      Recorder federate;
      std::unique_ptr<RTIambassador> rti = joined(federate, L"Receiver", model);
      DtFederateMgr* joinedAs = static_cast<DtRTIambassador*>(rti.get())->getImplementation()->fedMgr();
      // Plain managers would deliver this traffic too, so without these casts the test could
      // succeed with data distribution off. A dynamic_cast to a class the object is not of gives
      // null.
      EXPECT_NE(nullptr, dynamic_cast<DtObjectDataDistMgr*>(joinedAs->objMgr())) << "DDM is not on";
      EXPECT_NE(nullptr, dynamic_cast<DtInterDataDistMgr*>(joinedAs->interMgr())) << "DDM is not on";
      if (model.objects) {
        ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
        rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
      } else {
        rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Signal"));
      }
      // Sent only after the subscription, because it releases the sender from its wait.
      say(forked.down[1], 's');
      // No particular value is expected: the sender repeats until told to stop, so values sent
      // before the connection settled may be missing.
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return federate.heard.size() >= 5; }, 20))
          << "heard " << federate.heard.size() << ", discovered " << federate.discovered.size();
      // However many updates arrive, the single car is discovered once.
      if (model.objects) EXPECT_EQ(1u, federate.discovered.size());
      // Has to come before the report is read, since the sender returns its result only after
      // leaving its loop.
      say(forked.down[1], 'd');
      EXPECT_EQ("", readReport(forked.result[0], "sender", 20000));
      rti->resignFederationExecution(NO_ACTION);
      // The sender also destroys the federation, so it may already be gone; either outcome is
      // accepted.
      try {
        rti->destroyFederationExecution(L"Plain");
      } catch (Exception const&) {
      }
      rti->disconnect();
    } catch (Exception const& e) {
      std::wstring const w = e.what();
      ADD_FAILURE() << std::string(w.begin(), w.end());
      // Stops the sender after a failure here, which would otherwise go on until its own 40 second
      // limit, beyond the wait below.
      say(forked.down[1], 'd');
    }
    int status = 0;
    EXPECT_TRUE(QorTest::waitChild(forked.pid, status, 10.0)) << "the sender did not end in time";
  });
}

// The generator turns the model's name into the suffix, giving for example a test that ends in
// /Objects instead of /0.
INSTANTIATE_TEST_SUITE_P(DdmOn, PlainFederation, ::testing::Values(theCars, theEarlyCars, theSignals),
                         [](::testing::TestParamInfo<Model> const& info) { return std::string(info.param.name); });
