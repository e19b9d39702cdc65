/*
 * Evaluates a configuration script in a Lisp environment and turns it into an origin, extent
 * limits, a margin, default ranges and three maps from object class handle to range. Construction
 * does this in a fixed order: variables and list-building functions are registered, the file is
 * loaded, the single values are checked, and the lists the file filled are walked into the maps.
 * Later queries only read the maps, climbing from a class through its base classes until an entry
 * is found. Rejected settings are warned about and leave the defaults standing.
 */
#include "rangeParams.h"

#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/wixEnvironment.h>

#include <cmath>
#include <sstream>

// The list must be set to nil before the function below can append to it.
char const* const DtlRegisterObjectUpdateRangeList = "(setq implicitDdmUpdateRangeList nil)";
// A file line (RTI-setObjectUpdateRange "A" 500) appends the pair ("A" 500); the class name is not
// resolved until initRangeMap reads the list. The sensor and weapon functions work alike on their
// own lists.
char const* const DtlRegisterObjectUpdateRangeFunction =
    "(setq RTI-setObjectUpdateRange (lambda (class range) (set! implicitDdmUpdateRangeList "
    "(append implicitDdmUpdateRangeList (list (list class range))))))";
char const* const DtlRegisterObjectSensorRangeList = "(setq implicitDdmSensorRangeList nil)";
char const* const DtlRegisterObjectSensorRangeFunction =
    "(setq RTI-setObjectSensorRange (lambda (class range) (set! implicitDdmSensorRangeList "
    "(append implicitDdmSensorRangeList (list (list class range))))))";
char const* const DtlRegisterObjectWeaponRangeList = "(setq implicitDdmWeaponRangeList nil)";
char const* const DtlRegisterObjectWeaponRangeFunction =
    "(setq RTI-setObjectWeaponRange (lambda (class range) (set! implicitDdmWeaponRangeList "
    "(append implicitDdmWeaponRangeList (list (list class range))))))";

namespace {

char const* const theDefaultFile = "plugins/implicitDdmParams.wix";

// A distance the file may give: a finite number, not negative, not beyond any geocentric distance (issue 60
// asked for a warning and the default for anything else). Mends corrupted regions: other values made extents
// whose conversion to the dimension's range is undefined.
bool usableDistance(double value) {
  // Zero passes, so a class can be given a range of 0; NaN, infinities and negative numbers do
  // not.
  return std::isfinite(value) && value >= 0.0 && value <= DtImplicitDdmRangeParams::theLargestDistance;
}

void refused(char const* variable, double value, double kept) {
  QORRti::DtWarn << "Implicit DDM: " << variable << " " << value << " is no usable distance; using " << kept << ".\n";
}

}  // namespace

DtImplicitDdmRangeParams::DtImplicitDdmRangeParams(DtImplicitDdmClassLookup* ambassador, DtRIDParameters* params)
    : myEnvironment(std::make_unique<QORRti::DtWixEnvironment>()), myOrigin(0.0, 0.0, 0.0), myLookup(ambassador) {
  // Must precede initRangeMaps, which reads the lists that loading the file fills. The maps also
  // need the class lookup, so the ambassador passed in has to answer name queries already during
  // construction.
  registerRangeParams(params);
  initRangeMaps();
}

void DtImplicitDdmRangeParams::initRangeMaps() {
  initUpdateRangeMap();
  initSensorRangeMap();
  initWeaponRangeMap();
}

void DtImplicitDdmRangeParams::initUpdateRangeMap() {
  initRangeMap("implicitDdmUpdateRangeList", "initUpdateRangeMap", "Setting update range for objects of type ",
               "(handle ", myUpdateRanges);
}

void DtImplicitDdmRangeParams::initSensorRangeMap() {
  initRangeMap("implicitDdmSensorRangeList", "initSensorRangeMap", "Setting sensor range for objects of type ",
               " (handle ", mySensorRanges);
}

// The verbose line keeps the system's own misspelt word.
void DtImplicitDdmRangeParams::initWeaponRangeMap() {
  initRangeMap("implicitDdmWeaponRangeList", "initWeaponRangeMap", "Setting wensor range for objects of type ",
               "(handle ", myWeaponRanges);
}

// Defined where DtWixEnvironment is a complete type, which destroying the owned environment
// requires.
DtImplicitDdmRangeParams::~DtImplicitDdmRangeParams() = default;

void DtImplicitDdmRangeParams::registerRangeParams(DtRIDParameters* params) {
  // With a fixed grid the file's default update range and region margin are ignored, and the
  // members keep their initial values.
  bool const fixedGrid = params && params->ddmFixedGrid() != 0;
  // Zero stands for "not set" in all of these: a file that writes 0 gets the default, just as one
  // that leaves the variable out.
  double lat = 0.0, lon = 0.0, update = 0.0, sensor = 0.0, minLimit = 0.0, maxLimit = 0.0, margin = 0.0;
  // The variables are bound before the file is loaded, so that its assignments arrive in these
  // locals.
  myEnvironment->registerVar("RTI_implicitDdmOriginLat", &lat);
  myEnvironment->registerVar("RTI_implicitDdmOriginLong", &lon);
  myEnvironment->registerVar("RTI_implicitDdmDefaultUpdateRange", &update);
  myEnvironment->registerVar("RTI_implicitDdmDefaultSensorRange", &sensor);
  myEnvironment->registerVar("RTI_implicitDdmMinExtentLimit", &minLimit);
  myEnvironment->registerVar("RTI_implicitDdmMaxExtentLimit", &maxLimit);
  myEnvironment->registerVar("RTI_implicitDdmRegionMargin", &margin);
  // The file calls these functions, so they must be defined before it is opened; each list comes
  // ahead of its function.
  for (char const* text :
       {DtlRegisterObjectUpdateRangeList, DtlRegisterObjectUpdateRangeFunction, DtlRegisterObjectSensorRangeList,
        DtlRegisterObjectSensorRangeFunction, DtlRegisterObjectWeaponRangeList, DtlRegisterObjectWeaponRangeFunction})
    myEnvironment->loadLispExpr(text, 1);
  openRangeParamsFile(params);

  // Issue 60: values that are no numbers, or out of their range, are warned and the defaults kept.
  if (lat != 0.0 || lon != 0.0) {
    // Longitudes up to 360 either way are accepted, so 270 and -90 both pass and mean the same
    // meridian.
    if (std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 360.0) {
      // The angles go in as radians at height 0, and the origin is kept in geocentric coordinates
      // like the positions it relates to.
      QORRti::DtGeodeticCoord origin(QORRti::DtDeg2Rad(lat), QORRti::DtDeg2Rad(lon), 0.0, QORRti::DtGlobalEllipsoid());
      myOrigin = origin.geocentric();
    } else {
      QORRti::DtWarn << "Implicit DDM: origin " << lat << ", " << lon
                     << " is no geodetic position; using the origin (0, 0, 0).\n";
    }
  }
  if (update != 0.0 && !fixedGrid) {
    if (usableDistance(update))
      myDefaultUpdateRange = update;
    else
      refused("RTI_implicitDdmDefaultUpdateRange", update, myDefaultUpdateRange);
  }
  if (sensor != 0.0) {
    if (usableDistance(sensor))
      myDefaultSensorRange = sensor;
    else
      refused("RTI_implicitDdmDefaultSensorRange", sensor, myDefaultSensorRange);
  }
  // A limit that was not given takes its default first, then the two are judged as a pair: a
  // minimum of 500 with a maximum of 100 is refused and both defaults stay. Equal limits are
  // refused too, since they would span nothing.
  double const lower = minLimit != 0.0 ? minLimit : myMinExtentLimit;
  double const upper = maxLimit != 0.0 ? maxLimit : myMaxExtentLimit;
  if (std::isfinite(lower) && std::isfinite(upper) && lower < upper && std::fabs(lower) <= theLargestDistance &&
      std::fabs(upper) <= theLargestDistance) {
    myMinExtentLimit = lower;
    myMaxExtentLimit = upper;
  } else {
    QORRti::DtWarn << "Implicit DDM: extent limits " << lower << " .. " << upper << " give no space; using "
                   << myMinExtentLimit << " .. " << myMaxExtentLimit << ".\n";
  }
  if (margin != 0.0 && !fixedGrid) {
    // The margin goes through the same test as the distances, so it must be finite, not negative
    // and within the largest distance.
    if (usableDistance(margin))
      myRegionMargin = margin;
    else
      refused("RTI_implicitDdmRegionMargin", margin, myRegionMargin);
  }
}

void DtImplicitDdmRangeParams::openRangeParamsFile(DtRIDParameters* params) {
  // The text is copied within this expression, so it does not depend on how long the parameters'
  // own string lives. Null parameters and an empty setting both lead to the default file.
  std::string name = params ? params->implicitDdmParamsFile().c_str() : "";
  if (name.empty()) {
    name = theDefaultFile;
    QORRti::DtVerbose << "Using default Implicit DDM configuration file " << name.c_str() << "\n";
  }
  QORRti::DtFilename located;
  if (!DtLocateConfigFile(QORRti::DtFilename(name.c_str()), located)) {
    QORRti::DtWarn << "Implicit DDM: Failed to locate Implicit DDM configuration file " << name.c_str()
                   << ". Using default parameters.\n";
    // Returning here leaves the caller's locals at zero, which keeps every default.
    return;
  }
  QORRti::DtlObjPtr result;
  // Whatever the loader throws is caught and becomes a null result, so a file that cannot be
  // evaluated costs a warning and does not end the construction.
  try {
    result = myEnvironment->loadLispFile(located.c_str(), 0);
  } catch (...) {
    result = QORRti::DtlObjPtr();
  }
  if (!result.isNull()) {
    // The name is remembered only once the load has succeeded.
    myFileName = located.c_str();
    QORRti::DtInfo << "Implicit DDM configuration file " << myFileName.c_str() << " loaded successfully.\n";
  } else {
    QORRti::DtWarn << "Implicit DDM: Failed to load Implicit DDM configuration file " << located.c_str()
                   << ". Using default parameters.\n";
  }
}

// Fills one map from one list of (class range) pairs. A bad entry is warned about and skipped
// alone, so the entries after it still count; only a variable that is no proper list drops the
// whole mapping.
void DtImplicitDdmRangeParams::initRangeMap(char const* listName, char const* builder, char const* verbose,
                                            char const* handleText, RangeMap& map) {
  QORRti::DtlObjPtr list = myEnvironment->lookup(QORRti::DtString(listName));
  // An unbound variable or nil means the file set no range of this kind, which needs no warning.
  if (list.isNull() || list->tag() == QORRti::DtlNilTag) return;
  // The file may have bound the list variable to anything: only a proper list is walked.
  if (list->tag() != QORRti::DtlConsTag) {
    QORRti::DtWarn << builder << ": " << listName << " is no list!\n";
    QORRti::DtWarn << "Mapping will be ignored.\n";
    return;
  }
  int entries = 0;
  try {
    // Counting throws on a list whose end is not nil, so the walk below starts only on a list
    // known to be proper.
    entries = QORRti::DtcLength(list);
  } catch (QORRti::DtException const&) {
    QORRti::DtWarn << builder << ": " << listName << " is no proper list!\n";
    QORRti::DtWarn << "Mapping will be ignored.\n";
    return;
  }
  QORRti::DtlObjPtr rest = list;
  for (int n = 0; n < entries && !rest.isNull(); ++n, rest = QORRti::DtcCdr(rest)) {
    QORRti::DtlObjPtr const entry = QORRti::DtcCar(rest);
    bool const isList = !entry.isNull() && entry->tag() == QORRti::DtlConsTag;
    int length = 0;
    try {
      // The pair ("A" 500) counts 2, ("A" 1 2) counts 3, a bare number counts as 1 and nil as 0;
      // an improper entry throws and becomes -1. Only 2 goes on, and 0 is skipped without a
      // warning.
      length = isList ? QORRti::DtcLength(entry) : (entry.isNull() || entry->tag() == QORRti::DtlNilTag ? 0 : 1);
    } catch (QORRti::DtException const&) {
      length = -1;
    }
    if (length == 0) continue;
    if (length != 2) {
      QORRti::DtWarn << builder << ": Wrong number of arguments ( " << length << " )!\n";
      QORRti::DtWarn << "Mapping will be ignored.\n";
      continue;
    }
    QORRti::DtlObjPtr const name = QORRti::DtcCar(entry);
    QORRti::DtlObjPtr const value = QORRti::DtcCadr(entry);
    if (!QORRti::DtcStringp(name)) {
      QORRti::DtWarn << builder << ": Found non-string type where object class name expected!\n";
      QORRti::DtWarn << "Mapping will be ignored.\n";
      continue;
    }
    if (!QORRti::DtcNumberp(value)) {
      QORRti::DtWarn << builder << ": Found non-numeric argument type where range value expected!\n";
      QORRti::DtWarn << "Mapping will be ignored.\n";
      continue;
    }
    // Whole numbers and floating-point numbers carry different tags and are stored apart, so each
    // is read through its own accessor; 500 and 500.0 give the same range.
    double const range = value->tag() == QORRti::DtlFixnumTag ? double(value->fixnum()) : value->flonum();
    std::string const className = name->string() ? name->string() : "";
    if (!usableDistance(range)) {
      QORRti::DtWarn << builder << ": range " << range << " of " << className.c_str() << " is no usable distance!\n";
      QORRti::DtWarn << "Mapping will be ignored.\n";
      continue;
    }
    std::uint64_t handle = 0;
    // A class the federation lacks: the lookup's exception ends the construction, and so the join.
    if (!rtiAmb() || !rtiAmb()->objectClassHandle(className, handle)) {
      QORRti::DtWarn << builder << ": " << className.c_str() << " is no object class of the federation!\n";
      QORRti::DtWarn << "Mapping will be ignored.\n";
      continue;
    }
    // This line is written ahead of the duplicate check, so it also appears for an entry that is
    // then refused.
    QORRti::DtVerbose << verbose << className.c_str() << handleText << static_cast<unsigned long long>(handle)
                      << ") : " << range << "\n";
    // The first entry for a class wins: with 500 and later 800, the map keeps 500 and the warning
    // prints the refused 800.
    if (map.count(handle)) {
      QORRti::DtWarn << builder << ":: " << className.c_str() << " (handle " << static_cast<unsigned long long>(handle)
                     << ") already assigned range: " << range << "\n";
      continue;
    }
    map.emplace(handle, range);
  }
}

// Finds the range of the nearest class that has one, starting with the class itself. With 1000
// stored for a base class and 300 for a class derived from it, anything below the derived class
// gets 300.
double DtImplicitDdmRangeParams::lookupRange(RangeMap const& map, std::uint64_t classHandle, double fallback,
                                             bool& found) const {
  std::uint64_t h = classHandle;
  // The walk is bounded by the depth of the class tree; the bound guards against a lookup that loops.
  for (int depth = 0; depth < 65536; ++depth) {
    auto const it = map.find(h);
    if (it != map.end()) {
      found = true;
      return it->second;
    }
    // The call replaces h by the handle of its base class, which is what moves the loop upward;
    // false means there is no further base, and the search ends.
    if (!rtiAmb() || !rtiAmb()->getObjectBaseClass(h)) break;
  }
  // The flag tells a stored range from the fallback even when the two numbers are equal, which
  // weaponRange depends on.
  found = false;
  return fallback;
}

double DtImplicitDdmRangeParams::updateRange(std::uint64_t classHandle) const {
  bool found = false;
  return lookupRange(myUpdateRanges, classHandle, myDefaultUpdateRange, found);
}

double DtImplicitDdmRangeParams::sensorRange(std::uint64_t classHandle) const {
  bool found = false;
  return lookupRange(mySensorRanges, classHandle, myDefaultSensorRange, found);
}

double DtImplicitDdmRangeParams::weaponRange(std::uint64_t classHandle) const {
  bool found = false;
  double const range = lookupRange(myWeaponRanges, classHandle, 0.0, found);
  // Without a weapon entry on its path the class takes its sensor range, itself stored or default.
  // A stored weapon range of 0 counts as found and stays 0, even where the sensor range is 4000.
  return found ? range : sensorRange(classHandle);
}
