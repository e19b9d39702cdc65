// The Federations View manager's commands: start, shut down and connect dorazads and forwarders, force federates
// to resign, destroy federations, switch network testing, open the statistics and log windows, and write the
// report of the viewed connection.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostNameAddress.h>

#include <QFileDialog>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "federationsInfoMgr.h"
#include "federationsViewDialog.h"
#include "federationsViewMgr.h"
#include "networkCompInfoMgr.h"
#include "syncPtDialog.h"

namespace {

// The conversion goes through Latin-1, so a character outside that set does not survive; names
// used as lookup keys below all pass through here and are compared in this form.
QORRti::DtString latin1(QString const& text) { return QORRti::DtString(text.toLatin1().constData()); }

// An unset public address shows up as the any address, which nobody can connect to, so the TCP
// address takes its place. With a public address set, that one wins, even if the TCP address is
// set too.
QORRti::DtInetAddr targetAddress(DtRtiConnectionInfo const& conn) {
  return conn.publicAddress().isAnyAddr() ? conn.tcpAddress() : conn.publicAddress();
}

}  // namespace

// Also follows the viewed connection's peer forwarders to the dorazad: a connection behind a peer forwarder has no
// dorazad location of its own, so the view's commands on the federations it shows through the peer (their handles
// read from the peer's model) would otherwise go nowhere, unreported.
DtAssistantFederationsViewMgr::Location DtAssistantFederationsViewMgr::dorazadLocation(
    DtRtiConnectionInfo const& conn) const {
  // The id and assistant are copied even when nothing was found, so callers have to test local or
  // found before they use them. Local is only ever true together with found, which lets callers
  // test local first and treat the rest as remote.
  Location where;
  DtAssistantFederationsInfoMgr::DorazadLocation found;
  where.found = myFederationsInfoMgr->locateDorazad(conn, found);
  where.local = where.found && found.local;
  where.compId = found.id;
  where.assistant = found.assistant;
  return where;
}

DtAssistantFederationsViewMgr::Location DtAssistantFederationsViewMgr::hubrelayLocation(
    DtRtiConnectionInfo const& conn) const {
  // A forwarder on this host is preferred: a component id of 0 or more ends the search with both
  // flags set. Only a negative id leads to the remote lookup, which fills in the assistant and
  // component id through its reference arguments.
  Location where;
  where.compId = myConnectionInfoMgr->localHubrelayCompId(conn);
  if (where.compId >= 0) {
    where.found = where.local = true;
    return where;
  }
  where.found = myConnectionInfoMgr->getRemoteHubrelayLocation(conn, where.assistant, where.compId);
  return where;
}

// Nothing is started here; the signal asks for the connection to use and names the kind of
// component to start.
void DtAssistantFederationsViewMgr::startupDorazad() { emit internalConnectionQuery(AssistantDorazadComponent); }

void DtAssistantFederationsViewMgr::startupHubrelay() { emit internalConnectionQuery(AssistantForwarderComponent); }

// A local dorazad gets its exit message through the server. A remote one is reached through the
// peer, and only if its assistant accepts commands; otherwise the request ends here without a
// message.
void DtAssistantFederationsViewMgr::shutdownDorazad() {
  if (!myViewedConnection.isValid()) return;
  Location where = dorazadLocation(myViewedConnection);
  if (where.local) {
    server()->sendExitMsg(where.compId);
  } else if (where.found && peer() && myConnectionInfoMgr->remoteAssistantAcceptsCommands(where.assistant)) {
    peer()->sendDorazadExitMsg(where.assistant, where.compId);
  }
}

void DtAssistantFederationsViewMgr::shutdownHubrelay() {
  if (!myViewedConnection.isValid()) return;
  // The copy keeps the forwarder lookups below on the connection that was viewed when the command
  // began, even if myViewedConnection changes while the dorazad is being shut down.
  DtRtiConnectionInfo conn = myViewedConnection;
  // The dorazad's exit request goes out before the forwarder's.
  shutdownDorazad();
  int local = myConnectionInfoMgr->localHubrelayCompId(conn);
  if (local >= 0) {
    server()->sendExitMsg(local);
    // Only the local branch records the shutdown in the federations info at once; the remote
    // branch just sends its request.
    myFederationsInfoMgr->forwarderHasShutdown(conn);
  } else if (myForwarderCompInfoMgr->isRemoteForwarder(conn)) {
    Location where = hubrelayLocation(conn);
    // The dorazad exit message also serves for a forwarder: the component id in it selects the
    // process that is to exit.
    if (where.found && peer() && myConnectionInfoMgr->remoteAssistantAcceptsCommands(where.assistant))
      peer()->sendDorazadExitMsg(where.assistant, where.compId);
  }
}

// Joins the viewed connection's forwarder with another one by telling a single side to connect.
// The choice runs from the viewed side's local forwarder, to the other side's local forwarder, to
// the viewed side's remote forwarder through the peer. Each success returns, so no more than one
// connect message is sent.
void DtAssistantFederationsViewMgr::connectHubrelay(DtRtiConnectionInfo const& given) {
  DtRtiConnectionInfo other = given;
  int viewedLocal = myConnectionInfoMgr->localHubrelayCompId(myViewedConnection);
  int otherLocal = myConnectionInfoMgr->localHubrelayCompId(other);
  if (viewedLocal >= 0) {
    server()->sendForwarderConnectMsg(viewedLocal, other.hostName(), targetAddress(other), other.forwarderPort());
    return;
  }
  // Here the direction is reversed, because the only forwarder on this host is the other one. With
  // viewedLocal -1 and otherLocal 5, component 5 is told to connect to the viewed connection's
  // host, address and port.
  if (otherLocal >= 0) {
    server()->sendForwarderConnectMsg(otherLocal, myViewedConnection.hostName(), targetAddress(myViewedConnection),
                                      myViewedConnection.forwarderPort());
    return;
  }
  Location where = hubrelayLocation(myViewedConnection);
  if (where.found && peer()) {
    peer()->sendForwarderConnectMsg(where.compId, other.hostName(), targetAddress(other), other.forwarderPort(),
                                    where.assistant);
    return;
  }
  // Reached when neither side has a local forwarder and the viewed side's remote one was not found
  // or there is no peer to carry the message.
  QORRti::DtWarn << "Failed to find forwarder location for connection " << other.hostName().c_str() << "("
                 << other.tcpAddress().toDtString(false).c_str() << "," << other.forwarderPort() << ")\n";
}

void DtAssistantFederationsViewMgr::processForwardersConnectMsg(DtAssistantForwarderConnectMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage() || !server()) return;
  // Another host telling a forwarder of this host where to connect is a remote command like any other: relayed
  // while remote commands are refused, it would carry out a command the operator switched off.
  if (!myConnectionInfoMgr->acceptRemoteCommands()) {
    QORRti::DtWarn << "Refused another assistant's forwarder connect request: this assistant does not accept "
                      "remote commands.\n";
    return;
  }
  // The clone belongs to this function and is destroyed on return; forwardMsg gets it by
  // reference. A clone that fails to come back is dropped without relaying.
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (copy) server()->forwardMsg(*copy);
}

void DtAssistantFederationsViewMgr::connectForeignAssistant(QString const& hostName, QString const& address,
                                                            QString const& interface) {
  QORRti::DtString host = latin1(hostName);
  QORRti::DtInetAddr ip(address.toLatin1().constData(), nullptr);
  QORRti::DtInetAddr local(interface.toLatin1().constData(), nullptr);
  // Host, address and peer are all required. The local interface is not part of this test, so an
  // any address there does not stop the request.
  if (host.isEmpty() || ip.isAnyAddr() || !peer()) return;
  DtAssistantInfo assistant{QORRti::DtNetU128()};
  // The other assistant has not answered yet, so its info holds just what was entered: id 0, no
  // network interfaces, and the foreign mark set.
  assistant.setId(0);
  assistant.setHost(DtHostNameAddress(host, ip, true));
  assistant.setPublicAddress(ip);
  assistant.setNetworkInterfaces({});
  assistant.setLocalInterface(local);
  assistant.setIsForeign(true);
  peer()->sendForeignQueryMsg(assistant);
}

void DtAssistantFederationsViewMgr::disconnectForeignAssistant(QString const& uuidText, QString const& address,
                                                               QString const&) {
  QORRti::DtInetAddr ip(address.toLatin1().constData(), nullptr);
  if (uuidText.isEmpty() || ip.isAnyAddr() || !peer()) return;
  DtAssistantInfo assistant;
  // The signal works as a query: a connected slot writes the answer through the pointer. The next
  // line reads it at once, so the connection has to be a direct one; a queued slot would run after
  // this local variable is gone.
  emit queryAssistantInfo(DtUuidStringtoDtUuid(latin1(uuidText)), &assistant);
  if (assistant.isValid()) peer()->sendForeignBreakMsg(assistant);
}

// Turns the text of a view entry into the bare federation name used as lookup key, by cutting at a
// parenthesis and trimming the end, so that "Alpha (3)" is looked up as "Alpha".
QORRti::DtString DtAssistantFederationsViewMgr::federationNameOfText(QString const& text) {
  QORRti::DtString name = latin1(text);
  name.snipBackToFirst('(');
  name.chompBack();
  return name;
}

// With a dorazad in use, the dorazad is asked to resign the federate, which takes both the
// federation and the federate handle. Without one there is nobody to ask, so the federate's own
// process is told to exit, and that works only for a component of this host.
void DtAssistantFederationsViewMgr::resignFederate(int federateHandle, QString const& federationText) {
  if (!myFederationsInfoMgr->federations(myViewedConnection, myViewedConnection.useDorazad())) return;
  if (myViewedConnection.useDorazad()) {
    DtAssistantFederationInfo const* federation =
        myFederationsInfoMgr->federationInfo(myViewedConnection, federationNameOfText(federationText), true);
    if (!federation) return;
    // The info pointer belongs to the federations model; copying the handle now means that the
    // pointer is not needed during the location lookup and sending.
    int federationHandle = federation->federationHandle();
    Location where = dorazadLocation(myViewedConnection);
    if (where.local)
      server()->sendFederateResignMsg(where.compId, federationHandle, federateHandle);
    else if (where.found && peer())
      peer()->sendFederateResignMsg(where.assistant, where.compId, federationHandle, federateHandle);
    return;
  }
  // Starts as null so that an unanswered query reads as "no such federate". As with the other
  // query signals, the slot must run directly for the pointer to be filled by the next line.
  DtAssistantFederateInfo const* federate = nullptr;
  emit queryFederateInfo(myViewedConnection, latin1(federationText), static_cast<unsigned>(federateHandle), &federate);
  if (federate && federate->isLocalComp()) server()->sendExitMsg(federate->assistantCompId());
}

void DtAssistantFederationsViewMgr::destroyFederation(QString const& federationText) {
  // Destroying is a request to a dorazad, so a connection without one has no recipient and the
  // command does nothing.
  if (!myViewedConnection.useDorazad()) return;
  DtAssistantFederationInfo const* federation =
      myFederationsInfoMgr->federationInfo(myViewedConnection, federationNameOfText(federationText), true);
  if (!federation) return;
  int federationHandle = federation->federationHandle();
  Location where = dorazadLocation(myViewedConnection);
  if (where.local)
    server()->sendFederationDestroyMsg(where.compId, federationHandle);
  else if (where.found && peer())
    peer()->sendFederationDestroyMsg(where.assistant, where.compId, federationHandle);
}

namespace {

// Shared sending step for switching the test on and off. The server must not be null when local is
// true; the peer may be null, and a remote request is then not sent.
void sendNetworkTesting(DtStewardServer* server, DtStewardPeer* peer, int compId, bool local, bool found,
                        DtAssistantInfo const& assistant, int federationHandle, bool enable) {
  if (local)
    server->sendNetworkTestEnableMsg(compId, federationHandle, enable);
  else if (found && peer)
    peer->sendNetworkTestEnableMsg(assistant, compId, federationHandle, enable);
}

}  // namespace

// Unlike resigning and destroying, this looks the name up as given, without cutting at a
// parenthesis, so the caller has to pass the bare federation name.
void DtAssistantFederationsViewMgr::sendNetworkTestingEnableMsg(QString const& name) {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  DtAssistantFederationInfo const* federation =
      myFederationsInfoMgr->federationInfo(myViewedConnection, latin1(name), true);
  if (!federation) return;
  Location where = dorazadLocation(myViewedConnection);
  sendNetworkTesting(server().get(), peer().get(), where.compId, where.local, where.found, where.assistant,
                     federation->federationHandle(), true);
}

// Takes the same path as enabling, with the same conditions; only the last argument differs.
void DtAssistantFederationsViewMgr::sendNetworkTestingDisableMsg(QString const& name) {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  DtAssistantFederationInfo const* federation =
      myFederationsInfoMgr->federationInfo(myViewedConnection, latin1(name), true);
  if (!federation) return;
  Location where = dorazadLocation(myViewedConnection);
  sendNetworkTesting(server().get(), peer().get(), where.compId, where.local, where.found, where.assistant,
                     federation->federationHandle(), false);
}

void DtAssistantFederationsViewMgr::showLatencyTestDialog(QString const& name, int federateHandle) {
  QORRti::DtString federationName = latin1(name);
  DtAssistantFederationInfo const* federation =
      myFederationsInfoMgr->federationInfo(myViewedConnection, federationName, myViewedConnection.useDorazad());
  DtAssistantFederateInfo const* federate =
      myFederationsInfoMgr->federateInfo(myViewedConnection, federationName, static_cast<unsigned>(federateHandle));
  // The federate is looked up just to confirm that it still exists; the dialogs get handles and
  // ids, not these pointers.
  if (!federation || !federate) return;
  if (myViewedConnection.useDorazad()) {
    emit showDorazadLatencyTestDialog(DtRtiConnectionInfoDataPair(myViewedConnection, DtRtiAssociatedConnectionData()),
                                      static_cast<unsigned>(federation->federationHandle()), federationName,
                                      static_cast<unsigned>(federateHandle));
    return;
  }
  // Without a dorazad the test runs against the federate's own component, which needs an id on
  // this host. A negative id means there is none, and no dialog opens.
  int compId = federation->localFederateCompId(federateHandle);
  if (compId >= 0) emit showLrcLatencyTestDialog(compId);
}

void DtAssistantFederationsViewMgr::showSyncPtDialog(QORRti::DtString const& federation) {
  auto found = mySyncPtDialogs.find(federation);
  // Only a dialog already held in the map can be shown; an unknown federation neither creates one
  // nor adds an entry, since find is used rather than operator[].
  if (found != mySyncPtDialogs.end()) showDialog(found->second);
}

void DtAssistantFederationsViewMgr::showFederateStatsDialog(QORRti::DtString const& federation, int federateHandle) {
  // This emits the signal overload with three arguments, which adds the viewed connection; the
  // argument count is what keeps it from calling this method again.
  emit showFederateStatsDialog(myViewedConnection, federation, static_cast<unsigned>(federateHandle));
}

void DtAssistantFederationsViewMgr::showFomDialog(QORRti::DtString const& federation, int federateHandle) {
  // Overload selection works here as it does for the statistics dialog.
  emit showFomDialog(myViewedConnection, federation, static_cast<unsigned>(federateHandle));
}

// The amount of log asked for is capped by theMaxLogLoadSize, for a local and a remote dorazad
// alike.
void DtAssistantFederationsViewMgr::sendLogRequest() {
  if (!myViewedConnection.isValid()) return;
  Location where = dorazadLocation(myViewedConnection);
  if (where.local)
    server()->sendLogRequestMsg(where.compId, theMaxLogLoadSize);
  else if (where.found && peer())
    peer()->sendLogRequestMsg(where.assistant, where.compId, theMaxLogLoadSize);
}

void DtAssistantFederationsViewMgr::showDorazadLog() {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  // The dialog is opened by local component id, so a dorazad on another host gives a negative id
  // and no window.
  int compId = myConnectionInfoMgr->localDorazadCompId(myViewedConnection);
  if (compId >= 0) emit showLogFileDialog(compId);
}

void DtAssistantFederationsViewMgr::showForwarderLog() {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  int compId = myConnectionInfoMgr->localHubrelayCompId(myViewedConnection);
  if (compId >= 0) emit showLogFileDialog(compId);
}

void DtAssistantFederationsViewMgr::showFederateLog(QORRti::DtString const& federation, int federateHandle) {
  // Handle 0 is treated as "no federate selected", as is an empty federation name.
  if (!myViewedConnection.isValid() || federation.isEmpty() || federateHandle == 0) return;
  DtAssistantFederateInfo const* federate = nullptr;
  emit queryFederateInfo(myViewedConnection, federation, static_cast<unsigned>(federateHandle), &federate);
  if (federate && federate->isLocalComp()) emit showLogFileDialog(federate->assistantCompId());
}

// ---- the report

char const* DtHlaVersionFromId(DtHlaVersionId id) {
  // Ids outside 1 to 4 give the unknown text rather than a null pointer, so the result can go
  // straight into a string. The texts are literals, which callers neither free nor need to copy.
  switch (id) {
    case 1:
      return "1.3";
    case 2:
      return "1.3 DLC";
    case 3:
      return "1516-2000";
    case 4:
      return "1516-2010";
    default:
      return "HLA Version unknown";
  }
}

namespace {

std::string const theSeparator(65, '=');

}  // namespace

// A file name that was used before wins over any generated one. Otherwise host "alpha" with UDP
// port 4000 and TCP port 5000 gives "alpha_4000_5000.log", and a connection without a dorazad on
// UDP port 4000 gives "Lightweight_4000.log".
QString DtAssistantFederationsViewMgr::suggestedReportName() const {
  if (!myReportFileName.isEmpty()) return myReportFileName;
  if (!myViewedConnection.isValid()) return "NoConnection.log";
  if (myViewedConnection.useDorazad())
    return QString::fromLatin1(myViewedConnection.hostName().c_str()) + "_" +
           QString::number(myViewedConnection.udpPort()) + "_" + QString::number(myViewedConnection.tcpPort()) + ".log";
  return "Lightweight_" + QString::number(myViewedConnection.udpPort()) + ".log";
}

QString DtAssistantFederationsViewMgr::askReportFile(QString const& suggestion) {
  // A callable set here replaces the file dialog, so a report can be saved without user
  // interaction. Like the dialog, it signals a cancelled choice with an empty string.
  if (myReportFileAsker) return myReportFileAsker(suggestion);
  return QFileDialog::getSaveFileName(myFederationsViewDialog, tr("Save to Log"), suggestion,
                                      tr("Text files (*.txt *.log)"));
}

void DtAssistantFederationsViewMgr::saveToLog() {
  QString chosen = askReportFile(suggestedReportName());
  if (chosen.isEmpty()) return;
  // An existing file is emptied on opening, so each report replaces the previous content instead
  // of being appended.
  std::ofstream out(chosen.toLatin1().constData(), std::ios::out | std::ios::trunc);
  if (!out) return;
  writeReport(out);
  // Remembered only after the file could be opened; a cancelled or failed save leaves the earlier
  // suggestion in place.
  myReportFileName = chosen;
}

// Takes any output stream, which keeps the report's content independent of where it is saved.
void DtAssistantFederationsViewMgr::writeReport(std::ostream& out) const {
  logConnectionInfo(out);
  logFederationInfo(out);
}

void DtAssistantFederationsViewMgr::logConnectionInfo(std::ostream& out) const {
  out << "Federations View log for connection:\n";
  out << (myViewedConnection.isValid() ? myViewedConnection.description().c_str() : "No connection chosen") << "\n";
  out << "\n" << theSeparator << "\n";
}

void DtAssistantFederationsViewMgr::logFederationInfo(std::ostream& out) const {
  FederationMap const* federations =
      myFederationsInfoMgr->federations(myViewedConnection, myViewedConnection.useDorazad());
  // Without a federations map the report ends after its connection header.
  if (!federations) return;
  // Looked up once for all federations of the connection. It may be null, which the federate table
  // handles by showing dashes.
  DtAssistantForwarderInfo const* forwarder = myForwarderCompInfoMgr->forwarderInfo(myViewedConnection);
  for (auto const& [name, federation] : *federations) {
    out << "Federation: " << name.c_str() << "\n";
    out << "Handle: " << federation.federationHandle() << "\n";
    logFomInfo(out, &federation.fomModules());
    logFederateInfo(out, &federation.federates(), forwarder);
    out << "\n" << theSeparator << "\n";
  }
}

void DtAssistantFederationsViewMgr::logFomInfo(std::ostream& out, std::list<QORRti::DtString> const* modules) {
  out << "\n";
  // A null list and an empty one read the same in the report.
  if (!modules || modules->empty()) {
    out << "No FED file/ FOM modules\n";
    return;
  }
  out << "FED file/FOM modules:\n";
  for (auto const& module : *modules) out << "   " << module.c_str() << "\n";
}

// Builds the table in two passes: first all cells become text, then the column widths are measured
// and the rows printed. The widths depend on the longest cell, so no line can be written before
// the last federate has been read.
void DtAssistantFederationsViewMgr::logFederateInfo(std::ostream& out,
                                                    DtAssistantFederationInfo::Federates const* federates,
                                                    DtAssistantForwarderInfo const* forwarder) {
  if (!federates || federates->empty()) {
    out << "\nNo Federates\n";
    return;
  }
  out << "\nFederates Table:\n\n";
  // The 17 headers and the 17 cells of each row below must stay in the same order and number. The
  // width loop indexes every row by header position, so a column added to one list alone would
  // shift the table or read past a row's end.
  std::vector<std::string> const headers = {
      "Handle",        "Type",       "Process",     "Name", "Host",      "IP",   "HLA Vers",     "Queue",       "PID",
      "Cmd Line Args", "Regulating", "Constrained", "LBTS", "Lookahead", "Time", "Reconnecting", "Disconnected"};
  auto yesNo = [](bool value) { return std::string(value ? "Yes" : "No"); };
  std::vector<std::vector<std::string>> rows;
  for (auto const& [handle, f] : *federates) {
    // Process name, queue status, PID and command line come from the forwarder's data, not from
    // the federate info. With no forwarder, or a federate it does not know, those four cells show
    // "-".
    DtAssistantNetworkCompInfo const* comp =
        forwarder ? forwarder->federateInfo(f.federationName(), f.federateHandle()) : nullptr;
    rows.push_back({std::to_string(f.federateHandle()), f.federateType().c_str(),
                    comp ? comp->processName().c_str() : "-", f.federateName().c_str(), f.federateHostName().c_str(),
                    f.federateHostAddr().toDtString(false).c_str(), DtHlaVersionFromId(f.hlaVersion()),
                    comp ? std::to_string(comp->queueStatus()) : "-", comp ? comp->pid().c_str() : "-",
                    comp ? comp->commandArgs().c_str() : "-", yesNo(f.isRegulating()), yesNo(f.isConstrained()),
                    f.lbtsString().c_str(), f.lookAheadString().c_str(), f.timeString().c_str(),
                    yesNo(f.isReconnecting()), yesNo(f.isDisconnected())});
  }
  std::vector<size_t> widths(headers.size());
  size_t total = 0;
  for (size_t c = 0; c < headers.size(); ++c) {
    // The header counts as a cell too, and one extra space separates the columns. "Handle" over
    // the values 1 and 12 gives 6 + 1 = 7.
    size_t longest = headers[c].size();
    for (auto const& row : rows) longest = std::max(longest, row[c].size());
    widths[c] = longest + 1;
    total += widths[c];
  }
  auto line = [&](std::vector<std::string> const& cells) {
    // Each width is at least one more than any cell in its column, so the unsigned subtraction
    // cannot wrap. In a column of width 7, "12" is followed by 5 spaces.
    for (size_t c = 0; c < cells.size(); ++c) out << cells[c] << std::string(widths[c] - cells[c].size(), ' ');
    out << "\n";
  };
  line(headers);
  // The total of all widths makes the rule exactly as long as a padded row.
  out << std::string(total, '-') << "\n";
  for (auto const& row : rows) line(row);
}
