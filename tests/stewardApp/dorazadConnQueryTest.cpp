// The query of a starting dorazad or forwarder: dorazad connections only, ranked for the starting component, the
// accept rules of each, the texts by component type, the preselection, adding through the dorazad dialog; and the
// Configure RTI Connections page with its status column and radio buttons.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include "connConfigWidget.h"
#include "connectionFixture.h"
#include "dorazadConnQueryWidget.h"
#include "modalDriver.h"
#include "screenshot.h"

using namespace QorTest;

namespace {

QTreeWidgetItem* itemIn(QTreeWidget* tree, QString const& name) {
  auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
  return found.isEmpty() ? nullptr : found.first();
}

class DorazadConnQueryTest : public FixedHost {
 protected:
  void SetUp() override {
    FixedHost::SetUp();
    dialog = std::make_unique<DtAssistantDorazadConnQueryDialog>();
    widget = dialog->widget();
    tree = widget->findChild<QTreeWidget*>("connectionTree");
    widget->addKnownAssistant(thisAssistant());
    widget->addKnownAssistant(remoteAssistant("beta", "10.2.2.2"));
    local = DtGetLocalHostName().c_str();
    registry =
        registryOf({dorazad("Half", local.c_str(), "127.0.0.1", 4001, State::DtConnectionActive),
                    dorazad("Here", local.c_str(), "127.0.0.1", 4003), dorazad("There", "beta", "10.2.2.2", 4005),
                    dorazad("Running", local.c_str(), "127.0.0.1", 4007, State::DtConnectionVerified),
                    lightweight("Light", "10.1.1.5", 4000)});
  }
  QPushButton* okButton() { return dialog->buttonBox()->button(QDialogButtonBox::Ok); }
  QStringList order() {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      out << tree->topLevelItem(i)->text(0) + ":" + tree->topLevelItem(i)->text(2);
    return out;
  }

  std::unique_ptr<DtAssistantDorazadConnQueryDialog> dialog;
  DtAssistantDorazadConnQueryWidget* widget = nullptr;
  QTreeWidget* tree = nullptr;
  std::string local;
  DtRtiConnectionAndConfiguration registry;
};

TEST_F(DorazadConnQueryTest, StartingDorazadSeesRunningForwarderFirst) {
  widget->setComponentType(AssistantDorazadComponent, false);
  widget->setConnections(registry, false);
  dialog->show();
  EXPECT_EQ(order(), QStringList({"Half:1", "Here:2", "Running:3", "There:4"})) << "no lightweight connection listed";
  struct Case {
    char const* name;
    bool accept;
    char const* reason;
  } cases[] = {{"Half", true, ""},
               {"Here", true, ""},
               {"There", true, ""},
               {"Running", false, "There is already an dorazad on the selected connection"}};
  for (Case const& c : cases) {
    tree->setCurrentItem(itemIn(tree, c.name));
    EXPECT_EQ(okButton()->isEnabled(), c.accept) << c.name;
    if (!c.accept) {
      EXPECT_EQ(widget->reasonForDisabledAccept(), c.reason) << c.name;
    }
  }
  EXPECT_EQ(widget->findChild<QLabel*>("infoLabel")->text(),
            "Please choose the saved dorazad connection configuration you would like to use.");
  EXPECT_FALSE(widget->findChild<QCheckBox*>("forceFullComplianceCheckBox")->isHidden());
  EXPECT_TRUE(
      itemIn(tree, "Running")->toolTip(0).contains("There is already an dorazad and Hubrelay using this connection"));
}

TEST_F(DorazadConnQueryTest, StartingForwarderTakesOnlyAnUnknownLocalConnection) {
  widget->setComponentType(AssistantForwarderComponent, false);
  widget->setConnections(registry, false);
  dialog->show();
  EXPECT_EQ(order().first(), "Here:1");
  struct Case {
    char const* name;
    bool accept;
    char const* reason;
  } cases[] = {{"Here", true, ""},
               {"There", false, "Connection is not for local host"},
               {"Half", false, "There is already an Hubrelay on the selected connection"}};
  for (Case const& c : cases) {
    tree->setCurrentItem(itemIn(tree, c.name));
    EXPECT_EQ(okButton()->isEnabled(), c.accept) << c.name;
    if (!c.accept) {
      EXPECT_EQ(widget->reasonForDisabledAccept(), c.reason) << c.name;
    }
  }
  EXPECT_TRUE(itemIn(tree, "There")->toolTip(0).contains("Connection is not for local host"));
  EXPECT_EQ(widget->findChild<QLabel*>("infoLabel")->text(),
            "Please choose the saved hubrelay connection configuration you would like to use.");
  EXPECT_TRUE(widget->findChild<QCheckBox*>("forceFullComplianceCheckBox")->isHidden());
  // The assistant's own start of a forwarder may take the remote one.
  dialog->hide();
  widget->setComponentType(AssistantForwarderComponent, true);
  dialog->show();
  tree->setCurrentItem(itemIn(tree, "There"));
  EXPECT_TRUE(okButton()->isEnabled());
}

TEST_F(DorazadConnQueryTest, PreselectsChosenThenPredefinedElseNothing) {
  Pair predefined = dorazad("Default", local.c_str(), "127.0.0.1", 4001);
  predefined.second.setIsPredefined(true);
  Pair chosen = dorazad("Chosen", local.c_str(), "127.0.0.1", 4003);
  chosen.second.setIsChosen(true);
  widget->setConnections(registryOf({predefined, chosen}), false);
  dialog->show();
  EXPECT_EQ(tree->currentItem()->text(0), "Chosen");
  EXPECT_TRUE(widget->findChild<QRadioButton*>("selectConnRadioButton")->isChecked());
  dialog->hide();
  widget->removeConnections(registryOf({chosen}));
  tree->setCurrentItem(nullptr);
  dialog->show();
  EXPECT_EQ(tree->currentItem()->text(0), "Default");
  dialog->hide();
  widget->setConnections(registryOf({dorazad("Plain", local.c_str(), "127.0.0.1", 4005)}), false);
  tree->setCurrentItem(nullptr);
  dialog->show();
  EXPECT_FALSE(tree->currentItem());
}

TEST_F(DorazadConnQueryTest, AddingThroughTheDorazadDialog) {
  widget->setConnections(registry, false);
  dialog->show();
  ModalDriver driver;
  QString title;
  driver.then([&](QWidget* add) {
    title = add->windowTitle();
    add->findChild<QLineEdit*>("tcpPortLineEdit")->setText("4100");
    add->findChild<QLineEdit*>("udpPortLineEdit")->setText("4100");
    add->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  QSignalSpy added(widget, SIGNAL(connectionAdded(DtRtiConnectionInfoDataPair, DtAssistantConnQueryWidget*)));
  widget->processAdd();
  EXPECT_EQ(title, "Add New RTI Connection");
  ASSERT_EQ(added.count(), 1);
  Pair result = added[0][0].value<Pair>();
  EXPECT_TRUE(result.first.useDorazad());
  EXPECT_EQ(result.first.tcpPort(), 4100);
  EXPECT_EQ(result.first.forwarderPort(), 5000);
  EXPECT_TRUE(result.second.isSaved());
  EXPECT_FALSE(result.second.name(false).isEmpty()) << "the proposed host-based name";
}

TEST_F(DorazadConnQueryTest, Picture) {
  widget->setComponentType(AssistantDorazadComponent, false);
  widget->setConnections(registry, false);
  widget->setRidConfigurations({{true, "", "Standard"}}, false);
  dialog->resize(520, 440);
  dialog->show();
  tree->setCurrentItem(itemIn(tree, "Half"));
  ScreenshotResult shot = compareWithReference(*dialog, "dorazadConnQueryDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

class ConnConfigPageTest : public FixedHost {
 protected:
  void SetUp() override {
    FixedHost::SetUp();
    page.addKnownAssistant(thisAssistant());
    tree = page.findChild<QTreeWidget*>("connectionTree");
  }
  DtAssistantConnConfigWidget page;
  QTreeWidget* tree = nullptr;
};

TEST_F(ConnConfigPageTest, AlwaysPromptKeepsThePageAcceptable) {
  std::string local = DtGetLocalHostName().c_str();
  Pair conflicting = dorazad("Conflict", local.c_str(), "127.0.0.1", 4001, State::DtConnectionConflicting);
  conflicting.second.setConflictReason("Conflicts with another");
  page.setConnections(registryOf({conflicting, lightweight("Light", "10.1.1.5", 4000)}), false);
  page.show();
  QSignalSpy disabled(&page, SIGNAL(disablePrefAccept()));
  QSignalSpy enabled(&page, SIGNAL(enablePrefAccept()));
  auto* prompt = page.findChild<QRadioButton*>("alwaysPromptRadioButton");
  auto* select = page.findChild<QRadioButton*>("selectConnRadioButton");
  EXPECT_TRUE(prompt->isVisible());
  EXPECT_FALSE(page.findChild<QCheckBox*>("alwaysUseConnCheckBox")->isVisible());
  EXPECT_FALSE(page.findChild<QPushButton*>("startDorazadButton")->isVisible());
  prompt->setChecked(true);
  tree->setCurrentItem(itemIn(tree, "Conflict"));
  EXPECT_EQ(disabled.count(), 0) << "always prompting stays acceptable";
  select->setChecked(true);
  ASSERT_GE(disabled.count(), 1);
  EXPECT_EQ(page.reasonForDisabledAccept(), "The selected connection conflicts with an active connection");
  page.setAcceptEnabled(false, "another reason");
  EXPECT_EQ(page.reasonForDisabledAccept(), "The selected connection conflicts with an active connection")
      << "the first reason stays";
  QTreeWidgetItem* item = itemIn(tree, "Conflict");
  EXPECT_EQ(item->text(2), "4");
  EXPECT_EQ(item->toolTip(1),
            "This connection cannot be active because a conflicting connection is active.\nConflicts with another");
  tree->setCurrentItem(itemIn(tree, "Light"));
  EXPECT_GE(enabled.count(), 1);
}

TEST_F(ConnConfigPageTest, SettingsListEndsWithTheLastSet) {
  page.setRidConfigurations({{true, "", "Standard"}, {false, "/x/Mine.wix", "Mine"}}, false);
  auto* box = page.findChild<QComboBox*>("ridComboBox");
  EXPECT_EQ(box->itemText(box->count() - 1), "Mine");
  QSignalSpy edit(&page, SIGNAL(editRtiConfigurations()));
  box->setCurrentIndex(box->count() - 1);
  EXPECT_EQ(edit.count(), 0);
  EXPECT_EQ(box->currentText(), "Mine");
}

TEST_F(ConnConfigPageTest, SecondShowKeepsTheUsersSelection) {
  std::string local = DtGetLocalHostName().c_str();
  Pair predefined = lightweight("Default", "10.1.1.5", 4000);
  predefined.second.setIsPredefined(true);
  page.setConnections(registryOf({predefined, dorazad("Other", local.c_str(), "127.0.0.1", 4001)}), false);
  page.show();
  EXPECT_EQ(tree->currentItem()->text(0), "Default");
  tree->setCurrentItem(itemIn(tree, "Other"));
  page.hide();
  page.show();
  EXPECT_EQ(tree->currentItem()->text(0), "Other");
}

TEST_F(ConnConfigPageTest, NarrowPageKeepsTheStatusColumnVisible) {
  std::string local = DtGetLocalHostName().c_str();
  page.setConnections(registryOf({dorazad("A very long connection name that does not fit into a narrow page at all",
                                          local.c_str(), "127.0.0.1", 4001)}),
                      false);
  page.resize(260, 400);
  page.show();
  EXPECT_LE(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
}

TEST_F(ConnConfigPageTest, Picture) {
  std::string local = DtGetLocalHostName().c_str();
  page.setConnections(registryOf({lightweight("Light", "10.1.1.5", 4000),
                                  dorazad("Served", local.c_str(), "127.0.0.1", 4001, State::DtConnectionVerified),
                                  dorazad("Spare", local.c_str(), "127.0.0.1", 4003, State::DtConnectionActive)}),
                      false);
  page.setRidConfigurations({{true, "", "Standard"}}, false);
  page.resize(520, 460);
  page.show();
  ScreenshotResult shot = compareWithReference(page, "connConfigPage");
  EXPECT_TRUE(shot.same) << shot.why;
}

}  // namespace
