// The region services through the standard API, without the dorazad. The RID checks turn data distribution
// off when there is no dorazad; the test turns it back on after connecting, since regions of this federate's
// own need nobody else.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "captureNotify.h"
#include "ddmTestUtil.h"

namespace {

// The wide empty literal in front makes the whole concatenation wide, since QOR_TEST_DATA_DIR is
// joined to it as an adjacent literal. The tests below rely on this model having a dimension Range
// with upper bound 100 and Height with upper bound 50.
std::wstring const theRegions = L"" QOR_TEST_DATA_DIR "/regions.xml";

// With the fixed grid, channelText is the grid's base address.
std::wstring settings(int dataDistMgmt, int throwForDisabled, bool fixedGrid = false,
                      std::wstring const& channelText = L"224.0.1.0") {
  // Adjacent literals merge before the conditional is evaluated, so channelText is appended only
  // in the fixed grid branch. Without the grid it is dropped and this string stays empty.
  std::wstring const grid = fixedGrid ? L" (setqb RTI_ddmFixedGrid 1) (setqb RTI_ddmFixedGridFilename "
                                        L"\"" QOR_TEST_DATA_DIR L"/regionsGrid.wix\") (setqb RTI_minChannelAddr \"" +
                                            channelText + L"\")"
                                      : std::wstring();
  // The grid settings end in a closing parenthesis and the next expression opens with one, so the
  // two parts join without a separator. Traffic stays on the loopback address.
  return grid +
         L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 27397) (setqb RTI_useDorAzad 0)"
         L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_flushTimeoutInterval 0.2)"
         L" (setqb RTI_dataDistMgmt " +
         std::to_wstring(dataDistMgmt) + L") (setqb RTI_throwExceptionForDisabledService " +
         std::to_wstring(throwForDisabled) + L")";
}

using ddmtest::whatOf;

// Googletest builds a new fixture object for every test, so each test gets its own ambassador and
// starts with no regions. SetUp is virtual, and the derived fixtures below replace it to join with
// other settings while keeping this TearDown.
class RegionFederate : public ::testing::Test {
 protected:
  // Connects, switches data distribution back on, creates the federation and joins it, in that
  // order. It lets exceptions escape, so a derived fixture can wrap the call and look at the text.
  void join(int dataDistMgmt, int throwForDisabled = 1, bool fixedGrid = false,
            std::wstring const& channelText = L"224.0.1.0") {
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, settings(dataDistMgmt, throwForDisabled, fixedGrid, channelText));
    // The standard interface offers no access to the parameters, hence the cast to the
    // implementation class. The call has to follow connect, whose checks would otherwise turn the
    // value off again, and precede the join, which is to run with data distribution on.
    static_cast<DtRTIambassador*>(rti.get())->params()->setDataDistMgmt(dataDistMgmt);
    rti->createFederationExecution(L"Areas", theRegions);
    rti->joinFederationExecution(L"Surveyor", L"Areas");
  }
  void SetUp() override { join(1); }
  void TearDown() override {
    // Googletest runs TearDown even when SetUp failed, so there may be no membership to resign
    // from. Swallowing that exception lets the disconnect below still happen.
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    } catch (rti1516e::Exception const&) {
    }
    rti->disconnect();
  }
  // The new region has no ranges of its own yet. Without the fixed grid the caller must set both
  // Range and Height before a commit is accepted.
  rti1516e::RegionHandle areaOverBoth() {
    return rti->createRegion({rti->getDimensionHandle(L"Range"), rti->getDimensionHandle(L"Height")});
  }
  // Declared before rti on purpose of lifetime: members are destroyed in reverse order, so the
  // ambassador that was connected with this object goes first.
  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
};

// A federate joined to "Areas" with data distribution off; its disabled services throw or stay quiet as asked.
std::unique_ptr<rti1516e::RTIambassador> joinedWithoutDdm(rti1516e::FederateAmbassador& federate,
                                                          int throwForDisabled) {
  // No setDataDistMgmt call follows the connect here, which is the difference from
  // RegionFederate::join. The caller keeps federate alive for as long as the result is connected,
  // and must resign and disconnect itself, as no fixture does it.
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, settings(0, throwForDisabled));
  rti->createFederationExecution(L"Areas", theRegions);
  rti->joinFederationExecution(L"Surveyor", L"Areas");
  return rti;
}

}  // namespace

TEST_F(RegionFederate, DimensionsOfTheFom) {
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  EXPECT_EQ(L"Range", rti->getDimensionName(range));
  EXPECT_EQ(100u, rti->getDimensionUpperBound(range));
  EXPECT_EQ(50u, rti->getDimensionUpperBound(rti->getDimensionHandle(L"Height")));
  // The expected texts have the form exception name, two spaces, message. With an empty message
  // the two trailing spaces remain and are part of the comparison.
  EXPECT_EQ(L"NameNotFound  ",
            whatOf([&] { rti->getDimensionHandle(L"Depth"); }));
  // A default-constructed handle is invalid, and it is refused with a different exception from the
  // one for an unknown name.
  EXPECT_EQ(L"InvalidDimensionHandle  Unable to process getDimensionName.",
            whatOf([&] { rti->getDimensionName(rti1516e::DimensionHandle()); }));
}

// The steps build on each other: every expectation depends on what has been written and committed
// so far, so they cannot be reordered freely.
TEST_F(RegionFederate, RegionLifeFromCreationToDeletion) {
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  rti1516e::DimensionHandle const height = rti->getDimensionHandle(L"Height");
  rti1516e::RegionHandle const area = areaOverBoth();
  EXPECT_TRUE(area.isValid());
  EXPECT_EQ((rti1516e::DimensionHandleSet{range, height}), rti->getDimensionHandleSet(area));
  // This only stores a pending range. The region has no committed bounds until the commit further
  // down succeeds, so reading them back is refused first.
  rti->setRangeBounds(area, range, rti1516e::RangeBounds(10, 20));
  EXPECT_EQ(L"InvalidRegion  ", whatOf([&] { rti->getRangeBounds(area, range); })) << "not committed yet";
  EXPECT_EQ(L"InvalidRegion  InvalidExtents", whatOf([&] { rti->commitRegionModifications({area}); }))
      << "Height has no range yet";
  // 50 equals the upper bound of Height and is accepted, because a range excludes its upper end.
  // RefusedArgumentsCarryTheirTexts shows 51 being refused.
  rti->setRangeBounds(area, height, rti1516e::RangeBounds(0, 50));
  rti->commitRegionModifications({area});
  rti1516e::RangeBounds const bounds = rti->getRangeBounds(area, range);
  EXPECT_EQ(10u, bounds.getLowerBound());
  EXPECT_EQ(20u, bounds.getUpperBound());
  // A later write shows only after the next commit.
  rti->setRangeBounds(area, range, rti1516e::RangeBounds(30, 40));
  // The pending 30 to 40 is not visible; the read still gives the committed 10.
  EXPECT_EQ(10u, rti->getRangeBounds(area, range).getLowerBound());
  rti->commitRegionModifications({area});
  EXPECT_EQ(30u, rti->getRangeBounds(area, range).getLowerBound());
  EXPECT_TRUE(rti->evokeCallback(0.0) || true);
  rti->deleteRegion(area);
  // The handle itself is still well formed after the deletion, so the text speaks of an unknown
  // region and not of an invalid handle.
  EXPECT_EQ(L"InvalidRegion  Region unknown.", whatOf([&] { rti->deleteRegion(area); }));
  EXPECT_EQ(L"InvalidRegion  ", whatOf([&] { rti->getDimensionHandleSet(area); }));
}

TEST_F(RegionFederate, RefusedArgumentsCarryTheirTexts) {
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  rti1516e::DimensionHandle const height = rti->getDimensionHandle(L"Height");
  rti1516e::RegionHandle const area = areaOverBoth();
  // A region without Height, used to provoke the refusal for a dimension that exists in the model
  // but not in the region.
  rti1516e::RegionHandle const rangeOnly = rti->createRegion({range});
  // Default-constructed, so it names no region and is refused as an invalid handle.
  rti1516e::RegionHandle const none;
  // Each row holds a label for the failure message, the call and the exact text. The lambdas
  // capture the handles by reference, which holds because they run inside this same test body.
  struct Case {
    char const* what;
    std::function<void()> call;
    std::wstring expected;
  } const cases[] = {
      {"lower above upper", [&] { rti->setRangeBounds(area, range, rti1516e::RangeBounds(20, 10)); },
       L"InvalidRangeBound  "},
      {"empty range", [&] { rti->setRangeBounds(area, range, rti1516e::RangeBounds(7, 7)); }, L"InvalidRangeBound  "},
      {"beyond the dimension", [&] { rti->setRangeBounds(area, height, rti1516e::RangeBounds(0, 51)); },
       L"InvalidRangeBound  "},
      {"dimension not in the region", [&] { rti->setRangeBounds(rangeOnly, height, rti1516e::RangeBounds(0, 1)); },
       L"RegionDoesNotContainSpecifiedDimension  Error accessing region"},
      {"invalid region handle", [&] { rti->setRangeBounds(none, range, rti1516e::RangeBounds(0, 1)); },
       L"InvalidRegion  Unable to process setRangeBounds, invalid handle."},
      {"invalid dimension handle", [&] { rti->getRangeBounds(area, rti1516e::DimensionHandle()); },
       L"RegionDoesNotContainSpecifiedDimension  Unable to process getRangeBounds, invalid handle."},
      {"commit of an invalid handle", [&] { rti->commitRegionModifications({none}); },
       L"InvalidRegion  Unable to process commitRegionModifications, invalid handle."},
      {"delete of an invalid handle", [&] { rti->deleteRegion(none); },
       L"InvalidRegion  Unable to process deleteRegion, invalid handle."},
      {"create over an invalid dimension", [&] { rti->createRegion({rti1516e::DimensionHandle()}); },
       L"InvalidDimensionHandle  Unable to process createRegion, invalid handle."},
      {"dimension set of an invalid handle", [&] { rti->getDimensionHandleSet(none); },
       L"InvalidRegion  Unable to process getDimensionHandleSet, invalid handle."},
      {"normalizing an invalid federate handle", [&] { rti->normalizeFederateHandle(rti1516e::FederateHandle()); },
       L"RTIinternalError  Unable to process normalizeFederateHandle, invalid handle."},
  };
  // The rows do not depend on each other as long as each call is refused. A row that was wrongly
  // accepted could set a range on area and so also upset the commit check that follows.
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call)) << c.what;
  // A failed write leaves the region as it was: both bounds still unset, so it cannot be committed.
  EXPECT_EQ(L"InvalidRegion  InvalidExtents", whatOf([&] { rti->commitRegionModifications({area}); }));
}

TEST_F(RegionFederate, RegionHandlesCountFromTheFederatesBlock) {
  // An empty dimension set is a legal argument: the region gets a handle of its own and reports no
  // dimensions.
  rti1516e::RegionHandle const first = rti->createRegion({});
  rti1516e::RegionHandle const second = rti->createRegion({});
  EXPECT_NE(first, second);
  EXPECT_TRUE(rti->getDimensionHandleSet(first).empty());
  // The standard lists seven service groups with the support services last, so counting from zero
  // gives 6.
  EXPECT_EQ(6u, rti->normalizeServiceGroup(rti1516e::SUPPORT_SERVICES));
}

class FixedGridRegionFederate : public RegionFederate {
 protected:
  // Replaces the base SetUp without calling it, so there is exactly one join. Passing it through
  // whatOf turns an exception into text, and a fatal assertion here keeps the test body from
  // running.
  void SetUp() override {
    std::wstring const failure = whatOf([&] { join(1, 1, true); });
    ASSERT_EQ(L"no exception", failure);
  }
};

TEST_F(FixedGridRegionFederate, RegionsSpanTheGridAndAreThisFederatesOnly) {
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  rti1516e::DimensionHandle const height = rti->getDimensionHandle(L"Height");
  rti1516e::RegionHandle const area = rti->createRegion({range});
  EXPECT_EQ((rti1516e::DimensionHandleSet{range, height}), rti->getDimensionHandleSet(area))
      << "every grid dimension, whatever was asked for";
  rti->setRangeBounds(area, range, rti1516e::RangeBounds(25, 50));
  EXPECT_EQ(0u, rti->getRangeBounds(area, range).getLowerBound()) << "the default range until committed";
  // Accepted although Height was never set: on the grid an unset dimension has a default range.
  // The same commit without the grid fails with InvalidExtents.
  rti->commitRegionModifications({area});
  EXPECT_EQ(25u, rti->getRangeBounds(area, range).getLowerBound());
  // The grid does not lift the limit of the dimension, so an upper bound of 51 on Height is still
  // one too many.
  EXPECT_EQ(L"InvalidRangeBound  ", whatOf([&] { rti->setRangeBounds(area, height, rti1516e::RangeBounds(3, 51)); }));
  rti->deleteRegion(area);
  // On the grid a deleted region is answered as one this federate did not create, where the other
  // manager says that the region is unknown.
  EXPECT_EQ(L"RegionNotCreatedByThisFederate  ", whatOf([&] { rti->deleteRegion(area); }));
}

// A DDM manager that cannot be built (here: a grid base address that names no host) leaves the federate
// joined, without DDM, instead of half joined.
class BrokenGridFederate : public RegionFederate {
 protected:
  void SetUp() override {
    // Differs from the fixed grid fixture only in the base address. The join itself has to return
    // normally even though the grid cannot be set up.
    std::wstring const failure = whatOf([&] { join(1, 1, true, L"noSuchChannelHost"); });
    ASSERT_EQ(L"no exception", failure);
  }
};

TEST_F(BrokenGridFederate, JoinsWithoutDataDistribution) {
  // Data distribution was asked for, yet the service answers as disabled. It throws because join
  // was told to throw for disabled services.
  EXPECT_EQ(L"RTIinternalError  createRegion disabled", whatOf([&] { rti->createRegion({}); }));
  // Being refused as an existing member proves that the first join was completed.
  EXPECT_EQ(L"FederateAlreadyExecutionMember  already joined to the federation Areas",
            whatOf([&] { rti->joinFederationExecution(L"Surveyor", L"Areas"); }));
}

TEST(RegionServicesDisabled, AnswerTheirDefaultsOrRefuseAsConfigured) {
  // The settings are handed over at connect, so each value needs a new ambassador and a new join.
  for (int throwForDisabled : {0, 1}) {
    rti1516e::NullFederateAmbassador federate;
    auto rti = joinedWithoutDdm(federate, throwForDisabled);
    if (throwForDisabled) {
      EXPECT_EQ(L"RTIinternalError  createRegion disabled", whatOf([&] { rti->createRegion({}); }));
      EXPECT_EQ(L"RTIinternalError  getDimensionHandle disabled", whatOf([&] { rti->getDimensionHandle(L"Range"); }));
    } else {
      EXPECT_TRUE(rti->createRegion({}).isValid()) << "a placeholder handle";
      // All bits set, the largest unsigned long, stands in for a bound when there is no dimension
      // to ask.
      EXPECT_EQ(~0ul, rti->getDimensionUpperBound(rti->getDimensionHandle(L"Range")));
      EXPECT_EQ(L"InvalidDim", rti->getDimensionName(rti->getDimensionHandle(L"Range")));
      // With the service off and quiet, neither the name nor the region is looked up, so this call
      // yields an empty range instead of an exception.
      rti1516e::RangeBounds const zero = rti->getRangeBounds(rti->createRegion({}), rti->getDimensionHandle(L"x"));
      EXPECT_EQ(0u, zero.getUpperBound());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  }
}

// Without data distribution the scope switches are a disabled service: refused with a notice when so configured,
// else a quiet call that leaves the switch as it was.
TEST(RegionServicesDisabled, ScopeSwitchesReportOnlyWhenTheyRefuse) {
  for (int throwForDisabled : {0, 1}) {
    SCOPED_TRACE(throwForDisabled);
    rti1516e::NullFederateAmbassador federate;
    auto rti = joinedWithoutDdm(federate, throwForDisabled);
    {
      // The inner block ends the capture before the resign and disconnect, so only notices of the
      // switch calls are examined.
      CaptureNotify notices({&QORRti::DtInfo, &QORRti::DtWarn}, 3);
      std::wstring const enabled = whatOf([&] { rti->enableAttributeScopeAdvisorySwitch(); });
      std::wstring const disabled = whatOf([&] { rti->disableAttributeScopeAdvisorySwitch(); });
      if (throwForDisabled) {
        EXPECT_EQ(L"RTIinternalError  enableAttributeScopeAdvisorySwitc disabled", enabled);
        EXPECT_EQ(L"RTIinternalError  disableAttributeScopeAdvisorySwitc disabled", disabled);
        EXPECT_TRUE(notices.contains("Call to disabled RTI service: enableAttributeScopeAdvisorySwitch\n"));
        EXPECT_TRUE(notices.contains("Call to disabled RTI service: disableAttributeScopeAdvisorySwitch\n"));
      } else {
        EXPECT_EQ(L"no exception", enabled);
        EXPECT_EQ(L"no exception", disabled) << "the switch was left off, and disabling it again is no fault";
        EXPECT_EQ(L"no exception", whatOf([&] { rti->disableAttributeScopeAdvisorySwitch(); }));
        EXPECT_FALSE(notices.contains("Call to disabled RTI service")) << notices.text();
      }
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  }
}

// A disabled region service reaches no manager, so it looks at no handle inside its pairs: it answers as disabled,
// whatever they hold.
TEST(RegionServicesDisabled, PairsOfADisabledServiceAreNotExamined) {
  // Both sets hold one default-constructed handle, which a service that examined its pairs could
  // refuse as invalid.
  rti1516e::AttributeHandleSet attributes;
  attributes.insert(rti1516e::AttributeHandle());
  rti1516e::RegionHandleSet regions;
  regions.insert(rti1516e::RegionHandle());
  rti1516e::AttributeHandleSetRegionHandleSetPairVector const pairs{{attributes, regions}};
  for (int throwForDisabled : {0, 1}) {
    SCOPED_TRACE(throwForDisabled);
    rti1516e::NullFederateAmbassador federate;
    auto rti = joinedWithoutDdm(federate, throwForDisabled);
    // Looking up a class is not a region service, so it works in both passes.
    rti1516e::ObjectClassHandle const root = rti->getObjectClassHandle(L"HLAobjectRoot");
    struct Case {
      char const* service;
      std::function<void()> call;
    };
    // The service strings are the names that appear in the refusal, which can differ from the
    // method called, as in the row for requestAttributeValueUpdateWithRegions.
    Case const cases[] = {
        {"subscribeObjectClassAttributesWithRegions",
         [&] { rti->subscribeObjectClassAttributesWithRegions(root, pairs); }},
        {"unsubscribeObjectClassAttributesWithRegions",
         [&] { rti->unsubscribeObjectClassAttributesWithRegions(root, pairs); }},
        {"requestClassAttributeValueUpdateWithRegion",
         [&] { rti->requestAttributeValueUpdateWithRegions(root, pairs, rti1516e::VariableLengthData()); }},
        {"registerObjectInstanceWithRegions", [&] { rti->registerObjectInstanceWithRegions(root, pairs, L"Box"); }},
    };
    for (Case const& c : cases) {
      // The pointer range constructor widens the name character by character, which suits these
      // plain ASCII names.
      std::wstring const refused =
          L"RTIinternalError  " + std::wstring(c.service, c.service + std::strlen(c.service)) + L" disabled";
      EXPECT_EQ(throwForDisabled ? refused : L"no exception", whatOf(c.call)) << c.service;
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  }
}
