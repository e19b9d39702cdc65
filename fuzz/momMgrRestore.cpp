// The MOM manager's share of a federate's save file, read as at a federation restore: its own record (switches,
// counters, region numbers) and the packets of its two MOM objects. A damaged file is refused with false; what
// is taken must save and read back as itself.
//   the input is the file.

#include <cstdint>
#include <vector>

#include "memoryFile.h"
#include "momManager.h"
#include "quietStreams.h"
#include "rtiSaveFile.h"

namespace {

bool restoreInto(DtMomMgr& mom, std::string const& path) {
  DtRtiSaveFile file(path.c_str(), true);
  return mom.restore(file);
}

std::vector<std::uint8_t> saveOf(DtMomMgr& mom) {
  qorfuzz::MemoryFile out(std::vector<std::uint8_t>{});
  {
    DtRtiSaveFile file(out.path().c_str(), false);
    if (!mom.save(file)) __builtin_trap();
  }
  return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  qorfuzz::MemoryFile input(std::vector<std::uint8_t>(data, data + size));
  if (input.path().empty()) return 0;
  // The manager before its join: no federate manager, no MOM objects yet.
  DtMomMgr mom(nullptr);
  if (!restoreInto(mom, input.path())) return 0;
  std::vector<std::uint8_t> const first = saveOf(mom);
  qorfuzz::MemoryFile again(first);
  DtMomMgr other(nullptr);
  if (!restoreInto(other, again.path())) __builtin_trap();
  if (saveOf(other) != first) __builtin_trap();
  return 0;
}
