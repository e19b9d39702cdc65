/*
 * Turns image names into cached Qt pixmaps, icons and OpenGL texture names, and keeps the user's
 * bindings of images to federates and processes in an XML file. The first getInstance call sets
 * the search directories, loads the standard images, reads the bindings and loads the images they
 * name. loadIcon fills the caches behind the getters, while textures wait until a getTexture call
 * finds a current OpenGL context. The node lookups pick a file from the binding maps and then look
 * only in the caches, so a binding has to be loaded when it is made. setNodeImageFile does that
 * and then has the reader class merge the bindings into the XML tree and write it.
 */
#include "iconAndTextureManager.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>
#include <QOR/wix/envValue.h>

#include <fstream>
#include <iterator>
#include <string>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPixmap>

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

QString qs(DtString const& text) { return QString::fromUtf8(text.c_str()); }

// One trailing slash is dropped because the callers append a path that starts with one:
// "/usr/lib/" becomes "/usr/lib", and the images directory "/usr/lib/../share/qorrti/images/". The
// empty test comes first, since back() on an empty string is undefined.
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

// Text that is neither of the two names, including an empty one, means the federate type. This
// agrees with the default branch of fedIdTypeToString, so the three types survive a write and a
// read.
DtFederateIdentifierType DtNodeIconXmlReader::stringToFedIdType(DtString const& text) const {
  if (text == theFederateNameString) return DtFederateNameId;
  if (text == theProcessNameString) return DtProcessNameId;
  return DtFederateTypeId;
}

namespace {

// The value of a named attribute directly under an object (never one of its child objects').
QORRti::DtEnvValueSP attributeOf(QORRti::DtEnvValueSP const& object, char const* name) {
  QORRti::DtEnvList* list = QORRti::DtEnvList::castToList(object);
  if (!list) return nullptr;
  for (QORRti::DtEnvValueSP child = list->first(); child; child = list->next(child)) {
    // Child objects are passed over, so the attributes of a nodeIcon nested in another are not
    // taken for the outer one's.
    if (QORRti::DtEnvObject::isObject(child)) continue;
    auto* named = QORRti::DtEnvNamedList::castToNamedList(child);
    if (named && named->name() == name) return child;
  }
  return nullptr;
}

}  // namespace

// An absent, empty or unreadable file is only logged: the tree then holds just what it was
// constructed with, and the object can still take entries and write them.
DtNodeIconXmlReader::DtNodeIconXmlReader(DtFilename const& file)
    : myEnvironment(DtString(theRootNodeString)), myFile(file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    QORRti::DtInfo << "XML file does not exist: " << file << "\n";
  } else if (st.st_size == 0) {
    QORRti::DtInfo << "XML file is empty: " << file << "\n";
  } else {
    bool ok = false, corrupt = false;
    // The file never carries a document type: one that declares entities is taken as corrupt before it is parsed
    // (its entities would expand without bound or bring in other files' contents).
    std::ifstream in(file.c_str(), std::ios::binary);
    std::string const content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find("<!DOCTYPE") != std::string::npos || content.find("<!ENTITY") != std::string::npos) {
      corrupt = true;
    } else {
      try {
        // The result goes into a local first, so a read that fails or throws leaves myEnvironment
        // untouched and myLoaded false.
        QORRti::DtEnvironment read = QORRti::DtEnvXMLReader(false).readFile(DtString(file.c_str()), ok);
        if (ok) {
          myEnvironment = read;
          myLoaded = true;
        }
      } catch (QORRti::DtException const&) {
        ok = false;
        corrupt = true;
      }
    }
    if (ok) {
      QORRti::DtInfo << "XML file: " << file << " loaded.\n";
    } else {
      QORRti::DtWarn << "Could not read XML file: " << file << "." << (corrupt ? " File was corrupt." : "") << "\n";
    }
  }
  if (QORRti::DtEnvValueSP version = attributeOf(myEnvironment.root(), theVersionString)) myVersion = version->value();
  // A virtual call from a constructor runs this class's parse, not an override in a derived class.
  parse();
}

// Adds to myEntries without clearing it, so a second call would list the same objects twice. An
// attribute that is missing or empty leaves the entry's default, for instance the federate type
// when idType is absent, and the entry is still added.
void DtNodeIconXmlReader::parse() {
  QORRti::DtEnvironment::List objects;
  myEnvironment.getObjectsByType(theNodeIconString, objects);
  for (QORRti::DtEnvValueSP const& object : objects) {
    if (object == myEnvironment.root()) continue;
    DtNodeIconFile entry;
    QORRti::DtEnvValueSP value = attributeOf(object, theIdentifierString);
    if (value && !value->value().isEmpty()) entry.identifier = value->value();
    value = attributeOf(object, theIconFileString);
    if (value && !value->value().isEmpty()) entry.iconFile = DtFilename(value->value());
    value = attributeOf(object, theIdTypeString);
    if (value && !value->value().isEmpty()) entry.idType = stringToFedIdType(value->value());
    myEntries.push_back(entry);
  }
}

bool DtNodeIconXmlReader::setNodeIconFiles(std::vector<DtNodeIconFile> const& entries) {
  myEntries = entries;
  // The objects as read: each entry updates the first that binds its identifier and type, never one added here.
  QORRti::DtEnvironment::List objects;
  myEnvironment.getObjectsByType(theNodeIconString, objects);
  for (auto const& entry : entries) {
    bool found = false;
    for (QORRti::DtEnvValueSP const& object : objects) {
      if (object == myEnvironment.root()) continue;
      QORRti::DtEnvValueSP identifier = attributeOf(object, theIdentifierString);
      QORRti::DtEnvValueSP idType = attributeOf(object, theIdTypeString);
      // An object without an identifier never matches. One without idType counts as a federate
      // type, just as parse reads it, so it is updated instead of being doubled by a new object.
      if (!identifier || identifier->value() != entry.identifier ||
          stringToFedIdType(idType ? idType->value() : DtString("")) != entry.idType)
        continue;
      if (QORRti::DtEnvValueSP iconFile = attributeOf(object, theIconFileString)) {
        iconFile->setValue(entry.iconFile);
      } else {
        // A matching object may lack the iconFile attribute; it then gains one and keeps its other
        // contents.
        myEnvironment.addAttribute(theIconFileString, entry.iconFile, object);
      }
      found = true;
      break;
    }
    if (found) continue;
    QORRti::DtEnvValueSP added = myEnvironment.addObject(theNodeIconString, theNodeIconString);
    myEnvironment.addAttribute(theIdentifierString, entry.identifier, added);
    myEnvironment.addAttribute(theIdTypeString, fedIdTypeToString(entry.idType), added);
    myEnvironment.addAttribute(theIconFileString, entry.iconFile, added);
  }
  DtFilename dir = DtFilename::stripFilename(myFile);
  // On the first save the target's directory may not exist yet, and the writer is called only
  // after this attempt to make it. A file name with no directory part skips the step.
  if (!dir.isEmpty() && !dir.exists()) QORRti::DtMakeDirectory(dir);
  return QORRti::DtEnvXMLWriter(DtString(theRootNodeString)).writeFile(myEnvironment, DtString(myFile.c_str()));
}

// ---- the manager -------------------------------------------------------------------------------------------------

char const* const DtIconAndTextureManager::theStdWarnFile = "UtilityNotification.svg";
char const* const DtIconAndTextureManager::theStdErrorFile = "UtilityWarning.svg";
// The same drawing as the error image. Since the caches go by file name, ids 1 and 2 end up with
// pointers to one shared pixmap, icon and texture.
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

// The installation keeps its data in share/qorrti beside the library directory (/usr/lib, /usr/share/qorrti). Not
// data/images beside it: nothing is installed there, so every icon, texture and picture would be missing.
DtFilename DtIconAndTextureManager::theImagesDir() { return DtFilename(libDir() + "/../share/qorrti/images/"); }
DtFilename DtIconAndTextureManager::theQorIconsDir() { return DtFilename(libDir() + "/../share/qorrti/qorIcons/"); }
DtFilename DtIconAndTextureManager::theIconXmlFile() { return DtFilename(theImagesDir() + "networkMapIconMap.xml"); }
void DtIconAndTextureManager::setUserIconFile(DtFilename const& file) { theUserIconFile = file; }

DtIconAndTextureManager* DtIconAndTextureManager::getInstance() {
  // The object is stored before initialize runs, so a nested getInstance call would return it
  // instead of building a second one, and the virtual initialize is called on a finished object.
  // Pixmaps are loaded here, so the Qt GUI application must exist before the first call.
  if (!theInstance) {
    theInstance.reset(new DtIconAndTextureManager);
    theInstance->initialize();
  }
  return theInstance.get();
}

// The three vectors get their full size at once, so an id in range can be indexed before its image
// is loaded and reads as null.
DtIconAndTextureManager::DtIconAndTextureManager()
    : myStdTextures(theNumStandardImages, nullptr),
      myStdPixmaps(theNumStandardImages, nullptr),
      myStdIcons(theNumStandardImages, nullptr) {}

// Defined here, where QPixmap and QIcon are complete types; the header only declares them, and the
// maps' unique_ptr members need the full types to delete what they own.
DtIconAndTextureManager::~DtIconAndTextureManager() = default;

// The order matters: findImage walks myImageDirs, so the directories come before any loading, and
// loadNodeIcons walks the list read just before it.
void DtIconAndTextureManager::initialize() {
  myImageDirs = {theImagesDir(), theQorIconsDir()};
  loadStandardIcons();
  // The user's file replaces the installed one as a whole; the two are not merged at this point.
  DtFilename file = !theUserIconFile.isEmpty() && theUserIconFile.exists() ? theUserIconFile : theIconXmlFile();
  myNodeIconFiles = DtNodeIconXmlReader(file).getNodeIconFiles();
  loadNodeIcons();
}

void DtIconAndTextureManager::loadStandardIcons() {
  // The id indexes theStdFiles, whose order must therefore match DtStandardIconId: id 6,
  // DtStdForwarderIcon, loads "NetworkHub.svg". A new standard image needs the enum, the array and
  // theNumStandardImages changed together.
  for (int id = 0; id < theNumStandardImages; ++id) loadIcon(theStdFiles[id], myStdPixmaps[id], myStdIcons[id]);
}

void DtIconAndTextureManager::loadNodeIcons() {
  for (auto const& entry : myNodeIconFiles) {
    auto& map = entry.idType == DtFederateNameId  ? myImagesByFederateName
                : entry.idType == DtProcessNameId ? myImagesByProcessName
                                                  : myImagesByFederateType;
    // emplace keeps an existing key, so of two entries with the same identifier and type the first
    // wins, which is also the object setNodeIconFiles updates.
    map.emplace(entry.identifier, entry.iconFile);
    QPixmap* pixmap = nullptr;
    QIcon* icon = nullptr;
    // Called for its effect on the caches: getNodePixmap looks there and does not load. The two
    // pointers are not used.
    loadIcon(entry.iconFile, pixmap, icon);
  }
}

// The first directory holding the file wins, so an image in images/ hides one of the same name in
// qorIcons/. An absolute path is returned without a check that it exists; loadIcon then notices
// the failure when the pixmap comes out null.
DtFilename DtIconAndTextureManager::findImage(DtString const& file) const {
  if (file.isEmpty()) return DtFilename();
  if (file.c_str()[0] == '/') return DtFilename(file);
  for (auto const& dir : myImageDirs) {
    DtFilename path(dir + file);
    if (path.exists()) return path;
  }
  return DtFilename();
}

// The maps own the images and the caller gets plain pointers. These stay valid because map nodes
// do not move and a name already present returns early, so its entry is not replaced. The key is
// the name as given: a bare name and the full path of the same file are two entries.
void DtIconAndTextureManager::loadIcon(DtString const& file, QPixmap*& pixmap, QIcon*& icon) {
  auto cachedPixmap = myPixmaps.find(file);
  auto cachedIcon = myIcons.find(file);
  // A found entry may hold null, which marks an earlier failure: the file is not tried again and
  // the warning is not repeated.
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
    // QPixmap reads an SVG only if Qt has an image reader for it. Otherwise the file is opened as
    // an icon, and a pixmap of at most 128 by 128 is drawn from that.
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
  // The raw pointers are taken before the moves, which leave both unique_ptrs null.
  pixmap = newPixmap.get();
  icon = newIcon.get();
  myPixmaps[file] = std::move(newPixmap);
  myIcons[file] = std::move(newIcon);
}

QPixmap DtIconAndTextureManager::getPixmap(int id) {
  if (id < 0 || id >= theNumStandardImages || !myStdPixmaps[id]) return QPixmap();
  return *myStdPixmaps[id];
}

// An id out of range and an image that failed to load both give a null QIcon, so callers need no
// check of their own before the call.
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

// The returned pointer belongs to myTextures. Null has two kinds: a pixmap that failed to load is
// stored as null and not tried again, while a missing context or an unsupported pixel format
// leaves no entry, so a later call starts over.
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
    // Qt's 32-bit formats are defined as whole words, so their byte order depends on the machine.
    // The conversion gives plain R, G, B(, A) bytes, as GL_UNSIGNED_BYTE expects, and takes
    // premultiplied alpha back out. mirrored() flips the rows, because QImage starts at the top
    // and OpenGL at the bottom.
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
    // QImage pads rows to 4 bytes, which fits OpenGL's default unpack alignment: an RGB row 5
    // pixels wide has 15 bytes of data and takes 16.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width(), image.height(), 0, format,
                     GL_UNSIGNED_BYTE, image.constBits());
    // Only level 0 is uploaded. The default minifying filter needs mipmaps, and without this line
    // the texture would be incomplete and could not be sampled.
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
  // The results are dropped; what counts is that myTextures now has the files getNodeTexture will
  // look for.
  for (auto const& entry : myNodeIconFiles) loadTexture(entry.iconFile);
}

unsigned int DtIconAndTextureManager::getTexture(int id) {
  // The flag is set after one pass with a context, whatever the individual results, so the pass is
  // not repeated for each drawing. Texture names are valid only in the context that made them or
  // one sharing with it, so later calls must use such a context.
  if (!myTexturesLoaded && QOpenGLContext::currentContext()) {
    loadStandardTextures();
    loadNodeTextures();
    myTexturesLoaded = true;
  }
  if (id < 0 || id >= theNumStandardImages || !myStdTextures[id]) return 0;
  return *myStdTextures[id];
}

// The most specific binding wins: federate name, then federate type, then process name. An empty
// result means no binding fits.
DtFilename DtIconAndTextureManager::getNodeFilename(DtString const& processName, DtString const& federateType,
                                                    DtString const& federateName) const {
  auto byName = myImagesByFederateName.find(federateName);
  if (byName != myImagesByFederateName.end()) return DtFilename(byName->second);
  auto byType = myImagesByFederateType.find(federateType);
  if (byType != myImagesByFederateType.end()) return DtFilename(byType->second);
  auto byProcess = myImagesByProcessName.find(withoutExtension(processName));
  if (byProcess != myImagesByProcessName.end()) return DtFilename(byProcess->second);
  // Bindings read from the file keep their identifier as written, extension included, so the full
  // name is tried too: "viewer.exe" is looked up as "viewer" first and then as "viewer.exe".
  byProcess = myImagesByProcessName.find(processName);
  if (byProcess != myImagesByProcessName.end()) return DtFilename(byProcess->second);
  return DtFilename();
}

QPixmap DtIconAndTextureManager::getNodePixmap(DtString const& processName, DtString const& federateType,
                                               DtString const& federateName) {
  // These process names are tested before the bindings, so an image bound to such a process, or to
  // its federate name or type, does not show here.
  DtString process = withoutExtension(processName);
  if (process == "hubrelay" || process == "hubrelayd") return getPixmap(DtStdForwarderIcon);
  if (process == "dorazad" || process == "dorazadd") return getPixmap(DtStdDorazadIcon);
  if (process == "Lightweight Connection") return getPixmap(DtStdLightweightIcon);
  DtFilename file = getNodeFilename(processName, federateType, federateName);
  auto cached = file.isEmpty() ? myPixmaps.end() : myPixmaps.find(file);
  // No binding, a file not in the cache and a remembered failure all end at the standard federate
  // image.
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
  // A lookup only, which relies on the getTexture call above having filled myTextures. As long as
  // no context has been current the map is empty, and the fallback returns 0.
  auto cached = file.isEmpty() ? myTextures.end() : myTextures.find(file);
  if (cached == myTextures.end() || !cached->second) return getTexture(DtStdDefaultFederateIcon);
  return *cached->second;
}

void DtIconAndTextureManager::setNodeImageFile(DtString const& identifier, DtFederateIdentifierType idType,
                                               DtFilename const& file) {
  if (!file.exists()) return;
  QPixmap* pixmap = nullptr;
  QIcon* icon = nullptr;
  // Both caches are filled now because the node lookups do not load. Without a current context
  // loadTexture does nothing; if the first texture pass is still to come, it picks the file up
  // from the list saveToFile rebuilds.
  loadIcon(file, pixmap, icon);
  loadTexture(file);
  if (idType == DtFederateNameId) {
    myImagesByFederateName[identifier] = file;
  } else if (idType == DtProcessNameId) {
    // Stored without the extension, the form getNodeFilename tries first, so a new binding for
    // "viewer.exe" takes precedence over one read from the file under the full name.
    myImagesByProcessName[withoutExtension(identifier)] = file;
  } else {
    myImagesByFederateType[identifier] = file;
  }
  saveToFile();
}

void DtIconAndTextureManager::saveToFile() {
  // The list is rebuilt from the maps, so it holds one entry per identifier and type, and
  // loadNodeTextures sees new bindings even when nothing is written to disk.
  myNodeIconFiles.clear();
  auto add = [this](std::map<DtString, DtString> const& map, DtFederateIdentifierType type) {
    for (auto const& [identifier, file] : map) myNodeIconFiles.push_back({identifier, DtFilename(file), type});
  };
  add(myImagesByFederateName, DtFederateNameId);
  add(myImagesByFederateType, DtFederateTypeId);
  add(myImagesByProcessName, DtProcessNameId);
  // Bindings belong to the user: saved in the user's configuration directory, never beside the libraries.
  if (theUserIconFile.isEmpty()) return;
  // Before the user's file exists, the installed one is read as the starting tree, so its version
  // and other contents carry over into the first save. setTarget must come before the write, or
  // that save would go to the installed file.
  DtNodeIconXmlReader reader(theUserIconFile.exists() ? theUserIconFile : theIconXmlFile());
  reader.setTarget(theUserIconFile);
  reader.setNodeIconFiles(myNodeIconFiles);
}
