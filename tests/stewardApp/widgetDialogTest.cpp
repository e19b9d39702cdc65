// The widget dialog and pager: sizing and titles from the content, buttons by role, pages by index and the list
// following the longest name; the about box's texts, its OK button, and its looks.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include <utility>
#include <vector>

#include "aboutBox.h"
#include "screenshot.h"
#include "widgetDialog.h"

namespace {

// Builds the dialog, the pager and the about box as real widgets and reads back their sizes, texts
// and button states. The dialog and pager are never shown, since their geometry and state can be
// queried without that. The about box is also shown, compared with a reference picture, and closed
// by a simulated click. Expected sizes are exact pixel values, so a change to margins or layout
// shows up here.
TEST(WidgetDialog, SizedAndTitledAfterItsFirstWidgetOnly) {
  DtWidgetDialog dialog(QDialogButtonBox::NoButton);
  auto* content = new QLabel("content");
  content->resize(300, 200);
  content->setWindowTitle("Connection");
  dialog.setWidget(content);
  // The dialog is 4 pixels larger than its content in each direction: 300 + 4 by 200 + 4.
  EXPECT_EQ(dialog.size(), QSize(304, 204)) << "an empty box adds no height";
  EXPECT_EQ(dialog.windowTitle(), "Connection");
  auto* other = new QLabel("other");
  other->resize(50, 50);
  other->setWindowTitle("Other");
  // A second setWidget() is ignored: size, title and widget() all stay with the first label, and
  // the refused one is left for the test to delete.
  dialog.setWidget(other);
  EXPECT_EQ(dialog.size(), QSize(304, 204));
  EXPECT_EQ(dialog.windowTitle(), "Connection");
  EXPECT_EQ(dialog.widget(), content);
  delete other;
}

TEST(WidgetDialog, ButtonsByRole) {
  DtWidgetDialog dialog(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // The added button shares the accept role with OK, and enableAccept() works by role, so it
  // switches this button too.
  QPushButton* extra = dialog.addButton("Connect", QDialogButtonBox::AcceptRole);
  EXPECT_TRUE(dialog.isAcceptEnabled());
  dialog.enableAccept(false);
  EXPECT_FALSE(extra->isEnabled());
  EXPECT_FALSE(dialog.isAcceptEnabled());
  dialog.enableAccept(true);
  // Three buttons at this point: OK, Cancel and Connect. Removing Apply leaves three, removing
  // Cancel leaves two.
  auto before = dialog.buttonBox()->buttons().size();
  dialog.removeButton(QDialogButtonBox::Apply);  // not shown: nothing changes
  EXPECT_EQ(dialog.buttonBox()->buttons().size(), before);
  dialog.removeButton(QDialogButtonBox::Cancel);
  EXPECT_EQ(dialog.buttonBox()->buttons().size(), before - 1);
}

TEST(WidgetPager, PagesByIndexAndItemsFollowTheLongestName) {
  DtWidgetPager* pager = DtWidgetPager::create(nullptr);
  // Created without a parent, the pager has no Qt owner to delete it, so the unique_ptr does.
  std::unique_ptr<DtWidgetPager> owner(pager);
  pager->addWidget("Tcp", new QLabel("one"));
  QSize narrow = pager->itemSize();
  pager->addWidget("Multicast groups", new QLabel("two"));
  QSize wide = pager->itemSize();
  EXPECT_GT(wide.width(), narrow.width()) << "a longer name widens every item";
  // Item 0 was added while the narrow size applied, so its hint must have been rewritten when the
  // longer name arrived.
  EXPECT_EQ(pager->contentsWidget()->item(0)->sizeHint(), wide);
  EXPECT_EQ(pager->contentsWidget()->gridSize(), wide);
  pager->addWidget("Io", new QLabel("three"));
  EXPECT_EQ(pager->itemSize(), wide) << "a shorter name changes nothing";
  EXPECT_EQ(pager->contentsWidget()->viewMode(), QListView::ListMode) << "no icons: list mode";
  EXPECT_EQ(pager->contentsWidget()->currentRow(), -1);
  // With three pages the valid indexes are 0 to 2; 3 is one past the end, and an index out of
  // range leaves the selection as it was.
  pager->setCurrentPage(3);
  pager->setCurrentPage(-1);
  EXPECT_EQ(pager->contentsWidget()->currentRow(), -1);
  pager->setCurrentPage(1);
  // A stacked widget shows page 0 once it has pages, so index 1 proves that the page changed along
  // with the list.
  EXPECT_EQ(pager->pagesWidget()->currentIndex(), 1);
}

TEST(AboutBox, TextsOkButtonAndLooks) {
  DtAboutBox box(DtAboutBox::defaultBackgroundImage());
  EXPECT_EQ(box.size(), QSize(500, 665));
  EXPECT_EQ(box.windowTitle(), "About QOR RTI");
  // The version, and on a second line the source revision of the build.
  QString const version = box.versionLabel()->text();
  // The revision may be any run of digits because it differs between builds; the space before the
  // line break is part of the text.
  EXPECT_TRUE(QRegularExpression("^Version 4\\.6\\.1 \nSVN rev: [0-9]+$").match(version).hasMatch())
      << version.toStdString();
  // The form's captions, by their names in it.
  std::vector<std::pair<char const*, char const*>> const captions = {
      {"textLabel3", "Platform:"}, {"textLabel4", "Compiler:"}, {"textLabel5", "Built With:"}, {"textLabel6", "Built On:"}};
  for (auto const& [name, caption] : captions) {
    QLabel const* label = box.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), caption) << name;
  }
  // QT_VERSION_STR is the version of the Qt headers compiled against, not of the library loaded at
  // run time.
  EXPECT_EQ(box.buildInfoLabel()->text(), QString("Qt ") + QT_VERSION_STR);
  EXPECT_TRUE(box.buildInfoLabel()->text().startsWith("Qt 5.15."));
  // The box is not shown yet, so isVisible() would be false for every child; isHidden() tells
  // whether the label itself was hidden.
  EXPECT_TRUE(box.editionLabel()->isHidden());
  box.setAppEdition("Evaluation");
  EXPECT_FALSE(box.editionLabel()->isHidden());
  // The edition is cleared again so that it does not appear in the picture compared below.
  box.setAppEdition("");
  box.show();
  // Runs the event loop briefly so that showing and layout are processed; the same is done after
  // the texts change, before the picture is taken.
  QTest::qWait(20);
  // The texts that change from build to build are fixed for the picture.
  box.setVersion("4.6.1 \nSVN rev: 1");
  box.setBuildDate("May 11 2023 at 10:00:00");
  box.setCompilerOS("GCC 12");
  QTest::qWait(20);
  auto result = QorTest::compareWithReference(box, "aboutBox");
  EXPECT_TRUE(result.same) << result.why;
  EXPECT_EQ(box.closeButton()->shortcut(), QKeySequence("Alt+O"));
  // The box lives on the stack, so closing must only hide it; deleting itself on close would be an
  // invalid delete.
  QTest::mouseClick(box.closeButton(), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible()) << "OK closes (hides) the box";
  box.show();
  EXPECT_TRUE(box.isVisible()) << "and it can be shown again";
}

// The constructors' pictures: the one named, by default the one relative to the working directory; create()
// fills the box in as the constructor does.
TEST(AboutBox, BackgroundPictureOfEachConstructor) {
  // The path goes into the style sheet exactly as given, so the picture need not exist for this
  // check.
  DtAboutBox named("/some/where/picture.png");
  EXPECT_EQ(named.styleSheet(), "QDialog { background-image: url(/some/where/picture.png) }");
  DtAboutBox plain;
  EXPECT_EQ(plain.styleSheet(), "QDialog { background-image: url(../data/images/aboutBoxBackground.png) }");
  std::unique_ptr<DtAboutBox> created(DtAboutBox::create(nullptr));
  EXPECT_EQ(created->styleSheet(), plain.styleSheet());
  EXPECT_EQ(created->versionLabel()->text(), plain.versionLabel()->text());
  EXPECT_TRUE(created->editionLabel()->isHidden());
}

TEST(AboutBox, MissingBackgroundStillShowsTheTexts) {
  // A background that cannot be loaded affects only the style sheet's image; the labels are filled
  // in regardless.
  DtAboutBox box("/no/such/background.png");
  EXPECT_EQ(box.appNameLabel()->text(), "QOR RTI");
  EXPECT_FALSE(box.platformLabel()->text().isEmpty());
}

}  // namespace
