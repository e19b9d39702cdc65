// The statistics link of the callback chain passes every callback on to the next ambassador as it came, the
// supplemental infos' federates and regions included, and drops it when there is none.
#include <gtest/gtest.h>

#include "callbackRecorder.h"
#include "callbackSamples.h"
#include "handleHelper.h"
#include "netStatsFedAmb1516e.h"

namespace {

// Every callback, with infos that carry regions as well as a federate.
CallbackSamples samplesWithRegions() {
  CallbackSamples samples;
  rti1516e::RegionHandleSet const regions{rti1516e::makeRegionHandle(4), rti1516e::makeRegionHandle(11)};
  samples.theReflectInfo = rti1516e::SupplementalReflectInfo(rti1516e::makeFederateHandle(5), regions);
  samples.theReceiveInfo = rti1516e::SupplementalReceiveInfo(regions);
  return samples;
}

}  // namespace

TEST(NetStatsLink, PassesEveryCallbackOnUnchanged) {
  CallbackSamples plain;
  CallbackSamples withRegions = samplesWithRegions();
  for (CallbackSamples* samples : {&plain, &withRegions}) {
    for (auto const& entry : samples->all()) {
      SCOPED_TRACE(entry.name);
      CallbackRecorder expected;
      entry.raise(&expected);
      ASSERT_EQ(1u, expected.lines.size());
      DtNetStatsFedAmbWrapper link(nullptr, 0.0);
      CallbackRecorder next;
      link.setFedAmb(&next);
      entry.raise(&link);
      EXPECT_EQ(expected.lines, next.lines);
    }
  }
}

TEST(NetStatsLink, WithoutNextAmbassadorEveryCallbackIsDropped) {
  CallbackSamples samples;
  DtNetStatsFedAmbWrapper link(nullptr, 0.0);
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    EXPECT_NO_THROW(entry.raise(&link));
  }
}
