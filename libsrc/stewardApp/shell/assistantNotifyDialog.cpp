/*
 * Builds and runs a small window that gathers coloured lines of text, grows to fit them and fades
 * out on a timer. showNotification appends the text, sizes and places the window and starts
 * fadeTimer; each timeout reaches fadeDialog, which lowers myOpacity and restarts the timer until
 * hideDialog ends the cycle. The two buttons go straight to hideDialog, which empties the box and
 * restores the starting size for the next showNotification.
 */
#include "assistantNotifyDialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>

#include "iconAndTextureManager.h"

namespace {

// The form's texts, in the form's translation context.
QString formText(char const* text) { return QCoreApplication::translate("AssistantNotifyDialog", text); }

}  // namespace

void Ui_AssistantNotifyDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AssistantNotifyDialog");
  dialog->resize(348, 55);
  dialog->setContextMenuPolicy(Qt::NoContextMenu);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  gridLayout->setContentsMargins(0, 0, 0, 0);
  frame = new QFrame(dialog);
  frame->setObjectName("frame");
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Raised);
  gridLayout1 = new QGridLayout(frame);
  gridLayout1->setObjectName("gridLayout1");
  gridLayout1->setContentsMargins(2, 2, 2, 2);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  rtiLogoLabel = new QLabel(frame);
  rtiLogoLabel->setObjectName("rtiLogoLabel");
  rtiLogoLabel->setMinimumSize(18, 18);
  rtiLogoLabel->setMaximumSize(18, 18);
  rtiLogoLabel->setScaledContents(true);
  rtiLogoLabel->setPixmap(icons->getPixmap("RTI.png"));
  gridLayout1->addWidget(rtiLogoLabel, 0, 0);
  rtiNotificationLabel = new QLabel(frame);
  rtiNotificationLabel->setObjectName("rtiNotificationLabel");
  gridLayout1->addWidget(rtiNotificationLabel, 0, 1);
  historyButton = new QPushButton(frame);
  historyButton->setObjectName("historyButton");
  historyButton->setMaximumHeight(20);
  QFont small = historyButton->font();
  small.setPointSize(7);
  historyButton->setFont(small);
  gridLayout1->addWidget(historyButton, 0, 2);
  horizontalSpacer = new QSpacerItem(311, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  gridLayout1->addItem(horizontalSpacer, 0, 3);
  closeButton = new QPushButton(frame);
  closeButton->setObjectName("closeButton");
  closeButton->setMinimumSize(18, 18);
  closeButton->setMaximumSize(18, 18);
  closeButton->setIcon(icons->getIcon("UtilityClose.svg"));
  closeButton->setIconSize(QSize(16, 16));
  gridLayout1->addWidget(closeButton, 0, 4);
  notificationBox = new QTextEdit(frame);
  notificationBox->setObjectName("notificationBox");
  notificationBox->setMinimumSize(16, 16);
  notificationBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  notificationBox->setLineWrapColumnOrWidth(0);
  notificationBox->setReadOnly(true);
  gridLayout1->addWidget(notificationBox, 1, 0, 1, 5);
  gridLayout->addWidget(frame, 0, 0);
  retranslateUi(dialog);
  QWidget::setTabOrder(historyButton, closeButton);
  QWidget::setTabOrder(closeButton, notificationBox);
}

void Ui_AssistantNotifyDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(QString());
  rtiNotificationLabel->setText(formText("RTI Notification"));
  historyButton->setText(formText("History"));
}

DtAssistantNotifyDialog::DtAssistantNotifyDialog(QWidget* parent, QSystemTrayIcon const* tray)
    : QDialog(parent, Qt::ToolTip), fadeTimer(new QTimer(this)), trayIcon(tray) {
  ui.setupUi(this);
  // Taken before any text has made the window grow; hideDialog returns to it.
  initialSize = size();
  // Single-shot, so each further fade step has to start the timer again and a finished fade leaves
  // nothing running.
  fadeTimer->setSingleShot(true);

  // Direct connections run in the order they were made: listeners of showHistorySelected are
  // called while the text is still in the box, those of dismissed after it was hidden and cleared.
  connect(ui.historyButton, &QPushButton::released, this, &DtAssistantNotifyDialog::showHistorySelected);
  connect(ui.historyButton, &QPushButton::released, this, &DtAssistantNotifyDialog::hideDialog);
  connect(ui.historyButton, &QPushButton::released, this, &DtAssistantNotifyDialog::dismissed);
  connect(ui.closeButton, &QPushButton::released, this, &DtAssistantNotifyDialog::hideDialog);
  connect(ui.closeButton, &QPushButton::released, this, &DtAssistantNotifyDialog::dismissed);
  connect(fadeTimer, &QTimer::timeout, this, &DtAssistantNotifyDialog::fadeDialog);
}

void DtAssistantNotifyDialog::showNotification(QString const& text, QColor color) {
  int lineHeight = QFontMetrics(ui.notificationBox->currentFont()).height();
  int limit = 10 * lineHeight;
  // Text is inserted at the cursor and replaces a selection, so a click in the box must not decide
  // where it lands. The colour is set after the move, because the cursor takes over the format it
  // finds there.
  QTextCursor cursor = ui.notificationBox->textCursor();
  cursor.movePosition(QTextCursor::End);
  ui.notificationBox->setTextCursor(cursor);
  ui.notificationBox->setTextColor(color);
  ui.notificationBox->insertPlainText(ui.notificationBox->document()->isEmpty() ? text : "\n" + text);
  myOpacity = 1.0;
  setWindowOpacity(myOpacity);
  show();
  // The limit is tested once, before growing: with a line height of 15, a box under 150 pixels
  // grows by 15 a pass until its scroll bar has no range left, while a taller one keeps its size
  // and scrolls to the newest line.
  if (ui.notificationBox->height() < limit) {
    // Bounded: the box gains a line each pass and a few hundred lines is more than any screen holds.
    QScrollBar* bar = ui.notificationBox->verticalScrollBar();
    for (int i = 0; i < 500 && bar->minimum() != bar->maximum(); ++i) {
      resize(width(), height() + lineHeight);
      layout()->activate();
    }
  } else {
    cursor.movePosition(QTextCursor::End);
    ui.notificationBox->setTextCursor(cursor);
  }
  // Comes after the sizing, since the right and bottom corners are reckoned from the final width
  // and height.
  positionDialog();
  // Starting a running timer restarts it, so a new text replaces a pending fade step with the full
  // display time.
  fadeTimer->start(theDisplayMs);
}

void DtAssistantNotifyDialog::fadeDialog() {
  // Our own count: a platform without window opacity reads back 1.0, which would fade for ever.
  double opacity = myOpacity - 0.1;
  // Nine timeouts take 1.0 down to 0.1, and the tenth leaves about 1.4e-16 instead of zero. The
  // tolerance counts that as finished; a test against 0 would add one more, invisible step.
  if (opacity > 1e-9) {
    myOpacity = opacity;
    setWindowOpacity(opacity);
    fadeTimer->start(theFadeStepMs);
  } else {
    hideDialog();
    Q_EMIT faded();
  }
}

void DtAssistantNotifyDialog::hideDialog() {
  hide();
  // Without this, closing by a button would leave the timer fading a hidden window and emitting
  // faded at the end.
  fadeTimer->stop();
  ui.notificationBox->clear();
  resize(initialSize);
}

void DtAssistantNotifyDialog::positionDialog() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  // Without a tray icon the point is (0, 0), which picks the top left corner on a screen whose
  // centre has positive coordinates.
  QPoint tray = trayIcon ? trayIcon->geometry().topLeft() : QPoint();
  QPoint centre = area.center();
  // QRect::right() is left + width - 1, hence the + 1. In an area 1920 wide from 0, a window 348
  // wide lands at 1919 + 1 - 348 = 1572, flush with the edge.
  int x = tray.x() > centre.x() ? area.right() + 1 - width() : area.left();
  int y = tray.y() > centre.y() ? area.bottom() + 1 - height() : area.top();
  move(x, y);
}
