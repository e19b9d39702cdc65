// The chain of HLA 1.3 links behind the value bridge: linked in the order of addition onto the federate's
// ambassador at the join, a link added after the join becomes the new entry, and removing or replacing one
// relinks the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DtFedAmbWrapper13.h"
#include "captureNotify.h"
#include "fedWrapChain13.h"

namespace {

// Notes its name, then passes the callback on.
class Named : public QORHla13::DtFedAmbWrapper {
 public:
  // The link keeps a reference to the list, so the list must outlive it; the tests declare it
  // before the chain. The counter is optional, and null means that deletions are not counted.
  Named(std::string name, std::vector<std::string>& seen, int* deleted = nullptr)
      : myName(std::move(name)), mySeen(seen), myDeleted(deleted) {}
  ~Named() override {
    if (myDeleted) ++*myDeleted;
  }
  void federationSaved() override {
    // Noted before forwarding, so the list shows the links in the order the callback enters them;
    // the other way round it would come out reversed.
    mySeen.push_back(myName);
    QORHla13::DtFedAmbWrapper::federationSaved();
  }

 private:
  std::string myName;
  std::vector<std::string>& mySeen;
  int* myDeleted;
};

class Federate : public NullFederateAmbassador {
 public:
  explicit Federate(std::vector<std::string>& seen) : mySeen(seen) {}
  // The end of the chain: nothing is forwarded from here, so this entry comes last.
  void federationSaved() override { mySeen.push_back("federate"); }

 private:
  std::vector<std::string>& mySeen;
};

TEST(FedAmbWrapperChain13, LinksInOrderAndPutsLaterLinksInFront) {
  std::vector<std::string> seen;
  Federate federate(seen);
  DtFedAmbWrapperChain13 chain;
  EXPECT_EQ(nullptr, chain.first()) << "nothing to deliver to before the join";
  chain.addWrapper("FedAmbCatch", new Named("catch", seen));
  chain.addWrapper("RtiPrinter", new Named("printer", seen));
  chain.addWrapper("LRCNetStats", new Named("stats", seen));
  // Links alone do not make an entry point; there is none until init supplies the federate.
  EXPECT_EQ(nullptr, chain.first());
  chain.init(&federate);
  chain.first()->federationSaved();
  EXPECT_EQ((std::vector<std::string>{"catch", "printer", "stats", "federate"}), seen);

  seen.clear();
  // Before init a new link goes behind the earlier ones; after it, ahead of them, so "mom"
  // precedes "catch".
  chain.addWrapper("MOM Wrapper", new Named("mom", seen));
  chain.first()->federationSaved();
  EXPECT_EQ((std::vector<std::string>{"mom", "catch", "printer", "stats", "federate"}), seen);

  seen.clear();
  // Removal hands the link back to the caller, who must delete it; a name no longer in the chain
  // gives null.
  QORHla13::DtFedAmbWrapper* printer = chain.removeWrapper("RtiPrinter");
  ASSERT_NE(nullptr, printer);
  EXPECT_EQ(nullptr, printer->fedAmb()) << "a removed link forwards nowhere";
  delete printer;
  EXPECT_EQ(nullptr, chain.removeWrapper("RtiPrinter"));
  chain.first()->federationSaved();
  EXPECT_EQ((std::vector<std::string>{"mom", "catch", "stats", "federate"}), seen);
}

TEST(FedAmbWrapperChain13, ALinkUnderATakenNameReplacesTheOldOneWithAWarning) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  std::vector<std::string> seen;
  Federate federate(seen);
  // Declared outside the block, so that it can still be read after the chain's destructor has run.
  int deleted = 0;
  {
    DtFedAmbWrapperChain13 chain;
    chain.addWrapper("LRCNetStats", new Named("old", seen, &deleted));
    chain.addWrapper("LRCNetStats", new Named("new", seen, &deleted));
    // The old link goes at once, and the new one with the chain, which makes two in the end.
    EXPECT_EQ(1, deleted) << "the replaced link is deleted";
    EXPECT_EQ("Replacing Federate Ambassador Wrapper LRCNetStats\n", warnings.all());
    chain.init(&federate);
    chain.first()->federationSaved();
    EXPECT_EQ((std::vector<std::string>{"new", "federate"}), seen);
  }
  EXPECT_EQ(2, deleted) << "the chain deletes the links it holds";
}

}  // namespace
