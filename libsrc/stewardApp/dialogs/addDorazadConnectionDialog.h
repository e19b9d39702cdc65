#pragma once

// The modal dialog in which a connection served by a dorazad is added or edited: host, TCP address and port, UDP
// destination, port and interface, and the advanced forwarder options.

#include "addConnectionDialog.h"

class DtAssistantAdvancedForwarderOptionsWidget;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

struct Ui_AddDorazadConnectionDialog {
  QVBoxLayout* vboxLayout;
  QGridLayout* gridLayout;
  QLabel* connNameLabel;
  QLineEdit* connNameLineEdit;
  QLabel* hostHeaderLabel;
  QComboBox* hostName;
  QLabel* tcpServerAddrLabel;
  QComboBox* tcpServerAddrComboBox;
  QLabel* tcpPortLabel;
  QLineEdit* tcpPortLineEdit;
  QLabel* udpIpLabel;
  QLineEdit* udpAddrLineEdit;
  QLabel* udpPortLabel;
  QLineEdit* udpPortLineEdit;
  QLabel* udpInterfaceLabel;
  QComboBox* udpInterfaceComboBox;
  QFrame* line;
  QRadioButton* useIPv4RadioButton;
  QRadioButton* useIPv6RadioButton;
  QHBoxLayout* hboxLayout;
  QPushButton* advancedButton;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAssistantAddDorazadConnDialog : public DtAssistantAddConnDialog {
  Q_OBJECT
 public:
  DtAssistantAddDorazadConnDialog(DtAssistantConnQueryWidget* owner, Qt::WindowFlags flags);

  virtual void setData(QString const& hostName, QString const& tcpAddress, int tcpPort, QString const& udpAddress,
                       int udpPort, QString const& udpInterface, QString const& otherForwarder, int forwarderPort,
                       bool useIpv4);
  virtual void setName(QString const& name);
  virtual void getData(QString& name, QString& hostName, QString& tcpAddress, int& tcpPort, QString& udpAddress,
                       int& udpPort, QString& udpInterface, QString& otherForwarder, int& forwarderPort);

 public slots:
  void udpateDefaultConnName();
  void toggleAdvanced();

 private:
  Ui_AddDorazadConnectionDialog ui;
  bool myShowAdvanced = true;
  DtAssistantAdvancedForwarderOptionsWidget* myAdvanced = nullptr;
};
