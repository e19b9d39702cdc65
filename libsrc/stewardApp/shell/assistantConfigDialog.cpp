#include "assistantConfigDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalMapper>
#include <QStackedWidget>
#include <algorithm>

QSize DtQListWidget::sizeHint() const {
  QSize size = contentsSize();
  size.setHeight(size.height() + 4);
  return size;
}

DtAssistantConfigDialog::DtAssistantConfigDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      myList(new DtQListWidget),
      myStack(new QStackedWidget),
      myButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                     Qt::Horizontal)),
      myEnableMapper(new QSignalMapper(this)),
      myDisableMapper(new QSignalMapper(this)) {
  myList->setSelectionMode(QAbstractItemView::SingleSelection);
  myList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  myList->setViewMode(QListView::IconMode);
  myList->setMovement(QListView::Static);
  myList->setIconSize(QSize(32, 32));
  myList->setUniformItemSizes(true);
  myList->setMaximumWidth(176);
  myList->setSpacing(10);
  myList->setCurrentRow(0);
  connect(myList, &QListWidget::currentItemChanged, this, &DtAssistantConfigDialog::changePage);
  connect(myButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(myButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(myButtons->button(QDialogButtonBox::Apply), &QPushButton::released, this, &DtAssistantConfigDialog::applied);
  connect(myEnableMapper, SIGNAL(mapped(int)), this, SLOT(enableAccept(int)));
  connect(myDisableMapper, SIGNAL(mapped(int)), this, SLOT(disableAccept(int)));
}

void DtAssistantConfigDialog::addConfigWidget(DtAssistantConfigWidget* page, QIcon const& icon, QString const& title,
                                              DtPreferencesPage pageId) {
  auto* item = new QListWidgetItem(icon, title, myList);
  item->setTextAlignment(Qt::AlignHCenter);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  int index = myStack->addWidget(page);
  myPages.push_back(page);
  myAcceptEnabled.push_back(true);
  myReasons.emplace_back();
  myEnableMapper->setMapping(page, index);
  myDisableMapper->setMapping(page, index);
  connect(page, SIGNAL(enablePrefAccept()), myEnableMapper, SLOT(map()));
  connect(page, SIGNAL(disablePrefAccept()), myDisableMapper, SLOT(map()));
  myPageIndex.emplace(static_cast<int>(pageId), static_cast<unsigned>(index));
}

void DtAssistantConfigDialog::completeDialogSetup() {
  auto* row = new QHBoxLayout;
  row->addWidget(myList, 0);
  row->addWidget(myStack, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(myButtons);
  auto* main = new QVBoxLayout;
  main->addLayout(row);
  main->addSpacing(12);
  main->addLayout(buttons);
  setLayout(main);
  setWindowTitle(tr("RTI Preferences"));
  setPage(static_cast<DtPreferencesPage>(0));
}

DtAssistantConfigWidget* DtAssistantConfigDialog::configWidget(DtPreferencesPage pageId) const {
  if (myPages.empty()) return nullptr;
  auto found = myPageIndex.find(static_cast<int>(pageId));
  return myPages[found == myPageIndex.end() ? 0 : found->second];
}

void DtAssistantConfigDialog::setPage(DtPreferencesPage pageId) {
  auto found = myPageIndex.find(static_cast<int>(pageId));
  myList->setCurrentRow(found == myPageIndex.end() ? 0 : static_cast<int>(found->second));
}

void DtAssistantConfigDialog::changePage(QListWidgetItem* current, QListWidgetItem* previous) {
  if (!current) current = previous;
  if (!current) return;
  int row = myList->row(current);
  QPushButton* apply = myButtons->button(QDialogButtonBox::Apply);
  if (apply->isEnabled()) {
    myCurrentIndex = row;
    myStack->setCurrentIndex(row);
  } else if (row != myCurrentIndex) {
    // Deferred until the list has finished its own change: a click selects the clicked item only after the change
    // is signalled, so a reset made here would leave the refused page's item highlighted beside the page shown.
    QMetaObject::invokeMethod(
        this,
        [this, reason = apply->toolTip()] {
          QSignalBlocker block(myList);
          myList->clearSelection();
          myList->setCurrentRow(myCurrentIndex);
          QMessageBox::warning(this, tr("Invalid Selection"),
                               tr("This page contains an invalid selection.\n") + reason + ".\n", QMessageBox::Ok);
        },
        Qt::QueuedConnection);
  }
}

void DtAssistantConfigDialog::enableAccept(int index) {
  if (index < 0 || index >= static_cast<int>(myPages.size())) return;
  myAcceptEnabled[index] = true;
  myReasons[index] = QString();
  enableOrDisableAccept();
}

void DtAssistantConfigDialog::disableAccept(int index) {
  if (index < 0 || index >= static_cast<int>(myPages.size())) return;
  myAcceptEnabled[index] = false;
  myReasons[index] = myPages[index]->reasonForDisabledAccept();
  enableOrDisableAccept();
}

void DtAssistantConfigDialog::enableOrDisableAccept() {
  bool disabled = false;
  QString reason;
  for (std::size_t i = 0; i < myPages.size(); ++i) {
    if (!myAcceptEnabled[i]) {
      disabled = true;
      reason = myReasons[i];
      break;
    }
  }
  QPushButton* ok = myButtons->button(QDialogButtonBox::Ok);
  QPushButton* apply = myButtons->button(QDialogButtonBox::Apply);
  if (reason.isEmpty()) reason = tr("Configuration is invalid");
  for (QPushButton* button : {ok, apply}) {
    button->setEnabled(!disabled);
    button->setToolTip(disabled ? reason : QString());
  }
}

void DtAssistantConfigDialog::showEvent(QShowEvent* event) {
  if (myFirstShow) {
    myFirstShow = false;
    // With uniform item sizes the view measures the first title only, and the longer ones after it are elided
    // (issue 87): every item gets the size of the widest title instead.
    if (myList->count() > 0) {
      QFontMetrics const metrics(myList->font());
      QSize size = myList->sizeHintForIndex(myList->model()->index(0, 0));
      for (int row = 0; row < myList->count(); ++row)
        size.setWidth(std::max(size.width(), metrics.horizontalAdvance(myList->item(row)->text()) + 8));
      for (int row = 0; row < myList->count(); ++row) myList->item(row)->setSizeHint(size);
      // The view keeps the size it measured; all items now hint the same size, so they stay uniform.
      myList->setUniformItemSizes(false);
    }
    myList->setFixedWidth(2 * myList->spacing() + myList->sizeHintForColumn(0));
    myList->setFixedHeight(myList->sizeHint().height());
    myList->setResizeMode(QListView::Fixed);
    // Laid out again at the width just fixed, not at the width the list had before.
    myList->doItemsLayout();
  }
  // The dialog's own placement over its parent is left out on purpose.
  QWidget::showEvent(event);
}
