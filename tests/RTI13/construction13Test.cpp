// What building an HLA 1.3 RTI::RTIambassador sets up, in a private network namespace without the dorazad: the
// plug-ins of a readable plugins.xml are loaded and started with the implementor that the ambassador's cell
// holds, once per ambassador; without the file there is no plug-in and the debug stream says the file is not
// readable; the completion line is printed from the verbose level; the list's path is the library directory's
// text joined to "/../plugins/plugins.xml".
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ambImpBase.h"
#include "captureNotify.h"
#include "fedMgr.h"
#include "privateNetns.h"
#include "rtiPrivateData13.h"
#include "tempDir.h"
#include "testPluginSymbol.h"

namespace {

using QorTest::pluginSymbol;

DtRtiAmbassadorBaseImplementor* implementorOf(RTI::RTIambassador& rti) {
  return static_cast<DtRtiPrivateData13*>(rti.privateData)->implementor;
}

// The implementor takes the notify level from the RID file.
void useRid(QorTest::TempDir& dir, int notifyLevel = 1) {
  ::setenv("RTI_RID_FILE",
           dir.file("federate.rid",
                    "(setqb RTI_useDorAzad 0)\n(setqb RTI_configureConnectionWithRid 1)\n"
                    "(setqb RTI_destAddrString \"239.17.0.46\")\n(setqb RTI_udpPort 27446)\n"
                    "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_notifyLevel " +
                        std::to_string(notifyLevel) + ")\n")
               .c_str(),
           1);
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
}

}  // namespace

TEST(Construction13, ListedPluginsAreStartedWithTheCellsImplementorOncePerAmbassador) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("construct13");
    useRid(dir);
    QorTest::PluginFixtureScope fixture;
    {
      RTI::RTIambassador first;
      int* setCalls = pluginSymbol<int>("qorTestPluginSetCalls");
      ASSERT_NE(nullptr, setCalls) << "the plug-in was loaded from the handed plugins.xml";
      int const afterFirst = *setCalls;
      int const initAfterFirst = *pluginSymbol<int>("qorTestPluginInitCalls");
      EXPECT_EQ(2, afterFirst) << "both entries name the one library";
      EXPECT_EQ(2, initAfterFirst);
      EXPECT_EQ(0, *pluginSymbol<int>("qorTestPluginLastType"));
      ASSERT_NE(nullptr, implementorOf(first));
      EXPECT_EQ(implementorOf(first), *pluginSymbol<DtRtiAmbassadorBaseImplementor*>("qorTestPluginImplementor"));

      RTI::RTIambassador second;
      EXPECT_EQ(afterFirst + 2, *setCalls) << "every construction calls the entries again";
      EXPECT_EQ(initAfterFirst + 2, *pluginSymbol<int>("qorTestPluginInitCalls"));
      EXPECT_EQ(implementorOf(second), *pluginSymbol<DtRtiAmbassadorBaseImplementor*>("qorTestPluginImplementor"));
    }
  });
}

// The implementor hands the ambassador that made it to the federate manager it connected with, through which the
// HLA 1.3 MOM calls this federate's services; each ambassador's manager holds its own.
TEST(Construction13, TheConnectedFederateManagerHoldsTheAmbassadorThatMadeIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("construct13amb");
    useRid(dir);
    RTI::RTIambassador first;
    RTI::RTIambassador second;
    for (RTI::RTIambassador* rti : {&first, &second}) {
      DtFederateMgr* federates = implementorOf(*rti)->nakedFedMgr();
      ASSERT_NE(nullptr, federates) << "the implementor connected while it was built";
      EXPECT_EQ(rti, federates->rtiAmb13());
    }
  });
}

TEST(Construction13, WithoutAReadableListThereIsNoPluginAndTheLinesFollowTheLevel) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("construct13none");
    useRid(dir);
    std::string const missing = dir.path() + "/plugins.xml";
    DtRtiPluginManager::setPluginFilePath(missing);
    struct Level {
      int level;
      bool complete;
    };
    for (Level const& l : {Level{2, false}, Level{3, true}, Level{4, true}}) {
      useRid(dir, l.level);
      CaptureNotify printed({&QORRti::DtDebug, &QORRti::DtVerbose, &QORRti::DtInfo}, l.level);
      { RTI::RTIambassador rti; }
      std::string const text = printed.text();
      EXPECT_EQ(l.level >= 4, text.find(missing + " not readable ") != std::string::npos) << l.level << ": " << text;
      EXPECT_EQ(l.complete, text.find("\nRTI Ambassador Instantiation Complete\n\n") != std::string::npos)
          << l.level << ": " << text;
    }
    DtRtiPluginManager::setPluginFilePath(std::string());
    EXPECT_EQ(nullptr, pluginSymbol<int>("qorTestPluginSetCalls")) << "no plug-in was loaded";
  });
}

// The list is looked for in "plugins" beside the library directory, the directory's text joined as it stands:
// an empty one gives the path from the root. An installed tree without that folder keeps it in the package's own
// folder below the libraries (issue 71).
TEST(Construction13, ThePluginListPathIsJoinedToTheLibraryDirectoryAsItStands) {
  QorTest::TempDir dir("pluginpath13");
  std::string const lib = dir.path() + "/lib";
  std::string const installedLib = dir.path() + "/installed/lib";
  std::string const bothLib = dir.path() + "/both/lib";
  for (char const* folder : {"lib", "installed/lib/qorrti/plugins", "both/lib/qorrti/plugins", "both/plugins"})
    std::filesystem::create_directories(dir.file(folder));
  dir.file("installed/lib/qorrti/plugins/plugins.xml", "<plugins/>\n");
  dir.file("both/lib/qorrti/plugins/plugins.xml", "<plugins/>\n");
  dir.file("both/plugins/plugins.xml", "<plugins/>\n");
  struct Case {
    std::string libraryDirectory;
    std::string path;
  };
  for (Case const& c : {Case{"", "/../plugins/plugins.xml"}, Case{lib, lib + "/../plugins/plugins.xml"},
                        Case{installedLib, installedLib + "/qorrti/plugins/plugins.xml"},
                        Case{bothLib, bothLib + "/../plugins/plugins.xml"}})
    EXPECT_EQ(c.path, DtRtiPluginManager::pluginFilePath(c.libraryDirectory)) << "'" << c.libraryDirectory << "'";
}
