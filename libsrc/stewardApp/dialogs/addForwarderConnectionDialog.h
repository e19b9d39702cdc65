#pragma once

// The Federations View's dialog "Add Forwarder Connection": the names of the connections it offers, the network
// attributes of the selected one as an attribute/value table, and the chosen name reported on OK.

#include <QOR/assistant/assistantConnectionInfo.h>

#include <QColor>
#include <QDialog>
#include <QString>
#include <map>

class DtFederationsViewDialog;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;

struct Ui_AddForwarderConnectionDialog {
  QVBoxLayout* verticalLayout;
  QHBoxLayout* connectionNameHBoxlLayout;
  QLabel* connNameLabel;
  QComboBox* connNameComboBox;
  QHBoxLayout* connectionSeparatorHorizontalLayout;
  QLabel* label;
  QFrame* line;
  QGridLayout* connectionInfoGridLayout;
  QHBoxLayout* okHBoxLayout;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAddForwarderConnDialog : public QDialog {
  Q_OBJECT
 public:
  DtAddForwarderConnDialog(DtFederationsViewDialog* parent, Qt::WindowFlags flags);

  virtual void addConnection(QString const& name, DtRtiConnectionInfo const& connection);
  virtual int selectedConnection() const { return mySelectedIndex; }
  virtual void addItem(QString const& label, QString const& value, QColor const& color);
  virtual void addItem(QString const& label, QWidget* widget);
  virtual void addSubItem(QString const& text, QColor const& color);
  virtual void removeItem(QString const& label);
  void clearConnections();

 signals:
  void connectionSelected(QString const& connectionName);

 public slots:
  void selectConnection();
  void cancelConnect();
  void processConnectionSelection(int index);

 private:
  void clearTable();

  Ui_AddForwarderConnectionDialog ui;
  int mySelectedIndex = -1;
  QTreeView* myView = nullptr;
  QStandardItemModel* myModel = nullptr;
  QStandardItem* myCurrentItem = nullptr;
  std::map<QString, DtRtiConnectionInfo> myConnections;
  QString myPlaceholder;
};
