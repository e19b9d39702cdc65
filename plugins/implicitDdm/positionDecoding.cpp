/*
 * Turns raw attribute and parameter bytes into positions and identifiers. Each decoder checks
 * length and null first, then copies the bytes out, and writes its output only on success, so a
 * caller's old value survives a refusal.
 */
#include "positionDecoding.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cmath>
#include <cstring>

DtNet64Vector::operator Dt3dVectorDbl() const {
  Dt3dVectorDbl v(0.0);
  v[0] = x;
  v[1] = y;
  v[2] = z;
  return v;
}

Dt3dVectorDbl DtNet64VectorAt(unsigned char const* bytes) {
  DtNet64Vector vector;
  // Copying avoids any demand on the alignment of the bytes; the caller must have made sure that
  // 24 are there.
  std::memcpy(&vector, bytes, sizeof vector);
  return vector;
}

namespace {
// Positions of NaN or infinity are refused (issue 60).
DtPositionDecodeResult finiteInto(Dt3dVectorDbl const& v, Dt3dVectorDbl& out) {
  // All three components are checked before out is touched, so it never holds a half-written
  // position.
  for (std::size_t i = 0; i < 3; ++i)
    if (!std::isfinite(v[i])) return DtPositionDecodeResult::NotFinite;
  out = v;
  return DtPositionDecodeResult::Decoded;
}
}  // namespace

DtPositionDecodeResult DtDecodeEntityPosition(DtRprFomFormat_e format, unsigned char const* bytes,
                                              std::size_t length, Dt3dVectorDbl& out) {
  if (format == DtRprFom1) {
    if (length != 24 || !bytes) return DtPositionDecodeResult::WrongSize;
    return finiteInto(DtNet64VectorAt(bytes), out);
  }
  // Every format but DtRprFom1 lands here; 8 bytes skipped plus 24 read make the minimum of 32,
  // and longer values are accepted.
  if (length < 32 || !bytes) return DtPositionDecodeResult::WrongSize;
  return finiteInto(DtNet64VectorAt(bytes + 8), out);
}

DtPositionDecodeResult DtDecodeLocationParameter(unsigned char const* bytes, std::size_t length,
                                                 Dt3dVectorDbl& out) {
  if (length != 24 || !bytes) return DtPositionDecodeResult::WrongSize;
  return finiteInto(DtNet64VectorAt(bytes), out);
}

bool DtDecodeFiringObjectId(unsigned char const* bytes, std::size_t length, std::string& out) {
  if (length == 0 || !bytes) return false;
  void const* zero = std::memchr(bytes, 0, length);
  // The five bytes A, B, 0, C, D give "AB"; a value that starts with a zero byte gives an empty
  // text and still returns true.
  std::size_t const used = zero ? static_cast<std::size_t>(static_cast<unsigned char const*>(zero) - bytes) : length;
  out.assign(reinterpret_cast<char const*>(bytes), used);
  return true;
}
