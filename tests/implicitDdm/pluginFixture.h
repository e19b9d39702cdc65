#pragma once

// A plugins.xml that names one implicit-DDM plug-in, in a directory of the test's own beside a link to the
// built library, handed to the plug-in manager for the life of the scope; federates the test forks meanwhile
// load the plug-in from there. Nothing of the build's own plugins/ folder is touched.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "rtiPluginMgr.h"
#include "tempDir.h"

namespace ddmtest {

class PluginScope {
 public:
  PluginScope(QorTest::TempDir const& dir, std::string const& library) {
    std::string const name = library.substr(library.find_last_of('/') + 1);
    (void)!::symlink(library.c_str(), dir.file(name).c_str());
    DtRtiPluginManager::setPluginFilePath(
        dir.file("plugins.xml", "<plugins>\n  <plugin name=\"" + name + "\"/>\n</plugins>\n"));
  }
  ~PluginScope() { DtRtiPluginManager::setPluginFilePath(std::string()); }
  PluginScope(PluginScope const&) = delete;
  PluginScope& operator=(PluginScope const&) = delete;
};

// A geocentric position as an RPR FOM 1.0 WorldLocation: three big-endian doubles.
inline std::string worldLocation(double x, double y, double z) {
  std::string out;
  for (double v : {x, y, z}) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>(bits >> (8 * i)));
  }
  return out;
}

}  // namespace ddmtest
