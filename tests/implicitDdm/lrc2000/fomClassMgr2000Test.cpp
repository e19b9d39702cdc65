// The object model of the 1516-2000 plug-in on its own, without a federation: the three position dimensions in
// the global and the default space, and their handles for the ambassador, looked up once and kept by copies.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "captureNotify.h"
#include "fomClassMgr1516.h"
#include "handleHelper.h"

namespace {

unsigned long const theGlobalSpace = 1;
unsigned long const theDefaultSpace = 0;

// Counts the look-ups of the position dimensions; a name given as missing is not found.
class CountingFom : public DtImplicitDdmFomClassMgr {
 public:
  explicit CountingFom(std::string missing = std::string()) : myMissing(std::move(missing)) {}
  CountingFom(CountingFom const& other) : DtImplicitDdmFomClassMgr(other), myMissing(other.myMissing) {}
  unsigned long dimHandle(char const* name, unsigned long space, bool throwIfMissing) const override {
    if (space == theGlobalSpace && std::string(name).rfind("HLA_", 0) == 0) ++lookups;
    if (myMissing == name) throw rti1516::NameNotFound(L"no dimension " + std::wstring(name, name + 5));
    return DtImplicitDdmFomClassMgr::dimHandle(name, space, throwIfMissing);
  }
  mutable int lookups = 0;

 private:
  std::string myMissing;
};

std::set<unsigned long> values(rti1516::DimensionHandleSet const& set) {
  std::set<unsigned long> out;
  for (auto const& h : set) out.insert(rti1516::makeDimensionHandleImpl(h));
  return out;
}

TEST(ImplicitDdm2000FomClassMgr, ThePositionDimensionsJoinTheGlobalAndTheDefaultSpace) {
  DtImplicitDdmFomClassMgr const fom;
  EXPECT_EQ(3u, fom.numImplicitSpaceDimensions());
  char const* const* names = fom.implicitSpaceDimensions();
  EXPECT_STREQ("HLA_X", names[0]);
  EXPECT_STREQ("HLA_Y", names[1]);
  EXPECT_STREQ("HLA_Z", names[2]);
  std::set<unsigned long> global;
  for (int i = 0; i < 3; ++i) {
    unsigned long const handle = fom.dimHandle(names[i], theGlobalSpace, false);
    EXPECT_NE(DtFomClassMgr::theInvalidHandle, handle) << names[i];
    global.insert(handle);
    EXPECT_NE(DtFomClassMgr::theInvalidHandle, fom.dimHandle(names[i], theDefaultSpace, false)) << names[i];
  }
  EXPECT_EQ(3u, global.size());
  EXPECT_NE(DtFomClassMgr::theInvalidHandle, fom.dimHandle("HLAdefaultDim", theDefaultSpace, false));
}

// The handles are looked up on the first call only; a copy made afterwards (as clone() makes it) has them
// without a look-up of its own.
TEST(ImplicitDdm2000FomClassMgr, DimensionHandlesAreLookedUpOnceAndKeptByCopies) {
  CountingFom fom;
  rti1516::DimensionHandleSet first, second;
  EXPECT_TRUE(fom.getDimensionHandleSet(first));
  EXPECT_EQ(3, fom.lookups);
  std::set<unsigned long> expected;
  for (char const* name : DtImplicitDdmFomClassMgr::theImplicitDdmDimensions)
    expected.insert(fom.DtImplicitDdmFomClassMgr::dimHandle(name, theGlobalSpace, true));
  EXPECT_EQ(expected, values(first));
  EXPECT_TRUE(fom.getDimensionHandleSet(second));
  EXPECT_EQ(3, fom.lookups);
  EXPECT_EQ(expected, values(second));

  CountingFom copy(fom);
  rti1516::DimensionHandleSet copied;
  EXPECT_TRUE(copy.getDimensionHandleSet(copied));
  EXPECT_EQ(0, copy.lookups);
  EXPECT_EQ(expected, values(copied));

  std::unique_ptr<DtFomClassMgr> const cloned(fom.clone());
  auto* implicit = dynamic_cast<DtImplicitDdmFomClassMgr*>(cloned.get());
  ASSERT_NE(nullptr, implicit);
  rti1516::DimensionHandleSet fromClone;
  EXPECT_TRUE(implicit->getDimensionHandleSet(fromClone));
  EXPECT_EQ(expected, values(fromClone));
}

// A position dimension missing from the global space: the warning naming it, and the look-up's text as an
// internal error; what was found before it stays kept.
TEST(ImplicitDdm2000FomClassMgr, AMissingDimensionIsAnInternalErrorWithTheLookupsText) {
  CountingFom fom("HLA_Y");
  CaptureNotify capture(QORRti::DtWarn, 1);
  rti1516::DimensionHandleSet out;
  try {
    fom.getDimensionHandleSet(out);
    ADD_FAILURE() << "no error for a missing dimension";
  } catch (rti1516::RTIinternalError const& e) {
    EXPECT_NE(std::wstring::npos, e.what().find(L"no dimension HLA_Y"));
  }
  EXPECT_TRUE(
      capture.contains("DtImplicitDdmFomMgr::  Caught exception in dimHandle: Dimension Name Not Found\n"
                       "HLA_Y\n"))
      << capture.text();
  EXPECT_EQ(2, fom.lookups);
  rti1516::DimensionHandleSet kept;
  EXPECT_TRUE(fom.getDimensionHandleSet(kept));
  EXPECT_EQ(2, fom.lookups);
  EXPECT_EQ((std::set<unsigned long>{fom.DtImplicitDdmFomClassMgr::dimHandle("HLA_X", theGlobalSpace, true)}),
            values(kept));
}

}  // namespace
