/*
 * Keeps one overlay box and swaps the rows' editors in and out of it. A selection leads to
 * slotClicked, which checks that the row may be edited, measures its value cell, loads the row's
 * editor and shows it. The editor's edited() signal then brings slotItemEdited, which commits to
 * the row. Expanding, collapsing and clearing move or destroy rows, so their handlers take the
 * overlay down and settle the shared current-row and open-editor pointers.
 */
#include "propertyEditView.h"

#include <QHeaderView>

#include "iconAndTextureManager.h"

DtPropertyEditView::DtPropertyEditView(QWidget* parent) : DtPropertyListView(parent) { DtPropertyEditView::init(); }

void DtPropertyEditView::init() {
  setStyleSheet("QTreeView::item {\n     height: 19px;\n}\n");
  // A child of the viewport, because visualItemRect, which places it, gives viewport coordinates.
  myEditorBox = new QWidget(viewport());
  myEditorBox->hide();
  myEditorLayout = new QHBoxLayout(myEditorBox);
  myEditorLayout->setContentsMargins(0, 0, 0, 0);
  myEditorLayout->setSpacing(0);
  if (myEditable) connectSelection(true);
}

void DtPropertyEditView::connectSelection(bool on) {
  if (on) {
    // Unique connections keep a repeated call from running a slot twice per signal.
    connect(this, SIGNAL(itemSelectionChanged()), this, SLOT(slotClicked()), Qt::UniqueConnection);
    connect(this, SIGNAL(itemCollapsed(QTreeWidgetItem*)), this, SLOT(collapseClicked(QTreeWidgetItem*)),
            Qt::UniqueConnection);
    connect(this, SIGNAL(itemExpanded(QTreeWidgetItem*)), this, SLOT(expandClicked(QTreeWidgetItem*)),
            Qt::UniqueConnection);
  } else {
    disconnect(this, SIGNAL(itemSelectionChanged()), this, SLOT(slotClicked()));
    disconnect(this, SIGNAL(itemCollapsed(QTreeWidgetItem*)), this, SLOT(collapseClicked(QTreeWidgetItem*)));
    disconnect(this, SIGNAL(itemExpanded(QTreeWidgetItem*)), this, SLOT(expandClicked(QTreeWidgetItem*)));
  }
}

void DtPropertyEditView::setEditable(bool editable) {
  if (editable != myEditable) connectSelection(editable);
  myEditable = editable;
}

// Hides the overlay and takes the open editor's widget out of it; the editor stays the current row's.
void DtPropertyEditView::releaseEditor() {
  myEditorBox->hide();
  if (myOpenEditor) {
    myOpenEditor->hide();
    myEditorLayout->removeWidget(myOpenEditor->wrapper());
  }
}

void DtPropertyEditView::slotClicked() {
  releaseEditor();
  QList<QTreeWidgetItem*> selected = selectedItems();
  // An empty selection leaves the current row and open editor as they were; callers that drop a
  // row must reset both pointers themselves.
  if (selected.isEmpty()) return;
  myCurrentRow = dynamic_cast<DtPropertyListViewItem*>(selected.first());
  myOpenEditor = nullptr;
  if (!myCurrentRow || myCurrentRow->property()->readOnly()) return;
  // Each row holds its own property copy, so a read-only flag set on an ancestor row's copy is
  // found by walking up the tree items.
  for (QTreeWidgetItem* above = myCurrentRow->parent(); above; above = above->parent()) {
    auto* row = dynamic_cast<DtPropertyListViewItem*>(above);
    if (row && row->property()->readOnly()) return;
  }
  // Scroll before measuring: the rectangle depends on the scroll position.
  scrollToItem(myCurrentRow);
  QRect rect = visualItemRect(myCurrentRow);
  int const valueColumn = attributeValueColumn();
  // Leaves the cell's border visible: a value column at 230 that is 120 wide gives left 231 and
  // width 119, so pixels 231 to 349.
  rect.setLeft(header()->sectionPosition(valueColumn) + 1);
  rect.setWidth(header()->sectionSize(valueColumn) - 1);
  rect.setHeight(rect.height() - 1);
  if (rect.right() > width()) rect.setRight(width());
  DtPropertyEditorWidget* editor = myCurrentRow->editor();
  if (!editor) return;
  myOpenEditor = editor;
  myEditorBox->setWindowTitle(QString());
  myEditorLayout->insertWidget(0, editor->wrapper());
  myEditorBox->resize(rect.size());
  myEditorBox->move(rect.topLeft());
  QVariant const value = myCurrentRow->property()->value();
  DtPropertyType* type = myCurrentRow->property()->type();
  bool const collection = type && type->string() == "collection";
  if (collection) {
    // The title serves as a marker: resizeValueColumn reads it to keep this box 3 pixels into the
    // column (1 from above plus these 2) instead of 1.
    myEditorBox->setWindowTitle("(Collection)");
    myEditorBox->move(myEditorBox->pos() + QPoint(2, 0));
  }
  // Entries must be loaded before setText, which looks the text up among them. Once a choice is
  // committed the property holds a plain string, so this is skipped and the box keeps its entries.
  if (collection || value.type() == QVariant::StringList) {
    if (auto* list = qobject_cast<DtPropertyStringListEditorWidget*>(editor)) list->setStringList(value.toStringList());
    if (auto* coll = qobject_cast<DtPropertyCollectionEditorWidget*>(editor)) coll->setStringList(value.toStringList());
  }
  QString const text = myCurrentRow->text(valueColumn);
  editor->setText(text);
  myUndoText = text;
  editor->show();
  myEditorBox->show();
}

void DtPropertyEditView::slotItemEdited() {
  if (!myCurrentRow || !myOpenEditor) return;
  myCurrentRow->setText(attributeValueColumn(), myOpenEditor->text());
  QVariant const value = myOpenEditor->value();
  // Compared before setValue overwrites the old value; edited() goes out last, so receivers see
  // the row already updated.
  bool const differs = myCurrentRow->property()->value() != value;
  myCurrentRow->property()->setValue(value);
  if (differs) {
    myCurrentRow->setChanged(true);
    emit edited(myCurrentRow);
  }
}

void DtPropertyEditView::slotUndoEdit() {
  if (!myOpenEditor) return;
  myOpenEditor->setText(myUndoText);
  // Combo box editors report only the user's own picks, not setText, so the undo has to be
  // committed here.
  slotItemEdited();
}

void DtPropertyEditView::refresh() {
  if (myCurrentRow && myOpenEditor) slotItemEdited();
}

void DtPropertyEditView::focusOutEvent(QFocusEvent*) { refresh(); }

void DtPropertyEditView::expandClicked(QTreeWidgetItem*) {
  releaseEditor();
  if (!myCurrentRow) return;
  // Commits while both pointers are still set; slotItemEdited does nothing without them. The
  // editor is hidden by now but still holds its value.
  slotItemEdited();
  myCurrentRow->setSelected(false);
  myCurrentRow = nullptr;
  myOpenEditor = nullptr;
  slotClicked();
}

void DtPropertyEditView::collapseClicked(QTreeWidgetItem* row) {
  releaseEditor();
  if (!myCurrentRow) return;
  slotItemEdited();
  if (row == myCurrentRow->parent()) {
    myCurrentRow->setSelected(false);
    myCurrentRow = nullptr;
    myOpenEditor = nullptr;
  } else {
    // The row may have moved, so slotClicked measures again and reopens the editor.
    slotClicked();
  }
}

void DtPropertyEditView::clear() {
  // Reset first, so a late edited() signal finds no row. The editor is released before the rows
  // go, because each row owns its editor.
  myCurrentRow = nullptr;
  releaseEditor();
  myOpenEditor = nullptr;
  QTreeWidget::clear();
}

// The configurable view.

DtConfigurablePropertyEditView::DtConfigurablePropertyEditView(QWidget* parent) : DtPropertyEditView(parent) {
  DtConfigurablePropertyEditView::init();
}

void DtConfigurablePropertyEditView::init() {
  QIcon const icon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("icon_treeView.png"));
  setColumnCount(4);
  setRootIsDecorated(true);
  auto* head = headerItem();
  head->setText(0, QString());
  head->setIcon(0, icon);
  head->setText(1, tr("Attribute"));
  head->setText(2, tr("Value"));
  head->setText(3, tr("Compliant"));
  setColumnWidth(0, 30);
  setColumnWidth(1, 200);
  setColumnWidth(2, 120);
  setColumnWidth(3, 30);
  setSortingEnabled(true);
  myAlphaSorted = true;
  // Needs the header texts set above: attributeNameColumn searches them and now finds 1, no longer
  // 0.
  sortByColumn(attributeNameColumn(), Qt::AscendingOrder);
  sortItems(attributeNameColumn(), Qt::AscendingOrder);
  myDrawCellBorder = true;
  header()->setSortIndicatorShown(false);
  header()->setSectionsMovable(false);
  header()->setSectionResizeMode(0, QHeaderView::Fixed);
  setAlternatingRowColors(true);
  myCellBorder = QColor(200, 200, 200, 255);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int DtConfigurablePropertyEditView::complianceColumn() const {
  for (int i = 0; i < columnCount(); ++i)
    if (headerItem()->text(i) == tr("Compliant")) return i;
  return columnCount();
}

// Marks every top-level row with the name; only if there is none does it try their direct
// children. Returns false for an unknown header or name.
bool DtConfigurablePropertyEditView::setColumnIconForProperty(QString const& header, QString const& name,
                                                               QIcon const& icon) {
  int column = -1;
  for (int i = 0; i < columnCount() && column < 0; ++i)
    if (headerItem()->text(i) == header) column = i;
  if (column < 0) return false;
  int const nameColumn = attributeNameColumn();
  bool set = false;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->text(nameColumn) == name) {
      topLevelItem(i)->setIcon(column, icon);
      set = true;
    }
  }
  if (set) return true;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    for (int j = 0; j < top->childCount(); ++j) {
      if (top->child(j)->text(nameColumn) == name) {
        top->child(j)->setIcon(column, icon);
        set = true;
      }
    }
  }
  return set;
}
