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

DtAssistantNotifyDialog::DtAssistantNotifyDialog(QWidget* parent, QSystemTrayIcon const* trayIcon)
    : QDialog(parent, Qt::ToolTip), myFadeTimer(new QTimer(this)), myTrayIcon(trayIcon) {
  setObjectName("AssistantNotifyDialog");
  resize(348, 55);
  setContextMenuPolicy(Qt::NoContextMenu);
  auto* outer = new QGridLayout(this);
  outer->setObjectName("gridLayout");
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName("frame");
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Raised);
  outer->addWidget(frame, 0, 0);
  auto* grid = new QGridLayout(frame);
  grid->setObjectName("gridLayout1");
  grid->setContentsMargins(2, 2, 2, 2);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myLogoLabel = new QLabel(frame);
  myLogoLabel->setObjectName("rtiLogoLabel");
  myLogoLabel->setFixedSize(18, 18);
  myLogoLabel->setScaledContents(true);
  myLogoLabel->setPixmap(icons->getPixmap("RTI.png"));
  grid->addWidget(myLogoLabel, 0, 0);
  myTitleLabel = new QLabel(formText("RTI Notification"), frame);
  myTitleLabel->setObjectName("rtiNotificationLabel");
  grid->addWidget(myTitleLabel, 0, 1);
  myHistoryButton = new QPushButton(formText("History"), frame);
  myHistoryButton->setObjectName("historyButton");
  myHistoryButton->setMaximumHeight(20);
  QFont small = myHistoryButton->font();
  small.setPointSize(7);
  myHistoryButton->setFont(small);
  grid->addWidget(myHistoryButton, 0, 2);
  grid->addItem(new QSpacerItem(311, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
  myCloseButton = new QPushButton(frame);
  myCloseButton->setObjectName("closeButton");
  myCloseButton->setFixedSize(18, 18);
  myCloseButton->setIcon(icons->getIcon("UtilityClose.svg"));
  myCloseButton->setIconSize(QSize(16, 16));
  grid->addWidget(myCloseButton, 0, 4);
  myNotificationBox = new QTextEdit(frame);
  myNotificationBox->setObjectName("notificationBox");
  myNotificationBox->setMinimumSize(16, 16);
  myNotificationBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  myNotificationBox->setLineWrapColumnOrWidth(0);
  myNotificationBox->setReadOnly(true);
  grid->addWidget(myNotificationBox, 1, 0, 1, 5);
  setTabOrder(myHistoryButton, myCloseButton);
  setTabOrder(myCloseButton, myNotificationBox);
  myInitialSize = size();
  myFadeTimer->setSingleShot(true);

  connect(myHistoryButton, &QPushButton::released, this, &DtAssistantNotifyDialog::showHistorySelected);
  connect(myHistoryButton, &QPushButton::released, this, &DtAssistantNotifyDialog::hideDialog);
  connect(myHistoryButton, &QPushButton::released, this, &DtAssistantNotifyDialog::dismissed);
  connect(myCloseButton, &QPushButton::released, this, &DtAssistantNotifyDialog::hideDialog);
  connect(myCloseButton, &QPushButton::released, this, &DtAssistantNotifyDialog::dismissed);
  connect(myFadeTimer, &QTimer::timeout, this, &DtAssistantNotifyDialog::fadeDialog);
}

void DtAssistantNotifyDialog::showNotification(QString const& text, QColor color) {
  int lineHeight = QFontMetrics(myNotificationBox->currentFont()).height();
  int limit = 10 * lineHeight;
  QTextCursor cursor = myNotificationBox->textCursor();
  cursor.movePosition(QTextCursor::End);
  myNotificationBox->setTextCursor(cursor);
  myNotificationBox->setTextColor(color);
  myNotificationBox->insertPlainText(myNotificationBox->document()->isEmpty() ? text : "\n" + text);
  myOpacity = 1.0;
  setWindowOpacity(myOpacity);
  show();
  if (myNotificationBox->height() < limit) {
    // Bounded: the box gains a line each pass and a few hundred lines is more than any screen holds.
    QScrollBar* bar = myNotificationBox->verticalScrollBar();
    for (int i = 0; i < 500 && bar->minimum() != bar->maximum(); ++i) {
      resize(width(), height() + lineHeight);
      layout()->activate();
    }
  } else {
    cursor.movePosition(QTextCursor::End);
    myNotificationBox->setTextCursor(cursor);
  }
  positionDialog();
  myFadeTimer->start(theDisplayMs);
}

void DtAssistantNotifyDialog::fadeDialog() {
  // Our own count: a platform without window opacity reads back 1.0, which would fade for ever.
  double opacity = myOpacity - 0.1;
  if (opacity > 1e-9) {
    myOpacity = opacity;
    setWindowOpacity(opacity);
    myFadeTimer->start(theFadeStepMs);
  } else {
    hideDialog();
    Q_EMIT faded();
  }
}

void DtAssistantNotifyDialog::hideDialog() {
  hide();
  myFadeTimer->stop();
  myNotificationBox->clear();
  resize(myInitialSize);
}

void DtAssistantNotifyDialog::positionDialog() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  QPoint tray = myTrayIcon ? myTrayIcon->geometry().topLeft() : QPoint();
  QPoint centre = area.center();
  int x = tray.x() > centre.x() ? area.right() + 1 - width() : area.left();
  int y = tray.y() > centre.y() ? area.bottom() + 1 - height() : area.top();
  move(x, y);
}
