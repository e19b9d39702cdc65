/*
 * Keeps the registry of components attached to the assistant server and turns their messages into
 * Qt signals. A connection message creates a record, which is shared between the table of all
 * components and, for the four known RTI types, a table per type. Later info messages look the
 * sender up in its type's table, compare the report with the record and signal the differences. A
 * close message or a lost socket signals the removal first and erases the record afterwards. The
 * handlers take the sender's id from the server, so they must run while the server is dispatching
 * that message; the print functions only format text.
 */
#include "componentMgr.h"

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <cstdlib>
#include <numeric>

using QORRti::DtString;

namespace {

DtString address(QORRti::DtInetAddr const& a) { return a.toDtString(false); }

// "No particular interface" means the host's default one: the hubrelay and the federates report it so, and a
// dorazad that reported the any-address would otherwise be a connection apart from its own hubrelay's.
QORRti::DtInetAddr reportedInterface(QORRti::DtInetAddr const& a) {
  return a.isAnyAddr() ? DtDefaultInterfaceAddr() : a;
}

// The line of a dorazad or forwarder in the component list; a component that has not reported its connection yet
// is listed by its id alone.
DtString serverLine(int id, DtAssistantComponentInfo const& info) {
  DtString line = DtString("   ") + DtString(id) + ") ";
  auto conn = info.connUsed();
  if (!conn) return line + info.name() + "\n";
  // The TCP address and port come first, then the UDP address, its interface in square brackets
  // and the UDP port.
  line += conn->hostName() + " (" + address(conn->tcpAddress()) + "), " + DtString(conn->tcpPort()) + ", " +
          address(conn->udpAddress()) + " [" + address(conn->udpInterfaceAddr()) + "]" + ", " +
          DtString(conn->udpPort());
  // The configuration is a separate pointer from the connection, so it is tested for null on its
  // own.
  if (info.configUsed() && info.configUsed()->forceFullCompliance()) line += DtString(", ") + "fully compliant";
  return line + "\n";
}

}  // namespace

// Hooks this object into the server's message callbacks and publishes its signals through the
// router. The callbacks keep the raw this pointer, so the destructor has to remove the same
// function and pointer pairs.
DtAssistantComponentMgr::DtAssistantComponentMgr(std::shared_ptr<DtStewardServer> server,
                                                 std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router)
    : DtAssistantMgr(std::move(server), std::move(peer), router) {
  // The server parameter hides the accessor of the same name and has already been moved into the
  // base class, hence the explicit this->. With no server no callbacks are added, so the message
  // handlers, which use the server without a null test, are not reached that way.
  if (DtStewardServer* s = this->server().get()) {
    DtAssistantConnMsg::addCallback(s, &DtAssistantComponentMgr::processConnMsg, this);
    DtAssistantLrcCompInfoMsg::addCallback(s, &DtAssistantComponentMgr::processLrcCompInfoMsg, this);
    DtAssistantDorazadCompInfoMsg::addCallback(s, &DtAssistantComponentMgr::processDorazadCompInfoMsg, this);
    DtAssistantHubrelayCompInfoMsg::addCallback(s, &DtAssistantComponentMgr::processHubrelayCompInfoMsg, this);
    s->addSocketRemovalCallback(&DtAssistantComponentMgr::processSocketRemoval, this);
  }
  auto& r = this->router();
  // The one slot registered here, which lets other parts of the program write a record back. The
  // remaining entries publish signals under their own numbers, so a number must stay matched to
  // its signal's argument list.
  r.registerSlot(43, this, SLOT(updateComponent(int, const DtAssistantComponentInfo&)));
  r.registerSignal(44, this, SIGNAL(lrcComponentAdded(const DtAssistantComponentInfo*)));
  r.registerSignal(45, this, SIGNAL(dorazadComponentAdded(const DtAssistantComponentInfo*)));
  r.registerSignal(46, this, SIGNAL(forwarderComponentAdded(const DtAssistantComponentInfo*)));
  r.registerSignal(47, this, SIGNAL(sharedMemComponentAdded(const DtAssistantComponentInfo*)));
  r.registerSignal(48, this, SIGNAL(lrcComponentRemoved(const DtAssistantComponentInfo*)));
  r.registerSignal(49, this, SIGNAL(dorazadComponentRemoved(const DtAssistantComponentInfo*)));
  r.registerSignal(50, this, SIGNAL(forwarderComponentRemoved(const DtAssistantComponentInfo*)));
  r.registerSignal(51, this, SIGNAL(sharedMemComponentRemoved(const DtAssistantComponentInfo*)));
  r.registerSignal(52, this, SIGNAL(lrcComponentRemovedUnexpectedly(const DtAssistantComponentInfo*)));
  r.registerSignal(53, this, SIGNAL(dorazadComponentRemovedUnexpectedly(const DtAssistantComponentInfo*)));
  r.registerSignal(54, this, SIGNAL(forwarderComponentRemovedUnexpectedly(const DtAssistantComponentInfo*)));
  r.registerSignal(55, this, SIGNAL(sharedMemComponentRemovedUnexpectedly(const DtAssistantComponentInfo*)));
  r.registerSignal(56, this, SIGNAL(lrcComponentRenamed(const DtAssistantComponentInfo*)));
  r.registerSignal(57, this, SIGNAL(dorazadComponentRenamed(const DtAssistantComponentInfo*)));
  r.registerSignal(58, this, SIGNAL(forwarderComponentRenamed(const DtAssistantComponentInfo*)));
  r.registerSignal(59, this, SIGNAL(sharedMemComponentRenamed(const DtAssistantComponentInfo*)));
  r.registerSignal(60, this, SIGNAL(lrcComponentConnected(const DtAssistantComponentInfo*)));
  r.registerSignal(61, this, SIGNAL(dorazadComponentConnected(const DtAssistantComponentInfo*)));
  r.registerSignal(62, this, SIGNAL(forwarderComponentConnected(const DtAssistantComponentInfo*)));
  r.registerSignal(63, this, SIGNAL(lrcComponentDisconnected(const DtAssistantComponentInfo*)));
  r.registerSignal(64, this, SIGNAL(dorazadComponentDisconnected(const DtAssistantComponentInfo*)));
  r.registerSignal(65, this, SIGNAL(forwarderComponentDisconnected(const DtAssistantComponentInfo*)));
  r.registerSignal(66, this, SIGNAL(lrcComponentUpdated(const DtAssistantComponentInfo*)));
  r.registerSignal(67, this, SIGNAL(dorazadComponentUpdated(const DtAssistantComponentInfo*)));
  r.registerSignal(68, this, SIGNAL(forwarderComponentUpdated(const DtAssistantComponentInfo*)));
  r.registerSignal(69, this, SIGNAL(sharedMemComponentUpdated(const DtAssistantComponentInfo*)));
  r.registerSignal(70, this,
                   SIGNAL(localFederateJoined(const DtAssistantComponentInfo*, const QORRti::DtString&,
                                              const QORRti::DtString&, unsigned int, const QORRti::DtString&,
                                              unsigned int, DtHlaVersionId)));
  r.registerSignal(71, this, SIGNAL(localFederateResigned(const DtAssistantComponentInfo*)));
  r.registerSignal(72, this, SIGNAL(forwarderHasDorazad(const DtAssistantComponentInfo*)));
  r.registerSignal(73, this, SIGNAL(forwarderHasNoDorazad(const DtAssistantComponentInfo*)));
  // Registered as a query because the second argument is an output: whoever answers fills in the
  // connection that the dorazad handler then records.
  r.registerQuery(6, this, SIGNAL(recoverConnection(const DtRtiConnectionInfo&, DtRtiConnectionInfo&)));
}

// Mirrors the constructor's callback list. A pair left registered would call into a destroyed
// object on the next message.
DtAssistantComponentMgr::~DtAssistantComponentMgr() {
  if (DtStewardServer* s = server().get()) {
    DtAssistantConnMsg::removeCallback(s, &DtAssistantComponentMgr::processConnMsg, this);
    DtAssistantLrcCompInfoMsg::removeCallback(s, &DtAssistantComponentMgr::processLrcCompInfoMsg, this);
    DtAssistantDorazadCompInfoMsg::removeCallback(s, &DtAssistantComponentMgr::processDorazadCompInfoMsg, this);
    DtAssistantHubrelayCompInfoMsg::removeCallback(s, &DtAssistantComponentMgr::processHubrelayCompInfoMsg, this);
    s->removeSocketRemovalCallback(&DtAssistantComponentMgr::processSocketRemoval, this);
  }
}

// The static overloads adapt the server's plain function callbacks to member calls. The cast is
// valid because self is the same DtAssistantComponentMgr pointer that the constructor registered.
void DtAssistantComponentMgr::processConnMsg(DtAssistantConnMsg const& msg, void* self) {
  static_cast<DtAssistantComponentMgr*>(self)->processConnMsg(msg);
}
void DtAssistantComponentMgr::processLrcCompInfoMsg(DtAssistantLrcCompInfoMsg const& msg, void* self) {
  static_cast<DtAssistantComponentMgr*>(self)->processLrcCompInfoMsg(msg);
}
void DtAssistantComponentMgr::processDorazadCompInfoMsg(DtAssistantDorazadCompInfoMsg const& msg, void* self) {
  static_cast<DtAssistantComponentMgr*>(self)->processDorazadCompInfoMsg(msg);
}
void DtAssistantComponentMgr::processHubrelayCompInfoMsg(DtAssistantHubrelayCompInfoMsg const& msg, void* self) {
  static_cast<DtAssistantComponentMgr*>(self)->processHubrelayCompInfoMsg(msg);
}
void DtAssistantComponentMgr::processSocketRemoval(int compId, DtString const& reason, void* self) {
  static_cast<DtAssistantComponentMgr*>(self)->processSocketRemoval(compId, reason);
}

// Returns null for an unknown id. The pointer belongs to the registry and must not be kept past
// the signals that announce the component's removal.
DtAssistantComponentInfo const* DtAssistantComponentMgr::componentInfo(int compId) const {
  auto it = myComponents.find(compId);
  return it == myComponents.end() ? nullptr : it->second.get();
}

// Assigns into the existing record instead of replacing it, so the per-type table and pointers
// already handed out see the new values. The info must carry the same id and component type as the
// record, since the type later selects the table to erase from. An unknown id is ignored, and no
// signal is emitted.
void DtAssistantComponentMgr::updateComponent(int compId, DtAssistantComponentInfo const& info) {
  auto it = myComponents.find(compId);
  if (it != myComponents.end()) *it->second = info;
}

// Connect and disconnect arrive as the same message type; the disconnect flag decides which path
// runs.
void DtAssistantComponentMgr::processConnMsg(DtAssistantConnMsg const& msg) {
  if (msg.isDisconnect()) {
    processCloseConnMsg(msg);
  } else {
    processNewConnMsg(msg);
  }
}

// Decides whether to admit the sender, registers it on first contact and answers it. The answer's
// flag is true for a refusal and false for an acceptance.
void DtAssistantComponentMgr::processNewConnMsg(DtAssistantConnMsg const& msg) {
  int id = server()->currentCompId();
  char const* ownDisplay = std::getenv("DISPLAY");
  DtString display = ownDisplay ? DtString(ownDisplay) : DtString();
  // The null test matters: with DISPLAY unset, a component that reports an empty display would
  // otherwise compare equal to the empty local string. Without a local display nothing matches,
  // and only other assistants are admitted.
  bool sameDisplay = ownDisplay != nullptr && display == msg.display();
  DtAssistantComponentType type = msg.componentType();
  // Components must share this assistant's display, while another assistant may come from a
  // different one. With a local display of :0, an LRC on :1 is refused and told :0, but an
  // assistant on :1 is accepted with display commands turned off. A refused sender gets no record,
  // so its later info messages find nothing to update.
  if (!sameDisplay && type != AssistantToAssistantComponent) {
    server()->sendConnMsg(id, true, display);
    return;
  }
  // A repeated connection message from a known id keeps the existing record and signals nothing;
  // it only gets the acceptance again.
  if (myComponents.find(id) == myComponents.end()) {
    auto record = std::make_shared<DtAssistantComponentInfo>();
    record->setCompId(id);
    record->setCompType(type);
    record->setAcceptDisplayCmds(sameDisplay);
    myComponents[id] = record;
    // Each case names the record and files it by type before emitting, so listeners see a complete
    // entry. Other assistants and unknown types go only into the table of all components, without
    // a signal.
    switch (type) {
      case AssistantLrcComponent:
        record->setName(DtString("LRC #") + DtString(id));
        myLrcs[id] = record;
        Q_EMIT lrcComponentAdded(record.get());
        break;
      case AssistantForwarderComponent:
        record->setName("hubrelay");
        myForwarders[id] = record;
        Q_EMIT forwarderComponentAdded(record.get());
        break;
      case AssistantDorazadComponent:
        record->setName("dorazad");
        myDorazads[id] = record;
        Q_EMIT dorazadComponentAdded(record.get());
        break;
      case AssistantShmExecComponent:
        record->setName("ShmExec");
        mySharedMem[id] = record;
        Q_EMIT sharedMemComponentAdded(record.get());
        break;
      case AssistantToAssistantComponent:
        record->setName("StewardToAssistantClient");
        break;
      default:
        QORRti::DtWarn << "Unknown Assistant Component Type Connected\n";
        record->setName(DtString(id));
        break;
    }
  }
  server()->sendConnMsg(id, false, DtString());
}

// Signals the end of whatever the component still had open: its RTI connection and, for an LRC,
// its federation membership. It leaves the record's fields alone, so it must run before
// eraseRecord and only for a record that is about to go.
void DtAssistantComponentMgr::announceClosed(DtAssistantComponentInfo const& info) {
  switch (info.compType()) {
    case AssistantLrcComponent:
      if (info.connUsed()) Q_EMIT lrcComponentDisconnected(&info);
      if (info.isJoined()) Q_EMIT localFederateResigned(&info);
      break;
    case AssistantForwarderComponent:
      if (info.connUsed()) Q_EMIT forwarderComponentDisconnected(&info);
      break;
    case AssistantDorazadComponent:
      if (info.connUsed()) Q_EMIT dorazadComponentDisconnected(&info);
      break;
    default:
      break;
  }
}

// Removes the id from its type's table and from the table of all components. The type must be the
// one the record was filed under, or a stale entry stays in the other table.
void DtAssistantComponentMgr::eraseRecord(int compId, DtAssistantComponentType type) {
  switch (type) {
    case AssistantLrcComponent:
      myLrcs.erase(compId);
      break;
    case AssistantForwarderComponent:
      myForwarders.erase(compId);
      break;
    case AssistantDorazadComponent:
      myDorazads.erase(compId);
      break;
    case AssistantShmExecComponent:
      mySharedMem.erase(compId);
      break;
    default:
      break;
  }
  myComponents.erase(compId);
}

// Emits whichever of the four signals fits the component's type, passed as member function
// pointers so that expected and unexpected removal can share one switch. Assistants and unknown
// types emit nothing.
void DtAssistantComponentMgr::emitForType(DtAssistantComponentInfo const* info, Signal lrc, Signal forwarder,
                                          Signal dorazad, Signal shm) {
  switch (info->compType()) {
    case AssistantLrcComponent:
      (this->*lrc)(info);
      break;
    case AssistantForwarderComponent:
      (this->*forwarder)(info);
      break;
    case AssistantDorazadComponent:
      (this->*dorazad)(info);
      break;
    case AssistantShmExecComponent:
      (this->*shm)(info);
      break;
    default:
      break;
  }
}

// The message body is not needed, because the server already knows which component is being
// handled. An id without a record is left alone, and its connection is not closed here.
void DtAssistantComponentMgr::processCloseConnMsg(DtAssistantConnMsg const&) {
  int id = server()->currentCompId();
  auto it = myComponents.find(id);
  if (it == myComponents.end()) return;
  // The record outlives its removal from the tables until the signals that announce it have been delivered.
  std::shared_ptr<DtAssistantComponentInfo> record = it->second;
  // Removal is announced first, then the disconnect and any resignation, all while the tables
  // still hold the record, so a slot can still look the component up by id.
  emitForType(record.get(), &DtAssistantComponentMgr::lrcComponentRemoved,
              &DtAssistantComponentMgr::forwarderComponentRemoved, &DtAssistantComponentMgr::dorazadComponentRemoved,
              &DtAssistantComponentMgr::sharedMemComponentRemoved);
  announceClosed(*record);
  eraseRecord(id, record->compType());
  // The record is already gone at this point, so a socket removal reported for this id with an
  // empty reason would produce no signal or notification.
  server()->closeConn(id);
}

// Compares an LRC's report with its record in a fixed order: name, process details, connection,
// then federation. Renames, connection changes and joins have signals of their own; the changed
// flag gathers the rest into a single update signal at the end.
void DtAssistantComponentMgr::processLrcCompInfoMsg(DtAssistantLrcCompInfoMsg const& msg) {
  int id = server()->currentCompId();
  auto it = myLrcs.find(id);
  if (it == myLrcs.end()) return;
  DtAssistantComponentInfo& info = *it->second;
  bool changed = false;
  info.setIsNetStatsEnabled(msg.isNetStatsEnabled());

  // An LRC that reports no name keeps its numbered label, so id 7 shows as LRC #7. Once it reports
  // one, the label is built from the process instead: process sim with id 4120 becomes sim (4120).
  // The same computation restores the numbered label if the name becomes empty again.
  DtString wanted = DtString("LRC #") + DtString(id);
  if (!msg.name().isEmpty()) {
    DtString process = QORRti::DtFilename::stripExtension(QORRti::DtFilename(msg.processName())).c_str();
    wanted = process + " (" + DtString(msg.processId()) + ")";
  }
  if (wanted != info.name()) {
    info.setName(wanted);
    Q_EMIT lrcComponentRenamed(&info);
  }
  // Taken once, and only when the file can be read from this host; until then each report tries
  // again. Process id, process name and command arguments below are likewise filled in once and
  // then kept.
  if (info.logFileName().isEmpty() && msg.logFilename().isReadable()) {
    info.setLogFileName(DtString(msg.logFilename().c_str()));
    changed = true;
  }
  if (info.notifyLevel() != msg.notifyLevel()) {
    info.setNotifyLevel(msg.notifyLevel());
    changed = true;
  }
  if (info.processId().isEmpty()) {
    info.setProcessId(DtString(msg.processId()));
    changed = true;
  }
  if (info.processName().isEmpty() && !msg.processName().isEmpty()) {
    info.setProcessName(msg.processName());
    changed = true;
  }
  if (info.cmndArgs().isEmpty() && !msg.commandArgs().isEmpty()) {
    info.setCmndArgs(msg.commandArgs());
    changed = true;
  }

  // A UDP port above zero is how an LRC reports that it has an RTI connection, and zero that it
  // has none. The connection is built on the first such report and kept until a zero arrives, so
  // repeated reports do not signal again.
  if (!info.connUsed() && msg.udpPort() > 0) {
    auto conn = std::make_shared<DtRtiConnectionInfo>();
    conn->setHostName(DtString(), false);
    conn->setTcpAddress(msg.tcpAddress());
    conn->setTcpPort(msg.tcpPort());
    conn->setLocalTcpInterfaceAddr(msg.tcpInterface());
    conn->setUdpAddress(msg.udpAddress());
    conn->setUdpPort(msg.udpPort());
    conn->setUdpInterfaceAddr(reportedInterface(msg.udpInterface()));
    conn->setLocalUdpInterfaceAddr(reportedInterface(msg.udpInterface()));
    conn->setForwarderPort(msg.forwarderPort());
    conn->setUseDorazad(msg.useDorazad());
    // Connection and configuration are both stored before the signal, so a listener can read the
    // two together.
    info.setConnUsed(conn);
    info.setConfigUsed(std::make_shared<DtRtiConnectionConfigurationInfo>(msg.fullCompliance()));
    Q_EMIT lrcComponentConnected(&info);
  } else if (info.connUsed() && msg.udpPort() == 0) {
    // Signals go out before the fields are cleared, so that listeners can still read which
    // connection was lost. Membership cannot outlast the connection, so a joined federate is
    // resigned here as well, whatever federation name the message carries.
    Q_EMIT lrcComponentDisconnected(&info);
    if (info.isJoined()) {
      Q_EMIT localFederateResigned(&info);
      info.setIsJoined(false);
    }
    info.setConnUsed(nullptr);
    info.setConfigUsed(nullptr);
  }

  // Runs after the connection step so that one message can both connect and join: with a port of
  // 5000 and a federation name it emits connected, then joined. With a port of zero the connection
  // is already null and this block is skipped, which avoids a second resignation.
  if (info.connUsed()) {
    if (!info.isJoined() && !msg.federationName().isEmpty()) {
      info.setIsJoined(true);
      Q_EMIT localFederateJoined(&info, msg.name(), msg.federateName(),
                                 static_cast<unsigned int>(msg.federateHandle()), msg.federationName(),
                                 static_cast<unsigned int>(msg.federationHandle()), msg.hlaVersion());
    } else if (info.isJoined() && msg.federationName().isEmpty()) {
      // An empty federation name while joined means the federate has left but the LRC is still
      // connected.
      Q_EMIT localFederateResigned(&info);
      info.setIsJoined(false);
    }
  }
  if (changed) Q_EMIT lrcComponentUpdated(&info);
}

// Follows the LRC handler's pattern for a dorazad, which has no federation state and keeps its
// fixed name.
void DtAssistantComponentMgr::processDorazadCompInfoMsg(DtAssistantDorazadCompInfoMsg const& msg) {
  int id = server()->currentCompId();
  auto it = myDorazads.find(id);
  if (it == myDorazads.end()) return;
  DtAssistantComponentInfo& info = *it->second;
  bool changed = false;
  if (info.logFileName().isEmpty() && msg.logFilename().isReadable()) {
    info.setLogFileName(DtString(msg.logFilename().c_str()));
    changed = true;
  }
  if (info.notifyLevel() != msg.notifyLevel()) {
    info.setNotifyLevel(msg.notifyLevel());
    changed = true;
  }
  // Connecting needs both a UDP port and the dorazad's own connected flag, while disconnecting
  // depends on the flag alone. A report with port zero but the flag still set therefore leaves the
  // recorded connection in place.
  if (!info.connUsed() && msg.udpPort() >= 1 && msg.isConnected()) {
    DtRtiConnectionInfo reported;
    reported.setHostName(msg.hostName(), false);
    reported.setTcpAddress(msg.tcpAddress());
    reported.setTcpPort(msg.tcpPort());
    reported.setLocalTcpInterfaceAddr(msg.tcpIfAddress());
    reported.setUdpAddress(msg.udpAddress());
    reported.setUdpPort(msg.udpPort());
    reported.setUdpInterfaceAddr(reportedInterface(msg.udpIfAddress()));
    reported.setLocalUdpInterfaceAddr(reportedInterface(msg.udpIfAddress()));
    reported.setForwarderPort(msg.forwarderPort());
    reported.setUseDorazad(true);
    auto recovered = std::make_shared<DtRtiConnectionInfo>();
    // Passes the reported values to whoever answers the query and records the answer, not the
    // report. This relies on the answer being written before the emit returns. If nothing answers,
    // the default-constructed connection is stored, and being non-null it still counts as
    // connected.
    Q_EMIT recoverConnection(reported, *recovered);
    info.setConnUsed(recovered);
    info.setConfigUsed(std::make_shared<DtRtiConnectionConfigurationInfo>(msg.fullCompliance()));
    Q_EMIT dorazadComponentConnected(&info);
  } else if (info.connUsed() && !msg.isConnected()) {
    // Emitted while the old connection is still in the record, so listeners can tell which one
    // ended.
    Q_EMIT dorazadComponentDisconnected(&info);
    info.setConnUsed(nullptr);
    info.setConfigUsed(nullptr);
  }
  if (changed) Q_EMIT dorazadComponentUpdated(&info);
}

// Tracks a hubrelay's report. Its configuration and log file follow later changes, whereas its
// connection is recorded once and stays until the component is removed.
void DtAssistantComponentMgr::processHubrelayCompInfoMsg(DtAssistantHubrelayCompInfoMsg const& msg) {
  int id = server()->currentCompId();
  auto it = myForwarders.find(id);
  if (it == myForwarders.end()) return;
  DtAssistantComponentInfo& info = *it->second;
  bool changed = false;
  // Handled before the connection so that listeners to the connected signal already find a
  // configuration. It is replaced only when missing or when the compliance setting differs, which
  // keeps identical reports quiet.
  if (!info.configUsed() || info.configUsed()->forceFullCompliance() != msg.fullCompliance()) {
    info.setConfigUsed(std::make_shared<DtRtiConnectionConfigurationInfo>(msg.fullCompliance()));
    changed = true;
  }
  if (!info.connUsed() && msg.udpPort() > 0) {
    auto conn = std::make_shared<DtRtiConnectionInfo>();
    conn->setHostName(msg.hostName(), false);
    conn->setTcpAddress(msg.tcpAddress());
    conn->setTcpPort(msg.tcpPort());
    conn->setUdpAddress(msg.udpAddress());
    conn->setUdpPort(msg.udpPort());
    conn->setUdpInterfaceAddr(reportedInterface(msg.udpIfAddress()));
    conn->setForwarderPort(msg.forwarderPort());
    conn->setUseDorazad(true);
    conn->setIsRoutesFileBased(msg.isRoutesFileBased());
    info.setConnUsed(conn);
    Q_EMIT forwarderComponentConnected(&info);
    // Unlike the LRC and dorazad handlers, a new connection also counts as a change here, so the
    // connected signal is followed by an update signal in the same pass.
    changed = true;
  }
  DtString logFile(msg.logFilename().c_str());
  if (info.logFileName() != logFile) {
    info.setLogFileName(logFile);
    changed = true;
  }
  if (info.notifyLevel() != msg.notifyLevel()) {
    info.setNotifyLevel(msg.notifyLevel());
    changed = true;
  }
  // Signals only on a transition. With reports of false, true, true, false, the second emits
  // forwarderHasDorazad, the fourth emits forwarderHasNoDorazad, and the other two emit nothing.
  if (msg.execConfirmed() && !info.hasDorazad()) {
    info.setHasDorazad(true);
    Q_EMIT forwarderHasDorazad(&info);
  } else if (!msg.execConfirmed() && info.hasDorazad()) {
    info.setHasDorazad(false);
    Q_EMIT forwarderHasNoDorazad(&info);
  }
  if (changed) Q_EMIT forwarderComponentUpdated(&info);
}

// Handles a socket that went away without a close message: same order as an orderly close, but
// with the unexpected removal signals, a notification to the user and no closeConn call.
void DtAssistantComponentMgr::processSocketRemoval(int compId, DtString const& reason) {
  auto it = myComponents.find(compId);
  if (it == myComponents.end()) {
    // An id without a record, such as a refused component, is worth a message only if the server
    // gave a reason.
    if (!reason.isEmpty()) {
      displayNotification(DtString("Lost connection to unknown component. ") + reason + "\n", 1, -1);
    }
    return;
  }
  // Holding a reference keeps the record alive through the signals and the erase below.
  std::shared_ptr<DtAssistantComponentInfo> record = it->second;
  DtString name = record->name();
  DtString suffix;
  // Adds the forwarder port, so that a hubrelay on port 4001 is reported as hubrelay:4001. A
  // hubrelay that never reported a connection has no port to show.
  if (record->compType() == AssistantForwarderComponent && record->connUsed()) {
    suffix = DtString(":") + DtString(record->connUsed()->forwarderPort());
  }
  emitForType(record.get(), &DtAssistantComponentMgr::lrcComponentRemovedUnexpectedly,
              &DtAssistantComponentMgr::forwarderComponentRemovedUnexpectedly,
              &DtAssistantComponentMgr::dorazadComponentRemovedUnexpectedly,
              &DtAssistantComponentMgr::sharedMemComponentRemovedUnexpectedly);
  announceClosed(*record);
  eraseRecord(compId, record->compType());
  displayNotification(DtString("Unexpectedly lost connection to ") + name + suffix + ". " + reason + "\n", 1, -1);
}

// Builds the text from the per-type tables, leaving out any section whose table is empty.
DtString DtAssistantComponentMgr::printLocalComponentList() const {
  // The table of all components can hold just other assistants or unknown types, which have no
  // section below, so the per-type tables are tested as well.
  if (myComponents.empty() ||
      (myDorazads.empty() && myForwarders.empty() && myLrcs.empty() && mySharedMem.empty())) {
    return "No RTI Components are connected.";
  }
  DtString text = "Printing Local Components\n";
  if (!myDorazads.empty()) {
    text += "\n\nLocally Connected dorazads by Assistant ID \n";
    for (auto const& [id, info] : myDorazads) text += serverLine(id, *info);
    text += "\n";
  }
  if (!myForwarders.empty()) {
    text += "\nLocally Connected Forwarders by Assistant ID \n";
    for (auto const& [id, info] : myForwarders) text += serverLine(id, *info);
    text += "\n";
  }
  if (!myLrcs.empty()) {
    text += "\nLocally Connected LRCs by Assistant ID \n";
    for (auto const& [id, info] : myLrcs) text += DtString("   ") + DtString(id) + ") " + info->name() + "\n";
    text += "\n";
  }
  if (!mySharedMem.empty()) {
    text += "\nLocally Connected Shared Memory Clients by Assistant ID \n";
    for (auto const& [id, info] : mySharedMem) text += DtString("   ") + DtString(id) + ") " + info->name() + "\n";
    text += "\n";
  }
  return text;
}

// Formats the federations and their federates from parallel arrays. Federates of all federations
// lie in one flat sequence, and perFederation says how many belong to each.
DtString DtAssistantComponentMgr::printFederationList(DtAssistantExecStateMsg const& msg) {
  unsigned int count = 0;
  std::vector<unsigned int> federationHandles, perFederation, federateHandles;
  std::vector<DtString> federationNames, federateTypes, federateHosts;
  std::vector<QORRti::DtInetAddr> addresses;
  std::vector<DtHlaVersionId> versions;
  msg.getAllData(count, federationHandles, federationNames, perFederation, federateHandles, federateTypes,
                 federateHosts, addresses, versions);
  // The size_t start value makes the sum run in size_t instead of a narrower type.
  std::size_t total = std::accumulate(perFederation.begin(), perFederation.end(), std::size_t{0});
  // Every array length must agree before anything is indexed, since the loops below do no bounds
  // checks. Addresses and versions are checked too, although they are not printed. A count of zero
  // passes only if the federate arrays are empty as well.
  if (count != federationHandles.size() || count != federationNames.size() || count != perFederation.size() ||
      total != federateHandles.size() || total != federateTypes.size() || total != federateHosts.size() ||
      total != addresses.size() || total != versions.size()) {
    return "Problem decoding exec state message\n";
  }
  if (count == 0) return "\tNo federations\n";
  DtString text;
  std::size_t next = 0;
  for (unsigned int f = 0; f < count; ++f) {
    text += DtString("\t") + DtString(federationHandles[f]) + ") " + federationNames[f] + " \n";
    // The next index runs on across federations instead of restarting. With perFederation holding
    // 2 and 1, the first federation prints entries 0 and 1 and the second prints entry 2.
    for (unsigned int i = 0; i < perFederation[f]; ++i, ++next) {
      text += DtString("\t   ") + DtString(federateHandles[next]) + ") " + federateTypes[next] + " (" +
              federateHosts[next] + ")\n";
    }
  }
  return text;
}

// Joins texts keyed by component id with the matching dorazad records. The map is only read,
// although it is taken by non-const reference.
DtString DtAssistantComponentMgr::printDorAzadComponentsList(std::map<int, DtString>& texts) const {
  if (texts.empty()) return "No local dorazad Components.\n";
  DtString text = "Information from local dorazad Connections\n";
  for (auto const& [id, entry] : texts) {
    auto it = myDorazads.find(id);
    // A dorazad may have gone since its text was collected, so its entry is dropped. If all are
    // gone, just the heading and a blank line remain.
    if (it == myDorazads.end()) continue;
    auto conn = it->second->connUsed();
    text += DtString("   ") + DtString(id) + ") ";
    if (conn) {
      text += conn->hostName() + " (" + address(conn->tcpAddress()) + "), " + DtString(conn->tcpPort()) + ", " +
              DtString(conn->udpPort()) + ", " + address(conn->udpAddress());
      if (it->second->configUsed() && it->second->configUsed()->forceFullCompliance()) {
        text += DtString(", ") + "fully compliant ";
      }
      text += DtString("[") + address(conn->udpInterfaceAddr()) + "]";
    } else {
      // Without a recorded connection there are no addresses to show, so the component's name
      // takes their place.
      text += it->second->name();
    }
    text += DtString("\n") + entry + "\n";
  }
  return text + "\n";
}

// Joins the texts in ascending id order without consulting the registry, so the text of a
// forwarder that has since gone is still printed. An empty map gives an empty string, with no
// heading or placeholder.
DtString DtAssistantComponentMgr::printForwarderComponentsList(std::map<int, DtString> const& texts) const {
  DtString text;
  for (auto const& [id, entry] : texts) text += entry + "\n";
  return text;
}
