/*
 * Pins down the assistant message protocol byte by byte and then the code that hands received
 * messages to handlers. Sample messages are built, turned into bytes, sometimes damaged, and read
 * back through the frame reader, which either yields a message lying on the receive buffer or a
 * status saying why not. Later tests feed messages to the callback manager and to the queue, which
 * handles one message at a time until its handler reports it finished. Compile-time checks cover
 * which sides may register for a kind, and the last tests cover messages whose arrays, texts and
 * name lists vary in length.
 */
#include <QOR/assistant/assistantMsgQueue.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "assistantWireBytes.h"
#include "captureNotify.h"
#include "sampleAssistantMsgs.h"

namespace {

// Runs one frame through the reader as if a socket had delivered count bytes. The default -100
// stands for the full size; any other value, negative ones included, is passed on unchanged to
// imitate a socket result. The returned message lies on the buffer of r, so r must outlive it. The
// factory is shared by all calls, so a test that changes creators needs one of its own.
std::unique_ptr<DtAssistantMsg> read(Received& r, int& status, long count = -100) {
  static SampleFactory factory;
  return std::unique_ptr<DtAssistantMsg>(
      DtAssistantReadFrame(r.data(), count == -100 ? static_cast<long>(r.size) : count, factory, status));
}

}  // namespace

// Kind 255 has a name of its own although it marks an invalid message, while gaps in the numbering
// such as 10 and 100, and a value beyond one byte such as 300, share the unknown name.
TEST(AssistantMsgKinds, Names) {
  struct Case {
    DtAssistantMsgKind kind;
    char const* name;
  } const cases[] = {{0, "AssistantConnMsg"},
                     {11, "AssistantHubrelayCompInfoMsg"},
                     {25, "AssistantCommandMsg"},
                     {46, "AssistantNetStatsFomUpdateMsg"},
                     {244, "AssistantToAssistantConnectionMsg"},
                     {254, "AssistantQueryMsg"},
                     {255, "InvalidAssistantMsg"},
                     {10, "UnknownMsgKind"},
                     {100, "UnknownMsgKind"},
                     {300, "UnknownMsgKind"}};
  for (auto const& c : cases) EXPECT_STREQ(DtAssistantMsg::kindToString(c.kind), c.name) << c.kind;
}

// Golden bytes of the header and of the trailer with its gap, one row per shape.
TEST(AssistantMsgWire, HeaderAndTrailerGoldenBytes) {
  struct Case {
    char const* what;
    // The trailer starts at the next multiple of eight after the body: 48 stays 48, while 49 and
    // 50 both become 56, giving gaps of 7 and 6 bytes.
    int bodyBytes;  // bytes appended after the 48-byte sample body
    void (*edit)(DtAssistantMsg&);
    // Grouped as total length, trailer size, kind, foreign flag, version and sequence. The trailer
    // size leaves out the gap but the total includes it: 56 + 62 is 118, or 0x76, with a trailer
    // size of 0x3e.
    char const* golden;  // from byte 0; the rest of the message is zero
    // A trailerAt of -1 means that no trailer is expected.
    int length, trailerAt;
  } const cases[] = {
      {"new message", 0, [](DtAssistantMsg&) {}, "00000030 00000000 64 00 0015 00000000", 48, -1},
      {"sequence keeps 32 bits", 0, [](DtAssistantMsg& m) { m.setSequence(65536 + 5); },
       "00000030 00000000 64 00 0015 00010005", 48, -1},
      {"foreign", 0, [](DtAssistantMsg& m) { m.setIsForeign(true); }, "00000030 00000000 64 01 0015 00000000", 48, -1},
      {"trailer without gap", 0, [](DtAssistantMsg& m) { m.setCompId(5); }, "0000006e 0000003e 64 00 0015 00000000",
       48 + 62, 48},
      {"trailer after 2-byte gap gap 6", 2, [](DtAssistantMsg& m) { m.setCompId(5); },
       "00000076 0000003e 64 00 0015 00000000", 56 + 62, 56},
      {"trailer after 1-byte body gap 7", 1, [](DtAssistantMsg& m) { m.setCompId(5); },
       "00000076 0000003e 64 00 0015 00000000", 56 + 62, 56},
      {"host", 0, [](DtAssistantMsg& m) { m.setSourceHost("hosta"); }, "00000074 00000044 64 00 0015 00000000", 48 + 68,
       48},
      {"host then empty host", 0,
       [](DtAssistantMsg& m) {
         // Setting a host and then an empty one keeps the trailer and leaves just the terminating
         // NUL of the name: 62 + 1 is 63, or 0x3f.
         m.setSourceHost("hosta");
         m.setSourceHost("");
       },
       "0000006f 0000003f 64 00 0015 00000000", 48 + 63, 48},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    SampleStructMsg m;
    // The body has to grow before the edit runs, because the edit may add the trailer, whose
    // position depends on where the body ends.
    if (c.bodyBytes) m.insertBytes(m.length(), c.bodyBytes);
    c.edit(m);
    Bytes b = bytesOf(m);
    ASSERT_EQ(static_cast<int>(b.size()), c.length);
    Bytes want = hex(c.golden);
    EXPECT_EQ(hexOf(Bytes(b.begin(), b.begin() + 16)), hexOf(want));
    if (c.trailerAt >= 0) {
      EXPECT_EQ(m.srcDestInfoPtr() - reinterpret_cast<char*>(m.netRep()), c.trailerAt);
      // The gap is zero.
      for (int i = 48 + c.bodyBytes; i < c.trailerAt; ++i) EXPECT_EQ(b[i], 0) << i;
    }
  }
}

TEST(AssistantMsgWire, TrailerFields) {
  SampleStructMsg m;
  // Without a trailer the getters answer with defaults: -1 for the component id, null for the UUID
  // and the zero address.
  EXPECT_EQ(m.compId(), -1);
  EXPECT_EQ(m.sourceUuid(), nullptr);
  EXPECT_EQ(m.sourceAddr().toDtString(false), QORRti::DtString("0.0.0.0"));
  // Setting one trailer field creates the whole trailer, so the fields not set yet now read as
  // zero or empty.
  m.setCompId(5);
  EXPECT_EQ(m.compId(), 5);
  EXPECT_EQ(m.sourceId(), 0);
  EXPECT_EQ(m.destId(), 0);
  EXPECT_TRUE(m.sourceHost().isEmpty());
  m.setSourceId(0x2345);
  m.setDestId(7);
  m.setSourceHost("hosta");
  m.setSourceAddr(QORRti::DtInetAddr("fe80::1"));
  m.setDestAddr(QORRti::DtInetAddr("10.1.2.3"));
  QORRti::DtNetU128 uuid;
  // The two 64-bit halves go out with the low one first, each in big-endian order, so the bytes on
  // the wire start with 09 and not with 01.
  uuid = QORRti::DtU128(0x0102030405060708ul, 0x090a0b0c0d0e0f10ul);
  m.setSourceUuid(uuid);
  EXPECT_EQ(m.sourceId(), 0x2345);
  EXPECT_EQ(m.destId(), 7);
  EXPECT_EQ(m.sourceHost(), QORRti::DtString("hosta"));
  // The stored size counts the terminating NUL, so five letters give 6.
  EXPECT_EQ(m.sourceHostSize(), 6u);
  EXPECT_EQ(m.destAddr().toDtString(false), QORRti::DtString("10.1.2.3"));
  // The family is shared: the IPv4 destination set last makes the source read as IPv4 too (its low 32 bits).
  EXPECT_EQ(m.sourceAddr().toDtString(false), QORRti::DtString("0.0.0.1"));
  char const* t = m.srcDestInfoPtr();
  EXPECT_EQ(hexOf(Bytes(t, t + 16)), "090a0b0c0d0e0f100102030405060708");
  // From offset 32 this is the destination address, the shared family, the source id, the
  // destination id, the component id and the host size. The source address before it, at 16 to 31,
  // is not compared here. An IPv4 address sits in bytes 4 to 7 of its 16, where the low 32 bits of
  // an IPv6 address also lie, because the low half comes first.
  EXPECT_EQ(hexOf(Bytes(t + 32, t + 62)),
            "000000000a0102030000000000000000"
            "00000004"
            "2345"
            "0007"
            "00000005"
            "0006");
  EXPECT_EQ(std::string(t + 62), "hosta");

  // An id or host size its 16 bits cannot hold is refused, naming the field, and the trailer stays as it was
  // (issue 35: cut, an id would address another assistant).
  struct Case {
    char const* what;
    char const* field;
    std::function<void()> set;
  } const cases[] = {
      {"source id 0x12345", "SourceId", [&] { m.setSourceId(0x12345); }},
      {"source id -1", "SourceId", [&] { m.setSourceId(-1); }},
      {"destination id 65536", "DestId", [&] { m.setDestId(65536); }},
      {"host size 65536", "SourceHostSize", [&] { m.setSourceHostSize(65536); }},
  };
  // Taken after the valid setters, so that each refused one can be shown to have changed nothing
  // at all, not just its own field.
  Bytes const kept = bytesOf(m);
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.set();
      // Reached only if the setter did not throw, which makes a silently shortened value a
      // failure.
      ADD_FAILURE() << "taken";
    } catch (QORRti::DtException const& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesOf(m), kept);
  }
  // The largest value 16 bits can hold is still accepted, so the limit lies exactly between 65535
  // and 65536.
  m.setDestId(65535);
  EXPECT_EQ(m.destId(), 65535);
  m.setDestId(7);

  // Body setters work inside the body: the trailer moves with the end of the message.
  m.setFieldValue(m.fieldIndex("Port"), 6003);
  EXPECT_EQ(m.fieldValue(m.fieldIndex("Port")), 6003u);
  EXPECT_EQ(m.sourceHost(), QORRti::DtString("hosta"));
}

TEST(AssistantMsgWire, FieldsRefuseTooWideValues) {
  SampleStructMsg m;
  int port = m.fieldIndex("Port"), level = m.fieldIndex("Level"), delta = m.fieldIndex("Delta");
  // Port is two bytes wide and Level one, so each value here is the first that does not fit.
  EXPECT_THROW(m.setFieldValue(port, 65536), QORRti::DtException);
  EXPECT_THROW(m.setFieldValue(level, 256), QORRti::DtException);
  // A negative number in an unsigned field is refused rather than wrapped to 65535.
  EXPECT_THROW(m.setSignedFieldValue(port, -1), QORRti::DtException);
  // Still zero: neither of the refused values reached the field.
  EXPECT_EQ(m.fieldValue(port), 0u);
  m.setSignedFieldValue(delta, -7);
  EXPECT_EQ(m.signedFieldValue(delta), -7);
  // A flag is normalised when stored: any nonzero value becomes 1, so byte 16 holds 1 and not 9.
  m.setFieldValue(m.fieldIndex("Flag"), 9);
  EXPECT_EQ(bytesOf(m)[16], 1);
}

TEST(AssistantMsgWire, StructRoundTripAndPrint) {
  NotifyStateGuard guard;
  SampleStructMsg m;
  m.setFieldValue(m.fieldIndex("Flag"), 1);
  m.setFieldValue(m.fieldIndex("Level"), 3);
  m.setFieldValue(m.fieldIndex("Port"), 6003);
  m.setFieldValue(m.fieldIndex("Handle"), 0xDEADBEEF);
  m.setSignedFieldValue(m.fieldIndex("Delta"), -2);
  m.setAddressField(m.fieldIndex("Addr"), QORRti::DtInetAddr("192.168.7.9"));
  m.setSequence(3);
  // After the 16 header bytes come Flag, Level, Port (6003 is 0x1773), Handle, Delta (-2 in two's
  // complement), the address family and the 16 address bytes. The fields follow one another
  // without padding, which adds up to 48 bytes.
  EXPECT_EQ(hexOf(bytesOf(m)), hexOf(hex("00000030 00000000 64 00 0015 00000003"
                                         "01 03 1773 deadbeef fffffffe 00000004"
                                         "00000000c0a80709 0000000000000000")));
  Received r(bytesOf(m));
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  // The factory chooses the class by the kind byte, so the cast also proves that the right creator
  // ran.
  auto* s = dynamic_cast<SampleStructMsg*>(got.get());
  ASSERT_NE(s, nullptr);
  // Placed on the receive buffer, not copied.
  EXPECT_EQ(reinterpret_cast<char*>(s->netRep()), r.data());
  EXPECT_EQ(bytesOf(*s), bytesOf(m));
  EXPECT_EQ(s->addressField(s->fieldIndex("Addr")).toDtString(false), QORRti::DtString("192.168.7.9"));
  EXPECT_EQ(s->signedFieldValue(s->fieldIndex("Delta")), -2);

  CaptureNotify out(QORRti::DtInfo, 2);
  s->print();
  std::string text = out.text();
  for (char const* line : {"Version: ", "MsgKind: ", "UnknownMsgKind   (100)", "Length: ", "Sequence: ",
                           ".....................\n", "Port:", "6003", "Address:", "192.168.7.9", "TRUE"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // The message has no trailer, so the print must leave out the trailer's lines altogether instead
  // of showing defaults.
  EXPECT_EQ(text.find("Source UUID"), std::string::npos);
}

TEST(AssistantMsgWire, ClonesOwnTheirBytes) {
  SampleStructMsg m;
  m.setFieldValue(m.fieldIndex("Port"), 42);
  Received r(bytesOf(m));
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  // Both clones have to be made before the buffer is overwritten below. The first takes the field
  // values along; the second is a fresh message of the same kind and size with zeroed fields.
  std::unique_ptr<DtAssistantMsg> copy(got->clone(true)), empty(got->clone(false));
  // From here on the message in got lies on overwritten bytes, so only the clones may be read.
  std::memset(r.data(), 0xEE, r.size);  // the receive buffer is reused
  auto* c = dynamic_cast<SampleStructMsg*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->fieldValue(c->fieldIndex("Port")), 42u);
  EXPECT_EQ(c->length(), 48);
  EXPECT_EQ(empty->length(), 48);
  EXPECT_EQ(empty->msgKind(), SampleStructKind);
  EXPECT_EQ(dynamic_cast<SampleStructMsg*>(empty.get())->fieldValue(0), 0u);
}

// The statuses a receiver gives a frame, in the order it checks them.
TEST(AssistantFraming, ReadStatuses) {
  SampleStructMsg good;
  Bytes b = bytesOf(good);
  // Returns a copy of the good frame with one byte changed, so each damaged case has a single
  // fault. Byte 3 is the low byte of the length, 8 the kind and 11 the low byte of the version,
  // which is 21 in a good frame.
  auto with = [&](int at, unsigned char v) {
    Bytes c = b;
    c[at] = v;
    return c;
  };
  Bytes kind = b;
  struct Case {
    char const* what;
    Bytes bytes;
    // Imitates what the socket read returned. Zero means nothing arrived, and 1 to 15 bytes are
    // less than a header and so incomplete. Of the negative values, -2 and -3 also count as
    // incomplete, -4 as closed, and -1 and -7 as errors. 0x80000000 is one more than an int can
    // hold and must not wrap into one of the other meanings.
    long count;  // -100: the bytes' size
    int status;
  } const cases[] = {
      {"whole message", b, -100, DtAssistantReadOk},
      {"nothing", b, 0, DtAssistantReadNothing},
      {"one byte", b, 1, DtAssistantReadIncomplete},
      {"fifteen bytes", b, 15, DtAssistantReadIncomplete},
      {"socket -2", b, -2, DtAssistantReadIncomplete},
      {"socket -3", b, -3, DtAssistantReadIncomplete},
      {"socket -1", b, -1, DtAssistantReadError},
      {"socket -7", b, -7, DtAssistantReadError},
      {"socket -4", b, -4, DtAssistantReadClosed},
      {"count beyond an int", b, 0x80000000L, DtAssistantReadError},
      {"version 20", with(11, 20), -100, DtAssistantReadBadVersion},
      {"version 22", with(11, 22), -100, DtAssistantReadBadVersion},
      {"header says 49", with(3, 49), -100, DtAssistantReadSizeMismatch},
      {"header says 47", with(3, 47), -100, DtAssistantReadSizeMismatch},
      {"kind 10", with(8, 10), -100, DtAssistantReadNoMessage},
      {"kind 46", with(8, 46), -100, DtAssistantReadNoMessage},
      {"kind 255", with(8, 255), -100, DtAssistantReadNoMessage},
      {"kind without a row", with(8, 200), -100, DtAssistantReadNoMessage},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify quiet({&QORRti::DtInfo, &QORRti::DtDebug, &QORRti::DtWarn}, 4);
    Received r(c.bytes);
    int status = -1;
    auto got = read(r, status, c.count);
    EXPECT_EQ(status, c.status);
    // A message comes back exactly when the status is OK, so a caller may test either one.
    EXPECT_EQ(got != nullptr, c.status == DtAssistantReadOk);
    std::string text = quiet.text();
    if (c.status == DtAssistantReadBadVersion) {
      EXPECT_NE(text.find("Invalid message version: Expecting 21 but received " + std::to_string(c.bytes[11])),
                std::string::npos)
          << text;
    }
    if (c.status == DtAssistantReadSizeMismatch) {
      // The warning gives both sizes, the 48 bytes received and the length the header claims, so a
      // wrong length can be traced to its sender's kind.
      EXPECT_NE(text.find("DtStewardClient::netRead: size mismatch: received(48), Header(" +
                          std::to_string(c.bytes[3]) + ") Type UnknownMsgKind(100)"),
                std::string::npos)
          << text;
    }
  }
}

// A frame shorter than its kind's fixed part, or with counts that run past its bytes, never reaches a handler.
TEST(AssistantFraming, ShortFramesAndBadCountsRefused) {
  struct Case {
    char const* what;
    Bytes bytes;
    char const* why;
  };
  // Each block alters the body, the trailer or a count but keeps the header's length equal to the
  // bytes delivered. Otherwise the size check would turn the frame away before the check under
  // test was reached.
  std::vector<Case> cases;
  {
    SampleStructMsg m;
    m.deleteBytes(40, 8);  // 40 bytes of a 48-byte kind
    cases.push_back({"struct kind cut short", bytesOf(m), "fewer than its fixed size 48"});
  }
  {
    SampleStructMsg m;
    // The total is now 102 bytes, more than the fixed 48, but just 40 of them are body. The check
    // must therefore compare the body alone.
    m.setCompId(1);
    m.deleteBytes(40, 8);  // a trailer does not count towards the fixed part
    cases.push_back({"struct kind short before its trailer", bytesOf(m), "fewer than its fixed size 48"});
  }
  {
    SampleStructMsg m;
    Bytes b = bytesOf(m);
    // Byte 7 is the low byte of the trailer size. A trailer's fixed part takes 62 bytes, so 40 is
    // too few, while 0xF0 below is 240 in a message of 48.
    b[7] = 40;  // trailer size 40: smaller than a trailer's fixed part
    cases.push_back({"trailer too small", b, "trailer does not lie inside"});
    b[7] = 0xF0;  // larger than the message
    cases.push_back({"trailer too large", b, "trailer does not lie inside"});
  }
  {
    SampleStructMsg m;
    m.setSourceHost("abc");
    Bytes b = bytesOf(m);
    // Offsets 60 and 61 of the trailer hold the host size. It becomes 64, but the trailer has room
    // for 4 bytes after its fixed 62.
    b[48 + 61] = 0x40;  // host size past the trailer
    cases.push_back({"host size too large", b, "trailer does not lie inside"});
  }
  {
    SampleParamMsg m;
    m.reserveSpaceForNumItems(2);
    Bytes b = bytesOf(m);
    // Two items make 69 bytes. With a count of 3, Times would end at 56 and still fit, but Means
    // would end at 80, so Means is the parameter named.
    b[17] = 3;  // three items in the bytes of two
    cases.push_back({"array count too large", b, "parameter Means runs past"});
    // The earlier case holds its own copy of the bytes, so this changes just the next one. The
    // count is now 0xFF03, or 65283, and already the first array runs out.
    b[16] = 0xFF;
    cases.push_back({"array count far too large", b, "parameter Times runs past"});
  }
  {
    SampleParamMsg m;
    m.setText("abc", 1);
    Bytes b = bytesOf(m);
    // The text starts at 33 and the message ends at 37, so a size of 5 is one byte too many.
    b[19] = 5;
    cases.push_back({"text size too large", b, "parameter Text runs past"});
  }
  {
    SampleParamMsg m;
    m.setNames({"a", "b"});
    m.setCompId(3);
    Bytes b = bytesOf(m);
    // 33 + 60 is 93, which still lies within the 102 bytes of the whole message. It is refused
    // because the body ends at 37, which shows that the limit is the end of the body and not that
    // of the message.
    b[21] = 60;  // the names would reach into the trailer
    cases.push_back({"name list into the trailer", b, "parameter Names runs past the end of the message body"});
  }
  {
    SampleParamMsg m;
    Bytes b = bytesOf(m);
    b.resize(30);
    // Keeps the header in step with the shortened bytes. Total occupies bytes 24 to 31, so it is
    // the parameter cut by an end at 30.
    b[3] = 30;
    cases.push_back({"parameter kind cut short", b, "parameter Total runs past"});
  }
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify warn(QORRti::DtWarn, 1);
    Received r(c.bytes);
    int status = -1;
    auto got = read(r, status);
    // A malformed frame gives the same status as a kind nobody can create; the warning checked
    // below is what tells them apart.
    EXPECT_EQ(status, DtAssistantReadNoMessage);
    EXPECT_EQ(got, nullptr);
    std::string text = warn.text();
    EXPECT_NE(text.find("DtStewardClient::netRead: dropped malformed UnknownMsgKind"), std::string::npos) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
  }
}

TEST(AssistantFraming, HeaderReader) {
  DtAssistantMsgHeaderReader reader;
  SampleStructMsg m;
  // Shrinks the message from 48 to 26 bytes, leaving a length that differs from that of a plain
  // sample message.
  m.deleteBytes(26, 22);
  Bytes b = bytesOf(m);
  char* p = reinterpret_cast<char*>(b.data());
  EXPECT_EQ(reader.bytesForSize(), 4u);
  // Four bytes are needed for the size; with fewer the answer is 0, meaning not known yet.
  EXPECT_EQ(reader.messageSize(p, 3), 0u);
  EXPECT_EQ(reader.messageSize(p, 16), 26u);
  char* out = nullptr;
  unsigned long n = 99;
  // On failure the output pointer must stay untouched, which the null checks after the failing
  // calls confirm.
  EXPECT_FALSE(reader.getMessageHeader(p, 15, &out, n));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(reader.getMessageHeader(p, 16, &out, n));
  EXPECT_EQ(out, p);
  EXPECT_EQ(n, 16u);
  out = nullptr;
  EXPECT_FALSE(reader.getMessageBody(p, 16, &out, n));
  EXPECT_EQ(out, nullptr);
  // The body length reported is what has arrived so far, 17 - 16 = 1, and not the 10 bytes the
  // header promises.
  EXPECT_TRUE(reader.getMessageBody(p, 17, &out, n));
  EXPECT_EQ(out, p + 16);
  EXPECT_EQ(n, 1u);
  EXPECT_FALSE(reader.getMessageTrailer(p, 26, &out, n));
  EXPECT_FALSE(reader.isBundled(p, 26));
  EXPECT_FALSE(reader.isCompressed(p, 26));
  EXPECT_FALSE(reader.hasMetadata(p, 26));
  // With fewer than four bytes of room nothing is written, so the size still reads 26.
  reader.setMessageSize(p, 3, 99);
  EXPECT_EQ(reader.messageSize(p, 16), 26u);
  reader.setMessageSize(p, 4, 0x01020304);
  EXPECT_EQ(hexOf(Bytes(b.begin(), b.begin() + 4)), "01020304");
}

TEST(AssistantFactory, ByKind) {
  DtAssistantDfltMsgFactory plain;
  for (DtAssistantMsgKind k : {10u, 46u, 255u}) {
    EXPECT_EQ(plain.create(k, nullptr), nullptr);
    EXPECT_FALSE(plain.hasRecvCreator(k));
  }
  // The cast picks the overload that takes a header; a bare null would not say which one is meant.
  EXPECT_EQ(plain.create(static_cast<DtNetAssistantMsgHeader const*>(nullptr), nullptr), nullptr);
  // A factory of its own, because the creators are replaced and removed below and the one in read
  // serves the other tests.
  SampleFactory f;
  std::unique_ptr<DtAssistantMsg> m(f.create(SampleParamKind, nullptr));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->length(), 33);
  EXPECT_EQ(m->msgKind(), SampleParamKind);
  // Replacing a creator hands back the earlier one.
  EXPECT_EQ(f.addSendCreator(SampleParamKind, &SampleStructMsg::create),
            static_cast<DtAssistantSendCreator>(&SampleParamMsg::create));
  // Null here means that the kind had no creator before, not that the call failed.
  EXPECT_EQ(f.addSendCreator(150, &SampleStructMsg::create), nullptr);
  // A null creator takes the kind away: it makes nothing afterwards (never a call through null).
  EXPECT_EQ(f.addSendCreator(150, nullptr), static_cast<DtAssistantSendCreator>(&SampleStructMsg::create));
  EXPECT_EQ(f.create(150, nullptr), nullptr);
  // Receive creators are kept apart from send creators, so removing one affects messages made from
  // a header. The creation below must then return null.
  f.addRecvCreator(SampleParamKind, nullptr);
  EXPECT_FALSE(f.hasRecvCreator(SampleParamKind));
  DtNetAssistantMsgHeader header{};
  header.kind = SampleParamKind;
  EXPECT_EQ(f.create(&header, nullptr), nullptr);
}

namespace {

// Collects the order of calls. Each handler gets it through its data pointer and adds its own
// name.
struct Calls {
  std::vector<std::string> seen;
};
// The data pointer already carries the call record, so handlers that change registrations reach
// the manager through this. It points to a local of the running test, so each dispatch test has to
// set it before processing messages.
DtAssistantMsgCallbackManager* theMgr = nullptr;
void first(DtAssistantMsg const&, void* d) { static_cast<Calls*>(d)->seen.push_back("first"); }
void second(DtAssistantMsg const&, void* d) { static_cast<Calls*>(d)->seen.push_back("second"); }
void wild(DtAssistantMsg const&, void* d) { static_cast<Calls*>(d)->seen.push_back("wild"); }
// Removal needs the same kind, function and data pointer as the registration, which is why d is
// passed on.
void removesItself(DtAssistantMsg const& m, void* d) {
  static_cast<Calls*>(d)->seen.push_back("self");
  theMgr->removeMsgCallback(m.msgKind(), &removesItself, d);
}
// Registered ahead of second, so it removes a handler that the running dispatch has not reached
// yet.
void removesSecond(DtAssistantMsg const& m, void* d) {
  static_cast<Calls*>(d)->seen.push_back("remover");
  theMgr->removeMsgCallback(m.msgKind(), &second, d);
}
// Removes wild before adding it again, so the list never holds it twice. Adding alone would make
// the second dispatch call it more often than the first.
void addsWild(DtAssistantMsg const&, void* d) {
  static_cast<Calls*>(d)->seen.push_back("adder");
  theMgr->removeWildcardMsgCallback(&wild, d);
  theMgr->addWildcardMsgCallback(&wild, d);
}

}  // namespace

TEST(AssistantDispatch, PerKindThenWildcard) {
  DtAssistantMsgCallbackManager mgr;
  theMgr = &mgr;
  Calls c;
  mgr.addMsgCallback(SampleStructKind, &first, &c);
  // The same pair registered twice is kept twice and called twice; the manager does not merge
  // duplicates.
  mgr.addMsgCallback(SampleStructKind, &first, &c);
  mgr.addMsgCallback(SampleStructKind, &second, &c);
  mgr.addWildcardMsgCallback(&wild, &c);
  SampleStructMsg s;
  SampleParamMsg p;
  mgr.processMsg(s);
  EXPECT_EQ(c.seen, (std::vector<std::string>{"first", "first", "second", "wild"}));
  c.seen.clear();
  mgr.processMsg(p);
  EXPECT_EQ(c.seen, (std::vector<std::string>{"wild"}));
  c.seen.clear();
  mgr.removeMsgCallback(SampleStructKind, &first, &c);  // both registrations
  // The wildcard list is separate, so removing wild under a kind leaves its wildcard registration
  // alone, as the next dispatch shows.
  mgr.removeMsgCallback(SampleStructKind, &wild, &c);   // not registered: nothing
  mgr.processMsg(s);
  EXPECT_EQ(c.seen, (std::vector<std::string>{"second", "wild"}));

  // A null handler is refused when it is added, with the kind in the text, and so cannot be met
  // later in the middle of a dispatch.
  try {
    mgr.addMsgCallback(SampleParamKind, nullptr, &c);
    ADD_FAILURE();
  } catch (QORRti::DtException const& e) {
    EXPECT_NE(
        std::string(e.what()).find("Attempted to add a NULL function to message callback manager for message kind "
                                   "UnknownMsgKind"),
        std::string::npos);
  }
  EXPECT_THROW(mgr.addWildcardMsgCallback(nullptr, &c), QORRti::DtException);
}

TEST(AssistantDispatch, RemovalsAndAdditionsDuringDispatch) {
  DtAssistantMsgCallbackManager mgr;
  theMgr = &mgr;
  Calls c;
  mgr.addMsgCallback(SampleStructKind, &removesItself, &c);
  mgr.addMsgCallback(SampleStructKind, &removesSecond, &c);
  mgr.addMsgCallback(SampleStructKind, &second, &c);
  mgr.addMsgCallback(SampleStructKind, &first, &c);
  mgr.addWildcardMsgCallback(&addsWild, &c);
  mgr.addWildcardMsgCallback(&wild, &c);
  SampleStructMsg s;
  // The first handler removes itself without the next one being skipped. The second removes a
  // handler further down, which is then not called in this very dispatch.
  mgr.processMsg(s);
  // The re-added wildcard pair is reached in the same dispatch; the removed ones are not called.
  EXPECT_EQ(c.seen, (std::vector<std::string>{"self", "remover", "first", "adder", "wild"}));
  c.seen.clear();
  mgr.processMsg(s);
  // Just the self-removed handler is missing the second time. The adder swaps wild out and in
  // again, so wild still runs once.
  EXPECT_EQ(c.seen, (std::vector<std::string>{"remover", "first", "adder", "wild"}));
}

namespace {

struct QueueSeen {
  DtAssistantMsgQueue* queue;
  std::vector<unsigned long> ports;
  // When set, the handler ends its message from inside the dispatch; otherwise the test has to
  // call finishProcessMsg itself.
  bool finishAtOnce = false;
};
// Records the Port value, which the tests use to tell the queued messages apart.
void onQueued(SampleStructMsg const& m, void* d) {
  auto* q = static_cast<QueueSeen*>(d);
  q->ports.push_back(m.fieldValue(m.fieldIndex("Port")));
  if (q->finishAtOnce) q->queue->finishProcessMsg();
}

}  // namespace

TEST(AssistantQueue, OneAtATimeOldestFirst) {
  DtAssistantMsgQueue queue;
  QueueSeen seen{&queue, {}};
  DtAssistantAddCallback(&queue, SampleStructKind, &onQueued, &seen);
  for (unsigned long port : {1ul, 2ul}) {
    SampleStructMsg m;
    m.setFieldValue(m.fieldIndex("Port"), port);
    Received r(bytesOf(m));
    int status = -1;
    auto got = read(r, status);
    ASSERT_EQ(status, DtAssistantReadOk);
    queue.addMsg(*got, static_cast<int>(port) + 10);
    // Wiping the buffer before anything is processed proves that the queue keeps its own copy;
    // otherwise the handler would see port 0.
    std::memset(r.data(), 0, r.size);  // the receive buffer is reused
  }
  EXPECT_EQ(queue.currentCompId(), -1);
  EXPECT_EQ(queue.currMsg(), nullptr);
  // Starts the oldest message. Its sender's id, 1 + 10 = 11, stays current until the message is
  // finished, so a later answer can still be addressed.
  queue.beginProcessMsg();
  EXPECT_EQ(seen.ports, (std::vector<unsigned long>{1}));
  EXPECT_EQ(queue.currentCompId(), 11);
  queue.beginProcessMsg();  // still in progress
  EXPECT_EQ(seen.ports.size(), 1u);
  queue.finishProcessMsg();
  EXPECT_EQ(queue.currentCompId(), -1);
  queue.beginProcessMsg();
  EXPECT_EQ(seen.ports, (std::vector<unsigned long>{1, 2}));
  EXPECT_EQ(queue.currentCompId(), 12);
  queue.finishProcessMsg();
  // With nothing waiting, beginning is harmless and calls no handler.
  queue.beginProcessMsg();
  EXPECT_EQ(seen.ports.size(), 2u);

  // A handler that finishes inside its own dispatch.
  seen.finishAtOnce = true;
  queue.addMsg(SampleStructMsg(), 5);
  // The queue must cope with its current message being ended while the handler is still on the
  // stack, and then be idle again.
  queue.beginProcessMsg();
  EXPECT_EQ(queue.currMsg(), nullptr);
  // The registration refers to locals of this test, so it is taken back before they go out of
  // scope.
  DtAssistantRemoveCallback(&queue, SampleStructKind, &onQueued, &seen);
}

// A handler that never finishes its message stops the queue: however long and however often the queue is asked,
// the message in progress stays the one its handler answers for, and the next waits.
TEST(AssistantQueue, AMessageNeverFinishedHoldsTheQueue) {
  NotifyStateGuard guard;
  DtAssistantMsgQueue queue;
  QueueSeen seen{&queue, {}};
  DtAssistantAddCallback(&queue, SampleStructKind, &onQueued, &seen);
  for (unsigned long port : {1ul, 2ul}) {
    SampleStructMsg m;
    m.setFieldValue(m.fieldIndex("Port"), port);
    queue.addMsg(m, static_cast<int>(port) + 20);
  }
  CaptureNotify warn(QORRti::DtWarn, 1);
  queue.beginProcessMsg();
  // Asks again for at least 200 ms in all. Neither the time passed nor the repeated calls may
  // start the second message or produce a warning.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    queue.beginProcessMsg();
  }
  EXPECT_EQ(seen.ports, (std::vector<unsigned long>{1}));
  EXPECT_EQ(queue.currentCompId(), 21);
  // Two messages were added and one is in progress, so the count covers just those still waiting.
  EXPECT_EQ(queue.numQueued(), 1u);
  EXPECT_EQ(warn.text(), "");
  // Its finish, however late, ends that message and no other.
  queue.finishProcessMsg();
  queue.beginProcessMsg();
  EXPECT_EQ(seen.ports, (std::vector<unsigned long>{1, 2}));
  EXPECT_EQ(queue.currentCompId(), 22);
  queue.finishProcessMsg();
  DtAssistantRemoveCallback(&queue, SampleStructKind, &onQueued, &seen);
}

// A message class registers handlers only with the sides that receive its kind: the set of its addCallback (and
// removeCallback) forms says who receives it, and a registration with any other side does not compile.
template <class Msg, class Handler, class = void>
struct CanAdd : std::false_type {};
// Chosen only if the call to addCallback compiles for this handler type; if not, substitution
// fails quietly and the false case above applies. Nothing is called, as the expression is only
// examined for its type. Implicit conversions count too, so a handler type also passes if its
// pointer converts to one the message accepts.
template <class Msg, class Handler>
struct CanAdd<Msg, Handler,
              std::void_t<decltype(Msg::addCallback(
                  std::declval<Handler*>(), std::declval<void (*)(Msg const&, void*)>(), nullptr))>> : std::true_type {
};
template <class Msg, class Handler, class = void>
struct CanRemove : std::false_type {};
template <class Msg, class Handler>
struct CanRemove<Msg, Handler,
                 std::void_t<decltype(Msg::removeCallback(std::declval<Handler*>(),
                                                          std::declval<void (*)(Msg const&, void*)>(), nullptr))>>
    : std::true_type {};

// Turns the compile-time answers into text, one word per side in a fixed order, so that a failing
// row shows at once which side was gained or lost.
template <class Msg>
std::string receivers() {
  std::string r;
  if (CanAdd<Msg, DtStewardServer>::value) r += "server ";
  if (CanAdd<Msg, DtStewardClient>::value) r += "client ";
  if (CanAdd<Msg, DtStewardLrcClient>::value) r += "lrc-client ";
  if (CanAdd<Msg, DtStewardPeer>::value) r += "peer ";
  if (CanAdd<Msg, DtAssistantMsgQueue>::value) r += "queue ";
  // A side that can register but not deregister, or the reverse, adds a remark to the text, which
  // then matches no expected row.
  bool const same = CanAdd<Msg, DtStewardServer>::value == CanRemove<Msg, DtStewardServer>::value &&
                    CanAdd<Msg, DtStewardClient>::value == CanRemove<Msg, DtStewardClient>::value &&
                    CanAdd<Msg, DtStewardPeer>::value == CanRemove<Msg, DtStewardPeer>::value &&
                    CanAdd<Msg, DtAssistantMsgQueue>::value == CanRemove<Msg, DtAssistantMsgQueue>::value;
  if (!same) r += "(remove differs)";
  return r;
}

TEST(AssistantMsgCallbacks, EachClassRegistersWithTheSidesThatReceiveItsKind) {
  struct Row {
    char const* what;
    std::string got;
    // Every word, the last included, is followed by a space, and the expected texts have to keep
    // that space to match.
    char const* expected;
  } const rows[] = {
      {"connection (kind 0)", receivers<DtAssistantConnMsg>(), "server "},
      {"notify (kind 3)", receivers<DtAssistantNotifyMsg>(), "server peer "},
      {"connection query (kind 4)", receivers<DtAssistantConnQueryMsg>(), "server queue "},
      {"notify level (kind 5)", receivers<DtAssistantNtfyLvlUpdateMsg>(), "client lrc-client "},
      {"exit (kind 6)", receivers<DtAssistantExitMsg>(), "client lrc-client peer "},
      {"pop-up (kind 8)", receivers<DtAssistantPopupMsg>(), "server peer queue "},
      {"latency test mode (kind 13)", receivers<DtAssistantChangeLatencyTestModeMsg>(), "client lrc-client peer "},
      {"shutdown (kind 16)", receivers<DtAssistantShutdownMsg>(), "server queue "},
      {"time state (kind 23)", receivers<DtAssistantTimeStateMsg>(), "server "},
      {"RID parameters (kind 28)", receivers<DtAssistantRidParamsMsg>(), "server client lrc-client peer "},
      {"awaiting forwarders (kind 34)", receivers<DtAssistantAwaitingForwardersMsg>(), "server client lrc-client "},
      {"observation request (kind 36)", receivers<DtAssistantNetStatsObserveReqMsg>(),
       "server client lrc-client peer "},
      {"observation response (kind 37)", receivers<DtAssistantNetStatsObserveRspMsg>(), "peer "},
      {"handle names (kind 43)", receivers<DtAssistantNetStatsStringUpdateMsg>(), "server peer "},
      {"initial state request (kind 49)", receivers<DtAssistantNetStatsInitStateRequestMsg>(),
       "server client lrc-client peer "},
      {"forwarder connect (kind 50)", receivers<DtAssistantForwarderConnectMsg>(), "client lrc-client peer "},
      {"link handshake (kind 244)", receivers<DtAssistantToAssistantConnectionMsg>(), "peer "},
      {"start hubrelay (kind 245)", receivers<DtAssistantStartHubrelayMsg>(), "peer "},
      {"federate request (kind 247)", receivers<DtAssistantFederateReqMsg>(), "peer "},
      {"assistant info (kind 253)", receivers<DtAssistantInfoMsg>(), "peer "},
  };
  for (Row const& r : rows) EXPECT_EQ(r.expected, r.got) << r.what;
}

// Parameter-based messages: layout, reservations, resizing, texts and name lists.
TEST(AssistantParamMsg, NewMessageAndReservation) {
  SampleParamMsg m;
  EXPECT_EQ(m.minSize(), 33);
  EXPECT_EQ(m.length(), 33);
  std::vector<double> t;
  m.getTimes(t);
  EXPECT_TRUE(t.empty());
  m.reserveSpaceForNumItems(3);
  // Each item takes one double in Times, one in Means and one 16-bit value in Kinds, 18 bytes
  // together: 33 + 54 = 87.
  EXPECT_EQ(m.length(), 33 + 3 * (8 + 8 + 2));
  EXPECT_EQ(m.getNumItems(), 3);
  m.reserveSpaceForNumItems(5);  // a second reservation does nothing
  EXPECT_EQ(m.length(), 87);
  // The last argument says whether the message may be resized. With 1 the shared count follows the
  // number of values given; with 0 the values must fit the space already there, or the setter
  // returns false.
  EXPECT_TRUE(m.setTimes(std::vector<double>{1.5, 2.5, 3.5}, 1));
  EXPECT_TRUE(m.setMeans(std::vector<double>{4, 5, 6}, 1));
  EXPECT_TRUE(m.setKinds(std::vector<unsigned short>{7, 8, 9}, 1));
  EXPECT_EQ(m.length(), 87);
  // In place with more values than the count: nothing written.
  EXPECT_FALSE(m.setKinds(std::vector<unsigned short>{1, 2, 3, 4}, 0));
  std::vector<unsigned short> k;
  m.getKinds(k);
  EXPECT_EQ(k, (std::vector<unsigned short>{7, 8, 9}));
  // A resize of a shared count keeps every array consistent and the first elements in place.
  EXPECT_TRUE(m.setKinds(std::vector<unsigned short>{1, 2}, 1));
  // Kinds alone was set to two values, but the count belongs to all three arrays, so Times and
  // Means lose their third element too: 33 + 36 = 69.
  EXPECT_EQ(m.length(), 33 + 2 * 18);
  std::vector<double> times, means;
  m.getTimes(times);
  m.getMeans(means);
  EXPECT_EQ(times, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(means, (std::vector<double>{4, 5}));
  // The count is 16 bits wide, so 70000 elements must throw instead of being stored as a smaller
  // number.
  EXPECT_THROW(m.setKinds(std::vector<unsigned short>(70000, 1), 1), QORRti::DtException);
}

TEST(AssistantParamMsg, TextsAndNames) {
  SampleParamMsg m;
  EXPECT_TRUE(m.setText("abc", 1));
  // The size includes the terminating NUL, which is why another three-letter text can replace this
  // one in place.
  EXPECT_EQ(m.getTextSize(), 4);
  EXPECT_EQ(m.getText(), QORRti::DtString("abc"));
  EXPECT_TRUE(m.setText("xyz", 0));
  EXPECT_FALSE(m.setText("abcd", 0));  // four letters and a NUL do not fit 4 bytes
  EXPECT_EQ(m.getText(), QORRti::DtString("xyz"));
  m.setNames({"one", "", "three"});
  std::vector<QORRti::DtString> names;
  m.getNames(names);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2], QORRti::DtString("three"));
  // Names are stored one after another, each with its NUL, and an empty name takes one byte: 4 + 1
  // + 6 = 11. It therefore keeps its place in the list.
  EXPECT_EQ(m.length(), 33 + 4 + 11);
  m.setNames({});
  // An empty list takes no bytes, so just the fixed part and the text remain: 33 + 4.
  EXPECT_EQ(m.length(), 37);
}

TEST(AssistantParamMsg, GoldenBytesRoundTripAndPrint) {
  NotifyStateGuard guard;
  SampleParamMsg m;
  m.reserveSpaceForNumItems(1);
  m.setTotal(1.0);
  m.setTimes(std::vector<double>{2.0}, 1);
  m.setMeans(std::vector<double>{-0.5}, 1);
  m.setKinds(std::vector<unsigned short>{0x102}, 1);
  m.setLetter('A');
  m.setText("hi", 1);
  m.setNames({"a", "bc"});
  // The line after the header holds the item count, the text size 3, the names size 5, two zero
  // bytes that bring Total to an eight-byte boundary, and Total. The arrays follow, then Letter,
  // text and names. The length adds up to 33 + 18 + 3 + 5 = 59, or 0x3b.
  EXPECT_EQ(hexOf(bytesOf(m)), hexOf(hex("0000003b 00000000 65 00 0015 00000000"
                                         "0001 0003 0005 0000 3ff0000000000000"
                                         "4000000000000000 bfe0000000000000 0102"
                                         "41 686900 6100626300")));
  // Added after the comparison, since it changes the length and trailer size in the header. The
  // frame read back below then has variable parts and a trailer together.
  m.setCompId(9);
  Received r(bytesOf(m));
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  auto* p = dynamic_cast<SampleParamMsg*>(got.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTotal(), 1.0);
  std::vector<double> means;
  p->getMeans(means);
  EXPECT_EQ(means, (std::vector<double>{-0.5}));
  EXPECT_EQ(p->getLetter(), 'A');
  EXPECT_EQ(p->getText(), QORRti::DtString("hi"));
  std::vector<QORRti::DtString> names;
  p->getNames(names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], QORRti::DtString("bc"));
  EXPECT_EQ(p->compId(), 9);

  CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  p->print();
  std::string text = out.text();
  // Kinds was set to 0x102 and is printed in decimal, hence 258.
  for (char const* line : {"NumItems: 1\n", "Total: 1\n", "Times: \n   2\n", "Means: \n   -0.5\n", "Kinds: \n   258\n",
                           "Letter: A\n", "Text: hi\n", "Component ID", "9"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  SampleParamMsg empty;
  // Arrays without elements print a word of their own, so an empty list can be told from a missing
  // one.
  CaptureNotify out2(QORRti::DtVerbose, 3);
  empty.printData();
  EXPECT_NE(out2.text().find("Kinds: \n   Empty\n"), std::string::npos) << out2.text();
}

// A received message with counts other than the receiver's defaults is read at the sender's positions.
TEST(AssistantParamMsg, ReadAtTheSendersPositions) {
  SampleParamMsg m;
  // Four items move Letter from offset 32, where a new message has it, to 32 + 4 * 18 = 104, and
  // the text to 105. A receiver using the positions of a new message would read array bytes
  // instead.
  m.reserveSpaceForNumItems(4);
  m.setKinds(std::vector<unsigned short>{1, 2, 3, 4}, 1);
  m.setLetter('Z');
  m.setText("text", 1);
  Received r(bytesOf(m));
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  auto* p = dynamic_cast<SampleParamMsg*>(got.get());
  EXPECT_EQ(p->getLetter(), 'Z');
  EXPECT_EQ(p->getText(), QORRti::DtString("text"));
}
