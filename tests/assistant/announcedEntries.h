#pragma once

// Announcement entries written as one row each: the test's view of a connection that an Info message carries,
// turned into the record the message is filled from, and read back from the record a receiver gets.

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>

#include <vector>

struct AnnouncedEntry {
  QORRti::DtInetAddr tcpAddress;
  QORRti::DtInetAddr udpAddress;
  QORRti::DtInetAddr udpInterfaceAddress;
  int dorazadCompId = 0;
  int forwarderCompId = 0;
  unsigned short udpPort = 0;
  unsigned short tcpPort = 0;
  unsigned short forwarderPort = 0;
  bool fullCompliance = false;
  // The Info flag bits: 1 and 2 put the dorazad and forwarder under this assistant, 4 verifies the connection,
  // 8 makes it routes-file based. Read back: as the receiver's record gives them.
  unsigned int flags = 0;
  QORRti::DtString name;
  QORRti::DtString hostName;
  QORRti::DtString ownerHost;
};

inline DtAssistantInfo thisAssistantForTest() {
  return DtAssistantInfo(QORRti::DtNetU128(QORRti::DtU128(0, 1)), DtAssistantInfo::thisAssistantId(),
                         QORRti::DtString("localhost"), QORRti::DtInetAddr("127.0.0.1"), QORRti::DtInetAddr(), {},
                         QORRti::DtInetAddr(), false);
}

// A default record counts as this assistant's: entries without flags 1 and 2 name another one.
inline DtAssistantInfo otherAssistantForTest() {
  return DtAssistantInfo(QORRti::DtNetU128(QORRti::DtU128(0, 2)), DtAssistantInfo::thisAssistantId() + 1,
                         QORRti::DtString("elsewhere"), QORRti::DtInetAddr("10.255.0.1"), QORRti::DtInetAddr(), {},
                         QORRti::DtInetAddr(), false);
}

inline DtRtiConnectionPair connectionOf(AnnouncedEntry const& e) {
  DtRtiConnectionInfo info(DtHostNameAddress(e.hostName, e.tcpAddress, true), QORRti::DtInetAddr(), e.tcpPort,
                           e.udpAddress, e.udpPort, e.udpInterfaceAddress, true, e.forwarderPort);
  info.setIsRoutesFileBased((e.flags & DtAssistantInfoMsg::theForwarderUsesRoutesFileFlag) != 0);
  DtRtiAssociatedConnectionData data;
  data.setName(e.name);
  data.setOwnerHost(e.ownerHost);
  data.setDorazadCompId(e.dorazadCompId);
  data.setForwarderCompId(e.forwarderCompId);
  data.setDorazadsAssistant((e.flags & DtAssistantInfoMsg::theDorazadFlag) ? thisAssistantForTest()
                                                                           : otherAssistantForTest());
  data.setForwardersAssistant((e.flags & DtAssistantInfoMsg::theForwarderFlag) ? thisAssistantForTest()
                                                                               : otherAssistantForTest());
  if (e.flags & DtAssistantInfoMsg::theForwarderHasDorazadFlag)
    data.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
  return {info, data};
}

inline DtRtiConnectionAndConfiguration recordOf(std::vector<AnnouncedEntry> const& entries) {
  DtRtiConnectionAndConfiguration record;
  for (AnnouncedEntry const& e : entries) {
    DtRtiConnectionPair const connection = connectionOf(e);
    DtRtiConnectionConfigurationInfo const configuration(e.fullCompliance);
    record.addConnection(connection);
    record.addConfiguration({configuration, DtRtiAssociatedConfigurationData()});
    record.setConnectionConfigMapping(connection.first, configuration);
  }
  return record;
}

// In the record's order; flags 2 and 4 from the forwarder id and the connection state, 1 from the dorazad id.
inline std::vector<AnnouncedEntry> entriesOf(DtRtiConnectionAndConfiguration const& record) {
  std::vector<AnnouncedEntry> entries;
  for (auto const& [info, data] : record.connections()) {
    AnnouncedEntry e;
    e.tcpAddress = info.tcpAddress();
    e.udpAddress = info.udpAddress();
    e.udpInterfaceAddress = info.udpInterfaceAddr();
    e.dorazadCompId = data.dorazadCompId();
    e.forwarderCompId = data.forwarderCompId();
    e.udpPort = static_cast<unsigned short>(info.udpPort());
    e.tcpPort = static_cast<unsigned short>(info.tcpPort());
    e.forwarderPort = static_cast<unsigned short>(info.forwarderPort());
    DtRtiConfigurationPair configuration;
    e.fullCompliance = record.findConfigMapping(info, configuration) && configuration.first.forceFullCompliance();
    if (data.dorazadCompId() >= 0) e.flags |= DtAssistantInfoMsg::theDorazadFlag;
    if (data.forwarderCompId() >= 0) e.flags |= DtAssistantInfoMsg::theForwarderFlag;
    if (data.isStateVerified()) e.flags |= DtAssistantInfoMsg::theForwarderHasDorazadFlag;
    if (info.isRoutesFileBased()) e.flags |= DtAssistantInfoMsg::theForwarderUsesRoutesFileFlag;
    e.name = data.name(false);
    e.hostName = info.hostName();
    e.ownerHost = data.ownerHost();
    entries.push_back(e);
  }
  return entries;
}
