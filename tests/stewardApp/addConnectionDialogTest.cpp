// The add-connection dialogs: default names that skip names in use and carry on between uses, the host list and
// its interface lists, the UDP destination following the UDP interface, the field limits, setData and getData,
// and the advanced forwarder options; with a picture of each dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "addDorazadConnectionDialog.h"
#include "addLrcConnectionDialog.h"
#include "advancedForwarderOptionsWidget.h"
#include "connectionFixture.h"
#include "lrcConnQueryWidget.h"
#include "screenshot.h"

using namespace QorTest;

namespace {

// Searches by type and object name at any depth below parent, so the names set on the widgets are
// what ties these tests to the dialogs. A miss is reported with the name that was asked for, and
// null comes back: ASSERT_TRUE cannot be used in a function that returns a value.
template <class T>
T* child(QWidget& parent, char const* name) {
  T* found = parent.findChild<T*>(name);
  EXPECT_TRUE(found) << name;
  return found;
}

// The owner widget knows two hosts, this one and "beta" with the single address 10.2.2.2. The
// dialogs get a pointer to it and take their host list and the connection names in use from there.
class AddConnectionDialogTest : public FixedHost {
 protected:
  // The base set-up comes first, then the hosts. The tests construct their dialogs after this, so
  // "beta" can be chosen without being added to a dialog by hand.
  void SetUp() override {
    FixedHost::SetUp();
    owner.addKnownAssistant(thisAssistant());
    owner.addKnownAssistant(remoteAssistant("beta", "10.2.2.2"));
  }
  // Goes through the real Ok button, because it is the acceptance that stores the number the next
  // proposal continues from.
  void accept(QDialog& dialog) {
    dialog.show();
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  }
  DtAssistantLrcConnQueryWidget owner;
};

TEST_F(AddConnectionDialogTest, LightweightNamesSkipNamesInUseAndContinueAfterAcceptance) {
  // Numbers 1 and 2 are taken, so the first free proposal is 3.
  owner.setConnections(
      registryOf({lightweight("Lightweight 1", "10.1.1.5", 4000), lightweight("Lightweight 2", "10.1.1.5", 4002)}),
      false);
  DtAssistantAddLrcConnDialog dialog(&owner, Qt::Dialog);
  auto* name = child<QLineEdit>(dialog, "connNameLineEdit");
  dialog.setData("", "", 0, "229.7.7.7", 4000, "10.1.1.5", "", 5000, false, true);
  EXPECT_EQ(name->text(), "Lightweight 3");
  accept(dialog);
  // Nothing was added to the owner since the last call, so its list alone would give 3 again. The
  // 4 can only come from what the acceptance stored.
  dialog.setData("", "", 0, "229.7.7.7", 4000, "10.1.1.5", "", 5000, false, true);
  EXPECT_EQ(name->text(), "Lightweight 4") << "the number after the proposed one, even though 3 was never added";
  dialog.show();
  child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
  dialog.setData("", "", 0, "229.7.7.7", 4000, "10.1.1.5", "", 5000, false, true);
  EXPECT_EQ(name->text(), "Lightweight 4") << "a rejection stores nothing";
}

TEST_F(AddConnectionDialogTest, HostNamesAreCountedPerHostAndFollowTheHostChoice) {
  DtAssistantAddLrcConnDialog dialog(&owner, Qt::Dialog);
  auto* name = child<QLineEdit>(dialog, "connNameLineEdit");
  auto* host = child<QComboBox>(dialog, "hostComboBox");
  // With a host and dorazad in use, the proposal is the host's name and a number instead of
  // "Lightweight" and a number.
  dialog.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 5000, true, true);
  EXPECT_EQ(host->currentText(), "beta");
  EXPECT_EQ(name->text(), "beta 1");
  accept(dialog);
  dialog.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 5000, true, true);
  EXPECT_EQ(name->text(), "beta 2");
  // Changing the host recomputes the name at once, without another setData. The acceptance above
  // advanced the count of beta only, so this host still starts at 1.
  host->setCurrentIndex(host->findText(DtQTextOf(DtGetLocalHostName())));
  EXPECT_EQ(name->text(), DtQTextOf(DtGetLocalHostName()) + " 1") << "another host counts from 1";
  // Key events make a line edit report a user edit, which setText does not do. The text lands
  // behind the proposal, and from then on a host change leaves the name alone.
  QTest::keyClicks(name, "Typed");
  host->setCurrentIndex(host->findText("beta"));
  EXPECT_EQ(name->text(), DtQTextOf(DtGetLocalHostName()) + " 1Typed") << "a user edit stops the proposals";
}

TEST_F(AddConnectionDialogTest, HostListFillsTheInterfaceListsOfTheChosenFamily) {
  DtAssistantAddLrcConnDialog dialog(&owner, Qt::Dialog);
  auto* tcp = child<QComboBox>(dialog, "tcpServerAddrComboBox");
  auto* udp = child<QComboBox>(dialog, "udpInterfaceComboBox");
  auto* host = child<QComboBox>(dialog, "hostComboBox");
  dialog.setData("nobody", "", 0, "229.7.7.7", 4000, "", "", 5000, false, true);
  EXPECT_EQ(host->currentIndex(), 0) << "an unknown host selects the first entry";
  dialog.setData(DtQTextOf(DtGetLocalHostName()), "", 0, "229.7.7.7", 4000, "", "", 5000, false, true);
  EXPECT_EQ(tcp->count(), 2);
  EXPECT_EQ(udp->count(), 2);
  host->setCurrentIndex(host->findText("beta"));
  EXPECT_EQ(udp->count(), 1);
  EXPECT_EQ(udp->itemText(0), "10.2.2.2");
  // The family buttons filter the interfaces of the chosen host. Switching to IPv6 empties the
  // list for beta, and switching back must bring its one IPv4 address in again.
  child<QRadioButton>(dialog, "useIPv6RadioButton")->click();
  EXPECT_EQ(udp->count(), 0) << "beta reports no IPv6 interface";
  child<QRadioButton>(dialog, "useIPv4RadioButton")->click();
  EXPECT_EQ(udp->count(), 1);
  // Removing the middle one of three hosts keeps the last one's own interfaces.
  DtAssistantInfo gamma = remoteAssistant("gamma", "10.3.3.3", 3);
  dialog.addAssistantHost(gamma);
  dialog.removeAssistantHost(remoteAssistant("beta", "10.2.2.2"));
  host->setCurrentIndex(host->findText("gamma"));
  EXPECT_EQ(udp->itemText(0), "10.3.3.3");
}

TEST_F(AddConnectionDialogTest, UdpDestinationFollowsLoopbackOfTheInterface) {
  DtAssistantAddLrcConnDialog dialog(&owner, Qt::Dialog);
  auto* destination = child<QLineEdit>(dialog, "udpAddrLineEdit");
  auto* udp = child<QComboBox>(dialog, "udpInterfaceComboBox");
  // The destination passed is a multicast group, but the interface is loopback, so the field shows
  // the loopback broadcast address instead.
  dialog.setData(DtQTextOf(DtGetLocalHostName()), "", 0, "229.7.7.7", 4000, "127.0.0.1", "", 5000, false, true);
  EXPECT_EQ(destination->text(), "127.255.255.255") << "setData forces the check once";
  udp->setCurrentIndex(udp->findText("10.1.1.5"));
  EXPECT_EQ(destination->text(), "229.7.7.7");
  destination->setText("230.1.1.1");
  udp->setCurrentIndex(udp->findText("127.0.0.1"));
  EXPECT_EQ(destination->text(), "127.255.255.255");
  destination->setText("127.1.2.3");
  udp->setCurrentIndex(udp->findText("10.1.1.5"));
  EXPECT_EQ(destination->text(), "229.7.7.7");
  struct Case {
    char const* text;
    bool loopbackDestination;
    bool loopbackAddress;
  } cases[] = {{"127.0.0.1", true, true},   {"127.0.1.1", true, false}, {"::1", false, true},
               {"ff01::5", true, false},    {"Ff11::1", true, false},   {"FF15::1", false, false},
               {"229.7.7.7", false, false}, {"", false, false}};
  for (Case const& c : cases) {
    EXPECT_EQ(dialog.isLoopbackDestination(c.text), c.loopbackDestination) << c.text;
    EXPECT_EQ(dialog.isLoopbackAddress(c.text), c.loopbackAddress) << c.text;
  }
}

TEST_F(AddConnectionDialogTest, LrcDialogRoundTripAndLimits) {
  DtAssistantAddLrcConnDialog dialog(&owner, Qt::Dialog);
  // A child widget is visible only while its parents are shown, so the check of the options panel
  // further down needs the dialog on screen.
  dialog.show();
  auto* advanced = child<QPushButton>(dialog, "advancedButton");
  auto* tcpPort = child<QLineEdit>(dialog, "tcpPortLineEdit");
  // A TCP port of 0 and a UDP port of -1 both leave their field empty, and getData reads an empty
  // field as 0, so -1 does not survive the round trip. The TCP address is dropped as well, because
  // dorazad is off.
  dialog.setData(DtQTextOf(DtGetLocalHostName()), "10.1.1.5", 0, "229.7.7.7", -1, "10.1.1.5", "", 5000, false, true);
  EXPECT_FALSE(advanced->isEnabled());
  EXPECT_FALSE(tcpPort->isEnabled());
  EXPECT_TRUE(tcpPort->text().isEmpty());
  EXPECT_TRUE(child<QLineEdit>(dialog, "udpPortLineEdit")->text().isEmpty());
  QString name, host, tcp, udp, udpIf, other;
  // The numbers and the flag start with values other than the expected ones, so an output that
  // getData leaves untouched is noticed.
  int tcpP = -1, udpP = -1, fwd = -1;
  bool useDz = true;
  dialog.getData(name, host, tcp, tcpP, udp, udpP, udpIf, other, fwd, useDz);
  EXPECT_FALSE(useDz);
  EXPECT_TRUE(tcp.isEmpty());
  EXPECT_EQ(tcpP, 0);
  EXPECT_EQ(udpP, 0);
  EXPECT_EQ(fwd, 5000) << "the forwarder port comes back also without dorazad";
  EXPECT_EQ(other, "");
  child<QCheckBox>(dialog, "useDorazadCheckBox")->setChecked(true);
  EXPECT_TRUE(advanced->isEnabled());
  EXPECT_TRUE(tcpPort->isEnabled());
  QSize small = dialog.size();
  advanced->click();
  // Looked up by type alone and asserted, because the pointer is used on the next line.
  auto* options = dialog.findChild<DtAssistantAdvancedForwarderOptionsWidget*>();
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->isVisible());
  EXPECT_GT(dialog.height(), small.height());
  dialog.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "10.9.9.9", 5100, true, true);
  // Has to follow setData, which puts a proposal of its own into the name field.
  dialog.setName("Beta link");
  dialog.getData(name, host, tcp, tcpP, udp, udpP, udpIf, other, fwd, useDz);
  EXPECT_EQ(name, "Beta link");
  EXPECT_EQ(host, "beta");
  EXPECT_EQ(tcp, "10.2.2.2");
  EXPECT_EQ(tcpP, 4001);
  EXPECT_EQ(udp, "229.7.7.7");
  EXPECT_EQ(udpP, 4001);
  EXPECT_EQ(udpIf, "10.2.2.2");
  EXPECT_EQ(other, "10.9.9.9");
  EXPECT_EQ(fwd, 5100);
  EXPECT_TRUE(useDz);
  auto* nameEdit = child<QLineEdit>(dialog, "connNameLineEdit");
  nameEdit->clear();
  // Typed as keys because setText bypasses a line edit's validator, so the limit would not be
  // tested.
  QTest::keyClicks(nameEdit, "a;b");
  EXPECT_EQ(nameEdit->text(), "ab") << "no ';' in a name";
  auto* destination = child<QLineEdit>(dialog, "udpAddrLineEdit");
  destination->clear();
  // Of "host.example" only the dot and the letters e, a and e pass, which gives ".eae".
  QTest::keyClicks(destination, "host.example");
  EXPECT_EQ(destination->text(), ".eae") << "no letters beyond a-f, so no host names";
  destination->clear();
  // 39 characters hold the longest plain IPv6 text: eight groups of four digits and seven colons,
  // 8 * 4 + 7.
  QTest::keyClicks(destination, QString(45, 'f'));
  EXPECT_EQ(destination->text().size(), 39);
}

TEST_F(AddConnectionDialogTest, AdvancedOptionsKeepTheTypedAddressWhileOff) {
  DtAssistantAdvancedForwarderOptionsWidget options;
  EXPECT_EQ(options.distributedForwarderPort(), 5000);
  EXPECT_FALSE(options.specifyAdditionalConnection());
  // Null, and not just empty, tells the caller that no other forwarder is wanted.
  EXPECT_TRUE(options.addressOfOtherForwarder().isNull());
  auto* box = child<QCheckBox>(options, "SpecifyAdditionalConnectionCheckBox");
  auto* edit = child<QLineEdit>(options, "AddressOfOtherForwarderLineEdit");
  // The box is off already, so this call changes no check state and cannot rely on a toggle signal
  // to disable the edit.
  options.setSpecifyAdditionalConnection(false);
  EXPECT_FALSE(edit->isEnabled());
  box->setChecked(true);
  edit->setText("10.4.4.4");
  EXPECT_EQ(options.addressOfOtherForwarder(), "10.4.4.4");
  box->setChecked(false);
  EXPECT_TRUE(options.addressOfOtherForwarder().isNull());
  EXPECT_EQ(edit->text(), "10.4.4.4");
  options.setSpecifyAdditionalConnection(true);
  EXPECT_EQ(options.addressOfOtherForwarder(), "10.4.4.4");
  // A port above the 16-bit range is cut to the highest one instead of being refused.
  options.setDistributedForwarderPort(70000);
  EXPECT_EQ(options.distributedForwarderPort(), 65535);
}

TEST_F(AddConnectionDialogTest, DorazadDialogNamesByHostOnlyAtSetData) {
  DtAssistantAddDorazadConnDialog dialog(&owner, Qt::Dialog);
  dialog.show();
  auto* name = child<QLineEdit>(dialog, "connNameLineEdit");
  auto* host = child<QComboBox>(dialog, "hostName");
  dialog.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 0, true);
  EXPECT_EQ(name->text(), "beta 1");
  host->setCurrentIndex(host->findText(DtQTextOf(DtGetLocalHostName())));
  EXPECT_EQ(name->text(), "beta 1") << "a host change does not recompute the name here";
  // Accepted while this host is selected but the name still reads "beta 1". The next proposal for
  // beta is 2, so the count belongs to the host the name was proposed for, not to the one selected
  // at Ok.
  child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  dialog.show();
  dialog.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 0, true);
  EXPECT_EQ(name->text(), "beta 2");
  dialog.setName("Kept");
  QString n, h, tcp, udp, udpIf, other;
  int tcpP = 0, udpP = 0, fwd = -1;
  dialog.getData(n, h, tcp, tcpP, udp, udpP, udpIf, other, fwd);
  EXPECT_EQ(n, "Kept");
  EXPECT_EQ(h, "beta");
  EXPECT_EQ(tcp, "10.2.2.2");
  EXPECT_EQ(fwd, 0);
  // Opening and closing the options must be exact opposites: the dialog returns to the very size
  // it had, not just to a smaller one.
  QSize before = dialog.size();
  child<QPushButton>(dialog, "advancedButton")->click();
  EXPECT_GT(dialog.height(), before.height());
  child<QPushButton>(dialog, "advancedButton")->click();
  EXPECT_EQ(dialog.size(), before);
}

// The first dialog is pictured with its advanced options open, the second with them closed. Fields
// are filled before the dialog is shown, and a mismatch prints the reason that the comparison
// returned.
TEST_F(AddConnectionDialogTest, Pictures) {
  DtAssistantAddLrcConnDialog lrc(&owner, Qt::Dialog);
  lrc.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 5000, true, true);
  lrc.show();
  child<QPushButton>(lrc, "advancedButton")->click();
  ScreenshotResult shot = compareWithReference(lrc, "addLrcConnectionDialog");
  EXPECT_TRUE(shot.same) << shot.why;
  DtAssistantAddDorazadConnDialog dz(&owner, Qt::Dialog);
  dz.setData("beta", "10.2.2.2", 4001, "229.7.7.7", 4001, "10.2.2.2", "", 5000, true);
  dz.show();
  shot = compareWithReference(dz, "addDorazadConnectionDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

}  // namespace
