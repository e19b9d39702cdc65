#pragma once

#include <QOR/qzutil/qzString.h>

#include <memory>

namespace QORRti {

// Integer code of a geoid model; 0 means none.
typedef int DtGeoidType;

extern DtGeoidType theGeoidDatumType;
extern DtString theGeoidDataPath;

void setTheGeoidDatumType(DtGeoidType type);
void setTheGeoidDatumPath(DtString path);

// The settings of a geoid height model. No model data ships with the system: the undulation is 0 everywhere
// and the settings are only carried.
class DtGeoidDatum {
 public:
  DtGeoidDatum(bool cubic, bool threadsafe);
  DtGeoidDatum(DtGeoidType type, bool cubic, bool threadsafe);
  DtGeoidDatum(DtString path, bool cubic, bool threadsafe);
  DtGeoidDatum(DtGeoidDatum const&) = delete;
  DtGeoidDatum& operator=(DtGeoidDatum const&) = delete;
  virtual ~DtGeoidDatum();

  void initGeoid(DtGeoidType type, DtString path, bool cubic, bool threadsafe);
  // The process-wide settings; they affect geoid datums created afterwards only.
  static void setTheGeoidDatumType(DtGeoidType type) { QORRti::setTheGeoidDatumType(type); }
  static void setTheGeoidDatumPath(DtString path) { QORRti::setTheGeoidDatumPath(path); }

  // Height of the geoid above the ellipsoid in metres at latitude and longitude in degrees.
  virtual double undulation(double latDeg, double lonDeg);
  virtual void cacheArea(double south, double west, double north, double east);
  virtual void cacheAll();
  virtual DtGeoidType geoidType();
  virtual DtString geoidPath();
  virtual bool cubic();
  virtual bool threadsafe();

 private:
  struct CachedData;
  std::unique_ptr<CachedData> myCache;
  DtGeoidType myType;
  DtString myPath;
  bool myCubic;
  bool myThreadsafe;
};

}  // namespace QORRti
