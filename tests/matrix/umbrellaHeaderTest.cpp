// The library's headers compile together and on their own order.
#include <QOR/matrix/geomath.h>
#include <gtest/gtest.h>

TEST(GeomathHeaders, GlobalObjectsExistAtStart) {
  EXPECT_NE(QORRti::DtGlobalEllipsoid(), nullptr);
  EXPECT_NE(QORRti::DtGlobalUtmReferencePoint(), nullptr);
  EXPECT_FALSE(QORRti::DtGlobalUtmReferencePoint()->isInitialized());
}
