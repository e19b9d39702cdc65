/*
 * Sends the dorazad's reports to the assistant: its own addresses and settings, its log, and the
 * state of federations, federates, time and synchronization points. Each send method takes the
 * same path: makeMsg creates the message for a kind, a null result ends the method quietly, the
 * setters fill the message and sendMsg passes it on. Only sendClientInfo reads stored members; all
 * of them but myIsConnected are stored by the forwarder client's update methods, so those have to
 * run before a report that should show their values. The other methods work from their arguments
 * alone.
 */
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/assistantExecStateMsg.h>
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/assistant/assistantFederationStateMsg.h>
#include <QOR/assistant/assistantSyncPtUpdateMsg.h>
#include <QOR/assistant/assistantTimeStateMsg.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/qzutil/qzExceptions.h>

#include <algorithm>

// A setter throws on a value its field cannot carry (a text too long, a negative handle): uncaught, that would end
// the component from its report to the assistant, so such a report is dropped with a warning naming why.

DtStewardExecClient::DtStewardExecClient(int clientPort)
    : DtStewardForwarderClient(AssistantDorazadComponent, clientPort) {
  // The forwarder client's constructor already connected, as a component of this type.
}

DtStewardExecClient::~DtStewardExecClient() {}

// Counterpart of the forwarder client's method of the same name, with a different message kind: it
// carries myIsConnected, and leaves out the exec confirmation and the routes-file flag. One try
// block holds all the setters, so the first value refused abandons the message and a half-filled
// report never reaches sendMsg.
void DtStewardExecClient::sendClientInfo() {
  std::unique_ptr<DtAssistantDorazadCompInfoMsg> msg =
      makeMsg<DtAssistantDorazadCompInfoMsg>(DtAssistantDorazadCompInfoMsgKind);
  if (!msg) return;
  try {
    msg->setTcpAddress(myTcpAddress);
    msg->setTcpPort(myTcpPort);
    msg->setTcpIfAddress(myTcpInterfaceAddress);
    msg->setUdpAddress(myUdpAddress);
    msg->setUdpPort(myUdpPort);
    msg->setUdpIfAddress(myUdpInterfaceAddress);
    msg->setFullCompliance(myFullCompliance);
    msg->setHostName(myHostName);
    msg->setLogFilename(myLogFile);
    // The level is read from the global at this moment, not from a member stored by an update
    // method, so a report shows the level in force when it is built.
    msg->setNotifyLevel(static_cast<QORRti::DtNotifyLevelType>(QORRti::DtNotifyLevel));
    msg->setIsConnected(myIsConnected);
    msg->setForwarderPort(myForwarderPort);
    msg->setAdditionalForwarderConnection(myAdditionalForwarderConnection);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The dorazad's information was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardExecClient::sendLogMsg(std::list<DtLogEntry*> const& entries, unsigned int maxBytes,
                                     QORRti::DtInetAddr const& destAddr, int destId) {
  // Tested before the message is made, so that without a socket the log entries are not encoded
  // for nothing.
  if (!hasSocket()) return;
  std::unique_ptr<DtAssistantLogMsg> msg = makeMsg<DtAssistantLogMsg>(DtAssistantLogMsgKind);
  if (!msg) return;
  unsigned long const limit = maxSendMsgSize();
  // The log gets the smaller of what the caller allows and what one send can carry. With maxBytes
  // 100000 and a limit of 60000 the budget is 60000; with maxBytes 2000 it stays 2000. The cast
  // loses nothing, since the minimum is never above maxBytes, itself an unsigned int.
  unsigned int const budget = static_cast<unsigned int>(std::min<unsigned long>(maxBytes, limit));
  try {
    msg->setLog(entries, budget);
    // A negative destId means that no particular receiver is named: address and id are then both
    // left unset. They are set together or not at all, and 0 counts as a real id.
    if (destId >= 0) {
      msg->setDestAddr(destAddr);
      msg->setDestId(destId);
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The log was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

// One message kind serves both news and removal of a federation. The fields are filled the same
// way in both cases, and only the removal flag tells the receiver which it is.
void DtStewardExecClient::sendFederationStateMsg(DtAssistantFederationInfo const& federation, bool removal) {
  std::unique_ptr<DtAssistantFederationStateMsg> msg =
      makeMsg<DtAssistantFederationStateMsg>(DtAssistantFederationStateMsgKind);
  if (!msg) return;
  try {
    // The same kind is also used by sendNoFederationMsg to say that there are none, so the flag
    // has to be set to false here for the remaining fields to count.
    msg->setNoFederations(false);
    msg->setFederationHandle(static_cast<unsigned int>(federation.federationHandle()));
    msg->setFederationName(federation.federationName());
    std::list<QORRti::DtString> const& modules = federation.fomModules();
    // The single file name is the first FOM module, while the full list goes in the next field.
    // The test for an empty list is needed because front() on an empty std::list is undefined;
    // such a federation reports an empty name.
    msg->setFedFileName(modules.empty() ? QORRti::DtString("") : modules.front());
    msg->setFomModules(modules);
    msg->setIsTestEnabled(federation.testingEnabled());
    msg->setIsRemoval(removal);
    msg->setFederateStates(federation.federates());
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The state of federation " << federation.federationName()
                   << " was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardExecClient::sendNoFederationMsg() {
  std::unique_ptr<DtAssistantFederationStateMsg> msg =
      makeMsg<DtAssistantFederationStateMsg>(DtAssistantFederationStateMsgKind);
  if (!msg) return;
  // Only the flag is set; handle, name, modules and federates are left as makeMsg delivered them,
  // so a reader has to look at the flag before any of them.
  msg->setNoFederations(true);
  sendMsg(*msg);
}

// Flattens the nested federations and federates into parallel lists for one message. Two lengths
// occur: the handles, names and counts of federations have one entry per federation, the other
// five lists one entry per federate, in the order of the federations.
void DtStewardExecClient::sendExecStateMsg(std::list<DtAssistantFederationInfo> const& federations) {
  std::unique_ptr<DtAssistantExecStateMsg> msg = makeMsg<DtAssistantExecStateMsg>(DtAssistantExecStateMsgKind);
  if (!msg) return;
  std::vector<unsigned int> federationHandles, federateCounts, federateHandles;
  std::vector<QORRti::DtString> federationNames, federateNames, hostNames;
  std::vector<QORRti::DtInetAddr> hostAddrs;
  std::vector<DtHlaVersionId> versions;
  for (DtAssistantFederationInfo const& federation : federations) {
    federationHandles.push_back(static_cast<unsigned int>(federation.federationHandle()));
    federationNames.push_back(federation.federationName());
    // The count is what allows the flat federate lists to be divided again. Three federations with
    // 2, 0 and 1 federates give the counts 2, 0, 1 and three federate entries: the first two
    // belong to the first federation, the last one to the third. It therefore has to agree with
    // the number of entries the inner loop adds.
    federateCounts.push_back(static_cast<unsigned int>(federation.numFederates()));
    // Each pass adds exactly one entry to all five federate lists; a pass that skipped one of them
    // would shift every later federate's data against its handle.
    for (auto const& entry : federation.federates()) {
      federateHandles.push_back(static_cast<unsigned int>(entry.first));
      // The list the operator reads after each handle names the federate's type.
      federateNames.push_back(entry.second.federateType());
      hostNames.push_back(entry.second.federateHostName());
      hostAddrs.push_back(entry.second.federateHostAddr());
      versions.push_back(entry.second.hlaVersion());
    }
  }
  bool encoded = false;
  try {
    encoded = msg->setAllData(static_cast<unsigned int>(federations.size()), federationHandles, federationNames,
                              federateCounts, federateHandles, federateNames, hostNames, hostAddrs, versions);
  } catch (QORRti::DtException const&) {
    encoded = false;
  }
  // A false return and an exception are treated alike: both end in this warning, and the message
  // is sent in either case. An empty list of federations takes the normal path, with a count of 0
  // and empty lists.
  if (!encoded) QORRti::DtWarn << "Some problem encoding DtAssistantExecStateMsg\n";
  sendMsg(*msg);
}

// Reports one federate, again with a single kind for update and removal. The federation's name is
// a separate argument because it is not taken from the federate's own record.
void DtStewardExecClient::sendFederateUpdateMsg(DtAssistantFederateInfo const& federate,
                                                QORRti::DtString const& federation, bool removal) {
  std::unique_ptr<DtAssistantFederateStateMsg> msg =
      makeMsg<DtAssistantFederateStateMsg>(DtAssistantFederateStateMsgKind);
  if (!msg) return;
  try {
    msg->setConnectionId(static_cast<unsigned long>(federate.connId()));
    msg->setAssistantCompId(federate.assistantCompId());
    msg->setFederateHandle(static_cast<unsigned int>(federate.federateHandle()));
    msg->setFederateHostIp(federate.federateHostAddr());
    msg->setIsReconnecting(federate.isReconnecting());
    msg->setIsDisconnected(federate.isDisconnected());
    msg->setFederationName(federation);
    msg->setFederateType(federate.federateType());
    msg->setFederateName(federate.federateName());
    msg->setFederateHostName(federate.federateHostName());
    msg->setIsRemoval(removal);
    msg->setIsTestEnabled(federate.testEnabled());
    msg->setIsTestInProgress(federate.testInProgress());
    msg->setIsContinuousTest(federate.continuousTest());
    msg->setNumInitiatedTests(federate.numInitiatedTests());
    msg->setNumTestReports(federate.numTestReports());
    msg->setHlaVersion(federate.hlaVersion());
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The state of federate " << federate.federateName()
                   << " was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardExecClient::sendFederationTimeStateMsg(DtAssistantFederationInfo const& federation) {
  std::unique_ptr<DtAssistantTimeStateMsg> msg = makeMsg<DtAssistantTimeStateMsg>(DtAssistantTimeStateMsgKind);
  if (!msg) return;
  try {
    msg->setFederationName(federation.federationName());
    // The setter gets the same collection of federates that sendFederationStateMsg passes on, so
    // the caller needs to prepare nothing extra for the time report.
    msg->setFederateTimeStates(federation.federates());
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The time state of federation " << federation.federationName()
                   << " was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardExecClient::sendSyncPtUpdateMsg(QORRti::DtString const& label,
                                              std::pair<std::set<int>, std::set<int>> const& sets,
                                              QORRti::DtString const& federation, bool removal) {
  std::unique_ptr<DtAssistantSyncPtUpdateMsg> msg = makeMsg<DtAssistantSyncPtUpdateMsg>(DtAssistantSyncPtUpdateMsgKind);
  if (!msg) return;
  try {
    msg->setFederationName(federation);
    msg->setSyncPtName(label);
    msg->setIsRemoval(removal);
    // Both sets of federate handles go through one setter as a pair, so they describe the same
    // moment. If it throws, the label and the flag already set are discarded with the message.
    msg->setPendingAndAchieved(sets);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The synchronization point " << label << " was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
