/*
 * Supplies the constant vectors, their text form, normalizing, a debug dump and the heading
 * between two points, for double and float components. The accessors return references to shared
 * constants, not fresh copies. Float input is widened to double where the extra digits matter, in
 * the heading and in the length tests.
 */
#include <QOR/matrix/vector.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace QORRti {

DtVector64 const vec_zero(0, 0, 0);
DtVector64 const vec_i(1, 0, 0);
DtVector64 const vec_j(0, 1, 0);
DtVector64 const vec_k(0, 0, 1);
DtVector64 const vec_identity(1, 1, 1);
DtVector32 const vec32_zero(0, 0, 0);
DtVector32 const vec32_i(1, 0, 0);
DtVector32 const vec32_j(0, 1, 0);
DtVector32 const vec32_k(0, 0, 1);
DtVector32 const vec32_identity(1, 1, 1);

DtVector64 const& DtVector64::zero() { return vec_zero; }
DtVector64 const& DtVector64::i() { return vec_i; }
DtVector64 const& DtVector64::j() { return vec_j; }
DtVector64 const& DtVector64::k() { return vec_k; }
DtVector64 const& DtVector64::ones() { return vec_identity; }
DtVector32 const& DtVector32::zero() { return vec32_zero; }
DtVector32 const& DtVector32::i() { return vec32_i; }
DtVector32 const& DtVector32::j() { return vec32_j; }
DtVector32 const& DtVector32::k() { return vec32_k; }
DtVector32 const& DtVector32::ones() { return vec32_identity; }

template <typename T>
DtString DtVectorT<T>::string() const {
  // A stream rather than a fixed buffer: "%f" of a huge component runs to hundreds of digits.
  std::ostringstream out;
  out << std::fixed << std::setprecision(6) << "{" << double(myV[0]) << ", " << double(myV[1]) << ", " << double(myV[2])
      << "}";
  return DtString(out.str().c_str());
}

// The body of string is defined here and not in the header, so these lines provide it for the two
// component types; another type would need its own line.
template class DtVectorT<double>;
template class DtVectorT<float>;

void DtVecNormalize(DtVector64 const& in, DtVector64& out) {
  double const d = (in.x() * in.x() + in.y() * in.y()) + in.z() * in.z();
  // d is the squared length, so vectors shorter than about 0.00003 count as zero. out is then left
  // untouched, and a caller that needs a defined result must set it beforehand.
  if (std::fabs(d) <= 1e-9) return;
  if (std::fabs(d - 1.0) <= 1e-9) {
    out = in;
    return;
  }
  double const r = std::sqrt(d);
  // The three quotients are computed before setAll runs, so in and out may be the same vector.
  out.setAll(in.x() / r, in.y() / r, in.z() / r);
}

void DtVecNormalize(DtVector32 const& in, DtVector32& out) {
  float const f = (in.x() * in.x() + in.y() * in.y()) + in.z() * in.z();
  double const d = f;
  if (std::fabs(d) <= 1e-9) return;
  // Floats next to 1 are further from it than 1e-9, so here only a squared length of exactly 1
  // takes the shortcut.
  if (std::fabs(d - 1.0) <= 1e-9) {
    out = in;
    return;
  }
  float const r = static_cast<float>(std::sqrt(d));
  out.setAll(in.x() / r, in.y() / r, in.z() / r);
}

void DtVecDump(char const* label, DtVector64 const& a) {
  if (!DtInfo.okToPrint()) return;
  std::string const text = std::string(label ? label : "") + ":";
  DtInfo("%-25s {%13.3lf, %13.3lf, %13.3lf}\n", text.c_str(), a.x(), a.y(), a.z());
}

namespace {
template <typename V>
double headingFromAToB(V const& a, V const& b) {
  // x comes first, so the angle runs from the +y axis toward +x: b due +x of a gives pi/2, and b
  // due -x gives -pi/2, which becomes 3 pi/2 below. Equal points give 0.
  double h = std::atan2(double(b.x()) - double(a.x()), double(b.y()) - double(a.y()));
  if (h < 0) h += 6.283185307179586;
  return h;
}
}  // namespace

double DtHeadingFromAToB(DtVector64 const& a, DtVector64 const& b) { return headingFromAToB(a, b); }
double DtHeadingFromAToB(DtVector32 const& a, DtVector32 const& b) { return headingFromAToB(a, b); }

}  // namespace QORRti
