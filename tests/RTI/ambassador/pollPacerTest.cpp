// The pacing of polls without a minimum: only a run of empty polls close together waits, the wait grows from
// microseconds to its longest and never passes the poll's limit, and a callback or the caller's own work between
// polls ends the waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "pollPacer.h"

namespace {

DtPollPacer::Clock::time_point theNow{};
DtPollPacer::Clock::time_point now() { return theNow; }
void pass(double seconds) {
  theNow += std::chrono::duration_cast<DtPollPacer::Clock::duration>(std::chrono::duration<double>(seconds));
}

// One poll that finds nothing, `gap` seconds after the last one ended: the wait it is given.
double emptyPoll(DtPollPacer& pacer, double gap, double limit) {
  pass(gap);
  double const wait = pacer.emptyPoll(limit);
  pass(wait);
  pacer.emptyEnd();
  return wait;
}

TEST(PollPacer, ARunOfEmptyPollsCloseTogetherWaitsLongerEachTimeUpToTheLongest) {
  DtPollPacer pacer(&now);
  for (unsigned i = 0; i < DtPollPacer::theEmptyRun; ++i)
    EXPECT_EQ(0.0, emptyPoll(pacer, 1e-6, 0.01)) << "poll " << i << " came before the run was long enough";
  double last = 0;
  for (int i = 0; i < 20; ++i) {
    double const wait = emptyPoll(pacer, 1e-6, 0.01);
    EXPECT_GT(wait, 0.0) << "poll " << i;
    EXPECT_GE(wait, last) << "poll " << i;
    EXPECT_LE(wait, DtPollPacer::theLongestWait) << "poll " << i;
    last = wait;
  }
  EXPECT_EQ(DtPollPacer::theLongestWait, last);
}

TEST(PollPacer, WhatEndsOrBoundsTheWaiting) {
  struct Case {
    char const* what;
    double gap, limit;
    bool delivered;  // a callback came just before the poll
    bool waits;
  };
  Case const cases[] = {
      {"a close poll within a long limit", 1e-6, 0.01, false, true},
      {"a poll after the caller worked between polls", 10 * DtPollPacer::theCallerGap, 0.01, false, false},
      {"a poll without a maximum to wait in", 1e-6, 0.0, false, false},
      {"a poll right after a callback came", 1e-6, 0.01, true, false},
      {"a poll whose limit is below the first wait", 1e-6, DtPollPacer::theFirstWait / 4, false, true},
  };
  for (Case const& c : cases) {
    DtPollPacer pacer(&now);
    // Into the waiting state, with waits grown to the longest.
    for (unsigned i = 0; i < DtPollPacer::theEmptyRun + 20; ++i) emptyPoll(pacer, 1e-6, 0.01);
    if (c.delivered) pacer.delivered();
    double const wait = emptyPoll(pacer, c.gap, c.limit);
    EXPECT_EQ(c.waits, wait > 0) << c.what;
    EXPECT_LE(wait, c.limit) << c.what;
  }
}

TEST(PollPacer, AfterTheCallersOwnWorkTheWaitGrowsAgainFromTheFirst) {
  DtPollPacer pacer(&now);
  for (unsigned i = 0; i < DtPollPacer::theEmptyRun + 20; ++i) emptyPoll(pacer, 1e-6, 0.01);
  EXPECT_EQ(0.0, emptyPoll(pacer, 1.0, 0.01));
  EXPECT_EQ(DtPollPacer::theFirstWait, emptyPoll(pacer, 1e-6, 0.01));
}

}  // namespace
