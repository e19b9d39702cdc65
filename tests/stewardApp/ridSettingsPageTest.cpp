// The "RTI Settings" page over a real store in a scratch configuration folder: adding, editing, renaming with the
// overwrite question, saving under refused names, importing, removing with the selection that follows, the buttons
// and menu entries that follow the current item, and what the page announces.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <QOR/rtisupport/RIDparams.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "ridConfigDialog.h"
#include "ridConfigInfoMgr.h"
#include "ridConfigViewMgr.h"
#include "ridManagementWidget.h"
#include "ridSettingsFixture.h"
#include "tempDir.h"

namespace fs = std::filesystem;
using QORRti::DtString;

namespace {

// Answers every modal window in turn, message boxes included, with the next queued action; whatever is left open
// after the time limit is rejected, so no test waits on a window for ever.
class ModalAnswers {
 public:
  using Action = std::function<void(QWidget*)>;
  ModalAnswers() {
    myClock.start();
    QObject::connect(&myTimer, &QTimer::timeout, [this] { poll(); });
    myTimer.start(5);
  }
  void then(Action a) { myActions.push_back(std::move(a)); }
  size_t pending() const { return myActions.size(); }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == myLast) return;
    if (myClock.elapsed() > 20000 || myActions.empty()) {
      if (auto* d = qobject_cast<QDialog*>(modal); d && myClock.elapsed() > 20000) d->reject();
      return;
    }
    myLast = modal;
    Action a = std::move(myActions.front());
    myActions.pop_front();
    a(modal);
    if (!modal->isVisible()) myLast = nullptr;
  }
  QTimer myTimer;
  QElapsedTimer myClock;
  QWidget* myLast = nullptr;
  std::deque<Action> myActions;
};

struct Shown {
  QString title, text;
};

// A message box: noted, then answered with the button.
ModalAnswers::Action answer(QMessageBox::StandardButton button, Shown* seen = nullptr) {
  return [button, seen](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr) << "a message box was expected, not " << w->metaObject()->className();
    if (seen) *seen = {box->windowTitle(), box->text()};
    box->button(button)->click();
  };
}

// The RID settings dialog: named, a change made, then OK (or Cancel).
ModalAnswers::Action editor(QString const& name, std::function<void(DtRidConfigDialog*)> change = nullptr,
                            bool ok = true, QString* seenName = nullptr) {
  return [=](QWidget* w) {
    auto* dialog = qobject_cast<DtRidConfigDialog*>(w);
    ASSERT_NE(dialog, nullptr) << "the settings dialog was expected, not " << w->metaObject()->className();
    if (seenName) *seenName = dialog->configurationName();
    if (!name.isNull()) dialog->setConfigurationName(name);
    if (change) change(dialog);
    dialog->findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
  };
}

// The real store, whose next file write can be made to fail as on a full disk.
class FillingStore : public DtAssistantRidConfigInfoMgr {
 public:
  using DtAssistantRidConfigInfoMgr::DtAssistantRidConfigInfoMgr;
  bool writeRid(DtString const& path, DtRIDParameters const& parameters) override {
    if (failNextWrite) {
      failNextWrite = false;
      return false;
    }
    return DtAssistantRidConfigInfoMgr::writeRid(path, parameters);
  }
  bool failNextWrite = false;
};

struct PageFixture {
  QorTest::TempDir dir{"ridpage"};
  DtAssistantSignalRouter router;
  std::string configDir = dir.path() + "/RTI";
  std::shared_ptr<FillingStore> store =
      std::make_shared<FillingStore>(nullptr, nullptr, router, QORRti::DtFilename(configDir.c_str()));
  std::unique_ptr<DtRidManagementWidget> page;
  CaptureNotify quiet{{&QORRti::DtWarn, &QORRti::DtInfo}, 0};

  explicit PageFixture(std::vector<std::pair<std::string, int>> const& userSets = {}) {
    for (auto const& [name, ttl] : userSets) {
      DtRIDParameters p;
      p.setMcastTtl(ttl);
      store->saveConfiguration(DtString(name.c_str()), p);
    }
    page = std::make_unique<DtRidManagementWidget>(store);
    page->initialize();
  }
  QTreeWidget* list() const { return page->ridFileList(); }
  QTreeWidgetItem* item(QString const& name, bool preconfigured = false) const {
    QTreeWidgetItem* root = preconfigured ? page->preconfiguredRoot() : page->userRoot();
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->text(0) == name) return root->child(i);
    return nullptr;
  }
  QStringList userNames() const {
    QStringList out;
    for (int i = 0; i < page->userRoot()->childCount(); ++i) out << page->userRoot()->child(i)->text(0);
    return out;
  }
  QString current() const { return list()->currentItem() ? list()->currentItem()->text(0) : QString(); }
  void click(char const* button) { page->findChild<QPushButton*>(button)->click(); }
  std::string file(std::string const& name) const { return configDir + "/RIDs/" + name + ".wix"; }
  int ttlOf(std::string const& name) const {
    bool ok = false;
    return store->loadRidConfiguration(DtString(name.c_str()), false, &ok).mcastTtl();
  }
};

void setSpin(DtRidConfigDialog* d, char const* rid, int value) { d->findChild<QSpinBox*>(rid)->setValue(value); }

// Every control bound to a RID parameter moved away from what it shows.
void changeEveryControl(DtRidConfigDialog* d) {
  for (QWidget* w : d->findChildren<QWidget*>()) {
    if (!w->objectName().startsWith("RTI_")) continue;
    if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(!box->isChecked());
    if (auto* list = qobject_cast<QComboBox*>(w)) list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) spin->setValue(spin->value() == spin->maximum() ? spin->value() - 1 : spin->value() + 1);
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) spin->setValue(spin->value() + 1.25);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(edit->text() + "-changed");
  }
}

}  // namespace

TEST(RidSettingsPage, ListsBothKindsSortedUnderTheirRoots) {
  PageFixture f({{"zeta", 2}, {"alpha", 2}});
  EXPECT_EQ(f.list()->headerItem()->text(0), "RTI Settings Configuration");
  EXPECT_EQ(f.page->preconfiguredRoot()->text(0), "Preconfigured Configurations");
  EXPECT_EQ(f.page->userRoot()->text(0), "User Configurations");
  EXPECT_EQ(f.page->preconfiguredRoot()->childCount(), 3);
  EXPECT_EQ(f.userNames(), (QStringList{"alpha", "zeta"}));
}

// A new set written through the dialog is read back by the restricted loader equal to what was set.
TEST(RidSettingsPage, AddWritesTheSetTheDialogMadeAndSelectsIt) {
  PageFixture f;
  QSignalSpy refreshed(f.page.get(), SIGNAL(userConfigurationRefresh()));
  ModalAnswers answers;
  QString offered;
  answers.then(editor("mine",
                      [](DtRidConfigDialog* d) {
                        setSpin(d, "RTI_tcpBufferSize", 777777);
                        d->findChild<QCheckBox*>("RTI_enableFederateHeartbeat")->setChecked(true);
                      },
                      true, &offered));
  f.click("addButton");
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(offered, "") << "a new set starts without a name";
  ASSERT_TRUE(fs::exists(f.file("mine")));
  EXPECT_EQ(f.current(), "mine");
  EXPECT_GE(refreshed.count(), 1);

  DtRIDParameters expected;
  expected.setTcpBufferSize(777777);
  expected.setEnableFederateHeartbeat(true);
  DtRIDParameters readBack;
  readBack.applySpecifiedRidParameters(DtString(QorTest::readWholeFile(f.file("mine")).c_str()));
  QorTest::expectSameRidValues(expected, readBack);
}

// What every control of the dialog holds reaches the file, read back equal by the restricted loader.
TEST(RidSettingsPage, EveryChangedControlReachesTheFileItsLoaderReadsBack) {
  PageFixture f;
  ModalAnswers answers;
  DtRIDParameters expected;
  answers.then([&](QWidget* w) {
    auto* dialog = qobject_cast<DtRidConfigDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->setConfigurationName("everything");
    changeEveryControl(dialog);
    dialog->saveSettings(expected);
    dialog->findChild<QPushButton*>("okButton")->click();
  });
  f.click("addButton");
  EXPECT_EQ(answers.pending(), 0u);
  ASSERT_TRUE(fs::exists(f.file("everything")));
  EXPECT_NE(expected.tcpBufferSize(), DtRIDParameters().tcpBufferSize());
  EXPECT_NE(expected.processingModel(), DtRIDParameters().processingModel());
  DtRIDParameters readBack;
  readBack.applySpecifiedRidParameters(DtString(QorTest::readWholeFile(f.file("everything")).c_str()));
  QorTest::expectSameRidValues(expected, readBack);
}

TEST(RidSettingsPage, RenamingOntoAnotherUserSetAsksBeforeOverwriting) {
  for (auto choice : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
    SCOPED_TRACE(choice);
    PageFixture f({{"a", 3}, {"b", 5}});
    f.list()->setCurrentItem(f.item("a"));
    ModalAnswers answers;
    Shown question;
    answers.then(editor("b"));
    answers.then(answer(choice, &question));
    if (choice == QMessageBox::No) answers.then(editor("c"));
    f.click("editButton");
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(question.title, "Configuration already exists");
    EXPECT_EQ(question.text, "A configuration with the name 'b' already exists. Overwrite?");
    if (choice == QMessageBox::Yes) {
      EXPECT_EQ(f.userNames(), QStringList{"b"});
      EXPECT_EQ(f.ttlOf("b"), 3) << "b now holds what a held";
      EXPECT_EQ(f.current(), "b");
    } else if (choice == QMessageBox::No) {
      EXPECT_EQ(f.userNames(), (QStringList{"b", "c"}));
      EXPECT_EQ(f.ttlOf("c"), 3);
      EXPECT_EQ(f.ttlOf("b"), 5);
    } else {
      EXPECT_EQ(f.userNames(), (QStringList{"a", "b"}));
      EXPECT_EQ(f.ttlOf("a"), 3);
      EXPECT_EQ(f.ttlOf("b"), 5);
      EXPECT_EQ(f.current(), "b") << "the name the user saved under is selected";
    }
  }
}

// Accepting an edit of a user set renames its file to the dialog's name every time, even to the same name; after a
// failed save the retry renames from the file's new name.
TEST(RidSettingsPage, AnEditRenamesItsFileFromWhereTheFileIs) {
  struct Case {
    char const* what;
    bool vanishes, failFirstSave;
    char const* retryName;
    QStringList names;
    bool renameFails;
  };
  std::vector<Case> const cases = {
      {"the same name: renamed onto itself, nothing to report", false, false, nullptr, {"a"}, false},
      {"the same name, its file gone meanwhile: the rename fails and is reported", true, false, nullptr, {"a"}, true},
      {"renamed, the save failed: the retry renames from the new name", false, true, "c", {"c"}, false},
      {"renamed, the save failed: a retry under that name renames nothing away", false, true, "b", {"b"}, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    PageFixture f({{"a", 3}});
    f.list()->setCurrentItem(f.item("a"));
    ModalAnswers answers;
    Shown saveFailure, renameFailure;
    char const* first = c.failFirstSave ? "b" : "a";
    answers.then(editor(first, [&](DtRidConfigDialog*) {
      if (c.vanishes) fs::remove(f.file("a"));
      f.store->failNextWrite = c.failFirstSave;
    }));
    if (c.failFirstSave) {
      answers.then(answer(QMessageBox::Ok, &saveFailure));
      answers.then(editor(c.retryName));
    }
    if (c.renameFails) answers.then(answer(QMessageBox::Ok, &renameFailure));
    f.click("editButton");
    EXPECT_EQ(answers.pending(), 0u);
    if (c.failFirstSave) EXPECT_EQ(saveFailure.title, "Error saving configuration!");
    if (c.renameFails) {
      EXPECT_EQ(renameFailure.title, "Unable to rename file");
      EXPECT_EQ(renameFailure.text,
                "The existing RTI settings configuration could not be renamed.\nThe edited configuration was saved as "
                "a copy.");
    }
    EXPECT_EQ(f.userNames(), c.names);
    EXPECT_EQ(f.ttlOf(c.names.front().toStdString()), 3);
    EXPECT_EQ(f.current(), c.names.front());
  }
}

TEST(RidSettingsPage, PreconfiguredSetsAreCopiedIntoUserSetsWithoutAQuestion) {
  PageFixture f;
  f.list()->setCurrentItem(f.item("Standard", true));
  ModalAnswers answers;
  QString offered;
  answers.then(editor(QString(), nullptr, true, &offered));
  f.click("editButton");
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(offered, "Standard");
  EXPECT_TRUE(fs::exists(f.file("Standard")));
  EXPECT_NE(f.item("Standard", true), nullptr) << "the built-in set stays listed";
  EXPECT_EQ(f.current(), "Standard");
  EXPECT_EQ(f.list()->currentItem()->parent(), f.page->userRoot());

  // Add with a set current starts from its values, without a name.
  f.list()->setCurrentItem(f.item("High Entity Count", true));
  answers.then(editor("many", nullptr, true, &offered));
  f.click("addButton");
  EXPECT_EQ(offered, "");
  bool ok = false;
  EXPECT_EQ(f.store->loadRidConfiguration("many", false, &ok).maxObjectsPerFederate(),
            DtRIDParameters::preconfiguredRid("High Entity Count")->maxObjectsPerFederate());
}

// A name the store refuses fails the save, which the page reports; the store writes no line of its own, and the
// dialog opens again with the entries kept.
TEST(RidSettingsPage, NamesThatCannotBeSavedReopenTheDialogWithTheReason) {
  struct Case {
    char const* name;
    char const* reason;
  };
  for (Case const& c : std::vector<Case>{{"", "needs a name"}, {"sub/inner", "\"/\""}}) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    ModalAnswers answers;
    Shown failure;
    int kept = 0;
    CaptureNotify warnings(QORRti::DtWarn, 1);
    answers.then(editor(c.name, [](DtRidConfigDialog* d) { setSpin(d, "RTI_mcastTtl", 42); }));
    answers.then(answer(QMessageBox::Ok, &failure));
    answers.then(editor(QString(), [&](DtRidConfigDialog* d) { kept = d->findChild<QSpinBox*>("RTI_mcastTtl")->value(); },
                        false));
    f.click("addButton");
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(failure.title, "Error saving configuration!");
    EXPECT_EQ(failure.text, "An error occurred while saving the configuration.");
    EXPECT_EQ(warnings.all().find(c.reason), std::string::npos)
        << "the store's reason is on the warning stream: " << warnings.all();
    EXPECT_EQ(kept, 42);
    EXPECT_FALSE(fs::exists(f.configDir + "/RIDs") && !fs::is_empty(f.configDir + "/RIDs"));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 0);
  }
}

TEST(RidSettingsPage, RemovingSelectsTheNeighbourThatFollows) {
  PageFixture f({{"a", 2}, {"b", 2}, {"c", 2}});
  f.list()->setCurrentItem(f.item("b"));
  f.click("removeButton");
  EXPECT_EQ(f.userNames(), (QStringList{"a", "c"}));
  EXPECT_EQ(f.current(), "c");
  f.click("removeButton");
  EXPECT_EQ(f.current(), "a") << "the last one gives way to the one before it";
  f.click("removeButton");
  EXPECT_TRUE(f.userNames().isEmpty());
  EXPECT_EQ(f.list()->currentItem(), nullptr);
  EXPECT_FALSE(fs::exists(f.file("a")));
  // Built-in sets are never removed.
  f.list()->setCurrentItem(f.item("Standard", true));
  f.click("removeButton");
  EXPECT_EQ(f.page->preconfiguredRoot()->childCount(), 3);
}

TEST(RidSettingsPage, ButtonsAndMenuEntriesFollowTheCurrentItem) {
  PageFixture f({{"mine", 2}});
  auto* edit = f.page->findChild<QPushButton*>("editButton");
  auto* remove = f.page->findChild<QPushButton*>("removeButton");
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  struct Case {
    QTreeWidgetItem* item;
    bool edit, remove;
  };
  for (Case const& c : std::vector<Case>{{f.page->preconfiguredRoot(), false, false},
                                         {f.item("Standard", true), true, false},
                                         {f.item("mine"), true, true},
                                         {f.page->userRoot(), false, false}}) {
    SCOPED_TRACE(c.item->text(0).toStdString());
    f.list()->setCurrentItem(c.item);
    EXPECT_EQ(edit->isEnabled(), c.edit);
    EXPECT_EQ(remove->isEnabled(), c.remove);
    f.page->showContextMenu(QPoint(0, 0));
    QMenu* menu = f.page->contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Edit", "New Configuration", "Delete", "Refresh Configuration List",
                                  "Browse Configuration Directory"}));
    EXPECT_EQ(menu->actions()[0]->isEnabled(), c.edit);
    EXPECT_EQ(menu->actions()[2]->isEnabled(), c.remove);
    menu->hide();
  }
}

TEST(RidSettingsPage, ADoubleClickEditsAndARightClickKeepsTheCurrentItem) {
  PageFixture f({{"mine", 2}, {"other", 2}});
  f.page->resize(400, 300);
  f.page->show();
  f.list()->setCurrentItem(f.item("mine"));
  QRect otherRect = f.list()->visualItemRect(f.item("other"));
  QTest::mouseClick(f.list()->viewport(), Qt::RightButton, Qt::NoModifier, otherRect.center());
  EXPECT_EQ(f.current(), "mine");
  if (f.page->contextMenu()) f.page->contextMenu()->hide();

  ModalAnswers answers;
  QString offered;
  answers.then(editor(QString(), nullptr, false, &offered));
  QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, Qt::NoModifier, otherRect.center());
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(offered.toStdString(), "other");
}

TEST(RidSettingsPage, ImportStartsFromTheFileOrSaysItCannotReadIt) {
  PageFixture f;
  std::string const good = f.dir.file("good.rid", "(setqb RTI_tcpBufferSize 424242)\n");
  std::string const bad = f.dir.file("bad.rid", "(setqb RTI_tcpBufferSize\n");
  auto choose = [](std::string const& path) {
    return [path](QWidget* w) {
      auto* chooser = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(chooser, nullptr);
      chooser->selectFile(QString::fromStdString(path));
      QMetaObject::invokeMethod(chooser, "accept");
    };
  };
  ModalAnswers answers;
  int shownBuffer = 0;
  answers.then(choose(good));
  answers.then(editor("imported", [&](DtRidConfigDialog* d) {
    shownBuffer = d->findChild<QSpinBox*>("RTI_tcpBufferSize")->value();
  }));
  f.click("importButton");
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(shownBuffer, 424242);
  bool ok = false;
  EXPECT_EQ(f.store->loadRidConfiguration("imported", false, &ok).tcpBufferSize(), 424242);

  Shown failure;
  answers.then(choose(bad));
  answers.then(answer(QMessageBox::Ok, &failure));
  f.click("importButton");
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(failure.title, "Error loading configuration.");
  EXPECT_EQ(failure.text.toStdString(), "Error loading configuration from: '" + bad + "'");
}

TEST(RidSettingsPage, AcceptingThePreferencesAnnouncesTheCurrentSet) {
  PageFixture f({{"mine", 2}});
  std::vector<std::pair<std::string, bool>> chosen;
  QObject::connect(f.page.get(), &DtRidManagementWidget::ridNameSelected,
                   [&](QORRti::DtString const& name, bool preconfigured) { chosen.emplace_back(name.c_str(), preconfigured); });
  struct Case {
    QTreeWidgetItem* item;
    char const* name;
    bool preconfigured;
  };
  for (Case const& c : std::vector<Case>{{f.item("Standard", true), "Standard", true},
                                         {f.item("mine"), "mine", false},
                                         {f.page->userRoot(), "", false},
                                         {nullptr, "", false}}) {
    f.list()->setCurrentItem(c.item);
    f.page->processConfigWidgetAccept();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back().first, c.name);
    EXPECT_EQ(chosen.back().second, c.preconfigured);
  }
}

TEST(RidSettingsPage, TheManagerHandsOutThePageAsRtiSettings) {
  DtAssistantSignalRouter router;
  QorTest::TempDir dir("ridmgr");
  auto store = std::make_shared<DtAssistantRidConfigInfoMgr>(nullptr, nullptr, router, QORRti::DtFilename(dir.path().c_str()));
  DtRidConfigViewMgr manager(nullptr, nullptr, router, store);
  manager.initialize();
  DtAssistantConfigWidget* widget = nullptr;
  QIcon icon;
  QString name;
  DtPreferencesPage page = DtNoPreferencesPage;
  manager.configWidget(&widget, icon, name, page);
  EXPECT_EQ(widget, manager.page());
  EXPECT_EQ(name, "RTI Settings");
  EXPECT_EQ(page, DtRtiSettingsPage);
  EXPECT_EQ(manager.page()->preconfiguredRoot()->childCount(), 3);
}
