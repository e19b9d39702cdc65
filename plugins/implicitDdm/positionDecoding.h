#pragma once

// The byte layouts of the RPR FOM values the implicit-DDM plug-ins read: the entity position of an update
// ("WorldLocation" of RPR FOM 1.0, "Spatial" of RPR FOM 2.0 draft 17), the location parameters of the weapon
// interactions and the firing object's identifier. Every reader checks the length first and refuses positions
// that are no finite numbers.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QOR/qzutil/qzNetTypes.h>

#include "ddmNormalization.h"

enum DtRprFomFormat_e { DtRprFomNone = 0, DtRprFom1 = 1, DtRprFom2d17 = 2 };

enum class DtPositionDecodeResult { Decoded, WrongSize, NotFinite };

// A position as it lies in an attribute or parameter value: X, Y, Z, big-endian (or, with host byte order on,
// host-order) doubles.
struct DtNet64Vector {
  QORRti::DtNetFloat64 x, y, z;
  operator Dt3dVectorDbl() const;
};
static_assert(sizeof(DtNet64Vector) == 24, "DtNet64Vector must be three loose doubles");

// The DtNet64Vector at the start of the bytes.
Dt3dVectorDbl DtNet64VectorAt(unsigned char const* bytes);

// An entity position in the format's layout: RPR FOM 1.0 exactly 24 bytes; 2.0 draft 17 at least 32 bytes, the
// position at offset 8.
DtPositionDecodeResult DtDecodeEntityPosition(DtRprFomFormat_e format, unsigned char const* bytes,
                                              std::size_t length, Dt3dVectorDbl& out);
// A location parameter: exactly 24 bytes.
DtPositionDecodeResult DtDecodeLocationParameter(unsigned char const* bytes, std::size_t length,
                                                 Dt3dVectorDbl& out);
// The text up to the first zero byte, or the whole value; false for an empty value.
bool DtDecodeFiringObjectId(unsigned char const* bytes, std::size_t length, std::string& out);
