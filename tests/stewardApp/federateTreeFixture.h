/*
 * Builds the input for the federate tree tests and a tree whose time and confirmation answers are
 * plain public members. One helper makes a federate record, the next gathers such records into a
 * federation keyed by handle, and the forwarder helper sends a list of connections through a state
 * message into a forwarder record. A test builds records, hands them to the tree, and changes now
 * or answerYes between calls.
 */
#pragma once

// A federate tree with a clock and confirmation answers the test sets, and records of federations, federates and
// forwarders built in one line each.

#include <QOR/assistant/federationInfo.h>

#include <memory>
#include <string>
#include <vector>

#include "federateTree.h"
#include "forwarderInfo.h"

namespace QorTest {

// Both overrides feed from public members, so expiry follows now and a command gets its answer
// without a modal box. Questions are kept in the order they were asked.
class TestFederateTree : public DtFederateTree {
 public:
  double now = 0.0;
  bool answerYes = true;
  std::vector<std::pair<QString, QString>> questions;

 protected:
  double elapsedTime() const override { return now; }
  bool confirm(QString const& title, QString const& question) override {
    questions.emplace_back(title, question);
    return answerYes;
  }
};

// Handle 3 gives the name "fed3". Status flags are not touched here; a test sets them on the
// returned copy.
inline DtAssistantFederateInfo federate(int handle, char const* type = "Vehicle", char const* time = "0") {
  DtAssistantFederateInfo f;
  f.setFederateHandle(handle);
  f.setFederateType(type);
  f.setFederateName((std::string("fed") + std::to_string(handle)).c_str());
  f.setFederateHostName("hostA");
  f.setFederateHostAddr(QORRti::DtInetAddr("10.1.2.3"));
  f.setHlaVersion(DtHla1516e);
  f.setLbtsString("1.5");
  f.setLookAheadString("0.5");
  f.setTimeString(time);
  return f;
}

inline DtAssistantFederationInfo federation(char const* name, int handle,
                                            std::vector<DtAssistantFederateInfo> const& feds, bool testing = true) {
  DtAssistantFederationInfo info(name, handle, {}, testing);
  DtAssistantFederationInfo::Federates map;
  // Two records with the same handle leave the later one.
  for (auto const& f : feds) map[f.federateHandle()] = f;
  info.replaceFederateList(map);
  return info;
}

struct ForwardedFederate {
  char const* componentName;
  char const* federationName;
  int handle;
  int queueStatus = 7;
  char const* process = nullptr;  // "proc<handle>" when not given
};

// A forwarder at 10.9.9.9 whose joined connections are the given federates.
inline DtAssistantForwarderInfo forwarder(std::vector<ForwardedFederate> const& feds,
                                          char const* address = "10.9.9.9") {
  using Strings = DtAssistantForwarderStateMsg::Strings;
  // The c-lists run in parallel with handles, connIds, queue, versions and status: index i in each
  // describes feds[i], so the loop must push once to all of them.
  Strings ids{"1"}, names{"hub"}, hosts{"hubhost"}, cNames, cTypes, cProc, cPids, cArgs, cHosts, cFeds;
  DtAssistantForwarderStateMsg::AddrPairs addrs{{QORRti::DtInetAddr(address), QORRti::DtInetAddr(address)}};
  std::vector<int> ports{5000}, handles, queue;
  std::vector<QORRti::DtInetAddr> cAddrs;
  std::vector<unsigned int> connIds;
  std::vector<DtHlaVersionId> versions;
  std::vector<DtAssistantMsgFederateStatus> status;
  for (auto const& f : feds) {
    cNames.push_back(f.componentName);
    cTypes.push_back("type");
    // An empty process is a non-null pointer and passes through as empty; nullptr with handle 3
    // gives "proc3".
    cProc.push_back(f.process ? f.process : (std::string("proc") + std::to_string(f.handle)).c_str());
    cPids.push_back(std::to_string(1000 + f.handle).c_str());
    cArgs.push_back("-x 1");
    cHosts.push_back("hostA");
    cFeds.push_back(f.federationName);
    cAddrs.push_back(QORRti::DtInetAddr("10.1.2.3"));
    handles.push_back(f.handle);
    connIds.push_back(static_cast<unsigned int>(f.handle));
    queue.push_back(f.queueStatus);
    versions.push_back(DtHla1516e);
    status.push_back(DtAssistantFederateJoined);
  }
  DtAssistantForwarderStateMsg msg;
  msg.setAllData(1, ids, names, hosts, addrs, ports, 0, static_cast<unsigned int>(feds.size()), cNames, cTypes, cProc,
                 cPids, cArgs, cHosts, cAddrs, cFeds, handles, connIds, queue, versions, status);
  DtAssistantForwarderInfo info;
  info.updateFromStateMsg(msg);
  return info;
}

}  // namespace QorTest
