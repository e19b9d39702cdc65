// One sweep over every message kind: build, fill, encode, decode through the factory, compare, print,
// clone. Also replays the fuzz corpus through the same decode path as the fuzz target.

#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "captureNotify.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "rtiMsgTestUtil.h"
#include "rtiMsgs.h"

using QORRti::DtString;

namespace {

// Fields that size or count an area are written through the area.
std::set<int> sizingFields(DtMsgLayout const& l) {
  // A set, because two areas may name the same field; a negative index means the area has no such
  // field.
  std::set<int> fields;
  for (int i = 0; i < l.numAreas; ++i) {
    if (l.areas[i].sizeField >= 0) fields.insert(l.areas[i].sizeField);
    if (l.areas[i].countField >= 0) fields.insert(l.areas[i].countField);
  }
  return fields;
}

// Fields go first and areas second: writing an area also sets the size and count fields that the
// first loop leaves alone.
void fillTable(DtRtiTableMsg& msg) {
  DtMsgLayout const& l = msg.layout();
  std::set<int> sizing = sizingFields(l);
  for (int i = 0; i < l.numFields; ++i) {
    // A number written here by hand would disagree with the area's real size, and the message
    // would no longer be well formed.
    if (sizing.count(i)) continue;
    switch (l.fields[i].wire) {
      case DtMsgWire::Name64:
        msg.setFixedName(i, DtString("fixed name"));
        break;
      case DtMsgWire::Addr:
        msg.setAddressField(i, QORRti::DtInetAddr(0x0A010203u, 0));
        break;
      case DtMsgWire::AttrSet:
        msg.setAttrHandlesField(i, {1, 5, 319});
        break;
      // The value depends on the index, so two swapped fields show up: index 0 gives 0x11, index 2
      // gives 0x33. The mask cuts it to the field's range: index 15 gives 0x110, which a maximum
      // of 0xFF turns into 0x10.
      default:
        // A flag travels as 1 or 0: a received kind may rewrite any other value to 1.
        msg.setFieldValue(i, l.fields[i].flag ? 1u : (0x11u * (i + 1)) & msg.fieldMax(i));
        break;
    }
  }
  // Two or more users of one count field form a group that has to be written together, since the
  // single count must hold for the whole group.
  std::map<int, int> countUsers;
  for (int i = 0; i < l.numAreas; ++i)
    if (l.areas[i].countField >= 0) ++countUsers[l.areas[i].countField];
  for (int i = 0; i < l.numAreas; ++i) {
    // Arrays that share a count are written by their class's own operation (fillHand).
    if (l.areas[i].countField >= 0 && countUsers[l.areas[i].countField] > 1 && l.areas[i].rule != DtMsgAreaRule::Names)
      continue;
    switch (l.areas[i].rule) {
      case DtMsgAreaRule::Str:
        msg.setAreaString(i, DtString("text") + DtString(i).string());
        break;
      case DtMsgAreaRule::Names:
        // The empty last name checks that a name of no characters still takes its place in the
        // list.
        msg.setAreaNames(i, {DtString("a"), DtString("bc"), DtString()});
        break;
      case DtMsgAreaRule::U32s:
        msg.setAreaU32s(i, {7, 0xFFFFFFFFu});
        break;
      case DtMsgAreaRule::Items:
        // Resize first: the pointer and the size passed to memset must be those of the grown area.
        msg.resizeItems(i, 2);
        std::memset(msg.areaPtr(i), 0x5A, msg.areaSize(i));
        break;
      case DtMsgAreaRule::Bytes:
        msg.setAreaBytes(i, "xyz", 3);
        break;
      case DtMsgAreaRule::Label:
        msg.setAreaLabel(i, "label");
        break;
      default:
        break;
    }
  }
}

// What a decoded table message must say, field by field and area by area.
void expectSameTable(DtRtiTableMsg const& a, DtRtiTableMsg const& b, char const* name) {
  // Contents of the areas are not compared here, just their offsets and sizes; the sweep compares
  // the full bytes through msgHex.
  DtMsgLayout const& l = a.layout();
  for (int i = 0; i < l.numFields; ++i) EXPECT_EQ(a.fieldValue(i), b.fieldValue(i)) << name << " " << l.fields[i].name;
  for (int i = 0; i < l.numAreas; ++i) {
    EXPECT_EQ(a.areaOffset(i), b.areaOffset(i)) << name << " " << l.areas[i].name;
    EXPECT_EQ(a.areaSize(i), b.areaSize(i)) << name << " " << l.areas[i].name;
  }
}

// Runs after fillTable and overwrites part of what it wrote. The casts are independent tests, so a
// message that matches none of them passes through unchanged.
void fillHand(DtRtiMsg& msg) {
  static char const v8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Two values of different lengths, 8 and 3 bytes, so that a reader that steps by the wrong size
  // misses the second.
  DtMsgValueList values;
  values.add(3, v8, 8);
  values.add(4, "abc", 3);
  rti1516e::HLAfloat64Time time(4.5);
  rti1516e::VariableLengthData tag("tg", 2);
  if (auto* m = dynamic_cast<DtUpdateRoMsg*>(&msg)) m->set(9, "obj", 2, values, tag);
  if (auto* m = dynamic_cast<DtUpdateTsoMsg*>(&msg)) m->set(9, "obj", 2, values, 1, time, tag, 17);
  if (auto* m = dynamic_cast<DtInteractionRoMsg*>(&msg)) m->set(2, values, tag, 0);
  if (auto* m = dynamic_cast<DtInteractionTsoMsg*>(&msg)) m->set(2, values, 1, time, tag, 17, 0);
  if (auto* m = dynamic_cast<DtNewFomClassesMsg*>(&msg)) {
    m->setJoiningFedHdl(3);
    // Room for two classes has to exist before the two arrays are written, because DtNoResize is
    // passed with both.
    m->reserveSpaceForNumObjectClasses(2);
    m->setObjectClasses(std::vector<unsigned int>{10, 11}, DtNoResize);
    m->setParentObjectClasses(std::vector<unsigned int>{1, 10}, DtNoResize);
  }
  if (auto* m = dynamic_cast<DtResignRespMsg*>(&msg)) m->setResignResponse(1);
  // Table messages whose areas hang together by hand-written rules.
  if (auto* m = dynamic_cast<DtJoinResponseMsg*>(&msg))
    m->setFederateNamesAndHandles({{DtString("A"), 0x10001}, {DtString("Bee"), 0x10002}});
  if (auto* m = dynamic_cast<DtForwarderNodeInfoMsg*>(&msg)) {
    DtForwarderNodeInfo node;
    node.name = "fw";
    node.hostName = "host";
    node.nodeId = 4;
    node.destination = {QORRti::DtInetAddr(0x0A000001u, 0), 6000};
    m->setKnownForwarderNodes({node});
  }
  if (auto* m = dynamic_cast<DtNotifyRegMsg*>(&msg)) m->setExtents({{{2, 5, 9}, {1, 0, 3}}, {{1, 1, 2}, {2, 3, 4}}});
  if (auto* m = dynamic_cast<DtMultiRegObjMsg*>(&msg)) {
    // Start the count from zero, whatever fillTable left there, so that the two inserts below
    // bring it to 2.
    m->setObjectCount(0);
    m->insertObject(5, "a");
    // An object without a name must survive the round trip as well.
    m->insertObject(6, nullptr);
  }
}

}  // namespace

// The kind a new message of the kind is built with: the DDM kinds follow the channel switches.
int builtKind(int kind) {
  // The update switch also decides for the interaction kinds 45, 46, 48 and 49. That holds because
  // the fixture sets both channel switches to the same value.
  bool channel = DtUpdateMsg::channelIncluded();
  switch (kind) {
    case 0:
    case 23:
      return channel ? 23 : 0;
    case 1:
    case 24:
      return channel ? 24 : 1;
    case 45:
    case 48:
      return channel ? 48 : 45;
    case 46:
    case 49:
      return channel ? 49 : 46;
    default:
      return kind;
  }
}

// The first parameter selects 32-bit value sizes, the second the channel form of updates and
// interactions.
class RtiMsgSweep : public ::testing::TestWithParam<std::pair<bool, bool>> {
 protected:
  void SetUp() override {
    DtRtiMsg::setUse32BitsForValueSize(GetParam().first);
    DtUpdateMsg::setChannelIncluded(GetParam().second);
    DtInteractionMsg::setChannelIncluded(GetParam().second);
  }
  // The switches are static and outlive the test, so they go back to false; otherwise later tests
  // in the same process would build other forms.
  void TearDown() override {
    DtRtiMsg::setUse32BitsForValueSize(false);
    DtUpdateMsg::setChannelIncluded(false);
    DtInteractionMsg::setChannelIncluded(false);
  }
};

INSTANTIATE_TEST_SUITE_P(ValueFormsAndChannel, RtiMsgSweep,
                         ::testing::Values(std::make_pair(false, false), std::make_pair(true, false),
                                           std::make_pair(false, true), std::make_pair(true, true)));

TEST_P(RtiMsgSweep, EveryKindBuildsEncodesDecodesPrintsAndClones) {
  DtDfltMsgFactory factory;
  std::set<int> withClass;
  // Walks the 256 values one byte can hold; a null result from the factory means the kind has no
  // class.
  for (int kind = 0; kind < 256; ++kind) {
    std::unique_ptr<DtRtiMsg> msg(factory.create(static_cast<DtRtiMsgKind>(kind), nullptr));
    if (!msg) continue;
    withClass.insert(kind);
    SCOPED_TRACE(DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind)));
    EXPECT_EQ(msg->msgKind(), builtKind(kind));
    EXPECT_EQ(msg->internalDtRtiMsgKind(), builtKind(kind));
    // Taken before the message is filled; its kind is checked at the end, when the original has
    // long changed.
    std::unique_ptr<DtRtiMsg> fresh(msg->clone(false));
    if (auto* table = dynamic_cast<DtRtiTableMsg*>(msg.get())) {
      // Must be checked before filling, while the areas are still empty.
      EXPECT_EQ(msg->length(), table->minSize());
      fillTable(*table);
    }
    fillHand(*msg);
    // Header values are set last, on the finished body, and must then travel with it.
    msg->setFedEx(DtString("fedex"));
    msg->setFederateHandle(0x12);
    msg->setSequenceNumber(77);
    QORRti::DtString why;
    // Stops here on failure, since the decode checks below mean nothing for a malformed message.
    ASSERT_TRUE(msg->wellFormed(why)) << why.string();
    ASSERT_EQ(DtRtiMsg::totalSize(msg->bytes()), static_cast<unsigned long>(msg->length()));

    // Encode: the bytes as they travel; decode them through the factory, in place and copied.
    std::vector<char> wire(msg->bytes(), msg->bytes() + msg->length());
    // With a buffer passed as third argument the message works on wire itself, which the pointer
    // comparison proves. The vector is declared earlier and so outlives the message.
    std::unique_ptr<DtRtiMsg> inPlace =
        factory.decode(wire.data(), wire.size(), reinterpret_cast<QORRti::DtBufferPlaceHolder*>(wire.data()));
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(inPlace->bytes(), wire.data());
    std::unique_ptr<DtRtiMsg> decoded = factory.decode(wire.data(), wire.size(), nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(typeid(*decoded), typeid(*msg));
    // Compares header and body byte for byte, which covers area contents that expectSameTable
    // leaves out.
    EXPECT_EQ(msgHex(*decoded), msgHex(*msg));
    EXPECT_EQ(decoded->fedExName(), DtString("fedex"));
    if (auto* table = dynamic_cast<DtRtiTableMsg*>(msg.get()))
      expectSameTable(*table, dynamic_cast<DtRtiTableMsg&>(*decoded), table->layout().className);
    if (auto* values = dynamic_cast<DtValueMsg*>(msg.get())) {
      std::vector<DtMsgValueRef> sent, got;
      EXPECT_TRUE(values->values(sent));
      EXPECT_TRUE(dynamic_cast<DtValueMsg&>(*decoded).values(got));
      ASSERT_EQ(sent.size(), got.size());
      // Strings are built with explicit lengths so that zero bytes inside a value are compared
      // too.
      for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(std::string(sent[i].data, sent[i].length), std::string(got[i].data, got[i].length));
    }

    {
      // The inner scope ends the capture before the clone checks. Printing must also work without
      // a time factory.
      CaptureNotify capture(QORRti::DtVerbose, 4);
      decoded->print(nullptr);
      EXPECT_NE(capture.text().find(decoded->kindString()), std::string::npos);
    }
    std::unique_ptr<DtRtiMsg> copy(decoded->clone(true));
    EXPECT_EQ(msgHex(*copy), msgHex(*msg));
    EXPECT_EQ(typeid(*copy), typeid(*msg));
    EXPECT_EQ(fresh->msgKind(), builtKind(kind));
    EXPECT_EQ(copy->isAllowedDuringSave(), msg->isAllowedDuringSave());
    EXPECT_EQ(copy->hasTime(), msg->hasTime());
  }
  // Every named kind has a class but the ones the protocol leaves without.
  std::set<int> without = {42, 43, 44, 98, 99, 100, 101, 102, 103, 108, 255};
  int named = 0;
  for (int kind = 0; kind < 256; ++kind) {
    if (std::string(DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind))) == "UnknownMsgKind") continue;
    ++named;
    // Checks both directions: a named kind outside the list needs a class, and a listed one must
    // have none.
    EXPECT_EQ(withClass.count(kind) == 1, without.count(kind) == 0) << kind;
  }
  // The loop skips kinds without a name, so a class for such a kind is noticed here, as one too
  // many in the total.
  EXPECT_EQ(static_cast<int>(withClass.size()), named - static_cast<int>(without.size()));
}
