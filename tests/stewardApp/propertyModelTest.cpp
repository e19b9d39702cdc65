// The property model and its list view: children and their names, read-only inheritance, independent copies, the
// types' texts, rows built one level deep with lookups by path, and the editors' text and value rules.

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QTest>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modalDriver.h"
#include "property.h"
#include "propertyListView.h"

namespace {

// Builds small property trees by value and checks them on their own, inside the tree view and
// through the editor widgets. A factory makes a type object, the type goes into a property, and a
// group takes further properties as children. The view tests hand such trees over and read the
// rows back, while the editor tests write with setText and read the converted result with value or
// text. Each test makes its own objects, so no state passes between tests. The widget tests need a
// QApplication that exists before they run.
std::unique_ptr<DtPropertyTypeFactory> factory() { return std::unique_ptr<DtPropertyTypeFactory>(DtPropertyTypeFactory::create()); }

// The factory is a temporary that dies at the end of the return statement, so the type object has
// to live on without it.
DtProperty intProperty(QString const& name, QVariant const& value) { return DtProperty(name, factory()->intType(), value); }

// Elements of a braced list are const, so filling the vector copies every child, and nested groups
// are copied with all they hold. The helper therefore relies on property copies that carry their
// whole subtree.
DtProperty group(QString const& name, std::vector<DtProperty> const& children) {
  DtProperty g(name, factory()->groupType(), QVariant());
  for (DtProperty const& c : children) g.appendChild(c);
  return g;
}

}  // namespace

TEST(PropertyModel, ChildNamesAreUniqueAndCaseSensitive) {
  DtProperty g = group("g", {intProperty("a", 1), intProperty("b", 2)});
  // The exception is caught by hand because its reason text is checked too, which names the
  // refused child.
  try {
    g.appendChild(intProperty("a", 3));
    FAIL() << "a second a was taken";
  } catch (DtDuplicatePropertyName const& e) {
    EXPECT_EQ(e.reason(), "Child named 'a' already exists.");
  }
  // The refused child leaves the group as it was: still two children, and the first a keeps its
  // value 1 rather than 3.
  EXPECT_EQ(g.children()->size(), 2u);
  EXPECT_EQ(g.findChild("a")->value().toInt(), 1);
  // A differs from a only in case and is accepted, which makes three children; removing b brings
  // the count back to two.
  EXPECT_NE(g.appendChild(intProperty("A", 4)), nullptr);
  g.removeChild("b");
  EXPECT_EQ(g.findChild("b"), nullptr);
  EXPECT_EQ(g.children()->size(), 2u);

  // A property whose type is not a group has no child list at all, so children gives null instead
  // of an empty list. Looking up or removing a child must still work on it and do nothing.
  DtProperty lone = intProperty("x", 5);
  EXPECT_EQ(lone.children(), nullptr);
  EXPECT_EQ(lone.findChild("a"), nullptr);
  lone.removeChild("a");
  DtProperty empty;
  EXPECT_TRUE(empty.name().isNull());
  EXPECT_FALSE(empty.value().isValid());
  EXPECT_EQ(empty.id(), -1);
  EXPECT_EQ(empty.type(), nullptr);
}

TEST(PropertyModel, ReadOnlyComesFromAnyAncestor) {
  DtProperty outer = group("outer", {group("inner", {intProperty("leaf", 1)})});
  // The pointer stays usable for the whole test because no child is added or removed after the
  // lookup.
  DtProperty* leaf = outer.findChild("inner")->findChild("leaf");
  EXPECT_FALSE(leaf->readOnly());
  // Only the outermost group is switched, two levels above the leaf. Clearing it must make the
  // leaf writable again, so no read-only mark may be left behind on inner or leaf.
  outer.setReadOnly(true);
  EXPECT_TRUE(leaf->readOnly());
  outer.setReadOnly(false);
  EXPECT_FALSE(leaf->readOnly());
}

TEST(PropertyModel, CopiesAreIndependentTreesWithTheirOwnParents) {
  DtProperty outer = group("outer", {group("g", {intProperty("a", 1), intProperty("b", 2)})});
  // The source sits inside outer and so has a parent, which makes the null parent of the copy
  // below meaningful.
  DtProperty const& source = *outer.findChild("g");
  DtProperty copy(source);
  EXPECT_EQ(copy.parent(), nullptr) << "a copy stands alone";
  copy.findChild("a")->setValue(10);
  EXPECT_EQ(source.findChild("a")->value().toInt(), 1);
  // The children must point at the copy itself. Parent pointers taken over from the source would
  // lead into the other tree and break inherited read-only.
  for (DtProperty& c : *copy.children()) EXPECT_EQ(c.parent(), &copy);
  EXPECT_NE(copy.type(), source.type()) << "each copy keeps its own type object";

  DtProperty assigned = intProperty("other", 0);
  // Assignment replaces type, value and children together: an int property becomes a group with a
  // and b, whose parent is the assigned object and not copy. Assigning a flat property afterwards
  // takes the child list away again.
  assigned = copy;
  EXPECT_EQ(assigned.findChild("a")->value().toInt(), 10);
  EXPECT_EQ(assigned.findChild("b")->parent(), &assigned);
  assigned = intProperty("flat", 1);
  EXPECT_EQ(assigned.children(), nullptr);
}

TEST(PropertyModel, TypesShowTheirValuesAndAcceptAnyValue) {
  auto f = factory();
  // The type pointer makes a case movable but not copyable, which is why the cases are pushed one
  // by one and later visited by reference; a braced list for the vector would need copies.
  struct Case {
    std::unique_ptr<DtPropertyType> type;
    QVariant value;
    QString text;
  };
  std::vector<Case> cases;
  cases.push_back({f->boolType(), true, "True"});
  cases.push_back({f->boolType(), 1, "True"});
  cases.push_back({f->boolType(), "true", "True"});
  cases.push_back({f->boolType(), false, "False"});
  cases.push_back({f->boolType(), 0, "False"});
  // An invalid variant counts as false and is still accepted as a value.
  cases.push_back({f->boolType(), QVariant(), "False"});
  cases.push_back({f->collectionType(nullptr, nullptr), QStringList{"a"}, "(Collection)"});
  // The collection text is fixed and does not depend on the value, so even the number 5 shows as
  // (Collection).
  cases.push_back({f->collectionType(nullptr, nullptr), 5, "(Collection)"});
  cases.push_back({f->intType(), 42, "42"});
  cases.push_back({f->doubleType(), 2.5, "2.5"});
  cases.push_back({f->stringType(), "text", "text"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.type->string().toStdString() + " " + c.value.toString().toStdString());
    EXPECT_EQ(c.type->text(c.value), c.text);
    EXPECT_TRUE(c.type->isValid(c.value));
  }
  // The value's own variant type survives: an int property can hold a string.
  DtProperty p("p", f->intType(), QString("abc"));
  EXPECT_EQ(p.value().type(), QVariant::String);
  // A group has no value to edit, so code that asks a type for an editor must be ready for null.
  EXPECT_EQ(f->groupType()->createEditor(nullptr), nullptr);
  EXPECT_EQ(f->stringType()->string(), "string");
  EXPECT_EQ(f->stringListType({"a"}, false)->string(), "stringList");
  EXPECT_EQ(f->colorType()->string(), "color");
}

TEST(PropertyListView, RowsGoOneLevelDeepAndNamesAreFoundByPath) {
  DtPropertyListView view;
  EXPECT_EQ(view.headerItem()->text(0), "Attribute");
  EXPECT_EQ(view.headerItem()->text(1), "Value");
  // The x below a is a grandchild of the group that is added, so it tells one level of rows from a
  // full descent.
  DtProperty g = group("g", {group("a", {intProperty("x", 9)}), intProperty("b", 2)});
  QTreeWidgetItem* row = view.addProperty(g, nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->childCount(), 2);
  EXPECT_EQ(row->child(0)->childCount(), 0) << "grandchildren get no rows";
  // A top-level name is used once: adding g again returns the row already there, and the number of
  // top-level rows stays at one.
  EXPECT_EQ(view.addProperty(g, nullptr), row);
  EXPECT_EQ(view.topLevelItemCount(), 1);
  // Unlike addProperty, this call does not look for existing rows, so two child rows become 2 + 2
  // = 4.
  view.addToProperty(g);
  EXPECT_EQ(row->childCount(), 4) << "adding to a shown group repeats its children";

  DtProperty second = group("g", {intProperty("b", 77)});
  view.addProperty(second, row);  // stays one top-level g: only the first is ever searched
  // The two names form a path from the top-level property to its child. The b with 77 belongs to
  // the second g and is not reached; the first b goes from 2 to 7, in its row and in the stored
  // property.
  EXPECT_TRUE(view.setProperty("g", "b", QVariant(7)));
  EXPECT_EQ(row->child(1)->text(1), "7");
  EXPECT_FALSE(view.setProperty("g", "missing", QVariant(1)));
  EXPECT_EQ(view.property("nothing"), nullptr);
  EXPECT_EQ(view.property("g", "b")->value().toInt(), 7);

  view.addProperty(intProperty("n", 1), nullptr);
  // The property takes the string list although its type is int, but the row keeps showing the
  // earlier 1, so text and value may differ here.
  EXPECT_TRUE(view.setProperty("n", QVariant(QStringList{"a", "b"})));
  EXPECT_EQ(view.property("n")->value().toStringList(), (QStringList{"a", "b"}));
  EXPECT_EQ(view.findItems("n", Qt::MatchExactly)[0]->text(1), "1") << "a string list leaves the text";
}

TEST(PropertyListView, HeaderClicksSortDescendingThenAscending) {
  DtPropertyListView view;
  // The names go in unsorted, so neither c nor a is on top before the first click.
  for (char const* n : {"b", "c", "a"}) view.addProperty(intProperty(n, 0), nullptr);
  view.headerClicked(0);
  EXPECT_EQ(view.topLevelItem(0)->text(0), "c");
  // The flag stays false after the first click even though the rows are now in descending order.
  EXPECT_FALSE(view.alphaSorted());
  view.headerClicked(0);
  EXPECT_EQ(view.topLevelItem(0)->text(0), "a");
}

// A copy is a bare view of its own: it keeps the source's header texts, group colour and style, and nothing of its
// rows, colours, flags or columns.
TEST(PropertyListView, ACopyIsABareViewWithTheSourcesLooks) {
  // The parent is declared before the source so that it is destroyed after it; the other way round
  // it would try to delete a child that lives on the stack.
  QWidget parent;
  DtPropertyListView source(&parent);
  source.setGroupForegroundColor(QColor(200, 10, 10));
  source.setBackgroundStyle(DtRowLineStyle);
  std::unique_ptr<DtPropertyTypeFactory> types(DtPropertyTypeFactory::create());
  source.addProperty(DtProperty("row", types->intType(), 3), nullptr);
  DtPropertyListView const copy(source);
  EXPECT_EQ(copy.parentWidget(), nullptr);
  EXPECT_EQ(copy.groupForegroundColor(), QColor(200, 10, 10));
  // Some getters are not const, so the const copy is cast for them; the calls only read.
  EXPECT_EQ(const_cast<DtPropertyListView&>(copy).backgroundStyle(), DtRowLineStyle);
  EXPECT_FALSE(copy.backgroundColor1().isValid());
  EXPECT_FALSE(copy.backgroundColor2().isValid());
  EXPECT_FALSE(copy.cellBorderColor().isValid());
  EXPECT_FALSE(copy.alphaSorted());
  EXPECT_FALSE(const_cast<DtPropertyListView&>(copy).drawCellBorder());
  EXPECT_EQ(const_cast<DtPropertyListView&>(copy).editorBox(), nullptr);
  EXPECT_EQ(copy.topLevelItemCount(), 0);
  // A plain tree widget starts with one column, whereas a normally built view has the two columns
  // Attribute and Value.
  EXPECT_EQ(copy.columnCount(), 1) << "no columns set up";
  EXPECT_EQ(source.topLevelItemCount(), 1) << "the source keeps its rows";
}

TEST(PropertyEditors, TextAndValueFollowEachTypesRules) {
  QWidget parent;
  DtPropertyIntEditorWidget intEditor(&parent);
  intEditor.setText("42");
  // Text that is not a whole number is refused as a whole: 12x neither becomes 12 nor clears the
  // editor, and 42 remains.
  intEditor.setText("12x");
  EXPECT_EQ(intEditor.value(), QVariant(42));
  DtPropertyDoubleEditorWidget doubleEditor(&parent);
  // The editor keeps five decimals, so 3.14159265 is cut to 3.14159, and the refused pi afterwards
  // leaves that number in place.
  doubleEditor.setText("3.14159265");
  EXPECT_DOUBLE_EQ(doubleEditor.value().toDouble(), 3.14159);
  doubleEditor.setText("pi");
  EXPECT_EQ(doubleEditor.text(), "3.14159");

  DtPropertyBoolEditorWidget boolEditor(&parent);
  struct BoolCase {
    char const* text;
    bool value;
  };
  // One editor serves all cases, so the step from 1 to 0 also shows a true value being replaced.
  // Whatever spelling goes in, the text comes back as True or False.
  for (BoolCase c : std::vector<BoolCase>{{"TRUE", true}, {"true", true}, {"1", true}, {"0", false}, {"yes", false}}) {
    boolEditor.setText(c.text);
    EXPECT_EQ(boolEditor.value().toBool(), c.value) << c.text;
    EXPECT_EQ(boolEditor.text(), c.value ? "True" : "False");
  }

  DtPropertyStringListEditorWidget listEditor({"a", "b"}, false, &parent);
  listEditor.setText("b");
  EXPECT_EQ(listEditor.text(), "b");
  // A text outside the list selects nothing, and the value is then an empty string rather than the
  // earlier b.
  listEditor.setText("c");
  EXPECT_EQ(listEditor.value().toString(), "");
  listEditor.setStringList({"x", "y"});
  listEditor.setText("y");
  EXPECT_EQ(listEditor.text(), "y");

  DtPropertyStringEditorWidget stringEditor(&parent);
  int edits = 0;
  // The signal belongs to the base editor class, and a single setText must raise it exactly once.
  QObject::connect(&stringEditor, &DtPropertyEditorWidget::edited, [&] { ++edits; });
  stringEditor.setText("typed");
  EXPECT_EQ(stringEditor.value().toString(), "typed");
  EXPECT_EQ(edits, 1);
}

TEST(CollectionEditor, AddsOnceRemovesSelectedAndKeepsChangesOnCancel) {
  DtCollectionEditor dialog;
  EXPECT_EQ(dialog.windowTitle(), "Edit Collection");
  dialog.setCollection({"b", "a"});
  dialog.line()->setText("x");
  dialog.btnAdd_Clicked();
  // The second x is dropped as a duplicate and the empty line adds nothing, so three clicks on add
  // give one new entry. The collection keeps its given order b, a, x, whatever order the list
  // shows.
  dialog.line()->setText("x");
  dialog.btnAdd_Clicked();
  dialog.line()->clear();
  dialog.btnAdd_Clicked();
  EXPECT_EQ(dialog.collection(), (QStringList{"b", "a", "x"}));
  EXPECT_EQ(dialog.list()->item(0)->text(), "a") << "the list shows them sorted";
  // Both rows are selected before a single click on remove, which has to take out the whole
  // selection.
  for (char const* n : {"a", "b"}) dialog.list()->findItems(n, Qt::MatchExactly)[0]->setSelected(true);
  dialog.btnRemove_Clicked();
  EXPECT_EQ(dialog.collection(), QStringList{"x"});

  QWidget parent;
  QStringList collection{"one"};
  // The editor uses the dialog handed to it, which lives on the stack and outlasts it. The dialog
  // still held x and must now be refilled from the collection.
  DtPropertyCollectionEditorWidget editor(&collection, &parent, &dialog);
  EXPECT_EQ(dialog.collection(), QStringList{"one"}) << "the dialog starts from the property's collection";
  int edits = 0;
  QObject::connect(&editor, &DtPropertyEditorWidget::edited, [&] { ++edits; });
  QorTest::ModalDriver driver;
  // The step is queued before the editor opens, because showEditor returns only after the modal
  // dialog has closed.
  driver.then([&](QWidget*) {
    dialog.line()->setText("two");
    dialog.btnAdd_Clicked();
    dialog.btnCancel_Clicked();
  });
  editor.showEditor();
  EXPECT_EQ(edits, 0) << "a cancelled dialog commits nothing";
  EXPECT_EQ(editor.value().toStringList(), (QStringList{"one", "two"})) << "but its changes stay";
  EXPECT_EQ(editor.text(), "(Collection)");
}

TEST(ColorPicker, AChosenColourIsShownAndCommittedACancelledOneChangesNothing) {
  QWidget parent;
  DtPropertyColorEditorWidget editor(&parent);
  auto* picker = qobject_cast<DtColorPicker*>(editor.editor());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "Color Picker");
  EXPECT_EQ(editor.text(), "(color)");
  int edits = 0;
  QObject::connect(&editor, &DtPropertyEditorWidget::edited, [&] { ++edits; });
  QColor const chosen(10, 200, 30);
  // The cancelled round comes first, while no colour has been chosen yet. Both rounds set the same
  // colour in the dialog, so only the way it is closed differs, and the single edit counted below
  // comes from the accepted one.
  for (bool accept : {false, true}) {
    QorTest::ModalDriver driver;
    driver.then([&](QWidget* w) {
      auto* dialog = qobject_cast<QColorDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      dialog->setCurrentColor(chosen);
      if (accept)
        QMetaObject::invokeMethod(dialog, "accept");
      else
        dialog->reject();
    });
    picker->pickColor();
  }
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(editor.value().value<QColor>(), chosen);
  EXPECT_EQ(picker->swatch()->palette().color(picker->swatch()->backgroundRole()), chosen);
}

TEST(PropertyListView, TheDelegatePaintsAColourRowsSwatch) {
  DtPropertyListView view;
  // A view does not take ownership of its delegate; the view passed as parent is what deletes it.
  view.setItemDelegate(new DtPropertyListViewItemDelegate(&view));
  view.resize(300, 120);
  QColor const colour(250, 20, 20);
  view.addProperty(DtProperty("tint", factory()->colorType(), colour), nullptr);
  view.show();
  // The rows must be laid out before their rectangle is asked for.
  QApplication::processEvents();
  QRect cell = view.visualRect(view.model()->index(0, 1));
  // The viewport is grabbed, not the whole view, because visualRect gives viewport coordinates and
  // the header would shift them.
  QImage shot = view.viewport()->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(cell.center())), colour);
}

TEST(ClickableLabel, ReportsClicksAndDoubleClicks) {
  DtClickableLabel label("press");
  int clicks = 0, doubles = 0;
  QObject::connect(&label, &DtClickableLabel::clicked, [&] { ++clicks; });
  QObject::connect(&label, &DtClickableLabel::doubleClicked, [&] { ++doubles; });
  QTest::mouseClick(&label, Qt::LeftButton);
  QTest::mouseDClick(&label, Qt::LeftButton);
  // A double click also delivers ordinary presses and releases, so the number of clicks has only a
  // lower bound, while the double click is counted exactly.
  EXPECT_GE(clicks, 1);
  EXPECT_EQ(doubles, 1);
}
