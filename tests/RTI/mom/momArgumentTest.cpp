// The texts of reported service arguments: every plain form, and the verbose forms at each level with the
// names that a real FOM, object record and federate manager give or fail to give.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momArgument.h"
#include "momTestFom.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiObject.h"
#include "tempDir.h"

namespace {

using rti1516e::makeAttributeHandle;
using rti1516e::makeFederateHandle;
using rti1516e::makeRegionHandle;

// The return relies on the argument's implicit conversion to std::wstring. Taking a const
// reference lets callers pass a temporary or the result of assignVerbose directly.
std::wstring text(DtMomArgument const& argument) { return argument; }

// Multiplying by 17 gives bytes with two equal hex digits, 00, 11, 22 up to ff at index 15, so a
// dump shows at once which byte is where. From index 16 on the cast wraps: 16 * 17 = 272 becomes
// 10, then follow 21, 32 and 43. A count of 0 gives empty data.
rti1516e::VariableLengthData bytesUpTo(int count) {
  std::vector<unsigned char> bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(i * 17));
  return rti1516e::VariableLengthData(bytes.data(), bytes.size());
}

// One row of the table: a label that is printed when the row fails, the argument already built
// from its value, and the text it must convert to.
struct Plain {
  wchar_t const* what;
  DtMomArgument argument;
  std::wstring text;
};

TEST(MomArgument, PlainForms) {
  rti1516e::NullFederateAmbassador ambassador;
  // How a pointer prints depends on the platform, so the expected text is made by streaming the
  // same address rather than written out.
  std::wostringstream address;
  address << static_cast<void const*>(&ambassador);
  // The time and the interval are expected to read as their own toString does, whatever format
  // that has.
  rti1516e::HLAfloat64Time const time(2.5);
  rti1516e::HLAfloat64Interval const interval(0.5);
  // Sets come out in their sorted order, so regions 9 and 4 read "4,9", while vectors keep theirs,
  // "b,a". Single handles have no label, but attribute, dimension and federate sets do. Parameter
  // values carry their sizes, as in "1-3", and attribute values do not. Order 9 and transport 0
  // match no enumerator and read TIMESTAMP and HLAbestEffort. The two aborted reasons read
  // RTI_UNABLE_TO_RESTORE and RTI_UNABLE_TO_SAVE, not their enumerators' names. An absent
  // producer, region set or time name reads N/A. The value 4294967296 needs an unsigned long of 64
  // bits.
  std::vector<Plain> const table = {
      {L"true", DtMomArgument(true), L"true"},
      {L"false", DtMomArgument(false), L"false"},
      {L"unsigned", DtMomArgument(4294967296ul), L"4294967296"},
      {L"double", DtMomArgument(1.5), L"1.5"},
      {L"double of six digits", DtMomArgument(0.12345678), L"0.123457"},
      {L"large double", DtMomArgument(1e20), L"1e+20"},
      {L"wide text", DtMomArgument(L"as it is"), L"as it is"},
      {L"wide string", DtMomArgument(std::wstring(L"as it is")), L"as it is"},
      {L"string set", DtMomArgument(std::set<std::wstring>{L"b", L"a"}), L"a,b"},
      {L"string vector", DtMomArgument(std::vector<std::wstring>{L"b", L"a"}), L"b,a"},
      {L"empty vector", DtMomArgument(std::vector<std::wstring>{}), L""},
      {L"attribute", DtMomArgument(makeAttributeHandle(3)), L"3"},
      {L"federate", DtMomArgument(makeFederateHandle((1ul << 16) | 2)), L"65538"},
      {L"object class", DtMomArgument(rti1516e::makeObjectClassHandle(12)), L"12"},
      {L"object", DtMomArgument(rti1516e::makeObjectInstanceHandle(77)), L"77"},
      {L"interaction class", DtMomArgument(rti1516e::makeInteractionClassHandle(8)), L"8"},
      {L"parameter", DtMomArgument(rti1516e::makeParameterHandle(2)), L"2"},
      {L"dimension", DtMomArgument(rti1516e::makeDimensionHandle(5)), L"5"},
      {L"region", DtMomArgument(makeRegionHandle(6)), L"6"},
      {L"retraction without value", DtMomArgument(rti1516e::MessageRetractionHandle()), L""},
      {L"region set", DtMomArgument(rti1516e::RegionHandleSet{makeRegionHandle(9), makeRegionHandle(4)}), L"4,9"},
      {L"time", DtMomArgument(time), time.toString()},
      {L"interval", DtMomArgument(interval), interval.toString()},
      {L"range", DtMomArgument(rti1516e::RangeBounds(2, 50)), L"2,50"},
      {L"data", DtMomArgument(bytesUpTo(20)), L"VariableLengthData(20)"},
      {L"ambassador", DtMomArgument(static_cast<rti1516e::FederateAmbassador&>(ambassador)), address.str()},
      {L"receive", DtMomArgument(rti1516e::RECEIVE), L"RECEIVE"},
      {L"timestamp", DtMomArgument(rti1516e::TIMESTAMP), L"TIMESTAMP"},
      {L"order 9", DtMomArgument(static_cast<rti1516e::OrderType>(9)), L"TIMESTAMP"},
      {L"reliable", DtMomArgument(rti1516e::RELIABLE), L"HLAreliable"},
      {L"best effort", DtMomArgument(rti1516e::BEST_EFFORT), L"HLAbestEffort"},
      {L"transport 0", DtMomArgument(static_cast<rti1516e::TransportationType>(0)), L"HLAbestEffort"},
      {L"immediate", DtMomArgument(rti1516e::HLA_IMMEDIATE), L"HLA_IMMEDIATE"},
      {L"evoked", DtMomArgument(rti1516e::HLA_EVOKED), L"HLA_EVOKED"},
      {L"divest", DtMomArgument(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES), L"UNCONDITIONALLY_DIVEST_ATTRIBUTES"},
      {L"delete", DtMomArgument(rti1516e::DELETE_OBJECTS), L"DELETE_OBJECTS"},
      {L"cancel", DtMomArgument(rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS),
       L"CANCEL_PENDING_OWNERSHIP_ACQUISITIONS"},
      {L"delete then divest", DtMomArgument(rti1516e::DELETE_OBJECTS_THEN_DIVEST), L"DELETE_OBJECTS_THEN_DIVEST"},
      {L"cancel delete divest", DtMomArgument(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST),
       L"CANCEL_THEN_DELETE_THEN_DIVEST"},
      {L"no action", DtMomArgument(rti1516e::NO_ACTION), L"NO_ACTION"},
      {L"restore 1", DtMomArgument(rti1516e::FEDERATE_REPORTED_FAILURE_DURING_RESTORE),
       L"FEDERATE_REPORTED_FAILURE_DURING_RESTORE"},
      {L"restore 2", DtMomArgument(rti1516e::FEDERATE_RESIGNED_DURING_RESTORE), L"FEDERATE_RESIGNED_DURING_RESTORE"},
      {L"restore 3", DtMomArgument(rti1516e::RTI_DETECTED_FAILURE_DURING_RESTORE),
       L"RTI_DETECTED_FAILURE_DURING_RESTORE"},
      {L"restore aborted", DtMomArgument(rti1516e::RESTORE_ABORTED), L"RTI_UNABLE_TO_RESTORE"},
      {L"save 1", DtMomArgument(rti1516e::FEDERATE_REPORTED_FAILURE_DURING_SAVE),
       L"FEDERATE_REPORTED_FAILURE_DURING_SAVE"},
      {L"save 2", DtMomArgument(rti1516e::FEDERATE_RESIGNED_DURING_SAVE), L"FEDERATE_RESIGNED_DURING_SAVE"},
      {L"save 3", DtMomArgument(rti1516e::RTI_DETECTED_FAILURE_DURING_SAVE), L"RTI_DETECTED_FAILURE_DURING_SAVE"},
      {L"save 4", DtMomArgument(rti1516e::SAVE_TIME_CANNOT_BE_HONORED), L"SAVE_TIME_CANNOT_BE_HONORED"},
      {L"save aborted", DtMomArgument(rti1516e::SAVE_ABORTED), L"RTI_UNABLE_TO_SAVE"},
      {L"group 0", DtMomArgument(rti1516e::FEDERATION_MANAGEMENT), L"FEDERATION_MANAGEMENT"},
      {L"group 1", DtMomArgument(rti1516e::DECLARATION_MANAGEMENT), L"DECLARATION_MANAGEMENT"},
      {L"group 2", DtMomArgument(rti1516e::OBJECT_MANAGEMENT), L"OBJECT_MANAGEMENT"},
      {L"group 3", DtMomArgument(rti1516e::OWNERSHIP_MANAGEMENT), L"OWNERSHIP_MANAGEMENT"},
      {L"group 4", DtMomArgument(rti1516e::TIME_MANAGEMENT), L"TIME_MANAGEMENT"},
      {L"group 5", DtMomArgument(rti1516e::DATA_DISTRIBUTION_MANAGEMENT), L"DATA_DISTRIBUTION_MANAGEMENT"},
      {L"group 6", DtMomArgument(rti1516e::SUPPORT_SERVICES), L"SUPPORT_SERVICES"},
      {L"sync 0", DtMomArgument(rti1516e::SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE),
       L"SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE"},
      {L"sync 1", DtMomArgument(rti1516e::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED),
       L"SYNCHRONIZATION_SET_MEMBER_NOT_JOINED"},
      {L"sync 2", DtMomArgument(static_cast<rti1516e::SynchronizationPointFailureReason>(2)),
       L"SYNCHRONIZATION_TIME_CANNOT_BE_HONORED"},
      {L"attribute set", DtMomArgument(rti1516e::AttributeHandleSet{makeAttributeHandle(7), makeAttributeHandle(3)}),
       L"AttributeHandleSet{3,7}"},
      {L"empty attribute set", DtMomArgument(rti1516e::AttributeHandleSet{}), L"AttributeHandleSet{}"},
      {L"dimension set", DtMomArgument(rti1516e::DimensionHandleSet{rti1516e::makeDimensionHandle(2)}),
       L"DimensionHandleSet{2}"},
      {L"federate set", DtMomArgument(rti1516e::FederateHandleSet{makeFederateHandle(4), makeFederateHandle(2)}),
       L"FederateHandleSet{2,4}"},
      {L"pair vector",
       DtMomArgument(rti1516e::AttributeHandleSetRegionHandleSetPairVector{
           {{makeAttributeHandle(1), makeAttributeHandle(2)}, {makeRegionHandle(5)}}, {{makeAttributeHandle(3)}, {}}}),
       L"AttributeHandleSetRegionHandleSetPairVector{[(1,2),(5)],[(3),()]}"},
      {L"attribute values",
       DtMomArgument(rti1516e::AttributeHandleValueMap{{makeAttributeHandle(1), bytesUpTo(3)},
                                                       {makeAttributeHandle(4), bytesUpTo(0)}}),
       L"AttributeHandleValueMap{1, 4}"},
      {L"parameter values",
       DtMomArgument(rti1516e::ParameterHandleValueMap{{rti1516e::makeParameterHandle(1), bytesUpTo(3)},
                                                       {rti1516e::makeParameterHandle(4), bytesUpTo(0)}}),
       L"ParameterHandleValueMap{1-3, 4-0}"},
      {L"restore statuses",
       DtMomArgument(rti1516e::FederateRestoreStatusVector{
           {makeFederateHandle(1), makeFederateHandle(2), rti1516e::FEDERATE_RESTORING},
           {makeFederateHandle(3), makeFederateHandle(3), rti1516e::NO_RESTORE_IN_PROGRESS},
           {makeFederateHandle(4), makeFederateHandle(5), static_cast<rti1516e::RestoreStatus>(1)}}),
       L"FederateRestoreStatusVector{1:2:FEDERATE_RESTORING,3:3:NO_RESTORE_IN_PROGRESS,"
       L"4:5:FEDERATE_RESTORE_REQUEST_PENDING}"},
      {L"save statuses",
       DtMomArgument(rti1516e::FederateHandleSaveStatusPairVector{
           {makeFederateHandle(1), rti1516e::FEDERATE_SAVING}, {makeFederateHandle(2), rti1516e::NO_SAVE_IN_PROGRESS}}),
       L"FederateHandleSaveStatusPairVector{1:FEDERATE_SAVING,2:NO_SAVE_IN_PROGRESS}"},
      {L"reflect info", DtMomArgument(rti1516e::SupplementalReflectInfo()), L"SupplementalReflectInfo{N/A:N/A}"},
      {L"reflect info with all",
       DtMomArgument(rti1516e::SupplementalReflectInfo(
           makeFederateHandle(3), rti1516e::RegionHandleSet{makeRegionHandle(8), makeRegionHandle(7)})),
       L"SupplementalReflectInfo{3:(7,8)}"},
      {L"receive info regions only",
       DtMomArgument(rti1516e::SupplementalReceiveInfo(rti1516e::RegionHandleSet{makeRegionHandle(8)})),
       L"SupplementalReceiveInfo{N/A:(8)}"},
      {L"remove info", DtMomArgument(rti1516e::SupplementalRemoveInfo(makeFederateHandle(2))),
       L"SupplementalRemoveInfo{2}"},
      {L"remove info without producer", DtMomArgument(rti1516e::SupplementalRemoveInfo()),
       L"SupplementalRemoveInfo{N/A}"},
      {L"executions",
       DtMomArgument(rti1516e::FederationExecutionInformationVector{{L"One", L"HLAfloat64Time"}, {L"Two", L""}}),
       L"FederationExecutionInformationVector{One:HLAfloat64Time,Two:N/A}"},
      {L"no executions", DtMomArgument(rti1516e::FederationExecutionInformationVector{}),
       L"FederationExecutionInformationVector{}"},
  };
  // EXPECT rather than ASSERT, so one run lists each row that differs.
  for (Plain const& p : table) EXPECT_EQ(p.text, text(p.argument)) << p.what;
}

TEST(MomArgument, AssignmentReplacesExceptForTheContainersThatAppend) {
  DtMomArgument argument(L"before");
  // String sets, string vectors and region sets append on assignment and put no separator before
  // their first element. That is why "before" runs straight into "x".
  argument = std::set<std::wstring>{L"x", L"y"};
  EXPECT_EQ(L"beforex,y", text(argument));
  argument = std::vector<std::wstring>{L"z"};
  EXPECT_EQ(L"beforex,yz", text(argument));
  argument = rti1516e::RegionHandleSet{makeRegionHandle(2)};
  EXPECT_EQ(L"beforex,yz2", text(argument));
  // Assigning an empty container of an appending kind adds nothing and does not clear the text.
  // Code that reuses an argument cannot reset it this way.
  argument = std::vector<std::wstring>{};
  argument = rti1516e::RegionHandleSet{};
  EXPECT_EQ(L"beforex,yz2", text(argument));
  // A bool replaces everything gathered so far.
  argument = true;
  EXPECT_EQ(L"true", text(argument));
  // Being a container does not decide the matter: an attribute handle set replaces the text,
  // unlike a region handle set.
  argument = rti1516e::AttributeHandleSet{makeAttributeHandle(1)};
  EXPECT_EQ(L"AttributeHandleSet{1}", text(argument));

  DtMomArgument copy(argument);
  EXPECT_EQ(text(argument), text(copy));
  // The reference is a second name for the same object, so the next line is a self-assignment,
  // which must leave the text intact.
  DtMomArgument& same = copy;
  copy = same;
  EXPECT_EQ(text(argument), text(copy));
  // A default-built argument is empty text, the starting point for the append calls in the tests
  // below.
  EXPECT_EQ(L"", text(DtMomArgument()));
}

TEST(MomArgument, HexadecimalGroupsNineBytesThenEight) {
  DtMomArgument argument;
  // With 20 bytes, the blanks come after index 8 and index 16. The groups are therefore indexes 0
  // to 8 (nine bytes), 9 to 16 (eight) and 17 to 19 (three). The leading 20 is the byte count in
  // decimal.
  argument.assignVerbose(bytesUpTo(20), 3);
  EXPECT_EQ(L"VariableLengthData{[20: 001122334455667788 99aabbccddeeff10 213243]}", text(argument));
  // Data needs level 3 before its bytes show. Below that only the size appears, here in braces,
  // whereas the constructor's plain form uses parentheses. The earlier dump is gone because
  // assignVerbose replaces the text.
  argument.assignVerbose(bytesUpTo(20), 2);
  EXPECT_EQ(L"VariableLengthData{20}", text(argument));
  // Empty data still gets its count and the blank after the colon, with no bytes behind them.
  argument.assignVerbose(bytesUpTo(0), 3);
  EXPECT_EQ(L"VariableLengthData{[0: ]}", text(argument));
  // The blank follows every byte of a non-zero index divisible by 8, the last one included.
  DtMomArgument nine;
  // The temporary data lives until the end of this statement, which is long enough for its pointer
  // to be read. Nine bytes end exactly at index 8, so the text closes with a blank before the
  // bracket.
  nine.appendAsHex(bytesUpTo(9).data(), 9);
  EXPECT_EQ(L"[9: 001122334455667788 ]", text(nine));
}

// The three helpers add to the text rather than replace it: a label puts its content in braces, a
// name puts its value in parentheses, and a size follows a hyphen.
TEST(MomArgument, BuildingBlocks) {
  DtMomArgument argument;
  argument.appendWithLabel("L", L"v");
  // Wide and narrow text may be mixed in either order: the call above passes the narrow part
  // first, this one passes it second.
  argument.appendWithName(L"n", "w");
  argument.appendWithSize(L"7", 12);
  EXPECT_EQ(L"L{v}n(w)7-12", text(argument));
  // A null name must raise an exception instead of adding a partial text. The kind of exception is
  // left open.
  EXPECT_ANY_THROW(argument.appendWithName(static_cast<char const*>(nullptr), L"x"));
}

// The engine tables of a model with a class Vehicle (speed, position, heading), an interaction Fire (target)
// and the dimensions Range and Height, as a federate reads it.
class MomArgumentNames : public ::testing::Test {
 protected:
  // Handles are read from the model by name, not written as constants, so the expected texts below
  // hold whichever numbers the FOM assigns.
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    fom = momtest::regionObjectsFom(rid.get());
    ASSERT_NE(nullptr, fom);
    vehicle = fom->classByName("Vehicle");
    fire = fom->interactionByName("Fire");
    ASSERT_NE(nullptr, vehicle);
    ASSERT_NE(nullptr, fire);
    speed = vehicle->attrHandle("speed");
    position = vehicle->attrHandle("position");
    target = fire->paramHandle("target");
    range = fom->dimHandle("Range", 1);
    // The record ties handle 40 to the name Car7 and to the class Vehicle. Its name serves the
    // object texts, and its class supplies the attribute names for value maps.
    object = std::make_unique<DtRtiObject>(40, "Car7", vehicle, DtUpdateObject);
  }

  rti1516e::AttributeHandle attribute(unsigned long h) const { return makeAttributeHandle(h); }
  std::wstring n(unsigned long h) const { return std::to_wstring(h); }
  // An attribute handle that the class does not define.
  unsigned long const undefined = 250;

  // The object record was built with a pointer to the Vehicle class from fom. Being declared after
  // fom, it is destroyed before it.
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  DtObjectClassInfo* vehicle = nullptr;
  DtInteractionClassInfo* fire = nullptr;
  std::unique_ptr<DtRtiObject> object;
  unsigned long speed = 0, position = 0, target = 0, range = 0;
};

TEST_F(MomArgumentNames, AttributeFormsAtEachLevel) {
  rti1516e::AttributeHandleSet const set{attribute(speed), attribute(position)};
  // The set lists its members by ascending handle, not in the order they were written. The
  // expected text therefore first works out which of speed and position has the lower handle.
  std::wstring const lo = n(std::min(speed, position)), hi = n(std::max(speed, position));
  std::wstring const loName = speed < position ? L"speed" : L"position";
  std::wstring const hiName = speed < position ? L"position" : L"speed";
  DtMomArgument argument;
  // Inside attribute sets a name is followed by its handle in braces, as in speed{h}. Value maps
  // and the other kinds of handle use parentheses instead.
  EXPECT_EQ(L"AttributeHandleSet{" + loName + L"{" + lo + L"}," + hiName + L"{" + hi + L"}}",
            text(argument.assignVerbose(set, vehicle, 1)));
  EXPECT_EQ(L"AttributeHandleSet{" + lo + L"," + hi + L"}", text(argument.assignVerbose(set, vehicle, 0)));
  // Level 1 without a table is level 0.
  EXPECT_EQ(L"AttributeHandleSet{" + lo + L"," + hi + L"}", text(argument.assignVerbose(set, nullptr, 1)));
  // A lone handle gets a label of its own in the verbose form. The plain form built by the
  // constructor is just the number.
  EXPECT_EQ(L"AttributeHandle{speed{" + n(speed) + L"}}", text(argument.assignVerbose(attribute(speed), vehicle, 2)));
  // Only the attributes of a pair are named. Regions stay numbers, again in ascending order, so 4
  // and 3 read (3,4).
  EXPECT_EQ(L"AttributeHandleSetRegionHandleSetPairVector{[(speed{" + n(speed) + L"}),(3,4)]}",
            text(argument.assignVerbose(
                rti1516e::AttributeHandleSetRegionHandleSetPairVector{
                    {{attribute(speed)}, {makeRegionHandle(4), makeRegionHandle(3)}}},
                vehicle, 1)));
  // An empty set has no name to miss, so it gives empty braces and not the error text.
  EXPECT_EQ(L"AttributeHandleSet{}", text(argument.assignVerbose(rti1516e::AttributeHandleSet{}, vehicle, 1)));
}

TEST_F(MomArgumentNames, AHandleTheClassDoesNotDefineSpoilsTheWholeText) {
  // One handle that resolves and one that does not, to show that the good name is not kept when
  // its neighbour fails.
  rti1516e::AttributeHandleSet const set{attribute(speed), attribute(undefined)};
  DtMomArgument argument(L"old text");
  // The try form reports the failure through its result and leaves the argument empty: neither the
  // old text nor the part already resolved remains.
  EXPECT_FALSE(argument.tryAssignVerbose(set, vehicle, 1));
  EXPECT_EQ(L"", text(argument));
  // assignVerbose turns the same failure into the label with "error" in braces, so a report still
  // shows which kind of argument it was.
  EXPECT_EQ(L"AttributeHandleSet{error}", text(argument.assignVerbose(set, vehicle, 1)));
  // Level 0 asks for no names, so an undefined handle is no failure and prints as its number.
  EXPECT_EQ(L"AttributeHandleSet{" + n(speed) + L"," + n(undefined) + L"}",
            text(argument.assignVerbose(set, vehicle, 0)));
  EXPECT_EQ(L"AttributeHandle{error}", text(argument.assignVerbose(attribute(undefined), vehicle, 1)));
  // The failure spreads outwards: one unknown attribute in one pair replaces the text of the whole
  // vector.
  EXPECT_EQ(L"AttributeHandleSetRegionHandleSetPairVector{error}",
            text(argument.assignVerbose(rti1516e::AttributeHandleSetRegionHandleSetPairVector{{set, {}}}, vehicle, 1)));
  // The same rule holds for parameters, looked up in an interaction class, and for dimensions,
  // looked up in the FOM manager. Handle 90 must be unknown to both.
  EXPECT_EQ(L"ParameterHandle{error}",
            text(argument.assignVerbose(rti1516e::makeParameterHandle(90),
                                        static_cast<DtInteractionClassInfo const*>(fire), 1)));
  EXPECT_EQ(L"DimensionHandle{error}", text(argument.assignVerbose(rti1516e::makeDimensionHandle(90),
                                                                   static_cast<DtFomClassMgr const*>(fom.get()), 1)));
  // For value maps the attribute is looked up through the object record, and an unknown one spoils
  // the map even though its byte could have been shown.
  EXPECT_EQ(L"AttributeHandleValueMap{error}",
            text(argument.assignVerbose(rti1516e::AttributeHandleValueMap{{attribute(undefined), bytesUpTo(1)}},
                                        object.get(), 1)));
  // An object record without a name.
  DtRtiObject nameless;
  // The handle is the one Car7 uses, but the record passed in has no name. A record that is
  // present yet cannot name the object is an error, not a reason to fall back to the bare number.
  EXPECT_EQ(L"ObjectInstanceHandle{error}",
            text(argument.assignVerbose(rti1516e::makeObjectInstanceHandle(40), &nameless, 1)));
}

TEST_F(MomArgumentNames, ValueMapsShowNamesFromOneAndBytesFromTwo) {
  rti1516e::AttributeHandleValueMap const values{{attribute(speed), bytesUpTo(2)}};
  DtMomArgument argument;
  // At level 0 an attribute shows only its handle, while a parameter, further down, also shows its
  // size.
  EXPECT_EQ(L"AttributeHandleValueMap{" + n(speed) + L"}", text(argument.assignVerbose(values, object.get(), 0)));
  EXPECT_EQ(L"AttributeHandleValueMap{speed(" + n(speed) + L")}",
            text(argument.assignVerbose(values, object.get(), 1)));
  // Bytes for values start at level 2, one level earlier than for a VariableLengthData argument on
  // its own.
  EXPECT_EQ(L"AttributeHandleValueMap{speed(" + n(speed) + L"): [2: 0011]}",
            text(argument.assignVerbose(values, object.get(), 2)));
  // Having no record at all is not an error: the handle stays bare and the bytes are still dumped.
  // The cast gives the null pointer a definite record type.
  EXPECT_EQ(L"AttributeHandleValueMap{" + n(speed) + L": [2: 0011]}",
            text(argument.assignVerbose(values, static_cast<DtRtiObject const*>(nullptr), 2)));

  rti1516e::ParameterHandleValueMap const parameters{{rti1516e::makeParameterHandle(target), bytesUpTo(3)}};
  DtInteractionClassInfo const* cls = fire;
  EXPECT_EQ(L"ParameterHandleValueMap{" + n(target) + L"-3}", text(argument.assignVerbose(parameters, cls, 0)));
  EXPECT_EQ(L"ParameterHandleValueMap{target(" + n(target) + L")}", text(argument.assignVerbose(parameters, cls, 1)));
  EXPECT_EQ(L"ParameterHandleValueMap{target(" + n(target) + L"): [3: 001122]}",
            text(argument.assignVerbose(parameters, cls, 2)));
  // Without a class the parameter keeps its "-3" and gains the dump after it, so the size appears
  // twice. With a class the name form above takes the place of "-3".
  EXPECT_EQ(L"ParameterHandleValueMap{" + n(target) + L"-3: [3: 001122]}",
            text(argument.assignVerbose(parameters, static_cast<DtInteractionClassInfo const*>(nullptr), 2)));
}

TEST_F(MomArgumentNames, ClassObjectParameterAndDimensionNames) {
  DtMomArgument argument;
  unsigned long const vehicleHandle = vehicle->handle();
  unsigned long const fireHandle = fire->handle();
  DtFomClassMgr const* model = fom.get();
  // Classes are named by their full path from the root, although the fixture found Vehicle by its
  // short name.
  EXPECT_EQ(L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + n(vehicleHandle) + L")}",
            text(argument.assignVerbose(rti1516e::makeObjectClassHandle(vehicleHandle), vehicle, 1)));
  // Level 0 drops the name even with the record at hand, but keeps the label. The plain
  // constructor gives the number alone.
  EXPECT_EQ(L"ObjectClassHandle{" + n(vehicleHandle) + L"}",
            text(argument.assignVerbose(rti1516e::makeObjectClassHandle(vehicleHandle), vehicle, 0)));
  EXPECT_EQ(L"InteractionClassHandle{HLAinteractionRoot.Fire(" + n(fireHandle) + L")}",
            text(argument.assignVerbose(rti1516e::makeInteractionClassHandle(fireHandle), fire, 1)));
  // Objects show their instance name, here Car7, and not the name of their class.
  EXPECT_EQ(L"ObjectInstanceHandle{Car7(40)}",
            text(argument.assignVerbose(rti1516e::makeObjectInstanceHandle(40), object.get(), 1)));
  EXPECT_EQ(L"ParameterHandle{target(" + n(target) + L")}",
            text(argument.assignVerbose(rti1516e::makeParameterHandle(target),
                                        static_cast<DtInteractionClassInfo const*>(fire), 1)));
  // Dimension names come from the FOM manager itself rather than from a class record.
  EXPECT_EQ(L"DimensionHandle{Range(" + n(range) + L")}",
            text(argument.assignVerbose(rti1516e::makeDimensionHandle(range), model, 1)));
  EXPECT_EQ(L"DimensionHandleSet{Range(" + n(range) + L")}",
            text(argument.assignVerbose(rti1516e::DimensionHandleSet{rti1516e::makeDimensionHandle(range)}, model, 1)));
  EXPECT_EQ(L"DimensionHandleSet{" + n(range) + L"}",
            text(argument.assignVerbose(rti1516e::DimensionHandleSet{rti1516e::makeDimensionHandle(range)}, model, 0)));
}

// A federate manager whose federate names are the engine's own: known only with a dorazad, and then only for
// the federates it has heard of (here the joined federate itself, Alpha, number 3 of execution 1).
class NamingFederateMgr : public FakeFederateMgr {
 public:
  // Sets up the state of a joined federate by hand. The handle packs the execution into the bits
  // from 16 up and the federate number below them: (1 << 16) | 3 = 65539.
  explicit NamingFederateMgr(DtRIDParameters* params) {
    myParams = params;
    myFedName = "Alpha";
    myFederateHandle = (1ul << 16) | 3;
    joined = true;
  }
  // The qualified call goes straight to the engine's own lookup, so the names follow its rules and
  // not those of the fake.
  QORRti::DtString getFederateNameFromHandle(unsigned long federate) override {
    return DtFederateMgr::getFederateNameFromHandle(federate);
  }
};

TEST_F(MomArgumentNames, FederateNamesNeedTheDorazad) {
  NamingFederateMgr federates(rid.get());
  rti1516e::FederateHandle const alpha = makeFederateHandle((1ul << 16) | 3);
  // Number 4 of the same execution, 65540, which this manager has not heard of.
  rti1516e::FederateHandle const other = makeFederateHandle((1ul << 16) | 4);
  std::wstring const a = n((1ul << 16) | 3);
  DtMomArgument argument;

  // The manager above already holds a pointer to these parameters, so changing them here and again
  // further down takes effect on the same manager.
  rid->setUseDorAzad(false);
  // A manager is present but yields no name, which counts as a failed lookup. The federate's own
  // handle is no exception while the dorazad is off.
  EXPECT_EQ(L"FederateHandle{error}", text(argument.assignVerbose(alpha, &federates, 1)));
  // The bare number needs no name, so level 0 works without the dorazad.
  EXPECT_EQ(L"FederateHandle{" + a + L"}", text(argument.assignVerbose(alpha, &federates, 0)));
  EXPECT_EQ(L"FederateHandleSet{error}",
            text(argument.assignVerbose(rti1516e::FederateHandleSet{alpha}, &federates, 1)));

  rid->setUseDorAzad(true);
  EXPECT_EQ(L"FederateHandle{Alpha(" + a + L")}", text(argument.assignVerbose(alpha, &federates, 1)));
  // Turning the dorazad on is not enough: a federate unknown to the manager remains an error.
  EXPECT_EQ(L"FederateHandle{error}", text(argument.assignVerbose(other, &federates, 1)));
  EXPECT_EQ(L"FederateHandleSet{Alpha(" + a + L")}",
            text(argument.assignVerbose(rti1516e::FederateHandleSet{alpha}, &federates, 1)));
  // Both handles of a restore status are named, each with its number, and the status follows after
  // a colon.
  EXPECT_EQ(L"FederateRestoreStatusVector{Alpha(" + a + L"):Alpha(" + a + L"):FEDERATE_PREPARED_TO_RESTORE}",
            text(argument.assignVerbose(
                rti1516e::FederateRestoreStatusVector{{alpha, alpha, rti1516e::FEDERATE_PREPARED_TO_RESTORE}},
                &federates, 1)));
  // The first handle resolves and the second does not. Both must, or the whole vector becomes the
  // error text.
  EXPECT_EQ(L"FederateRestoreStatusVector{error}",
            text(argument.assignVerbose(
                rti1516e::FederateRestoreStatusVector{{alpha, other, rti1516e::FEDERATE_PREPARED_TO_RESTORE}},
                &federates, 1)));
  EXPECT_EQ(
      L"FederateHandleSaveStatusPairVector{Alpha(" + a + L"):FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE}",
      text(argument.assignVerbose(
          rti1516e::FederateHandleSaveStatusPairVector{{alpha, rti1516e::FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE}},
          &federates, 1)));
  // A higher level does not soften the failure: level 2 gives the same error text.
  EXPECT_EQ(L"FederateHandleSaveStatusPairVector{error}",
            text(argument.assignVerbose(
                rti1516e::FederateHandleSaveStatusPairVector{{other, rti1516e::FEDERATE_SAVING}}, &federates, 2)));
}

// These kinds take only a value and a level, with no record to look names up in, so their text is
// the plain form throughout. The producer in the reflect info therefore stays the number 3.
TEST(MomArgument, KindsWithoutATableIgnoreTheLevel) {
  rti1516e::SupplementalReflectInfo const info(makeFederateHandle(3));
  for (int level : {0, 1, 2, 3}) {
    // A fresh argument per level keeps one level's text from reaching the next, and within a level
    // each assignVerbose replaces the text before it.
    DtMomArgument argument;
    EXPECT_EQ(L"SupplementalReflectInfo{3:N/A}", text(argument.assignVerbose(info, level))) << level;
    EXPECT_EQ(L"SupplementalRemoveInfo{N/A}", text(argument.assignVerbose(rti1516e::SupplementalRemoveInfo(), level)));
    EXPECT_EQ(L"FederationExecutionInformationVector{F:N/A}",
              text(argument.assignVerbose(rti1516e::FederationExecutionInformationVector{{L"F", L""}}, level)));
  }
}

}  // namespace
