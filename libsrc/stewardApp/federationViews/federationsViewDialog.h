/*
 * Declares the window in which the operator picks an RTI connection, looks over its nodes and asks
 * for actions on them. Data come in through the virtual add, update, remove and select methods,
 * while the operator's wishes go out as signals. Choosing a node makes a round trip: a signal such
 * as federateSelected names it, the manager looks up the record and calls the matching select
 * method back. Federate nodes are known by handle plus federation name and connections by name, so
 * the adding, updating and removing calls must agree on those keys. The const accessors expose the
 * selection, the child widgets and the actions.
 */
#pragma once

// The assistant's "Federations View": a main window of three docks (network map, federate tree, selected node)
// and a tool bar choosing the RTI connection to show. It holds no model: its manager feeds it model records and
// answers its requests. GUI thread only.

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <map>
#include <set>
#include <vector>

#include "forwarderInfo.h"
#include "iconAndTextureManager.h"
#include "viewMetaTypes.h"

// No object of these types is held by value below, so forward declarations do and the header pulls
// in less. Records stored by value, such as DtRtiConnectionInfo, need their full definitions from
// the includes above.
class DtAddForwarderConnDialog;
class DtFederateIconChooserDlg;
class DtFederateTree;
class DtForeignAssistantConnectionsDialog;
class DtNetworkMapWidget;
class DtRtiSelectedNodeWidget;
class QAction;
class QComboBox;
class QDockWidget;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class DtHelpWindow;
class QProcess;
class QStatusBar;
class QTimer;
class QToolBar;

// Plain holder of raw pointers that stay null until something assigns them. Copying it, as
// getUiImpl() does, copies the pointers and not the widgets, so the copy reaches the same menu bar
// and status bar as the window's own member.
struct Ui_FederationsViewDialog {
  QWidget* centralwidget = nullptr;
  QGridLayout* gridLayout = nullptr;
  QMenuBar* menubar = nullptr;
  QStatusBar* statusbar = nullptr;

  void setupUi(QMainWindow* window);
  void retranslateUi(QMainWindow* window);
};

class DtFederationsViewDialog : public QMainWindow {
  Q_OBJECT

 public:
  using ForwarderList = std::vector<DtAssistantForwarderInfo>;
  using FederationMap = std::map<QORRti::DtString, DtAssistantFederationInfo>;

  // Selection kinds.
  enum { ForwarderNode = 0, DorazadNode = 1, FederateNode = 2, FederationNode = 3, LightweightNode = 4, NoNode = 5 };

  static QORRti::DtFilename const theConfigFilename;

  // The manager passes a null parent, so no QObject parent deletes this window; the manager does
  // so itself in its destructor. Giving it a parent there would create a second owner.
  DtFederationsViewDialog(QORRti::DtFilename const& configDir, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtFederationsViewDialog() override;

  QSize sizeHint() const override;

  // The manager calls this on its own tick while the window is visible, whether or not a valid
  // connection is being viewed.
  virtual void tick();
  // The name must be the one given to addConnection(). The manager takes it from the same
  // connectionName() lookup for adding, marking and removing.
  virtual void setConnectionIsLocal(QORRti::DtString const& name, bool isLocal);
  // Called again on each changed forwarder record of the viewed connection, before the peers and
  // federates are drawn, so it has to accept a forwarder that is already on the map.
  virtual void checkAndAddMainForwarder(QORRti::DtString const& name, int port);
  virtual void checkAndAddLightweight(QORRti::DtString const& name);
  virtual void addNetworkMapForwarderNode(QORRti::DtString const& name, int port);
  virtual void removeNetworkMapForwarderNode(QORRti::DtString const& name, int port);
  virtual void addNetworkMapDorazadNode();
  virtual void removeNetworkMapDorazadNode();
  // Draws one federate, identified later by handle and federation together. An application that is
  // connected but not yet classified comes with its connection id as the handle, an empty
  // federation name and notJoined true. For example, connection 12 arrives as (12, "") with three
  // "Unknown Application" texts. A dropped federate keeps its real handle and federation and comes
  // with error true.
  virtual void addNetworkMapFederateNode(int handle, QORRti::DtString const& federation,
                                         QORRti::DtString const& processName, QORRti::DtString const& federateType,
                                         QORRti::DtString const& federateName, bool notJoined, bool error);
  // Takes the same pair the node was added with: handle and federation for a federate, connection
  // id and empty name for an unclassified application. A mismatch would leave the old node on the
  // map.
  virtual void removeNetworkMapFederateNode(int handle, QORRti::DtString const& federation);
  // The manager passes disconnected as true when the federate's federation is missing from the
  // federations it knows, even though the forwarder still reports the federate.
  virtual void updateNetworkMapFederateNode(int handle, QORRti::DtString const& federation, int queueStatus,
                                            bool disconnected, bool warning, bool unused);
  // Called once after a batch of node additions, removals or updates, so a caller that changes
  // nodes should end with it.
  virtual void refreshNetworkMap();
  virtual void clearData();
  virtual void setViewedConnectionDescription(DtRtiConnectionInfo const& conn);
  virtual void clearNetworkMap();
  virtual void enableCommands(bool) {}
  virtual void enableDorAzadShutdownCommand(bool) {}
  virtual void enableHubrelayShutdownCommand(bool) {}
  // Shown when a dorazad connection with known federations is chosen, and taken away by
  // removeLoadingIndication() once that connection or one of its peer forwarders reports.
  virtual void displayLoadingIndication();
  virtual void removeLoadingIndication();
  virtual void saveGuiConfiguration();
  virtual Ui_FederationsViewDialog getUiImpl() const { return ui; }
  // The manager repeats this for a verified connection on each connections update, so the name may
  // already be in the list. The associated data follow in a separate call, after the connection
  // has been added.
  virtual int addConnection(QORRti::DtString const& name, DtRtiConnectionInfo const& conn, bool isLocal);
  // Also called for an unverified connection that may not have been listed before, so an unknown
  // name is an ordinary argument here.
  virtual void removeConnection(QORRti::DtString const& name);
  virtual void updateFederations(FederationMap const* federations, DtAssistantForwarderInfo const* forwarder,
                                 ForwarderList const& peers);
  // Both pointers may be null: info when the model has no such federation, forwarder when it has
  // no record for the connection. The peers are copies, so they stay valid if the models change
  // during the call.
  virtual void updateFederation(DtAssistantFederationInfo const* info, DtAssistantForwarderInfo const* forwarder,
                                ForwarderList const& peers);
  virtual void removeFederation(QORRti::DtString const& name);
  virtual void removeAllFederations();
  virtual void updateFederate(DtAssistantFederateInfo const& info, DtAssistantForwarderInfo const* forwarder,
                              QORRti::DtString const& federation, ForwarderList const& peers);
  virtual void removeFederate(int federateHandle, QORRti::DtString const& federation);
  virtual void setFederateIdentifierType(DtFederateIdentifierType type);
  // Here comp is null when neither the viewed forwarder nor a peer reports the federate. The
  // manager passes copies that die when its handler returns, so neither pointer may be kept.
  virtual void selectFederate(QORRti::DtString const& federation, int federateHandle,
                              DtAssistantFederateInfo const* info, DtAssistantNetworkCompInfo const* comp);
  // Stands in for selectFederate() when a forwarder still has a component for the node but the
  // federations model has no federate record. That is why the component is a reference and cannot
  // be absent.
  virtual void selectDeadFederate(QORRti::DtString const& federation, QORRti::DtString const& name,
                                  DtAssistantNetworkCompInfo const& comp);
  // Null means that no forwarder record exists for the viewed connection. A non-null record can
  // still be one whose isValid() is false.
  virtual void selectDorazad(DtAssistantNetworkCompInfo const* comp);
  virtual void selectForwarder(QORRti::DtString const& name, int port);
  virtual void selectPeerForwarder(DtAssistantNetworkCompInfo const* comp);
  virtual void selectFederation(DtAssistantFederationInfo const* info);
  virtual void selectNoConnection(DtRtiConnectionInfo const& conn);
  virtual void selectLightweight();
  virtual int selectedNodeType() const { return selectedNodeKind; }
  // A set insert leaves an equivalent entry as it was. Adding an assistant that compares equal to
  // a known one therefore does not replace the stored record.
  virtual void addForeignAssistant(DtAssistantInfo const& assistant) { knownAssistants.insert(assistant); }
  virtual void addAndUpdateRtiAssociatedConnectionData(DtRtiConnectionInfo const& conn,
                                                       DtRtiAssociatedConnectionData const& data);
  virtual QORRti::DtString selectedFederateId() const;

  // What the manager and the tests read back.
  DtRtiConnectionInfo const& currentViewedConnection() const { return viewedConnection; }
  QString const& currentConnection() const { return currentConnectionName; }
  QORRti::DtString const& selectionFederation() const { return selectedFederation; }
  int selectionFederateHandle() const { return selectedFederateHandle; }
  std::set<DtAssistantInfo> const& assistants() const { return knownAssistants; }
  bool shutdownAllowed() const { return shutdownCommandsAllowed; }
  bool isForwarderOnlyConnection() const { return forwarderOnlyConnection; }
  DtHelpWindow* helpViewer() const { return helpWindow; }
  DtNetworkMapWidget* mapWidget() const { return networkMap; }
  DtFederateTree* tree() const { return federateTree; }
  DtRtiSelectedNodeWidget* panel() const { return selectedNodeWidget; }
  QComboBox* connectionChooser() const { return connectionCombo; }
  DtAddForwarderConnDialog* forwarderDialog() const { return addForwarderDialog; }
  DtForeignAssistantConnectionsDialog* foreignDialog() const { return foreignAssistantsDialog; }
  DtFederateIconChooserDlg* iconChooser() const { return iconChooserDialog; }
  QMenu* dorazadContextMenu() const { return dorazadContext; }
  QMenu* forwarderContextMenu() const { return forwarderContext; }
  QMenu* peerForwarderContextMenu() const { return peerForwarderContext; }
  QMenu* defaultContextMenu() const { return defaultContext; }
  QAction* saveToLogAction() const { return saveToLogAct; }
  QAction* startDorazadAction() const { return startDorazadAct; }
  QAction* shutdownDorazadAction() const { return shutdownDorazadAct; }
  QAction* dorazadRidAction() const { return dorazadRidAct; }
  QAction* dorazadLogAction() const { return dorazadLogAct; }
  QAction* startForwarderAction() const { return startForwarderAct; }
  QAction* connectForwarderAction() const { return connectForwarderAct; }
  QAction* shutdownForwarderAction() const { return shutdownForwarderAct; }
  QAction* forwarderRidAction() const { return forwarderRidAct; }
  QAction* forwarderLogAction() const { return forwarderLogAct; }
  QAction* refreshViewAction() const { return refreshViewAct; }
  QAction* preferencesAction() const { return preferencesAct; }
  QAction* helpAction() const { return helpAct; }
  QAction* aboutAction() const { return aboutAct; }
  QAction* closeAction() const { return closeAct; }

 public slots:
  // Because of the default argument, moc also provides a one-argument form, which lets a signal
  // carrying just an index be connected to it.
  void processConnectionSelection(int index, bool ignoreVisibility = false);
  void showHelpDialog();
  // QWidget declares these handlers protected; here they are public, so code outside the class can
  // deliver an event directly.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void shutdownCurrentDorazad();
  void shutdownCurrentHubrelay();
  void updateNetworkMap();
  void refreshView();
  void changeFederationColor(QString const& federationName, QColor const& newColor);
  void enableFederationColors(bool enable);
  // The manager hands this slot to the signal router as text, so the parameter type is part of the
  // contract. Changing unsigned int would still compile and leave that text naming no slot. The
  // overload taking the enum is a separate method.
  void setFederateIdentifierType(unsigned int fedIdType);
  // Shares its name with a signal that carries a federation name, as the next two slots do with
  // signals carrying a federation and a handle. Connecting by member pointer therefore needs
  // QOverload to choose one.
  void showSyncPointDialog();
  void showFederateStatsDialog();
  void showFomDialog();
  void enableOrDisableMenuActions(DtRtiConnectionInfo const& conn);
  void updateFederateRemovalTime(float period);
  void clearSelection();
  void updateFederateIcon();
  void showSelectedFederateRidParams();
  void showSelectedFederateLog();
  void showForiegnAssistantConnectionsDialog();
  void showConnectForwarderDialog();
  void forwarderConnectionSelected(QString const& connectionName);
  void noMapNodeSelected();
  void noTreeNodeSelected();
  void switchToPeerForwarder(QORRti::DtString const& hostName, int port);
  // Fed by the manager, which relays the router's notice through a signal of its own;
  // assistantLost() is reached the same way.
  void assistantFound(DtAssistantInfo const& assistant);
  void assistantLost(DtAssistantInfo const& assistant);
  void processForeignConnectionAdded(QString const& hostNameIp, QString const& hostIpString,
                                     QString const& localInterfaceAddr);
  void processForeignConnectionRemoved(QString const& hostNameIp, QString const& hostIpString,
                                       QString const& localInterfaceAddr);

 signals:
  // The reference may point into the window's own list, so a receiver that changes that list must
  // copy it first, as the manager does. An invalid connection means that nothing is viewed.
  void viewedConnectionChanged(DtRtiConnectionInfo const& conn);
  void startupDorazad();
  void shutdownDorazad();
  void startupHubrelay();
  void connectHubrelay(DtRtiConnectionInfo const& connection);
  void shutdownForwarder();
  void aboutDialogRequested();
  void showPopup(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&);
  // Here the handle comes before the federation and the name is a QString, whereas the other
  // federate signals mostly give the federation first as a DtString. Check both when connecting.
  void forceFederateResign(int handle, QString const& federation);
  void forceFederationDestroy(QString const& federation);
  void showDorazadRidParams();
  void showForwarderRidParams();
  void showFederateRidParams(QORRti::DtString const& federation, int federateHandle);
  void showDorazadLog();
  void showForwarderLog();
  void showFederateLog(QORRti::DtString const& federation, int federateHandle);
  void showLatencyTestDialog(QString const& fedexName, int fedHandle);
  void enableNetworkTesting(QString const& fedexName);
  void disableNetworkTesting(QString const& fedexName);
  void saveToLog();
  void showFederationsViewPreferences();
  // With an empty federation the number is a connection id and not a federate handle, matching the
  // way unclassified nodes are added to the map.
  void federateSelected(QORRti::DtString const& federation, int federateHandle);
  void dorazadSelected();
  void lightweightSelected();
  void forwarderSelected(QORRti::DtString const& name, int port);
  void peerForwarderSelected(QORRti::DtString const& name, int port);
  void federationSelected(QORRti::DtString const& name);
  void showSyncPointDialog(QORRti::DtString const& name);
  void showFederateStatsDialog(QORRti::DtString const& federation, int federateHandle);
  void showFomDialog(QORRti::DtString const& federation, int federateHandle);
  // Brings the manager back into removeNetworkMapFederateNode() and refreshNetworkMap(), so the
  // window does not have to take the node off the map before emitting.
  void defunctFederateRemoved(QORRti::DtString const& federation, int federateHandle);
  void refreshFederationsView();
  void makeForeignConnection(QString const& hostNameIp, QString const& hostIpString, QString const& localInterfaceAddr);
  void breakForeignConnection(QString const& hostNameIp, QString const& hostIpString,
                              QString const& localInterfaceAddr);
  void foreignConnectionAdded(DtAssistantInfo const& assistant);
  void foreignConnectionRemoved(DtAssistantInfo const& assistant);
  void assistantConnected(DtAssistantInfo const& assistant);
  void assistantDisconnected(DtAssistantInfo const& assistant);

 protected:
  virtual void setupFederateTree();
  virtual void initializeQtToolTips();
  virtual void showFederateInfo(QORRti::DtString const& federation, int federateHandle,
                                DtAssistantFederateInfo const* info, DtAssistantNetworkCompInfo const* comp);
  virtual void showDeadFederateInfo(QORRti::DtString const& federation, QORRti::DtString const& name, bool dropped,
                                    DtAssistantNetworkCompInfo const* comp);
  virtual void showDorazadInfo(DtAssistantNetworkCompInfo const* comp);
  virtual void showForwarderInfo(DtRtiConnectionInfo const& conn);
  virtual void showPeerForwarderInfo(DtAssistantNetworkCompInfo const* comp);
  virtual void showFederationInfo(DtAssistantFederationInfo const* info, bool update);
  virtual void showLightweightInfo(DtRtiConnectionInfo const& conn);
  virtual void setupUI();
  virtual void setupMenus();
  virtual void connectSignals();
  virtual void loadGuiConfiguration();
  virtual QAction* createMenuAction(QString const& text, QIcon const& icon, bool enabled);
  // The shut-down confirmations; a test answers them without a modal box.
  virtual bool confirm(QString const& title, QString const& text);

 private:
  // The viewer could not show the help: said on the warning stream and in a message the operator sees.
  QString configFile(char const* name) const;
  void linkIcon(bool linked);
  void addFederationColorRow(QString const& label, QORRti::DtString const& federation);
  bool isVerified(DtRtiConnectionInfo const& conn) const;
  std::vector<std::pair<QString, DtRtiConnectionInfo>> forwarderConnectCandidates() const;
  void setLogAction(QAction* action, bool local, QString const& localText, QString const& remoteText);
  static QString hlaVersionText(int version);
  // Latin-1 maps one byte to one character, so byte 0xE9 becomes "é". Reading stops at the first
  // zero byte because just the pointer is passed.
  static QString toText(QORRti::DtString const& text) { return QString::fromLatin1(text.c_str()); }
  // Characters outside Latin-1 are lost here, so a name containing them will not compare equal
  // after a trip through toText(). That matters where such text serves as a key.
  static QORRti::DtString toDtString(QString const& text) { return QORRti::DtString(text.toLatin1().constData()); }

  Ui_FederationsViewDialog ui;
  DtHelpWindow* helpWindow = nullptr;
  QComboBox* connectionCombo = nullptr;
  QLabel* connectionLabel = nullptr;
  QToolBar* connectionToolBar = nullptr;

  QMenu* fileMenu = nullptr;
  QMenu* viewMenu = nullptr;
  QMenu* dorazadMenu = nullptr;
  QMenu* forwarderMenu = nullptr;
  QMenu* toolsMenu = nullptr;
  QMenu* helpMenu = nullptr;
  QMenu* dorazadContext = nullptr;
  QMenu* forwarderContext = nullptr;
  QMenu* peerForwarderContext = nullptr;
  QMenu* defaultContext = nullptr;
  QMenu* federateMenu = nullptr;
  QMenu* federationMenu = nullptr;
  QAction* saveToLogAct = nullptr;
  QAction* closeAct = nullptr;
  QAction* dorazadRidAct = nullptr;
  QAction* dorazadLogAct = nullptr;
  QAction* startDorazadAct = nullptr;
  QAction* shutdownDorazadAct = nullptr;
  QAction* forwarderRidAct = nullptr;
  QAction* forwarderLogAct = nullptr;
  QAction* startForwarderAct = nullptr;
  QAction* connectForwarderAct = nullptr;
  QAction* shutdownForwarderAct = nullptr;
  QAction* preferencesAct = nullptr;
  QAction* helpAct = nullptr;
  QAction* aboutAct = nullptr;
  QAction* refreshViewAct = nullptr;
  QAction* statisticsAction = nullptr;
  QAction* latencyTestAction = nullptr;
  QAction* federateRidParamAction = nullptr;
  QAction* federateFomAction = nullptr;
  QAction* federateLogAction = nullptr;
  QAction* changeFederateIconAction = nullptr;
  QAction* resignFederateAction = nullptr;
  QAction* federationFomAction = nullptr;
  QAction* syncPointsAction = nullptr;
  QAction* destroyFederationAction = nullptr;

  QString noConnectionsText;
  DtNetworkMapWidget* networkMap = nullptr;
  QTimer* mapTimer = nullptr;
  QORRti::DtClock mapClock;
  DtRtiSelectedNodeWidget* selectedNodeWidget = nullptr;
  QDockWidget* networkMapDock = nullptr;
  QDockWidget* selectedNodeDock = nullptr;
  DtRtiConnectionInfo viewedConnection;
  DtFederateIconChooserDlg* iconChooserDialog = nullptr;
  DtForeignAssistantConnectionsDialog* foreignAssistantsDialog = nullptr;
  DtAddForwarderConnDialog* addForwarderDialog = nullptr;
  bool forwarderOnlyConnection = false;
  QORRti::DtFilename configDir;
  bool firstShow = true;
  // One entry per name: two connections that yield the same name cannot both be kept, so the names
  // have to tell connections apart.
  std::map<QString, DtRtiConnectionInfo> connectionsByName;
  std::map<QORRti::DtString, QString> connectionNamesByHostPort;
  QString currentConnectionName;
  std::set<DtAssistantInfo> knownAssistants;
  DtFederateTree* federateTree = nullptr;
  QDockWidget* federationsDock = nullptr;
  DtFederateIdentifierType federateIdentifierType = DtFederateTypeId;
  // Holds one of the selection kinds above as an int. It starts at NoNode because zero would
  // already mean a forwarder.
  int selectedNodeKind = NoNode;
  QORRti::DtString selectedFederation;
  // Starts at -1 so that handle 0 is not taken for "no federate". The federation name is needed
  // with it, since a handle alone does not identify a federate.
  int selectedFederateHandle = -1;
  QORRti::DtString selectedFederateType;
  QORRti::DtString selectedFederateName;
  QORRti::DtFilename selectedProcessName;
  QSize rememberedSize;
  QString dorazadLogText;
  QString dorazadLogRemoteText;
  QString forwarderLogText;
  QString forwarderLogRemoteText;
  bool shutdownCommandsAllowed = true;
  std::map<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> associatedData;
  bool iconLinked = false;
};
