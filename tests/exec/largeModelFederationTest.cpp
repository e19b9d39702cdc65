// A federation created from a large object model, its module file handed to the dorazad: the dorazad reads it
// while another federation goes on asking, and the creator hears what was done. The real dorazad and hubrelay
// and standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/standardExceptionText.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

// An IEEE 1516-2010 module of `count` classes, four in five of them object classes, each with one attribute or
// parameter, in trees of eight children a class (as tests/exec/largeFom.py writes them for measurements).
std::string largeModule(int count) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
      "<modelIdentification><name>Large</name></modelIdentification>\n";
  std::function<void(std::string const&, char, int, int)> tree = [&](std::string const& kind, char prefix, int i,
                                                                     int n) {
    std::string const id = prefix + std::to_string(i);
    out += "<" + kind + "><name>" + id + "</name><sharing>PublishSubscribe</sharing>";
    if (prefix == 'O')
      out += "<attribute><name>v" + id +
             "</name><dataType>HLAinteger32BE</dataType><transportation>HLAreliable</transportation><order>Receive"
             "</order></attribute>\n";
    else
      out += "<transportation>HLAreliable</transportation><order>Receive</order><parameter><name>v" + id +
             "</name><dataType>HLAinteger32BE</dataType></parameter>\n";
    for (int c = 8 * i + 1; c <= 8 * i + 8 && c < n; ++c) tree(kind, prefix, c, n);
    out += "</" + kind + ">\n";
  };
  int const objects = count * 4 / 5;
  out += "<objects><objectClass><name>HLAobjectRoot</name>\n";
  tree("objectClass", 'O', 0, objects);
  out += "</objectClass></objects>\n<interactions><interactionClass><name>HLAinteractionRoot</name>\n";
  tree("interactionClass", 'I', 0, count - objects);
  out += "</interactionClass></interactions>\n</objectModel>\n";
  return out;
}

class Listing : public rti1516e::NullFederateAmbassador {
 public:
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& list) override {
    ++reports;
    last = list;
  }
  int reports = 0;
  rti1516e::FederationExecutionInformationVector last;
};

bool listed(rti1516e::FederationExecutionInformationVector const& list, std::wstring const& name) {
  for (auto const& f : list)
    if (f.federationExecutionName == name) return true;
  return false;
}

// Asks for the list of federations and waits up to the seconds for the answer; the answer's list, or false.
bool askList(rti1516e::RTIambassador& rti, Listing& federate, double seconds) {
  int const before = federate.reports;
  rti.listFederationExecutions();
  return evokeUntil(
      rti, [&] { return federate.reports > before; }, seconds);
}

// How long the other federation's member waits for each answer.
double const theOthersWait = 120.0;

struct ModelCase {
  char const* name;
  char const* dorazadInterval;  // RTI_responseInterval of the dorazad
  char const* creatorInterval;  // the creator's own, and the other federation's member's
  bool created;
};

class LargeModelFederation : public ::testing::TestWithParam<ModelCase> {};

// While the model is read, a member of another federation keeps asking the dorazad and is answered each time
// within its bound; the creator's answer and a second creation agree with the list of federations.
TEST_P(LargeModelFederation, TheCreatorHearsWhatWasDoneAndOthersAreAnsweredMeanwhile) {
  ModelCase const c = GetParam();
  // Two reads of the model in the refused case, each of half a minute or more on a loaded host.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("daz-large");
        std::string const module = dir.file("large.xml", largeModule(43000));
        std::wstring const wideModule(module.begin(), module.end());
        daztest::Network const net =
            daztest::networkWith(std::string("(setqb RTI_responseInterval ") + c.dorazadInterval + ")\n");
        // The dorazad's response interval is also the whole of its handshake with the hubrelay it started: 0.1 s may
        // pass on a loaded host before the hubrelay answers, and that dorazad ends ("dorazad handshake timed-out.").
        // Only such a start is tried again, a bounded number of times.
        std::unique_ptr<daztest::DorazadRun> run;
        for (int attempt = 0; attempt < 5; ++attempt) {
          run.reset();
          std::remove(dir.file("hubrelay.pid").c_str());
          run = std::make_unique<daztest::DorazadRun>(dir, true, net);
          if (run->forwarderStarted() && run->ready()) break;
          if (run->log().find("dorazad handshake timed-out.") == std::string::npos) break;
        }
        daztest::DorazadRun& dorazad = *run;
        ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
        ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound\n" << dorazad.log();
        std::string const answers = dir.file("answers.txt", "");

        // The other federation's member: reports 1 once joined; on 'a' asks until told 's', then reports how many of
        // its requests went unanswered within theOthersWait. The dorazad reads the model in its loop, so that a request
        // is answered once the read is done: the bound is a read of this model with the sanitizers on a loaded host
        // (one that grew with the square of the model takes many minutes).
        ChildFederate other(
            [&](ChildFederate& self) {
              Listing federate;
              // It waits for the dorazad's other answers (its creation, destruction) as the creator does.
              auto rti = daztest::connectedWith(
                  federate, daztest::federateSettings(
                                true, std::string("(setqb RTI_responseInterval ") + c.creatorInterval + ")\n", net));
              // Even a small model may take the dorazad longer than a short response interval on a loaded host.
              for (int i = 0; i < 10; ++i) {
                try {
                  rti->createFederationExecution(L"Other", daztest::theVehicles);
                  break;
                } catch (rti1516e::ErrorReadingFDD const&) {
                }
              }
              rti->joinFederationExecution(L"other", L"Crew", L"Other");
              self.report(1);
              if (self.awaitWord() != 'a') return 3;
              long long unanswered = 0, asked = 0;
              for (int i = 0; i < 2000; ++i) {
                if (self.awaitWord(1) == 's') break;
                ++asked;
                if (!askList(*rti, federate, theOthersWait)) ++unanswered;
              }
              self.report(unanswered);
              self.report(asked);
              rti->resignFederationExecution(rti1516e::NO_ACTION);
              daztest::destroyOnceResigned(*rti, L"Other");
              rti->disconnect();
              return 0;
            },
            400);
        long long word = 0;
        ASSERT_TRUE(other.read(word, 30000)) << "the other federation did not start\n" << dorazad.log();
        other.say('a');

        ChildFederate creator(
            [&](ChildFederate&) {
              Listing federate;
              auto rti = daztest::connectedWith(
                  federate, daztest::federateSettings(
                                true, std::string("(setqb RTI_responseInterval ") + c.creatorInterval + ")\n", net));
              std::ofstream out(answers);
              for (int i = 0; i < 2; ++i) {
                std::wstring const text = QorTest::whatOf([&] { rti->createFederationExecution(L"Big", wideModule); });
                out << "create: " << std::string(text.begin(), text.end()) << "\n";
              }
              bool const answered = askList(*rti, federate, 20.0);
              out << "listed: " << (answered ? (listed(federate.last, L"Big") ? "yes" : "no") : "no answer") << "\n";
              out.close();
              if (answered && listed(federate.last, L"Big")) rti->destroyFederationExecution(L"Big");
              rti->disconnect();
              return 0;
            },
            280);
        ASSERT_EQ(0, creator.finish(270.0)) << QorTest::readFile(answers) << dorazad.log();
        other.say('s');
        long long unanswered = -1, asked = 0;
        ASSERT_TRUE(other.read(unanswered, 60000)) << dorazad.log();
        ASSERT_TRUE(other.read(asked, 5000));
        EXPECT_EQ(0, other.finish(30.0));

        std::string const said = QorTest::readFile(answers);
        std::string const log = dorazad.stop();
        EXPECT_GT(asked, 0);
        EXPECT_EQ(0, unanswered) << "the other federation waited in vain while the model was read\n" << log;
        EXPECT_EQ(std::string::npos, said.find("no response from dorazad")) << said << log;
        if (c.created) {
          // The first creation succeeded (an empty text), the second finds it.
          EXPECT_EQ(0u, said.find("create: no exception\ncreate: FederationExecutionAlreadyExists")) << said << log;
          EXPECT_NE(std::string::npos, said.find("listed: yes")) << said << log;
        } else {
          std::string const refused = "create: ErrorReadingFDD  Reading the object model of federation Big took ";
          EXPECT_EQ(0u, said.find(refused)) << said << log;
          EXPECT_NE(std::string::npos, said.find("\n" + refused)) << "the second is refused alike\n" << said;
          EXPECT_NE(std::string::npos, said.find("listed: no")) << said << log;
        }
      },
      280));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LargeModelFederation,
    ::testing::Values(ModelCase{"ReadWithinTheCreatorsWait", "60.0", "60.0", true},
                      // The dorazad takes longer to read than its own response interval lets a creator wait, while
                      // this creator waits longer: the creation is refused, and it is told so.
                      ModelCase{"ReadLongerThanTheCreatorWaits", "0.1", "60.0", false}),
    [](::testing::TestParamInfo<ModelCase> const& info) { return info.param.name; });

}  // namespace
