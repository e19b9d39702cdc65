/*
 * Pins the tables that turn numeric message kinds, service numbers and callback numbers into
 * names. Services and callbacks are each numbered in three consecutive ranges, one per generation
 * of the interface, so the same name can occur under several numbers. The first three tests probe
 * the edges of the ranges and gaps, and the last one walks through all values to catch missing or
 * repeated names.
 */
#include <QOR/rtisupport/enumToStringHelpers.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using H = DtEnumToStringHelpers;

TEST(EnumToStringHelpersTest, MessageKinds) {
  // The values sit on both sides of the gaps: 74 has a name and 75 has none, 103 has none and 104
  // has one. 255 is a kind with its own name, Invalid, and differs from the fallback used for 256
  // and -1.
  struct Case {
    int kind;
    char const* name;
  } cases[] = {{0, "InteractionRo"},    {1, "UpdateRo"},
               {46, "UpdateTso"},       {74, "Disconnect"},
               {75, "UnknownMsgKind"},  {97, "SmEnrollment"},
               {98, "UnknownMsgKind"},  {103, "UnknownMsgKind"},
               {104, "RidTestRequest"}, {133, "ForwarderPort"},
               {134, "UnknownMsgKind"}, {136, "MultiRegObj"},
               {137, "UnknownMsgKind"}, {138, "FomModuleDistExec"},
               {200, "UnknownMsgKind"}, {255, "Invalid"},
               {256, "UnknownMsgKind"}, {-1, "UnknownMsgKind"}};
  for (auto const& c : cases) EXPECT_STREQ(H::rtiMsgKindToDisplayStr(c.kind), c.name) << c.kind;
}

TEST(EnumToStringHelpersTest, ServicesOfTheThreeGenerations) {
  // createFederationExecution opens the first range at 0 and the second at 102. The third begins
  // with connect at 223 and reaches it at 225.
  struct Case {
    int service;
    char const* name;
  } cases[] = {{0, "createFederationExecution"},
               {99, "tick"},
               {101, "getRegion"},
               {102, "createFederationExecution"},
               {222, "decodeRegionHandle"},
               {223, "connect"},
               {225, "createFederationExecution"},
               {353, "getTimeFactory"},
               {362, "decodeRegionHandle"},
               {363, "Unknown RTI Ambassador Service Call"},
               {-5, "Unknown RTI Ambassador Service Call"}};
  for (auto const& c : cases) EXPECT_STREQ(H::rtiAmbTypeToDisplayStr(c.service), c.name) << c.service;
}

TEST(EnumToStringHelpersTest, CallbacksOfTheThreeGenerations) {
  // The ranges begin at 0, 39 and 82. A number past the end gives the same fallback text as an
  // unknown service does.
  struct Case {
    int callback;
    char const* name;
  } cases[] = {{0, "synchronizationPointRegistrationSucceeded"},
               {34, "attributeOwnedByRTI"},
               {38, "requestRetraction"},
               {39, "synchronizationPointRegistrationSucceeded"},
               {77, "attributeIsOwnedByRTI"},
               {81, "requestRetraction"},
               {82, "connectionLost"},
               {128, "attributeIsOwnedByRTI"},
               {132, "requestRetraction"},
               {133, "Unknown RTI Ambassador Service Call"}};
  for (auto const& c : cases) EXPECT_STREQ(H::fedAmbTypeToDisplayStr(c.callback), c.name) << c.callback;
}

// Every kind, service and callback has a name; no name in a generation's range repeats.
TEST(EnumToStringHelpersTest, EveryValueHasAName) {
  int named = 0;
  for (int kind = 0; kind < 256; ++kind) {
    if (std::string(H::rtiMsgKindToDisplayStr(kind)) != "UnknownMsgKind") ++named;
  }
  // The total includes Invalid at 255. Giving a name to another kind changes this number, so the
  // two must be updated together.
  EXPECT_EQ(named, 128);
  // Each range excludes its end, which is the start of the next: 102 + 121 + 140 values cover 0 to
  // 362 without a hole.
  int const serviceRanges[][2] = {{0, 102}, {102, 223}, {223, 363}};
  for (auto const& range : serviceRanges) {
    // A set keeps equal names once, so its size matches the width of the range when all names
    // differ. Two values falling back to the unknown text would also shrink it.
    std::set<std::string> names;
    for (int v = range[0]; v < range[1]; ++v) names.insert(H::rtiAmbTypeToDisplayStr(v));
    EXPECT_EQ(static_cast<int>(names.size()), range[1] - range[0]) << range[0];
  }
  // The widths are 39, 43 and 51, together 133, the first number without a callback.
  int const callbackRanges[][2] = {{0, 39}, {39, 82}, {82, 133}};
  for (auto const& range : callbackRanges) {
    std::set<std::string> names;
    for (int v = range[0]; v < range[1]; ++v) names.insert(H::fedAmbTypeToDisplayStr(v));
    EXPECT_EQ(static_cast<int>(names.size()), range[1] - range[0]) << range[0];
  }
}

}  // namespace
