#pragma once

// Plain records with the accessors of the runtime's connection description and federate record, through which
// the state messages read and fill connections and federates. Each keeps the order of the setter calls it got.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

struct StateTestConnection {
  QORRti::DtInetAddr tcp{"0.0.0.0"}, udp{"0.0.0.0"}, udpIf{"0.0.0.0"}, localUdpIf{"0.0.0.0"}, publicAddr{"0.0.0.0"};
  int tcpP = 0, udpP = 0, fwdP = 0;
  bool dorazad = false;
  QORRti::DtString host;
  bool hostAsGiven = false;
  std::vector<std::string> calls;

  QORRti::DtInetAddr tcpAddress() const { return tcp; }
  QORRti::DtInetAddr udpAddress() const { return udp; }
  QORRti::DtInetAddr udpInterfaceAddr() const { return udpIf; }
  int tcpPort() const { return tcpP; }
  int udpPort() const { return udpP; }
  int forwarderPort() const { return fwdP; }
  bool useDorazad() const { return dorazad; }
  QORRti::DtString hostName() const { return host; }
  void setTcpAddress(QORRti::DtInetAddr const& a) { tcp = a, calls.push_back("tcp"); }
  void setUdpAddress(QORRti::DtInetAddr const& a) { udp = a, calls.push_back("udp"); }
  void setUdpPort(int p) { udpP = p, calls.push_back("udpPort"); }
  void setTcpPort(int p) { tcpP = p, calls.push_back("tcpPort"); }
  void setForwarderPort(int p) { fwdP = p, calls.push_back("fwdPort"); }
  void setUdpInterfaceAddr(QORRti::DtInetAddr const& a) { udpIf = a, calls.push_back("udpIf"); }
  void setLocalUdpInterfaceAddr(QORRti::DtInetAddr const& a) { localUdpIf = a, calls.push_back("localUdpIf"); }
  void setUseDorazad(bool d) { dorazad = d, calls.push_back("dorazad"); }
  void setHostName(QORRti::DtString const& h, bool asGiven) {
    host = h, hostAsGiven = asGiven, calls.push_back("host");
  }
  void setPublicAddress(QORRti::DtInetAddr const& a) { publicAddr = a, calls.push_back("public"); }
};

struct StateTestFederate {
  unsigned long conn = 0;
  int handle = 0, comp = 0;
  QORRti::DtInetAddr hostAddr{"0.0.0.0"};
  QORRti::DtString federation, type, name, hostName, lbts, lookAhead, time;
  int hla = 0;
  bool testOn = false, testRunning = false, continuous = false, reconnecting = false, disconnected = false,
       regulating = false, constrained = false, heartbeated = false;
  unsigned int initiated = 0, reports = 0;

  unsigned long connId() const { return conn; }
  void setConnId(unsigned long v) { conn = v; }
  int federateHandle() const { return handle; }
  void setFederateHandle(int v) { handle = v; }
  int assistantCompId() const { return comp; }
  void setAssistantCompId(int v) { comp = v; }
  QORRti::DtInetAddr federateHostAddr() const { return hostAddr; }
  void setFederateHostAddr(QORRti::DtInetAddr const& a) { hostAddr = a; }
  void setFederationName(QORRti::DtString const& v) { federation = v; }
  QORRti::DtString federateType() const { return type; }
  void setFederateType(QORRti::DtString const& v) { type = v; }
  QORRti::DtString federateName() const { return name; }
  void setFederateName(QORRti::DtString const& v) { name = v; }
  QORRti::DtString federateHostName() const { return hostName; }
  void setFederateHostName(QORRti::DtString const& v) { hostName = v; }
  int hlaVersion() const { return hla; }
  void setHlaVersion(int v) { hla = v; }
  bool testEnabled() const { return testOn; }
  void setTestEnabled(bool v) { testOn = v; }
  bool testInProgress() const { return testRunning; }
  void setTestInProgress(bool v) { testRunning = v; }
  bool continuousTest() const { return continuous; }
  void setContinuousTest(bool v) { continuous = v; }
  bool isReconnecting() const { return reconnecting; }
  void setIsReconnecting(bool v) { reconnecting = v; }
  bool isDisconnected() const { return disconnected; }
  void setIsDisconnected(bool v) { disconnected = v; }
  bool isRegulating() const { return regulating; }
  void setIsRegulating(bool v) { regulating = v; }
  bool isConstrained() const { return constrained; }
  void setIsConstrained(bool v) { constrained = v; }
  unsigned int numInitiatedTests() const { return initiated; }
  void setNumInitiatedTests(unsigned int v) { initiated = v; }
  unsigned int numTestReports() const { return reports; }
  void setNumTestReports(unsigned int v) { reports = v; }
  QORRti::DtString lbtsString() const { return lbts; }
  void setLbtsString(QORRti::DtString const& v) { lbts = v; }
  QORRti::DtString lookAheadString() const { return lookAhead; }
  void setLookAheadString(QORRti::DtString const& v) { lookAhead = v; }
  QORRti::DtString timeString() const { return time; }
  void setTimeString(QORRti::DtString const& v) { time = v; }
  void setHeartbeated(bool v) { heartbeated = v; }
};
