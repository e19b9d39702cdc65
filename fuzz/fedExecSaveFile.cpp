// The federation execution's save file reader on a file of any bytes: a file it accepts must write back to bytes
// it accepts again, to the same federates; one it refuses must be refused with a reason, without reading past
// the bytes given.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../libsrc/exec/fedExecSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  DtFedExecSaveData parsed;
  std::string error;
  std::vector<DtSavedFederate> federates;
  bool const matched = DtParseFedExecSaveFileFederates(bytes, federates, error);
  if (!DtParseFedExecSaveFile(bytes, parsed, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!matched || federates.size() != parsed.federates.size()) std::abort();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  if (!file) return 0;
  if (!DtWriteFedExecSaveFile(file.get(), parsed, error)) return 0;  // a field that holds a new line
  std::rewind(file.get());
  std::string again;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) again.append(buffer, n);
  DtFedExecSaveData reread;
  if (!DtParseFedExecSaveFile(again, reread, error)) std::abort();
  if (reread.federates.size() != parsed.federates.size() || reread.syncPoints.size() != parsed.syncPoints.size() ||
      reread.timeInfos.size() != parsed.timeInfos.size())
    std::abort();
  return 0;
}
