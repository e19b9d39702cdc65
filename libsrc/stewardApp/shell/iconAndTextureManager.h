#pragma once

// The process-wide cache of every image the assistant application shows: icons and pixmaps by file name, nine
// standard images by number, OpenGL textures for the network map (made on the first texture request, with the
// map's context current), and the images the user bound to federate names, types and process names.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/environment.h>

#include <list>
#include <map>
#include <memory>
#include <vector>

class QIcon;
class QPixmap;

enum DtStandardIconId : int {
  DtStdWarnIcon = 0,
  DtStdErrorIcon = 1,
  DtStdDisconnectedIcon = 2,
  DtStdNotJoinedIcon = 3,
  DtStdBloomIcon = 4,
  DtStdDefaultFederateIcon = 5,
  DtStdForwarderIcon = 6,
  DtStdDorazadIcon = 7,
  DtStdLightweightIcon = 8,
};
using DtStandardTextureId = DtStandardIconId;

enum DtFederateIdentifierType : int { DtFederateTypeId = 0, DtFederateNameId = 1, DtProcessNameId = 2 };

struct DtNodeIconFile {
  QORRti::DtString identifier;
  QORRti::DtFilename iconFile;
  DtFederateIdentifierType idType = DtFederateTypeId;
};

// The node-icon file networkMapIconMap.xml: nodeIcons (version) holding nodeIcon (identifier, idType, iconFile)
// at any depth, read into a settings tree; a save changes the tree and writes it whole, so what it does not touch
// stays as it was.
class DtNodeIconXmlReader {
 public:
  // The names of the file.
  static constexpr char const* theRootNodeString = "nodeIcons";
  static constexpr char const* theVersionString = "version";
  static constexpr char const* theNodeIconString = "nodeIcon";
  static constexpr char const* theIdentifierString = "identifier";
  static constexpr char const* theIconFileString = "iconFile";
  static constexpr char const* theIdTypeString = "idType";
  static constexpr char const* theFederateTypeString = "federateType";
  static constexpr char const* theFederateNameString = "federateName";
  static constexpr char const* theProcessNameString = "processName";

  explicit DtNodeIconXmlReader(QORRti::DtFilename const& file);
  virtual ~DtNodeIconXmlReader() = default;
  virtual std::vector<DtNodeIconFile> const& getNodeIconFiles() const { return myEntries; }
  // Where setNodeIconFiles writes; the file read by default.
  void setTarget(QORRti::DtFilename const& file) { myFile = file; }
  // The entries become the list; each updates the first object that binds its identifier and type, or is added as
  // a new object; objects no entry names stay. The writer's result (it reports its own errors).
  virtual bool setNodeIconFiles(std::vector<DtNodeIconFile> const& entries);
  // Appends one entry per nodeIcon object of the tree, in tree order.
  virtual void parse();
  virtual char const* fedIdTypeToString(DtFederateIdentifierType type) const;
  virtual DtFederateIdentifierType stringToFedIdType(QORRti::DtString const& text) const;
  bool isLoaded() const { return myLoaded; }

 private:
  QORRti::DtEnvironment myEnvironment;
  QORRti::DtFilename myFile;
  QORRti::DtString myVersion;
  bool myLoaded = false;
  std::vector<DtNodeIconFile> myEntries;
};

class DtIconAndTextureManager {
 public:
  static constexpr int theNumStandardImages = 9;
  // The standard images by id (DtStandardIconId).
  static char const* const theStdWarnFile;
  static char const* const theStdErrorFile;
  static char const* const theStdDisconnectedFile;
  static char const* const theStdNotJoinedFile;
  static char const* const theStdBloomFile;
  static char const* const theStdDefaultFederateFile;
  static char const* const theStdForwarderFile;
  static char const* const theStdDorazadFile;
  static char const* const theStdLightweightFile;
  static char const* const theStdFiles[theNumStandardImages];

  static DtIconAndTextureManager* getInstance();
  // The images directory beside the library directory (share/qorrti/images/) and the second one
  // (share/qorrti/qorIcons/).
  static QORRti::DtFilename theImagesDir();
  static QORRti::DtFilename theQorIconsDir();
  // The node-icon file read at start: the user's own (see setUserIconFile) when it exists, else the installed one.
  static QORRti::DtFilename theIconXmlFile();
  // Where bindings are saved: in the user's configuration directory, never the installation. Set before the first
  // getInstance; without it bindings are kept for this run only.
  static void setUserIconFile(QORRti::DtFilename const& file);

  virtual ~DtIconAndTextureManager();
  DtIconAndTextureManager(DtIconAndTextureManager const&) = delete;
  DtIconAndTextureManager& operator=(DtIconAndTextureManager const&) = delete;

  QPixmap getPixmap(int id);
  QIcon getIcon(int id);
  QPixmap getPixmap(QORRti::DtString const& file);
  QIcon getIcon(QORRti::DtString const& file);
  // 0 when the id is out of range, the texture failed or no OpenGL context is current.
  unsigned int getTexture(int id);
  QORRti::DtFilename getNodeFilename(QORRti::DtString const& processName, QORRti::DtString const& federateType,
                                     QORRti::DtString const& federateName) const;
  QPixmap getNodePixmap(QORRti::DtString const& processName, QORRti::DtString const& federateType,
                        QORRti::DtString const& federateName);
  unsigned int getNodeTexture(QORRti::DtString const& processName, QORRti::DtString const& federateType,
                              QORRti::DtString const& federateName);
  // A file that does not exist is ignored.
  void setNodeImageFile(QORRti::DtString const& identifier, DtFederateIdentifierType idType,
                        QORRti::DtFilename const& file);
  void saveToFile();

  // The cached or newly loaded images (each null on failure); a failure is remembered.
  void loadIcon(QORRti::DtString const& file, QPixmap*& pixmap, QIcon*& icon);
  unsigned int* loadTexture(QORRti::DtString const& file);
  std::vector<DtNodeIconFile> const& nodeIconFiles() const { return myNodeIconFiles; }

 protected:
  DtIconAndTextureManager();
  virtual void initialize();
  void loadStandardIcons();
  void loadNodeIcons();
  void loadStandardTextures();
  void loadNodeTextures();
  QORRti::DtFilename findImage(QORRti::DtString const& file) const;

 private:
  bool myTexturesLoaded = false;
  std::vector<unsigned int*> myStdTextures;
  std::vector<QPixmap*> myStdPixmaps;
  std::vector<QIcon*> myStdIcons;
  std::vector<DtNodeIconFile> myNodeIconFiles;
  std::map<QORRti::DtString, std::unique_ptr<unsigned int>> myTextures;
  std::map<QORRti::DtString, std::unique_ptr<QPixmap>> myPixmaps;
  std::map<QORRti::DtString, std::unique_ptr<QIcon>> myIcons;
  std::map<QORRti::DtString, QORRti::DtString> myImagesByFederateName;
  std::map<QORRti::DtString, QORRti::DtString> myImagesByFederateType;
  std::map<QORRti::DtString, QORRti::DtString> myImagesByProcessName;
  std::list<QORRti::DtFilename> myImageDirs;

  static std::unique_ptr<DtIconAndTextureManager> theInstance;
  static QORRti::DtFilename theUserIconFile;
};
