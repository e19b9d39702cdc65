// Starting the dorazad and hubrelay programs for a connection: on this host as detached processes of this
// installation, or by asking the assistant of the connection's host.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QProcess>
#include <QStringList>

#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "ridConfigInfoMgr.h"

using QORRti::DtString;

namespace {

// A RID configuration name that came with a connection becomes an argument and part of a file name: a plain
// name only, never one that reads as an option.
bool plainName(DtString const& name) {
  std::string const text = name.c_str();
  if (text.empty() || text.size() > 200 || text[0] == '-' || text == "." || text == "..") return false;
  for (char c : text) {
    bool const ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void DtAssistantFederationsInfoMgr::startDorazad(const DtRtiConnectionInfoDataPair& pair,
                                                 const DtRtiConnectionConfigurationInfo& config, bool fromRemote) {
  start(pair, config, fromRemote, true);
}

void DtAssistantFederationsInfoMgr::startHubrelay(const DtRtiConnectionInfoDataPair& pair,
                                                  const DtRtiConnectionConfigurationInfo& config, bool fromRemote) {
  start(pair, config, fromRemote, false);
}

void DtAssistantFederationsInfoMgr::start(DtRtiConnectionInfoDataPair const& pair,
                                          DtRtiConnectionConfigurationInfo const& config, bool fromRemote,
                                          bool dorazad) {
  DtRtiConnectionInfo const& conn = pair.first;
  if (!conn.useDorazad()) return;
  char const* const program = dorazad ? "dorazad" : "hubrelay";
  if (!conn.isLocalHost()) {
    // A request started elsewhere never travels on: two assistants that each took the host for the other's
    // would pass it back and forth without end.
    if (fromRemote) return;
    (dorazad ? myDorazadStartsSentToRemote : myForwarderStartsSentToRemote).insert(conn);
    // The other host has no copy of this host's own RID configurations: their text travels with the request.
    DtRtiConnectionConfigurationInfo sent = config;
    DtString const rid = config.ridConfigurationName();
    if (!rid.isEmpty() && !config.ridIsPreconfigured()) {
      DtString lisp;
      if (loadRidText(rid, lisp)) {
        sent.setRidLisp(lisp);
      } else {
        QORRti::DtWarn << "Error loading RID Configuration (" << rid << ") when preparing to send to foreign assistant."
                       << std::endl;
      }
    }
    DtAssistantInfo const* assistant = myConnectionInfoMgr->remoteAssistant(conn.hostNameAddress().hostName());
    if (!assistant || !peer()) return;
    if (dorazad)
      peer()->sendStartDorazadMsg(pair, sent, *assistant);
    else
      peer()->sendStartHubrelayMsg(pair, sent, *assistant);
    return;
  }
  std::set<DtRtiConnectionInfo>& started =
      dorazad ? myDorazadsStartedByRemoteRequest : myForwardersStartedByRemoteRequest;
  if (fromRemote && !started.insert(conn).second) return;
  if (startDorazadOrForwarderProcess(pair, config, program) && dorazad) Q_EMIT dorazadStarted(pair, config);
}

bool DtAssistantFederationsInfoMgr::loadRidText(DtString const& name, DtString& lisp) const {
  if (!myRidConfigInfoMgr || !plainName(name)) return false;
  try {
    DtRIDParameters const loaded(myRidConfigInfoMgr->ridConfigPath(name));
    loaded.toLispString(lisp, true);
  } catch (QORRti::DtException const&) {
    return false;
  }
  return !lisp.isEmpty();
}

bool DtAssistantFederationsInfoMgr::commandLine(DtRtiConnectionInfoDataPair const& pair,
                                                DtRtiConnectionConfigurationInfo const& config, DtString const& program,
                                                std::vector<DtString>& args, DtString& why) const {
  DtRtiConnectionInfo const& conn = pair.first;
  args.clear();
  bool const dorazad = program == DtString("dorazad");
  // The dorazad takes its RID settings only and refuses any other option: given "-i" and the connection's options
  // it would end at its start. It asks this assistant for the connection itself (the start is remembered for that
  // answer), full compliance included.
  if (!dorazad && config.forceFullCompliance()) args.push_back("-f");
  DtString const rid = config.ridConfigurationName();
  if (!rid.isEmpty()) {
    if (!plainName(rid)) {
      why = DtString("the RID configuration name \"") + rid + "\" is not a plain name";
      return false;
    }
    if (config.ridIsPreconfigured()) {
      args.push_back("--usePreconfiguredRid");
      args.push_back("-R");
      args.push_back(rid);
    } else if (myRidConfigInfoMgr) {
      args.push_back("-R");
      args.push_back(myRidConfigInfoMgr->ridConfigPath(rid).c_str());
    }
  }
  if (dorazad) return true;
  auto address = [](QORRti::DtInetAddr const& a) { return a.toDtString(false); };
  for (auto const& option : std::vector<std::pair<char const*, DtString>>{{"-t", address(conn.tcpAddress())},
                                                                          {"-T", DtString(conn.tcpPort())},
                                                                          {"-A", address(conn.udpAddress())},
                                                                          {"-P", DtString(conn.udpPort())},
                                                                          {"-N", address(conn.udpInterfaceAddr())}}) {
    args.push_back(option.first);
    args.push_back(option.second);
  }
  args.push_back("-M");
  args.push_back("-d");
  args.push_back("-D");
  args.push_back(DtString(conn.forwarderPort()));
  if (!pair.second.optionalForwarderToConnectTo().isAnyAddr()) {
    args.push_back("-F");
    args.push_back(address(pair.second.optionalForwarderToConnectTo()));
  }
  return true;
}

bool DtAssistantFederationsInfoMgr::startDorazadOrForwarderProcess(DtRtiConnectionInfoDataPair const& pair,
                                                                   DtRtiConnectionConfigurationInfo const& config,
                                                                   DtString const& program) {
  std::vector<DtString> args;
  DtString why;
  if (!commandLine(pair, config, program, args, why)) {
    QORRti::DtWarn << "Refused to start " << program << ": " << why << "." << std::endl;
    return false;
  }
  DtString const rid = config.ridConfigurationName();
  if (!config.ridIsPreconfigured() && !rid.isEmpty() && !config.ridLisp().isEmpty()) {
    QORRti::DtInfo << "Saving RID configuration for launch: " << rid << std::endl;
    // The program reads the configuration's file: starting it on a file that was not written would run it with
    // other parameters than the connection's.
    if (!myRidConfigInfoMgr || !myRidConfigInfoMgr->saveConfiguration(rid, config.ridLisp())) {
      QORRti::DtWarn << "Refused to start " << program << ": the RID configuration \"" << rid
                     << "\" could not be saved." << std::endl;
      return false;
    }
  }
  DtString dir = DtRtiLibPath("");
  DtString path = dir.isEmpty() ? DtString("") : dir + "/";
  path += DtString("../bin/") + program;
  QStringList list;
  for (auto const& a : args) list << QString::fromUtf8(a.c_str());
  if (!QProcess::startDetached(QString::fromUtf8(path.c_str()), list)) return false;
  QORRti::DtYield();
  return true;
}
