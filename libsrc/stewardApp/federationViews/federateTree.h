/*
 * Declares the federation tree with its header and its column chooser. A caller feeds the tree
 * through the update and remove methods and calls processInvalidList regularly so that defunct
 * federates can expire. What the user selects comes back as signals, and the menus and actions are
 * reached through accessors. The update methods, the clock and the confirmation box are virtual,
 * so a derived class can replace them.
 */
#pragma once

// The Federations View's tree: one top-level row per federation of the viewed connection, one child row per
// federate, seventeen columns. It keeps per-row state (reconnecting, defunct, testing off), lets defunct federates
// expire, signals selection changes, copies the selection as text, persists its columns, and turns the selection
// into resign, destroy and testing requests. GUI thread only.

#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <QColor>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "forwarderInfo.h"
#include "viewMetaTypes.h"

class QAction;
class QDialogButtonBox;
class QGridLayout;
class QListWidget;
class QMenu;
class QMouseEvent;

class DtFederateTree : public QTreeWidget {
  Q_OBJECT

 public:
  // The values are the column indexes of the tree, starting at 0, and NumColumns is their count,
  // 17. Reordering them also affects newFederateRow, which lists columns by number.
  enum Column {
    FederationFederateCol,
    ProcessCol,
    FederateNameCol,
    HostnameCol,
    FederateIpCol,
    ForwarderIpCol,
    HlaVersionCol,
    QueueStatusCol,
    PidCol,
    CommandLineCol,
    RegulatingCol,
    ConstrainedCol,
    LbtsCol,
    LookaheadCol,
    CurrentTimeCol,
    TestingCol,
    TestCountCol,
    NumColumns
  };
  // Item data roles, from the toolkit's first user role.
  enum Role {
    // The federate type and handle are stored on column 0 of a federate row.
    FederateTypeRole = Qt::UserRole,
    FederateHandleRole = Qt::UserRole + 1,
    // Stored on the testing column of a federate row.
    CanTestRole = Qt::UserRole + 2,
    // Stored on the host name column; isFederateLocal reads it there, so role and column belong
    // together.
    LocalRole = Qt::UserRole + 3,
    // Stored on column 0 of the federation row, not on the federates below it.
    LightweightRole = Qt::UserRole + 4
  };

  // Describes one column. The name goes into the heading line of copied text, and the tooltip onto
  // the cells of new rows.
  struct DtFederateTreeColDescr {
    QString label;
    QString name;
    QString toolTip;
    unsigned int minWidth = 50;
  };
  using ColumnMap = std::map<QString, std::pair<int, bool>>;
  using ForwarderList = std::vector<DtAssistantForwarderInfo>;

  explicit DtFederateTree(QWidget* parent = nullptr);
  ~DtFederateTree() override;

  QSize sizeHint() const override;

  // Returns true if this call created the federation's row. A null forwarder means that none is
  // known, in which case the other forwarders are not asked either.
  virtual bool updateFederation(DtAssistantFederationInfo const* federation, DtAssistantForwarderInfo const* forwarder,
                                ForwarderList const& otherForwarders);
  // Returns false if the federation had no row.
  virtual bool removeFederation(QString const& name);
  virtual void removeAllFederations();
  virtual void updateFederationColor(QORRti::DtString const& name, QColor const& color);
  // The federation must already have a row; without one the federate is ignored and the result is
  // false.
  virtual bool updateFederate(DtAssistantFederateInfo const& federate, DtAssistantForwarderInfo const* forwarder,
                              QString const& federationName, ForwarderList const& otherForwarders);
  // Set remember when the user or the expiry removes a federate that the model may still list as
  // disconnected; it then stays away from later updates. Pass false when the model itself has
  // dropped it.
  virtual bool removeFederate(int handle, QString const& federationName, bool remember);
  virtual void displayLoadingIndication();
  virtual void removeLoadingIndication();
  virtual void updateFederateItems(DtAssistantFederationInfo::Federates const& federates,
                                   DtAssistantForwarderInfo const* forwarder, QTreeWidgetItem* federationRow,
                                   ForwarderList const& otherForwarders);
  virtual void updateFederateItem(DtAssistantFederateInfo const& federate, DtAssistantForwarderInfo const* forwarder,
                                  QString const& federationName, QTreeWidgetItem* row,
                                  ForwarderList const& otherForwarders);
  virtual void updateFederateItemFromForwarderInformation(DtAssistantFederateInfo const& federate,
                                                          DtAssistantForwarderInfo const* forwarder,
                                                          QString const& federationName, QTreeWidgetItem* row,
                                                          ForwarderList const& otherForwarders);
  virtual void removeAllFederateItems(QTreeWidgetItem* federationRow);
  // Deletes the row, so the pointer must not be used afterwards.
  virtual void removeFederateItem(QTreeWidgetItem* row, QTreeWidgetItem* federationRow, bool remember);

  // Valid means neither defunct nor reconnecting.
  bool isFederateValid(QTreeWidgetItem* row) const;
  bool isFederateValid(int handle, QString const& federationName) const;
  bool isFederateLocal(QTreeWidgetItem* row) const;
  bool isFederateLightweight(QTreeWidgetItem* row) const;
  bool isFederationLightweight(QTreeWidgetItem* row) const;
  bool isFederateDefunct(QTreeWidgetItem* row) const;

  // A negative value keeps defunct federates until they are cleared by hand; 0 lets them go at a
  // following pass.
  void setFederateRemovalTime(float seconds) { federateRemovalTime = seconds; }
  float getFederateRemovalTime() const { return federateRemovalTime; }
  // The expiry pass, run on every tick.
  void processInvalidList();

  void forceFederateSelection(int handle, QORRti::DtString const& federationName);
  void forceFederationSelection(QORRti::DtString const& federationName);
  void forceClearSelection();
  // The row text of the federation, or a null string.
  QString getTreeFederationName(QORRti::DtString const& federationName) const;

  // The row lookups return null if nothing matches. The tree owns the returned row, which lives
  // until the federate, the federation or the whole content is removed, so it should be looked up
  // again rather than kept.
  QTreeWidgetItem* federationRow(QString const& name) const;
  QTreeWidgetItem* federateRow(int handle, QString const& federationName) const;
  QString federationNameOfRow(QTreeWidgetItem* row) const;
  static DtFederateTreeColDescr const& columnDescriptor(int column);

  // Columns (the visibility is the column actions' checked state).
  void saveGuiConfiguration(QORRti::DtFilename const& file);
  void loadGuiConfiguration(QORRti::DtFilename const& file);
  void initializeQtToolTips();
  void enableDeletion(bool enabled);

  // The menus stay owned by the tree; callers get a plain pointer that is valid as long as the
  // tree is.
  QMenu* columnViewMenu() const { return myColumnMenu.get(); }
  QMenu* federateMenu() const { return myFederateMenu.get(); }
  QMenu* federationMenu() const { return myFederationMenu.get(); }
  QMenu* contextMenu() const { return myContextMenu.get(); }
  QAction* statisticsAction() const { return myStatisticsAction; }
  QAction* latencyTestAction() const { return myLatencyTestAction; }
  QAction* federateRidParamAction() const { return myFederateRidParamAction; }
  QAction* federateFomAction() const { return myFederateFomAction; }
  QAction* federateLogAction() const { return myFederateLogAction; }
  QAction* changeFederateIconAction() const { return myChangeFederateIconAction; }
  QAction* resignFederateAction() const { return myResignFederateAction; }
  QAction* federationFomAction() const { return myFederationFomAction; }
  QAction* syncPointsAction() const { return mySyncPointsAction; }
  QAction* destroyFederationAction() const { return myDestroyFederationAction; }
  QAction* clearCurrentDefunctAction() const { return myClearCurrDefunctAction; }
  QAction* clearAllDefunctAction() const { return myClearAllDefunctAction; }
  QAction* latencyTestingEnabledAction() const { return myLatencyTestingEnabledAction; }
  // The index must lie within the list of column actions; it is not checked here.
  QAction* columnAction(int column) const { return myColumnActions[column]; }
  QList<QAction*> const& columnActions() const { return myColumnActions; }

 public slots:
  // True as soon as one federate is neither defunct nor reconnecting; an empty tree gives false.
  bool hasValidFederates() const;
  void clearAllDefunctFederates();
  void clearCurrDefunctFederates();
  // The row is deleted during the call, and the federate is announced through
  // defunctFederateRemoved.
  void clearDefunctFederate(QString const& federationName, QTreeWidgetItem* row);
  void signalSelectionChange();
  void copySelectionToClipboard();
  void showColumns();
  void allColumns(ColumnMap& columns);
  void setAllColumns(ColumnMap const& columns);
  void showColCustomizeDlg();
  void refreshMenus();
  void showContextMenu(QPoint const& position);
  void deleteSelectedFed();
  void destroySelectedFederations();
  void updateEnableNetworkTestingForSelectedFederations();
  void showLatencyTest();

 signals:
  // The handle comes first here, while the other signals that carry a handle put the federation
  // name first.
  void fedDeleteRequest(int handle, QString const& federationName);
  void federationDeleteRequest(QString const& federationName);
  void enableNetworkTestingRequest(QString const& federationName);
  void disableNetworkTestingRequest(QString const& federationName);
  void showFedLatencyTest(QString const& federationName, int handle);
  // Emitted when exactly one row is selected and it is a federate; federationSelected is its
  // counterpart for a top-level row.
  void federateSelected(QORRti::DtString const& federationName, int handle);
  void federationSelected(QORRti::DtString const& federationName);
  void nothingSelected();
  void multipleItemsSelected();
  // Emitted once for each defunct federate that expires or is cleared, including one whose row the
  // model had already taken away.
  void defunctFederateRemoved(QORRti::DtString const& federationName, int handle);

 protected:
  void hideEvent(QHideEvent* event) override;
  // Seconds since construction; the defunct rows are stamped with it.
  virtual double elapsedTime() const { return clock.elapsedRealTime(); }
  // A warning box with Yes and No; true on Yes.
  virtual bool confirm(QString const& title, QString const& question);

 private:
  using FederateKey = std::pair<QString, int>;
  // The key is stored beside the time stamp so that the federate can still be named after its row
  // is gone.
  struct DefunctEntry {
    double since;
    FederateKey key;
  };

  void createColumns();
  void createActions();
  QTreeWidgetItem* newFederateRow(bool withProcessColumns);
  void setRowIcon(QTreeWidgetItem* row, int column, QIcon const& icon);
  void noteDefunct(QTreeWidgetItem* row, FederateKey const& key);
  void forgetDefunctWhenEmpty();
  void expire(FederateKey const& key);
  static QString toText(QORRti::DtString const& text);
  static QORRti::DtString toDtString(QString const& text);

  // Fixed texts.
  QString myLoadingText;
  QString myRegulatingTip, myNotRegulatingTip, myConstrainedTip, myNotConstrainedTip;
  QString myNoTestTip, myContinuousTestTip, mySingleTestTip;
  QString myLogText, myLogLocalOnlyText;

  std::vector<DtFederateTreeColDescr> myColumns;
  std::unique_ptr<QMenu> myColumnMenu;
  QList<QAction*> myColumnActions;
  QAction* myCustomizeAction = nullptr;
  std::unique_ptr<QMenu> myContextMenu;
  std::unique_ptr<QMenu> myFederateMenu;
  std::unique_ptr<QMenu> myFederationMenu;
  QAction* myStatisticsAction = nullptr;
  QAction* myLatencyTestAction = nullptr;
  QAction* myFederateRidParamAction = nullptr;
  QAction* myFederateFomAction = nullptr;
  QAction* myFederateLogAction = nullptr;
  QAction* myChangeFederateIconAction = nullptr;
  QAction* myResignFederateAction = nullptr;
  QAction* myClearCurrDefunctAction = nullptr;
  QAction* myFederationFomAction = nullptr;
  QAction* mySyncPointsAction = nullptr;
  QAction* myLatencyTestingEnabledAction = nullptr;
  QAction* myDestroyFederationAction = nullptr;
  QAction* myClearAllDefunctAction = nullptr;

  QIcon myCheckIcon, myRepeatIcon, myPlayIcon, myNotificationIcon, myWarningIcon;

  // These two maps are inverses and must change together: one leads from the federation name to
  // the row text, the other back, for example "Alpha" to "Alpha (3)" and "Alpha (3)" to "Alpha".
  std::map<QString, QString> federationTexts;
  std::map<QString, QString> federationNames;
  // Keyed by row address, so an entry has to go before its row is deleted; otherwise a new row at
  // the same address would look defunct.
  std::map<QTreeWidgetItem*, DefunctEntry> defunctFederates;
  // Defunct federates whose rows the model took away: they still expire and are still announced.
  std::vector<DefunctEntry> myDetachedDefunctFederates;
  // Also keyed by row address; removeFederateItem drops the entry together with the row.
  std::map<QTreeWidgetItem*, FederateKey> reconnectingFederates;
  // Federates whose rows were removed with remember set. While such a federate is reported as
  // disconnected, updateFederateItems does not give it a new row.
  std::set<FederateKey> removedFederates;
  // Holds the federation rows whose testing is off; a row that is absent from the set has testing
  // on.
  std::set<QTreeWidgetItem*> testingDisabledFederations;
  // May hold a colour for a federation that has no row yet.
  std::map<QORRti::DtString, QColor> federationColors;
  // In seconds, the same unit as elapsedTime.
  float federateRemovalTime = 0.0f;
  // Owned here even while it is shown in the tree, so it has to be taken out before the tree
  // deletes its rows.
  std::unique_ptr<QTreeWidgetItem> loadingItem;
  bool deletionEnabled = true;
  QORRti::DtClock clock;
  // Invalid until the tree is hidden for the first time; sizeHint then returns it.
  QSize lastSize;
  bool shutDownCommandsInMenus = true;
};

// The tree's header: a right-button release opens the column menu.
class DtFederateTreeHeader : public QHeaderView {
  Q_OBJECT

 public:
  DtFederateTreeHeader(QMenu* columnMenu, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QMenu* myColumnMenu;
};

// The column chooser's form.
struct Ui_CustomizeViewDialog {
  // The three pointers are null until setupUi has run.
  QGridLayout* gridLayout = nullptr;
  QListWidget* listWidget = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

// The column chooser: one checkable entry per column action; OK toggles the actions that changed.
class DtCustomizeViewDialog : public QDialog {
  Q_OBJECT

 public:
  DtCustomizeViewDialog(QList<QAction*> const& actions, QWidget* parent, Qt::WindowFlags flags);
  // Gives access to the list of entries; the dialog keeps it.
  QListWidget* listWidget() const { return ui.listWidget; }

 public slots:
  void accept() override;

 private:
  // A copy of the list, but the actions it points to are shared with the caller and must outlive
  // the dialog's use of them.
  QList<QAction*> myActions;
  Ui_CustomizeViewDialog ui;
};
