#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

class DtRtiAmbassadorBaseImplementor;

using DtRtiPluginComponentType = int;

// Loads the plug-in libraries that plugins.xml lists and calls their entry points: the creator
// registration at once, the initialisation at start. Libraries are taken only by base name from the
// installation's plugins directory, never from elsewhere, and stay loaded for the life of the process.
class DtRtiPluginManager {
 public:
  DtRtiPluginManager(char const* path, DtRtiPluginComponentType type);
  DtRtiPluginManager(DtRtiPluginManager const&) = delete;
  DtRtiPluginManager& operator=(DtRtiPluginManager const&) = delete;
  virtual ~DtRtiPluginManager();

  virtual void executePlugin(std::string const& name, DtRtiPluginComponentType type);
  virtual void start(DtRtiAmbassadorBaseImplementor* implementor);

  // "plugins/plugins.xml" beside the RTI library directory.
  static std::string pluginFilePath();
  // False, with a debug line, when the file cannot be read.
  static bool fileExists(char const* path);
  std::string const& directory() const { return myDirectory; }
  size_t loadedCount() const { return myLibraries.size(); }

 private:
  std::string myDirectory;
  std::vector<void*> myLibraries;
};
