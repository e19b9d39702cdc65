#pragma once

// The server flavour of the connection query widget, shown when a dorazad or a forwarder starts (or the assistant
// itself starts one): dorazad connections only, as top-level items ranked by how suitable they are for the
// starting component, with the add-dorazad-connection dialog. The dialog around it has Ok and Cancel.

#include "connQueryWidget.h"
#include "widgetDialog.h"

class DtAssistantAddDorazadConnDialog;
class QShowEvent;

class DtAssistantDorazadConnQueryWidget : public DtAssistantConnQueryWidget {
  Q_OBJECT
 public:
  explicit DtAssistantDorazadConnQueryWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  void addKnownAssistant(DtAssistantInfo const& assistant) override;
  void removeKnownAssistant(DtAssistantInfo const& assistant) override;
  DtAssistantAddDorazadConnDialog* addConnectionDialog() const { return myAddDialog; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool addConnection(DtRtiConnectionInfoDataPair const& connection, DtRtiConfigurationInfoDataPair const& configuration,
                     Entry& entry) override;
  void removeConnection(DtRtiConnectionInfoDataPair const& connection) override;
  void clearAllConnections() override;
  QTreeWidgetItem* findConnInTree(DtRtiConnectionInfo const& connection, Entry& entry) override;
  void getConnStatusText(QTreeWidgetItem const* item, DtRtiConnectionInfoDataPair const& connection,
                         DtRtiConfigurationInfoDataPair const& configuration, QString& text) override;
  void evaluateConnections() override;
  bool promptUserForNewConnInfo(DtRtiConnectionInfoDataPair& connection) override;
  bool promptUserToEditConnInfo(DtRtiConnectionInfoDataPair& connection) override;
  void setAcceptEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) override;
  void updateDisplayedConnection(QString const& name, DtRtiConnectionInfoDataPair const& connection,
                                 QTreeWidgetItem* item) override;
  virtual bool promptUserForConnInfo(DtRtiConnectionInfoDataPair& connection, QString const& title, bool edit);

 private:
  bool isRemote(DtRtiConnectionInfo const& connection) const;

  DtAssistantAddDorazadConnDialog* myAddDialog = nullptr;
};

class DtAssistantDorazadConnQueryDialog : public DtWidgetDialog {
  Q_OBJECT
 public:
  explicit DtAssistantDorazadConnQueryDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  virtual DtAssistantDorazadConnQueryWidget* widget() const;

 public slots:
  void processSelectionAccepted();
};
