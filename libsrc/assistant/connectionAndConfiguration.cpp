/*
 * Keeps the known connections and configurations, the mapping from a connection to its
 * configuration, and a set of foreign assistants. Connections are looked up by exact key first and
 * by equivalence second, and mappings go through the key of the stored connection. The name index
 * and the marks for the chosen connection and configuration hold iterators into the maps. Code
 * that erases or re-keys an entry must therefore release or redirect those iterators first. A
 * chosen entry also carries a flag in its own data, which the methods change together with the
 * mark.
 */
#include <QOR/assistant/connectionAndConfiguration.h>

#include <algorithm>

namespace {

bool isNil(QORRti::DtU128 const& value) { return value == DtAssistantUuidNIL; }

// The stored entry for a connection: the one with the same key, else the first (in map order) that describes an
// equivalent connection, such as the same host known by address on one side and by name on the other. Host
// equality is not transitive, so the map's order (a strict weak ordering, see DtRtiConnectionInfo::operator<) tells
// only the same keys apart; a lookup by the order alone missed the stored entry of an equivalent description and
// stored a second entry for the one connection.
template <class Map>
auto findStored(Map& map, DtRtiConnectionInfo const& connection) {
  auto it = map.find(connection);
  if (it != map.end()) return it;
  // A linear scan by equality, reached only when the ordered lookup finds nothing.
  return std::find_if(map.begin(), map.end(), [&](auto const& entry) { return entry.first == connection; });
}

}  // namespace

DtRtiConnectionAndConfiguration::DtRtiConnectionAndConfiguration(DtRtiConnectionAndConfiguration const& other) {
  copyFrom(other);
}

DtRtiConnectionAndConfiguration& DtRtiConnectionAndConfiguration::operator=(
    DtRtiConnectionAndConfiguration const& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

// The iterators in the other object's index and marks point into its own maps and cannot be taken
// over. They are rebuilt from the names and chosen flags of the copied entries; if several entries
// are flagged, the last in map order gets the mark.
void DtRtiConnectionAndConfiguration::copyFrom(DtRtiConnectionAndConfiguration const& other) {
  myMapping = other.myMapping;
  myConnections = other.myConnections;
  myConfigs = other.myConfigs;
  myNameIndex.clear();
  myHasChosenConnection = false;
  myHasChosenConfiguration = false;
  for (auto it = myConnections.begin(); it != myConnections.end(); ++it) {
    if (it->second.isNamed()) myNameIndex.emplace(nameKey(it->second), it);
    if (it->second.isChosen()) myChosenConnection = it, myHasChosenConnection = true;
  }
  for (auto it = myConfigs.begin(); it != myConfigs.end(); ++it)
    if (it->second.isChosen) myChosenConfiguration = it, myHasChosenConfiguration = true;
}

bool DtRtiConnectionAndConfiguration::operator<(DtRtiConnectionAndConfiguration const& other) const {
  if (myMapping.size() < other.myMapping.size() || myConnections.size() < other.myConnections.size() ||
      myConfigs.size() < other.myConfigs.size())
    return true;
  if (myMapping.size() > other.myMapping.size() || myConnections.size() > other.myConnections.size() ||
      myConfigs.size() > other.myConfigs.size())
    return false;
  // Once the sizes agree only the mappings decide, pair by pair, the connection before the
  // configuration.
  for (auto a = myMapping.begin(), b = other.myMapping.begin(); a != myMapping.end(); ++a, ++b) {
    if (a->first < b->first) return true;
    if (b->first < a->first) return false;
    if (a->second < b->second) return true;
    if (b->second < a->second) return false;
  }
  return false;
}

// Comparing the sizes first lets the loops walk both maps in step. For connections and
// configurations only the keys are compared, so a difference in name, saved state or chosen flag
// does not make two objects unequal.
bool DtRtiConnectionAndConfiguration::operator==(DtRtiConnectionAndConfiguration const& other) const {
  if (myMapping.size() != other.myMapping.size() || myConnections.size() != other.myConnections.size() ||
      myConfigs.size() != other.myConfigs.size())
    return false;
  for (auto a = myMapping.begin(), b = other.myMapping.begin(); a != myMapping.end(); ++a, ++b)
    if (a->first != b->first || a->second != b->second) return false;
  for (auto a = myConnections.begin(), b = other.myConnections.begin(); a != myConnections.end(); ++a, ++b)
    if (a->first != b->first) return false;
  for (auto a = myConfigs.begin(), b = other.myConfigs.begin(); a != myConfigs.end(); ++a, ++b)
    if (a->first != b->first) return false;
  return true;
}

bool DtRtiConnectionAndConfiguration::operator!=(DtRtiConnectionAndConfiguration const& other) const {
  return !(*this == other);
}

// Returns a reference either into the map or to the argument itself, so the result must not
// outlive the argument or the stored entry.
DtRtiConnectionInfo const& DtRtiConnectionAndConfiguration::storedKey(DtRtiConnectionInfo const& connection) const {
  auto stored = findStored(myConnections, connection);
  return stored == myConnections.end() ? connection : stored->first;
}

// A mapping belongs to the stored connection whose key it carries. Equivalence of hosts is not transitive, so a
// description equivalent to two stored connections must not reach the mapping of the other one: a mapping is
// found by the stored key, and by equivalence only where it names no stored connection exactly.
DtRtiConnectionAndConfiguration::ConnToConfigMap::const_iterator DtRtiConnectionAndConfiguration::mappingOf(
    DtRtiConnectionInfo const& connection) const {
  // Take a description equivalent to stored connections A and B, with A first in map order and
  // only B mapped. The key becomes A, for which there is no mapping, and the one of B is not
  // returned in its place.
  DtRtiConnectionInfo const& key = storedKey(connection);
  auto it = myMapping.find(key);
  if (it != myMapping.end()) return it;
  return std::find_if(myMapping.begin(), myMapping.end(), [&](auto const& entry) {
    return entry.first == key && myConnections.find(entry.first) == myConnections.end();
  });
}

int DtRtiConnectionAndConfiguration::size() const { return static_cast<int>(myConnections.size()); }

// Compares iterators, not names, so it also works when the entry's name has changed in the
// meantime. It must run while the entry is still in the map, as an erased iterator cannot be
// compared.
void DtRtiConnectionAndConfiguration::unindex(ConnectionMap::iterator entry) {
  for (auto it = myNameIndex.begin(); it != myNameIndex.end();)
    it = it->second == entry ? myNameIndex.erase(it) : std::next(it);
}

// The entry itself goes last: the mark and the index are compared with its iterator, and the
// mapping is looked up by its key.
void DtRtiConnectionAndConfiguration::eraseConnection(ConnectionMap::iterator entry) {
  if (myHasChosenConnection && myChosenConnection == entry) myHasChosenConnection = false;
  unindex(entry);
  auto mapped = mappingOf(entry->first);
  if (mapped != myMapping.end()) myMapping.erase(mapped);
  myConnections.erase(entry);
}

bool DtRtiConnectionAndConfiguration::addConnection(DtRtiConnectionPair const& pair) {
  // An equivalent description counts as present already, not just an identical key; the stored
  // entry is then left as it is.
  if (findStored(myConnections, pair.first) != myConnections.end()) return false;
  auto [it, inserted] = myConnections.insert(pair);
  if (!inserted) return false;
  if (it->second.isChosen()) {
    // At most one connection holds the mark, so the previous one loses its flag before the mark
    // moves here.
    removeChosenConnection();
    it->second.setIsChosen(true);
    myChosenConnection = it;
    myHasChosenConnection = true;
  }
  if (it->second.isNamed()) myNameIndex.emplace(nameKey(it->second), it);
  return true;
}

// The connection's mapping goes with it, through eraseConnection(), but the configuration it was
// mapped to stays.
bool DtRtiConnectionAndConfiguration::removeConnection(DtRtiConnectionInfo const& connection) {
  auto it = findStored(myConnections, connection);
  if (it == myConnections.end()) return false;
  if (myHasChosenConnection && myChosenConnection == it) removeChosenConnection();
  eraseConnection(it);
  return true;
}

// Moves the mark only when the chosen state really changes. It does not set the flag in the newly
// chosen entry; that arrives with the data the caller copies into the entry.
void DtRtiConnectionAndConfiguration::chooseOnUpdate(ConnectionMap::iterator entry, bool newChosen) {
  bool isTheChosen = myHasChosenConnection && myChosenConnection == entry;
  if (isTheChosen && !newChosen) {
    removeChosenConnection();
  } else if (newChosen && !isTheChosen) {
    removeChosenConnection();
    myChosenConnection = entry;
    myHasChosenConnection = true;
  }
}

// A map key cannot be altered in place, so the mapping and the entry are both stored again under
// the new key. The mapping comes first because finding it needs the entry still stored. entry is
// passed by reference since the old iterator is invalid afterwards.
void DtRtiConnectionAndConfiguration::rekey(ConnectionMap::iterator& entry, DtRtiConnectionPair& pair) {
  auto mapped = mappingOf(entry->first);
  if (mapped != myMapping.end()) {
    // A copy, because erasing the mapping destroys the original.
    DtRtiConnectionConfigurationInfo configuration(mapped->second);
    myMapping.erase(mapped);
    myMapping.emplace(pair.first, configuration);
  }
  entry = replaceConnection(entry, pair);
}

// Copies the associated data onto the stored entry and changes its key only where the new
// description adds or alters something. pair.first may come back replaced by the stored key.
bool DtRtiConnectionAndConfiguration::updateConnection(DtRtiConnectionPair& pair) {
  auto it = findStored(myConnections, pair.first);
  if (it == myConnections.end()) return false;
  bool renamed = it->second.name(false) != pair.second.name(false);
  // Must happen before the data is overwritten, since isNamed() is asked about the old name here.
  // The new name is indexed only at the end, when it points to the final entry after any
  // re-keying.
  if (renamed && it->second.isNamed()) unindex(it);
  it->second = pair.second;
  chooseOnUpdate(it, pair.second.isChosen());

  DtRtiConnectionInfo const& stored = it->first;
  // The host name counts only for connections that use dorazad; for others the TCP address alone
  // decides.
  bool hostChanged = pair.first.useDorazad()
                         ? (stored.hostName() != pair.first.hostName() || !(stored.tcpAddress() == pair.first.tcpAddress()))
                         : !(stored.tcpAddress() == pair.first.tcpAddress());
  if (hostChanged) {
    // A description without a host name or with the any-address knows less than the stored key
    // might, so the stored key is taken over. The test below then fails and nothing is re-keyed.
    if (pair.first.hostName().length() == 0 || pair.first.tcpAddress().isAnyAddr()) pair.first = it->first;
    DtRtiConnectionInfo const& key = it->first;
    // Re-keys only to fill a gap: the stored key had no host name and the new one has, or it had
    // the any-address and the new one is specific. A host name that merely differs from the stored
    // one does not change the key here.
    if ((key.hostName().length() == 0 && pair.first.hostName().length() != 0) ||
        (key.tcpAddress().isAnyAddr() && !pair.first.tcpAddress().isAnyAddr()))
      rekey(it, pair);
  }
  // it is refreshed by each rekey(), so this test and the next one read the current key and do not
  // replace the entry again for a difference already settled.
  if (!(it->first.publicAddress() == pair.first.publicAddress())) rekey(it, pair);
  if (!(it->first.localTcpInterfaceAddr() == pair.first.localTcpInterfaceAddr()) ||
      !(it->first.localUdpInterfaceAddr() == pair.first.localUdpInterfaceAddr()))
    rekey(it, pair);
  if (renamed && it->second.isNamed()) myNameIndex.emplace(nameKey(it->second), it);
  return true;
}

// Leaves the key alone, whatever the description says, and returns the stored one in pair.first.
bool DtRtiConnectionAndConfiguration::updateConnectionAssociatedDataOnly(DtRtiConnectionPair& pair) {
  auto it = findStored(myConnections, pair.first);
  if (it == myConnections.end()) return false;
  // Runs before the data is copied: if the mark is taken away the old flag is cleared, and the
  // copy below then brings in the new one.
  chooseOnUpdate(it, pair.second.isChosen());
  bool renamed = it->second.name(false) != pair.second.name(false);
  if (renamed && it->second.isNamed()) unindex(it);
  it->second = pair.second;
  pair.first = it->first;
  if (renamed && it->second.isNamed()) myNameIndex.emplace(nameKey(it->second), it);
  return true;
}

DtRtiConnectionAndConfiguration::ConnectionMap::iterator DtRtiConnectionAndConfiguration::replaceConnection(
    ConnectionMap::iterator position, DtRtiConnectionPair& pair) {
  bool wasChosen = myHasChosenConnection && myChosenConnection == position;
  // The mark is dropped before the erase, which would otherwise leave it on an iterator that is no
  // longer valid.
  if (wasChosen) myHasChosenConnection = false;
  // The name keys are saved because unindex() removes them, and they are attached to the new entry
  // further down.
  std::vector<NameKey> keys;
  for (auto const& entry : myNameIndex)
    if (entry.second == position) keys.push_back(entry.first);
  unindex(position);
  myConnections.erase(position);
  // Where an equivalent connection was stored already, the index and the chosen mark go to that one.
  auto it = findStored(myConnections, pair.first);
  // Only a connection without a stored equivalent is inserted with the pair's data; an equivalent
  // already there keeps its own.
  if (it == myConnections.end()) it = myConnections.insert(pair).first;
  for (NameKey const& key : keys) myNameIndex.emplace(key, it);
  if (wasChosen) {
    myChosenConnection = it;
    myHasChosenConnection = true;
    it->second.setIsChosen(true);
  }
  return it;
}

// Clears the flag in the entry as well as the mark; without a mark it does nothing.
void DtRtiConnectionAndConfiguration::removeChosenConnection() {
  if (!myHasChosenConnection) return;
  myChosenConnection->second.setIsChosen(false);
  myHasChosenConnection = false;
}

void DtRtiConnectionAndConfiguration::removeChosenConfiguration() {
  if (!myHasChosenConfiguration) return;
  myChosenConfiguration->second.isChosen = false;
  myHasChosenConfiguration = false;
}

// Fills in the whole pair on success, so pair.first becomes the stored key, which can differ from
// the equivalent description asked for. On failure the pair is unchanged.
bool DtRtiConnectionAndConfiguration::findConnection(DtRtiConnectionPair& pair) const {
  auto it = findStored(myConnections, pair.first);
  if (it == myConnections.end()) return false;
  pair = *it;
  return true;
}

// Searches by the name and owner in pair.second; pair.first plays no part in the search and is
// overwritten when an entry is found.
bool DtRtiConnectionAndConfiguration::findConnectionWithMatchingNameAndOwner(DtRtiConnectionPair& pair) const {
  auto it = myNameIndex.find(nameKey(pair.second));
  if (it == myNameIndex.end()) return false;
  pair = *it->second;
  return true;
}

bool DtRtiConnectionAndConfiguration::nameAndOwnerExists(QORRti::DtString const& name,
                                                         QORRti::DtString const& owner) const {
  return myNameIndex.count({name, owner}) != 0;
}

int DtRtiConnectionAndConfiguration::numberOfEntriesWithName(QORRti::DtString const& name) const {
  int count = 0;
  // The index key is a name with an owner, so one name held by two owners counts as 2.
  for (auto const& entry : myNameIndex) count += entry.first.first == name;
  return count;
}

// Matches on TCP address and port alone, among connections that use dorazad and have a component
// id of 0 or more. The first in map order is returned.
bool DtRtiConnectionAndConfiguration::getDorAzadConnectionData(DtRtiConnectionInfo const& connection,
                                                               DtRtiConnectionPair& pair) const {
  for (auto const& entry : myConnections) {
    if (entry.first.useDorazad() && entry.second.dorazadCompId() >= 0 &&
        entry.first.tcpAddress() == connection.tcpAddress() && entry.first.tcpPort() == connection.tcpPort()) {
      pair = entry;
      return true;
    }
  }
  return false;
}

// Connections that are not active cannot conflict. The first conflict in map order ends the
// search, and reason is written only then.
bool DtRtiConnectionAndConfiguration::willConflict(DtRtiConnectionInfo const& connection,
                                                   QORRti::DtString& reason) const {
  for (auto const& entry : myConnections) {
    if (!entry.second.isStateActive()) continue;
    QORRti::DtString why;
    if (connection.conflictsWith(entry.first, why)) {
      DtRtiConnectionPair stored(entry.first, entry.second);
      reason = QORRti::DtString("Conflicts with the connection \"") + DtAssistantConnNameForDisplay(stored, false, false) +
               "\" because " + why;
      return true;
    }
  }
  return false;
}

void DtRtiConnectionAndConfiguration::clearAllInfo() {
  // Cleared before the connections, since its entries are iterators into them.
  myNameIndex.clear();
  myConnections.clear();
  myMapping.clear();
  myConfigs.clear();
  myHasChosenConnection = false;
  myHasChosenConfiguration = false;
}

// Removes the connections that are not active together with their mappings. Active ones stay but
// are no longer saved or chosen.
void DtRtiConnectionAndConfiguration::clearAllSaved() {
  for (auto it = myConnections.begin(); it != myConnections.end();) {
    // Taken before the entry may be erased, after which it could no longer be advanced.
    auto next = std::next(it);
    if (it->second.isStateActive()) {
      it->second.setIsSaved(false);
      it->second.setIsChosen(false);
    } else {
      eraseConnection(it);
    }
    it = next;
  }
  myHasChosenConnection = false;
  myHasChosenConfiguration = false;
}

bool DtRtiConnectionAndConfiguration::getChosenConnection(DtRtiConnectionPair& pair) const {
  if (!myHasChosenConnection) return false;
  pair = *myChosenConnection;
  return true;
}

// A configuration already stored is left as it is, chosen flag included, and the result is false.
bool DtRtiConnectionAndConfiguration::addConfiguration(DtRtiConfigurationPair const& pair) {
  auto [it, inserted] = myConfigs.insert(pair);
  if (inserted && it->second.isChosen) {
    // The previously chosen configuration loses its flag before the mark moves to the new one.
    removeChosenConfiguration();
    it->second.isChosen = true;
    myChosenConfiguration = it;
    myHasChosenConfiguration = true;
  }
  return inserted;
}

bool DtRtiConnectionAndConfiguration::updateConfiguration(DtRtiConfigurationPair const& pair) {
  auto it = myConfigs.find(pair.first);
  if (it == myConfigs.end()) return false;
  bool isTheChosen = myHasChosenConfiguration && myChosenConfiguration == it;
  if (isTheChosen && !pair.second.isChosen) {
    removeChosenConfiguration();
  } else if (pair.second.isChosen && !isTheChosen) {
    removeChosenConfiguration();
    myChosenConfiguration = it;
    myHasChosenConfiguration = true;
  }
  // Copied after the mark is settled, so the flag stored in the end is the one from the new data.
  it->second = pair.second;
  return true;
}

bool DtRtiConnectionAndConfiguration::removeConfiguration(DtRtiConnectionConfigurationInfo const& configuration) {
  auto it = myConfigs.find(configuration);
  if (it == myConfigs.end()) return false;
  if (myHasChosenConfiguration && myChosenConfiguration == it) {
    it->second.isChosen = false;
    myHasChosenConfiguration = false;
  }
  for (auto m = myMapping.begin(); m != myMapping.end();) m = m->second == configuration ? myMapping.erase(m) : std::next(m);
  return true;
}

// Fills in only pair.second; the key stays as the caller gave it.
bool DtRtiConnectionAndConfiguration::findConfiguration(DtRtiConfigurationPair& pair) const {
  auto it = myConfigs.find(pair.first);
  if (it == myConfigs.end()) return false;
  pair.second = it->second;
  return true;
}

bool DtRtiConnectionAndConfiguration::getChosenConfiguration(DtRtiConfigurationPair& pair) const {
  if (!myHasChosenConfiguration) return false;
  pair = *myChosenConfiguration;
  return true;
}

void DtRtiConnectionAndConfiguration::setConnectionConfigMapping(DtRtiConnectionInfo const& connection,
                                                                 DtRtiConnectionConfigurationInfo const& configuration) {
  auto mapped = mappingOf(connection);
  if (mapped != myMapping.end()) {
    // An unchanged mapping ends here, so the choice of configuration is not touched either.
    if (mapped->second == configuration) return;
    myMapping.erase(mapped);
  }
  // Stored under the key of the stored connection, which is the key mappingOf() tries first. The
  // old mapping had to be erased before this, as it may carry a different but equivalent key.
  myMapping.emplace(storedKey(connection), configuration);
  // The chosen configuration follows the chosen connection. If the new configuration is not among
  // the stored ones, the old choice is dropped and none takes its place.
  if (myHasChosenConnection && myChosenConnection->first == connection) {
    if (myHasChosenConfiguration && myChosenConfiguration->first != configuration) removeChosenConfiguration();
    auto stored = myConfigs.find(configuration);
    if (stored != myConfigs.end()) {
      myChosenConfiguration = stored;
      myHasChosenConfiguration = true;
      stored->second.isChosen = true;
    }
  }
}

void DtRtiConnectionAndConfiguration::removeConnectionConfigMapping(DtRtiConnectionInfo const& connection) {
  auto mapped = mappingOf(connection);
  if (mapped == myMapping.end()) return;
  // The chosen configuration is dropped too when the chosen connection loses its mapping, and this
  // applies even if the configuration was picked separately.
  if (myHasChosenConnection && myHasChosenConfiguration && myChosenConnection->first == connection)
    removeChosenConfiguration();
  myMapping.erase(mapped);
}

bool DtRtiConnectionAndConfiguration::findConfigMapping(DtRtiConnectionInfo const& connection,
                                                        DtRtiConfigurationPair& pair) const {
  auto mapped = mappingOf(connection);
  if (mapped == myMapping.end()) return false;
  pair.first = mapped->second;
  // Fails as well when the mapping names a configuration that is not stored; pair.first has been
  // set by then.
  return findConfiguration(pair);
}

// Fills in the local interface of dorazad connections to this host that have none yet. One with a
// specific TCP interface keeps it. The result tells whether at least one entry changed.
bool DtRtiConnectionAndConfiguration::updateLocalInterface(QORRti::DtString const& hostName,
                                                           QORRti::DtInetAddr const& address,
                                                           DtRtiConnectionAndConfiguration*) {
  bool changed = false;
  for (auto& entry : myConnections) {
    DtRtiConnectionInfo const& connection = entry.first;
    if (!connection.useDorazad() || !connection.localTcpInterfaceAddr().isAnyAddr() ||
        connection.hostName() != hostName)
      continue;
    // The local interfaces take no part in the map's ordering, so the key may change in place.
    auto& key = const_cast<DtRtiConnectionInfo&>(connection);
    // Only the TCP interface is tested above, but both are set to the same address.
    key.setLocalTcpInterfaceAddr(address);
    key.setLocalUdpInterfaceAddr(address);
    changed = true;
  }
  return changed;
}

// A true result means that the link has a connection id, not that it was new to the set.
bool DtRtiConnectionAndConfiguration::addForeignAssistant(DtAssistantConnectionStruct const& link) {
  if (isNil(link.connectionId)) return false;
  myForeign.insert(link);
  return true;
}

// Returns true only when the link matched no known entry. A false result with a connection id
// present means an entry was replaced, and replaced then holds the old one; without an id nothing
// is touched.
bool DtRtiConnectionAndConfiguration::addRemoteForeignAssistant(DtAssistantConnectionStruct const& link,
                                                                DtAssistantConnectionStruct& replaced) {
  if (isNil(link.connectionId)) return false;
  auto sameEnd = [&](DtAssistantConnectionStruct const& known) {
    return known.publicAddress == link.publicAddress && known.port == link.port &&
           known.connectionType == link.connectionType;
  };
  auto found = myForeign.end();
  // An entry with the same UUID at the same address, port and connection type is preferred.
  for (auto it = myForeign.begin(); it != myForeign.end() && found == myForeign.end(); ++it)
    if (!isNil(it->uuid) && it->uuid == link.uuid && sameEnd(*it)) found = it;
  // Otherwise an entry at the same end that has no UUID yet is taken over. An entry there with a
  // different UUID is left alone, and the link is added beside it as new.
  for (auto it = myForeign.begin(); it != myForeign.end() && found == myForeign.end(); ++it)
    if (isNil(it->uuid) && sameEnd(*it)) found = it;
  bool fresh = found == myForeign.end();
  if (!fresh) {
    // Copied out before the erase destroys it.
    replaced = *found;
    myForeign.erase(found);
  }
  myForeign.insert(link);
  return fresh;
}

void DtRtiConnectionAndConfiguration::removeForeignAssistant(DtAssistantConnectionStruct const& link) {
  myForeign.erase(link);
}
