/*
 * Holds the logic that keeps the fields of a connection dialog consistent with each other.
 * Choosing a host or an address family refills the interface lists through the owner widget, and
 * choosing a UDP interface may replace the destination address. Default names are built from a
 * prefix and a number, and the next number is remembered per prefix only when the dialog is
 * accepted. The widget pointers start out null and are set by the derived dialog, so several
 * methods do nothing until then.
 */
#include "addConnectionDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "connQueryWidget.h"
#include "dialogText.h"

QString const DtAssistantAddConnDialog::theDefaultIpv4LoopbackMcastAddr = "127.255.255.255";
QString const DtAssistantAddConnDialog::theDefaultIpv4NonLoopbackMcastAddr = "229.7.7.7";
// The fourth digit of an IPv6 multicast address is its scope, and isLoopbackDestination looks for
// a 1 there: ff11::1 passes, ff12::2:1 does not. Keep both defaults on their own side of that
// test, or selectUdpInterface would put in an address that its own check rejects.
QString const DtAssistantAddConnDialog::theDefaultIpv6LoopbackMcastAddr = "ff11::1";
QString const DtAssistantAddConnDialog::theDefaultIpv6NonLoopbackMcastAddr = "ff12::2:1";

DtAssistantAddConnDialog::DtAssistantAddConnDialog(DtAssistantConnQueryWidget* owner, Qt::WindowFlags flags)
    : QDialog(owner, flags), myOwner(owner) {}

void DtAssistantAddConnDialog::enableDefaultConnName() {
  myDefaultNameEnabled = true;
  clearDefaultConnNum();
}

void DtAssistantAddConnDialog::disableDefaultConnName() {
  myDefaultNameEnabled = false;
  clearDefaultConnNum();
}

// Forgets only the name now on offer; the numbers remembered in myNextNumbers stay, so a cancelled
// dialog offers the same number next time.
void DtAssistantAddConnDialog::clearDefaultConnNum() {
  myCurrentNumber = 1;
  myCurrentPrefix.clear();
}

// If "Lightweight 3" was on offer, 4 is stored for that prefix. After the user has typed a name
// the prefix is empty, and the entry goes under a key that neither default name getter looks up.
void DtAssistantAddConnDialog::storeNextDefaultConnNum() {
  myNextNumbers[myCurrentPrefix] = myCurrentNumber + 1;
  clearDefaultConnNum();
}

// Returns false and leaves name untouched while default names are off. Otherwise it starts at the
// remembered number, or 1: with 3 remembered and numbers 3 and 4 in use, it offers 5.
bool DtAssistantAddConnDialog::makeDefaultName(QString const& prefix, QString& name) {
  if (!myDefaultNameEnabled) return false;
  myCurrentPrefix = prefix;
  myCurrentNumber = 1;
  auto found = myNextNumbers.find(prefix);
  if (found != myNextNumbers.end()) myCurrentNumber = found->second;
  QString candidate = prefix + QString::number(myCurrentNumber);
  // Bounded by the number of listed names: each one can push the number on by one at most.
  while (myOwner && myOwner->isConnectionNameInUse(candidate)) candidate = prefix + QString::number(++myCurrentNumber);
  name = candidate;
  return true;
}

bool DtAssistantAddConnDialog::getDefaultLightweightConnName(QString& name) {
  return makeDefaultName("Lightweight ", name);
}

bool DtAssistantAddConnDialog::getDefaultDorazadConnName(QString& name, QString const& hostName) {
  return makeDefaultName(hostName + " ", name);
}

bool DtAssistantAddConnDialog::isLoopbackAddress(QString const& text) const { return DtParseAddr(text).isLoopback(); }

bool DtAssistantAddConnDialog::isIpv6Address(QString const& text) const { return DtParseAddr(text).isIPv6(); }

// Works on the text and not on a parsed address, because an interface-local multicast group counts
// as a loopback destination although it is no loopback address.
bool DtAssistantAddConnDialog::isLoopbackDestination(QString const& text) const {
  static QRegularExpression const interfaceLocal("^[fF]{2,2}[0-9a-fA-F]{1,1}1");
  return text.startsWith("127") || interfaceLocal.match(text).hasMatch();
}

int DtAssistantAddConnDialog::addAssistantHost(DtAssistantInfo const& assistant) {
  if (!myHostBox) return -1;
  QString name = DtQText(assistant.hostName());
  myHostBox->addItem(name, QVariant());
  // Keeps one slot per entry; a new slot is marked as having no assistant until the line below
  // fills it.
  myHostInfo.resize(myHostBox->count());
  int index = myHostBox->findText(name, Qt::MatchFixedString);
  if (index >= 0) myHostInfo[index] = {true, assistant};
  return index;
}

void DtAssistantAddConnDialog::removeAssistantHost(DtAssistantInfo const& assistant) {
  if (!myHostBox) return;
  int index = myHostBox->findText(DtQText(assistant.hostName()), Qt::MatchFixedString);
  if (index < 0) return;
  // The slot goes before the entry, since removeItem can change the current index and so run
  // resetNetworkInterfaces, which reads myHostInfo by the new position.
  if (index < static_cast<int>(myHostInfo.size())) myHostInfo.erase(myHostInfo.begin() + index);
  myHostBox->removeItem(index);
}

// Clearing drops the earlier choice and the first new address becomes current, so a caller that
// wants a certain address must select it afterwards.
void DtAssistantAddConnDialog::setNetworkInterfaceAddrs(QStringList const& addresses) {
  for (QComboBox* box : myInterfaceBoxes) {
    box->clear();
    box->addItems(addresses);
  }
}

void DtAssistantAddConnDialog::resetNetworkInterfaces(int hostIndex) {
  if (mySuppressInterfaceReset || hostIndex < 0 || !myOwner) return;
  DtAssistantInfo info;
  if (hostIndex < static_cast<int>(myHostInfo.size()) && myHostInfo[hostIndex].first)
    info = myHostInfo[hostIndex].second;
  QStringList list;
  myOwner->getInterfaceList(info, myUseIpv4, list);
  setNetworkInterfaceAddrs(list);
}

void DtAssistantAddConnDialog::ipV4Clicked(bool isChecked) {
  if (isChecked == myUseIpv4) return;
  myUseIpv4 = isChecked;
  resetNetworkInterfaces(myHostBox ? myHostBox->currentIndex() : -1);
}

void DtAssistantAddConnDialog::ipV6Clicked(bool isChecked) {
  // Compares the wanted family with the current one: a click on IPv6 while IPv4 is in use gives
  // false against true and goes on, and a second click gives false against false and returns.
  if (!isChecked == myUseIpv4) return;
  myUseIpv4 = !isChecked;
  resetNetworkInterfaces(myHostBox ? myHostBox->currentIndex() : -1);
}

void DtAssistantAddConnDialog::selectUdpInterface(int) {
  if (!myUdpInterfaceBox || !myUdpDestination) return;
  QString interface = myUdpInterfaceBox->currentText();
  bool loopback = isLoopbackAddress(interface);
  QString destination = myUdpDestination->text();
  if (loopback && !myUdpInterfaceWasLoopback) {
    if (!isLoopbackDestination(destination))
      myUdpDestination->setText(isIpv6Address(interface) ? theDefaultIpv6LoopbackMcastAddr
                                                         : theDefaultIpv4LoopbackMcastAddr);
  } else if (!loopback && myUdpInterfaceWasLoopback) {
    if (isLoopbackDestination(destination))
      myUdpDestination->setText(isIpv6Address(interface) ? theDefaultIpv6NonLoopbackMcastAddr
                                                         : theDefaultIpv4NonLoopbackMcastAddr);
  }
  myUdpInterfaceWasLoopback = loopback;
}

int DtAssistantAddConnDialog::compatibleUdpInterface(QString const& destination, QComboBox* box) {
  if (!box) return -1;
  bool wanted = isLoopbackDestination(destination);
  for (int i = 0; i < box->count(); ++i)
    if (isLoopbackAddress(box->itemText(i)) == wanted) return i;
  return -1;
}

int DtAssistantAddConnDialog::rebuildHostList(QString const& hostName) {
  // Clearing and refilling moves the current index several times; the flag holds back a refill of
  // the interface lists for each move, and one explicit reset follows at the end. myHostBox must
  // be set before this is called.
  mySuppressInterfaceReset = true;
  myHostBox->clear();
  myHostInfo.clear();
  int selected = -1;
  if (myOwner && !myOwner->knownAssistants().empty()) selected = 0;
  if (myOwner) {
    bool matched = false;
    for (DtAssistantInfo const& assistant : myOwner->knownAssistants()) {
      int index = addAssistantHost(assistant);
      if (!matched && DtQText(assistant.hostName()) == hostName) {
        selected = index;
        matched = true;
      }
    }
  }
  myHostBox->setCurrentIndex(selected);
  if (QLineEdit* edit = myHostBox->lineEdit()) edit->setReadOnly(true);
  mySuppressInterfaceReset = false;
  resetNetworkInterfaces(selected);
  return selected;
}

void DtAssistantAddConnDialog::chooseUdpInterface(QString const& interface, QString const& destination) {
  int remembered = myUdpInterfaceBox->currentIndex();
  int index = myUdpInterfaceBox->findText(interface, Qt::MatchFixedString);
  if (QLineEdit* edit = myUdpInterfaceBox->lineEdit()) edit->setReadOnly(true);
  if (index < 0) index = compatibleUdpInterface(destination, myUdpInterfaceBox);
  if (index < 0) return;
  // Storing the opposite of the truth makes selectUdpInterface see a crossing, so it checks the
  // destination whichever kind of interface is chosen.
  myUdpInterfaceWasLoopback = !isLoopbackAddress(myUdpInterfaceBox->itemText(index));
  myUdpInterfaceBox->setCurrentIndex(index);
  // setCurrentIndex emits no signal when the index stays the same, so the check is called by hand
  // in that case.
  if (index == remembered) selectUdpInterface(index);
}
