// The metadata trailer: wire layout of each item, lookups, rewriting, removal and purging.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "captureNotify.h"
#include "metadataDestList.h"
#include "metadataFederateHostInformation.h"
#include "metadataFwderGroupId.h"
#include "metadataMcastAddr.h"
#include "metadataNull.h"
#include "metadataTestId.h"
#include "metadataTestUtil.h"
#include "metadataTimeStamp.h"
#include "metadataTransportType.h"

using QORRti::DtInetAddr;

namespace {

// One item's header as it lies in the image.
struct HeaderAt {
  // Counted from the start of the message, not from the start of the trailer.
  int offset;
  unsigned short control;
  // For an item with a payload this packs length, odd byte and padding; for a value item, such as
  // the transport type, it is the value itself.
  unsigned short size;
};

// `what` names the table row, since a failure inside this helper would otherwise not tell which
// case it came from.
void expectHeader(DtRtiMsg const& msg, HeaderAt const& h, char const* what) {
  EXPECT_EQ(u16At(msg.bytes(), h.offset), h.control) << what << std::hex << " control word";
  EXPECT_EQ(u16At(msg.bytes(), h.offset + 2), h.size) << what << std::hex << " size word";
}

}  // namespace

TEST(Metadata, GoldenLayouts) {
  struct Case {
    char const* what;
    // Chosen per case to force or avoid padding: 30 needs 2 bytes to reach a multiple of 4, 26
    // needs 6 to reach a multiple of 8, and 24 needs none.
    int bodySize;
    void (*add)(DtRtiMsg&);
    int totalLength;
    // The number kept at offset 20 of the message header. It counts payloads and item headers but
    // not filler: the test id on 30 bytes lengthens the message by 10 and records 4 + 4 = 8, and
    // the group id "abcd" lengthens it by 10 and records 5 + 4 = 9.
    unsigned trailerSize;
    // In the two-item case only the newer header has the more bit, 0xC002 against 0x4002 for the
    // same item on its own.
    std::vector<HeaderAt> headers;  // newest last
  } const cases[] = {
      {"test id on a 30-byte message",
       30,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdTestId(&m).set(0x01020304u)); },
       40,
       8,
       {{36, 0x4E05, 0x2004}}},
      {"transport type on a 40-byte message",
       40,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdTransportType(&m).set(QORRti::DtReliable)); },
       44,
       4,
       {{40, 0x4002, 0x0001}}},
      {"transport type after a test id",
       30,
       [](DtRtiMsg& m) {
         EXPECT_TRUE(DtRtiMtdTestId(&m).set(9));
         EXPECT_TRUE(DtRtiMtdTransportType(&m).set(QORRti::DtReliable));
       },
       44,
       12,
       {{36, 0x4E05, 0x2004}, {40, 0xC002, 0x0001}}},
      {"forwarder group id of four characters",
       24,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdForwarderGroupId(&m).set("abcd", 4)); },
       34,
       9,
       {{30, 0x4204, 0x0805}}},
      {"null item at an odd length",
       25,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdNull(&m).set()); },
       30,
       4,
       {{26, 0x4600, 0x0800}}},
      {"multicast address after 26 bytes",
       26,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdMcastAddr(&m).set(DtInetAddr("239.1.2.3", nullptr))); },
       56,
       24,
       {{52, 0x5E03, 0x6014}}},
      {"time stamp",
       24,
       [](DtRtiMsg& m) { EXPECT_TRUE(DtRtiMtdTimeStamp(DtMetadataNetworkReceive, &m).set(1.5)); },
       38,
       14,
       {{34, 0x4E08, 0x000A}}},
  };
  for (Case const& c : cases) {
    PlainTestMsg msg(c.bodySize);
    c.add(msg);
    // The message object and the length inside its bytes are kept separately, so both are compared
    // with the table.
    EXPECT_EQ(msg.length(), c.totalLength) << c.what;
    EXPECT_EQ(u32At(msg.bytes(), 0), static_cast<unsigned>(c.totalLength)) << c.what;
    EXPECT_EQ(u32At(msg.bytes(), 20), c.trailerSize) << c.what;
    EXPECT_TRUE(msg.isMetadataPresent()) << c.what;
    for (HeaderAt const& h : c.headers) expectHeader(msg, h, c.what);
  }
}

TEST(Metadata, TestIdOnThirtyBytesPadsPayloadToFourAndMarksTheHeader) {
  PlainTestMsg msg(30);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(0xA1B2C3D4u));
  char const* b = msg.bytes();
  // The two filler bytes at 30 and 31 are written as zeros and do not keep whatever the buffer
  // held.
  EXPECT_EQ(b[30], 0);
  EXPECT_EQ(b[31], 0);
  EXPECT_EQ(u32At(b, 32), 0xA1B2C3D4u);
  // Adding a test id also sets this flag in the message header, apart from the flag that announces
  // the trailer.
  EXPECT_TRUE(DtRtiMsg::flags(b) & DtNetMsgHeader::DtTestMgrFlag);
  void* payload = nullptr;
  unsigned length = 0;
  ASSERT_TRUE(DtRtiMetadata::locate(b, DtMetadataTestId, &payload, length));
  EXPECT_EQ(static_cast<char*>(payload) - b, 32);
  EXPECT_EQ(length, 4u);
  unsigned id = 0;
  EXPECT_TRUE(DtRtiMtdTestId(&msg).get(id));
  EXPECT_EQ(id, 0xA1B2C3D4u);
}

TEST(Metadata, MoreBitLinksToOlderItemsAndLookupsFindEachType) {
  PlainTestMsg msg(30);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(77));
  ASSERT_TRUE(DtRtiMtdForwarderGroupId(&msg).set("grp", 3));
  ASSERT_TRUE(DtRtiMtdTransportType(&msg).set(QORRti::DtBestEffort));
  DtMetadataHeader_s* first = DtRtiMetadata::getFirstHeader(msg.bytes());
  ASSERT_NE(first, nullptr);
  // The newest header always takes the last four bytes of the message, which is where each walk
  // begins.
  EXPECT_EQ(offsetOf(msg, first), msg.length() - 4);
  // Newest to oldest: every item but the oldest carries the more bit.
  std::vector<unsigned> types;
  std::vector<bool> more;
  for (DtMetadataHeader_s* h = first; h; h = DtRtiMetadata::getNextHeader(msg.bytes(), h)) {
    DtMetadataHeader_s host;
    // Headers lie in the image in wire form; type() and more() are read from the converted copy,
    // not through the pointer into the message.
    DtRtiMetadata::transmogrifyHeader(*h, host);
    types.push_back(host.type());
    more.push_back(host.more());
  }
  EXPECT_EQ(types, (std::vector<unsigned>{2, 4, 5}));
  EXPECT_EQ(more, (std::vector<bool>{true, true, false}));
  unsigned id = 0;
  // This view is made from the bytes alone and has no message object, which is enough for reading.
  EXPECT_TRUE(DtRtiMtdTestId(msg.bytes()).get(id));
  EXPECT_EQ(id, 77u);
  char* text = nullptr;
  // The returned length includes the terminating NUL, so "grp" gives 4.
  EXPECT_EQ(DtRtiMtdForwarderGroupId(&msg).get(&text), 4u);
  EXPECT_STREQ(text, "grp");
  QORRti::DtTransportType t = QORRti::DtReliable;
  EXPECT_TRUE(DtRtiMtdTransportType(&msg).get(t));
  EXPECT_EQ(t, QORRti::DtBestEffort);
  EXPECT_FALSE(DtRtiMetadata::typeIsPresent(msg.bytes(), DtMetadataMcastAddr));
}

TEST(Metadata, ForwarderGroupIdOfFourCharacters) {
  PlainTestMsg msg(24);
  DtRtiMtdForwarderGroupId id(&msg);
  ASSERT_TRUE(id.set("abcd", 4));
  char* text = nullptr;
  // Four characters and the NUL make an odd payload of 5. One filler byte follows it, and the size
  // word 0x0805 has both the length 5 and the odd bit 0x800.
  EXPECT_EQ(id.get(&text), 5u);
  EXPECT_STREQ(text, "abcd");
  EXPECT_EQ(u16At(msg.bytes(), msg.length() - 2), 0x0805);
  // "abc" would need a payload of 4 where 5 is stored. Rewriting in place works only for an equal
  // length, because newer items may follow directly behind.
  EXPECT_FALSE(id.set("abc", 3)) << "an existing id of another length is left alone";
  EXPECT_TRUE(id.set("wxyz", 4));
  EXPECT_EQ(id.get(&text), 5u);
  EXPECT_STREQ(text, "wxyz");
  EXPECT_FALSE(id.set(nullptr, 4));
}

TEST(Metadata, SetRewritesInPlaceAndRefusesAnotherPayloadLength) {
  PlainTestMsg msg(24);
  ASSERT_TRUE(DtRtiMtdTimeStamp(DtMetadataAsyncQueue, &msg).set(2.0));
  int length = msg.length();
  // A new view finds the item through the message, so whether set adds or rewrites depends on the
  // message's content and not on which view is used.
  ASSERT_TRUE(DtRtiMtdTimeStamp(DtMetadataAsyncQueue, &msg).set(3.25));
  EXPECT_EQ(msg.length(), length) << "the second set rewrites the item";
  double t = 0;
  EXPECT_TRUE(DtRtiMtdTimeStamp::get(DtMetadataAsyncQueue, msg.bytes(), t));
  EXPECT_EQ(t, 3.25);
  // An item of type 5 whose payload is 10 bytes: a test id cannot be written into it.
  DtMetadataHeader_s* h = DtRtiMetadata::getHeaderByType(msg.bytes(), DtMetadataAsyncQueue);
  ASSERT_NE(h, nullptr);
  int at = offsetOf(msg, h);
  // Clears the nine type bits and puts in the test id's type, leaving the length, alignment, copy
  // and more bits as they were. A test id needs a payload of 4, so both set and get have to turn
  // down this item of 10.
  putU16(msg.bytes(), at, static_cast<unsigned short>((u16At(msg.bytes(), at) & ~0x1FF) | DtMetadataTestId));
  std::vector<char> before = imageOf(msg);
  unsigned id = 0;
  EXPECT_FALSE(DtRtiMtdTestId(&msg).set(5));
  EXPECT_FALSE(DtRtiMtdTestId(&msg).get(id));
  // A refused set must neither write into the item nor append a second one.
  EXPECT_EQ(imageOf(msg), before);
}

TEST(Metadata, TypePresentTwiceGivesTheNewerItem) {
  PlainTestMsg msg(24);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(1));
  DtRtiMtdTestId older(&msg);
  // Nullify keeps the item's bytes and its place in the chain and only makes its type Null, so the
  // next set finds no test id and adds a new item.
  ASSERT_TRUE(older.nullify());
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(2));
  // Give the nullified item its type back: two test ids now.
  DtMetadataHeader_s* newest = DtRtiMetadata::getFirstHeader(msg.bytes());
  DtMetadataHeader_s* oldest = DtRtiMetadata::getNextHeader(msg.bytes(), newest);
  ASSERT_NE(oldest, nullptr);
  int at = offsetOf(msg, oldest);
  // Null is type 0, so the nine type bits are clear and an OR is enough to restore the type. The
  // untouched payload still holds 1.
  putU16(msg.bytes(), at, static_cast<unsigned short>(u16At(msg.bytes(), at) | DtMetadataTestId));
  unsigned id = 0;
  EXPECT_TRUE(DtRtiMtdTestId(&msg).get(id));
  EXPECT_EQ(id, 2u);
  // Remove takes out one item, the one a lookup finds first; the older item of the same type then
  // becomes visible.
  EXPECT_GT(DtRtiMtdTestId(&msg).remove(), 0);
  EXPECT_TRUE(DtRtiMtdTestId(&msg).get(id));
  EXPECT_EQ(id, 1u);
}

namespace {

// Three items of different alignment: test id (oldest), multicast address, time stamp (newest).
struct ThreeItems {
  // From 27 bytes the test id has its payload at 28 and header at 32, the address its payload at
  // 40 and header at 60, and the time stamp its payload at 64 and header at 74, 78 bytes in all.
  // Each item has a different distance to slide when an older one goes.
  ThreeItems() : msg(27) {
    EXPECT_TRUE(DtRtiMtdTestId(&msg).set(42));
    EXPECT_TRUE(DtRtiMtdMcastAddr(&msg).set(group));
    EXPECT_TRUE(DtRtiMtdTimeStamp(DtMetadataReplySend, &msg).set(6.5));
  }
  PlainTestMsg msg;
  // Initialized before the constructor body runs, so the address is ready when the second item is
  // added.
  DtInetAddr group{"239.9.8.7", nullptr};

  bool has(DtMetadataTypes_e type) { return DtRtiMetadata::typeIsPresent(msg.bytes(), type); }
  // Checks that the items left after a removal still give the values set in the constructor. Types
  // other than test id and multicast address are taken for the reply-send time stamp, the only
  // other item here.
  void expectValuesOf(std::vector<DtMetadataTypes_e> const& types, char const* what) {
    for (DtMetadataTypes_e type : types) {
      if (type == DtMetadataTestId) {
        unsigned id = 0;
        EXPECT_TRUE(DtRtiMtdTestId(&msg).get(id)) << what;
        EXPECT_EQ(id, 42u) << what;
      } else if (type == DtMetadataMcastAddr) {
        DtInetAddr a;
        EXPECT_TRUE(DtRtiMtdMcastAddr(&msg).get(a)) << what;
        EXPECT_EQ(a, group) << what;
      } else {
        double t = 0;
        EXPECT_TRUE(DtRtiMtdTimeStamp(DtMetadataReplySend, &msg).get(t)) << what;
        EXPECT_EQ(t, 6.5) << what;
      }
    }
  }
  // Walks from newest to oldest and gives the last header's control word, or 0 when there is no
  // item.
  unsigned oldestControl() {
    DtMetadataHeader_s* h = DtRtiMetadata::getFirstHeader(msg.bytes());
    DtMetadataHeader_s* last = h;
    for (; h; h = DtRtiMetadata::getNextHeader(msg.bytes(), h)) last = h;
    return last ? u16At(msg.bytes(), offsetOf(msg, last)) : 0;
  }
};

// Remove acts on the type its view was made for, so each type needs its own view. The result is
// the number of bytes the message lost, or 0 if the type is absent.
int removeOf(DtRtiMsg& msg, DtMetadataTypes_e type) {
  if (type == DtMetadataTestId) return DtRtiMtdTestId(&msg).remove();
  if (type == DtMetadataMcastAddr) return DtRtiMtdMcastAddr(&msg).remove();
  return DtRtiMtdTimeStamp(type, &msg).remove();
}

}  // namespace

TEST(Metadata, RemoveClosesTheGapAndShortensTheMessageByTheBytesRemoved) {
  struct Case {
    char const* what;
    DtMetadataTypes_e removed;
    std::vector<DtMetadataTypes_e> left;
  } const cases[] = {
      {"oldest", DtMetadataTestId, {DtMetadataMcastAddr, DtMetadataReplySend}},
      {"middle", DtMetadataMcastAddr, {DtMetadataTestId, DtMetadataReplySend}},
      {"newest", DtMetadataReplySend, {DtMetadataTestId, DtMetadataMcastAddr}},
  };
  for (Case const& c : cases) {
    // Built anew for each case so that offsets and more bits do not depend on earlier removals.
    ThreeItems items;
    int before = items.msg.length();
    int removed = removeOf(items.msg, c.removed);
    EXPECT_GT(removed, 0) << c.what;
    // The loss need not equal the item's own size. The test id with its padding takes 9 bytes
    // (27..36), but the address payload can slide only from 40 to 32 to stay on a multiple of 8,
    // so the message shrinks by 8.
    EXPECT_EQ(items.msg.length(), before - removed) << c.what;
    EXPECT_EQ(u32At(items.msg.bytes(), 0), static_cast<unsigned>(items.msg.length())) << c.what;
    EXPECT_FALSE(items.has(c.removed)) << c.what;
    items.expectValuesOf(c.left, c.what);
    // When the oldest item goes, its newer neighbour has to lose the more bit, or a walk would go
    // on into the body bytes and read them as a header.
    EXPECT_EQ(items.oldestControl() & 0x8000u, 0u) << c.what << ": the oldest item has no more bit";
    EXPECT_EQ(removeOf(items.msg, c.removed), 0) << c.what << ": nothing left to remove";
  }
}

TEST(Metadata, RemovingTheOldestKeepsPayloadsAligned) {
  ThreeItems items;
  ASSERT_GT(DtRtiMtdTestId(&items.msg).remove(), 0);
  void* payload = nullptr;
  unsigned length = 0;
  ASSERT_TRUE(DtRtiMetadata::locate(items.msg.bytes(), DtMetadataMcastAddr, &payload, length));
  // The body ends at 27, so the payload cannot simply close up to it; the padding in front is
  // worked out again for the new place.
  EXPECT_EQ((static_cast<char*>(payload) - items.msg.bytes()) % 8, 0);
  EXPECT_EQ(length, 20u);
}

TEST(Metadata, RemovingTheOnlyItemLeavesNoTrailer) {
  PlainTestMsg msg(30);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(3));
  // 2 bytes of padding, 4 of payload and 4 of header: the padding goes with the item, and the
  // message is back at its 30 body bytes.
  EXPECT_EQ(DtRtiMtdTestId(&msg).remove(), 10);
  EXPECT_EQ(msg.length(), 30);
  EXPECT_FALSE(msg.isMetadataPresent()) << "the body's last bytes must not read as an item header";
  EXPECT_EQ(DtRtiMetadata::getFirstHeader(msg.bytes()), nullptr);
  // A new item starts a fresh chain.
  ASSERT_TRUE(DtRtiMtdTransportType(&msg).set(QORRti::DtReliable));
  // No more bit (0xC002 would have it): the new item must not link to the one removed before.
  EXPECT_EQ(u16At(msg.bytes(), msg.length() - 4), 0x4002);
}

TEST(Metadata, PurgeDropsNullItemsThatHaveNewerItemsAbove) {
  PlainTestMsg msg(24);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(11));
  ASSERT_TRUE(DtRtiMtdTimeStamp(DtMetadataNetworkReceive, &msg).set(8.0));
  ASSERT_TRUE(DtRtiMtdMcastAddr(&msg).set(DtInetAddr("239.0.0.1", nullptr)));
  // The null item now lies between the test id and the address, so purging has to move the address
  // down and keep the test id linked.
  ASSERT_TRUE(DtRtiMtdTimeStamp(DtMetadataNetworkReceive, &msg).nullify());
  int before = msg.length();
  // Purge looks for Null items throughout the chain. The address can slide from 48 to 32, which is
  // a multiple of 8 already, so its old padding is no longer needed.
  int removed = DtRtiMtdNull(&msg).purge();
  EXPECT_GT(removed, 0);
  EXPECT_EQ(msg.length(), before - removed);
  EXPECT_FALSE(DtRtiMtdNull(&msg).get());
  unsigned id = 0;
  DtInetAddr a;
  EXPECT_TRUE(DtRtiMtdTestId(&msg).get(id));
  EXPECT_EQ(id, 11u);
  EXPECT_TRUE(DtRtiMtdMcastAddr(&msg).get(a));
  EXPECT_EQ(a, DtInetAddr("239.0.0.1", nullptr));

  // A Null item that is the newest has nothing to move down and stays.
  ASSERT_TRUE(DtRtiMtdMcastAddr(&msg).nullify());
  before = msg.length();
  // Unlike remove, purge leaves a Null item at the end of the message alone, so a result of 0 does
  // not mean that the chain has none.
  EXPECT_EQ(DtRtiMtdNull(&msg).purge(), 0);
  EXPECT_EQ(msg.length(), before);
  EXPECT_TRUE(DtRtiMtdNull(&msg).get());
}

// The group id was added second and so has the more bit. Once the Null item below it is gone it is
// the oldest, and a bit left set would send getNextHeader into the body.
TEST(Metadata, PurgeOfTheOldestNullClearsTheMoreBitOfTheNewOldest) {
  PlainTestMsg msg(24);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(1));
  ASSERT_TRUE(DtRtiMtdForwarderGroupId(&msg).set("g", 1));
  ASSERT_TRUE(DtRtiMtdTestId(&msg).nullify());
  EXPECT_GT(DtRtiMtdNull(&msg).purge(), 0);
  DtMetadataHeader_s* h = DtRtiMetadata::getFirstHeader(msg.bytes());
  ASSERT_NE(h, nullptr);
  DtMetadataHeader_s host;
  DtRtiMetadata::transmogrifyHeader(*h, host);
  EXPECT_EQ(host.type(), 4u);
  EXPECT_FALSE(host.more());
  EXPECT_EQ(DtRtiMetadata::getNextHeader(msg.bytes(), h), nullptr);
}

TEST(Metadata, ValueItemAtAnOddLengthKeepsOlderItemsReachable) {
  // An odd body and an even payload without alignment: the group id's header ends the image at 31.
  PlainTestMsg msg(25);
  ASSERT_TRUE(DtRtiMtdForwarderGroupId(&msg).set("a", 1));
  // 25 body bytes, 2 of payload ("a" and its NUL) and a four-byte header end at 31.
  ASSERT_EQ(msg.length(), 31);
  ASSERT_TRUE(DtRtiMtdTransportType(&msg).set(QORRti::DtReliable));
  // A value item has no padding field of its own, so a Null item goes in first as filler. At 31
  // that takes one odd byte and a header at 32, which puts the value item's header at 36.
  EXPECT_EQ((msg.length() - 4) % 2, 0) << "the value item's header is at an even offset";
  char* text = nullptr;
  // The walk has to pass over the filler to reach the group id below it.
  EXPECT_EQ(DtRtiMtdForwarderGroupId(&msg).get(&text), 2u);
  EXPECT_STREQ(text, "a");
  QORRti::DtTransportType t = QORRti::DtBestEffort;
  EXPECT_TRUE(DtRtiMtdTransportType(&msg).get(t));
  EXPECT_EQ(t, QORRti::DtReliable);
  // Purging the filler moves the value item down, and the group id stays reachable.
  EXPECT_GT(DtRtiMtdNull(&msg).purge(), 0);
  EXPECT_EQ(DtRtiMtdForwarderGroupId(&msg).get(&text), 2u);
  EXPECT_TRUE(DtRtiMtdTransportType(&msg).get(t));
}

TEST(Metadata, SetLengthAsValueNeverOverwritesAnItemWithLength) {
  PlainTestMsg msg(24);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(5));
  std::vector<char> before = imageOf(msg);
  DtRtiMetadata view(&msg, DtMetadataTestId);
  // The size word of an item with a payload holds its length and padding. Storing 3 there would
  // falsify both, and older items could no longer be found from it, so writing and reading it as a
  // value are both refused.
  EXPECT_FALSE(view.setLengthAsValue(3));
  unsigned value = 0;
  EXPECT_FALSE(view.getLengthAsValue(value));
  EXPECT_EQ(imageOf(msg), before);
}

TEST(Metadata, DestinationLists) {
  // The maximum is static and shared by all lists in the process, so it is saved here and put back
  // at the end for other tests.
  unsigned saved = DtRtiMtdDestinationList::getMaxDestinations();
  DtRtiMtdDestinationList::setMaxDestinations(100);
  // Destinations are reduced modulo the maximum: with 100, both 5 and 105 use bit 5.
  EXPECT_EQ(DtRtiMtdDestinationList::destinationIndex(105), 5u);
  EXPECT_EQ(DtRtiMtdDestinationList::destinationIndex(99), 99u);

  PlainTestMsg msg(24);
  DtRtiMtdDestinationList list(&msg);
  DtBitMask mask(100);
  DtRtiMtdDestinationList::setBit(mask, 3, true);
  DtRtiMtdDestinationList::setBit(mask, 133, true);  // index 33
  ASSERT_TRUE(list.set(mask, 0));
  // 100 bits need four 32-bit words, so the payload is 16 bytes whatever bits are set.
  EXPECT_EQ(u16At(msg.bytes(), msg.length() - 2) & 0x7FF, 16) << "4 x ceil(100 / 32) bytes";
  EXPECT_EQ(u32At(msg.bytes(), 24), 1u << 3);
  // Index 33 is bit 1 of the second word, because 33 - 32 = 1.
  EXPECT_EQ(u32At(msg.bytes(), 28), 1u << 1);
  EXPECT_TRUE(list.addDestination(207));  // index 7
  EXPECT_TRUE(list.removeDestination(3));
  // Starts with a single bit, so get has to enlarge the caller's mask before index 33 can be read.
  DtBitMask back(1);
  EXPECT_EQ(list.get(back), 16u);
  EXPECT_TRUE(back.getBit(7));
  EXPECT_TRUE(back.getBit(33));
  EXPECT_FALSE(back.getBit(3));

  // A shorter mask rewrites the whole list: no bit of the old one survives.
  DtBitMask shortMask(32);
  shortMask.setBit(1, true);
  ASSERT_TRUE(list.set(shortMask, 0));
  EXPECT_EQ(list.get(back), 16u);
  EXPECT_EQ(back.numSet(), 1u);
  EXPECT_TRUE(back.getBit(1));

  // A mask larger than the list it would add is refused before anything is added.
  PlainTestMsg other(24);
  DtBitMask wide(200);
  // 200 bits do not fit a list sized for 100. Checking before adding keeps a refused set from
  // leaving an empty list behind.
  EXPECT_FALSE(DtRtiMtdDestinationList(&other).set(wide, 0));
  EXPECT_EQ(other.length(), 24);
  EXPECT_FALSE(other.isMetadataPresent());
  EXPECT_FALSE(DtRtiMtdDestinationList(&other).addDestination(4)) << "no list to add to";

  // Smart forwarding off: no reduction, and no division by zero.
  DtRtiMtdDestinationList::setMaxDestinations(0);
  EXPECT_EQ(DtRtiMtdDestinationList::destinationIndex(105), 105u);
  // With a maximum of 0 there is no size to give a new list, so nothing is added.
  EXPECT_FALSE(DtRtiMtdDestinationList(&other).set(mask, 0));
  DtRtiMtdDestinationList::setMaxDestinations(saved);
}

TEST(Metadata, FederateHostInformationRoundTripAndStatedLengthChecked) {
  PlainTestMsg msg(24);
  DtRtiMtdFederateHostInformation::DtFederateHostInformation info;
  info.myProcessingModel = 2;
  info.myFederateType = QORRti::DtString("Tank");
  info.myAverageTickPeriod = 0.25f;
  // The fixed part takes 12 bytes and "Tank" with its NUL 5; 17 rounds up to 20.
  EXPECT_EQ(info.size(), 20u) << "12 + 5, rounded up to 4";
  DtRtiMtdFederateHostInformation view(&msg);
  ASSERT_TRUE(view.set(info));
  DtRtiMtdFederateHostInformation::DtFederateHostInformation back;
  ASSERT_TRUE(view.get(back));
  EXPECT_EQ(back.myProcessingModel, 2u);
  EXPECT_STREQ(back.myFederateType.string(), "Tank");
  EXPECT_EQ(back.myAverageTickPeriod, 0.25f);
  info.myFederateType = QORRti::DtString("LongerName");
  // "LongerName" with its NUL takes 11 bytes, 12 + 11 = 23 rounds up to 24, and the stored item
  // has 20.
  EXPECT_FALSE(view.set(info)) << "another payload length";
  // A text length beyond the payload is refused.
  void* payload = nullptr;
  unsigned length = 0;
  ASSERT_TRUE(view.locate(&payload, length));
  // The text length lies at offset 8 of the payload. Of its 20 bytes, 8 are left after the fixed
  // 12, so 9 is the first length that reaches past the end.
  putU32(static_cast<char*>(payload), 8, 9);
  EXPECT_FALSE(view.get(back));
}

TEST(Metadata, MulticastAddressesOfBothFamilies) {
  // Both families go through the same item type, so the address read back has to recover its
  // family from the payload.
  for (char const* text : {"239.1.1.1", "ff15::1:2"}) {
    PlainTestMsg msg(31);
    DtInetAddr addr(text, nullptr);
    ASSERT_TRUE(DtRtiMtdMcastAddr(&msg).set(addr)) << text;
    DtInetAddr back;
    // Reading from a separate copy shows that the item is complete in the bytes and needs nothing
    // from the message object.
    std::vector<char> image = imageOf(msg);
    ASSERT_TRUE(DtRtiMtdMcastAddr(image.data(), image.size()).get(back)) << text;
    EXPECT_EQ(back, addr) << text;
    EXPECT_EQ(back.family(), addr.family()) << text;
  }
}

TEST(Metadata, ViewsWithoutAMessageCannotAddItems) {
  // A 30-byte image with a correct length and no trailer flag: each set would have to add an item,
  // and a view on a plain buffer has no message to lengthen.
  std::vector<char> image(30, 0);
  putU32(image.data(), 0, 30);
  struct Case {
    char const* text;
    bool (*set)(char*, std::size_t);
  } const cases[] = {
      {"DtRtiMtdDestinationList: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) {
         DtBitMask m(100);
         return DtRtiMtdDestinationList(i, n).set(m, 100);
       }},
      {"DtRtiMtdForwarderGroupId: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) { return DtRtiMtdForwarderGroupId(i, n).set("a", 1); }},
      {"DtRtiMtdMcastAddr: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) { return DtRtiMtdMcastAddr(i, n).set(DtInetAddr("239.1.1.1", nullptr)); }},
      {"DtRtiMtdNull: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) { return DtRtiMtdNull(i, n).set(); }},
      {"DtRtiMtdTestId: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) { return DtRtiMtdTestId(i, n).set(1); }},
      {"DtRtiMtdTimeStamp: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.",
       [](char* i, std::size_t n) { return DtRtiMtdTimeStamp(DtMetadataReplySend, i, n).set(1.0); }},
  };
  for (auto const& c : cases) {
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(c.set(image.data(), image.size())) << c.text;
    // The whole text is compared, so each class has to give its own name and notify exactly once.
    EXPECT_EQ(warn.text(), std::string(c.text) + "\n");
  }
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    DtRtiMtdFederateHostInformation::DtFederateHostInformation info;
    EXPECT_FALSE(DtRtiMtdFederateHostInformation(image.data(), image.size()).set(info));
    // The host information view refuses without any notification.
    EXPECT_EQ(warn.text(), "");
  }
  {
    // The transport type reports at info level and with its own wording, two spaces included, so
    // it is checked apart from the table.
    CaptureNotify info(QORRti::DtInfo, 2);
    EXPECT_FALSE(DtRtiMtdTransportType(image.data(), image.size()).set(QORRti::DtReliable));
    EXPECT_EQ(info.text(), "Cannot add metadata (type = 2)  without DtRtiMsg object. Ignoring set operation.\n");
  }
  // None of the refused calls may have changed the length or announced a trailer.
  EXPECT_EQ(u32At(image.data(), 0), 30u);
  EXPECT_EQ(image[6], 0);
}

TEST(Metadata, CopyBitFollowsTheView) {
  PlainTestMsg msg(24);
  DtRtiMtdTestId id(&msg);
  EXPECT_FALSE(id.isCopyEnabled()) << "no item yet";
  ASSERT_TRUE(id.set(4));
  EXPECT_TRUE(id.isCopyEnabled());
  // Changes the header of the item already in the message, not just the view: 0x4E05 without the
  // copy bit 0x4000 is 0x0E05.
  id.setCopyEnable(false);
  EXPECT_FALSE(id.isCopyEnabled());
  EXPECT_EQ(u16At(msg.bytes(), msg.length() - 4), 0x0E05);
}

TEST(Metadata, PrintNamesEveryField) {
  // No list is added, so the printed size is 0 and the length is that of the bare 24-byte message.
  PlainTestMsg msg(24);
  CaptureNotify out(QORRti::DtInfo, 2);
  DtRtiMtdDestinationList(&msg).print(QORRti::DtInfo);
  std::string text = out.text();
  // Labels are searched for one by one, so their order is not checked. Pointer values and the
  // maximum number of destinations are left open, as they can differ between runs or with earlier
  // tests.
  for (char const* label :
       {"DtRtiMsg * myMsg = ", "caddr_t myMsgAddr = ", "mutable unsigned int myMsgLen = 24\n",
        "char * myStartAddr = ", "unsigned int mySize = 0\n", "bool myCopyEnabled = 1\n",
        "const DtMetadataType myMetaDataType = 1\n", "static unsigned int theMaxMetadataBufferSize = 2048\n",
        "const unsigned int myPayloadAlignment = 3\n", "static unsigned int theMaxDestinations = "}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
}
