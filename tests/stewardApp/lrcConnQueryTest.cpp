// The federate's connection query: categories, states by icon, rank and tool tip, which connection is preselected,
// the accept and start-dorazad rules, adding and editing through the add dialog (checks reopen it with the entered
// values), start and connect with its progress window, and the dialog with its Connect button.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include "addLrcConnectionDialog.h"
#include "connectionFixture.h"
#include "lrcConnQueryWidget.h"
#include "modalDriver.h"
#include "screenshot.h"

using namespace QorTest;

namespace {

class LrcConnQueryTest : public FixedHost {
 protected:
  void SetUp() override {
    FixedHost::SetUp();
    dialog = std::make_unique<DtAssistantLrcConnQueryDialog>();
    widget = dialog->widget();
    tree = widget->findChild<QTreeWidget*>("connectionTree");
    widget->addKnownAssistant(thisAssistant());
  }
  QTreeWidgetItem* itemNamed(QString const& name) {
    auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
  QString current() { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); }
  static void fill(QWidget* dialog, char const* field, QString const& text) {
    auto* edit = dialog->findChild<QLineEdit*>(field);
    edit->setText(text);
  }
  static void ok(QWidget* dialog) {
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  }
  std::string local() { return DtGetLocalHostName().c_str(); }

  std::unique_ptr<DtAssistantLrcConnQueryDialog> dialog;
  DtAssistantLrcConnQueryWidget* widget = nullptr;
  QTreeWidget* tree = nullptr;
};

TEST_F(LrcConnQueryTest, ConnectionsSitUnderTheirCategoryRankedByState) {
  Pair lw = lightweight("Light", "10.1.1.5", 4000);
  Pair verified = dorazad("Zulu", local().c_str(), "127.0.0.1", 4001, State::DtConnectionVerified);
  Pair unknown = dorazad("Alpha", local().c_str(), "127.0.0.1", 4003);
  Pair half = dorazad("Bravo", local().c_str(), "127.0.0.1", 4005, State::DtConnectionActive);
  Pair conflicting = dorazad("Charlie", local().c_str(), "127.0.0.1", 4007, State::DtConnectionConflicting);
  conflicting.second.setConflictReason("Conflicts with Zulu");
  Pair lost = lightweight("Nowhere", "10.8.8.8", 4009);
  Pair unconfigured = lightweight("Unset", "0.0.0.0", 4011);
  widget->setConnections(registryOf({lw, verified, unknown, half, conflicting, lost, unconfigured}), false);
  dialog->show();
  QTreeWidgetItem* dz = widget->dorazadCategory();
  QStringList order;
  for (int i = 0; i < dz->childCount(); ++i) order << dz->child(i)->text(0) + ":" + dz->child(i)->text(2);
  EXPECT_EQ(order, QStringList({"Zulu:1", "Alpha:2", "Bravo:3", "Charlie:4"}));
  EXPECT_EQ(widget->lightweightCategory()->text(0), "Lightweight connections");
  EXPECT_EQ(dz->text(0), "dorazad connections");
  EXPECT_TRUE(itemNamed("Charlie")->toolTip(0).contains(
      "This connection cannot be active because a conflicting connection is active.\nConflicts with Zulu"));
  EXPECT_TRUE(itemNamed("Nowhere")->toolTip(0).contains(
      "This connection is configured to use a network interface that cannot be found."));
  EXPECT_TRUE(
      itemNamed("Unset")->toolTip(0).contains("This connection has a network interface that is not configured."));
  EXPECT_EQ(itemNamed("Nowhere")->text(2), "5");
  EXPECT_TRUE(itemNamed("Zulu")->toolTip(0).contains("Hostname of Owning Machine: " + DtQTextOf(DtGetLocalHostName())));
  EXPECT_EQ(current(), "Zulu") << "a verified dorazad connection is preselected";
}

TEST_F(LrcConnQueryTest, PreselectionOrder) {
  struct Case {
    char const* what;
    std::vector<Pair> pairs;
    char const* expected;
  };
  Pair predefinedLw = lightweight("Default Light", "10.1.1.5", 4000);
  predefinedLw.second.setIsPredefined(true);
  Pair predefinedDz = dorazad("Default Dorazad", local().c_str(), "127.0.0.1", 4001);
  predefinedDz.second.setIsPredefined(true);
  Case cases[] = {
      {"two verified: first by name",
       {dorazad("B", local().c_str(), "127.0.0.1", 4003, State::DtConnectionVerified),
        dorazad("A", local().c_str(), "127.0.0.1", 4005, State::DtConnectionVerified)},
       "A"},
      {"verified beats forwarder verified",
       {dorazad("A", local().c_str(), "127.0.0.1", 4003, State::DtConnectionActive),
        dorazad("Z", local().c_str(), "127.0.0.1", 4005, State::DtConnectionVerified)},
       "Z"},
      {"then the predefined lightweight one", {predefinedDz, predefinedLw}, "Default Light"},
      {"then the predefined dorazad one", {predefinedDz, lightweight("Other", "10.1.1.5", 4002)}, "Default Dorazad"},
  };
  for (Case const& c : cases) {
    DtRtiConnectionAndConfiguration registry;
    for (Pair const& p : c.pairs) registry.addConnection(p);
    widget->setConnections(registry, false);
    tree->setCurrentItem(nullptr);
    dialog->hide();
    dialog->show();
    EXPECT_EQ(current(), c.expected) << c.what;
    EXPECT_TRUE(widget->findChild<QRadioButton*>("alwaysPromptRadioButton")->isChecked()) << c.what;
  }
}

TEST_F(LrcConnQueryTest, ChosenConnectionIsSelectedWhileItCanBe) {
  Pair chosen = lightweight("Chosen", "10.1.1.5", 4000);
  chosen.second.setIsChosen(true);
  widget->setConnections(registryOf({chosen, lightweight("Other", "10.1.1.5", 4002)}), false);
  auto* always = widget->findChild<QCheckBox*>("alwaysUseConnCheckBox");
  always->setChecked(false);
  dialog->show();
  EXPECT_EQ(current(), "Chosen");
  EXPECT_TRUE(always->isChecked());
}

TEST_F(LrcConnQueryTest, AcceptAndStartRules) {
  Pair lw = lightweight("Light", "10.1.1.5", 4000);
  Pair conflicting = dorazad("Conflict", local().c_str(), "127.0.0.1", 4001, State::DtConnectionConflicting);
  Pair half = dorazad("Half", local().c_str(), "127.0.0.1", 4003, State::DtConnectionActive);
  Pair verified = dorazad("Running", local().c_str(), "127.0.0.1", 4005, State::DtConnectionVerified);
  Pair remoteKnown = dorazad("Beta", "beta", "10.2.2.2", 4007);
  Pair remoteUnknown = dorazad("Far", "far", "10.7.7.7", 4009);
  // Gamma's interfaces are known, but no Steward answers at the connection's address.
  Pair remoteNoSteward = dorazad("Gamma", "gamma", "10.2.2.9", 4011);
  remoteNoSteward.first.setLocalTcpInterfaceAddr(addr("10.1.1.5"));
  remoteNoSteward.first.setLocalUdpInterfaceAddr(addr("10.1.1.5"));
  widget->addKnownAssistant(remoteAssistant("beta", "10.2.2.2"));
  widget->addKnownAssistant(DtAssistantInfo(uuidOf(3), 7003, QORRti::DtString("gamma"), addr("10.2.2.30"), anyAddr(),
                                            {addr("10.2.2.9")}, addr("10.1.1.5"), false));
  widget->setConnections(registryOf({lw, conflicting, half, verified, remoteKnown, remoteUnknown, remoteNoSteward}),
                         false);
  dialog->show();
  auto* start = widget->findChild<QPushButton*>("startDorazadButton");
  QSignalSpy asked(widget, SIGNAL(requestStartDorazadEnable(DtRtiConnectionInfoDataPair)));
  struct Case {
    char const* name;
    bool accept;
    char const* reason;
    bool start;
    char const* startTip;
  } cases[] = {
      {"Light", true, "", false, "Cannot start dorazad: Lightweight connections do not use dorazads"},
      {"Conflict", false, "The selected connection conflicts with an active connection", false,
       "Cannot start dorazad: Selected connection conflicts with an active connection"},
      {"Half", true, "If this connection is selected, an dorazad will be started", true, "Start dorazad"},
      {"Running", true, "", false, "Cannot start dorazad: An dorazad is already running on this connection"},
      {"Far", false, "The selected connection is disabled", false,
       "Cannot start dorazad: Please choose a valid connection"},
      {"Gamma", true, "", false, "Cannot start dorazad: An Steward is not running on the configured machine"},
  };
  for (Case const& c : cases) {
    tree->setCurrentItem(itemNamed(c.name));
    EXPECT_EQ(dialog->connectButton()->isEnabled(), c.accept) << c.name;
    if (!c.accept) {
      EXPECT_EQ(widget->reasonForDisabledAccept(), c.reason) << c.name;
    }
    EXPECT_EQ(start->isEnabled(), c.start) << c.name;
    EXPECT_EQ(start->toolTip(), c.startTip) << c.name;
  }
  tree->setCurrentItem(itemNamed("Beta"));
  EXPECT_GE(asked.count(), 1) << "a known remote host is asked about";
  widget->setStartDorazadEnabled(
      false, "Cannot start dorazad: Either remote machine has no Steward or it has disabled remote commands");
  EXPECT_FALSE(start->isEnabled());
}

TEST_F(LrcConnQueryTest, HostOrAddressEntriesAreResolvedOrReported) {
  widget->addKnownAssistant(remoteAssistant("beta", "10.2.2.2"));
  struct Case {
    char const* text;
    char const* interface;
    bool ok;
    char const* result;
    char const* title;
    char const* message;
  } cases[] = {
      {"10.3.3.3", "10.1.1.5", true, "10.3.3.3", nullptr, nullptr},
      {"localhost", "10.1.1.5", true, "10.1.1.5", nullptr, nullptr},
      {"beta", "10.1.1.5", true, "10.2.2.2", nullptr, nullptr},
      {"beta", "::1", false, nullptr, "Invalid Address",
       "The entered host name, \"beta\", does not match the address family of the specified interface.\nCannot mix "
       "IPv4 and IPv6 addresses.\n"},
      {"no-such-host.invalid", "10.1.1.5", false, nullptr, "Could Not Resolve Host",
       "The entered host name, \"no-such-host.invalid\", could not be resolved."},
      {"0.0.0.0", "10.1.1.5", false, nullptr, "Could Not Resolve Host",
       "The entered address, \"0.0.0.0\", could not be resolved."},
  };
  for (Case const& c : cases) {
    ModalDriver driver;
    QORRti::DtInetAddr out;
    EXPECT_EQ(widget->checkForValidAddrAndHost(c.text, addr(c.interface), out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, addr(c.result)) << c.text;
      EXPECT_TRUE(driver.messages().empty()) << c.text;
      continue;
    }
    ASSERT_EQ(driver.messages().size(), 1u) << c.text;
    EXPECT_EQ(driver.messages()[0].title, c.title);
    EXPECT_EQ(driver.messages()[0].text, c.message);
  }
}

TEST_F(LrcConnQueryTest, ErrorTextAndTitle) {
  widget->displayErrorText(true);
  EXPECT_EQ(dialog->windowTitle(), "Connection Failed");
  EXPECT_TRUE(widget->findChild<QLabel*>("infoLabel")
                  ->text()
                  .startsWith("The RTI is configured to connect to an dorazad or Hubrelay but a connection could not "
                              "be made.  Please"));
  widget->displayErrorText(false);
  EXPECT_EQ(dialog->windowTitle(), "Choose RTI Connection");
  EXPECT_EQ(widget->findChild<QLabel*>("infoLabel")->text(), "Please choose the RTI connection you would like to use.");
}

TEST_F(LrcConnQueryTest, AddingThroughTheDialogStartsFromTheCategoryDefaults) {
  widget->setConnections(registryOf({lightweight("Light", "10.1.1.5", 4000)}), false);
  dialog->show();
  ModalDriver driver;
  QString shownPort, shownTitle;
  bool shownDorazad = true;
  driver.then([&](QWidget* add) {
    shownTitle = add->windowTitle();
    shownPort = add->findChild<QLineEdit*>("udpPortLineEdit")->text();
    shownDorazad = add->findChild<QCheckBox*>("useDorazadCheckBox")->isChecked();
    fill(add, "connNameLineEdit", "Fresh");
    fill(add, "udpPortLineEdit", "4020");
    ok(add);
  });
  QSignalSpy added(widget, SIGNAL(connectionAdded(DtRtiConnectionInfoDataPair, DtAssistantConnQueryWidget*)));
  tree->setCurrentItem(widget->lightweightCategory());
  widget->processAdd();
  EXPECT_EQ(shownTitle, "Add New RTI Connection");
  EXPECT_EQ(shownPort, "4000");
  EXPECT_FALSE(shownDorazad);
  ASSERT_EQ(added.count(), 1);
  Pair result = added[0][0].value<Pair>();
  EXPECT_EQ(std::string(result.second.name(false).c_str()), "Fresh");
  EXPECT_EQ(result.first.udpPort(), 4020);
  EXPECT_FALSE(result.first.useDorazad());
  EXPECT_EQ(result.second.ownerHost(), DtGetLocalHostName());
  EXPECT_EQ(current(), "Fresh");

  driver.then([&](QWidget* add) {
    shownPort = add->findChild<QLineEdit*>("tcpPortLineEdit")->text();
    shownDorazad = add->findChild<QCheckBox*>("useDorazadCheckBox")->isChecked();
    add->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  });
  tree->setCurrentItem(widget->dorazadCategory());
  widget->processAdd();
  EXPECT_EQ(shownPort, "4001");
  EXPECT_TRUE(shownDorazad);
  EXPECT_EQ(added.count(), 1) << "cancel adds nothing";
}

TEST_F(LrcConnQueryTest, FailedChecksReopenTheDialogWithTheEnteredValues) {
  widget->addProhibitedPort(6003, " It is the assistant's port.");
  Pair mine = lightweight("Mine", "10.1.1.5", 4000);
  widget->setConnections(registryOf({mine, lightweight("Taken", "10.1.1.5", 4002)}), false);
  dialog->show();
  tree->setCurrentItem(itemNamed("Mine"));
  ModalDriver driver;
  QString reopenedPort, reopenedName;
  driver.then([&](QWidget* add) {
    fill(add, "udpPortLineEdit", "6003");
    ok(add);
  });
  driver.then([&](QWidget* add) {
    reopenedPort = add->findChild<QLineEdit*>("udpPortLineEdit")->text();
    fill(add, "udpPortLineEdit", "4002");
    ok(add);
  });
  driver.then([&](QWidget* add) {
    fill(add, "connNameLineEdit", "Taken");
    fill(add, "udpPortLineEdit", "4030");
    ok(add);
  });
  driver.then([&](QWidget* add) {
    reopenedName = add->findChild<QLineEdit*>("connNameLineEdit")->text();
    fill(add, "connNameLineEdit", "Renamed");
    ok(add);
  });
  widget->processEdit();
  EXPECT_EQ(reopenedPort, "6003");
  EXPECT_EQ(reopenedName, "Taken");
  ASSERT_EQ(driver.messages().size(), 3u);
  EXPECT_EQ(driver.messages()[0].title, "Prohibited Port");
  EXPECT_EQ(driver.messages()[1].title, "Connection Already Defined");
  EXPECT_EQ(driver.messages()[2].title, "Connection Name In Use");
  EXPECT_FALSE(itemNamed("Mine"));
  ASSERT_TRUE(itemNamed("Renamed"));
  auto entry = widget->listedConnections().find("Renamed");
  EXPECT_EQ(entry->second.connection.first.udpPort(), 4030);
  EXPECT_EQ(widget->userRemovedConnections().size(), 1);
  EXPECT_EQ(widget->userAddedConnections().size(), 1);
}

TEST_F(LrcConnQueryTest, StartAndConnectWaitsForTheVerifiedConnection) {
  Pair half = dorazad("Half", local().c_str(), "127.0.0.1", 4003, State::DtConnectionActive);
  widget->setConnections(registryOf({half}), false);
  dialog->show();
  tree->setCurrentItem(itemNamed("Half"));
  QSignalSpy starts(widget, SIGNAL(startDorazad(DtRtiConnectionInfoDataPair, DtRtiConnectionConfigurationInfo, bool)));
  QSignalSpy accepted(dialog.get(), SIGNAL(accepted()));
  dialog->connectButton()->click();
  ASSERT_EQ(starts.count(), 1);
  EXPECT_FALSE(starts[0][2].toBool());
  ASSERT_TRUE(widget->startProgress());
  EXPECT_EQ(widget->startProgress()->value(), 1);
  EXPECT_EQ(widget->startProgress()->labelText(), "Starting dorazad...");
  EXPECT_TRUE(dialog->isVisible());
  Pair verified = half;
  verified.second.setConnectionState(State::DtConnectionVerified);
  widget->addConnections(registryOf({verified}));
  EXPECT_FALSE(widget->startProgress());
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_FALSE(dialog->isVisible());

  // Cancel in the progress window keeps the dialog open and forgets the start.
  widget->setConnections(registryOf({dorazad("Idle", local().c_str(), "127.0.0.1", 4005)}), false);
  dialog->show();
  tree->setCurrentItem(itemNamed("Idle"));
  dialog->connectButton()->click();
  ASSERT_TRUE(widget->startProgress());
  EXPECT_EQ(widget->startProgress()->labelText(), "Starting Hubrelay...");
  EXPECT_EQ(widget->startProgress()->value(), 0);
  QPushButton* cancel = widget->startProgress()->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->text(), "Cancel");
  cancel->click();
  EXPECT_FALSE(widget->startProgress());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LrcConnQueryTest, LightweightSelectionIsAcceptedAtOnce) {
  widget->setConnections(registryOf({lightweight("Light", "10.1.1.5", 4000)}), false);
  dialog->show();
  tree->setCurrentItem(itemNamed("Light"));
  QSignalSpy accepted(dialog.get(), SIGNAL(accepted()));
  dialog->connectButton()->click();
  EXPECT_EQ(accepted.count(), 1);
  Pair result;
  DtRtiConnectionConfigurationInfo config;
  bool always = false;
  widget->getResults(result, config, always);
  EXPECT_EQ(result.first.udpPort(), 4000);
}

TEST_F(LrcConnQueryTest, NoLocalAddressDisablesAdding) {
  DtRtiConnectionInfo::theLocalIpAddresses() = {};
  DtRtiConnectionInfo::theLocalIpAddresses().clear();
  widget->setConnections(registryOf({lightweight("Light", "10.1.1.5", 4000)}), false);
  // The set may be refilled from the machine by the connection constructor; empty it again before judging.
  DtRtiConnectionInfo::theLocalIpAddresses().clear();
  dialog->hide();
  dialog->show();
  EXPECT_FALSE(widget->findChild<QPushButton*>("addButton")->isEnabled());
}

TEST_F(LrcConnQueryTest, Picture) {
  Pair lw = lightweight("Light", "10.1.1.5", 4000);
  Pair verified = dorazad("Served", local().c_str(), "127.0.0.1", 4001, State::DtConnectionVerified);
  Pair unknown = dorazad("Spare", local().c_str(), "127.0.0.1", 4003);
  widget->setConnections(registryOf({lw, verified, unknown}), false);
  widget->setRidConfigurations({{true, "", "Standard"}}, false);
  widget->displayErrorText(false);
  dialog->resize(560, 520);
  dialog->show();
  ScreenshotResult shot = compareWithReference(*dialog, "lrcConnQueryDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

}  // namespace
