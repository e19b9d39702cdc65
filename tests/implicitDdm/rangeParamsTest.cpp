// The implicit-DDM parameter file: the defaults when there is none, the values a file sets, the per-class range
// tables walked up the class tree, and the warnings and defaults for entries and values that are no usable
// distance.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "captureNotify.h"
#include "rangeParams.h"
#include "tempDir.h"

namespace {

// A small class tree: BaseEntity(1) <- PhysicalEntity(2) <- Platform(3) <- Aircraft(4), GroundVehicle(5).
class Classes : public DtImplicitDdmClassLookup {
 public:
  bool objectClassHandle(std::string const& name, std::uint64_t& handle) override {
    auto const it = myHandles.find(name);
    if (it == myHandles.end()) throw std::invalid_argument("no class " + name);
    handle = it->second;
    return true;
  }
  bool getObjectBaseClass(std::uint64_t& handle) override {
    auto const it = myBases.find(handle);
    if (it == myBases.end()) return false;
    handle = it->second;
    return true;
  }

 private:
  std::map<std::string, std::uint64_t> myHandles{{"BaseEntity", 1},
                                                 {"BaseEntity.PhysicalEntity", 2},
                                                 {"BaseEntity.PhysicalEntity.Platform", 3},
                                                 {"BaseEntity.PhysicalEntity.Platform.Aircraft", 4},
                                                 {"BaseEntity.PhysicalEntity.Platform.GroundVehicle", 5}};
  std::map<std::uint64_t, std::uint64_t> myBases{{2, 1}, {3, 2}, {4, 3}, {5, 3}};
};

struct RangeParams : testing::Test {
  QorTest::TempDir dir{"implicitddm"};
  Classes classes;
  CaptureNotify capture{{&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 3};
  std::string file(std::string const& content) { return dir.file("params.wix", content); }
  // The federate's RID parameters naming the file (none when empty), with the fixed-grid switch.
  DtRIDParameters* rid(std::string const& paramsFile, bool fixedGrid) {
    myRid = std::make_unique<DtRIDParameters>();
    myRid->setImplicitDdmParamsFile(paramsFile.c_str());
    myRid->setDdmFixedGrid(fixedGrid ? 1 : 0);
    return myRid.get();
  }
  std::unique_ptr<DtRIDParameters> myRid;
};

void expectDefaults(DtImplicitDdmRangeParams const& p) {
  EXPECT_EQ(0.0, p.updateRange(4));
  EXPECT_EQ(100.0, p.sensorRange(4));
  EXPECT_EQ(100.0, p.weaponRange(4));
  EXPECT_EQ(-12000000.0, p.minExtentLimitX());
  EXPECT_EQ(12000000.0, p.maxExtentLimitZ());
  EXPECT_EQ(5.0, p.regionMargin());
}

TEST_F(RangeParams, WithoutAFileTheDefaultsHold) {
  DtImplicitDdmRangeParams const p(&classes, rid(std::string(), false));
  expectDefaults(p);
  std::string const text = capture.text();
  EXPECT_NE(std::string::npos,
            text.find("Using default Implicit DDM configuration file plugins/implicitDdmParams.wix\n"));
  EXPECT_NE(std::string::npos, text.find("Implicit DDM: Failed to locate Implicit DDM configuration file "
                                         "plugins/implicitDdmParams.wix. Using default parameters.\n"));
}

TEST_F(RangeParams, FileSetsValuesAndClassRangesFollowTheTree) {
  std::string const path = file(
      "(setqb RTI_implicitDdmDefaultSensorRange 5000.0)\n"
      "(setqb RTI_implicitDdmDefaultUpdateRange 50.0)\n"
      "(setqb RTI_implicitDdmMinExtentLimit -200000.0)\n"
      "(setqb RTI_implicitDdmMaxExtentLimit 200000.0)\n"
      "(setqb RTI_implicitDdmRegionMargin 2.0)\n"
      "(RTI-setObjectUpdateRange \"BaseEntity.PhysicalEntity.Platform\" 2000.0)\n"
      "(RTI-setObjectUpdateRange \"BaseEntity.PhysicalEntity.Platform.Aircraft\" 10)\n"
      "(RTI-setObjectSensorRange \"BaseEntity.PhysicalEntity.Platform.Aircraft\" 20000.0)\n"
      "(RTI-setObjectWeaponRange \"BaseEntity.PhysicalEntity.Platform.Aircraft\" 8000.0)\n"
      "(RTI-setObjectSensorRange \"BaseEntity.PhysicalEntity.Platform.Aircraft\" 1.0)\n");
  DtImplicitDdmRangeParams const p(&classes, rid(path, false));
  EXPECT_EQ(10.0, p.updateRange(4));     // its own entry, written as an integer
  EXPECT_EQ(2000.0, p.updateRange(5));   // the base class's entry
  EXPECT_EQ(50.0, p.updateRange(1));     // no entry on the way to the root
  EXPECT_EQ(20000.0, p.sensorRange(4));  // the first of two entries
  EXPECT_EQ(5000.0, p.sensorRange(5));
  EXPECT_EQ(8000.0, p.weaponRange(4));
  EXPECT_EQ(5000.0, p.weaponRange(5));  // no weapon entry: the sensor range
  EXPECT_EQ(-200000.0, p.minExtentLimitY());
  EXPECT_EQ(200000.0, p.maxExtentLimitX());
  EXPECT_EQ(2.0, p.regionMargin());
  std::string const text = capture.text();
  EXPECT_NE(std::string::npos, text.find("loaded successfully."));
  // The three verbose lines as the system writes them, the weapon line with its own word.
  for (char const* line :
       {"Setting update range for objects of type BaseEntity.PhysicalEntity.Platform(handle 3) : 2000\n",
        "Setting sensor range for objects of type BaseEntity.PhysicalEntity.Platform.Aircraft (handle 4) : 20000\n",
        "Setting wensor range for objects of type BaseEntity.PhysicalEntity.Platform.Aircraft(handle 4) : 8000\n"})
    EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
  EXPECT_NE(std::string::npos,
            text.find("initSensorRangeMap:: BaseEntity.PhysicalEntity.Platform.Aircraft (handle 4) already assigned "
                      "range: 1\n"));
}

TEST_F(RangeParams, FixedGridKeepsTheUpdateRangeAndMarginDefaults) {
  std::string const path = file(
      "(setqb RTI_implicitDdmDefaultUpdateRange 50.0)\n(setqb RTI_implicitDdmRegionMargin 2.0)\n"
      "(setqb RTI_implicitDdmDefaultSensorRange 300.0)\n");
  DtImplicitDdmRangeParams const p(&classes, rid(path, true));
  EXPECT_EQ(0.0, p.updateRange(4));
  EXPECT_EQ(5.0, p.regionMargin());
  EXPECT_EQ(300.0, p.sensorRange(4));
}

TEST_F(RangeParams, OriginMovesTheLimitsOntoTheEllipsoid) {
  std::string const path = file("(setqb RTI_implicitDdmOriginLat 0.0)\n(setqb RTI_implicitDdmOriginLong 90.0)\n");
  DtImplicitDdmRangeParams const p(&classes, rid(path, false));
  EXPECT_NEAR(0.0, p.origin().x(), 1e-6);
  EXPECT_NEAR(6378137.0, p.origin().y(), 1.0);
  EXPECT_NEAR(6378137.0 - 12000000.0, p.minExtentLimitY(), 1.0);
}

// Zero is "not given": a file that sets the ranges, a limit or the origin to 0 leaves the defaults, and an origin
// of latitude 0 and longitude 0 is the centre of the earth, not a point on the equator.
TEST_F(RangeParams, ZeroValuesAreNotGiven) {
  std::string const path = file(
      "(setqb RTI_implicitDdmOriginLat 0.0)\n(setqb RTI_implicitDdmOriginLong 0.0)\n"
      "(setqb RTI_implicitDdmDefaultSensorRange 0.0)\n(setqb RTI_implicitDdmMinExtentLimit 0.0)\n"
      "(setqb RTI_implicitDdmMaxExtentLimit 0.0)\n(setqb RTI_implicitDdmRegionMargin 0.0)\n");
  DtImplicitDdmRangeParams const p(&classes, rid(path, false));
  expectDefaults(p);
  EXPECT_EQ(0.0, p.origin().x());
  EXPECT_EQ(0.0, p.origin().y());
  EXPECT_EQ(0.0, p.origin().z());
  EXPECT_EQ(-12000000.0, p.minExtentLimitX());
  EXPECT_EQ(12000000.0, p.maxExtentLimitY());
}

// A load names the file it took; one that ends in an error is reported, yet what the file set before the error
// holds, values and class entries alike.
TEST_F(RangeParams, LoadNamesTheFileAndKeepsWhatCameBeforeAnError) {
  std::string const path = file(
      "(setqb RTI_implicitDdmDefaultSensorRange 300.0)\n(RTI-setObjectUpdateRange \"BaseEntity\" 7.0)\n"
      "(setqb RTI_implicitDdmRegionMargin 2.0)\n(implicitDdmNoSuchFunction 1)\n");
  DtImplicitDdmRangeParams const failed(&classes, rid(path, false));
  EXPECT_EQ(300.0, failed.sensorRange(4));
  EXPECT_EQ(7.0, failed.updateRange(4));
  EXPECT_EQ(2.0, failed.regionMargin());
  EXPECT_EQ("plugins/implicitDdmParams.wix", failed.fileName());
  EXPECT_TRUE(capture.contains("Implicit DDM: Failed to load Implicit DDM configuration file " + path +
                               ". Using default parameters.\n"))
      << capture.text();
  EXPECT_FALSE(capture.contains("loaded successfully")) << capture.text();

  // Found by its relative name under RTI_CONFIG, and named by the path it was found at.
  std::string const found = dir.file("found.wix", "(setqb RTI_implicitDdmDefaultSensorRange 400.0)\n");
  char const* saved = std::getenv("RTI_CONFIG");
  std::string const savedValue = saved ? saved : "";
  ::setenv("RTI_CONFIG", dir.path().c_str(), 1);
  capture.clear();
  DtImplicitDdmRangeParams const loaded(&classes, rid("found.wix", false));
  if (saved)
    ::setenv("RTI_CONFIG", savedValue.c_str(), 1);
  else
    ::unsetenv("RTI_CONFIG");
  EXPECT_EQ(400.0, loaded.sensorRange(4));
  EXPECT_EQ(found, loaded.fileName());
  EXPECT_TRUE(capture.contains("Implicit DDM configuration file " + found + " loaded successfully.\n"))
      << capture.text();
  EXPECT_FALSE(capture.contains("Using default Implicit DDM configuration file")) << capture.text();
}

// Values that are no usable distance: a warning, and the default in their place.
TEST_F(RangeParams, UnusableValuesWarnAndKeepTheDefaults) {
  struct Case {
    char const* name;
    std::string file;
    char const* warning;
  };
  for (Case const& c : {
           Case{"negative", "(setqb RTI_implicitDdmDefaultSensorRange -5.0)\n", "is no usable distance"},
           Case{"huge", "(setqb RTI_implicitDdmDefaultSensorRange 1.0e30)\n", "is no usable distance"},
           Case{"notANumber", "(setqb RTI_implicitDdmRegionMargin (/ 0.0 0.0))\n", "is no usable distance"},
           Case{"limitsCrossed",
                "(setqb RTI_implicitDdmMinExtentLimit 10.0)\n(setqb RTI_implicitDdmMaxExtentLimit -10.0)\n",
                "give no space"},
           Case{"textForANumber", "(setqb RTI_implicitDdmDefaultSensorRange \"far\")\n", ""},
           Case{"brokenFile", "(setqb RTI_implicitDdmDefaultSensorRange\n", "Failed to load"},
       }) {
    capture.clear();
    DtImplicitDdmRangeParams const p(&classes, rid(file(c.file), false));
    expectDefaults(p);
    if (*c.warning) {
      EXPECT_NE(std::string::npos, capture.text().find(c.warning)) << c.name << "\n" << capture.text();
    }
  }
}

TEST_F(RangeParams, MalformedEntriesAreIgnoredAndLaterOnesTaken) {
  std::string const path = file(
      "(setq implicitDdmUpdateRangeList (list (list \"BaseEntity\" 1.0 2.0) (list 'BaseEntity 3.0)"
      " (list \"BaseEntity\" \"far\") (list \"BaseEntity\" -1.0) 5))\n"
      "(RTI-setObjectUpdateRange \"BaseEntity\" 7.0)\n(setq implicitDdmSensorRangeList 3)\n");
  DtImplicitDdmRangeParams const p(&classes, rid(path, false));
  EXPECT_EQ(7.0, p.updateRange(4));
  EXPECT_EQ(100.0, p.sensorRange(4));
  std::string const text = capture.text();
  for (char const* warning :
       {"initUpdateRangeMap: Wrong number of arguments ( 3 )!\n",
        "initUpdateRangeMap: Found non-string type where object class name expected!\n",
        "initUpdateRangeMap: Found non-numeric argument type where range value expected!\n",
        "initUpdateRangeMap: Wrong number of arguments ( 1 )!\n", "is no usable distance",
        "initSensorRangeMap: implicitDdmSensorRangeList is no list!\n", "Mapping will be ignored.\n"})
    EXPECT_NE(std::string::npos, text.find(warning)) << warning << "\n" << text;
}

// A class the federation does not have (a typing mistake) ends the construction with the lookup's own exception,
// passed on as it came: the objects of that class would otherwise go unfiltered.
TEST_F(RangeParams, AClassTheFederationDoesNotHaveEndsTheConstruction) {
  for (char const* entry : {"(RTI-setObjectUpdateRange \"BaseEntity.PhysicalEntity.Platfrom\" 10.0)\n",
                            "(RTI-setObjectSensorRange \"BaseEntity.PhysicalEntity.Platfrom\" 10.0)\n",
                            "(RTI-setObjectWeaponRange \"BaseEntity.PhysicalEntity.Platfrom\" 10.0)\n"}) {
    std::string const path = file(std::string("(RTI-setObjectUpdateRange \"BaseEntity\" 7.0)\n") + entry);
    try {
      DtImplicitDdmRangeParams const p(&classes, rid(path, false));
      ADD_FAILURE() << "constructed with " << entry;
    } catch (std::invalid_argument const& e) {
      EXPECT_EQ(std::string("no class BaseEntity.PhysicalEntity.Platfrom"), e.what()) << entry;
    }
    std::string const text = capture.text();
    EXPECT_EQ(std::string::npos, text.find("Platfrom")) << "the lookup's failure is not reworded\n" << text;
  }
}

}  // namespace
