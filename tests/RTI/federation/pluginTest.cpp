#include <RTI/RTIambassadorFactory.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "rtiPluginMgr.h"
#include <QOR/rtisupport/rtiSupport.h>
#include "tempDir.h"
#include "testPluginSymbol.h"

using QorTest::pluginSymbol;

TEST(Plugins, ListedPluginIsLoadedFromThePluginsDirectoryAndItsEntriesCalled) {
  QorTest::PluginFixtureScope fixture;
  // Other ambassadors of this process may have loaded it already.
  int* earlier = pluginSymbol<int>("qorTestPluginSetCalls");
  int const before = earlier ? *earlier : 0;
  int const initBefore = earlier ? *pluginSymbol<int>("qorTestPluginInitCalls") : 0;
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  int* setCalls = pluginSymbol<int>("qorTestPluginSetCalls");
  ASSERT_NE(nullptr, setCalls) << "the plug-in was loaded from the handed plugins.xml";
  int const afterFirst = *setCalls;
  EXPECT_EQ(before + 2, afterFirst) << "both entries name the one library, by name and by absolute path";
  EXPECT_EQ(0, *pluginSymbol<int>("qorTestPluginLastType"));
  EXPECT_EQ(initBefore + 2, *pluginSymbol<int>("qorTestPluginInitCalls"));
  auto* implementor = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation();
  EXPECT_EQ(static_cast<DtRtiAmbassadorBaseImplementor*>(implementor),
            *pluginSymbol<DtRtiAmbassadorBaseImplementor*>("qorTestPluginImplementor"));

  auto second = rti1516e::RTIambassadorFactory().createRTIambassador();
  EXPECT_EQ(afterFirst + 2, *setCalls) << "every construction calls the entries again";
}

// Where a listed library is looked for: the file's directory attribute below the RTI library directory, or as
// given when absolute; without one the file's own folder. An absolute library name ignores the directory.
TEST(Plugins, NamesResolveAgainstTheDirectoryAttributeAndAbsoluteNamesStandForThemselves) {
  QorTest::TempDir dir;
  std::string libraryDir = DtRtiLibPath(QORRti::DtString("")).c_str();
  // Joined with one "/": the library directory may end in one already.
  if (!libraryDir.empty() && libraryDir.back() == '/') libraryDir.pop_back();
  std::string const fixture = QOR_TEST_PLUGIN_DIR;
  struct Case {
    char const* name;
    std::string root;          // the root element's attributes
    std::string library;       // the plugin element's name
    std::string directory;     // the plug-in directory afterwards
    std::string unableToLoad;  // empty: loaded
    std::string pluginAttributes = "";  // more attributes of the plugin element
  } const cases[] = {
      {"absolute directory", "directory=\"" + fixture + "\"", "libqorTestPlugin.so", fixture, ""},
      {"relative directory", "directory=\"" QOR_TEST_PLUGIN_DIR_FROM_LIB "\"", "libqorTestPlugin.so",
       libraryDir + "/" QOR_TEST_PLUGIN_DIR_FROM_LIB, ""},
      {"absolute name, no directory", "", fixture + "/libqorTestPlugin.so", dir.path(), ""},
      {"absolute name, another directory", "directory=\"/nonexistent\"", fixture + "/libqorTestPlugin.so",
       "/nonexistent", ""},
      {"relative name, no directory", "", "../elsewhere/libqorTestPlugin.so", dir.path(),
       dir.path() + "/../elsewhere/libqorTestPlugin.so"},
      {"name in the attribute's directory", "directory=\"/nonexistent\"", "libqorTestPlugin.so", "/nonexistent",
       "/nonexistent/libqorTestPlugin.so"},
      {"a directory on the plugin element, none on the root", "", "libqorTestPlugin.so", dir.path(),
       dir.path() + "/libqorTestPlugin.so", " directory=\"" + fixture + "\""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const xml = dir.path() + "/plugins.xml";
    std::ofstream(xml) << "<plugins " << c.root << "><plugin name=\"" << c.library << "\"" << c.pluginAttributes
                       << "/><plugin name=\"\"/></plugins>";
    CaptureNotify info(QORRti::DtInfo, 2);
    DtRtiPluginManager plugins(xml.c_str(), 0);
    EXPECT_EQ(c.directory, plugins.directory());
    std::string const text = info.text();
    if (c.unableToLoad.empty()) {
      EXPECT_EQ(1u, plugins.loadedCount()) << text;
      EXPECT_EQ(std::string::npos, text.find("Unable to load plugin at: ")) << text;
    } else {
      EXPECT_EQ(0u, plugins.loadedCount());
      EXPECT_NE(std::string::npos, text.find("Unable to load plugin at: " + c.unableToLoad + "\n")) << text;
    }
  }
}

// Every plugin element of the file is one plug-in, wherever it stands; other elements and plugin elements with an
// empty name load nothing. The file is read as a settings tree, where an element without a name attribute is named
// by its element: a bare plugin element is the library "plugin".
TEST(Plugins, EveryPluginElementOfTheFileIsLoaded) {
  QorTest::TempDir dir;
  std::string const fixture = QOR_TEST_PLUGIN_DIR;
  std::string const library = fixture + "/libqorTestPlugin.so";
  struct Case {
    char const* name;
    std::string body;  // the root element's content
    std::size_t loaded;
    char const* attempted = nullptr;  // a library the manager tries to load
  } const cases[] = {
      {"beside each other", "<plugin name=\"" + library + "\"/><plugin name=\"" + library + "\"/>", 2},
      {"inside other elements",
       "<group><plugin name=\"" + library + "\"/><more><plugin name=\"" + library +
           "\"/></more></group><plugin name=\"\"/>",
       2},
      {"other elements only", "<plugins name=\"" + library + "\"/><group name=\"" + library + "\"/>", 0},
      {"a plugin element without a name", "<plugin/>", 0, "Attempting to load plugin 0 "},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const xml = dir.path() + "/plugins.xml";
    std::ofstream(xml) << "<plugins directory=\"" << fixture << "\">" << c.body << "</plugins>";
    CaptureNotify info(QORRti::DtInfo, 2);
    DtRtiPluginManager plugins(xml.c_str(), 0);
    EXPECT_EQ(c.loaded, plugins.loadedCount()) << info.text();
    if (c.attempted) EXPECT_NE(std::string::npos, info.text().find(c.attempted)) << info.text();
  }
}

TEST(Plugins, MissingOrBrokenFileMeansNoPlugins) {
  QorTest::TempDir dir;
  {
    CaptureNotify debug(QORRti::DtDebug, 4);
    EXPECT_FALSE(DtRtiPluginManager::fileExists((dir.path() + "/none.xml").c_str()));
    EXPECT_EQ(dir.path() + "/none.xml not readable ", debug.text());
  }
  std::string const xml = dir.path() + "/plugins.xml";
  std::ofstream(xml) << "<plugins><plugin name=";
  CaptureNotify warn(QORRti::DtWarn, 1);
  DtRtiPluginManager plugins(xml.c_str(), 0);
  EXPECT_EQ(0u, plugins.loadedCount());
  EXPECT_NE(std::string::npos, warn.text().find("failed to load."));
}

// A dorazad's plug-ins: created on the plug-ins directory by name, each loaded library's creator registration
// receives the dorazad's component type and its dorazad entry the dorazad.
TEST(Plugins, ADorazadLoadsByNameAndStartsItsPlugins) {
  DtRtiPluginManager plugins(std::string(QOR_TEST_PLUGIN_DIR_FROM_LIB));
  EXPECT_EQ(std::string(DtRtiLibPath(QORRti::DtString("")).c_str()) + "/" QOR_TEST_PLUGIN_DIR_FROM_LIB "/",
            plugins.directory());
  CaptureNotify info(QORRti::DtInfo, 2);
  plugins.load(std::string(), theDorazadPluginComponent);
  plugins.load(std::vector<std::string>(), theDorazadPluginComponent);
  EXPECT_EQ("", info.text()) << "no name, no list: nothing to say";
  EXPECT_EQ(0u, plugins.loadedCount());

  plugins.load(std::string("libqorTestPlugin.so"), theDorazadPluginComponent);
  ASSERT_EQ(1u, plugins.loadedCount());
  EXPECT_NE(std::string::npos, info.text().find("Searching for RTI plugin in directory " + plugins.directory() + "\n"));
  EXPECT_NE(std::string::npos, info.text().find("Attempting to load libqorTestPlugin.so\n"));
  EXPECT_EQ(theDorazadPluginComponent, *pluginSymbol<int>("qorTestPluginLastType"));

  int const lrcStarts = *pluginSymbol<int>("qorTestPluginInitCalls");
  int const dorazadStarts = *pluginSymbol<int>("qorTestPluginDorazadCalls");
  int stand = 0;  // the manager hands the pointer on and never looks at it
  DtDorAzad* dorazad = reinterpret_cast<DtDorAzad*>(&stand);
  plugins.start(dorazad);
  EXPECT_EQ(dorazadStarts + 1, *pluginSymbol<int>("qorTestPluginDorazadCalls"));
  EXPECT_EQ(dorazad, *pluginSymbol<DtDorAzad*>("qorTestPluginDorazad"));
  EXPECT_EQ(lrcStarts, *pluginSymbol<int>("qorTestPluginInitCalls")) << "the LRC entry is not the dorazad's";

  // Listed twice: loaded twice through the loader, entries called for each.
  info.clear();
  plugins.load(std::vector<std::string>{"libqorTestPlugin.so", "libqorTestPlugin.so"}, theDorazadPluginComponent);
  EXPECT_EQ(3u, plugins.loadedCount());
  EXPECT_NE(std::string::npos, info.text().find("Searching for RTI plugins in directory " + plugins.directory() + "\n"));
  plugins.start(dorazad);
  EXPECT_EQ(dorazadStarts + 4, *pluginSymbol<int>("qorTestPluginDorazadCalls"));
}

// The build's runtime plug-in folder holds no test fixture: an ambassador made without one handed over loads
// nothing of the tests.
TEST(Plugins, TheRuntimePluginFolderCarriesNoTestFixture) {
  std::string const installed = DtRtiPluginManager::pluginFilePath();
  EXPECT_EQ(std::string(DtRtiLibPath(QORRti::DtString("")).c_str()) + "/../plugins/plugins.xml", installed);
  std::ifstream list(installed);
  std::string const text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string::npos, text.find("qorTestPlugin")) << installed;
  std::ifstream library(std::string(QOR_LIB_DIR) + "/../plugins/libqorTestPlugin.so");
  EXPECT_FALSE(library.good()) << "the test plug-in lies in the runtime's plug-in folder";
  {
    QorTest::PluginFixtureScope fixture;
    EXPECT_EQ(std::string(QOR_TEST_PLUGIN_DIR "/plugins.xml"), DtRtiPluginManager::pluginFilePath());
  }
  EXPECT_EQ(installed, DtRtiPluginManager::pluginFilePath());
}
