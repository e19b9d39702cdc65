#pragma once

// The modal dialog in which a connection for starting federates is added or edited: lightweight (UDP only) or
// through a dorazad and forwarder (TCP address and port, and the advanced forwarder options).

#include "addConnectionDialog.h"

class DtAssistantAdvancedForwarderOptionsWidget;
class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

struct Ui_AddLrcConnectionDialog {
  QVBoxLayout* mainVBoxLayout;
  QLabel* connNameLabel;
  QLineEdit* connNameLineEdit;
  QLabel* hostLabel;
  QComboBox* hostComboBox;
  QCheckBox* useDorazadCheckBox;
  QLabel* tcpServerAddrLabel;
  QComboBox* tcpServerAddrComboBox;
  QLabel* tcpPortLabel;
  QLineEdit* tcpPortLineEdit;
  QLabel* udpPortLabel;
  QLineEdit* udpAddrLineEdit;
  QLabel* udpIpLabel;
  QLineEdit* udpPortLineEdit;
  QLabel* udpInterfaceLabel;
  QComboBox* udpInterfaceComboBox;
  QFrame* line;
  QRadioButton* useIPv4RadioButton;
  QRadioButton* useIPv6RadioButton;
  QPushButton* advancedButton;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAssistantAddLrcConnDialog : public DtAssistantAddConnDialog {
  Q_OBJECT
 public:
  DtAssistantAddLrcConnDialog(DtAssistantConnQueryWidget* owner, Qt::WindowFlags flags);

  virtual void setData(QString const& hostName, QString const& tcpAddress, int tcpPort, QString const& udpAddress,
                       int udpPort, QString const& udpInterface, QString const& otherForwarder, int forwarderPort,
                       bool useDorazad, bool useIpv4);
  virtual void setName(QString const& name);
  virtual void getData(QString& name, QString& hostName, QString& tcpAddress, int& tcpPort, QString& udpAddress,
                       int& udpPort, QString& udpInterface, QString& otherForwarder, int& forwarderPort,
                       bool& useDorazad);

 public slots:
  virtual void udpateDefaultConnName();
  void useDorAzadClicked(bool on);
  void toggleAdvanced();

 public:
  virtual void redraw();

 private:
  Ui_AddLrcConnectionDialog ui;
  bool myShowAdvanced = true;
  bool myUseDorazad = false;
  DtAssistantAdvancedForwarderOptionsWidget* myAdvanced = nullptr;
};
