// The service bracket of the HLA 1.3 ambassador as its observers see it: each is told once per call, with the
// arguments, the result holder and the very exception the caller catches; a handle changed by an observer is
// the handle the federate receives. One federate without the dorazad in a private network namespace.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstdlib>
#include <string>

#include "ambImp13.h"
#include "ambObsList13.h"
#include "privateNetns.h"
#include "rtiPrivateData13.h"
#include "tempDir.h"

namespace {

// Every lookup of an object class it is told of, with what it was told; it may answer with a handle of its own.
class ClassLookups : public QORHla13::DtRtiAmbassadorObserver {
 public:
  void getObjectClassHandle(char const* name, RTI::ObjectClassHandle& result, RTI::Exception* exception) override {
    ++calls;
    lastName = name ? name : "";
    lastResult = result;
    lastException = exception;
    if (replacement != 0) result = replacement;
  }
  void tick(RTI::Boolean, RTI::Exception*) override { ++ticks; }
  int calls = 0, ticks = 0;
  std::string lastName;
  RTI::ObjectClassHandle lastResult = 99;
  RTI::Exception* lastException = nullptr;
  RTI::ObjectClassHandle replacement = 0;
};

DtRtiAmbassadorImplementor& implementorOf(RTI::RTIambassador& rti) {
  return static_cast<DtRtiAmbassadorImplementor&>(*static_cast<DtRtiPrivateData13*>(rti.privateData)->implementor);
}

// The federation tests' FED file, beside this program's data directory.
std::string fedFile() {
  std::string dir = QOR_TEST_DATA_DIR;
  return dir.substr(0, dir.rfind('/')) + "/federation/data/vehicles13.fed";
}

}  // namespace

TEST(Bracket13, ObserversAreToldOfEveryCallWithItsResultAndTheExceptionTheCallerCatches) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("bracket13");
    ::setenv("RTI_RID_FILE",
             dir.file("federate.rid",
                      "(setqb RTI_useDorAzad 0)\n(setqb RTI_configureConnectionWithRid 1)\n"
                      "(setqb RTI_destAddrString \"239.17.0.45\")\n(setqb RTI_udpPort 27445)\n"
                      "(setqb RTI_notifyLevel 1)\n(setqb RTI_momServiceAvailable 0)\n")
                 .c_str(),
             1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    NullFederateAmbassador federate;
    RTI::RTIambassador rti;
    auto* observer = new ClassLookups;
    implementorOf(rti).observers13()->addObserver("lookups", observer);
    rti.createFederationExecution("Bracket13", fedFile().c_str());
    rti.joinFederationExecution("Watched", "Bracket13", &federate);

    // A failing lookup: told once, with the initial handle 0 and the exception object the caller then catches.
    RTI::Exception const* caught = nullptr;
    try {
      rti.getObjectClassHandle("NoSuchClass");
    } catch (RTI::NameNotFound const& e) {
      caught = &e;
      EXPECT_EQ(observer->lastException, caught);
    }
    EXPECT_NE(caught, nullptr);
    EXPECT_EQ(observer->calls, 1);
    EXPECT_EQ(observer->lastName, "NoSuchClass");
    EXPECT_EQ(observer->lastResult, 0u);

    // A lookup that succeeds: told with the handle and no exception; a handle the observer changes is the one
    // returned.
    RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
    EXPECT_EQ(observer->calls, 2);
    EXPECT_EQ(observer->lastResult, vehicle);
    EXPECT_EQ(observer->lastException, nullptr);
    observer->replacement = 4242;
    EXPECT_EQ(rti.getObjectClassHandle("Vehicle"), 4242u);

    // Both forms of tick are told; the observers of other services are not.
    rti.tick();
    rti.tick(0.0, 0.0);
    EXPECT_EQ(observer->ticks, 1);
    EXPECT_EQ(observer->calls, 3);
    rti.resignFederationExecution(RTI::NO_ACTION);
    rti.destroyFederationExecution("Bracket13");
  });
}
