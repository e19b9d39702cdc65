/*
 * Pins down how the small RTI helpers treat single values: handle and enum conversions in both
 * directions, the federate handle set, plain records, the ambassador wrapper, the time factory
 * wrapper and text widening. The tests share no fixture; each builds its own objects. Conversions
 * are mostly checked by a round trip from number to handle and back, and the ambassador wrapper by
 * what reaches the object behind it. Literals such as 4294967296ul need an unsigned long of 64
 * bits.
 */
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "DtFedAmbWrapper.h"
#include "DtToWString.h"
#include "fedHandleSet.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"
#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::vld;

// The number 4294967295, 32 bits all set, stands for the invalid handle in both directions: it
// makes an invalid handle, and a default-constructed handle gives it back. The neighbouring
// 4294967296 and the 64-bit ~0ul must survive the round trip, so a conversion may not cut numbers
// to 32 bits.
TEST(HandleConversions, NumbersPassUnchanged) {
  EXPECT_FALSE(makeObjectClassHandle(4294967295ul).isValid());
  EXPECT_EQ(4294967295ul, makeObjectClassHandleImpl(ObjectClassHandle()));
  for (unsigned long n : {0ul, 7ul, 4294967296ul, ~0ul}) {
    EXPECT_EQ(n, makeObjectClassHandleImpl(makeObjectClassHandle(n)));
    EXPECT_EQ(n, makeFederateHandleImpl(makeFederateHandle(n)));
    EXPECT_EQ(n, makeRegionHandleImpl(makeRegionHandle(n)));
  }
  // Encoded bytes are read with the most significant first, so {0, 0, 0, 7} is 7.
  EXPECT_EQ(7ul, makeAttributeHandleImpl(makeAttributeHandle(vld({0, 0, 0, 7}))));

  // Both fill functions add to their target instead of replacing it: 9 and 100 are there
  // beforehand and remain, giving three handles and then four numbers.
  std::set<DimensionHandle> handles{makeDimensionHandle(9)};
  fillDimensionHandleSet({1, 2}, handles);
  EXPECT_EQ(3u, handles.size());
  std::set<unsigned long> numbers{100};
  fillDimensionHandleSetImpl(handles, numbers);
  EXPECT_EQ((std::set<unsigned long>{1, 2, 9, 100}), numbers);
}

TEST(HandleConversions, OrderAndTransport) {
  EXPECT_EQ(QORRti::DtReceive, makeOrderTypeImpl(RECEIVE));
  // Values outside the enumerators do not fail: 0 and 3 end up as time-stamp order here and as
  // best effort below. The conversions back fall to the same side.
  for (int v : {0, 2, 3}) EXPECT_EQ(QORRti::DtTimeStamp, makeOrderTypeImpl(static_cast<OrderType>(v)));
  EXPECT_EQ(QORRti::DtReliable, makeTransportTypeImpl(RELIABLE));
  for (int v : {0, 2, 3}) EXPECT_EQ(QORRti::DtBestEffort, makeTransportTypeImpl(static_cast<TransportationType>(v)));
  EXPECT_EQ(RECEIVE, makeOrderType(QORRti::DtReceive));
  for (int v : {1, 5}) EXPECT_EQ(TIMESTAMP, makeOrderType(static_cast<QORRti::DtOrderType>(v)));
  EXPECT_EQ(RELIABLE, makeTransportType(QORRti::DtReliable));
  for (int v : {0, 2}) EXPECT_EQ(BEST_EFFORT, makeTransportType(static_cast<QORRti::DtTransportType>(v)));
}

TEST(HandleConversions, RetractionRecords) {
  // The arguments run federate, then serial number, while the record initialised below holds the
  // serial number first; swapping them still compiles. 65538 is (1 << 16) | 2, federate 2 of
  // execution 1.
  MessageRetractionHandle handle = makeMessageRetractionHandle(65538ul, 17ul);
  EXPECT_EQ(std::wstring(L"65538 17"), handle.toString());
  DtMessageRetractionHandle_s record = makeMessageRetractionHandleImpl(handle);
  EXPECT_EQ(17ul, record.serialNumber);
  EXPECT_EQ(65538ul, record.federateHandle);

  // With federate number 0 the handle is invalid, yet the serial number is carried through
  // unshortened: 0x1234567890 does not fit in 32 bits.
  DtMessageRetractionHandle_s wide{0x1234567890ul, 0};
  MessageRetractionHandle invalid = makeMessageRetractionHandle(wide);
  EXPECT_FALSE(invalid.isValid());
  EXPECT_EQ(8u, invalid.encodedLength());
  EXPECT_EQ(0x1234567890ul, makeMessageRetractionHandleImpl(invalid).serialNumber);
}

// The set takes local numbers and holds the federation's handles: number OR execution handle << 16.
TEST(FederateHandleSet, CombinesLocalNumbersWithTheExecutionHandle) {
  // Execution handle 3 turns local number 2 into (3 << 16) | 2 = 196610 and 1 into 196609. Adding
  // 2 twice leaves one element.
  DtFederateHandleSet set(3, 0);
  set.add(2);
  set.add(2);
  set.add(1);
  ASSERT_EQ(2ul, set.size());
  EXPECT_EQ((std::set<FederateHandle>{makeFederateHandle(196609), makeFederateHandle(196610)}),
            *set.getImplementation());
  EXPECT_EQ(1ul, set.getHandle(0)) << "set order, the local number";
  EXPECT_EQ(2ul, set.getHandle(1));
  // A position past the end answers 0 instead of failing, and the iterator form answers end(), so
  // callers have to test for these values.
  EXPECT_EQ(0ul, set.getHandle(5));
  EXPECT_EQ(set.getImplementation()->end(), set.getConstIterator(2));
  EXPECT_EQ(makeFederateHandle(196610), *set.getConstIterator(1));
  // Either form of a number is found, because OR-ing 3 << 16 into 196610 again changes nothing.
  EXPECT_TRUE(set.isMember(2));
  EXPECT_TRUE(set.isMember(196610));
  EXPECT_FALSE(set.isMember(3));
  set.remove(1);
  set.remove(9);
  EXPECT_EQ(1ul, set.size());
  DtFederateHandleSet const copied(4, {makeFederateHandle((4ul << 16) | 7)});
  EXPECT_TRUE(copied.isMember(7));
  EXPECT_EQ(7ul, copied.getHandle(0));
  // empty() clears the set here; it is not the question that empty() of a standard container asks.
  set.empty();
  EXPECT_EQ(0ul, set.size());
}

TEST(ValueRecords, RangeBoundsAndSupplementalInfo) {
  RangeBounds bounds;
  EXPECT_EQ(0ul, bounds.getLowerBound());
  EXPECT_EQ(18446744073709551615ul, bounds.getUpperBound());
  // Bounds are stored as given: 10 and 5 are neither swapped nor refused, so their order is for
  // the caller to check.
  RangeBounds reversed(10, 5);
  EXPECT_EQ(10ul, reversed.getLowerBound());
  EXPECT_EQ(5ul, reversed.getUpperBound());

  FederateHandle federate = makeFederateHandle(3);
  RegionHandleSet regions{makeRegionHandle(1), makeRegionHandle(2)};
  SupplementalReceiveInfo byFederate(federate);
  EXPECT_TRUE(byFederate.hasProducingFederate);
  EXPECT_FALSE(byFederate.hasSentRegions);
  EXPECT_TRUE(byFederate.sentRegions.empty());
  SupplementalReceiveInfo byRegions(regions);
  EXPECT_FALSE(byRegions.hasProducingFederate);
  EXPECT_FALSE(byRegions.producingFederate.isValid());
  SupplementalReflectInfo both(federate, regions);
  SupplementalReflectInfo copy(both);
  EXPECT_TRUE(copy.hasProducingFederate && copy.hasSentRegions);
  EXPECT_EQ(federate, copy.producingFederate);
  EXPECT_EQ(regions, copy.sentRegions);
  EXPECT_TRUE(SupplementalRemoveInfo(federate).hasProducingFederate);
  EXPECT_FALSE(SupplementalRemoveInfo().hasProducingFederate);

  FederateRestoreStatus status(federate, makeFederateHandle(4), FEDERATE_RESTORING);
  EXPECT_EQ(4ul, makeFederateHandleImpl(status.postRestoreHandle));
  EXPECT_EQ(std::wstring(L"fed"), FederationExecutionInformation(L"fed", L"HLAfloat64Time").federationExecutionName);
}

namespace {
// The federate's end of the wrapper tests: one reflect overload notes its arguments, and one
// interaction overload throws to show that exceptions pass through. myForm stays 0 unless exactly
// this reflect overload was reached. myTime keeps only an address, for comparison while the
// caller's time object lives.
class Recorder : public NullFederateAmbassador {
 public:
  void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const& time, OrderType,
                              MessageRetractionHandle handle, SupplementalReflectInfo info) override {
    myForm = 3;
    myObject = object;
    myTime = &time;
    myHandle = handle;
    myInfo = info;
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, SupplementalReceiveInfo) override {
    throw FederateInternalError(L"refused");
  }
  int myForm = 0;
  ObjectInstanceHandle myObject;
  LogicalTime const* myTime = nullptr;
  MessageRetractionHandle myHandle;
  SupplementalReflectInfo myInfo;
};
}  // namespace

TEST(FedAmbWrapper, ForwardsTheSameOverloadOrNothing) {
  AttributeHandleValueMap values;
  VariableLengthData tag;
  HLAfloat64Time time(2.0);
  MessageRetractionHandle handle = makeMessageRetractionHandle(5ul, 6ul);
  ParameterHandleValueMap parameters;

  // Without an ambassador the wrapper drops both calls; the test passes by getting past them.
  DtFedAmbWrapper lonely;
  lonely.reflectAttributeValues(makeObjectInstanceHandle(1), values, tag, TIMESTAMP, RELIABLE, time, TIMESTAMP, handle,
                                SupplementalReflectInfo());
  lonely.receiveInteraction(makeInteractionClassHandle(1), parameters, tag, RECEIVE, RELIABLE,
                            SupplementalReceiveInfo());

  Recorder federate;
  // The wrappers are chained, first to second to federate. The equal address of time shows that
  // the reference itself passes through both, not a copy.
  DtFedAmbWrapper first;
  DtFedAmbWrapper second(&federate);
  first.setFedAmb(&second);
  EXPECT_EQ(&second, first.fedAmb());
  first.reflectAttributeValues(makeObjectInstanceHandle(8), values, tag, TIMESTAMP, RELIABLE, time, TIMESTAMP, handle,
                               SupplementalReflectInfo(makeFederateHandle(4)));
  EXPECT_EQ(3, federate.myForm);
  EXPECT_EQ(makeObjectInstanceHandle(8), federate.myObject);
  EXPECT_EQ(&time, federate.myTime);
  EXPECT_EQ(handle, federate.myHandle);
  EXPECT_EQ(makeFederateHandle(4), federate.myInfo.producingFederate);

  try {
    first.receiveInteraction(makeInteractionClassHandle(1), parameters, tag, RECEIVE, RELIABLE,
                             SupplementalReceiveInfo());
    FAIL();
  } catch (FederateInternalError const& e) {
    EXPECT_EQ(std::wstring(L"FederateInternalError  refused"), e.what());
  }
}

TEST(TimeFactoryWrapper, CachesTheSpecialValues) {
  for (wchar_t const* name : {L"HLAfloat64Time", L"HLAinteger64Time"}) {
    DtLogicalTimeFactory wrapper(HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(name), "federation time");
    EXPECT_EQ("federation time", wrapper.implementationName());
    EXPECT_TRUE(wrapper.initial().isInitial());
    EXPECT_TRUE(wrapper.final().isFinal());
    EXPECT_TRUE(wrapper.zero().isZero());
    EXPECT_TRUE(wrapper.epsilon().isEpsilon());
    // Each makeInitial() hands its caller a new object, apart from the cached one that initial()
    // refers to, so changing it cannot alter the cache.
    std::unique_ptr<LogicalTime> a = wrapper.makeInitial();
    std::unique_ptr<LogicalTime> b = wrapper.makeInitial();
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), &wrapper.initial());
    std::unique_ptr<LogicalTime> decoded = wrapper.decode(wrapper.final().encode());
    EXPECT_TRUE(decoded->isFinal());
    EXPECT_THROW(wrapper.decodeInterval(nullptr, 3), CouldNotDecode);
  }
}

// EXPECT_EXIT runs the constructor in a child process, so its exit does not end the test program.
TEST(TimeFactoryWrapper, NullFactoryIsFatal) {
  // The fatal text goes to the notify streams; the process ends with the fatal status.
  EXPECT_EXIT(DtLogicalTimeFactory(std::unique_ptr<LogicalTimeFactory>(), "x"), ::testing::ExitedWithCode(255), "");
}

namespace {
// A time whose text is as long as the test wants.
class LongTextTime : public HLAfloat64Time {
 public:
  explicit LongTextTime(size_t length) : myLength(length) {}
  std::wstring toString() const override { return std::wstring(myLength, L'7'); }
  size_t myLength;
};
}  // namespace

TEST(TimeFactoryWrapper, PrintableStrings) {
  QORRti::DtString text("old content");
  HLAfloat64Time final;
  final.setFinal();
  setPrintableString(final, text);
  EXPECT_STREQ("+(X)", text.c_str());
  setPrintableString(HLAfloat64Time(1.5), text);
  EXPECT_STREQ("1.5", text.c_str());
  setPrintableString(HLAinteger64Interval(9223372036854775807ll), text);
  EXPECT_STREQ("9223372036854775807", text.c_str());

  // 2047 characters are the longest text that fits; at 2048 the whole text is replaced by a fixed
  // word rather than cut off.
  setPrintableString(LongTextTime(2047), text);
  EXPECT_EQ(2047u, text.size());
  setPrintableString(LongTextTime(2048), text);
  EXPECT_STREQ("unprintable", text.c_str());
}

TEST(WideText, OneCharacterPerByte) {
  // Byte 0xE9 is negative where char is signed, so it has to be widened as unsigned to become
  // character 0xE9. A null pointer gives an empty string.
  EXPECT_EQ(std::wstring(L"ab\xE9"), QORRti::DtToWString("ab\xE9"));
  EXPECT_EQ(std::wstring(), QORRti::DtToWString(static_cast<char const*>(nullptr)));
  EXPECT_EQ(std::wstring(L"x"), QORRti::DtToWString(QORRti::DtString("x")));
  // A std::string is converted whole, NUL bytes included; a C string ends at its first NUL.
  std::string const withNul("a\0b\xE9", 4);
  EXPECT_EQ(std::wstring(L"a\0b\xE9", 4), QORRti::DtToWString(withNul));
  EXPECT_EQ(std::wstring(L"a"), QORRti::DtToWString(withNul.c_str()));
  EXPECT_EQ(std::wstring(), QORRti::DtToWString(std::string()));
}
