#pragma once

// The tunable numbers of the implicit-DDM plug-ins: the origin of the routing space, its limits around the
// origin, the region margin, the default ranges and the update, sensor and weapon range of each object class.
// They come from the implicit-DDM parameter file, a Lisp file evaluated in an environment of its own; what the
// file does not set, or sets to something that is no usable distance, keeps its default.

#include <QOR/matrix/geomath.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class DtRIDParameters;
namespace QORRti {
class DtWixEnvironment;
}

// What the range tables need of the object model: class handles by name, and each class's base class.
class DtImplicitDdmClassLookup {
 public:
  virtual ~DtImplicitDdmClassLookup() = default;
  // The handle of the class of that name; the API's name-not-found exception, saying which name, when the object
  // model has none (false only where no object model can be asked).
  virtual bool objectClassHandle(std::string const& name, std::uint64_t& handle) = 0;
  // Replaces the handle by its base class's; false at the root or for an unknown class.
  virtual bool getObjectBaseClass(std::uint64_t& handle) = 0;
};

extern char const* const DtlRegisterObjectUpdateRangeList;
extern char const* const DtlRegisterObjectUpdateRangeFunction;
extern char const* const DtlRegisterObjectSensorRangeList;
extern char const* const DtlRegisterObjectSensorRangeFunction;
extern char const* const DtlRegisterObjectWeaponRangeList;
extern char const* const DtlRegisterObjectWeaponRangeFunction;

class DtImplicitDdmRangeParams {
 public:
  static constexpr double theDefaultUpdateRange = 0.0;
  static constexpr double theDefaultSensorRange = 100.0;
  static constexpr double theDefaultMinExtentLimit = -12000000.0;
  static constexpr double theDefaultMaxExtentLimit = 12000000.0;
  static constexpr double theDefaultRegionMargin = 5.0;
  // Ranges, margins and limits beyond this (metres) are refused: far beyond any geocentric distance.
  static constexpr double theLargestDistance = 1.0e9;

  // Reads the file that RID RTI_implicitDdmParamsFile names (or the default file) and builds the range maps; the
  // RID parameters are used only here. The ambassador is given by its class look-ups: one shared build serves the
  // plug-ins of both APIs, whose ambassadors are different classes.
  DtImplicitDdmRangeParams(DtImplicitDdmClassLookup* ambassador, DtRIDParameters* params);
  DtImplicitDdmRangeParams(DtImplicitDdmRangeParams const&) = delete;
  DtImplicitDdmRangeParams& operator=(DtImplicitDdmRangeParams const&) = delete;
  virtual ~DtImplicitDdmRangeParams();

  virtual double updateRange(std::uint64_t classHandle) const;
  virtual double sensorRange(std::uint64_t classHandle) const;
  virtual double weaponRange(std::uint64_t classHandle) const;
  virtual double minExtentLimit() const { return myMinExtentLimit; }
  virtual double maxExtentLimit() const { return myMaxExtentLimit; }
  virtual double minExtentLimitX() const { return myMinExtentLimit + myOrigin.x(); }
  virtual double maxExtentLimitX() const { return myMaxExtentLimit + myOrigin.x(); }
  virtual double minExtentLimitY() const { return myMinExtentLimit + myOrigin.y(); }
  virtual double maxExtentLimitY() const { return myMaxExtentLimit + myOrigin.y(); }
  virtual double minExtentLimitZ() const { return myMinExtentLimit + myOrigin.z(); }
  virtual double maxExtentLimitZ() const { return myMaxExtentLimit + myOrigin.z(); }
  virtual double regionMargin() const { return myRegionMargin; }
  double defaultUpdateRange() const { return myDefaultUpdateRange; }
  double defaultSensorRange() const { return myDefaultSensorRange; }
  QORRti::DtVector64 const& origin() const { return myOrigin; }
  std::string const& fileName() const { return myFileName; }
  // The owning ambassador's class look-ups.
  virtual DtImplicitDdmClassLookup* rtiAmb() const { return myLookup; }

 protected:
  virtual void registerRangeParams(DtRIDParameters* params);
  virtual void openRangeParamsFile(DtRIDParameters* params);
  // The three maps in the order update, sensor, weapon.
  virtual void initRangeMaps();
  virtual void initUpdateRangeMap();
  virtual void initSensorRangeMap();
  virtual void initWeaponRangeMap();

 private:
  using RangeMap = std::map<std::uint64_t, double>;
  void initRangeMap(char const* listName, char const* builder, char const* verbose, char const* handleText,
                    RangeMap& map);
  double lookupRange(RangeMap const& map, std::uint64_t classHandle, double fallback, bool& found) const;

  std::string myFileName = "plugins/implicitDdmParams.wix";
  std::unique_ptr<QORRti::DtWixEnvironment> myEnvironment;
  QORRti::DtVector64 myOrigin;
  double myDefaultUpdateRange = theDefaultUpdateRange;
  double myDefaultSensorRange = theDefaultSensorRange;
  double myMinExtentLimit = theDefaultMinExtentLimit;
  double myMaxExtentLimit = theDefaultMaxExtentLimit;
  double myRegionMargin = theDefaultRegionMargin;
  DtImplicitDdmClassLookup* myLookup;
  RangeMap myUpdateRanges;
  RangeMap mySensorRanges;
  RangeMap myWeaponRanges;
};
