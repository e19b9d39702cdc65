// The HLA 1.3 build's synchronization point message hands its federates to a set one by one: a set that refuses
// one (ValueCountExceeded) gets the others, and each refusal is reported on the informational stream.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fedHandleSet.h"
#include "rtiMsgs.h"

namespace {

// A set that holds at most a given number of handles and, full, refuses as the HLA 1.3 sets do.
class BoundedFederateSet : public DtFederateHandleSet {
 public:
  explicit BoundedFederateSet(unsigned long capacity) : myCapacity(capacity) {}
  void add(unsigned long number) override {
    if (!isMember(number) && size() >= myCapacity) throw RTI::ValueCountExceeded("");
    DtFederateHandleSet::add(number);
  }

 private:
  unsigned long myCapacity;
};

std::vector<unsigned long> members(DtFederateHandleSet const& set) {
  std::vector<unsigned long> list;
  for (unsigned long i = 0; i < set.size(); ++i) list.push_back(set.getHandle(i));
  return list;
}

std::size_t count(std::string const& text, std::string const& line) {
  std::size_t n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
  return n;
}

TEST(SyncPointSets13, ASetTooSmallGetsTheHandlesThatFitAndEachRefusalIsReported) {
  DtFederateHandleSet listed;
  for (unsigned long number : {2ul, 5ul, 7ul, 9ul}) listed.add(number);
  DtSyncPointMsg msg;
  msg.setFederates(&listed);
  msg.setUnsuccessfulFederates(&listed);

  struct Case {
    char const* what;
    unsigned long capacity;
    bool unsuccessful;
    std::vector<unsigned long> kept;
    std::size_t refusals;
  };
  std::string const federatesLine = "DtSyncPointMsg::getFederates needs larger set.\n";
  std::string const unsuccessfulLine = "DtSyncPointMsg::getUnsuccessfulFederates needs larger set.\n";
  for (Case const& c : std::vector<Case>{{"federates, room for two", 2, false, {2, 5}, 2},
                                         {"federates, room for all", 4, false, {2, 5, 7, 9}, 0},
                                         {"unsuccessful, room for one", 1, true, {2}, 3},
                                         {"unsuccessful, no room", 0, true, {}, 4}}) {
    SCOPED_TRACE(c.what);
    BoundedFederateSet set(c.capacity);
    CaptureNotify info(QORRti::DtInfo, 3);
    if (c.unsuccessful)
      msg.getUnsuccessfulFederates(&set);
    else
      msg.getFederates(&set);
    EXPECT_EQ(members(set), c.kept);
    std::string const& mine = c.unsuccessful ? unsuccessfulLine : federatesLine;
    std::string const& other = c.unsuccessful ? federatesLine : unsuccessfulLine;
    EXPECT_EQ(count(info.all(), mine), c.refusals) << info.all();
    EXPECT_EQ(count(info.all(), other), 0u) << info.all();
  }
}

}  // namespace
