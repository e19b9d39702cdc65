#pragma once

// The common base of the two modal dialogs in which one RTI connection is added or edited: default connection
// names that skip names in use, the host list of the known assistants, the interface lists of the chosen host for
// the chosen address family, and a UDP destination kept consistent with the chosen UDP interface.

#include <QOR/assistant/assistantInfo.h>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class DtAssistantConnQueryWidget;
class QComboBox;
class QLineEdit;

class DtAssistantAddConnDialog : public QDialog {
  Q_OBJECT
 public:
  static QString const theDefaultIpv4LoopbackMcastAddr;
  static QString const theDefaultIpv4NonLoopbackMcastAddr;
  static QString const theDefaultIpv6LoopbackMcastAddr;
  static QString const theDefaultIpv6NonLoopbackMcastAddr;

  DtAssistantAddConnDialog(DtAssistantConnQueryWidget* owner, Qt::WindowFlags flags);

 public slots:
  virtual void enableDefaultConnName();
  virtual void disableDefaultConnName();
  virtual void storeNextDefaultConnNum();
  virtual void clearDefaultConnNum();

 public:
  virtual bool isLoopbackAddress(QString const& text) const;
  virtual bool isIpv6Address(QString const& text) const;
  virtual bool isLoopbackDestination(QString const& text) const;
  virtual int addAssistantHost(DtAssistantInfo const& assistant);
  virtual void removeAssistantHost(DtAssistantInfo const& assistant);
  virtual bool getDefaultDorazadConnName(QString& name, QString const& hostName);
  virtual bool getDefaultLightweightConnName(QString& name);
  virtual void setNetworkInterfaceAddrs(QStringList const& addresses);
  virtual int compatibleUdpInterface(QString const& destination, QComboBox* box);

 public slots:
  virtual void ipV4Clicked(bool isChecked);
  virtual void ipV6Clicked(bool isChecked);
  virtual void resetNetworkInterfaces(int hostIndex);
  virtual void selectUdpInterface(int intfIndex);

 protected:
  bool makeDefaultName(QString const& prefix, QString& name);
  // Rebuilds the host list from the owner's known assistants and selects the named host (the first one when no
  // assistant has that name); returns the selected index.
  int rebuildHostList(QString const& hostName);
  // Selects the entry for the UDP interface (else the first one that suits the destination) and forces the
  // destination check for it.
  void chooseUdpInterface(QString const& interface, QString const& destination);

  DtAssistantConnQueryWidget* myOwner;
  bool myDefaultNameEnabled = true;
  std::map<QString, unsigned int> myNextNumbers;
  unsigned int myCurrentNumber = 1;
  QString myCurrentPrefix;
  bool myUseIpv4 = true;
  bool mySuppressInterfaceReset = false;
  bool myUdpInterfaceWasLoopback = false;
  QList<QComboBox*> myInterfaceBoxes;
  QComboBox* myHostBox = nullptr;
  QLineEdit* myUdpDestination = nullptr;
  QComboBox* myUdpInterfaceBox = nullptr;
  // The assistant shown by each host entry, by position; an entry may have none.
  std::vector<std::pair<bool, DtAssistantInfo>> myHostInfo;
};
