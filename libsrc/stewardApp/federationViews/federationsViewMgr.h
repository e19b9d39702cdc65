/*
 * Ties one window to live data about one viewed connection at a time, and keeps the secondary
 * dialogs that go with it. Model changes arrive as slot calls naming the connection they concern,
 * network messages arrive through static callbacks that get the object back from a void pointer,
 * and user requests arrive as slots identified by federation, federate handle or dialog. Questions
 * for other objects leave as signals, two of which pass a pointer for the receiver to fill in. The
 * viewed connection is shared state: what is keyed by federation name alone has meaning just for
 * that connection.
 */
#pragma once

// The manager of the Federations View: owns the window for the application's life, turns the federations and
// forwarder models' announcements into calls on it, and the window's requests into assistant messages for the
// dorazad, forwarder and federates of the viewed connection, wherever they run. GUI thread only.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <QString>
#include <functional>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "assistantMgr.h"
#include "connInfoMgr.h"
#include "dialogMetaTypes.h"
#include "forwarderInfo.h"

// Forward declarations are enough here because these types appear only behind pointers, references
// and shared_ptr. A shared_ptr keeps the deleter it was created with, so it may be destroyed where
// the type is incomplete; a unique_ptr member with the default deleter would need the full type
// there.
class DtAssistantComponentMgr;
class DtAssistantFederationsInfoMgr;
class DtAssistantForwarderCompInfoMgr;
class DtFederationsViewDialog;
class DtSyncPtDialog;
class DtAssistantMsg;
class DtAssistantNotifyMsg;
class DtAssistantExecObserveRspMsg;
class DtAssistantForwarderConnectMsg;
class DtAssistantAwaitingForwardersMsg;
class DtForwarderConnStatusDialog;
class DtAssistantRidParamsMsg;
class DtRIDParameters;
class DtRidWidget;
class DtWidgetDialog;
class QSignalMapper;

char const* DtHlaVersionFromId(DtHlaVersionId id);

// The other managers are held by shared_ptr, but dialogs are raw pointers, so each needs an
// explicit delete or a Qt parent. A QObject cannot be copied, which matters here: two copies would
// both claim the same dialogs.
class DtAssistantFederationsViewMgr : public DtAssistantMgr {
  Q_OBJECT

 public:
  using FederationMap = std::map<QORRti::DtString, DtAssistantFederationInfo>;

  // The four info managers have matching shared_ptr members below, so they cannot disappear while
  // this object holds them. The server, peer, router and configuration directory have no member in
  // this class.
  DtAssistantFederationsViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                                std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
                                std::shared_ptr<DtAssistantFederationsInfoMgr> federations,
                                std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders,
                                QORRti::DtFilename const& configDir);
  ~DtAssistantFederationsViewMgr() override;

  void tick() override;
  void startShutdown() override;
  bool dialogsVisible() const override;

  virtual void processExecObserveRspMsg(DtAssistantExecObserveRspMsg const& msg);
  virtual void processDorazadNotifyMsg(DtAssistantNotifyMsg const& msg);
  virtual void processForwardersConnectMsg(DtAssistantForwarderConnectMsg const& msg);
  virtual void processAwaitingForwardersMsg(DtAssistantAwaitingForwardersMsg const& msg);
  // Takes a single connection entry; the slot processConnectionsRemoval, one letter away in name,
  // takes a whole DtRtiConnectionAndConfiguration. Check which one a caller means.
  virtual void processConnectionRemoval(DtRtiConnectionInfoDataPair const& entry);
  // Both states are handed over so that they can be compared: a key only in before has gone, a key
  // only in now is new, and a key in both may have changed its value.
  virtual void updatePeerForwarders(DtAssistantForwarderInfo::PeerMap const* now,
                                    DtAssistantForwarderInfo::PeerMap const* before);
  virtual void updateDorazadCompInfo(DtAssistantNetworkCompInfo const* now, DtAssistantNetworkCompInfo const* before);
  virtual void updateFederateCompInfo(DtAssistantForwarderInfo::FederateMap const* now,
                                      DtAssistantForwarderInfo::FederateMap const* before,
                                      FederationMap const* federations);
  virtual void processRidParamMsg(DtAssistantRidParamsMsg const& msg);
  // Fills the display of (assistant, compId) from a component's answer; answers nobody waits for are dropped.
  void updateRidParams(DtAssistantInfo const& assistant, int compId, QORRti::DtString const& lispText,
                       QORRti::DtString const& ridFile, QORRti::DtString const& federation, unsigned federateHandle);
  virtual void updateUnclassifiedComps(DtAssistantForwarderInfo::ConnList const* now,
                                       DtAssistantForwarderInfo::ConnList const* before);

  void saveGuiState();
  // The report of the viewed connection, as "Save to Log" writes it, and its parts.
  void writeReport(std::ostream& out) const;
  // The largest log a log request asks for.
  static constexpr int theMaxLogLoadSize = 15000;

  // Static, so the text can depend on the arguments but not on the viewed connection held by an
  // object.
  static void logFomInfo(std::ostream& out, std::list<QORRti::DtString> const* modules);
  static void logFederateInfo(std::ostream& out, DtAssistantFederationInfo::Federates const* federates,
                              DtAssistantForwarderInfo const* forwarder);
  // Who chooses the report's file (a file dialog over the window unless set): given the suggestion, the file, or
  // an empty name for none.
  void setReportFileAsker(std::function<QString(QString const&)> asker) { myReportFileAsker = std::move(asker); }

  DtFederationsViewDialog* window() const { return myFederationsViewDialog; }
  // This refers to the live member, so its value changes with the view. Copy it if the earlier
  // connection must be remembered across a call to changeViewedConnection.
  DtRtiConnectionInfo const& viewedConnection() const { return myViewedConnection; }
  QString const& reportFileName() const { return myReportFileName; }
  // The map is read-only, but the dialogs it points to are not. An iterator or a dialog pointer
  // taken from it must not be kept across calls that can close dialogs.
  std::map<QORRti::DtString, DtSyncPtDialog*> const& syncPtDialogs() const { return mySyncPtDialogs; }
  // One read-only window per component whose RID parameters are shown.
  struct DtCompRidParamDispStruct {
    // The struct has no destructor and copies share these three pointers. Erasing an entry from
    // its container therefore deletes nothing; releaseRidDisplay is the place that takes an entry
    // to be released.
    DtRIDParameters* ridParams = nullptr;
    DtWidgetDialog* dialog = nullptr;
    DtRidWidget* ridWidget = nullptr;
    // Name and handle identify a federate's request while the component that will answer it is
    // still unknown.
    QORRti::DtString federationName;
    int federateHandle = 0;
  };
  using RidDisplayKey = std::pair<DtAssistantInfo, int>;
  // The key needs both halves because a component id alone does not tell assistants apart: (A, 3)
  // and (B, 3) are two entries, as are (A, 3) and (A, 7).
  std::map<RidDisplayKey, DtCompRidParamDispStruct> const& ridParamDisplays() const { return myRidParamDisplays; }
  std::list<DtCompRidParamDispStruct> const& pendingRidRequests() const { return myPendingRidRequests; }
  std::map<DtRtiConnectionInfo, DtForwarderConnStatusDialog*> const& forwarderConnStatusDialogs() const {
    return myForwarderConnStatusDialogs;
  }

 public slots:
  void showFederationsView();
  virtual void sendLogRequest();
  void connectForeignAssistant(QString const& hostName, QString const& address, QString const& interface);
  void disconnectForeignAssistant(QString const& uuidText, QString const& address, QString const& interface);
  void startupDorazad();
  void shutdownDorazad();
  void startupHubrelay();
  void connectHubrelay(DtRtiConnectionInfo const& other);
  void shutdownHubrelay();
  void processForwarderAdded(DtRtiConnectionInfo const& conn);
  void processForwarderConnUpdated(DtRtiConnectionInfo const& conn);
  void processForwarderUpdated(DtRtiConnectionInfo const& conn);
  void processForwarderRemoved(DtRtiConnectionInfo const& conn);
  void processDoNotWaitForForwarders(QWidget* dialog);
  void processShutDownWaitingForwarder(QWidget* dialog);
  // A call without an argument passes the invalid connection, so the handler must accept that as
  // well as a real one. The default also lets moc offer a version without parameters, to which a
  // signal with no arguments can be connected.
  void changeViewedConnection(DtRtiConnectionInfo const& conn = DtRtiConnectionInfo::invalidConn());
  // The federation comes as window text, while the federation records are looked up by DtString;
  // federationNameOfText turns one into the other.
  void resignFederate(int federateHandle, QString const& federationText);
  void destroyFederation(QString const& federationText);
  void sendNetworkTestingEnableMsg(QString const& federation);
  void sendNetworkTestingDisableMsg(QString const& federation);
  void showLatencyTestDialog(QString const& federation, int federateHandle);
  // The connection argument says where the change happened, which need not be the connection in
  // view. isShown is the test for that.
  void processFederationUpdate(DtRtiConnectionInfo const& conn, QORRti::DtString const& name);
  void processFederationRemoved(DtRtiConnectionInfo const& conn, QORRti::DtString const& name);
  void processFederateUpdated(DtRtiConnectionInfo const& conn, QORRti::DtString const& name, unsigned handle);
  void processFederateRemoved(DtRtiConnectionInfo const& conn, QORRti::DtString const& name, unsigned handle);
  void removeLoadingIndication(DtRtiConnectionInfo const& conn);
  // The file name comes from askReportFile, which is given a suggestion such as
  // suggestedReportName makes, and the content from writeReport. An empty name means that no file
  // was chosen.
  void saveToLog();
  void processConnectionsUpdate(DtRtiConnectionAndConfiguration const& conns);
  void processConnectionsRemoval(DtRtiConnectionAndConfiguration const& conns);
  void showFederationsViewPreferences();
  void processFederateSelection(QORRti::DtString const& federation, int number);
  void processDorazadSelection();
  void processForwarderSelection(QORRti::DtString const& hostName, int port);
  void processPeerForwarderSelection(QORRti::DtString const& hostName, int port);
  void processFederationSelection(QORRti::DtString const& name);
  void processLightweightNodeSelection();
  void showSyncPtDialog(QORRti::DtString const& federation);
  // This slot shares its name with a signal below that also takes the connection. Connecting by
  // member pointer needs the overload spelled out, for example with qOverload; the same holds for
  // showFomDialog.
  void showFederateStatsDialog(QORRti::DtString const& federation, int federateHandle);
  void showFomDialog(QORRti::DtString const& federation, int federateHandle);
  void showDorazadRidParams();
  void showForwarderRidParams();
  void showFederateRidParams(QORRti::DtString const& federation, int federateHandle);
  // Takes the same connection, federation and handle that requestFederateLoc sends out, plus the
  // assistant and component id that locate the federate. With those, a waiting request can become
  // an entry under a full display key.
  void sendPendingRidRequest(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation,
                             unsigned federateHandle, DtAssistantInfo const& assistant, unsigned compId);
  void destroyRidParamDialog(QWidget* dialog);
  void showDorazadLog();
  void showForwarderLog();
  void showFederateLog(QORRti::DtString const& federation, int federateHandle);
  void removeDefunctFederateFromMap(QORRti::DtString const& federation, int federateHandle);
  void processAssistantFound(DtAssistantInfo const& assistant);
  void processAssistantLost(DtAssistantInfo const& assistant);

 signals:
  void aboutDialogRequested();
  void federateRemovalTimeChanged(float seconds);
  void showConfigDialog(DtPreferencesPage page);
  void showLrcLatencyTestDialog(int compId);
  void showDorazadLatencyTestDialog(DtRtiConnectionInfoDataPair const& pair, unsigned federationHandle,
                                    QORRti::DtString const& federation, unsigned federateHandle);
  void showFederateStatsDialog(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation,
                               unsigned federateHandle);
  void showFomDialog(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation, unsigned federateHandle);
  void requestFederateLoc(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation, unsigned federateHandle);
  void showLogFileDialog(int compId);
  // The result comes back through the double pointer, so the receiver must be connected directly
  // and run before the emit returns. Set the pointer to null beforehand: with no receiver
  // connected nothing writes to it.
  void queryFederateInfo(DtRtiConnectionInfo const& conn, QORRti::DtString const& federation, unsigned handle,
                         DtAssistantFederateInfo const** info);
  void internalConnectionQuery(DtAssistantComponentType type);
  void assistantFound(DtAssistantInfo const& assistant);
  void assistantLost(DtAssistantInfo const& assistant);
  // Also answered through a pointer, so a queued connection would leave the caller reading an
  // unfilled record, and the receiver writing to it later.
  void queryAssistantInfo(DtAssistantUuid const& uuid, DtAssistantInfo* info);

 private:
  // Where a component of the viewed connection runs: here (compId, no assistant) or under another assistant.
  struct Location {
    // Starts false, so a default Location means that nothing was found. Test this before using the
    // other fields, since the component id of -1 is just a placeholder.
    bool found = false;
    bool local = false;
    int compId = -1;
    DtAssistantInfo assistant;
  };
  Location dorazadLocation(DtRtiConnectionInfo const& conn) const;
  Location hubrelayLocation(DtRtiConnectionInfo const& conn) const;
  bool isShown(DtRtiConnectionInfo const& conn) const;
  bool isLocalByRuleA(DtRtiConnectionInfoDataPair const& entry) const;
  bool isLocalByRuleB(DtRtiConnectionInfoDataPair const& entry) const;
  // Returns a list by value, so a caller can loop over it while handlers change the model.
  std::vector<DtAssistantForwarderInfo> peerForwarderRecords(DtRtiConnectionInfo const& conn) const;
  DtAssistantFederationInfo const* viewedFederation(QORRti::DtString const& name) const;
  void tearDownView();
  void resetHiddenView();
  void refreshCommandAvailability();
  static QORRti::DtString federationNameOfText(QString const& text);
  void logConnectionInfo(std::ostream& out) const;
  void logFederationInfo(std::ostream& out) const;
  QString suggestedReportName() const;
  QString askReportFile(QString const& suggestion);
  void callbacks(bool add);
  // Static because a plain function pointer cannot carry an object; self does that instead. The
  // message arrives as the base type and must be cast to the concrete type that the matching
  // process function takes. The raw pointer does not keep the manager alive, so registrations must
  // end before it is destroyed.
  static void onNotify(DtAssistantMsg const& msg, void* self);
  static void onExecObserveRsp(DtAssistantMsg const& msg, void* self);
  static void onForwarderConnect(DtAssistantMsg const& msg, void* self);
  static void onAwaitingForwarders(DtAssistantMsg const& msg, void* self);
  void dropForwarderConnStatusDialog(DtRtiConnectionInfo const& conn);
  static void onRidParams(DtAssistantMsg const& msg, void* self);
  void requestComponentRidParams(Location const& where, QString const& name);
  void createRidDialog(QString const& name, DtCompRidParamDispStruct& display);
  void showRidDialog(QString const& name, DtAssistantInfo const& assistant, int compId);
  // Qt objects must not be deleted while one of their own signals is still being delivered, so a
  // release started by the dialog itself has to be deferred.
  void releaseRidDisplay(DtCompRidParamDispStruct& display, bool deferred);

  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnectionInfoMgr;
  std::shared_ptr<DtAssistantFederationsInfoMgr> myFederationsInfoMgr;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> myForwarderCompInfoMgr;
  DtRtiConnectionInfo myViewedConnection;
  DtAssistantForwarderInfo myViewedForwarderInfo{true};
  DtAssistantForwarderInfo const myEmptyForwarderInfo{true};
  // Pairs of federation name and federate handle. Handles need the name beside them, so ("Alpha",
  // 1) and ("Beta", 1) are separate entries, and inserting the same pair twice leaves one.
  std::set<std::pair<QORRti::DtString, unsigned>> myMapFederates;
  DtFederationsViewDialog* myFederationsViewDialog = nullptr;
  // Keyed by connection, so dialogs for several connections can exist at once, with at most one
  // entry for each.
  std::map<DtRtiConnectionInfo, DtForwarderConnStatusDialog*> myForwarderConnStatusDialogs;
  // The key has no connection in it. Two connections can each have a federation called "Alpha", so
  // entries left over from an earlier view would be mistaken for the new one's.
  std::map<QORRti::DtString, DtSyncPtDialog*> mySyncPtDialogs;
  QString myReportFileName;
  std::map<RidDisplayKey, DtCompRidParamDispStruct> myRidParamDisplays;
  // A list rather than a map, because the assistant and component id that would form the display
  // key are not yet known for these entries.
  std::list<DtCompRidParamDispStruct> myPendingRidRequests;
  // A QSignalMapper re-emits a sender's signal with the widget registered for it, which lets one
  // slot taking a QWidget pointer serve many dialogs and still know which one is meant.
  QSignalMapper* myDoNotWaitMapper = nullptr;
  QSignalMapper* myShutDownWaitingMapper = nullptr;
  QSignalMapper* myRidDialogMapper = nullptr;
  std::function<QString(QString const&)> myReportFileAsker;
};
