// Received packets that are not sound messages: refused with the read path's notice, never read past.

#include <gtest/gtest.h>

#include <functional>

#include "captureNotify.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "rtiMsgTestUtil.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {
// The crafted packets use the 16-bit value form without a channel field; other tests of this program may
// have switched the process-wide forms on.
void processWideFormsOff() {
  // These switches are static and change the layout of messages built afterwards. The fixed
  // offsets poked below, such as 34 for the value count and 38 for the first value's length, hold
  // only with all three off.
  DtRtiMsg::setUse32BitsForValueSize(false);
  DtUpdateMsg::setChannelIncluded(false);
  DtInteractionMsg::setChannelIncluded(false);
}
}  // namespace

using QORRti::DtString;

namespace {

// A copy, so a test can damage or shorten the bytes without touching the message.
std::vector<char> bytesOf(DtRtiMsg const& msg) { return std::vector<char>(msg.bytes(), msg.bytes() + msg.length()); }

// Nothing checks the range: the caller must keep all four bytes from the offset on inside the
// vector.
void put32(std::vector<char>& b, size_t at, unsigned int v) { *reinterpret_cast<QORRti::DtNetU32*>(&b[at]) = v; }
void put16(std::vector<char>& b, size_t at, unsigned short v) { *reinterpret_cast<QORRti::DtNetU16*>(&b[at]) = v; }

// The packet is a function so that its message is built when the case runs, after the process-wide
// forms have been switched off. A null text means that only the status and the refusal are
// checked.
struct Bad {
  char const* what;
  std::function<std::vector<char>()> packet;
  DtMsgDecodeStatus status;
  char const* verbose;  // expected in the verbose notice, or null
  char const* warn;     // expected in the warning, or null
};

// Each entry takes the bytes of a well-formed message and spoils as little as it can, so that the
// expected status can be put down to that one change.
std::vector<Bad> badPackets() {
  return {
      {"23 bytes",
       [] {
         auto b = bytesOf(DtAliveMsg());
         // One byte less than the 24 of a whole alive message.
         b.resize(23);
         return b;
       },
       DtMsgDecodeStatus::TooShort, nullptr, nullptr},
      {"no version marker",
       [] {
         auto b = bytesOf(DtAliveMsg());
         b[4] = 0;
         return b;
       },
       DtMsgDecodeStatus::Unversioned,
       "Received a QOR RTI message that predates version control (QOR RTI 3.1.x or earlier).\n", nullptr},
      {"older version",
       [] {
         DtAliveMsg m;
         // The handle is set so that the notice has a sender to name.
         m.setFederateHandle(3);
         auto b = bytesOf(m);
         // The 14 written at offset 12 is what the notice reports as Version 4.5.
         put16(b, 12, 14);
         return b;
       },
       DtMsgDecodeStatus::OlderVersion,
       "Received a message with older version QOR RTI Version 4.5 from federate with handle 3\n", nullptr},
      {"total size larger than the packet",
       [] {
         auto b = bytesOf(DtDesignatedFederateMsg());
         // The first four bytes hold the total size; 28 bytes arrive while the header claims 4000.
         put32(b, 0, 4000);
         return b;
       },
       DtMsgDecodeStatus::SizeMismatch,
       "DtRtiConnection::netRead: size mismatch: received(28), Header(4000) Type DesignatedFederateMsgKind(69)\n",
       nullptr},
      {"unknown kind",
       [] {
         auto b = bytesOf(DtAliveMsg());
         // Byte 5 holds the message kind.
         b[5] = static_cast<char>(200);
         return b;
       },
       DtMsgDecodeStatus::UnknownKind, "unknown kind 200", nullptr},
      {"named kind without class",
       [] {
         auto b = bytesOf(DtAliveMsg());
         // Unlike 200, this kind has a name, but it ends in the same status because there is no
         // class to build.
         b[5] = 42;
         return b;
       },
       DtMsgDecodeStatus::UnknownKind, nullptr, nullptr},
      {"shorter than its kind's fixed part",
       [] {
         auto b = bytesOf(DtAliveMsg());
         // The size in the header still matches the 24 bytes, so the packet passes the size check
         // and fails only because a join message needs more than that.
         b[5] = DtJoinMsgKind;
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "Dropped a malformed JoinMsgKind message of 24 bytes"},
      {"string size past the end",
       [] {
         DtCreateMsg m;
         m.setFullFedExName("fed");
         auto b = bytesOf(m);
         // The size byte of the execution name now says 200, though only "fed" was written.
         b[32] = static_cast<char>(200);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "runs past the end of the message"},
      {"name list with fewer names than its count",
       [] {
         DtJoinMsg m;
         m.setFomModuleNames({DtString("a")});
         auto b = bytesOf(m);
         // The name count goes from one to three while the list still holds just "a".
         b[65] = 3;
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "fewer names than its count"},
      {"count of 2^32-1 handles: the size sum does not wrap",
       [] {
         auto b = bytesOf(DtJoinResponseMsg());
         // Added in 32 bits, 0xFFFFFFFF and 8 wrap round to 7, which would look as if it fitted.
         // The refusal shows that the check does not fall for this.
         put32(b, 56, 0xFFFFFFFFu);
         put32(b, 60, 8);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "runs past the end of the message"},
      {"value block count without entries",
       [] {
         DtMsgValueList none;
         DtUpdateRoMsg m;
         m.set(1, "a", 1, none, DtRtiMsg::theDefaultTag);
         auto b = bytesOf(m);
         // Announces five values in a message that was built with none.
         put16(b, 34, 5);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "value block runs past the end of the message"},
      {"value length past the end",
       [] {
         DtMsgValueList one;
         one.add(1, "abcd", 4);
         DtUpdateRoMsg m;
         m.set(1, "a", 1, one, DtRtiMsg::theDefaultTag);
         auto b = bytesOf(m);
         // 60000 still fits the 16-bit length field, so it is stored as it is and far exceeds the
         // four bytes present.
         put16(b, 38, 60000);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "value block"},
      {"template array count beyond the message",
       [] {
         auto b = bytesOf(DtNewFomClassesMsg());
         // Four times 0x40000000 is 2^32, which is 0 in 32 bits, so a size computed that narrowly
         // could seem to fit.
         put32(b, 28, 0x40000000u);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "parameter ObjectClasses runs past the end of the message"},
      {"RID text without its final zero byte",
       [] {
         DtTransferRidParamsMsg m;
         m.writeRidTestBlock("abc", 3);
         auto b = bytesOf(m);
         // Overwrites the zero byte that ends the text.
         b.back() = 'x';
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "RID text not ended by a zero byte"},
      {"negative count of known forwarders",
       [] {
         auto b = bytesOf(DtForwarderNodeInfoMsg());
         // Read as a signed number this is -1.
         put32(b, 64, 0xFFFFFFFFu);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, nullptr},
      {"multi-registration entry past the end",
       [] {
         DtMultiRegObjMsg m;
         m.insertObject(4, "abc");
         auto b = bytesOf(m);
         // The entry was made for the three characters of "abc"; 250 in this byte makes it reach
         // beyond the packet.
         b[76 + 4] = static_cast<char>(250);
         return b;
       },
       DtMsgDecodeStatus::Malformed, nullptr, "object entry runs past the end of the message"},
  };
}

}  // namespace

TEST(RtiMsgBadInput, RefusedWithTheReadPathNotice) {
  processWideFormsOff();
  DtDfltMsgFactory factory;
  for (Bad const& bad : badPackets()) {
    std::vector<char> packet = bad.packet();
    // Verbose and warning output are captured apart, so a notice sent to the wrong one is not
    // found. Both captures are made anew for each case and hold no text from the one before.
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    CaptureNotify warn(QORRti::DtWarn, 3);
    // Starts as Ok, which no case expects, so a decode that leaves the status unset fails the
    // comparison.
    DtMsgDecodeStatus status = DtMsgDecodeStatus::Ok;
    // Exactly the packet's bytes, so that any read past them is seen by the address sanitizer.
    std::unique_ptr<char[]> exact(new char[packet.size()]);
    std::memcpy(exact.get(), packet.data(), packet.size());
    EXPECT_EQ(factory.decode(exact.get(), packet.size(), nullptr, &status), nullptr) << bad.what;
    EXPECT_EQ(status, bad.status) << bad.what;
    if (bad.verbose) {
      EXPECT_NE(verbose.text().find(bad.verbose), std::string::npos) << bad.what << ": " << verbose.text();
    }
    if (bad.warn) {
      EXPECT_NE(warn.text().find(bad.warn), std::string::npos) << bad.what << ": " << warn.text();
    }
  }
}

TEST(RtiMsgBadInput, OtherFederationExecutionIsDroppedSilently) {
  DtDfltMsgFactory factory;
  DtAliveMsg alive;
  alive.setFedEx(DtString("other"));
  DtMsgDecodeStatus status;
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_EQ(factory.decode(alive.bytes(), alive.length(), nullptr, &status, DtString("mine")), nullptr);
  EXPECT_EQ(status, DtMsgDecodeStatus::OtherExecution);
  EXPECT_EQ(verbose.text(), "");
  // The same bytes are accepted under the matching name, so the name alone caused the refusal
  // above.
  EXPECT_NE(factory.decode(alive.bytes(), alive.length(), nullptr, &status, DtString("other")), nullptr);
}

TEST(RtiMsgBadInput, AccessorsOfUncheckedBytesStayInside) {
  processWideFormsOff();
  // Built around the bytes without the checks, as the raw factory form does: every accessor bounds itself.
  DtCreateMsg sent;
  sent.setFullFedExName("fed");
  sent.setFomModuleNames({DtString("m1")});
  std::vector<char> b = bytesOf(sent);
  b[32] = static_cast<char>(250);  // execution name size past the end
  b[35] = 9;                       // nine module names
  // Allocated to the exact size, so a read beyond the packet leaves the allocation. It is declared
  // before the messages built around it and so outlives them.
  std::unique_ptr<char[]> exact(new char[b.size()]);
  std::memcpy(exact.get(), b.data(), b.size());
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> msg(factory.create(DtRtiMsg::netHeader(exact.get()), nullptr));
  // A cast to a reference throws if the factory built another type, which fails the test instead
  // of going on with a null pointer.
  auto& create = dynamic_cast<DtCreateMsg&>(*msg);
  // The name still comes out whole although its size byte says 250.
  EXPECT_STREQ(create.fullFedExName().string(), "fed");
  std::vector<DtString> names;
  create.getFomModuleNames(names);
  // Only the upper bound is fixed: the bytes announce nine names and hold one, and how many come
  // back is left open.
  EXPECT_LE(names.size(), 9u);
  EXPECT_EQ(create.MOMmoduleName().length(), 0);
  // Level 4 lets the debug detail print as well, so more accessors run over the damaged bytes. The
  // text is not compared.
  CaptureNotify verbose(QORRti::DtVerbose, 4);
  msg->print(nullptr);

  DtMsgValueList one;
  one.add(1, "abcd", 4);
  DtUpdateRoMsg update;
  update.set(1, "a", 1, one, DtRtiMsg::theDefaultTag);
  b = bytesOf(update);
  put16(b, 34, 3);  // three values announced, one there
  // Reuses the buffer of the create packet, so the update must not be longer than that one was.
  // The bytes under msg change here, and it is not read again.
  std::memcpy(exact.get(), b.data(), b.size());
  std::unique_ptr<DtRtiMsg> raw(factory.create(DtRtiMsg::netHeader(exact.get()), nullptr));
  std::vector<DtMsgValueRef> refs;
  // False reports the broken block, yet the one value that was there is still handed over in refs.
  EXPECT_FALSE(dynamic_cast<DtValueMsg&>(*raw).values(refs));
  EXPECT_EQ(refs.size(), 1u);
  raw->print(nullptr);
}
