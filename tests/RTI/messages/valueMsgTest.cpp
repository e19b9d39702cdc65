// Update and interaction messages: the value block in both forms, the channel switch, refusals, and messages built
// in pooled storage.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzMsgBufferPool.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "fedTimeFactory.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "rtiMsgTestUtil.h"

namespace {

// Restores the process-wide switches a test changes.
struct SwitchGuard {
  SwitchGuard(bool big, bool channel) {
    DtRtiMsg::setUse32BitsForValueSize(big);
    DtUpdateMsg::setChannelIncluded(channel);
    DtInteractionMsg::setChannelIncluded(channel);
  }
  ~SwitchGuard() {
    DtRtiMsg::setUse32BitsForValueSize(false);
    DtUpdateMsg::setChannelIncluded(false);
    DtInteractionMsg::setChannelIncluded(false);
  }
};

rti1516e::VariableLengthData const noTag;

}  // namespace

TEST(UpdateMsg, GoldenLayoutsInBothValueForms) {
  struct Case {
    bool big;
    char const* hex;  // bytes 24 on
  } const cases[] = {
      // object 7, class 3, tag size 0, name size 3, "ab\0", pad, count 1, handle 5, length 4, pad, value
      {false, "00000007 0003 00 03 616200 00 0001 0005 0004 0000 01020304"},
      {true, "00000007 0003 00 03 616200 00 00000001 00000005 00000004 01020304"},
  };
  for (Case const& c : cases) {
    SwitchGuard guard(c.big, false);
    char const value[4] = {1, 2, 3, 4};
    DtMsgValueList values;
    values.add(5, value, 4);
    DtUpdateRoMsg msg;
    msg.set(7, "ab", 3, values, noTag);
    EXPECT_EQ(msg.length(), c.big ? 52 : 48);
    EXPECT_EQ(msg.minSize(&values, "ab", noTag), msg.length());
    EXPECT_EQ(msgHex(msg, 24), hexOf(c.hex)) << c.big;
    EXPECT_EQ(msg.msgKind(), DtUpdateRoMsgKind);
    EXPECT_EQ(DtRtiMsg::totalSize(msg.bytes()), static_cast<unsigned long>(msg.length()));

    DtDfltMsgFactory factory;
    std::unique_ptr<DtRtiMsg> got = factory.decode(msg.bytes(), msg.length(), nullptr);
    ASSERT_TRUE(got);
    auto* update = dynamic_cast<DtUpdateMsg*>(got.get());
    ASSERT_NE(update, nullptr);
    DtMsgValueList read;
    update->getAttrs(read, true);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.getHandle(0), 5u);
    EXPECT_EQ(std::string(read.getValuePointer(0), 4), std::string(value, 4));
    EXPECT_GE(read.getValuePointer(0), got->bytes());  // points into the message
    EXPECT_STREQ(update->objName().string(), "ab");
    EXPECT_TRUE(update->isConstrained());
    EXPECT_TRUE(update->isAllowedDuringSave());
  }
}

TEST(UpdateMsg, ValueAlignmentByLength) {
  // A one-character name puts the 16-bit block at 34 and the 32-bit block at 36.
  struct Case2 {
    bool big;
    unsigned long length;
    int valueOffset;
  } const cases2[] = {
      // 16-bit: name "a" 32-33, count 34-35, head 36-39, value at 40 (3), 40 (4: 40 % 4 == 0), 40 (8)
      {false, 3, 40},
      {false, 4, 40},
      {false, 8, 40},
      // 32-bit: count 36-39, head 40-47, value at 48
      {true, 7, 48},
      {true, 8, 48},
  };
  for (Case2 const& c : cases2) {
    SwitchGuard guard(c.big, false);
    std::vector<char> value(c.length, 'x');
    DtMsgValueList values;
    values.add(1, value.data(), c.length);
    DtUpdateRoMsg msg;
    msg.set(1, "a", 1, values, noTag);
    std::vector<DtMsgValueRef> refs;
    ASSERT_TRUE(msg.values(refs));
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].data - msg.bytes(), c.valueOffset) << c.big << " " << c.length;
  }
  // A 3-byte value directly behind its head; a second 4-byte one at a multiple of 4, an 8-byte one at 8.
  SwitchGuard guard(false, false);
  char const v3[3] = {1, 2, 3}, v4[4] = {4, 5, 6, 7}, v8[8] = {8};
  DtMsgValueList values;
  values.add(1, v3, 3);
  values.add(2, v4, 4);
  values.add(3, v8, 8);
  DtUpdateRoMsg msg;
  msg.set(1, "a", 1, values, noTag);
  std::vector<DtMsgValueRef> refs;
  ASSERT_TRUE(msg.values(refs));
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_EQ(refs[0].data - msg.bytes(), 40);  // head 36-39
  EXPECT_EQ(refs[1].data - msg.bytes(), 48);  // entry at 44 (43 rounded to 2), head 44-47
  EXPECT_EQ(refs[2].data - msg.bytes(), 56);  // entry 52, head 52-55, value at 56
  EXPECT_EQ(msg.length(), 64);
}

TEST(UpdateMsg, TimeStampOrderWithChannel) {
  SwitchGuard guard(false, true);
  rti1516e::HLAfloat64Time time(2.5);
  char const tagBytes[2] = {'t', 'g'};
  rti1516e::VariableLengthData tag(tagBytes, 2);
  DtMsgValueList values;
  values.setChannel(0x99);
  DtUpdateTsoMsg msg;
  msg.set(7, nullptr, 3, values, 1, time, tag, 11);
  EXPECT_EQ(msg.msgKind(), DtDdmUpdateTsoMsgKind);
  EXPECT_EQ(msg.channel(), 0x99u);
  EXPECT_EQ(msg.timeSize(), 8u);
  EXPECT_EQ(msg.timePtr() - msg.bytes(), 44);
  EXPECT_EQ(msg.tagPtr() - msg.bytes(), 52);
  EXPECT_EQ(msgHex(msg, 52, 54), "7467");
  EXPECT_EQ(msg.serialNumber(), 11u);
  EXPECT_EQ(msg.orderType(), 1u);
  EXPECT_EQ(msg.numAttrs(), 0u);
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  ASSERT_NE(msg.time(&factory), nullptr);
  EXPECT_TRUE(*msg.time(&factory) == time);
  EXPECT_EQ(msg.time(nullptr), msg.time(&factory));  // cached
  FakeConnectionMgr mgr;
  DtUpdateTsoMsg::addCallback(
      &mgr, +[](DtUpdateMsg const&, void*) {}, nullptr);
  EXPECT_EQ(mgr.added.back().kind, DtDdmUpdateTsoMsgKind);
  CaptureNotify capture(QORRti::DtVerbose, 3);
  msg.print(&factory);
  EXPECT_NE(capture.text().find(attrLine("Time", "2.5")), std::string::npos) << capture.text();
}

TEST(UpdateMsg, ChannelSwitchMovesTheTag) {
  for (bool channel : {false, true}) {
    SwitchGuard guard(false, channel);
    char const tagBytes[1] = {'q'};
    DtMsgValueList values;
    values.setChannel(5);
    DtUpdateRoMsg msg;
    msg.set(1, "n", 2, values, rti1516e::VariableLengthData(tagBytes, 1));
    EXPECT_EQ(msg.tagPtr() - msg.bytes(), channel ? 36 : 32);
    EXPECT_EQ(msg.channel(), channel ? 5u : 0u);
    EXPECT_EQ(msg.msgKind(), channel ? DtDdmUpdateRoMsgKind : DtUpdateRoMsgKind);
    EXPECT_EQ(std::string(static_cast<char const*>(msg.tag().data()), 1), "q");
    EXPECT_EQ(&msg.tag(), &msg.tag());  // one cached copy
  }
  DtUpdateRoMsg empty;
  EXPECT_EQ(&empty.tag(), &DtRtiMsg::theDefaultTag);
  EXPECT_STREQ(empty.objName().string(), "");
  EXPECT_EQ(empty.length(), 33);
}

TEST(UpdateMsg, RenamingKeepsTheValuesReadable) {
  SwitchGuard guard(false, false);
  char const v8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  DtMsgValueList values;
  values.add(9, v8, 8);
  DtUpdateRoMsg msg;
  msg.set(1, "a", 1, values, noTag);
  msg.setObjName("abcde");
  msg.setTag(rti1516e::VariableLengthData("xyz", 3));
  std::vector<DtMsgValueRef> refs;
  ASSERT_TRUE(msg.values(refs));
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ((refs[0].data - msg.bytes()) % 8, 0);
  EXPECT_EQ(std::string(refs[0].data, 8), std::string(v8, 8));
  EXPECT_STREQ(msg.objName().string(), "abcde");
}

TEST(UpdateMsg, TooWideInputIsRefusedBeforeBuilding) {
  SwitchGuard guard(false, false);
  std::vector<char> big(70000, 'b');
  std::string longName(255, 'n');
  std::vector<char> longTag(256, 't');
  DtMsgValueList large;
  large.add(1, big.data(), big.size());
  DtMsgValueList ok;
  struct Case {
    char const* what;
    std::function<void(DtUpdateRoMsg&)> build;
  } const cases[] = {
      {"70000-byte value in the 16-bit form", [&](DtUpdateRoMsg& m) { m.set(1, "a", 1, large, noTag); }},
      {"255-character name", [&](DtUpdateRoMsg& m) { m.set(1, longName.c_str(), 1, ok, noTag); }},
      {"256-byte tag",
       [&](DtUpdateRoMsg& m) { m.set(1, "a", 1, ok, rti1516e::VariableLengthData(longTag.data(), longTag.size())); }},
      {"class handle 65536", [&](DtUpdateRoMsg& m) { m.set(1, "a", 65536, ok, noTag); }},
  };
  for (Case const& c : cases) {
    DtUpdateRoMsg msg;
    std::string before = msgHex(msg);
    EXPECT_THROW(c.build(msg), QORRti::DtInvalidInput) << c.what;
    EXPECT_EQ(msgHex(msg), before) << c.what;
  }
  // The 32-bit form carries the large value.
  DtRtiMsg::setUse32BitsForValueSize(true);
  DtUpdateRoMsg msg;
  msg.set(1, "a", 1, large, noTag);
  EXPECT_EQ(msg.numAttrs(), 1u);
}

TEST(InteractionMsg, GoldenLayoutsAndKinds) {
  {
    SwitchGuard guard(false, false);
    char const v[3] = {7, 8, 9};
    DtMsgValueList params;
    params.add(2, v, 3);
    DtInteractionRoMsg msg;
    msg.set(6, params, rti1516e::VariableLengthData("abcde", 5), 0);
    // class 6, tag size 5, tag padded to 6, count, handle 2, length 3, value
    EXPECT_EQ(msgHex(msg, 24), hexOf("0006 0005 616263646500 0001 0002 0003 070809"));
    EXPECT_EQ(msg.msgKind(), DtInteractionRoMsgKind);
  }
  {
    SwitchGuard guard(true, true);
    rti1516e::HLAfloat64Time time(1.0);
    DtMsgValueList params;
    DtInteractionTsoMsg msg;
    msg.set(6, params, 1, time, rti1516e::VariableLengthData("abcde", 5), 3, 4);
    EXPECT_EQ(msg.msgKind(), DtDdmInteractionTsoMsgKind);
    EXPECT_EQ(msg.channel(), 4u);
    EXPECT_EQ(msg.timePtr() - msg.bytes(), 40);
    EXPECT_EQ(msg.tagPtr() - msg.bytes(), 48);
    EXPECT_EQ(msg.length(), 48 + 8 + 4);  // tag padded to 8, count
    EXPECT_EQ(msg.handle(), 6u);
    EXPECT_EQ(msg.serialNumber(), 3u);
  }
  SwitchGuard guard(true, false);
  DtMsgValueList params;
  char const v = 1;
  params.add(65536, &v, 1);  // the 32-bit handle word keeps 16 bits of a parameter handle
  DtInteractionRoMsg msg;
  EXPECT_THROW(msg.set(1, params, noTag, 0), QORRti::DtInvalidInput);
  DtMsgValueList none;
  EXPECT_THROW(msg.set(70000, none, noTag, 0), QORRti::DtInvalidInput);
  DtDfltMsgFactory factory;
  for (int kind : {0, 23}) {
    DtInteractionRoMsg probe;
    probe.netHeader()->myKind = static_cast<unsigned char>(kind);
    std::unique_ptr<DtRtiMsg> got(factory.create(probe.netHeader(), nullptr));
    EXPECT_NE(dynamic_cast<DtInteractionRoMsg*>(got.get()), nullptr);
    EXPECT_EQ(got->msgKind(), kind);
    EXPECT_TRUE(got->isInteractionMsgType());
  }
}

namespace {
// Class and object records as the receiving object and interaction managers pass them.
struct FakeClass {
  bool isSubscribed(unsigned long attribute, unsigned long channel) const { return attribute != 2 && channel == 7; }
  void const* paramByHandle(unsigned long parameter) const { return parameter < 2 ? this : nullptr; }
};
struct FakeObject {
  bool okToReceive(unsigned long attribute, float) { return attribute != 3; }
};
}  // namespace

TEST(UpdateMsg, ReceiversFilterBySubscriptionAndRate) {
  SwitchGuard guard(false, false);
  char const v[2] = {1, 2};
  DtMsgValueList values;
  for (unsigned long h = 0; h < 5; ++h) values.add(h, v, 2);
  DtUpdateRoMsg msg;
  msg.set(1, "o", 1, values, noTag);
  FakeClass cls;
  FakeObject obj;
  DtMsgValueList got;
  msg.getAttrs(got, false, &cls, 7, &obj, 0.5f);
  ASSERT_EQ(got.size(), 3u);  // 2 not subscribed, 3 held back by the rate filter
  EXPECT_EQ(got.getHandle(2), 4u);
  DtMsgValueList none;
  msg.getAttrs(none, false, &cls, 8, &obj, 0.5f);  // another channel
  EXPECT_EQ(none.size(), 0u);

  DtInteractionRoMsg inter;
  inter.set(1, values, noTag, 0);
  DtMsgValueList params;
  inter.getParams(params, true, &cls);
  EXPECT_EQ(params.size(), 2u);  // only the parameters the class knows
}

// ---- pooled messages: every byte of a message built in used storage is its own --------------------------------

namespace {

// Turns block reuse on for a test (the sanitizer build keeps it off by default).
struct PoolOn {
  bool const was = QORRti::DtMsgBufferPool::enabled();
  PoolOn() { QORRti::DtMsgBufferPool::setEnabled(true); }
  ~PoolOn() { QORRti::DtMsgBufferPool::setEnabled(was); }
};

// One message of each value kind, built from the fields of a shape: pooled (make), in a given message (set) or in
// lent storage.
struct Shape {
  std::string name;
  std::vector<char> tag;
  std::vector<std::vector<char>> values;
};

enum class Kind { UpdateRo, UpdateTso, InteractionRo, InteractionTso };

rti1516e::HLAfloat64Time const theTime(2.5);

DtMsgValueList listOf(Shape const& s) {
  DtMsgValueList list;
  for (size_t i = 0; i < s.values.size(); ++i) list.add(i + 1, s.values[i].data(), s.values[i].size());
  list.setChannel(9);
  return list;
}

void fill(DtRtiMsg& msg, Kind kind, Shape const& s) {
  DtMsgValueList const list = listOf(s);
  rti1516e::VariableLengthData const tag(s.tag.data(), s.tag.size());
  switch (kind) {
    case Kind::UpdateRo:
      static_cast<DtUpdateRoMsg&>(msg).set(77, s.name.c_str(), 5, list, tag);
      break;
    case Kind::UpdateTso:
      static_cast<DtUpdateTsoMsg&>(msg).set(77, s.name.c_str(), 5, list, 1, theTime, tag, 3);
      break;
    case Kind::InteractionRo:
      static_cast<DtInteractionRoMsg&>(msg).set(5, list, tag, 9);
      break;
    case Kind::InteractionTso:
      static_cast<DtInteractionTsoMsg&>(msg).set(5, list, 1, theTime, tag, 3, 9);
      break;
  }
}

DtRtiMsg* make(Kind kind, Shape const& s) {
  DtMsgValueList const list = listOf(s);
  rti1516e::VariableLengthData const tag(s.tag.data(), s.tag.size());
  switch (kind) {
    case Kind::UpdateRo:
      return DtUpdateRoMsg::make(77, s.name.c_str(), 5, list, tag);
    case Kind::UpdateTso:
      return DtUpdateTsoMsg::make(77, s.name.c_str(), 5, list, 1, theTime, tag, 3);
    case Kind::InteractionRo:
      return DtInteractionRoMsg::make(5, list.values().data(), list.size(), tag, 9);
    case Kind::InteractionTso:
      return DtInteractionTsoMsg::make(5, list.values().data(), list.size(), 1, theTime, tag, 3, 9);
  }
  return nullptr;
}

// The message built in zeroed lent storage: a byte the builder leaves alone reads 0 there.
std::string freshHex(Kind kind, Shape const& s, std::vector<char>& zeros) {
  std::fill(zeros.begin(), zeros.end(), 0);
  auto* holder = reinterpret_cast<QORRti::DtBufferPlaceHolder*>(zeros.data());
  std::unique_ptr<DtRtiMsg> msg;
  switch (kind) {
    case Kind::UpdateRo:
      msg.reset(new DtUpdateRoMsg(holder));
      break;
    case Kind::UpdateTso:
      msg.reset(new DtUpdateTsoMsg(holder));
      break;
    case Kind::InteractionRo:
      msg.reset(new DtInteractionRoMsg(holder));
      break;
    case Kind::InteractionTso:
      msg.reset(new DtInteractionTsoMsg(holder));
      break;
  }
  fill(*msg, kind, s);
  EXPECT_EQ(msg->bytes(), zeros.data());
  return msgHex(*msg);
}

}  // namespace

// A long message (long name and tag, values of every alignment, an odd time) handed back, then a short one from
// the same pool and the short one built again in the long one's object: each equals, byte for byte, the message
// built in zeroed storage, in both value forms, with and without the channel field.
TEST(PooledValueMsg, AShortMessageInTheStorageOfALongOneCarriesNoByteOfIt) {
  PoolOn on;
  // Within the room in the object, and beyond it (in a pooled buffer).
  Shape longShape{std::string(60, 'n'), std::vector<char>(41, '\xEE'), {}};
  Shape longerShape{std::string(200, 'N'), std::vector<char>(90, '\xEF'), {}};
  for (size_t length : {3, 5, 9, 1, 0, 17, 4, 8, 2, 31}) {
    longShape.values.emplace_back(length, '\xAB');
    longerShape.values.emplace_back(length * 3, '\xAC');
  }
  Shape const shortShape{"a", {}, {std::vector<char>(3, '\x11')}};
  Shape const noName{"", {'t'}, {std::vector<char>(6, '\x22'), std::vector<char>(1, '\x33')}};
  std::vector<char> zeros(4096);
  for (bool big : {false, true}) {
    for (bool channel : {false, true}) {
      SwitchGuard guard(big, channel);
      for (Kind kind : {Kind::UpdateRo, Kind::UpdateTso, Kind::InteractionRo, Kind::InteractionTso}) {
        for (auto const& pair : {std::make_pair(&longShape, &shortShape), std::make_pair(&longShape, &noName),
                                 std::make_pair(&longerShape, &shortShape)}) {
          Shape const& large = *pair.first;
          Shape const* small = pair.second;
          SCOPED_TRACE(testing::Message()
                       << "big " << big << " channel " << channel << " kind " << static_cast<int>(kind) << " name '"
                       << small->name << "' after " << large.name.size());
          DtRtiMsg* first = make(kind, large);
          ASSERT_NE(first, nullptr);
          void* const block = first;
          std::string const longHex = msgHex(*first);
          EXPECT_EQ(longHex, freshHex(kind, large, zeros));
          delete first;  // handed back: the next message of this thread takes the block
          std::unique_ptr<DtRtiMsg> second(make(kind, *small));
          EXPECT_EQ(static_cast<void*>(second.get()), block) << "the pool handed out the block just given back";
          EXPECT_EQ(msgHex(*second), freshHex(kind, *small, zeros));
          EXPECT_EQ(DtRtiMsg::totalSize(second->bytes()), static_cast<unsigned long>(second->length()));
          // The same object built again, long then short.
          fill(*second, kind, large);
          EXPECT_EQ(msgHex(*second), longHex);
          fill(*second, kind, *small);
          EXPECT_EQ(msgHex(*second), freshHex(kind, *small, zeros));
        }
      }
    }
  }
}

// A message longer than the room in its object moves to a pooled buffer and back to building in place; metadata
// added to a pooled message grows it (there is no fixed room for a trailer), and a message built again afterwards
// carries none of it.
TEST(PooledValueMsg, GrowingPastTheObjectAndAddingMetadataKeepTheBytes) {
  PoolOn on;
  SwitchGuard guard(false, false);
  std::vector<char> zeros(8192);
  Shape big{"obj", {}, {std::vector<char>(1500, '\x5A')}};
  Shape const small{"obj", {}, {std::vector<char>(100, '\x11')}};
  std::unique_ptr<DtRtiMsg> msg(make(Kind::UpdateRo, small));
  EXPECT_EQ(msgHex(*msg), freshHex(Kind::UpdateRo, small, zeros));
  fill(*msg, Kind::UpdateRo, big);
  EXPECT_EQ(msgHex(*msg), freshHex(Kind::UpdateRo, big, zeros));
  int const before = msg->length();
  char* where = nullptr;
  unsigned int alignment = 3, odd = 0;
  msg->addMetadata(&where, 40, &alignment, &odd);
  ASSERT_NE(where, nullptr);
  std::memset(where, 0x77, 40);
  EXPECT_TRUE(msg->isMetadataPresent());
  EXPECT_GE(msg->length(), before + 40);
  // What a caller stamped into the header before building again stays; the trailer does not.
  msg->setFederateHandle(12);
  msg->setSequenceNumber(99);
  fill(*msg, Kind::UpdateRo, small);
  EXPECT_FALSE(msg->isMetadataPresent());
  EXPECT_EQ(DtRtiMsg::metadataSize(msg->bytes()), 0u);
  EXPECT_EQ(msg->federateHandle(), 12u);
  EXPECT_EQ(msg->sequenceNumber(), 99u);
  std::string const fresh = freshHex(Kind::UpdateRo, small, zeros);
  EXPECT_EQ(msgHex(*msg, 24), fresh.substr(48));
  EXPECT_EQ(msgHex(*msg, 0, 6), fresh.substr(0, 12));
}

// Blocks given back on another thread (the send thread frees what it sent) are never handed out twice while out.
TEST(PooledValueMsg, BlocksFreedOnAnotherThreadAreNeverHandedOutTwice) {
  PoolOn on;
  SwitchGuard guard(false, false);
  Shape const s{"obj", {}, {std::vector<char>(100, 'v')}};
  for (int round = 0; round < 10; ++round) {
    std::vector<DtRtiMsg*> out;
    for (int i = 0; i < 300; ++i) out.push_back(make(Kind::UpdateRo, s));
    std::set<DtRtiMsg*> distinct(out.begin(), out.end());
    ASSERT_EQ(distinct.size(), out.size());
    std::thread other([&out] {
      for (DtRtiMsg* m : out) delete m;
    });
    other.join();
  }
  EXPECT_LE(QORRti::DtMsgObjectPool::idleBlocks(), 4096u + 64u) << "idle blocks stay bounded";
}

// ---- the one-call fill beside the field-by-field setters ------------------------------------------------------

namespace {

// The same message built field by field through the general setters (each field resized in place, the value
// block written by the general block writer), in a message of the default layout.
std::unique_ptr<DtRtiMsg> byFields(Kind kind, Shape const& s) {
  DtMsgValueList const list = listOf(s);
  rti1516e::VariableLengthData const tag(s.tag.data(), s.tag.size());
  switch (kind) {
    case Kind::UpdateRo: {
      auto* m = new DtUpdateRoMsg();
      std::unique_ptr<DtRtiMsg> out(m);
      m->setObjHandle(77);
      m->setClassHandle(5);
      m->setChannel(list.channel());
      m->setObjNameAndTag(s.name.c_str(), tag);
      m->setAttrs(list);
      return out;
    }
    case Kind::UpdateTso: {
      auto* m = new DtUpdateTsoMsg();
      std::unique_ptr<DtRtiMsg> out(m);
      m->setObjHandle(77);
      m->setClassHandle(5);
      m->setSerialNumber(3);
      m->setOrderType(1);
      m->setChannel(list.channel());
      m->setTime(theTime, true);
      m->setObjNameAndTag(s.name.c_str(), tag);
      m->setAttrs(list);
      return out;
    }
    case Kind::InteractionRo: {
      auto* m = new DtInteractionRoMsg();
      std::unique_ptr<DtRtiMsg> out(m);
      m->setHandle(5);
      m->setChannel(list.channel());
      m->setTag(tag);
      m->setParams(list);
      return out;
    }
    case Kind::InteractionTso: {
      auto* m = new DtInteractionTsoMsg();
      std::unique_ptr<DtRtiMsg> out(m);
      m->setHandle(5);
      m->setSerialNumber(3);
      m->setOrderType(1);
      m->setChannel(list.channel());
      m->setTime(theTime);
      m->setTag(tag);
      m->setParams(list);
      return out;
    }
  }
  return nullptr;
}

// The bytes of the message a constructor lays out: the header of the kind, zeros, and for updates the size 1
// of the name field (its NUL).
std::string emptyHex(Kind kind, bool big, bool channel) {
  unsigned long const extra = channel ? 4 : 0;
  (void)big;
  unsigned long size = 0, nameSizeAt = 0;
  DtRtiMsgKind id = DtUpdateRoMsgKind;
  switch (kind) {
    case Kind::UpdateRo:
      size = 32 + extra + 1, nameSizeAt = 31, id = channel ? DtDdmUpdateRoMsgKind : DtUpdateRoMsgKind;
      break;
    case Kind::UpdateTso:
      size = 40 + extra + 1, nameSizeAt = 39, id = channel ? DtDdmUpdateTsoMsgKind : DtUpdateTsoMsgKind;
      break;
    case Kind::InteractionRo:  // no parameter block: not even its count
      size = 28 + extra, id = channel ? DtDdmInteractionRoMsgKind : DtInteractionRoMsgKind;
      break;
    case Kind::InteractionTso:
      size = 36 + extra, id = channel ? DtDdmInteractionTsoMsgKind : DtInteractionTsoMsgKind;
      break;
  }
  std::vector<unsigned char> b(size, 0);
  b[0] = static_cast<unsigned char>(size >> 24), b[1] = static_cast<unsigned char>(size >> 16);
  b[2] = static_cast<unsigned char>(size >> 8), b[3] = static_cast<unsigned char>(size);
  b[4] = 0xFF, b[5] = static_cast<unsigned char>(id);
  b[12] = 0, b[13] = static_cast<unsigned char>(DtRtiMsgVersion);
  if (nameSizeAt) b[nameSizeAt] = 1;
  std::string text;
  char buf[3];
  for (unsigned char c : b) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    text += buf;
  }
  return text;
}

}  // namespace

// The fill that writes a whole message in one call gives, byte for byte, the message the general setters build
// field by field: for one and ten values, empty values, values of every alignment class, with and without name,
// tag and time stamp, in both value forms, with and without the region channel, in a fresh pooled message and in
// one that held a longer message before.
TEST(ValueMsgFill, EqualsTheFieldByFieldBuild) {
  PoolOn on;
  std::vector<Shape> shapes;
  shapes.push_back({"obj", {}, {std::vector<char>(100, '\x5A')}});
  shapes.push_back({"", {}, {std::vector<char>()}});
  shapes.push_back({"a", {'t', 'a', 'g'}, {std::vector<char>(1, '\x01')}});
  Shape ten{"object.name", {'x'}, {}};
  Shape tenEmpty{"n", {}, {}};
  for (size_t length : {0, 1, 3, 4, 7, 8, 15, 16, 17, 100}) {
    ten.values.emplace_back(length, static_cast<char>('A' + length % 26));
    tenEmpty.values.emplace_back();
  }
  shapes.push_back(ten);
  shapes.push_back(tenEmpty);
  shapes.push_back({std::string(40, 'N'), std::vector<char>(33, '\xE1'), {std::vector<char>(300, '\x77')}});
  Shape none{"z", {}, {}};
  shapes.push_back(none);
  Shape const large{std::string(70, 'L'), std::vector<char>(50, '\xEE'), {std::vector<char>(200, '\xAA')}};
  for (bool big : {false, true}) {
    for (bool channel : {false, true}) {
      SwitchGuard guard(big, channel);
      for (Kind kind : {Kind::UpdateRo, Kind::UpdateTso, Kind::InteractionRo, Kind::InteractionTso}) {
        for (Shape const& s : shapes) {
          SCOPED_TRACE(testing::Message()
                       << "big " << big << " channel " << channel << " kind " << static_cast<int>(kind) << " name '"
                       << s.name << "' values " << s.values.size() << " tag " << s.tag.size());
          std::string const reference = msgHex(*byFields(kind, s));
          std::unique_ptr<DtRtiMsg> made(make(kind, s));
          EXPECT_EQ(msgHex(*made), reference);
          // Built again in the same object after a longer message.
          fill(*made, kind, large);
          fill(*made, kind, s);
          EXPECT_EQ(msgHex(*made), reference);
          // And in a message of the default layout.
          std::unique_ptr<DtRtiMsg> relaid(byFields(kind, large));
          fill(*relaid, kind, s);
          EXPECT_EQ(msgHex(*relaid), reference);
        }
      }
    }
  }
}

// A constructor's message is the kind's header and zeros, in its own storage and in lent storage that held other
// bytes, in both value forms and with and without the channel.
TEST(ValueMsgFill, ConstructorsLayOutTheEmptyMessage) {
  std::vector<char> lent(256);
  for (bool big : {false, true}) {
    for (bool channel : {false, true}) {
      SwitchGuard guard(big, channel);
      for (Kind kind : {Kind::UpdateRo, Kind::UpdateTso, Kind::InteractionRo, Kind::InteractionTso}) {
        SCOPED_TRACE(testing::Message() << "big " << big << " channel " << channel << " kind "
                                        << static_cast<int>(kind));
        std::fill(lent.begin(), lent.end(), '\xCC');
        auto* holder = reinterpret_cast<QORRti::DtBufferPlaceHolder*>(lent.data());
        std::unique_ptr<DtRtiMsg> own, inLent;
        switch (kind) {
          case Kind::UpdateRo:
            own.reset(new DtUpdateRoMsg()), inLent.reset(new DtUpdateRoMsg(holder));
            break;
          case Kind::UpdateTso:
            own.reset(new DtUpdateTsoMsg()), inLent.reset(new DtUpdateTsoMsg(holder));
            break;
          case Kind::InteractionRo:
            own.reset(new DtInteractionRoMsg()), inLent.reset(new DtInteractionRoMsg(holder));
            break;
          case Kind::InteractionTso:
            own.reset(new DtInteractionTsoMsg()), inLent.reset(new DtInteractionTsoMsg(holder));
            break;
        }
        std::string const expected = emptyHex(kind, big, channel);
        EXPECT_EQ(msgHex(*own), expected);
        EXPECT_EQ(msgHex(*inLent), expected);
        EXPECT_EQ(inLent->bytes(), lent.data());
        EXPECT_EQ(lent[inLent->length()], '\xCC') << "nothing written past the message";
      }
    }
  }
}

// ---- interaction messages as the protocol lays them out ---------------------------------------------------------

// The empty message of the placeholder constructor holds the fixed fields only: no parameter block, not even its
// count; its tag is the shared empty one and it reads as carrying no parameters.
TEST(InteractionMsg, EmptyMessageHoldsTheFixedFieldsOnly) {
  struct Case {
    bool big, channel;
    int ro, tso;
  } const cases[] = {{false, false, 28, 36}, {true, false, 28, 36}, {false, true, 32, 40}, {true, true, 32, 40}};
  for (Case const& c : cases) {
    SwitchGuard guard(c.big, c.channel);
    DtInteractionRoMsg ro;
    DtInteractionTsoMsg tso;
    EXPECT_EQ(ro.length(), c.ro) << c.big << c.channel;
    EXPECT_EQ(tso.length(), c.tso) << c.big << c.channel;
    EXPECT_EQ(ro.minSize(nullptr, DtRtiMsg::theDefaultTag), c.ro);
    EXPECT_EQ(tso.minSize(nullptr, nullptr, DtRtiMsg::theDefaultTag), c.tso);
    EXPECT_EQ(ro.numParams(), 0u);
    EXPECT_EQ(&ro.tag(), &DtRtiMsg::theDefaultTag);
    EXPECT_EQ(ro.channelPtr() - ro.bytes(), 28);
    EXPECT_EQ(tso.channelPtr() - tso.bytes(), 36);
    EXPECT_EQ(ro.channelFieldSize(), c.channel ? 4u : 0u);
    QORRti::DtString why;
    EXPECT_TRUE(ro.wellFormed(why)) << why.string();
    DtMsgValueList got;
    ro.getParams(got, false);
    EXPECT_EQ(got.size(), 0u);
  }
}

// The space of one parameter: the pad to the value alignment, the entry head, the value's own boundary, the value.
TEST(InteractionMsg, SpaceNeededForAParameter) {
  struct Case {
    bool big;
    unsigned long offset, length, size;
  } const cases[] = {
      {false, 30, 3, 7},   // head at 30, value right behind
      {false, 31, 3, 8},   // one pad byte first
      {false, 30, 4, 10},  // head 30-33, value at 36
      {false, 30, 8, 18},  // head 30-33, value at 40
      {false, 28, 2, 6},
      {true, 30, 3, 13},   // pad 2, head 32-39, value at 40
      {true, 28, 4, 12},   // 4-byte values follow the head in this form
      {true, 28, 8, 20},   // head 28-35, value at 40
      {true, 32, 0, 8},
  };
  for (Case const& c : cases) {
    SwitchGuard guard(c.big, false);
    DtInteractionRoMsg msg;
    EXPECT_EQ(msg.sizeNeededForNetParam(c.offset, c.length), c.size) << c.big << ' ' << c.offset << ' ' << c.length;
    EXPECT_EQ(msg.paramAlignPaddingSize(c.offset), (0 - c.offset) & (c.big ? 3u : 1u));
  }
}

// 3-, 4- and 8-byte values in both forms: each where its entry says, read back through the entry records; the
// message ends with its block, and the value constructor, set() and the pooled make() give the same bytes.
TEST(InteractionMsg, ParameterEntriesAndTheirValues) {
  for (bool big : {false, true}) {
    SwitchGuard guard(big, false);
    char const three[3] = {1, 2, 3}, four[4] = {4, 5, 6, 7}, eight[8] = {8, 9, 10, 11, 12, 13, 14, 15};
    DtMsgValueList params;
    params.add(1, three, 3);
    params.add(2, four, 4);
    params.add(3, eight, 8);
    rti1516e::VariableLengthData const tag("abcde", 5);
    DtInteractionRoMsg built(6, params, tag, 0, nullptr);
    DtInteractionRoMsg set;
    set.set(6, params, tag, 0);
    std::unique_ptr<DtInteractionRoMsg> made(DtInteractionRoMsg::make(6, params.values().data(), 3, tag, 0));
    EXPECT_EQ(msgHex(built, 0), msgHex(set, 0));
    EXPECT_EQ(msgHex(made.get() ? *made : set, 0), msgHex(set, 0));
    // The tag of 5 bytes fills a field of 6 (16-bit form) or 8 (32-bit form).
    EXPECT_EQ(set.tagFieldSize(), big ? 8u : 6u);
    char* block = big ? set.netBigParams() : set.netParams();
    EXPECT_EQ(block - set.bytes(), big ? 36 : 34);
    if (big) {
      // count 36-39; 3-byte value: head 40-47, value 48; 4-byte: head 52-59, value 60; 8-byte: head 64, value 72
      auto* e1 = reinterpret_cast<DtNetBigParamValue*>(set.bytes() + 40);
      EXPECT_EQ(e1->valuePtr(set.bytes()) - set.bytes(), 48);
      auto* e2 = reinterpret_cast<DtNetBigParamValue*>(set.bytes() + 52);
      EXPECT_EQ(e2->valuePtr(set.bytes()) - set.bytes(), 60);
      auto* e3 = reinterpret_cast<DtNetBigParamValue*>(set.bytes() + 64);
      EXPECT_EQ(static_cast<unsigned int>(e3->myHandle), 3u);
      EXPECT_EQ(e3->valuePtr(set.bytes()) - set.bytes(), 72);
      EXPECT_EQ(set.length(), 80);
    } else {
      // count 34-35; 3-byte value: head 36-39, value 40; 4-byte: head 44-47, value 48; 8-byte: head 52, value 56
      auto* e1 = reinterpret_cast<DtNetParamValue*>(set.bytes() + 36);
      EXPECT_EQ(e1->valuePtr(set.bytes()) - set.bytes(), 40);
      auto* e2 = reinterpret_cast<DtNetParamValue*>(set.bytes() + 44);
      EXPECT_EQ(e2->valuePtr(set.bytes()) - set.bytes(), 48);
      auto* e3 = reinterpret_cast<DtNetParamValue*>(set.bytes() + 52);
      EXPECT_EQ(static_cast<unsigned short>(e3->myLength), 8u);
      EXPECT_EQ(e3->valuePtr(set.bytes()) - set.bytes(), 56);
      EXPECT_EQ(set.length(), 64);
    }
    EXPECT_EQ(set.minSize(&params, tag), set.length());
    DtMsgValueList got;
    set.getParams(got, true);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.getValuePointer(2), set.bytes() + (big ? 72 : 56));  // pointing into the message
    EXPECT_EQ(std::memcmp(got.getValuePointer(2), eight, 8), 0);

    rti1516e::HLAfloat64Time const time(1.5);
    DtInteractionTsoMsg tbuilt(6, params, 1, time, tag, 9, 0, nullptr);
    DtInteractionTsoMsg tset;
    tset.set(6, params, 1, time, tag, 9, 0);
    EXPECT_EQ(msgHex(tbuilt, 0), msgHex(tset, 0));
    EXPECT_EQ(tset.timeSize(), 8u);
    EXPECT_EQ(tset.timeFieldSize(), 8u);
    EXPECT_EQ(tset.serialNumber(), 9u);
    EXPECT_EQ(tset.numParams(), 3u);
  }
}

// The trace prints the fields, then the parameters as the interactions' parameter set prints them.
TEST(InteractionMsg, PrintsItsParametersAsTheParameterSetDoes) {
  SwitchGuard guard(false, false);
  char const v[2] = {1, 2};
  DtMsgValueList params;
  params.add(4, v, 2);
  DtInteractionRoMsg msg(6, params, noTag, 0, nullptr);
  CaptureNotify capture(QORRti::DtVerbose, 3);
  msg.printData(nullptr);
  std::string const out = capture.all();
  EXPECT_NE(out.find("NumValues:           1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("(4, 2) "), std::string::npos) << out;
  EXPECT_LT(out.find("Tag Size"), out.find("NumValues:"));
}
