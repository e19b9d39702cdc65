// The supplemental infos that every reflection, reception and removal carries by value through each link of the
// callback chain: a copy or an assignment keeps both flags, the producing federate and the sent regions.
#include <RTI/Typedefs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handleHelper.h"

namespace {

template <class Info>
struct MadeInfo {
  std::string name;
  Info info;
  bool hasFederate;
  bool hasRegions;
  unsigned long federate;  // the invalid handle's number when none
  rti1516e::RegionHandleSet regions;
};

unsigned long const theNone = 4294967295ul;

// Every constructor of the reflect and receive infos, with two regions where it takes regions.
template <class Info>
std::vector<MadeInfo<Info>> madeInfos() {
  rti1516e::RegionHandleSet const two{rti1516e::makeRegionHandle(3), rti1516e::makeRegionHandle(9)};
  rti1516e::FederateHandle const federate = rti1516e::makeFederateHandle(0x20005);
  return {
      {"default", Info(), false, false, theNone, {}},
      {"federate", Info(federate), true, false, 0x20005, {}},
      {"regions", Info(two), false, true, theNone, two},
      {"both", Info(federate, two), true, true, 0x20005, two},
      {"empty regions", Info(rti1516e::RegionHandleSet()), false, true, theNone, {}},
  };
}

template <class Info>
void expectKept(MadeInfo<Info> const& made, Info const& info) {
  EXPECT_EQ(made.hasFederate, info.hasProducingFederate);
  EXPECT_EQ(made.hasRegions, info.hasSentRegions);
  EXPECT_EQ(rti1516e::makeFederateHandle(made.federate), info.producingFederate);
  EXPECT_EQ(made.regions, info.sentRegions);
}

// By value at each link, as a chain of four links and the federate pass it on.
template <class Info>
Info passedOn(Info info, int links) {
  return links == 0 ? info : passedOn(info, links - 1);
}

template <class Info>
class SupplementalInfo : public ::testing::Test {};
using RegionInfos = ::testing::Types<rti1516e::SupplementalReflectInfo, rti1516e::SupplementalReceiveInfo>;
TYPED_TEST_SUITE(SupplementalInfo, RegionInfos);

}  // namespace

TYPED_TEST(SupplementalInfo, CopiesAndAssignmentsKeepFlagsFederateAndRegions) {
  for (auto const& made : madeInfos<TypeParam>()) {
    SCOPED_TRACE(made.name);
    expectKept(made, made.info);
    TypeParam const copy(made.info);
    expectKept(made, copy);
    expectKept(made, passedOn(made.info, 5));
    // Assigned over an info holding other values, nothing of them stays.
    TypeParam assigned(rti1516e::makeFederateHandle(77), rti1516e::RegionHandleSet{rti1516e::makeRegionHandle(1)});
    assigned = made.info;
    expectKept(made, assigned);
  }
}

// A copy is a value of its own: changing it leaves the original as it was.
TYPED_TEST(SupplementalInfo, ACopyChangedLeavesTheOriginal) {
  auto const made = madeInfos<TypeParam>()[3];
  TypeParam copy(made.info);
  copy.sentRegions.insert(rti1516e::makeRegionHandle(40));
  copy.producingFederate = rti1516e::makeFederateHandle(6);
  copy.hasSentRegions = false;
  expectKept(made, made.info);
}

TEST(SupplementalRemoveInfo, CopiesAndAssignmentsKeepTheFlagAndFederate) {
  rti1516e::SupplementalRemoveInfo const none;
  rti1516e::SupplementalRemoveInfo const some(rti1516e::makeFederateHandle(0x10004));
  struct Case {
    char const* name;
    rti1516e::SupplementalRemoveInfo const& info;
    bool has;
    unsigned long federate;
  } const cases[] = {{"default", none, false, theNone}, {"federate", some, true, 0x10004}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    rti1516e::SupplementalRemoveInfo const copy(c.info);
    rti1516e::SupplementalRemoveInfo assigned(rti1516e::makeFederateHandle(3));
    assigned = c.info;
    rti1516e::SupplementalRemoveInfo const* const infos[] = {&c.info, &copy, &assigned};
    for (auto const* info : infos) {
      EXPECT_EQ(c.has, info->hasProducingFederate);
      EXPECT_EQ(rti1516e::makeFederateHandle(c.federate), info->producingFederate);
    }
  }
}
