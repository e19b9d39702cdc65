// The statistics codes of the HLA 1.3 services and callbacks: one code per service or callback from 0, the
// overloads sharing it, and the name the assistant shows for each code is the name it counts.
#include <gtest/gtest.h>

#include <QOR/rtisupport/enumToStringHelpers.h>

#include <string>
#include <vector>

#include "netStatsApiTypes.h"

namespace {

struct Code {
  unsigned int code;
  char const* name;
};

TEST(NetStatsCodes13, EveryCodeShowsTheNameItCounts) {
#define DT_SERVICE_CODE(name) {DtRtiAmb13_##name, #name},
#define DT_CALLBACK_CODE(name) {DtFedAmb13_##name, #name},
  std::vector<Code> const services = {DT_NETSTATS_SERVICES_13(DT_SERVICE_CODE)};
  std::vector<Code> const callbacks = {DT_NETSTATS_CALLBACKS_13(DT_CALLBACK_CODE)};
#undef DT_SERVICE_CODE
#undef DT_CALLBACK_CODE
  ASSERT_EQ(services.size(), 102u);
  ASSERT_EQ(callbacks.size(), 39u);
  for (std::size_t i = 0; i < services.size(); ++i) {
    EXPECT_EQ(services[i].code, i) << services[i].name;
    EXPECT_STREQ(DtEnumToStringHelpers::rtiAmbTypeToDisplayStr(static_cast<int>(services[i].code)), services[i].name);
  }
  for (std::size_t i = 0; i < callbacks.size(); ++i) {
    EXPECT_EQ(callbacks[i].code, i) << callbacks[i].name;
    EXPECT_STREQ(DtEnumToStringHelpers::fedAmbTypeToDisplayStr(static_cast<int>(callbacks[i].code)),
                 callbacks[i].name);
  }
}

TEST(NetStatsCodes13, CodesTheStatisticsRelyOn) {
  std::vector<Code> const cases = {
      {DtRtiAmb13_tick, "tick"},
      {DtRtiAmb13_getRegionToken, "getRegionToken"},
      {DtRtiAmb13_getRegion, "getRegion"},
      {DtFedAmb13_reflectAttributeValues, "reflectAttributeValues"},
      {DtFedAmb13_receiveInteraction, "receiveInteraction"},
      {DtFedAmb13_removeObjectInstance, "removeObjectInstance"},
  };
  std::vector<unsigned int> const expected = {99, 100, 101, 18, 19, 20};
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].code, expected[i]) << cases[i].name;
}

}  // namespace
