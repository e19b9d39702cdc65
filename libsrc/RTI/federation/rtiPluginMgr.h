#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

class DtRtiAmbassadorBaseImplementor;
class DtDorAzad;

// The kind of component that loads the plug-ins, handed to their creator registration.
using DtRtiPluginComponentType = int;
constexpr DtRtiPluginComponentType theLrcPluginComponent = 0;
constexpr DtRtiPluginComponentType theDorazadPluginComponent = 1;

// Loads the plug-in libraries that plugins.xml lists and calls their entry points: the creator
// registration at once, the initialisation at start. Library names are resolved against the file's directory
// attribute (below the RTI library directory unless absolute), else against the file's own folder; an absolute
// name stands for itself. Libraries stay loaded for the life of the process.
class DtRtiPluginManager {
 public:
  DtRtiPluginManager(char const* path, DtRtiPluginComponentType type);
  // Plug-ins of the named directory below the RTI library directory; nothing is loaded yet.
  explicit DtRtiPluginManager(std::string const& directory);
  DtRtiPluginManager(DtRtiPluginManager const&) = delete;
  DtRtiPluginManager& operator=(DtRtiPluginManager const&) = delete;
  virtual ~DtRtiPluginManager();

  virtual void executePlugin(std::string const& name, DtRtiPluginComponentType type);
  // Each library's creator registration runs as it is loaded.
  virtual void load(std::vector<std::string> const& names, DtRtiPluginComponentType type);
  virtual void load(std::string const& name, DtRtiPluginComponentType type);
  // The initialisation entry of every loaded library, in load order: InitLRCPlugin1516e with an
  // implementor, InitDorazadPlugin1516e with a dorazad (in the 1516-2000 LRC the entries end in 1516, in the
  // HLA 1.3 LRC they have no suffix; so does the creator registration SetPluginCreators).
  virtual void start(DtRtiAmbassadorBaseImplementor* implementor);
  virtual void start(DtDorAzad* dorazad);

  // "plugins/plugins.xml" beside the RTI library directory, unless a file was handed over below.
  static std::string pluginFilePath();
  // The same for a library directory's text, joined as it stands (an empty one too).
  static std::string pluginFilePath(std::string const& libraryDirectory);
  // The plugins.xml that the LRCs and the dorazad of this process read from now on; empty returns to the
  // installation's. For tests, which keep their plug-in fixtures out of the installation.
  static void setPluginFilePath(std::string const& path);
  // False, with a debug line, when the file cannot be read.
  static bool fileExists(char const* path);
  std::string const& directory() const { return myDirectory; }
  size_t loadedCount() const { return myLibraries.size(); }

 private:
  std::string myDirectory;
  std::vector<void*> myLibraries;
};

// A process-wide flag that the external message factory saves, clears while it creates and restores.
void netMsgRsp(bool on);
bool isNetMsgRsp();
// Called where creators are bound; they do nothing.
void DtBindMessage();
void DtBindCreator();
