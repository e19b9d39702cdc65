/*
 * Declares a widget built on DtAssistantConnQueryWidget and the dialog that hosts it. The
 * protected overrides supply the tree handling, the status texts and the prompts, while signals
 * leave the actual starting of a dorazad, and the decision about other machines, to whoever is
 * connected. The outcome comes back as connection state updates, not as a return value, so a start
 * spans several calls and its progress is kept in members.
 */
#pragma once

// The federate flavour of the connection query widget: connections under the two categories "Lightweight
// connections" and "dorazad connections", their states by icon, rank and tool tip, the add-LRC-connection dialog,
// starting a dorazad for a chosen connection, and "start and connect". The dialog around it has "Connect" and Cancel.

#include "connQueryWidget.h"
#include "widgetDialog.h"

class DtAssistantAddLrcConnDialog;
class QProgressDialog;
class QShowEvent;

class DtAssistantLrcConnQueryWidget : public DtAssistantConnQueryWidget {
  Q_OBJECT
 public:
  explicit DtAssistantLrcConnQueryWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  void addKnownAssistant(DtAssistantInfo const& assistant) override;
  void removeKnownAssistant(DtAssistantInfo const& assistant) override;
  virtual void displayErrorText(bool error);
  virtual void setStartDorazadEnabled(bool enabled, QString const& reason);
  // True lets the dialog close now; after a start it is false, and selectionAccepted follows once
  // the connection is verified.
  virtual bool acceptCurrentSelection();
  virtual bool checkForValidAddrAndHost(QString const& text, QORRti::DtInetAddr const& interface,
                                        QORRti::DtInetAddr& address);

  QTreeWidgetItem* lightweightCategory() const { return myLightweightItem; }
  QTreeWidgetItem* dorazadCategory() const { return myDorazadItem; }
  QProgressDialog* startProgress() const { return myProgress; }
  // Null until the first prompt for a connection.
  DtAssistantAddLrcConnDialog* addConnectionDialog() const { return myAddDialog; }

 signals:
  // isRemote is false in both places where this widget emits the signal.
  void startDorazad(DtRtiConnectionInfoDataPair const& conn, DtRtiConnectionConfigurationInfo const& config,
                    bool isRemote);
  void updateWindowTitle(QString const& title);
  // Emitted for a selected connection whose host is another machine with a known assistant;
  // setStartDorazadEnabled can carry the answer.
  void requestStartDorazadEnable(DtRtiConnectionInfoDataPair const& conn);

 public slots:
  void processStartDorazad();
  void cancelStartAndConnect();

 protected:
  void showEvent(QShowEvent* event) override;
  bool addConnection(DtRtiConnectionInfoDataPair const& connection, DtRtiConfigurationInfoDataPair const& configuration,
                     Entry& entry) override;
  void removeConnection(DtRtiConnectionInfoDataPair const& connection) override;
  void clearAllConnections() override;
  // Returns null and leaves entry alone when nothing matches.
  QTreeWidgetItem* findConnInTree(DtRtiConnectionInfo const& connection, Entry& entry) override;
  void getConnStatusText(QTreeWidgetItem const* item, DtRtiConnectionInfoDataPair const& connection,
                         DtRtiConfigurationInfoDataPair const& configuration, QString& text) override;
  void evaluateConnections() override;
  bool promptUserForNewConnInfo(DtRtiConnectionInfoDataPair& connection) override;
  bool promptUserToEditConnInfo(DtRtiConnectionInfoDataPair& connection) override;
  void setAcceptEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) override;
  void updateDisplayedConnection(QString const& name, DtRtiConnectionInfoDataPair const& connection,
                                 QTreeWidgetItem* item) override;
  void updateDialogBasedOnConn(DtRtiConnectionInfoDataPair const* connection,
                               DtRtiConfigurationInfoDataPair const* configuration, bool disabled) override;
  virtual void initializeQtToolTips();
  virtual bool promptUserForConnInfo(DtRtiConnectionInfoDataPair& connection, QString const& title, bool edit);

  // The show handling of this widget, for the page that derives from it.
  void lrcShowHandling(QShowEvent* event);
  // Judges one connection item as usable (dorazad connections against the known assistants).
  bool isUsable(DtRtiConnectionInfo const& connection);

  // Indexes myTexts. TextCount must stay last, as it gives the array its size.
  enum TextId {
    FailedInfo,
    ChooseInfo,
    FailedTitle,
    ChooseTitle,
    ActiveStatus,
    ForwarderOnlyStatus,
    UnknownStatus,
    ConflictStatus,
    InterfaceNotFoundStatus,
    InterfaceNotConfiguredStatus,
    UnknownHostStatus,
    LightweightCategory,
    LightweightCategoryTip,
    DorazadCategory,
    DorazadCategoryTip,
    TextCount
  };
  QString myTexts[TextCount];
  // Created with this widget as parent, then reused for later prompts.
  DtAssistantAddLrcConnDialog* myAddDialog = nullptr;
  // Both category items belong to the tree and survive clearAllConnections.
  QTreeWidgetItem* myLightweightItem = nullptr;
  QTreeWidgetItem* myDorazadItem = nullptr;
  // Doubles as the flag for a pending start: it is set when one begins and null again once it is
  // verified or cancelled.
  QProgressDialog* myProgress = nullptr;
  // The connection being started; invalid when none is awaited.
  DtRtiConnectionInfo myPendingStart;
};

// Accepting goes through processSelectionAccepted, so the widget can keep the dialog open while a
// dorazad starts.
class DtAssistantLrcConnQueryDialog : public DtWidgetDialog {
  Q_OBJECT
 public:
  explicit DtAssistantLrcConnQueryDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  // Null if the hosted widget is of another type.
  virtual DtAssistantLrcConnQueryWidget* widget() const;
  QPushButton* connectButton() const { return myConnectButton; }

 public slots:
  void processSelectionAccepted();

 private:
  QPushButton* myConnectButton = nullptr;
  QPushButton* myCancelButton = nullptr;
};
