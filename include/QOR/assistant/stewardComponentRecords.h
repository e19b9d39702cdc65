#pragma once

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <vector>

class DtAssistantMsg;
class DtStewardServer;

// What an assistant learns from the components of its own host through its server: each component with its
// information message, the federations, federates, their time and synchronization points that its dorazad
// reports, the connections that its forwarder reports, and how many statistics and latency messages each LRC
// sent. It asks every dorazad and forwarder that introduces itself to report its state, and every LRC to report
// its statistics. It takes no lock: it runs on the thread that ticks the server.
class DtStewardComponentRecords {
 public:
  // One component, by the id the server gave it.
  struct Component {
    DtAssistantComponentType type = AssistantNoComponentType;
    bool introduced = false;  // its information message arrived
    QORRti::DtString hostName;
    QORRti::DtString federateName;  // an LRC's
    QORRti::DtString federationName;
    QORRti::DtNotifyLevelType notifyLevel = 0;
    QORRti::DtFilename logFile;
    bool execConfirmed = false;  // a forwarder's dorazad
    std::map<unsigned int, std::uint64_t> messagesByKind;
  };
  // The last connection report of one forwarder.
  struct ForwarderConnections {
    unsigned int numForwarders = 0, numExecs = 0, numClients = 0;
    DtAssistantForwarderStateMsg::Strings forwarderIds, forwarderNames, forwarderHostNames;
    DtAssistantForwarderStateMsg::Strings clientNames, clientTypes, clientProcessNames, clientPIDs, clientCommandArgs,
        clientHostNames, clientFederationNames;
    std::vector<QORRti::DtInetAddr> clientAddrs;
    std::vector<int> forwarderPorts, clientFederateHandles, clientQueueStatus;
    std::vector<unsigned int> clientConnectionIds;
    std::vector<DtHlaVersionId> clientHlaVersions;
    std::vector<DtAssistantMsgFederateStatus> clientStatus;
  };
  // How the records ask their components to report.
  struct Settings {
    unsigned int timeStateIntervalMs = 500;  // of a dorazad
    int defunctRemovalSeconds = 30;          // a forwarder's dropped federates stay listed this long
    unsigned int statisticsIntervalMs = 0;   // of an LRC: 0 reports on every tick that has something new
    bool observeLrcStatistics = true;
  };

  explicit DtStewardComponentRecords(DtStewardServer& server);
  DtStewardComponentRecords(DtStewardServer& server, Settings const& settings);
  ~DtStewardComponentRecords();
  DtStewardComponentRecords(DtStewardComponentRecords const&) = delete;
  DtStewardComponentRecords& operator=(DtStewardComponentRecords const&) = delete;

  std::map<int, Component> const& components() const { return myComponents; }
  Component const* component(int id) const;
  // Federations by name, as the dorazads of this host report them.
  std::map<QORRti::DtString, DtAssistantFederationInfo> const& federations() const { return myFederations; }
  DtAssistantFederationInfo const* federation(QORRti::DtString const& name) const;
  // The dorazad that reports a federation, or -1.
  int federationReporter(QORRti::DtString const& name) const;
  // Each forwarder's last report, by component id.
  std::map<int, ForwarderConnections> const& forwarders() const { return myForwarders; }
  // The last latency report (kind 14) any component sent, and how many there were.
  std::uint64_t numLatencyReports() const { return myLatencyReports; }
  // Messages of the kind the component sent (0 for an unknown component).
  std::uint64_t numMessages(int componentId, unsigned int kind) const;

 private:
  static void onMessage(DtAssistantMsg const& msg, void* self);
  static void onRemoved(int id, QORRti::DtString const& reason, void* self);
  void process(int id, DtAssistantMsg const& msg);
  void forgetReporter(int id);

  DtStewardServer& myServer;
  Settings mySettings;
  std::map<int, Component> myComponents;
  std::map<QORRti::DtString, DtAssistantFederationInfo> myFederations;
  std::map<QORRti::DtString, int> myReporters;
  std::map<int, ForwarderConnections> myForwarders;
  std::uint64_t myLatencyReports = 0;
};
