#pragma once

// Positions, radii and normalized routing-space coordinates of the implicit-DDM plug-ins, and the mapping of
// a geocentric position (metres) onto the unsigned bounds of the three position dimensions.

#include <QOR/qzutil/qzString.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>

template <typename T, std::size_t N>
class DtMathVector {
 public:
  DtMathVector() = default;
  explicit DtMathVector(T fill) {
    for (std::size_t i = 0; i < N; ++i) myV[i] = fill;
  }
  DtMathVector(T x, T y, T z) : myV{x, y, z} { static_assert(N == 3, "three components"); }
  DtMathVector(DtMathVector const&) = default;
  DtMathVector& operator=(DtMathVector const&) = default;
  virtual ~DtMathVector() = default;

  T& operator[](std::size_t i) { return myV[i]; }
  T const& operator[](std::size_t i) const { return myV[i]; }
  static constexpr std::size_t size() { return N; }

  DtMathVector& operator-=(DtMathVector const& o) {
    for (std::size_t i = 0; i < N; ++i) myV[i] -= o.myV[i];
    return *this;
  }
  DtMathVector& operator+=(DtMathVector const& o) {
    for (std::size_t i = 0; i < N; ++i) myV[i] += o.myV[i];
    return *this;
  }
  DtMathVector& operator+=(T scalar) {
    for (std::size_t i = 0; i < N; ++i) myV[i] += scalar;
    return *this;
  }
  DtMathVector& operator*=(T scalar) {
    for (std::size_t i = 0; i < N; ++i) myV[i] *= scalar;
    return *this;
  }
  DtMathVector& operator/=(DtMathVector const& o) {
    for (std::size_t i = 0; i < N; ++i) myV[i] /= o.myV[i];
    return *this;
  }
  // True when ANY component is below (above) the other's: the normalization asks only whether some coordinate
  // lies outside; these are no ordering.
  bool operator<(DtMathVector const& o) const {
    for (std::size_t i = 0; i < N; ++i)
      if (myV[i] < o.myV[i]) return true;
    return false;
  }
  bool operator>(DtMathVector const& o) const {
    for (std::size_t i = 0; i < N; ++i)
      if (myV[i] > o.myV[i]) return true;
    return false;
  }
  bool operator==(DtMathVector const& o) const {
    for (std::size_t i = 0; i < N; ++i)
      if (!(myV[i] == o.myV[i])) return false;
    return true;
  }

 private:
  T myV[N]{};
};

template <typename T, std::size_t N>
DtMathVector<T, N> operator+(DtMathVector<T, N> a, DtMathVector<T, N> const& b) {
  return a += b;
}
template <typename T, std::size_t N>
DtMathVector<T, N> operator-(DtMathVector<T, N> a, DtMathVector<T, N> const& b) {
  return a -= b;
}
template <std::size_t N>
DtMathVector<double, N> operator/(DtMathVector<double, N> a, DtMathVector<double, N> const& b) {
  return a /= b;
}
template <std::size_t N>
DtMathVector<double, N> operator*(DtMathVector<double, N> a, double scalar) {
  return a *= scalar;
}

using Dt3dVectorDbl = DtMathVector<double, 3>;
using DtNormalizedPoint = DtMathVector<std::uint64_t, 3>;

enum DtImplicitDdmRegionType_e { DtImplicitDdmDistributedRegion = 0, DtImplicitDdmFixedGridRegion = 1 };

// The constants of each API's routing space: the 1516-2000 dimensions carry 64-bit bounds, the HLA 1.3
// dimensions 32-bit ones.
struct DtNormalization1516Traits {
  static constexpr std::uint64_t defaultNormExtents = 18446744073709551613ull;  // 2^64 - 3
  static constexpr double theDefaultMax = 18446744073709551616.0;            // 2^64
  static constexpr double theFixedGridNumerator = 18446744073709551616.0;
  static constexpr std::uint64_t theSmallestLower = 2;
  static constexpr std::uint64_t theLargestUpper = 18446744073709551613ull;
  [[noreturn]] static void refuseExtents(char const* text);
};
// The 1516-2000 plug-in's regions on the wire: the region messages carry 32-bit bounds, so its space is as wide
// as that, with the top two values kept for the parked extents (lower 2^32-2, upper 2^32-1).
struct DtNormalizationWireTraits {
  static constexpr std::uint64_t defaultNormExtents = 4294967293ull;  // 2^32 - 3
  static constexpr double theDefaultMax = 4294967293.0;
  static constexpr double theFixedGridNumerator = 4294967293.0;
  static constexpr std::uint64_t theSmallestLower = 1;
  static constexpr std::uint64_t theLargestUpper = 4294967293ull;
  [[noreturn]] static void refuseExtents(char const* text);
};
struct DtNormalization13Traits {
  static constexpr std::uint64_t defaultNormExtents = 4294967294ull;  // 2^32 - 2
  static constexpr double theDefaultMax = 4294967294.0;
  static constexpr double theFixedGridNumerator = 4294967294.0;
  static constexpr std::uint64_t theSmallestLower = 1;
  static constexpr std::uint64_t theLargestUpper = 4294967294ull;
  [[noreturn]] static void refuseExtents(char const* text);
};

// refuseExtents throws the internal-error exception of the plug-in's API with the text; each plug-in defines it
// for the traits it is built with, so the shared arithmetic stays free of the API headers.

template <typename Traits>
class DtDdmNormalizationT {
 public:
  DtDdmNormalizationT()
      : myExtent(Traits::defaultNormExtents),
        myMin(0.0),
        myMax(Traits::theDefaultMax),
        mySize(Traits::theDefaultMax),
        myType(DtImplicitDdmDistributedRegion) {}
  DtDdmNormalizationT(DtNormalizedPoint const& lower, DtNormalizedPoint const& upper, Dt3dVectorDbl const& min,
                      Dt3dVectorDbl const& max, DtImplicitDdmRegionType_e type)
      : myExtent(upper - lower), myMin(min), myMax(max), mySize(max - min), myType(type) {
    for (std::size_t i = 0; i < 3; ++i)
      if (lower[i] < Traits::theSmallestLower || upper[i] > Traits::theLargestUpper)
        Traits::refuseExtents("DtDdmNormalization:: Normalization Extents out of range.\n");
  }
  virtual ~DtDdmNormalizationT() = default;

  virtual void setXBounds(double min, double max) { setBounds(0, min, max); }
  virtual void setYBounds(double min, double max) { setBounds(1, min, max); }
  virtual void setZBounds(double min, double max) { setBounds(2, min, max); }
  virtual void setRegionType(DtImplicitDdmRegionType_e type) { myType = type; }
  DtImplicitDdmRegionType_e regionType() const { return myType; }

  virtual DtNormalizedPoint normalize(Dt3dVectorDbl const& position) const {
    return myType != DtImplicitDdmDistributedRegion ? normalizeFixedGrid(position) : normalizeDistributed(position);
  }

  virtual QORRti::DtString toString() const {
    std::string out = "Normalized Range:\n";
    for (std::size_t i = 0; i < 3; ++i) out += std::to_string(myExtent[i]) + "\t";
    out += "\nSpace Min:\n";
    for (std::size_t i = 0; i < 3; ++i) out += formatted(myMin[i]) + "\t";
    out += "\nSpace Max:\n";
    for (std::size_t i = 0; i < 3; ++i) out += formatted(myMax[i]) + "\t";
    out += "\n";
    return QORRti::DtString(out.c_str());
  }

  virtual DtNormalizedPoint normalizeDistributed(Dt3dVectorDbl const& position) const {
    DtNormalizedPoint result(std::uint64_t(0));
    if (outside(position)) return result;
    for (std::size_t i = 0; i < 3; ++i) {
      double const f = (position[i] - myMin[i]) / mySize[i];
      result[i] = clamped(std::floor(double(myExtent[i]) * f));
    }
    return result;
  }

  // One scale, from the X axis, serves all three axes.
  virtual DtNormalizedPoint normalizeFixedGrid(Dt3dVectorDbl const& position) const {
    DtNormalizedPoint result(std::uint64_t(0));
    if (outside(position)) return result;
    double const scale = Traits::theFixedGridNumerator / (myMax[0] - myMin[0]);
    for (std::size_t i = 0; i < 3; ++i) result[i] = clamped(std::floor((position[i] - myMin[i]) * scale));
    return result;
  }

  // True, with the warning, for a position outside the space or one that is no number (issue 60: a NaN compares
  // inside every bound, and its product has no integer); such a position maps to the origin of the normalized
  // space.
  bool outside(Dt3dVectorDbl const& position) const {
    bool const finite =
        std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]);
    if (finite && !(position < myMin) && !(position > myMax)) return false;
    std::ostringstream text;
    text << "DtDdmNormalization:: " << "Coordinates outside space!\n" << "Coordinates:\n";
    for (std::size_t i = 0; i < 3; ++i) text << position[i] << "\n";
    text << toString().c_str();
    warn(text.str());
    return true;
  }

 private:
  void setBounds(std::size_t axis, double min, double max) {
    myMin[axis] = min;
    myMax[axis] = max;
    mySize[axis] = max - min;
  }
  // Issue 60: products that do not fit the axis (a coordinate at the maximum gives the full width) are held at the
  // largest bound a position may take, below the parked extents.
  static std::uint64_t clamped(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= double(Traits::theLargestUpper)) return Traits::theLargestUpper;
    return static_cast<std::uint64_t>(value);
  }
  static std::string formatted(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return buffer;
  }
  static void warn(std::string const& text);

  DtNormalizedPoint myExtent;
  Dt3dVectorDbl myMin;
  Dt3dVectorDbl myMax;
  Dt3dVectorDbl mySize;
  DtImplicitDdmRegionType_e myType;
};

void DtImplicitDdmWarn(std::string const& text);

template <typename Traits>
void DtDdmNormalizationT<Traits>::warn(std::string const& text) {
  DtImplicitDdmWarn(text);
}

using DtDdmNormalization1516 = DtDdmNormalizationT<DtNormalization1516Traits>;
using DtDdmNormalization13 = DtDdmNormalizationT<DtNormalization13Traits>;
using DtDdmNormalizationWire = DtDdmNormalizationT<DtNormalizationWireTraits>;
