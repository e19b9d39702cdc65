/*
 * Shows one node as an icon and a name over a two-column tree, filled row by row through a
 * QStandardItemModel. initialize() has to run first: until myModel exists, the calls that add,
 * remove or clear content return without effect. myCurrentItem remembers the last top-level row
 * added, and addSubItem() attaches its rows there, so the order of calls decides the nesting. The
 * tool bar is made for the first action and destroyed by clearInformation().
 */
#include "rtiSelectedNodeWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>

#include "federationColorItem.h"

DtRtiSelectedNodeWidget::DtRtiSelectedNodeWidget(QWidget* parent) : QWidget(parent) {}

DtRtiSelectedNodeWidget::~DtRtiSelectedNodeWidget() {
  // The tree goes with the panel; the model has no parent.
  if (myTree) myTree->setModel(nullptr);
  // The tree is a child widget and is destroyed only after this body, so it lets go of the model
  // before the model is deleted.
  delete myModel;
}

namespace {

QStandardItem* readOnly(QString const& text) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

void paint(QStandardItem* attribute, QStandardItem* value, QColor const& color) {
  QBrush brush = attribute->foreground();
  brush.setColor(color);
  // An item without a foreground of its own returns a NoBrush brush, and a colour set on that
  // would not be painted.
  if (brush.style() == Qt::NoBrush) brush.setStyle(Qt::SolidPattern);
  attribute->setForeground(brush);
  value->setForeground(brush);
}

}  // namespace

void DtRtiSelectedNodeWidget::initialize() {
  if (myModel) return;
  myModel = new QStandardItemModel();
  myTree = new QTreeView(this);
  myTree->setSelectionMode(QAbstractItemView::ContiguousSelection);
  myTree->setModel(myModel);
  myIconLabel = new DtClickableLabel(this);
  myNameLabel = new QLabel(this);
  myIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  myNameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  myNameLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  QFont bold = myNameLabel->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  myNameLabel->setFont(bold);
  myLayout = new QGridLayout(this);
  myLayout->addWidget(myIconLabel, 0, 0);
  myLayout->addWidget(myNameLabel, 0, 1);
  myLayout->addWidget(myTree, 1, 0, 1, 2);
  myTree->setAlternatingRowColors(true);
  QPalette colors = palette();
  colors.setColor(QPalette::AlternateBase, QColor(240, 240, 250));
  setPalette(colors);
  myModel->setHorizontalHeaderItem(0, readOnly(tr("Attribute")));
  myModel->setHorizontalHeaderItem(1, readOnly(tr("Value")));
  myTree->expandAll();
  connect(myIconLabel, &DtClickableLabel::doubleClicked, this, &DtRtiSelectedNodeWidget::iconChangeRequested);
}

void DtRtiSelectedNodeWidget::clearInformation() {
  if (!myModel) return;
  myCurrentItem = nullptr;
  myNameLabel->setText(QString());
  myIconLabel->setPixmap(QPixmap());
  myModel->removeRows(0, myModel->rowCount());
  // Actions made by addAction(text, icon) belong to the tool bar and die with it, so pointers
  // returned earlier must not be used after this. Actions passed in by pointer keep their own
  // owner.
  delete myToolBar;
  myToolBar = nullptr;
}

void DtRtiSelectedNodeWidget::setNodeNameAndIcon(QORRti::DtString const& name, QPixmap const& icon) {
  if (!myModel) return;
  myNameLabel->setText(QString::fromUtf8(name.c_str()));
  // The width follows the aspect ratio: a 200x100 image becomes 128x64. A null pixmap is passed on
  // unscaled and empties the label.
  myIconLabel->setPixmap(icon.isNull() ? icon : icon.scaledToHeight(64, Qt::SmoothTransformation));
}

void DtRtiSelectedNodeWidget::addItem(QString const& attribute, QString const& value, QColor const& color) {
  if (!myModel) return;
  QStandardItem* key = readOnly(attribute);
  QStandardItem* text = readOnly(value);
  paint(key, text, color);
  myModel->appendRow({key, text});
  myCurrentItem = key;
  myTree->resizeColumnToContents(0);
}

void DtRtiSelectedNodeWidget::addItem(QString const& attribute, QWidget* widget) {
  if (!myModel) return;
  QStandardItem* key = readOnly(attribute);
  QStandardItem* value = readOnly(QString());
  myModel->appendRow({key, value});
  myCurrentItem = key;
  // The row must already be in the model, since the widget is placed by the index of its value
  // cell. The view takes ownership of the widget.
  myTree->setIndexWidget(value->index(), widget);
  myTree->resizeColumnToContents(0);
}

void DtRtiSelectedNodeWidget::addSubItem(QString const& value, QColor const& color) {
  if (!myModel || !myCurrentItem) return;
  // The empty key text is also the mark by which copySelectionToClipboard() recognises a sub-row.
  QStandardItem* key = readOnly(QString());
  QStandardItem* text = readOnly(value);
  paint(key, text, color);
  myCurrentItem->appendRow({key, text});
  myTree->resizeColumnToContents(0);
  myTree->expandAll();
}

void DtRtiSelectedNodeWidget::removeItem(QString const& attribute) {
  if (!myModel) return;
  // Runs from the bottom up, so removing a row does not shift those still to be checked;
  // duplicates of the attribute go too.
  for (int row = myModel->rowCount() - 1; row >= 0; --row) {
    QStandardItem* key = myModel->item(row, 0);
    if (!key || key->text() != attribute) continue;
    // removeRow() deletes the item, and addSubItem() would otherwise append to a dangling pointer.
    if (key == myCurrentItem) myCurrentItem = nullptr;
    myModel->removeRow(row);
  }
}

QToolBar* DtRtiSelectedNodeWidget::ensureToolBar() {
  if (!myToolBar) {
    myToolBar = new QToolBar(this);
    myLayout->addWidget(myToolBar, 2, 0, 1, 2);
  }
  return myToolBar;
}

QAction* DtRtiSelectedNodeWidget::addAction(QString const& text, QIcon const& icon) {
  if (!myModel) return nullptr;
  return ensureToolBar()->addAction(icon, text);
}

void DtRtiSelectedNodeWidget::addAction(QAction* action) {
  if (myModel && action) ensureToolBar()->addAction(action);
}

void DtRtiSelectedNodeWidget::removeAction(QAction* action) {
  if (myToolBar && action) myToolBar->removeAction(action);
}

void DtRtiSelectedNodeWidget::copySelectionToClipboard() {
  if (!myTree || !myTree->hasFocus()) return;
  QModelIndexList indexes = myTree->selectionModel()->selectedIndexes();
  QString main, sub;
  // A QTreeView selects whole rows, so the indexes come in pairs of key and value. Selecting
  // Name/A and Type/B gives "Name: A" and "Type: B" on two lines; sub-rows are gathered separately
  // and follow the main rows.
  for (int i = 0; i < indexes.size(); i += 2) {
    QString first = myModel->itemFromIndex(indexes[i]) ? myModel->itemFromIndex(indexes[i])->text() : QString();
    bool subRow = first.isEmpty();
    QString& buffer = subRow ? sub : main;
    if (i > 0) buffer += "\n";
    buffer += subRow ? QString("   ") : first + ": ";
    if (i + 1 < indexes.size()) {
      QModelIndex second = indexes[i + 1];
      // A cell that shows a widget has empty text in the model, so the name is taken from the
      // widget itself.
      if (auto* color = qobject_cast<DtFederationColorItem*>(myTree->indexWidget(second))) {
        buffer += color->federationName();
      } else if (QStandardItem* item = myModel->itemFromIndex(second)) {
        buffer += item->text();
      }
    }
  }
  if (!sub.isEmpty()) main += "\n" + sub;
  QApplication::clipboard()->setText(main, QClipboard::Clipboard);
}
