#pragma once

#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/assistant/stewardClient.h>

#include <map>
#include <utility>

// The forwarder's client of the local assistant: it reports the forwarder (kind 11) with what the update
// operations stored, at the forwarder's request and again after every reconnection.
class DtStewardForwarderClient : public DtStewardClient {
 public:
  DtStewardForwarderClient(DtAssistantComponentType type, int clientPort);
  ~DtStewardForwarderClient() override;

  // The host name becomes the local host's name; every other value is stored as given.
  virtual void updateForwarderInfo(QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                                   QORRti::DtInetAddr const& tcpInterfaceAddress,
                                   QORRti::DtInetAddr const& udpAddress, int udpPort,
                                   QORRti::DtInetAddr const& udpInterfaceAddress, bool fullCompliance,
                                   QORRti::DtInetAddr const& additionalForwarderConnection, int forwarderPort,
                                   bool routesFileBased);
  // A relative name is made absolute against the working directory.
  virtual void updateLogFile(QORRti::DtFilename const& file);
  virtual void updateExecConfirmed(bool confirmed, bool fullCompliance);
  // Kind 27: the forwarder's connections as parallel lists, handed to the message unchanged (see its setAllData).
  // Lists that disagree with their counts are not sent, with a warning.
  using Strings = std::vector<QORRti::DtString>;
  virtual void sendFullForwarderInfo(
      unsigned int numForwarders, Strings const& forwarderIds, Strings const& forwarderNames,
      Strings const& forwarderHostNames,
      std::vector<std::pair<QORRti::DtInetAddr, QORRti::DtInetAddr>> const& forwarderAddrs,
      std::vector<int> const& forwarderPorts, unsigned int numExecs, unsigned int numClients,
      Strings const& clientNames, Strings const& clientTypes, Strings const& clientProcessNames,
      Strings const& clientPIDs, Strings const& clientCommandArgs, Strings const& clientHostNames,
      std::vector<QORRti::DtInetAddr> const& clientAddrs, Strings const& clientFederationNames,
      std::vector<int> const& clientFederateHandles, std::vector<unsigned int> const& clientConnectionIds,
      std::vector<int> const& clientConnectionQueueStatus, std::vector<DtHlaVersionId> const& clientHlaVersions,
      std::vector<DtAssistantMsgFederateStatus> const& clientFederateStatus);
  // Kind 34: whether the dorazad waits for forwarders, and the forwarders it knows.
  virtual void sendWaitingForForwarders(bool waiting,
                                        std::map<std::pair<QORRti::DtInetAddr, int>, DtNameAndConnStatus> const& fws);
  void sendClientInfo() override;

 protected:
  QORRti::DtString myHostName;
  QORRti::DtInetAddr myTcpAddress;
  int myTcpPort = 0;
  QORRti::DtInetAddr myTcpInterfaceAddress;
  QORRti::DtInetAddr myUdpAddress;
  int myUdpPort = 0;
  QORRti::DtInetAddr myUdpInterfaceAddress;
  bool myFullCompliance = false;
  QORRti::DtInetAddr myAdditionalForwarderConnection;
  int myForwarderPort = 0;
  bool myRoutesFileBased = false;
  bool myExecConfirmed = false;
  QORRti::DtFilename myLogFile;
};

// A relative file name made absolute against the working directory; an absolute one unchanged.
QORRti::DtFilename DtAssistantAbsoluteLogFile(QORRti::DtFilename const& file);
