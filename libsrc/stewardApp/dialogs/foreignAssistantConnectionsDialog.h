#pragma once

// The Federations View's dialog "WAN Assistant Connections": foreign assistants, one entry each with a connected or
// disconnected icon and a check box. The user adds hosts by name, removes entries, and asks to connect to or
// disconnect from the checked entries; every action is reported through a signal with the entry's three texts.

#include <QOR/assistant/assistantInfo.h>

#include <QDialog>
#include <QIcon>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;

struct Ui_ForeignAssistantConnections {
  QGridLayout* gridLayout;
  QListWidget* foreignAssistantsListWidget;
  QHBoxLayout* horizontalLayout;
  QPushButton* connectButton;
  QPushButton* disconnectButton;
  QPushButton* addButton;
  QPushButton* removeButton;
  QPushButton* closeButton;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtFederationsViewDialog;

class DtForeignAssistantConnectionsDialog : public QDialog {
  Q_OBJECT
 public:
  DtForeignAssistantConnectionsDialog(DtFederationsViewDialog* parent, Qt::WindowFlags flags);

  virtual int addAssistantConnection(QString const& first, QString const& address, QString const& interface,
                                     bool connected);
  virtual void clear();
  virtual QString makeAssistantText(QString const& first, QString const& second, QString const& third) const;
  virtual void getComponents(QString const& text, QString& first, QString& second, QString& third) const;

  QListWidget* list() const { return ui.foreignAssistantsListWidget; }
  bool isConnectedEntry(QListWidgetItem const* item) const;

 signals:
  void connectionAdded(QString const& hostName, QString const& hostIp, QString const& localInterfaceAddr);
  void connectionRemoved(QString const& hostName, QString const& hostIp, QString const& localInterfaceAddr);
  void makeConnection(QString const& hostName, QString const& hostIp, QString const& localInterfaceAddr);
  void breakConnection(QString const& hostName, QString const& hostIp, QString const& localInterfaceAddr);

 public slots:
  void removeConnection();
  void addConnection();
  void signalConnects();
  void signalDisconnects();
  void currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
  void itemChanged(QListWidgetItem* item);
  void assistantConnected(DtAssistantInfo const& assistant);
  void assistantDisconnected(DtAssistantInfo const& assistant);

 private:
  bool bears(QListWidgetItem const* item, QIcon const& icon) const;
  void toggleEnabled(QListWidgetItem* item);
  void setButtons(bool connect, bool disconnect, bool remove);
  void returnToNoSelection();

  Ui_ForeignAssistantConnections ui;
  QIcon myConnectedIcon;
  QIcon myDisconnectedIcon;
  bool myDisconnectSelection = false;
  bool myConnectSelection = false;
  bool myUpdating = false;
};
