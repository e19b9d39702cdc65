/*
 * Checks how DtBaseMsg manages its bytes: which storage it uses, what inserting, deleting and
 * resizing leave behind, and that refused or failed calls change nothing. RecordingMsg opens the
 * base's inner state to the tests and logs the calls of sizeChanged, so that a size change and its
 * report can be compared. Tests that look at exact capacities put a PoolOn in place before the
 * message. Allocation failures run in a second process, started by executing this program again
 * with a filter and an environment variable.
 */
#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzMsgBufferPool.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using QORRti::DtBaseMsg;
using QORRti::DtBufferPlaceHolder;
using QORRti::DtException;

namespace {

// These tests look at the exact storage a message asks for, with block reuse on as in a release build: a
// message's own buffer comes from malloc in exactly the size asked, never a rounded-up block.
struct PoolOn {
  // Initialised before the constructor body runs, so it holds the earlier setting and the
  // destructor can restore it.
  bool const was = QORRti::DtMsgBufferPool::enabled();
  PoolOn() { QORRti::DtMsgBufferPool::setEnabled(true); }
  ~PoolOn() { QORRti::DtMsgBufferPool::setEnabled(was); }
};

// Records every size report, as a message class keeps its header's size field.
class RecordingMsg : public DtBaseMsg {
 public:
  RecordingMsg() = default;
  // Only the base part is copied; myReports starts empty here and is left alone by assignment, so
  // a message's log holds its own reports.
  RecordingMsg(RecordingMsg const& other, DtBufferPlaceHolder* holder = nullptr) : DtBaseMsg(other, holder) {}
  RecordingMsg& operator=(RecordingMsg const& other) {
    DtBaseMsg::operator=(other);
    return *this;
  }
  void sizeChanged(int newSize) override { myReports.push_back(newSize); }

  unsigned char* bytes() const { return reinterpret_cast<unsigned char*>(netRep()); }
  std::vector<unsigned> content() const { return std::vector<unsigned>(bytes(), bytes() + length()); }
  void fill(unsigned char first) {
    for (int i = 0; i < length(); ++i) bytes()[i] = static_cast<unsigned char>(first + i);
  }
  bool internal() const { return myNetRep == myInternalBuffer; }
  int capacity() const { return myInternalBufferSize; }
  int reportedSize() const { return mySize; }

  std::vector<int> myReports;
};

DtBufferPlaceHolder* holderOf(void* storage) { return static_cast<DtBufferPlaceHolder*>(storage); }

using Bytes = std::vector<unsigned>;

// ---- own buffer -----------------------------------------------------------------------------------------

TEST(BaseMsg, InitZeroesAndReportsNothing) {
  RecordingMsg m;
  m.initMsg(8);
  EXPECT_TRUE(m.internal());
  EXPECT_EQ(m.length(), 8);
  EXPECT_EQ(m.content(), Bytes(8, 0));
  EXPECT_TRUE(m.myReports.empty());
}

struct InsertCase {
  int offset;
  int count;
  Bytes result;
};

TEST(BaseMsg, InsertOpensZeroFilledGaps) {
  PoolOn poolOn;
  InsertCase const cases[] = {
      {4, 2, {1, 2, 3, 4, 0, 0}},  // at the end: appends
      {0, 2, {0, 0, 1, 2, 3, 4}},  // at the front: shifts everything up
      {1, 3, {1, 0, 0, 0, 2, 3, 4}},
  };
  for (auto const& c : cases) {
    RecordingMsg m;
    m.initMsg(4);
    m.fill(1);
    // For offset 1 and count 3, the 1 stays, three zeros follow, and 2, 3, 4 move up to indexes 4
    // to 6; the one report is the new size, 4 + 3 = 7.
    m.insertBytes(c.offset, c.count);
    EXPECT_EQ(m.content(), c.result) << c.offset << "+" << c.count;
    EXPECT_EQ(m.myReports, std::vector<int>{4 + c.count});
    EXPECT_EQ(m.capacity(), 4 + c.count) << "growth is exact";
  }
}

struct DeleteCase {
  int offset;
  int count;
  Bytes result;
};

TEST(BaseMsg, DeleteClosesRanges) {
  PoolOn poolOn;
  DeleteCase const cases[] = {
      {0, 5, {}},
      {3, 2, {1, 2, 3}},
      {0, 2, {3, 4, 5}},
      {1, 3, {1, 5}},
  };
  for (auto const& c : cases) {
    RecordingMsg m;
    m.initMsg(5);
    m.fill(1);
    // For offset 1 and count 3, the 5 moves from index 4 to 1 and the size reported is 2, while
    // the capacity stays 5.
    m.deleteBytes(c.offset, c.count);
    EXPECT_EQ(m.content(), c.result) << c.offset << "-" << c.count;
    EXPECT_EQ(m.myReports, std::vector<int>{5 - c.count});
    EXPECT_EQ(m.capacity(), 5) << "a shrink keeps the storage";
  }
}

TEST(BaseMsg, ZeroCountsChangeNothing) {
  RecordingMsg m;
  m.initMsg(3);
  m.fill(7);
  m.insertBytes(1, 0);
  m.deleteBytes(1, 0);
  m.insertBytes(m.netRep(), 0);
  EXPECT_TRUE(m.myReports.empty());
  EXPECT_EQ(m.content(), (Bytes{7, 8, 9}));
}

TEST(BaseMsg, PointerPositions) {
  RecordingMsg m;
  m.initMsg(4);
  m.fill(1);
  m.insertBytes(static_cast<void*>(m.bytes() + 2), 1);
  EXPECT_EQ(m.content(), (Bytes{1, 2, 0, 3, 4}));
  // bytes() is called again because the insertion may have moved the buffer; a pointer kept from
  // before could be stale.
  m.deleteBytes(static_cast<void*>(m.bytes()), 2);
  EXPECT_EQ(m.content(), (Bytes{0, 3, 4}));
  EXPECT_EQ(m.myReports, (std::vector<int>{5, 3}));
}

TEST(BaseMsg, ShrinkThenGrowZeroFillsInsteadOfRestoring) {
  PoolOn poolOn;
  RecordingMsg m;
  m.initMsg(6);
  m.fill(1);
  DtBufferPlaceHolder* before = m.netRep();
  m.changeSize(2);
  EXPECT_EQ(m.capacity(), 6);
  // The capacity never fell, so old bytes may still lie behind the shortened message; growth has
  // to clear indexes 2 to 5 itself.
  m.changeSize(6);
  EXPECT_EQ(m.netRep(), before);
  EXPECT_EQ(m.content(), (Bytes{1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(m.myReports, (std::vector<int>{2, 6}));
}

TEST(BaseMsg, ReserveBehindTheMessageAvoidsReallocation) {
  RecordingMsg m;
  m.initMsg(16 + 32);
  m.changeSize(16);
  DtBufferPlaceHolder* before = m.netRep();
  m.insertBytes(4, 20);
  EXPECT_EQ(m.netRep(), before);
  EXPECT_EQ(m.length(), 36);
  EXPECT_EQ(m.reportedSize(), 36);
}

TEST(BaseMsg, BareBufferSizeChangeLeavesTheReportedSize) {
  RecordingMsg m;
  m.initMsg(4);
  m.changeBufferSize(10);
  EXPECT_EQ(m.length(), 10);
  EXPECT_EQ(m.reportedSize(), 4);
  EXPECT_TRUE(m.myReports.empty());
  // Both sizes move by the count from where they stand: the reported one from 4 to 6, the buffer's
  // from 10 to 12. The gap left by changeBufferSize is not closed.
  m.insertBytes(0, 2);
  EXPECT_EQ(m.reportedSize(), 6);
  EXPECT_EQ(m.length(), 12);
}

TEST(BaseMsg, ReinitReusesALargeEnoughBuffer) {
  PoolOn poolOn;
  RecordingMsg m;
  m.initMsg(32);
  DtBufferPlaceHolder* before = m.netRep();
  unsigned char bytes[3] = {9, 8, 7};
  m.initMsg(bytes, 3);
  EXPECT_EQ(m.netRep(), before);
  EXPECT_EQ(m.content(), (Bytes{9, 8, 7}));
  m.initMsg(64);
  EXPECT_EQ(m.capacity(), 64);
  EXPECT_EQ(m.content(), Bytes(64, 0));
}

// ---- caller storage -------------------------------------------------------------------------------------

TEST(BaseMsg, HolderIsZeroedAndUsedInPlace) {
  unsigned char storage[16];
  std::memset(storage, 0xAA, sizeof storage);
  RecordingMsg m;
  // The message is told only its length of 6, not that 16 bytes are there; the caller must see to
  // it that lent storage has room for growth, which here reaches 9.
  m.initMsg(6, holderOf(storage));
  EXPECT_FALSE(m.internal());
  EXPECT_EQ(m.netRep(), holderOf(storage));
  EXPECT_EQ(Bytes(storage, storage + 6), Bytes(6, 0));
  EXPECT_EQ(storage[6], 0xAA);
  m.fill(1);
  m.insertBytes(2, 3);
  EXPECT_EQ(m.netRep(), holderOf(storage));
  EXPECT_EQ(Bytes(storage, storage + 9), (Bytes{1, 2, 0, 0, 0, 3, 4, 5, 6}));
  m.deleteBytes(0, 2);
  EXPECT_EQ(Bytes(storage, storage + 7), (Bytes{0, 0, 0, 3, 4, 5, 6}));
  EXPECT_EQ(m.myReports, (std::vector<int>{9, 7}));
}

TEST(BaseMsg, WrappingReceivedBytesCopiesNothing) {
  unsigned char packet[5] = {5, 4, 3, 2, 1};
  RecordingMsg m;
  // The same address serves as source and as storage, so the bytes must be kept, not cleared as in
  // the form without data.
  m.initMsg(packet, 5, holderOf(packet));
  EXPECT_EQ(m.netRep(), holderOf(packet));
  EXPECT_EQ(m.content(), (Bytes{5, 4, 3, 2, 1}));
  EXPECT_TRUE(m.myReports.empty());
}

TEST(BaseMsg, CopyFromLentStorageIsIndependent) {
  unsigned char packet[4] = {1, 2, 3, 4};
  RecordingMsg source;
  source.initMsg(packet, 4, holderOf(packet));
  RecordingMsg copy(source);
  EXPECT_TRUE(copy.internal());
  EXPECT_NE(copy.netRep(), source.netRep());
  packet[0] = 99;
  EXPECT_EQ(copy.content(), (Bytes{1, 2, 3, 4}));

  unsigned char other[4] = {};
  // Made after packet[0] changed, so 99 arrives: the source still reads the packet itself, while
  // the earlier copy kept its 1.
  RecordingMsg intoHolder(source, holderOf(other));
  EXPECT_EQ(intoHolder.netRep(), holderOf(other));
  EXPECT_EQ(Bytes(other, other + 4), (Bytes{99, 2, 3, 4}));
}

TEST(BaseMsg, AssignmentCopiesOrSharesByMode) {
  RecordingMsg source;
  source.initMsg(3);
  source.fill(1);

  RecordingMsg owning;
  owning.initMsg(1);
  owning = source;
  EXPECT_TRUE(owning.internal());
  EXPECT_NE(owning.netRep(), source.netRep());
  EXPECT_EQ(owning.content(), (Bytes{1, 2, 3}));

  unsigned char storage[8] = {};
  RecordingMsg lent;
  lent.initMsg(2, holderOf(storage));
  // After this, lent points into source's buffer and no longer at storage, so source must outlive
  // its use.
  lent = source;
  EXPECT_EQ(lent.netRep(), source.netRep()) << "a message on lent storage then works on the source's bytes";
  EXPECT_EQ(lent.content(), (Bytes{1, 2, 3}));

  owning = owning;
  EXPECT_EQ(owning.content(), (Bytes{1, 2, 3}));
}

// ---- misuse ---------------------------------------------------------------------------------------------

TEST(BaseMsg, RangesOutsideTheMessageAreRefusedAndChangeNothing) {
  RecordingMsg m;
  m.initMsg(4);
  m.fill(1);
  // For inserting, offset 4 would still be legal, as it appends; 5 is not. Deleting 2 at 3 would
  // end at 5, past the length of 4. With INT_MAX at offset 2 the sum overflows an int, so the
  // range check must not rely on it.
  struct {
    bool insert;
    int offset;
    int count;
  } const cases[] = {{true, 5, 1},   {true, -1, 1},  {true, 0, -2},       {true, 2, INT_MAX}, {false, 3, 2},
                     {false, -1, 1}, {false, 0, -1}, {false, 2, INT_MAX}, {false, 5, 0 + 1}};
  for (auto const& c : cases) {
    if (c.insert) {
      EXPECT_THROW(m.insertBytes(c.offset, c.count), DtException) << c.offset << "+" << c.count;
    } else {
      EXPECT_THROW(m.deleteBytes(c.offset, c.count), DtException) << c.offset << "-" << c.count;
    }
    EXPECT_EQ(m.content(), (Bytes{1, 2, 3, 4}));
  }
  unsigned char elsewhere[4];
  EXPECT_THROW(m.insertBytes(static_cast<void*>(elsewhere), 1), DtException);
  EXPECT_THROW(m.deleteBytes(static_cast<void*>(m.bytes() + 5), 1), DtException);
  EXPECT_THROW(m.changeSize(-1), DtException);
  EXPECT_THROW(m.initMsg(-3), DtException);
  // Received bytes wrapped in place with a damaged size are refused as any other.
  unsigned char packet[4] = {9, 9, 9, 9};
  // A refused wrap must not half-switch the message to packet: it stays on its own buffer, with
  // its content intact.
  EXPECT_THROW(m.initMsg(packet, -1, holderOf(packet)), DtException);
  EXPECT_THROW(m.initMsg(packet, INT_MIN, holderOf(packet)), DtException);
  EXPECT_TRUE(m.internal());
  EXPECT_EQ(m.content(), (Bytes{1, 2, 3, 4}));
  EXPECT_TRUE(m.myReports.empty());
}

// ---- allocation failure ---------------------------------------------------------------------------------

constexpr char const* theChildFlag = "QOR_BASEMSG_ALLOC_CHILD";
// Above both the 256 MiB address space limit and the 64 MB allocation cap that the child runs
// under.
constexpr int theHugeRequest = 512 * 1024 * 1024;

// Runs in a child whose allocator refuses large requests: every failed growth must leave the message
// exactly as it was.
TEST(BaseMsgAllocation, DISABLED_ChildScenario) {
  PoolOn poolOn;
  // Skips the scenario when disabled tests are run directly, since the limit below would stay on
  // the whole process.
  if (!std::getenv(theChildFlag)) GTEST_SKIP() << "runs only inside FailedGrowthKeepsTheOldBuffer";
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer reserves far more address space than this for itself, so under it the limit
  // is left out and the cap in ASAN_OPTIONS refuses the requests.
  struct rlimit limit = {256ul * 1024 * 1024, 256ul * 1024 * 1024};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
#endif
  RecordingMsg m;
  m.initMsg(16);
  m.fill(1);
  DtBufferPlaceHolder* before = m.netRep();
  Bytes content = m.content();
  EXPECT_THROW(m.changeBufferSize(theHugeRequest), std::bad_alloc);
  EXPECT_THROW(m.insertBytes(8, theHugeRequest), std::bad_alloc);
  EXPECT_THROW(m.changeSize(theHugeRequest), std::bad_alloc);
  EXPECT_EQ(m.netRep(), before);
  EXPECT_EQ(m.length(), 16);
  EXPECT_EQ(m.capacity(), 16);
  EXPECT_EQ(m.content(), content);
  EXPECT_TRUE(m.myReports.empty());
  EXPECT_THROW(m.initMsg(theHugeRequest), std::bad_alloc);
  EXPECT_EQ(m.capacity(), 16);
  EXPECT_EQ(m.netRep(), before);
  // Still fully usable afterwards.
  m.insertBytes(0, 4);
  EXPECT_EQ(m.length(), 20);
}

TEST(BaseMsgAllocation, FailedGrowthKeepsTheOldBuffer) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv(theChildFlag, "1", 1);
    // Must be set before execl, because the sanitizer reads its options when a program starts.
    setenv("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=64:detect_leaks=1:halt_on_error=1", 1);
    execl("/proc/self/exe", "qzutil_tests", "--gtest_filter=BaseMsgAllocation.DISABLED_ChildScenario",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    // Reached only if execl failed; _exit ends the child without running exit handlers inherited
    // from the parent, and 127 makes the status check fail.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
