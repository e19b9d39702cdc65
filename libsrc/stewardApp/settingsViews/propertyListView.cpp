/*
 * Implements the property tree's rows, the editors for the built-in types and the painting of
 * cells. A row copies the property it is given and asks that property's type for an editor on
 * first use; the editor turns text into a widget state and back into a typed value, and signals
 * edited(). The view finds rows by the name shown in the attribute column, and its columns by
 * their header text, so derived views may rearrange columns. Views without an overlay box skip the
 * code that hides or moves it.
 */
#include "propertyListView.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace DtDefaultPropertyTypes;

// The built-in types' editors.

DtPropertyEditorWidget* DtPropertyTypeInt::createEditor(QWidget* parent) const {
  return new DtPropertyIntEditorWidget(parent);
}
DtPropertyEditorWidget* DtPropertyTypeBool::createEditor(QWidget* parent) const {
  return new DtPropertyBoolEditorWidget(parent);
}
DtPropertyEditorWidget* DtPropertyTypeString::createEditor(QWidget* parent) const {
  return new DtPropertyStringEditorWidget(parent);
}
DtPropertyEditorWidget* DtPropertyTypeColor::createEditor(QWidget* parent) const {
  return new DtPropertyColorEditorWidget(parent);
}
DtPropertyEditorWidget* DtPropertyTypeDouble::createEditor(QWidget* parent) const {
  return new DtPropertyDoubleEditorWidget(parent);
}
DtPropertyEditorWidget* DtPropertyTypeStringList::createEditor(QWidget* parent) const {
  // These choices are the starting entries; an edit view replaces them when the property's value
  // is itself a string list.
  return new DtPropertyStringListEditorWidget(myChoices, myEditable, parent);
}
// Without its collection and dialog a collection type has nothing to edit.
DtPropertyEditorWidget* DtPropertyTypeCollection::createEditor(QWidget* parent) const {
  if (!myCollection || !myDialog) return nullptr;
  return new DtPropertyCollectionEditorWidget(myCollection, parent, myDialog);
}

void DtPropertyEditorWidget::hide() {
  if (myWidget) myWidget->hide();
}

void DtPropertyEditorWidget::show() {
  if (myWidget) myWidget->show();
}

DtPropertyIntEditorWidget::DtPropertyIntEditorWidget(QWidget* parent) : DtPropertyEditorWidget(parent) {
  myBox = new QSpinBox(parent);
  // A spin box starts with the range 0 to 99 and clamps to it, so without this a property of 500
  // would show as 99.
  myBox->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  myWidget = myBox;
  // valueChanged also fires when setText changes the number, not just on user input;
  // slotItemEdited compares values before it reports a change.
  connect(myBox, SIGNAL(valueChanged(int)), this, SIGNAL(edited()));
}

// Text that is no decimal integer leaves the number as it was: "12" sets 12, while "1.5" or an
// empty text changes nothing.
void DtPropertyIntEditorWidget::setText(QString const& text) {
  bool ok = false;
  int v = text.toInt(&ok, 10);
  if (ok) myBox->setValue(v);
}

QString DtPropertyIntEditorWidget::text() { return QString::number(myBox->value()); }

QVariant DtPropertyIntEditorWidget::value() { return QVariant(text().toInt()); }

DtPropertyStringEditorWidget::DtPropertyStringEditorWidget(QWidget* parent) : DtPropertyEditorWidget(parent) {
  myLine = new QLineEdit(parent);
  myWidget = myLine;
  // textChanged fires on each keystroke, so an edit view commits while the user types.
  connect(myLine, SIGNAL(textChanged(const QString&)), this, SIGNAL(edited()));
}

void DtPropertyStringEditorWidget::setText(QString const& text) { myLine->setText(text); }
QString DtPropertyStringEditorWidget::text() { return myLine->text(); }
QVariant DtPropertyStringEditorWidget::value() { return QVariant(text()); }

DtPropertyBoolEditorWidget::DtPropertyBoolEditorWidget(QWidget* parent) : DtPropertyEditorWidget(parent) {
  myBox = new QComboBox(parent);
  myBox->setEditable(false);
  // The order matters: value() and setText take index 0 as true and 1 as false, whatever the
  // translated captions say.
  myBox->addItem(tr("True", "Boolean Property Editor, true field"));
  myBox->addItem(tr("False", "Boolean Property Editor, false field"));
  myWidget = myBox;
  // activated fires only when the user picks an entry, so setText stays silent, unlike in the spin
  // box and line editors.
  connect(myBox, SIGNAL(activated(const QString&)), this, SIGNAL(edited()));
}

// Takes "1" or the translated "True" in any case as true and everything else, including empty
// text, as false. The cell text comes from DtPropertyTypeBool::text, so its translation of "True"
// must match the one used here.
void DtPropertyBoolEditorWidget::setText(QString const& text) {
  bool const isTrue =
      text == "1" || text.compare(tr("True", "Boolean Property Editor, true field"), Qt::CaseInsensitive) == 0;
  myBox->setCurrentIndex(isTrue ? 0 : 1);
}

QString DtPropertyBoolEditorWidget::text() { return myBox->currentText(); }
QVariant DtPropertyBoolEditorWidget::value() { return QVariant(myBox->currentIndex() == 0); }

DtPropertyStringListEditorWidget::DtPropertyStringListEditorWidget(QStringList const& choices, bool editable,
                                                                   QWidget* parent)
    : DtPropertyEditorWidget(parent) {
  myBox = new QComboBox(parent);
  myBox->addItems(choices);
  myBox->setEditable(editable);
  myWidget = myBox;
  connect(myBox, SIGNAL(activated(const QString&)), this, SIGNAL(edited()));
}

void DtPropertyStringListEditorWidget::setText(QString const& text) {
  // The match is exact and case-sensitive: "red" does not find "Red". Without a match findText
  // gives -1, which leaves no entry selected.
  myBox->setCurrentIndex(myBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString DtPropertyStringListEditorWidget::text() { return myBox->currentText(); }
QVariant DtPropertyStringListEditorWidget::value() { return QVariant(text()); }

// Clearing the box also drops the current choice, so callers follow up with setText, as
// slotClicked does.
void DtPropertyStringListEditorWidget::setStringList(QStringList const& list) {
  myBox->clear();
  myBox->addItems(list);
}

DtPropertyCollectionEditorWidget::DtPropertyCollectionEditorWidget(QStringList* collection, QWidget* parent,
                                                                   DtCollectionEditor* dialog)
    : DtPropertyEditorWidget(parent), myDialog(dialog) {
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QString(), box);
  // The empty label ignores its size hint and takes the spare width, which pushes the button to
  // the right edge of the cell.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  myButton = new QPushButton(tr("(Click to Edit)..."), box);
  // Otherwise Enter in a surrounding dialog could press this button and open the collection
  // dialog.
  myButton->setAutoDefault(false);
  myButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // 18 pixels fit the overlay, which is one pixel lower than the edit view's 19-pixel rows.
  myButton->setMaximumSize(80, 18);
  layout->addWidget(label);
  layout->addWidget(myButton);
  myWidget = box;
  // The list is read once, here; the pointer is not kept, and later contents come through
  // setStringList.
  if (myDialog && collection) myDialog->setCollection(*collection);
  connect(myButton, SIGNAL(clicked()), this, SLOT(showEditor()));
}

// exec blocks until the dialog closes. On OK, edited() makes an edit view fetch the list through
// value().
void DtPropertyCollectionEditorWidget::showEditor() {
  if (myDialog && myDialog->exec() == QDialog::Accepted) emit edited();
}

// The text is ignored, as a collection travels through setStringList and value(); only the
// button's caption changes.
void DtPropertyCollectionEditorWidget::setText(QString const&) { myButton->setText(tr("(Click to Edit)")); }
QString DtPropertyCollectionEditorWidget::text() { return tr("(Collection)"); }
QVariant DtPropertyCollectionEditorWidget::value() { return QVariant(myDialog ? myDialog->collection() : QStringList()); }

// Rows can share one dialog, so it has to be loaded with the list of the row being opened, or it
// would still show another row's strings.
void DtPropertyCollectionEditorWidget::setStringList(QStringList const& list) {
  if (myDialog) myDialog->setCollection(list);
}

DtPropertyColorEditorWidget::DtPropertyColorEditorWidget(QWidget* parent) : DtPropertyEditorWidget(parent) {
  auto* picker = new DtColorPicker(parent);
  myWidget = picker;
  connect(picker, SIGNAL(colorSelected(const QColor&)), this, SLOT(setColor(const QColor&)));
}

void DtPropertyColorEditorWidget::setColor(QColor const& color) {
  // Stored before the signal, because directly connected slots run inside the emit.
  myColor = color;
  emit edited();
}

DtPropertyDoubleEditorWidget::DtPropertyDoubleEditorWidget(QWidget* parent) : DtPropertyEditorWidget(parent) {
  myBox = new QDoubleSpinBox(parent);
  // The lower bound is the negated maximum, since numeric_limits<double>::min() is the smallest
  // positive normal number, not the most negative one.
  myBox->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  // The box rounds what it is given to its decimals; with the default of two, 0.001 would turn
  // into 0.
  myBox->setDecimals(12);
  myWidget = myBox;
  connect(myBox, SIGNAL(valueChanged(double)), this, SIGNAL(edited()));
}

// Text that does not parse as a number leaves the box unchanged.
void DtPropertyDoubleEditorWidget::setText(QString const& text) {
  bool ok = false;
  double v = text.toDouble(&ok);
  if (ok) myBox->setValue(v);
}

// Gives six significant digits, so 0.1234567 reads as 0.123457. value() parses this text, which
// keeps the cell and the stored value in agreement.
QString DtPropertyDoubleEditorWidget::text() { return QString::number(myBox->value(), 'g', 6); }

QVariant DtPropertyDoubleEditorWidget::value() {
  bool ok = false;
  double v = text().toDouble(&ok);
  return ok ? QVariant(v) : QVariant(0);
}

// The colour picker and the collection dialog.

DtColorPicker::DtColorPicker(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setFrameShadow(QFrame::Sunken);
  frame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  frame->setMinimumSize(0, 18);
  frame->setMaximumSize(32767, 18);
  auto* inner = new QHBoxLayout(frame);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  myLabel = new QLabel(frame);
  myLabel->setFrameShape(QFrame::WinPanel);
  myLabel->setFrameShadow(QFrame::Sunken);
  // The label is the colour swatch: it has to fill its own background for the palette set in
  // pickColor to show.
  myLabel->setAutoFillBackground(true);
  myButton = new QToolButton(frame);
  myButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  myButton->setFixedSize(16, 15);
  inner->addWidget(myLabel);
  inner->addWidget(myButton);
  layout->addWidget(frame);
  // Must come after the label and button exist, as it sets their texts, and before the resize,
  // whose minimum size hint depends on those texts.
  languageChange();
  resize(QSize(120, 22).expandedTo(minimumSizeHint()));
  connect(myButton, SIGNAL(clicked()), this, SLOT(pickColor()));
}

void DtColorPicker::languageChange() {
  setWindowTitle(tr("Color Picker"));
  myLabel->setText(tr(""));
  myButton->setText(tr("..."));
}

void DtColorPicker::pickColor() {
  // The dialog opens on the swatch's present colour and returns an invalid colour when cancelled,
  // in which case nothing changes and no signal goes out.
  QColor chosen = QColorDialog::getColor(myLabel->palette().color(myLabel->backgroundRole()), this, QString());
  if (!chosen.isValid()) return;
  // A palette built from one colour uses it as the window background too, the role read above, so
  // the next dialog starts from this choice.
  myLabel->setPalette(QPalette(chosen));
  emit colorSelected(chosen);
}

DtCollectionEditor::DtCollectionEditor(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  resize(300, 400);
  setWindowTitle(tr("Edit Collection"));
  auto* layout = new QVBoxLayout(this);
  auto* editing = new QGroupBox(this);
  editing->setFlat(true);
  auto* editingLayout = new QVBoxLayout(editing);
  myList = new QListWidget(editing);
  myList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Only the display is sorted. myCollection keeps its own order: "b" then "a" shows as a, b but
  // is handed out as b, a.
  myList->setSortingEnabled(true);
  myRemove = new QPushButton(tr("Delete Selected Strings"), editing);
  auto* adding = new QGroupBox(editing);
  adding->setFlat(true);
  auto* addingLayout = new QHBoxLayout(adding);
  myLine = new QLineEdit(adding);
  myAdd = new QPushButton(tr("Add String"), adding);
  addingLayout->addWidget(myLine);
  addingLayout->addWidget(myAdd);
  editingLayout->addWidget(myList);
  editingLayout->addWidget(myRemove);
  editingLayout->addWidget(adding);
  auto* closing = new QGroupBox(this);
  closing->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* closingLayout = new QHBoxLayout(closing);
  myOk = new QPushButton(tr("OK"), closing);
  myCancel = new QPushButton(tr("Cancel"), closing);
  closingLayout->addWidget(myOk);
  closingLayout->addWidget(myCancel);
  layout->addWidget(editing);
  layout->addWidget(closing);
  connect(myOk, SIGNAL(clicked()), this, SLOT(btnOk_Clicked()));
  connect(myCancel, SIGNAL(clicked()), this, SLOT(btnCancel_Clicked()));
  connect(myAdd, SIGNAL(clicked()), this, SLOT(btnAdd_Clicked()));
  connect(myRemove, SIGNAL(clicked()), this, SLOT(btnRemove_Clicked()));
}

// Replaces both the list handed out and the rows shown; the add and remove slots then have to
// change both as well.
void DtCollectionEditor::setCollection(QStringList const& collection) {
  myCollection = collection;
  myList->clear();
  myList->addItems(collection);
}

void DtCollectionEditor::btnOk_Clicked() { accept(); }
void DtCollectionEditor::btnCancel_Clicked() { reject(); }

void DtCollectionEditor::btnAdd_Clicked() {
  QString const text = myLine->text();
  // Empty text and strings already listed are ignored and stay in the input line. The comparison
  // is case-sensitive, so "Red" and "red" can both be added.
  if (text.isEmpty() || !myList->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
  myList->addItem(text);
  myCollection.append(text);
  myLine->clear();
}

void DtCollectionEditor::btnRemove_Clicked() {
  // selectedItems returns a separate list, so rows can be deleted inside the loop. Deleting an
  // item also takes it out of the widget, and its text must be read before that.
  for (QListWidgetItem* item : myList->selectedItems()) {
    myCollection.removeAll(item->text());
    delete item;
  }
}

void DtCollectionEditor::languageChange() {
  setWindowTitle(tr("Edit Collection"));
  myOk->setText(tr("OK"));
  myCancel->setText(tr("Cancel"));
  myAdd->setText(tr("Add"));
  myRemove->setText(tr("Remove"));
}

// Rows.

DtPropertyListViewItem::DtPropertyListViewItem(DtPropertyListView* view, DtProperty const* property)
    : QTreeWidgetItem(view, 0), myProperty(std::make_unique<DtProperty>(*property)) {}

// As in the constructor above, the row works on its own copy, so the caller's property need not
// outlive this call. The pointer is dereferenced and must not be null.
DtPropertyListViewItem::DtPropertyListViewItem(QTreeWidgetItem* parent, DtProperty const* property)
    : QTreeWidgetItem(parent, 0), myProperty(std::make_unique<DtProperty>(*property)) {}

DtPropertyListViewItem::~DtPropertyListViewItem() = default;

// Creates the editor on first use and keeps it for the row's lifetime, so later selections reuse
// the same widget. Returns null while the row is in no tree, without a type, or when the type
// offers no editor, as groups do; such a row is asked again on the next call.
DtPropertyEditorWidget* DtPropertyListViewItem::editor() {
  QTreeWidget* tree = treeWidget();
  if (!myEditor && tree && myProperty->type()) {
    myEditor.reset(myProperty->type()->createEditor(tree));
    if (myEditor) {
      myEditor->wrapper()->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
      // Only an edit view commits edits; a plain list view shows values and nothing more.
      if (tree->metaObject()->indexOfSlot("slotItemEdited()") >= 0)
        QObject::connect(myEditor.get(), SIGNAL(edited()), tree, SLOT(slotItemEdited()));
    }
  }
  return myEditor.get();
}

void DtPropertyListViewItem::expandAll() {
  for (int i = 0; i < childCount(); ++i)
    if (auto* row = dynamic_cast<DtPropertyListViewItem*>(child(i))) row->expandAll();
}

void DtPropertyListViewItem::collapseAll() {
  for (int i = 0; i < childCount(); ++i)
    if (auto* row = dynamic_cast<DtPropertyListViewItem*>(child(i))) row->collapseAll();
}

// The view.

DtPropertyListView::DtPropertyListView(QWidget* parent)
    : QTreeWidget(parent), myBackground1(palette().color(QPalette::Active, QPalette::Base)) {
  // During construction a virtual call stays in this class, so this runs only the init below;
  // derived views call their own init from their own constructors.
  init();
}

DtPropertyListView::DtPropertyListView(QColor background1, QColor background2, bool, QWidget* parent)
    : QTreeWidget(parent), myBackground1(background1), myBackground2(background2), myGroupForeground() {
  init();
}

// Takes over the group colour, the header names and the style. The new view has no parent and gets
// none of the other's rows, and init is not run here.
DtPropertyListView::DtPropertyListView(DtPropertyListView const& other)
    : QTreeWidget(nullptr),
      myBackground1(),
      myBackground2(),
      myCellBorder(),
      myGroupForeground(other.myGroupForeground),
      myAlphaSorted(false),
      myDrawCellBorder(false),
      myEditorBox(nullptr),
      myNameHeader(other.myNameHeader),
      myValueHeader(other.myValueHeader),
      myStyle(other.myStyle) {}

void DtPropertyListView::init() {
  setColumnCount(2);
  // The labels come before sortItems, because attributeNameColumn searches the header for them.
  setHeaderLabels({tr("Attribute"), tr("Value")});
  setColumnWidth(0, 100);
  setColumnWidth(1, 100);
  // With automatic sorting off, rows stay in the order they are added until a header click sorts
  // them.
  setSortingEnabled(false);
  sortItems(attributeNameColumn(), Qt::AscendingOrder);
  // Tells headerClicked that the present order is ascending, so the first click sorts descending.
  myAlphaSorted = true;
  myDrawCellBorder = true;
  setRootIsDecorated(true);
  setAlternatingRowColors(true);
  myCellBorder = QColor(200, 200, 200, 255);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(header(), SIGNAL(sectionClicked(int)), this, SLOT(headerClicked(int)), Qt::UniqueConnection);
  connect(header(), SIGNAL(sectionResized(int, int, int)), this, SLOT(headerSizeChanged()), Qt::UniqueConnection);
}

// Searches by header text because the position varies: 0 in the plain view, 1 in the configurable
// one. Whoever sets the headers must use the same translation. Without a match the result is
// columnCount(), one past the last column.
int DtPropertyListView::attributeNameColumn() const {
  QString const wanted = tr("Attribute");
  for (int i = 0; i < columnCount(); ++i)
    if (headerItem()->text(i) == wanted) return i;
  return columnCount();
}

int DtPropertyListView::attributeValueColumn() const {
  QString const wanted = tr("Value");
  for (int i = 0; i < columnCount(); ++i)
    if (headerItem()->text(i) == wanted) return i;
  return columnCount();
}

void DtPropertyListView::expandAll() {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (auto* row = dynamic_cast<DtPropertyListViewItem*>(topLevelItem(i))) row->expandAll();
    topLevelItem(i)->setExpanded(true);
  }
}

void DtPropertyListView::collapseAll() {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (auto* row = dynamic_cast<DtPropertyListViewItem*>(topLevelItem(i))) row->collapseAll();
    topLevelItem(i)->setExpanded(false);
  }
}

QTreeWidgetItem* DtPropertyListView::firstTopLevel(QString const& name) const {
  int const column = attributeNameColumn();
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->text(column) == name) return topLevelItem(i);
  return nullptr;
}

// Adds rows for the direct children only; deeper rows are made by passing a parent row to
// addProperty. Names are not compared with rows already present, and a child without a type shows
// its plain value text.
void DtPropertyListView::addChildRows(QTreeWidgetItem* row, DtProperty const& property) {
  if (!property.children()) return;
  for (DtProperty const& child : *property.children()) {
    auto* childRow = new DtPropertyListViewItem(row, &child);
    childRow->setText(attributeNameColumn(), child.name());
    childRow->setText(attributeValueColumn(), child.type() ? child.type()->text(child.value()) : child.value().toString());
  }
}

// A top-level row that already has this name is returned as it stands, with its old value, even
// when a parent is given. Otherwise the new row is filled with its text and child rows before it
// is returned.
QTreeWidgetItem* DtPropertyListView::addProperty(DtProperty const& property, QTreeWidgetItem* parent) {
  if (QTreeWidgetItem* existing = firstTopLevel(property.name())) return existing;
  DtPropertyListViewItem* row =
      parent ? new DtPropertyListViewItem(parent, &property) : new DtPropertyListViewItem(this, &property);
  row->setText(attributeNameColumn(), property.name());
  row->setText(attributeValueColumn(),
               property.type() ? property.type()->text(property.value()) : property.value().toString());
  addChildRows(row, property);
  return row;
}

// Extends an existing row without touching its own value: if "Size" has the child row "Width",
// adding a "Size" with the child "Height" leaves one "Size" row with both.
QTreeWidgetItem* DtPropertyListView::addToProperty(DtProperty const& property) {
  QTreeWidgetItem* existing = firstTopLevel(property.name());
  if (!existing) return addProperty(property, nullptr);
  addChildRows(existing, property);
  return existing;
}

// A null child or grandchild ends the search at that level, which is how the setProperty and
// property overloads share it. Among top-level rows the first match decides; among children of
// equal name the search goes on until one has the wanted grandchild.
DtPropertyListViewItem* DtPropertyListView::findRow(QString const& name, QString const* child,
                                                    QString const* grandchild) const {
  QTreeWidgetItem* top = firstTopLevel(name);
  if (!top) return nullptr;
  int const column = attributeNameColumn();
  if (!child) return dynamic_cast<DtPropertyListViewItem*>(top);
  for (int i = 0; i < top->childCount(); ++i) {
    QTreeWidgetItem* c = top->child(i);
    if (c->text(column) != *child) continue;
    if (!grandchild) return dynamic_cast<DtPropertyListViewItem*>(c);
    for (int j = 0; j < c->childCount(); ++j)
      if (c->child(j)->text(column) == *grandchild) return dynamic_cast<DtPropertyListViewItem*>(c->child(j));
  }
  return nullptr;
}

// Changes the row's property and cell without emitting edited() or marking the row changed, so
// changes made by the program are not reported as the user's. Returns false when the path led to
// no row.
bool DtPropertyListView::store(DtPropertyListViewItem* row, QVariant const& value) {
  if (!row) return false;
  row->property()->setValue(value);
  // A string list carries a choice editor's entries, not the shown value.
  if (value.type() != QVariant::StringList) {
    DtPropertyType* type = row->property()->type();
    row->setText(attributeValueColumn(), type ? type->text(value) : value.toString());
  }
  return true;
}

bool DtPropertyListView::setProperty(QString const& name, QVariant const& value) {
  return store(findRow(name, nullptr, nullptr), value);
}

bool DtPropertyListView::setProperty(QString const& name, QString const& child, QVariant const& value) {
  return store(findRow(name, &child, nullptr), value);
}

bool DtPropertyListView::setProperty(QString const& name, QString const& child, QString const& grandchild,
                                     QVariant const& value) {
  return store(findRow(name, &child, &grandchild), value);
}

// Gives the row's own property, or null. Setting a value through it does not refresh the cell
// text; setProperty does both.
DtProperty* DtPropertyListView::property(QString const& name) {
  DtPropertyListViewItem* row = findRow(name, nullptr, nullptr);
  return row ? row->property() : nullptr;
}

DtProperty* DtPropertyListView::property(QString const& name, QString const& child) {
  DtPropertyListViewItem* row = findRow(name, &child, nullptr);
  return row ? row->property() : nullptr;
}

DtProperty* DtPropertyListView::property(QString const& name, QString const& child, QString const& grandchild) {
  DtPropertyListViewItem* row = findRow(name, &child, &grandchild);
  return row ? row->property() : nullptr;
}

void DtPropertyListView::headerClicked(int column) {
  // Sorting moves the rows away from under the overlay, so it is hidden first.
  if (myEditorBox) myEditorBox->hide();
  // One flag serves all columns: after an ascending sort, a click on any header sorts descending,
  // and the next click ascending again.
  sortItems(column, myAlphaSorted ? Qt::DescendingOrder : Qt::AscendingOrder);
  myAlphaSorted = !myAlphaSorted;
}

void DtPropertyListView::headerSizeChanged() { resizeValueColumn(size()); }

void DtPropertyListView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  resizeValueColumn(event->size());
}

// Keeps the overlay aligned with the value column when the header or the view changes size. With
// two columns, a view 300 wide and an attribute column of 100, the borders take 8 and the box
// becomes 300 - 100 - 8 = 192 wide.
void DtPropertyListView::resizeValueColumn(QSize size) {
  int const columns = columnCount();
  if (columns == 0) return;
  int const borders = 4 * columns;
  int rest = 0;
  for (int i = 0; i < columns - 1; ++i) rest += columnWidth(i);
  int const width = size.width() - rest - borders;
  // Nothing to do when no room is left or the last column already has the computed width.
  if (width <= 0 || columnWidth(columns - 1) == width) return;
  if (myEditorBox) {
    // The same offsets as in slotClicked, where a collection's box starts 3 pixels into the column
    // and others 1; the window title tells them apart.
    int const offset = myEditorBox->windowTitle() == "(Collection)" ? 3 : 1;
    myEditorBox->move(header()->sectionPosition(attributeValueColumn()) + offset, myEditorBox->y());
    myEditorBox->resize(size.width() - columnWidth(attributeNameColumn()) - borders, myEditorBox->height());
  }
}

void DtPropertyListViewItemDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option,
                                           QModelIndex const& index) const {
  // The standard painting comes first, so that borders and colour swatch lie on top of it. They
  // need the delegate's parent to be the property view; with another parent only this part is
  // drawn.
  QItemDelegate::paint(painter, option, index);
  auto* view = qobject_cast<DtPropertyListView*>(parent());
  painter->save();
  if (view && view->drawCellBorder()) {
    painter->setPen(view->cellBorderColor());
    QRect const r = option.rect;
    if (view->backgroundStyle() == DtCellBoxStyle) {
      painter->drawRect(r);
    } else if (index.column() != 0) {
      painter->drawLine(r.left(), r.top() - 1, r.right(), r.top() - 1);
      painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      painter->drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom());
    } else {
      // The cell rectangle starts after the tree's indentation, so the lines reach back to cover
      // it: a leaf cell starting at 40 gets lines from 0, as does a row with children starting at
      // 20.
      int const indent = index.model()->hasChildren(index) ? 20 : 40;
      painter->drawLine(r.left() - indent, r.top() - 1, r.right(), r.top() - 1);
      painter->drawLine(r.left() - indent, r.bottom(), r.right(), r.bottom());
    }
  }
  if (view && index.column() == 1) {
    auto* row = dynamic_cast<DtPropertyListViewItem*>(view->rowOf(index));
    if (row && row->property()->type() && row->property()->type()->string() == "color") {
      // A value that does not convert to a valid colour gets no swatch and keeps just its text.
      QColor const color = row->property()->value().value<QColor>();
      if (color.isValid()) {
        QRect const r = option.rect;
        // The fill fits exactly inside the outline: in a cell of 100 by 19 at the origin, the
        // outline runs from 2 to 99 across and 2 to 17 down, the fill from 3 to 98 and 3 to 16.
        painter->drawRect(r.left() + 2, r.top() + 2, r.width() - 3, r.height() - 4);
        painter->fillRect(r.left() + 3, r.top() + 3, r.width() - 4, r.height() - 5, QBrush(color, Qt::SolidPattern));
      }
    }
  }
  // Undoes the pen change, so it does not carry over to the next cell drawn with this painter.
  painter->restore();
}
