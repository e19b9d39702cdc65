#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAinteger64Time.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fedWrapChain.h"

namespace {

// Each link writes its name when a callback passes, then passes it on.
class Link : public DtFedAmbWrapper {
 public:
  Link(std::string name, std::vector<std::string>& seen, int* deleted = nullptr)
      : myName(std::move(name)), mySeen(seen), myDeleted(deleted) {}
  ~Link() override {
    if (myDeleted) ++*myDeleted;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    mySeen.push_back(myName);
    DtFedAmbWrapper::timeAdvanceGrant(time);
  }

 private:
  std::string myName;
  std::vector<std::string>& mySeen;
  int* myDeleted;
};

class Federate : public rti1516e::NullFederateAmbassador {
 public:
  explicit Federate(std::vector<std::string>& seen) : mySeen(seen) {}
  void timeAdvanceGrant(rti1516e::LogicalTime const&) override { mySeen.push_back("F"); }

 private:
  std::vector<std::string>& mySeen;
};

class ChainTest : public ::testing::Test {
 protected:
  Link* link(char const* name) { return new Link(name, seen); }
  // The names the callback passed, in order, from the chain's entry.
  std::string path() {
    seen.clear();
    if (auto* entry = chain.first()) entry->timeAdvanceGrant(rti1516e::HLAinteger64Time(1));
    std::string out;
    for (auto const& s : seen) out += s;
    return out;
  }

  std::vector<std::string> seen;
  Federate federate{seen};
  DtFedAmbWrapperChain chain;
};

}  // namespace

TEST_F(ChainTest, EntryIsTheFederateWithoutWrappers) {
  EXPECT_EQ(nullptr, chain.first());
  chain.init(&federate);
  EXPECT_EQ(&federate, chain.first());
  EXPECT_EQ("F", path());
}

TEST_F(ChainTest, InitLinksInRegistrationOrder) {
  chain.addWrapper("A", link("A"));
  chain.addWrapper("B", link("B"));
  chain.addWrapper("C", link("C"));
  chain.init(&federate);
  EXPECT_EQ("ABCF", path());
}

TEST_F(ChainTest, LateWrapperIsEntryUntilTheNextRelinking) {
  chain.addWrapper("A", link("A"));
  chain.addWrapper("B", link("B"));
  chain.init(&federate);
  chain.addWrapper("C", link("C"));
  EXPECT_EQ("CABF", path());
  std::unique_ptr<DtFedAmbWrapper> b(chain.removeWrapper("B"));
  ASSERT_NE(nullptr, b);
  EXPECT_EQ("ACF", path());
  EXPECT_EQ(nullptr, chain.removeWrapper("nobody"));
  EXPECT_EQ("ACF", path());
}

TEST_F(ChainTest, FrontWrapperStaysAheadAndIsRefusedTwice) {
  EXPECT_TRUE(chain.addWrapperAtFront("Q", link("Q")));
  chain.addWrapper("A", link("A"));
  chain.addWrapper("B", link("B"));
  chain.init(nullptr);  // no federate yet: the chain ends at B
  EXPECT_EQ("QAB", path());

  DtFedAmbWrapperChain fresh;
  Link* q = new Link("Q", seen);
  ASSERT_TRUE(fresh.addWrapperAtFront("Q", q));
  fresh.addWrapper("A", new Link("A", seen));
  fresh.addWrapper("B", new Link("B", seen));
  seen.clear();
  fresh.first()->timeAdvanceGrant(rti1516e::HLAinteger64Time(1));
  EXPECT_EQ((std::vector<std::string>{"Q", "B", "A"}), seen) << "before relinking";
  fresh.init(&federate);
  seen.clear();
  fresh.first()->timeAdvanceGrant(rti1516e::HLAinteger64Time(1));
  EXPECT_EQ((std::vector<std::string>{"Q", "A", "B", "F"}), seen);

  int deleted = 0;
  Link* second = new Link("R", seen, &deleted);
  EXPECT_FALSE(fresh.addWrapperAtFront("R", second));
  delete second;  // refused: still the caller's
  EXPECT_EQ(1, deleted);

  // Removing the front wrapper while it is the entry allows a new one.
  std::unique_ptr<DtFedAmbWrapper> removed(fresh.removeWrapper("Q"));
  EXPECT_EQ(q, removed.get());
  EXPECT_TRUE(fresh.addWrapperAtFront("S", new Link("S", seen)));
}

TEST_F(ChainTest, FrontFlagOutlivingItsWrapperNeverTreatsTheFederateAsAWrapper) {
  chain.addWrapper("A", link("A"));
  ASSERT_TRUE(chain.addWrapperAtFront("Q", link("Q")));  // Q is the entry now
  chain.init(&federate);                                 // relinked: Q, A, F
  std::unique_ptr<DtFedAmbWrapper> q(chain.removeWrapper("Q"));
  std::unique_ptr<DtFedAmbWrapper> a(chain.removeWrapper("A"));
  EXPECT_EQ(&federate, chain.first());
  chain.addWrapper("B", link("B"));
  EXPECT_EQ("BF", path());
}

// The federate manager registers its catcher and printer before the connection manager puts the callback queue
// at the front; relinking once the federate's ambassador is known must leave the queue ahead of them, and so must
// every later relinking.
TEST_F(ChainTest, FrontWrapperAddedAfterOthersStaysTheEntryAcrossRelinking) {
  chain.addWrapper("C", link("C"));
  chain.addWrapper("P", link("P"));
  ASSERT_TRUE(chain.addWrapperAtFront("Q", link("Q")));
  chain.init(&federate);
  EXPECT_EQ("QCPF", path());
  chain.addWrapper("T", link("T"));
  EXPECT_EQ("QTCPF", path()) << "a later wrapper goes right behind the front one";
  std::unique_ptr<DtFedAmbWrapper> p(chain.removeWrapper("P"));
  EXPECT_EQ("QCTF", path());
  std::unique_ptr<DtFedAmbWrapper> q(chain.removeWrapper("Q"));
  EXPECT_EQ("CTF", path());
}

// The older wrapper of a name goes back to its owner: the chain neither deletes it nor unlinks it, and it drops
// out of the path only at the next relinking, after which its owner may delete it.
TEST_F(ChainTest, ReplacingANameWarnsAndLeavesTheOldWrapperToItsOwnerUntilTheNextRelinking) {
  int deleted = 0;
  chain.addWrapper("A", link("A"));
  auto* old = new Link("B", seen, &deleted);
  chain.addWrapper("B", old);
  chain.init(&federate);
  Link* replacement = link("B2");
  {
    CaptureNotify capture(QORRti::DtWarn, 1);
    chain.addWrapper("B", replacement);
    EXPECT_EQ("Replacing Federate Ambassador Wrapper B\n", capture.text());
  }
  EXPECT_EQ(0, deleted) << "the replaced wrapper is its owner's";
  EXPECT_EQ("B2ABF", path()) << "the new one is the entry, the old one still linked";
  EXPECT_EQ(nullptr, chain.removeWrapper("none"));
  EXPECT_EQ("AB2F", path()) << "relinked in list order, without the old one";
  delete old;
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(replacement, chain.removeWrapper("B"));
  delete replacement;
}

TEST(FedWrapChain, DestructorDeletesOnlyRegisteredWrappers) {
  std::vector<std::string> seen;
  int deleted = 0;
  Link* kept = new Link("K", seen, &deleted);
  {
    DtFedAmbWrapperChain chain;
    chain.addWrapper("A", new Link("A", seen, &deleted));
    chain.addWrapper("K", kept);
    ASSERT_EQ(kept, chain.removeWrapper("K"));
  }
  EXPECT_EQ(1, deleted);
  delete kept;
  EXPECT_EQ(2, deleted);
}
