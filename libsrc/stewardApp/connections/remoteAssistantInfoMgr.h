/*
 * Drives each direct link through its handshake with a set of maps that follow its progress:
 * records waiting for an answer carry a time limit, and finished links are held by assistant uuid.
 * Messages and lost connections come in through member functions that also have static forms
 * taking a void* context, while discovery and changes to the stored links come in as Qt slots.
 * tick() gives the class its regular turn, and results go out as signals.
 */
#pragma once

// The handshake of direct links to assistants beyond multicast reach: SYN, SYN-ACK, ACK, FIN, FIN-ACK and RST in
// kind 244 messages through the assistant peer, with a time-out for every step that gets no answer (no resending).
// An established link is registered with the peer; the stored links follow the connection information manager.

#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/qzutil/qzClock.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "assistantMgr.h"
#include "connInfoMgr.h"

class DtRemoteAssistantInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using TimeSource = std::function<double()>;
  // By this side's connection id alone.
  struct ByConnectionId {
    // Two records with the same connection id are one key to a Pending map, whatever else differs
    // in them. Assigning through such a key changes only the stored time and keeps the old record,
    // so an entry must be erased and inserted again for a changed record to take its place.
    bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
      return DtAssistantU128Less(a.connectionId, b.connectionId);
    }
  };
  struct ByUuid {
    bool operator()(QORRti::DtU128 const& a, QORRti::DtU128 const& b) const { return DtAssistantU128Less(a, b); }
  };
  using Pending = std::map<DtAssistantConnectionStruct, double, ByConnectionId>;

  static constexpr double timeoutCheckInterval = 2.0;
  // deadline() adds this to the current time, so a wait that begins at 100.0 falls due at 110.0.
  static constexpr unsigned int pendingTimeout = 10;

  // A default TimeSource is an empty std::function, and calling one throws std::bad_function_call,
  // so myNow must hold a real clock before deadline() runs. The router comes by plain reference
  // and, unlike the shared pointers, is not kept alive by being passed here.
  DtRemoteAssistantInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                           DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo,
                           TimeSource now = TimeSource());
  ~DtRemoteAssistantInfoMgr() override;

  void initialize() override;
  void tick() override;
  virtual void processAssistantToAssistantConnectionMsg(DtAssistantToAssistantConnectionMsg const& msg);
  virtual void handleAssistantConnectionLost(DtAssistantConnectionStruct const& record);
  virtual bool isConnecting(DtAssistantConnectionStruct const& record) const;

  // True only once the link is in connectedAssistants; a link still in its handshake gives false.
  bool isLinked(QORRti::DtU128 const& uuid) const { return connectedAssistants.count(uuid) > 0; }
  // Counts the entries of pendingSyns alone; those waiting in pendingSynAcks are not included.
  std::size_t numPendingSyns() const { return pendingSyns.size(); }

  // The static forms can be handed out as plain function pointers, with the object travelling as
  // self, which a non-static member function does not allow.
  static void processAssistantToAssistantConnectionMsg(DtAssistantMsg const& msg, void* self);
  static void handleAssistantConnectionLost(DtAssistantConnectionStruct const& record, void* self);
  static QORRti::DtU128 newConnectionId();

 public slots:
  virtual void processAssistantFound(const DtAssistantInfo& info);
  virtual void processAssistantLost(const DtAssistantInfo& info);
  void processConnectionAdded(const DtAssistantConnectionStruct& record);
  void processConnectionRemoved(const DtAssistantConnectionStruct& record);
  void processConnectionConnect(const DtAssistantConnectionStruct& record);
  void processConnectionDisconnect(const DtAssistantConnectionStruct& record);
  void assistantConnectionInfoUpdated(const DtAssistantConnectionStruct& newRecord,
                                      const DtAssistantConnectionStruct& oldRecord);

 signals:
  void assistantToAssistantConnectionAdded(const DtAssistantConnectionStruct& record);
  void assistantToAssistantConnectionRemoved(const DtAssistantConnectionStruct& record);
  void assistantToAssistantConnectionChanged(const DtAssistantConnectionStruct& record,
                                             DtAssistantConnectionState state);
  // The answer comes back through the info pointer, so the receiver must be connected directly: a
  // queued slot would run after the emitter has read the result, when the pointer may no longer be
  // valid. With no receiver, info stays as the emitter left it.
  void queryAssistantInfo(const DtAssistantUuid& uuid, DtAssistantInfo* info);

 private:
  void handleSyn(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void handleSynAck(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void handleAck(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void handleFin(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void handleFinAck(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void handleRst(DtAssistantToAssistantConnectionMsg const& msg, DtAssistantConnectionStruct& record);
  void addAssistantConnection(DtAssistantConnectionStruct const& record, bool remote);
  void removeAssistantConnection(DtAssistantConnectionStruct const& record);
  bool isAlreadyConnected(DtAssistantToAssistantConnectionMsg const& msg, bool linksOnly) const;
  bool allowConnections() const { return true; }
  void connectingAssistantConnection(DtAssistantConnectionStruct const& record, QORRti::DtU128 const& remoteId);
  // The record is a copy, so changes to it don't reach the caller, and it stays valid even if the
  // map entry it came from is erased meanwhile.
  void disconnectingAssistantConnection(DtAssistantConnectionStruct record, DtAssistantConnectionState state);
  void addPendingAssistantInfo(DtAssistantConnectionStruct const& record);
  void resetConnection(DtAssistantConnectionStruct record);
  // Unlike the two functions above that copy the record, this one takes a reference: a caller that
  // passes a map key must keep that entry until the call returns.
  void timeoutConnection(DtAssistantConnectionStruct const& record, double deadline);
  void send(DtAssistantConnectionStruct const& record, DtAssistantHandshakeType type, QORRti::DtU128 const& id,
            QORRti::DtU128 const& ackId);
  void processTimeouts();
  double deadline() const { return myNow() + static_cast<double>(pendingTimeout); }
  static QORRti::DtU128 senderUuid(DtAssistantMsg const& msg);

  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnInfo;
  QORRti::DtClock timeoutClock;
  TimeSource myNow;
  double myLastTimeoutPass = 0;
  Pending pendingSyns;
  Pending pendingSynAcks;
  std::map<QORRti::DtU128, double, ByUuid> pendingAssistantInfos;
  // Keyed by uuid, so there is at most one established link per assistant, whereas the Pending
  // maps can hold several attempts under different connection ids.
  std::map<QORRti::DtU128, std::pair<DtAssistantConnectionStruct, QORRti::DtU128>, ByUuid> connectedAssistants;
};
