// The property sheets edited in place: the editor placed over the selected row, commits while editing, undo,
// read-only rows and views, rows released by collapsing, and the configurable view's columns and icons.

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <memory>

#include "property.h"
#include "propertyEditView.h"

namespace {

std::unique_ptr<DtPropertyTypeFactory> factory() { return std::unique_ptr<DtPropertyTypeFactory>(DtPropertyTypeFactory::create()); }

struct Sheet {
  DtPropertyEditView view;
  int edits = 0;
  Sheet() {
    view.resize(400, 300);
    QObject::connect(&view, &DtPropertyEditView::edited, [this](QTreeWidgetItem*) { ++edits; });
    auto f = factory();
    view.addProperty(DtProperty("count", f->intType(), 5), nullptr);
    DtProperty g("group", f->groupType(), QVariant());
    g.appendChild(DtProperty("inner", f->intType(), 1));
    view.addProperty(g, nullptr);
    DtProperty locked("locked", f->groupType(), QVariant());
    locked.setReadOnly(true);
    locked.appendChild(DtProperty("child", f->intType(), 2));
    view.addProperty(locked, nullptr);
    view.addProperty(DtProperty("choice", f->stringListType({}, false), QStringList{"a", "b", "c"}), nullptr);
    view.expandAll();
  }
  QTreeWidgetItem* row(QString const& name) {
    QList<QTreeWidgetItem*> rows = view.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
  }
  void select(QString const& name) {
    view.clearSelection();
    view.setCurrentItem(row(name));
  }
  bool editing() { return view.openEditor() != nullptr && view.editorBox()->isVisibleTo(view.viewport()); }
};

}  // namespace

TEST(PropertyEditView, EditsCommitWhileTypingAndUndoReturnsTheSelectedValue) {
  Sheet s;
  s.select("count");
  ASSERT_TRUE(s.editing());
  auto* spin = qobject_cast<QSpinBox*>(s.view.openEditor()->editor());
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->value(), 5);
  spin->setValue(7);
  EXPECT_EQ(s.row("count")->text(1), "7");
  EXPECT_EQ(s.view.property("count")->value().toInt(), 7);
  EXPECT_EQ(s.edits, 1);
  s.view.slotUndoEdit();
  EXPECT_EQ(s.row("count")->text(1), "5");
  EXPECT_EQ(s.view.property("count")->value().toInt(), 5);
  int const before = s.edits;
  s.view.slotItemEdited();  // the editor holds the stored value: nothing is reported
  EXPECT_EQ(s.edits, before);
}

TEST(PropertyEditView, GroupsReadOnlyRowsAndReadOnlyViewsOpenNoEditor) {
  Sheet s;
  struct Case {
    char const* row;
    bool editor;
  };
  for (Case c : {Case{"group", false}, Case{"locked", false}, Case{"child", false}, Case{"inner", true}}) {
    s.select(c.row);
    EXPECT_EQ(s.editing(), c.editor) << c.row;
  }
  s.view.clearSelection();
  s.view.setEditable(false);
  s.view.setEditable(false);
  s.view.setCurrentItem(s.row("count"));
  EXPECT_FALSE(s.editing());
  EXPECT_NE(s.view.currentRow(), s.row("count"));
  s.view.setEditable(true);
  s.view.setEditable(true);
  s.select("count");
  EXPECT_TRUE(s.editing());
  qobject_cast<QSpinBox*>(s.view.openEditor()->editor())->setValue(9);
  EXPECT_EQ(s.edits, 1) << "connected once";
}

TEST(PropertyEditView, AStringListRowOffersItsListAndShowsItsText) {
  Sheet s;
  s.row("choice")->setText(1, "b");
  s.select("choice");
  ASSERT_TRUE(s.editing());
  auto* box = qobject_cast<QComboBox*>(s.view.openEditor()->editor());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(2), "c");
  EXPECT_EQ(box->currentText(), "b");
}

TEST(PropertyEditView, CollapsingTheEditedRowsParentReleasesIt) {
  Sheet s;
  s.select("inner");
  ASSERT_TRUE(s.editing());
  s.row("count")->setExpanded(false);  // not its parent: the editor is placed again
  EXPECT_TRUE(s.editing());
  s.row("group")->setExpanded(false);
  EXPECT_EQ(s.view.currentRow(), nullptr);
  EXPECT_FALSE(s.view.editorBox()->isVisibleTo(s.view.viewport()));
  s.view.clear();
  EXPECT_EQ(s.view.topLevelItemCount(), 0);
}

TEST(ConfigurablePropertyEditView, ColumnsAndIconsOnChildRows) {
  DtConfigurablePropertyEditView view;
  EXPECT_EQ(view.columnCount(), 4);
  EXPECT_EQ(view.attributeNameColumn(), 1);
  EXPECT_EQ(view.attributeValueColumn(), 2);
  EXPECT_EQ(view.complianceColumn(), 3);
  auto f = factory();
  DtProperty g("Group", f->stringType(), QString());
  g.appendChild(DtProperty("Param", f->intType(), 1));
  QTreeWidgetItem* row = view.addProperty(g, nullptr);
  row->setText(1, "Group");
  row->child(0)->setText(1, "Param");
  QPixmap pixmap(8, 8);
  pixmap.fill(Qt::red);
  QIcon icon(pixmap);
  EXPECT_TRUE(view.setColumnIconForProperty("Compliant", "Param", icon));
  EXPECT_FALSE(row->child(0)->icon(3).isNull());
  EXPECT_FALSE(view.setColumnIconForProperty("No such header", "Param", icon));
  EXPECT_FALSE(view.setColumnIconForProperty("Compliant", "Nobody", icon));
}
