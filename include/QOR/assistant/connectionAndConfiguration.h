#pragma once

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzString.h>

#include <map>
#include <vector>
#include <set>
#include <utility>

using DtRtiConnectionPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
using DtRtiConfigurationPair = std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;

// The assistant's store of RTI connections: each connection with its bookkeeping, the RID configurations, which
// configuration goes with which connection, the chosen connection and configuration, an index of named connections
// by (name, owner host), and the links to foreign assistants. It hands out copies, never references into its maps.
// One thread only.
class DtRtiConnectionAndConfiguration {
 public:
  using ConnToConfigMap = std::map<DtRtiConnectionInfo, DtRtiConnectionConfigurationInfo>;
  using ConnectionMap = std::map<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
  using ConfigMap = std::map<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;
  using ForeignSet = std::set<DtAssistantConnectionStruct, DtAssistantCmpByConnectionIdThenPublicAddress>;

  DtRtiConnectionAndConfiguration() = default;
  // Copies the connections, configurations and mapping; the links to foreign assistants are not copied.
  DtRtiConnectionAndConfiguration(DtRtiConnectionAndConfiguration const& other);
  virtual ~DtRtiConnectionAndConfiguration() = default;

  // As the copy, except that the target keeps its own links to foreign assistants.
  virtual DtRtiConnectionAndConfiguration& operator=(DtRtiConnectionAndConfiguration const& other);
  virtual bool operator<(DtRtiConnectionAndConfiguration const& other) const;
  // Same mapping entries, connection keys and configuration keys, position by position.
  virtual bool operator==(DtRtiConnectionAndConfiguration const& other) const;
  virtual bool operator!=(DtRtiConnectionAndConfiguration const& other) const;
  virtual int size() const;
  virtual bool addConfiguration(DtRtiConfigurationPair const& pair);
  virtual bool removeConfiguration(DtRtiConnectionConfigurationInfo const& configuration);
  virtual bool addConnection(DtRtiConnectionPair const& pair);
  virtual bool removeConnection(DtRtiConnectionInfo const& connection);
  virtual bool updateConnection(DtRtiConnectionPair& pair);
  virtual bool updateConnectionAssociatedDataOnly(DtRtiConnectionPair& pair);
  virtual bool updateConfiguration(DtRtiConfigurationPair const& pair);
  virtual void setConnectionConfigMapping(DtRtiConnectionInfo const& connection,
                                          DtRtiConnectionConfigurationInfo const& configuration);
  virtual void removeConnectionConfigMapping(DtRtiConnectionInfo const& connection);
  virtual bool findConfigMapping(DtRtiConnectionInfo const& connection, DtRtiConfigurationPair& pair) const;
  // True when an active stored connection conflicts with the given one; the reason then names it and says why.
  virtual bool willConflict(DtRtiConnectionInfo const& connection, QORRti::DtString& reason) const;
  virtual bool nameAndOwnerExists(QORRti::DtString const& name, QORRti::DtString const& owner) const;
  virtual int numberOfEntriesWithName(QORRti::DtString const& name) const;
  virtual bool findConnectionWithMatchingNameAndOwner(DtRtiConnectionPair& pair) const;
  virtual void clearAllInfo();
  virtual bool findConnection(DtRtiConnectionPair& pair) const;
  virtual bool getDorAzadConnectionData(DtRtiConnectionInfo const& connection, DtRtiConnectionPair& pair) const;
  virtual bool findConfiguration(DtRtiConfigurationPair& pair) const;
  virtual void clearAllSaved();
  virtual bool getChosenConnection(DtRtiConnectionPair& pair) const;
  virtual bool getChosenConfiguration(DtRtiConfigurationPair& pair) const;
  virtual ConnectionMap const& connections() const { return myConnections; }
  virtual ConfigMap const& configs() const { return myConfigs; }
  virtual ConnToConfigMap const& connToConfigMap() const { return myMapping; }
  virtual ForeignSet const& foreignAssistants() const { return myForeign; }
  virtual bool updateLocalInterface(QORRti::DtString const& hostName, QORRti::DtInetAddr const& address,
                                    DtRtiConnectionAndConfiguration* unused);
  // False, and nothing stored, for a link without a connection id.
  virtual bool addForeignAssistant(DtAssistantConnectionStruct const& link);
  // True when no known link was replaced; otherwise the replaced one is in replaced.
  virtual bool addRemoteForeignAssistant(DtAssistantConnectionStruct const& link, DtAssistantConnectionStruct& replaced);
  virtual void removeForeignAssistant(DtAssistantConnectionStruct const& link);
  virtual ConnectionMap::iterator replaceConnection(ConnectionMap::iterator position, DtRtiConnectionPair& pair);
  virtual void removeChosenConnection();
  virtual void removeChosenConfiguration();

 private:
  using NameKey = std::pair<QORRti::DtString, QORRti::DtString>;
  static NameKey nameKey(DtRtiAssociatedConnectionData const& data) { return {data.name(false), data.ownerHost()}; }
  void copyFrom(DtRtiConnectionAndConfiguration const& other);
  DtRtiConnectionInfo const& storedKey(DtRtiConnectionInfo const& connection) const;
  ConnToConfigMap::const_iterator mappingOf(DtRtiConnectionInfo const& connection) const;
  void rekey(ConnectionMap::iterator& entry, DtRtiConnectionPair& pair);
  void chooseOnUpdate(ConnectionMap::iterator entry, bool newChosen);
  // Index entries always point at stored connections: they go or move with the entry they name.
  void unindex(ConnectionMap::iterator entry);
  void eraseConnection(ConnectionMap::iterator entry);

  ConnToConfigMap myMapping;
  ConnectionMap myConnections;
  ConfigMap myConfigs;
  ForeignSet myForeign;
  std::map<NameKey, ConnectionMap::iterator> myNameIndex;
  ConnectionMap::iterator myChosenConnection;
  bool myHasChosenConnection = false;
  ConfigMap::iterator myChosenConfiguration;
  bool myHasChosenConfiguration = false;
};
