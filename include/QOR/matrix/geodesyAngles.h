#pragma once

#include <cmath>

namespace QORRti {

inline double DtDeg2Rad(double d) { return (3.141592653589793 * d) / 180.0; }
inline double DtRad2Deg(double r) { return (r / 3.141592653589793) * 180.0; }

// x reduced into [0, p).
inline double DtModPerZero(double x, double p) {
  if (x >= p) return std::fmod(x, p);
  if (x < 0) {
    double const r = std::fmod(x, p);
    return r != 0 ? r + p : r;
  }
  return x;
}

// x reduced into [lo, hi).
inline double DtModPerLo(double x, double lo, double hi) {
  if (lo <= x && x < hi) return x;
  double d = std::fmod(x - lo, hi - lo);
  if (d < 0) d += hi - lo;
  return d + lo;
}

// x reduced into (lo, hi].
inline double DtModPerHi(double x, double lo, double hi) {
  if (lo < x && x <= hi) return x;
  double d = std::fmod(x - lo, hi - lo);
  if (d <= 0) d += hi - lo;
  return d + lo;
}

// The order of the bounds chooses the closed end: [lo, hi) when hi > lo, else (hi, lo].
inline double DtModPer(double x, double lo, double hi) {
  if (hi > lo) return lo == 0 ? DtModPerZero(x, hi) : DtModPerLo(x, lo, hi);
  return DtModPerHi(x, hi, lo);
}

}  // namespace QORRti
