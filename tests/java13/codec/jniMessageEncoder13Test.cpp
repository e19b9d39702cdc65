// The byte forms of the HLA 1.3 Java binding: what each writer puts into the shared buffer, what each reader
// takes from it, and what a reader refuses (negative counts of arrays, counts that run past the buffer, texts
// without their terminator, encoded times that do not fit), each as a table of cases.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstdint>
#include <cstring>
#include <fedtime.hh>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "13jniMessageEncoder.h"
#include "com_qor_qorrti_jni_common.h"
#include "valueSets13.h"

namespace {

using jbind13::JniMessageEncoder;
using jbind13::JniMessageFactory;
using jbind13::JrtiBadArgument;
using Bytes = std::vector<unsigned char>;

// The bytes of a message in the host's order.
struct Message {
  Bytes bytes;
  // Each of these appends to the bytes and returns the message itself, so that a layout reads as
  // one chain: Message().i32(3).chars("tag") holds 4 + 3 = 7 bytes.
  Message& i32(std::int32_t value) { return raw(&value, 4); }
  Message& i64(std::int64_t value) { return raw(&value, 8); }
  Message& f64(double value) { return raw(&value, 8); }
  // Neither a count nor a terminator is added. A case spells out both, which lets it give a count
  // that does not match its text.
  Message& chars(std::string const& text) { return raw(text.data(), text.size()); }
  Message& raw(void const* data, std::size_t length) {
    auto const* p = static_cast<unsigned char const*>(data);
    bytes.insert(bytes.end(), p, p + length);
    return *this;
  }
};

// The expected bytes come from RTIfedTime's own encoding, so the cases do not depend on how the
// library lays out a time.
std::string encodedTime(double value) {
  RTIfedTime time(value);
  std::string bytes(static_cast<std::size_t>(time.encodedLength()), '\0');
  time.encode(bytes.data());
  return bytes;
}

// ---- writers ----

struct WriteCase {
  char const* name;
  std::function<void(JniMessageEncoder&)> write;
  Message expected;
  // The size of the buffer the encoder gets. It must exceed the expected length by at least one,
  // because the test also looks at the byte that follows the layout.
  long capacity = 256;
};

// The first value starts with a zero byte and the second is empty, so code that took the values
// for C strings would give wrong lengths: 0 in place of 2 for handle 11.
std::unique_ptr<RTI::AttributeHandleValuePairSet> twoValues() {
  std::unique_ptr<RTI::AttributeHandleValuePairSet> set(RTI::AttributeSetFactory::create(2));
  set->add(11, "\x00\xff", 2);
  set->add(12, "", 0);
  return set;
}

std::vector<WriteCase> writeCases() {
  // The sets are shared because the lambdas run after this function has returned and std::function
  // needs callables that can be copied, which a captured unique_ptr would prevent.
  auto const values = std::shared_ptr<RTI::AttributeHandleValuePairSet>(twoValues());
  std::shared_ptr<RTI::AttributeHandleSet> const handles(RTI::AttributeHandleSetFactory::create(3));
  handles->add(4);
  handles->add(9);
  // The address is never followed, only its bits are written. Its eight bytes all differ, so a
  // lost half or a changed order would show. It takes a 64-bit uintptr_t.
  auto const region = reinterpret_cast<RTI::Region const*>(std::uintptr_t{0x1122334455667788});
  // Counts and handles take four bytes, regions eight. A block without an address still writes its
  // count, as in BlockWithoutBytes, where 3 stands alone. In the last case the capacity is 8: the
  // first int ends at 4, the second would end at 8 and is dropped whole, so 4 bytes count as
  // written.
  return {
      {"NullString", [](JniMessageEncoder& e) { e.writeString(nullptr); }, Message().i32(0)},
      {"EmptyString", [](JniMessageEncoder& e) { e.writeString(""); }, Message().i32(0)},
      {"StringWithoutTerminator", [](JniMessageEncoder& e) { e.writeTag("tag"); }, Message().i32(3).chars("tag")},
      {"EmptyBlock", [](JniMessageEncoder& e) { e.writeBuf(0, "x"); }, Message().i32(0)},
      {"BlockWithoutBytes", [](JniMessageEncoder& e) { e.writeBuf(3, nullptr); }, Message().i32(3)},
      {"NoBytesForNoLength", [](JniMessageEncoder& e) { e.write(0, "x"), e.write(-1, "x"); }, Message()},
      {"RetractionHandle",
       [](JniMessageEncoder& e) {
         RTI::EventRetractionHandle_s h;
         h.theSerialNumber = 7;
         h.sendingFederate = 3;
         e.writeEventRetractionHandle(h);
       },
       Message().i32(7).i32(3)},
      {"HandleSetInItsOrder", [handles](JniMessageEncoder& e) { e.writeAttributeHandleSet(*handles); },
       Message().i32(2).i32(4).i32(9)},
      {"PairSet", [values](JniMessageEncoder& e) { e.writeAttributeHandleValuePairSet(*values); },
       Message()
           .i32(static_cast<int>(values->getTransportType(0)))
           .i32(static_cast<int>(values->getOrderType(0)))
           .i64(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(values->getRegion(0))))
           .i32(0)
           .i32(2)
           .i32(11)
           .i32(2)
           .raw("\x00\xff", 2)
           .i32(12)
           .i32(0)},
      // An empty set of the LRC's still carries its own transport and order.
      {"EmptyPairSetWithItsOwnTypes",
       [](JniMessageEncoder& e) {
         // Transport 2 and order 1 differ from each other, so that writing them in the wrong order
         // would fail the case.
         DtAhvps13 empty(2, 0);
         empty.setTransportType(2);
         empty.setOrderType(1);
         e.writeAttributeHandleValuePairSet(empty);
       },
       Message().i32(2).i32(1).i64(0).i32(0).i32(0)},
      {"RegionAndFlag", [region](JniMessageEncoder& e) { e.writeRegion(region, false); },
       Message().i64(0x1122334455667788).i32(0)},
      {"TimeAsDouble", [](JniMessageEncoder& e) { e.writeTimeDouble(RTIfedTime(2.5)); }, Message().f64(2.5)},
      {"TimeEncoded", [](JniMessageEncoder& e) { e.writeTime(RTIfedTime(2.5)); },
       Message().i32(static_cast<int>(encodedTime(2.5).size())).chars(encodedTime(2.5))},
      // The length goes; the time's bytes would reach the last byte and are dropped.
      {"TimeThatDoesNotFit", [](JniMessageEncoder& e) { e.writeTime(RTIfedTime(2.5)); },
       Message().i32(static_cast<int>(encodedTime(2.5).size())), 4 + 8},
      {"IntReachingTheLastByteDropped", [](JniMessageEncoder& e) { e.writeInt(1), e.writeInt(2); }, Message().i32(1),
       8},
  };
}

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes. It has to stay in the namespace of WriteCase.
void PrintTo(WriteCase const& c, std::ostream* out) { *out << c.name; }

class Writers : public testing::TestWithParam<WriteCase> {};

TEST_P(Writers, WriteTheLayout) {
  WriteCase const& c = GetParam();
  // The fill byte makes a stray write visible: a byte the encoder did not touch still holds 0x5a.
  std::vector<char> buffer(static_cast<std::size_t>(c.capacity), '\x5a');
  JniMessageEncoder encoder(buffer.data(), c.capacity);
  c.write(encoder);
  // The length is asserted first, because the comparison of the bytes means little once the count
  // is wrong.
  ASSERT_EQ(encoder.written(), static_cast<long>(c.expected.bytes.size()));
  EXPECT_EQ(c.expected.bytes, Bytes(buffer.begin(), buffer.begin() + static_cast<long>(c.expected.bytes.size())));
  // For a dropped write this also shows that no part of it went out: in the case with capacity 8
  // it looks at index 4, where the second int would have begun.
  EXPECT_EQ('\x5a', buffer[c.expected.bytes.size()]) << "a byte written beyond the layout";
}

// The case's name becomes part of the test's name, so it may hold only letters and digits and must
// be unique within its table.
INSTANTIATE_TEST_SUITE_P(Cases, Writers, testing::ValuesIn(writeCases()),
                         [](testing::TestParamInfo<WriteCase> const& info) { return std::string(info.param.name); });

// ---- readers ----

struct ReadCase {
  char const* name;
  Message message;
  // Runs against a factory placed at the start of the message and makes its own expectations,
  // including what the reader leaves unread.
  std::function<void(JniMessageFactory&)> check;
};

// Turns a read into a check that it throws E. The type is named at each use, since it cannot be
// deduced. An exception of another type, unless derived from E, fails the case, so the cases also
// fix which error the caller sees.
template <class E>
std::function<void(JniMessageFactory&)> refuses(std::function<void(JniMessageFactory&)> read) {
  // The read is captured by value because the check is kept in the table and runs long after this
  // call.
  return [read](JniMessageFactory& in) { EXPECT_THROW(read(in), E); };
}

std::vector<ReadCase> readCases() {
  // Handles 0 to 319: the fullest set that is accepted, with the largest handle in it.
  Message handles320;
  handles320.i32(320);
  for (int i = 0; i < 320; ++i) handles320.i32(i);
  // Handles 1 to 321, so 320 is among them. The case expects ValueCountExceeded and not the
  // JrtiBadArgument that handle 320 brings in a short set, which shows that the count is judged
  // before the handles.
  Message handles321;
  handles321.i32(321);
  for (int i = 0; i < 321; ++i) handles321.i32(i + 1);
  return {
      {"CStringInPlace", Message().i32(4).chars(std::string("abc\0", 4)),
       [](JniMessageFactory& in) { EXPECT_STREQ("abc", in.readCString("name")); }},
      {"CStringWithoutTerminator", Message().i32(3).chars("abc"),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readCString("name"); })},
      // Its fifth byte would be the buffer's last.
      {"CStringReachingTheLastByte", Message().i32(6).chars(std::string("abcd\0", 5)),
       [](JniMessageFactory& in) {
         // The start value shows whether the reader touched the length. The count takes 4 bytes,
         // the text 5 and the test's extra byte 1, together 10; a text of 6 would end at 10, the
         // very end of the buffer, so it is refused and the length stays -1.
         int length = -1;
         EXPECT_EQ(nullptr, in.readString(&length));
         EXPECT_EQ(-1, length);
       }},
      {"NegativeStringCount", Message().i32(-1), [](JniMessageFactory& in) { EXPECT_EQ(nullptr, in.readString(nullptr)); }},
      {"RetractionHandle", Message().i32(7).i32(3),
       [](JniMessageFactory& in) {
         // The serial number comes first and the federate second, the same order as in the
         // writer's case.
         RTI::EventRetractionHandle_s const h = in.readEventRetractionHandle();
         EXPECT_EQ(7u, h.theSerialNumber);
         EXPECT_EQ(3u, h.sendingFederate);
       }},
      {"EncodedTime", Message().i32(8).chars(encodedTime(4.25)),
       [](JniMessageFactory& in) { EXPECT_EQ(4.25, RTIfedTime(*in.readFedTime()).getTime()); }},
      {"EncodedTimeTooShort", Message().i32(3).chars("abc"),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readFedTime(); })},
      {"EncodedTimeBeyondTheBuffer", Message().i32(1000),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readFedTime(); })},
      {"DoubleTime", Message().f64(-0.5),
       [](JniMessageFactory& in) { EXPECT_EQ(-0.5, RTIfedTime(*in.readFedTimeDouble()).getTime()); }},
      {"DoubleTimeMissing", Message(), refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readFedTimeDouble(); })},
      {"HandleSetOf320", handles320, [](JniMessageFactory& in) { EXPECT_EQ(320u, in.readAttributeHandleSet()->size()); }},
      // A handle the LRC's set cannot hold is refused, never dropped.
      {"HandleSetWithHandle320", Message().i32(2).i32(7).i32(320),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readAttributeHandleSet(); })},
      {"HandleSetWithHandle319", Message().i32(1).i32(319),
       [](JniMessageFactory& in) { EXPECT_EQ(1u, in.readAttributeHandleSet()->isMember(319)); }},
      {"HandleSetOf321", handles321,
       refuses<RTI::ValueCountExceeded>([](JniMessageFactory& in) { in.readAttributeHandleSet(); })},
      // A negative count reaches the set factory as a size above the 320 it makes.
      {"NegativeHandleSet", Message().i32(-1),
       refuses<RTI::ValueCountExceeded>([](JniMessageFactory& in) { in.readAttributeHandleSet(); })},
      // A negative count asks the factory for no element, and nothing more is read.
      {"NegativeFederateSet", Message().i32(-2).i32(5),
       [](JniMessageFactory& in) {
         EXPECT_EQ(0u, in.readFederateHandleSet()->size());
         // The 5 lies directly behind the count, so reading it here proves that the negative count
         // consumed no handle.
         EXPECT_EQ(5, in.readInt());
       }},
      {"NegativeAttributePairSet", Message().i32(-3).i32(5),
       [](JniMessageFactory& in) {
         EXPECT_EQ(0u, in.readAttributeHandlePairSet()->size());
         EXPECT_EQ(5, in.readInt());
       }},
      {"NegativeRefilledPairSet", Message().i32(-3).i32(5),
       [](JniMessageFactory& in) {
         // The holder is a temporary and is gone at the end of this statement, so the kept set is
         // free again before the next read.
         EXPECT_EQ(0u, (*in.refillParameterHandlePairSet()).size());
         EXPECT_EQ(5, in.readInt());
       }},
      {"FederateSetBeyondTheBuffer", Message().i32(1 << 30),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readFederateHandleSet(); })},
      {"FederateSet", Message().i32(2).i32(5).i32(6),
       [](JniMessageFactory& in) {
         auto set = in.readFederateHandleSet();
         EXPECT_TRUE(set->isMember(5) && set->isMember(6) && set->size() == 2);
       }},
      {"NegativeHandleArray", Message().i32(-1),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readAttributeHandleArray(nullptr); })},
      {"NegativeRegionArray", Message().i32(-1),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readRegions(nullptr); })},
      {"NoRegions", Message().i32(0),
       [](JniMessageFactory& in) {
         // Starting at -1 tells a count that was set to 0 from one left alone. No regions still
         // give an array that is not null, as callers may pass it on with its count of 0.
         int count = -1;
         EXPECT_NE(nullptr, in.readRegions(&count));
         EXPECT_EQ(0, count);
       }},
      {"Regions", Message().i32(2).i64(0x10).i64(0),
       [](JniMessageFactory& in) {
         int count = 0;
         auto regions = in.readRegions(&count);
         // Asserted, because the next lines index the array and may do so only when both elements
         // are there.
         ASSERT_EQ(2, count);
         // The address is only compared, never followed; an address of 0 in the message becomes a
         // null region.
         EXPECT_EQ(reinterpret_cast<RTI::Region*>(std::uintptr_t{0x10}), regions[0]);
         EXPECT_EQ(nullptr, regions[1]);
       }},
      {"PairSetCopiesTheValues", Message().i32(2).i32(11).i32(2).raw("\x00\xff", 2).i32(12).i32(0),
       [](JniMessageFactory& in) {
         auto set = in.readAttributeHandlePairSet();
         ASSERT_EQ(2u, set->size());
         RTI::ULong length = 0;
         char const* value = set->getValuePointer(0, length);
         // Compared with an explicit length on both sides, since the value begins with a zero byte
         // and a C string comparison would see two empty texts.
         EXPECT_EQ(std::string("\x00\xff", 2), std::string(value, length));
         EXPECT_EQ(0u, set->getValueLength(1));
       }},
      {"NegativeParameterPairSet", Message().i32(-3).i32(5),
       [](JniMessageFactory& in) {
         EXPECT_EQ(0u, in.readParameterHandlePairSet()->size());
         EXPECT_EQ(5, in.readInt());
       }},
      {"PairValueBeyondTheBuffer", Message().i32(1).i32(11).i32(1000),
       refuses<JrtiBadArgument>([](JniMessageFactory& in) { in.readParameterHandlePairSet(); })},
      {"IntMissingReadsZero", Message().i32(9), [](JniMessageFactory& in) {
         // After the 9 just the test's one extra byte is left, too few for an int, and the reader
         // answers 0 without an exception. A caller therefore cannot tell a missing int from a
         // zero.
         EXPECT_EQ(9, in.readInt());
         EXPECT_EQ(0, in.readInt());
       }},
  };
}

void PrintTo(ReadCase const& c, std::ostream* out) { *out << c.name; }

class Readers : public testing::TestWithParam<ReadCase> {};

TEST_P(Readers, ReadOrRefuse) {
  ReadCase const& c = GetParam();
  // The message and one byte more: the last byte of a buffer is never used.
  std::vector<char> buffer(c.message.bytes.begin(), c.message.bytes.end());
  // Without this byte the last field of each message would touch the end of the buffer and be
  // refused. It also gives the empty message of DoubleTimeMissing a buffer with an address.
  buffer.push_back('\0');
  JniMessageFactory factory(0, buffer.data(), static_cast<long>(buffer.size()));
  c.check(factory);
}

INSTANTIATE_TEST_SUITE_P(Cases, Readers, testing::ValuesIn(readCases()),
                         [](testing::TestParamInfo<ReadCase> const& info) { return std::string(info.param.name); });

// What a native writes is read back the same by the reader of the other side.
TEST(RoundTrip, TimesAndRetractionHandlesReadBackAsWritten) {
  std::vector<char> buffer(64);
  JniMessageFactory factory(0, buffer.data(), static_cast<long>(buffer.size()));
  // The encoder belongs to the factory and writes into the same buffer that the factory reads, so
  // the test needs no copy between the two sides.
  JniMessageEncoder* out = factory.getEncoder();
  out->writeTime(RTIfedTime(8.75));
  RTI::EventRetractionHandle_s h;
  h.theSerialNumber = 42;
  h.sendingFederate = 9;
  out->writeEventRetractionHandle(h);
  // Reading has to begin at the first byte again. The fields are then taken in the order they were
  // written, the time before the handle, as nothing in the bytes says which is which.
  factory.rewind();
  EXPECT_EQ(8.75, RTIfedTime(*factory.readFedTime()).getTime());
  RTI::EventRetractionHandle_s const back = factory.readEventRetractionHandle();
  EXPECT_EQ(42u, back.theSerialNumber);
  EXPECT_EQ(9u, back.sendingFederate);
}

// The values of a thread's updates and interactions, refilled into the set its factory keeps.
class RefilledSets : public testing::Test {
 protected:
  // The factory rewound over a message of the given pairs; true when the message fits.
  void load(std::vector<std::pair<int, std::string>> const& pairs) {
    // An empty list still makes a message of four bytes, its count of 0.
    Message m;
    m.i32(static_cast<std::int32_t>(pairs.size()));
    for (auto const& pair : pairs) m.i32(pair.first).i32(static_cast<std::int32_t>(pair.second.size())).chars(pair.second);
    // Strictly less, as the buffer's last byte is never used. A failed assertion leaves only this
    // function and the test runs on with the old bytes, so messages have to stay below 1024 bytes.
    ASSERT_LT(m.bytes.size(), myBuffer.size());
    std::memcpy(myBuffer.data(), m.bytes.data(), m.bytes.size());
    myFactory.rewind();
  }
  // Copies handles and values out in index order, so a comparison checks the order too and the
  // result stays valid when the set is refilled.
  template <class Set>
  static std::vector<std::pair<int, std::string>> pairsOf(Set const& set) {
    std::vector<std::pair<int, std::string>> pairs;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
      RTI::ULong length = 0;
      char const* value = set.getValuePointer(i, length);
      pairs.emplace_back(static_cast<int>(set.getHandle(i)), std::string(value, length));
    }
    return pairs;
  }

  // Declared before the factory, whose initializer takes this buffer's address and size. The
  // vector must not be resized afterwards, or the factory would hold a stale address.
  std::vector<char> myBuffer = std::vector<char>(1024);
  JniMessageFactory myFactory{0, myBuffer.data(), static_cast<long>(myBuffer.size())};
};

// Each read holds its own message's values only, also when a larger message makes the kept set grow.
TEST_F(RefilledSets, EachReadHoldsItsOwnValuesOnly) {
  // The sizes go 1, 10, 2, 0: the set first has to grow and then holds fewer values than before,
  // so anything left over from the ten would show up in the last two reads.
  std::vector<std::vector<std::pair<int, std::string>>> const messages = {
      {{3, "abc"}},
      {{1, "a"}, {2, ""}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}, {9, "i"}, {10, "j"}},
      {{4, std::string("\x00\x01", 2)}, {5, "x"}},
      {},
  };
  for (auto const& message : messages) {
    load(message);
    auto const attributes = myFactory.refillAttributeHandlePairSet();
    EXPECT_EQ(message, pairsOf(*attributes));
    // Loaded again because the first read has moved past the message. The attributes are still
    // held here, which does not matter to the parameters.
    load(message);
    auto const parameters = myFactory.refillParameterHandlePairSet();
    EXPECT_EQ(message, pairsOf(*parameters));
  }
}

// A read while the kept set is held (a service called again on the same thread) gets a set of its own and
// leaves the first holder's values alone.
TEST_F(RefilledSets, ASecondHolderGetsItsOwnSet) {
  load({{1, "outer"}});
  auto const outer = myFactory.refillAttributeHandlePairSet();
  // This overwrites the buffer the outer values were read from, so they survive only as copies in
  // their set.
  load({{2, "inner"}, {3, "more"}});
  {
    auto const inner = myFactory.refillAttributeHandlePairSet();
    EXPECT_NE(&*outer, &*inner);
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{2, "inner"}, {3, "more"}}), pairsOf(*inner));
  }
  // Checked after the inner holder has gone, so that giving back the second set is shown not to
  // disturb the first.
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{1, "outer"}}), pairsOf(*outer));
}

// A refused message gives the kept set back emptied: the next read refills that same set (still alive, so no
// new set could be at its address) with its own values only.
TEST_F(RefilledSets, ARefusedReadGivesTheKeptSetBackEmpty) {
  load({{9, "before"}});
  // The holder ends with this statement and gives the set back. The pointer is kept for its
  // address alone, to recognise the set later.
  RTI::AttributeHandleValuePairSet const* keptAttributes = &*myFactory.refillAttributeHandlePairSet();
  load({{9, "before"}});
  RTI::ParameterHandleValuePairSet const* keptParameters = &*myFactory.refillParameterHandlePairSet();
  Message bad;
  // The first pair, handle 7 with "v", is in order; the second claims 5000 bytes in a buffer of
  // 1024. The read thus fails with one pair already taken, and that pair must not stay in the kept
  // set.
  bad.i32(2).i32(7).i32(1).chars("v").i32(8).i32(5000);
  std::memcpy(myBuffer.data(), bad.bytes.data(), bad.bytes.size());
  myFactory.rewind();
  EXPECT_THROW(myFactory.refillAttributeHandlePairSet(), JrtiBadArgument);
  // The failed read has moved the position but not changed the bytes, so the same message serves
  // for the parameters.
  myFactory.rewind();
  EXPECT_THROW(myFactory.refillParameterHandlePairSet(), JrtiBadArgument);
  load({{10, "after"}});
  auto const attributes = myFactory.refillAttributeHandlePairSet();
  // The same address shows that the refused read did not lose the kept set. The pairs then show
  // that neither 9 of the first message nor 7 of the refused one is left.
  EXPECT_EQ(keptAttributes, &*attributes);
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{10, "after"}}), pairsOf(*attributes));
  load({{10, "after"}});
  auto const parameters = myFactory.refillParameterHandlePairSet();
  EXPECT_EQ(keptParameters, &*parameters);
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{10, "after"}}), pairsOf(*parameters));
}

// A buffer without an address reads nothing and writes nothing.
TEST(NoBuffer, ReadsZeroAndDropsWrites) {
  // A null address and a capacity of -1 are what JNI reports for a buffer that is not a direct
  // one.
  JniMessageFactory factory(0, nullptr, -1);
  EXPECT_EQ(0, factory.readInt());
  EXPECT_EQ(nullptr, factory.readString(nullptr));
  JniMessageEncoder* out = factory.getEncoder();
  out->writeInt(5);
  out->writeString("text");
  // Dropped writes are not counted, so the Java side is not told of bytes that do not exist.
  EXPECT_EQ(0, out->written());
}

}  // namespace

namespace {

// The regions that go with an int array's elements: whether or not the two lengths agree, the int array's
// length is the one given.
TEST(ArrayLengths, TheIntArrayLengthIsGivenWhetherOrNotTheRegionsAgree) {
  RTI::Region* regions[3] = {};
  EXPECT_EQ(jrtiRegionArrayContents(3, regions).length(), 3);
  // Made without an environment or an array, it has length 0. The last two lines pair it with 0
  // regions and with 3, and the result is 0 both times: the regions' count never replaces the int
  // array's.
  jrtiIntArrayContents const none(nullptr, nullptr);
  EXPECT_EQ(none.length(nullptr), 0);
  EXPECT_EQ(jrti_implicit_array_length(nullptr, none, jrtiRegionArrayContents(0, regions)), 0);
  EXPECT_EQ(jrti_implicit_array_length(nullptr, none, jrtiRegionArrayContents(3, regions)), 0);
}

}  // namespace
