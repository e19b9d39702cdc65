#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>

using QORRti::DtException;

namespace {

std::string str(QORRti::DtString const& s) { return s.c_str(); }

void raiseInvalid() { DT_THROW(QORRti::DtInvalidInput, "Runnable pointer may not be null."); }

}  // namespace

TEST(DtException, WhereTextNamesFunctionFileAndLineWithTrailingBlank) {
  DtException e("boom", "f", "file1", 7, nullptr);
  EXPECT_EQ(str(e.where()), "f [file1:7] ");
  EXPECT_EQ(str(e.what()), "boom");
  EXPECT_STREQ(e.message(), "boom");

  DtException plain("plain", nullptr);
  EXPECT_EQ(str(plain.where()), "");
  EXPECT_EQ(str(plain.what()), "plain");

  DtException none(nullptr, nullptr);
  EXPECT_STREQ(none.message(), "");
}

class DtExceptionChain : public ::testing::Test {
 protected:
  DtException oldest{"DtException: oldest", "g()", "a.cpp", 1, nullptr};
  DtException middle{"DtException: middle", "h()", "b.cpp", 2, &oldest};
  DtException newest{"DtException: newest", "k()", "c.cpp", 3, &middle};
};

TEST_F(DtExceptionChain, PrintsEveryCauseNewestFirst) {
  std::ostringstream out;
  out << newest;
  EXPECT_EQ(out.str(),
            "DtException: newest (k() [c.cpp:3] )\n"
            "DtException: middle (h() [b.cpp:2] )\n"
            "DtException: oldest (g() [a.cpp:1] )\n");
}

TEST_F(DtExceptionChain, InitialExceptionIsTheOldestCause) {
  EXPECT_EQ(oldest.initialException(), &oldest);
  EXPECT_EQ(oldest.lastException(), nullptr);
  ASSERT_NE(newest.lastException(), nullptr);
  EXPECT_EQ(str(newest.lastException()->what()), "DtException: middle");
  EXPECT_EQ(str(newest.initialException()->what()), "DtException: oldest");
  EXPECT_EQ(str(newest.initialException()->where()), "g() [a.cpp:1] ");
}

TEST_F(DtExceptionChain, CausesAreDeepCopiesNeverShared) {
  // The cause is a copy: it outlives and differs from the exception it was made from.
  EXPECT_NE(middle.lastException(), &oldest);
  EXPECT_NE(newest.lastException(), &middle);

  DtException copy(newest);
  EXPECT_NE(copy.lastException(), newest.lastException());
  EXPECT_NE(copy.initialException(), newest.initialException());
  EXPECT_EQ(str(copy.initialException()->what()), "DtException: oldest");

  DtException assigned("other", nullptr);
  assigned = newest;
  EXPECT_EQ(str(assigned.what()), "DtException: newest");
  EXPECT_EQ(str(assigned.where()), "k() [c.cpp:3] ");
  EXPECT_NE(assigned.lastException(), newest.lastException());
  EXPECT_EQ(str(assigned.initialException()->what()), "DtException: oldest");

  // Replacing a chain by a chainless exception drops it.
  assigned = oldest;
  EXPECT_EQ(assigned.lastException(), nullptr);

  DtException& self = assigned;
  assigned = self;
  EXPECT_EQ(str(assigned.what()), "DtException: oldest");
}

TEST_F(DtExceptionChain, AssigningOwnCauseKeepsItsChain) {
  // The source lives inside the chain that the assignment replaces.
  newest = *newest.lastException();
  EXPECT_EQ(str(newest.what()), "DtException: middle");
  EXPECT_EQ(str(newest.where()), "h() [b.cpp:2] ");
  ASSERT_NE(newest.lastException(), nullptr);
  EXPECT_EQ(str(newest.lastException()->what()), "DtException: oldest");
  EXPECT_EQ(newest.lastException()->lastException(), nullptr);
}

TEST(DtException, HeapChainIsFreedWithTheNewest) {
  // Run under the leak checker: deleting the newest exception must release every copy in its chain.
  auto* inner = new DtException("inner", nullptr);
  auto* outer = new DtException("outer", "f", "x.cpp", 9, inner);
  delete inner;
  ASSERT_NE(outer->lastException(), nullptr);
  EXPECT_EQ(str(outer->lastException()->what()), "inner");
  delete outer;
}

TEST(DtTemplatedException, EachCodeIsItsOwnCatchableType) {
  bool caughtByType = false;
  try {
    raiseInvalid();
  } catch (QORRti::DtCorruptedState const&) {
    FAIL() << "caught as the wrong code";
  } catch (QORRti::DtInvalidInput const& e) {
    caughtByType = true;
    EXPECT_EQ(str(e.what()), "DtInvalidInput: Runnable pointer may not be null.");
    std::string where = str(e.where());
    EXPECT_EQ(where.rfind("void {anonymous}::raiseInvalid() [exceptionTest.cpp:", 0), 0u) << where;
    EXPECT_EQ(where.substr(where.size() - 2), "] ");
  }
  EXPECT_TRUE(caughtByType);

  // Every templated exception is also a DtException.
  try {
    DT_THROW(QORRti::DtThreadNotStarted, "Thread must be started to be stopped.");
  } catch (DtException const& e) {
    EXPECT_EQ(str(e.what()), "DtThreadNotStarted: Thread must be started to be stopped.");
  }
}

TEST(DtTemplatedException, NamedCodes) {
  struct Code {
    int value;
    int expected;
  } const codes[] = {
      {QORRti::DtInvalidInputNumber, -1},           {QORRti::DtUnknownExceptionNumber, -2},
      {QORRti::DtCorruptedStateNumber, -3},         {QORRti::ThreadExceptionBase, 1000},
      {QORRti::DtThreadAlreadyRunningNumber, 1001}, {QORRti::DtThreadNotStartedNumber, 1002},
      {QORRti::DtThreadCreationErrorNumber, 1003},  {QORRti::DtThreadWouldDeadlockNumber, 1004},
  };
  for (Code const& c : codes) EXPECT_EQ(c.value, c.expected);
  static_assert(std::is_base_of<DtException, QORRti::DtThreadCreationError>::value, "derives from DtException");
  static_assert(std::is_same<QORRti::DtThreadAlreadyRunning, QORRti::DtTemplatedException<1001>>::value, "alias");
  static_assert(std::is_same<QORRti::DtThreadWouldDeadlock, QORRti::DtTemplatedException<1004>>::value, "alias");
}

TEST(DtException, RaisingMacrosUseBareTypeNameAndCarryCause) {
  DtException cause("DtException: low level", "f()", "low.cpp", 4, nullptr);
  try {
    DT_THROW_CAUSE(DtException, std::string("wrapped"), &cause);
  } catch (DtException const& e) {
    EXPECT_EQ(str(e.what()), "DtException: wrapped");
    ASSERT_NE(e.lastException(), nullptr);
    EXPECT_EQ(str(e.lastException()->what()), "DtException: low level");
    std::ostringstream out;
    out << e;
    EXPECT_NE(out.str().find("\nDtException: low level (f() [low.cpp:4] )\n"), std::string::npos) << out.str();
  }
  try {
    DT_THROW(QORRti::DtCorruptedState, QORRti::DtString("bad count"));
  } catch (QORRti::DtCorruptedState const& e) {
    EXPECT_EQ(str(e.what()), "DtCorruptedState: bad count");
  }
}

TEST(DtException, SourceFileNameDropsDirectories) {
  EXPECT_STREQ(QORRti::DtSourceFileName("/a/b/qzThread.cpp"), "qzThread.cpp");
  EXPECT_STREQ(QORRti::DtSourceFileName("plain.cpp"), "plain.cpp");
  EXPECT_STREQ(QORRti::DtSourceFileName(nullptr), "");
}

// What a user reads of an internal exception: no internal type or class names before the text, no place in the
// source, and through wrappers that only pass a cause on, the cause's own text.
TEST(DtUserMessage, DropsInternalNamesAndPlaces) {
  struct Case {
    char const* message;
    char const* read;
  } const cases[] = {
      {"DtRtiExceptionPopup: DtRIDParameters:: Error reading WIX from RID file at: /r.wix",
       "Error reading WIX from RID file at: /r.wix"},
      {"DtRtiExceptionInvalidRidExpression: DtRIDParameters: Error parsing arguments passed in: (x)",
       "Error parsing arguments passed in: (x)"},
      {"DtException: WIX Error: car of non-cons", "WIX Error: car of non-cons"},
      {"Invalid FDD file: a.xml. line 3: mismatch", "Invalid FDD file: a.xml. line 3: mismatch"},
      {"", ""},
  };
  for (Case const& c : cases) {
    DtException e(c.message, "void f()", "file.cpp", 14);
    EXPECT_STREQ(c.read, QORRti::DtUserMessage(e).c_str()) << c.message;
  }
  DtException const cause("DtException: WIX Error: Missing \")\"", "DtlObjPtr DtcHaltAndCatchFire(const char*)",
                          "dtlLists.cpp", 14);
  DtException const wrapper("Propagating DtException.", "DtlObjPtr DtcRead()", "read", 251, &cause);
  EXPECT_STREQ("WIX Error: Missing \")\"", QORRti::DtUserMessage(wrapper).c_str());
}
