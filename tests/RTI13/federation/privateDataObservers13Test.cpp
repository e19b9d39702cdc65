// The observer list an HLA 1.3 federate reaches through DtRtiPrivateDataObservers: the one its ambassador tells of
// every service, where the MOM keeps its "MOM Observer" while the federate is joined with MOM service. A real
// federate joined through a real dorazad inside a private network namespace.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>
#include <vector>

#include "RTIexports13.h"
#include "ambObsList13.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// Runs one joined federate twice, with the MOM service on and off, and checks the observer list by
// what it holds and by what reaches an observer placed in it. The list pointer is fetched before
// the join and used until after the resignation, so the ambassador has to stay alive throughout.
// Publications made through the ambassador come back as text lines in a vector, which is compared
// whole with the lines expected.
std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";
char const* const theFederation = "Observers13";
char const* const theMomObserver = "MOM Observer";

// Writes down the publications and unpublications it is told of, with the exception that ended each.
class Watch : public QORHla13::DtRtiAmbassadorObserver {
 public:
  explicit Watch(std::vector<std::string>& into) : myLines(into) {}
  void publishObjectClass(RTI::ObjectClassHandle theClass, RTI::AttributeHandleSet const& attributes,
                          RTI::Exception* exception) override {
    // Gives "publish 12 1" for class 12 with one attribute; a call that failed has the exception's
    // name after that.
    myLines.push_back("publish " + std::to_string(theClass) + " " + std::to_string(attributes.size()) +
                      outcome(exception));
  }
  void unpublishObjectClass(RTI::ObjectClassHandle theClass, RTI::Exception* exception) override {
    myLines.push_back("unpublish " + std::to_string(theClass) + outcome(exception));
  }

 private:
  static std::string outcome(RTI::Exception* exception) {
    // A null exception means the service succeeded and adds nothing to the line. The leading space
    // separates the name, as in "unpublish 12 ObjectClassNotPublished".
    return exception ? std::string(" ") + (exception->_name ? exception->_name : "?") : std::string();
  }
  // Only a reference: the vector must outlive the observer, or at least its stay in the list.
  std::vector<std::string>& myLines;
};

// Whether the list holds an observer under the name; what it held is put back.
bool holds(QORHla13::DtRtiAmbObserverList& list, char const* name) {
  // Removal serves as the lookup, so the list changes for a moment. A null result means the name
  // was absent and there is nothing to restore; otherwise, without the re-adding, a second call
  // for the same name would answer false.
  QORHla13::DtRtiAmbassadorObserver* found = list.removeObserver(name);
  if (!found) return false;
  list.addObserver(name, found);
  return true;
}

// momService both sets RTI_momServiceAvailable and is the answer expected when the joined
// federate's list is asked for the MOM's observer.
struct Case {
  char const* name;
  bool momService;
};

class PrivateDataObservers13 : public ::testing::TestWithParam<Case> {};

// The Watch is added after the join, then sees a publication, a refused unpublication of a class
// never published, and a good one: three lines. The refusal must reach both the caller, as a
// thrown exception, and the observer, as its argument. The test deletes the Watch it takes back
// out of the list, and a further publication must leave the count at three.
TEST_P(PrivateDataObservers13, TheListIsTheOneTheAmbassadorTellsAndHoldsTheMomObserverWhileJoined) {
  Case const c = GetParam();
  // Needs no federation, so it is checked before the namespace is entered.
  EXPECT_EQ(nullptr, DtRtiPrivateDataObservers(nullptr));
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("observers13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, std::string("(setqb RTI_momServiceAvailable ") + (c.momService ? "1" : "0") + ")\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));

    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(theFederation, theMomFed);
    QORHla13::DtRtiAmbObserverList* const list = DtRtiPrivateDataObservers(rti.get());
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(holds(*list, theMomObserver)) << "not joined yet";
    auto other = std::make_unique<RTI::RTIambassador>();
    EXPECT_NE(list, DtRtiPrivateDataObservers(other.get())) << "each ambassador has its own list";
    other.reset();

    Recorder federate;
    rti->joinFederationExecution("Watched", theFederation, &federate);
    EXPECT_EQ(list, DtRtiPrivateDataObservers(rti.get())) << "the join keeps the list";
    EXPECT_EQ(c.momService, holds(*list, theMomObserver));

    std::vector<std::string> lines;
    list->addObserver("Watch", new Watch(lines));
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::ObjectClassHandle const never = rti->getObjectClassHandle("RTIprivate");
    rti->publishObjectClass(vehicle, *attributes({speed}));
    EXPECT_EQ("ObjectClassNotPublished ", failureOf([&] { rti->unpublishObjectClass(never); }));
    rti->unpublishObjectClass(vehicle);
    std::vector<std::string> const told{
        "publish " + std::to_string(vehicle) + " 1",
        "unpublish " + std::to_string(never) + " ObjectClassNotPublished",
        "unpublish " + std::to_string(vehicle),
    };
    EXPECT_EQ(told, lines);

    delete list->removeObserver("Watch");
    rti->publishObjectClass(vehicle, *attributes({speed}));
    EXPECT_EQ(told.size(), lines.size()) << "a removed observer is told nothing";

    resignAndDestroy(*rti, theFederation);
    EXPECT_FALSE(holds(*list, theMomObserver)) << "the resignation takes the MOM's observer away";
  });
}

// The case's name becomes the end of the test's name, so it must be unique here and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(, PrivateDataObservers13, ::testing::Values(Case{"WithMom", true}, Case{"WithoutMom", false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
