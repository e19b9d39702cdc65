#pragma once

// Hand-written members of the table's message classes (rows marked EXTRA in rtiMsgTable.h): the logic a
// layout row cannot say. Each DT_MEMBERS_<Name> is expanded inside class Dt<Name>Msg; the definitions sit
// in the family's source file.

#include <QOR/qzutil/qzInetAddr.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

// Federation executions.
#define DT_MEMBERS_Create                                                                                             \
  void set(unsigned long sourceId, unsigned int momCrc, QORRti::DtString const& fedExName,                            \
           std::vector<unsigned int> const& crcs, unsigned int fomType, std::vector<QORRti::DtString> const& modules, \
           QORRti::DtString const& momModule, QORRti::DtString const& timeImpl);                                      \
  bool hasMOMModule() const { return sizeOfMOMModuleName() != 0; }                                                    \
  void printData(DtLogicalTimeFactory* factory) const override;

#define DT_MEMBERS_CreateResponse                                                         \
  void set(unsigned long destination, unsigned long flag, QORRti::DtString const& error); \
  void printData(DtLogicalTimeFactory* factory) const override;

#define DT_MEMBERS_ListFederations void printData(DtLogicalTimeFactory* factory) const override;

#define DT_MEMBERS_ReportFederations                                                    \
  void set(unsigned long destination, std::vector<QORRti::DtString> const& federations, \
           std::vector<QORRti::DtString> const& timeImpls);                             \
  void setFederationNames(std::vector<QORRti::DtString> const& names);                  \
  void setTimeImplementationNames(std::vector<QORRti::DtString> const& names);          \
  void printData(DtLogicalTimeFactory* factory) const override;

// Joining.
#define DT_MEMBERS_Join                                                                                               \
  void initExtra();                                                                                                   \
  void set(unsigned long sourceId, unsigned short requestId, QORRti::DtString const& federateType,                    \
           QORRti::DtString const& fedExName, QORRti::DtString const& federateName, QORRti::DtString const& hostName, \
           std::vector<QORRti::DtString> const& modules, unsigned int hlaVersion, int assistantCompId,                \
           std::vector<unsigned int> const& crcs);                                                                    \
  void printData(DtLogicalTimeFactory* factory) const override;

#define DT_MEMBERS_JoinResponse                                                            \
  bool allowNetworkTest() const { return networkTestBits() & 1u; }                         \
  void setAllowNetworkTest(bool on) {                                                      \
    setNetworkTestBits(on ? (networkTestBits() | 1u) : (networkTestBits() & ~1ul));        \
  }                                                                                        \
  bool networkTestEnabled() const { return networkTestBits() & 2u; }                       \
  void setNetworkTestEnabled(bool on) {                                                    \
    setNetworkTestBits(on ? (networkTestBits() | 2u) : (networkTestBits() & ~2ul));        \
  }                                                                                        \
  void setFederateNamesAndHandles(std::map<QORRti::DtString, unsigned long> const& names); \
  void getFederateNamesAndHandles(std::map<QORRti::DtString, unsigned long>& names) const; \
  bool wellFormed(QORRti::DtString& why) const override;                                   \
  void printData(DtLogicalTimeFactory* factory) const override;

// Connections.
#define DT_MEMBERS_Connect                                                                             \
  void set(unsigned long handle) { setConnectionHandle(handle); }                                      \
  static unsigned long encodeConnectionHandle(unsigned short forwarderId, unsigned short connection) { \
    return (static_cast<unsigned long>(forwarderId) << 16) | connection;                               \
  }                                                                                                    \
  static unsigned long decodeForwarderHandle(unsigned long handle) { return (handle >> 16) & 0xFFFFu; }

#define DT_MEMBERS_Reconnect                                                                                \
  enum DtReconnectStatus { DtReconnectRequest = 0, DtReconnectAccepted = 1, DtReconnectDenied = 2 };        \
  void set(unsigned long oldHandle, unsigned long newHandle, unsigned long federate, unsigned long status); \
  void printData(DtLogicalTimeFactory* factory) const override;

#define DT_MEMBERS_QueueFull \
  void printData(DtLogicalTimeFactory* factory) const override { DtRtiMsg::printData(factory); }

// Multicast discovery: who is sought, and whether the message asks or answers.
#define DT_MEMBERS_MulticastDiscovery                        \
  enum DtDiscoveryTarget { DtDorAzad = 0, DtForwarder = 1 }; \
  enum DtDiscoveryStatus { DtRequest = 0, DtResponse = 1 };

// Forwarders.
#define DT_MEMBERS_ForwarderPing \
  void setDestination(unsigned long handle) { setDestinationField(handle & 0xFFFFu); }

#define DT_MEMBERS_ForwarderNodeInfo                                       \
  void setKnownForwarderNodes(std::set<DtForwarderNodeInfo> const& nodes); \
  void knownForwarderNodes(std::set<DtForwarderNodeInfo>& nodes) const;    \
  bool wellFormed(QORRti::DtString& why) const override;                   \
  void printData(DtLogicalTimeFactory* factory) const override;            \
  static QORRti::DtString const& readyStatement();                         \
  static QORRti::DtString const& shutDownStatement();

// One forwarder node as the node-info message carries it (never sent as such).
class DtForwarderNodeInfo {
 public:
  DtForwarderNodeInfo();
  bool operator<(DtForwarderNodeInfo const& other) const { return destination < other.destination; }
  bool operator==(DtForwarderNodeInfo const& other) const;
  void print() const;

  QORRti::DtString name;
  QORRti::DtString hostName;
  std::pair<QORRti::DtInetAddr, int> destination;
  std::set<QORRti::DtInetAddr> externalAddresses;
  unsigned long nodeId;
};
