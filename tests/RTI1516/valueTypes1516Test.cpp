// The 1516-2000 API value types of liblrc2000: handles, retraction handles, variable-length data, exceptions and
// the order and transportation conversions to the engine's values.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "handleHelper.h"

namespace {

// Copies the bytes out so that they can be compared with a vector literal. Empty data gives an
// empty vector, even where data() is null, since the range from p to p + 0 is then empty.
std::vector<unsigned char> bytesOf(rti1516::VariableLengthData const& data) {
  auto const* p = static_cast<unsigned char const*>(data.data());
  return std::vector<unsigned char>(p, p + data.size());
}

// One row per handle kind: make from a number, encode, decode, print, all through the kind's own class.
struct HandleKind {
  // Serves both as the trace label and as part of the text ShortBufferIsRefusedWithCouldNotEncode
  // expects, so it must be spelled exactly like the class.
  char const* name;
  std::function<std::vector<unsigned char>(unsigned long)> encode;
  // True only if the decoded handle is valid and also gives back the same number.
  std::function<bool(unsigned long, rti1516::VariableLengthData const&)> decodesTo;
  std::function<bool(rti1516::VariableLengthData const&)> decodesInvalid;
  std::function<std::wstring(unsigned long)> print;
  std::function<void(unsigned long, unsigned long)> encodeInto;  // number, buffer size
};

// H is the handle class; make and impl are function pointers, captured by value so that the row
// stays usable after this function returns.
template <typename H, typename Make, typename Impl>
HandleKind kind(char const* name, Make make, Impl impl) {
  return {name,
          [make](unsigned long n) { return bytesOf(make(n).encode()); },
          [impl](unsigned long n, rti1516::VariableLengthData const& d) { return impl(H(d)) == n && H(d).isValid(); },
          [](rti1516::VariableLengthData const& d) { return !H(d).isValid(); },
          [make](unsigned long n) {
            std::wostringstream out;
            out << make(n);
            return out.str();
          },
          [make](unsigned long n, unsigned long size) {
            // One byte more than the size passed on: for size 3 the vector holds 4 bytes, so a
            // four-byte write that ignored the limit would stay inside it and show up as a failed
            // expectation, not as memory corruption.
            std::vector<unsigned char> buffer(size + 1);
            make(n).encode(buffer.data(), size);
          }};
}

// FederateHandle, for example, yields the text "FederateHandle" and the functions
// makeFederateHandle and makeFederateHandleImpl. The cast names one signature, so an overloaded
// make function still resolves; the Impl function is passed without a cast and therefore must not
// be overloaded.
#define QOR_TEST_HANDLE_KIND(H) \
  kind<rti1516::H>(#H, static_cast<rti1516::H (*)(unsigned long)>(rti1516::make##H), rti1516::make##H##Impl)

// The tests that loop over this table cover a further handle kind as soon as it has a row here.
std::vector<HandleKind> allKinds() {
  return {QOR_TEST_HANDLE_KIND(FederateHandle),         QOR_TEST_HANDLE_KIND(ObjectClassHandle),
          QOR_TEST_HANDLE_KIND(InteractionClassHandle), QOR_TEST_HANDLE_KIND(ObjectInstanceHandle),
          QOR_TEST_HANDLE_KIND(AttributeHandle),        QOR_TEST_HANDLE_KIND(ParameterHandle),
          QOR_TEST_HANDLE_KIND(DimensionHandle),        QOR_TEST_HANDLE_KIND(RegionHandle)};
}

TEST(Handle1516, EveryKindEncodesItsLow32BitsAndDecodesBack) {
  // Federation execution 3, local number 7: the federate handle keeps both halves (the 1516-2010 form keeps 16).
  unsigned long const number = (3ul << 16) | 7ul;
  for (HandleKind const& k : allKinds()) {
    SCOPED_TRACE(k.name);
    std::vector<unsigned char> const bytes = k.encode(number);
    // 3 * 65536 + 7 is 0x00030007, encoded with the most significant byte first; printing gives
    // the same number in decimal, 196615.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x00, 0x03, 0x00, 0x07}));
    rti1516::VariableLengthData data(bytes.data(), bytes.size());
    EXPECT_TRUE(k.decodesTo(number, data));
    EXPECT_EQ(k.print(number), L"196615");
  }
}

TEST(Handle1516, WrongSizedDataDecodesAsInvalidHandle) {
  // The first four bytes alone would read as handle 1, so sizes 5 and 8 catch a decoder that takes
  // the leading bytes and ignores the rest.
  unsigned char const bytes[8] = {0, 0, 0, 1, 0, 0, 0, 2};
  for (HandleKind const& k : allKinds()) {
    SCOPED_TRACE(k.name);
    for (unsigned long size : {0ul, 3ul, 5ul, 8ul})
      EXPECT_TRUE(k.decodesInvalid(rti1516::VariableLengthData(bytes, size))) << size;
    EXPECT_TRUE(k.decodesInvalid(rti1516::VariableLengthData()));
  }
}

TEST(Handle1516, ShortBufferIsRefusedWithCouldNotEncode) {
  for (HandleKind const& k : allKinds()) {
    SCOPED_TRACE(k.name);
    // Four bytes is exactly enough, which puts the limit between this call and the next one.
    EXPECT_NO_THROW(k.encodeInto(5, 4));
    try {
      k.encodeInto(5, 3);
      ADD_FAILURE() << "a 3-byte buffer was accepted";
    } catch (rti1516::CouldNotEncode const& e) {
      // The name is widened character by character, which works because class names are plain
      // ASCII. For the first row the whole text is "CouldNotEncode  FederateHandle buffer too
      // small".
      EXPECT_EQ(e.what(),
                L"CouldNotEncode  " + std::wstring(k.name, k.name + std::strlen(k.name)) + L" buffer too small");
    }
  }
}

TEST(Handle1516, DefaultHandleIsInvalidAndOrderFollowsTheNumber) {
  rti1516::ObjectInstanceHandle none;
  EXPECT_FALSE(none.isValid());
  rti1516::ObjectInstanceHandle a = rti1516::makeObjectInstanceHandle(4);
  rti1516::ObjectInstanceHandle b = rti1516::makeObjectInstanceHandle(9);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a != b);
  rti1516::ObjectInstanceHandle c(a);
  EXPECT_TRUE(c == a);
  // The invalid handle travels as all ones and stays invalid on the way back.
  rti1516::VariableLengthData encoded = none.encode();
  // The length is right here, so validity depends on the value as well as on the size.
  EXPECT_EQ(bytesOf(encoded), (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(rti1516::ObjectInstanceHandle(encoded).isValid());
}

TEST(RetractionHandle1516, RecordValuesCompareOrderAndPrint) {
  rti1516::MessageRetractionHandle none;
  EXPECT_FALSE(none.isValid());
  // Unlike the handles above, an invalid retraction handle encodes as zeros, not as all ones.
  EXPECT_EQ(bytesOf(none.encode()), std::vector<unsigned char>(8, 0));
  EXPECT_EQ(none.encodedLength(), 8ul);

  rti1516::MessageRetractionHandle const a = rti1516::makeMessageRetractionHandle(5ul, 300ul);  // federate, serial
  rti1516::MessageRetractionHandle copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(a.toString(), L"5 300");
  // Ordered by federate first, then serial.
  EXPECT_TRUE(rti1516::makeMessageRetractionHandle(4ul, 900ul) < a);
  // With the federate equal, the serial decides: 299 comes before 300.
  EXPECT_TRUE(rti1516::makeMessageRetractionHandle(5ul, 299ul) < a);
  EXPECT_FALSE(a < a);
  // Self-assignment must leave the value intact.
  copy = copy;
  EXPECT_TRUE(copy == a);
  rti1516::MessageRetractionHandle assigned;
  assigned = a;
  EXPECT_TRUE(assigned == a);

  DtMessageRetractionHandle_s const record = rti1516::makeMessageRetractionHandleImpl(a);
  EXPECT_EQ(record.federateHandle, 5ul);
  EXPECT_EQ(record.serialNumber, 300ul);
}

TEST(RetractionHandle1516, EncodesSerialThenFederateAndRefusesShortBuffers) {
  rti1516::MessageRetractionHandle const a = rti1516::makeMessageRetractionHandle(0x00010002ul, 0x0A0B0C0Dul);
  // The serial leads in the encoding, although the make function and toString put the federate
  // first. Both numbers use their upper 16 bits, so a half that was cut off would show.
  EXPECT_EQ(bytesOf(a.encode()), (std::vector<unsigned char>{0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x01, 0x00, 0x02}));
  unsigned char buffer[8];
  // The fill value makes a partial write by the refused call below visible.
  std::memset(buffer, 0xEE, sizeof buffer);
  // A short buffer is reported by a returned length of 0, where the other handle kinds throw
  // CouldNotEncode.
  EXPECT_EQ(a.encode(buffer, 7), 0ul);
  EXPECT_EQ(buffer[0], 0xEE);  // nothing written
  EXPECT_EQ(a.encode(buffer, 8), 8ul);
  rti1516::MessageRetractionHandle const back(rti1516::VariableLengthData(buffer, 8));
  EXPECT_TRUE(back == a);
}

// A retraction handle decoded from anything but its eight bytes is the invalid handle: shorter data is never read
// past its end, longer data is not taken for a handle.
TEST(RetractionHandle1516, WrongSizedDataDecodesAsInvalid) {
  // The first eight bytes are serial 9 and federate 3; the ninth only serves the oversized case.
  unsigned char const bytes[9] = {0, 0, 0, 9, 0, 0, 0, 3, 1};
  for (unsigned long size : {0ul, 1ul, 4ul, 7ul, 9ul}) {
    rti1516::MessageRetractionHandle const h(rti1516::VariableLengthData(bytes, size));
    EXPECT_FALSE(h.isValid()) << size;
    // Nothing is decoded in part: four bytes hold the complete serial 9, yet the handle still
    // prints as zeros.
    EXPECT_EQ(h.toString(), L"0 0") << size;
  }
  // The same bytes at the exact length are accepted, so the refusals above come from the size
  // alone.
  EXPECT_TRUE(rti1516::MessageRetractionHandle(rti1516::VariableLengthData(bytes, 8)).isValid());
}

TEST(VariableLengthData1516, CopiesBorrowsAndTakesOver) {
  rti1516::VariableLengthData empty;
  rti1516::VariableLengthData copyOfEmpty(empty);
  EXPECT_EQ(copyOfEmpty.size(), 0ul);
  EXPECT_EQ(copyOfEmpty.data(), nullptr);

  char text[] = "abc";
  rti1516::VariableLengthData owned(text, 3);
  EXPECT_NE(owned.data(), static_cast<void const*>(text));
  // Changing the source proves that the constructor copied it. The array stays "xbc" from here on,
  // which the self-assignment steps below rely on.
  text[0] = 'x';
  EXPECT_EQ(std::memcmp(owned.data(), "abc", 3), 0);

  rti1516::VariableLengthData borrowed;
  // The record keeps the caller's pointer, so text has to outlive it; being declared earlier, text
  // does.
  borrowed.setDataPointer(text, 3);
  EXPECT_EQ(borrowed.data(), static_cast<void const*>(text));

  // Allocated with new[] and handed over: the test must not delete it afterwards.
  char* handed = new char[2]{'h', 'i'};
  rti1516::VariableLengthData taken;
  taken.takeDataPointer(handed, 2);
  EXPECT_EQ(taken.data(), static_cast<void const*>(handed));  // released by the record (leak checker watches)

  owned.setData(nullptr, 0);
  EXPECT_EQ(owned.size(), 0ul);
  EXPECT_EQ(owned.data(), nullptr);

  rti1516::VariableLengthData self(text, 3);
  self = self;
  EXPECT_EQ(self.size(), 3ul);
  // The source is the record's own storage, so releasing the old bytes before copying them would
  // read freed memory.
  self.setData(self.data(), self.size());  // from its own bytes
  EXPECT_EQ(std::memcmp(self.data(), "xbc", 3), 0);
  self = empty;
  EXPECT_EQ(self.data(), nullptr);
}

TEST(Exception1516, TextIsClassNameTwoBlanksAndMessage) {
  // Each row builds its exception inside a lambda, so classes without a common constructor call
  // fit in one table. The row with an empty message shows that the two blanks remain at the end.
  struct Case {
    std::function<std::wstring()> text;
    std::wstring expected;
  };
  std::vector<Case> const cases = {
      {[] { return rti1516::RTIinternalError(L"boom").what(); }, L"RTIinternalError  boom"},
      {[] { return rti1516::InvalidRetractionHandle(L"r").what(); }, L"InvalidRetractionHandle  r"},
      {[] { return rti1516::FederateNotExecutionMember(L"").what(); }, L"FederateNotExecutionMember  "},
      {[] { return rti1516::CouldNotCreateLogicalTimeFactory(L"t").what(); }, L"CouldNotCreateLogicalTimeFactory  t"},
      {[] { return rti1516::InTimeAdvancingState(L"x").what(); }, L"InTimeAdvancingState  x"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.text(), c.expected);
  std::wostringstream out;
  out << rti1516::NameNotFound(L"n");
  EXPECT_EQ(out.str(), L"NameNotFound  n");
  try {
    throw rti1516::SaveInProgress(L"s");
  } catch (rti1516::Exception const& e) {
    // Caught through the base class, the text still starts with the name of the class thrown.
    EXPECT_EQ(e.what(), L"SaveInProgress  s");
  }
}

// The 1516-2000 enumerations count from 0; the engine's transport numbers the other way round.
TEST(OrderAndTransport1516, ConvertToAndFromTheEngine) {
  // These values are pinned first because the table below casts plain integers to both
  // enumerations.
  EXPECT_EQ(static_cast<int>(rti1516::RECEIVE), 0);
  EXPECT_EQ(static_cast<int>(rti1516::TIMESTAMP), 1);
  EXPECT_EQ(static_cast<int>(rti1516::RELIABLE), 0);
  EXPECT_EQ(static_cast<int>(rti1516::BEST_EFFORT), 1);
  // One api number is tried as an order and as a transport: 0 is RECEIVE and stays 0, but as
  // RELIABLE it becomes 1.
  struct Case {
    int api;
    int order;
    int transport;
  };
  // Values outside 0 and 1 go to time-stamp order and best effort rather than raise.
  for (Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{7, 1, 0}}) {
    EXPECT_EQ(static_cast<int>(rti1516::makeOrderTypeImpl(static_cast<rti1516::OrderType>(c.api))), c.order) << c.api;
    EXPECT_EQ(static_cast<int>(rti1516::makeTransportTypeImpl(static_cast<rti1516::TransportationType>(c.api))),
              c.transport)
        << c.api;
  }
  EXPECT_EQ(rti1516::makeOrderType(static_cast<QORRti::DtOrderType>(0)), rti1516::RECEIVE);
  EXPECT_EQ(rti1516::makeOrderType(static_cast<QORRti::DtOrderType>(1)), rti1516::TIMESTAMP);
  // The way back swaps again, so RELIABLE goes from 0 to the engine's 1 and returns as RELIABLE.
  EXPECT_EQ(rti1516::makeTransportType(static_cast<QORRti::DtTransportType>(1)), rti1516::RELIABLE);
  EXPECT_EQ(rti1516::makeTransportType(static_cast<QORRti::DtTransportType>(0)), rti1516::BEST_EFFORT);
}

}  // namespace
