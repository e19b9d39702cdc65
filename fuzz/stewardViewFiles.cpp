// The Federations View's own files on any contents: the federate tree's column file through its parser, and the
// column-layout and forwarder-console configurations, which refuse a bad file with a DtException or start from
// their defaults; every parameter is read and set, and the file is written and read again.

#include <QOR/qzutil/qzExceptions.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "columnFile.h"
#include "execConfig.h"
#include "forwarderConfig.h"
#include "quietXml.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  std::string const text(reinterpret_cast<char const*>(data), size);
  for (DtColumnFileLine const& line : DtParseColumnFile(text, 17)) {
    if (line.index < 0 || line.index >= 17) __builtin_trap();
  }
  qorfuzz::ScratchFile file("stewardViewFiles", data, size);
  if (!file.made()) return 0;
  std::string const path = file.path();
  try {
    DtExecConfig config{QORRti::DtFilename(path.c_str())};
    DtExecConfig::ColumnMap columns;
    config.allColumns(columns);
    for (auto& entry : columns) entry.second.second = !entry.second.second;
    config.setAllColumns(columns);
    config.writeToFile();
    DtExecConfig again{QORRti::DtFilename(path.c_str())};
    again.allColumns(columns);
  } catch (QORRti::DtException const&) {
  }
  {
    qorfuzz::ScratchFile second("stewardViewFiles", data, size);
    if (!second.made()) return 0;
    try {
      DtForwarderConfig config{QORRti::DtFilename(second.path())};
      config.setHubrelayConsoleVisible(!config.hubrelayConsoleVisible());
      config.writeToFile();
    } catch (QORRti::DtException const&) {
    }
  }
  return 0;
}
