#include "iconAndTextureManager.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPixmap>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

QString qs(DtString const& text) { return QString::fromUtf8(text.c_str()); }
DtString dt(QString const& text) { return DtString(text.toUtf8().constData()); }

DtString libDir() {
  std::string dir = DtRtiLibPath("").c_str();
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return DtString(dir.c_str());
}

DtString withoutExtension(DtString const& name) { return DtFilename::stripExtension(DtFilename(name)); }

}  // namespace

// ---- node-icon file ----------------------------------------------------------------------------------------------

char const* DtNodeIconXmlReader::fedIdTypeToString(DtFederateIdentifierType type) const {
  switch (type) {
    case DtFederateNameId:
      return theFederateNameString;
    case DtProcessNameId:
      return theProcessNameString;
    default:
      return theFederateTypeString;
  }
}

DtFederateIdentifierType DtNodeIconXmlReader::stringToFedIdType(DtString const& text) const {
  if (text == theFederateNameString) return DtFederateNameId;
  if (text == theProcessNameString) return DtProcessNameId;
  return DtFederateTypeId;
}

DtString const* DtNodeIconXmlReader::NodeIconObject::attribute(char const* name) const {
  for (auto const& a : attributes)
    if (a.first == name) return &a.second;
  return nullptr;
}

void DtNodeIconXmlReader::NodeIconObject::setAttribute(char const* name, DtString const& value) {
  for (auto& a : attributes) {
    if (a.first == name) {
      a.second = value;
      return;
    }
  }
  attributes.emplace_back(DtString(name), value);
}

DtNodeIconXmlReader::DtNodeIconXmlReader(DtFilename const& file) : myFile(file) {
  QFile in(qs(file));
  if (!in.exists()) {
    QORRti::DtInfo << "XML file does not exist: " << file << "\n";
  } else if (in.size() == 0) {
    QORRti::DtInfo << "XML file is empty: " << file << "\n";
  } else if (in.size() > static_cast<qint64>(theMaxFileSize) || !in.open(QIODevice::ReadOnly)) {
    QORRti::DtWarn << "Could not read XML file: " << file << ".\n";
  } else {
    // QXmlStreamReader never fetches external entities and bounds the expansion of internal ones.
    QXmlStreamReader xml(&in);
    std::vector<NodeIconObject> tree;
    bool hasVersion = false;
    DtString version;
    int depth = 0;
    while (!xml.atEnd() && tree.size() < theMaxEntries) {
      QXmlStreamReader::TokenType const token = xml.readNext();
      if (token == QXmlStreamReader::EndElement) --depth;
      if (token != QXmlStreamReader::StartElement) continue;
      ++depth;
      if (depth == 1 && xml.name() == QLatin1String(theRootNodeString)) {
        hasVersion = xml.attributes().hasAttribute(theVersionString);
        version = dt(xml.attributes().value(theVersionString).toString());
      } else if (depth >= 2 && xml.name() == QLatin1String(theNodeIconString)) {
        // An entry counts wherever it stands below the root, also inside elements this reader does not know.
        NodeIconObject object;
        for (QXmlStreamAttribute const& a : xml.attributes()) {
          if (static_cast<int>(object.attributes.size()) >= theMaxAttributes) break;
          // Attributes of other namespaces could not be written back without their declarations.
          if (!a.prefix().isEmpty()) continue;
          object.attributes.emplace_back(dt(a.name().toString()), dt(a.value().toString()));
        }
        tree.push_back(std::move(object));
      }
    }
    if (xml.hasError()) {
      QORRti::DtWarn << "Could not read XML file: " << file << ". File was corrupt.\n";
    } else {
      QORRti::DtInfo << "XML file: " << file << " loaded.\n";
      myTree = std::move(tree);
      myHasVersion = hasVersion;
      myVersion = version;
      myLoaded = true;
    }
  }
  parse();
}

void DtNodeIconXmlReader::parse() {
  for (NodeIconObject const& object : myTree) {
    if (myEntries.size() >= theMaxEntries) break;
    DtNodeIconFile entry;
    DtString const* value = object.attribute(theIdentifierString);
    if (value && !value->isEmpty()) entry.identifier = *value;
    value = object.attribute(theIconFileString);
    if (value && !value->isEmpty()) entry.iconFile = DtFilename(*value);
    value = object.attribute(theIdTypeString);
    if (value && !value->isEmpty()) entry.idType = stringToFedIdType(*value);
    myEntries.push_back(entry);
  }
}

bool DtNodeIconXmlReader::setNodeIconFiles(std::vector<DtNodeIconFile> const& entries) {
  myEntries = entries;
  // The objects as read: each entry updates the first that binds its identifier and type, never one added here.
  std::size_t const read = myTree.size();
  for (auto const& entry : entries) {
    bool found = false;
    for (std::size_t i = 0; i < read; ++i) {
      NodeIconObject& object = myTree[i];
      DtString const* identifier = object.attribute(theIdentifierString);
      DtString const* idType = object.attribute(theIdTypeString);
      if (!identifier || *identifier != entry.identifier ||
          stringToFedIdType(idType ? *idType : DtString("")) != entry.idType)
        continue;
      object.setAttribute(theIconFileString, entry.iconFile);
      found = true;
      break;
    }
    if (found) continue;
    NodeIconObject added;
    added.setAttribute(theIdentifierString, entry.identifier);
    added.setAttribute(theIdTypeString, fedIdTypeToString(entry.idType));
    added.setAttribute(theIconFileString, entry.iconFile);
    myTree.push_back(std::move(added));
  }
  DtFilename dir = DtFilename::stripFilename(myFile);
  if (!dir.isEmpty() && !dir.exists()) QORRti::DtMakeDirectory(dir);
  // Written whole or not at all (a cut write lost every binding), with the rights a plain write would leave.
  QSaveFile out(qs(myFile));
  if (!out.open(QIODevice::WriteOnly)) {
    QORRti::DtWarn << "Cannot write the node icon file " << myFile << "\n";
    return false;
  }
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(theRootNodeString);
  if (myHasVersion) xml.writeAttribute(theVersionString, qs(myVersion));
  for (NodeIconObject const& object : myTree) {
    xml.writeStartElement(theNodeIconString);
    for (auto const& a : object.attributes) xml.writeAttribute(qs(a.first), qs(a.second));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  if (!out.commit()) {
    QORRti::DtWarn << "Cannot write the node icon file " << myFile << "\n";
    return false;
  }
  return true;
}

// ---- the manager -------------------------------------------------------------------------------------------------

char const* const DtIconAndTextureManager::theStdWarnFile = "UtilityNotification.svg";
char const* const DtIconAndTextureManager::theStdErrorFile = "UtilityWarning.svg";
char const* const DtIconAndTextureManager::theStdDisconnectedFile = "UtilityWarning.svg";
char const* const DtIconAndTextureManager::theStdNotJoinedFile = "NetworkUnidentifiedNode.svg";
char const* const DtIconAndTextureManager::theStdBloomFile = "bloom.png";
char const* const DtIconAndTextureManager::theStdDefaultFederateFile = "NetworkNode.svg";
char const* const DtIconAndTextureManager::theStdForwarderFile = "NetworkHub.svg";
char const* const DtIconAndTextureManager::theStdDorazadFile = "NetworkManager.svg";
char const* const DtIconAndTextureManager::theStdLightweightFile = "NetworkPeerToPeer.svg";
// Defined after the names, in the same file: they are set before it.
char const* const DtIconAndTextureManager::theStdFiles[theNumStandardImages] = {
    theStdWarnFile,      theStdErrorFile,           theStdDisconnectedFile, theStdNotJoinedFile,
    theStdBloomFile,     theStdDefaultFederateFile, theStdForwarderFile,    theStdDorazadFile,
    theStdLightweightFile};

std::unique_ptr<DtIconAndTextureManager> DtIconAndTextureManager::theInstance;
DtFilename DtIconAndTextureManager::theUserIconFile;

// The installation keeps its data in share/qorrti beside the library directory (/usr/lib, /usr/share/qorrti).
DtFilename DtIconAndTextureManager::theImagesDir() { return DtFilename(libDir() + "/../share/qorrti/images/"); }
DtFilename DtIconAndTextureManager::theQorIconsDir() { return DtFilename(libDir() + "/../share/qorrti/qorIcons/"); }
DtFilename DtIconAndTextureManager::theIconXmlFile() { return DtFilename(theImagesDir() + "networkMapIconMap.xml"); }
void DtIconAndTextureManager::setUserIconFile(DtFilename const& file) { theUserIconFile = file; }

DtIconAndTextureManager* DtIconAndTextureManager::getInstance() {
  if (!theInstance) {
    theInstance.reset(new DtIconAndTextureManager);
    theInstance->initialize();
  }
  return theInstance.get();
}

DtIconAndTextureManager::DtIconAndTextureManager()
    : myStdTextures(theNumStandardImages, nullptr),
      myStdPixmaps(theNumStandardImages, nullptr),
      myStdIcons(theNumStandardImages, nullptr) {}

DtIconAndTextureManager::~DtIconAndTextureManager() = default;

void DtIconAndTextureManager::initialize() {
  myImageDirs = {theImagesDir(), theQorIconsDir()};
  loadStandardIcons();
  DtFilename file = !theUserIconFile.isEmpty() && theUserIconFile.exists() ? theUserIconFile : theIconXmlFile();
  myNodeIconFiles = DtNodeIconXmlReader(file).getNodeIconFiles();
  loadNodeIcons();
}

void DtIconAndTextureManager::loadStandardIcons() {
  for (int id = 0; id < theNumStandardImages; ++id) loadIcon(theStdFiles[id], myStdPixmaps[id], myStdIcons[id]);
}

void DtIconAndTextureManager::loadNodeIcons() {
  for (auto const& entry : myNodeIconFiles) {
    auto& map = entry.idType == DtFederateNameId  ? myImagesByFederateName
                : entry.idType == DtProcessNameId ? myImagesByProcessName
                                                  : myImagesByFederateType;
    map.emplace(entry.identifier, entry.iconFile);
    QPixmap* pixmap = nullptr;
    QIcon* icon = nullptr;
    loadIcon(entry.iconFile, pixmap, icon);
  }
}

DtFilename DtIconAndTextureManager::findImage(DtString const& file) const {
  if (file.isEmpty()) return DtFilename();
  if (file.c_str()[0] == '/') return DtFilename(file);
  for (auto const& dir : myImageDirs) {
    DtFilename path(dir + file);
    if (path.exists()) return path;
  }
  return DtFilename();
}

void DtIconAndTextureManager::loadIcon(DtString const& file, QPixmap*& pixmap, QIcon*& icon) {
  auto cachedPixmap = myPixmaps.find(file);
  auto cachedIcon = myIcons.find(file);
  if (cachedPixmap != myPixmaps.end() || cachedIcon != myIcons.end()) {
    pixmap = cachedPixmap != myPixmaps.end() ? cachedPixmap->second.get() : nullptr;
    icon = cachedIcon != myIcons.end() ? cachedIcon->second.get() : nullptr;
    return;
  }
  std::unique_ptr<QPixmap> newPixmap;
  std::unique_ptr<QIcon> newIcon;
  DtFilename path = findImage(file);
  if (path.isEmpty()) {
    QORRti::DtWarn << "Failed to load pixmap or icon: " << file << "\n";
  } else {
    newPixmap = std::make_unique<QPixmap>(qs(path));
    std::string name = path.c_str();
    bool svg = name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    if (newPixmap->isNull() && svg) {
      newIcon = std::make_unique<QIcon>(qs(path));
      if (!newIcon->isNull()) *newPixmap = newIcon->pixmap(128, 128, QIcon::Normal, QIcon::Off);
    } else {
      newIcon = std::make_unique<QIcon>(*newPixmap);
    }
    if (newPixmap->isNull()) {
      QORRti::DtWarn << "Failed to load pixmap: " << file << "\n";
      newPixmap.reset();
    }
    if (newIcon && newIcon->isNull()) {
      QORRti::DtWarn << "Failed to load icon: " << file << "\n";
      newIcon.reset();
    }
  }
  pixmap = newPixmap.get();
  icon = newIcon.get();
  myPixmaps[file] = std::move(newPixmap);
  myIcons[file] = std::move(newIcon);
}

QPixmap DtIconAndTextureManager::getPixmap(int id) {
  if (id < 0 || id >= theNumStandardImages || !myStdPixmaps[id]) return QPixmap();
  return *myStdPixmaps[id];
}

QIcon DtIconAndTextureManager::getIcon(int id) {
  if (id < 0 || id >= theNumStandardImages || !myStdIcons[id]) return QIcon();
  return *myStdIcons[id];
}

QPixmap DtIconAndTextureManager::getPixmap(DtString const& file) {
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  loadIcon(file, pixmap, icon);
  return pixmap ? *pixmap : QPixmap();
}

QIcon DtIconAndTextureManager::getIcon(DtString const& file) {
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  loadIcon(file, pixmap, icon);
  return icon ? *icon : QIcon();
}

unsigned int* DtIconAndTextureManager::loadTexture(DtString const& file) {
  auto cached = myTextures.find(file);
  if (cached != myTextures.end()) return cached->second.get();
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return nullptr;  // not cached: the map's context may be current next time
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  loadIcon(file, pixmap, icon);
  std::unique_ptr<unsigned int> texture;
  if (pixmap) {
    QImage image = pixmap->toImage();
    GLenum format = 0;
    if (image.format() == QImage::Format_RGB32) {
      image = image.convertToFormat(QImage::Format_RGB888).mirrored();
      format = GL_RGB;
    } else if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) {
      image = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
      format = GL_RGBA;
    } else {
      return nullptr;  // an unsupported format is not remembered
    }
    QOpenGLFunctions* gl = context->functions();
    GLuint name = 0;
    gl->glGenTextures(1, &name);
    gl->glBindTexture(GL_TEXTURE_2D, name);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width(), image.height(), 0, format,
                     GL_UNSIGNED_BYTE, image.constBits());
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture = std::make_unique<unsigned int>(name);
  }
  unsigned int* result = texture.get();
  myTextures[file] = std::move(texture);
  return result;
}

void DtIconAndTextureManager::loadStandardTextures() {
  for (int id = 0; id < theNumStandardImages; ++id) myStdTextures[id] = loadTexture(theStdFiles[id]);
}

void DtIconAndTextureManager::loadNodeTextures() {
  for (auto const& entry : myNodeIconFiles) loadTexture(entry.iconFile);
}

unsigned int DtIconAndTextureManager::getTexture(int id) {
  if (!myTexturesLoaded && QOpenGLContext::currentContext()) {
    loadStandardTextures();
    loadNodeTextures();
    myTexturesLoaded = true;
  }
  if (id < 0 || id >= theNumStandardImages || !myStdTextures[id]) return 0;
  return *myStdTextures[id];
}

DtFilename DtIconAndTextureManager::getNodeFilename(DtString const& processName, DtString const& federateType,
                                                    DtString const& federateName) const {
  auto byName = myImagesByFederateName.find(federateName);
  if (byName != myImagesByFederateName.end()) return DtFilename(byName->second);
  auto byType = myImagesByFederateType.find(federateType);
  if (byType != myImagesByFederateType.end()) return DtFilename(byType->second);
  auto byProcess = myImagesByProcessName.find(withoutExtension(processName));
  if (byProcess != myImagesByProcessName.end()) return DtFilename(byProcess->second);
  byProcess = myImagesByProcessName.find(processName);
  if (byProcess != myImagesByProcessName.end()) return DtFilename(byProcess->second);
  return DtFilename();
}

QPixmap DtIconAndTextureManager::getNodePixmap(DtString const& processName, DtString const& federateType,
                                               DtString const& federateName) {
  DtString process = withoutExtension(processName);
  if (process == "hubrelay" || process == "hubrelayd") return getPixmap(DtStdForwarderIcon);
  if (process == "dorazad" || process == "dorazadd") return getPixmap(DtStdDorazadIcon);
  if (process == "Lightweight Connection") return getPixmap(DtStdLightweightIcon);
  DtFilename file = getNodeFilename(processName, federateType, federateName);
  auto cached = file.isEmpty() ? myPixmaps.end() : myPixmaps.find(file);
  if (cached == myPixmaps.end() || !cached->second) return getPixmap(DtStdDefaultFederateIcon);
  return *cached->second;
}

unsigned int DtIconAndTextureManager::getNodeTexture(DtString const& processName, DtString const& federateType,
                                                     DtString const& federateName) {
  getTexture(0);  // makes the textures on first use
  DtString process = withoutExtension(processName);
  if (process == "Hubrelay") return getTexture(DtStdForwarderIcon);
  if (process == "dorazad") return getTexture(DtStdDorazadIcon);
  if (process == "Lightweight Connection") return getTexture(DtStdLightweightIcon);
  DtFilename file = getNodeFilename(processName, federateType, federateName);
  auto cached = file.isEmpty() ? myTextures.end() : myTextures.find(file);
  if (cached == myTextures.end() || !cached->second) return getTexture(DtStdDefaultFederateIcon);
  return *cached->second;
}

void DtIconAndTextureManager::setNodeImageFile(DtString const& identifier, DtFederateIdentifierType idType,
                                               DtFilename const& file) {
  if (!file.exists()) return;
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  loadIcon(file, pixmap, icon);
  loadTexture(file);
  if (idType == DtFederateNameId) {
    myImagesByFederateName[identifier] = file;
  } else if (idType == DtProcessNameId) {
    myImagesByProcessName[withoutExtension(identifier)] = file;
  } else {
    myImagesByFederateType[identifier] = file;
  }
  saveToFile();
}

void DtIconAndTextureManager::saveToFile() {
  myNodeIconFiles.clear();
  auto add = [this](std::map<DtString, DtString> const& map, DtFederateIdentifierType type) {
    for (auto const& [identifier, file] : map) myNodeIconFiles.push_back({identifier, DtFilename(file), type});
  };
  add(myImagesByFederateName, DtFederateNameId);
  add(myImagesByFederateType, DtFederateTypeId);
  add(myImagesByProcessName, DtProcessNameId);
  // Bindings belong to the user: saved in the user's configuration directory, never beside the libraries.
  if (theUserIconFile.isEmpty()) return;
  DtNodeIconXmlReader reader(theUserIconFile.exists() ? theUserIconFile : theIconXmlFile());
  reader.setTarget(theUserIconFile);
  reader.setNodeIconFiles(myNodeIconFiles);
}
