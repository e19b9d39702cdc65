// The service interactions a managing federate sends to make a federate call a service: decoding from the
// parameters another federate sent (complete, incomplete, refused values), their encoding byte for byte, and
// copies.
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include "momReceivedFixture.h"
#include "serAsyDel.h"
#include "serChAttOrd.h"
#include "serChAttTrans.h"
#include "serChIntOrd.h"
#include "serChIntTrans.h"
#include "serDelObj.h"
#include "serDisAsyDel.h"
#include "serDisTimeCon.h"
#include "serDisTimeReg.h"
#include "serEnTimeCon.h"
#include "serEnTimeReg.h"
#include "serFedResComp.h"
#include "serFedSavBeg.h"
#include "serFedSavComp.h"
#include "serFlushQueue.h"
#include "serLocDelObj.h"
#include "serModLook.h"
#include "serNextEvt.h"
#include "serNextEvtAvail.h"
#include "serPubInt.h"
#include "serPubObj.h"
#include "serResign.h"
#include "serSubInt.h"
#include "serSubObj.h"
#include "serSyncAch.h"
#include "serTimeAdv.h"
#include "serTimeAdvAvail.h"
#include "serUncDiv.h"
#include "serUnpubInt.h"
#include "serUnpubObj.h"
#include "serUnsubInt.h"
#include "serUnsubObj.h"

namespace {

using momtest::Case;
using momtest::compact;
using momtest::Encoded;
using momtest::expect;
using momtest::federate;
using momtest::MomReceived;
using momtest::row;

// The eight bytes of a handle parameter. federate() builds the same form for object class,
// interaction class and object instance handles further down, so federate(9) also serves as a
// class and federate(3) as an instance. The bare four bytes 00000007, without the word in front,
// are refused as a federate.
std::string const fed7 = federate(7);
// One attribute handle, 5; an empty list; a list that announces two and carries one; one beyond the range.
std::string const list5 = "00000001 00000004 00000005";
// A count of zero with nothing behind it is a complete list. It decodes to an empty set and counts
// as received, which differs from leaving the parameter out.
std::string const emptyList = "00000000";
// The count promises 2 * 8 = 16 bytes of entries and 8 follow. The subscribe request that carries
// it is refused as a whole, not cut down to the one handle that is there.
std::string const shortList = "00000002 00000004 00000005";
// Well framed, but 0x140 is 320, which the attribute set does not take. What follows depends on
// the service: an order change is refused, while unpublish and unsubscribe still decode and report
// through a flag that they hold no usable list.
std::string const list320 = "00000001 00000004 00000140";
// 2.5 as an HLAfloat64Time or HLAfloat64Interval behind its length word.
std::string const time25 = "00000008 4004000000000000";
std::string const time25Bytes = "4004000000000000";

// Builds the expected set from plain numbers. The order of the arguments carries no meaning: {7,
// 1} is encoded further down as 1, then 7.
DtAttributeHandleSet attributes(std::initializer_list<unsigned long> handles) {
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  return set;
}

// ---- federation, save and restore -----------------------------------------------------------------------------

using SaveComplete = DtFederateSaveCompleteInteraction;
using RestoreComplete = DtFederateRestoreCompleteInteraction;
using Resign = DtResignFederationExecutionInteraction;
using SyncAchieved = DtSynchronizationPointAchievedInteraction;

// A row gives a name, the parameters sent, the result expected from decoding, and optionally a
// check of the interaction afterwards. A row expected to fail may have a check too, which shows
// what a refused value leaves behind: the 2-byte success indicator 0001 is not read, and the
// indicator is still 1, its value in a new interaction.
TEST_F(MomReceived, FederationServicesDecode) {
  runCases({
      row<SaveComplete>("save complete without an indicator", {{"HLAfederate", fed7}}, false),
      row<SaveComplete>("save complete 0", {{"HLAfederate", fed7}, {"HLAsuccessIndicator", "00000000"}}, true,
                        [](SaveComplete const& i) {
                          // Decoding and validity are separate questions. An indicator of 0 is a
                          // proper value that says the save failed, so the interaction decodes and
                          // is valid. An indicator of 2 also decodes, and only
                          // parametersAreInvalid() then reports it, so a caller has to ask both.
                          EXPECT_EQ(0u, i.successIndicator());
                          // The cast is there because parametersAreInvalid() is not a const
                          // member, while the check receives a const reference.
                          EXPECT_FALSE(const_cast<SaveComplete&>(i).parametersAreInvalid());
                          // Reading the handle back shows that the 7 was taken out of the framed
                          // parameter, not just that some federate was present.
                          EXPECT_EQ(7u, i.federateHandle());
                        }),
      row<SaveComplete>(
          "save complete 2 is invalid", {{"HLAfederate", fed7}, {"HLAsuccessIndicator", "00000002"}}, true,
          [](SaveComplete const& i) { EXPECT_TRUE(const_cast<SaveComplete&>(i).parametersAreInvalid()); }),
      row<SaveComplete>("save complete of 2 bytes", {{"HLAfederate", fed7}, {"HLAsuccessIndicator", "0001"}}, false,
                        [](SaveComplete const& i) { EXPECT_EQ(1u, i.successIndicator()); }),
      row<RestoreComplete>(
          "restore complete 1", {{"HLAfederate", fed7}, {"HLAsuccessIndicator", "00000001"}}, true,
          [](RestoreComplete const& i) { EXPECT_FALSE(const_cast<RestoreComplete&>(i).parametersAreInvalid()); }),
      row<RestoreComplete>("restore complete with federate 0",
                           {{"HLAfederate", federate(0)}, {"HLAsuccessIndicator", "00000001"}}, false),
      row<DtFederateSaveBegunInteraction>("save begun", {{"HLAfederate", fed7}}, true),
      row<DtFederateSaveBegunInteraction>("save begun with federate 0", {{"HLAfederate", federate(0)}}, false),
      row<DtFederateSaveBegunInteraction>("save begun with a 4-byte federate", {{"HLAfederate", "00000007"}}, false),
      row<Resign>("resign 6", {{"HLAfederate", fed7}, {"HLAresignAction", "00000006"}}, true,
                  [](Resign const& i) { EXPECT_EQ(rti1516e::NO_ACTION, i.resignAction()); }),
      row<Resign>("resign 1", {{"HLAfederate", fed7}, {"HLAresignAction", "00000001"}}, true,
                  [](Resign const& i) { EXPECT_EQ(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, i.resignAction()); }),
      row<Resign>("resign 7", {{"HLAfederate", fed7}, {"HLAresignAction", "00000007"}}, false),
      // The MIM numbers the actions from 1: below is refused as above is.
      row<Resign>("resign 0", {{"HLAfederate", fed7}, {"HLAresignAction", "00000000"}}, false),
      row<Resign>("resign -1", {{"HLAfederate", fed7}, {"HLAresignAction", "ffffffff"}}, false),
      row<Resign>("resign of 3 bytes", {{"HLAfederate", fed7}, {"HLAresignAction", "000006"}}, false),
      row<Resign>("resign without an action", {{"HLAfederate", fed7}}, false),
      row<SyncAchieved>("label abc", {{"HLAfederate", fed7}, {"HLAlabel", "00000003 0061 0062 0063"}}, true,
                        [](SyncAchieved const& i) { EXPECT_EQ(L"abc", i.label()); }),
      row<SyncAchieved>("empty label", {{"HLAfederate", fed7}, {"HLAlabel", "00000000"}}, true,
                        [](SyncAchieved const& i) { EXPECT_EQ(L"", i.label()); }),
      // A label that does not decode counts as received, empty.
      row<SyncAchieved>("label announcing 10 with 2 characters",
                        {{"HLAfederate", fed7}, {"HLAlabel", "0000000a 0061 0062"}}, true,
                        [](SyncAchieved const& i) { EXPECT_EQ(L"", i.label()); }),
      row<SyncAchieved>("label of 3 bytes", {{"HLAfederate", fed7}, {"HLAlabel", "000000"}}, true,
                        [](SyncAchieved const& i) { EXPECT_EQ(L"", i.label()); }),
      row<SyncAchieved>("label count 0xffffffff", {{"HLAfederate", fed7}, {"HLAlabel", "ffffffff 0061"}}, true,
                        [](SyncAchieved const& i) { EXPECT_EQ(L"", i.label()); }),
      row<SyncAchieved>("label without a label", {{"HLAfederate", fed7}}, false),
  });
}

// Each interaction is encoded and compared with the full set of expected parameters, so a
// parameter that is missing or sent in excess fails as well as a wrong byte. Fields nobody set are
// expected with their starting values.
TEST_F(MomReceived, FederationServicesEncode) {
  // Nothing is set here: the federate goes out as 0 and the success indicator as 1. Such an
  // interaction can be encoded, but a receiver would refuse it, since decoding does not accept
  // federate 0.
  SaveComplete save;
  EXPECT_EQ(expect({{"HLAfederate", federate(0)}, {"HLAsuccessIndicator", "00000001"}}), encoded(save));
  RestoreComplete restore;
  restore.setFederateHandle(3);
  // Set to 0 because a new interaction already holds 1; only a changed value shows that the setter
  // reaches the encoding.
  restore.setSuccessIndicator(0);
  EXPECT_EQ(expect({{"HLAfederate", federate(3)}, {"HLAsuccessIndicator", "00000000"}}), encoded(restore));
  DtFederateSaveBegunInteraction begun;
  begun.setFederateHandle(9);
  EXPECT_EQ(expect({{"HLAfederate", federate(9)}}), encoded(begun));

  // A new resign interaction holds NO_ACTION, which travels as 6.
  Resign resign;
  EXPECT_EQ(expect({{"HLAfederate", federate(0)}, {"HLAresignAction", "00000006"}}), encoded(resign));
  // The setter takes the MIM's 1-based number.
  resign.setResignAction(static_cast<rti1516e::ResignAction>(2));
  // The number on the wire is one above the C++ enumerator. The argument 2 is stored as 2 - 1 = 1,
  // which is DELETE_OBJECTS, although the cast makes it look like the enumerator with value 2.
  // Passing an enumerator by its C++ name would therefore select the action before it.
  EXPECT_EQ(rti1516e::DELETE_OBJECTS, resign.resignAction());
  // Encoding adds the one back: the stored 1 goes out as 00000002, the number given to the setter.
  EXPECT_EQ(expect({{"HLAfederate", federate(0)}, {"HLAresignAction", "00000002"}}), encoded(resign));
  resign.setResignAction(static_cast<rti1516e::ResignAction>(1));
  // The lowest number the setter can turn into an action: 1 - 1 = 0, the first enumerator.
  EXPECT_EQ(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, resign.resignAction());
  // 0 would store an action below the enumeration's first; 7 stores one past NO_ACTION, which only the
  // decoder keeps out.
  resign.setResignAction(static_cast<rti1516e::ResignAction>(0));
  // A plain subtraction would give 0 - 1 = -1 here. The action stays within the enumeration
  // instead; it was the first one before the call and is the first one after it.
  EXPECT_EQ(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, resign.resignAction());
  resign.setResignAction(static_cast<rti1516e::ResignAction>(7));
  // There is no limit at the upper end: 7 - 1 = 6 is stored, while NO_ACTION is 5. The comparison
  // is made on integers because no enumerator has that value.
  EXPECT_EQ(6, static_cast<int>(resign.resignAction()));

  SyncAchieved sync;
  sync.setFederateHandle(2);
  sync.setLabel(L"ab");
  // A label is sent as a count of characters and then two bytes for each, so two characters take 4
  // + 2 * 2 = 8 bytes. The count is not a count of bytes.
  EXPECT_EQ(expect({{"HLAfederate", federate(2)}, {"HLAlabel", "00000002 0061 0062"}}), encoded(sync));
  // The copy must bring along the base part, meaning the federate and the interaction type, as
  // well as the label.
  SyncAchieved copy(sync);
  EXPECT_EQ(L"ab", copy.label());
  EXPECT_EQ(2u, copy.federateHandle());
  EXPECT_EQ(4, copy.interactionType());
  // This decodes although no label is sent, while a new interaction given the same parameter is
  // refused. The label that was set counts as present and the copy carries that over, so decoding
  // into a used object does not begin from nothing.
  EXPECT_TRUE(decode(copy, {{"HLAfederate", federate(2)}}));
}

// ---- time management and delivery -----------------------------------------------------------------------------

TEST_F(MomReceived, TimeServicesHoldTheirTimesAsReceived) {
  // The time is kept as the bytes that arrived and is interpreted when a caller asks for it with a
  // time object of its own. Decoding therefore requires the parameter to be there but does not
  // judge its content. A performer must look at the result of getFedtime() or getLookahead()
  // before it uses the value.
  runCases({
      row<DtTimeAdvanceRequestInteraction>("time advance without a time", {{"HLAfederate", fed7}}, false),
      row<DtTimeAdvanceRequestInteraction>("time advance to 2.5", {{"HLAfederate", fed7}, {"HLAtimeStamp", time25}},
                                           true,
                                           [](DtTimeAdvanceRequestInteraction const& i) {
                                             rti1516e::HLAfloat64Time time;
                                             EXPECT_TRUE(i.getFedtime(time));
                                             // The value follows from the eight bytes behind the
                                             // length word: 4004000000000000 is a big-endian IEEE
                                             // double with exponent 0x400 - 1023 = 1 and fraction
                                             // 0.25, so 1.25 * 2 = 2.5.
                                             EXPECT_EQ(2.5, time.getTime());
                                           }),
      // Damaged framing: the time is received as it came; only getting it says it is no time.
      row<DtTimeAdvanceRequestInteraction>("length word 8 with 6 bytes",
                                           {{"HLAfederate", fed7}, {"HLAtimeStamp", "00000008 400400000000"}}, true,
                                           [](DtTimeAdvanceRequestInteraction const& i) {
                                             // Started at 1.5 and not at the default, so that a
                                             // time partly written before the failure was noticed
                                             // would show.
                                             rti1516e::HLAfloat64Time time(1.5);
                                             EXPECT_FALSE(i.getFedtime(time));
                                             EXPECT_EQ(1.5, time.getTime()) << "the caller's time is not touched";
                                           }),
      row<DtTimeAdvanceRequestInteraction>("length word only 3 bytes",
                                           {{"HLAfederate", fed7}, {"HLAtimeStamp", "000000"}}, true,
                                           [](DtTimeAdvanceRequestInteraction const& i) {
                                             // Three bytes cannot even hold the length word, so
                                             // its size has to be checked before the word is read.
                                             rti1516e::HLAfloat64Time time;
                                             EXPECT_FALSE(i.getFedtime(time));
                                           }),
      row<DtTimeAdvanceRequestInteraction>("length word 0xffffffff",
                                           {{"HLAfederate", fed7}, {"HLAtimeStamp", "ffffffff 4004000000000000"}}, true,
                                           [](DtTimeAdvanceRequestInteraction const& i) {
                                             // The largest length a word can state, with eight
                                             // bytes behind it. A check that added the 4 bytes of
                                             // the word in 32 bits would wrap: 0xffffffff + 4
                                             // gives 3, which looks as if it fitted. The length
                                             // has to be compared with what remains.
                                             rti1516e::HLAfloat64Time time;
                                             EXPECT_FALSE(i.getFedtime(time));
                                           }),
      // Framed but not of the federation's time type: only the decoding says so.
      row<DtNextEventRequestInteraction>("a 3-byte time", {{"HLAfederate", fed7}, {"HLAtimeStamp", "00000003 010203"}},
                                         true,
                                         [](DtNextEventRequestInteraction const& i) {
                                           // The length word and the byte count agree at 3, so the
                                           // framing is sound, but HLAfloat64Time needs eight
                                           // bytes.
                                           rti1516e::HLAfloat64Time time;
                                           EXPECT_FALSE(i.getFedtime(time));
                                         }),
      row<DtTimeAdvanceRequestAvailableInteraction>("available advance",
                                                    {{"HLAfederate", fed7}, {"HLAtimeStamp", time25}}, true),
      row<DtNextEventRequestAvailableInteraction>("next available without federate", {{"HLAtimeStamp", time25}}, false),
      row<DtFlushQueueRequestInteraction>("flush", {{"HLAfederate", fed7}, {"HLAtimeStamp", time25}}, true),
      row<DtModifyLookaheadInteraction>("lookahead 2.5", {{"HLAfederate", fed7}, {"HLAlookahead", time25}}, true,
                                        [](DtModifyLookaheadInteraction const& i) {
                                          // A lookahead has the same wire form as a time but is
                                          // read into an interval type, so the bytes used for the
                                          // time above give 2.5 here too.
                                          rti1516e::HLAfloat64Interval interval;
                                          EXPECT_TRUE(i.getLookahead(interval));
                                          EXPECT_EQ(2.5, interval.getInterval());
                                        }),
      row<DtEnableTimeRegulationInteraction>("regulation without lookahead", {{"HLAfederate", fed7}}, false),
      row<DtEnableTimeRegulationInteraction>("regulation with a damaged lookahead",
                                             {{"HLAfederate", fed7}, {"HLAlookahead", "00000009 4004000000000000"}},
                                             true,
                                             [](DtEnableTimeRegulationInteraction const& i) {
                                               // The length word says 9 and eight bytes follow. One
                                               // byte too few is enough for the value to be
                                               // unreadable, while the lookahead still counts as
                                               // received.
                                               rti1516e::HLAfloat64Interval interval;
                                               EXPECT_FALSE(i.getLookahead(interval));
                                             }),
      row<DtEnableTimeRegulationInteraction>("regulation", {{"HLAfederate", fed7}, {"HLAlookahead", time25}}, true),
  });
}

// Five interactions carry nothing but the federate, so the same three rows are built for each and
// run together, 5 * 3 = 15 cases.
TEST_F(MomReceived, TimeServicesWithoutParametersNeedOnlyTheFederate) {
  std::vector<Case> cases;
  // The argument is passed for its type alone: decltype names the interaction class, and the rows
  // decode into interactions of that class. This lets one lambda serve unrelated types.
  auto both = [&cases](auto made) {
    using Interaction = decltype(made);
    // A null name stands for a parameter the interaction does not know. It must neither make
    // decoding fail nor show in parameterCount(), which is 1 for the federate.
    cases.push_back(row<Interaction>("federate and a stranger", {{"HLAfederate", fed7}, {nullptr, "00000001"}}, true,
                                     [](Interaction const& i) { EXPECT_EQ(1, i.parameterCount()); }));
    // A handle of 0 is well formed, but names no federate, and is refused just as a missing one
    // is.
    cases.push_back(row<Interaction>("federate 0", {{"HLAfederate", federate(0)}}, false));
    cases.push_back(row<Interaction>("empty", {}, false));
  };
  both(DtDisableTimeRegulationInteraction());
  both(DtEnableTimeConstrainedInteraction());
  both(DtDisableTimeConstrainedInteraction());
  both(DtEnableAsynchronousDeliveryInteraction());
  both(DtDisableAsynchronousDeliveryInteraction());
  runCases(cases);
}

TEST_F(MomReceived, TimeServicesEncodeTheHeldBytes) {
  // With no lookahead held, the parameter is left out of the encoding altogether. It is not sent
  // as a zero, which a receiver would take for a real lookahead of 0.
  DtModifyLookaheadInteraction lookahead;
  lookahead.setFederateHandle(4);
  EXPECT_EQ(expect({{"HLAfederate", federate(4)}}), encoded(lookahead));
  // The setter encodes the interval at once into the held bytes, so what goes out has the same
  // form as what was received: a length word of 8 and the double.
  lookahead.setLookahead(rti1516e::HLAfloat64Interval(2.5));
  EXPECT_EQ(expect({{"HLAfederate", federate(4)}, {"HLAlookahead", time25}}), encoded(lookahead));

  // A received time goes out again unchanged, also one the local time type could not read.
  DtTimeAdvanceRequestInteraction advance;
  // Three bytes are no HLAfloat64Time, yet the interaction accepts them. Decoding to a time and
  // encoding again would lose them; holding the raw bytes is what lets them pass through
  // unchanged.
  ASSERT_TRUE(decode(advance, {{"HLAfederate", fed7}, {"HLAtimeStamp", "00000003 010203"}}));
  EXPECT_EQ(expect({{"HLAfederate", fed7}, {"HLAtimeStamp", "00000003 010203"}}), encoded(advance));

  // Assigning one without a time leaves none.
  DtTimeAdvanceRequestInteraction none;
  // Assignment has to drop the three bytes held from before. If it copied a time only where the
  // source has one, the old time would go out with the new interaction.
  advance = none;
  rti1516e::HLAfloat64Time time;
  EXPECT_FALSE(advance.getFedtime(time));
  // The federate is 0 here and no longer 7, because assignment takes over the base part from the
  // source too.
  EXPECT_EQ(expect({{"HLAfederate", federate(0)}}), encoded(advance));

  DtFlushQueueRequestInteraction flush;
  flush.setFederateHandle(1);
  flush.setFedtime(rti1516e::HLAfloat64Time(2.5));
  // The copy must yield the time on its own and encode to the same bytes as its source.
  DtFlushQueueRequestInteraction copy(flush);
  EXPECT_TRUE(copy.getFedtime(time));
  EXPECT_EQ(2.5, time.getTime());
  EXPECT_EQ(encoded(flush), encoded(copy));
  // An empty parameter set is enough here because the copy already holds federate 1 and a time. A
  // new interaction given no parameters would be refused.
  EXPECT_TRUE(decode(copy, {}));
}

// ---- declaration management ----------------------------------------------------------------------------------

using SubObj = DtSubscribeObjectClassAttributesInteraction;
using Unpub = DtUnpublishObjectClassInteraction;
using Unsub = DtUnsubscribeObjectClassInteraction;

// Which parameters may be missing differs by service. Subscribe and publish need the attribute
// list; unpublish and unsubscribe do without it and then mean the whole class. The active flag is
// optional as well.
TEST_F(MomReceived, DeclarationServicesDecode) {
  std::string const class9 = federate(9);
  runCases({
      row<SubObj>("subscribe without active",
                  {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list5}}, true,
                  [](SubObj const& i) {
                    // Without HLAactive a subscription is active, the value a new interaction
                    // starts with. The words 0 and 1 are taken; a 2 is passed over without
                    // refusing the interaction, so that subscription stays active.
                    EXPECT_TRUE(i.active());
                    EXPECT_EQ(9u, i.objectClassHandle());
                    // Comparing the whole set shows that handle 5 was read and that nothing else,
                    // such as the length word 4 in front of it, was taken for a handle.
                    EXPECT_EQ(attributes({5}), i.attributeList());
                  }),
      row<SubObj>(
          "subscribe passively",
          {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list5}, {"HLAactive", "00000000"}},
          true, [](SubObj const& i) { EXPECT_FALSE(i.active()); }),
      row<SubObj>(
          "active 2 is not taken",
          {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list5}, {"HLAactive", "00000002"}},
          true, [](SubObj const& i) { EXPECT_TRUE(i.active()); }),
      row<SubObj>("subscribe without a list", {{"HLAfederate", fed7}, {"HLAobjectClass", class9}}, false),
      row<SubObj>("subscribe with a short list",
                  {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", shortList}}, false),
      row<SubObj>(
          "subscribe with a list count 0xffffffff",
          {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", "ffffffff 00000004 00000001"}},
          false),
      row<DtPublishObjectClassInteraction>(
          "publish an empty list", {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", emptyList}},
          true, [](DtPublishObjectClassInteraction const& i) { EXPECT_EQ(0u, i.attributeList().size()); }),
      row<DtPublishObjectClassInteraction>(
          "publish with a 4-byte class",
          {{"HLAfederate", fed7}, {"HLAobjectClass", "00000009"}, {"HLAattributeList", list5}}, false),
      row<Unpub>("unpublish the whole class", {{"HLAfederate", fed7}, {"HLAobjectClass", class9}}, true,
                 [](Unpub const& i) { EXPECT_FALSE(i.validAttributes()); }),
      row<Unpub>("unpublish with handle 320",
                 {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list320}}, true,
                 [](Unpub const& i) { EXPECT_FALSE(i.validAttributes()); }),
      row<Unpub>("unpublish listed", {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list5}},
                 true, [](Unpub const& i) { EXPECT_TRUE(i.validAttributes()); }),
      row<Unsub>("unsubscribe the whole class", {{"HLAfederate", fed7}, {"HLAobjectClass", class9}}, true,
                 [](Unsub const& i) { EXPECT_FALSE(i.attributesReceived()); }),
      row<Unsub>("unsubscribe with handle 320",
                 {{"HLAfederate", fed7}, {"HLAobjectClass", class9}, {"HLAattributeList", list320}}, true,
                 [](Unsub const& i) { EXPECT_FALSE(i.attributesReceived()); }),
      row<Unsub>("unsubscribe with a class whose first word is 5",
                 {{"HLAfederate", fed7}, {"HLAobjectClass", "00000005 00000009"}}, false),
      row<DtSubscribeInteractionClassInteraction>("subscribe an interaction class",
                                                  {{"HLAfederate", fed7}, {"HLAinteractionClass", class9}}, true,
                                                  [](DtSubscribeInteractionClassInteraction const& i) {
                                                    // An interaction class subscription has the same
                                                    // default: not mentioning HLAactive makes it active.
                                                    EXPECT_TRUE(i.active());
                                                    EXPECT_EQ(9u, i.interactionHandle());
                                                  }),
      row<DtPublishInteractionClassInteraction>("publish an interaction class",
                                                {{"HLAfederate", fed7}, {"HLAinteractionClass", class9}}, true),
      row<DtUnpublishInteractionClassInteraction>(
          "unpublish a 12-byte class", {{"HLAfederate", fed7}, {"HLAinteractionClass", class9 + "00000000"}}, false),
      row<DtUnsubscribeInteractionClassInteraction>("unsubscribe without a class", {{"HLAfederate", fed7}}, false),
  });
}

// Covers what leaves a managing federate: values never set go out with their defaults, an encoded
// interaction decodes again, and copies keep the flags that say what was received.
TEST_F(MomReceived, DeclarationServicesEncodeAndCopy) {
  DtSubscribeInteractionClassInteraction subscribe;
  subscribe.setFederateHandle(3);
  subscribe.setInteractionHandle(11);
  Encoded const sent = encoded(subscribe);
  // HLAactive was never set and still goes out, as 1. The receiver is told the kind explicitly and
  // need not rely on its own default.
  EXPECT_EQ(expect({{"HLAfederate", federate(3)}, {"HLAinteractionClass", federate(11)}, {"HLAactive", "00000001"}}),
            sent);
  DtSubscribeInteractionClassInteraction back;
  EXPECT_TRUE(
      decode(back, {{"HLAfederate", federate(3)}, {"HLAinteractionClass", federate(11)}, {"HLAactive", "00000001"}}));

  SubObj objects;
  objects.setFederateHandle(3);
  objects.setObjectClassHandle(2);
  // Given as 7, 1 and sent as 1, 7: the set yields its handles in ascending order, so equal sets
  // have equal bytes however they were built. The encoding is the count 2 and then a length word
  // of 4 before each handle, 4 + 2 * 8 = 20 bytes.
  objects.setAttributeList(attributes({7, 1}));
  objects.setActive(false);
  EXPECT_EQ(expect({{"HLAfederate", federate(3)},
                    {"HLAobjectClass", federate(2)},
                    {"HLAattributeList", "00000002 00000004 00000001 00000004 00000007"},
                    {"HLAactive", "00000000"}}),
            encoded(objects));

  Unsub unsubscribe;
  ASSERT_TRUE(
      decode(unsubscribe, {{"HLAfederate", fed7}, {"HLAobjectClass", federate(9)}, {"HLAattributeList", list5}}));
  // The copy needs the received flag along with the list. With the flag lost, an unsubscribe of
  // attribute 5 would read as one for the whole class.
  Unsub copy(unsubscribe);
  EXPECT_EQ(attributes({5}), copy.attributeList());
  EXPECT_TRUE(copy.attributesReceived());
  Unpub unpublish;
  ASSERT_TRUE(decode(unpublish, {{"HLAfederate", fed7}, {"HLAobjectClass", federate(9)}, {"HLAattributeList", list5}}));
  // Assignment is tested apart from copying because the target already exists, with
  // validAttributes() not yet set, and has to take over both the list and the flag.
  Unpub assigned;
  assigned = unpublish;
  EXPECT_EQ(attributes({5}), assigned.attributeList());
  EXPECT_TRUE(assigned.validAttributes());
  EXPECT_EQ(encoded(unpublish), encoded(assigned));
}

// ---- object management and ownership -----------------------------------------------------------------------

using ChAttOrd = DtChangeAttributeOrderTypeInteraction;
using ChAttTrans = DtChangeAttributeTransportationTypeInteraction;
using Delete = DtDeleteObjectInstanceInteraction;

// A transportation name is sent like a label: a count of characters, here 0x0b = 11, and two bytes
// for each.
std::string const reliable = "0000000b 0048 004c 0041 0072 0065 006c 0069 0061 0062 006c 0065";
std::string const bestEffort = "0000000d 0048 004c 0041 0062 0065 0073 0074 0045 0066 0066 006f 0072 0074";
// Differs from the name above in the case of its first three characters. It is refused, so names
// are compared exactly.
std::string const lowerReliable = "0000000b 0068 006c 0061 0072 0065 006c 0069 0061 0062 006c 0065";

// Two kinds of bad value are treated differently here. An order word is taken whatever its number,
// as long as it has four bytes, and judged when the service is performed. A transportation name
// has to be one that is recognised, or the interaction is refused while decoding. A refused 3-byte
// order leaves the order at receive, its starting value.
TEST_F(MomReceived, ObjectServicesDecode) {
  std::string const object3 = federate(3);
  runCases({
      row<ChAttOrd>("order without send order",
                    {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAattributeList", list5}}, false),
      row<ChAttOrd>("order time stamp",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", list5},
                     {"HLAsendOrder", "00000001"}},
                    true,
                    [](ChAttOrd const& i) {
                      // The word 1 is time stamp order. It is read as a number and cast, with no
                      // range check, which is why the rows for 7 and -1 decode as well.
                      EXPECT_EQ(QORRti::DtTimeStamp, i.order());
                      EXPECT_EQ(3u, i.instance());
                    }),
      // The word is taken as it came, at either end of the range; the performer refuses it.
      row<ChAttOrd>("order 7",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", list5},
                     {"HLAsendOrder", "00000007"}},
                    true, [](ChAttOrd const& i) { EXPECT_EQ(7, static_cast<int>(i.order())); }),
      row<ChAttOrd>("order -1",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", list5},
                     {"HLAsendOrder", "ffffffff"}},
                    true, [](ChAttOrd const& i) { EXPECT_EQ(-1, static_cast<int>(i.order())); }),
      row<ChAttOrd>("order of 3 bytes",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", list5},
                     {"HLAsendOrder", "000001"}},
                    false, [](ChAttOrd const& i) { EXPECT_EQ(QORRti::DtReceive, i.order()); }),
      row<ChAttOrd>("order with handle 320",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", list320},
                     {"HLAsendOrder", "00000000"}},
                    false),
      row<ChAttOrd>("order with a list announcing 3 carrying 2",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", "00000003 00000004 00000001 00000004 00000002"},
                     {"HLAsendOrder", "00000000"}},
                    false),
      row<ChAttOrd>("order with an empty list",
                    {{"HLAfederate", fed7},
                     {"HLAobjectInstance", object3},
                     {"HLAattributeList", emptyList},
                     {"HLAsendOrder", "00000000"}},
                    true),
      row<ChAttTrans>("reliable",
                      {{"HLAfederate", fed7},
                       {"HLAobjectInstance", object3},
                       {"HLAattributeList", list5},
                       {"HLAtransportation", reliable}},
                      true, [](ChAttTrans const& i) { EXPECT_EQ(QORRti::DtReliable, i.transport()); }),
      row<ChAttTrans>("best effort",
                      {{"HLAfederate", fed7},
                       {"HLAobjectInstance", object3},
                       {"HLAattributeList", list5},
                       {"HLAtransportation", bestEffort}},
                      true, [](ChAttTrans const& i) { EXPECT_EQ(QORRti::DtBestEffort, i.transport()); }),
      row<ChAttTrans>("reliable in lower case",
                      {{"HLAfederate", fed7},
                       {"HLAobjectInstance", object3},
                       {"HLAattributeList", list5},
                       {"HLAtransportation", lowerReliable}},
                      false),
      row<ChAttTrans>("a 4-byte instance",
                      {{"HLAfederate", fed7},
                       {"HLAobjectInstance", "00000003"},
                       {"HLAattributeList", list5},
                       {"HLAtransportation", reliable}},
                      false),
      row<DtChangeInteractionOrderTypeInteraction>(
          "interaction order", {{"HLAfederate", fed7}, {"HLAinteractionClass", object3}, {"HLAsendOrder", "00000000"}},
          true),
      row<DtChangeInteractionOrderTypeInteraction>(
          "interaction order 2",
          {{"HLAfederate", fed7}, {"HLAinteractionClass", object3}, {"HLAsendOrder", "00000002"}}, true,
          [](DtChangeInteractionOrderTypeInteraction const& i) { EXPECT_EQ(2, static_cast<int>(i.order())); }),
      row<DtChangeInteractionTransportationTypeInteraction>(
          "interaction transportation",
          {{"HLAfederate", fed7}, {"HLAinteractionClass", object3}, {"HLAtransportation", reliable}}, true),
      row<DtChangeInteractionTransportationTypeInteraction>(
          "interaction transportation of 2 bytes",
          {{"HLAfederate", fed7}, {"HLAinteractionClass", object3}, {"HLAtransportation", "0000"}}, false),
      row<Delete>("delete in receive order",
                  {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAtag", "0102"}}, true,
                  [](Delete const& i) {
                    // The time is optional for a delete. fedTimeReceived() tells whether the
                    // parameter came, and getFedtime() whether it can be read; with no time both
                    // are false.
                    EXPECT_FALSE(i.fedTimeReceived());
                    rti1516e::HLAfloat64Time time;
                    EXPECT_FALSE(i.getFedtime(time));
                    // A tag has no length word of its own: the parameter 0102 is a tag of two
                    // bytes. An empty parameter is therefore a valid tag of size 0, while a
                    // missing one makes the delete incomplete.
                    EXPECT_EQ(2u, i.tag().size());
                  }),
      row<Delete>("delete without a tag", {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}}, false),
      row<Delete>("delete with an empty tag", {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAtag", ""}},
                  true, [](Delete const& i) { EXPECT_EQ(0u, i.tag().size()); }),
      row<Delete>("delete at 2.5",
                  {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAtag", "01"}, {"HLAtimeStamp", time25}},
                  true,
                  [](Delete const& i) {
                    rti1516e::HLAfloat64Time time;
                    EXPECT_TRUE(i.fedTimeReceived());
                    EXPECT_TRUE(i.getFedtime(time));
                    EXPECT_EQ(2.5, time.getTime());
                  }),
      // A damaged time is still received; the performer then deletes in receive order.
      row<Delete>(
          "delete with a damaged time",
          {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAtag", "01"}, {"HLAtimeStamp", "00000010 4004"}},
          true,
          [](Delete const& i) {
            // The length word 0x10 announces 16 bytes and two follow. The two questions now have
            // different answers: a time was received but cannot be read. A caller that asks only
            // fedTimeReceived() would go on with a time it does not have.
            rti1516e::HLAfloat64Time time;
            EXPECT_TRUE(i.fedTimeReceived());
            EXPECT_FALSE(i.getFedtime(time));
          }),
      row<DtLocalDeleteObjectInstanceInteraction>("local delete",
                                                  {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}}, true),
      row<DtLocalDeleteObjectInstanceInteraction>("local delete with an instance whose first word is 8",
                                                  {{"HLAfederate", fed7}, {"HLAobjectInstance", "00000008 00000003"}},
                                                  false),
      row<DtUnconditionalAttributeOwnershipDivestitureInteraction>(
          "divest", {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}, {"HLAattributeList", list5}}, true),
      row<DtUnconditionalAttributeOwnershipDivestitureInteraction>(
          "divest without a list", {{"HLAfederate", fed7}, {"HLAobjectInstance", object3}}, false),
  });
}

TEST_F(MomReceived, ObjectServicesEncodeAndCopy) {
  ChAttOrd order;
  ASSERT_TRUE(decode(order, {{"HLAfederate", fed7},
                             {"HLAobjectInstance", federate(3)},
                             {"HLAattributeList", list5},
                             {"HLAsendOrder", "00000001"}}));
  // The copy is encoded instead of the original, so a field the copy constructor missed would show
  // up as a wrong or absent parameter.
  ChAttOrd copy(order);
  EXPECT_EQ(expect({{"HLAfederate", fed7},
                    {"HLAobjectInstance", federate(3)},
                    {"HLAattributeList", list5},
                    {"HLAsendOrder", "00000001"}}),
            encoded(copy));
  // A value outside the two orders, received or set, goes out as receive order.
  ASSERT_TRUE(decode(copy, {{"HLAfederate", fed7},
                            {"HLAobjectInstance", federate(3)},
                            {"HLAattributeList", list5},
                            {"HLAsendOrder", "00000007"}}));
  // The getter and the encoder differ on purpose for such a value: order() still gives the 7, so a
  // performer can refuse it, while the encoding below sends 0.
  EXPECT_EQ(7, static_cast<int>(copy.order()));
  EXPECT_EQ(compact("00000000"), encoded(copy)["HLAsendOrder"]);

  ChAttTrans transport;
  transport.setTransport(QORRti::DtReliable);
  EXPECT_EQ(compact(reliable), encoded(transport)["HLAtransportation"]);
  // A value that is neither transportation is sent as best effort. The fallback belongs to the
  // encoder, since a received name that is not recognised does not get past decoding.
  transport.setTransport(static_cast<QORRti::DtTransportType>(5));
  EXPECT_EQ(compact(bestEffort), encoded(transport)["HLAtransportation"]);

  // The tag views the received bytes in the set; a copy of the interaction holds bytes of its own.
  Delete received;
  ASSERT_TRUE(decode(received, {{"HLAfederate", fed7}, {"HLAobjectInstance", federate(3)}, {"HLAtag", "0a0b0c"}}));
  ASSERT_EQ(3u, received.tag().size());
  // The parameter's handle depends on the loaded FOM, so it is looked up by name within the delete
  // interaction's class before the set is searched for it.
  unsigned long const tagParameter =
      fom->paramHandle("HLAtag", fom->interactionHandle(Delete::theInteractionName, true), true);
  char const* inSet = nullptr;
  // The set is walked by its own indices: start() gives the first, next() the following one and
  // valid() ends the loop. An index is not a parameter handle, so each entry's handle is compared.
  for (unsigned int i = set->start(); set->valid(i); i = set->next(i)) {
    unsigned int length = 0;
    if (set->getHandle(i) == tagParameter) inSet = set->getValuePointer(i, length);
  }
  // Stops the test if the tag was not found, so that the comparison after it is made against a
  // real address.
  ASSERT_NE(nullptr, inSet);
  // Addresses are compared and not contents: equal bytes would not show whether the tag was
  // copied. Because it is a view, the tag of a decoded delete can be read only as long as the set
  // it came from exists.
  EXPECT_EQ(static_cast<void const*>(inSet), received.tag().data());
  // The copy has to be made while the set is still alive, because it reads the bytes through the
  // view. From here on it owns them.
  Delete kept(received);
  EXPECT_NE(received.tag().data(), kept.tag().data());
  // Ends the life of the received bytes. After this the tag of 'received' points at nothing valid
  // and must not be read until it is assigned again; 'kept' has to work without the set and the
  // map.
  set.reset();
  map.reset();
  EXPECT_EQ("0a0b0c", momtest::hexOf(static_cast<char const*>(kept.tag().data()), 3));
  // Gives 'received' a tag that lives on its own. The assignment must replace the old view without
  // reading through it, since the bytes behind it are gone.
  received = kept;
  EXPECT_EQ(expect({{"HLAfederate", fed7}, {"HLAobjectInstance", federate(3)}, {"HLAtag", "0a0b0c"}}),
            encoded(received));

  Delete timed;
  timed.setFedtime(rti1516e::HLAfloat64Time(2.5));
  EXPECT_EQ(compact(time25), encoded(timed)["HLAtimeStamp"]);
  // The target holds a time and the source none, so the time has to go. Left in place, it would
  // turn a delete in receive order into one at 2.5.
  timed = received;
  rti1516e::HLAfloat64Time time;
  EXPECT_FALSE(timed.getFedtime(time));
  // The parameter is absent, not present and empty: a receiver takes the mere presence of
  // HLAtimeStamp as a time received.
  EXPECT_EQ(0u, encoded(timed).count("HLAtimeStamp"));
  EXPECT_EQ(3u, timed.tag().size());

  DtUnconditionalAttributeOwnershipDivestitureInteraction divest;
  divest.setFederateHandle(5);
  divest.setAttributeList(attributes({5}));
  // The federate and the list are set but no instance, so the interaction is still incomplete.
  // Setting two of the three required values does not make up for the third.
  EXPECT_FALSE(decode(divest, {}));
  divest.setInstance(3);
  // With the instance set the interaction is complete. It is encoded and decoded into a new object
  // below, which has nothing set beforehand that could hide a missing parameter.
  Encoded const sent = encoded(divest);
  EXPECT_EQ(expect({{"HLAfederate", federate(5)}, {"HLAobjectInstance", federate(3)}, {"HLAattributeList", list5}}),
            sent);
  DtUnconditionalAttributeOwnershipDivestitureInteraction back;
  EXPECT_TRUE(
      decode(back, {{"HLAfederate", federate(5)}, {"HLAobjectInstance", federate(3)}, {"HLAattributeList", list5}}));
}

}  // namespace
