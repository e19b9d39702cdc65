// The implicit-DDM plug-ins' readers of outside data. Layout: the first byte chooses the reader, the rest is its
// input.
//   0: the implicit-DDM parameter file (a scratch file), read with and without the fixed grid; the ranges it
//      gives are asked for over a small class tree and must be usable distances.
//   1-3: an entity position in RPR FOM 1.0, in 2.0 draft 17, and a location parameter; what decodes is
//      normalized in both widths.
//   others: a firing object identifier.

#include <QOR/rtisupport/RIDparams.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "ddmNormalization.h"
#include "positionDecoding.h"
#include "rangeParams.h"
#include "scratchFile.h"

namespace {

class Classes : public DtImplicitDdmClassLookup {
 public:
  bool objectClassHandle(std::string const& name, std::uint64_t& handle) override {
    static std::map<std::string, std::uint64_t> const known{{"BaseEntity", 1}, {"BaseEntity.PhysicalEntity", 2}};
    auto const it = known.find(name);
    if (it == known.end()) return false;
    handle = it->second;
    return true;
  }
  bool getObjectBaseClass(std::uint64_t& handle) override {
    if (handle != 2) return false;
    handle = 1;
    return true;
  }
};

void usable(double range) {
  if (!std::isfinite(range) || range < 0.0 || range > DtImplicitDdmRangeParams::theLargestDistance) std::abort();
}

void normalizeBoth(Dt3dVectorDbl const& position) {
  DtDdmNormalizationWire wire;
  wire.setXBounds(-12000000.0, 12000000.0);
  wire.setYBounds(-12000000.0, 12000000.0);
  wire.setZBounds(-12000000.0, 12000000.0);
  DtDdmNormalization1516 wide;
  for (auto type : {DtImplicitDdmDistributedRegion, DtImplicitDdmFixedGridRegion}) {
    wire.setRegionType(type);
    DtNormalizedPoint const n = wire.normalize(position);
    for (int i = 0; i < 3; ++i)
      if (n[i] > DtNormalizationWireTraits::theLargestUpper) std::abort();
    wide.setRegionType(type);
    wide.normalize(position);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  std::uint8_t const kind = data[0];
  unsigned char const* rest = data + 1;
  std::size_t const length = size - 1;
  if (kind == 0) {
    qorfuzz::ScratchFile file("implicitDdmParams", rest, length);
    if (!file.made()) return 0;
    Classes classes;
    for (bool fixedGrid : {false, true}) {
      DtRIDParameters rid;
      rid.setImplicitDdmParamsFile(file.path());
      rid.setDdmFixedGrid(fixedGrid ? 1 : 0);
      DtImplicitDdmRangeParams const params(&classes, &rid);
      for (std::uint64_t c : {1, 2, 7}) {
        usable(params.updateRange(c));
        usable(params.sensorRange(c));
        usable(params.weaponRange(c));
      }
      usable(params.regionMargin());
      if (!(params.minExtentLimit() < params.maxExtentLimit())) std::abort();
    }
    return 0;
  }
  Dt3dVectorDbl position(0.0);
  if (kind <= 3) {
    DtPositionDecodeResult const result =
        kind == 3 ? DtDecodeLocationParameter(rest, length, position)
                  : DtDecodeEntityPosition(kind == 1 ? DtRprFom1 : DtRprFom2d17, rest, length, position);
    if (result == DtPositionDecodeResult::Decoded) normalizeBoth(position);
    return 0;
  }
  std::string id;
  if (DtDecodeFiringObjectId(rest, length, id) && id.size() > length) std::abort();
  return 0;
}
