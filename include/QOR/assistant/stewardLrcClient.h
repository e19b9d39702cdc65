#pragma once

#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/stewardClient.h>

// The LRC's client of the local assistant: it reports the federate's LRC (kind 1) with what the update operations
// stored, at the LRC's request and again after every reconnection.
class DtStewardLrcClient : public DtStewardClient {
 public:
  explicit DtStewardLrcClient(int clientPort);
  ~DtStewardLrcClient() override;

  virtual void updateLrcName(QORRti::DtString const& name) { myLrcName = name; }
  virtual void updateFederateName(QORRti::DtString const& name) { myFederateName = name; }
  virtual void updateFederationInfo(unsigned long federationHandle, QORRti::DtString const& federationName,
                                    unsigned long federateHandle, DtHlaVersionId version);
  // A relative name is made absolute against the working directory.
  virtual void updateLrcLogFile(QORRti::DtFilename const& file);
  // Without the dorazad the TCP addresses are reported empty; a UDP interface of the any-address is reported as
  // the host's default interface.
  virtual void updateConnInfo(QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                              QORRti::DtInetAddr const& tcpInterfaceAddress, QORRti::DtInetAddr const& udpAddress,
                              int udpPort, QORRti::DtInetAddr const& udpInterfaceAddress, int forwarderPort,
                              bool useDorazad, bool forceFullCompliance);
  virtual void updateNetStats(bool on) { myNetStats = on; }
  void sendClientInfo() override;

  bool netStats() const { return myNetStats; }
  QORRti::DtFilename const& lrcLogFile() const { return myLogFile; }

 private:
  QORRti::DtString myLrcName;
  unsigned long myFederateHandle = 0;
  unsigned long myFederationHandle = 0;
  QORRti::DtString myFederationName;
  QORRti::DtFilename myLogFile;
  bool myNetStats = false;
  QORRti::DtInetAddr myTcpAddress;
  QORRti::DtInetAddr myTcpInterface;
  QORRti::DtInetAddr myUdpAddress;
  QORRti::DtInetAddr myUdpInterface;
  int myUdpPort = 0;
  int myTcpPort = 0;
  bool myUseDorazad = false;
  bool myFullCompliance = false;
  int myForwarderPort = 0;
  QORRti::DtString myFederateName;
  DtHlaVersionId myHlaVersion = DtHlaVersionNone;
};
