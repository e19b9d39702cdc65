#pragma once

#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzFedTargetTypes.h>

#include <atomic>
#include <cstdint>
#include <vector>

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

  // The LRC's statistics reports, each built from parallel vectors and sent with sendMsg; the result of the
  // send is not looked at. Running totals are 64-bit here and saturate, with a warning, in their 32-bit fields.
  // Messages 38, 39, 40 and 42, in this order, all stamped with the time.
  virtual void sendNetStatsUpdate(
      double time, std::vector<unsigned int> const& serviceCodes, std::vector<std::uint64_t> const& serviceCalls,
      std::vector<double> const& serviceTotals, std::vector<double> const& serviceAverages,
      std::vector<double> const& serviceShortest, std::vector<double> const& serviceLongest,
      std::vector<unsigned int> const& callbackCodes, std::vector<std::uint64_t> const& callbackCalls,
      std::vector<double> const& callbackTotals, std::vector<double> const& callbackAverages,
      std::vector<double> const& callbackShortest, std::vector<double> const& callbackLongest,
      std::vector<unsigned int> const& msgKinds, std::vector<std::uint64_t> const& msgsSent,
      std::vector<std::uint64_t> const& msgsReceived, std::vector<std::uint64_t> const& bytesSent,
      std::vector<std::uint64_t> const& bytesReceived, std::vector<unsigned int> const& interactionClasses,
      std::vector<std::uint64_t> const& interactionsReceived,
      std::vector<std::uint64_t> const& interactionBytesReceived, std::vector<std::uint64_t> const& interactionsSent,
      std::vector<std::uint64_t> const& interactionBytesSent);
  // One message 41.
  virtual void sendObjectInstanceNetStatsUpdate(double time, std::vector<unsigned int> const& instances,
                                                std::vector<unsigned int> const& classes,
                                                std::vector<std::uint64_t> const& updatesReceived,
                                                std::vector<std::uint64_t> const& bytesReceived,
                                                std::vector<std::uint64_t> const& updatesSent,
                                                std::vector<std::uint64_t> const& bytesSent);
  // Two messages 43: the object classes (handle type 0), then the interaction classes (1).
  virtual void sendNetStatsStringUpdate(std::vector<unsigned int> const& objectClasses,
                                        std::vector<QORRti::DtString> const& objectClassNames,
                                        std::vector<unsigned int> const& interactionClasses,
                                        std::vector<QORRti::DtString> const& interactionClassNames);
  // One message 43 with handle type 2.
  virtual void sendObjectInstanceNetStatsStringUpdate(std::vector<unsigned int> const& instances,
                                                      std::vector<QORRti::DtString> const& names);
  // One message 45.
  virtual void sendFomTreeData(std::vector<unsigned int> const& objectHandles,
                               std::vector<unsigned int> const& objectParents,
                               std::vector<QORRti::DtString> const& objectNames,
                               std::vector<unsigned int> const& interactionHandles,
                               std::vector<unsigned int> const& interactionParents,
                               std::vector<QORRti::DtString> const& interactionNames);
  // One message 47 each: object classes and attributes, interaction classes and parameters.
  virtual void sendNetStatsAttrStringUpdate(std::vector<unsigned int> const& classPerAttribute,
                                            std::vector<unsigned int> const& attributes,
                                            std::vector<QORRti::DtString> const& names,
                                            std::vector<unsigned int> const& parents,
                                            std::vector<unsigned int> const& classes);
  virtual void sendNetStatsParamStringUpdate(std::vector<unsigned int> const& classPerParameter,
                                             std::vector<unsigned int> const& parameters,
                                             std::vector<QORRti::DtString> const& names,
                                             std::vector<unsigned int> const& parents,
                                             std::vector<unsigned int> const& classes);
  // One message 47 with the three handle types given: of the classes, of their attributes or parameters, of the
  // parents.
  virtual void sendNetStatsAttrParamStringUpdate(std::vector<unsigned int> const& classPerElement,
                                                 std::vector<unsigned int> const& elements,
                                                 std::vector<QORRti::DtString> const& names,
                                                 std::vector<unsigned int> const& parents,
                                                 std::vector<unsigned int> const& classes, unsigned int classType,
                                                 unsigned int elementType, unsigned int parentType);
  // One message 46, when the message factory makes that kind (the default factory does not: nothing is sent).
  virtual void sendFomUpdate(std::vector<unsigned int> const& handles, std::vector<unsigned int> const& secondHandles,
                             std::vector<bool> const& publishes, std::vector<bool> const& subscribes,
                             std::vector<QORRti::DtTransportType> const& transports,
                             std::vector<QORRti::DtOrderType> const& orders, unsigned int handleType, double time,
                             bool fullUpdate);
  // One message 48; handle type 3 (attributes) or 4 (parameters).
  virtual void sendNetStatsFomAttrParamUpdate(
      unsigned int handleType, bool initial, std::vector<unsigned int> const& classPerElement,
      std::vector<unsigned int> const& elements, std::vector<bool> const& publishes,
      std::vector<bool> const& subscribes, std::vector<QORRti::DtTransportType> const& transports,
      std::vector<QORRti::DtOrderType> const& orders, std::vector<bool> const& classPublishes,
      std::vector<bool> const& classSubscribes, std::vector<unsigned int> const& classes);

 private:
  QORRti::DtString myLrcName;
  // Read where the assistant's requests are handled (the receive thread in processing model 3).
  std::atomic<unsigned long> myFederateHandle{0};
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
