/*
 * Keeps the settings of a geoid model, with process-wide defaults for its type and data path. A
 * datum copies the defaults it needs when it is built, so changing them later affects new objects
 * only. The undulation is zero at every position and the caching calls do nothing.
 */
#include <QOR/matrix/geoidDatum.h>

namespace QORRti {

DtGeoidType theGeoidDatumType = 0;
DtString theGeoidDataPath("../data/geoids");

void setTheGeoidDatumType(DtGeoidType type) { theGeoidDatumType = type; }
void setTheGeoidDatumPath(DtString path) { theGeoidDataPath = path; }

// Grid data of a geoid model; no model is loaded in this system.
struct DtGeoidDatum::CachedData {};

DtGeoidDatum::DtGeoidDatum(bool cubic, bool threadsafe)
    : myType(theGeoidDatumType), myPath(theGeoidDataPath), myCubic(cubic), myThreadsafe(threadsafe) {}

DtGeoidDatum::DtGeoidDatum(DtGeoidType type, bool cubic, bool threadsafe)
    : myType(type), myPath(theGeoidDataPath), myCubic(cubic), myThreadsafe(threadsafe) {}

DtGeoidDatum::DtGeoidDatum(DtString path, bool cubic, bool threadsafe)
    : myType(theGeoidDatumType), myPath(path), myCubic(cubic), myThreadsafe(threadsafe) {}

DtGeoidDatum::~DtGeoidDatum() = default;

// Replaces all four settings at once and leaves the global defaults alone.
void DtGeoidDatum::initGeoid(DtGeoidType type, DtString path, bool cubic, bool threadsafe) {
  myType = type;
  myPath = path;
  myCubic = cubic;
  myThreadsafe = threadsafe;
}

// Whatever the type or position, the result is 0.0, so altitudes in DtGeodeticCoord equal its
// stored ellipsoid heights.
double DtGeoidDatum::undulation(double, double) { return 0.0; }
void DtGeoidDatum::cacheArea(double, double, double, double) {}
void DtGeoidDatum::cacheAll() {}
DtGeoidType DtGeoidDatum::geoidType() { return myType; }
DtString DtGeoidDatum::geoidPath() { return myPath; }
bool DtGeoidDatum::cubic() { return myCubic; }
bool DtGeoidDatum::threadsafe() { return myThreadsafe; }

}  // namespace QORRti
