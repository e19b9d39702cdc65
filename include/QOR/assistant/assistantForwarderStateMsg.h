#pragma once

// Kind 27: the full state of one forwarder: itself and the forwarders linked to it, and every client
// connection it serves (the dorazad's first, then the federates').

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantStateWire.h>

#include <utility>
#include <vector>

// What a client connection of a forwarder is; one byte a client.
enum DtAssistantMsgFederateStatus : unsigned int {
  DtAssistantFederateStatusNone = 0,        // the dorazad entry
  DtAssistantFederateJoined = 1,            // a connection whose federate has joined
  DtAssistantFederateNotJoined = 2,         // a connection whose federate has not joined
  DtAssistantFederateConnectionDropped = 3  // a dropped connection the forwarder still lists
};

// clang-format off
inline constexpr DtAssistantField theForwarderStateFields[] = {
    {"NumForwarderToForwarderConnections", DtAssistantWire::U16, 16, 0, nullptr},
    {"NumClientConnections", DtAssistantWire::U16, 18, 0, nullptr},
    {"NumClientConnectionsThatAreExecs", DtAssistantWire::U16, 20, 0, nullptr},
    {"ForwarderIdsSize", DtAssistantWire::U16, 22, 0, nullptr},
    {"ForwarderNamesSize", DtAssistantWire::U16, 24, 0, nullptr},
    {"ForwarderHostNamesSize", DtAssistantWire::U16, 26, 0, nullptr},
    {"ClientHostNamesSize", DtAssistantWire::U16, 28, 0, nullptr},
    {"ClientNamesSize", DtAssistantWire::U16, 30, 0, nullptr},
    {"ClientTypesSize", DtAssistantWire::U16, 32, 0, nullptr},
    {"ClientProcessNamesSize", DtAssistantWire::U16, 34, 0, nullptr},
    {"ClientPIDsSize", DtAssistantWire::U16, 36, 0, nullptr},
    {"ClientCommandArgsSize", DtAssistantWire::U16, 38, 0, nullptr},
    {"ClientFederationNamesSize", DtAssistantWire::U16, 40, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 44, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theForwarderStateLayout = {"DtAssistantForwarderStateMsg", 48,
                                                                 theForwarderStateFields, 14};

struct DtNetAssistantForwarderStateMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[48 - 16];
};

class DtAssistantForwarderStateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantForwarderStateMsg, DtAssistantForwarderStateMsgKind, theForwarderStateLayout)

  using Strings = std::vector<QORRti::DtString>;
  using AddrPairs = std::vector<std::pair<QORRti::DtInetAddr, QORRti::DtInetAddr>>;

  // The ten text regions in wire order (their byte counts lie in another order in the fixed part).
  enum Text {
    ForwarderIds,
    ForwarderNames,
    ForwarderHostNames,
    ClientNames,
    ClientTypes,
    ClientProcessNames,
    ClientPIDs,
    ClientCommandArgs,
    ClientHostNames,
    ClientFederationNames,
    NumTexts
  };
  // The binary regions in wire order.
  enum Region {
    ForwarderAddrs,
    ClientAddrs,
    ClientConnectionIds,
    ForwarderPorts,
    ClientFederateHandles,
    ClientConnectionQueueStatus,
    ClientHlaVersions,
    ClientFederateStatus,
    TextRegions
  };

  virtual unsigned int numForwarderToForwarderConnections() const { return static_cast<unsigned int>(fieldValue(0)); }
  virtual unsigned int numClientConnectionsThatAreExecs() const { return static_cast<unsigned int>(fieldValue(2)); }
  virtual unsigned int numClientConnections() const { return static_cast<unsigned int>(fieldValue(1)); }
  DtNetAssistantForwarderStateMsg* netAssistantForwarderStateMsg() {
    return reinterpret_cast<DtNetAssistantForwarderStateMsg*>(bytes());
  }
  DtNetAssistantForwarderStateMsg const* netAssistantForwarderStateMsg() const {
    return reinterpret_cast<DtNetAssistantForwarderStateMsg const*>(bytes());
  }
  // Counts and byte counts are 16 bits: larger values are refused (QORRti::DtException; issue 35), as a count cut to
  // its low bits would put every region after it where the reader does not look.
  virtual void setNumForwarderToForwarderConnections(unsigned int n) { setFieldValue(0, n); }
  virtual void setNumClientConnectionsThatAreExecs(unsigned int n) { setFieldValue(2, n); }
  virtual void setNumClientConnections(unsigned int n) { setFieldValue(1, n); }
  virtual unsigned int addressFamily() const { return static_cast<unsigned int>(fieldValue(13)); }
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily f) { setFieldValue(13, f); }

  // Text lists: the getter empties its vector first; the setter writes nothing and returns false unless the
  // vector has the region's count of entries and exactly its byte count.
  void texts(Text t, Strings& out) const;
  bool setTexts(Text t, Strings const& values);
  unsigned int textSize(Text t) const;
  void setTextSize(Text t, unsigned int n);
  char const* textPtr(Text t) const;
  char* textPtr(Text t) {
    return const_cast<char*>(static_cast<DtAssistantForwarderStateMsg const*>(this)->textPtr(t));
  }
  char const* regionPtr(Region r) const;
  char* regionPtr(Region r) {
    return const_cast<char*>(static_cast<DtAssistantForwarderStateMsg const*>(this)->regionPtr(r));
  }

  virtual void forwarderIds(Strings& out) const { texts(ForwarderIds, out); }
  virtual bool setForwarderIds(Strings const& v) { return setTexts(ForwarderIds, v); }
  virtual unsigned int forwarderIdsSize() const { return textSize(ForwarderIds); }
  virtual void setForwarderIdsSize(unsigned int n) { setTextSize(ForwarderIds, n); }
  virtual char const* forwarderIdsPtr() const { return textPtr(ForwarderIds); }
  virtual char* forwarderIdsPtr() { return textPtr(ForwarderIds); }
  virtual void forwarderNames(Strings& out) const { texts(ForwarderNames, out); }
  virtual bool setForwarderNames(Strings const& v) { return setTexts(ForwarderNames, v); }
  virtual unsigned int forwarderNamesSize() const { return textSize(ForwarderNames); }
  virtual void setForwarderNamesSize(unsigned int n) { setTextSize(ForwarderNames, n); }
  virtual char const* forwarderNamesPtr() const { return textPtr(ForwarderNames); }
  virtual char* forwarderNamesPtr() { return textPtr(ForwarderNames); }
  virtual void forwarderHostNames(Strings& out) const { texts(ForwarderHostNames, out); }
  virtual bool setForwarderHostNames(Strings const& v) { return setTexts(ForwarderHostNames, v); }
  virtual unsigned int forwarderHostNamesSize() const { return textSize(ForwarderHostNames); }
  virtual void setForwarderHostNamesSize(unsigned int n) { setTextSize(ForwarderHostNames, n); }
  virtual char const* forwarderHostNamesPtr() const { return textPtr(ForwarderHostNames); }
  virtual char* forwarderHostNamesPtr() { return textPtr(ForwarderHostNames); }
  virtual void clientNames(Strings& out) const { texts(ClientNames, out); }
  virtual bool setClientNames(Strings const& v) { return setTexts(ClientNames, v); }
  virtual unsigned int clientNamesSize() const { return textSize(ClientNames); }
  virtual void setClientNamesSize(unsigned int n) { setTextSize(ClientNames, n); }
  virtual char const* clientNamesPtr() const { return textPtr(ClientNames); }
  virtual char* clientNamesPtr() { return textPtr(ClientNames); }
  virtual void clientTypes(Strings& out) const { texts(ClientTypes, out); }
  virtual bool setClientTypes(Strings const& v) { return setTexts(ClientTypes, v); }
  virtual unsigned int clientTypesSize() const { return textSize(ClientTypes); }
  virtual void setClientTypesSize(unsigned int n) { setTextSize(ClientTypes, n); }
  virtual char const* clientTypesPtr() const { return textPtr(ClientTypes); }
  virtual char* clientTypesPtr() { return textPtr(ClientTypes); }
  virtual void clientProcessNames(Strings& out) const { texts(ClientProcessNames, out); }
  virtual bool setClientProcessNames(Strings const& v) { return setTexts(ClientProcessNames, v); }
  virtual unsigned int clientProcessNamesSize() const { return textSize(ClientProcessNames); }
  virtual void setClientProcessNamesSize(unsigned int n) { setTextSize(ClientProcessNames, n); }
  virtual char const* clientProcessNamesPtr() const { return textPtr(ClientProcessNames); }
  virtual char* clientProcessNamesPtr() { return textPtr(ClientProcessNames); }
  virtual void clientPIDs(Strings& out) const { texts(ClientPIDs, out); }
  virtual bool setClientPIDs(Strings const& v) { return setTexts(ClientPIDs, v); }
  virtual unsigned int clientPIDsSize() const { return textSize(ClientPIDs); }
  virtual void setClientPIDsSize(unsigned int n) { setTextSize(ClientPIDs, n); }
  virtual char const* clientPIDsPtr() const { return textPtr(ClientPIDs); }
  virtual char* clientPIDsPtr() { return textPtr(ClientPIDs); }
  virtual void clientCommandArgs(Strings& out) const { texts(ClientCommandArgs, out); }
  virtual bool setClientCommandArgs(Strings const& v) { return setTexts(ClientCommandArgs, v); }
  virtual unsigned int clientCommandArgsSize() const { return textSize(ClientCommandArgs); }
  virtual void setClientCommandArgsSize(unsigned int n) { setTextSize(ClientCommandArgs, n); }
  virtual char const* clientCommandArgsPtr() const { return textPtr(ClientCommandArgs); }
  virtual char* clientCommandArgsPtr() { return textPtr(ClientCommandArgs); }
  virtual void clientHostNames(Strings& out) const { texts(ClientHostNames, out); }
  virtual bool setClientHostNames(Strings const& v) { return setTexts(ClientHostNames, v); }
  virtual unsigned int clientHostNamesSize() const { return textSize(ClientHostNames); }
  virtual void setClientHostNamesSize(unsigned int n) { setTextSize(ClientHostNames, n); }
  virtual char const* clientHostNamesPtr() const { return textPtr(ClientHostNames); }
  virtual char* clientHostNamesPtr() { return textPtr(ClientHostNames); }
  virtual void clientFederationNames(Strings& out) const { texts(ClientFederationNames, out); }
  virtual bool setClientFederationNames(Strings const& v) { return setTexts(ClientFederationNames, v); }
  virtual unsigned int clientFederationNamesSize() const { return textSize(ClientFederationNames); }
  virtual void setClientFederationNamesSize(unsigned int n) { setTextSize(ClientFederationNames, n); }
  virtual char const* clientFederationNamesPtr() const { return textPtr(ClientFederationNames); }
  virtual char* clientFederationNamesPtr() { return textPtr(ClientFederationNames); }

  // Binary regions. The getters size their vector to the count. A setter writes nothing when its vector's length
  // differs from the count: the address setters then return false, the others true (the region keeps its zero
  // bytes). A message shorter than its counts say has no room for the region: nothing is written and every setter
  // returns false, as writing would run past the message. A port, federate handle, HLA version or federate status
  // too wide for its field is refused with a warning (false, nothing written), as its low bits would name another
  // forwarder, federate or version; the queue status, a running level, is kept at 0-65535 with a warning (issue 35).
  virtual void forwarderAddrs(AddrPairs& out) const;
  virtual bool setForwarderAddrs(AddrPairs const& v);
  virtual void forwarderPorts(std::vector<int>& out) const;
  virtual bool setForwarderPorts(std::vector<int> const& v);
  virtual void clientAddrs(std::vector<QORRti::DtInetAddr>& out) const;
  virtual bool setClientAddrs(std::vector<QORRti::DtInetAddr> const& v);
  virtual void clientFederateHandles(std::vector<int>& out) const;
  virtual bool setClientFederateHandles(std::vector<int> const& v);
  virtual void clientConnectionIds(std::vector<unsigned int>& out) const;
  virtual bool setClientConnectionIds(std::vector<unsigned int> const& v);
  virtual void clientConnectionQueueStatus(std::vector<int>& out) const;
  virtual bool setClientConnectionQueueStatus(std::vector<int> const& v);
  virtual void clientHlaVersions(std::vector<DtHlaVersionId>& out) const;
  virtual bool setClientHlaVersions(std::vector<DtHlaVersionId> const& v);
  virtual void clientFederateStatus(std::vector<DtAssistantMsgFederateStatus>& out) const;
  virtual bool setClientFederateStatus(std::vector<DtAssistantMsgFederateStatus> const& v);
  virtual char const* forwarderAddrsPtr() const { return regionPtr(ForwarderAddrs); }
  virtual char* forwarderAddrsPtr() { return regionPtr(ForwarderAddrs); }
  virtual char const* forwarderPortsPtr() const { return regionPtr(ForwarderPorts); }
  virtual char* forwarderPortsPtr() { return regionPtr(ForwarderPorts); }
  virtual char const* clientAddrsPtr() const { return regionPtr(ClientAddrs); }
  virtual char* clientAddrsPtr() { return regionPtr(ClientAddrs); }
  virtual char const* clientFederateHandlesPtr() const { return regionPtr(ClientFederateHandles); }
  virtual char* clientFederateHandlesPtr() { return regionPtr(ClientFederateHandles); }
  virtual char const* clientConnectionIdsPtr() const { return regionPtr(ClientConnectionIds); }
  virtual char* clientConnectionIdsPtr() { return regionPtr(ClientConnectionIds); }
  virtual char const* clientFederateStatusPtr() const { return regionPtr(ClientFederateStatus); }
  virtual char* clientFederateStatusPtr() { return regionPtr(ClientFederateStatus); }
  char const* clientConnectionQueueStatusPtr() const { return regionPtr(ClientConnectionQueueStatus); }
  char* clientConnectionQueueStatusPtr() { return regionPtr(ClientConnectionQueueStatus); }
  char const* clientHlaVersionsPtr() const { return regionPtr(ClientHlaVersions); }
  char* clientHlaVersionsPtr() { return regionPtr(ClientHlaVersions); }

  // Fills the whole body: false, changing nothing, when the vectors' lengths disagree with the counts (ports
  // and connection ids excepted: a vector of the wrong length is not written and its region keeps zero bytes), when
  // the forwarder public addresses and the client addresses are not all of one family, when there is no forwarder
  // entry or more dorazad entries than clients, or when a value does not fit its field (with a warning).
  bool setAllData(unsigned int numForwarders, Strings const& forwarderIds, Strings const& forwarderNames,
                  Strings const& forwarderHostNames, AddrPairs const& forwarderAddrs,
                  std::vector<int> const& forwarderPorts, unsigned int numExecs, unsigned int numClients,
                  Strings const& clientNames, Strings const& clientTypes, Strings const& clientProcessNames,
                  Strings const& clientPIDs, Strings const& clientCommandArgs, Strings const& clientHostNames,
                  std::vector<QORRti::DtInetAddr> const& clientAddrs, Strings const& clientFederationNames,
                  std::vector<int> const& clientFederateHandles, std::vector<unsigned int> const& clientConnectionIds,
                  std::vector<int> const& clientConnectionQueueStatus,
                  std::vector<DtHlaVersionId> const& clientHlaVersions,
                  std::vector<DtAssistantMsgFederateStatus> const& clientFederateStatus);
  void getAllData(unsigned int& numForwarders, Strings& forwarderIds, Strings& forwarderNames,
                  Strings& forwarderHostNames, AddrPairs& forwarderAddrs, std::vector<int>& forwarderPorts,
                  unsigned int& numExecs, unsigned int& numClients, Strings& clientNames, Strings& clientTypes,
                  Strings& clientProcessNames, Strings& clientPIDs, Strings& clientCommandArgs,
                  Strings& clientHostNames, std::vector<QORRti::DtInetAddr>& clientAddrs,
                  Strings& clientFederationNames, std::vector<int>& clientFederateHandles,
                  std::vector<unsigned int>& clientConnectionIds, std::vector<int>& clientConnectionQueueStatus,
                  std::vector<DtHlaVersionId>& clientHlaVersions,
                  std::vector<DtAssistantMsgFederateStatus>& clientFederateStatus) const;

  // The text the command that lists the forwarders shows for this forwarder.
  QORRti::DtString toString() const;

  // The counts and byte counts fit the body, and the dorazad entries are among the clients.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  long regionAt(Region r) const;
  long textAt(Text t) const;
  unsigned int count(Text t) const;
  bool fits() const;
};
