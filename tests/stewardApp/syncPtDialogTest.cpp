// The synchronization point dialog following its federation: points added, marked and removed, one row per
// federate even when the model lists an achieved federate as still pending.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "federateTreeFixture.h"
#include "syncPtDialog.h"

namespace {

using Sets = DtSyncPtDialog::PendingAndAchieved;

struct Shown {
  std::string label;
  // "type:handle" with a trailing "*" when marked.
  std::vector<std::string> federates;
};

std::vector<Shown> shown(DtSyncPtDialog const& dialog) {
  std::vector<Shown> all;
  QTreeWidget* tree = dialog.syncPtTree();
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = tree->topLevelItem(i);
    Shown s{row->text(0).toStdString(), {}};
    for (int k = 0; k < row->childCount(); ++k) {
      QTreeWidgetItem* child = row->child(k);
      s.federates.push_back(child->text(1).toStdString() + ":" + child->text(2).toStdString() +
                            (child->icon(1).isNull() ? "" : "*"));
    }
    all.push_back(s);
  }
  return all;
}

DtAssistantFederationInfo withPoints(char const* name, std::vector<std::pair<char const*, Sets>> const& points) {
  auto info = QorTest::federation(name, 1, {QorTest::federate(1, "Tank"), QorTest::federate(2, "Ship")});
  for (auto const& [label, sets] : points) info.updateSyncPoint(label, sets);
  return info;
}

TEST(SyncPtDialog, TitleNamesTheFederationAndAnEmptyTableGivesAnEmptyTree) {
  struct {
    char const* name;
    char const* title;
  } const cases[] = {{"Alpha", "Synchronization Points (Alpha)"}, {"", "Synchronization Points ()"}};
  for (auto const& c : cases) {
    DtSyncPtDialog dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Synchronization Points");
    dialog.update(withPoints(c.name, {}));
    EXPECT_EQ(dialog.windowTitle(), c.title);
    EXPECT_EQ(dialog.syncPtTree()->topLevelItemCount(), 0);
  }
}

TEST(SyncPtDialog, PointsFollowTheirFederationUpdateByUpdate) {
  DtSyncPtDialog dialog(nullptr, nullptr);
  dialog.update(withPoints("Alpha", {{"b", {{1, 2}, {}}}, {"a", {{1}, {}}}, {"A", {{2, 7}, {}}}}));
  auto rows = shown(dialog);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].label, "A");  // byte order: capitals first; case makes distinct points
  EXPECT_EQ(rows[1].label, "a");
  EXPECT_EQ(rows[2].label, "b");
  EXPECT_EQ(rows[0].federates, (std::vector<std::string>{"Ship:2", ":7"})) << "an unknown handle has no type";
  EXPECT_EQ(dialog.syncPtTree()->currentItem(), dialog.syncPtTree()->topLevelItem(2));
  EXPECT_TRUE(dialog.syncPtTree()->topLevelItem(2)->isExpanded());

  // Federate 1 achieves b; a new point c comes last; A and a, neighbours, go together.
  dialog.update(withPoints("Alpha", {{"b", {{1, 2}, {1}}}, {"c", {{2}, {}}}}));
  rows = shown(dialog);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "b");
  EXPECT_EQ(rows[0].federates, (std::vector<std::string>{"Tank:1*", "Ship:2"}));
  EXPECT_EQ(rows[1].label, "c");

  // An empty achieved set leaves the marks; a federate no longer achieved loses its mark.
  dialog.update(withPoints("Alpha", {{"b", {{1, 2}, {}}}, {"c", {{2}, {}}}}));
  EXPECT_EQ(shown(dialog)[0].federates, (std::vector<std::string>{"Tank:1*", "Ship:2"}));
  dialog.update(withPoints("Alpha", {{"b", {{1, 2}, {2}}}, {"c", {{2}, {}}}}));
  EXPECT_EQ(shown(dialog)[0].federates, (std::vector<std::string>{"Tank:1", "Ship:2*"}));

  dialog.removeSyncPoint("nothing");
  dialog.removeSyncPoint("c");
  EXPECT_EQ(shown(dialog).size(), 1u);
}

TEST(SyncPtDialog, AFederateAlreadyAchievedIsListedOnce) {
  DtSyncPtDialog dialog(nullptr, nullptr);
  // The model keeps achieved federates in the pending set as well.
  dialog.update(withPoints("Alpha", {{"ready", {{1, 2}, {1}}}}));
  EXPECT_EQ(shown(dialog)[0].federates, (std::vector<std::string>{"Ship:2", "Tank:1*"}));
  dialog.update(withPoints("Alpha", {{"ready", {{1, 2}, {1, 2}}}}));
  EXPECT_EQ(shown(dialog)[0].federates, (std::vector<std::string>{"Ship:2*", "Tank:1*"}));
}

// A point's update goes to the first row of its label; a later row of that label is left as it is.
TEST(SyncPtDialog, AnUpdateMarksTheFirstRowOfItsLabel) {
  DtSyncPtDialog dialog(nullptr, nullptr);
  dialog.updateSyncPoint("ready", {{1}, {}}, {});
  auto* later = new QTreeWidgetItem(QStringList{"ready"});
  new QTreeWidgetItem(later, QStringList{"", "", "1"});
  dialog.syncPtTree()->addTopLevelItem(later);
  ASSERT_EQ(dialog.syncPtTree()->topLevelItemCount(), 2);
  dialog.update(withPoints("Alpha", {{"ready", {{1}, {1}}}}));
  auto rows = shown(dialog);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].federates, (std::vector<std::string>{":1*"}));
  EXPECT_EQ(rows[1].federates, (std::vector<std::string>{":1"}));
}

TEST(SyncPtDialog, OkHidesTheDialogWithoutDestroyingIt) {
  DtSyncPtDialog dialog(nullptr, nullptr);
  dialog.show();
  ASSERT_TRUE(dialog.isVisible());
  auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(box, nullptr);
  emit box->accepted();
  EXPECT_FALSE(dialog.isVisible());
  dialog.update(withPoints("Alpha", {{"x", {{1}, {}}}}));
  EXPECT_EQ(dialog.syncPtTree()->topLevelItemCount(), 1) << "hidden, still following";
}

}  // namespace
