// A 1516-2010 FDD gets the same answer whether the federation is created through the dorazad, which merges it
// with the MIM and checks the result, or without it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "objectModelModes.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace modeltest;

// The FDD with the Car's speed and the Honk interaction as given; tables stand between the interactions and the
// end.
std::string fdd(std::string const& speed, std::string const& fire, std::string const& tables = "") {
  // The speed and fire pieces land between the element's name and its fixed Receive order, so a
  // case can leave the transportation out with an empty string or add further elements after it.
  // With reliable + "<order>TimeStmp</order>" the attribute carries two orders, TimeStmp and then
  // Receive.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">
  <modelIdentification><name>Modes</name></modelIdentification>
  <objects>
    <objectClass>
      <name>HLAobjectRoot</name>
      <objectClass>
        <name>Car</name>
        <sharing>PublishSubscribe</sharing>
        <attribute><name>speed</name>)" +
         speed + R"(<order>Receive</order></attribute>
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass>
      <name>HLAinteractionRoot</name>
      <interactionClass><name>Honk</name>)" +
         fire + R"(<order>Receive</order></interactionClass>
    </interactionClass>
  </interactions>
)" + tables +
         R"(
</objectModel>
)";
}

// Built anew on each call, with the same rows in the same order, because the answers are matched
// to the rows by index. A row's name also becomes its file name and part of its federation names,
// so it must be unique and fit for both.
std::vector<ModelCase> cases() {
  std::string const reliable = "<transportation>HLAreliable</transportation>";
  // Rows without a fourth value leave mention null, and expectMentions skips them: the two missing
  // transportations need only be refused. DatatypeTypo and DatatypeOfTheMim differ just in the
  // case of the last two letters, and the FDD itself defines neither name.
  return {
      {"Plain", fdd(reliable, reliable), true},
      {"NoAttributeTransportation", fdd("", reliable), false},
      {"NoInteractionTransportation", fdd(reliable, ""), false},
      {"OrderTypo", fdd(reliable + "<order>TimeStmp</order>", reliable), false, "Order = TimeStmp"},
      {"TransportationTypo", fdd("<transportation>HLAreliabel</transportation>", reliable), false, "\"HLAreliabel\""},
      {"ElementTypo", fdd(reliable + "<oder>Receive</oder>", reliable), false, "<oder>"},
      {"DatatypeTypo", fdd(reliable + "<dataType>HLAfloat64be</dataType>", reliable), false, "\"HLAfloat64be\""},
      {"DatatypeOfTheMim", fdd(reliable + "<dataType>HLAfloat64BE</dataType>", reliable), true},
      {"TimeDatatypeTypo",
       fdd(reliable, reliable, "<time><timeStamp><dataType>HLAinteger64Tme</dataType></timeStamp></time>"), false,
       "\"HLAinteger64Tme\""},
      {"DimensionDatatypeTypo",
       fdd(reliable, reliable,
           "<dimensions><dimension><name>Lane</name><dataType>HLAinteger32Bee</dataType><upperBound>8</upperBound>"
           "</dimension></dimensions>"),
       false, "\"HLAinteger32Bee\""},
      {"Html", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>FOM</p></body></html>\n",
       false, "<html>"},
  };
}

// The class of the answer to creating the federation from the FDD and joining it: "ok" or the exception's.
// The whole text of a refusal goes to texts.
std::string answerOf(rti1516e::RTIambassador& rti, std::wstring const& federation, std::wstring const& file,
                     std::vector<std::string>& texts) {
  // One try holds both steps, so a refusal on creating and one on joining count alike.
  try {
    rti.createFederationExecution(federation, file);
    rti.joinFederationExecution(L"Driver", federation);
  } catch (rti1516e::Exception const& e) {
    // If the join was what failed, the federation exists by now and has to go. If the creation
    // failed, this call may throw as well, which must not hide the first exception.
    try {
      rti.destroyFederationExecution(federation);
    } catch (rti1516e::Exception const&) {
    }
    // Narrowed character by character, which keeps ASCII text intact.
    std::wstring const all(e.what());
    texts.push_back(std::string(all.begin(), all.end()));
    // Without a space find gives npos, and substr then takes the whole text.
    std::wstring const text = all.substr(0, all.find(L' '));
    return std::string(text.begin(), text.end());
  }
  // A success adds an empty text, so that texts grows by one per call and stays in step with the
  // cases, as expectMentions requires.
  texts.push_back("");
  // Resigning comes first, since a federation with a joined member cannot be destroyed and the
  // next case joins with the same ambassador. An exception here is outside the try and reaches the
  // caller instead of passing for a refusal.
  rti.resignFederationExecution(rti1516e::NO_ACTION);
  rti.destroyFederationExecution(federation);
  return "ok";
}

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// The first pass hands each model's text to the directory and the second names the same paths
// without the text, so the order of the passes matters. The prefixes Alone and Through keep their
// federation names apart.
TEST(ObjectModelModes, AnFddGetsTheSameAnswerWithAndWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("model-modes");
    std::vector<std::string> alone, through, aloneTexts, throughTexts;
    {
      rti1516e::NullFederateAmbassador federate;
      auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
      rti->connect(federate, rti1516e::HLA_EVOKED, QorTest::steps::withoutDorazad(L"239.17.0.63", 27463));
      for (ModelCase const& c : cases())
        alone.push_back(answerOf(*rti, wide(std::string("Alone") + c.name),
                                 wide(dir.file(std::string(c.name) + ".xml", c.text)), aloneTexts));
      rti->disconnect();
    }
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate, true);
      for (ModelCase const& c : cases())
        through.push_back(answerOf(*rti, wide(std::string("Through") + c.name),
                                   wide(dir.path() + "/" + c.name + ".xml"), throughTexts));
      rti->disconnect();
    }
    expectSameAnswers(cases(), alone, through);
    expectMentions(cases(), aloneTexts);
    expectMentions(cases(), throughTexts);
  });
}

}  // namespace
