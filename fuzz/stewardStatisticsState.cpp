// The statistics windows' state files on any contents: the dock state, the size line and the column blocks of the
// federate statistics window's five tables and of the FOM window's two trees and tables are read as each window
// reads them at its first show, then written back and read again.

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "federateStatsDialog.h"
#include "fomStatsDialog.h"

// Qt's offscreen platform plugin never frees its screen object (the plugin's fault, not ours).
extern "C" char const* __lsan_default_suppressions() {
  return "leak:libqoffscreen.so\nleak:QWindowSystemInterface::handleScreenAdded\n";
}

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

}  // namespace

// One window's file: read, shown once (its layout is written on close), read again.
template <class Window>
void roundTrip(std::uint8_t const* data, std::size_t size, std::string const& fileName) {
  char dir[] = "/tmp/qorStatsStateXXXXXX";
  if (!::mkdtemp(dir)) return;
  std::string const path = std::string(dir) + "/" + fileName;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    {
      Window window(dir);
      window.loadGuiConfiguration();
      window.show();
      window.close();
    }
    Window again(dir);
    again.loadGuiConfiguration();
  }
  std::remove(path.c_str());
  ::rmdir(dir);
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  application();
  roundTrip<DtFederateStatisticsDialog>(data, size, DtFederateStatisticsDialog::theStateFileName.toStdString());
  roundTrip<DtFomStatisticsDialog>(data, size, DtFomStatisticsDialog::theConfigFilename.c_str());
  return 0;
}
