// The MOM's observer of the federate's services, with a manager that records what it is handed: per service
// its reported name, group and argument texts, the exceptions it passes on, the counts and state notes it
// keeps, what it costs while reporting is off, and the names it gives at each verbose level from a real FOM.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momObserver1516e.h"
#include "momRecordingMgr.h"
#include "momTestFom.h"
#include "momWrapper1516e.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "tempDir.h"

namespace {

using namespace rti1516e;
using momtest::RecordingMomMgr;
using Texts = std::vector<std::wstring>;

// Makes a tag or value of exactly the text's characters: "tagtag" becomes six bytes and is
// reported as VariableLengthData{6}. An empty text gives zero bytes.
VariableLengthData tagOf(std::string const& text) { return VariableLengthData(text.data(), text.size()); }

// Expected time texts come from the time object itself, which keeps the table free of the
// library's number format. The overload below does the same for intervals.
std::wstring textOf(LogicalTime const& time) { return time.toString(); }
std::wstring textOf(LogicalTimeInterval const& interval) { return interval.toString(); }

// One hook call and its expected traces. The same row serves three tests: a successful call with
// reporting on, the same with reporting off, and a failed call, so whatever is written here has to
// hold in all of those.
struct Row {
  char const* what;
  // Takes the exception as a parameter, null for success, so that the caller decides whether the
  // service failed and the arguments stay the same in both cases.
  std::function<void(DtMomObserver&, Exception*)> call;
  // The reported name, which is not in all rows the method's own: the asynchronous delivery rows
  // expect it without the final y. A failed call must hand its exception on under this same name.
  char const* name;
  DtServiceGroup group;
  // Compared for successful and failed calls alike, so arguments have to be reported even when the
  // service threw. The returned texts are compared after a success only.
  Texts supplied;
  Texts returned;
  // The state notes of a successful call, in their order.
  std::vector<std::string> afterSuccess;
};

// Builds the table afresh at every call. Handles are small made-up numbers, since no model is
// attached and the texts show them bare. The lambdas run after this function has returned, so they
// capture locals by value and may use without capture only what is static.
std::vector<Row> rows() {
  // Static, because lambdas in the returned rows refer to it after the function has ended. The
  // same holds for the lookahead and the ambassador.
  static HLAfloat64Time const time(2.5);
  static HLAfloat64Interval const lookahead(0.5);
  static std::wstring const t = textOf(time), la = textOf(lookahead);
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  ObjectClassHandle const c = makeObjectClassHandle(7);
  InteractionClassHandle const ic = makeInteractionClassHandle(9);
  AttributeHandle const a = makeAttributeHandle(3);
  // Two attributes, so the rows also fix the separator and the order inside a set:
  // AttributeHandleSet{3,5}.
  AttributeHandleSet const as{makeAttributeHandle(3), makeAttributeHandle(5)};
  FederateHandle const f = makeFederateHandle(2);
  RegionHandle const r = makeRegionHandle(11);
  DimensionHandle const d = makeDimensionHandle(4);
  // A default retraction handle will do, because the rows compare against the text it gives for
  // itself.
  MessageRetractionHandle const mr;
  std::wstring const mrText = mr.toString();
  // Rendered as 6-3: parameter 6 with a value of three bytes.
  ParameterHandleValueMap const pv{{makeParameterHandle(6), tagOf("abc")}};
  // Rendered as just 3, the attribute's number. Unlike the parameter map above, the text leaves
  // out the length of the value, here two bytes.
  AttributeHandleValueMap const av{{makeAttributeHandle(3), tagOf("xy")}};
  // One pair of a two-attribute set and a one-region set, rendered as [(3,5),(11)].
  AttributeHandleSetRegionHandleSetPairVector const pairs{{as, RegionHandleSet{r}}};
  VariableLengthData const tag = tagOf("tagtag");
  // Static for two reasons: lambdas pass it by reference later, and one join row expects its
  // address as text, which has to be the same when the table is built and when the row runs.
  static NullFederateAmbassador ambassador;
  std::wostringstream address;
  // The address differs from run to run, so the expected text for the join with the ambassador is
  // produced here by streaming the pointer.
  address << static_cast<void const*>(&ambassador);

  // Each row has a label, the call, the reported name, the group, the supplied texts, the returned
  // texts and the state notes. The group is not always the one a reader would assume from the
  // service's subject; releasing a name is expected in 6, for instance, while reserving one is in
  // 2.
  return {
      {"connect: the ambassador is not reported; support group",
       [](DtMomObserver& m, Exception* e) { m.connect(ambassador, HLA_EVOKED, L"local", e); },
       "connect",
       6,
       {L"HLA_EVOKED", L"local"},
       {},
       {}},
      {"disconnect", [](DtMomObserver& m, Exception* e) { m.disconnect(e); }, "disconnect", 6, {}, {}, {}},
      {"create with one module",
       [](DtMomObserver& m, Exception* e) { m.createFederationExecution(L"Fed", L"a.xml", L"HLAfloat64Time", e); },
       "createFederationExecution",
       0,
       {L"Fed", L"a.xml", L"HLAfloat64Time"},
       {},
       {}},
      {"create with the MIM",
       [](DtMomObserver& m, Exception* e) {
         // The module list becomes one text, joined by commas in the order given, so five values
         // in the call (execution, two modules, MIM, time) give four supplied entries.
         m.createFederationExecution(L"Fed", {L"a.xml", L"b.xml"}, L"mim.xml", L"HLAinteger64Time", e);
       },
       "createFederationExecution",
       0,
       {L"Fed", L"a.xml,b.xml", L"mim.xml", L"HLAinteger64Time"},
       {},
       {}},
      {"create with a module list",
       [](DtMomObserver& m, Exception* e) {
         // The vector type is spelled out because two wide literals in braces could also form a
         // std::wstring from a pair of pointers, and the row with one module passes a single text
         // in this same position.
         m.createFederationExecution(L"Fed", std::vector<std::wstring>{L"a.xml", L"b.xml"}, L"HLAfloat64Time", e);
       },
       "createFederationExecution",
       0,
       {L"Fed", L"a.xml,b.xml", L"HLAfloat64Time"},
       {},
       {}},
      {"destroy",
       [](DtMomObserver& m, Exception* e) { m.destroyFederationExecution(L"Fed", e); },
       "destroyFederationExecution",
       0,
       {L"Fed"},
       {},
       {}},
      {"list",
       [](DtMomObserver& m, Exception* e) { m.listFederationExecutions(e); },
       "listFederationExecutions",
       0,
       {},
       {},
       {}},
      {"join without a name returns the handle",
       [f](DtMomObserver& m, Exception* e) { m.joinFederationExecution(L"type", L"Fed", {}, f, e); },
       "joinFederationExecution",
       0,
       {L"type", L"Fed", L""},
       {L"2"},
       {}},
      {"join returns the handle",
       [f](DtMomObserver& m, Exception* e) { m.joinFederationExecution(L"name", L"type", L"Fed", {L"x.xml"}, f, e); },
       "joinFederationExecution",
       0,
       {L"name", L"type", L"Fed", L"x.xml"},
       {L"2"},
       {}},
      {"join with the ambassador, never called by the ambassador",
       [f](DtMomObserver& m, Exception* e) { m.joinFederationExecution(L"type", L"Fed", ambassador, f, e); },
       "joinFederationExecution",
       0,
       {L"type", L"Fed", address.str()},
       {L"FederateHandle{2}"},
       {}},
      {"resign resets the time track",
       [](DtMomObserver& m, Exception* e) { m.resignFederationExecution(DELETE_OBJECTS, e); },
       "resignFederationExecution",
       0,
       {L"DELETE_OBJECTS"},
       {},
       {"resetTimeTrack(true)"}},
      {"sync point for all",
       [tag](DtMomObserver& m, Exception* e) { m.registerFederationSynchronizationPoint(L"p", tag, e); },
       "registerFederationSynchronizationPoint",
       0,
       {L"p", L"VariableLengthData{6}"},
       {},
       {}},
      {"sync point with an empty set",
       [tag](DtMomObserver& m, Exception* e) {
         // An empty set is still reported as a third entry, FederateHandleSet{}. That tells this
         // overload from the one without a set, whose row expects two entries under the same name.
         m.registerFederationSynchronizationPoint(L"p", tag, FederateHandleSet{}, e);
       },
       "registerFederationSynchronizationPoint",
       0,
       {L"p", L"VariableLengthData{6}", L"FederateHandleSet{}"},
       {},
       {}},
      {"sync achieved",
       [](DtMomObserver& m, Exception* e) { m.synchronizationPointAchieved(L"p", false, e); },
       "synchronizationPointAchieved",
       0,
       {L"p", L"false"},
       {},
       {}},
      {"save",
       [](DtMomObserver& m, Exception* e) { m.requestFederationSave(L"s", e); },
       "requestFederationSave",
       0,
       {L"s"},
       {},
       {}},
      {"timed save",
       [](DtMomObserver& m, Exception* e) { m.requestFederationSave(L"s", time, e); },
       "requestFederationSave",
       0,
       {L"s", t},
       {},
       {}},
      {"save begun",
       [](DtMomObserver& m, Exception* e) { m.federateSaveBegun(e); },
       "federateSaveBegun",
       0,
       {},
       {},
       {}},
      {"save complete",
       [](DtMomObserver& m, Exception* e) { m.federateSaveComplete(e); },
       "federateSaveComplete",
       0,
       {},
       {},
       {}},
      {"save not complete",
       [](DtMomObserver& m, Exception* e) { m.federateSaveNotComplete(e); },
       "federateSaveNotComplete",
       0,
       {},
       {},
       {}},
      {"abort save is a support service",
       [](DtMomObserver& m, Exception* e) { m.abortFederationSave(e); },
       "abortFederationSave",
       6,
       {},
       {},
       {}},
      {"save status",
       [](DtMomObserver& m, Exception* e) { m.queryFederationSaveStatus(e); },
       "queryFederationSaveStatus",
       0,
       {},
       {},
       {}},
      {"restore",
       [](DtMomObserver& m, Exception* e) { m.requestFederationRestore(L"r", e); },
       "requestFederationRestore",
       0,
       {L"r"},
       {},
       {}},
      {"restore complete",
       [](DtMomObserver& m, Exception* e) { m.federateRestoreComplete(e); },
       "federateRestoreComplete",
       0,
       {},
       {},
       {}},
      {"restore not complete",
       [](DtMomObserver& m, Exception* e) { m.federateRestoreNotComplete(e); },
       "federateRestoreNotComplete",
       0,
       {},
       {},
       {}},
      {"abort restore is a support service",
       [](DtMomObserver& m, Exception* e) { m.abortFederationRestore(e); },
       "abortFederationRestore",
       6,
       {},
       {},
       {}},
      {"restore status",
       [](DtMomObserver& m, Exception* e) { m.queryFederationRestoreStatus(e); },
       "queryFederationRestoreStatus",
       0,
       {},
       {},
       {}},

      {"publish",
       [c, as](DtMomObserver& m, Exception* e) { m.publishObjectClassAttributes(c, as, e); },
       "publishObjectClassAttributes",
       1,
       {L"ObjectClassHandle{7}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"unpublish a class",
       [c](DtMomObserver& m, Exception* e) { m.unpublishObjectClass(c, e); },
       "unpublishObjectClass",
       1,
       {L"ObjectClassHandle{7}"},
       {},
       {}},
      {"unpublish attributes",
       [c, as](DtMomObserver& m, Exception* e) { m.unpublishObjectClassAttributes(c, as, e); },
       "unpublishObjectClassAttributes",
       1,
       {L"ObjectClassHandle{7}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"publish interaction",
       [ic](DtMomObserver& m, Exception* e) { m.publishInteractionClass(ic, e); },
       "publishInteractionClass",
       1,
       {L"InteractionClassHandle{9}"},
       {},
       {}},
      {"unpublish interaction",
       [ic](DtMomObserver& m, Exception* e) { m.unpublishInteractionClass(ic, e); },
       "unpublishInteractionClass",
       1,
       {L"InteractionClassHandle{9}"},
       {},
       {}},
      {"subscribe: the rate designator is not reported",
       [c, as](DtMomObserver& m, Exception* e) { m.subscribeObjectClassAttributes(c, as, true, L"fast", e); },
       "subscribeObjectClassAttributes",
       1,
       {L"ObjectClassHandle{7}", L"AttributeHandleSet{3,5}", L"true"},
       {},
       {}},
      {"unsubscribe a class",
       [c](DtMomObserver& m, Exception* e) { m.unsubscribeObjectClass(c, e); },
       "unsubscribeObjectClass",
       1,
       {L"ObjectClassHandle{7}"},
       {},
       {}},
      {"unsubscribe attributes",
       [c, as](DtMomObserver& m, Exception* e) { m.unsubscribeObjectClassAttributes(c, as, e); },
       "unsubscribeObjectClassAttributes",
       1,
       {L"ObjectClassHandle{7}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"subscribe interaction",
       [ic](DtMomObserver& m, Exception* e) { m.subscribeInteractionClass(ic, false, e); },
       "subscribeInteractionClass",
       1,
       {L"InteractionClassHandle{9}", L"false"},
       {},
       {}},

      {"unsubscribe interaction",
       [ic](DtMomObserver& m, Exception* e) { m.unsubscribeInteractionClass(ic, e); },
       "unsubscribeInteractionClass",
       1,
       {L"InteractionClassHandle{9}"},
       {},
       {}},

      {"reserve is object management",
       [](DtMomObserver& m, Exception* e) { m.reserveObjectInstanceName(L"car", e); },
       "reserveObjectInstanceName",
       2,
       {L"car"},
       {},
       {}},
      {"release is a support service",
       [](DtMomObserver& m, Exception* e) { m.releaseObjectInstanceName(L"car", e); },
       "releaseObjectInstanceName",
       6,
       {L"car"},
       {},
       {}},
      {"reserve several is a support service",
       [](DtMomObserver& m, Exception* e) {
         // Passed as b, a and expected as a,b: the text follows the sorted order of the names and
         // not the order in the call. The two names make one entry.
         m.reserveMultipleObjectInstanceName({L"b", L"a"}, e);
       },
       "reserveMultipleObjectInstanceName",
       6,
       {L"a,b"},
       {},
       {}},
      {"release several is a support service",
       [](DtMomObserver& m, Exception* e) {
         // The same reversed pair as for reserving, so the sorted, comma-joined text is checked
         // for releasing too.
         m.releaseMultipleObjectInstanceName({L"b", L"a"}, e);
       },
       "releaseMultipleObjectInstanceName",
       6,
       {L"a,b"},
       {},
       {}},
      {"register without a name",
       [c, o](DtMomObserver& m, Exception* e) { m.registerObjectInstance(c, o, e); },
       "registerObjectInstance",
       2,
       {L"ObjectClassHandle{7}"},
       {L"40"},
       {}},
      {"register returns the object plainly",
       [c, o](DtMomObserver& m, Exception* e) { m.registerObjectInstance(c, L"car", o, e); },
       "registerObjectInstance",
       2,
       {L"ObjectClassHandle{7}", L"car"},
       {L"40"},
       {}},
      {"update",
       [o, av, tag](DtMomObserver& m, Exception* e) { m.updateAttributeValues(o, av, tag, e); },
       "updateAttributeValues",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleValueMap{3}", L"VariableLengthData{6}"},
       {},
       {}},
      {"timed update returns the retraction",
       [o, av, tag, mr](DtMomObserver& m, Exception* e) { m.updateAttributeValues(o, av, tag, time, mr, e); },
       "updateAttributeValues",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleValueMap{3}", L"VariableLengthData{6}", t},
       {mrText},
       {}},
      {"send",
       [ic, pv, tag](DtMomObserver& m, Exception* e) { m.sendInteraction(ic, pv, tag, e); },
       "sendInteraction",
       2,
       {L"InteractionClassHandle{9}", L"ParameterHandleValueMap{6-3}", L"VariableLengthData{6}"},
       {},
       {}},
      {"timed send returns the retraction",
       [ic, pv, tag, mr](DtMomObserver& m, Exception* e) { m.sendInteraction(ic, pv, tag, time, mr, e); },
       "sendInteraction",
       2,
       {L"InteractionClassHandle{9}", L"ParameterHandleValueMap{6-3}", L"VariableLengthData{6}", t},
       {mrText},
       {}},
      {"delete",
       [o, tag](DtMomObserver& m, Exception* e) { m.deleteObjectInstance(o, tag, e); },
       "deleteObjectInstance",
       2,
       {L"ObjectInstanceHandle{40}", L"VariableLengthData{6}"},
       {},
       {}},
      {"timed delete returns the retraction",
       [o, tag, mr](DtMomObserver& m, Exception* e) { m.deleteObjectInstance(o, tag, time, mr, e); },
       "deleteObjectInstance",
       2,
       {L"ObjectInstanceHandle{40}", L"VariableLengthData{6}", t},
       {mrText},
       {}},
      {"local delete",
       [o](DtMomObserver& m, Exception* e) { m.localDeleteObjectInstance(o, e); },
       "localDeleteObjectInstance",
       2,
       {L"ObjectInstanceHandle{40}"},
       {},
       {}},
      {"request update of an object",
       [o, as, tag](DtMomObserver& m, Exception* e) { m.requestAttributeValueUpdate(o, as, tag, e); },
       "requestAttributeValueUpdate",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"VariableLengthData{6}"},
       {},
       {}},
      {"request update of a class",
       [c, as, tag](DtMomObserver& m, Exception* e) { m.requestAttributeValueUpdate(c, as, tag, e); },
       "requestAttributeValueUpdate",
       2,
       {L"ObjectClassHandle{7}", L"AttributeHandleSet{3,5}", L"VariableLengthData{6}"},
       {},
       {}},
      {"interaction transport change is object management",
       [ic](DtMomObserver& m, Exception* e) { m.requestInteractionTransportationTypeChange(ic, RELIABLE, e); },
       "requestInteractionTransportationTypeChange",
       2,
       {L"InteractionClassHandle{9}", L"HLAreliable"},
       {},
       {}},
      {"attribute transport change is a plain support service",
       [o, as](DtMomObserver& m, Exception* e) { m.requestAttributeTransportationTypeChange(o, as, BEST_EFFORT, e); },
       "requestAttributeTransportationTypeChange",
       6,
       {L"40", L"AttributeHandleSet{3,5}", L"HLAbestEffort"},
       {},
       {}},
      {"attribute transport query",
       [o, a](DtMomObserver& m, Exception* e) { m.queryAttributeTransportationType(o, a, e); },
       "queryAttributeTransportationType",
       6,
       {L"40", L"3"},
       {},
       {}},
      {"interaction transport query",
       [f, ic](DtMomObserver& m, Exception* e) { m.queryInteractionTransportationType(f, ic, e); },
       "queryInteractionTransportationType",
       6,
       {L"2", L"9"},
       {},
       {}},
      {"attribute transport change the ambassador never calls",
       [o, as](DtMomObserver& m, Exception* e) { m.changeAttributeTransportationType(o, as, RELIABLE, e); },
       "changeAttributeTransportationType",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"HLAreliable"},
       {},
       {}},

      {"interaction transport change the ambassador never calls",
       [ic](DtMomObserver& m, Exception* e) { m.changeInteractionTransportationType(ic, BEST_EFFORT, e); },
       "changeInteractionTransportationType",
       2,
       {L"InteractionClassHandle{9}", L"HLAbestEffort"},
       {},
       {}},

      {"divest",
       [o, as](DtMomObserver& m, Exception* e) { m.unconditionalAttributeOwnershipDivestiture(o, as, e); },
       "unconditionalAttributeOwnershipDivestiture",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"negotiated divestiture",
       [o, as, tag](DtMomObserver& m, Exception* e) { m.negotiatedAttributeOwnershipDivestiture(o, as, tag, e); },
       "negotiatedAttributeOwnershipDivestiture",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"VariableLengthData{6}"},
       {},
       {}},
      {"confirm divestiture",
       [o, as, tag](DtMomObserver& m, Exception* e) { m.confirmDivestiture(o, as, tag, e); },
       "confirmDivestiture",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"VariableLengthData{6}"},
       {},
       {}},
      {"acquisition",
       [o, as, tag](DtMomObserver& m, Exception* e) { m.attributeOwnershipAcquisition(o, as, tag, e); },
       "attributeOwnershipAcquisition",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"VariableLengthData{6}"},
       {},
       {}},
      {"acquisition if available",
       [o, as](DtMomObserver& m, Exception* e) { m.attributeOwnershipAcquisitionIfAvailable(o, as, e); },
       "attributeOwnershipAcquisitionIfAvailable",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"release denied is a plain support service",
       [o, as](DtMomObserver& m, Exception* e) { m.attributeOwnershipReleaseDenied(o, as, e); },
       "attributeOwnershipReleaseDenied",
       6,
       {L"40", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"divest if wanted reports the divested set",
       [o, as](DtMomObserver& m, Exception* e) {
         // A strict subset of the requested {3,5}, so the second and third supplied texts differ
         // and a report that repeated the requested set would fail. Being a local of the lambda,
         // it starts fresh for each call.
         AttributeHandleSet divested{makeAttributeHandle(5)};
         m.attributeOwnershipDivestitureIfWanted(o, as, divested, e);
       },
       "attributeOwnershipDivestitureIfWanted",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"AttributeHandleSet{5}"},
       {},
       {}},
      {"cancel negotiated divestiture",
       [o, as](DtMomObserver& m, Exception* e) { m.cancelNegotiatedAttributeOwnershipDivestiture(o, as, e); },
       "cancelNegotiatedAttributeOwnershipDivestiture",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"cancel acquisition",
       [o, as](DtMomObserver& m, Exception* e) { m.cancelAttributeOwnershipAcquisition(o, as, e); },
       "cancelAttributeOwnershipAcquisition",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}"},
       {},
       {}},
      {"query ownership",
       [o, a](DtMomObserver& m, Exception* e) { m.queryAttributeOwnership(o, a, e); },
       "queryAttributeOwnership",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandle{3}"},
       {},
       {}},
      {"owned by federate",
       [o, a](DtMomObserver& m, Exception* e) { m.isAttributeOwnedByFederate(o, a, true, e); },
       "isAttributeOwnedByFederate",
       3,
       {L"ObjectInstanceHandle{40}", L"AttributeHandle{3}"},
       {L"true"},
       {}},

      {"enable regulation",
       [](DtMomObserver& m, Exception* e) { m.enableTimeRegulation(lookahead, e); },
       "enableTimeRegulation",
       4,
       {la},
       {},
       {}},
      {"disable regulation",
       [](DtMomObserver& m, Exception* e) { m.disableTimeRegulation(e); },
       "disableTimeRegulation",
       4,
       {},
       {},
       {"updateTimeRegulating"}},
      {"enable constrained",
       [](DtMomObserver& m, Exception* e) { m.enableTimeConstrained(e); },
       "enableTimeConstrained",
       4,
       {},
       {},
       {}},
      {"disable constrained stops the time track",
       [](DtMomObserver& m, Exception* e) { m.disableTimeConstrained(e); },
       "disableTimeConstrained",
       4,
       {},
       {},
       {"resetTimeTrack(false)", "updateTimeConstrained"}},
      {"advance",
       [](DtMomObserver& m, Exception* e) { m.timeAdvanceRequest(time, e); },
       "timeAdvanceRequest",
       4,
       {t},
       {},
       {"switchToAdvancingTime", "updateTimeState"}},
      {"advance available",
       [](DtMomObserver& m, Exception* e) { m.timeAdvanceRequestAvailable(time, e); },
       "timeAdvanceRequestAvailable",
       4,
       {t},
       {},
       {"switchToAdvancingTime", "updateTimeState"}},
      {"next message",
       [](DtMomObserver& m, Exception* e) { m.nextMessageRequest(time, e); },
       "nextMessageRequest",
       4,
       {t},
       {},
       {"switchToAdvancingTime", "updateTimeState"}},
      {"next message available",
       [](DtMomObserver& m, Exception* e) { m.nextMessageRequestAvailable(time, e); },
       "nextMessageRequestAvailable",
       4,
       {t},
       {},
       {"switchToAdvancingTime", "updateTimeState"}},
      {"flush keeps the time track",
       [](DtMomObserver& m, Exception* e) { m.flushQueueRequest(time, e); },
       "flushQueueRequest",
       4,
       {t},
       {},
       {"updateTimeState"}},
      {"asynchronous delivery on: one letter short",
       [](DtMomObserver& m, Exception* e) { m.enableAsynchronousDelivery(e); },
       "enableAsynchronousDeliver",
       4,
       {},
       {},
       {"updateAsynchronousDelivery"}},
      {"asynchronous delivery off: one letter short",
       [](DtMomObserver& m, Exception* e) { m.disableAsynchronousDelivery(e); },
       "disableAsynchronousDeliver",
       4,
       {},
       {},
       {"updateAsynchronousDelivery"}},
      {"GALT as the service left it",
       [](DtMomObserver& m, Exception* e) {
         // Stands for the value the service has already filled in. It equals the static time, so
         // its text is t; the row expects it among the supplied texts and the false flag as the
         // returned one.
         HLAfloat64Time galt(2.5);
         m.queryGALT(galt, false, e);
       },
       "queryGALT",
       4,
       {t},
       {L"false"},
       {}},
      {"logical time as the service filled it",
       [](DtMomObserver& m, Exception* e) {
         // Built per call with the value behind t. The time is expected as a supplied text and the
         // returned list stays empty, although a reader might look for the queried time there.
         HLAfloat64Time now(2.5);
         m.queryLogicalTime(now, e);
       },
       "queryLogicalTime",
       4,
       {t},
       {},
       {}},
      {"LITS",
       [](DtMomObserver& m, Exception* e) {
         // The same shape as the GALT row but with the flag true, so the two rows together cover
         // both texts of the flag.
         HLAfloat64Time lits(2.5);
         m.queryLITS(lits, true, e);
       },
       "queryLITS",
       4,
       {t},
       {L"true"},
       {}},
      {"modify lookahead",
       [](DtMomObserver& m, Exception* e) { m.modifyLookahead(lookahead, e); },
       "modifyLookahead",
       4,
       {la},
       {},
       {}},
      {"lookahead",
       [](DtMomObserver& m, Exception* e) {
         // Has the same value as the static lookahead, hence the expected text la. As with the
         // queried times, it is listed as supplied.
         HLAfloat64Interval l(0.5);
         m.queryLookahead(l, e);
       },
       "queryLookahead",
       4,
       {la},
       {},
       {}},
      {"retract", [mr](DtMomObserver& m, Exception* e) { m.retract(mr, e); }, "retract", 4, {mrText}, {}, {}},
      {"order change is time management",
       [o, as](DtMomObserver& m, Exception* e) { m.changeAttributeOrderType(o, as, TIMESTAMP, e); },
       "changeAttributeOrderType",
       4,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSet{3,5}", L"TIMESTAMP"},
       {},
       {}},

      {"interaction order change is time management",
       [ic](DtMomObserver& m, Exception* e) { m.changeInteractionOrderType(ic, RECEIVE, e); },
       "changeInteractionOrderType",
       4,
       {L"InteractionClassHandle{9}", L"RECEIVE"},
       {},
       {}},

      {"create region",
       [d, r](DtMomObserver& m, Exception* e) { m.createRegion(DimensionHandleSet{d}, r, e); },
       "createRegion",
       5,
       {L"DimensionHandleSet{4}"},
       {L"11"},
       {}},
      {"commit regions",
       [r](DtMomObserver& m, Exception* e) {
         // Region 12 is given before 11 and the text reads 11,12, so it follows the set's order. A
         // region set is written without a type prefix, in contrast to the dimension sets in the
         // neighbouring rows.
         m.commitRegionModifications({makeRegionHandle(12), r}, e);
       },
       "commitRegionModifications",
       5,
       {L"11,12"},
       {},
       {}},
      {"delete region",
       [r](DtMomObserver& m, Exception* e) { m.deleteRegion(r, e); },
       "deleteRegion",
       5,
       {L"11"},
       {},
       {}},
      {"register with regions without a name returns the object verbosely",
       [c, pairs, o](DtMomObserver& m, Exception* e) { m.registerObjectInstanceWithRegions(c, pairs, o, e); },
       "registerObjectInstanceWithRegions",
       5,
       {L"ObjectClassHandle{7}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}"},
       {L"ObjectInstanceHandle{40}"},
       {}},
      {"register with regions and a name returns the object plainly",
       [c, pairs, o](DtMomObserver& m, Exception* e) { m.registerObjectInstanceWithRegions(c, pairs, L"n", o, e); },
       "registerObjectInstanceWithRegions",
       5,
       {L"ObjectClassHandle{7}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}", L"n"},
       {L"40"},
       {}},
      {"associate",
       [o, pairs](DtMomObserver& m, Exception* e) { m.associateRegionsForUpdates(o, pairs, e); },
       "associateRegionsForUpdates",
       5,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}"},
       {},
       {}},
      {"unassociate",
       [o, pairs](DtMomObserver& m, Exception* e) { m.unassociateRegionsForUpdates(o, pairs, e); },
       "unassociateRegionsForUpdates",
       5,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}"},
       {},
       {}},
      {"subscribe with regions: the rate designator is not reported",
       [c, pairs](DtMomObserver& m, Exception* e) {
         // Passes the rate designator "fast", which must not show up: the three supplied texts are
         // the class, the pairs and the flag true.
         m.subscribeObjectClassAttributesWithRegions(c, pairs, true, L"fast", e);
       },
       "subscribeObjectClassAttributesWithRegions",
       5,
       {L"ObjectClassHandle{7}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}", L"true"},
       {},
       {}},
      {"unsubscribe with regions",
       [c, pairs](DtMomObserver& m, Exception* e) { m.unsubscribeObjectClassAttributesWithRegions(c, pairs, e); },
       "unsubscribeObjectClassAttributesWithRegions",
       5,
       {L"ObjectClassHandle{7}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}"},
       {},
       {}},
      {"subscribe interaction with regions",
       [ic, r](DtMomObserver& m, Exception* e) { m.subscribeInteractionClassWithRegions(ic, {r}, false, e); },
       "subscribeInteractionClassWithRegions",
       5,
       {L"InteractionClassHandle{9}", L"11", L"false"},
       {},
       {}},
      {"unsubscribe interaction with regions",
       [ic, r](DtMomObserver& m, Exception* e) { m.unsubscribeInteractionClassWithRegions(ic, {r}, e); },
       "unsubscribeInteractionClassWithRegions",
       5,
       {L"InteractionClassHandle{9}", L"11"},
       {},
       {}},
      {"send with regions",
       [ic, pv, r, tag](DtMomObserver& m, Exception* e) { m.sendInteractionWithRegions(ic, pv, {r}, tag, e); },
       "sendInteractionWithRegions",
       5,
       {L"InteractionClassHandle{9}", L"ParameterHandleValueMap{6-3}", L"11", L"VariableLengthData{6}"},
       {},
       {}},
      {"timed send with regions returns the retraction",
       [ic, pv, r, tag, mr](DtMomObserver& m, Exception* e) {
         // Adds two things to the untimed form: the time as the last supplied text and the
         // retraction as the returned one. The values read 6-3 in both rows because no model is at
         // hand to name them.
         m.sendInteractionWithRegions(ic, pv, {r}, tag, time, mr, e);
       },
       "sendInteractionWithRegions",
       5,
       {L"InteractionClassHandle{9}", L"ParameterHandleValueMap{6-3}", L"11", L"VariableLengthData{6}", t},
       {mrText},
       {}},
      {"request update with regions",
       [c, pairs, tag](DtMomObserver& m, Exception* e) { m.requestAttributeValueUpdateWithRegions(c, pairs, tag, e); },
       "requestAttributeValueUpdateWithRegions",
       5,
       {L"ObjectClassHandle{7}", L"AttributeHandleSetRegionHandleSetPairVector{[(3,5),(11)]}",
        L"VariableLengthData{6}"},
       {},
       {}},

      {"resign directive",
       [](DtMomObserver& m, Exception* e) { m.getAutomaticResignDirective(NO_ACTION, e); },
       "getAutomaticResignDirective",
       6,
       {},
       {L"NO_ACTION"},
       {}},
      {"set the resign directive",
       [](DtMomObserver& m, Exception* e) { m.setAutomaticResignDirective(CANCEL_THEN_DELETE_THEN_DIVEST, e); },
       "setAutomaticResignDirective",
       6,
       {L"CANCEL_THEN_DELETE_THEN_DIVEST"},
       {},
       {}},
      {"federate handle",
       [f](DtMomObserver& m, Exception* e) { m.getFederateHandle(L"fed", f, e); },
       "getFederateHandle",
       6,
       {L"fed"},
       {L"2"},
       {}},
      {"federate name",
       [f](DtMomObserver& m, Exception* e) { m.getFederateName(f, L"fed", e); },
       "getFederateName",
       6,
       {L"2"},
       {L"fed"},
       {}},
      {"class handle",
       [c](DtMomObserver& m, Exception* e) { m.getObjectClassHandle(L"Vehicle", c, e); },
       "getObjectClassHandle",
       6,
       {L"Vehicle"},
       {L"ObjectClassHandle{7}"},
       {}},
      {"class name",
       [c](DtMomObserver& m, Exception* e) { m.getObjectClassName(c, L"Vehicle", e); },
       "getObjectClassName",
       6,
       {L"ObjectClassHandle{7}"},
       {L"Vehicle"},
       {}},
      {"known class at level 0: no lookup",
       [o, c](DtMomObserver& m, Exception* e) { m.getKnownObjectClassHandle(o, c, e); },
       "getKnownObjectClassHandle",
       6,
       {L"ObjectInstanceHandle{40}"},
       {L"ObjectClassHandle{7}"},
       {}},
      {"object handle",
       [o](DtMomObserver& m, Exception* e) { m.getObjectInstanceHandle(L"car", o, e); },
       "getObjectInstanceHandle",
       6,
       {L"car"},
       {L"40"},
       {}},
      {"object name",
       [o](DtMomObserver& m, Exception* e) { m.getObjectInstanceName(o, L"car", e); },
       "getObjectInstanceName",
       6,
       {L"40"},
       {L"car"},
       {}},
      {"attribute handle",
       [c, a](DtMomObserver& m, Exception* e) { m.getAttributeHandle(c, L"speed", a, e); },
       "getAttributeHandle",
       6,
       {L"ObjectClassHandle{7}", L"speed"},
       {L"AttributeHandle{3}"},
       {}},
      {"attribute name",
       [c, a](DtMomObserver& m, Exception* e) { m.getAttributeName(c, a, L"speed", e); },
       "getAttributeName",
       6,
       {L"ObjectClassHandle{7}", L"AttributeHandle{3}"},
       {L"speed"},
       {}},
      {"update rate",
       [](DtMomObserver& m, Exception* e) { m.getUpdateRateValue(L"fast", 2.25, e); },
       "getUpdateRateValue",
       6,
       {L"fast"},
       {L"2.25"},
       {}},
      {"rate for an attribute: the attribute is not reported",
       [o, a](DtMomObserver& m, Exception* e) { m.getUpdateRateValueForAttribute(o, a, 1.5, e); },
       "getUpdateRateValueForAttribute",
       6,
       {L"40"},
       {L"1.5"},
       {}},
      {"interaction handle",
       [ic](DtMomObserver& m, Exception* e) { m.getInteractionClassHandle(L"Fire", ic, e); },
       "getInteractionClassHandle",
       6,
       {L"Fire"},
       {L"InteractionClassHandle{9}"},
       {}},
      {"interaction name",
       [ic](DtMomObserver& m, Exception* e) { m.getInteractionClassName(ic, L"Fire", e); },
       "getInteractionClassName",
       6,
       {L"InteractionClassHandle{9}"},
       {L"Fire"},
       {}},
      {"parameter handle",
       [ic](DtMomObserver& m, Exception* e) { m.getParameterHandle(ic, L"target", makeParameterHandle(6), e); },
       "getParameterHandle",
       6,
       {L"InteractionClassHandle{9}", L"target"},
       {L"6"},
       {}},
      {"parameter name",
       [ic](DtMomObserver& m, Exception* e) { m.getParameterName(ic, makeParameterHandle(6), L"target", e); },
       "getParameterName",
       6,
       {L"InteractionClassHandle{9}", L"6"},
       {L"target"},
       {}},
      {"order type",
       [](DtMomObserver& m, Exception* e) { m.getOrderType(L"HLAtimestamp", TIMESTAMP, e); },
       "getOrderType",
       6,
       {L"HLAtimestamp"},
       {L"TIMESTAMP"},
       {}},
      {"order name",
       [](DtMomObserver& m, Exception* e) { m.getOrderName(RECEIVE, L"HLAreceive", e); },
       "getOrderName",
       6,
       {L"RECEIVE"},
       {L"HLAreceive"},
       {}},
      {"transportation type",
       [](DtMomObserver& m, Exception* e) { m.getTransportationType(L"HLAreliable", RELIABLE, e); },
       "getTransportationType",
       6,
       {L"HLAreliable"},
       {L"HLAreliable"},
       {}},
      {"transportation name",
       [](DtMomObserver& m, Exception* e) { m.getTransportationName(BEST_EFFORT, L"HLAbestEffort", e); },
       "getTransportationName",
       6,
       {L"HLAbestEffort"},
       {L"HLAbestEffort"},
       {}},
      {"dimensions of an attribute",
       [c, a, d](DtMomObserver& m, Exception* e) { m.getAvailableDimensionsForClassAttribute(c, a, {d}, e); },
       "getAvailableDimensionsForClassAttribute",
       6,
       {L"ObjectClassHandle{7}", L"AttributeHandle{3}"},
       {L"DimensionHandleSet{4}"},
       {}},
      {"dimensions of an interaction",
       [ic, d](DtMomObserver& m, Exception* e) { m.getAvailableDimensionsForInteractionClass(ic, {d}, e); },
       "getAvailableDimensionsForInteractionClass",
       6,
       {L"InteractionClassHandle{9}"},
       {L"DimensionHandleSet{4}"},
       {}},
      {"dimension handle",
       [d](DtMomObserver& m, Exception* e) { m.getDimensionHandle(L"Range", d, e); },
       "getDimensionHandle",
       6,
       {L"Range"},
       {L"4"},
       {}},
      {"dimension name",
       [d](DtMomObserver& m, Exception* e) { m.getDimensionName(d, L"Range", e); },
       "getDimensionName",
       6,
       {L"4"},
       {L"Range"},
       {}},
      {"upper bound",
       [d](DtMomObserver& m, Exception* e) { m.getDimensionUpperBound(d, 100, e); },
       "getDimensionUpperBound",
       6,
       {L"DimensionHandle{4}"},
       {L"100"},
       {}},
      {"dimensions of a region",
       [r, d](DtMomObserver& m, Exception* e) { m.getDimensionHandleSet(r, DimensionHandleSet{d}, e); },
       "getDimensionHandleSet",
       6,
       {L"11"},
       {L"DimensionHandleSet{4}"},
       {}},
      {"get bounds",
       [r, d](DtMomObserver& m, Exception* e) { m.getRangeBounds(r, d, RangeBounds(2, 8), e); },
       "getRangeBounds",
       6,
       {L"11", L"DimensionHandle{4}"},
       {L"2,8"},
       {}},
      {"set bounds",
       [r, d](DtMomObserver& m, Exception* e) { m.setRangeBounds(r, d, RangeBounds(1, 9), e); },
       "setRangeBounds",
       6,
       {L"11", L"DimensionHandle{4}", L"1,9"},
       {},
       {}},
      {"normalize a federate",
       [f](DtMomObserver& m, Exception* e) { m.normalizeFederateHandle(f, 2, e); },
       "normalizeFederateHandle",
       6,
       {L"FederateHandle{2}"},
       {L"2"},
       {}},
      {"normalize a group",
       [](DtMomObserver& m, Exception* e) { m.normalizeServiceGroup(SUPPORT_SERVICES, 6, e); },
       "normalizeServiceGroup",
       6,
       {L"SUPPORT_SERVICES"},
       {L"6"},
       {}},
      {"advisory switch",
       [](DtMomObserver& m, Exception* e) { m.enableAttributeScopeAdvisorySwitch(e); },
       "enableAttributeScopeAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"class relevance on",
       [](DtMomObserver& m, Exception* e) { m.enableObjectClassRelevanceAdvisorySwitch(e); },
       "enableObjectClassRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"class relevance off",
       [](DtMomObserver& m, Exception* e) { m.disableObjectClassRelevanceAdvisorySwitch(e); },
       "disableObjectClassRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"attribute relevance on",
       [](DtMomObserver& m, Exception* e) { m.enableAttributeRelevanceAdvisorySwitch(e); },
       "enableAttributeRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"attribute relevance off",
       [](DtMomObserver& m, Exception* e) { m.disableAttributeRelevanceAdvisorySwitch(e); },
       "disableAttributeRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"scope off",
       [](DtMomObserver& m, Exception* e) { m.disableAttributeScopeAdvisorySwitch(e); },
       "disableAttributeScopeAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"interaction relevance on",
       [](DtMomObserver& m, Exception* e) { m.enableInteractionRelevanceAdvisorySwitch(e); },
       "enableInteractionRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"interaction relevance off",
       [](DtMomObserver& m, Exception* e) { m.disableInteractionRelevanceAdvisorySwitch(e); },
       "disableInteractionRelevanceAdvisorySwitch",
       6,
       {},
       {},
       {}},
      {"callbacks on", [](DtMomObserver& m, Exception* e) { m.enableCallbacks(e); }, "enableCallbacks", 6, {}, {}, {}},
      {"callbacks off",
       [](DtMomObserver& m, Exception* e) { m.disableCallbacks(e); },
       "disableCallbacks",
       6,
       {},
       {},
       {}},
  };
}

// Fixture for the hooks alone. The recording manager has no federate manager behind it, so there
// is no model, no object manager and no RID parameter to consult, and handles are written as plain
// numbers.
class MomObserverHooks : public ::testing::Test {
 protected:
  // Has to be declared before the observer reference, since members are initialised in order of
  // declaration and the reference is obtained from this object.
  RecordingMomMgr mom;
  // The manager's own observer, whose counts the manager gives.
  DtMomObserver& observer = *mom.observer();
};

// Plays the whole table as successful calls with reporting on, and checks for each row what was
// recorded, what was not passed on as an exception and which state notes followed.
TEST_F(MomObserverHooks, EachServiceIsReportedWithItsNameGroupAndArgumentTexts) {
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    // Empties the recorder first, so that the sizes and the notes below belong to this row alone.
    mom.clear();
    row.call(observer, nullptr);
    // Fatal because the entry is referenced next. It also catches a hook that reports twice. A
    // failure ends the test, so later rows are not reached.
    ASSERT_EQ(1u, mom.observed.size());
    // A reference into the recorder's list, to be used only until the next clear.
    auto const& seen = mom.observed[0];
    EXPECT_EQ(row.name, seen.name);
    EXPECT_EQ(row.group, seen.group);
    EXPECT_EQ(row.supplied, seen.supplied);
    EXPECT_EQ(row.returned, seen.returned);
    EXPECT_FALSE(seen.failed);
    // A null exception must not be passed on to the manager.
    EXPECT_TRUE(mom.processed.empty());
    // Compares the whole list, so order counts and so does a note too many. Disabling time
    // constrained, for example, must give resetTimeTrack(false) and then updateTimeConstrained,
    // while most services expect an empty list.
    EXPECT_EQ(row.afterSuccess, mom.stateNotes());
    // One question about the reporting switch per call, also when reporting is on.
    EXPECT_EQ(1, mom.asked);
  }
}

// Plays the same table with the switch off. Reports must cost next to nothing then, but the state
// the manager keeps about time must not go stale, so the notes are expected unchanged.
TEST_F(MomObserverHooks, WithReportingOffAHookAsksOnceAndRendersNothingButKeepsItsBookkeeping) {
  // Set once before the loop, which relies on clear leaving the switch as it is.
  mom.reporting = false;
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    mom.clear();
    row.call(observer, nullptr);
    EXPECT_EQ(1, mom.asked) << "one test of the switch";
    // The verbose level is needed to render an argument, so a count of zero shows that the hook
    // left before it built any text.
    EXPECT_EQ(0, mom.levelAsked) << "nothing rendered";
    EXPECT_TRUE(mom.observed.empty());
    EXPECT_TRUE(mom.processed.empty());
    // The same list as with reporting on: an advance request still notes switchToAdvancingTime and
    // updateTimeState, for example.
    EXPECT_EQ(row.afterSuccess, mom.stateNotes());
  }
}

// Plays the table as failed calls, with reporting on and off. The exception has to reach the
// manager in both cases, after the report if there is one, and the state must stay as it was
// because the service did not take effect.
TEST_F(MomObserverHooks, AFailedServiceIsReportedWithItsExceptionThenProcessedAndKeepsNoBookkeeping) {
  for (bool reporting : {true, false}) {
    mom.reporting = reporting;
    for (Row const& row : rows()) {
      SCOPED_TRACE(std::string(row.what) + (reporting ? " (reporting)" : " (not reporting)"));
      mom.clear();
      // A new exception per row, whose address is compared at the end of the row.
      RTIinternalError failure(L"it broke");
      row.call(observer, &failure);
      // Reporting decides only whether there is an entry to inspect; the checks after this branch
      // hold either way.
      if (reporting) {
        ASSERT_EQ(1u, mom.observed.size());
        EXPECT_TRUE(mom.observed[0].failed);
        // The class name of the exception, two spaces, then its message. The double space is part
        // of the expected text.
        EXPECT_EQ(L"RTIinternalError  it broke", mom.observed[0].exception);
        // The arguments are rendered for a failed call as for a successful one. The returned texts
        // are left unchecked, as a failed service has no result to rely on.
        EXPECT_EQ(row.supplied, mom.observed[0].supplied);
        // The full list of notes, which proves two things at once: the report comes before the
        // exception is processed, and no state note such as updateTimeState slips in for a service
        // that failed.
        EXPECT_EQ((std::vector<std::string>{"observe", "processException"}), mom.notes);
      } else {
        EXPECT_TRUE(mom.observed.empty());
        // Without reporting, the single note left is the processing of the exception.
        EXPECT_EQ((std::vector<std::string>{"processException"}), mom.notes);
      }
      ASSERT_EQ(1u, mom.processed.size());
      // Also holds for the two shortened names: a failed enableAsynchronousDelivery is processed
      // as enableAsynchronousDeliver.
      EXPECT_EQ(row.name, mom.processed[0].name) << "the same name as the report";
      // Identity and not equality: the hook must hand on the caller's exception object itself.
      EXPECT_EQ(&failure, mom.processed[0].object);
    }
  }
}

// Mixes successful and failed calls of the counted services and checks the totals with reporting
// on and off. It then checks that a reset of the observer clears its own two counts and leaves the
// discovery count alone.
TEST_F(MomObserverHooks, RegistrationsAndDeletionsAreCountedOnlyWhenTheyWentThrough) {
  ObjectClassHandle const c = makeObjectClassHandle(7);
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  // Left empty, since counting a registration with regions does not depend on there being any.
  AttributeHandleSetRegionHandleSetPairVector const pairs;
  HLAfloat64Time const time(1.0);
  RTIinternalError failure(L"no");
  for (bool reporting : {true, false}) {
    mom.reporting = reporting;
    // Starts the pass from zero. Without it the second pass would see 8 and 4 in place of 4 and 2.
    observer.reset();
    observer.registerObjectInstance(c, o, nullptr);
    observer.registerObjectInstance(c, L"n", o, nullptr);
    observer.registerObjectInstanceWithRegions(c, pairs, o, nullptr);
    observer.registerObjectInstanceWithRegions(c, pairs, L"n", o, nullptr);
    // This failed registration and the next are there to be ignored: six registrations are called,
    // two of them fail, and 4 is expected.
    observer.registerObjectInstance(c, o, &failure);
    observer.registerObjectInstanceWithRegions(c, pairs, o, &failure);
    observer.deleteObjectInstance(o, tagOf(""), nullptr);
    observer.deleteObjectInstance(o, tagOf(""), time, MessageRetractionHandle(), nullptr);
    // A failed deletion must not count, so of the three deletions called up to here two remain.
    observer.deleteObjectInstance(o, tagOf(""), &failure);
    // Succeeds, yet adds nothing: a local delete is not counted as a deletion, and the expected
    // total stays 2.
    observer.localDeleteObjectInstance(o, nullptr);
    // Four overloads succeeded once each: with and without a name, with and without regions.
    EXPECT_EQ(4u, observer.objectRegisterCount());
    EXPECT_EQ(2u, observer.objectDeleteCount());
    EXPECT_EQ(4u, mom.objectRegisterCount()) << "the manager reads the observer's counts";
    EXPECT_EQ(2u, mom.objectDeleteCount());
  }
  // Goes through the manager's callback wrapper, which brings the discovery count to 1 so that the
  // reset below has something it must not touch.
  mom.wrapper()->discoverObjectInstance(o, c, L"a");
  // At this point the observer still holds 4 and 2 from the last pass of the loop, so the zero
  // expected next is the work of this call.
  observer.reset();
  EXPECT_EQ(0u, observer.objectRegisterCount() + observer.objectDeleteCount());
  EXPECT_EQ(1u, mom.objectDiscoverCount()) << "the wrapper's counts are the wrapper's to reset";
  // Shows that counting goes on after a reset, beginning at 1.
  observer.deleteObjectInstance(o, tagOf(""), nullptr);
  EXPECT_EQ(1u, observer.objectDeleteCount());
}

// Follows one recorder without clearing it: evoke and decode calls leave no trace, then the two
// callback switches do. Because nothing is cleared in between, the final size of 2 also confirms
// the silence of the calls before.
TEST_F(MomObserverHooks, EvokeServicesAreSilentUnlessTheFlagIsSetAndDecodingIsNeverReported) {
  EXPECT_FALSE(observer.evokeCallbackObserverEnabled()) << "no RID parameters without a federate manager";
  RTIinternalError failure(L"evoke failed");
  observer.evokeCallback(0.5, true, nullptr);
  // Given a failure on purpose. With the flag set the exception would be passed on, as the records
  // test shows; without it the hook does nothing at all.
  observer.evokeMultipleCallbacks(0.1, 0.2, false, &failure);
  EXPECT_EQ(0, mom.asked) << "one test of the flag, not even of the switch";
  EXPECT_TRUE(mom.observed.empty());
  EXPECT_TRUE(mom.processed.empty()) << "even a failed evoke passes nothing on";
  // The decode hooks get an exception too, the case in which other hooks call on the manager even
  // with reporting off. Neither the switch nor the exception handling may be reached.
  observer.decodeFederateHandle(VariableLengthData(), FederateHandle(), &failure);
  observer.decodeRegionHandle(VariableLengthData(), RegionHandle(), &failure);
  EXPECT_EQ(0, mom.asked);
  EXPECT_TRUE(mom.processed.empty());
  // These share the subject of callbacks with the evoke services but not their flag, so both are
  // reported as usual.
  observer.enableCallbacks(nullptr);
  observer.disableCallbacks(nullptr);
  ASSERT_EQ(2u, mom.observed.size()) << "the flag leaves the callback switches alone";
  EXPECT_EQ("disableCallbacks", mom.observed[1].name);
}

// An observer built on a null manager has to answer its accessors with null, zero or false and
// must not dereference the manager. Only the accessors and reset are tried here, not the service
// hooks.
TEST(MomObserver, WithoutAManagerTheAccessorsAnswerNothing) {
  DtMomObserver observer(nullptr);
  EXPECT_EQ(0, observer.verboseLevel());
  EXPECT_EQ(nullptr, observer.fedMgr());
  EXPECT_EQ(nullptr, observer.fomMgr());
  EXPECT_EQ(nullptr, observer.objMgr());
  EXPECT_EQ(0u, observer.objectRegisterCount());
  EXPECT_FALSE(observer.evokeCallbackObserverEnabled());
  // Must return normally even though there is no manager.
  observer.reset();
}

// ---- names at each verbose level from a real FOM -------------------------------------------------------------

class FomObserver : public DtMomObserver {
 public:
  // Hands the manager to the base class, which reports to it, and keeps the model as a bare
  // pointer that the fixture owns.
  FomObserver(DtMomMgr* mom, DtFomClassMgr* fom) : DtMomObserver(mom), myFom(fom) {}
  // Supplies the model directly, so names can be tested without a federate manager to fetch it
  // from, and counts the requests. The count lets a test see how often a hook goes for the model
  // while it renders its arguments.
  DtFomClassMgr* fomMgr() override {
    ++fomAsked;
    return myFom;
  }
  // Grows until a test sets it to zero; the level test does so before each level.
  int fomAsked = 0;

 private:
  DtFomClassMgr* myFom;
};

// Pairs a recording manager that has no federate manager with an observer that gets its model from
// the fixture. Class, attribute and parameter names are thus available, while object records are
// not, and the second test relies on that gap.
class MomObserverNames : public ::testing::Test {
 protected:
  // The model is parsed first, the handles are read from it and the observer is built last. The
  // ASSERTs stop before a null pointer is used and make googletest skip the test body.
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    fom = momtest::regionObjectsFom(rid.get());
    ASSERT_NE(nullptr, fom);
    vehicle = fom->classByName("Vehicle");
    fire = fom->interactionByName("Fire");
    ASSERT_NE(nullptr, vehicle);
    ASSERT_NE(nullptr, fire);
    speed = vehicle->attrHandle("speed");
    target = fire->paramHandle("target");
    // This observer is separate from the one the manager owns. It reports to the same manager, so
    // the results are read from mom, but the hooks must be called on this object to find the
    // model.
    observer = std::make_unique<FomObserver>(&mom, fom.get());
  }
  // The numbers depend on the parsed model, so expected texts take them from the live handles.
  std::wstring n(unsigned long h) const { return std::to_wstring(h); }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  DtObjectClassInfo* vehicle = nullptr;
  DtInteractionClassInfo* fire = nullptr;
  unsigned long speed = 0, target = 0;
  // Declared before the observer, which holds its address, and so destroyed after it. The model
  // above is likewise destroyed later than the observer that points to it.
  RecordingMomMgr mom;
  std::unique_ptr<FomObserver> observer;
};

// Runs three hooks at levels 0 to 3 and compares the full argument texts. Names appear at 1, the
// bytes of parameter values at 2 and the bytes of the tag at 3; a level keeps what the lower ones
// added.
TEST_F(MomObserverNames, NamesFromOneValueBytesFromTwoAndTagBytesFromThree) {
  InteractionClassHandle const ic = makeInteractionClassHandle(fire->handle());
  ObjectClassHandle const c = makeObjectClassHandle(vehicle->handle());
  // "abc" is expected as 616263 once bytes are shown, and as the bare length 3 in the unnamed
  // form.
  ParameterHandleValueMap const pv{{makeParameterHandle(target), tagOf("abc")}};
  // Two bytes, 74 and 67 in hexadecimal. It reads VariableLengthData{2} up to level 2 and
  // VariableLengthData{[2: 7467]} at level 3.
  VariableLengthData const tag = tagOf("tg");
  std::wstring const icText = n(fire->handle()), cText = n(vehicle->handle()), s = n(speed), p = n(target);
  // One verbose level with the supplied texts of the three hooks, listed in the order in which the
  // loop calls them.
  struct Case {
    int level;
    Texts send;
    // Differs from the plain send in two ways: there is an entry for the regions, empty here, and
    // the parameter values keep the number-and-length form at every level, even where the class
    // and the tag change.
    Texts sendWithRegions;
    Texts publish;
  };
  // With p as the parameter's number, the plain send goes from p-3 at level 0 to target(p) at 1
  // and target(p): [3: 616263] at 2. The publish texts change once, between 0 and 1, as they hold
  // neither values nor a tag.
  std::vector<Case> const cases = {
      {0,
       {L"InteractionClassHandle{" + icText + L"}", L"ParameterHandleValueMap{" + p + L"-3}", L"VariableLengthData{2}"},
       {L"InteractionClassHandle{" + icText + L"}", L"ParameterHandleValueMap{" + p + L"-3}", L"",
        L"VariableLengthData{2}"},
       {L"ObjectClassHandle{" + cText + L"}", L"AttributeHandleSet{" + s + L"}"}},
      {1,
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}",
        L"ParameterHandleValueMap{target(" + p + L")}", L"VariableLengthData{2}"},
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}", L"ParameterHandleValueMap{" + p + L"-3}",
        L"", L"VariableLengthData{2}"},
       {L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + cText + L")}", L"AttributeHandleSet{speed{" + s + L"}}"}},
      {2,
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}",
        L"ParameterHandleValueMap{target(" + p + L"): [3: 616263]}", L"VariableLengthData{2}"},
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}", L"ParameterHandleValueMap{" + p + L"-3}",
        L"", L"VariableLengthData{2}"},
       {L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + cText + L")}", L"AttributeHandleSet{speed{" + s + L"}}"}},
      {3,
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}",
        L"ParameterHandleValueMap{target(" + p + L"): [3: 616263]}", L"VariableLengthData{[2: 7467]}"},
       {L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}", L"ParameterHandleValueMap{" + p + L"-3}",
        L"", L"VariableLengthData{[2: 7467]}"},
       {L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + cText + L")}", L"AttributeHandleSet{speed{" + s + L"}}"}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    mom.setVerboseLevel(k.level);
    mom.clear();
    // Reset with the recorder, so that the number of model requests is counted per level.
    observer->fomAsked = 0;
    observer->sendInteraction(ic, pv, tag, nullptr);
    // No regions are passed, yet the hook still reports an empty text for them, so the tag stays
    // the fourth entry.
    observer->sendInteractionWithRegions(ic, pv, {}, tag, nullptr);
    observer->publishObjectClassAttributes(c, {makeAttributeHandle(speed)}, nullptr);
    // Fatal, as the three entries are indexed below in the order of the calls.
    ASSERT_EQ(3u, mom.observed.size());
    EXPECT_EQ(k.send, mom.observed[0].supplied);
    EXPECT_EQ(k.sendWithRegions, mom.observed[1].supplied) << "without a time the values are never named";
    EXPECT_EQ(k.publish, mom.observed[2].supplied);
    // Three hooks make three requests, so a hook must reuse the record it fetched: publish names
    // both the class and its attribute from one request.
    EXPECT_EQ(k.level == 0 ? 0 : 3, observer->fomAsked) << "one lookup per hook, none at level 0";
  }
}

// Looks at the edges of naming at level 1: a handle that is itself the result, a handle the model
// does not know and an object for which no record can be had.
TEST_F(MomObserverNames, ReturnedHandlesAreNamedFromThemselvesAndUnknownHandlesStayBare) {
  mom.setVerboseLevel(1);
  std::wstring const cText = n(vehicle->handle());
  // The class is known only from the result, so the returned handle is the key by which its own
  // name is found.
  observer->getObjectClassHandle(L"Vehicle", makeObjectClassHandle(vehicle->handle()), nullptr);
  // 9999 is meant to match no class in the model, so the expected text is the number alone, with
  // the type prefix kept.
  observer->getObjectClassName(makeObjectClassHandle(9999), L"?", nullptr);
  // The class handle passed here is the same one that was named in the first call. It stays bare
  // this time, because this hook names it through the object's record and not by asking the model.
  observer->getKnownObjectClassHandle(makeObjectInstanceHandle(40), makeObjectClassHandle(vehicle->handle()), nullptr);
  ASSERT_EQ(3u, mom.observed.size());
  EXPECT_EQ(Texts{L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + cText + L")}"}, mom.observed[0].returned);
  EXPECT_EQ(Texts{L"ObjectClassHandle{9999}"}, mom.observed[1].supplied);
  EXPECT_EQ(Texts{L"ObjectInstanceHandle{40}"}, mom.observed[2].supplied) << "no object manager: no name";
  EXPECT_EQ(Texts{L"ObjectClassHandle{" + cText + L"}"}, mom.observed[2].returned)
      << "the known class comes from the object record, which there is not";
}

}  // namespace
