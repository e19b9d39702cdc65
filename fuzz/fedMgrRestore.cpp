// The federate manager's packet of a federate's save file, read as at a federation restore through the
// dorazad: the handle, the announced synchronization labels and the transient messages that follow, each
// message rebuilt from its bytes. A damaged file is refused with false; a packet that is taken must save and
// read back as itself.
//   the input is the file.

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "connectMgr.h"
#include "execFedMgr.h"
#include "memoryFile.h"
#include "quietStreams.h"
#include "rtiSaveFile.h"

namespace {

// The manager alone, without its sub-managers or a connection to a dorazad.
struct Federate {
  Federate() {
    params->setUseDorAzad(true);
    params->setNotifyLevel(1);
    params->setSaveTransientMessages(1);
    connection = std::make_unique<DtConnectionMgr>(params.get(), true, nullptr);
    manager = std::make_unique<DtDorAzadFederateMgr>(params.get(), nullptr, connection.get(), nullptr);
  }
  std::unique_ptr<DtRIDParameters> params = std::make_unique<DtRIDParameters>();
  std::unique_ptr<DtConnectionMgr> connection;
  std::unique_ptr<DtDorAzadFederateMgr> manager;
};

bool readFrom(Federate& federate, std::string const& path) {
  DtRtiSaveFile file(path.c_str(), true);
  return federate.manager->restore(file);
}

bool writeTo(Federate& federate, std::string const& path) {
  DtRtiSaveFile file(path.c_str(), false);
  return federate.manager->save(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  qorfuzz::MemoryFile input(std::vector<std::uint8_t>(data, data + size));
  if (input.path().empty()) return 0;
  Federate federate;
  bool restored = false;
  try {
    restored = readFrom(federate, input.path());
  } catch (rti1516e::Exception const&) {
    __builtin_trap();  // a damaged file is refused with false, never with an exception
  }
  if (!restored) return 0;
  qorfuzz::MemoryFile first(std::vector<std::uint8_t>{});
  if (!writeTo(federate, first.path())) __builtin_trap();
  Federate again;
  if (!readFrom(again, first.path())) __builtin_trap();
  qorfuzz::MemoryFile second(std::vector<std::uint8_t>{});
  if (!writeTo(again, second.path())) __builtin_trap();
  if (first.bytes() != second.bytes()) __builtin_trap();
  return 0;
}
