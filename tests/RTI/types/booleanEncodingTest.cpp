// HLAboolean on the wire: the enumeration over HLAinteger32BE that the standard MIM declares and the MOM sends,
// four octets big-endian; a shorter value is refused, the octets after the first four are ignored.
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <gtest/gtest.h>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::bytes;
using rtitest::encoderError;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

TEST(HLAbooleanWire, ReadsWhatAnInteger32BEEncoderWrites) {
  // How the MOM and every other encoder send HLAtrue and HLAfalse.
  HLAboolean flag(false);
  // The octets come from the integer class, so the flag is checked against a second encoder and
  // not only against its own output.
  flag.decode(HLAinteger32BE(1).encode());
  EXPECT_TRUE(flag.get());
  flag.decode(HLAinteger32BE(0).encode());
  EXPECT_FALSE(flag.get());
  // The decodes above cover reading; this covers writing, since both classes must give 0, 0, 0, 1
  // for true.
  EXPECT_EQ(bytes(HLAinteger32BE(1).encode()), bytes(HLAboolean(true).encode()));
  EXPECT_EQ(4u, HLAboolean().getEncodedLength());
  EXPECT_EQ(4u, HLAboolean().getOctetBoundary());
}

TEST(HLAbooleanWire, DecodeReadsTheFirstFourOctetsAndRefusesFewer) {
  struct Case {
    char const* name;
    Bytes data;
    bool refused;
    bool value;  // the flag after the decode of a flag holding true
  } const cases[] = {
      {"one octet of an older encoder", {1}, true, true},
      {"three octets", {0, 0, 1}, true, true},
      {"nothing", {}, true, true},
      {"four octets of false", {0, 0, 0, 0}, false, false},
      {"five octets, the fifth ignored", {0, 0, 0, 1, 0}, false, true},
      {"five octets of false, a non-zero fifth ignored", {0, 0, 0, 0, 1}, false, false},
      {"eight octets, the last four ignored", {0, 0, 0, 0, 0, 0, 0, 1}, false, false},
  };
  // Each flag starts as true, so a row ending in false proves that the decode wrote the value,
  // while a refused row must leave true in place. In {0, 0, 0, 0, 1} the first four octets are
  // zero, so the result is false whatever the fifth holds.
  for (Case const& c : cases) {
    HLAboolean flag(true);
    VariableLengthData data = c.data.empty() ? VariableLengthData() : vld(c.data);
    // The helper yields "no exception" when the call returns normally, so one comparison covers
    // both outcomes.
    std::wstring const error = encoderError([&] { flag.decode(data); });
    EXPECT_EQ(c.refused ? L"Data is the wrong size" : L"no exception", error) << c.name;
    EXPECT_EQ(c.value, flag.get()) << c.name;
  }
}

TEST(HLAbooleanWire, InsideCompositesItTakesFourAlignedOctets) {
  HLAfixedRecord record;
  record.appendElement(HLAoctet('\x07'));
  record.appendElement(HLAboolean(true));
  record.appendElement(HLAoctet('\x08'));
  // The first octet ends at position 1 and the flag needs a multiple of 4, so three zero octets go
  // in between. The flag fills positions 4 to 7 and the last octet follows at 8 without padding.
  EXPECT_EQ((Bytes{7, 0, 0, 0, 0, 0, 0, 1, 8}), bytes(record.encode()));
  EXPECT_EQ(4u, record.getOctetBoundary());

  HLAfixedRecord back;
  back.appendElement(HLAoctet());
  back.appendElement(HLAboolean(false));
  back.appendElement(HLAoctet());
  back.decode(record.encode());
  EXPECT_TRUE(static_cast<HLAboolean const&>(back[1]).get());
  EXPECT_EQ('\x08', static_cast<HLAoctet const&>(back[2]).get());

  HLAvariableArray flags{HLAboolean()};
  flags.addElement(HLAboolean(true));
  flags.addElement(HLAboolean(false));
  EXPECT_EQ((Bytes{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0}), bytes(flags.encode()));
  HLAvariableArray flagsBack{HLAboolean()};
  flagsBack.decode(flags.encode());
  ASSERT_EQ(2u, flagsBack.size());
  EXPECT_TRUE(static_cast<HLAboolean const&>(flagsBack.get(0)).get());
  EXPECT_FALSE(static_cast<HLAboolean const&>(flagsBack.get(1)).get());

  HLAfixedArray pair(HLAboolean(), 2);
  std::vector<Octet> shortBuffer{0, 0, 0, 1, 0, 0};
  // Starting at 4 in six octets leaves two, fewer than the four needed. This path reports other
  // text than decode() does.
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { HLAboolean().decodeFrom(shortBuffer, 4); }));
  // The first flag fits in octets 0 to 3, the second finds only two octets.
  EXPECT_ANY_THROW(pair.decodeFrom(shortBuffer, 0));
}
