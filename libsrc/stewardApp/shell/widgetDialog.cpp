/*
 * Builds a dialog around one content widget and a button box, and a pager whose list of names
 * drives a stack of pages. In the dialog the content sits above the buttons, and the button calls
 * pass straight to the box, with roles deciding which buttons are enabled together. In the pager,
 * row i of the list and page i of the stack belong together, so both are filled in the same call.
 * A page change goes through the list selection, whose signal then switches the stack.
 */
#include "widgetDialog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

DtWidgetDialog::DtWidgetDialog(QDialogButtonBox::StandardButtons buttons, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      myLayout(new QVBoxLayout(this)),
      myButtonBox(new QDialogButtonBox(buttons, Qt::Horizontal)) {
  myLayout->setContentsMargins(2, 2, 2, 2);
  myLayout->addWidget(myButtonBox);
  connect(myButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(myButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DtWidgetDialog::setWidget(QWidget* widget) {
  // A null widget would be measured below and crash.
  if (myWidget || !widget) return;
  myWidget = widget;
  // An empty box takes no room, so its height counts only when it has buttons.
  int buttonHeight = myButtonBox->buttons().isEmpty() ? 0 : myButtonBox->height();
  QMargins m = myLayout->contentsMargins();
  resize(m.left() + m.right() + widget->width(), m.top() + m.bottom() + buttonHeight + widget->height());
  setWindowTitle(widget->windowTitle());
  // Index 0 puts the content above the button box, which the constructor already added.
  myLayout->insertWidget(0, widget, 0);
  widget->setParent(this);
}

QPushButton* DtWidgetDialog::addButton(QString const& text, QDialogButtonBox::ButtonRole role) {
  return myButtonBox->addButton(text, role);
}

QPushButton* DtWidgetDialog::addButton(QDialogButtonBox::StandardButton button) {
  return myButtonBox->addButton(button);
}

bool DtWidgetDialog::centerButtons() const { return myButtonBox->centerButtons(); }

void DtWidgetDialog::removeButton(QAbstractButton* button) { myButtonBox->removeButton(button); }

void DtWidgetDialog::removeButton(QDialogButtonBox::StandardButton button) {
  // Assigning the reduced set makes Qt rebuild the standard buttons, so pointers to them and their
  // enabled states have to be fetched or set again afterwards.
  myButtonBox->setStandardButtons(myButtonBox->standardButtons() & ~QDialogButtonBox::StandardButtons(button));
}

void DtWidgetDialog::enableButtonRole(QDialogButtonBox::ButtonRole role, bool enable) {
  // Reaches only the buttons in the box now; one added later with the same role starts enabled.
  for (QAbstractButton* button : myButtonBox->buttons())
    if (myButtonBox->buttonRole(button) == role) button->setEnabled(enable);
}

void DtWidgetDialog::enableAccept(bool enable) { enableButtonRole(QDialogButtonBox::AcceptRole, enable); }
void DtWidgetDialog::enableApply(bool enable) { enableButtonRole(QDialogButtonBox::ApplyRole, enable); }

bool DtWidgetDialog::isAcceptEnabled() {
  // One enabled accept button is enough; a box without any gives false.
  for (QAbstractButton* button : myButtonBox->buttons())
    if (myButtonBox->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isEnabled()) return true;
  return false;
}

// ---- pager -------------------------------------------------------------------------------------------------------

DtWidgetPager* DtWidgetPager::create(QWidget* parent) {
  // Initialization is a separate step because virtual calls made in a constructor would not reach
  // overrides. A pager built directly needs initialize before pages are added, as its list and
  // stack are null until then.
  auto* pager = new DtWidgetPager(parent);
  pager->initialize();
  return pager;
}

void DtWidgetPager::initialize() {
  setupGui();
  connectToSignals();
}

void DtWidgetPager::setupGui() {
  auto* layout = new QHBoxLayout;
  myContentsWidget = new QListWidget;
  myContentsWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  myContentsWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(myContentsWidget);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  myPagesWidget = new QStackedWidget;
  layout->addWidget(myPagesWidget);
  setLayout(layout);
}

void DtWidgetPager::connectToSignals() {
  connect(myContentsWidget, &QListWidget::itemSelectionChanged, this,
          &DtWidgetPager::on_contentsWidget_itemSelectionChanged);
}

void DtWidgetPager::on_contentsWidget_itemSelectionChanged() {
  myPagesWidget->setCurrentIndex(myContentsWidget->currentRow());
}

void DtWidgetPager::setCurrentPage(int index) {
  // An empty pager has a count of 0, so every index is refused here.
  if (index < 0 || index >= myPagesWidget->count()) return;
  // Selecting the row is enough: the selection signal switches the stack, which keeps list and
  // page in step.
  myContentsWidget->setCurrentRow(index);
}

void DtWidgetPager::addWidget(QString const& name, QWidget* widget, QIcon const& icon) {
  // Constructing the item with the list as parent appends it, so its row equals the index the page
  // gets in the stack below.
  auto* item = new QListWidgetItem(myContentsWidget);
  // Leaves out dragging and editing: a moved row would no longer match its page.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setTextAlignment(Qt::AlignCenter);
  item->setText(name);
  if (!icon.isNull()) {
    item->setIcon(icon);
    // One icon switches the whole list to icon mode. That mode flows left to right by default, so
    // the flow is set after it to keep a column.
    myContentsWidget->setViewMode(QListView::IconMode);
    myContentsWidget->setFlow(QListView::TopToBottom);
  }
  auto* page = new QWidget;
  page->setContentsMargins(0, 0, 0, 0);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(widget);
  // The stretch takes the spare height, which keeps a short widget at the top of its page.
  pageLayout->addStretch(1);
  myPagesWidget->addWidget(page);

  // The new item's natural size (it has no size hint of its own yet); the others already share myItemSize, which a
  // hint of the whole column would count again and so widen by 5 on every page.
  QSize natural = myContentsWidget->sizeHintForIndex(myContentsWidget->model()->index(myContentsWidget->row(item), 0));
  int columnHint = natural.width();
  int rowHint = natural.height();
  bool grew = false;
  // The size starts invalid at -1 by -1, so the first page sets it. A name 80 wide gives 85; a
  // later one of 60 needs only 65 and leaves it, while one of 100 raises it to 105.
  if (myItemSize.width() < columnHint + 5) {
    myItemSize.setWidth(columnHint + 5);
    grew = true;
  }
  if (myItemSize.height() < rowHint) {
    myItemSize.setHeight(rowHint);
    grew = true;
  }
  if (!grew) {
    // The column already fits, so only the new item needs the shared size.
    item->setSizeHint(myItemSize);
    return;
  }
  for (int i = 0; i < myContentsWidget->count(); ++i) myContentsWidget->item(i)->setSizeHint(myItemSize);
  // The frame is the part of the list's width outside its contents; without it the fixed width
  // would cut into the items.
  int frame = myContentsWidget->width() - myContentsWidget->contentsRect().width();
  myContentsWidget->setFixedWidth(myItemSize.width() + frame);
  myContentsWidget->setGridSize(myItemSize);
}
