// The request and adjust interactions a managing federate sends: decoding from the parameters another
// federate sent, the refused values, their encoding byte for byte, and copies.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include "modAttrState.h"
#include "momReceivedFixture.h"
#include "reqFedFomModData.h"
#include "reqFomModData.h"
#include "reqIntRec.h"
#include "reqIntSent.h"
#include "reqMimData.h"
#include "reqObjInfo.h"
#include "reqObjOwned.h"
#include "reqObjRef.h"
#include "reqObjUpd.h"
#include "reqPub.h"
#include "reqRefRec.h"
#include "reqSub.h"
#include "reqSyncPointStatus.h"
#include "reqSyncPoints.h"
#include "reqUpdSent.h"
#include "setExcLog.h"
#include "setFederateSwitches.h"
#include "setSerRep.h"
#include "setSwitches.h"
#include "setTiming.h"

namespace {

using momtest::Case;
using momtest::compact;
using momtest::Encoded;
using momtest::expect;
using momtest::federate;
using momtest::MomReceived;
using momtest::row;

// A handle travels as eight bytes, the length 4 and then the handle with its high byte first, so
// federate 7 is 00000004 00000007. The rows below that need a valid federate share this value.
std::string const fed7 = federate(7);

// ---- requests -------------------------------------------------------------------------------------------------

template <class Request>
void federateRequestCases(std::vector<Case>& cases) {
  // A row gives its name, the parameters received, whether decoding must find the interaction
  // complete and, where useful, a check of the decoded object. The parameter count of 1 is
  // asserted for each class the template is used with, so a request with a second parameter
  // belongs in the next test instead.
  cases.push_back(row<Request>("federate alone", {{"HLAfederate", fed7}}, true, [](Request const& i) {
    EXPECT_EQ(7u, i.federateHandle());
    EXPECT_EQ(2, i.interactionType());
    EXPECT_EQ(1, i.parameterCount());
  }));
  // The bare handle without its length in front is refused, and the object must still read 0
  // afterwards, not 7.
  cases.push_back(row<Request>("a 4-byte federate", {{"HLAfederate", "00000007"}}, false,
                               [](Request const& i) { EXPECT_EQ(0u, i.federateHandle()); }));
  // Well formed, yet refused: 0 is also what an interaction reads when no federate was decoded, so
  // it cannot name one.
  cases.push_back(row<Request>("federate 0", {{"HLAfederate", federate(0)}}, false));
  cases.push_back(row<Request>("empty", {}, false));
  // A parameter the request does not know is passed over; it neither spoils the federate nor makes
  // the request incomplete.
  cases.push_back(row<Request>("federate and a stranger", {{"HLAfederate", fed7}, {nullptr, "00"}}, true));
}

// These nine requests carry the federate and nothing else, so they must accept and refuse the same
// input. Each adds the same five rows, 45 in all, and a new request of this kind needs just one
// more line here.
TEST_F(MomReceived, FederateRequestsNeedOnlyTheFederate) {
  std::vector<Case> cases;
  federateRequestCases<DtRequestPublicationsInteraction>(cases);
  federateRequestCases<DtRequestSubscriptionsInteraction>(cases);
  federateRequestCases<DtRequestObjectsOwnedInteraction>(cases);
  federateRequestCases<DtRequestObjectsUpdatedInteraction>(cases);
  federateRequestCases<DtRequestObjectsReflectedInteraction>(cases);
  federateRequestCases<DtRequestUpdatesSentInteraction>(cases);
  federateRequestCases<DtRequestReflectionsReceivedInteraction>(cases);
  federateRequestCases<DtRequestInteractionsSentInteraction>(cases);
  federateRequestCases<DtRequestInteractionsReceivedInteraction>(cases);
  runCases(cases);
}

// A request with a second parameter needs both, each in its own width: an object instance has the
// eight-byte handle form, while a module indicator is a plain four-byte number without a length. A
// value that is too short makes the whole request incomplete, even beside a valid federate.
TEST_F(MomReceived, RequestsWithParameters) {
  runCases({
      row<DtRequestObjectInformationInteraction>(
          "object information", {{"HLAfederate", fed7}, {"HLAobjectInstance", federate(12)}}, true,
          [](DtRequestObjectInformationInteraction const& i) { EXPECT_EQ(12u, i.objectInstance()); }),
      row<DtRequestObjectInformationInteraction>("object information without federate",
                                                 {{"HLAobjectInstance", federate(12)}}, false),
      row<DtRequestObjectInformationInteraction>("a 4-byte object instance",
                                                 {{"HLAfederate", fed7}, {"HLAobjectInstance", "0000000c"}}, false),
      row<DtRequestFomModuleDataInteraction>(
          "module 2", {{"HLAfederate", fed7}, {"HLAFOMmoduleIndicator", "00000002"}}, true,
          [](DtRequestFomModuleDataInteraction const& i) { EXPECT_EQ(2u, i.fomModuleIndicator()); }),
      row<DtRequestFomModuleDataInteraction>("module of 2 bytes",
                                             {{"HLAfederate", fed7}, {"HLAFOMmoduleIndicator", "0002"}}, false),
      // The federation branch has no federate parameter: the indicator alone makes it complete.
      row<DtRequestFederationFomModuleDataInteraction>("federation module 1", {{"HLAFOMmoduleIndicator", "00000001"}},
                                                       true,
                                                       [](DtRequestFederationFomModuleDataInteraction const& i) {
                                                         EXPECT_EQ(1u, i.fomModuleIndicator());
                                                         // Nothing sets the inherited federate here, so it
                                                         // stays 0. In the federate requests above a 0 means
                                                         // refusal; here it must not.
                                                         EXPECT_EQ(0u, i.federateHandle());
                                                       }),
      row<DtRequestFederationFomModuleDataInteraction>("federation module missing", {}, false),
      row<DtRequestSyncPointsInteraction>("synchronization points", {}, true),
      row<DtRequestSyncPointStatusInteraction>("synchronization point status", {{"HLAsyncPointName", "00000000"}},
                                               true),
  });
}

TEST_F(MomReceived, RequestsEncode) {
  DtRequestPublicationsInteraction publications;
  // Four different bytes make a wrong byte order visible: reversed, the value would read 04030201.
  publications.setFederateHandle(0x01020304);
  EXPECT_EQ(expect({{"HLAfederate", "00000004 01020304"}}), encoded(publications));
  // Nothing accumulates over two encodings, and a copy starts with an empty set.
  EXPECT_EQ(expect({{"HLAfederate", "00000004 01020304"}}), encoded(publications));
  DtRequestPublicationsInteraction copy(publications);
  // The copy is taken after the source has been encoded twice, so the source's parameter set is
  // already filled; the handle has to come across without that set.
  EXPECT_EQ(0x01020304u, copy.federateHandle());
  EXPECT_EQ(expect({{"HLAfederate", "00000004 01020304"}}), encoded(copy));

  DtRequestSyncPointsInteraction points;
  EXPECT_TRUE(encoded(points).empty());
  DtRequestMimDataInteraction mim;
  // The set is read straight from the interaction here, so the test supplies the mapper itself.
  // With the class known to the FOM, the size 0 shows a request without parameters and not a
  // failed lookup.
  mim.setHandleMapper(fom.get());
  EXPECT_EQ(0u, mim.phvps()->size());
  DtRequestFederationFomModuleDataInteraction module;
  module.setFomModuleIndicator(3);
  // The indicator goes out alone and without a length in front, and no HLAfederate entry of 0 may
  // slip in beside it.
  EXPECT_EQ(expect({{"HLAFOMmoduleIndicator", "00000003"}}), encoded(module));

  DtRequestObjectInformationInteraction information;
  information.setFederateHandle(1);
  // This handle needs more than 32 bits. Its encoding carries the low 32 alone, so 0x1000000002
  // goes out as 00000002 behind the usual length of 4.
  information.setObjectInstance(0x1000000002ul);
  EXPECT_EQ(expect({{"HLAfederate", federate(1)}, {"HLAobjectInstance", "00000004 00000002"}}), encoded(information));
}

// ---- adjustments ----------------------------------------------------------------------------------------------

using Switches = DtSetFederateSwitchesInteraction;
using FederationSwitches = DtSetFederationSwitchesInteraction;
using ModifyState = DtModifyAttributeStateInteraction;

// How strictly a value is read depends on the class. The report period takes the first four bytes
// as a signed number and ignores the rest, so 00000005 00000009 gives 5 and ffffffff gives -1,
// while the three bytes 000005 are refused.
TEST_F(MomReceived, AdjustmentsDecode) {
  // Service reporting and auto provide accept 1 and refuse 2. The convey switches and the
  // attribute state are looser and take 3, 0x100 or 7 as on or owned; 0x100 shows that the whole
  // word counts, not its lowest byte.
  runCases({
      row<DtSetTimingInteraction>("period -1", {{"HLAfederate", fed7}, {"HLAreportPeriod", "ffffffff"}}, true,
                                  [](DtSetTimingInteraction const& i) { EXPECT_EQ(-1, i.reportPeriod()); }),
      row<DtSetTimingInteraction>("period of 8 bytes",
                                  {{"HLAfederate", fed7}, {"HLAreportPeriod", "00000005 00000009"}}, true,
                                  [](DtSetTimingInteraction const& i) { EXPECT_EQ(5, i.reportPeriod()); }),
      row<DtSetTimingInteraction>("period of 3 bytes", {{"HLAfederate", fed7}, {"HLAreportPeriod", "000005"}}, false),
      row<DtSetServiceReportingInteraction>(
          "service reporting 2", {{"HLAfederate", fed7}, {"HLAreportingState", "00000002"}}, false,
          [](DtSetServiceReportingInteraction const& i) { EXPECT_FALSE(i.reportingState()); }),
      row<DtSetServiceReportingInteraction>(
          "service reporting on", {{"HLAfederate", fed7}, {"HLAreportingState", "00000001"}}, true,
          [](DtSetServiceReportingInteraction const& i) { EXPECT_TRUE(i.reportingState()); }),
      row<DtSetExceptionLoggingInteraction>("exception reporting without federate", {{"HLAreportingState", "00000001"}},
                                            false),
      row<DtSetExceptionLoggingInteraction>(
          "exception reporting on", {{"HLAfederate", fed7}, {"HLAreportingState", "00000001"}}, true,
          [](DtSetExceptionLoggingInteraction const& i) { EXPECT_TRUE(i.loggingState()); }),
      row<Switches>("producing federate off only", {{"HLAfederate", fed7}, {"HLAconveyProducingFederate", "00000000"}},
                    true,
                    [](Switches const& i) {
                      EXPECT_FALSE(i.receivedConveyRegions());
                      // A switch that was not sent still reads true, its initial value. Code that
                      // applies the switches has to ask the received flag first, or it would turn
                      // on something the sender never mentioned.
                      EXPECT_TRUE(i.conveyRegions());
                      EXPECT_TRUE(i.receivedConveyProducingFederate());
                      EXPECT_FALSE(i.conveyProducingFederate());
                    }),
      row<Switches>("federate only", {{"HLAfederate", fed7}}, false),
      row<Switches>("a 3-byte region switch", {{"HLAfederate", fed7}, {"HLAconveyRegionDesignatorSets", "000001"}},
                    true,
                    [](Switches const& i) {
                      // A short switch counts as received, which is enough to complete the
                      // interaction, since one switch beside the federate suffices. Its value then
                      // reads off, unlike a short report period, which refuses the whole
                      // interaction.
                      EXPECT_TRUE(i.receivedConveyRegions());
                      EXPECT_FALSE(i.conveyRegions());
                    }),
      row<Switches>("a switch of 3", {{"HLAfederate", fed7}, {"HLAconveyRegionDesignatorSets", "00000003"}}, true,
                    [](Switches const& i) { EXPECT_TRUE(i.conveyRegions()); }),
      row<Switches>("producing federate 0x100",
                    {{"HLAfederate", fed7}, {"HLAconveyProducingFederate", "00000100"}}, true,
                    [](Switches const& i) { EXPECT_TRUE(i.conveyProducingFederate()); }),
      row<Switches>("region switch 0 of 8 bytes",
                    {{"HLAfederate", fed7}, {"HLAconveyRegionDesignatorSets", "00000000 00000001"}}, true,
                    [](Switches const& i) { EXPECT_FALSE(i.conveyRegions()); }),
      row<FederationSwitches>("federation switches empty", {}, false),
      row<FederationSwitches>("auto provide on", {{"HLAautoProvide", "00000001"}}, true,
                              [](FederationSwitches const& i) {
                                EXPECT_TRUE(i.receivedAutoProvide());
                                // The requests tested above report type 2; this adjustment reports
                                // 5.
                                EXPECT_EQ(5, i.interactionType());
                              }),
      row<FederationSwitches>("auto provide 2", {{"HLAautoProvide", "00000002"}}, false),
      row<ModifyState>("state 7 is owned",
                       {{"HLAfederate", fed7},
                        {"HLAattribute", federate(5)},
                        {"HLAattributeState", "00000007"},
                        {"HLAobjectInstance", federate(9)}},
                       true, [](ModifyState const& i) { EXPECT_EQ(DtMomOwned, i.attributeState()); }),
      row<ModifyState>("state 0 is unowned",
                       {{"HLAfederate", fed7},
                        {"HLAattribute", federate(5)},
                        {"HLAattributeState", "00000000"},
                        {"HLAobjectInstance", federate(9)}},
                       true, [](ModifyState const& i) { EXPECT_EQ(DtMomUnowned, i.attributeState()); }),
      row<ModifyState>("a 4-byte object instance",
                       {{"HLAfederate", fed7},
                        {"HLAattribute", federate(5)},
                        {"HLAattributeState", "00000000"},
                        {"HLAobjectInstance", "00000009"}},
                       false),
      row<ModifyState>("without a state",
                       {{"HLAfederate", fed7}, {"HLAattribute", federate(5)}, {"HLAobjectInstance", federate(9)}},
                       false),
  });
}

TEST_F(MomReceived, AdjustmentsEncode) {
  Switches switches;
  switches.setFederateHandle(2);
  // Neither switch was set, yet both go out with their initial value of on. An encoded interaction
  // therefore states both switches, and a sender who means to change one also sends the other.
  EXPECT_EQ(expect({{"HLAfederate", federate(2)},
                    {"HLAconveyRegionDesignatorSets", "00000001"},
                    {"HLAconveyProducingFederate", "00000001"}}),
            encoded(switches));
  // The switch setters store only.
  switches.setConveyRegions(false);
  // The received flags tell what decoding found, so a setter leaves them alone; the value it
  // stored is still encoded, as the next check shows.
  EXPECT_FALSE(switches.receivedConveyRegions());
  EXPECT_EQ(compact("00000000"), encoded(switches)["HLAconveyRegionDesignatorSets"]);

  FederationSwitches federation;
  EXPECT_EQ(expect({{"HLAautoProvide", "00000001"}}), encoded(federation));

  DtSetTimingInteraction timing;
  timing.setFederateHandle(2);
  // A negative period goes out in two's complement: -2 is fffffffe.
  timing.setReportPeriod(-2);
  EXPECT_EQ(expect({{"HLAfederate", federate(2)}, {"HLAreportPeriod", "fffffffe"}}), encoded(timing));
  DtSetTimingInteraction copy;
  // Assignment to an existing object is a separate path from the copy constructor used for the
  // requests.
  copy = timing;
  EXPECT_EQ(-2, copy.reportPeriod());
  // The empty set brings nothing, so the copy is complete through the federate and period it took
  // from the assignment. Decoding does not clear earlier values, so an object used for a second
  // message keeps what that message leaves out.
  EXPECT_TRUE(decode(copy, {}));

  // Until it is set, the state asked for is the owned one.
  ModifyState fresh;
  fresh.setFederateHandle(3);
  EXPECT_EQ(DtMomOwned, fresh.attributeState());
  EXPECT_EQ(compact("00000001"), encoded(fresh)["HLAattributeState"]);

  ModifyState state;
  state.setFederateHandle(3);
  state.setAttribute(5);
  state.setAttributeState(DtMomUnowned);
  state.setObjectInstance(9);
  Encoded const sent = encoded(state);
  // The three handles have the eight-byte form, while the state is a bare four-byte number, 0 for
  // unowned and 1 for owned.
  EXPECT_EQ(expect({{"HLAfederate", federate(3)},
                    {"HLAattribute", federate(5)},
                    {"HLAattributeState", "00000000"},
                    {"HLAobjectInstance", federate(9)}}),
            sent);
  ModifyState back;
  // The bytes are written out again instead of being taken from the encoding, so an error made
  // alike in both directions cannot cancel itself out.
  ASSERT_TRUE(decode(back, {{"HLAfederate", federate(3)},
                            {"HLAattribute", federate(5)},
                            {"HLAattributeState", "00000000"},
                            {"HLAobjectInstance", federate(9)}}));
  EXPECT_EQ(3u, back.federateHandle());
  EXPECT_EQ(5u, back.attribute());
  // Unowned differs from the initial state, so this value can only have come from the decoded
  // parameter.
  EXPECT_EQ(DtMomUnowned, back.attributeState());
  EXPECT_EQ(9u, back.objectInstance());
}

TEST_F(MomReceived, AClassTheFomLacksRaisesOnUse) {
  std::string const trimmed = omtest::ownData("momTrimmedMim.xml");
  // The interaction below receives a plain pointer to this manager. Declared first, the manager is
  // destroyed last and outlives its user.
  std::unique_ptr<DtFomClassMgr> lacking =
      momtest::readFom(rid.get(), {QORRti::DtString(trimmed.c_str())}, QORRti::DtString(trimmed.c_str()));
  // The trimmed module has to load, or the exception below would say nothing about a missing
  // class.
  ASSERT_NE(nullptr, lacking);
  DtSetTimingInteraction timing;
  timing.setHandleMapper(lacking.get());
  // Setting the mapper raises nothing; the class is looked up when the handle is asked for, and
  // that is where a caller must expect NameNotFound.
  EXPECT_THROW(timing.handle(), rti1516e::NameNotFound);
  DtRequestPublicationsInteraction request;
  // With no mapper set there is nothing to look up in, and the handle is 0 without an exception.
  EXPECT_EQ(0u, request.handle());
  // The same federate parameter completes this request in the first test. Here no mapper was set
  // to match it by, so decoding reports failure: the mapper has to be set before the parameters
  // are read.
  EXPECT_FALSE(
      request.setFromPhvps(received(DtRequestPublicationsInteraction::theInteractionName, {{"HLAfederate", fed7}})));
}

}  // namespace
