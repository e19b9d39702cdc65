/*
 * Checks the text and the distinctness of the standard exceptions, and the value rules of the RTI
 * handles: validity, order, text, hash and encoding. The eight plain handle types share one typed
 * test body, and separate tests cover what differs, such as the class name in an error or the
 * number a federate handle encodes. Retraction handles have their own tests because they encode
 * two 32-bit words instead of one. Handles are built here from encoded octets or straight from an
 * implementation pointer, so no RTI connection is needed.
 */
#include <RTI/Exception.h>
#include <RTI/Handle.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <sstream>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::bytes;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

TEST(StandardExceptions, TextIsNameTwoBlanksAndMessage) {
  EXPECT_EQ(std::wstring(L"CouldNotEncode  ObjectClassHandle buffer too small"),
            CouldNotEncode(L"ObjectClassHandle buffer too small").what());
  EXPECT_EQ(std::wstring(L"RTIinternalError  "), RTIinternalError(L"").what());
  // The message is kept exactly as given: its own leading blank follows the two separating ones,
  // which makes three, and the line break stays.
  EXPECT_EQ(std::wstring(L"InternalError   x\n "), InternalError(L" x\n ").what());
  EXPECT_EQ(std::wstring(L"FederateInternalError  m"), FederateInternalError(L"m").what());

  NameNotFound original(L"m");
  NameNotFound copy(original);
  EXPECT_EQ(original.what(), copy.what());
  // Changing a string obtained from what() must not reach the text held by the exception.
  std::wstring text = copy.what();
  text[0] = L'X';
  EXPECT_EQ(std::wstring(L"NameNotFound  m"), copy.what());

  std::wostringstream out;
  // Streaming through the base reference must still print the name of the derived class.
  Exception const& base = copy;
  out << base << L"|" << InvalidRegion(L"r");
  EXPECT_EQ(std::wstring(L"NameNotFound  m|InvalidRegion  r"), out.str());
}

TEST(StandardExceptions, EveryClassNamesItself) {
  struct {
    // Held as a string of its own, since the exceptions in the table are temporaries that are gone
    // before the loop reads it.
    std::wstring text;
    wchar_t const* expected;
  } const cases[] = {
      {AlreadyConnected(L"m").what(), L"AlreadyConnected  m"},
      {AttributeNotOwned(L"m").what(), L"AttributeNotOwned  m"},
      {CouldNotDecode(L"Data is the wrong size").what(), L"CouldNotDecode  Data is the wrong size"},
      {FederateServiceInvocationsAreBeingReportedViaMOM(L"m").what(),
       L"FederateServiceInvocationsAreBeingReportedViaMOM  m"},
      {IllegalTimeArithmetic(L"m").what(), L"IllegalTimeArithmetic  m"},
      {InTimeAdvancingState(L"m").what(), L"InTimeAdvancingState  m"},
      {InternalError(L"m").what(), L"InternalError  m"},
      {RTIinternalError(L"m").what(), L"RTIinternalError  m"},
      {NoRequestToEnableTimeConstrainedWasPending(L"m").what(), L"NoRequestToEnableTimeConstrainedWasPending  m"},
      {UnsupportedCallbackModel(L"m").what(), L"UnsupportedCallbackModel  m"},
  };
  for (auto const& c : cases) EXPECT_EQ(std::wstring(c.expected), c.text);

  // Distinct classes: one is never caught as the other.
  EXPECT_THROW(
      {
        try {
          // If InternalError derived from RTIinternalError, the inner handler would swallow it and
          // nothing would reach EXPECT_THROW.
          throw InternalError(L"x");
        } catch (RTIinternalError const&) {
        }
      },
      InternalError);
}

template <typename H>
class PlainHandles : public ::testing::Test {};
typedef ::testing::Types<FederateHandle, ObjectClassHandle, InteractionClassHandle, ObjectInstanceHandle,
                         AttributeHandle, ParameterHandle, DimensionHandle, RegionHandle>
    PlainHandleTypes;
// The test body below is built and run once for each listed type, so a rule added there must hold
// for all eight.
TYPED_TEST_SUITE(PlainHandles, PlainHandleTypes);

TYPED_TEST(PlainHandles, InvalidIsDistinctFromEveryValidHandle) {
  TypeParam invalid;
  EXPECT_FALSE(invalid.isValid());
  EXPECT_EQ(std::wstring(L"4294967295"), invalid.toString());
  // The hash is the unsigned value widened, not -1.
  EXPECT_EQ(4294967295l, invalid.hash());
  EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF}), bytes(invalid.encode()));
  // The invalid handle survives a round trip: four 0xFF octets decode to an invalid handle again.
  EXPECT_FALSE(TypeParam(invalid.encode()).isValid());

  // Zero is an ordinary valid number. The invalid value is the largest 32-bit one, so it sorts
  // after zero.
  TypeParam zero(vld({0, 0, 0, 0}));
  EXPECT_TRUE(zero.isValid());
  EXPECT_NE(invalid, zero);
  EXPECT_TRUE(zero < invalid);

  TypeParam seven(vld({0, 0, 0, 7}));
  EXPECT_EQ(std::wstring(L"7"), seven.toString());
  EXPECT_EQ(7, seven.hash());
  EXPECT_EQ(seven, TypeParam(seven));
  std::wostringstream out;
  out << seven;
  EXPECT_EQ(std::wstring(L"7"), out.str());

  // Decoding takes exactly four octets. Any other length tried here gives an invalid handle
  // instead of an exception.
  EXPECT_FALSE(TypeParam(vld({0, 0, 7})).isValid());
  EXPECT_FALSE(TypeParam(vld({0, 0, 0, 0, 7})).isValid());
  EXPECT_FALSE(TypeParam(VariableLengthData()).isValid());

  char small[3] = {1, 1, 1};
  // The size is checked before anything is written, so the buffer still holds its 1 afterwards.
  EXPECT_THROW(seven.encode(small, 3), CouldNotEncode);
  EXPECT_EQ(1, small[0]);
  char exact[4];
  EXPECT_EQ(4u, seven.encode(exact, 4));
  EXPECT_EQ(4u, seven.encodedLength());

  // The set relies on operator<, which must order the invalid handle among the valid ones without
  // treating any two as equal.
  std::set<TypeParam> set{seven, invalid, zero};
  EXPECT_EQ(3u, set.size());
}

TEST(Handles, EncodeFailureNamesTheClass) {
  char small[2];
  try {
    ObjectClassHandle(vld({0, 0, 0, 1})).encode(small, 2);
    FAIL();
  } catch (CouldNotEncode const& e) {
    EXPECT_EQ(std::wstring(L"CouldNotEncode  ObjectClassHandle buffer too small"), e.what());
  }
}

TEST(Handles, FederateHandleEncodesItsLocalNumber) {
  // The pointer value itself is the handle's number and points at nothing. 196610 is 3 * 65536 +
  // 2: the text shows it whole while the encoding carries just the 2, so a decoded copy prints
  // differently.
  FederateHandle handle(reinterpret_cast<FederateHandleImplementation*>(std::uintptr_t(196610)));
  EXPECT_EQ(std::wstring(L"196610"), handle.toString());
  EXPECT_EQ((Bytes{0, 0, 0, 2}), bytes(handle.encode()));
  EXPECT_EQ(std::wstring(L"2"), FederateHandle(handle.encode()).toString());

  // Numbers above 32 bits compare in full but print and encode their low word.
  ObjectInstanceHandle wide(reinterpret_cast<ObjectInstanceHandleImplementation*>(std::uintptr_t(4294967296ul)));
  // 4294967296 is 2^32, whose low word is 0. It prints like handle 0 without being equal to it,
  // and it sorts after the invalid handle, which is one less.
  EXPECT_TRUE(wide.isValid());
  EXPECT_EQ(std::wstring(L"0"), wide.toString());
  EXPECT_NE(wide, ObjectInstanceHandle(vld({0, 0, 0, 0})));
  EXPECT_TRUE(ObjectInstanceHandle() < wide);
}

TEST(RetractionHandles, RecordRules) {
  // A default-made handle has no record at all: it encodes to nothing, and two such handles are
  // equal.
  MessageRetractionHandle none;
  EXPECT_FALSE(none.isValid());
  EXPECT_EQ(0u, none.encodedLength());
  EXPECT_EQ(0u, none.encode().size());
  EXPECT_EQ(std::wstring(), none.toString());
  EXPECT_EQ(none, MessageRetractionHandle());

  // The cast selects the constructor that takes an implementation pointer. A null one gives a
  // record of zeros that encodes to eight octets yet is not valid.
  MessageRetractionHandle zero(static_cast<MessageRetractionHandleImplementation*>(nullptr));
  EXPECT_FALSE(zero.isValid());
  EXPECT_EQ(8u, zero.encodedLength());
  EXPECT_EQ(Bytes(8, 0), bytes(zero.encode()));
  EXPECT_EQ(std::wstring(L"0 0"), zero.toString());
  MessageRetractionHandle zeroCopy(zero);
  // Such a record equals itself but not its copy, unlike the decoded handle below, which equals
  // its copy.
  EXPECT_NE(zero, zeroCopy);
  EXPECT_EQ(zero, zero);

  // The first word is 0x11, 17, and the second 0x00010002, 65538. The text prints the second word
  // first.
  MessageRetractionHandle decoded(vld({0, 0, 0, 0x11, 0, 1, 0, 2}));
  EXPECT_TRUE(decoded.isValid());
  EXPECT_EQ(std::wstring(L"65538 17"), decoded.toString());
  EXPECT_EQ((Bytes{0, 0, 0, 0x11, 0, 1, 0, 2}), bytes(decoded.encode()));
  MessageRetractionHandle copy;
  copy = decoded;
  EXPECT_EQ(decoded, copy);
  char seven[7];
  // A short buffer is reported by returning 0, where the plain handles throw CouldNotEncode.
  EXPECT_EQ(0u, decoded.encode(seven, 7));

  // The second words are equal, so the first ones, 17 and 18, decide the order.
  MessageRetractionHandle later(vld({0, 0, 0, 0x12, 0, 1, 0, 2}));
  EXPECT_TRUE(decoded < later);
  EXPECT_FALSE(MessageRetractionHandle(vld({1, 2, 3})).isValid());
}
