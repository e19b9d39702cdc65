// MOM interactions over a federate's FOM with the standard MIM: the common form (class handle, federate
// parameter, copies) through the service-invocation report, the factory that maps MIM classes and their
// subclasses to creators, and the callback manager's lists.
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "mInteraction.h"
#include "modAttrState.h"
#include "momArgument.h"
#include "momFactory.h"
#include "momInterCbMgr.h"
#include "momNetParam.h"
#include "momTestFom.h"
#include "momTestUtil.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "repObjPub.h"
#include "repServInv.h"
#include "serPubInt.h"
#include "tempDir.h"

namespace {

using momtest::compact;
using momtest::hexOf;

// The report class sits somewhere below this one, so mapping this name in the factory test reaches
// it only through the subclasses.
char const* const theReportRoot = "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport";

// Merges the given modules and the standard MIM in a cache that ends with this call. takeFom()
// hands the result to the caller, so the class manager outlives the cache that built it.
std::unique_ptr<DtFomClassMgr> readFom(DtRIDParameters* rid, std::vector<QORRti::DtString> const& modules) {
  DtParsedFomCache cache(rid);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.mergeFomModules(modules, "HLAstandardMIM.xml");
  return cache.takeFom();
}

// Each test gets its own FOM, built from a region test module and the standard MIM, and the report
// class handle found in it. Handles belong to one FOM, so tests look them up by name rather than
// write numbers down.
class MomInteractionFom : public ::testing::Test {
 protected:
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    fom = readFom(rid.get(), {QORRti::DtString(omtest::ownData("regionObjects.xml").c_str()), "HLAstandardMIM.xml"});
    // A fatal failure in SetUp keeps the test body from running, and the return comes before the
    // null pointer would be used on the next line.
    ASSERT_NE(nullptr, fom);
    reportClass = fom->interactionHandle(DtReportServiceInvocationInteraction::theInteractionName, true);
  }

  unsigned long parameter(char const* name) { return fom->paramHandle(name, reportClass, true); }
  // The bytes the set holds under the parameter's handle.
  std::string valueOf(DtPhvps const& set, char const* name) {
    // The handle is resolved once, then the set is walked with its own start, valid and next, so
    // the result does not depend on the order in which pairs were added.
    unsigned long const wanted = parameter(name);
    for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
      if (set.getHandle(i) != wanted) continue;
      unsigned int length = 0;
      char const* bytes = set.getValuePointer(i, length);
      return hexOf(bytes, static_cast<int>(length));
    }
    // The word holds letters that are no hex digits, so a missing pair can never compare equal to
    // an expected byte string.
    return "absent";
  }
  // Gives an empty report that can resolve its handles. The report keeps the bare pointer to the
  // fixture's FOM, so it must not outlive the fixture; returning by value works because copies
  // carry the mapper along.
  DtReportServiceInvocationInteraction mapped() {
    DtReportServiceInvocationInteraction report;
    report.setHandleMapper(fom.get());
    return report;
  }

  // Declaration order matters: members are destroyed in reverse, so the FOM goes first, then the
  // parameters it was read with, then the directory.
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  unsigned long reportClass = 0;
};

std::vector<DtMomArgument> arguments(std::vector<std::wstring> const& texts) {
  std::vector<DtMomArgument> out;
  for (auto const& t : texts) out.emplace_back(t);
  return out;
}

TEST_F(MomInteractionFom, ADefaultReportEncodesSevenPairs) {
  DtReportServiceInvocationInteraction report = mapped();
  EXPECT_EQ(reportClass, report.handle());
  // The class counts its own six parameters. The federate parameter comes from the common form and
  // is the seventh pair in the set below.
  EXPECT_EQ(6, report.parameterCount());
  EXPECT_EQ(3, report.interactionType());
  DtPhvps* set = report.phvps();
  ASSERT_EQ(7u, set->size());
  struct Pair {
    char const* name;
    char const* bytes;
  };
  // The federate is a length of 4 followed by a four-byte handle, here 0. Texts and argument lists
  // are a bare count of 0, and the success indicator is 1 because a new report starts as
  // successful.
  for (Pair const& p : {Pair{"HLAfederate", "00000004 00000000"}, Pair{"HLAservice", "00000000"},
                        Pair{"HLAsuccessIndicator", "00000001"}, Pair{"HLAsuppliedArguments", "00000000"},
                        Pair{"HLAreturnedArguments", "00000000"}, Pair{"HLAexception", "00000000"},
                        Pair{"HLAserialNumber", "00000000"}}) {
    EXPECT_EQ(compact(p.bytes), valueOf(*set, p.name)) << p.name;
  }
}

TEST_F(MomInteractionFom, AFilledReportEncodesItsValues) {
  DtReportServiceInvocationInteraction report = mapped();
  // 65536 + 3 is 0x00010003, so both halves of the four-byte handle are seen to be written high
  // byte first.
  report.setFederateHandle((1ul << 16) | 3);
  report.setService(L"tick");
  report.setSuccessIndicator(false);
  report.setSuppliedArguments(arguments({L"a", L"b"}));
  report.setException(L"E");
  struct Serial {
    unsigned long value;
    char const* bytes;
  };
  // The serial number is encoded in 32 bits: 4294967296 is 2^32 and wraps to 0, while 4294967295
  // is the largest value that survives. The 7 comes last and is what the report holds after the
  // loop.
  for (Serial const& s : {Serial{4294967296ul, "00000000"}, Serial{4294967295ul, "ffffffff"}, Serial{7, "00000007"}}) {
    report.setSerialNumber(s.value);
    DtPhvps* set = report.phvps();
    // The same report is encoded again on each turn. The size stays at 7, so a later phvps()
    // replaces the earlier pairs instead of adding to them.
    EXPECT_EQ(7u, set->size());
    EXPECT_EQ(compact(s.bytes), valueOf(*set, "HLAserialNumber")) << s.value;
  }
  DtPhvps* set = report.phvps();
  EXPECT_EQ(compact("00000004 00010003"), valueOf(*set, "HLAfederate"));
  // The leading count is in characters, not bytes: 4 for "tick", followed by 8 bytes, two for each
  // character with the high byte first.
  EXPECT_EQ(compact("00000004 0074 0069 0063 006b"), valueOf(*set, "HLAservice"));
  EXPECT_EQ("00000000", valueOf(*set, "HLAsuccessIndicator"));
  // Every argument text is padded to 4 bytes, the last one too.
  EXPECT_EQ(compact("00000002 00000001 0061 0000 00000001 0062 0000"), valueOf(*set, "HLAsuppliedArguments"));
  EXPECT_EQ("00000000", valueOf(*set, "HLAreturnedArguments"));
  // A plain text gets no padding: one character makes 4 + 2 = 6 bytes, whereas the same text as an
  // argument would be filled up to 8.
  EXPECT_EQ(compact("00000001 0045"), valueOf(*set, "HLAexception"));
}

TEST_F(MomInteractionFom, AReportDecodesWhatItEncodes) {
  DtReportServiceInvocationInteraction sent = mapped();
  sent.setFederateHandle(9);
  sent.setService(L"updateAttributeValues");
  sent.setSuccessIndicator(false);
  sent.setSuppliedArguments(arguments({L"ObjectInstanceHandle{4}", L""}));
  sent.setReturnedArguments(arguments({L"r"}));
  sent.setException(L"ObjectInstanceNotKnown");
  sent.setSerialNumber(41);
  // The set is reached through a pointer that the tests never free, so the sending report has to
  // stay alive while the set is read.
  DtPhvps* set = sent.phvps();

  DtReportServiceInvocationInteraction received = mapped();
  // One argument is put in before decoding to show what happens to it: 1 held plus 2 decoded gives
  // the 3 expected below, the empty text counting as an argument too.
  received.suppliedArguments().emplace_back(L"held");
  EXPECT_TRUE(received.setFromPhvps(*set));
  EXPECT_EQ(9u, received.federateHandle());
  EXPECT_EQ(sent.service(), received.service());
  EXPECT_FALSE(received.successIndicator());
  // Decoded arguments are appended to those held.
  ASSERT_EQ(3u, received.suppliedArguments().size());
  EXPECT_EQ(L"held", static_cast<std::wstring const&>(received.suppliedArguments()[0]));
  EXPECT_EQ(L"ObjectInstanceHandle{4}", static_cast<std::wstring const&>(received.suppliedArguments()[1]));
  ASSERT_EQ(1u, received.returnedArguments().size());
  EXPECT_EQ(sent.exception(), received.exception());
  EXPECT_EQ(41u, received.serialNumber());
}

TEST_F(MomInteractionFom, AReportNeedsSixPairs) {
  DtReportServiceInvocationInteraction sent = mapped();
  sent.setFederateHandle(9);
  sent.setSerialNumber(5);
  sent.setService(L"s");
  DtPhvps::Map map;
  DtPhvps set(&map);
  // The encoded pairs are copied into a set with a map of its own, because pairs are removed from
  // it below while the encoded set is needed whole a second time.
  DtPhvps const* built = sent.phvps();
  for (unsigned int i = 0; i < built->size(); ++i) {
    unsigned int length = 0;
    char const* bytes = built->getValuePointer(i, length);
    set.add(built->getHandle(i), bytes, length);
  }
  // Seven pairs less one leaves exactly six, the smallest number that is accepted.
  set.remove(parameter("HLAserialNumber"));
  DtReportServiceInvocationInteraction six = mapped();
  // A value set beforehand tells a field left alone from one reset to its default: 77 must
  // survive, as no pair carries a serial number.
  six.setSerialNumber(77);
  EXPECT_TRUE(six.setFromPhvps(set));
  EXPECT_EQ(77u, six.serialNumber());
  EXPECT_EQ(9u, six.federateHandle());

  // The six parameters of the class without the federate: enough pairs, and the federate handle stays.
  DtPhvps::Map withoutFederateMap;
  DtPhvps withoutFederate(&withoutFederateMap);
  for (unsigned int i = 0; i < built->size(); ++i) {
    unsigned int length = 0;
    char const* bytes = built->getValuePointer(i, length);
    withoutFederate.add(built->getHandle(i), bytes, length);
  }
  withoutFederate.remove(parameter("HLAfederate"));
  DtReportServiceInvocationInteraction anonymous = mapped();
  anonymous.setFederateHandle(31);
  EXPECT_TRUE(anonymous.setFromPhvps(withoutFederate));
  EXPECT_EQ(31u, anonymous.federateHandle());
  EXPECT_EQ(5u, anonymous.serialNumber());

  // Now five pairs remain, as the serial number went earlier.
  set.remove(parameter("HLAexception"));
  DtReportServiceInvocationInteraction five = mapped();
  EXPECT_FALSE(five.setFromPhvps(set));
  // A false result does not mean an untouched report: the pairs that were there have been decoded
  // all the same. A caller that needs the old values must keep them itself.
  EXPECT_EQ(L"s", five.service());

  // A pair that is no parameter of the class is skipped but counts towards the six.
  set.add(fom->paramHandle("target", fom->interactionHandle("Fire", true), true) + 1000, "x", 1);
  // Five real pairs and the foreign one make six, so the result is true although the serial number
  // and the exception are still missing. True therefore does not promise that every field was
  // filled.
  DtReportServiceInvocationInteraction counted = mapped();
  EXPECT_TRUE(counted.setFromPhvps(set));
  EXPECT_EQ(L"s", counted.service());
}

TEST_F(MomInteractionFom, ValuesThatDoNotDecodeLeaveTheirFields) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  // The length says 8 but only 4 bytes follow. Sizes are passed explicitly here because the
  // literals contain zero bytes.
  set.add(parameter("HLAfederate"), "\0\0\0\x08\0\0\0\x05", 8);
  // The count promises 9 characters and the value holds one, so the text is refused as a whole
  // rather than cut short.
  set.add(parameter("HLAservice"), "\0\0\0\x09\0a", 6);
  // A boolean is 0 or 1 on the wire; 2 is neither, and the indicator keeps its initial true.
  set.add(parameter("HLAsuccessIndicator"), "\0\0\0\x02", 4);
  // Two bytes are too few for the four of a serial number.
  set.add(parameter("HLAserialNumber"), "\0\0", 2);
  DtReportServiceInvocationInteraction report = mapped();
  report.setFederateHandle(4);
  report.setService(L"kept");
  report.setSerialNumber(12);
  // Four pairs are below the required six. The checks that follow look at each field, since
  // decoding goes on regardless of the count.
  EXPECT_FALSE(report.setFromPhvps(set));
  // An invalid handle encoding gives no federate.
  EXPECT_EQ(0u, report.federateHandle());
  EXPECT_EQ(L"kept", report.service());
  EXPECT_TRUE(report.successIndicator());
  EXPECT_EQ(12u, report.serialNumber());
}

TEST_F(MomInteractionFom, CopiesCarryTheFieldsButNotTheEncodedSet) {
  DtReportServiceInvocationInteraction source = mapped();
  source.setFederateHandle(3);
  source.setService(L"svc");
  source.setSerialNumber(8);
  // Encoding the source first makes sure the copies are taken from a report that already has a
  // set.
  source.phvps();
  DtReportServiceInvocationInteraction copy(source);
  EXPECT_EQ(L"svc", copy.service());
  EXPECT_EQ(3u, copy.federateHandle());
  EXPECT_EQ(fom.get(), copy.handleMapper());
  // The copy builds its own seven pairs, which also shows that the copied mapper is usable.
  EXPECT_EQ(7u, copy.phvps()->size());
  DtReportServiceInvocationInteraction assigned;
  assigned = source;
  EXPECT_EQ(8u, assigned.serialNumber());
  // The target had no mapper, and a report without one answers 0, so this handle proves that
  // assignment brings the mapper over.
  EXPECT_EQ(reportClass, assigned.handle());
  EXPECT_EQ(1, static_cast<int>(assigned.initiator()));
  // The setter has no effect on this class: the initiator of a service report remains the RTI.
  assigned.setInitiator(DtMomInitiatorFederate);
  EXPECT_EQ(DtMomInitiatorRti, assigned.initiator());
}

TEST_F(MomInteractionFom, TheClassHandleNeedsAMapperAndAFomWithTheClass) {
  DtReportServiceInvocationInteraction report;
  // Without a mapper the handle is 0 and nothing is thrown. Only a mapper whose FOM lacks the
  // class leads to the exception below.
  EXPECT_EQ(0u, report.handle());
  std::unique_ptr<DtFomClassMgr> withoutMim = momtest::regionObjectsFom(rid.get());
  ASSERT_NE(nullptr, withoutMim);
  report.setHandleMapper(withoutMim.get());
  // Setting the mapper raised nothing; the name is looked up when the handle is first needed, and
  // encoding needs it as well.
  EXPECT_THROW(report.handle(), rti1516e::NameNotFound);
  EXPECT_THROW(report.phvps(), rti1516e::NameNotFound);
}

// ---- factory --------------------------------------------------------------------------------------------------

TEST_F(MomInteractionFom, TheFactoryMapsAClassWithItsSubclasses) {
  DtMomInteractionFactory factory(fom.get());
  // The constructor maps the MIM's received classes, all of which the MIM has.
  EXPECT_EQ(0u, factory.badMappingCount());
  // The report class is not among those the constructor maps, and an unmapped class yields null,
  // so callers must check the result.
  EXPECT_EQ(nullptr, factory.create(reportClass));

  DtInteractionClassInfo* root = fom->interactionByName(theReportRoot);
  ASSERT_NE(nullptr, root);
  ASSERT_FALSE(root->subclasses().empty());
  EXPECT_TRUE(factory.map(theReportRoot, &DtReportServiceInvocationInteraction::create));
  // create() returns a bare pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<DtMomInteraction> made(factory.create(reportClass));
  ASSERT_NE(nullptr, made);
  // The creator decides the type of the object, not the class asked for: the mapping was made for
  // the parent's name.
  EXPECT_STREQ(DtReportServiceInvocationInteraction::theInteractionName, made->name());
  for (DtInteractionClassInfo* below : root->subclasses()) {
    std::unique_ptr<DtMomInteraction> sub(factory.create(below->handle()));
    EXPECT_NE(nullptr, sub) << below->name().c_str();
  }
  // Only the named class goes to every destination.
  DtBitMask const named = root->getDestinations(false);
  EXPECT_EQ(named.length(), named.numSet());
  // A class outside the mapped branch stays unmapped.
  EXPECT_EQ(nullptr, factory.create(fom->interactionHandle("Fire", true)));
}

TEST_F(MomInteractionFom, AClassTheFomLacksIsNotMapped) {
  DtMomInteractionFactory factory(fom.get());
  // The message is expected at the verbose level, so the capture has to be in place before map()
  // is called.
  CaptureNotify verbose(QORRti::DtVerbose, 5);
  EXPECT_FALSE(
      factory.map("HLAinteractionRoot.HLAmanager.HLAnoSuchClass", &DtReportServiceInvocationInteraction::create));
  EXPECT_NE(std::string::npos,
            verbose.all().find("MOM class \"HLAinteractionRoot.HLAmanager.HLAnoSuchClass\" is missing from FOM\n"))
      << verbose.all();
  // The cast picks the overload, as a plain nullptr would also fit the one taking a name. A null
  // class is accepted quietly.
  factory.map(static_cast<DtInteractionClassInfo*>(nullptr), &DtReportServiceInvocationInteraction::create);
  // The overload for handles takes the number as it is, so a creator can be stored without naming
  // a class.
  factory.map(4242ul, &DtReportServiceInvocationInteraction::create);
  std::unique_ptr<DtMomInteraction> made(factory.create(4242ul));
  EXPECT_NE(nullptr, made);
}

// ---- callbacks ------------------------------------------------------------------------------------------------

struct Calls {
  std::vector<std::string> seen;
  // Only callbacks that remove registrations during the walk use the manager and the class handle;
  // a test that registers one of those must set both first.
  DtMomInterCbMgr* manager = nullptr;
  unsigned long classHandle = 0;
};

void first(DtMomInteraction const&, void* usr) { static_cast<Calls*>(usr)->seen.push_back("first"); }
void second(DtMomInteraction const&, void* usr) { static_cast<Calls*>(usr)->seen.push_back("second"); }
void removesItself(DtMomInteraction const&, void* usr) {
  Calls* calls = static_cast<Calls*>(usr);
  calls->seen.push_back("removesItself");
  // Removes the very entry being run, so the manager must not need that entry to find the next
  // one.
  calls->manager->removeInterCallback(calls->classHandle, &removesItself, usr);
}
// Takes the report type itself rather than the base class. Writing the serial number shows that
// the object arrives with its fields.
void typed(DtReportServiceInvocationInteraction const& report, void* usr) {
  static_cast<Calls*>(usr)->seen.push_back("typed " + std::to_string(report.serialNumber()));
}

TEST_F(MomInteractionFom, CallbacksRunNewestFirst) {
  DtMomInterCbMgr manager(fom.get());
  EXPECT_EQ(fom.get(), manager.fom());
  Calls calls;
  calls.manager = &manager;
  calls.classHandle = reportClass;
  manager.addInterCallback(reportClass, &first, &calls);
  manager.addInterCallback(reportClass, &second, &calls);
  // The same function with the same data is registered a second time and kept as a separate entry,
  // giving four in all.
  manager.addInterCallback(reportClass, &first, &calls);
  manager.addInterCallback(reportClass, &removesItself, &calls);
  EXPECT_EQ(4u, manager.numCallbacks(reportClass));

  DtReportServiceInvocationInteraction report = mapped();
  manager.processInteraction(report);
  EXPECT_EQ((std::vector<std::string>{"removesItself", "first", "second", "first"}), calls.seen);
  EXPECT_EQ(3u, manager.numCallbacks(reportClass));

  // One removal takes every registration of the function and data.
  manager.removeInterCallback(reportClass, &first, &calls);
  EXPECT_EQ(1u, manager.numCallbacks(reportClass));
  Calls others;
  // A registration is identified by function and data together; with another data pointer nothing
  // matches and nothing is removed.
  manager.removeInterCallback(reportClass, &second, &others);
  EXPECT_EQ(1u, manager.numCallbacks(reportClass));
  calls.seen.clear();
  manager.processInteraction(report);
  EXPECT_EQ((std::vector<std::string>{"second"}), calls.seen);
}

// A callback that removes the entries behind it: they are not called, and the walk reads no freed entry.
void removesTheOthers(DtMomInteraction const&, void* usr) {
  Calls* calls = static_cast<Calls*>(usr);
  calls->seen.push_back("removesTheOthers");
  // Both targets were registered earlier, and the newest runs first, so they are still waiting
  // when this callback removes them.
  calls->manager->removeInterCallback(calls->classHandle, &first, usr);
  calls->manager->removeInterCallback(calls->classHandle, &second, usr);
}

TEST_F(MomInteractionFom, ACallbackMayRemoveTheOthersWhileTheyRun) {
  DtMomInterCbMgr manager(fom.get());
  Calls calls;
  calls.manager = &manager;
  calls.classHandle = reportClass;
  manager.addInterCallback(reportClass, &first, &calls);
  manager.addInterCallback(reportClass, &second, &calls);
  manager.addInterCallback(reportClass, &removesTheOthers, &calls);
  DtReportServiceInvocationInteraction report = mapped();
  manager.processInteraction(report);
  EXPECT_EQ((std::vector<std::string>{"removesTheOthers"}), calls.seen);
  EXPECT_EQ(1u, manager.numCallbacks(reportClass));
  calls.seen.clear();
  // The second run shows that the calling entry itself survived and the list is still intact.
  manager.processInteraction(report);
  EXPECT_EQ((std::vector<std::string>{"removesTheOthers"}), calls.seen);
}

TEST_F(MomInteractionFom, ACallbackForAHandleBeyondTheTableIsDropped) {
  DtMomInterCbMgr manager(fom.get());
  // Handles count from 0, so the number of classes is the first handle past the table.
  unsigned long const beyond = fom->numInteractions();
  Calls calls;
  CaptureNotify warnings(QORRti::DtWarn, 1);
  manager.addInterCallback(beyond, &first, &calls);
  EXPECT_NE(std::string::npos,
            warnings.all().find("Trying to add DtMomInteraction callback on bad msg kind: " + std::to_string(beyond)))
      << warnings.all();
  // Asking for the count or removing a callback with such a handle is harmless: the count is 0 and
  // the removal does nothing.
  EXPECT_EQ(0u, manager.numCallbacks(beyond));
  manager.removeInterCallback(beyond, &first, &calls);
}

TEST_F(MomInteractionFom, AClassCallbackGetsItsOwnClass) {
  DtMomInterCbMgr manager(fom.get());
  Calls calls;
  DtReportServiceInvocationInteraction::addCallback(&manager, &typed, &calls);
  // Registering through the class also marks it as relevant in the FOM.
  EXPECT_TRUE(fom->interactionByHandle(reportClass)->relevant());
  EXPECT_EQ(1u, manager.numCallbacks(reportClass));
  DtReportServiceInvocationInteraction report = mapped();
  report.setSerialNumber(12);
  manager.processInteraction(report);
  EXPECT_EQ((std::vector<std::string>{"typed 12"}), calls.seen);
  Calls others;
  DtReportServiceInvocationInteraction::removeCallback(&manager, &typed, &others);
  EXPECT_EQ(1u, manager.numCallbacks(reportClass));
  DtReportServiceInvocationInteraction::removeCallback(&manager, &typed, &calls);
  EXPECT_EQ(0u, manager.numCallbacks(reportClass));

  // Without the class in the FOM: registration does nothing, removal names the missing class.
  std::unique_ptr<DtFomClassMgr> withoutMim = momtest::regionObjectsFom(rid.get());
  DtMomInterCbMgr plain(withoutMim.get());
  DtReportServiceInvocationInteraction::addCallback(&plain, &typed, &calls);
  EXPECT_THROW(DtReportServiceInvocationInteraction::removeCallback(&plain, &typed, &calls), rti1516e::NameNotFound);
}

// A class of the MIM that lacks one of its parameters in the federation's FOM: every pair looks up the handles of
// all the class's parameters, so even a set with the federate alone raises NameNotFound for the missing one, and
// the manager treats the interaction as faulty.
TEST(MomInteractionDecoding, AClassLackingAParameterRefusesEverySet) {
  // Each case names the parameters that its FOM does have, leaving out at least one that the class
  // looks up.
  struct Case {
    char const* className;
    std::vector<char const*> present;
    std::function<std::unique_ptr<DtMomInteraction>()> make;
  };
  Case const cases[] = {
      {DtModifyAttributeStateInteraction::theInteractionName,
       {"HLAfederate", "HLAattribute", "HLAattributeState"},
       [] { return std::make_unique<DtModifyAttributeStateInteraction>(); }},
      {DtPublishInteractionClassInteraction::theInteractionName,
       {"HLAfederate"},
       [] { return std::make_unique<DtPublishInteractionClassInteraction>(); }},
      {DtReportObjectPublicationInteraction::theInteractionName,
       {"HLAfederate", "HLAnumberOfClasses", "HLAobjectClass"},
       [] { return std::make_unique<DtReportObjectPublicationInteraction>(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.className);
    // Built by hand and declared before the interaction, which keeps a pointer to it and so is
    // destroyed first.
    DtFomClassMgr fom;
    std::string const name = c.className;
    // Adds the class path from the root down, since each class names its parent. For "A.B.C" the
    // passes add "A" without a parent, "A.B" under "A", then the whole name under "A.B".
    for (std::size_t dot = name.find('.'), parent = std::string::npos;; parent = dot, dot = name.find('.', dot + 1)) {
      std::string const cls = name.substr(0, dot);
      std::string const base = parent == std::string::npos ? std::string() : name.substr(0, parent);
      ASSERT_TRUE(fom.addInterClass(cls.c_str(), base.empty() ? nullptr : base.c_str(), QORRti::DtReliable,
                                    QORRti::DtReceive, nullptr));
      // The loop must end here: with no further dot, the step would search from npos + 1, which is
      // 0, and start over.
      if (dot == std::string::npos) break;
    }
    for (char const* parameter : c.present) ASSERT_TRUE(fom.addParameter(c.className, parameter));
    std::unique_ptr<DtMomInteraction> interaction = c.make();
    interaction->setHandleMapper(&fom);
    DtPhvps::Map map;
    DtPhvps set(&map);
    // A well-formed federate, length 4 and handle 7, so the exception cannot come from a bad
    // value.
    char const federate[] = {0, 0, 0, 4, 0, 0, 0, 7};
    set.add(fom.paramHandle("HLAfederate", fom.interactionHandle(c.className, true), true), federate, 8);
    EXPECT_THROW(interaction->setFromPhvps(set), rti1516e::NameNotFound);
  }
}

}  // namespace
