// Reading RTI messages from a message socket: the checks of the read path, in order, over loopback UDP.

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <RTI/Exception.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "connection.h"
#include "msgValueBlock.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

// Sends raw bytes from plain datagram sockets to a message socket on the loopback device and
// checks what DtRtiConnection makes of them: the status, the message object, the drop counters and
// the notification text. The fixture opens the receiving socket, puts a connection with a message
// factory on it and offers a send and a polling read. A table-driven test sends one datagram per
// row, reads it back and compares. The rows of a table share one connection, so the sender check
// and the link-only test depend on their order. Tests without the fixture cover construction,
// version names, repetition to remote sites and the kind lookup.
constexpr unsigned int kUdpOptions = 0xCC3;

// A receiving message socket on 127.0.0.1 and a plain datagram socket that sends raw bytes to it.
class ConnectionTest : public ::testing::Test {
 protected:
  // An ASSERT that fails here ends SetUp and skips the test body, yet gtest still runs TearDown. A
  // message socket that cannot be opened therefore leaves myRaw at -1, which TearDown checks
  // before it closes the descriptor.
  void SetUp() override {
    mySocket = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(), 65536);
    DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    ASSERT_TRUE(
        mySocket->openSocket(DtInetEndpoint(DtInetAddr("127.0.0.1"), 9, DtInetProtocolUDP), kUdpOptions, 0, &lo))
        << mySocket->lastError().c_str();
    // The connection gets a plain pointer, so the fixture stays the owner of the socket and must
    // keep it alive as long as the connection.
    myConnection = std::make_unique<DtRtiConnection>(mySocket.get());
    myConnection->setMsgFactory(&myFactory);
    myRaw = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(myRaw, 0);
  }
  void TearDown() override {
    if (myRaw >= 0) ::close(myRaw);
  }

  // An ASSERT in this helper returns from the helper alone, and the test goes on; with nothing
  // sent, the comparison of the read status then fails too. The raw socket is not bound by hand:
  // the system gives it a port at its first send and it keeps that port, so one descriptor stands
  // for one source.
  void sendRaw(std::vector<unsigned char> const& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The port is asked of the opened socket and not repeated from SetUp, so the datagrams go
    // where the socket is really bound.
    to.sin_port = htons(mySocket->localEndpoint().port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::sendto(myRaw, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(bytes.size()));
  }

  // Reads until something other than "nothing" comes back, within a few seconds.
  std::unique_ptr<DtRtiMsg> readOne(DtNetReadStatus& status) {
    std::unique_ptr<DtRtiMsg> msg;
    // The result of the wait is not looked at. If nothing arrives in time, status is still
    // DtNetReadNothing and msg is null, and the caller's check of the status fails.
    QorTest::waitFor(
        [&] {
          // Cleared before each poll, so that a status the caller left over, or did not set at
          // all, cannot end the wait.
          status = DtNetReadNothing;
          // netRead hands out a raw pointer that the unique_ptr takes over. A refused message
          // gives null with a status other than DtNetReadNothing, so a refusal ends the wait just
          // as a good read does.
          msg.reset(myConnection->netRead(&status));
          return status != DtNetReadNothing;
        },
        std::chrono::seconds(5));
    return msg;
  }

  // Members are destroyed in reverse order, so the connection goes before the socket and the
  // factory whose pointers it was given. Keep myConnection declared after both.
  DtDfltMsgFactory myFactory;
  std::unique_ptr<DtUdpMsgSocket> mySocket;
  std::unique_ptr<DtRtiConnection> myConnection;
  int myRaw = -1;
};

// A 24-byte Alive message, then changed by the case.
std::vector<unsigned char> alive() {
  // The tests patch this message by byte position: 3 for the announced size, 4 for the marker, 5
  // for the kind and 13 for the version. A change of the header layout would make them alter other
  // fields.
  DtAliveMsg msg;
  msg.setFederateHandle(7);
  return std::vector<unsigned char>(msg.bytes(), msg.bytes() + msg.length());
}

}  // namespace

// The order shows where two faults meet: the datagram without the marker is also 30 bytes long
// against 24 in its header, and DtNetReadUnversioned wins over DtNetReadSizeMismatch.
TEST_F(ConnectionTest, ReadChecksInOrder) {
  struct Case {
    char const* what;
    std::vector<unsigned char> bytes;
    char const* fedExName;  // the connection's federation filter, or null for none
    DtNetReadStatus status;
    char const* line;  // what the verbose stream must show, or "" for silence
  };
  // The vector comes in by value, so the change lands in a copy. The table relies on this: longer
  // is patched for the marker case and used again, unchanged, for the pure size mismatch.
  auto with = [](std::vector<unsigned char> b, int at, unsigned char value) {
    b[at] = value;
    return b;
  };
  auto tagged = [](char const* name) {
    DtAliveMsg msg;
    msg.setFedEx(DtString(name));
    return std::vector<unsigned char>(msg.bytes(), msg.bytes() + msg.length());
  };
  std::vector<unsigned char> shortPacket = alive();
  // One byte less than the 24 the header announces. The outcome is a silent drop and not a
  // reported DtNetReadSizeMismatch, so the minimum length is tested before the announced size.
  shortPacket.resize(23);
  // Size, marker and version stay right, so this datagram passes the header checks and is refused
  // because the factory knows no kind 200.
  std::vector<unsigned char> unknownKind = with(alive(), 5, 200);
  std::vector<unsigned char> longer = alive();
  longer.resize(30, 0);  // the header still says 24

  Case const cases[] = {
      {"valid header", alive(), nullptr, DtNetReadOk, ""},
      {"23 bytes", shortPacket, nullptr, DtNetReadDropped, ""},
      {"no marker, also a wrong size", with(longer, 4, 0x00), nullptr, DtNetReadUnversioned,
       "Received a QOR RTI message that predates version control (QOR RTI 3.1.x or earlier).\n"},
      {"version 14", with(alive(), 13, 14), nullptr, DtNetReadOlderVersion,
       "Received a message with older version QOR RTI Version 4.5 from federate with handle 7\n"},
      {"version 16", with(alive(), 13, 16), nullptr, DtNetReadOlderVersion,
       "Received a message with older version QOR RTI Version unknown from federate with handle 7\n"},
      {"another federation", tagged("other"), "mine", DtNetReadDropped, ""},
      {"own federation", tagged("mine"), "mine", DtNetReadOk, ""},
      {"no filter accepts every federation", tagged("other"), nullptr, DtNetReadOk, ""},
      {"size disagrees", longer, nullptr, DtNetReadSizeMismatch,
       "DtRtiConnection::netRead: size mismatch: received(30), Header(24) Type AliveMsgKind(32)\n"},
      {"unregistered kind", unknownKind, nullptr, DtNetReadBadMessage, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, so that the "mine" of one case does not go on filtering the next.
    myConnection->setFedExName(DtString(c.fedExName ? c.fedExName : ""));
    // Made new for each case and before the send, so the text compared below belongs to this one
    // datagram.
    CaptureNotify capture(DtVerbose, 3);
    sendRaw(c.bytes);
    DtNetReadStatus status = DtNetReadNothing;
    auto msg = readOne(status);
    EXPECT_EQ(status, c.status);
    // Ties the message to the status both ways: DtNetReadOk without a message fails, and so does a
    // refusal that still returns one.
    EXPECT_EQ(msg != nullptr, c.status == DtNetReadOk);
    EXPECT_EQ(capture.text(), c.line);
  }
  // Starts at DtNetReadOk so that the comparison can hold only if netRead itself writes
  // DtNetReadNothing. The socket is empty here because each case has read the one datagram it
  // sent.
  DtNetReadStatus status = DtNetReadOk;
  EXPECT_EQ(myConnection->netRead(&status), nullptr);
  EXPECT_EQ(status, DtNetReadNothing);
  EXPECT_EQ(myConnection->netRead(nullptr), nullptr) << "the status pointer may be null";
}

// Both switches are tried on one connection, and the version check stays off during the size
// steps. Turning the size check off helps surplus bytes alone: 40 received against 24 announced
// pass, but too few bytes are still refused.
TEST_F(ConnectionTest, ChecksCanBeSwitchedOff) {
  myConnection->setCheckVersion(false);
  std::vector<unsigned char> old = alive();
  old[13] = 14;
  sendRaw(old);
  DtNetReadStatus status;
  auto msg = readOne(status);
  EXPECT_EQ(status, DtNetReadOk) << "any version reaches the factory";
  // An ASSERT and not an EXPECT, because the next line dereferences the message.
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->msgKind(), DtAliveMsgKind);

  myConnection->disableCheckSize();
  std::vector<unsigned char> longer = alive();
  longer.resize(40, 0);
  sendRaw(longer);
  msg = readOne(status);
  EXPECT_EQ(status, DtNetReadOk) << "more bytes than the header says are handed on";

  // A header that claims more than arrived is never built over missing bytes.
  std::vector<unsigned char> claims = alive();
  // Byte 3 is part of the announced size, so the header now promises more than the 24 bytes that
  // are sent.
  claims[3] = 200;
  sendRaw(claims);
  msg = readOne(status);
  EXPECT_EQ(status, DtNetReadSizeMismatch);
  EXPECT_EQ(msg, nullptr);
}

// A refused message is reported with its own reason: the reason of a refusal before it, or of none, never shows
// again, and a message read well in between says nothing.
TEST_F(ConnectionTest, EachRefusedMessageTellsItsOwnReason) {
  DtMsgValueList values;
  values.add(1, "value", 5);
  std::unique_ptr<DtRtiMsg> update(DtUpdateRoMsg::make(5, nullptr, 3, values, DtRtiMsg::theDefaultTag));
  // Kept const and copied by each step, so that every damaged variant starts from the same whole
  // update.
  std::vector<unsigned char> const good(update->bytes(), update->bytes() + update->length());
  // Changes the length and writes it into the header as well. Without the second part the datagram
  // would stop at the size check with DtNetReadSizeMismatch, and the decoding whose reasons are
  // tested here would not be reached.
  auto sized = [](std::vector<unsigned char> b, std::size_t n) {
    b.resize(n);
    // The cast needs n to cover the whole header; the smallest size used here is 28.
    reinterpret_cast<DtNetMsgHeader*>(b.data())->myTotalSize = static_cast<unsigned int>(n);
    return b;
  };
  std::vector<unsigned char> longTag = good;
  // The length and the announced size are left as they were, so the size check passes. The 0xFF
  // then makes a field reach beyond the end, which is found in decoding.
  longTag[30] = 0xFF;
  // The kind's name is taken from kindToString, so the expected line follows the name the library
  // prints.
  std::ostringstream kind;
  kind << DtRtiMsg::kindToString(DtUpdateRoMsgKind);
  std::string const head = "DtRtiConnection::netRead: malformed " + kind.str() + " message: ";
  // Two refusals with different reasons stand next to each other, then come a good update, a third
  // refusal and a heartbeat. A reason kept from an earlier message would show as a wrong or extra
  // line in a later step.
  struct Step {
    char const* what;
    std::vector<unsigned char> bytes;
    DtNetReadStatus status;
    std::string line;
  } const steps[] = {
      {"value cut short", sized(good, good.size() - 1), DtNetReadBadMessage,
       head + "value block runs past the end of the message\n"},
      {"fixed fields cut short", sized(good, 28), DtNetReadBadMessage,
       head + "message shorter than its fixed fields\n"},
      {"a whole update", good, DtNetReadOk, ""},
      {"tag past the end", longTag, DtNetReadBadMessage, head + "time, tag or name runs past the end of the message\n"},
      {"a heartbeat", alive(), DtNetReadOk, ""},
  };
  for (Step const& s : steps) {
    SCOPED_TRACE(s.what);
    CaptureNotify capture(DtVerbose, 3);
    sendRaw(s.bytes);
    DtNetReadStatus status = DtNetReadNothing;
    auto msg = readOne(status);
    EXPECT_EQ(status, s.status);
    EXPECT_EQ(capture.text(), s.line);
  }
}

// The read keeps no echo filter: a message carrying the connection's own federate handle reaches the factory like
// any other (the asynchronous manager's receive path drops its own echoes, by kind).
TEST_F(ConnectionTest, OwnMessagesAreReadLikeAnyOther) {
  // The handle is set before the bytes are copied out, so it is part of the datagram that is
  // returned.
  auto update = [](unsigned short federate) {
    DtMsgValueList values;
    values.add(1, "v", 1);
    std::unique_ptr<DtRtiMsg> msg(DtUpdateRoMsg::make(5, nullptr, 3, values, DtRtiMsg::theDefaultTag));
    msg->setFederateHandle(federate);
    return std::vector<unsigned char>(msg->bytes(), msg->bytes() + msg->length());
  };
  // alive() carries handle 7 as well, so the last case is an own message like the first, but of a
  // kind other than an update.
  struct Case {
    char const* what;
    unsigned long connectionFederate;
    std::vector<unsigned char> bytes;
  } const cases[] = {
      {"own update", 7, update(7)},
      {"another federate's update", 7, update(8)},
      {"own message of another kind", 7, alive()},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    myConnection->setFederateHandle(c.connectionFederate);
    sendRaw(c.bytes);
    DtNetReadStatus status = DtNetReadNothing;
    auto msg = readOne(status);
    EXPECT_EQ(status, DtNetReadOk);
    ASSERT_NE(msg, nullptr);
    // The expected kind is read from byte 5 of the bytes sent, so the table needs no column for
    // it.
    EXPECT_EQ(msg->msgKind(), static_cast<DtRtiMsgKind>(c.bytes[5]));
  }
}

TEST(RtiConnection, RefusesAMissingOrUnusableSocket) {
  // One capture spans both failures, because the last line compares their two warnings together
  // and in order.
  CaptureNotify capture(DtWarn, 1);
  try {
    DtRtiConnection c(nullptr);
    FAIL() << "no exception";
  } catch (rti1516e::RTIinternalError const& e) {
    // what() gives wide text here, hence the wide literal; searching for a part leaves room for
    // other text around it.
    EXPECT_NE(std::wstring(e.what()).find(L"RTI connection created with NULL socket"), std::wstring::npos);
  }
  // This socket object exists but was not opened. The constructor refuses it with the same
  // exception type as a null pointer, though with a warning of its own.
  DtUdpMsgSocket closed(std::make_shared<DtRtiMsgHeaderReader>(), 1000);
  EXPECT_THROW(DtRtiConnection c(&closed), rti1516e::RTIinternalError);
  EXPECT_EQ(capture.text(), "RTI connection created with NULL socket\nSocket creation failed\n");
}

TEST(RtiConnection, VersionNames) {
  // A gap in the numbering is answered like a number above the named ones: 5 lies between the
  // named versions 1 and 13, 99 lies beyond 15, and both give the "unknown" text.
  struct {
    int version;
    char const* text;
  } const cases[] = {{1, "QOR RTI Version 3.2"},  {5, "QOR RTI Version unknown"}, {13, "QOR RTI Version 4.4.x"},
                     {14, "QOR RTI Version 4.5"}, {15, "QOR RTI Version 4.6"},    {99, "QOR RTI Version unknown"}};
  for (auto const& c : cases) EXPECT_STREQ(DtRtiMessageVersionString(c.version), c.text) << c.version;
}

TEST(GsRtiConnection, RepeatsToRemoteSitesOnce) {
  // Three receivers: the group (the destination) and two listed sites, one of them the group itself.
  auto open = [] {
    auto s = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(), 65536);
    DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
    EXPECT_TRUE(s->openSocket(DtInetEndpoint(DtInetAddr("127.0.0.1"), 9, DtInetProtocolUDP), kUdpOptions, 0, &lo));
    return s;
  };
  auto receiver = open();
  // The sender is opened towards this port. With another one, neither the direct send nor a
  // repetition to the group address would reach the receiver, and the test could not tell one copy
  // from two.
  unsigned short port = receiver->localEndpoint().port();
  auto sender = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(), 65536);
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  ASSERT_TRUE(
      sender->openSocket(DtInetEndpoint(DtInetAddr("127.0.0.1"), port, DtInetProtocolUDP), kUdpOptions, 0, &lo));

  DtInetAddr group("127.0.0.1");
  DtGsRtiConnection connection(sender.get(), group);
  {
    CaptureNotify capture(DtInfo, 2);
    EXPECT_TRUE(connection.addRemoteSite(DtInetAddr("127.0.0.2")));
    EXPECT_FALSE(connection.addRemoteSite(DtInetAddr("127.0.0.2")));
    // The list accepts the group address itself; the double is avoided later, when a message is
    // sent.
    EXPECT_TRUE(connection.addRemoteSite(group));
    EXPECT_EQ(capture.text(),
              "DtGsRtiConnection adding remote site 127.0.0.2.\nDtGsRtiConnection adding remote site 127.0.0.1.\n");
  }
  DtAliveMsg msg;
  EXPECT_GT(connection.send(msg, group), 0);
  // The listed group address is skipped by the repetition; the destination send reaches it once.
  char* got = nullptr;
  int received = 0;
  // The count goes up when recvMessage reports a message, and the first one ends the wait. This
  // proves that a copy arrived, but not that there was just one; the read after the pause does
  // that.
  QorTest::waitFor([&] { return receiver->recvMessage(&got) > 0 && ++received >= 1; }, std::chrono::seconds(5));
  EXPECT_EQ(received, 1);
  // Gives a second copy time to arrive, since an immediate empty read would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(receiver->recvMessage(&got), 0) << "no second copy";
  EXPECT_TRUE(connection.removeRemoteSite(group));
  EXPECT_FALSE(connection.removeRemoteSite(group));
}

// The sender check of a datagram connection follows the binding as each setter changes it (also one set before the
// check was adopted): a change starts afresh, no federate of its own checks nothing, and a datagram stamped with
// another execution whose name shares the start of this one's is still refused before the check sees it.
TEST_F(ConnectionTest, SenderCheckFollowsTheBindingAsItIsSet) {
  CaptureNotify warnings(DtWarn, 1);
  int second = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(second, 0);
  myConnection->setFedExName(DtString("Fleet"));
  myConnection->setFederateHandle(7);
  // The connection takes ownership of the check; the test reaches it afterwards through
  // senderCheck().
  myConnection->adoptSenderCheck(std::make_unique<DtDatagramSenderCheck>());
  // Names the setter a step calls before its datagram goes out. Nothing leaves the binding as the
  // earlier steps made it.
  enum class Set { Nothing, Name, ExecHandle, Federate };
  // The steps build on one another. Number 2 is refused from the other source and again under
  // FleetB and Flee, and is still accepted from the first source under Fleet, so none of those
  // refusals used it up. After a change of binding the first source heard is the one kept, which
  // is why number 3 from the old socket is dropped under Convoy.
  struct Step {
    char const* what;
    Set set;
    char const* name;  // for Set::Name, and the datagram's execution name stamp
    unsigned long value;
    bool fromSecond;
    std::uint32_t number;
    DtNetReadStatus status;
    bool otherSource;  // dropped by the check for its source
  } const steps[] = {
      {"first source", Set::Nothing, "Fleet", 0, false, 1, DtNetReadOk, false},
      {"another source", Set::Nothing, "Fleet", 0, true, 2, DtNetReadDropped, true},
      {"a replay", Set::Nothing, "Fleet", 0, false, 1, DtNetReadDropped, false},
      {"a longer name with the same start", Set::Nothing, "FleetB", 0, false, 2, DtNetReadDropped, false},
      {"a shorter name with the same start", Set::Nothing, "Flee", 0, false, 2, DtNetReadDropped, false},
      {"the next number", Set::Nothing, "Fleet", 0, false, 2, DtNetReadOk, false},
      {"another federation forgets the first source", Set::Name, "Convoy", 0, true, 2, DtNetReadOk, false},
      {"the old source is now the other one", Set::Nothing, "Convoy", 0, false, 3, DtNetReadDropped, true},
      {"joined again under another handle", Set::Federate, "Convoy", 8, false, 3, DtNetReadOk, false},
      {"not joined: nothing is checked", Set::Federate, "Convoy", 0, true, 3, DtNetReadOk, false},
      {"not joined: a repeat passes too", Set::Nothing, "Convoy", 0, true, 3, DtNetReadOk, false},
      {"joined again: starts afresh", Set::Federate, "Convoy", 7, false, 4, DtNetReadOk, false},
      {"another execution handle starts afresh", Set::ExecHandle, "Convoy", 4, true, 4, DtNetReadOk, false},
      {"and checks the source again", Set::Nothing, "Convoy", 0, false, 5, DtNetReadDropped, true},
  };
  std::uint64_t otherSource = 0;
  for (Step const& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.set == Set::Name) myConnection->setFedExName(DtString(s.name));
    if (s.set == Set::ExecHandle) myConnection->setFedExHandle(static_cast<int>(s.value));
    if (s.set == Set::Federate) myConnection->setFederateHandle(s.value);
    DtAliveMsg msg;
    // Handle 3 is neither 0 nor one of the connection's own handles 7 and 8, whose messages the
    // check lets through unexamined.
    msg.setFederateHandle(3);
    msg.setSequenceNumber(s.number);
    msg.setFedEx(DtString(s.name));
    std::vector<unsigned char> const bytes(msg.bytes(), msg.bytes() + msg.length());
    // sendRaw sends from myRaw, so a swap chooses the source. Swapping back at once keeps the
    // closing right: TearDown closes myRaw and the test closes second.
    if (s.fromSecond) {
      std::swap(myRaw, second);
      sendRaw(bytes);
      std::swap(myRaw, second);
    } else {
      sendRaw(bytes);
    }
    DtNetReadStatus status = DtNetReadNothing;
    auto read = readOne(status);
    EXPECT_EQ(status, s.status);
    if (s.otherSource) ++otherSource;
    // A new binding does not reset this counter. It climbs to 1, 2 and 3 at the steps marked
    // otherSource, while the replay and the foreign execution names leave it alone.
    EXPECT_EQ(myConnection->senderCheck()->droppedFromOtherSource(), otherSource);
  }
  ::close(second);
}

// Through the dorazad the kinds that carry its decisions and the federation's management count only on the TCP
// link: a datagram of one, whoever sent it, is dropped from its header alone, with one warning per source and kind;
// data still comes by datagram.
TEST_F(ConnectionTest, LinkOnlyKindsAreDroppedFromDatagramsWithOneWarningPerSourceAndKind) {
  CaptureNotify warnings(DtWarn, 1);
  int second = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(second, 0);
  myConnection->setFederateHandle(7);
  myConnection->dropLinkOnlyKinds(true);
  // Overwrites the kind byte of an Alive message, so the body does not fit the new kind. A
  // link-only kind is dropped without its body mattering; an update passes that filter, is decoded
  // and ends as DtNetReadBadMessage.
  auto message = [](unsigned char kind) {
    DtAliveMsg msg;
    msg.setFederateHandle(3);
    std::vector<unsigned char> bytes(msg.bytes(), msg.bytes() + msg.length());
    bytes[5] = kind;
    return bytes;
  };
  // dropped and warnings are running totals. A second time bound from the same source raises
  // dropped to 2 and leaves warnings at 1; the same kind from the other socket makes them 3 and 2.
  struct Step {
    char const* what;
    unsigned char kind;
    bool fromSecond;
    DtNetReadStatus status;
    std::uint64_t dropped;
    std::size_t warnings;
  } const steps[] = {
      {"a time bound", DtSyncConstrainedMsgKind, false, DtNetReadDropped, 1, 1},
      {"the same kind from the same source again", DtSyncConstrainedMsgKind, false, DtNetReadDropped, 2, 1},
      {"the same kind from another source", DtSyncConstrainedMsgKind, true, DtNetReadDropped, 3, 2},
      {"a bound", DtLbtsMsgKind, false, DtNetReadDropped, 4, 3},
      {"a save order", DtSaveInitiateMsgKind, false, DtNetReadDropped, 5, 4},
      {"a resign", DtResignMsgKind, false, DtNetReadDropped, 6, 5},
      {"a removal order", DtDisconnectMsgKind, false, DtNetReadDropped, 7, 6},
      {"a synchronization point", DtSyncPointMsgKind, false, DtNetReadDropped, 8, 7},
      {"a join answer", DtJoinResponseMsgKind, false, DtNetReadDropped, 9, 8},
      {"a heartbeat is taken", DtAliveMsgKind, false, DtNetReadOk, 9, 8},
      {"an update goes on to be decoded", DtUpdateRoMsgKind, false, DtNetReadBadMessage, 9, 8},
  };
  // Searches the whole text captured so far, because the expected numbers are totals since the
  // start of the test. It counts a phrase, so a warning has to contain that phrase exactly once.
  auto countWarnings = [&] {
    std::string const all = warnings.all();
    std::size_t n = 0;
    for (std::size_t at = all.find("came by datagram"); at != std::string::npos;
         at = all.find("came by datagram", at + 1))
      ++n;
    return n;
  };
  for (Step const& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.fromSecond) std::swap(myRaw, second);
    sendRaw(message(s.kind));
    if (s.fromSecond) std::swap(myRaw, second);
    DtNetReadStatus status = DtNetReadNothing;
    auto read = readOne(status);
    EXPECT_EQ(status, s.status);
    EXPECT_EQ(myConnection->linkOnlyKindsDropped(), s.dropped);
    EXPECT_EQ(countWarnings(), s.warnings) << warnings.all();
  }
  EXPECT_NE(warnings.all().find("SyncConstrained"), std::string::npos) << warnings.all();
  // Switched off (a federation without the dorazad, or internal messages by datagram), the same kinds are read.
  myConnection->dropLinkOnlyKinds(false);
  sendRaw(message(DtAliveMsgKind));
  DtNetReadStatus status = DtNetReadNothing;
  auto read = readOne(status);
  EXPECT_EQ(status, DtNetReadOk);
  ::close(second);
}

TEST(LinkOnlyKinds, DataAndDiscoveryStayOpenToDatagrams) {
  for (unsigned kind : {DtInteractionRoMsgKind, DtUpdateRoMsgKind, DtDeleteRoMsgKind, DtInteractionTsoMsgKind,
                        DtUpdateTsoMsgKind, DtDdmUpdateRoMsgKind, DtDdmInteractionTsoMsgKind, DtAliveMsgKind,
                        DtMulticastDiscoveryMsgKind, DtRegObjMsgKind, DtRequestMsgKind})
    EXPECT_FALSE(DtIsLinkOnlyKind(kind)) << DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind));
  for (unsigned kind : {DtLbtsMsgKind, DtNerLbtsMsgKind, DtSyncConstrainedMsgKind, DtSaveInitiateMsgKind,
                        DtRestoreInitiateMsgKind, DtResignMsgKind, DtResignDirectiveMsgKind, DtDisconnectMsgKind,
                        DtSyncPointMsgKind, DtJoinMsgKind, DtCreateResponseMsgKind, DtDorAzadShutdownForwarderMsgKind})
    EXPECT_TRUE(DtIsLinkOnlyKind(kind)) << DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind));
  // The kind in a header is a single byte, so 256 cannot come from a message; a caller that passes
  // such a number has to get false.
  EXPECT_FALSE(DtIsLinkOnlyKind(256));
}
