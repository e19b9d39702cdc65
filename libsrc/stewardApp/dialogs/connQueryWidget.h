/*
 * Holds RTI connections in a map keyed by display name and shows them in a tree whose items lead
 * back to their map entry through their text. Data comes in through the public setters and adders.
 * Pure virtual hooks let a subclass insert, find, evaluate and draw connections, while the shared
 * state stays in this base. What the user adds or removes is gathered in two separate registries
 * that the owner can read and then clear. Signals report accepted selections, added connections
 * and changes of the accept state. Several members are iterators into the map, so code that erases
 * entries must also look after them.
 */
#pragma once

// The common base of the widgets in which the user picks the RTI connection (with its RTI settings set and the
// full-compliance flag) that a starting federate, dorazad or forwarder uses, and adds, edits and removes
// connections. Subclasses decide how a connection looks in the tree, which ones are usable and which dialog asks
// for connection values.

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>

#include <QIcon>
#include <QString>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "assistantConfigWidget.h"
#include "dialogMetaTypes.h"
#include "ridConfiguration.h"

// Pointers to these classes need only their names, so users of this header are spared the widget
// headers. A source file that dereferences one must include its header; QIcon is included above
// because it is held by value.
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

using DtRtiConfigurationInfoDataPair = std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;

// The pointers have no initialisers, so none may be read before it has been assigned. By Qt's
// convention for form classes, setupUi creates the widgets and layouts, and retranslateUi only
// sets their texts again, for example after a language change.
struct Ui_AssistantConnQueryWidget {
  QVBoxLayout* vboxLayout;
  QLabel* infoLabel;
  QLabel* spaceLabel;
  QRadioButton* alwaysPromptRadioButton;
  QRadioButton* selectConnRadioButton;
  QHBoxLayout* horizontalLayout_3;
  QLabel* label;
  QFrame* line;
  QTreeWidget* connectionTree;
  QHBoxLayout* horizontalLayout;
  QCheckBox* forceFullComplianceCheckBox;
  QLabel* ridLabel;
  QComboBox* ridComboBox;
  QHBoxLayout* hboxLayout;
  QPushButton* startDorazadButton;
  QPushButton* editButton;
  QPushButton* removeButton;
  QPushButton* addButton;
  QHBoxLayout* hboxLayout1;
  QCheckBox* alwaysUseConnCheckBox;
  QGridLayout* gridLayout;
  QLabel* tcpIntrfLabel;
  QComboBox* tcpIntrfComboBox;
  QComboBox* udpIntrfComboBox;
  QLabel* udpIntrfLabel;

  void setupUi(QWidget* widget);
  void retranslateUi(QWidget* widget);
};

// Abstract because of its pure virtual hooks. While this base is being constructed or destroyed,
// virtual calls do not reach a subclass, so work that needs the hooks has to start after
// construction.
class DtAssistantConnQueryWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  // Keeps a connection together with its configuration under one name, so that moving an entry to
  // another key must carry both halves along.
  struct DtRtiConnAndAssociatedConfig {
    DtRtiConnectionInfoDataPair connection;
    DtRtiConfigurationInfoDataPair configuration;
  };
  using ConnectionMap = std::map<QString, DtRtiConnAndAssociatedConfig>;
  using Entry = ConnectionMap::iterator;

  explicit DtAssistantConnQueryWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtAssistantConnQueryWidget() override;

  // The default reason is chosen by the static type at the call, not by the override that runs, so
  // an override should repeat the same default.
  void setAcceptEnabled(bool enable, QString const& reason = QString()) override;
  virtual void setComponentType(DtAssistantComponentType type, bool internalQuery);
  // Gives AssistantNoComponentType until a type has been stored.
  virtual DtAssistantComponentType componentType() const { return myComponentType; }
  virtual bool internalQuery() const { return myInternalQuery; }
  virtual void useButtonsInsteadOfCheckBox(bool on);
  virtual void showStartDorazadButton(bool on);
  virtual void addKnownAssistant(DtAssistantInfo const& assistant);
  virtual void removeKnownAssistant(DtAssistantInfo const& assistant);
  virtual std::set<DtAssistantInfo> const& knownAssistants() const { return knownAssistantSet; }
  virtual bool isKnownAssistant(DtRtiConnectionInfo const& connection);
  virtual DtAssistantInfo const* getAssistant(QORRti::DtInetAddr const& address) const;
  virtual DtAssistantInfo const* getAssistant(QORRti::DtString const& hostName) const;
  virtual void setRidConfigurations(DtRidConfigurationList const& configurations, bool keepSelection);
  virtual void setConnections(DtRtiConnectionAndConfiguration const& registry, bool keepSelection);
  virtual void addConnections(DtRtiConnectionAndConfiguration const& registry);
  virtual void removeConnections(DtRtiConnectionAndConfiguration const& registry);
  virtual void getResults(DtRtiConnectionInfoDataPair& connection, DtRtiConnectionConfigurationInfo& configuration,
                          bool& alwaysUse);
  // This getter and the next return references to the live members, not snapshots. A caller that
  // still needs the contents after clearUserAddedAndRemoved must copy them first.
  virtual DtRtiConnectionAndConfiguration const& userAddedConnections() const { return userAddedSet; }
  virtual DtRtiConnectionAndConfiguration const& userRemovedConnections() const { return userRemovedSet; }
  virtual void clearUserAddedAndRemoved();
  virtual bool selectConnection(DtRtiConnectionInfo const& connection);
  virtual void reselectConnection();
  virtual void setSelectedConfiguration(DtRtiConnectionConfigurationInfo const* configuration);
  virtual void setSelectedRtiSetting(QORRti::DtString const& name, bool preconfigured);
  virtual void getSelectedConnection(DtRtiConnectionInfo& connection) const;
  virtual void getSelectedConfiguration(DtRtiConnectionConfigurationInfo& configuration) const;
  virtual void addProhibitedPort(int port, QString const& reason);
  virtual void removeProhibitedPort(int port);
  virtual bool checkForPortConflicts(int first, int second);
  virtual bool checkForValidAddr(QString const& text, QORRti::DtInetAddr const& interface, QORRti::DtInetAddr& address);
  virtual bool checkForConnNameConflict(QString const& name);
  virtual bool checkForDuplicateConn(DtRtiConnectionInfo const& connection);
  // Only stores the flag; nothing shown in the widget changes through this call.
  virtual void setInitialState(bool on) { initialState = on; }
  virtual bool isConnectionNameInUse(QString const& name) const;
  virtual void getInterfaceList(DtAssistantInfo const& assistant, bool ipv4, QStringList& list) const;

  // The listed connections by display name; for the owner's and the tests' inspection.
  ConnectionMap const& listedConnections() const { return connectionsByName; }

 signals:
  void editRtiConfigurations();
  void selectionAccepted();
  void acceptEnabled(bool enable);
  // The widget is passed along so that a receiver connected to several of these widgets can tell
  // which one the connection came from. In a queued connection, both argument types must be known
  // to Qt's meta-type system.
  void connectionAdded(DtRtiConnectionInfoDataPair const& conn, DtAssistantConnQueryWidget* widget);

 public slots:
  // The slots are virtual, so a single connect to the base slot also reaches a subclass override.
  virtual void processAdd();
  virtual void processRemove();
  virtual void processEdit();
  // With the default argument, moc also registers a version without parameters, so a signal that
  // carries no item can be connected by SIGNAL and SLOT strings. The item is then null.
  virtual void processSelectionChange(QTreeWidgetItem* item = nullptr);
  // QComboBox reports -1 when it has no current row, for example after being cleared, so the index
  // needs a range check before it is used.
  virtual void configurationIndexChanged(int index);
  virtual void processTcpInterfaceChange(int hostIndex);
  virtual void processUdpInterfaceChange(int hostIndex);
  virtual void showContextMenu(QPoint const& position);

 protected:
  virtual bool addConnection(DtRtiConnectionInfoDataPair const& connection,
                             DtRtiConfigurationInfoDataPair const& configuration, Entry& entry) = 0;
  virtual void removeConnection(DtRtiConnectionInfoDataPair const& connection) = 0;
  // A map key cannot be changed in place, so a new display name needs a new entry. oldEntry is
  // passed by value and the caller's copy does not follow the move; go on with entry after a
  // successful call.
  virtual bool replaceConnection(Entry oldEntry, DtRtiConnectionInfoDataPair& edited, Entry& entry);
  virtual void refreshConnections(DtAssistantInfo const& assistant, bool added);
  virtual void clearAllConnections() = 0;
  virtual void storeUserAddedConnection(DtRtiConnectionInfoDataPair const& connection);
  virtual void storeUserRemovedConnection(DtRtiConnectionInfoDataPair const& connection);
  // Yields two results, the tree item as return value and the map position through entry, so that
  // a caller can update both together.
  virtual QTreeWidgetItem* findConnInTree(DtRtiConnectionInfo const& connection, Entry& entry) = 0;
  virtual void setConnItemToolTip(QTreeWidgetItem* item, DtRtiConnectionInfoDataPair const& connection,
                                  DtRtiConfigurationInfoDataPair const& configuration);
  virtual void getConnStatusText(QTreeWidgetItem const* item, DtRtiConnectionInfoDataPair const& connection,
                                 DtRtiConfigurationInfoDataPair const& configuration, QString& text) = 0;
  virtual void evaluateConnections() = 0;
  virtual bool promptUserForNewConnInfo(DtRtiConnectionInfoDataPair& connection) = 0;
  virtual bool promptUserToEditConnInfo(DtRtiConnectionInfoDataPair& connection) = 0;
  virtual void setAcceptEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) = 0;
  virtual void updateDisplayedConnection(QString const& name, DtRtiConnectionInfoDataPair const& connection,
                                         QTreeWidgetItem* item) = 0;
  virtual void setFullyCompliantStateBasedOnConn(DtRtiConnAndAssociatedConfig const* entry);
  virtual void setRemoveEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection);
  virtual void setEditEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection);
  virtual void updateDialogBasedOnConn(DtRtiConnectionInfoDataPair const* connection,
                                       DtRtiConfigurationInfoDataPair const* configuration, bool disabled);
  virtual void disableItem(QTreeWidgetItem* item, bool disabled);
  virtual bool isItemDisabled(QTreeWidgetItem const* item) const;
  virtual QString reserveNameForConnection(DtRtiConnectionInfoDataPair const& connection);
  virtual void unreserveNameForConnection(DtRtiConnectionInfoDataPair const& connection);
  virtual bool isAddressNotation(QString const& text) const;
  virtual void setLocalInterfaces(DtRtiConnectionInfo const& connection);

  // The entry of a tree item (its trimmed column-0 text), or the end position.
  Entry entryOf(QTreeWidgetItem const* item);
  // The end position stands for "none" and must be compared against before an entry is
  // dereferenced. Inserting and erasing leave a map's end iterator valid, so a stored "none" stays
  // comparable. Not const, because Entry is a mutable iterator.
  Entry noEntry() { return connectionsByName.end(); }
  void sortTree();
  // Sets the local interfaces of a dorazad connection from the known assistant of its host.
  void setInterfacesFromKnownAssistant(DtRtiConnectionInfoDataPair& connection);
  // A dorazad connection without local interfaces takes them from the known assistant of its host, as
  // refreshConnections gives them to the connections known when that assistant arrives. True when it took them.
  bool takeKnownAssistantInterfaces(DtRtiConnectionInfo& connection) const;

  Ui_AssistantConnQueryWidget ui;
  // Prefixed where the plain name is taken by a function of this class (componentType, internalQuery) or of
  // QWidget (addAction, removeAction).
  DtAssistantComponentType myComponentType = AssistantNoComponentType;
  bool myInternalQuery = false;
  // Keys must match the trimmed text in column 0 of the tree. An item showing " lab 1 " looks up
  // "lab 1", so a key stored with outer blanks would not be found. Comparison is case-sensitive:
  // "Lab" and "lab" are two entries.
  ConnectionMap connectionsByName;
  std::set<DtAssistantInfo> knownAssistantSet;
  DtRtiConnectionAndConfiguration userAddedSet;
  DtRtiConnectionAndConfiguration userRemovedSet;
  // These three iterators have no initialiser here and must be set, to noEntry() if nothing
  // applies, before they are compared. They survive insertions and the erasing of other entries,
  // but erasing their own entry leaves them dangling, so they must be reset or moved with it.
  Entry predefinedLightweightEntry;
  Entry predefinedDorazadEntry;
  Entry chosenEntry;
  // One reason per port and no count: if port 4000 is prohibited twice, both share one entry, and
  // erasing that key lifts both.
  std::map<int, QString> prohibitedPorts;
  QMenu* contextMenu = nullptr;
  bool contextMenuEnabled = true;
  bool startDorazadShown = false;
  bool buttonsInsteadOfCheckBox = false;
  bool initialState = false;
  bool interfacesFilled = false;
  // Row 0 is a real combo box row, while Qt uses -1 for no row, so the starting value does not
  // mean that nothing is selected.
  int lastConfigurationIndex = 0;
  bool configurationsFilled = false;
  QAction* myAddAction = nullptr;
  QAction* myRemoveAction = nullptr;
  QAction* editAction = nullptr;
  QAction* startDorazadAction = nullptr;
  QIcon greenArrowIcon;
  QIcon yellowArrowIcon;
  QIcon unavailableIcon;
  QIcon halfGreenCircleIcon;

 private:
  // The remembered positions of entries that are being re-keyed, restored when they come back.
  struct PendingMarks {
    // Identifies the entry by connection value, since an iterator to it would not survive the
    // erase and the display name may differ afterwards.
    DtRtiConnectionInfo connection;
    // Separate flags, because one entry can hold several marks at once, for example predefined and
    // chosen. They have no defaults, so fill in all of them.
    bool lightweight;
    bool dorazad;
    bool chosen;
  };
  // Needs an entry that is already in the map, because the marks it restores are iterators.
  void restoreMarks(Entry entry);
  std::vector<PendingMarks> myPendingMarks;
};
