// The connection query widget through its federate flavour: the checks of entered ports, addresses, names and
// connections with their messages; display names of namesakes; the registry arriving and leaving; enable rules;
// the RTI settings list, the results and the local interfaces.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <set>
#include <vector>

#include "connectionFixture.h"
#include "lrcConnQueryWidget.h"
#include "modalDriver.h"

using namespace QorTest;

namespace {

// Feeds the widget registries of connections and checks what it lists, which buttons it enables,
// which messages it shows and which result it hands back. A test builds Pair values, wraps them
// with registryOf, passes them to setConnections or addConnections, then makes a tree row current
// and reads the widget. The text of a row is also the key of its entry in listedConnections(),
// which ties the tree to the data. Where a message or dialog is expected, a ModalDriver has to
// exist before the call that opens it. Each test gets a fixture and widget of its own, so nothing
// carries over.
class ConnQueryWidgetTest : public FixedHost {
 protected:
  QTreeWidget* tree() { return widget.findChild<QTreeWidget*>("connectionTree"); }
  // Returns the texts of the direct children in tree order. A test that does not care about the
  // order sorts the result first.
  QStringList names(QTreeWidgetItem* category) {
    QStringList out;
    for (int i = 0; i < category->childCount(); ++i) out << category->child(i)->text(0);
    return out;
  }
  // Searches recursively because connections hang below category items. The match is on the whole
  // text with its letter case, and null comes back when no row has it.
  QTreeWidgetItem* itemNamed(QString const& name) {
    auto found = tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
  // As a member of the derived fixture it is built after FixedHost's constructor has run and
  // destroyed before FixedHost is.
  DtAssistantLrcConnQueryWidget widget;
};

TEST_F(ConnQueryWidgetTest, PortChecksGiveTheirTextsFirstFailureDeciding) {
  widget.addProhibitedPort(6003, " It is the assistant's port.");
  // A port keeps the reason it was first registered with, as the expected text for 6003 shows.
  widget.addProhibitedPort(6003, " second reason is dropped");
  widget.addProhibitedPort(6004, " It is the assistant's client port.");
  struct Case {
    int first, second;
    bool ok;
    char const* title;
    char const* text;
  } cases[] = {
      {4000, 4000, false, "Port Conflict",
       "The entered ports are both set to 4000. Please make sure port values are unique."},
      {0, 0, false, "Port Conflict", "The entered ports are both set to 0. Please make sure port values are unique."},
      {6003, 6004, false, "Prohibited Port", "The entered port, 6003 is prohibited. It is the assistant's port."},
      {4000, 6004, false, "Prohibited Port",
       "The entered port, 6004 is prohibited. It is the assistant's client port."},
      {4000, 5000, true, "", ""},
  };
  // The order of the checks shows in the table: equal ports are reported first, even 0 and 0, then
  // the first port, then the second. For 6003 and 6004 both are prohibited, yet one message comes,
  // about 6003.
  for (Case const& c : cases) {
    // A new driver for each case starts with no messages, so the count below belongs to this case
    // alone.
    ModalDriver driver;
    EXPECT_EQ(widget.checkForPortConflicts(c.first, c.second), c.ok) << c.first << " " << c.second;
    if (c.ok) {
      EXPECT_TRUE(driver.messages().empty());
      continue;
    }
    ASSERT_EQ(driver.messages().size(), 1u) << c.first << " " << c.second;
    EXPECT_EQ(driver.messages()[0].title, c.title);
    EXPECT_EQ(driver.messages()[0].text, c.text);
  }
  widget.removeProhibitedPort(6003);
  ModalDriver driver;
  // One removal frees 6003 although it was registered twice. The 0 passes as well, since it
  // differs from the other port and is not prohibited.
  EXPECT_TRUE(widget.checkForPortConflicts(6003, 0));
}

TEST_F(ConnQueryWidgetTest, AddressChecksJudgeValueAndFamily) {
  struct Case {
    char const* text;
    char const* interface;
    bool ok;
    char const* message;
  } cases[] = {
      {"1.0.0.0", "10.1.1.5", false, "The entered address, 1.0.0.0, is invalid.\n"},
      {"0.0.0.5", "10.1.1.5", false, "The entered address, 0.0.0.5, is invalid.\n"},
      {"0.0.0.0", "10.1.1.5", false, "The entered address, 0.0.0.0, is invalid.\n"},
      {"::", "10.1.1.5", false, "The entered hostname, ::, is invalid.\n"},
      {"1.0.0.1", "10.1.1.5", true, nullptr},
      {"ff12::2:1", "::1", true, nullptr},
      {"ff12::2:1", "10.1.1.5", false,
       "The entered address, ff12::2:1, does not match the address family of the specified interface.\nCannot mix "
       "IPv4 and IPv6 addresses.\n"},
      {"no-such-host.invalid", "10.1.1.5", false, "The entered hostname, no-such-host.invalid, is invalid.\n"},
  };
  for (Case const& c : cases) {
    ModalDriver driver;
    // Starts from an address that is in no case, so the comparison after a success proves that the
    // check wrote the result.
    QORRti::DtInetAddr out = addr("10.9.9.9");
    EXPECT_EQ(widget.checkForValidAddr(c.text, addr(c.interface), out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_TRUE(driver.messages().empty()) << c.text;
      EXPECT_EQ(out, addr(c.text));
      continue;
    }
    ASSERT_EQ(driver.messages().size(), 1u) << c.text;
    EXPECT_EQ(driver.messages()[0].title, "Invalid Address");
    EXPECT_EQ(driver.messages()[0].text, c.message);
  }
  ModalDriver driver;
  QORRti::DtInetAddr out = addr("10.9.9.9");
  widget.checkForValidAddr("no-such-host.invalid", addr("10.1.1.5"), out);
  EXPECT_TRUE(out.isAnyAddr() && out.isIPv4()) << "an unresolvable name leaves the IPv4 any-address";
}

TEST_F(ConnQueryWidgetTest, NameAndDuplicateChecks) {
  Pair lab = lightweight("Lab", "10.1.1.5", 4000);
  widget.setConnections(registryOf({lab}), false);
  ModalDriver driver;
  // An empty name never conflicts, so a connection may be left unnamed.
  EXPECT_TRUE(widget.checkForConnNameConflict(""));
  EXPECT_TRUE(widget.checkForConnNameConflict("lab")) << "names are compared with their letter case";
  EXPECT_TRUE(driver.messages().empty());
  EXPECT_FALSE(widget.checkForConnNameConflict("Lab"));
  // Differs from lab in its name alone and still counts as a duplicate; the name is no part of the
  // comparison. Changing the port to 4002, as below, is enough to make it a different connection.
  Pair same = lightweight("Other", "10.1.1.5", 4000);
  EXPECT_FALSE(widget.checkForDuplicateConn(same.first));
  EXPECT_TRUE(widget.checkForDuplicateConn(lightweight("Other", "10.1.1.5", 4002).first));
  // One driver serves the whole test, so the messages stand in the order of the two refused calls:
  // the name first, then the duplicate.
  ASSERT_EQ(driver.messages().size(), 2u);
  EXPECT_EQ(driver.messages()[0].title, "Connection Name In Use");
  EXPECT_EQ(driver.messages()[0].text, "The entered connection name, \"Lab\", is already in use.\n");
  EXPECT_EQ(driver.messages()[1].title, "Connection Already Defined");
  EXPECT_EQ(driver.messages()[1].text, "The entered connection is already defined with the name \"Lab\".\n");
  EXPECT_TRUE(widget.isConnectionNameInUse("Lab"));
  EXPECT_FALSE(widget.isConnectionNameInUse("Lab (x)"));
}

// Display names are worked out again for all namesakes at each change, not just for the newcomer.
// One "Lab" shows plain, two with different owners show the owner, and once owner A has two of
// them all three show the interface too, B's included although its owner alone would tell it
// apart.
TEST_F(ConnQueryWidgetTest, NamesakesShowOwnerThenInterfaceAndGetPlainNamesBack) {
  Pair a = lightweight("Lab", "10.1.1.5", 4000, "A");
  Pair b = lightweight("Lab", "10.1.1.5", 4002, "B");
  Pair a2 = lightweight("Lab", "127.0.0.1", 4004, "A");
  widget.addConnections(registryOf({a}));
  EXPECT_EQ(names(widget.lightweightCategory()), QStringList({"Lab"}));
  widget.addConnections(registryOf({b}));
  EXPECT_EQ(names(widget.lightweightCategory()), QStringList({"Lab (A)", "Lab (B)"}));
  // With B gone no namesake is left, so the remaining row has to lose its "(A)".
  widget.removeConnections(registryOf({b}));
  EXPECT_EQ(names(widget.lightweightCategory()), QStringList({"Lab"}));
  widget.addConnections(registryOf({b}));
  widget.addConnections(registryOf({a2}));
  QStringList all = names(widget.lightweightCategory());
  all.sort();
  EXPECT_EQ(all, QStringList({"Lab (A) [10.1.1.5]", "Lab (A) [127.0.0.1]", "Lab (B) [10.1.1.5]"}));
  EXPECT_EQ(widget.listedConnections().size(), 3u) << "every namesake keeps its own entry";
  // Checks the link between list and tree: each key must be found as the text of a row.
  for (auto const& entry : widget.listedConnections()) EXPECT_TRUE(itemNamed(entry.first)) << entry.first.toStdString();
}

TEST_F(ConnQueryWidgetTest, CoincidingDisplayTextsLoseNoEntry) {
  Pair one = lightweight("Lab", "10.1.1.5", 4000, "A");
  Pair two = lightweight("Lab", "10.1.1.5", 4002, "A");
  // Name, owner and interface are all equal here and just the port differs, so owner and interface
  // can't tell the two apart. Both arrive in one registry, while the next test adds its namesakes
  // one at a time.
  widget.addConnections(registryOf({one, two}));
  EXPECT_EQ(widget.listedConnections().size(), 2u);
  EXPECT_EQ(widget.lightweightCategory()->childCount(), 2);
  widget.removeConnections(registryOf({one}));
  EXPECT_EQ(names(widget.lightweightCategory()), QStringList({"Lab"}));
}

TEST_F(ConnQueryWidgetTest, NamesakesOfOneOwnerAndInterfaceEachKeepTheirOwnRow) {
  std::vector<Pair> const labs = {lightweight("Lab", "10.1.1.5", 4000, "A"), lightweight("Lab", "10.1.1.5", 4002, "A"),
                                  lightweight("Lab", "10.1.1.5", 4004, "A")};
  // Added singly, so that each new connection meets the entries already renamed by the one before.
  for (Pair const& lab : labs) widget.addConnections(registryOf({lab}));
  ASSERT_EQ(widget.listedConnections().size(), 3u);
  ASSERT_EQ(widget.lightweightCategory()->childCount(), 3);
  // Every row names an entry of its own, and selecting it selects that entry's connection.
  std::set<int> ports;
  for (int i = 0; i < widget.lightweightCategory()->childCount(); ++i) {
    QTreeWidgetItem* item = widget.lightweightCategory()->child(i);
    auto entry = widget.listedConnections().find(item->text(0));
    ASSERT_NE(entry, widget.listedConnections().end()) << item->text(0).toStdString();
    tree()->setCurrentItem(item);
    // Preset to an invalid connection, so a call that writes nothing fails the comparison below
    // instead of passing with the value of the previous row.
    DtRtiConnectionInfo selected = DtRtiConnectionInfo::invalidConn();
    widget.getSelectedConnection(selected);
    EXPECT_EQ(selected, entry->second.connection.first) << item->text(0).toStdString();
    ports.insert(selected.udpPort());
  }
  // A set drops duplicates: if two rows led to the same connection, fewer than three ports would
  // be left.
  EXPECT_EQ(ports, (std::set<int>{4000, 4002, 4004}));
  // Removing the row of the second removes the second.
  QTreeWidgetItem* second = nullptr;
  // The row is looked for by its port, as the test does not fix which text each namesake gets.
  for (int i = 0; i < widget.lightweightCategory()->childCount(); ++i) {
    QTreeWidgetItem* item = widget.lightweightCategory()->child(i);
    if (widget.listedConnections().at(item->text(0)).connection.first.udpPort() == 4002) second = item;
  }
  ASSERT_TRUE(second);
  tree()->setCurrentItem(second);
  // Acts on the tree's current item, so the row must be made current first.
  widget.processRemove();
  Pair removed = labs[1];
  EXPECT_EQ(widget.userRemovedConnections().size(), 1);
  // The right count is not enough with three look-alikes; this makes sure that the connection
  // recorded is the one on port 4002.
  EXPECT_TRUE(widget.userRemovedConnections().findConnection(removed));
  std::set<int> left;
  for (auto const& entry : widget.listedConnections()) left.insert(entry.second.connection.first.udpPort());
  EXPECT_EQ(left, (std::set<int>{4000, 4004}));
}

// A name is in use when it is a key of the list: namesakes listed under their decorated texts leave the plain name
// free for one more namesake, which then shows its owner too.
TEST_F(ConnQueryWidgetTest, OnlyAListedTextIsANameInUse) {
  // The two owners differ, so the keys become "Lab (A)" and "Lab (B)" and no plain "Lab" is
  // listed.
  widget.addConnections(
      registryOf({lightweight("Lab", "10.1.1.5", 4000, "A"), lightweight("Lab", "10.1.1.5", 4002, "B")}));
  ASSERT_EQ(widget.listedConnections().count("Lab"), 0u);
  ModalDriver driver;
  EXPECT_TRUE(widget.checkForConnNameConflict("Lab"));
  EXPECT_TRUE(driver.messages().empty());
  EXPECT_FALSE(widget.checkForConnNameConflict("Lab (A)"));
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text, "The entered connection name, \"Lab (A)\", is already in use.\n");
}

TEST_F(ConnQueryWidgetTest, EmptyRegistriesChangeNothing) {
  widget.setConnections(registryOf({lightweight("Lab", "10.1.1.5", 4000)}), false);
  // Set up after setConnections, so that signals sent while the list was filled are not counted.
  QSignalSpy accept(&widget, SIGNAL(acceptEnabled(bool)));
  widget.addConnections(DtRtiConnectionAndConfiguration());
  widget.removeConnections(DtRtiConnectionAndConfiguration());
  EXPECT_EQ(accept.count(), 0);
  EXPECT_EQ(widget.listedConnections().size(), 1u);
}

TEST_F(ConnQueryWidgetTest, UserAddedConnectionsKeepTheirSettings) {
  widget.addKnownAssistant(thisAssistant());
  ModalDriver driver;
  // Queued before processAdd, which opens the dialog and does not reach the next line of the test
  // until the dialog is closed. The step fills in the fields and presses OK as a user would.
  driver.then([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("connNameLineEdit")->setText("Mine");
    dialog->findChild<QLineEdit*>("udpPortLineEdit")->setText("4010");
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  tree()->setCurrentItem(widget.lightweightCategory());
  QSignalSpy added(&widget, SIGNAL(connectionAdded(DtRtiConnectionInfoDataPair, DtAssistantConnQueryWidget*)));
  widget.processAdd();
  ASSERT_EQ(added.count(), 1);
  // Stops the test unless there is exactly one entry, because begin() is dereferenced next.
  ASSERT_EQ(widget.userAddedConnections().size(), 1);
  Pair mine(widget.userAddedConnections().connections().begin()->first,
            widget.userAddedConnections().connections().begin()->second);
  EXPECT_EQ(mine.first.udpPort(), 4010);
  EXPECT_TRUE(mine.second.isSaved());
  // The same connection comes back from the registry, unnamed, unsaved and active.
  Pair incoming(mine.first, DtRtiAssociatedConnectionData());
  incoming.second.setConnectionState(State::DtConnectionVerified);
  widget.addConnections(registryOf({incoming}));
  ASSERT_TRUE(itemNamed("Mine"));
  auto entry = widget.listedConnections().find("Mine");
  ASSERT_NE(entry, widget.listedConnections().end());
  EXPECT_TRUE(entry->second.connection.second.isSaved());
  EXPECT_TRUE(entry->second.connection.second.isStateVerified());
  // Removed by the registry while active: it stays, in state unknown.
  widget.removeConnections(registryOf({incoming}));
  // Looked up again, since an iterator from before the removal may no longer be valid.
  entry = widget.listedConnections().find("Mine");
  ASSERT_NE(entry, widget.listedConnections().end());
  EXPECT_EQ(entry->second.connection.second.connectionState(), State::DtConnectionUndetermined);
}

// Whether a connection can be removed and whether it can be edited are separate questions.
// "Theirs" and "Far" can be removed but not edited, while being predefined or active rules out
// both.
TEST_F(ConnQueryWidgetTest, RemoveAndEditFollowTheSelectedConnection) {
  Pair predefined = lightweight("Default", "10.1.1.5", 4000);
  predefined.second.setIsPredefined(true);
  Pair active = dorazad("Running", DtGetLocalHostName().c_str(), "10.1.1.5", 4001, State::DtConnectionVerified);
  // The host is this machine, but the last argument makes the connection one created elsewhere,
  // and that alone blocks editing.
  Pair foreign =
      dorazad("Theirs", DtGetLocalHostName().c_str(), "10.1.1.5", 4003, State::DtConnectionUndetermined, "elsewhere");
  Pair mine = dorazad("Mine", DtGetLocalHostName().c_str(), "10.1.1.5", 4005);
  // Its host matches no assistant made known to the widget; this machine's is the one added below.
  Pair unknownHost = dorazad("Far", "far-away", "10.7.7.7", 4007);
  widget.addKnownAssistant(thisAssistant());
  widget.setConnections(registryOf({predefined, active, foreign, mine, unknownHost}), false);
  auto* remove = widget.findChild<QPushButton*>("removeButton");
  auto* edit = widget.findChild<QPushButton*>("editButton");
  struct Case {
    char const* name;
    bool removable;
    char const* removeTip;
    bool editable;
    char const* editTip;
  } cases[] = {
      {"Default", false, "Cannot remove predefined connections", false, "Cannot edit predefined connections"},
      {"Running", false, "Cannot remove active connections", false, "Cannot edit active connections"},
      {"Theirs", true, "Remove the selected connection", false, "Cannot edit connections created on another machine"},
      {"Mine", true, "Remove the selected connection", true, "Edit the selected connection"},
      {"Far", true, "Remove the selected connection", false, "Please select a connection to edit"},
  };
  for (Case const& c : cases) {
    QTreeWidgetItem* item = itemNamed(c.name);
    ASSERT_TRUE(item) << c.name;
    // Changing the current item updates the buttons directly through signals, so no waiting is
    // needed before reading them.
    tree()->setCurrentItem(item);
    EXPECT_EQ(remove->isEnabled(), c.removable) << c.name;
    EXPECT_EQ(remove->toolTip(), c.removeTip) << c.name;
    EXPECT_EQ(edit->isEnabled(), c.editable) << c.name;
    EXPECT_EQ(edit->toolTip(), c.editTip) << c.name;
  }
  tree()->setCurrentItem(itemNamed("Mine"));
  widget.processRemove();
  EXPECT_FALSE(itemNamed("Mine"));
  // Besides leaving the tree, a connection removed by the user is recorded, so that the owner of
  // the widget can find out about it.
  EXPECT_EQ(widget.userRemovedConnections().size(), 1);
}

TEST_F(ConnQueryWidgetTest, SettingsListOffersSetsAndRevertsFromEdit) {
  auto* box = widget.findChild<QComboBox*>("ridComboBox");
  widget.setRidConfigurations({{true, "", "Standard"}, {false, "/x/Mine.wix", "Mine"}}, false);
  QStringList texts;
  // Separators count as items with empty text, so they take up indexes: "Standard" is at 2, "Mine"
  // at 4 and the edit entry at 6.
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  EXPECT_EQ(texts,
            QStringList({"Use Existing Configuration", "", "Standard", "", "Mine", "", "Edit Configurations..."}));
  widget.setSelectedRtiSetting("Mine", false);
  EXPECT_EQ(box->currentText(), "Mine");
  // Neither an unknown name nor an empty one moves the selection away from "Mine".
  widget.setSelectedRtiSetting("Missing", false);
  widget.setSelectedRtiSetting("", true);
  EXPECT_EQ(box->currentText(), "Mine");
  QSignalSpy edit(&widget, SIGNAL(editRtiConfigurations()));
  // The last entry is a command and not a setting. Choosing it sends the signal and puts back the
  // previous choice, so it never stays as the current text.
  box->setCurrentIndex(box->count() - 1);
  EXPECT_EQ(edit.count(), 1);
  EXPECT_EQ(box->currentText(), "Mine");
  widget.setRidConfigurations({{true, "", "Standard"}, {false, "/x/Mine.wix", "Mine"}}, true);
  EXPECT_EQ(box->currentText(), "Mine") << "kept across a refill";
}

TEST_F(ConnQueryWidgetTest, ResultsCarryConnectionAndConfiguration) {
  widget.addKnownAssistant(thisAssistant());
  Pair lw = lightweight("Light", "10.1.1.5", 4000);
  Pair dz = dorazad("Served", DtGetLocalHostName().c_str(), "10.1.1.5", 4001);
  widget.setConnections(registryOf({lw, dz}), false);
  widget.setRidConfigurations({{true, "", "Standard"}}, false);
  Pair out;
  DtRtiConnectionConfigurationInfo config;
  bool always = false;
  // With no current item getResults leaves its arguments alone, and out keeps its invalid default.
  tree()->setCurrentItem(nullptr);
  widget.getResults(out, config, always);
  EXPECT_FALSE(out.first.isValid()) << "nothing selected writes nothing";
  // A lightweight connection offers neither the compliance choice nor a TCP interface, so both
  // controls are disabled and the interface list is empty.
  tree()->setCurrentItem(itemNamed("Light"));
  auto* compliance = widget.findChild<QCheckBox*>("forceFullComplianceCheckBox");
  auto* tcp = widget.findChild<QComboBox*>("tcpIntrfComboBox");
  EXPECT_FALSE(compliance->isEnabled());
  EXPECT_FALSE(compliance->isChecked());
  EXPECT_FALSE(tcp->isEnabled());
  EXPECT_EQ(tcp->count(), 0);
  widget.getResults(out, config, always);
  EXPECT_EQ(out.first, lw.first);
  EXPECT_TRUE(config.ridConfigurationName().isEmpty());
  EXPECT_TRUE(config.ridIsPreconfigured()) << "Use Existing Configuration";
  // The variable was set to false above, so the true comes from the widget, whose check box is on
  // at the start.
  EXPECT_TRUE(always);
  tree()->setCurrentItem(itemNamed("Served"));
  EXPECT_TRUE(tcp->isEnabled());
  EXPECT_EQ(tcp->count(), 2) << "this machine's IPv4 addresses";
  EXPECT_EQ(tcp->currentText(), "10.1.1.5");
  compliance->setChecked(true);
  // Index 2 and not 1: entry 0 is "Use Existing Configuration" and 1 is the separator.
  widget.findChild<QComboBox*>("ridComboBox")->setCurrentIndex(2);
  widget.findChild<QCheckBox*>("alwaysUseConnCheckBox")->setChecked(false);
  widget.getResults(out, config, always);
  // Still equal to the registry's connection, because the interface preselected in the box is the
  // one it already had.
  EXPECT_EQ(out.first, dz.first);
  EXPECT_TRUE(config.forceFullCompliance());
  EXPECT_EQ(std::string(config.ridConfigurationName().c_str()), "Standard");
  EXPECT_FALSE(always);
  // Picking another interface changes the connection handed back, so the result is not always a
  // plain copy of the listed one.
  tcp->setCurrentIndex(tcp->findText("127.0.0.1"));
  widget.getResults(out, config, always);
  EXPECT_EQ(out.first.localTcpInterfaceAddr(), addr("127.0.0.1"));
}

// The compliance box takes its value from the configuration mapped to the connection, and the
// state decides whether the user may change it. The interface boxes go by the family of the
// destination address.
TEST_F(ConnQueryWidgetTest, ComplianceAndInterfacesFollowTheSelectedConnection) {
  widget.addKnownAssistant(thisAssistant());
  Pair verified = dorazad("Verified", DtGetLocalHostName().c_str(), "10.1.1.5", 4001, State::DtConnectionVerified);
  Pair v6 = dorazad("Six", DtGetLocalHostName().c_str(), "10.1.1.5", 4003);
  // Just the destination becomes IPv6; the interface given above is an IPv4 one. The box must
  // therefore follow the destination.
  v6.first.setUdpAddress(addr("ff12::2:1"));
  DtRtiConnectionAndConfiguration registry = registryOf({verified, v6});
  DtRtiConnectionConfigurationInfo full(true);
  // The configuration is put into the registry first and mapped to the connection after that.
  registry.addConfiguration({full, DtRtiAssociatedConfigurationData()});
  registry.setConnectionConfigMapping(verified.first, full);
  widget.setConnections(registry, false);
  auto* compliance = widget.findChild<QCheckBox*>("forceFullComplianceCheckBox");
  tree()->setCurrentItem(itemNamed("Verified"));
  EXPECT_TRUE(compliance->isChecked());
  EXPECT_FALSE(compliance->isEnabled()) << "a verified connection keeps its compliance";
  tree()->setCurrentItem(itemNamed("Six"));
  EXPECT_TRUE(compliance->isEnabled());
  auto* udp = widget.findChild<QComboBox*>("udpIntrfComboBox");
  // Must hold before itemText(0) is compared: the IPv4 addresses of this machine have to be left
  // out.
  ASSERT_EQ(udp->count(), 1);
  EXPECT_EQ(udp->itemText(0), "::1") << "an IPv6 destination offers this machine's IPv6 addresses";
}

TEST_F(ConnQueryWidgetTest, ContextMenuOnlyWithAListedSelection) {
  widget.setConnections(registryOf({lightweight("Light", "10.1.1.5", 4000)}), false);
  widget.show();
  auto* menu = widget.findChild<QMenu*>();
  ASSERT_TRUE(menu);
  // A category is a valid current item but no connection, so the menu must stay closed.
  tree()->setCurrentItem(widget.lightweightCategory());
  widget.showContextMenu(QPoint(5, 5));
  EXPECT_FALSE(menu->isVisible());
  tree()->setCurrentItem(itemNamed("Light"));
  widget.showContextMenu(QPoint(5, 5));
  // The call returns while the menu is still open; a menu run modally would hold up the test here.
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

// An assistant becoming known fills in the local interfaces of connections on its host, and its
// leaving clears them again.
TEST_F(ConnQueryWidgetTest, KnownAssistantsSetAndClearLocalInterfaces) {
  Pair dz = dorazad("Beta", "beta", "10.2.2.2", 4001);
  // The any-address stands for a local interface not yet chosen, which leaves room for the widget
  // to set one.
  dz.first.setLocalTcpInterfaceAddr(anyAddr());
  dz.first.setLocalUdpInterfaceAddr(anyAddr());
  widget.setConnections(registryOf({dz}), false);
  DtAssistantInfo beta = remoteAssistant("beta", "10.2.2.2");
  widget.addKnownAssistant(beta);
  auto entry = widget.listedConnections().find("Beta");
  ASSERT_NE(entry, widget.listedConnections().end());
  EXPECT_EQ(entry->second.connection.first.localTcpInterfaceAddr(), addr("10.1.1.5"));
  EXPECT_EQ(entry->second.connection.first.localUdpInterfaceAddr(), addr("10.1.1.5"));
  ASSERT_TRUE(itemNamed("Beta"));
  EXPECT_NE(itemNamed("Beta")->foreground(0).color(), QColor(Qt::lightGray)) << "usable now";
  widget.removeKnownAssistant(beta);
  // The entry stays listed after its assistant has left; just its interface goes back to the
  // any-address.
  entry = widget.listedConnections().find("Beta");
  EXPECT_TRUE(entry->second.connection.first.localTcpInterfaceAddr().isAnyAddr());
  QStringList list;
  widget.getInterfaceList(thisAssistant(), true, list);
  EXPECT_EQ(list, QStringList({"10.1.1.5", "127.0.0.1"}));
  // True asks for IPv4 and false for IPv6. The list is replaced and not added to: it held two
  // addresses before this call and has one after it.
  widget.getInterfaceList(thisAssistant(), false, list);
  EXPECT_EQ(list, QStringList({"::1"}));
  // The addresses come from the info passed in, so this works although beta is no longer a known
  // assistant.
  widget.getInterfaceList(beta, true, list);
  EXPECT_EQ(list, QStringList({"10.2.2.2"}));
  widget.getInterfaceList(beta, false, list);
  EXPECT_TRUE(list.isEmpty());
}

}  // namespace
