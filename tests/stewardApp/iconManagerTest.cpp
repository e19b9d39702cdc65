// The image cache: our SVG and rendered PNG images found in the images directory, failures remembered, standard
// images by id, node images chosen by name, type or process name, and bindings saved in the user's file only.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QIcon>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "iconAndTextureManager.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

// A fresh manager for each test; the process-wide one stays untouched.
class TestIcons : public DtIconAndTextureManager {
 public:
  TestIcons() { initialize(); }
};

TEST(IconManager, StandardAndNamedImagesLoadAndFailuresAreRemembered) {
  TestIcons icons;
  for (int id = 0; id < DtIconAndTextureManager::theNumStandardImages; ++id) {
    EXPECT_FALSE(icons.getPixmap(id).isNull()) << DtIconAndTextureManager::theStdFiles[id];
    EXPECT_FALSE(icons.getIcon(id).isNull()) << id;
  }
  EXPECT_TRUE(icons.getPixmap(-1).isNull());
  EXPECT_TRUE(icons.getIcon(9).isNull());
  EXPECT_EQ(icons.getTexture(9), 0u) << "no OpenGL context: no texture";
  EXPECT_FALSE(icons.getPixmap("RTI.png").isNull());
  EXPECT_EQ(icons.getPixmap("SettingsSystem.svg").size(), QSize(64, 64));
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  icons.loadIcon("noSuchImage.svg", pixmap, icon);
  EXPECT_EQ(pixmap, nullptr);
  EXPECT_EQ(icon, nullptr);
  EXPECT_TRUE(icons.getIcon("noSuchImage.svg").isNull());
}

TEST(IconManager, AnImageNamedByItsFullPathIsLoaded) {
  TempDir dir("steward-icons");
  // An SVG of our own outside the image directories, named by its full path.
  std::string svg = dir.file("odd.svg",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
                             "height=\"10\" fill=\"red\"/></svg>");
  TestIcons icons;
  QPixmap p = icons.getPixmap(svg.c_str());
  EXPECT_FALSE(p.isNull());
}

TEST(IconManager, NodeImagesByNameTypeAndProcess) {
  TempDir dir("steward-icons");
  QorTest::ScopedUmask mask(027);
  std::string userFile = dir.file("networkMapIconMap.xml");
  DtIconAndTextureManager::setUserIconFile(userFile.c_str());
  std::string images = std::filesystem::canonical(std::string(QOR_DATA_DIR) + "/images");
  TestIcons icons;
  icons.setNodeImageFile("tank", DtFederateTypeId, (images + "/NetworkHub.svg").c_str());
  icons.setNodeImageFile("alpha", DtFederateNameId, (images + "/NetworkManager.svg").c_str());
  icons.setNodeImageFile("alpha", DtFederateNameId, (images + "/TaskWaitElapsed.svg").c_str());
  icons.setNodeImageFile("myfed.exe", DtProcessNameId, (images + "/UtilityHelp.svg").c_str());
  icons.setNodeImageFile("ghost", DtFederateNameId, (images + "/noSuch.svg").c_str());  // ignored
  EXPECT_EQ(std::string(icons.getNodeFilename("x", "tank", "alpha").c_str()), images + "/TaskWaitElapsed.svg");
  EXPECT_EQ(std::string(icons.getNodeFilename("x", "tank", "beta").c_str()), images + "/NetworkHub.svg");
  EXPECT_EQ(std::string(icons.getNodeFilename("myfed.exe", "", "").c_str()), images + "/UtilityHelp.svg");
  EXPECT_EQ(std::string(icons.getNodeFilename("myfed", "", "").c_str()), images + "/UtilityHelp.svg");
  EXPECT_TRUE(icons.getNodeFilename("other", "", "").isEmpty());
  EXPECT_EQ(icons.getNodePixmap("hubrelayd", "", "").toImage(), icons.getPixmap(DtStdForwarderIcon).toImage());
  EXPECT_EQ(icons.getNodePixmap("dorazad.exe", "", "").toImage(), icons.getPixmap(DtStdDorazadIcon).toImage());
  EXPECT_EQ(icons.getNodePixmap("other", "", "").toImage(), icons.getPixmap(DtStdDefaultFederateIcon).toImage());

  // Saved in the user's file, one element per binding, with the user's ordinary rights; read back by the next
  // manager.
  std::string text = QorTest::readFile(userFile);
  EXPECT_EQ(text.find("NetworkManager.svg"), std::string::npos) << text;
  EXPECT_NE(text.find("identifier=\"alpha\" idType=\"federateName\" iconFile=\"" + images + "/TaskWaitElapsed.svg\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("identifier=\"myfed\" idType=\"processName\""), std::string::npos) << text;
  struct stat st {};
  ASSERT_EQ(::stat(userFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  TestIcons again;
  EXPECT_EQ(std::string(again.getNodeFilename("", "tank", "").c_str()), images + "/NetworkHub.svg");
  EXPECT_EQ(QorTest::readFile(images + "/networkMapIconMap.xml").find("tank"), std::string::npos)
      << "nothing is written beside the libraries";
  DtIconAndTextureManager::setUserIconFile("");
}

TEST(IconManager, MalformedNodeIconFileBindsNothing) {
  TempDir dir("steward-icons");
  for (std::string content :
       {std::string("<nodeIcons><nodeIcon identifier=\"a\" idType=\"federateName\""),
        std::string("<!DOCTYPE n [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><nodeIcons><nodeIcon "
                    "identifier=\"&x;\" iconFile=\"/x.svg\"/></nodeIcons>")}) {
    std::string file = dir.file("networkMapIconMap.xml", content);
    DtNodeIconXmlReader reader(file.c_str());
    EXPECT_TRUE(reader.getNodeIconFiles().empty()) << content;
  }
  std::string good =
      dir.file("good.xml",
               "<nodeIcons version=\"3\"><nodeIcon identifier=\"a\" idType=\"weird\" iconFile=\"/a.svg\"/>"
               "<nodeIcon identifier=\"b\"/></nodeIcons>");
  DtNodeIconXmlReader reader(good.c_str());
  ASSERT_EQ(reader.getNodeIconFiles().size(), 2u);
  EXPECT_EQ(reader.getNodeIconFiles()[0].idType, DtFederateTypeId) << "any other text reads as federate type";
  EXPECT_TRUE(reader.getNodeIconFiles()[1].iconFile.isEmpty());
}

TEST(IconManager, NodeIconFileReadingSaysWhatItFound) {
  TempDir dir("steward-icons");
  struct Case {
    char const* what;
    char const* content;  // null: no file
    char const* info;     // the line on the information stream, after the file name
    char const* warning;  // the last warning line, after the file name
    size_t entries;
  };
  std::vector<Case> const cases = {
      {"missing", nullptr, "XML file does not exist: ", nullptr, 0},
      {"empty", "", "XML file is empty: ", nullptr, 0},
      {"good", "<nodeIcons><nodeIcon identifier=\"a\" idType=\"processName\" iconFile=\"/a.svg\"/></nodeIcons>",
       "XML file: ", nullptr, 1},
      {"broken", "<nodeIcons><nodeIcon identifier=\"a\"", nullptr, "Could not read XML file: ", 0},
      // Entries count wherever they stand below the root.
      {"nested",
       "<nodeIcons><group><nodeIcon identifier=\"a\" iconFile=\"/a.svg\"/><more><nodeIcon identifier=\"b\"/>"
       "</more></group><nodeIcon identifier=\"c\"/></nodeIcons>",
       "XML file: ", nullptr, 3},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const file = std::string(dir.path()) + "/" + c.what + ".xml";
    if (c.content) TempDir::writeFile(file, c.content);
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
    DtNodeIconXmlReader reader(file.c_str());
    std::string const all = notes.all();
    EXPECT_EQ(reader.getNodeIconFiles().size(), c.entries);
    if (c.info) {
      bool const loaded = std::string(c.what) == "good" || std::string(c.what) == "nested";
      std::string line = c.info + file + (loaded ? " loaded.\n" : "\n");
      EXPECT_NE(all.find(line), std::string::npos) << all;
    }
    if (c.warning) {
      std::string const line = c.warning + file + ". File was corrupt.\n";
      ASSERT_GE(all.size(), line.size()) << all;
      EXPECT_EQ(all.substr(all.size() - line.size()), line);
    } else {
      EXPECT_EQ(all.find("Could not read"), std::string::npos) << all;
    }
  }
  DtNodeIconXmlReader reader((dir.path() + "/missing.xml").c_str());
  EXPECT_STREQ(reader.fedIdTypeToString(DtProcessNameId), "processName");
  EXPECT_EQ(reader.stringToFedIdType("federateName"), DtFederateNameId);
  EXPECT_EQ(reader.stringToFedIdType("FederateName"), DtFederateTypeId) << "compared exactly";
  // The names of the file, as the reader's own constants.
  EXPECT_STREQ(DtNodeIconXmlReader::theRootNodeString, "nodeIcons");
  EXPECT_STREQ(DtNodeIconXmlReader::theNodeIconString, "nodeIcon");
  EXPECT_STREQ(DtNodeIconXmlReader::theFederateTypeString, "federateType");
}

TEST(IconManager, SavingABindingUpdatesOnlyTheFirstElementThatHoldsIt) {
  TempDir dir("steward-icons");
  std::string const file =
      dir.file("networkMapIconMap.xml",
               "<nodeIcons version=\"3\"><nodeIcon identifier=\"tank\" idType=\"federateType\" iconFile=\"/one.svg\"/>"
               "<nodeIcon identifier=\"tank\" idType=\"federateType\" iconFile=\"/two.svg\"/>"
               "<nodeIcon identifier=\"tank\" idType=\"federateName\" iconFile=\"/three.svg\"/></nodeIcons>");
  DtNodeIconXmlReader reader(file.c_str());
  DtNodeIconFile binding;
  binding.identifier = "tank";
  binding.idType = DtFederateTypeId;
  binding.iconFile = QORRti::DtFilename("/new.svg");
  ASSERT_TRUE(reader.setNodeIconFiles({binding}));
  DtNodeIconXmlReader back(file.c_str());
  ASSERT_EQ(back.getNodeIconFiles().size(), 3u);
  EXPECT_EQ(std::string(back.getNodeIconFiles()[0].iconFile.c_str()), "/new.svg");
  EXPECT_EQ(std::string(back.getNodeIconFiles()[1].iconFile.c_str()), "/two.svg");
  EXPECT_EQ(std::string(back.getNodeIconFiles()[2].iconFile.c_str()), "/three.svg");
}

// A save changes only what its entries name: an object keeps the attributes it was written with, gets the image
// file it lacked, objects no entry names stay, and a new binding becomes an object of its own; the reader's
// entries are then the saved list. The entries are made from the read objects by parse(), which appends.
TEST(IconManager, SavingKeepsTheObjectsAsTheyWereAndAddsWhatIsNew) {
  TempDir dir("steward-icons");
  std::string const file =
      dir.file("networkMapIconMap.xml",
               "<nodeIcons version=\"2\"><nodeIcon identifier=\"tank\" note=\"kept\" idType=\"federateName\"/>"
               "<nodeIcon identifier=\"ship\" iconFile=\"/ship.svg\" extra=\"also kept\"/></nodeIcons>");
  DtNodeIconXmlReader reader(file.c_str());
  ASSERT_TRUE(reader.isLoaded());
  ASSERT_EQ(reader.getNodeIconFiles().size(), 2u);
  EXPECT_EQ(reader.getNodeIconFiles()[1].idType, DtFederateTypeId) << "no idType reads as a federate type";
  reader.parse();
  EXPECT_EQ(reader.getNodeIconFiles().size(), 4u) << "parse appends one entry per object";

  DtNodeIconFile tank, plane;
  tank.identifier = "tank";
  tank.idType = DtFederateNameId;
  tank.iconFile = QORRti::DtFilename("/tank.svg");
  plane.identifier = "plane";
  plane.idType = DtProcessNameId;
  plane.iconFile = QORRti::DtFilename("/plane.svg");
  ASSERT_TRUE(reader.setNodeIconFiles({tank, plane}));
  EXPECT_EQ(reader.getNodeIconFiles().size(), 2u) << "the entries are the saved list";
  std::string const text = QorTest::readFile(file);
  EXPECT_NE(text.find("version=\"2\""), std::string::npos) << text;
  EXPECT_NE(text.find("<nodeIcon identifier=\"tank\" note=\"kept\" idType=\"federateName\" iconFile=\"/tank.svg\"/>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<nodeIcon identifier=\"ship\" iconFile=\"/ship.svg\" extra=\"also kept\"/>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<nodeIcon identifier=\"plane\" idType=\"processName\" iconFile=\"/plane.svg\"/>"),
            std::string::npos)
      << text;

  // A save where there was no file: one object per entry and no version.
  std::string const fresh = dir.path() + "/new/networkMapIconMap.xml";
  DtNodeIconXmlReader none(fresh.c_str());
  EXPECT_FALSE(none.isLoaded());
  ASSERT_TRUE(none.setNodeIconFiles({tank, plane}));
  std::string const written = QorTest::readFile(fresh);
  EXPECT_EQ(written.find("<nodeIcons version"), std::string::npos) << written;
  DtNodeIconXmlReader back(fresh.c_str());
  ASSERT_EQ(back.getNodeIconFiles().size(), 2u);
  EXPECT_EQ(std::string(back.getNodeIconFiles()[1].iconFile.c_str()), "/plane.svg");
}

// A save that cannot be written says nothing on the notify streams (the settings writer names its own error) and
// leaves the bindings in memory as given.
TEST(IconManager, ASaveThatCannotBeWrittenIsNotReported) {
  TempDir dir("steward-icons");
  std::string const notADirectory = dir.file("plain", "not a directory");
  DtNodeIconXmlReader reader((dir.path() + "/missing.xml").c_str());
  reader.setTarget(QORRti::DtFilename((notADirectory + "/networkMapIconMap.xml").c_str()));
  DtNodeIconFile tank;
  tank.identifier = "tank";
  tank.iconFile = QORRti::DtFilename("/tank.svg");
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  EXPECT_FALSE(reader.setNodeIconFiles({tank}));
  EXPECT_EQ(notes.all(), "");
  ASSERT_EQ(reader.getNodeIconFiles().size(), 1u);
  EXPECT_EQ(QorTest::readFile(notADirectory), "not a directory");
}

}  // namespace

namespace {

// Every image the windows ask for by name is one of the installation's: a name in the sources without its file
// warns on each start and shows an empty icon.
TEST(IconManager, EveryImageTheWindowsNameIsThere) {
  std::filesystem::path const sources = std::filesystem::path(QOR_TEST_DATA_DIR) / "../../../libsrc/stewardApp";
  ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
  // Names that are no image of ours: the file dialog's suggestion for the user's own image.
  std::set<std::string> const notOurs = {"FederateImage.png"};
  std::set<std::string> names;
  for (auto const& entry : std::filesystem::recursive_directory_iterator(sources)) {
    std::string const ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string const text = QorTest::readFile(entry.path().string());
    // Quoted names of letters, digits and underscores ending in .png or .svg.
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
      std::size_t const close = text.find('"', open + 1);
      if (close == std::string::npos) break;
      std::string const word = text.substr(open + 1, close - open - 1);
      std::size_t const dot = word.rfind('.');
      bool plain = dot != std::string::npos && dot > 0;
      for (std::size_t i = 0; plain && i < dot; ++i) plain = std::isalnum(static_cast<unsigned char>(word[i])) || word[i] == '_';
      std::string const ext = plain ? word.substr(dot) : std::string();
      if (ext == ".png" || ext == ".svg") names.insert(word);
    }
  }
  ASSERT_FALSE(names.empty());
  TestIcons icons;
  for (std::string const& name : names) {
    if (notOurs.count(name)) continue;
    CaptureNotify notes(QORRti::DtWarn, 1);
    EXPECT_FALSE(icons.getIcon(QORRti::DtFilename(name.c_str())).isNull()) << name;
    EXPECT_TRUE(notes.all().empty()) << notes.all();
  }
}

// The installation's node-icon file is there and binds nothing: reading it warns of nothing missing.
TEST(IconManager, TheInstalledNodeIconFileIsThere) {
  ASSERT_TRUE(DtIconAndTextureManager::theIconXmlFile().exists())
      << DtIconAndTextureManager::theIconXmlFile();
  CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
  DtNodeIconXmlReader reader(DtIconAndTextureManager::theIconXmlFile());
  EXPECT_EQ(notes.all().find("does not exist"), std::string::npos) << notes.all();
  EXPECT_EQ(notes.all().find("Could not"), std::string::npos) << notes.all();
}

}  // namespace
