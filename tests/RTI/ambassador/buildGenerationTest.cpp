#include <gtest/gtest.h>

#include "lrcGeneration.h"

// liblrc2010 is the 1516-2010 build of the one engine tree; its define must reach the engine headers.
TEST(BuildGeneration, Lrc2010IsThe1516eBuild) {
  EXPECT_EQ(QORRti::DtThisLrcGeneration, QORRti::DtLrcGeneration::Hla1516e);
}
