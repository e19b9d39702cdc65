/*
 * Keeps the RTI connections, configurations and links to foreign assistants in a tree of named
 * entries, and moves them between that tree and an XML file. The constructor reads the file into
 * myEnvironment, or leaves the tree empty when it can't; getConnections then turns the entries
 * into a DtRtiConnectionAndConfiguration and adds the predefined ones. The way back takes two
 * steps: setConnections puts the saved items into the tree, and writeToFile puts the tree on disk.
 * The remove methods and clearConnections also change the tree alone, so they need a writeToFile
 * to last. Reading replaces or leaves out bad values with a warning, so that a damaged entry
 * doesn't stop the steward.
 */
#include "connectionsCache.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/wix/envValue.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <string>

#include "assistantMgr.h"
#include "userFileMode.h"

using QORRti::DtEnvValueSP;
using QORRti::DtInetAddr;
using QORRti::DtString;

// Entry kinds and attribute names as they stand in the file. Reading and writing share these
// constants, so a changed text makes entries in existing files go unfound without a warning.
DtString const DtConnectionsConnectionString = "connections";
DtString const DtConnectionsVersionString = "version";
DtString const DtConnectionsUuidString = "uuid";
DtString const DtConnectionsLightweightString = "lightweight";
DtString const DtConnectionsDorAzadString = "dorazad";
DtString const DtConnectionsConfigString = "configurations";
DtString const DtConnectionsForeignConnString = "assistantConnections";
DtString const DtConnectionsGivenNameString = "givenName";
DtString const DtConnectionsHostString = "host";
DtString const DtConnectionsTcpAddressString = "tcpAddress";
DtString const DtConnectionsTcpPortString = "tcpPort";
DtString const DtConnectionsUdpAddressString = "udpAddress";
DtString const DtConnectionsUdpPortString = "udpPort";
DtString const DtConnectionsUdpInterfaceString = "udpInterface";
DtString const DtConnectionsAdditionalForwarderConnString = "additionalForwarderConnectionToMake";
DtString const DtConnectionsForwarderPortString = "forwarderPort";
DtString const DtConnectionsChosenString = "chosen";
DtString const DtConnectionsOwnerHostString = "ownerHost";
DtString const DtConnectionsFullyCompliantString = "fullyCompliant";
DtString const DtConnectionsRidConfigNameString = "ridConfigName";
DtString const DtConnectionsRidIsPreconfiguredString = "ridIsPreconfigured";
DtString const DtConnectionsIpAddrString = "ipAddress";
// Read in two places: as the port of a foreign link, and in a connection entry as one value for
// both the TCP and the UDP port.
DtString const DtConnectionsPortString = "port";
DtString const DtConnectionsTypeString = "type";

DtString const DtConnectionCache::thePredefinedLightweightConnName = "Predefined lightweight connection";
DtString const DtConnectionCache::thePredefinedLightweightLoopbackConnName =
    "Predefined lightweight loopback connection";
// A saved predefined configuration has this text as its entry name, because addConfigurationToEnv
// files it under its name. Changing the text therefore also changes which entry is found.
DtString const DtConnectionCache::thePredefinedLightweightConfigName = "Predefined lightweight configuration";
DtString const DtConnectionCache::thePredefinedLightweightLoopbackConfigName =
    "Predefined lightweight loopback configuration";
DtString const DtConnectionCache::thePredefinedDorazadConfigName = "Predefined dorazad configuration";
DtString const DtConnectionCache::thePredefinedDorazadLoopbackConfigName = "Predefined dorazad loopback configuration";
DtRtiConnectionConfigurationInfo const DtConnectionCache::thePredefinedLightweightConfig(false);
DtRtiConnectionConfigurationInfo const DtConnectionCache::thePredefinedLightweightLoopbackConfig(false);
DtRtiConnectionConfigurationInfo const DtConnectionCache::thePredefinedDorazadConfig(true);
DtRtiConnectionConfigurationInfo const DtConnectionCache::thePredefinedDorazadLoopbackConfig(true);

namespace {

DtString text(DtInetAddr const& a) { return a.toDtString(false); }
DtString flag(bool on) { return on ? "1" : "0"; }
DtInetAddr const theAny(QORRti::DtInetUtils::DtInetAddrIPv4);
DtInetAddr const theLoopbackGroup("127.255.255.255");
DtInetAddr const theLoopback("127.0.0.1");

// Numbers, "localhost", "loopback", "inaddr_any" and "in6addr_any" are taken as they are; any other text is a
// host name and is resolved. False for a name that cannot be resolved.
bool parseAddress(DtString const& value, DtInetAddr& address) {
  try {
    // Throws for a name that doesn't resolve; the catch turns that into false, so the caller can
    // drop the link and go on.
    address = DtInetAddr(value, DtString());
  } catch (QORRti::DtException const&) {
    return false;
  }
  // Any address other than the any-address is a real result. The any-address needs a second look,
  // since it is accepted just for a text that really means it.
  if (!address.isAnyAddr()) return true;
  std::string s = value.c_str();
  // Lower case lets "INADDR_ANY" match as well; the cast to unsigned char is needed because
  // tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  unsigned char buffer[16];
  // inet_pton takes no scope suffix, so it is cut off for the IPv6 test: "::%eth0" becomes "::".
  // Without a '%' find gives npos and substr keeps the whole text.
  std::string bare = s.substr(0, s.find('%'));
  return s.empty() || s == "inaddr_any" || s == "in6addr_any" || ::inet_pton(AF_INET, s.c_str(), buffer) == 1 ||
         ::inet_pton(AF_INET6, bare.c_str(), buffer) == 1;
}

// Does no more than warn. The caller has to store the substitute itself, and the text in used must
// name the same value.
void badValue(DtString const& kind, DtString const& attribute, DtString const& value, char const* used) {
  QORRti::DtWarn << "The RTI connections cache file has an invalid " << attribute << " \"" << value << "\" in a "
                 << kind << " entry; " << used << " is used instead.\n";
}

// Null when the node is not a list; attribute and setAttribute test for that before they walk the
// children.
QORRti::DtEnvList* asList(DtEnvValueSP const& node) { return QORRti::DtEnvList::castToList(node); }

}  // namespace

DtRtiConnectionInfo const& DtConnectionCache::thePredefinedLightweightConn() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid and the defaults are asked for once.
  static DtRtiConnectionInfo const conn(theAny, DtRtiConnectionInfo::defaultUdpAddress(),
                                        DtRtiConnectionInfo::defaultLightweightPort(),
                                        DtRtiConnectionInfo::defaultUdpInterfaceAddr());
  return conn;
}

DtRtiConnectionInfo const& DtConnectionCache::thePredefinedLightweightLoopbackConn() {
  static DtRtiConnectionInfo const conn(theAny, theLoopbackGroup, DtRtiConnectionInfo::defaultLightweightPort(),
                                        theLoopback);
  return conn;
}

DtRtiConnectionInfo const& DtConnectionCache::thePredefinedDorazadConn() {
  // The host name is taken at the first call and stays in this object, even if the host is renamed
  // while the program runs.
  static DtRtiConnectionInfo const conn(
      DtHostNameAddress(DtGetLocalHostName(), DtRtiConnectionInfo::defaultTcpAddress(), false), theAny,
      DtRtiConnectionInfo::defaultDorazadPort(), DtRtiConnectionInfo::defaultUdpAddress(),
      DtRtiConnectionInfo::defaultLightweightPort(), DtRtiConnectionInfo::defaultUdpInterfaceAddr(), true,
      DtRtiConnectionInfo::defaultForwarderPort());
  return conn;
}

DtRtiConnectionInfo const& DtConnectionCache::thePredefinedDorazadLoopbackConn() {
  static DtRtiConnectionInfo const conn(DtHostNameAddress(DtGetLocalHostName(), theLoopback, true), theAny,
                                        DtRtiConnectionInfo::defaultDorazadPort(), theLoopbackGroup,
                                        DtRtiConnectionInfo::defaultDorazadPort(), theLoopback, true,
                                        DtRtiConnectionInfo::defaultForwarderPort());
  return conn;
}

DtString DtConnectionCache::thePredefinedDorazadConnName() {
  // Put together from the host name at each call. This is why setConnections saves predefined
  // connections with an empty name: the text is made anew on reading rather than taken from the
  // file.
  return DtGetLocalHostName() + "'s predefined dorazad connection";
}

DtString DtConnectionCache::thePredefinedDorazadLoopbackConnName() {
  return DtGetLocalHostName() + "'s predefined dorazad loopback connection";
}

DtConnectionCache::DtConnectionCache(QORRti::DtFilename const& path)
    : myEnvironment(DtConnectionsConnectionString),
      myWriter(std::make_unique<QORRti::DtEnvXMLWriter>(DtConnectionsConnectionString)),
      myFilename(path) {
  // Has to come first: the version and the uuid below are looked up in the tree that readFile puts
  // in place. After a failed read the tree is empty, both lookups find nothing, and a new uuid is
  // made.
  readFile();
  DtString value;
  if (attribute(myEnvironment.root(), DtConnectionsVersionString, value)) myFileVersion = value;
  if (attribute(myEnvironment.root(), DtConnectionsUuidString, value)) {
    try {
      // The round trip checks the text and brings it into the form the converter writes; a text
      // that is no uuid throws and leaves myUuid empty.
      myUuid = DtBoostUuidToUuidString(DtUuidStringtoBoostUuid(value));
    } catch (std::exception const&) {
      // Not a uuid: a new one below.
    }
  }
  // A new uuid is held in memory at first. It reaches the file once setConnections and then
  // writeToFile have run; until then another start would draw a different one.
  if (myUuid.isEmpty()) myUuid = DtBoostUuidToUuidString(DtRandomUuid());
}

DtConnectionCache::~DtConnectionCache() = default;

void DtConnectionCache::readFile() {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is judged by its target. A missing
  // file is normal on a first start, hence a notice and not a warning.
  if (::stat(myFilename.c_str(), &st) != 0) {
    QORRti::DtInfo << "RTI connections cache file does not exist.\n";
    return;
  }
  // An empty file is treated like a missing one. Handing it to the parser would report it as
  // corrupt, since a document without a root element is not valid XML.
  if (S_ISREG(st.st_mode) && st.st_size == 0) {
    QORRti::DtInfo << "RTI connections cache file is empty.\n";
    return;
  }
  // Refused before reading, the reason on a line of its own ahead of the usual warning: a file that is no plain file
  // would hold the start-up, a huge one the memory, and declared entities expand without bound.
  char const* refused = nullptr;
  // The order matters: the content is opened in the last branch, after the type and the size have
  // passed. Opening a pipe for reading, for example, would wait until someone writes to it.
  if (!S_ISREG(st.st_mode)) {
    refused = "The RTI connections cache file is no plain file.\n";
  } else if (st.st_size > theMaxFileSize) {
    refused = "The RTI connections cache file is too large to be a connections file.\n";
  } else {
    // The file never carries a document type: one that declares entities is refused before it is parsed.
    std::ifstream in(myFilename.c_str(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // XML keywords are case-sensitive, so these spellings are enough. The search runs over the raw
    // text, so a match inside a comment refuses the file too.
    if (content.find("<!DOCTYPE") != std::string::npos || content.find("<!ENTITY") != std::string::npos) {
      refused = "The RTI connections cache file declares a document type or entities.\n";
    }
  }
  bool corrupt = false;
  if (refused) {
    QORRti::DtWarn << refused;
  } else {
    bool ok = false;
    try {
      QORRti::DtEnvironment read = QORRti::DtEnvXMLReader(false).readFile(DtString(myFilename.c_str()), ok);
      // Entries are collected wherever they stand, whatever the document element is named.
      if (ok && QORRti::DtEnvObject::castToObject(read.root())) {
        QORRti::DtInfo << "RTI connections cache file: " << myFilename << " loaded.\n";
        // The tree is replaced after a complete read with an object as its root, so no partly read
        // content gets into myEnvironment.
        myEnvironment = read;
        // Set nowhere else in the reading. getFileVersion and isCacheVersionOld rely on it to tell
        // a loaded file from a missing, empty or refused one.
        myFileWasRead = true;
        return;
      }
    } catch (QORRti::DtException const&) {
      ok = false;
    }
    // Separates two failures: a parser that reported an error or threw means a corrupt file, while
    // a file that parsed but has no object as its root gets the warning without that word.
    corrupt = !ok;
  }
  QORRti::DtWarn << "Could not read RTI connections cache file: " << myFilename << "."
                 << (corrupt ? " File was corrupt." : "") << "\n";
}

// Looks at the direct children and returns the first match. On false the value keeps what it held
// before, so a caller that reuses one variable must use it after true alone.
bool DtConnectionCache::attribute(DtEnvValueSP entry, DtString const& name, DtString& value) {
  QORRti::DtEnvList* list = asList(entry);
  if (!list) return false;
  for (DtEnvValueSP child = list->first(); child; child = list->next(child)) {
    // Entries are objects and attributes are not. Skipping objects keeps a nested entry from being
    // taken for an attribute of the same name.
    if (QORRti::DtEnvObject::isObject(child)) continue;
    auto* named = QORRti::DtEnvNamedList::castToNamedList(child);
    if (named && named->name() == name) {
      value = child->value();
      return true;
    }
  }
  return false;
}

// Changes the attribute in place if there is one and adds it otherwise, so saving repeatedly
// doesn't pile up duplicates. With duplicates in the file it changes the first, which is also the
// one attribute reads.
bool DtConnectionCache::setAttribute(DtEnvValueSP entry, DtString const& name, DtString const& value) {
  QORRti::DtEnvList* list = asList(entry);
  if (!list) return false;
  for (DtEnvValueSP child = list->first(); child; child = list->next(child)) {
    if (QORRti::DtEnvObject::isObject(child)) continue;
    auto* named = QORRti::DtEnvNamedList::castToNamedList(child);
    if (named && named->name() == name) {
      child->setValue(value);
      return true;
    }
  }
  return myEnvironment.addAttribute(name, value, entry) != nullptr;
}

void DtConnectionCache::putAttribute(DtEnvValueSP entry, DtString const& name, DtString const& value,
                                     char const* warning, DtString const& tail, bool& ok) {
  // The flag is cleared on failure and not set on success, so one flag can serve a whole row of
  // calls: a single failure marks the entry while the other attributes are still written.
  if (setAttribute(entry, name, value)) return;
  QORRti::DtWarn << warning << value << tail;
  ok = false;
}

// An entry is identified by kind and name together. Reusing the existing one lets a save update it
// instead of adding a second; the callers test for null in case it can't be added.
DtEnvValueSP DtConnectionCache::findOrAddEntry(DtString const& kind, DtString const& name) {
  if (DtEnvValueSP found = myEnvironment.getObject(name, kind)) return found;
  return myEnvironment.addObject(name, kind);
}

bool DtConnectionCache::writeToFile() { return writeToFile(myFilename); }

bool DtConnectionCache::writeToFile(QORRti::DtFilename const& path) {
  if (!myWriter) return false;
  std::string target = path.c_str();
  QORRti::DtFilename dir = QORRti::DtFilename::stripFilename(path);
  // The directory is made first, because mkstemp fails in one that doesn't exist.
  if (!dir.isEmpty() && !dir.exists() && !QORRti::DtMakeDirectory(dir)) return false;
  // The writer fills a temporary file beside the cache, which the rename then puts in its place at once, so that
  // a crash while writing never leaves half a file.
  std::string temporary = target + ".XXXXXX";
  // mkstemp replaces the six X in place, so it needs a writable buffer, and afterwards temporary
  // holds the real name. It also creates the file, which keeps two writers from using the same
  // one.
  int fd = ::mkstemp(&temporary[0]);
  if (fd < 0) {
    QORRti::DtWarn << "Cannot write the RTI connections cache file " << path << ": " << std::strerror(errno)
                   << "\n";
    return false;
  }
  ::close(fd);
  // The writer opens the file by its name, so the descriptor from mkstemp is not needed and has
  // been closed.
  bool ok = myWriter->writeFile(myEnvironment, DtString(temporary.c_str()));
  // mkstemp creates the file readable and writable for its owner alone, so the mode is set before
  // the rename and the cache appears with its final mode. Each step runs if the one before
  // succeeded; otherwise the old cache file stays as it was.
  ok = ok && ::chmod(temporary.c_str(), DtUserFileMode(target)) == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    QORRti::DtWarn << "Cannot write the RTI connections cache file " << path << "\n";
  }
  return ok;
}

std::ostream& DtConnectionCache::print(std::ostream& out) const {
  myEnvironment.print(out, "   ", true);
  return out;
}

// Empties the tree but keeps myUuid, myFileVersion and myFileWasRead, so the next setConnections
// writes the same uuid into the new tree.
void DtConnectionCache::clearConnections() { myEnvironment = QORRti::DtEnvironment(DtConnectionsConnectionString); }

bool DtConnectionCache::getFileVersion(DtString& version) const {
  // Without a loaded file the caller's version is left untouched.
  if (!myFileWasRead) return false;
  version = myFileVersion;
  return true;
}

// Compares for equality, not for order, so any version text other than theVersion counts. The
// answer stays the same after saving, because setConnections doesn't change myFileVersion.
bool DtConnectionCache::isCacheVersionOld() const { return myFileWasRead && myFileVersion != theVersion; }

QORRti::DtNetU128 DtConnectionCache::rawUuid() const { return DtUuidStringtoDtUuid(myUuid); }

void DtConnectionCache::getConnections(DtRtiConnectionAndConfiguration& conns) {
  getLightweightConnectionsFromEnv(conns);
  getDorazadConnectionsFromEnv(conns);
  // Must follow both connection steps: a chosen configuration is mapped to the chosen connection,
  // which has to be in conns by then.
  getConfigurationsFromEnv(conns);
  getForeignConnectionsFromEnv(conns);
}

void DtConnectionCache::getDorazadConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns) {
  getConnectionsOfKind(conns, true);
}

void DtConnectionCache::getLightweightConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns) {
  getConnectionsOfKind(conns, false);
}

void DtConnectionCache::getConnectionsOfKind(DtRtiConnectionAndConfiguration& conns, bool useDorazad) {
  QORRti::DtEnvironment::List entries;
  myEnvironment.getObjectsByType(useDorazad ? DtConnectionsDorAzadString : DtConnectionsLightweightString, entries);
  for (DtEnvValueSP const& entry : entries) {
    // The document element may have any name, so it could itself be of the wanted type; it is the
    // container and not an entry.
    if (entry == myEnvironment.root()) continue;
    ConnPair conn;
    // Set before setConnFromEnv, which reads it back to name the kind of entry in its warnings.
    conn.first.setUseDorazad(useDorazad);
    setConnFromEnv(conn, entry);
    // A dorazad connection of this very host has its own addresses as the local interfaces; for
    // another host's connection they say nothing about the interfaces here.
    if (useDorazad && conn.first.hostName() == DtGetLocalHostName()) {
      conn.first.setLocalTcpInterfaceAddr(conn.first.tcpAddress());
      conn.first.setLocalUdpInterfaceAddr(conn.first.udpInterfaceAddr());
    }
    conns.addConnection(conn);
  }
  struct Predefined {
    DtRtiConnectionInfo const& conn;
    DtString name;
  };
  // The references point to function-local statics, which outlive this array. The order of the two
  // matters little, but both are added after the file's entries, so that a saved one is met first.
  Predefined const predefined[] = {
      {useDorazad ? thePredefinedDorazadConn() : thePredefinedLightweightConn(),
       useDorazad ? thePredefinedDorazadConnName() : thePredefinedLightweightConnName},
      {useDorazad ? thePredefinedDorazadLoopbackConn() : thePredefinedLightweightLoopbackConn(),
       useDorazad ? thePredefinedDorazadLoopbackConnName() : thePredefinedLightweightLoopbackConnName}};
  for (Predefined const& p : predefined) {
    ConnPair conn(p.conn, DtRtiAssociatedConnectionData());
    conn.second.setName(p.name);
    conn.second.setIsPredefined(true);
    conn.second.setOptionalForwarderToConnectTo(theAny);
    conn.second.setOwnerHost(DtGetLocalHostName());
    if (useDorazad) {
      conn.first.setLocalTcpInterfaceAddr(conn.first.tcpAddress());
      conn.first.setLocalUdpInterfaceAddr(conn.first.udpInterfaceAddr());
    }
    // The connection can already be there, for example from the file. Then its associated data
    // alone is updated: the name, which is saved empty for predefined connections, and the
    // predefined mark are put back.
    if (!conns.addConnection(conn) && conns.findConnection(conn)) {
      conn.second.setName(p.name);
      conn.second.setIsPredefined(true);
      conns.updateConnectionAssociatedDataOnly(conn);
    }
  }
}

void DtConnectionCache::setConnFromEnv(ConnPair& conn, DtEnvValueSP entry) {
  DtString const kind = conn.first.useDorazad() ? DtConnectionsDorAzadString : DtConnectionsLightweightString;
  DtString value;
  // An address text that cannot be resolved throws, which would end the steward's start-up: it is named and the
  // any-address used.
  auto address = [&](DtString const& name, DtInetAddr& out) {
    // The result tells whether the attribute is there, not whether it is good: a bad address gives
    // true with the any-address in out. The interface further down depends on this difference.
    if (!attribute(entry, name, value)) return false;
    try {
      out = DtInetAddr(value, DtString());
    } catch (QORRti::DtException const&) {
      badValue(kind, name, value, "the any-address");
      out = theAny;
    }
    return true;
  };
  // Ports and the like: an integer from 0 to 65535, else 0 with a warning (cut to 16 bits it would name another port).
  auto port = [&](DtString const& name, int& out) {
    if (!attribute(entry, name, value)) return false;
    bool ok = false;
    int v = value.toInt(&ok);
    // Example: 70000 is refused and becomes 0, where 16 bits would have turned it into 70000 -
    // 65536 = 4464.
    if (ok && v >= 0 && v <= 65535) {
      out = v;
      return true;
    }
    badValue(kind, name, value, "0");
    out = 0;
    return true;
  };
  DtInetAddr a;
  int p = 0;
  // An empty name counts as none. That is how a predefined connection is saved, and
  // getConnectionsOfKind names it afterwards.
  if (attribute(entry, DtConnectionsGivenNameString, value) && !value.isEmpty()) conn.second.setName(value);
  if (attribute(entry, DtConnectionsHostString, value)) conn.first.setHostName(value, true);
  if (address(DtConnectionsTcpAddressString, a)) conn.first.setTcpAddress(a);
  if (port(DtConnectionsTcpPortString, p)) conn.first.setTcpPort(p);
  if (address(DtConnectionsUdpAddressString, a)) conn.first.setUdpAddress(a);
  // The common port sets both, and a udpPort read after it wins for UDP: port 5000 with udpPort
  // 6000 gives TCP 5000 and UDP 6000. A tcpPort was read before, so the common port replaces it.
  // Changing the order changes how such entries load.
  if (port(DtConnectionsPortString, p)) {
    conn.first.setUdpPort(p);
    conn.first.setTcpPort(p);
  }
  if (port(DtConnectionsUdpPortString, p)) conn.first.setUdpPort(p);
  // Absent, the host's default interface; given but not resolvable, the any-address.
  if (address(DtConnectionsUdpInterfaceString, a)) {
    conn.first.setUdpInterfaceAddr(a);
  } else {
    conn.first.setUdpInterfaceAddr(DtDefaultInterfaceAddr());
  }
  if (address(DtConnectionsAdditionalForwarderConnString, a)) conn.second.setOptionalForwarderToConnectTo(a);
  if (port(DtConnectionsForwarderPortString, p)) conn.first.setForwarderPort(p);
  if (attribute(entry, DtConnectionsChosenString, value)) conn.second.setIsChosen(value.toBoolean());
  // An entry without an owner, or with an empty one, is taken to belong to this host.
  if (attribute(entry, DtConnectionsOwnerHostString, value) && !value.isEmpty()) {
    conn.second.setOwnerHost(value);
  } else {
    conn.second.setOwnerHost(DtGetLocalHostName());
  }
  // It came from the file, so it is marked saved; setConnections skips whatever lacks this mark.
  conn.second.setIsSaved(true);
}

void DtConnectionCache::setConfigFromEnv(ConfigPair& config, DtEnvValueSP entry) {
  DtString value;
  // A missing attribute leaves the default of the new configuration in place.
  if (attribute(entry, DtConnectionsFullyCompliantString, value)) config.first.setForceFullCompliance(value.toBoolean());
  if (attribute(entry, DtConnectionsRidConfigNameString, value)) config.first.setRidConfigurationName(value);
  if (attribute(entry, DtConnectionsRidIsPreconfiguredString, value)) {
    config.first.setRidIsPreconfigured(value.toBoolean());
  }
  if (attribute(entry, DtConnectionsChosenString, value)) config.second.isChosen = value.toBoolean();
  config.second.isSaved = true;
}

void DtConnectionCache::getConfigurationsFromEnv(DtRtiConnectionAndConfiguration& conns) {
  QORRti::DtEnvironment::List entries;
  myEnvironment.getObjectsByType(DtConnectionsConfigString, entries);
  for (DtEnvValueSP const& entry : entries) {
    if (entry == myEnvironment.root()) continue;
    ConfigPair config;
    setConfigFromEnv(config, entry);
    conns.addConfiguration(config);
    if (config.second.isChosen) {
      // The chosen configuration goes to the first chosen connection found, and the search stops
      // there. Without a chosen connection no mapping is made.
      for (auto const& [conn, data] : conns.connections()) {
        if (data.isChosen()) {
          conns.setConnectionConfigMapping(conn, config.first);
          break;
        }
      }
    }
  }
  std::pair<DtRtiConnectionConfigurationInfo const*, DtString const*> const predefined[] = {
      {&thePredefinedLightweightConfig, &thePredefinedLightweightConfigName},
      {&thePredefinedLightweightLoopbackConfig, &thePredefinedLightweightLoopbackConfigName},
      {&thePredefinedDorazadConfig, &thePredefinedDorazadConfigName},
      {&thePredefinedDorazadLoopbackConfig, &thePredefinedDorazadLoopbackConfigName}};
  for (auto const& [config, name] : predefined) {
    DtRtiAssociatedConfigurationData data;
    data.name = *name;
    data.isPredefined = true;
    conns.addConfiguration(ConfigPair(*config, data));
  }
}

void DtConnectionCache::getForeignConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns) {
  QORRti::DtEnvironment::List entries;
  myEnvironment.getObjectsByType(DtConnectionsForeignConnString, entries);
  for (DtEnvValueSP const& entry : entries) {
    if (entry == myEnvironment.root()) continue;
    auto* named = QORRti::DtEnvNamedList::castToNamedList(entry);
    DtString name = named ? named->name() : DtString();
    DtString ip, port, type;
    // An entry with a missing or empty part is skipped without a message; the warning below is for
    // parts that are present but unusable.
    if (name.isEmpty() || !attribute(entry, DtConnectionsIpAddrString, ip) || ip.isEmpty() ||
        !attribute(entry, DtConnectionsPortString, port) || port.isEmpty() ||
        !attribute(entry, DtConnectionsTypeString, type) || type.isEmpty()) {
      continue;
    }
    DtAssistantConnectionStruct link;
    bool portOk = false, typeOk = false;
    // The flags must be tested along with the numbers, since a text that is no number may still
    // leave some value behind.
    int portValue = port.toInt(&portOk);
    int typeValue = type.toInt(&typeOk);
    // Left out with a warning: a link to an address that cannot be resolved would lead to this host itself, a port
    // cut to 16 bits to another one, and a type outside the two leaves the link with no transport.
    if (!parseAddress(ip, link.publicAddress) || !portOk || portValue < 0 || portValue > 65535 || !typeOk ||
        (typeValue != DtAssistantUdpConnection && typeValue != DtAssistantTcpConnection)) {
      QORRti::DtWarn << "The RTI connections cache file has an invalid link to a foreign assistant (" << ip << ", "
                     << port << ", " << type << "); it is left out.\n";
      continue;
    }
    try {  // a name that is no uuid throws, which would end the steward's start-up
      link.connectionId = DtUuidStringtoDtUuid(name);
    } catch (std::exception const&) {
      QORRti::DtWarn << "The RTI connections cache file has a link to a foreign assistant whose id \"" << name
                     << "\" is no uuid; it is left out.\n";
      continue;
    }
    link.port = static_cast<unsigned int>(portValue);
    // The cast can't give a value outside the two transports, as the test above let just those
    // through.
    link.connectionType = static_cast<DtAssistantConnectionType>(typeValue);
    conns.addForeignAssistant(link);
  }
}

// Fills the tree and doesn't touch the disk. Entries whose connection is no longer in conns are
// not removed here; that takes the remove methods or clearConnections beforehand. On false the
// tree may hold part of the new data, so the result decides whether to write it.
bool DtConnectionCache::setConnections(DtRtiConnectionAndConfiguration const& conns) {
  DtEnvValueSP root = myEnvironment.root();
  if (!setAttribute(root, DtConnectionsVersionString, theVersion)) return false;
  if (!setAttribute(root, DtConnectionsUuidString, myUuid)) return false;
  for (auto const& [conn, data] : conns.connections()) {
    if (!data.isSaved()) continue;
    // A copy, because the name is changed for the file while the caller's data must stay as it is.
    ConnPair entry(conn, data);
    if (data.isPredefined()) entry.second.setName(DtString());
    if (!addConnectionToEnv(entry)) {
      QORRti::DtWarn << "Error writing connection to file: \n";
      if (data.isPredefined()) QORRti::DtWarn << "   Predefined Connection\n";
      QORRti::DtWarn << "   " << data.name(false) << "\n   " << conn.description() << "\n";
      return false;
    }
  }
  for (auto const& [config, data] : conns.configs()) {
    if (!data.isSaved) continue;
    if (!addConfigurationToEnv(ConfigPair(config, data))) {
      QORRti::DtWarn << "Error writing configuration to file: \n   " << data.name << "\n   " << config.description()
                     << "\n";
      return false;
    }
  }
  // The result is not looked at: a link that can't be stored has given its warning, or was left
  // out for its any-address, and the rest is still saved.
  for (DtAssistantConnectionStruct const& link : conns.foreignAssistants()) addForeignConnectionToEnv(link);
  return true;
}

DtEnvValueSP DtConnectionCache::addConnectionToEnv(ConnPair const& pair) {
  DtRtiConnectionInfo const& conn = pair.first;
  DtRtiAssociatedConnectionData const& data = pair.second;
  // The entry name comes from the connection's own values, and the name the user gave is an
  // attribute. A renamed connection therefore updates its old entry, and removeConnectionFromEnv
  // finds it by the same key.
  DtString const name = conn.defaultName();
  DtEnvValueSP entry = findOrAddEntry(conn.useDorazad() ? DtConnectionsDorAzadString : DtConnectionsLightweightString,
                                      name);
  if (!entry) {
    QORRti::DtWarn << "Could not add connection " << name << " to cache\n";
    return nullptr;
  }
  bool ok = true;
  auto put = [&](DtString const& attribute, DtString const& value, char const* warning) {
    putAttribute(entry, attribute, value, warning, " in cache\n", ok);
  };
  bool const dorazad = conn.useDorazad();
  put(DtConnectionsGivenNameString, data.name(false), "Could not set connection name ");
  // A lightweight connection has no dorazad to reach, so its entry carries neither host nor TCP
  // values.
  if (dorazad) {
    put(DtConnectionsHostString, conn.hostName(), "Could not set hostname ");
    put(DtConnectionsTcpAddressString, text(conn.tcpAddress()), "Could not set TCP IP address ");
    put(DtConnectionsTcpPortString, DtString(conn.tcpPort()), "Could not set TCP port ");
  }
  put(DtConnectionsUdpAddressString, text(conn.udpAddress()), "Could not set best effort address ");
  put(DtConnectionsUdpPortString, DtString(conn.udpPort()), "Could not set best effort port ");
  put(DtConnectionsUdpInterfaceString, text(conn.udpInterfaceAddr()), "Could not set network interface ");
  if (dorazad) {
    put(DtConnectionsAdditionalForwarderConnString, text(data.optionalForwarderToConnectTo()),
        "Could not optional forwarder connection ");
    put(DtConnectionsForwarderPortString, DtString(conn.forwarderPort()), "Could not set forwarder port ");
  }
  put(DtConnectionsChosenString, flag(data.isChosen()), "Could not set chosen setting ");
  put(DtConnectionsOwnerHostString, data.ownerHost(), "Could not set owner ");
  // Null reports that at least one attribute failed, but the entry stays in the tree with those
  // that were set.
  return ok ? entry : nullptr;
}

DtEnvValueSP DtConnectionCache::addConfigurationToEnv(ConfigPair const& pair) {
  // removeConfigurationFromEnv builds the key by the same rule, so the two must change together.
  // Unlike with connections, the given name is part of the key: to remove an entry the pair needs
  // the name it was stored under.
  DtString const name = pair.second.name.isEmpty() ? pair.first.defaultName() : pair.second.name;
  DtEnvValueSP entry = findOrAddEntry(DtConnectionsConfigString, name);
  if (!entry) {
    QORRti::DtWarn << "Could not add configuration " << name << " to cache\n";
    return nullptr;
  }
  bool ok = true;
  auto put = [&](DtString const& attribute, DtString const& value, char const* warning) {
    putAttribute(entry, attribute, value, warning, " in cache\n", ok);
  };
  put(DtConnectionsFullyCompliantString, flag(pair.first.forceFullCompliance()),
      "Could not set Full Compliance setting ");
  put(DtConnectionsRidConfigNameString, pair.first.ridConfigurationName(), "Could not set RID Config Name setting ");
  put(DtConnectionsRidIsPreconfiguredString, flag(pair.first.ridIsPreconfigured()),
      "Could not set RID Is Preconfigured setting ");
  put(DtConnectionsChosenString, flag(pair.second.isChosen), "Could not set Chosen setting ");
  return ok ? entry : nullptr;
}

DtEnvValueSP DtConnectionCache::addForeignConnectionToEnv(DtAssistantConnectionStruct const& link) {
  // A link without a real address leads nowhere, so it is left out. The null is no failure here
  // and comes without a warning.
  if (link.publicAddress.isAnyAddr()) return nullptr;
  DtString const id = DtUuidToUuidString(QORRti::DtNetU128(link.connectionId));
  DtEnvValueSP entry = findOrAddEntry(DtConnectionsForeignConnString, id);
  if (!entry) {
    QORRti::DtWarn << "Could not add foreign connection " << id << " to cache\n";
    return nullptr;
  }
  bool ok = true;
  DtString const tail = DtString(" for foreign connection uuid ") + id + " in cache\n";
  auto put = [&](DtString const& attribute, DtString const& value, char const* warning) {
    putAttribute(entry, attribute, value, warning, tail, ok);
  };
  put(DtConnectionsIpAddrString, text(link.publicAddress), "Could not set host IP setting ");
  put(DtConnectionsPortString, DtString(link.port), "Could not set port setting ");
  // Stored as a number, which getForeignConnectionsFromEnv checks against the two transports;
  // changed enum values would alter the meaning of existing files.
  put(DtConnectionsTypeString, DtString(static_cast<int>(link.connectionType)),
      "Could not set connection type setting ");
  return ok ? entry : nullptr;
}

void DtConnectionCache::removeConnectionFromEnv(ConnPair const& conn) {
  DtString const kind = conn.first.useDorazad() ? DtConnectionsDorAzadString : DtConnectionsLightweightString;
  // An entry that isn't there is no error, so a connection that was not saved can be passed as
  // well.
  if (DtEnvValueSP entry = myEnvironment.getObject(conn.first.defaultName(), kind)) myEnvironment.remove(entry);
}

void DtConnectionCache::removeConfigurationFromEnv(ConfigPair const& config) {
  DtString const name = config.second.name.isEmpty() ? config.first.defaultName() : config.second.name;
  if (DtEnvValueSP entry = myEnvironment.getObject(name, DtConnectionsConfigString)) myEnvironment.remove(entry);
}

// Link entries are named by their connection id; a host's link is the one whose address is the host's.
void DtConnectionCache::removeForeignConnectionsFromEnv(DtHostNameAddress const& host) {
  QORRti::DtEnvironment::List entries;
  myEnvironment.getObjectsByType(DtConnectionsForeignConnString, entries);
  DtString const address = text(host.ip());
  // The loop walks the list collected above and not the tree, so removing an entry doesn't disturb
  // it. It goes on after a match, since a host can have more than one link.
  for (DtEnvValueSP const& entry : entries) {
    DtString ip;
    auto* named = QORRti::DtEnvNamedList::castToNamedList(entry);
    if ((named && !host.hostName().isEmpty() && named->name() == host.hostName()) ||
        (attribute(entry, DtConnectionsIpAddrString, ip) && ip == address)) {
      myEnvironment.remove(entry);
    }
  }
}
