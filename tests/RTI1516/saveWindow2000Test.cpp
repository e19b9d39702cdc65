// The order of a 1516-2000 service's checks while a federation save is in progress, through a real dorazad inside
// a private network namespace: a handle of invalid form is reported as such (the service's own exception, whose
// text is the bare service name) before the save is, and a valid call is refused with SaveInProgress before it
// reaches the engine; the region services that check for a save before they look at a handle say SaveInProgress
// either way. After the save: an empty name is reserved (this generation passes it on), and the region handles
// that reach the DDM manager unchecked are refused by it.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

// Creation, joining and destroyOnceResigned at the end all take this one name, so the execution
// that is destroyed is the one that was created here.
std::wstring const theFederation = L"SaveWindow2000";

// What the calls of the table work on: every handle valid, and one of each kind of invalid form.
struct Handles {
  // Every handle starts default-constructed, which is the very form the table uses as invalid. The
  // test therefore fills all of them before it requests the save; a row run earlier would send an
  // invalid handle even with the flag false, and its second expectation would not hold.
  rti1516::ObjectClassHandle vehicle;
  rti1516::AttributeHandle speed;
  rti1516::InteractionClassHandle fire;
  // Belongs to Fire, so it is sent only together with the fire handle; Signal is sent with an
  // empty parameter map instead.
  rti1516::ParameterHandle target;
  rti1516::ObjectInstanceHandle car;
  // Owned here and dereferenced by the timed rows, so it must be set before any of them runs. The
  // unique_ptr also makes Handles uncopyable, which is why the helpers and the calls take it by
  // const reference.
  std::unique_ptr<rti1516::LogicalTime> at5;
  // Of the region services: a committed region of dimension Range, the attribute and the interaction class
  // that have that dimension.
  rti1516::AttributeHandle position;
  // The region rows use this class in place of Fire, because the interaction class sent or
  // subscribed with a region has to have the region's dimension.
  rti1516::InteractionClassHandle signal;
  rti1516::DimensionHandle range;
  // Created, given the bounds 0 to 50 and committed before the save is requested; during the save
  // createRegion, setRangeBounds and commitRegionModifications are themselves refused, so it could
  // not be made then.
  rti1516::RegionHandle region;
};

// One row of the table: a call that is made once with the handle under test invalid and, unless
// the second text is empty, once more with it valid. Both texts are compared whole with what
// failureOf returns, the exception's name, two spaces and the exception's own text.
struct SaveCase {
  // Only a label for failure messages. Overloads of one service are told apart by a suffix such as
  // "timed" or "named", so it is not always the text the service puts into its exception.
  char const* name;
  // The call, given the handles and whether the handle under test is to be of invalid form.
  std::function<void(rti1516::RTIambassador&, Handles const&, bool)> call;
  std::string withInvalidHandle;
  // Empty: the call with valid handles is not made here.
  std::string withValidHandles;
};

// The trailing two spaces are the separator failureOf leaves before the exception's text, which is
// empty here. They must stay: the comparison is exact, and the refusal of an interaction appends
// its own text after them.
std::string const saving = "SaveInProgress  ";

// The flag swaps only this one argument, and a default-constructed handle is the invalid form. The
// other arguments of a row stay valid, so the exception that is seen can be put down to the object
// handle alone.
rti1516::ObjectInstanceHandle objectOf(Handles const& h, bool invalid) {
  return invalid ? rti1516::ObjectInstanceHandle() : h.car;
}
rti1516::ObjectClassHandle classOf(Handles const& h, bool invalid) {
  return invalid ? rti1516::ObjectClassHandle() : h.vehicle;
}
// Gives Fire for the services without regions; the region rows choose between an invalid handle
// and Signal themselves.
rti1516::InteractionClassHandle interactionOf(Handles const& h, bool invalid) {
  return invalid ? rti1516::InteractionClassHandle() : h.fire;
}
// Takes no flag: the attribute is valid in both calls of a row, so it cannot be the cause of the
// refusal the row expects.
rti1516::AttributeHandleSet speedSet(Handles const& h) { return {h.speed}; }
rti1516::RegionHandle regionOf(Handles const& h, bool invalid) { return invalid ? rti1516::RegionHandle() : h.region; }
// One pair, the set holding position with the set holding the region. The outer braces are the
// vector, the next the pair, the inner two its sets. Position is used rather than speed because it
// has the dimension Range, and like speedSet this never gives an invalid handle.
rti1516::AttributeHandleSetRegionHandleSetPairVector pairsOf(Handles const& h) { return {{{h.position}, {h.region}}}; }

// Builds the table. The lambdas capture nothing and get the ambassador, the handles and the flag
// as arguments, so the rows hold no reference to the test's state. A new row must vary exactly one
// handle with the flag and give the texts for both of its values.
std::vector<SaveCase> saveCases() {
  using Rti = rti1516::RTIambassador;
  // Each prefix is an exception name with the two-space separator; a row appends the text that the
  // service gives, usually its bare name. For updateAttributeValues with an invalid object this
  // makes "ObjectInstanceNotKnown  updateAttributeValues", and with the registered car the row
  // expects "SaveInProgress  ".
  std::string const unknown = "ObjectInstanceNotKnown  ";
  std::string const undefinedClass = "ObjectClassNotDefined  ";
  std::string const undefinedInteraction = "InteractionClassNotDefined  ";
  // A receive-order interaction is refused by the interaction manager, with its own text.
  std::string const refusedInteraction =
      saving + "Only MOM resignFederation, saveBegun, or saveComplete interaction allowed";
  return {
      {"registerObjectInstance", [](Rti& r, Handles const& h, bool bad) { r.registerObjectInstance(classOf(h, bad)); },
       undefinedClass + "registerObjectInstance", saving},
      {"registerObjectInstance named",
       [](Rti& r, Handles const& h, bool bad) { r.registerObjectInstance(classOf(h, bad), L"Named"); },
       undefinedClass + "registerObjectInstance", saving},
      {"updateAttributeValues",
       [](Rti& r, Handles const& h, bool bad) {
         r.updateAttributeValues(objectOf(h, bad), {{h.speed, data("1")}}, data("u"));
       },
       unknown + "updateAttributeValues", saving},
      {"updateAttributeValues timed",
       [](Rti& r, Handles const& h, bool bad) {
         // The time overload is expected to answer exactly as the one without a time does: the
         // object handle is looked at first, then the save.
         r.updateAttributeValues(objectOf(h, bad), {{h.speed, data("1")}}, data("u"), *h.at5);
       },
       unknown + "updateAttributeValues", saving},
      {"deleteObjectInstance",
       [](Rti& r, Handles const& h, bool bad) { r.deleteObjectInstance(objectOf(h, bad), data("d")); },
       unknown + "deleteObjectInstance", saving},
      {"deleteObjectInstance timed",
       [](Rti& r, Handles const& h, bool bad) { r.deleteObjectInstance(objectOf(h, bad), data("d"), *h.at5); },
       unknown + "deleteObjectInstance", saving},
      {"localDeleteObjectInstance",
       [](Rti& r, Handles const& h, bool bad) { r.localDeleteObjectInstance(objectOf(h, bad)); },
       unknown + "localDeleteObjectInstance", saving},
      {"changeAttributeTransportationType",
       [](Rti& r, Handles const& h, bool bad) {
         r.changeAttributeTransportationType(objectOf(h, bad), speedSet(h), rti1516::RELIABLE);
       },
       unknown + "changeAttributeTransportationType", saving},
      {"changeInteractionTransportationType",
       [](Rti& r, Handles const& h, bool bad) {
         r.changeInteractionTransportationType(interactionOf(h, bad), rti1516::RELIABLE);
       },
       undefinedInteraction + "changeInteractionTransportationType", saving},
      {"changeInteractionOrderType",
       [](Rti& r, Handles const& h, bool bad) {
         r.changeInteractionOrderType(interactionOf(h, bad), rti1516::RECEIVE);
       },
       undefinedInteraction + "changeInteractionOrderType", saving},
      // No handle check of its own: the save comes first.
      {"changeAttributeOrderType",
       [](Rti& r, Handles const& h, bool bad) {
         r.changeAttributeOrderType(objectOf(h, bad), speedSet(h), rti1516::RECEIVE);
       },
       saving, saving},
      {"requestAttributeValueUpdate object",
       [](Rti& r, Handles const& h, bool bad) {
         r.requestAttributeValueUpdate(objectOf(h, bad), speedSet(h), data("r"));
       },
       unknown + "requestAttributeValueUpdate", saving},
      {"requestAttributeValueUpdate class",
       [](Rti& r, Handles const& h, bool bad) {
         r.requestAttributeValueUpdate(classOf(h, bad), speedSet(h), data("r"));
       },
       undefinedClass + "requestAttributeValueUpdate", saving},
      {"sendInteraction",
       [](Rti& r, Handles const& h, bool bad) {
         // With Fire valid, the expected refusal has a text after the separator, unlike the other
         // rows, since the call gets as far as the interaction manager before it is stopped.
         r.sendInteraction(interactionOf(h, bad), {{h.target, data("t")}}, data("s"));
       },
       undefinedInteraction + "sendInteraction", refusedInteraction},
      {"sendInteraction timed",
       [](Rti& r, Handles const& h, bool bad) {
         // The empty second text keeps the loop from making this call with a valid handle, so only
         // the check of the interaction handle is covered for the timed form.
         r.sendInteraction(interactionOf(h, bad), {{h.target, data("t")}}, data("s"), *h.at5);
       },
       undefinedInteraction + "sendInteraction", ""},
      {"unconditionalAttributeOwnershipDivestiture",
       [](Rti& r, Handles const& h, bool bad) {
         r.unconditionalAttributeOwnershipDivestiture(objectOf(h, bad), speedSet(h));
       },
       unknown + "unconditionalAttributeOwnershipDivestiture", saving},
      {"negotiatedAttributeOwnershipDivestiture",
       [](Rti& r, Handles const& h, bool bad) {
         r.negotiatedAttributeOwnershipDivestiture(objectOf(h, bad), speedSet(h), data("n"));
       },
       unknown + "negotiatedAttributeOwnershipDivestiture", saving},
      {"confirmDivestiture",
       [](Rti& r, Handles const& h, bool bad) { r.confirmDivestiture(objectOf(h, bad), speedSet(h), data("c")); },
       unknown + "confirmDivestiture", saving},
      {"attributeOwnershipAcquisition",
       [](Rti& r, Handles const& h, bool bad) {
         r.attributeOwnershipAcquisition(objectOf(h, bad), speedSet(h), data("a"));
       },
       unknown + "attributeOwnershipAcquisition", saving},
      {"attributeOwnershipAcquisitionIfAvailable",
       [](Rti& r, Handles const& h, bool bad) {
         r.attributeOwnershipAcquisitionIfAvailable(objectOf(h, bad), speedSet(h));
       },
       unknown + "attributeOwnershipAcquisitionIfAvailable", saving},
      {"attributeOwnershipDivestitureIfWanted",
       [](Rti& r, Handles const& h, bool bad) {
         // The service fills this set by reference. Both calls are expected to throw, so its
         // content is never looked at.
         rti1516::AttributeHandleSet divested;
         r.attributeOwnershipDivestitureIfWanted(objectOf(h, bad), speedSet(h), divested);
       },
       unknown + "attributeOwnershipDivestitureIfWanted", saving},
      {"cancelNegotiatedAttributeOwnershipDivestiture",
       [](Rti& r, Handles const& h, bool bad) {
         r.cancelNegotiatedAttributeOwnershipDivestiture(objectOf(h, bad), speedSet(h));
       },
       unknown + "cancelNegotiatedAttributeOwnershipDivestiture", saving},
      {"cancelAttributeOwnershipAcquisition",
       [](Rti& r, Handles const& h, bool bad) { r.cancelAttributeOwnershipAcquisition(objectOf(h, bad), speedSet(h)); },
       unknown + "cancelAttributeOwnershipAcquisition", saving},
      {"queryAttributeOwnership",
       [](Rti& r, Handles const& h, bool bad) { r.queryAttributeOwnership(objectOf(h, bad), h.speed); },
       unknown + "queryAttributeOwnership", saving},
      {"queryAttributeOwnership attribute",
       [](Rti& r, Handles const& h, bool bad) {
         // Here the object stays valid and the attribute is varied, which shows that the attribute
         // handle has a check of its own, also ahead of the save, with AttributeNotDefined as its
         // exception.
         r.queryAttributeOwnership(h.car, bad ? rti1516::AttributeHandle() : h.speed);
       },
       "AttributeNotDefined  queryAttributeOwnership", saving},
      {"isAttributeOwnedByFederate",
       [](Rti& r, Handles const& h, bool bad) { r.isAttributeOwnedByFederate(objectOf(h, bad), h.speed); },
       unknown + "isAttributeOwnedByFederate", saving},
      {"isAttributeOwnedByFederate attribute",
       [](Rti& r, Handles const& h, bool bad) {
         r.isAttributeOwnedByFederate(h.car, bad ? rti1516::AttributeHandle() : h.speed);
       },
       "AttributeNotDefined  isAttributeOwnedByFederate", saving},
      // The region services.
      {"createRegion",
       [](Rti& r, Handles const& h, bool bad) { r.createRegion({bad ? rti1516::DimensionHandle() : h.range}); }, saving,
       saving},
      {"commitRegionModifications",
       [](Rti& r, Handles const& h, bool bad) { r.commitRegionModifications({regionOf(h, bad)}); }, saving, saving},
      {"deleteRegion", [](Rti& r, Handles const& h, bool bad) { r.deleteRegion(regionOf(h, bad)); }, saving, saving},
      {"registerObjectInstanceWithRegions",
       [](Rti& r, Handles const& h, bool bad) { r.registerObjectInstanceWithRegions(classOf(h, bad), pairsOf(h)); },
       saving, saving},
      {"registerObjectInstanceWithRegions named",
       [](Rti& r, Handles const& h, bool bad) {
         // Unlike the form without a name just above, this overload looks at the class handle
         // before the save, so the two rows differ in their first text although they share the
         // class and the pairs.
         r.registerObjectInstanceWithRegions(classOf(h, bad), pairsOf(h), L"NamedInRegion");
       },
       undefinedClass + "registerObjectInstanceWithRegions", saving},
      {"associateRegionsForUpdates",
       [](Rti& r, Handles const& h, bool bad) { r.associateRegionsForUpdates(objectOf(h, bad), pairsOf(h)); },
       unknown + "associateRegionsForUpdates", saving},
      {"unassociateRegionsForUpdates",
       [](Rti& r, Handles const& h, bool bad) { r.unassociateRegionsForUpdates(objectOf(h, bad), pairsOf(h)); },
       unknown + "unassociateRegionsForUpdates", saving},
      {"subscribeObjectClassAttributesWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         // The text after the separator is the exception's name again and not the service's, so
         // the full expectation is "ObjectClassNotDefined  ObjectClassNotDefined". The matching
         // unsubscribe row has the usual service name.
         r.subscribeObjectClassAttributesWithRegions(classOf(h, bad), pairsOf(h), true);
       },
       undefinedClass + "ObjectClassNotDefined", saving},
      {"unsubscribeObjectClassAttributesWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         r.unsubscribeObjectClassAttributesWithRegions(classOf(h, bad), pairsOf(h));
       },
       undefinedClass + "unsubscribeObjectClassAttributesWithRegions", saving},
      {"subscribeInteractionClassWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         r.subscribeInteractionClassWithRegions(bad ? rti1516::InteractionClassHandle() : h.signal, {h.region}, true);
       },
       undefinedInteraction + "subscribeInteractionClassWithRegions", saving},
      {"unsubscribeInteractionClassWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         r.unsubscribeInteractionClassWithRegions(bad ? rti1516::InteractionClassHandle() : h.signal, {h.region});
       },
       undefinedInteraction + "unsubscribeInteractionClassWithRegions", saving},
      {"sendInteractionWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         r.sendInteractionWithRegions(bad ? rti1516::InteractionClassHandle() : h.signal, {}, {h.region}, data("s"));
       },
       undefinedInteraction + "sendInteractionWithRegions", refusedInteraction},
      {"sendInteractionWithRegions timed",
       [](Rti& r, Handles const& h, bool bad) {
         // As with the timed sendInteraction, the empty second text leaves out the call with a
         // valid handle.
         r.sendInteractionWithRegions(bad ? rti1516::InteractionClassHandle() : h.signal, {}, {h.region}, data("s"),
                                      *h.at5);
       },
       undefinedInteraction + "sendInteractionWithRegions", ""},
      {"requestAttributeValueUpdateWithRegions",
       [](Rti& r, Handles const& h, bool bad) {
         r.requestAttributeValueUpdateWithRegions(classOf(h, bad), pairsOf(h), data("r"));
       },
       undefinedClass + "requestAttributeValueUpdateWithRegions", saving},
      {"getDimensionHandleSet", [](Rti& r, Handles const& h, bool bad) { r.getDimensionHandleSet(regionOf(h, bad)); },
       "InvalidRegion  getDimensionHandleSet", saving},
      {"getRangeBounds", [](Rti& r, Handles const& h, bool bad) { r.getRangeBounds(regionOf(h, bad), h.range); },
       "InvalidRegion  getRangeBounds", saving},
      {"setRangeBounds",
       [](Rti& r, Handles const& h, bool bad) {
         // The bounds play no part in either result: the first call is refused for its region
         // handle, the second for the save.
         r.setRangeBounds(regionOf(h, bad), h.range, rti1516::RangeBounds(10, 20));
       },
       "InvalidRegion  setRangeBounds", saving},
  };
}

// The order of the steps carries the test. Everything the rows need is made first, then the save
// is requested and its callback awaited, the table runs inside that window, and only then does the
// federate report its save begun and complete. It is the only member, so its own reports are
// enough for the "saved" callback. The checks of behaviour outside a save must come after that
// callback.
TEST(SaveWindow2000, AnInvalidHandleIsReportedBeforeTheSaveAndAValidCallIsRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net = daztest::networkWith("(setq RTI_saveRestoreDirectory \"" + dir.path() +
                                                      "\")\n(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n");
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const settings =
        daztest::federateSettings(true, std::string(), net) +
        L" (setqb RTI_timeMgmt 1) (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
        L" (setqb RTI_minChannelAddr \"239.18.3.1\") (setqb RTI_maxChannelAddr \"239.18.3.9\")";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Saver", theFederation, federate);
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    Handles h;
    h.vehicle = rti->getObjectClassHandle(L"Vehicle");
    h.speed = rti->getAttributeHandle(h.vehicle, L"speed");
    h.fire = rti->getInteractionClassHandle(L"Fire");
    h.target = rti->getParameterHandle(h.fire, L"target");
    h.at5 = timeAt(*factory, 5.0);
    h.position = rti->getAttributeHandle(h.vehicle, L"position");
    h.signal = rti->getInteractionClassHandle(L"Signal");
    h.range = rti->getDimensionHandle(L"Range");
    rti->publishObjectClassAttributes(h.vehicle, {h.speed, h.position});
    rti->publishInteractionClass(h.fire);
    rti->publishInteractionClass(h.signal);
    h.car = rti->registerObjectInstance(h.vehicle);
    h.region = rti->createRegion({h.range});
    rti->setRangeBounds(h.region, h.range, rti1516::RangeBounds(0, 50));
    rti->commitRegionModifications({h.region});

    rti->requestFederationSave(L"Window");
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("save Window"); }, 30))
        << dorazad.log();
    for (SaveCase const& c : saveCases()) {
      // Puts the row's label on a failure of either expectation below, which would otherwise show
      // only the same two lines for every row.
      SCOPED_TRACE(c.name);
      // An expectation, not an assertion, so one wrong row does not hide the rest. No callbacks
      // are evoked in this loop and the federate has not yet reported its save complete, so the
      // save stays in progress from the first row to the last.
      EXPECT_EQ(c.withInvalidHandle, failureOf([&] { c.call(*rti, h, true); }));
      if (!c.withValidHandles.empty()) {
        EXPECT_EQ(c.withValidHandles, failureOf([&] { c.call(*rti, h, false); }));
      }
    }
    {
      // The order change traces its object before the save refuses it.
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      EXPECT_EQ(saving, failureOf([&] { rti->changeAttributeOrderType(h.car, speedSet(h), rti1516::RECEIVE); }));
      EXPECT_NE(std::string::npos, verbose.text().find(" RTI=>changeAttributeOrderType:\nRTI=>\tObject: "))
          << verbose.text();
    }
    // Nothing refused above reached the engine: the object is still this federate's own.
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("saved"); }, 30))
        << dorazad.log();
    EXPECT_TRUE(rti->isAttributeOwnedByFederate(h.car, h.speed));
    EXPECT_EQ(1u, rti->getDimensionHandleSet(h.region).size());

    // Outside a save: a region handle of invalid form goes to the DDM manager, which knows no such region; a
    // deleted region is unknown to the dimension query under the service's own name.
    EXPECT_EQ("InvalidRegion  Region unknown.", failureOf([&] { rti->deleteRegion(rti1516::RegionHandle()); }));
    rti1516::RegionHandle const gone = rti->createRegion({h.range});
    rti->deleteRegion(gone);
    EXPECT_EQ("InvalidRegion  getDimensionHandleSet", failureOf([&] { rti->getDimensionHandleSet(gone); }));

    // No empty-name rule of its own: the name goes to the object manager, whose answer comes as a callback.
    EXPECT_EQ("none", failureOf([&] { rti->reserveObjectInstanceName(L""); }));

    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, theFederation);
  });
}

}  // namespace
