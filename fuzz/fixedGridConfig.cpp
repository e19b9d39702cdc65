// The fixed-grid DDM configuration file on any contents: read as one expression, never evaluated, checked
// against its grammar and printed. A refused file ends in false or a DtException, never in a crash, a hang or
// a huge allocation from the counts it names.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>

#include <cstddef>
#include <cstdint>

#include "fuzzFinding.h"
#include "quietStreams.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams const quiet;
  if (size > (1u << 16)) return 0;
  qorfuzz::ScratchFile file("fixedGridConfig", data, size);
  if (!file.made() || !file.written()) return 0;
  try {
    DtFixedGridConfiguration grid;
    if (grid.processFile(QORRti::DtFilename(file.path()))) {
      for (DtFixedGridConfiguration::DtGridPartition const& partition : grid.gridPartition())
        if (partition.myPartitions.size() != grid.dimensions().size())
          qorfuzz::finding("fixedGridConfig", "a partition's counts do not match the dimension list");
      for (QORRti::DtString const& name : grid.dimensions())
        if (grid.dimensionIndex(name) >= static_cast<int>(grid.dimensions().size()))
          qorfuzz::finding("fixedGridConfig", "a dimension index lies beyond the dimension list");
    }
    grid.print();
    DtFixedGridConfiguration copy(grid);
    copy.print();
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
