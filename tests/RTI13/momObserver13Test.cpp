// The MOM observer of the HLA 1.3 build: the texts it reports for a service's arguments and result, the hooks
// whose result is a supplied argument or is left out, the hooks that report differently after a failure, and
// what it does besides reporting (exceptions to the manager whether or not reporting is on, object counts and
// state notes after success only). A recording manager stands in for the MOM manager the observer reports to.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "momManager.h"
#include "momObserver13.h"

namespace {

struct Report {
  std::string name;
  std::vector<std::string> supplied;
  std::string returned;
  bool failed = false;
};

// Stands at the receiving end of the observer: every override appends to a vector, so a test can
// check both how often and in what order the observer called. Nothing is cleared automatically, so
// a test that runs several cases on one manager has to clear the vectors itself before each case.
class RecordingMgr : public DtMomMgr {
 public:
  RecordingMgr() : DtMomMgr(nullptr) {}
  // The flag is looked up at the moment of the call, so a test can switch reporting between two
  // hook calls without building a new observer.
  bool needObserve() override { return reporting; }
  void observe13(char const* name, RTI::Exception const* exception, std::string const (&supplied)[5],
                 std::string const& returned, DtMomInitiatorOptions initiator) override {
    // The parameter is a reference to an array of exactly five strings, so supplied + 5 is its end
    // and the vector gets five elements even when some texts are empty. The strings are copied, so
    // a record stays valid after the hook returns; of the exception only its presence is kept.
    reports.push_back({name, {supplied, supplied + 5}, returned, exception != nullptr});
    // Kept apart from the reports so that clearing those between cases leaves the initiators of
    // all earlier cases in place for one check at the end.
    initiators.push_back(initiator);
  }
  void processException13(RTI::Exception const& exception) override {
    // Building a std::string from a null pointer is undefined, hence the empty text for an
    // exception without a name.
    exceptions.push_back(exception._name ? exception._name : "");
  }
  // The four update overrides share one vector, so it also records the order of the notes across
  // the different kinds.
  void updateTimeConstrained() override { notes.push_back("constrained"); }
  void updateTimeRegulating() override { notes.push_back("regulating"); }
  void updateAsynchronousDelivery() override { notes.push_back("asynchronous"); }
  void updateTimeState() override { notes.push_back("time state"); }

  bool reporting = true;
  std::vector<Report> reports;
  std::vector<DtMomInitiatorOptions> initiators;
  std::vector<std::string> exceptions;
  std::vector<std::string> notes;
};

// The base has pure interface methods that must be filled in to get an object at all. The tests
// compare only the region's address, so the numbers returned here reach no expectation.
class Region : public RTI::Region {
 public:
  RTI::ULong getRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  RTI::ULong getRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  void setRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
  void setRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
  RTI::SpaceHandle getSpaceHandle() const override { return 1; }
  RTI::ULong getNumberOfExtents() const override { return 1; }
  RTI::ULong getRangeLowerBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  RTI::ULong getRangeUpperBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
};

// Gives the pointer value in decimal, the form expected for regions and region arrays in the
// reports. The cast needs an unsigned long as wide as a pointer and does not compile where it is
// narrower.
std::string address(void const* at) { return std::to_string(reinterpret_cast<unsigned long>(at)); }

class MomObserver13 : public ::testing::Test {
 protected:
  // Declared before the observer, which is given its address: members are built in this order and
  // destroyed in reverse, so the manager exists for the observer's whole life.
  RecordingMgr mgr;
  QORHla13::DtMomObserver observer{&mgr};
  // 2.5 has an exact binary form, so its text is "2.5" with no rounding digits.
  RTIfedTime time{2.5};
  Region region;
  // Two different numbers, so that a text with the fields swapped, "65538,17", would not match the
  // expected "17,65538".
  RTI::EventRetractionHandle retraction{17, 65538};
};

TEST_F(MomObserver13, ReportsEachServiceWithTheTextsOfItsArgumentsAndResult) {
  // The factory hands over a raw pointer that the caller must delete, which the unique_ptr does
  // also when an assertion leaves the test early.
  std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(2));
  values->add(2, "a", 1);
  values->add(5, "b", 1);
  std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(2));
  set->add(1);
  set->add(2);
  std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(RTI::ParameterSetFactory::create(1));
  parameters->add(3, "p", 1);
  // For the registration with regions the expected text is the address of this array, not that of
  // the region in it; the count 1 passed along with it is reported as its own argument.
  RTI::Region* regions[1] = {&region};
  // A non-null array is what makes the registration report "True"; the handle inside does not
  // appear in the text.
  RTI::AttributeHandle handles[1] = {1};
  RTI::ObjectClassHandle cls = 4;
  RTI::InteractionClassHandle interaction = 9;
  RTI::ObjectHandle object = 8;
  char name[] = "Vehicle";
  // The call is wrapped in a function so that it runs inside the loop, after the records are
  // cleared, and not while the table is built. The lambdas hold references to the locals above,
  // which therefore have to outlive the table.
  struct Case {
    char const* what;
    std::function<void()> call;
    std::vector<std::string> supplied;
    std::string returned;
  } const cases[] = {
      {"time-stamped update: the retraction handle is the result",
       [&] { observer.updateAttributeValues(7, *values, time, "x", retraction, nullptr); },
       {"7", "2,5", "2.5", "x", ""},
       "17,65538"},
      {"time-stamped deletion: the retraction handle is supplied argument 4",
       [&] { observer.deleteObjectInstance(3, time, "t", retraction, nullptr); },
       {"3", "2.5", "t", "17,65538", ""},
       ""},
      {"interaction with a region: the region's address",
       [&] { observer.sendInteractionWithRegion(9, *parameters, "g", region, nullptr); },
       {"9", "3", "g", address(&region), ""},
       ""},
      {"object class handle: supplied argument 2",
       [&] { observer.getObjectClassHandle("Vehicle", cls, nullptr); },
       {"Vehicle", "4", "", "", ""},
       ""},
      {"interaction class handle: the returned argument",
       [&] { observer.getInteractionClassHandle("Fire", interaction, nullptr); },
       {"Fire", "", "", "", ""},
       "9"},
      {"class name: the returned argument",
       [&] { observer.getObjectClassName(4, name, nullptr); },
       {"4", "", "", "", ""},
       "Vehicle"},
      {"subscription with a region: the active flag is not reported",
       [&] { observer.subscribeObjectClassAttributesWithRegion(4, region, *set, RTI::RTI_FALSE, nullptr); },
       {"4", address(&region), "1,2", "", ""},
       ""},
      {"subscription: the active flag as a word",
       [&] { observer.subscribeObjectClassAttributes(4, *set, RTI::RTI_FALSE, nullptr); },
       {"4", "1,2", "False", "", ""},
       ""},
      {"query: the queried time is supplied", [&] { observer.queryLBTS(time, nullptr); }, {"2.5", "", "", "", ""}, ""},
      {"resign: the action's label",
       [&] { observer.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES, nullptr); },
       {"delete objects and release attributes", "", "", "", ""},
       ""},
      {"registration with regions: whether attributes are given, the array's address, the count",
       [&] { observer.registerObjectInstanceWithRegion(4, "car", handles, regions, 1, object, nullptr); },
       {"4", "car", "True", address(regions), "1"},
       "8"},
      {"ownership question: the answer",
       [&] { observer.isAttributeOwnedByFederate(3, 2, RTI::RTI_TRUE, nullptr); },
       {"3", "2", "", "", ""},
       "True"},
      {"tick limits", [&] { observer.tick(0.5, 1.25, RTI::RTI_TRUE, nullptr); }, {}, ""},
  };
  for (auto const& c : cases) {
    // Each case expects its own report at index 0, which holds only if those of the case before
    // are gone.
    mgr.reports.clear();
    c.call();
    // A reported call has five texts even if all are blank, so a vector with no elements is free
    // to mean that no report is expected.
    if (c.supplied.empty()) {
      // Without the evoke-callback switch tick is never reported.
      EXPECT_TRUE(mgr.reports.empty()) << c.what;
      continue;
    }
    // Fatal on purpose of safety for the lines below: with no report recorded, reports[0] would
    // index an empty vector.
    ASSERT_EQ(1u, mgr.reports.size()) << c.what;
    EXPECT_EQ(c.supplied, mgr.reports[0].supplied) << c.what;
    EXPECT_EQ(c.returned, mgr.reports[0].returned) << c.what;
    EXPECT_FALSE(mgr.reports[0].failed) << c.what;
  }
  // The loop above clears only the reports, so this runs over the initiators of all reported cases
  // together.
  for (DtMomInitiatorOptions initiator : mgr.initiators) EXPECT_EQ(DtMomInitiatorFederate, initiator);
}

// Both hooks get a valid region pointer on the failing call too, so a blank text there shows that
// the exception decides, not a null pointer. They differ in where the address goes after success:
// createRegion puts it in supplied argument 3, getRegion in the returned argument.
TEST_F(MomObserver13, RegionHooksReportTheirResultOnlyAfterSuccess) {
  RTI::NameNotFound failure("no");
  // The exception is a parameter of the call, so one row serves for the failing and the successful
  // run.
  struct Case {
    char const* what;
    std::function<void(RTI::Exception*)> call;
    std::vector<std::string> failed;
    std::vector<std::string> succeeded;
    std::string returnedAfterSuccess;
  } const cases[] = {
      {"createRegion",
       [&](RTI::Exception* e) { observer.createRegion(1, 2, &region, e); },
       {"1", "2", "", "", ""},
       {"1", "2", address(&region), "", ""},
       ""},
      {"getRegion",
       [&](RTI::Exception* e) { observer.getRegion(5, &region, e); },
       {"5", "", "", "", ""},
       {"5", "", "", "", ""},
       address(&region)},
  };
  for (auto const& c : cases) {
    mgr.reports.clear();
    // The failing call goes first, which fixes the indexes below: reports[0] is the failure and
    // reports[1] the success.
    c.call(&failure);
    c.call(nullptr);
    ASSERT_EQ(2u, mgr.reports.size()) << c.what;
    EXPECT_TRUE(mgr.reports[0].failed) << c.what;
    EXPECT_EQ(c.failed, mgr.reports[0].supplied) << c.what;
    EXPECT_EQ("", mgr.reports[0].returned) << c.what;
    EXPECT_EQ(c.succeeded, mgr.reports[1].supplied) << c.what;
    EXPECT_EQ(c.returnedAfterSuccess, mgr.reports[1].returned) << c.what;
  }
}

TEST_F(MomObserver13, ExceptionsCountsAndStateNotesWithOrWithoutReporting) {
  RTI::RTIinternalError failure("broken");
  RTI::ObjectHandle object = 8;
  // The same eight calls run twice on one observer, first unreported and then reported, and apart
  // from the reports themselves both passes have to leave identical traces.
  for (bool reporting : {false, true}) {
    mgr.reporting = reporting;
    mgr.reports.clear();
    mgr.exceptions.clear();
    mgr.notes.clear();
    // The observer's counts carry on from the first pass into the second, so the checks compare
    // with the value at the start of the pass and not with a fixed number.
    unsigned long const registered = observer.objectRegisterCount();
    unsigned long const deleted = observer.objectDeleteCount();

    // The first of two failing calls; the other is the second registration. Together they give the
    // two exceptions expected, while the successful repeat on the next line is the one that may
    // leave a note.
    observer.disableTimeConstrained(&failure);
    observer.disableTimeConstrained(nullptr);
    observer.timeAdvanceRequest(RTIfedTime(3.0), nullptr);
    observer.enableTimeConstrained(nullptr);
    // This and the next line use two overloads, with and without an object name. The second one
    // fails, so the register count goes up by one and not by two.
    observer.registerObjectInstance(4, "car", object, nullptr);
    observer.registerObjectInstance(4, object, &failure);
    // Both removals succeed, yet the delete count is expected to rise by one: a local deletion is
    // not counted as a deletion.
    observer.deleteObjectInstance(8, "gone", nullptr);
    observer.localDeleteObjectInstance(8, nullptr);

    // A failure goes to the manager whether or not it is reported; the note comes only after success.
    EXPECT_EQ(std::vector<std::string>({"RTIinternalError", "RTIinternalError"}), mgr.exceptions) << reporting;
    // Six of the eight calls succeed but only two notes are expected, so success alone does not
    // produce one.
    EXPECT_EQ(std::vector<std::string>({"constrained", "time state"}), mgr.notes) << reporting;
    EXPECT_EQ(registered + 1, observer.objectRegisterCount()) << reporting;
    EXPECT_EQ(deleted + 1, observer.objectDeleteCount()) << reporting;
    // Eight is the number of hook calls in this loop, failed ones included; adding or removing a
    // call above changes it, and may shift the indexes used below.
    EXPECT_EQ(reporting ? 8u : 0u, mgr.reports.size());
    if (reporting) {
      EXPECT_EQ("disableTimeConstrained", mgr.reports[0].name);
      EXPECT_TRUE(mgr.reports[0].failed);
      // Index 4 is the fifth call: two disables, the time advance and the enable take 0 to 3.
      EXPECT_EQ("registerObjectInstance", mgr.reports[4].name);
      EXPECT_EQ((std::vector<std::string>{"4", "car", "", "", ""}), mgr.reports[4].supplied);
      EXPECT_EQ("8", mgr.reports[4].returned);
    }
  }
}

// A subclass reports differently through the virtual observe: it receives the name, the very exception, the
// argument values, and the class-wide empty texts in the positions a hook leaves open; the manager hears nothing.
class DivertingObserver : public QORHla13::DtMomObserver {
 public:
  using DtMomObserver::DtMomObserver;
  void observe(QORRti::DtString const& name, RTI::Exception* exception, DtMomNetParameter const& a1,
               DtMomNetParameter const& a2, DtMomNetParameter const& a3, DtMomNetParameter const& a4,
               DtMomNetParameter const& a5, DtMomNetParameter const& returned) const override {
    // Holds pointers because an array of references is not allowed, and because the loop needs the
    // addresses to recognise the class-wide default.
    DtMomNetParameter const* const given[] = {&a1, &a2, &a3, &a4, &a5};
    // Comparing addresses tells a result that was not given from one that is given but empty,
    // since both have the text "". It works because the arguments arrive by reference and keep
    // their identity.
    Seen seen{name.c_str(), exception, {}, {}, returned.text(), &returned == &theDfltRetVal};
    for (DtMomNetParameter const* value : given) {
      seen.texts.push_back(value->text());
      seen.unfilled.push_back(value == &theDfltMomArgument);
    }
    // The qualification is needed: the local variable of the same name hides the member vector.
    this->seen.push_back(seen);
  }
  struct Seen {
    std::string name;
    // The pointer itself is kept so that a test can check it is the very object it passed; it may
    // be used only while that exception lives.
    RTI::Exception* exception;
    std::vector<std::string> texts;
    std::vector<bool> unfilled;
    std::string returned;
    bool noResult;
  };
  // Mutable because observe is const and still has to add to the record.
  mutable std::vector<Seen> seen;
};

TEST_F(MomObserver13, ASubclassReportsThroughTheVirtualObserveWithTheEmptyTextsWhereNothingIsGiven) {
  DivertingObserver diverting{&mgr};
  RTI::ObjectClassHandle cls = 4;
  RTI::InteractionClassHandle interaction = 9;
  RTI::NameNotFound failure("no");
  // Fails on purpose, while the next call succeeds, so seen[0] and seen[1] cover a hook with and
  // without an exception.
  diverting.getObjectClassHandle("Vehicle", cls, &failure);
  diverting.getInteractionClassHandle("Fire", interaction, nullptr);
  EXPECT_TRUE(mgr.reports.empty());
  // Overriding observe diverts only the report; the failure still goes to the manager by its
  // separate route.
  EXPECT_EQ(std::vector<std::string>({"NameNotFound"}), mgr.exceptions);
  ASSERT_EQ(2u, diverting.seen.size());
  auto const& failed = diverting.seen[0];
  EXPECT_EQ("getObjectClassHandle", failed.name);
  EXPECT_EQ(&failure, failed.exception);
  // The class handle is a supplied argument of this hook, so its "4" appears even though the call
  // failed.
  EXPECT_EQ((std::vector<std::string>{"Vehicle", "4", "", "", ""}), failed.texts);
  // Positions 3 to 5 hold the shared default object itself, not merely some other empty text.
  EXPECT_EQ((std::vector<bool>{false, false, true, true, true}), failed.unfilled);
  EXPECT_TRUE(failed.noResult);
  auto const& found = diverting.seen[1];
  EXPECT_EQ(nullptr, found.exception);
  // Here only the name is supplied, because the handle travels as the result: one false, then four
  // true.
  EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), found.unfilled);
  EXPECT_EQ("9", found.returned);
  EXPECT_FALSE(found.noResult);
  // The two defaults are shared by all observers, so they must still be empty after the calls
  // above have passed them around.
  EXPECT_EQ("", QORHla13::DtMomObserver::theDfltMomArgument.text());
  EXPECT_EQ("", QORHla13::DtMomObserver::theDfltRetVal.text());
}

// A copy, made or assigned, reports to the manager of the observer it was copied from.
TEST_F(MomObserver13, ACopyReportsToTheSameManager) {
  // A second manager makes a wrong destination visible: if assignment kept the old manager, the
  // last report would land here.
  RecordingMgr other;
  QORHla13::DtMomObserver assigned{&other};
  RTI::ObjectHandle object = 8;
  // Registered before either copy is made, so that there is a count to carry over.
  observer.registerObjectInstance(4, "car", object, nullptr);
  QORHla13::DtMomObserver const copied{observer};
  assigned = observer;
  EXPECT_EQ(&mgr, copied.momMgr());
  EXPECT_EQ(&mgr, assigned.momMgr());
  // The assigned observer registered nothing itself, so the 1 can come only from the observer it
  // was assigned from.
  EXPECT_EQ(1u, assigned.objectRegisterCount());
  assigned.enableTimeConstrained(nullptr);
  // One report from the registration and one from the assigned observer's call, both in the first
  // manager.
  ASSERT_EQ(2u, mgr.reports.size());
  EXPECT_EQ("enableTimeConstrained", mgr.reports[1].name);
  EXPECT_TRUE(other.reports.empty());
}

}  // namespace
