// Service and exception reports of a real joined federate reach a second federate, in a process of its own,
// through the dorazad: the MOM manager's observer in the ambassador's list and its wrapper in the callback chain
// report what the federate calls and is told, with serial numbers 0, 1, 2... and the argument texts of each
// verbose level; a failed service is also reported with HLAreportException and logged.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "fedWrapChain.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momObserver1516e.h"
#include "momRecordingMgr.h"
#include "momWrapper1516e.h"
#include "pHandValSet.h"
#include "privateNetns.h"
#include "repExc.h"
#include "repServInv.h"
#include "testInteraction.h"
#include "testManager.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::data;

std::wstring const theVehicles = daztest::theVehicles;

// The cast is to a reference, so an ambassador of another type throws std::bad_cast here instead
// of giving null. The manager still belongs to the ambassador; callers must not delete it.
DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

std::string narrow(std::wstring const& text) { return QORRti::DtToString(text); }

// Puts a bar between arguments and none at the ends: two arguments a and b give "a|b", and an
// empty list gives an empty string. The expected rows further down rely on this form.
std::string joined(std::vector<DtMomArgument> const& arguments) {
  std::string out;
  for (std::size_t i = 0; i < arguments.size(); ++i) out += (i ? "|" : "") + narrow(arguments[i]);
  return out;
}

// The manager of a joined federate with its switches as a post-join would leave them.
class ReportingMom : public DtMomMgr {
 public:
  // The test builds this manager by hand after the federate has joined, so the inherited switches
  // are set here directly.
  explicit ReportingMom(DtFederateMgr* federates) : DtMomMgr(federates) {
    postJoined = true;
    myServiceReporting = true;
    myExceptionReporting = true;
    myExceptionLogging = true;
  }
  // Makes the inherited counter readable. It starts at 0 and goes up by one with each service
  // report, so its value is also the number of reports sent: after serials 0 to 6 it reads 7.
  unsigned long serialNumber() const { return mySerialNumber; }
};

// The reader: writes one line per report it receives to the file, "S" service serial success supplied returned
// exception, or "E" service exception, tab-separated.
class Reader : public rti1516e::NullFederateAmbassador {
 public:
  // Opens the file for writing at once, which empties an older one. The reader is built before the
  // child connects, so the file exists even if no report ever arrives.
  explicit Reader(std::string const& file) : myOut(file) {}
  void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // The values arrive const, while the set is built on a pointer to a map it may change. The
    // copy is declared first so that it outlives the set that refers to it.
    rti1516e::ParameterHandleValueMap copy(values);
    DtPhvps set(&copy);
    if (cls == serviceClass) {
      // The handle mapper has to be in place before setFromPhvps, because the received parameters
      // carry handles that have meaning only in the joined federation's FOM.
      DtReportServiceInvocationInteraction report;
      report.setHandleMapper(fom);
      report.setFromPhvps(set);
      // Writes seven fields, which the test later picks by index: 0 the kind, 1 the service, 2 the
      // serial number, 3 the success flag, 4 the supplied arguments, 5 the returned ones and 6 the
      // exception. A change of order here must be made in the expected rows too.
      myOut << "S\t" << narrow(report.service()) << '\t' << report.serialNumber() << '\t'
            << (report.successIndicator() ? "true" : "false") << '\t' << joined(report.suppliedArguments()) << '\t'
            << joined(report.returnedArguments()) << '\t' << narrow(report.exception()) << '\n';
    } else if (cls == exceptionClass) {
      // Writes three fields, so the exception text is field 2 here, not field 6 as in a service
      // line.
      DtReportExceptionInteraction report;
      report.setHandleMapper(fom);
      report.setFromPhvps(set);
      myOut << "E\t" << narrow(report.serviceName()) << '\t' << narrow(report.exception()) << '\n';
    }
    // Puts the line into the file right away, so that the parent process can read it without
    // depending on this stream being closed in the child.
    myOut.flush();
    // Counts an interaction of whatever class, also one that wrote no line. It equals the number
    // of lines only because the reader subscribes to nothing but the two report classes.
    ++received;
  }
  // Null until the join is done. It must be set before the subscriptions, since a report that
  // arrives is decoded through it.
  DtFomClassMgr* fom = nullptr;
  rti1516e::InteractionClassHandle serviceClass, exceptionClass;
  int received = 0;

 private:
  std::ofstream myOut;
};

// Reads the report file back as rows of at least seven fields, so that callers can index up to 6
// without checking the length.
std::vector<std::vector<std::string>> linesOf(std::string const& file) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Splitting with getline loses an empty last field. A service line without returned arguments
    // or exception ends in two tabs and yields six fields; the padding brings it back to seven. An
    // exception line grows from three to seven.
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t')) fields.push_back(field);
    while (fields.size() < 7) fields.emplace_back();
    out.push_back(fields);
  }
  return out;
}

// Joins and subscribes to the two report classes (reports 1), sends Fire on 'f' (reports 2), and on 'q' waits a
// little for the last reports, reports how many it received and leaves.
int readerFederate(ChildFederate& self, std::string const& file) {
  // Declared before the ambassador, and so destroyed after it: the callbacks never point at a
  // reader that is gone.
  Reader reader(file);
  auto rti = daztest::connected(reader, true);
  // The parent says 'j' only after it has created the federation, so the join below finds it.
  // Another word ends the child with a non-zero code, which the parent sees in finish.
  if (self.awaitWord() != 'j') return 2;
  rti->joinFederationExecution(L"reader", L"Manager", L"Roads", {theVehicles});
  reader.fom = engineOf(*rti)->fom();
  reader.serviceClass = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation");
  reader.exceptionClass = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportException");
  rti->subscribeInteractionClass(reader.serviceClass);
  rti->subscribeInteractionClass(reader.exceptionClass);
  auto const fire = rti->getInteractionClassHandle(L"Fire");
  rti->publishInteractionClass(fire);
  // Sent after both subscriptions and the publication, so the parent installs its reporting
  // manager only once the reader has asked for the reports. Reporting earlier could lose the first
  // serial numbers.
  self.report(1);
  // Waiting for a word also evokes callbacks, so reports are taken in and written while the child
  // is idle.
  for (char word = self.evokeUntilWord(*rti); word != 'q'; word = self.evokeUntilWord(*rti)) {
    if (word != 'f') return 3;
    rti->sendInteraction(fire, {}, data("fx"));
    self.report(2);
  }
  // Reports may still be on their way when 'q' comes. They are collected before the count is sent,
  // since the parent compares that count with the lines in the file.
  QorTest::steps::evokeFor(*rti, 1.0);
  self.report(reader.received);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

class Seen : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // The test waits for this to become 1, which shows that the reader's Fire got through the
    // installed wrapper to the federate itself.
    ++interactions;
  }
  int interactions = 0;
};

// Alternates a short wait for the child with evoking callbacks, so the parent's federate keeps
// working while it waits. After 400 rounds without a number it returns false, so a child that died
// fails the test instead of hanging it.
bool readEvoking(rti1516e::RTIambassador& rti, ChildFederate& child, long long& value) {
  for (int i = 0; i < 400; ++i) {
    if (child.read(value, 50)) return true;
    rti.evokeMultipleCallbacks(0.0, 0.01);
  }
  return false;
}

// The parameter is the processing model the federate under test runs with.
class MomReportFederation : public ::testing::TestWithParam<int> {};

TEST_P(MomReportFederation, ServicesAndCallbacksOfAJoinedFederateAreReportedToAnotherWithSerialNumbers) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-reports");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const file = dir.file("reports.txt");
    ChildFederate other([&](ChildFederate& self) { return readerFederate(self, file); });

    try {
      // Outlives the ambassador that calls it back, as it is declared first.
      Seen federate;
      auto rti = daztest::connected(federate, true, "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
      rti->createFederationExecution(L"Roads", theVehicles);
      rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
      auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
      auto const position = rti->getAttributeHandle(vehicle, L"position");
      auto const fire = rti->getInteractionClassHandle(L"Fire");
      rti->publishObjectClassAttributes(vehicle, {position});
      rti->publishInteractionClass(fire);
      // The federate subscribes to the class it also publishes, so that the Fire sent by the
      // reader comes back to it as a callback to report.
      rti->subscribeInteractionClass(fire);
      auto const car = rti->registerObjectInstance(vehicle);
      // Asked before the manager is installed. Called later, this service would itself be reported
      // and shift the serial numbers of the rows checked below.
      std::string const name = narrow(rti->getObjectInstanceName(car));
      other.say('j');
      long long value = 0;
      ASSERT_TRUE(readEvoking(*rti, other, value));
      ASSERT_EQ(1, value);

      DtFederateMgr* engine = engineOf(*rti);
      ASSERT_NE(nullptr, engine);
      DtRtiAmbObserverList* observers = dynamic_cast<DtRTIambassador&>(*rti).observers();
      ASSERT_NE(nullptr, observers);
      // Lives on the stack, while the observer and the wrapper keep a pointer to it. Both must be
      // taken out and deleted before this block ends.
      ReportingMom mom(engine);
      // Installed as the post-join does it; the list and the chain own them until they are taken out again.
      observers->addObserver("MOM Observer", new DtMomObserver(&mom));
      // From here on, services reach the manager through the observer and callbacks through this
      // wrapper. Everything done before stays unreported, which is why the first update below has
      // serial number 0.
      engine->connectMgr()->addFedAmbWrapper(theMomWrapperName, new DtMomWrapper(&mom));

      std::wstring const o = car.toString(), p = position.toString(), f = fire.toString();
      std::string const O = narrow(o), P = narrow(p), F = narrow(f);
      // Must exist before the failing delete, whose log line is looked for at the end.
      CaptureNotify warnings(QORRti::DtWarn, 1);
      // The same update at four levels gives rows 0 to 3. Level 0 shows bare handles, 1 adds
      // names, 2 adds the attribute's bytes and 3 the tag's bytes. The value "x" is one byte,
      // 0x78, so it reads [1: 78] from level 2 on; the tag "tg" reads {2} up to level 2 and {[2:
      // 7467]} at level 3.
      for (int level = 0; level <= 3; ++level) {
        mom.setVerboseLevel(level);
        rti->updateAttributeValues(car, {{position, data("x")}}, data("tg"));
      }
      mom.setVerboseLevel(1);
      rti->sendInteraction(fire, {}, data(""));
      // No object has this handle, so the service fails. One call then leaves three traces: a
      // service report with success false, an exception report and a log line. As the object is
      // unknown, its text has no name even at level 1.
      EXPECT_THROW(rti->deleteObjectInstance(rti1516e::makeObjectInstanceHandle(999999), data("")),
                   rti1516e::ObjectInstanceNotKnown);
      // Comes after the local services, so the callback it leads to is the last of the seven rows.
      other.say('f');
      ASSERT_TRUE(readEvoking(*rti, other, value));
      ASSERT_EQ(2, value);
      ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.interactions == 1; }));
      // Read after the callback has been reported. No service is called on the ambassador between
      // here and the removal of the observer, so this is the number of service reports the reader
      // should have.
      unsigned long const sent = mom.serialNumber();

      // While reporting is on, the federate may not subscribe to its own reports nor to a class above them.
      DtFomClassMgr* fom = engine->fom();
      // The report class itself, its parent and the root. Subscribing to either of the upper two
      // would also bring in the service reports, so the check has to follow the class tree
      // upwards.
      for (char const* cls : {"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation",
                              "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport", "HLAinteractionRoot"})
        EXPECT_THROW(mom.prepareForSubscribe(fom->interactionByName(cls)),
                     rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM)
            << cls;
      EXPECT_NO_THROW(mom.prepareForSubscribe(fom->interactionByName("HLAinteractionRoot.Fire")));
      // A sibling of the service report class: it lies under HLAreport but neither is that class
      // nor contains it, so it stays open.
      EXPECT_NO_THROW(mom.prepareForSubscribe(
          fom->interactionByName("HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportException")));

      {
        // The engine's own records name the object and its attributes: the observer's through the object's
        // actual class, the wrapper's after the callback went through, the discovery's class from the object.
        momtest::RecordingMomMgr recording(engine);
        // Level 1 is the first at which names are added, and the texts compared below are about
        // those names.
        recording.setVerboseLevel(1);
        // On only while the observer is constructed and off again straight after. The check
        // further down can then tell a value kept from construction from one read anew at each
        // call.
        engine->params()->setMomEvokeCallbackObserverEnabled(1);
        DtMomObserver observer(&recording);
        engine->params()->setMomEvokeCallbackObserverEnabled(0);
        rti1516e::NullFederateAmbassador federateSide;
        DtMomWrapper wrapper(&recording);
        // The wrapper passes each callback on to this ambassador, so it must be set before the
        // first one. The null ambassador ignores what it gets.
        wrapper.setFedAmb(&federateSide);
        std::string const V = narrow(vehicle.toString());
        // This call and the three after it fill records 0 to 3 in order. They go straight to the
        // local observer and wrapper, not through the ambassador, so they do not touch the serial
        // numbers of mom.
        observer.requestAttributeValueUpdate(car, {position}, data(""), nullptr);
        wrapper.reflectAttributeValues(car, {{position, data("z")}}, data(""), rti1516e::RECEIVE, rti1516e::RELIABLE,
                                       rti1516e::SupplementalReflectInfo());
        // The name handed over differs on purpose from the registered one. The expected text has
        // the engine's name beside the handle and "as told" as the third argument, so the two
        // sources can be told apart.
        wrapper.discoverObjectInstance(car, vehicle, L"as told");
        observer.evokeCallback(0.5, true, nullptr);
        ASSERT_EQ(4u, recording.observed.size());
        // Ends each supplied text with a bar and puts an arrow before each returned one:
        // evokeCallback with 0.5 supplied and true returned gives "0.5|->true".
        auto texts = [](momtest::Observed const& o) {
          std::string out;
          for (auto const& t : o.supplied) out += narrow(t) + "|";
          for (auto const& t : o.returned) out += "->" + narrow(t);
          return out;
        };
        // A handle set writes the handle in braces after the name, position{...}; the value map in
        // the next check writes it in parentheses.
        EXPECT_EQ("ObjectInstanceHandle{" + name + "(" + O + ")}|AttributeHandleSet{position{" + P +
                      "}}|VariableLengthData{0}|",
                  texts(recording.observed[0]));
        EXPECT_EQ("ObjectInstanceHandle{" + name + "(" + O + ")}|AttributeHandleValueMap{position(" + P +
                      ")}|VariableLengthData{0}|RECEIVE|HLAreliable|SupplementalReflectInfo{N/A:N/A}|",
                  texts(recording.observed[1]));
        EXPECT_EQ("ObjectInstanceHandle{" + name + "(" + O + ")}|ObjectClassHandle{HLAobjectRoot.Vehicle(" + V +
                      ")}|as told|",
                  texts(recording.observed[2]));
        EXPECT_TRUE(observer.evokeCallbackObserverEnabled()) << "read from the RID parameters at construction";
        EXPECT_EQ("evokeCallback", recording.observed[3].name);
        EXPECT_EQ("0.5|->true", texts(recording.observed[3]));
      }

      // Taking the wrapper out hands it back to the caller, hence the delete; the same holds for
      // the observer below. Both have to go while mom and the engine still exist.
      delete engine->connectMgr()->removeFedAmbWrapper(theMomWrapperName);
      delete observers->removeObserver("MOM Observer");
      // Must not be reported any more. If the observer were still in the list, the reader would
      // get one service report more than the number read into sent.
      rti->updateAttributeValues(car, {{position, data("y")}}, data(""));
      other.say('q');
      ASSERT_TRUE(readEvoking(*rti, other, value));
      // Waits for the child to end, so the file is complete when it is read next. Zero means it
      // received only the words it knows.
      EXPECT_EQ(0, other.finish());

      auto const lines = linesOf(file);
      std::vector<std::vector<std::string>> services;
      std::vector<std::vector<std::string>> exceptions;
      for (auto const& line : lines) (line[0] == "S" ? services : exceptions).push_back(line);
      EXPECT_EQ(static_cast<long long>(lines.size()), value);
      ASSERT_EQ(sent, services.size()) << "every report reached the reader, none after the observer was taken out";
      for (std::size_t i = 0; i < services.size(); ++i)
        EXPECT_EQ(std::to_string(i), services[i][2]) << "serial numbers from 0, in order, for " << services[i][1];
      // The latency tests' class comes into relevance once the reader has joined: its advisory is reported as
      // every callback is, whenever it comes.
      long advisories = 0;
      // Erases while walking: erase returns the element after the removed one, and end is asked
      // again each round because erasing makes the old one invalid.
      for (auto i = services.begin(); i != services.end();) {
        bool const advisory = (*i)[1] == "turnInteractionsOn" || (*i)[1] == "turnInteractionsOff";
        advisories += advisory ? 1 : 0;
        i = advisory ? services.erase(i) : std::next(i);
      }
      // The serial numbers were checked above; the rows below number the services without it.
      for (std::size_t i = 0; i < services.size(); ++i) services[i][2] = std::to_string(i);
      // At most one advisory is accepted, and none is fine too, because it may come before the
      // wrapper is installed or after the last callback was evoked.
      EXPECT_GE(1, advisories);
      // Four updates, one sent interaction, one failed delete and one received interaction.
      ASSERT_EQ(7u, services.size());
      std::string const tag0 = "VariableLengthData{2}";
      std::vector<std::vector<std::string>> const expected = {
          {"S", "updateAttributeValues", "0", "true",
           "ObjectInstanceHandle{" + O + "}|AttributeHandleValueMap{" + P + "}|" + tag0, "", ""},
          {"S", "updateAttributeValues", "1", "true",
           "ObjectInstanceHandle{" + name + "(" + O + ")}|AttributeHandleValueMap{position(" + P + ")}|" + tag0, "",
           ""},
          {"S", "updateAttributeValues", "2", "true",
           "ObjectInstanceHandle{" + name + "(" + O + ")}|AttributeHandleValueMap{position(" + P + "): [1: 78]}|" +
               tag0,
           "", ""},
          {"S", "updateAttributeValues", "3", "true",
           "ObjectInstanceHandle{" + name + "(" + O + ")}|AttributeHandleValueMap{position(" + P +
               "): [1: 78]}|VariableLengthData{[2: 7467]}",
           "", ""},
          {"S", "sendInteraction", "4", "true",
           "InteractionClassHandle{HLAinteractionRoot.Fire(" + F + ")}|ParameterHandleValueMap{}|VariableLengthData{0}",
           "", ""},
      };
      // Covers rows 0 to 4, whose texts are fully known. The failed delete and the callback follow
      // one field at a time, since the exception's wording and the callback's later arguments are
      // not fixed here.
      for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], services[i]);
      EXPECT_EQ("deleteObjectInstance", services[5][1]);
      EXPECT_EQ("false", services[5][3]) << "a failed service";
      EXPECT_EQ("ObjectInstanceHandle{999999}|VariableLengthData{0}", services[5][4]);
      // Finding the text at position 0 means the report begins with the exception's name; what
      // follows is left open.
      EXPECT_EQ(0u, services[5][6].find("ObjectInstanceNotKnown")) << services[5][6];
      EXPECT_EQ("receiveInteraction", services[6][1]) << "the wrapper reports the federate's callback";
      EXPECT_EQ(0u, services[6][4].find("InteractionClassHandle{HLAinteractionRoot.Fire(" + F + ")}|"))
          << services[6][4];
      ASSERT_EQ(1u, exceptions.size());
      EXPECT_EQ("deleteObjectInstance", exceptions[0][1]);
      EXPECT_EQ(services[5][6], exceptions[0][2]) << "the same text in both reports";
      // Searched, not compared whole, as other warnings may have been captured too. The line must
      // carry the same exception text as the two reports.
      std::string const log = warnings.all();
      EXPECT_NE(std::string::npos, log.find("\n deleteObjectInstance: " + services[5][6] + " \n")) << log;

      // Deletes the registered vehicle along with the resignation, so the federate leaves no
      // object behind.
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      daztest::destroyOnceResigned(*rti, L"Roads");
      rti->disconnect();
      dorazad.stop();
    } catch (rti1516e::Exception const& e) {
      // Turns an RTI exception into a test failure with its text, which would otherwise be lost as
      // the exception leaves the block.
      ADD_FAILURE() << "unexpected exception: " << narrow(e.what());
    }
  });
}

// The MOM of the federate, made by its federate manager and linked into the callback chain by the post-join, with
// service reporting on; it keeps the relevance advisories of interaction classes it is handed to report.
class AdvisoryMom : public DtMomMgr {
 public:
  explicit AdvisoryMom(DtManagerHost* federates) : DtMomMgr(federates) {}
  // Reports are wanted at every call, whatever the reporting switch of the base class says.
  bool needObserve() override { return true; }
  void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
               std::vector<DtMomArgument> const&, rti1516e::Exception*) override {
    std::string const service = name;
    // Other services are dropped. An advisory is kept as service, group and argument text, for
    // instance "turnInteractionsOn|1|" followed by the class handle, the form the test searches
    // for.
    if (service == "turnInteractionsOn" || service == "turnInteractionsOff")
      advisories().push_back(service + "|" + std::to_string(group) + "|" + joined(supplied));
  }
  // Shared by all instances because the federate manager creates the MOM and the test does not
  // hold it. The list also outlives that MOM, so each test must clear it first.
  static std::vector<std::string>& advisories() {
    static std::vector<std::string> seen;
    return seen;
  }
};

// Looks through the whole list, so other advisories before or after the wanted one do no harm.
bool seenAdvisory(std::string const& advisory) {
  auto const& seen = AdvisoryMom::advisories();
  return std::find(seen.begin(), seen.end(), advisory) != seen.end();
}

// The latency tests' class is turned on for a federate when another federate's test manager subscribes it and
// off when that federate leaves: the federate's MOM reports both, as it reports every callback, though the
// test manager keeps them from the federate.
TEST(MomReportFederationAdvisories, TheLatencyTestClassAdvisoriesReachTheFederatesMom) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-advisories");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    struct Installed {
      // Has to run before the federate joins, since the creator function decides which MOM the
      // federate manager makes. The list is static and is emptied here so that entries of an
      // earlier run cannot satisfy the search.
      Installed() {
        AdvisoryMom::advisories().clear();
        DtMomMgr::setCreatorFunction([](DtManagerHost* federates) -> DtMomMgr* { return new AdvisoryMom(federates); });
      }
      // Puts the default back however the block is left, also when an ASSERT returns early;
      // otherwise later tests in this process would get an AdvisoryMom.
      ~Installed() { DtMomMgr::setCreatorFunction(nullptr); }
    } installed;
    ChildFederate tester([](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = daztest::connected(federate, true);
      if (self.awaitWord() != 'j') return 2;
      rti->joinFederationExecution(L"tester", L"Tester", L"Roads", {theVehicles});
      // Tells the parent that the join went through, which is the event that should turn the class
      // on. The child then stays joined until 'q', and its resignation should turn the class off.
      self.report(1);
      if (self.awaitWord() != 'q') return 3;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });

    Seen federate;
    auto rti = daztest::connected(federate, true, "(setqb RTI_momServiceAvailable 1)\n");
    rti->createFederationExecution(L"Roads", theVehicles);
    rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
    DtFederateMgr* engine = engineOf(*rti);
    ASSERT_NE(nullptr, engine);
    ASSERT_NE(nullptr, dynamic_cast<AdvisoryMom*>(engine->momMgr())) << "the federate manager made the MOM";
    ASSERT_NE(nullptr, engine->testMgr()) << "network testing is on by default";
    DtInteractionClassInfo const* testClass =
        engine->fom()->interactionByName(DtLatencyTestInteraction::theInteractionName.c_str());
    ASSERT_NE(nullptr, testClass) << "the test manager added its class";
    std::string const test = narrow(rti1516e::makeInteractionClassHandle(testClass->handle()).toString());
    tester.say('j');
    long long value = 0;
    ASSERT_TRUE(readEvoking(*rti, tester, value));
    ASSERT_EQ(1, value);
    EXPECT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return seenAdvisory("turnInteractionsOn|1|" + test); }))
        << "the class came into relevance, unreported";
    tester.say('q');
    EXPECT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return seenAdvisory("turnInteractionsOff|1|" + test); }))
        << "the class went out of relevance, unreported";
    EXPECT_EQ(0, tester.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// Runs the first test once for each of the processing models 0 to 3; the rows expected are the
// same for all of them.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, MomReportFederation, ::testing::Values(0, 1, 2, 3));

}  // namespace
