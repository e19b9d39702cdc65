// The Federations View's panel widgets: the federation colour item, the preference page, the selected-node panel
// with its clipboard text, and the federate icon chooser.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "federateIconChooser.h"
#include "federationColorItem.h"
#include "federationsViewPreferencesWidget.h"
#include "modalDriver.h"
#include "rtiSelectedNodeWidget.h"
#include "tempDir.h"

namespace {

using QorTest::ModalDriver;

// Samples the centre of the 16 by 16 icon, away from any edge drawn round the swatch. An icon that
// yields a pixmap under 9 pixels wide or high has no pixel (8, 8) and gives an invalid colour.
QColor swatchColor(QPushButton* button) { return button->icon().pixmap(16, 16).toImage().pixelColor(8, 8); }

TEST(FederationColorItem, APickedColourChangesTheSwatchBeforeItIsAnnounced) {
  DtFederationColorItem item;
  item.setFederationName("Alpha");
  item.setFederationColor(Qt::blue);
  EXPECT_EQ(swatchColor(item.colorButton()), QColor(Qt::blue));
  QColor seenAtSignal;
  // Runs inside the emission, so it records what the button shows at that moment; the spy below
  // keeps just the arguments and could not tell a swatch repainted afterwards from one repainted
  // first.
  QObject::connect(&item, &DtFederationColorItem::colorHasChanged,
                   [&](QString const&, QColor) { seenAtSignal = swatchColor(item.colorButton()); });
  QSignalSpy changes(&item, &DtFederationColorItem::colorHasChanged);

  ModalDriver driver;
  // Both answers are queued ahead of the clicks, one per dialog in order: the first click's dialog
  // is accepted with a new colour, the second's is rejected.
  driver.then([](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Federation Color Selection");
    dialog->setCurrentColor(QColor(10, 200, 30));
    dialog->accept();
  });
  driver.then([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  item.colorButton()->click();
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][0].toString(), "Alpha");
  EXPECT_EQ(changes[0][1].value<QColor>(), QColor(10, 200, 30));
  EXPECT_EQ(seenAtSignal, QColor(10, 200, 30));
  item.colorButton()->click();  // cancelled
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(item.federationColor(), QColor(10, 200, 30));

  DtFederationColorItem unnamed;
  unnamed.colorButton()->click();  // no federation: no dialog, so nothing waits here
  // The two earlier dialogs used up both answers, so a dialog opened by the unnamed item would
  // have had none left.
  EXPECT_EQ(driver.pendingActions(), 0u);
}

TEST(FederationsViewPreferences, RemovalTimeRoundTripsThroughThePage) {
  // A negative time means no removal: -1 leaves the box unticked, shows 1 and comes back as -1.
  // Ticked values are held to 1 to 60000, so 0 comes back as 1 and 70000 as 60000; of the ticked
  // rows just 2 survives unchanged.
  struct {
    int stored;
    bool ticked;
    int shown;
    int returned;
  } const cases[] = {{-1, false, 1, -1}, {0, true, 1, 1}, {2, true, 2, 2}, {70000, true, 60000, 60000}};
  for (auto const& c : cases) {
    DtFederationsViewPreferencesWidget page;
    page.setDefunctFederateTimeoutMs(c.stored);
    EXPECT_EQ(page.autoRemoveBox()->isChecked(), c.ticked) << c.stored;
    EXPECT_EQ(page.timeoutBox()->isEnabled(), c.ticked) << c.stored;
    EXPECT_EQ(page.timeoutLabel()->isEnabled(), c.ticked) << c.stored;
    EXPECT_EQ(page.timeoutBox()->value(), c.shown) << c.stored;
    EXPECT_EQ(page.defunctFederateTimeoutMs(), c.returned) << c.stored;
  }
  // A fresh page, because here the tick is removed by hand after a valid 30 was stored: the box
  // decides, and the answer is -1.
  DtFederationsViewPreferencesWidget page;
  page.setDefunctFederateTimeoutMs(30);
  page.autoRemoveBox()->setChecked(false);
  EXPECT_FALSE(page.timeoutBox()->isEnabled());
  EXPECT_EQ(page.defunctFederateTimeoutMs(), -1) << "whatever the spin box shows";
  for (DtFederateIdentifierType type : {DtProcessNameId, DtFederateNameId, DtFederateTypeId}) {
    page.setFederateIdentifier(type);
    EXPECT_EQ(page.federateIdentifier(), type);
  }
  // Reads a fixed position in the list, whichever identifier the loop left selected.
  EXPECT_EQ(page.identifierBox()->itemText(2), "Process Name");
  page.setDisplayFederationColors(true);
  EXPECT_TRUE(page.displayFederationColors());
}

// Each test gets its own panel, already initialized and visible, so rows, tool bar and selection
// never carry over.
class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.initialize();
    panel.show();
    // A widget reports keyboard focus only while its window is active; without this
    // focusTree(true) could time out.
    QApplication::setActiveWindow(&panel);
  }

  void focusTree(bool focused) {
    if (focused) {
      panel.tree()->setFocus();
    } else {
      panel.tree()->clearFocus();
    }
    // Focus may change only once events are processed, hence the wait of up to 5 seconds. A failed
    // assertion here leaves this helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.tree()->hasFocus() == focused; }, 5000));
  }

  // Replaces the selection. The Rows flag widens each index to its whole row, so attribute and
  // value are both selected although callers pass column 0 alone.
  void selectRows(std::initializer_list<QModelIndex> rows) {
    panel.tree()->selectionModel()->clearSelection();
    for (QModelIndex const& row : rows) {
      panel.tree()->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  DtRtiSelectedNodeWidget panel;
};

TEST_F(PanelFixture, ClipboardTextPairsAttributesAndValuesSubRowsLast) {
  panel.addItem("A", "a", Qt::black);
  panel.addItem("B", "b", Qt::black);
  panel.addSubItem("c", Qt::darkGray);
  QStandardItemModel* model = panel.model();
  // The sub item hangs under the row added last, B at row 1, so its index needs that row as
  // parent.
  QModelIndex c = model->index(0, 0, model->index(1, 0));
  selectRows({model->index(0, 0), model->index(1, 0), c});
  focusTree(true);
  panel.copySelectionToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "A: a\nB: b\n\n   c");

  panel.tree()->selectionModel()->clearSelection();
  // Without the Rows flag just the value cell is selected; "a" then takes the attribute's place
  // and its partner is empty, giving "a: ".
  panel.tree()->selectionModel()->select(model->index(0, 1), QItemSelectionModel::Select);
  panel.copySelectionToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "a: ") << "indexes are paired, not rows";

  // A marker text, so that a copy made without focus shows up even if it would produce the same
  // "a: " again.
  QApplication::clipboard()->setText("untouched");
  focusTree(false);
  panel.copySelectionToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
}

TEST_F(PanelFixture, AColourItemCopiesAsItsFederationName) {
  auto* color = new DtFederationColorItem();
  color->setFederationName("Alpha");
  // This value is a widget rather than text, so the copied value has to come from the item's
  // federation name.
  panel.addItem("Federation Name", color);
  selectRows({panel.model()->index(0, 0)});
  focusTree(true);
  panel.copySelectionToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "Federation Name: Alpha");
}

TEST_F(PanelFixture, RowsActionsAndTheImageFollowTheCalls) {
  panel.addSubItem("ignored", Qt::black);  // nothing to put it under
  EXPECT_EQ(panel.model()->rowCount(), 0);
  panel.addItem("Host", "one", Qt::black);
  panel.addItem("Host", "two", Qt::black);
  panel.addItem("Port", "5000", Qt::red);
  EXPECT_EQ(panel.model()->item(2, 1)->foreground().color(), QColor(Qt::red));
  panel.removeItem("Nothing");
  EXPECT_EQ(panel.model()->rowCount(), 3);
  // Removal goes by attribute text and takes every match: both "Host" rows go, leaving one of
  // three.
  panel.removeItem("Host");
  ASSERT_EQ(panel.model()->rowCount(), 1);
  EXPECT_EQ(panel.model()->item(0, 0)->text(), "Port");

  QAction* first = panel.addAction("Act", QIcon());
  ASSERT_NE(panel.toolBar(), nullptr);
  EXPECT_TRUE(panel.toolBar()->actions().contains(first));
  QPixmap image(128, 128);
  image.fill(Qt::green);
  panel.setNodeNameAndIcon("dorazad", image);
  // The 128 pixel image is scaled down to a height of 64.
  EXPECT_EQ(panel.iconLabel()->pixmap(Qt::ReturnByValue).height(), 64);
  EXPECT_EQ(panel.nameLabel()->text(), "dorazad");
  panel.clearInformation();
  EXPECT_EQ(panel.toolBar(), nullptr);
  EXPECT_EQ(panel.model()->rowCount(), 0);
  EXPECT_TRUE(panel.nameLabel()->text().isEmpty());
  // Clearing must also forget the row that sub items attach to; "Port" was the last one and no
  // longer exists.
  panel.addSubItem("ignored", Qt::black);
  EXPECT_EQ(panel.model()->rowCount(), 0);
  panel.addAction("Again", QIcon());
  EXPECT_NE(panel.toolBar(), nullptr) << "a new tool bar after clearing";

  // The double click is delivered synchronously, so the count can be read at once. It still raises
  // the request after the panel was cleared.
  QSignalSpy requests(&panel, &DtRtiSelectedNodeWidget::iconChangeRequested);
  QTest::mouseDClick(panel.iconLabel(), Qt::LeftButton);
  EXPECT_EQ(requests.count(), 1);
}

TEST(FederateIconChooser, OkNeedsAnExistingFile) {
  QorTest::TempDir dir("icon-chooser");
  std::string const image = dir.file("tank.png", "not really a png");
  DtFederateIconChooserDlg chooser;
  EXPECT_EQ(chooser.windowTitle(), "Choose Federate Icon");
  ASSERT_EQ(chooser.associationBox()->count(), 3);
  // The position in the box is itself the association type, 0 to 2, so reordering the entries
  // would change what is returned.
  for (int i = 0; i < 3; ++i) {
    chooser.associationBox()->setCurrentIndex(i);
    EXPECT_EQ(chooser.federateAssocType(), i);
  }
  for (QString const& name : {QString(), QString::fromStdString(dir.file("missing.png"))}) {
    // A new driver for each name starts with no messages, which keeps the count at exactly one.
    ModalDriver driver;
    chooser.fileEdit()->setText(name);
    chooser.show();
    chooser.handleAccept();
    ASSERT_EQ(driver.messages().size(), 1u) << name.toStdString();
    EXPECT_EQ(driver.messages()[0].title, "File not found");
    EXPECT_EQ(driver.messages()[0].text, "The specified file could not be found.");
    EXPECT_TRUE(chooser.isVisible()) << "the dialog stays open";
  }
  // Any name that exists is taken; what it holds is the icon manager's to judge.
  for (std::string const& existing : {dir.path(), image}) {
    ModalDriver driver;
    // Resets the result so that Accepted can only come from this pass, not from the one before.
    chooser.setResult(QDialog::Rejected);
    chooser.show();
    chooser.fileEdit()->setText(QString::fromStdString(existing));
    chooser.handleAccept();
    EXPECT_TRUE(driver.messages().empty()) << existing;
    EXPECT_EQ(chooser.result(), QDialog::Accepted) << existing;
  }
  // Holds because the image is the last name in the list above; the folder comes first.
  EXPECT_EQ(chooser.imageFileName(), QString::fromStdString(image));
}

}  // namespace
