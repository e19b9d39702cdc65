#include "rtiPluginMgr.h"

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <dlfcn.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>

#include <fstream>
#include <memory>

namespace {

using SetCreators = void (*)(DtRtiPluginComponentType);
using InitLrc = void (*)(DtRtiAmbassadorBaseImplementor*);
using InitDorazad = void (*)(DtDorAzad*);

bool theNetMsgRsp = false;

// Each API generation's LRC calls the entries of its own generation, so that a plug-in built for another
// generation's LRC finds nothing to call in this one.
#if defined(QOR_LRC_1516)
char const* const theSetCreatorsEntry = "SetPluginCreators1516";
char const* const theInitLrcEntry = "InitLRCPlugin1516";
char const* const theInitDorazadEntry = "InitDorazadPlugin1516";
#elif defined(QOR_LRC_13)
char const* const theSetCreatorsEntry = "SetPluginCreators";
char const* const theInitLrcEntry = "InitLRCPlugin";
char const* const theInitDorazadEntry = "InitDorazadPlugin";
#else
char const* const theSetCreatorsEntry = "SetPluginCreators1516e";
char const* const theInitLrcEntry = "InitLRCPlugin1516e";
char const* const theInitDorazadEntry = "InitDorazadPlugin1516e";
#endif

std::string directoryOf(std::string const& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A name appended to a directory: an absolute name stands for itself, a relative one is joined with one "/".
std::string appended(std::string const& directory, std::string const& name) {
  return std::string(QORRti::DtFilename(directory.c_str()).append(QORRti::DtFilename(name.c_str())).c_str());
}

}  // namespace

namespace {
std::string& handedPluginFile() {
  static std::string thePath;
  return thePath;
}
}  // namespace

void DtRtiPluginManager::setPluginFilePath(std::string const& path) { handedPluginFile() = path; }

std::string DtRtiPluginManager::pluginFilePath() {
  if (!handedPluginFile().empty()) return handedPluginFile();
  return pluginFilePath(DtRtiLibPath(QORRti::DtString("")).c_str());
}

std::string DtRtiPluginManager::pluginFilePath(std::string const& dir) {
  std::string const beside = dir + "/" + ".." + "/" + "plugins" + "/" + "plugins.xml";
  // An installed tree keeps its plug-ins in the package's own folder below the libraries: issue 71 asked for
  // Debian's layout, which has no plugins folder beside lib/.
  std::string const installed = dir + "/" + "qorrti" + "/" + "plugins" + "/" + "plugins.xml";
  if (!std::ifstream(beside) && std::ifstream(installed)) return installed;
  return beside;
}

bool DtRtiPluginManager::fileExists(char const* path) {
  std::ifstream in(path);
  if (!in) {
    QORRti::DtDebug("%s not readable ", path);
    return false;
  }
  return true;
}

// Without a directory attribute the names are taken beside the file, never in the working folder: that would
// load whatever code lies where the program happens to be started (an uncontrolled search path for code run in
// every federate), so the file's own folder, which whoever wrote the file controls, stands in for ".".
DtRtiPluginManager::DtRtiPluginManager(char const* path, DtRtiPluginComponentType type)
    : myDirectory(directoryOf(path)) {
  QORRti::DtEnvXMLReader reader(false);
  QORRti::DtEnvironment environment;
  bool loaded = false;
  try {
    environment = reader.readFile(path, loaded);
  } catch (QORRti::DtCorruptedState const&) {
    // Our reader throws where the document does not parse; a file that opened but did not parse is only warned
    // about. One that cannot be opened at all keeps the reader's error.
    loaded = false;
  }
  if (loaded) {
    QORRti::DtVerbose << "Qor RTI plugins.xml: " << path << " loaded.";
  } else {
    QORRti::DtWarn << "Qor RTI plugins.xml: " << path << " failed to load.";
  }
  QORRti::DtEnvValueSP const root = environment.root();
  if (!root) return;
  // The root's own attribute: a search of the whole tree would take a directory named on a plugin element.
  QORRti::DtEnvObject const* const top = QORRti::DtEnvObject::castToObject(root);
  if (QORRti::DtEnvValueSP directory = top ? top->attribute("directory") : nullptr)
    myDirectory = appended(DtRtiLibPath(QORRti::DtString("")).c_str(), directory->value().c_str());
  // Every plugin object of the file, in the settings tree's order.
  QORRti::DtEnvironment::List plugins;
  environment.getObjectsByType("plugin", plugins);
  std::vector<std::string> names;
  for (QORRti::DtEnvValueSP const& plugin : plugins) {
    QORRti::DtEnvNamedList const* named = QORRti::DtEnvNamedList::castToNamedList(plugin);
    if (named && !named->name().isEmpty()) names.emplace_back(named->name().c_str());
  }
  load(names, type);
}

DtRtiPluginManager::DtRtiPluginManager(std::string const& directory)
    : myDirectory(std::string(DtRtiLibPath(QORRti::DtString("")).c_str()) + "/" + directory + "/") {}

void DtRtiPluginManager::load(std::vector<std::string> const& names, DtRtiPluginComponentType type) {
  if (names.empty()) return;
  static int theListLoads = 0;
  QORRti::DtInfo("Searching for RTI plugins in directory %s\n", myDirectory.c_str());
  for (size_t i = 0; i < names.size(); ++i) {
    QORRti::DtInfo("Attempting to load %s %d %d %d\n", names[i].c_str(), type, theListLoads, int(i));
    executePlugin(names[i], type);
  }
  ++theListLoads;
}

void DtRtiPluginManager::load(std::string const& name, DtRtiPluginComponentType type) {
  if (name.empty()) return;
  QORRti::DtInfo("Searching for RTI plugin in directory %s\n", myDirectory.c_str());
  QORRti::DtInfo("Attempting to load %s\n", name.c_str());
  executePlugin(name, type);
}

DtRtiPluginManager::~DtRtiPluginManager() {}

void DtRtiPluginManager::executePlugin(std::string const& name, DtRtiPluginComponentType type) {
  std::string const path = appended(myDirectory, name);
  void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
  if (!library) {
    char const* error = ::dlerror();
    QORRti::DtInfo("Unable to load plugin at: %s\n", path.c_str());
    QORRti::DtInfo("Error: %s\n", error ? error : "");
    return;
  }
  myLibraries.push_back(library);
  if (auto set = reinterpret_cast<SetCreators>(::dlsym(library, theSetCreatorsEntry))) set(type);
}

void DtRtiPluginManager::start(DtRtiAmbassadorBaseImplementor* implementor) {
  for (void* library : myLibraries) {
    if (auto init = reinterpret_cast<InitLrc>(::dlsym(library, theInitLrcEntry))) init(implementor);
  }
}

void DtRtiPluginManager::start(DtDorAzad* dorazad) {
  for (void* library : myLibraries) {
    if (auto init = reinterpret_cast<InitDorazad>(::dlsym(library, theInitDorazadEntry))) init(dorazad);
  }
}

void netMsgRsp(bool on) { theNetMsgRsp = on; }
bool isNetMsgRsp() { return theNetMsgRsp; }
void DtBindMessage() {}
void DtBindCreator() {}
