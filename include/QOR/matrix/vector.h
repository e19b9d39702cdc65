/*
 * Provides three-component vector arithmetic in double and single precision, together with the
 * small scalar helpers it uses. One template holds the storage and the operations that are alike
 * for both precisions; the two derived classes add arithmetic whose operands and results keep
 * their own type. The free functions take their operands through the accessors and either return a
 * value or write an output parameter. Single-precision code mixes float and double steps, so two
 * routes to the same quantity can differ in the last digits. No locking or shared mutable state is
 * involved.
 */
#pragma once

#include <QOR/qzutil/qzString.h>

#include <cmath>
#include <ostream>

namespace QORRti {

// Component positions of a three-vector.
enum DtVectorOffset : unsigned { DtVectorX = 0, DtVectorY = 1, DtVectorZ = 2 };

template <typename T>
inline T DtSquare(T const& a) {
  return a * a;
}

// Negative zero passes the test and keeps its sign, and a NaN takes the negated branch and stays
// NaN. For a signed integer type the most negative value has no positive counterpart, so it must
// not be passed.
template <typename T>
inline T DtAbs(T a) {
  return a >= 0 ? a : -a;
}

// Equal values, or a NaN first argument, give b.
template <typename T>
inline T DtMax(T a, T b) {
  return a > b ? a : b;
}

// Bounds given the wrong way round are exchanged first.
template <typename T>
inline T DtLimit(T value, T lo, T hi) {
  // DtLimit(12, 10, 0) exchanges the bounds to 0 and 10 and returns 10. A NaN value fails both
  // comparisons below and is returned unchanged.
  if (lo > hi) {
    T t = lo;
    lo = hi;
    hi = t;
  }
  if (value > hi) return hi;
  if (value < lo) return lo;
  return value;
}

// Three contiguous components x, y, z; a plain value with no other state.
template <typename T>
class DtVectorT {
 public:
  // The constructors are constexpr so that vectors with static storage can get their values before
  // any dynamic initialiser runs.
  constexpr DtVectorT() : myV{0, 0, 0} {}
  constexpr DtVectorT(T const& x, T const& y, T const& z) : myV{x, y, z} {}
  constexpr DtVectorT(DtVectorT const&) = default;
  DtVectorT& operator=(DtVectorT const&) = default;
  ~DtVectorT() = default;

  constexpr T const& x() const { return myV[0]; }
  constexpr T const& y() const { return myV[1]; }
  constexpr T const& z() const { return myV[2]; }
  void setX(T const& x) { myV[0] = x; }
  void setY(T const& y) { myV[1] = y; }
  void setZ(T const& z) { myV[2] = z; }
  void get(T& x, T& y, T& z) const {
    x = myV[0];
    y = myV[1];
    z = myV[2];
  }
  // The parameters are references and the components are written in order, so an argument must not
  // refer to a different component of this same vector. With (1, 2, 3), passing its own y, x, z
  // would store 2 first, then read that 2 back as x, and end as (2, 2, 3).
  void setAll(T const& x, T const& y, T const& z) {
    myV[0] = x;
    myV[1] = y;
    myV[2] = z;
  }
  void setToZero() { myV[0] = myV[1] = myV[2] = 0; }

  // Indices are 0, 1 or 2; nothing checks them.
  T operator[](int i) const { return myV[i]; }
  T operator[](DtVectorOffset i) const { return myV[i]; }
  // The non-const forms return a reference, so a component can be assigned through the index; the
  // const forms return a copy.
  T& operator[](int i) { return myV[i]; }
  T& operator[](DtVectorOffset i) { return myV[i]; }

  // Lets a vector be passed where an array of three components is expected, such as the axis of
  // DtDcmForm. The pointer refers to this object's own storage and is valid only while the vector
  // lives. As the conversion is implicit, if (v) compiles but tests the pointer, which is true
  // even for a zero vector.
  operator T*() { return myV; }
  operator T const*() const { return myV; }

  // Exact comparison: 0 equals -0, and a vector with a NaN component is unequal even to itself.
  // Use approxEq for computed values.
  bool operator==(DtVectorT const& v) const { return myV[0] == v.myV[0] && myV[1] == v.myV[1] && myV[2] == v.myV[2]; }
  bool operator!=(DtVectorT const& v) const { return !(*this == v); }

  // The squares are formed in T and only the sum is in double. For float, a component of 1e20
  // therefore squares to infinity and one of 1e-30 to zero, even though double could hold both.
  double magnitudeSquared() const {
    T const xx = myV[0] * myV[0];
    T const yy = myV[1] * myV[1];
    T const zz = myV[2] * myV[2];
    return (static_cast<double>(xx) + static_cast<double>(yy)) + static_cast<double>(zz);
  }
  bool magnitudeIsZero() const { return myV[0] == 0 && myV[1] == 0 && myV[2] == 0; }
  // Tests each component against eps, not the length: (eps, eps, eps) passes although its length
  // is about 1.73 eps. A NaN component fails the test.
  bool magnitudeIsZero(double eps) const {
    return std::fabs(static_cast<double>(myV[0])) <= eps && std::fabs(static_cast<double>(myV[1])) <= eps &&
           std::fabs(static_cast<double>(myV[2])) <= eps;
  }
  // The tolerance applies to the squared length, so the length itself may be off by about 5e-7.
  bool isNormalized() const {
    T const s = (myV[0] * myV[0] + myV[1] * myV[1]) + myV[2] * myV[2];
    return std::fabs(static_cast<double>(s) - 1.0) <= 1e-6;
  }
  // Exact: only a zero or an exactly unit vector is left alone.
  void normalize() {
    double const m = magnitudeSquared();
    if (m == 0.0 || m == 1.0) return;
    // The root is taken in double and then rounded to T, so a float vector may end a rounding step
    // away from unit length. (3, 0, 4) has m = 25 and r = 5, giving (0.6, 0, 0.8).
    T const r = static_cast<T>(std::sqrt(m));
    myV[0] /= r;
    myV[1] /= r;
    myV[2] /= r;
  }

  std::ostream& printDataToStream(std::ostream& out) const {
    return out << "[ x= " << myV[0] << " y= " << myV[1] << " z= " << myV[2] << " ]";
  }
  DtString string() const;

 protected:
  T myV[3];
};

class DtVector64 : public DtVectorT<double> {
 public:
  constexpr DtVector64() : DtVectorT<double>() {}
  constexpr DtVector64(double const& x, double const& y, double const& z) : DtVectorT<double>(x, y, z) {}
  constexpr DtVector64(DtVector64 const&) = default;
  DtVector64& operator=(DtVector64 const&) = default;

  DtVector64& operator+=(DtVector64 const& v) {
    myV[0] += v.myV[0];
    myV[1] += v.myV[1];
    myV[2] += v.myV[2];
    return *this;
  }
  DtVector64& operator-=(DtVector64 const& v) {
    myV[0] -= v.myV[0];
    myV[1] -= v.myV[1];
    myV[2] -= v.myV[2];
    return *this;
  }
  double dotProduct(DtVector64 const& v) const { return (myV[0] * v.myV[0] + myV[1] * v.myV[1]) + myV[2] * v.myV[2]; }
  // The limit is inclusive and applies per axis, so the distance between accepted vectors can
  // reach about 1.73 tol.
  bool approxEq(DtVector64 const& v, double const& tol) const {
    return std::fabs(myV[0] - v.myV[0]) <= tol && std::fabs(myV[1] - v.myV[1]) <= tol &&
           std::fabs(myV[2] - v.myV[2]) <= tol;
  }
  // Right-handed: (1, 0, 0) x (0, 1, 0) gives (0, 0, 1), and exchanging the operands flips the
  // sign. The result is a new object, so callers may assign it over either operand.
  DtVector64 crossProduct(DtVector64 const& v) const {
    return DtVector64(myV[1] * v.myV[2] - myV[2] * v.myV[1], myV[2] * v.myV[0] - myV[0] * v.myV[2],
                      myV[0] * v.myV[1] - myV[1] * v.myV[0]);
  }

  static DtVector64 const& zero();
  static DtVector64 const& i();
  static DtVector64 const& j();
  static DtVector64 const& k();
  static DtVector64 const& ones();
};

class DtVector32 : public DtVectorT<float> {
 public:
  constexpr DtVector32() : DtVectorT<float>() {}
  constexpr DtVector32(float const& x, float const& y, float const& z) : DtVectorT<float>(x, y, z) {}
  constexpr DtVector32(DtVector32 const&) = default;
  DtVector32& operator=(DtVector32 const&) = default;

  DtVector32& operator+=(DtVector32 const& v) {
    myV[0] += v.myV[0];
    myV[1] += v.myV[1];
    myV[2] += v.myV[2];
    return *this;
  }
  DtVector32& operator-=(DtVector32 const& v) {
    myV[0] -= v.myV[0];
    myV[1] -= v.myV[1];
    myV[2] -= v.myV[2];
    return *this;
  }
  // Sums in float, unlike DtVecDotProd, which adds in double. For (4096, 1, 0) with itself, float
  // arithmetic gives 16777216, while DtVecDotProd gives 16777217.
  float dotProduct(DtVector32 const& v) const { return (myV[0] * v.myV[0] + myV[1] * v.myV[1]) + myV[2] * v.myV[2]; }
  bool approxEq(DtVector32 const& v, double const& tol) const {
    return std::fabs(static_cast<double>(myV[0] - v.myV[0])) <= tol &&
           std::fabs(static_cast<double>(myV[1] - v.myV[1])) <= tol &&
           std::fabs(static_cast<double>(myV[2] - v.myV[2])) <= tol;
  }

  static DtVector32 const& zero();
  static DtVector32 const& i();
  static DtVector32 const& j();
  static DtVector32 const& k();
  static DtVector32 const& ones();
};

// The shared constants; constant-initialised, so usable from other libraries' static initialisers.
extern DtVector64 const vec_zero;
extern DtVector64 const vec_i;
extern DtVector64 const vec_j;
extern DtVector64 const vec_k;
extern DtVector64 const vec_identity;
extern DtVector32 const vec32_zero;
extern DtVector32 const vec32_i;
extern DtVector32 const vec32_j;
extern DtVector32 const vec32_k;
extern DtVector32 const vec32_identity;

inline DtVector64 operator+(DtVector64 const& a, DtVector64 const& b) {
  return DtVector64(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
inline DtVector64 operator-(DtVector64 const& a, DtVector64 const& b) {
  return DtVector64(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
inline DtVector32 operator+(DtVector32 const& a, DtVector32 const& b) {
  return DtVector32(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
inline DtVector32 operator-(DtVector32 const& a, DtVector32 const& b) {
  return DtVector32(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
// Mixed precision widens to double.
inline DtVector64 operator+(DtVector32 const& a, DtVector64 const& b) {
  return DtVector64(double(a.x()) + b.x(), double(a.y()) + b.y(), double(a.z()) + b.z());
}
inline DtVector64 operator+(DtVector64 const& a, DtVector32 const& b) {
  return DtVector64(a.x() + double(b.x()), a.y() + double(b.y()), a.z() + double(b.z()));
}
inline DtVector64 operator-(DtVector32 const& a, DtVector64 const& b) {
  return DtVector64(double(a.x()) - b.x(), double(a.y()) - b.y(), double(a.z()) - b.z());
}
inline DtVector64 operator-(DtVector64 const& a, DtVector32 const& b) {
  return DtVector64(a.x() - double(b.x()), a.y() - double(b.y()), a.z() - double(b.z()));
}

// Output-parameter functions. An output may be one of the inputs.
inline void DtVecInit(DtVector64& v) { v.setToZero(); }
inline void DtVecInit(DtVector32& v) { v.setToZero(); }
inline void DtVecCopy(DtVector64 const& src, DtVector64& dst) { dst = src; }
inline void DtVecCopy(DtVector32 const& src, DtVector32& dst) { dst = src; }
inline void DtVecAdd(DtVector64 const& a, DtVector64 const& b, DtVector64& out) {
  // The sums are complete temporaries before setAll stores the first one, which is what allows out
  // to be a or b. The same holds for the other functions here that pass expressions to setAll.
  out.setAll(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
inline void DtVecAdd(DtVector32 const& a, DtVector32 const& b, DtVector32& out) {
  out.setAll(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
inline void DtVecSub(DtVector64 const& a, DtVector64 const& b, DtVector64& out) {
  out.setAll(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
inline void DtVecSub(DtVector32 const& a, DtVector32 const& b, DtVector32& out) {
  out.setAll(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
inline void DtVecNeg(DtVector64 const& a, DtVector64& out) { out.setAll(-a.x(), -a.y(), -a.z()); }
inline void DtVecNeg(DtVector32 const& a, DtVector32& out) { out.setAll(-a.x(), -a.y(), -a.z()); }
inline void DtVecScale(DtVector64 const& a, double s, DtVector64& out) { out.setAll(a.x() * s, a.y() * s, a.z() * s); }
inline void DtVecScale(DtVector32 const& a, double s, DtVector32& out) {
  // Each product is formed in double and rounded to float once; the overload with a double output
  // skips that rounding.
  out.setAll(static_cast<float>(a.x() * s), static_cast<float>(a.y() * s), static_cast<float>(a.z() * s));
}
inline void DtVecScale(DtVector32 const& a, double s, DtVector64& out) { out.setAll(a.x() * s, a.y() * s, a.z() * s); }
inline double DtVecDotProd(DtVector64 const& a, DtVector64 const& b) {
  double s = 0;
  s += a.x() * b.x();
  s += a.y() * b.y();
  s += a.z() * b.z();
  return s;
}
inline double DtVecDotProd(DtVector32 const& a, DtVector32 const& b) {
  double s = 0;
  // Each product is rounded to float before it is added to the double sum, so a product beyond
  // float's range becomes infinite here.
  s += static_cast<float>(a.x() * b.x());
  s += static_cast<float>(a.y() * b.y());
  s += static_cast<float>(a.z() * b.z());
  return s;
}
inline void DtVecCrossProd(DtVector64 const& a, DtVector64 const& b, DtVector64& out) { out = a.crossProduct(b); }
inline void DtVecCrossProd(DtVector64 const& a, DtVector64 const& b, DtVector32& out) {
  DtVector64 const c = a.crossProduct(b);
  out.setAll(static_cast<float>(c.x()), static_cast<float>(c.y()), static_cast<float>(c.z()));
}
inline void DtVecCrossProd(DtVector32 const& a, DtVector32 const& b, DtVector32& out) {
  // All three components are computed from the inputs before out is assigned, since out may be a
  // or b.
  DtVector32 const c(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
  out = c;
}
// The signed volume (a x b) . c: 1 for the x, y and z unit vectors in that order, negative when
// two of them are exchanged, and 0 when the three lie in one plane.
inline double DtVecBoxProd(DtVector64 const& a, DtVector64 const& b, DtVector64 const& c) {
  DtVector64 t;
  DtVecCrossProd(a, b, t);
  return DtVecDotProd(t, c);
}
inline double DtVecBoxProd(DtVector32 const& a, DtVector32 const& b, DtVector32 const& c) {
  DtVector32 t;
  DtVecCrossProd(a, b, t);
  return DtVecDotProd(t, c);
}
// No zero-length test: a zero argument gives the IEEE result.
inline double DtVecCosProd(DtVector64 const& a, DtVector64 const& b) {
  // The quotient is not limited, so rounding can take it slightly past 1 or -1 for parallel
  // vectors. Limit it before taking an arccosine, as acosl in orientation.h does.
  return DtVecDotProd(a, b) / (std::sqrt(DtVecDotProd(a, a)) * std::sqrt(DtVecDotProd(b, b)));
}
inline double DtVecCosProd(DtVector32 const& a, DtVector32 const& b) {
  return DtVecDotProd(a, b) / (std::sqrt(DtVecDotProd(a, a)) * std::sqrt(DtVecDotProd(b, b)));
}

// A (nearly) zero input leaves the output untouched.
void DtVecNormalize(DtVector64 const& in, DtVector64& out);
void DtVecNormalize(DtVector32 const& in, DtVector32& out);

inline bool DtVecCheck(DtVector64 const& a) {
  return std::fabs((a.x() * a.x() + a.y() * a.y()) + a.z() * a.z() - 1.0) <= 1e-6;
}
// The largest absolute component: (-3, 2, 1) gives 3. Because DtMax returns its second argument
// when the first is NaN, a NaN in x or y is dropped, while one in z is returned.
inline double DtVecInfNorm(DtVector64 const& a) {
  return DtMax(std::fabs(a.x()), DtMax(std::fabs(a.y()), std::fabs(a.z())));
}
inline double DtVecInfNorm(DtVector32 const& a) {
  return DtMax(std::fabs(double(a.x())), DtMax(std::fabs(double(a.y())), std::fabs(double(a.z()))));
}
// Writes the labelled vector on the information stream.
void DtVecDump(char const* label, DtVector64 const& a);

inline double DtDistance(DtVector64 const& a, DtVector64 const& b) {
  DtVector64 const d = a - b;
  return std::sqrt(DtVecDotProd(d, d));
}
// The difference is taken in float, whereas DtDistSqr widens the components first, so the square
// of this result need not match DtDistSqr exactly.
inline double DtDistance(DtVector32 const& a, DtVector32 const& b) {
  DtVector32 const d = a - b;
  return std::sqrt(DtVecDotProd(d, d));
}
// Avoids the square root when distances are only compared; the limit must then be squared too. (0,
// 0, 0) and (3, 4, 0) give 25.
inline double DtDistSqr(DtVector64 const& a, DtVector64 const& b) {
  double const dx = a.x() - b.x();
  double const dy = a.y() - b.y();
  double const dz = a.z() - b.z();
  return dx * dx + dy * dy + dz * dz;
}
inline double DtDistSqr(DtVector32 const& a, DtVector32 const& b) {
  double const dx = double(a.x()) - double(b.x());
  double const dy = double(a.y()) - double(b.y());
  double const dz = double(a.z()) - double(b.z());
  return dx * dx + dy * dy + dz * dz;
}
// Scales by the reciprocal of dt; dt = 0 gives infinities.
inline DtVector64 DtVelocityFromAToB(DtVector64 const& a, DtVector64 const& b, double dt) {
  DtVector64 out;
  // Moving from x = 0 to x = 10 in dt = 2 gives 5, and a negative dt reverses the direction. With
  // dt = 0 a component that did not change becomes NaN, as zero times infinity.
  DtVecScale(b - a, 1.0 / dt, out);
  return out;
}
inline DtVector32 DtVelocityFromAToB(DtVector32 const& a, DtVector32 const& b, double dt) {
  DtVector32 out;
  DtVecScale(b - a, 1.0 / dt, out);
  return out;
}
// Measured from +y towards +x, in [0, 2pi).
double DtHeadingFromAToB(DtVector64 const& a, DtVector64 const& b);
double DtHeadingFromAToB(DtVector32 const& a, DtVector32 const& b);

inline DtVector64 DtLerpVector(DtVector64 a, DtVector64 b, double t) {
  // t is held to [0, 1], and the ends are returned as they are because a + (b - a) can miss b by
  // rounding. Between 10 and 20, t = 0.25 gives 12.5. A NaN t passes both tests and makes the
  // result NaN.
  if (t <= 0) return a;
  if (t >= 1) return b;
  return DtVector64(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.z() + (b.z() - a.z()) * t);
}
inline DtVector32 DtLerpVector(DtVector32 a, DtVector32 b, double t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return DtVector32(static_cast<float>(a.x() + (b.x() - a.x()) * t), static_cast<float>(a.y() + (b.y() - a.y()) * t),
                    static_cast<float>(a.z() + (b.z() - a.z()) * t));
}

inline DtVector64 DtVector32To64(DtVector32 const& v) { return DtVector64(v.x(), v.y(), v.z()); }
// Loses precision on large values: at earth-radius size a float steps by 0.5, so 6378137.3 metres
// becomes 6378137.5. Subtract a nearby origin in double before narrowing geocentric positions.
inline DtVector32 DtVector64To32(DtVector64 const& v) {
  return DtVector32(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}

}  // namespace QORRti
