#include "assistantMgr.h"

#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include <QDialog>
#include <QMainWindow>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cstring>

#include "iconAndTextureManager.h"

QIcon DtAssistantMgr::theRtiIcon;
QIcon DtAssistantMgr::theSmallRtiIcon;
QIcon DtAssistantMgr::theWebIcon;
QIcon DtAssistantMgr::theNotifyRtiIcon;
QIcon DtAssistantMgr::theWarningRtiIcon;
QIcon DtAssistantMgr::thePreferencesIcon;
QIcon DtAssistantMgr::theAboutIcon;
QIcon DtAssistantMgr::theHelpIcon;
bool DtAssistantMgr::theIconsAreLoaded = false;

DtAssistantMgr::DtAssistantMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                               DtAssistantSignalRouter& router)
    : QWidget(nullptr), myServer(std::move(server)), myPeer(std::move(peer)), myRouter(router) {
  if (!theIconsAreLoaded) {
    DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
    theRtiIcon = icons->getIcon("RTI.png");
    theSmallRtiIcon = icons->getIcon("icon_rti.png");
    theWebIcon = icons->getIcon("TerrainWorldView.svg");
    theNotifyRtiIcon = icons->getIcon("icon_rtiNotify.png");
    theWarningRtiIcon = icons->getIcon("icon_rtiWarning.png");
    thePreferencesIcon = icons->getIcon("SettingsSystem.svg");
    theAboutIcon = icons->getIcon("UtilityInformation.svg");
    theHelpIcon = icons->getIcon("UtilityHelp.svg");
    theIconsAreLoaded = true;
  }
  myRouter.registerSignal(DtSigNotificationByCompId, this,
                          SIGNAL(notificationRequested(QORRti::DtString, QORRti::DtNotifyLevelType, int, bool)));
  myRouter.registerSignal(
      DtSigNotificationBySource, this,
      SIGNAL(notificationRequested(QORRti::DtString, QORRti::DtNotifyLevelType, QORRti::DtString, bool)));
  myRouter.registerSignal(DtSigPopupByCompId, this, SIGNAL(popupRequested(QORRti::DtString, int, QORRti::DtString)));
  myRouter.registerSignal(DtSigPopupBySource, this,
                          SIGNAL(popupRequested(QORRti::DtString, QORRti::DtString, QORRti::DtString)));
  myRouter.registerSignal(DtSigWarningDialogDisplayed, this, SIGNAL(warningDialogDisplayed()));
  myRouter.registerSignal(DtSigWarningDialogDismissed, this, SIGNAL(warningDialogDismissed()));
  myRouter.registerSlot(DtSigDisplayActiveWarningDialogs, this, SLOT(displayWarningDialogs()));
  setWindowIcon(theRtiIcon);
}

DtAssistantMgr::~DtAssistantMgr() {
  std::set<QDialog*> dialogs;
  dialogs.swap(myDialogs);
  for (QDialog* dialog : dialogs) {
    myWarningDialogs.erase(dialog);
    delete dialog;
  }
}

// A null dialog or window is ignored here and below: every step would dereference it.
void DtAssistantMgr::startDialog(QDialog* dialog, bool topLevel, bool warning) {
  if (!dialog) return;
  if (topLevel) {
    dialog->setWindowIcon(theRtiIcon);
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    myDialogs.insert(dialog);
  } else {
    dialog->setParent(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  if (warning) {
    myWarningDialogs.insert(dialog);
    connect(dialog, SIGNAL(finished(int)), this, SIGNAL(warningDialogDismissed()));
    // A deleted dialog is forgotten, whoever deletes it: displayWarningDialogs would otherwise touch freed memory.
    connect(dialog, &QObject::destroyed, this, [this, dialog] { myWarningDialogs.erase(dialog); });
  }
}

void DtAssistantMgr::finishDialog(QDialog* dialog) { myDialogs.erase(dialog); }

void DtAssistantMgr::showDialog(QDialog* dialog) {
  if (!dialog) return;
  bool wasVisible = dialog->isVisible();
  dialog->activateWindow();
  dialog->show();
  dialog->raise();
  if (!wasVisible && myWarningDialogs.count(dialog)) Q_EMIT warningDialogDisplayed();
}

void DtAssistantMgr::startMainWindow(QMainWindow* window) {
  if (!window) return;
  window->setWindowIcon(theRtiIcon);
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  myMainWindows.insert(window);
}

void DtAssistantMgr::finishMainWindow(QMainWindow* window) { myMainWindows.erase(window); }

void DtAssistantMgr::showMainWindow(QMainWindow* window) {
  if (!window) return;
  window->activateWindow();
  window->show();
}

void DtAssistantMgr::displayWarningDialogs() {
  for (QDialog* dialog : myWarningDialogs)
    if (dialog->isVisible()) showDialog(dialog);
}

bool DtAssistantMgr::dialogsVisible() const {
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget->isVisible()) return true;
  }
  for (QDialog* dialog : myDialogs)
    if (dialog->isVisible()) return true;
  for (QMainWindow* window : myMainWindows)
    if (window->isVisible()) return true;
  return false;
}

void DtAssistantMgr::configWidget(DtAssistantConfigWidget**, QIcon&, QString&, DtPreferencesPage&) {}

DtAssistantInfo DtAssistantMgr::assistantInfoFromAssistantMsg(DtAssistantMsg const& msg,
                                                              std::set<QORRti::DtInetAddr>* interfaces) {
  std::set<QORRti::DtInetAddr> const none;
  // A null peer would be dereferenced: without one there is no local interface or received endpoint to read, and
  // the message's own source address stands for the public one.
  if (myPeer) return DtAssistantInfoOfSender(msg, *myPeer, interfaces ? *interfaces : none);
  QORRti::DtNetU128 uuid;
  if (unsigned char const* bytes = msg.sourceUuid()) std::memcpy(&uuid, bytes, sizeof uuid);
  return DtAssistantInfo(uuid, msg.sourceId(), msg.sourceHost(), msg.sourceAddr(), msg.sourceAddr(),
                         interfaces ? *interfaces : none, QORRti::DtInetAddr(), msg.isForeign());
}

void DtAssistantMgr::showPopup(QORRti::DtString const& text, int sourceCompId, QORRti::DtString const& advancedText) {
  Q_EMIT popupRequested(text, sourceCompId, advancedText);
}

void DtAssistantMgr::showPopup(QORRti::DtString const& text, QORRti::DtString const& source,
                               QORRti::DtString const& advancedText) {
  Q_EMIT popupRequested(text, source, advancedText);
}

void DtAssistantMgr::displayNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                                         int sourceCompId) {
  Q_EMIT notificationRequested(message, level, sourceCompId, false);
}

void DtAssistantMgr::displayNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                                         QORRti::DtString const& source) {
  Q_EMIT notificationRequested(message, level, source, false);
}

void DtAssistantMgr::logNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                                     int sourceCompId) {
  Q_EMIT notificationRequested(message, level, sourceCompId, true);
}

void DtAssistantMgr::logNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                                     QORRti::DtString const& source) {
  Q_EMIT notificationRequested(message, level, source, true);
}

// ---- uuids -----------------------------------------------------------------------------------------------------

boost::uuids::uuid DtRandomUuid() { return boost::uuids::random_generator()(); }

boost::uuids::uuid DtUuidToBoostUuid(QORRti::DtNetU128 const& uuid) {
  boost::uuids::uuid result{};
  static_assert(sizeof result == sizeof uuid, "both uuids are 16 bytes");
  std::memcpy(result.data, &uuid, sizeof uuid);
  return result;
}

QORRti::DtNetU128 DtBoostUuidToDtUuid(boost::uuids::uuid const& uuid) {
  QORRti::DtNetU128 result;
  std::memcpy(&result, uuid.data, sizeof result);
  return result;
}

boost::uuids::uuid DtUuidStringtoBoostUuid(QORRti::DtString const& text) {
  return boost::uuids::string_generator()(std::string(text.c_str()));
}

QORRti::DtNetU128 DtUuidStringtoDtUuid(QORRti::DtString const& text) {
  return DtBoostUuidToDtUuid(DtUuidStringtoBoostUuid(text));
}

QORRti::DtString DtBoostUuidToUuidString(boost::uuids::uuid const& uuid) {
  return QORRti::DtString(boost::uuids::to_string(uuid).c_str());
}

QORRti::DtString DtUuidToUuidString(QORRti::DtNetU128 const& uuid) {
  return DtBoostUuidToUuidString(DtUuidToBoostUuid(uuid));
}
