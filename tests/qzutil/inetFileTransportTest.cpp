#include <QOR/qzutil/qzInetFileTransport.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "shmFixture.h"
#include "tempDir.h"

using namespace QORRti;

namespace {

DtInetAddr loopback() { return DtInetAddr::loopbackAddress(DtInetUtils::DtInetAddrIPv4); }

void recordPath(DtFilename const& path, void* data) {
  static_cast<std::vector<std::string>*>(data)->push_back(path.c_str());
}
void otherCallback(DtFilename const&, void*) {}

// A plain TCP listener on loopback: stands in for a transporter when the test reads the wire itself.
struct RawListener {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  explicit RawListener(int wanted = 0, bool any = false) {
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(any ? INADDR_ANY : INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<unsigned short>(wanted));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
      ::close(fd);
      fd = -1;
      return;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~RawListener() {
    if (fd >= 0) ::close(fd);
  }
};

// A raw client that writes crafted bytes to a transporter on loopback.
int connectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<unsigned short>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void putWord(std::string& s, unsigned int v) {
  DtNetU32 w(v);
  s.append(reinterpret_cast<char const*>(&w), 4);
}

// A first packet as a sender would build it, with the fields given.
std::string firstPacket(unsigned int id, std::string const& name, std::string const& data, int dataLength = -1,
                        int lengthField = -1) {
  std::string body;
  putWord(body, id);
  putWord(body, static_cast<unsigned int>(data.size()));
  putWord(body, static_cast<unsigned int>(dataLength < 0 ? data.size() : dataLength));
  putWord(body, 0);
  body += name;
  body += '\0';
  body += data;
  std::string packet;
  putWord(packet, static_cast<unsigned int>(lengthField < 0 ? body.size() + 4 : lengthField));
  return packet + body;
}

class FileTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    myTransporter = std::make_unique<DtInetFileTransporter>(0, false, 1, DtFilename(myTarget.c_str()), &myPort);
    ASSERT_GT(myPort, 0);
    myTransporter->addFileTransferedCallback(recordPath, &myReceived);
    myTransporter->setIdleLimit(0.5);
  }
  // Writes the bytes from a raw client and lets the transporter take them in.
  void deliver(std::string const& bytes) {
    int fd = connectTo(myPort);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::shutdown(fd, SHUT_WR);
    for (int i = 0; i < 50; ++i) {
      myTransporter->tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
  }
  std::vector<std::string> filesInTarget() const {
    std::vector<std::string> names;
    for (auto const& e : std::filesystem::directory_iterator(myTarget)) names.push_back(e.path().filename().string());
    return names;
  }

  QorTest::TempDir myDir{"filetransport"};
  std::string myTarget = myDir.path() + "/incoming";
  int myPort = -1;
  std::unique_ptr<DtInetFileTransporter> myTransporter;
  std::vector<std::string> myReceived;
};

TEST_F(FileTransportTest, FileGoesToAnotherProcessAndIsStored) {
  std::string content(100000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + 3);
  std::string source = myDir.file("sub/dir9.bin");
  std::filesystem::create_directories(myDir.path() + "/sub");
  myDir.file("sub/dir9.bin", content);
  int port = myPort;
  pid_t sender = QorTest::startChild([&] {
    DtInetFileTransporter mine(0, false, 1, DtFilename(myDir.file("senderIncoming").c_str()));
    return mine.sendFile(DtFilename(source.c_str()), loopback(), port) ? 0 : 2;
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (myReceived.empty() && std::chrono::steady_clock::now() < deadline) {
    myTransporter->tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(QorTest::finishChild(sender, 30), 0);
  ASSERT_EQ(myReceived.size(), 1u);
  EXPECT_EQ(myReceived[0], myTarget + "/dir9.bin");
  EXPECT_EQ(QorTest::readFile(myTarget + "/dir9.bin"), content);
  EXPECT_EQ(filesInTarget(), std::vector<std::string>{"dir9.bin"});
}

TEST_F(FileTransportTest, PacketsAreCutAtTheMaximumPacketSize) {
  RawListener wire;
  ASSERT_GE(wire.fd, 0);
  std::string content(100000, 'p');
  std::string source = myDir.file("nine.char", content);
  std::string stream;
  std::thread reader([&] {
    int fd = ::accept(wire.fd, nullptr, nullptr);
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) stream.append(buffer, static_cast<size_t>(n));
    ::close(fd);
  });
  EXPECT_TRUE(myTransporter->sendFile(DtFilename(source.c_str()), loopback(), wire.port));
  reader.join();
  ASSERT_EQ(stream.size(), 65504u + 34534u);
  DtNetU32 first, second;
  std::memcpy(&first, stream.data(), 4);
  std::memcpy(&second, stream.data() + 65504, 4);
  EXPECT_EQ(static_cast<unsigned int>(first), 65504u);
  EXPECT_EQ(static_cast<unsigned int>(second), 34534u);
  EXPECT_STREQ(stream.data() + 20, "nine.char");
}

TEST_F(FileTransportTest, ReceivedNamesAreReducedToBaseNames) {
  struct Case {
    char const* sent;
    char const* stored;
  } cases[] = {{"../../escape.txt", "escape.txt"},
               {"/etc/passwd", "passwd"},
               {"a\\b\\win.txt", "win.txt"},
               {"plain.txt", "plain.txt"}};
  for (auto const& c : cases) {
    myReceived.clear();
    deliver(firstPacket(11, c.sent, "data of " + std::string(c.sent)));
    ASSERT_EQ(myReceived.size(), 1u) << c.sent;
    EXPECT_EQ(myReceived[0], myTarget + "/" + c.stored);
    EXPECT_EQ(QorTest::readFile(myTarget + "/" + c.stored), "data of " + std::string(c.sent));
  }
  EXPECT_FALSE(std::filesystem::exists(myDir.path() + "/escape.txt"));
  EXPECT_EQ(DtInetFileTransporter::receivedBaseName("x/..").c_str(), std::string());
  EXPECT_EQ(DtInetFileTransporter::receivedBaseName("dir/").c_str(), std::string());
}

// A received file is opened in place, truncated: a second transfer replaces the first; a name the file cannot be
// opened under (a directory, a read-only file) is refused, and a write that fails is reported; neither calls
// the callbacks.
TEST_F(FileTransportTest, ReceivedFilesAreWrittenInPlace) {
  deliver(firstPacket(41, "same.txt", "first"));
  deliver(firstPacket(42, "same.txt", "second"));
  EXPECT_EQ(QorTest::readFile(myTarget + "/same.txt"), "second");
  EXPECT_EQ(myReceived, (std::vector<std::string>{myTarget + "/same.txt", myTarget + "/same.txt"}));
  myReceived.clear();

  std::filesystem::create_directory(myTarget + "/adir");
  std::filesystem::create_symlink("/dev/full", myTarget + "/full.txt");
  std::string readOnly = myDir.file("incoming/readonly.txt", "keep");
  ::chmod(readOnly.c_str(), 0444);
  struct Case {
    char const* name;
    char const* warning;
    bool asRoot;  // root opens a read-only file all the same
  } const cases[] = {
      {"adir", "DtInetFileTransporter: cant create file", true},
      {"readonly.txt", "DtInetFileTransporter: cant create file", false},
      {"full.txt", "DtInetFileTransporter: Error writing file", true},
  };
  int id = 44;
  for (auto const& c : cases) {
    if (!c.asRoot && ::geteuid() == 0) continue;
    CaptureNotify warn(DtWarn, 1);
    deliver(firstPacket(static_cast<unsigned int>(id++), c.name, "refused"));
    EXPECT_NE(warn.text().find(c.warning + myTarget + "/" + c.name), std::string::npos)
        << c.name << ": " << warn.text();
  }
  EXPECT_TRUE(myReceived.empty());
  EXPECT_TRUE(std::filesystem::is_directory(myTarget + "/adir"));
  EXPECT_TRUE(std::filesystem::is_symlink(myTarget + "/full.txt"));
  if (::geteuid() != 0) {
    EXPECT_EQ(QorTest::readFile(readOnly), "keep");
  }
}

// A received file is created as an ordinary file of the user: read and write for all, less what the umask takes.
TEST_F(FileTransportTest, ReceivedFilesTakeTheUsersOrdinaryRights) {
  struct Case {
    mode_t umask;
    mode_t expected;
  } const cases[] = {{022, 0644}, {027, 0640}, {002, 0664}, {077, 0600}};
  mode_t const before = ::umask(022);
  for (auto const& c : cases) {
    ::umask(c.umask);
    std::string const name = "rights" + std::to_string(c.umask) + ".txt";
    deliver(firstPacket(60 + c.umask, name, "mode"));
    struct stat info {};
    ASSERT_EQ(::stat((myTarget + "/" + name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 07777, c.expected) << "umask " << std::oct << c.umask;
  }
  ::umask(before);
}

TEST_F(FileTransportTest, BadTransfersWriteNothing) {
  std::string oversized;
  putWord(oversized, 70000);
  putWord(oversized, 1);
  std::string tiny;
  putWord(tiny, 3);
  std::string huge;
  putWord(huge, 0x97000019u);
  putWord(huge, 1);
  std::string unterminated;
  putWord(unterminated, 30);
  putWord(unterminated, 5);
  putWord(unterminated, 10);
  putWord(unterminated, 10);
  putWord(unterminated, 0);
  unterminated += "0123456789";
  std::string secondFile = firstPacket(21, "one.txt", "abc", 10);
  std::string later;
  putWord(later, 8 + 3);
  putWord(later, 22);  // another file in the same transfer
  later += "def";
  struct Case {
    char const* what;
    std::string bytes;
    char const* warning;
  } cases[] = {
      {"packet longer than allowed", oversized, "Bad packet length 70000"},
      {"packet shorter than its header", tiny, "Bad packet length 3"},
      {"length with the top bit set", huge, "Bad packet length 2533359641-"},
      {"name without terminator", unterminated, "First packet without a file name"},
      {"more data than announced", firstPacket(7, "more.txt", "0123456789", 4), "More data than the file announced"},
      {"name without base name", firstPacket(8, "dir/..", "x"), "File name without a base name"},
      {"two files in one transfer", secondFile + later, "Packet of another file in one transfer"},
      {"transfer cut short", firstPacket(9, "short.txt", "abc", 100), "Socket error-Exiting transfer"},
  };
  for (auto const& c : cases) {
    CaptureNotify warn(DtWarn, 1);
    deliver(c.bytes);
    EXPECT_NE(warn.text().find(c.warning), std::string::npos) << c.what << ": " << warn.text();
  }
  EXPECT_TRUE(myReceived.empty());
  EXPECT_TRUE(filesInTarget().empty());
}

TEST_F(FileTransportTest, SilentPeerIsGivenUp) {
  int fd = connectTo(myPort);
  ASSERT_GE(fd, 0);
  CaptureNotify warn(DtWarn, 1);
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 20 && warn.text().empty(); ++i) {
    myTransporter->tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_NE(warn.text().find("No data from the sender"), std::string::npos);
  ::close(fd);
}

namespace {
// A connected socket whose every receive fails while it stays usable.
class FailingSocket : public DtInetTcpSocket {
 public:
  int recv(char*, unsigned long, unsigned int) override {
    // Bounds a transfer that would never end, so that such a fault fails the test instead of hanging it.
    if (++myCalls > theBound) myGaveOut = true;
    return -1;
  }
  bool isOk() override { return !myGaveOut; }
  static constexpr long theBound = 20000000;
  long myCalls = 0;
  bool myGaveOut = false;
};
}  // namespace

TEST_F(FileTransportTest, ReceiveErrorsCountTowardsTheIdleLimit) {
  FailingSocket socket;
  CaptureNotify warn(DtWarn, 1);
  myTransporter->setIdleLimit(0.2);
  myTransporter->receiveFile(&socket);
  EXPECT_FALSE(socket.myGaveOut) << socket.myCalls << " receives";
  EXPECT_NE(warn.text().find("No data from the sender"), std::string::npos) << warn.text();
}

TEST_F(FileTransportTest, PortsCallbacksAndSendFailures) {
  // Range search: the first two ports are taken, the third is free. Other processes of the host bind ports too: a
  // third port taken between the probe and the search is tried again elsewhere.
  bool searched = false;
  for (int attempt = 0; attempt < 20 && !searched; ++attempt) {
    RawListener first(0, true);
    RawListener second(first.port + 1, true);
    if (second.fd < 0) continue;
    RawListener probe(first.port + 2, true);
    if (probe.fd < 0) continue;
    ::close(probe.fd);
    probe.fd = -1;
    int port = -1;
    DtInetFileTransporter searching(first.port, true, 3, DtFilename(myDir.file("range").c_str()), &port);
    if (port == -1) continue;
    EXPECT_EQ(port, first.port + 2);
    searched = true;
  }
  EXPECT_TRUE(searched) << "no three neighbouring ports to search";
  // A range of no ports tries none, even where the first would be free.
  for (int size : {0, -2}) {
    CaptureNotify warn(DtWarn, 1);
    int port = 0;
    DtInetFileTransporter empty(0, true, size, DtFilename(myDir.file("emptyRange").c_str()), &port);
    EXPECT_EQ(port, -1) << size;
    EXPECT_NE(warn.text().find("Could not find a free port in range 0 to " + std::to_string(size)), std::string::npos)
        << warn.text();
  }
  {
    RawListener a(0, true);
    RawListener b(a.port + 1, true);
    RawListener c(a.port + 2, true);
    if (b.fd >= 0 && c.fd >= 0) {
      CaptureNotify warn(DtWarn, 1);
      int port = 0;
      DtInetFileTransporter none(a.port, true, 3, DtFilename(myDir.file("none").c_str()), &port);
      EXPECT_EQ(port, -1);
      EXPECT_EQ(none.port(), -1);
      none.tick();
      EXPECT_NE(warn.text().find("Could not find a free port in range " + std::to_string(a.port) + " to " +
                                 std::to_string(a.port + 3)),
                std::string::npos);
    }
  }
  int other = 5;
  myTransporter->addFileTransferedCallback(recordPath, &other);
  myTransporter->addFileTransferedCallback(otherCallback, nullptr);
  myTransporter->removeFileTransferedCallback(otherCallback, &other);
  myTransporter->addFileTransferedCallback(recordPath, &myReceived);
  deliver(firstPacket(31, "cb.txt", "x"));
  EXPECT_EQ(myReceived.size(), 1u);

  CaptureNotify warn(DtWarn, 1);
  EXPECT_FALSE(myTransporter->sendFile(DtFilename(myDir.file("missing").c_str()), loopback(), myPort));
  EXPECT_NE(warn.text().find("error opening file"), std::string::npos);
  // A port nobody listens on; another process of the host may take it in between, and then another is tried.
  bool refused = false;
  for (int attempt = 0; attempt < 20 && !refused; ++attempt) {
    RawListener closed;
    int closedPort = closed.port;
    ::close(closed.fd);
    closed.fd = -1;
    refused = !myTransporter->sendFile(DtFilename(myDir.file("real", "abc").c_str()), loopback(), closedPort);
  }
  EXPECT_TRUE(refused);
  EXPECT_NE(warn.text().find("Could not create socket send() to  127.0.0.1"), std::string::npos);
  EXPECT_TRUE(myTransporter->sendFile(DtFilename(myDir.file("empty", "").c_str()), loopback(), myPort));
}

}  // namespace
