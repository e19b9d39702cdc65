// The MOM report interactions over a FOM of the standard MIM: the bytes each report puts under each of its
// parameters, the conditional parameters, and what a received set makes of a report (completeness, values
// that do not decode, lists replaced), copies and callbacks.
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzExceptions.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interactionClassInfo.h"
#include "momInterCbMgr.h"
#include "momReceivedFixture.h"
#include "repExc.h"
#include "repFedFomModData.h"
#include "repFedLost.h"
#include "repFomModData.h"
#include "repIntPub.h"
#include "repIntRecv.h"
#include "repIntSent.h"
#include "repIntSub.h"
#include "repMimData.h"
#include "repMomExc.h"
#include "repObjInfo.h"
#include "repObjOwned.h"
#include "repObjPub.h"
#include "repObjRefl.h"
#include "repObjSub.h"
#include "repObjUpd.h"
#include "repRefRecv.h"
#include "repSyncPointStatus.h"
#include "repSyncPoints.h"
#include "repUpdSent.h"

namespace {

using momtest::compact;
using momtest::Encoded;
using momtest::expect;
using momtest::federate;
using momtest::MomReceived;
using momtest::Pairs;
using momtest::row;

// A string as the MIM's HLAunicodeString: its length, then its characters as UTF-16 code units.
std::string wide(char const* text) {
  // Sixteen characters hold either piece written here: the eight-digit length, or a space with
  // four hex digits.
  char word[16];
  // The length word counts characters, not bytes, so "abc" starts with 00000003 although its three
  // code units take six bytes.
  std::snprintf(word, sizeof word, "%08zx", std::string(text).size());
  std::string out = word;
  for (char const* c = text; *c; ++c) {
    // The cast to unsigned char comes first so that a character above 7f is not sign-extended; 'a'
    // becomes " 0061". Each char gives exactly one code unit, which fits plain ASCII text but
    // would split a multi-byte character into several.
    std::snprintf(word, sizeof word, " %04x", static_cast<unsigned>(static_cast<unsigned char>(*c)));
    out += word;
  }
  return out;
}

// Expected bytes are written as hex text, with spaces only to make the words readable. This one
// reads as a length of 3, then the code units of a, b and c.
std::string const theAbc = "00000003 0061 0062 0063";
std::string const theXy = "00000002 0058 0059";
// Four zero bytes serve as the empty string, the empty list and, in some received sets below, a
// class count of zero.
std::string const theEmpty = "00000000";
// A count of 2, then each handle as its own length of 4 followed by its value: 3, then 7.
std::string const theHandles37 = "00000002 00000004 00000003 00000004 00000007";
// One entry: a handle of length 4 with the value 0c, which is 12, then its tally of 3.
std::string const theTally12x3 = "00000001 00000004 0000000c 00000003";

// Appends in the order given, so a test can rely on that order both in the encoded bytes and in
// what handlesOf reads back.
DtMomHandleList handles(std::vector<unsigned long> const& values) {
  DtMomHandleList list;
  for (unsigned long v : values) list.append(v);
  return list;
}

// Walks the linked list from first() until next() gives null, so an empty list yields an empty
// vector. The vector form lets the tests compare contents and order with a single EXPECT_EQ.
std::vector<unsigned long> handlesOf(DtMomHandleList const& list) {
  std::vector<unsigned long> out;
  for (QORRti::DtListItem* item = list.first(); item; item = item->next()) out.push_back(list.data(item));
  return out;
}

// The attribute counterpart of handles(): object reports take a DtAttributeHandleSet, interaction
// reports a DtMomHandleList.
DtAttributeHandleSet attributes(std::vector<unsigned long> const& values) {
  DtAttributeHandleSet set;
  for (unsigned long v : values) set.add(v);
  return set;
}

// The set is read by index rather than through list items, in the order the set itself keeps.
std::vector<unsigned long> attributesOf(DtAttributeHandleSet const& set) {
  std::vector<unsigned long> out;
  for (unsigned long n = 0; n < set.size(); ++n) out.push_back(set.getHandle(n));
  return out;
}

// Pairs each handle with its tally, so a test notices a count that ended up under the wrong class
// as well as a wrong count.
std::vector<std::pair<unsigned long, long>> talliesOf(DtMomTallyList const& list) {
  std::vector<std::pair<unsigned long, long>> out;
  for (QORRti::DtListItem* item = list.first(); item; item = item->next())
    out.emplace_back(list.entry(item)->handle(), list.entry(item)->tally());
  return out;
}

// Turns a fill function into a builder for one report type. Report must be named at the call,
// because it cannot be deduced from a generic lambda. It needs a default constructor, which is why
// the federate lost case below writes its builder by hand.
template <class Report>
std::function<std::unique_ptr<DtMomInteraction>()> make(std::function<void(Report&)> fill) {
  // The fill function is captured by copy, so the builder stays usable after make returns. Nothing
  // is constructed until the builder is called.
  return [fill] {
    auto report = std::make_unique<Report>();
    // Every report gets federate 5 before its own values, even those that have no federate
    // parameter. Their expected sets leave HLAfederate out, which shows that the handle is not
    // sent for them.
    report->setFederateHandle(5);
    fill(*report);
    return std::unique_ptr<DtMomInteraction>(std::move(report));
  };
}

// One row of the encoding table: a label for the failure trace, a builder that makes the report on
// demand, and the complete set of parameters it must encode to.
struct EncodingCase {
  char const* what;
  std::function<std::unique_ptr<DtMomInteraction>()> build;
  Encoded bytes;
};

using MomReport = MomReceived;

TEST_F(MomReport, EachReportEncodesItsParametersInTheMimForms) {
  // The expected value of HLAfederate for the handle 5 that make() sets.
  std::string const f5 = federate(5);
  std::vector<EncodingCase> const cases = {
      {"exception", make<DtReportExceptionInteraction>([](auto& r) {
         r.setServiceName(L"abc");
         r.setException(L"XY");
       }),
       expect({{"HLAfederate", f5}, {"HLAservice", theAbc}, {"HLAexception", theXy}})},
      {"MOM exception", make<DtReportMomExceptionInteraction>([](auto& r) {
         r.setServiceName(L"abc");
         r.setException(L"XY");
         // The flag is encoded as a whole four-byte word, 00000001 for true; the default case that
         // follows expects 00000000.
         r.setParameterError(true);
       }),
       expect(
           {{"HLAfederate", f5}, {"HLAservice", theAbc}, {"HLAexception", theXy}, {"HLAparameterError", "00000001"}})},
      {"MOM exception by default", make<DtReportMomExceptionInteraction>([](auto&) {}),
       expect({{"HLAfederate", f5},
               {"HLAservice", theEmpty},
               {"HLAexception", theEmpty},
               {"HLAparameterError", "00000000"}})},
      {"federate lost",
       [] {
         // This report takes a time object in its constructor and owns it from then on. The time
         // given here also settles which time type the report works with.
         auto r = std::make_unique<DtReportFederateLostInteraction>(std::make_unique<rti1516e::HLAfloat64Time>(0.0));
         r->setFederateHandle(5);
         r->setFederateName(L"abc");
         // Replaces the initial 0.0. The value 2.5 is 1.25 times 2, so its big-endian double is
         // 4004000000000000, and the length word 8 goes in front of it.
         r->setTimeStamp(rti1516e::HLAfloat64Time(2.5));
         r->setFaultDescription(L"XY");
         return std::unique_ptr<DtMomInteraction>(std::move(r));
       },
       expect({{"HLAfederate", f5},
               {"HLAfederateName", theAbc},
               {"HLAtimeStamp", "00000008 4004000000000000"},
               {"HLAfaultDescription", theXy}})},
      {"federate FOM module data", make<DtReportFomModuleDataInteraction>([](auto& r) {
         r.setFomModuleIndicator(2);
         r.setFomModuleData(L"abc");
       }),
       expect({{"HLAfederate", f5}, {"HLAFOMmoduleIndicator", "00000002"}, {"HLAFOMmoduleData", theAbc}})},
      {"federation FOM module data: no federate parameter",
       make<DtReportFederationFomModuleDataInteraction>([](auto& r) {
         // The setters match those of the federate's report above, but the expected set has two
         // parameters instead of three.
         r.setFomModuleIndicator(2);
         r.setFomModuleData(L"abc");
       }),
       expect({{"HLAFOMmoduleIndicator", "00000002"}, {"HLAFOMmoduleData", theAbc}})},
      {"MIM data", make<DtReportMimDataInteraction>([](auto& r) { r.setMimData(L"abc"); }),
       expect({{"HLAMIMdata", theAbc}})},
      {"interaction publication", make<DtReportInteractionPublicationInteraction>([](auto& r) {
         r.setInteractionClassList(handles({3, 7}));
       }),
       expect({{"HLAfederate", f5}, {"HLAinteractionClassList", theHandles37}})},
      {"interactions received, reliable", make<DtReportInteractionsReceivedInteraction>([](auto& r) {
         // Tallies are added through the reference that interactionCounts() returns; there is no
         // setter for the whole list in this test.
         r.interactionCounts().append(12, 3);
         r.setTransportationType(QORRti::DtReliable);
       }),
       expect(
           {{"HLAfederate", f5}, {"HLAinteractionCounts", theTally12x3}, {"HLAtransportation", wide("HLAreliable")}})},
      {"interactions sent, two classes", make<DtReportInteractionsSentInteraction>([](auto& r) {
         r.interactionCounts().append(12, 3);
         // A tally of zero is still sent: class 14 appears as 0000000e with 00000000 behind it.
         // The transportation is left unset here, and the report encodes best effort for it.
         r.interactionCounts().append(14, 0);
       }),
       expect({{"HLAfederate", f5},
               {"HLAinteractionCounts", "00000002 00000004 0000000c 00000003 00000004 0000000e 00000000"},
               {"HLAtransportation", wide("HLAbestEffort")}})},
      {"interaction subscription: active entries first", make<DtReportInteractionSubscriptionInteraction>([](auto& r) {
         // The passive list is set first on purpose: the bytes still start with 3 and 7, each
         // followed by the flag 1, and end with 9 and the flag 0. The order comes from the
         // encoding and not from the order of the setter calls.
         r.setPassiveList(handles({9}));
         r.setActiveList(handles({3, 7}));
       }),
       expect({{"HLAfederate", f5},
               {"HLAinteractionClassList",
                "00000003 00000004 00000003 00000001 00000004 00000007 00000001 00000004 00000009 00000000"}})},
      {"interaction subscription of nothing", make<DtReportInteractionSubscriptionInteraction>([](auto&) {}),
       expect({{"HLAfederate", f5}, {"HLAinteractionClassList", theEmpty}})},
      {"object information", make<DtReportObjectInformationInteraction>([](auto& r) {
         r.setRegisteredClass(0x10);
         r.setOwnedAttributeList(attributes({3, 7}));
         r.setObjectInstance(0x20);
         // With a known class set, the report carries all five parameters. The next case leaves
         // this call out.
         r.setKnownClass(0x11);
       }),
       expect({{"HLAfederate", f5},
               {"HLAregisteredClass", "00000004 00000010"},
               {"HLAownedInstanceAttributeList", theHandles37},
               {"HLAobjectInstance", "00000004 00000020"},
               {"HLAknownClass", "00000004 00000011"}})},
      {"object information without a known class", make<DtReportObjectInformationInteraction>([](auto& r) {
         // No known class is set, so HLAknownClass is missing from the expected set altogether.
         // The owned attributes are not set either, yet they are sent as an empty list: only the
         // known class is conditional here.
         r.setRegisteredClass(0x10);
         r.setObjectInstance(0x20);
       }),
       expect({{"HLAfederate", f5},
               {"HLAregisteredClass", "00000004 00000010"},
               {"HLAownedInstanceAttributeList", theEmpty},
               {"HLAobjectInstance", "00000004 00000020"}})},
      {"objects that can be deleted",
       make<DtReportObjectsOwnedInteraction>([](auto& r) { r.objectCounts().append(12, 3); }),
       expect({{"HLAfederate", f5}, {"HLAobjectInstanceCounts", theTally12x3}})},
      {"objects reflected", make<DtReportObjectsReflectedInteraction>([](auto& r) { r.objectCounts().append(12, 3); }),
       expect({{"HLAfederate", f5}, {"HLAobjectInstanceCounts", theTally12x3}})},
      {"objects updated", make<DtReportObjectsUpdatedInteraction>([](auto&) {}),
       expect({{"HLAfederate", f5}, {"HLAobjectInstanceCounts", theEmpty}})},
      {"object publication", make<DtReportObjectPublicationInteraction>([](auto& r) {
         // A count above zero makes the report carry the class and its attributes; the following
         // two cases show what happens without one.
         r.setNumberOfClasses(2);
         r.setObjectClass(0x10);
         r.setAttributeList(attributes({3, 7}));
       }),
       expect({{"HLAfederate", f5},
               {"HLAnumberOfClasses", "00000002"},
               {"HLAobjectClass", "00000004 00000010"},
               {"HLAattributeList", theHandles37}})},
      {"object publication of no class: the count alone",
       make<DtReportObjectPublicationInteraction>([](auto& r) { r.setObjectClass(0x10); }),
       expect({{"HLAfederate", f5}, {"HLAnumberOfClasses", "00000000"}})},
      {"object publication of a negative count", make<DtReportObjectPublicationInteraction>([](auto& r) {
         // The count goes out as the two's complement word ffffffff, but the class that was set
         // stays out. The condition is therefore a count greater than zero, not merely a count
         // other than zero.
         r.setNumberOfClasses(-1);
         r.setObjectClass(0x10);
       }),
       expect({{"HLAfederate", f5}, {"HLAnumberOfClasses", "ffffffff"}})},
      {"object subscription", make<DtReportObjectSubscriptionInteraction>([](auto& r) {
         // As with publication, this count decides whether the remaining parameters are sent; here
         // it adds four, including the flag and the update rate.
         r.setNumberOfClasses(1);
         r.setObjectClass(0x10);
         r.setAttributeList(attributes({3, 7}));
         // An inactive subscription still sends its flag, as the word 00000000, rather than
         // dropping the parameter.
         r.setActive(false);
         r.setMaxUpdateRate(L"abc");
       }),
       expect({{"HLAfederate", f5},
               {"HLAnumberOfClasses", "00000001"},
               {"HLAobjectClass", "00000004 00000010"},
               {"HLAattributeList", theHandles37},
               {"HLAactive", "00000000"},
               {"HLAmaxUpdateRate", theAbc}})},
      {"object subscription by default: active, the count alone",
       make<DtReportObjectSubscriptionInteraction>([](auto&) {}),
       expect({{"HLAfederate", f5}, {"HLAnumberOfClasses", "00000000"}})},
      {"reflections received, transportation 7 as best effort",
       make<DtReportReflectionsReceivedInteraction>([](auto& r) {
         r.reflectCounts().append(12, 3);
         // Seven is forced in by a cast to see how the encoder handles a value it has no name for:
         // it writes HLAbestEffort and does not throw.
         r.setTransportationType(static_cast<QORRti::DtTransportType>(7));
       }),
       expect({{"HLAfederate", f5}, {"HLAreflectCounts", theTally12x3}, {"HLAtransportation", wide("HLAbestEffort")}})},
      {"updates sent", make<DtReportUpdatesSentInteraction>([](auto& r) {
         r.updateCounts().append(12, 3);
         r.setTransportationType(QORRti::DtReliable);
       }),
       expect({{"HLAfederate", f5}, {"HLAupdateCounts", theTally12x3}, {"HLAtransportation", wide("HLAreliable")}})},
      {"synchronization point status", make<DtReportSynchronizationPointStatusInteraction>([](auto& r) {
         // The federates here are the list the report is about, in its own parameter. The handle
         // set by make() does not appear in the expected bytes.
         r.setFederateSet(handles({3, 7}));
         r.setSyncPointName(L"abc");
       }),
       expect({{"HLAsyncPointFederates", theHandles37}, {"HLAsyncPointName", theAbc}})},
      {"synchronization points", make<DtReportSynchronizationPointsInteraction>([](auto& r) {
         // After the count of 2, "a" takes a length word and one code unit, six bytes in all, so
         // 0000 pads it until the next string starts on a four-byte boundary. "bc" fills eight
         // bytes and needs no padding.
         r.setSyncPoints({L"a", L"bc"});
       }),
       expect({{"HLAsyncPoints", "00000002 00000001 0061 0000 00000002 0062 0063"}})},
  };
  // The reports are built inside the loop, so a failure while filling or encoding one is traced to
  // its label.
  for (EncodingCase const& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DtMomInteraction> report = c.build();
    EXPECT_EQ(3, report->interactionType());
    // The whole set is compared at once, so a parameter too many fails the case just as a missing
    // or wrong one does. This is what checks the conditional parameters.
    EXPECT_EQ(c.bytes, encoded(*report));
  }
}

// wide() is test code that computes expected values, so its output is checked against bytes
// written by hand: HLAbestEffort has 13 characters, hence the length word 0000000d.
TEST_F(MomReport, TheTransportationNamesSpellOut) {
  // The golden forms the table above builds its expectations from.
  EXPECT_EQ(momtest::compact("0000000d 0048 004c 0041 0062 0065 0073 0074 0045 0066 0066 006f 0072 0074"),
            momtest::compact(wide("HLAbestEffort")));
  EXPECT_EQ(momtest::compact(theAbc), momtest::compact(wide("abc")));
}

TEST_F(MomReport, AReceivedSetIsJudgedByItsCountOrByTheValuesItMustCarry) {
  std::string const f5 = federate(5);
  // Each row gives a label, the received parameters, whether decoding must report the set as
  // complete, and optionally a check of the values stored. In the first two rows the set is
  // incomplete although the encoder itself sends just those two parameters for a count of zero: a
  // receiver goes by the full number of parameters.
  std::vector<momtest::Case> const
      cases =
          {
              row<DtReportObjectPublicationInteraction>("publication of no class: 2 of 4",
                                                        {{"HLAfederate", f5}, {"HLAnumberOfClasses", theEmpty}}, false),
              row<DtReportObjectSubscriptionInteraction>(
                  "subscription of no class: 2 of 6", {{"HLAfederate", f5}, {"HLAnumberOfClasses", theEmpty}}, false),
              row<DtReportObjectInformationInteraction>(
                  "information without the known class: 4 of 5",
                  {{"HLAfederate", f5},
                   {"HLAregisteredClass", "00000004 00000010"},
                   {"HLAownedInstanceAttributeList", theHandles37},
                   {"HLAobjectInstance", "00000004 00000020"}},
                  false,
                  [](DtReportObjectInformationInteraction const& r) {
                    // The set is one parameter short and so judged incomplete, but the four values
                    // that did arrive are stored all the same. A false result does not mean that
                    // the report was left untouched.
                    EXPECT_EQ(5u, r.federateHandle());
                    EXPECT_EQ(0x10u, r.registeredClass());
                    EXPECT_EQ(0x20u, r.objectInstance());
                    // Nothing arrived for the known class, so it still has its starting value of
                    // 0.
                    EXPECT_EQ(0u, r.knownClass());
                    EXPECT_EQ((std::vector<unsigned long>{3, 7}), attributesOf(r.ownedAttributeList()));
                  }),
              row<DtReportExceptionInteraction>("a name the class does not know still counts",
                                                {{"HLAfederate", f5}, {"HLAservice", theAbc}, {nullptr, theXy}}, true,
                                                [](DtReportExceptionInteraction const& r) {
                                                  EXPECT_EQ(L"abc", r.serviceName());
                                                  // The third value came without a name and could not
                                                  // be stored, so the exception stays empty. It still
                                                  // brings the number received to three, and the set
                                                  // passes as complete.
                                                  EXPECT_EQ(L"", r.exception());
                                                }),
              row<DtReportInteractionsReceivedInteraction>(
                  "a transportation of another name is best effort",
                  {{"HLAfederate", f5},
                   {"HLAinteractionCounts", theTally12x3},
                   {"HLAtransportation", wide("HLAreliabl")}},
                  true,
                  [](DtReportInteractionsReceivedInteraction const& r) {
                    // The name sent is one letter short of HLAreliable. It is not matched by
                    // prefix, and the report falls back to best effort without failing the set.
                    EXPECT_EQ(QORRti::DtBestEffort, r.transportationType());
                    EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{12, 3}}), talliesOf(r.interactionCounts()));
                  }),
              row<DtReportUpdatesSentInteraction>(
                  "reliable",
                  {{"HLAfederate", f5}, {"HLAupdateCounts", theEmpty}, {"HLAtransportation", wide("HLAreliable")}},
                  true,
                  [](DtReportUpdatesSentInteraction const& r) {
                    // The counterpart of the row before: the full name gives reliable, and an
                    // empty tally list does not make the set incomplete.
                    EXPECT_EQ(QORRti::DtReliable, r.transportationType());
                  }),
              row<DtReportMomExceptionInteraction>(
                  "a handle of a bad length decodes as its starting value; a flag of 2 as true, any word but 0 is",
                  {{"HLAfederate", "00000008 00000005"},
                   {"HLAservice", theAbc},
                   {"HLAexception", "00000009 0061"},
                   {"HLAparameterError", "00000002"}},
                  true,
                  [](DtReportMomExceptionInteraction const& r) {
                    // The length word says 8 but only four bytes follow, so the handle becomes 0
                    // instead of 5. All four parameters arrived, and for this class that is enough
                    // for a complete set, whatever their values decode to.
                    EXPECT_EQ(0u, r.federateHandle());
                    // The string claims nine characters and brings one; none of it is kept, not
                    // even the one that is there.
                    EXPECT_EQ(L"", r.exception());
                    EXPECT_TRUE(r.parameterError());
                  }),
              row<DtReportFomModuleDataInteraction>(
                  "module data of a federate",
                  {{"HLAfederate", f5}, {"HLAFOMmoduleIndicator", "00000002"}, {"HLAFOMmoduleData", theAbc}}, true,
                  [](DtReportFomModuleDataInteraction const& r) {
                    // The module data reports are judged by their values, not by a count. The next
                    // two rows receive all three parameters and are still incomplete, one because
                    // the federate is 0 and the other because the text claims four characters and
                    // has one.
                    EXPECT_EQ(2u, r.fomModuleIndicator());
                    EXPECT_EQ(L"abc", r.fomModuleData());
                  }),
              row<DtReportFomModuleDataInteraction>(
                  "module data of federate 0",
                  {{"HLAfederate", federate(0)}, {"HLAFOMmoduleIndicator", "00000002"}, {"HLAFOMmoduleData", theAbc}},
                  false),
              row<DtReportFomModuleDataInteraction>(
                  "module data whose text does not decode",
                  {{"HLAfederate", f5}, {"HLAFOMmoduleIndicator", "00000002"}, {"HLAFOMmoduleData", "00000004 0061"}},
                  false),
              row<DtReportFederationFomModuleDataInteraction>(
                  "module data of the federation",
                  {{"HLAFOMmoduleIndicator", "00000001"}, {"HLAFOMmoduleData", theAbc}}, true),
              row<DtReportFederationFomModuleDataInteraction>("module data of the federation without its indicator",
                                                              {{"HLAFOMmoduleData", theAbc}}, false),
              row<DtReportMimDataInteraction>(
                  "MIM data", {{"HLAMIMdata", theAbc}}, true,
                  [](DtReportMimDataInteraction const& r) { EXPECT_EQ(L"abc", r.mimData()); }),
              row<DtReportSynchronizationPointStatusInteraction>(
                  "synchronization point status",
                  {{"HLAsyncPointFederates", theHandles37}, {"HLAsyncPointName", theAbc}}, true,
                  [](DtReportSynchronizationPointStatusInteraction const& r) {
                    EXPECT_EQ(L"abc", r.syncPointName());
                    // The federates come back in the order of the bytes.
                    EXPECT_EQ((std::vector<unsigned long>{3, 7}), handlesOf(r.federateSet()));
                  }),
              row<DtReportSynchronizationPointsInteraction>("no synchronization points", {}, false),
              row<DtReportInteractionSubscriptionInteraction>("interaction subscription read back",
                                                              {{"HLAfederate", f5},
                                                               {"HLAinteractionClassList",
                                                                "00000003 00000004 00000003 00000001 00000004 00000007 "
                                                                "00000001 00000004 00000009 00000000"}},
                                                              true,
                                                              [](DtReportInteractionSubscriptionInteraction const& r) {
                                                                // These are the bytes the encoding table expects for
                                                                // the same lists, so the flag after each handle has
                                                                // to sort 3 and 7 back into the active list and 9
                                                                // into the passive one.
                                                                EXPECT_EQ((std::vector<unsigned long>{3, 7}),
                                                                          handlesOf(r.activeList()));
                                                                EXPECT_EQ((std::vector<unsigned long>{9}),
                                                                          handlesOf(r.passiveList()));
                                                              }),
          };
  runCases(cases);
}

// Decoding this list is all or nothing. The third input holds one well-formed entry under a count
// of 2, and even that entry is not kept.
TEST_F(MomReport, AMalformedInteractionSubscriptionListLeavesBothListsEmpty) {
  for (char const* bytes : {"00000001 00000004 00000003 00000002",           // a flag beyond 0 and 1
                            "00000001 00000008 00000003 00000001",           // a handle of 8 bytes
                            "00000002 00000004 00000003 00000001",           // a count beyond the entries
                            "00000001 00000004 00000003 00000001 00000000",  // bytes behind the entries
                            "ffffffff", "0000"}) {
    SCOPED_TRACE(bytes);
    DtReportInteractionSubscriptionInteraction report;
    // Both lists start with an entry so that finding them empty afterwards proves that decoding
    // cleared them.
    report.setActiveList(handles({1}));
    report.setPassiveList(handles({2}));
    // The result of decode is not looked at here; the test is about the state of the two lists.
    decode(report, {{"HLAfederate", federate(5)}, {"HLAinteractionClassList", bytes}});
    EXPECT_TRUE(handlesOf(report.activeList()).empty());
    EXPECT_TRUE(handlesOf(report.passiveList()).empty());
  }
}

TEST_F(MomReport, ValuesThatDoNotDecodeStoreTheirStartingValues) {
  DtReportObjectPublicationInteraction publication;
  // The values set first differ from the starting ones, so the zeros checked below can only come
  // from decoding. The count received is two bytes instead of four, and the handle is a length
  // word with no bytes behind it.
  publication.setNumberOfClasses(5);
  publication.setObjectClass(9);
  decode(publication, {{"HLAfederate", federate(5)}, {"HLAnumberOfClasses", "0000"}, {"HLAobjectClass", "00000004"}});
  EXPECT_EQ(0, publication.numberOfClasses());
  EXPECT_EQ(0u, publication.objectClass());

  DtReportObjectSubscriptionInteraction subscription;
  subscription.setMaxUpdateRate(L"fast");
  // Three bytes are too few for a flag word, and the flag is then false. The rate claims five
  // characters and brings one, so "fast" is replaced by an empty string rather than kept.
  decode(subscription, {{"HLAactive", "000000"}, {"HLAmaxUpdateRate", "00000005 0061"}});
  EXPECT_FALSE(subscription.active());
  EXPECT_EQ(L"", subscription.maxUpdateRate());
  // A flag word other than 0 or 1 does not decode, yet the boolean it gives is true.
  subscription.setActive(false);
  // The flag is reset to false just before this, so true must come from the word 7.
  decode(subscription, {{"HLAactive", "00000007"}});
  EXPECT_TRUE(subscription.active());
}

TEST_F(MomReport, MimDataTooShortClearsItsFlagAndKeepsTheText) {
  DtReportMimDataInteraction report;
  report.setMimData(L"kept");
  // Three bytes cannot even hold the length word. Unlike the update rate and the exception text,
  // which become empty, the MIM text stays as it was, so a caller has to look at the result of
  // decode to know that nothing new arrived.
  EXPECT_FALSE(decode(report, {{"HLAMIMdata", "000000"}}));
  EXPECT_EQ(L"kept", report.mimData());
  // The same report accepts a good value afterwards: the earlier failure does not stick.
  EXPECT_TRUE(decode(report, {{"HLAMIMdata", theAbc}}));
  EXPECT_EQ(L"abc", report.mimData());
}

TEST_F(MomReport, ReceivedListsReplaceWhatTheReportHeldButSynchronizationPointsGrow) {
  DtReportInteractionPublicationInteraction publication;
  // Handle 3 is in both the old and the received list. Merging would leave 1 and 2 behind, and
  // appending would show 3 twice; only replacement gives exactly 3 and 7.
  publication.setInteractionClassList(handles({1, 2, 3}));
  decode(publication, {{"HLAfederate", federate(5)}, {"HLAinteractionClassList", theHandles37}});
  EXPECT_EQ((std::vector<unsigned long>{3, 7}), handlesOf(publication.interactionClassList()));

  DtReportObjectsOwnedInteraction owned;
  // Two old tallies against one received: neither may survive, nor be added to the new count.
  owned.objectCounts().append(1, 1);
  owned.objectCounts().append(2, 2);
  decode(owned, {{"HLAfederate", federate(5)}, {"HLAobjectInstanceCounts", theTally12x3}});
  EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{12, 3}}), talliesOf(owned.objectCounts()));

  DtReportObjectSubscriptionInteraction subscription;
  subscription.setAttributeList(attributes({1, 2, 9}));
  // Only one of the parameters is received, and the attribute list is replaced nonetheless.
  decode(subscription, {{"HLAattributeList", theHandles37}});
  EXPECT_EQ((std::vector<unsigned long>{3, 7}), attributesOf(subscription.attributeList()));

  DtReportSynchronizationPointStatusInteraction status;
  status.setSyncPointName(L"kept");
  // An undecodable name leaves the held one in place, so this report follows the MIM data text and
  // not the texts that are emptied.
  decode(status, {{"HLAsyncPointName", "00000009 0061"}});
  EXPECT_EQ(L"kept", status.syncPointName());

  DtReportSynchronizationPointsInteraction points;
  // Received points are appended: "x" stays in front of "a" and "bc". A report decoded into
  // repeatedly therefore collects the names of every set, and needs setSyncPoints to start afresh.
  points.setSyncPoints({L"x"});
  EXPECT_TRUE(decode(points, {{"HLAsyncPoints", "00000002 00000001 0061 0000 00000002 0062 0063"}}));
  EXPECT_EQ((std::vector<std::wstring>{L"x", L"a", L"bc"}), points.syncPoints());
}

TEST_F(MomReport, TheSetIsRebuiltByEveryCall) {
  DtReportExceptionInteraction report;
  // The mapper turns parameter names into handles, so it has to be set before phvps() is called.
  report.setHandleMapper(fom.get());
  report.setServiceName(L"first");
  // The report hands out a pointer to a set it keeps and reuses. The second call returns the same
  // pointer with new contents, so whoever needs the earlier values must copy them before calling
  // again.
  DtPhvps* const first = report.phvps();
  report.setServiceName(L"abc");
  EXPECT_EQ(first, report.phvps());
  // Three parameters, for the federate, service and exception. Six would mean that the second call
  // had added to the first set instead of rebuilding it.
  EXPECT_EQ(3u, first->size());
  EXPECT_EQ(compact(theAbc), encoded(report)["HLAservice"]);
}

TEST_F(MomReport, CopiesCarryEveryValue) {
  DtReportObjectInformationInteraction information;
  information.setFederateHandle(5);
  information.setRegisteredClass(0x10);
  // Setting the known class makes its conditional parameter part of the encoding, so the
  // comparison below covers it too.
  information.setKnownClass(0x11);
  information.setObjectInstance(0x20);
  information.setOwnedAttributeList(attributes({3, 7}));
  DtReportObjectInformationInteraction copy(information);
  EXPECT_EQ(encoded(information), encoded(copy));
  EXPECT_EQ(3, copy.interactionType());

  DtReportObjectSubscriptionInteraction subscription;
  subscription.setMaxUpdateRate(L"abc");
  DtReportObjectSubscriptionInteraction assigned;
  // Assignment to an existing report is tested apart from copy construction, which the last check
  // of this group covers.
  assigned = subscription;
  EXPECT_EQ(L"abc", assigned.maxUpdateRate());
  EXPECT_EQ(L"abc", DtReportObjectSubscriptionInteraction(subscription).maxUpdateRate());

  DtReportFomModuleDataInteraction module;
  module.setFederateHandle(5);
  module.setFomModuleIndicator(1);
  // The copy is taken halfway, with the handle and indicator set but no text yet. Both reports
  // then get the same text separately and must encode alike.
  DtReportFomModuleDataInteraction moduleCopy(module);
  // The present flags travel with the values.
  module.setFomModuleData(L"abc");
  moduleCopy.setFomModuleData(L"abc");
  EXPECT_EQ(encoded(module), encoded(moduleCopy));

  DtReportInteractionSubscriptionInteraction lists;
  lists.setActiveList(handles({3}));
  lists.setPassiveList(handles({9}));
  // The two lists hold different handles, so a copy that swapped them or filled one from the other
  // would show.
  DtReportInteractionSubscriptionInteraction listsCopy(lists);
  EXPECT_EQ((std::vector<unsigned long>{3}), handlesOf(listsCopy.activeList()));
  EXPECT_EQ((std::vector<unsigned long>{9}), handlesOf(listsCopy.passiveList()));
}

TEST_F(MomReport, TheFederateLostReportKeepsItsOwnTime) {
  // A report without a time object is refused at construction.
  EXPECT_THROW(DtReportFederateLostInteraction(nullptr), QORRti::DtException);

  DtReportFederateLostInteraction report(std::make_unique<rti1516e::HLAfloat64Time>(1.0));
  DtReportFederateLostInteraction other(std::make_unique<rti1516e::HLAfloat64Time>(0.0));
  report.setFederateName(L"abc");
  // The target starts at 0.0, so reading 1.0 from it afterwards shows that the assignment carried
  // the time over.
  other = report;
  EXPECT_EQ(rti1516e::HLAfloat64Time(1.0), other.timeStamp());
  EXPECT_EQ(L"abc", other.federateName());
  // Changing the source after the assignment must not reach the copy. If both shared one time
  // object, the copy would now read 4.0 instead of 1.0.
  report.setTimeStamp(rti1516e::HLAfloat64Time(4.0));
  EXPECT_EQ(rti1516e::HLAfloat64Time(1.0), other.timeStamp());

  EXPECT_TRUE(decode(other, {{"HLAfederate", federate(5)},
                             {"HLAfederateName", theXy},
                             {"HLAtimeStamp", "00000008 4004000000000000"},
                             {"HLAfaultDescription", theAbc}}));
  // The eight bytes 4004000000000000 are the double 2.5, the same value the encoding table sends.
  EXPECT_EQ(rti1516e::HLAfloat64Time(2.5), other.timeStamp());
  EXPECT_EQ(L"abc", other.faultDescription());
  // A time of another length is no time of this type: the held one stays.
  decode(other, {{"HLAtimeStamp", "00000004 40040000"}});
  EXPECT_EQ(rti1516e::HLAfloat64Time(2.5), other.timeStamp());
}

TEST_F(MomReport, EveryReportButTheFederateLostOneIsCreated) {
  // Pairs each class's static creator with its interaction name. The federate lost report is
  // absent because it cannot be built without a time. A new report class has to be added here to
  // be covered.
  std::vector<std::pair<DtMomInteraction* (*)(), char const*>> const creators = {
      {&DtReportExceptionInteraction::create, DtReportExceptionInteraction::theInteractionName},
      {&DtReportMomExceptionInteraction::create, DtReportMomExceptionInteraction::theInteractionName},
      {&DtReportFederationFomModuleDataInteraction::create,
       DtReportFederationFomModuleDataInteraction::theInteractionName},
      {&DtReportFomModuleDataInteraction::create, DtReportFomModuleDataInteraction::theInteractionName},
      {&DtReportInteractionPublicationInteraction::create,
       DtReportInteractionPublicationInteraction::theInteractionName},
      {&DtReportInteractionsReceivedInteraction::create, DtReportInteractionsReceivedInteraction::theInteractionName},
      {&DtReportInteractionsSentInteraction::create, DtReportInteractionsSentInteraction::theInteractionName},
      {&DtReportInteractionSubscriptionInteraction::create,
       DtReportInteractionSubscriptionInteraction::theInteractionName},
      {&DtReportMimDataInteraction::create, DtReportMimDataInteraction::theInteractionName},
      {&DtReportObjectInformationInteraction::create, DtReportObjectInformationInteraction::theInteractionName},
      {&DtReportObjectsOwnedInteraction::create, DtReportObjectsOwnedInteraction::theInteractionName},
      {&DtReportObjectPublicationInteraction::create, DtReportObjectPublicationInteraction::theInteractionName},
      {&DtReportObjectsReflectedInteraction::create, DtReportObjectsReflectedInteraction::theInteractionName},
      {&DtReportObjectSubscriptionInteraction::create, DtReportObjectSubscriptionInteraction::theInteractionName},
      {&DtReportObjectsUpdatedInteraction::create, DtReportObjectsUpdatedInteraction::theInteractionName},
      {&DtReportReflectionsReceivedInteraction::create, DtReportReflectionsReceivedInteraction::theInteractionName},
      {&DtReportSynchronizationPointStatusInteraction::create,
       DtReportSynchronizationPointStatusInteraction::theInteractionName},
      {&DtReportSynchronizationPointsInteraction::create, DtReportSynchronizationPointsInteraction::theInteractionName},
      {&DtReportUpdatesSentInteraction::create, DtReportUpdatesSentInteraction::theInteractionName},
  };
  for (auto const& [create, name] : creators) {
    SCOPED_TRACE(name);
    // create() returns a raw pointer that the caller has to delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<DtMomInteraction> report(create());
    // Compares the characters of the names, not the pointers. Since each creator returns only the
    // base type, this is what shows that it made the right class.
    EXPECT_STREQ(name, report->name());
    EXPECT_EQ(3, report->interactionType());
    // Without a mapper the name could not be looked up in the FOM; it must be set before handle()
    // is asked for.
    report->setHandleMapper(fom.get());
    // Every class is in the standard MIM.
    EXPECT_NE(0u, report->handle());
  }
}

// The user pointer must be the int passed to addCallback, as the cast does not check it. Only
// reports with the error flag set are counted, so a count of 1 also shows that the report's value
// reached the callback.
void countCall(DtReportMomExceptionInteraction const& report, void* usr) {
  if (report.parameterError()) ++*static_cast<int*>(usr);
}

TEST_F(MomReport, CallbacksNeedTheClassInTheFom) {
  DtMomInterCbMgr manager(fom.get());
  int calls = 0;
  DtReportMomExceptionInteraction::addCallback(&manager, &countCall, &calls);
  unsigned long const cls = fom->interactionHandle(DtReportMomExceptionInteraction::theInteractionName, true);
  // The callback is registered under the handle of its class, and the count for that handle is how
  // the test sees it.
  EXPECT_EQ(1u, manager.numCallbacks(cls));
  DtReportMomExceptionInteraction report;
  report.setHandleMapper(fom.get());
  report.setParameterError(true);
  manager.processInteraction(report);
  EXPECT_EQ(1, calls);
  // Removal is given the same manager, function and user pointer as the registration.
  DtReportMomExceptionInteraction::removeCallback(&manager, &countCall, &calls);
  EXPECT_EQ(0u, manager.numCallbacks(cls));

  // A MIM without the class: a callback is not registered, and removing one is refused.
  std::string mim(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len);
  // The class is cut out of the MIM as text: from the last opening tag before its name to the
  // first closing tag after it. This holds only while the class has no nested interactionClass,
  // whose closing tag would otherwise be found first.
  std::size_t const name = mim.find("<name>HLAreportMOMexception</name>");
  // Asserted, not just expected, because the positions computed next make no sense if the name was
  // not found.
  ASSERT_NE(std::string::npos, name);
  std::size_t const begin = mim.rfind("<interactionClass>", name);
  std::size_t const end = mim.find("</interactionClass>", name) + std::string("</interactionClass>").size();
  mim.erase(begin, end - begin);
  std::string const path = dir.file("lackingMim.xml", mim);
  std::unique_ptr<DtFomClassMgr> lacking =
      momtest::readFom(rid.get(), {QORRti::DtString(path.c_str())}, QORRti::DtString(path.c_str()));
  // The manager is dereferenced from here on, so a failed read has to end the test.
  ASSERT_NE(nullptr, lacking);
  // Confirms that the cut had its effect; otherwise the checks below would run against a FOM that
  // still has the class.
  ASSERT_EQ(nullptr, lacking->interactionByName(DtReportMomExceptionInteraction::theInteractionName));
  DtMomInterCbMgr plain(lacking.get());
  // Adding for an unknown class returns without throwing, so a caller gets no sign that its
  // callback will not run. Removing is stricter and throws.
  DtReportMomExceptionInteraction::addCallback(&plain, &countCall, &calls);
  EXPECT_THROW(DtReportMomExceptionInteraction::removeCallback(&plain, &countCall, &calls), rti1516e::NameNotFound);
  DtReportMomExceptionInteraction unknown;
  unknown.setHandleMapper(lacking.get());
  // Building the set needs the handles of the class, so a report unknown to the FOM throws instead
  // of giving an empty set.
  EXPECT_THROW(unknown.phvps(), rti1516e::NameNotFound);
}

}  // namespace
