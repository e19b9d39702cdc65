/*
 * Keeps a record for each component id, in one table of all components and in one table per type,
 * and passes changes on as Qt signals. Messages arrive through static functions that carry the
 * manager as a void pointer and share their names with the virtual handlers. Signals hand out
 * plain pointers to records, while ownership stays with the shared pointers in the tables.
 * Ordinary and unexpected removals have separate signals but share the step that closes a record's
 * connected and joined states.
 */
#pragma once

// The registry of the RTI components connected to this host's assistant server: which are accepted (same X display
// as the assistant), their names and types, what they report, and their arrival, connection, federation and
// departure announced to the other managers through the router. Runs inside the server's tick on the GUI thread.

#include <QOR/assistant/assistantExecStateMsg.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <map>
#include <memory>

#include "assistantComponentInfo.h"
#include "assistantMgr.h"

class DtAssistantConnMsg;
class DtAssistantLrcCompInfoMsg;
class DtAssistantDorazadCompInfoMsg;
class DtAssistantHubrelayCompInfoMsg;

class DtAssistantComponentMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using Table = std::map<int, std::shared_ptr<DtAssistantComponentInfo>>;

  // The router comes as a plain reference with no share in its lifetime, so it must stay alive for
  // as long as this manager uses it.
  DtAssistantComponentMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                          DtAssistantSignalRouter& router);
  ~DtAssistantComponentMgr() override;

  virtual DtAssistantComponentInfo const* componentInfo(int compId) const;
  // The live table, as with the four accessors below, not a snapshot. A loop that can cause the
  // removal of the entry it stands on must step past it first or walk a copy.
  virtual Table const& components() const { return myComponents; }
  virtual Table const& dorazadComponents() const { return myDorazads; }
  virtual Table const& lrcComponents() const { return myLrcs; }
  virtual Table const& forwarderComponents() const { return myForwarders; }
  virtual Table const& sharedMemComponents() const { return mySharedMem; }
  virtual QORRti::DtString printLocalComponentList() const;
  virtual QORRti::DtString printFederationList(DtAssistantExecStateMsg const& msg);
  // The map is writable here and read-only in printForwarderComponentsList, so texts meant for the
  // forwarder list have to be in it before that one is called.
  virtual QORRti::DtString printDorAzadComponentsList(std::map<int, QORRti::DtString>& texts) const;
  virtual QORRti::DtString printForwarderComponentsList(std::map<int, QORRti::DtString> const& texts) const;

  virtual void processConnMsg(DtAssistantConnMsg const& msg);
  virtual void processNewConnMsg(DtAssistantConnMsg const& msg);
  virtual void processCloseConnMsg(DtAssistantConnMsg const& msg);
  virtual void processLrcCompInfoMsg(DtAssistantLrcCompInfoMsg const& msg);
  virtual void processDorazadCompInfoMsg(DtAssistantDorazadCompInfoMsg const& msg);
  virtual void processHubrelayCompInfoMsg(DtAssistantHubrelayCompInfoMsg const& msg);
  virtual void processSocketRemoval(int compId, QORRti::DtString const& reason);

  // A plain function pointer cannot carry an object, so the manager travels as the void pointer.
  // The extra argument is all that separates these overloads from the virtual handlers.
  static void processConnMsg(DtAssistantConnMsg const& msg, void* self);
  static void processLrcCompInfoMsg(DtAssistantLrcCompInfoMsg const& msg, void* self);
  static void processDorazadCompInfoMsg(DtAssistantDorazadCompInfoMsg const& msg, void* self);
  static void processHubrelayCompInfoMsg(DtAssistantHubrelayCompInfoMsg const& msg, void* self);
  static void processSocketRemoval(int compId, QORRti::DtString const& reason, void* self);

 public slots:
  virtual void updateComponent(int compId, DtAssistantComponentInfo const& info);

 signals:
  // Signals that take just a record share one type, which lets emitForType receive them as member
  // pointers. Its order is LRC, forwarder, dorazad, shared memory, unlike the order here, and the
  // compiler does not notice two swapped arguments.
  void lrcComponentAdded(DtAssistantComponentInfo const* info);
  void dorazadComponentAdded(DtAssistantComponentInfo const* info);
  void forwarderComponentAdded(DtAssistantComponentInfo const* info);
  void sharedMemComponentAdded(DtAssistantComponentInfo const* info);
  // A slot that kept the pointer from an earlier signal has to let go of it now, since it never
  // had a share in the record.
  void lrcComponentRemoved(DtAssistantComponentInfo const* info);
  void dorazadComponentRemoved(DtAssistantComponentInfo const* info);
  void forwarderComponentRemoved(DtAssistantComponentInfo const* info);
  void sharedMemComponentRemoved(DtAssistantComponentInfo const* info);
  void lrcComponentRemovedUnexpectedly(DtAssistantComponentInfo const* info);
  void dorazadComponentRemovedUnexpectedly(DtAssistantComponentInfo const* info);
  void forwarderComponentRemovedUnexpectedly(DtAssistantComponentInfo const* info);
  void sharedMemComponentRemovedUnexpectedly(DtAssistantComponentInfo const* info);
  void lrcComponentRenamed(DtAssistantComponentInfo const* info);
  void dorazadComponentRenamed(DtAssistantComponentInfo const* info);
  void forwarderComponentRenamed(DtAssistantComponentInfo const* info);
  void sharedMemComponentRenamed(DtAssistantComponentInfo const* info);
  // Shared memory components have no connected or disconnected signal, unlike the other three
  // types.
  void lrcComponentConnected(DtAssistantComponentInfo const* info);
  void dorazadComponentConnected(DtAssistantComponentInfo const* info);
  void forwarderComponentConnected(DtAssistantComponentInfo const* info);
  void lrcComponentDisconnected(DtAssistantComponentInfo const* info);
  void dorazadComponentDisconnected(DtAssistantComponentInfo const* info);
  void forwarderComponentDisconnected(DtAssistantComponentInfo const* info);
  void lrcComponentUpdated(DtAssistantComponentInfo const* info);
  void dorazadComponentUpdated(DtAssistantComponentInfo const* info);
  void forwarderComponentUpdated(DtAssistantComponentInfo const* info);
  void sharedMemComponentUpdated(DtAssistantComponentInfo const* info);
  void localFederateJoined(DtAssistantComponentInfo const* info, QORRti::DtString const& federateType,
                           QORRti::DtString const& federateName, unsigned int federateHandle,
                           QORRti::DtString const& federationName, unsigned int federationHandle,
                           DtHlaVersionId hlaVersion);
  void localFederateResigned(DtAssistantComponentInfo const* info);
  void forwarderHasDorazad(DtAssistantComponentInfo const* info);
  void forwarderHasNoDorazad(DtAssistantComponentInfo const* info);
  // The receiver writes its answer into the second argument, so it must run before the emit
  // returns; a queued connection cannot serve this signal.
  void recoverConnection(DtRtiConnectionInfo const& reported, DtRtiConnectionInfo& recovered);

 private:
  // The signals that close a record's connected and joined states; used by both kinds of removal.
  void announceClosed(DtAssistantComponentInfo const& info);
  // Id and type come by value, so they stay usable even when the caller read them from the record
  // that is being destroyed.
  void eraseRecord(int compId, DtAssistantComponentType type);
  using Signal = void (DtAssistantComponentMgr::*)(DtAssistantComponentInfo const*);
  // The signal of the record's type among the four; nothing for other types.
  void emitForType(DtAssistantComponentInfo const* info, Signal lrc, Signal forwarder, Signal dorazad, Signal shm);

  // Keyed by component id. A component stands both here and in the table of its type, so adding or
  // dropping one must touch both or the lists disagree.
  Table myComponents;
  Table myDorazads;
  Table myLrcs;
  Table myForwarders;
  Table mySharedMem;
};
