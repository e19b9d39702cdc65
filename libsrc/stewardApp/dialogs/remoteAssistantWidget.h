#pragma once

// The preference page of the other assistants this one knows: those found on the LAN and the direct links ("WAN"
// connections) that the user entered or that other assistants opened. User requests leave as signals; the link
// changes come back through the page's manager.

#include <QOR/assistant/assistantInfo.h>

#include <QIcon>
#include <QString>
#include <set>

#include "assistantConfigWidget.h"
#include "assistantConnectionState.h"
#include "dialogMetaTypes.h"

class DtAssistantConnectionWidget;
class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Link records by address, port (unsigned) and protocol.
struct cmpByAddressPortProtocol {
  bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const;
};

class DtRemoteAssistantWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  static constexpr int ConnectionStatusRole = Qt::UserRole;

  explicit DtRemoteAssistantWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  bool eventFilter(QObject* object, QEvent* event) override;
  virtual void initialize();
  virtual QTreeWidgetItem* addLanConnection(DtAssistantInfo const& info);
  virtual QTreeWidgetItem* addWanConnection(DtAssistantConnectionStruct const& record);
  virtual void removeLanConnection(DtAssistantInfo const& info, QTreeWidgetItem* row);
  virtual void removeWanConnection(DtAssistantConnectionStruct const& record, QTreeWidgetItem* row);
  virtual bool isConnected(QTreeWidgetItem* row) const;
  virtual void connect(DtAssistantConnectionStruct const&) {}
  virtual void disconnect(DtAssistantConnectionStruct const&) {}
  virtual void changeConnectionStatus(QTreeWidgetItem* row, DtAssistantConnectionState state);
  virtual unsigned int connectionStatus(QTreeWidgetItem const* row) const;
  virtual void setConnectEnabled(bool enabled);
  virtual void setConnectionConflicts(QTreeWidgetItem* row, bool conflicting);
  virtual bool isWanConnection(QTreeWidgetItem const* row) const;
  virtual bool isConnectionAcceptable(DtAssistantConnectionStruct const& record, QString& reason) const;
  virtual void getDisplayText(QString& text, DtAssistantConnectionStruct const& record) const;
  QString getDisplayText(DtAssistantConnectionStruct const& record) const;

  QIcon const& statusIcon(unsigned int state) const;

  // The page's controls, built by setupGui at construction.
  QTreeWidget* assistantList = nullptr;
  QTreeWidgetItem* lanConnectionsItem = nullptr;
  QTreeWidgetItem* wanConnectionsItem = nullptr;
  QPushButton* connectButton = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* addButton = nullptr;
  QMenu* contextMenu = nullptr;
  QAction* addAction = nullptr;
  QAction* removeAction = nullptr;
  QAction* connectAction = nullptr;
  DtAssistantConnectionWidget* connectionDialog = nullptr;
  QIcon unavailableIcon;

 signals:
  void newWanConnection(DtAssistantConnectionStruct const& record);
  void deleteWanConnection(QTreeWidgetItem* row);
  void initiateConnectionChange(QTreeWidgetItem* row, DtAssistantConnectionState state);
  void checkAndSetConnectionStatus(QTreeWidgetItem* row);

 protected:
  void showEvent(QShowEvent* event) override;
  virtual void setupGui();
  virtual void connectToSignals();
  virtual void populateAssistants();
  virtual void showContextMenu(QPoint const& globalPosition);
  virtual void changeStatusIcon(QTreeWidgetItem* row, unsigned int state);

 protected slots:
  void on_assistantList_selectionChanged();
  void on_contextMenu_aboutToShow();
  void on_removeButton_clicked();
  void on_addButton_clicked();
  void on_connectButton_clicked();

 private:
  void sortGroup(QTreeWidgetItem* group);
  DtAssistantConnectionStruct lanRecord(DtAssistantInfo const& info) const;

  QIcon connectedIcon;
  QIcon disconnectedIcon;
  QIcon connectingIcon;
  QIcon unknownIcon;
  QString connectText;
  QString disconnectText;
  std::set<DtAssistantConnectionStruct, cmpByAddressPortProtocol> knownConnections;
  int assistantPort = 6003;
};
