/*
 * Shows messages in one dialog with a fold-out box for details, and feeds that dialog from a
 * queue. A server message runs from onServerPopup through addPopupMsgToQueue into popupQueue; tick
 * sets the queue going, which hands the message to onQueuedPopup, processPopupMsg and popup.
 * Closing the dialog emits finished, which clears its texts and then lets processPopupDismiss
 * release the queue. The router's popup slots skip the queue and write to the dialog directly.
 * While showAsNotifications is set, both routes end in displayNotification instead.
 */
#include "assistantPopupMsgMgr.h"

#include <QOR/assistant/assistantPopupMsg.h>
#include <QOR/assistant/stewardServer.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTextEdit>

#include "assistantComponentInfo.h"
#include "componentMgr.h"

namespace {

// Appends as plain text: alone in an empty box, else on a new line.
void append(QTextEdit* box, QString const& text) {
  // Text is inserted at the cursor and replaces a selection, so the cursor is first moved to the
  // end, wherever the user left it.
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  box->setTextCursor(cursor);
  box->insertPlainText(box->document()->isEmpty() ? text : "\n" + text);
}

// Setting the cursor also scrolls it into view, so the newest text is what the user sees.
void toEnd(QTextEdit* box) {
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  box->setTextCursor(cursor);
}

QString utf8(QORRti::DtString const& text) { return QString::fromUtf8(text.c_str()); }

// The form's own texts; the window title and the toggled button texts are the class's.
QString formText(char const* text) { return QCoreApplication::translate("AssistantPopupDialog", text); }

}  // namespace

void Ui_AssistantPopupDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AssistantPopupDialog");
  dialog->resize(364, 209);
  dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  dialog->setMaximumSize(530, 319);
  dialog->setCursor(Qt::ArrowCursor);
  dialog->setSizeGripEnabled(false);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  componentLabel = new QLabel(dialog);
  componentLabel->setObjectName("componentLabel");
  gridLayout->addWidget(componentLabel, 0, 0);
  notificationBox = new QTextBrowser(dialog);
  notificationBox->setObjectName("notificationBox");
  notificationBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  gridLayout->addWidget(notificationBox, 1, 0);
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  pushButton = new QPushButton(dialog);
  pushButton->setObjectName("pushButton");
  pushButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pushButton->setMaximumSize(110, 110);
  hboxLayout->addWidget(pushButton);
  spacerItem = new QSpacerItem(331, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout->addItem(spacerItem);
  DismissButton = new QPushButton(dialog);
  DismissButton->setObjectName("DismissButton");
  hboxLayout->addWidget(DismissButton);
  gridLayout->addLayout(hboxLayout, 2, 0);
  advancedNotificationBox = new QTextEdit(dialog);
  advancedNotificationBox->setObjectName("advancedNotificationBox");
  gridLayout->addWidget(advancedNotificationBox, 3, 0);
  retranslateUi(dialog);
  // accept() emits finished, as does closing the window in another way, so the clean-up hangs on
  // finished and not on this button.
  QObject::connect(DismissButton, &QPushButton::released, dialog, &QDialog::accept);
  QWidget::setTabOrder(notificationBox, pushButton);
  QWidget::setTabOrder(pushButton, DismissButton);
  QWidget::setTabOrder(DismissButton, advancedNotificationBox);
}

void Ui_AssistantPopupDialog::retranslateUi(QDialog*) {
  pushButton->setText(formText("More   >>>"));
  DismissButton->setText(formText("Dismiss"));
}

DtAssistantPopupDialog::DtAssistantPopupDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  ui.setupUi(this);
  connect(ui.pushButton, &QPushButton::released, this, &DtAssistantPopupDialog::toggleShowAdvancedInfo);
  connect(this, &QDialog::finished, this, &DtAssistantPopupDialog::processFinish);
}

void DtAssistantPopupDialog::setNotification(QString const& text, QString const& advancedText,
                                             QString const& componentName) {
  // The label names the latest source only, while the texts below are added to those already in
  // the window.
  ui.componentLabel->setText(componentName);
  setWindowTitle(tr("QOR RTI Error Notification"));
  // A collapsed size of (0, 0) means not measured yet, so this runs on the first call only. Both
  // sizes must be read before the box is hidden and the window resized: a window 209 high with a
  // box of 70 would collapse to 139.
  if (collapsedSize == QSize(0, 0)) {
    expandedSize = size();
    collapsedSize = QSize(size().width(), size().height() - ui.advancedNotificationBox->height());
    ui.advancedNotificationBox->hide();
    resize(collapsedSize);
  }
  append(ui.notificationBox, text);
  append(ui.advancedNotificationBox, advancedText);
  ui.pushButton->setEnabled(!advancedText.isEmpty());
  toEnd(ui.notificationBox);
  toEnd(ui.advancedNotificationBox);
}

// Relies on the two sizes that the first setNotification measures. The state is kept in
// advancedShown because the box's own visibility also reads false whenever the whole dialog is
// hidden.
void DtAssistantPopupDialog::toggleShowAdvancedInfo() {
  if (advancedShown) {
    ui.pushButton->setText(tr("More   >>>"));
    ui.advancedNotificationBox->hide();
    resize(collapsedSize);
  } else {
    ui.pushButton->setText(tr("Less   <<<"));
    ui.advancedNotificationBox->show();
    resize(expandedSize);
  }
  advancedShown = !advancedShown;
}

// Runs however the dialog was closed. The texts are dropped here because setNotification only
// appends, and the window is folded up so that the next message opens collapsed.
void DtAssistantPopupDialog::processFinish(int) {
  ui.notificationBox->clear();
  ui.advancedNotificationBox->clear();
  if (advancedShown) toggleShowAdvancedInfo();
}

// ---- manager -----------------------------------------------------------------------------------------------------

DtAssistantPopupMsgMgr::DtAssistantPopupMsgMgr(std::shared_ptr<DtStewardServer> server,
                                               std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                               std::shared_ptr<DtAssistantComponentMgr> componentMgr)
    : DtAssistantMgr(std::move(server), std::move(peer), router), componentMgr(std::move(componentMgr)) {
  // The parameter of the same name hides the method and has already been moved from, so this-> is
  // required. Without a server there is nothing to queue, and only the router's slots below feed
  // the dialog.
  if (this->server()) {
    this->server()->addMsgCallback(DtAssistantPopupMsgKind, &onServerPopup, this);
    popupQueue.addMsgCallback(DtAssistantPopupMsgKind, &onQueuedPopup, this);
  }
  router.registerSlot(DtSigDisplayPopupsAsNotificationsUpdated, this, SLOT(displayPopupsAsNotifications(bool)));
  // These strings are matched at run time in Qt's normalised form, where a const reference is
  // written as a plain value. The parameter types tell the two popup overloads apart.
  router.registerSlot(DtSigPopupByCompId, this, SLOT(popup(QORRti::DtString, int, QORRti::DtString)));
  router.registerSlot(DtSigPopupBySource, this, SLOT(popup(QORRti::DtString, QORRti::DtString, QORRti::DtString)));
  // Created without a parent, so the destructor has to delete it.
  popupDialog = new DtAssistantPopupDialog;
  startDialog(popupDialog, true, true);
  // Connected after the dialog's own processFinish, so the old texts are cleared before the queue
  // is told that the message is done.
  connect(popupDialog, &QDialog::finished, this, &DtAssistantPopupMsgMgr::processPopupDismiss);
}

// The callbacks carry this as a bare pointer and must be withdrawn, with the same arguments as
// they were added, before the object goes.
DtAssistantPopupMsgMgr::~DtAssistantPopupMsgMgr() {
  if (server()) {
    server()->removeMsgCallback(DtAssistantPopupMsgKind, &onServerPopup, this);
    popupQueue.removeMsgCallback(DtAssistantPopupMsgKind, &onQueuedPopup, this);
  }
  finishDialog(popupDialog);
  delete popupDialog;
}

// The downcast holds because the callback is registered for DtAssistantPopupMsgKind alone; the
// same goes for onQueuedPopup.
void DtAssistantPopupMsgMgr::onServerPopup(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantPopupMsgMgr*>(self)->addPopupMsgToQueue(static_cast<DtAssistantPopupMsg const&>(msg));
}

void DtAssistantPopupMsgMgr::onQueuedPopup(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantPopupMsgMgr*>(self)->processPopupMsg(static_cast<DtAssistantPopupMsg const&>(msg));
}

// Falls back to theUnknownComponent both when there is no component manager and when it has no
// entry for the id.
QORRti::DtString DtAssistantPopupMsgMgr::nameOf(int componentId) const {
  DtAssistantComponentInfo const* info = componentMgr ? componentMgr->componentInfo(componentId) : nullptr;
  return info ? info->name() : QORRti::DtString(theUnknownComponent);
}

void DtAssistantPopupMsgMgr::tick() { popupQueue.beginProcessMsg(); }

void DtAssistantPopupMsgMgr::addPopupMsgToQueue(DtAssistantPopupMsg const& msg) {
  // Read now, while the server is still handling this message, and stored beside it, because the
  // name is looked up only when the message leaves the queue.
  int id = server()->currentCompId();
  if (showAsNotifications) {
    displayNotification(msg.text(), 1, id);
    displayNotification(msg.advancedText(), 1, id);
    return;
  }
  popupQueue.addMsg(msg, id);
}

void DtAssistantPopupMsgMgr::processPopupMsg(DtAssistantPopupMsg const& msg) {
  // In the dialog case the queue stays occupied after this call until processPopupDismiss.
  popup(msg.text(), nameOf(popupQueue.currentCompId()), msg.advancedText());
  // Shown as notifications (the setting came on while it waited): nothing on screen holds the queue.
  if (showAsNotifications) popupQueue.finishProcessMsg();
}

// Follows any closing of the dialog, also when it held only texts that came through the router's
// slots.
void DtAssistantPopupMsgMgr::processPopupDismiss() { popupQueue.finishProcessMsg(); }

void DtAssistantPopupMsgMgr::popup(QORRti::DtString const& text, int sourceCompId,
                                   QORRti::DtString const& advancedText) {
  popup(text, nameOf(sourceCompId), advancedText);
}

void DtAssistantPopupMsgMgr::popup(QORRti::DtString const& text, QORRti::DtString const& source,
                                   QORRti::DtString const& advancedText) {
  if (showAsNotifications) {
    displayNotification(text, 1, source);
    displayNotification(advancedText, 1, source);
    return;
  }
  popupDialog->setNotification(utf8(text), utf8(advancedText), utf8(source));
  showDialog(popupDialog);
}

// Affects what comes next: a dialog already open stays until the user closes it, and messages
// already queued are turned into notifications when their turn comes.
void DtAssistantPopupMsgMgr::displayPopupsAsNotifications(bool on) { showAsNotifications = on; }
