// The federate statistics window's state file on any contents: the dock state, the size line and the column
// blocks of its five tables are read as the window reads them at its first show, then written back and read again.

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "federateStatsDialog.h"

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

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  application();
  char dir[] = "/tmp/qorStatsStateXXXXXX";
  if (!::mkdtemp(dir)) return 0;
  std::string const path = std::string(dir) + "/" + DtFederateStatisticsDialog::theStateFileName.toStdString();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    {
      DtFederateStatisticsDialog window(dir);
      window.loadGuiConfiguration();
      window.show();  // shown once: its layout is written on close
      window.close();
    }
    DtFederateStatisticsDialog again(dir);
    again.loadGuiConfiguration();
  }
  std::remove(path.c_str());
  ::rmdir(dir);
  return 0;
}
