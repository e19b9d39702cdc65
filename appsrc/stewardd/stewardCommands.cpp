#include "stewardCommands.h"

#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/assistantExecStateMsg.h>
#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tool's command types.
enum : unsigned char { ListAll = 0, ListDorazads = 1, ListForwarders = 2, Kill = 3, Delete = 4 };

char const* const theUndecodableList = "Problem decoding exec state message\n";

// A dorazad's list of its federations and their federates, as its state message carries it.
struct FederationList {
  unsigned int n = 0;
  std::vector<unsigned int> federationHandles, counts, federateHandles;
  std::vector<QORRti::DtString> federationNames, federateNames, hostNames;
  std::vector<QORRti::DtInetAddr> addresses;
  std::vector<DtHlaVersionId> versions;

  explicit FederationList(DtAssistantExecStateMsg const& msg) {
    msg.getAllData(n, federationHandles, federationNames, counts, federateHandles, federateNames, hostNames,
                   addresses, versions);
  }
  // Whether the counts match the entries: only then may the federates be read by them.
  bool consistent() const {
    std::size_t total = 0;
    for (unsigned int c : counts) total += c;
    return n == federationHandles.size() && n == federationNames.size() && n == counts.size() &&
           total == federateHandles.size() && total == federateNames.size() && total == hostNames.size() &&
           total == addresses.size() && total == versions.size();
  }
};

QORRti::DtString number(unsigned long value) { return QORRti::DtString(std::to_string(value).c_str()); }
QORRti::DtString number(int value) { return QORRti::DtString(std::to_string(value).c_str()); }

bool listensOnEveryAddress(QORRti::DtString const& dorazadAddress) {
  return dorazadAddress == "0.0.0.0" || dorazadAddress == "::";
}

}  // namespace

DtStewardCommandResponder::Callbacks const& DtStewardCommandResponder::callbacks() {
  static Callbacks const theCallbacks = {{{DtAssistantConnMsgKind, &onConn},
                                          {DtAssistantLrcCompInfoMsgKind, &onLrcInfo},
                                          {DtAssistantDorazadCompInfoMsgKind, &onDorazadInfo},
                                          {DtAssistantHubrelayCompInfoMsgKind, &onHubrelayInfo},
                                          {DtAssistantCommandMsgKind, &onCommand},
                                          {DtAssistantShutdownMsgKind, &onShutdown},
                                          {DtAssistantExecStateMsgKind, &onExecState},
                                          {DtAssistantForwarderStateMsgKind, &onForwarderState}}};
  return theCallbacks;
}

DtStewardCommandResponder::DtStewardCommandResponder(DtStewardServer& server) : myServer(server) {
  for (auto const& [kind, callback] : callbacks()) myServer.addMsgCallback(kind, callback, this);
  myServer.addSocketRemovalCallback(&onRemoved, this);
}

DtStewardCommandResponder::~DtStewardCommandResponder() {
  for (auto const& [kind, callback] : callbacks()) myServer.removeMsgCallback(kind, callback, this);
  myServer.removeSocketRemovalCallback(&onRemoved, this);
}

DtStewardCommandResponder::Component* DtStewardCommandResponder::component(int id) {
  auto found = myComponents.find(id);
  return found == myComponents.end() ? nullptr : &found->second;
}

bool DtStewardCommandResponder::componentName(int componentId, QORRti::DtString& name) const {
  auto found = myComponents.find(componentId);
  if (found == myComponents.end()) return false;
  name = found->second.name;
  return true;
}

void DtStewardCommandResponder::onConn(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  auto const& conn = static_cast<DtAssistantConnMsg const&>(msg);
  int id = me->myServer.currentCompId();
  if (id < 0) return;
  if (conn.isDisconnect()) {
    me->myComponents.erase(id);
    return;
  }
  if (me->myComponents.count(id) != 0) return;
  Component c;
  c.type = static_cast<int>(conn.componentType());
  switch (c.type) {
    case Lrc:
      c.name = QORRti::DtString("LRC #") + number(id);
      break;
    case Forwarder:
      c.name = "hubrelay";
      break;
    case Dorazad:
      c.name = "dorazad";
      break;
    case ShmExec:
      c.name = "ShmExec";
      break;
    case AssistantToAssistantComponent:
      c.name = "StewardToAssistantClient";
      break;
    default:
      c.name = number(id);
      break;
  }
  me->myComponents[id] = c;
}

void DtStewardCommandResponder::onRemoved(int componentId, QORRti::DtString const&, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  me->myComponents.erase(componentId);
  // A requester that has gone gets no answer.
  for (Pending* pending : {&me->myPendingDorazadLists, &me->myPendingForwarderLists}) {
    for (auto it = pending->begin(); it != pending->end();) {
      it = it->first.first == componentId ? pending->erase(it) : std::next(it);
    }
  }
  auto& deletes = me->myPendingDeletes;
  for (auto it = deletes.begin(); it != deletes.end();) {
    if (it->requester == componentId) {
      it = deletes.erase(it);
    } else if (it->dorazad == componentId) {
      // Its dorazad has gone: nobody is left to resign the federate.
      me->answer(it->requester,
                 QORRti::DtString("Delete Federate Command failed, dorazad ") + number(componentId) + " has gone");
      it = deletes.erase(it);
    } else {
      ++it;
    }
  }
}

void DtStewardCommandResponder::describe(Component& c, QORRti::DtString const& host, QORRti::DtInetAddr const& tcp,
                                         int tcpPort, QORRti::DtInetAddr const& udp,
                                         QORRti::DtInetAddr const& udpInterface, int udpPort, bool full) {
  c.hostName = host;
  c.tcpAddress = tcp.toDtString(false);
  c.tcpPort = tcpPort;
  c.udpAddress = udp.toDtString(false);
  c.udpInterface = udpInterface.toDtString(false);
  c.udpPort = udpPort;
  c.fullCompliance = full;
}

void DtStewardCommandResponder::onLrcInfo(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  auto const& info = static_cast<DtAssistantLrcCompInfoMsg const&>(msg);
  int id = me->myServer.currentCompId();
  Component* c = me->component(id);
  if (c == nullptr || c->type != Lrc) return;
  if (info.name().length() == 0) {
    c->name = QORRti::DtString("LRC #") + number(id);
  } else {
    QORRti::DtFilename process(info.processName());
    c->name = QORRti::DtFilename::stripExtension(process) + " (" + number(info.processId()) + ")";
  }
  c->hasConnection = info.udpPort() > 0;
  if (c->hasConnection) {
    me->describe(*c, QORRti::DtString(""), info.tcpAddress(), info.tcpPort(), info.udpAddress(), info.udpInterface(),
                 info.udpPort(), info.fullCompliance());
  }
  bool joined = c->hasConnection && info.federationName().length() > 0;
  c->federationHandle = joined ? info.federationHandle() : 0;
  c->federateHandle = joined ? info.federateHandle() : 0;
}

void DtStewardCommandResponder::onDorazadInfo(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  auto const& info = static_cast<DtAssistantDorazadCompInfoMsg const&>(msg);
  Component* c = me->component(me->myServer.currentCompId());
  if (c == nullptr || c->type != Dorazad) return;
  c->hasConnection = info.isConnected() && info.udpPort() >= 1;
  if (c->hasConnection) {
    me->describe(*c, info.hostName(), info.tcpAddress(), info.tcpPort(), info.udpAddress(), info.udpIfAddress(),
                 info.udpPort(), info.fullCompliance());
    c->tcpInterface = info.tcpIfAddress().toDtString(false);
    c->forwarderPort = info.forwarderPort();
  }
}

void DtStewardCommandResponder::onHubrelayInfo(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  auto const& info = static_cast<DtAssistantHubrelayCompInfoMsg const&>(msg);
  Component* c = me->component(me->myServer.currentCompId());
  if (c == nullptr || c->type != Forwarder) return;
  if (info.udpPort() > 0) {
    c->hasConnection = true;
    me->describe(*c, info.hostName(), info.tcpAddress(), info.tcpPort(), info.udpAddress(), info.udpIfAddress(),
                 info.udpPort(), info.fullCompliance());
  }
}

void DtStewardCommandResponder::onShutdown(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  int id = me->myServer.currentCompId();
  if (!me->myServer.isLocalComponent(id)) {
    QORRti::DtWarn << "A shutdown request from component " << id << ", which is not on this host, was refused.\n";
    return;
  }
  // Nobody sits at this assistant to be asked: a request shuts down as a forced one does.
  (void)msg;
  QORRti::DtInfo << "Shutdown requested by component " << id << "\n";
  me->myShutdownRequested = true;
}

void DtStewardCommandResponder::onCommand(DtAssistantMsg const& msg, void* self) {
  static_cast<DtStewardCommandResponder*>(self)->processCommand(msg);
}

void DtStewardCommandResponder::processCommand(DtAssistantMsg const& msg) {
  auto const& command = static_cast<DtAssistantCommandMsg const&>(msg);
  int requester = myServer.currentCompId();
  if (requester < 0) return;
  switch (command.commandType()) {
    case ListAll:
      answer(requester, printLocalComponentList());
      break;
    case ListDorazads:
      requestSingleUpdates(requester, Dorazad, myPendingDorazadLists);
      break;
    case ListForwarders:
      requestSingleUpdates(requester, Forwarder, myPendingForwarderLists);
      break;
    case Kill:
    case Delete:
      // Stopping and removing are for the users of this host.
      if (!myServer.isLocalComponent(requester)) {
        QORRti::DtWarn << "A command to stop or remove a component from component " << requester
                       << ", which is not on this host, was refused.\n";
        answer(requester, "Command refused: components are stopped or removed only on request from this host");
        break;
      }
      if (command.commandType() == Kill) {
        answer(requester, kill(command.targetAssistantComponentId()));
      } else {
        startDelete(requester, command.targetAssistantComponentId(), command.targetFederationHandle(),
                    command.targetFederateHandle());
      }
      break;
    default:
      break;
  }
}

QORRti::DtString DtStewardCommandResponder::kill(unsigned int target) {
  Component* c = component(static_cast<int>(target));
  if (c == nullptr) return "Kill Command failed, no component known by that Id";
  Component const victim = *c;
  myServer.sendExitMsg(static_cast<int>(target));
  // A joined federate is also resigned at the dorazad that runs its federation: this host's, else another's.
  if (victim.type == Lrc && victim.hasConnection && victim.federationHandle != 0 && victim.federationHandle <= 0xFFFF) {
    bool resigned = false;
    for (auto const& [id, other] : myComponents) {
      if (other.type == Dorazad && other.hasConnection &&
          servesOwnConnection(other.tcpAddress, other.tcpPort, victim.tcpAddress, victim.tcpPort)) {
        myServer.sendFederateResignMsg(id, static_cast<int>(victim.federationHandle),
                                       static_cast<int>(victim.federateHandle));
        resigned = true;
        break;
      }
    }
    if (!resigned && myRemoteResign) {
      resigned = myRemoteResign(victim.tcpAddress, victim.tcpPort, victim.federationHandle, victim.federateHandle);
      if (!resigned) {
        QORRti::DtWarn << "The dorazad of the killed component " << target << " (" << victim.tcpAddress.c_str() << ":"
                       << victim.tcpPort << ") is known on no host; its federate is not resigned there.\n";
      }
    }
  }
  return "Kill Component Command succeeded";
}

bool DtStewardCommandResponder::servesConnection(QORRti::DtString const& dorazadAddress, int dorazadPort,
                                                 QORRti::DtString const& tcpAddress, int tcpPort, bool onItsHost) {
  return dorazadPort == tcpPort && (listensOnEveryAddress(dorazadAddress) ? onItsHost : dorazadAddress == tcpAddress);
}

bool DtStewardCommandResponder::servesOwnConnection(QORRti::DtString const& dorazadAddress, int dorazadPort,
                                                    QORRti::DtString const& tcpAddress, int tcpPort) {
  // The host's interfaces are read only where they decide: for a dorazad on every address of that port.
  bool const onThisHost = dorazadPort == tcpPort && listensOnEveryAddress(dorazadAddress) && isOwnAddress(tcpAddress);
  return servesConnection(dorazadAddress, dorazadPort, tcpAddress, tcpPort, onThisHost);
}

DtStewardCommandResponder::OwnAddress& DtStewardCommandResponder::ownAddress() {
  static OwnAddress theOwnAddress;
  return theOwnAddress;
}

void DtStewardCommandResponder::setOwnAddress(OwnAddress own) { ownAddress() = std::move(own); }

bool DtStewardCommandResponder::isOwnAddress(QORRti::DtString const& address) {
  if (ownAddress()) return ownAddress()(address);
  if (reachesItsOwnHost(address)) return true;
  try {
    return DtIsIpOfLocalInterface(QORRti::DtInetAddr(address.c_str(), nullptr), true);
  } catch (QORRti::DtException const&) {
    return false;
  }
}

bool DtStewardCommandResponder::reachesItsOwnHost(QORRti::DtString const& address) {
  // The whole loopback net reaches the host, not only the address its interface holds.
  if (std::strncmp(address.c_str(), "127.", 4) == 0) return true;
  try {
    QORRti::DtInetAddr const parsed(address.c_str(), nullptr);
    return parsed.isLoopback() || parsed.isAnyAddr();
  } catch (QORRti::DtException const&) {
    return false;
  }
}

void DtStewardCommandResponder::startDelete(int requester, unsigned int target, unsigned int federation,
                                            unsigned int federate) {
  Component* c = component(static_cast<int>(target));
  if (c == nullptr || c->type != Dorazad) {
    answer(requester, "Delete Federate Command failed, no dorazad Component known by that Id");
    return;
  }
  // The dorazad answers no delete, and ignores one of a federate it does not run: it is asked for its federations
  // first, so that the tool hears of a wrong handle instead of a success.
  std::unique_ptr<DtAssistantMsg> made(
      myServer.msgFactory() ? myServer.msgFactory()->create(DtAssistantStateObserveMsgKind, nullptr) : nullptr);
  auto* observe = dynamic_cast<DtAssistantStateObserveMsg*>(made.get());
  double const now = myClock.absRealTime();
  PendingDelete pending{requester, static_cast<int>(target), federation, federate, now + theListWait};
  if (observe == nullptr) {
    finishDelete(pending, nullptr);
    return;
  }
  observe->setIsLogRequest(false);
  observe->setIsObserved(true);
  observe->setIsSingleView(true);
  observe->setTargetType(DtAssistantObserveDorazad);
  myServer.sendMsgOnConn(pending.dorazad, *observe);
  myPendingDeletes.push_back(pending);
}

QORRti::DtString DtStewardCommandResponder::deleteRefusal(DtAssistantExecStateMsg const& msg, int dorazad,
                                                          unsigned int federation, unsigned int federate) {
  FederationList const l(msg);
  std::size_t f = 0;
  for (unsigned int i = 0; i < l.n && i < l.federationHandles.size() && i < l.counts.size(); ++i) {
    if (l.federationHandles[i] != federation) {
      f += l.counts[i];
      continue;
    }
    for (unsigned int j = 0; j < l.counts[i] && f + j < l.federateHandles.size(); ++j) {
      if (l.federateHandles[f + j] == federate) return QORRti::DtString("");
    }
    std::string const name = i < l.federationNames.size() ? l.federationNames[i].c_str() : "";
    return QORRti::DtString("Delete Federate Command failed, federation ") +
           number(static_cast<unsigned long>(federation)) + " (" + name.c_str() + ") of dorazad " + number(dorazad) +
           " has no federate " + number(static_cast<unsigned long>(federate));
  }
  return QORRti::DtString("Delete Federate Command failed, dorazad ") + number(dorazad) + " runs no federation " +
         number(static_cast<unsigned long>(federation));
}

void DtStewardCommandResponder::finishDelete(PendingDelete const& pending, DtAssistantExecStateMsg const* state) {
  // A list whose counts do not match its entries checks nothing.
  if (state != nullptr && !FederationList(*state).consistent()) state = nullptr;
  if (state != nullptr) {
    QORRti::DtString const refusal = deleteRefusal(*state, pending.dorazad, pending.federation, pending.federate);
    if (refusal.length() > 0) {
      answer(pending.requester, refusal);
      return;
    }
  }
  myServer.sendDeleteFederateMsg(pending.dorazad, static_cast<unsigned short>(pending.federation),
                                 static_cast<unsigned short>(pending.federate));
  if (state != nullptr) {
    answer(pending.requester, "Delete federate Component Command sent to dorazad");
  } else {
    // A busy dorazad may still resign it; the tool is told that nothing was checked.
    answer(pending.requester,
           "Delete federate Component Command sent to dorazad (it did not list its federations in time: the "
           "federate was not checked)");
  }
}

void DtStewardCommandResponder::requestSingleUpdates(int requester, int type, Pending& pending) {
  double now = myClock.absRealTime();
  std::map<int, QORRti::DtString> texts;
  for (auto const& [id, c] : myComponents) {
    if (c.type != type) continue;
    std::unique_ptr<DtAssistantMsg> made(
        myServer.msgFactory() ? myServer.msgFactory()->create(DtAssistantStateObserveMsgKind, nullptr) : nullptr);
    auto* observe = dynamic_cast<DtAssistantStateObserveMsg*>(made.get());
    if (observe == nullptr) continue;
    observe->setIsLogRequest(false);
    observe->setIsObserved(true);
    observe->setIsSingleView(true);
    observe->setTargetType(type == Dorazad ? DtAssistantObserveDorazad : DtAssistantObserveHubrelay);
    texts[id] = QORRti::DtString("");
    myServer.sendMsgOnConn(id, *observe);
  }
  double deadline = texts.empty() ? now : now + theListWait;
  // Two requests of one requester in the same instant stay apart.
  while (pending.count({requester, deadline}) != 0) deadline += 1e-6;
  pending[{requester, deadline}] = texts;
}

void DtStewardCommandResponder::onExecState(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  auto const& state = static_cast<DtAssistantExecStateMsg const&>(msg);
  int const sender = me->myServer.currentCompId();
  std::vector<PendingDelete> ready;
  auto& deletes = me->myPendingDeletes;
  for (auto it = deletes.begin(); it != deletes.end();) {
    if (it->dorazad == sender) {
      ready.push_back(*it);
      it = deletes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto const& pending : ready) me->finishDelete(pending, &state);
  if (me->myPendingDorazadLists.empty()) return;
  me->collect(me->myPendingDorazadLists, printFederationList(static_cast<DtAssistantExecStateMsg const&>(msg)), true);
}

void DtStewardCommandResponder::onForwarderState(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<DtStewardCommandResponder*>(self);
  if (me->myPendingForwarderLists.empty()) return;
  me->collect(me->myPendingForwarderLists, static_cast<DtAssistantForwarderStateMsg const&>(msg).toString(), false);
}

void DtStewardCommandResponder::collect(Pending& pending, QORRti::DtString const& text, bool dorazads) {
  int sender = myServer.currentCompId();
  for (auto it = pending.begin(); it != pending.end();) {
    auto entry = it->second.find(sender);
    if (entry == it->second.end()) {
      ++it;
      continue;
    }
    // A text is never empty once its component answered, so that an empty one means "still waiting".
    entry->second = text.length() > 0 ? text : QORRti::DtString(" ");
    bool complete = true;
    for (auto const& each : it->second) complete = complete && each.second.length() > 0;
    if (!complete) {
      ++it;
      continue;
    }
    answer(it->first.first,
           dorazads ? printDorAzadComponentsList(it->second) : printForwarderComponentsList(it->second));
    it = pending.erase(it);
  }
}

void DtStewardCommandResponder::tick() {
  double now = myClock.absRealTime();
  std::vector<PendingDelete> late;
  for (auto it = myPendingDeletes.begin(); it != myPendingDeletes.end();) {
    if (it->deadline <= now) {
      late.push_back(*it);
      it = myPendingDeletes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto const& pending : late) finishDelete(pending, nullptr);
  for (bool dorazads : {true, false}) {
    Pending& pending = dorazads ? myPendingDorazadLists : myPendingForwarderLists;
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->first.second > now) {
        ++it;
        continue;
      }
      answer(it->first.first,
             dorazads ? printDorAzadComponentsList(it->second) : printForwarderComponentsList(it->second));
      it = pending.erase(it);
    }
  }
}

void DtStewardCommandResponder::answer(int requester, QORRti::DtString text) {
  if (text.length() > static_cast<int>(theMaxAnswerLength)) {
    std::string cut(text.c_str(), theMaxAnswerLength);
    cut += "\n... (the list is too long for one answer and was cut here)";
    text = cut.c_str();
  }
  myServer.sendAssistantCommandResponseMsg(requester, text);
}

QORRti::DtString DtStewardCommandResponder::printLocalComponentList() const {
  std::map<int, Component const*> byType[5];
  for (auto const& [id, c] : myComponents) {
    if (c.type >= Lrc && c.type <= ShmExec) byType[c.type][id] = &c;
  }
  if (byType[Lrc].empty() && byType[Forwarder].empty() && byType[Dorazad].empty() && byType[ShmExec].empty()) {
    return "No RTI Components are connected.";
  }
  std::string out = "Printing Local Components\n";
  auto connections = [&out](char const* title, std::map<int, Component const*> const& table) {
    if (table.empty()) return;
    out += title;
    for (auto const& [id, c] : table) {
      out += "   " + std::to_string(id) + ") ";
      if (c->hasConnection) {
        out += std::string(c->hostName.c_str()) + " (" + c->tcpAddress.c_str() + "), " + std::to_string(c->tcpPort) +
               ", " + c->udpAddress.c_str() + " [" + c->udpInterface.c_str() + "], " + std::to_string(c->udpPort);
        if (c->fullCompliance) out += ", fully compliant";
      } else {
        out += std::string(c->name.c_str()) + " (no connection reported yet)";
      }
      out += "\n";
    }
    out += "\n";
  };
  auto names = [&out](char const* title, std::map<int, Component const*> const& table) {
    if (table.empty()) return;
    out += title;
    for (auto const& [id, c] : table) out += "   " + std::to_string(id) + ") " + c->name.c_str() + "\n";
    out += "\n";
  };
  connections("\n\nLocally Connected dorazads by Assistant ID \n", byType[Dorazad]);
  connections("\nLocally Connected Forwarders by Assistant ID \n", byType[Forwarder]);
  names("\nLocally Connected LRCs by Assistant ID \n", byType[Lrc]);
  names("\nLocally Connected Shared Memory Clients by Assistant ID \n", byType[ShmExec]);
  return out.c_str();
}

QORRti::DtString DtStewardCommandResponder::printFederationList(DtAssistantExecStateMsg const& msg) {
  FederationList const l(msg);
  if (!l.consistent()) return theUndecodableList;
  if (l.n == 0) return "\tNo federations\n";
  std::string out;
  std::size_t f = 0;
  for (unsigned int i = 0; i < l.n; ++i) {
    out += "\t" + std::to_string(l.federationHandles[i]) + ") " + l.federationNames[i].c_str() + " \n";
    for (unsigned int j = 0; j < l.counts[i]; ++j, ++f) {
      out += "\t   " + std::to_string(l.federateHandles[f]) + ") " + l.federateNames[f].c_str() + " (" +
             l.hostNames[f].c_str() + ")\n";
    }
  }
  return out.c_str();
}

QORRti::DtString DtStewardCommandResponder::printDorAzadComponentsList(
    std::map<int, QORRti::DtString> const& texts) const {
  if (texts.empty()) return "No local dorazad Components.\n";
  std::string out = "Information from local dorazad Connections\n";
  for (auto const& [id, text] : texts) {
    auto found = myComponents.find(id);
    if (found == myComponents.end() || found->second.type != Dorazad) continue;
    Component const& c = found->second;
    out += "   " + std::to_string(id) + ") " + c.hostName.c_str() + " (" + c.tcpAddress.c_str() + "), " +
           std::to_string(c.tcpPort) + ", " + std::to_string(c.udpPort) + ", " + c.udpAddress.c_str();
    if (c.fullCompliance) out += ", fully compliant ";
    out += std::string("[") + c.udpInterface.c_str() + "]\n" + text.c_str() + "\n";
  }
  out += "\n";
  return out.c_str();
}

QORRti::DtString DtStewardCommandResponder::printForwarderComponentsList(std::map<int, QORRti::DtString> const& texts) {
  // Said when there is none: an empty answer looked like a tool that printed nothing.
  if (texts.empty()) return "No local hubrelay Components.\n";
  std::string out;
  for (auto const& each : texts) out += std::string(each.second.c_str()) + "\n";
  return out.c_str();
}
