/*
 * Checks the messages a packet client and its server exchange, over real Unix datagram sockets and
 * over a shared memory ring kept inside one process. The transport cases build a message, send it,
 * read the raw bytes back at the far end and wrap them in Received to compare length, bytes and
 * printed text. Socket paths come from a key built on the process id, so parallel runs stay apart.
 * Printed text is caught by CaptureNotify objects, whose place in a scope decides which output
 * they see.
 */
#include <QOR/qzutil/qzCliServerMsg.h>
#include <QOR/qzutil/qzShmQueue.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "runInChild.h"
#include "shmFixture.h"
#include "tempDir.h"

using namespace QORRti;

namespace {

// A received record wrapped for printing and inspection.
class Received : public DtClientServerMsg {
 public:
  using DtClientServerMsg::DtClientServerMsg;
  int send() override { return 0; }
};

// Formats into a local buffer and returns a copy. The longest path expected here, such as
// /tmp/qzs-00042, takes 14 characters and the ending zero, so 32 bytes leave room.
std::string pathOf(unsigned int key, int prefix) {
  char buffer[32];
  DtPacketServerRequestPath(key, buffer, prefix);
  return buffer;
}

// A key of this test process, whose paths nobody else serves.
unsigned int testKey() { return 50000 + static_cast<unsigned int>(::getpid()) % 49999; }

TEST(CliServerPathTest, PathsOfAKey) {
  struct Case {
    unsigned int key;
    int prefix;
    char const* path;
  } cases[] = {{42, 2, "/tmp/qzs-00042"},
               {42, 3, "/tmp/qzs-00042"},
               {42, 1, "/tmp/qzd-00042"},
               {42, 0, "00042"},
               {99999, 2, "/tmp/qzs-99999"}};
  for (auto const& c : cases) EXPECT_EQ(pathOf(c.key, c.prefix), c.path);
  CaptureNotify warn(DtWarn, 1);
  // A key above 99999 still gives a path, made from its last five digits: 123456 % 100000 is
  // 23456.
  EXPECT_EQ(pathOf(123456, 2), "/tmp/qzs-23456");
  EXPECT_EQ(warn.text(), "RequestPath key should be between 0 and 99999\n");
}

TEST(CliServerPathTest, ConnectingWithoutALabelToNobodyIsQuiet) {
  // testKey lies between 50000 and 99998, so it stays five digits wide and draws no range warning:
  // process 60000 gets 50000 + 60000 % 49999 = 60001.
  std::string path = pathOf(testKey(), 2);
  ::unlink(path.c_str());
  CaptureNotify warn(DtWarn, 1);
  // With a null label the failure shows in the result alone; the same call with a label below also
  // prints it.
  EXPECT_EQ(DtOpenUnixDgram(&path[0], DtUnixDgramConnect, nullptr), -1);
  EXPECT_EQ(warn.text(), "");
  char label[] = "client";
  EXPECT_EQ(DtOpenUnixDgram(&path[0], DtUnixDgramConnect, label), -1);
  EXPECT_NE(warn.text().find("client connect " + path + " failed"), std::string::npos);
  // A Unix socket address holds a path of about a hundred bytes, 108 on Linux, so 200 characters
  // can't be bound.
  std::string tooLong(200, 'p');
  EXPECT_EQ(DtOpenUnixDgram(&tooLong[0], DtUnixDgramBind, nullptr), -1);
}

// Gives each test a bound server socket and a client connected to it. The bind has to come first,
// since connecting to a path nobody serves fails. Teardown removes the request path too, which the
// alive test creates as a plain file.
class UnixDgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    myServer = DtOpenUnixDgram(&myPath[0], DtUnixDgramBind, nullptr);
    ASSERT_GE(myServer, 0);
    myClient = DtOpenUnixDgram(&myPath[0], DtUnixDgramConnect, nullptr);
    ASSERT_GE(myClient, 0);
  }
  void TearDown() override {
    if (myClient >= 0) ::close(myClient);
    if (myServer >= 0) ::close(myServer);
    ::unlink(myPath.c_str());
    ::unlink(pathOf(testKey(), 1).c_str());
  }
  // Takes one waiting datagram without blocking, so a message that never arrived gives an empty
  // vector instead of a hang. The 512 bytes exceed the longest message here, 176; a datagram
  // longer than the buffer would be cut.
  std::vector<unsigned char> receive() {
    std::vector<unsigned char> bytes(512);
    ssize_t n = ::recv(myServer, bytes.data(), bytes.size(), MSG_DONTWAIT);
    bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return bytes;
  }

  std::string myPath = pathOf(testKey(), 2);
  // -1 stands for no descriptor, which keeps TearDown from closing one that was not opened or is
  // already closed.
  int myServer = -1;
  int myClient = -1;
};

TEST_F(UnixDgramTest, ControlMessagesTravelWholeAndPrint) {
  struct stat info;
  ASSERT_EQ(::stat(myPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(DtPacketServerIsAlive(static_cast<int>(testKey())), 1);
  char name[] = "federate-7";
  std::vector<std::unique_ptr<DtSocketMsg>> messages;
  messages.emplace_back(new DtCsMsgWaitingMsg(myClient));
  messages.emplace_back(new DtCsAddClientMsg(myClient, 7, -1, 2, 3, name));
  messages.emplace_back(new DtCsControlReqMsg(myClient, 9, 0xABCDEF01u));
  messages.emplace_back(new DtCsFilterMsg(myClient, 1, 2, 3, 4));
  messages.emplace_back(new DtCsAckMsg(myClient, 1, 2, 3, 4, -5, 6));
  messages.emplace_back(new DtCsCliQuotaMsg(myClient));
  messages.emplace_back(new DtCsMulticastReqMsg(myClient, 1, 0xE0000001u, 77));
  // The length is the whole record, and send must answer the same number. For AddClient it is 16
  // bytes before the text plus 160 of text, 176 in all.
  struct Expect {
    unsigned long length;
    char const* printed;
  } expected[] = {{2, "MsgWaiting"}, {176, "AddClient"}, {8, "ControlReq"},   {12, "Filter"},
                  {24, "Ack"},       {2, "CliQuota"},    {12, "MulticastReq"}};
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i]->send(), static_cast<int>(expected[i].length));
    std::vector<unsigned char> bytes = receive();
    ASSERT_EQ(bytes.size(), expected[i].length);
    Received got(reinterpret_cast<DtCsMsg const*>(bytes.data()), bytes.size());
    EXPECT_EQ(got.length(), expected[i].length);
    EXPECT_EQ(std::memcmp(got.bytes(), messages[i]->bytes(), expected[i].length), 0);
    EXPECT_EQ(got.version(), 3);
    CaptureNotify verbose(DtVerbose, 3);
    got.print();
    EXPECT_EQ(verbose.text(), std::string(expected[i].printed) + " message (version 3):\n");
  }
  // AddClient: the text field is zero-filled after the name.
  Received add(reinterpret_cast<DtCsMsg const*>(messages[1]->bytes()));
  EXPECT_STREQ(reinterpret_cast<char const*>(add.bytes() + 16), "federate-7");
  // Byte 175 is the last of the record, so a zero here shows that the fill reaches the end of the
  // text field.
  EXPECT_EQ(add.bytes()[175], 0);
  unsigned int address = 0;
  // Copied out of the byte array instead of read through a cast pointer, so alignment doesn't
  // matter. The value matches in host order: the message holds the address as it was passed.
  std::memcpy(&address, messages[6]->bytes() + 4, 4);
  EXPECT_EQ(address, 0xE0000001u);
}

TEST_F(UnixDgramTest, AliveTestAndClosedPeers) {
  ::close(myServer);
  // Forgets the closed descriptor, or TearDown would close that number a second time, when it may
  // belong to something else.
  myServer = -1;
  ::unlink(myPath.c_str());
  EXPECT_EQ(DtPacketServerIsAlive(static_cast<int>(testKey())), 0);
  std::string request = pathOf(testKey(), 1);
  // Leaves an empty plain file at the request path, with no server path beside it, which turns the
  // answer from 0 into -1.
  std::ofstream(request.c_str()) << "";
  EXPECT_EQ(DtPacketServerIsAlive(static_cast<int>(testKey())), -1);
  CaptureNotify warn(DtWarn, 1);
  DtCsMsgWaitingMsg msg(myClient);
  EXPECT_EQ(msg.send(), -1);  // nobody serves the path any more
  // A message without a descriptor has nothing to write to and answers 0, unlike the failed write
  // before it.
  DtCsMsgWaitingMsg nowhere(-1);
  EXPECT_EQ(nowhere.send(), 0);
}

// What a socket message's send answers for each way a write can end: only the failures that may not be retried
// are -1, and only the unexpected ones are reported.
TEST(CliServerSendTest, WriteOutcomes) {
  int unconnected = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(unconnected, 0);
  // Opened after the other socket, which therefore can't be handed the number that the close below
  // frees.
  int closed = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  ASSERT_GE(closed, 0);
  ::close(closed);
  struct Case {
    char const* what;
    int socket;
    int result;
    char const* warning;  // the start of what is printed, empty for nothing
  } const cases[] = {
      {"no descriptor", -1, 0, ""},
      {"no destination address", unconnected, -1, ""},
      {"a descriptor that is not open", closed, -1, "DtSocketMsg write"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify warn(DtWarn, 1);
    DtCsControlReqMsg msg(c.socket, 1, 2);
    EXPECT_EQ(msg.send(), c.result);
    // Compares just the start, as the rest is not fixed here. An empty expectation matches any
    // text this way, so silence needs the separate check below.
    EXPECT_EQ(warn.text().substr(0, std::strlen(c.warning)), c.warning);
    if (*c.warning == '\0') {
      EXPECT_EQ(warn.text(), "");
    }
  }
  ::close(unconnected);

  // A write cut short (here by the file size limit) is reported and answers 0, not the bytes that went.
  QorTest::TempDir dir("cliserver");
  std::string file = dir.file("partial");
  // Runs in a child because the size limit and the signal setting apply to the whole process and
  // would affect later tests. The exit codes 3 to 6 tell which step failed.
  QorTest::ChildResult child = QorTest::runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, its default of ending the process doesn't apply, and the 176-byte
    // write stops at the limit after 100 bytes.
    struct rlimit limit = {100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 4;
    char name[] = "federate";
    CaptureNotify warn(DtWarn, 1);
    int sent = DtCsAddClientMsg(fd, 1, 2, 3, 4, name).send();
    ::close(fd);
    if (sent != 0) return 5;
    return warn.text() == "DtSocket partial write 100 of 176\n" ? 0 : 6;
  });
  EXPECT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.exitCode, 0) << child.output;
}

TEST(CliServerRingTest, ReportsAndPacketsTravelThroughTheRing) {
  QorTest::SemaphoreSet sems(2);
  alignas(8) static char memory[16 + 2048];
  auto* queue = reinterpret_cast<Dt_Shm_Msg_Queue*>(memory);
  DtShmMsgQueueWriter writer(queue, 2048, sems.id(), 0, true, true, false);
  DtShmMsgQueueReader reader(queue, 2048, sems.id(), 0, true, false, false);
  char warningText[] = "disk nearly full";
  char packet[20];
  for (int i = 0; i < 20; ++i) packet[i] = static_cast<char>(i);
  DtCsStateReturnMsg state(&writer, 1, 1, 2, -1, 5000, 0);
  DtCsCStateReturnMsg client(&writer, 0x0003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  DtCsWarningMsg warning(&writer, 12, warningText);
  DtCsNoticeMsg notice(&writer, 3);
  DtCsServerPacketMsg packetMsg(&writer, 1, 2, 20, packet);
  // The packet message is left out because its send answers the 20 payload bytes, not the record
  // length.
  DtShmMsg* all[] = {&state, &client, &warning, &notice};
  for (DtShmMsg* m : all) EXPECT_EQ(m->send(), static_cast<int>(m->length()));
  EXPECT_EQ(packetMsg.send(), 20);
  for (DtShmMsg* m : all) {
    char buffer[256];
    char status = -1;
    int n = reader.Read(buffer, sizeof buffer, &status);
    // The reader's count is rounded up to a multiple of 8, so it can exceed the message length;
    // the comparison below covers just the message's own bytes.
    ASSERT_GE(n, static_cast<int>(m->length()));
    Received got(reinterpret_cast<DtCsMsg*>(buffer), static_cast<unsigned long>(n));
    EXPECT_EQ(got.kind(), m->kind());
    EXPECT_EQ(std::memcmp(got.bytes(), m->bytes(), m->length()), 0);
  }
  char buffer[256];
  char status = -1;
  EXPECT_EQ(reader.Read(buffer, sizeof buffer, &status), 40);  // 16 + 20, rounded up to 8
  EXPECT_EQ(buffer[0], DtCsServerPacketKind);
  EXPECT_EQ(std::memcmp(buffer + 16, packet, 20), 0);
  DtCsNoticeMsg noWriter(nullptr, 1);
  EXPECT_EQ(noWriter.send(), 0);
}

TEST(CliServerPrintTest, StateReportsAsText) {
  CaptureNotify info(DtInfo, 3);
  DtCsStateReturnMsg one(nullptr, 0, 1, 2, -1, 5000, 1);
  one.print();
  EXPECT_EQ(info.text(),
            "    xolbar server on port 5000 is alive (external) \n    performing unbundling\n"
            "    1 packet client (no maximum)\n    2 control clients\n");
  CaptureNotify info2(DtInfo, 3);
  DtCsStateReturnMsg many(nullptr, 7, 3, 1, 10, 6000, 0);
  many.print();
  EXPECT_EQ(info2.text(),
            "    xolbar server on port 6000 is alive (but not well) \n    not performing unbundling\n"
            "    3 packet clients (10 maximum)\n    1 control client\n");
  CaptureNotify info3(DtInfo, 3);
  DtCsCStateReturnMsg client(nullptr, 0x0003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  client.print();
  EXPECT_EQ(info3.text(),
            "    (packet) client 0 (process 0): server sent 0, rcvd 0 msgs\n    dropped 0 old and 0 new - sendQ 0 "
            "bytes - recvQ 0 bytes\n    Modes: Read Write Notify\n");
  CaptureNotify info4(DtInfo, 3);
  // The last six arguments all differ so that a swapped field shows: 1 and 2 are the receive and
  // send queue bytes, 3 and 4 the messages received and sent, 5 and 6 the new and old drops. The
  // text prints them in another order.
  DtCsCStateReturnMsg full(nullptr, 0x1F3, 1, 1, 0xF, 321, 9, 1, 2, 3, 4, 5, 6);
  full.print();
  EXPECT_EQ(info4.text(),
            "    (control) client 9 (process 321): server sent 4, rcvd 3 msgs\n    dropped 6 old and 5 new - sendQ 2 "
            "bytes - recvQ 1 bytes\n    Modes: Read Write SvrDropOldest CliDropOldest SvrWait CliWait SvrBlockRead "
            "SvrBlockWrite CliBlockRead CliBlockWrite\n");
}

TEST(CliServerPrintTest, NoticesAndWarnings) {
  // Each code that has a text prints it to one stream and must leave the other silent; code 9 has
  // none and prints to neither.
  struct Case {
    unsigned short code;
    char const* info;
    char const* warn;
  } cases[] = {{0, "    Packet server now external\n", ""},
               {1, "    Packet server now internal\n", ""},
               {2, "", "    Closing socket: server external client quota exceeded\n"},
               {3, "    ClientSocket: ping\n", ""},
               {4, "", "    Packet server is closing socket\n"},
               {9, "", ""}};
  for (auto const& c : cases) {
    CaptureNotify info(DtInfo, 3);
    CaptureNotify warn(DtWarn, 3);
    DtCsNoticeMsg(nullptr, c.code).print();
    EXPECT_EQ(info.text(), c.info) << c.code;
    EXPECT_EQ(warn.text(), c.warn) << c.code;
  }
  std::string full(200, 'w');
  CaptureNotify warn(DtWarn, 3);
  DtCsWarningMsg(nullptr, 5, &full[0]).print();
  EXPECT_EQ(warn.text(), "    Server warning 5: " + std::string(160, 'w') + "\n");
}

TEST(CliServerBadInputTest, UnknownAndTruncatedRecordsAreRefused) {
  unsigned char bytes[200] = {3, 3};
  CaptureNotify warn(DtWarn, 1);
  Received unknown(reinterpret_cast<DtCsMsg*>(bytes));
  EXPECT_EQ(unknown.length(), 0u);
  EXPECT_EQ(warn.text(), "Unknown msg kind (3) in  DtClientServerMsg()");
  unknown.print();
  EXPECT_NE(warn.text().find("Unknown msg kind (3) in  DtClientServerMsg::print()"), std::string::npos);
  for (int kind : {1, 6, 10, 11}) {
    bytes[0] = static_cast<unsigned char>(kind);
    // One byte less than the kind needs is refused and leaves length 0, while the exact length is
    // taken whole.
    Received truncated(reinterpret_cast<DtCsMsg*>(bytes), DtClientServerMsg::lengthOfKind(kind) - 1);
    EXPECT_EQ(truncated.length(), 0u) << kind;
    Received whole(reinterpret_cast<DtCsMsg*>(bytes), DtClientServerMsg::lengthOfKind(kind));
    EXPECT_EQ(whole.length(), DtClientServerMsg::lengthOfKind(kind)) << kind;
  }
  Received none(nullptr, 0);
  EXPECT_EQ(none.length(), 0u);
  DtCsClientPacketMsg obsolete(nullptr);
  EXPECT_EQ(obsolete.send(), -1);
  EXPECT_NE(warn.text().find("Should no longer be trying to create new DtCsClientPacketMsgs\n"), std::string::npos);
  EXPECT_NE(warn.text().find("Should no longer be trying to send DtCsClientPacketMsgs\n"), std::string::npos);
}

}  // namespace
