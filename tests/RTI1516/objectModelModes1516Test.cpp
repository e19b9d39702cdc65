// A 1516-2000 FDD is a whole object model: it gets the same answer whether the federation is created through the
// dorazad, which reads and merges it, or without it.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dorazad1516.h"
#include "federation1516.h"
#include "objectModelModes.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;
using namespace modeltest;

// The FDD without its switches table: the switches then take their defaults.
std::string withoutSwitches(std::string text) {
  // The text must hold a switches element: without one, from is npos and the erase below throws
  // std::out_of_range.
  std::size_t const from = text.find("<switches");
  // The first "/>" after the tag opens is taken as the element's end, so the element must close
  // itself and have no children.
  std::size_t const to = text.find("/>", from);
  // The 2 takes the "/>" along: with from at 100 and to at 130, 32 characters go.
  return text.erase(from, to + 2 - from);
}

// Built afresh on each call but in a fixed order, which the test relies on when it pushes one
// answer per case and hands the lists over beside a new cases(). A name serves twice, so it must
// be unique and fit for both: "Plain" gives the file Plain.xml and the federations AlonePlain and
// ThroughPlain.
std::vector<ModelCase> cases() {
  return {
      {"Plain", fdd2000(thePrivilege2000, theSpeed2000, theHonk2000), true},
      {"OwnPrivilege",
       fdd2000(R"(<attribute name="HLAprivilegeToDeleteObject" transportation="HLAbestEffort" order="Receive")"
               R"( ownership="NoTransfer" sharing="Neither"/>)",
               theSpeed2000, theHonk2000),
       true},
      {"RootAttribute",
       fdd2000(thePrivilege2000 + R"(<attribute name="owner" transportation="HLAreliable" order="Receive"/>)",
               theSpeed2000, theHonk2000),
       true},
      {"NoTransportation",
       fdd2000(thePrivilege2000, R"(<attribute name="speed" order="Receive"/>)",
               R"(<interactionClass name="Honk" order="Receive"/>)"),
       false},
      {"NoSwitches", withoutSwitches(fdd2000(thePrivilege2000, theSpeed2000, theHonk2000)), true},
      {"OrderTypo",
       fdd2000(thePrivilege2000, R"(<attribute name="speed" transportation="HLAbestEffort" order="TimeStmp"/>)",
               theHonk2000),
       false, "Order = TimeStmp"},
      {"TransportationTypo",
       fdd2000(thePrivilege2000, theSpeed2000,
               R"(<interactionClass name="Honk" transportation="HLAreliabel" order="Receive"/>)"),
       false, "Invalid TransportType: HLAreliabel"},
      {"ElementTypo", fdd2000(thePrivilege2000, theSpeed2000 + R"(<atribute name="colour"/>)", theHonk2000), false,
       "Objects Tag = atribute"},
      {"Html", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>FOM</p></body></html>\n",
       false, "<html>"},
  };
}

// The class of the answer to creating the federation from the FDD and joining it: "ok" or the exception's.
// The whole text of a refusal goes to texts.
std::string answerOf(rti1516::RTIambassador& rti, std::wstring const& federation, std::wstring const& file,
                     std::vector<std::string>& texts) {
  Recorder federate;
  try {
    rti.createFederationExecution(federation, file);
    rti.joinFederationExecution(L"Modes", federation, federate);
  } catch (rti1516::Exception const& e) {
    try {
      // When the create succeeded and only the join was refused, the federation still exists and
      // is removed here. When the create itself was refused, there may be nothing to destroy, and
      // that exception is dropped so the first one stays the answer.
      rti.destroyFederationExecution(federation);
    } catch (rti1516::Exception const&) {
    }
    std::string const text = narrow(e.what());
    texts.push_back(text);
    // Cuts at the first space, so "Name  Order = TimeStmp" yields "Name"; a text without a space
    // is returned whole.
    return text.substr(0, text.find(' '));
  }
  // An accepted case adds an empty text, which keeps texts at one entry per case.
  texts.push_back("");
  // Resigning comes first because a federation with joined federates cannot be destroyed. Both
  // calls stand outside the try, so a failure here escapes to the test instead of passing for an
  // answer.
  rti.resignFederationExecution(rti1516::NO_ACTION);
  rti.destroyFederationExecution(federation);
  return "ok";
}

TEST(ObjectModelModes1516, AnFddGetsTheSameAnswerWithAndWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::vector<std::string> alone, through, aloneTexts, throughTexts;
    {
      auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.62", 27462));
      for (ModelCase const& c : cases()) {
        // Writes the file that the second pass, through the dorazad, reads again.
        std::string const file = dir.file(std::string(c.name) + ".xml", c.text);
        alone.push_back(answerOf(*rti, L"Alone" + std::wstring(c.name, c.name + std::strlen(c.name)),
                                 std::wstring(file.begin(), file.end()), aloneTexts));
      }
    }
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    {
      auto rti = ambassador(daztest::federateSettings(true), 20);
      for (ModelCase const& c : cases()) {
        // Only the path is rebuilt here, so the first pass must have run over the same cases in
        // the same directory.
        std::string const file = dir.path() + "/" + c.name + ".xml";
        through.push_back(answerOf(*rti, L"Through" + std::wstring(c.name, c.name + std::strlen(c.name)),
                                   std::wstring(file.begin(), file.end()), throughTexts));
      }
    }
    expectSameAnswers(cases(), alone, through);
    expectMentions(cases(), aloneTexts);
    expectMentions(cases(), throughTexts);
  });
}

}  // namespace
