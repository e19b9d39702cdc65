// The user tag in the HLA 1.3 build's messages: the text travels with its NUL and its size field counts it, a null
// tag is no field at all, and a receiver gets the text back whole, also from a sender that gave no NUL.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apiValues13.h"
#include "fedTimeFactory.h"
#include "fedTimeFactory13.h"
#include "msgFactory.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

// The cast to unsigned char matters where char is signed: a size byte of 255 would otherwise turn
// negative and widen to a huge unsigned long.
unsigned long wireU8(DtRtiMsg const& m, int at) { return static_cast<unsigned char>(m.bytes()[at]); }
// The high byte comes first, so the bytes 0x01 0x04 read as 260.
unsigned long wireU16(DtRtiMsg const& m, int at) { return (wireU8(m, at) << 8) | wireU8(m, at + 1); }

// What a peer receives: the message decoded from its bytes.
std::unique_ptr<DtRtiMsg> received(DtRtiMsg const& sent) {
  DtDfltMsgFactory factory;
  DtMsgDecodeStatus status = DtMsgDecodeStatus::Ok;
  std::vector<char> bytes(sent.bytes(), sent.bytes() + sent.length());
  std::unique_ptr<DtRtiMsg> copy = factory.decode(bytes.data(), bytes.size(), nullptr, &status);
  // The buffer dies when this function returns, so the result is a clone taken while the bytes are
  // still there. The clone is made before reset() deletes the decoded original.
  if (copy) copy.reset(copy->clone(true));
  return copy;
}

RTI::FedTimeFactory theTimeLibrary;
// Its value of 4.0 is what the last test expects back from the decoded interaction.
DtFedLogicalTime13 const theTime(std::make_unique<RTIfedTime>(4.0), L"");

// One kind of message and how to get at its tag. The caller owns what make returns. The casts in
// the tag functions are unchecked, so they must name a class that fits the message built or
// decoded for the same row.
struct Tagged {
  char const* what;
  std::function<DtRtiMsg*(rti1516e::VariableLengthData const&)> make;
  std::function<unsigned long(DtRtiMsg const&)> sizeField;  // the tag size as the wire holds it
  std::function<rti1516e::VariableLengthData(DtRtiMsg const&)> tag;
  // The tag field's size is the tag size rounded up to this; 0 where the values' alignment behind it decides.
  unsigned long align;
};

// The offsets given to wireU8 and wireU16 are positions in the encoded message, so a change to a
// message's layout has to be followed here.
std::vector<Tagged> tagged() {
  return {
      {"receive-order deletion",
       [](rti1516e::VariableLengthData const& t) {
         // Held by a unique_ptr until the tag is set, so that a setTag that throws does not leak
         // the message. The test of overlong tags takes that path for the rows with a one-byte
         // size.
         auto m = std::make_unique<DtDeleteRoMsg>();
         m->setTag(t);
         return m.release();
       },
       [](DtRtiMsg const& m) { return wireU16(m, 30); },
       [](DtRtiMsg const& m) { return static_cast<DtDeleteRoMsg const&>(m).tag(); }, 2},
      {"time-stamped deletion",
       [](rti1516e::VariableLengthData const& t) {
         auto m = std::make_unique<DtDeleteTsoMsg>();
         m->setTag(t);
         return m.release();
       },
       [](DtRtiMsg const& m) { return wireU8(m, 35); },
       [](DtRtiMsg const& m) { return static_cast<DtDeleteTsoMsg const&>(m).tag(); }, 2},
      {"ownership",
       [](rti1516e::VariableLengthData const& t) {
         auto m = std::make_unique<DtOwnershipMsg>();
         m->setTag(t);
         return m.release();
       },
       [](DtRtiMsg const& m) { return wireU8(m, 28); },
       [](DtRtiMsg const& m) { return static_cast<DtOwnershipMsg const&>(m).tag(); }, 1},
      {"attribute request",
       [](rti1516e::VariableLengthData const& t) {
         auto m = std::make_unique<DtRequestMsg>();
         m->setTag(t);
         return m.release();
       },
       [](DtRtiMsg const& m) { return wireU16(m, 26); },
       [](DtRtiMsg const& m) { return static_cast<DtRequestMsg const&>(m).tag(); }, 2},
      {"synchronization point",
       [](rti1516e::VariableLengthData const& t) {
         auto m = std::make_unique<DtSyncPointMsg>();
         m->setTag(t);
         return m.release();
       },
       [](DtRtiMsg const& m) { return wireU8(m, 28); },
       [](DtRtiMsg const& m) { return static_cast<DtSyncPointMsg const&>(m).tag(); }, 1},
      {"receive-order update",
       [](rti1516e::VariableLengthData const& t) { return DtUpdateRoMsg::make(5, "car", 2, nullptr, 0, 0, t); },
       [](DtRtiMsg const& m) { return wireU8(m, 30); },
       [](DtRtiMsg const& m) { return static_cast<DtUpdateMsg const&>(m).tag(); }, 0},
      {"time-stamped update",
       [](rti1516e::VariableLengthData const& t) {
         return DtUpdateTsoMsg::make(5, "car", 2, nullptr, 0, 0, 1, theTime, t, 9);
       },
       [](DtRtiMsg const& m) { return wireU16(m, 36); },
       [](DtRtiMsg const& m) { return static_cast<DtUpdateMsg const&>(m).tag(); }, 0},
      {"receive-order interaction",
       [](rti1516e::VariableLengthData const& t) { return DtInteractionRoMsg::make(3, nullptr, 0, t, 0); },
       [](DtRtiMsg const& m) { return wireU16(m, 26); },
       [](DtRtiMsg const& m) { return static_cast<DtInteractionMsg const&>(m).tag(); }, 0},
      {"time-stamped interaction",
       [](rti1516e::VariableLengthData const& t) {
         return DtInteractionTsoMsg::make(3, nullptr, 0, 1, theTime, t, 9, 0);
       },
       [](DtRtiMsg const& m) { return static_cast<DtInteractionMsg const&>(m).tagSize(); },
       [](DtRtiMsg const& m) { return static_cast<DtInteractionMsg const&>(m).tag(); }, 0},
  };
}

// With an alignment of 2, a size of 5 gives (5 + 1) / 2 * 2 = 6, while 4 stays 4 and 0 stays 0.
unsigned long rounded(unsigned long size, unsigned long align) {
  return align <= 1 ? size : (size + align - 1) / align * align;
}

TEST(MessageTags13, TheTextTravelsWithItsNulAndNullIsNoField) {
  struct Text {
    char const* tag;
    unsigned long size;  // on the wire, the NUL counted
    char const* readBack;
  };
  // Null and "" both read back as "", and only the size tells them apart: 0 for no field, 1 for a
  // lone NUL.
  std::vector<Text> const texts = {{nullptr, 0, ""}, {"", 1, ""}, {"abc", 4, "abc"}, {"abcd", 5, "abcd"}};
  for (Tagged const& c : tagged()) {
    // The length without a tag is the baseline that each tagged length is measured against.
    std::unique_ptr<DtRtiMsg> const bare(c.make(DtTagToEngine13(nullptr)));
    for (Text const& t : texts) {
      SCOPED_TRACE(std::string(c.what) + " with the tag " + (t.tag ? "\"" + std::string(t.tag) + "\"" : "null"));
      std::unique_ptr<DtRtiMsg> const sent(c.make(DtTagToEngine13(t.tag)));
      EXPECT_EQ(t.size, c.sizeField(*sent));
      if (c.align != 0) {
        EXPECT_EQ(bare->length() + rounded(t.size, c.align), sent->length());
      }
      if (t.tag) {
        rti1516e::VariableLengthData const bytes = c.tag(*sent);
        // The expected string is built with an explicit size, so it takes in the literal's own
        // NUL: four bytes for "abc".
        EXPECT_EQ(std::string(t.tag, t.size), std::string(static_cast<char const*>(bytes.data()), bytes.size()));
      }
      std::unique_ptr<DtRtiMsg> const copy = received(*sent);
      ASSERT_TRUE(copy);
      // The decoded size still counts the NUL, so a null tag and an empty one stay distinct after
      // the trip.
      EXPECT_EQ(t.size, c.tag(*copy).size());
      EXPECT_STREQ(t.readBack, DtTagFromEngine13(c.tag(*copy)).tag());
    }
  }
}

TEST(MessageTags13, ALongestTagRoundTripsAndOneTooLongForItsFieldIsRefused) {
  for (Tagged const& c : tagged()) {
    // Rows are picked by their text, so renaming one in tagged() would drop it from this test
    // without a failure. These four are the rows whose size is read with wireU8.
    bool const narrow = c.what == std::string("ownership") || c.what == std::string("synchronization point") ||
                        c.what == std::string("receive-order update") || c.what == std::string("time-stamped deletion");
    if (!narrow) continue;
    SCOPED_TRACE(c.what);
    // 254 characters and the NUL make 255, the most a one-byte size can hold; one character more
    // makes 256 and must throw.
    std::string const longest(254, 't');
    std::unique_ptr<DtRtiMsg> const sent(c.make(DtTagToEngine13(longest.c_str())));
    EXPECT_EQ(255u, c.sizeField(*sent));
    std::unique_ptr<DtRtiMsg> const copy = received(*sent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(longest, DtTagFromEngine13(c.tag(*copy)).tag());
    std::string const tooLong(255, 't');
    // The delete only runs if make returns after all, and then frees the message while the
    // expectation fails.
    EXPECT_THROW(delete c.make(DtTagToEngine13(tooLong.c_str())), QORRti::DtException);
  }
}

TEST(MessageTags13, ADeletionTagIsResizedByItsPaddedFieldAndReadWholeWithoutItsNul) {
  DtDeleteRoMsg deletion;
  deletion.setId(7);
  int const bare = deletion.length();
  deletion.setTag(DtTagToEngine13("abcd"));
  // "abcd" with its NUL is 5 bytes, padded to 6.
  EXPECT_EQ(bare + 6, deletion.length());
  deletion.setTag(DtTagToEngine13("abc"));
  // Setting a shorter tag over a longer one must shrink the message again: 4 bytes need no
  // padding.
  EXPECT_EQ(bare + 4, deletion.length());
  EXPECT_EQ(std::string("abc\0", 4), std::string(deletion.tagPtr(), 4));
  deletion.setTag(DtTagToEngine13(nullptr));
  EXPECT_EQ(bare, deletion.length());
  EXPECT_EQ(0u, deletion.tag().size());
  // A 1516 sender's tag has no NUL: the HLA 1.3 receiver gets all of its characters.
  deletion.setTag(rti1516e::VariableLengthData("wxyz", 4));
  std::unique_ptr<DtRtiMsg> const copy = received(deletion);
  ASSERT_TRUE(copy);
  auto const& got = static_cast<DtDeleteRoMsg const&>(*copy);
  // Repeated calls must refer to one and the same object, not to a new one each time.
  EXPECT_EQ(&got.tag(), &got.tag());
  EXPECT_STREQ("wxyz", DtTagFromEngine13(got.tag()).tag());
}

TEST(MessageTags13, ATimeIsDecodedOnlyWithAFactoryAndASaveWithoutOneReadsAsZero) {
  std::unique_ptr<DtInteractionTsoMsg> const interaction(
      DtInteractionTsoMsg::make(3, nullptr, 0, 1, theTime, DtTagToEngine13("t"), 9, 0));
  std::unique_ptr<DtRtiMsg> const copy = received(*interaction);
  ASSERT_TRUE(copy);
  // Asked before any factory has been supplied, so there is no decoded time to hand out yet.
  EXPECT_EQ(nullptr, copy->time(nullptr));
  DtLogicalTimeFactory factory(&theTimeLibrary);
  rti1516e::LogicalTime const* time = copy->time(&factory);
  ASSERT_NE(nullptr, time);
  EXPECT_EQ(4.0, dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(*time)).getTime());
  // The second call returns the same pointer, so the message keeps the time it decoded rather than
  // making another.
  EXPECT_EQ(time, copy->time(&factory));

  // Only the label is set. Without a factory the time is null, as for the interaction, but with
  // one it is a real time object of value 0.0.
  DtSaveRequestMsg save;
  save.setLabel("s1");
  std::unique_ptr<DtRtiMsg> const saved = received(save);
  ASSERT_TRUE(saved);
  EXPECT_EQ(nullptr, saved->time(nullptr));
  rti1516e::LogicalTime const* zero = saved->time(&factory);
  ASSERT_NE(nullptr, zero);
  EXPECT_EQ(0.0, dynamic_cast<RTIfedTime const&>(DtFedTimeOf13(*zero)).getTime());
}

}  // namespace
