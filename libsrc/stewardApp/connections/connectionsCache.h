#pragma once

// connections.xml in the per-host configuration directory: the saved connections and configurations, the links to
// foreign assistants and this assistant's uuid, read once when the cache is built and written whole on request.
// A missing, hostile or unreadable file gives a clear message and the predefined connections only.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/envReaderWriter.h>
#include <QOR/wix/environment.h>

#include <memory>
#include <ostream>

class DtHostNameAddress;

extern QORRti::DtString const DtConnectionsConnectionString;
extern QORRti::DtString const DtConnectionsVersionString;
extern QORRti::DtString const DtConnectionsUuidString;
extern QORRti::DtString const DtConnectionsLightweightString;
extern QORRti::DtString const DtConnectionsDorAzadString;
extern QORRti::DtString const DtConnectionsConfigString;
extern QORRti::DtString const DtConnectionsForeignConnString;
extern QORRti::DtString const DtConnectionsGivenNameString;
extern QORRti::DtString const DtConnectionsHostString;
extern QORRti::DtString const DtConnectionsTcpAddressString;
extern QORRti::DtString const DtConnectionsTcpPortString;
extern QORRti::DtString const DtConnectionsUdpAddressString;
extern QORRti::DtString const DtConnectionsUdpPortString;
extern QORRti::DtString const DtConnectionsUdpInterfaceString;
extern QORRti::DtString const DtConnectionsAdditionalForwarderConnString;
extern QORRti::DtString const DtConnectionsForwarderPortString;
extern QORRti::DtString const DtConnectionsChosenString;
extern QORRti::DtString const DtConnectionsOwnerHostString;
extern QORRti::DtString const DtConnectionsFullyCompliantString;
extern QORRti::DtString const DtConnectionsRidConfigNameString;
extern QORRti::DtString const DtConnectionsRidIsPreconfiguredString;
extern QORRti::DtString const DtConnectionsIpAddrString;
extern QORRti::DtString const DtConnectionsPortString;
extern QORRti::DtString const DtConnectionsTypeString;

class DtConnectionCache {
 public:
  using ConnPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
  using ConfigPair = std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;

  // A larger file cannot be a connection cache and is not read.
  static constexpr long theMaxFileSize = 4l << 20;
  static constexpr char const* theVersion = "4.6.1";

  static DtRtiConnectionInfo const& thePredefinedLightweightConn();
  static DtRtiConnectionInfo const& thePredefinedLightweightLoopbackConn();
  static DtRtiConnectionInfo const& thePredefinedDorazadConn();
  static DtRtiConnectionInfo const& thePredefinedDorazadLoopbackConn();
  static QORRti::DtString const thePredefinedLightweightConnName;
  static QORRti::DtString const thePredefinedLightweightLoopbackConnName;
  static QORRti::DtString thePredefinedDorazadConnName();
  static QORRti::DtString thePredefinedDorazadLoopbackConnName();
  static DtRtiConnectionConfigurationInfo const thePredefinedLightweightConfig;
  static DtRtiConnectionConfigurationInfo const thePredefinedLightweightLoopbackConfig;
  static DtRtiConnectionConfigurationInfo const thePredefinedDorazadConfig;
  static DtRtiConnectionConfigurationInfo const thePredefinedDorazadLoopbackConfig;
  static QORRti::DtString const thePredefinedLightweightConfigName;
  static QORRti::DtString const thePredefinedLightweightLoopbackConfigName;
  static QORRti::DtString const thePredefinedDorazadConfigName;
  static QORRti::DtString const thePredefinedDorazadLoopbackConfigName;

  explicit DtConnectionCache(QORRti::DtFilename const& path);
  virtual ~DtConnectionCache();
  DtConnectionCache(DtConnectionCache const&) = delete;
  DtConnectionCache& operator=(DtConnectionCache const&) = delete;

  virtual bool writeToFile();
  // Whole, through a temporary file of the same directory and a rename; readable by the owner alone.
  virtual bool writeToFile(QORRti::DtFilename const& path);
  virtual std::ostream& print(std::ostream& out) const;
  virtual void getConnections(DtRtiConnectionAndConfiguration& conns);
  virtual bool setConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void clearConnections();
  virtual bool fileWasRead() const { return myFileWasRead; }
  virtual bool getFileVersion(QORRti::DtString& version) const;
  virtual bool isCacheVersionOld() const;
  virtual QORRti::DtNetU128 rawUuid() const;
  virtual void getDorazadConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns);
  virtual void getLightweightConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns);
  virtual void getConfigurationsFromEnv(DtRtiConnectionAndConfiguration& conns);
  virtual void getForeignConnectionsFromEnv(DtRtiConnectionAndConfiguration& conns);
  virtual QORRti::DtEnvValueSP addConnectionToEnv(ConnPair const& conn);
  virtual QORRti::DtEnvValueSP addConfigurationToEnv(ConfigPair const& config);
  virtual QORRti::DtEnvValueSP addForeignConnectionToEnv(DtAssistantConnectionStruct const& link);
  virtual void removeConnectionFromEnv(ConnPair const& conn);
  virtual void removeConfigurationFromEnv(ConfigPair const& config);
  virtual void removeForeignConnectionsFromEnv(DtHostNameAddress const& host);
  void setConnFromEnv(ConnPair& conn, QORRti::DtEnvValueSP entry);
  void setConfigFromEnv(ConfigPair& config, QORRti::DtEnvValueSP entry);

  QORRti::DtString uuidText() const { return myUuid; }

 private:
  void getConnectionsOfKind(DtRtiConnectionAndConfiguration& conns, bool useDorazad);
  void readFile();
  // The named attribute's value under the entry; false when the entry has none.
  bool attribute(QORRti::DtEnvValueSP entry, QORRti::DtString const& name, QORRti::DtString& value);
  bool setAttribute(QORRti::DtEnvValueSP entry, QORRti::DtString const& name, QORRti::DtString const& value);
  // Sets the attribute, or writes the warning (with the value and the tail) and clears ok.
  void putAttribute(QORRti::DtEnvValueSP entry, QORRti::DtString const& name, QORRti::DtString const& value,
                    char const* warning, QORRti::DtString const& tail, bool& ok);
  QORRti::DtEnvValueSP findOrAddEntry(QORRti::DtString const& kind, QORRti::DtString const& name);

  QORRti::DtEnvironment myEnvironment;
  std::unique_ptr<QORRti::DtEnvXMLWriter> myWriter;
  QORRti::DtFilename myFilename;
  QORRti::DtString myFileVersion;
  QORRti::DtString myUuid;
  bool myFileWasRead = false;
};
