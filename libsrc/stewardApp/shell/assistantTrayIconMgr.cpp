/*
 * Runs the tray icon with its menu and turns notifications into popups, history lines and messages
 * to other assistants. Notifications arrive through server and peer callbacks or through router
 * slots, and they meet in the notification overload that takes a source name. The icon follows two
 * pieces of shared state, the count of open warnings and the flag for an unseen notification, with
 * warnings taking precedence. Other assistants that asked to observe are kept in a map which a
 * periodic prune empties of those that stop renewing. The destructor has to undo the callback
 * registrations of the constructor.
 */
#include "assistantTrayIconMgr.h"

#include <QOR/assistant/assistantNotifyMsg.h>
#include <QOR/assistant/assistantNotifyObserveMsg.h>
#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QSystemTrayIcon>
#include <QTime>
#include <QUrl>
#include <cstdlib>

#include "aboutBox.h"
#include "assistantComponentInfo.h"
#include "assistantNotifyDialog.h"
#include "componentMgr.h"
#include "componentOwners.h"
#include "consoleDialog.h"
#include "helpWindow.h"
#include "iconAndTextureManager.h"

DtAssistantTrayIconMgr::DtAssistantTrayIconMgr(std::shared_ptr<DtStewardServer> server,
                                               std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                               std::shared_ptr<DtAssistantComponentMgr> componentMgr,
                                               DtComponentOwners const* owners)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      componentMgr(std::move(componentMgr)),
      myOwners(owners) {
  // Only the presence of the variable counts, so a value of 0 removes the entry as well. The
  // action is still created and connected below; it is just not added to the menu.
  bool const withShutDownAll = std::getenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL") == nullptr;
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  trayMenu = new QMenu(this);
  // The parent argument gives an action its owner, not a place in the menu: it appears only
  // through addAction below.
  notifyHistoryAction = new QAction(theNotifyRtiIcon, tr("Local Notification History"), trayMenu);
  versionsAction = new QAction(theWebIcon, tr("Versions Web Page"), trayMenu);
  preferencesAction = new QAction(thePreferencesIcon, tr("Preferences"), trayMenu);
  aboutAction = new QAction(theAboutIcon, tr("About QOR RTI"), trayMenu);
  federationsAction = new QAction(icons->getIcon("NetworkFederation.svg"), tr("Federations View"), trayMenu);
  // The bold entry leads to the same signal as a double click on the tray icon.
  QFont bold = federationsAction->font();
  bold.setBold(true);
  federationsAction->setFont(bold);
  helpAction = new QAction(theHelpIcon, tr("Help"), trayMenu);
  shutDownAllAction = new QAction(icons->getIcon("FileExit.svg"), tr("Shut Down All"), trayMenu);

  trayIcon = new QSystemTrayIcon(this);
  trayIcon->setContextMenu(trayMenu);
  trayIcon->setIcon(theSmallRtiIcon);
  trayIcon->setToolTip("QOR RTI");
  trayIcon->show();
  trayMenu->addAction(notifyHistoryAction);
  trayMenu->addAction(federationsAction);
  trayMenu->addAction(preferencesAction);
  trayMenu->addSeparator();
  trayMenu->addAction(versionsAction);
  trayMenu->addAction(aboutAction);
  trayMenu->addAction(helpAction);
  if (withShutDownAll) {
    trayMenu->addSeparator();
    trayMenu->addAction(shutDownAllAction);
  }

  // Needs the tray icon, so it must come after the icon's creation.
  notifyDialog = new DtAssistantNotifyDialog(this, trayIcon);
  notifyConsoleDialog = new DtConsoleDialog(nullptr, nullptr);
  startDialog(notifyConsoleDialog, true, false);
  notifyConsoleDialog->widget()->showNotifyLevelBox(false);
  notifyConsoleDialog->setWindowTitle(tr("Local Component Notification History"));
  notifyConsoleDialog->widget()->setWindowTitle(tr("Local Component Notification History"));
  // The picture is this installation's own, by its absolute path.
  aboutBox = new DtAboutBox(DtAboutBox::defaultBackgroundImage(), nullptr);
  startDialog(aboutBox, false, false);

  // The constructor parameters server and peer hide the accessors of the same name and have been
  // moved from, so this-> is required here and for peer below.
  if (this->server()) {
    this->server()->addMsgCallback(DtAssistantNotifyMsgKind, &onNotify, this);
    this->server()->addMsgCallback(DtAssistantShowDialogMsgKind, &onShowDialog, this);
  }
  if (this->peer()) {
    this->peer()->addMsgCallback(DtAssistantNotifyMsgKind, &onNotify, this);
    this->peer()->addMsgCallback(DtAssistantNotifyObserveMsgKind, &onNotifyObserve, this);
  }
  // The router stores only the text of these methods and Qt resolves it at run time, so a renamed
  // slot or changed parameter list still compiles but no longer connects.
  router.registerSlot(DtSigEnableNotificationsUpdated, this, SLOT(setEnableNotifications(bool)));
  router.registerSlot(DtSigDisplayRemoteNotificationsUpdated, this, SLOT(setObservingNotifications(bool)));
  router.registerSlot(75, this, SLOT(pruneStaleNotifyObservers()));
  router.registerSlot(74, this, SLOT(sendNotifyObserveMsg()));
  router.registerSlot(DtSigAboutDialogRequested, this, SLOT(showAboutDialog()));
  // The two notification ids differ in their third argument: a component id that is still to be
  // resolved to a name, or a finished source name.
  router.registerSlot(DtSigNotificationByCompId, this,
                      SLOT(notification(QORRti::DtString, QORRti::DtNotifyLevelType, int, bool)));
  router.registerSlot(DtSigNotificationBySource, this,
                      SLOT(notification(QORRti::DtString, QORRti::DtNotifyLevelType, QORRti::DtString, bool)));
  router.registerSlot(DtSigWarningDialogDisplayed, this, SLOT(showWarningIcon()));
  router.registerSlot(DtSigWarningDialogDismissed, this, SLOT(clearWarningIcon()));
  router.registerSignal(DtSigShutdown, this, SIGNAL(shutdown()));
  router.registerSignal(DtSigDisplayActiveWarningDialogs, this, SIGNAL(displayActiveWarningDialogs()));
  router.registerSignal(DtSigShowConfigDialogPage, this, SIGNAL(showConfigDialog(DtPreferencesPage)));
  router.registerSignal(DtSigShowConfigDialog, this, SIGNAL(showConfigDialog()));
  router.registerSignal(DtSigShowFederationsDialog, this, SIGNAL(showFederationsDialog()));

  connect(versionsAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::showVersionsWebpage);
  connect(notifyHistoryAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::showNotifyConsole);
  // showConfigDialog is an overloaded signal, so its bare address would be ambiguous; the lambda
  // picks the form without a page.
  connect(preferencesAction, &QAction::triggered, this, [this] { Q_EMIT showConfigDialog(); });
  // The target is itself a signal, which is emitted in turn and reaches the slots the router
  // joined to it. The shutdown entry below works the same way.
  connect(federationsAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::showFederationsDialog);
  connect(aboutAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::showAboutDialog);
  connect(helpAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::showHelpDialog);
  connect(shutDownAllAction, &QAction::triggered, this, &DtAssistantTrayIconMgr::shutdown);
  connect(trayIcon, &QSystemTrayIcon::activated, this, &DtAssistantTrayIconMgr::processTrayIconActivation);
  connect(notifyDialog, &DtAssistantNotifyDialog::showHistorySelected, this,
          &DtAssistantTrayIconMgr::showNotifyConsole);
  // A popup that fades leaves the notify icon behind as a reminder, while one the user dismisses
  // counts as seen.
  connect(notifyDialog, &DtAssistantNotifyDialog::faded, this, &DtAssistantTrayIconMgr::showNotifyIcon);
  connect(notifyDialog, &DtAssistantNotifyDialog::dismissed, this, &DtAssistantTrayIconMgr::clearNotifyIcon);
}

// The server and peer are shared and may outlive this object, and they hold its raw address. Kind,
// function and pointer must match the registration in the constructor, so a callback added there
// needs its removal here.
DtAssistantTrayIconMgr::~DtAssistantTrayIconMgr() {
  if (server()) {
    server()->removeMsgCallback(DtAssistantNotifyMsgKind, &onNotify, this);
    server()->removeMsgCallback(DtAssistantShowDialogMsgKind, &onShowDialog, this);
  }
  if (peer()) {
    peer()->removeMsgCallback(DtAssistantNotifyMsgKind, &onNotify, this);
    peer()->removeMsgCallback(DtAssistantNotifyObserveMsgKind, &onNotifyObserve, this);
  }
}

// The steward's own help window over the installation's documents: no help viewer program is needed. Kept in
// place of starting "./assistant" on a help collection: that runs whatever program lies in the working directory,
// and no help collection or viewer is built or installed (issue 87 asked for a help window of the steward's own).
void DtAssistantTrayIconMgr::showHelpDialog() {
  // Created on first use and reused afterwards; the start page is requested again on each call. If
  // that fails, the window still opens and the warning tells which file is absent.
  if (!myHelpWindow) {
    myHelpWindow = new DtHelpWindow(DtHelpWindow::installedHelpDirectory(), nullptr);
    startDialog(myHelpWindow, false, false);
  }
  if (!myHelpWindow->showStartPage()) {
    QORRti::DtWarn << "The help is not installed: " << DtHelpWindow::installedHelpDirectory().toUtf8().constData()
                   << "/README.md is missing.\n";
  }
  showDialog(myHelpWindow);
}

void DtAssistantTrayIconMgr::processTrayIconActivation(QSystemTrayIcon::ActivationReason reason) {
  // Other activation reasons are ignored here; the context menu comes from setContextMenu.
  if (reason == QSystemTrayIcon::DoubleClick) Q_EMIT showFederationsDialog();
}

bool DtAssistantTrayIconMgr::trayVisible() const { return trayIcon->isVisible(); }

// Hiding the icon also makes trayVisible false, so later notifications may still go to observers
// but are neither popped up nor written to the history.
void DtAssistantTrayIconMgr::startShutdown() { trayIcon->hide(); }

// The callbacks are plain functions, so the object travels as the void pointer given at
// registration. Both casts are unchecked: they hold only while the function is registered for its
// own message kind and with this class's pointer.
void DtAssistantTrayIconMgr::onNotify(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantTrayIconMgr*>(self)->processNotifyMsg(static_cast<DtAssistantNotifyMsg const&>(msg));
}
void DtAssistantTrayIconMgr::onShowDialog(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantTrayIconMgr*>(self)->processShowDialogMsg(static_cast<DtAssistantShowDialogMsg const&>(msg));
}
void DtAssistantTrayIconMgr::onNotifyObserve(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantTrayIconMgr*>(self)->processNotifyObserveMsg(
      static_cast<DtAssistantNotifyObserveMsg const&>(msg));
}

void DtAssistantTrayIconMgr::processNotifyMsg(DtAssistantNotifyMsg const& msg) {
  // A message from a local component is named by the server's current component id and passed on
  // to observers. Without a server it is dropped.
  if (!msg.isAssistantToAssistantMessage()) {
    if (server()) notification(msg.text(), msg.notifyLevel(), server()->currentCompId(), false, true);
    return;
  }
  // A message from another assistant is shown only while observing, under a source such as
  // "hostA:fed1". It is not sent on to observers, or two assistants observing each other would
  // pass the same text back and forth without end.
  if (observingNotifications) {
    notification(msg.text(), msg.notifyLevel(), msg.sourceHost() + ":" + msg.sourceName(), false, false);
  }
}

void DtAssistantTrayIconMgr::notification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level,
                                          int componentId, bool logOnly, bool sendToObservers) {
  // Only this overload filters by level: 0 and 1 pass. The rename line below has level 2 and gets
  // through because it calls the source-name overload directly.
  if (level > 1) return;
  DtAssistantComponentInfo const* info = componentMgr ? componentMgr->componentInfo(componentId) : nullptr;
  if (!info) {
    notification(text, level, QORRti::DtString("Assistant"), logOnly, sendToObservers);
    return;
  }
  // The name is compared before the port is appended, so a port can never look like a rename. The
  // first sighting of an id only records its name.
  QORRti::DtString name = info->name();
  auto known = componentNames.find(componentId);
  if (known == componentNames.end()) {
    componentNames[componentId] = name;
  } else if (known->second != name) {
    // If id 7 was last seen as "fed" and is now "fedA", the history gets "fed was previously
    // renamed to fedA." before the actual notification. It is logged without a popup, whatever
    // logOnly says for the notification itself.
    QORRti::DtString renamed = known->second + " was previously renamed to " + name + ".\n";
    known->second = name;
    notification(renamed, 2, QORRti::DtString("Assistant"), true, true);
  }
  // Adds the port to tell forwarders apart: "fwd" on port 5000 becomes "fwd:5000".
  if (info->compType() == AssistantForwarderComponent && info->connUsed()) {
    name += (":" + std::to_string(info->connUsed()->forwarderPort())).c_str();
  }
  notification(text, level, name, logOnly, sendToObservers);
}

void DtAssistantTrayIconMgr::notification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level,
                                          QORRti::DtString const& source, bool logOnly, bool sendToObservers) {
  // Switching notifications off suppresses the popup only; the history line is still written.
  if (!notificationsEnabled) logOnly = true;
  // Comes before the checks for empty text and a visible tray icon, so observers get the message
  // even when nothing is shown locally.
  if (sendToObservers && !notifyObservers.empty() && peer()) peer()->sendNotifyMsg(text, level, source);
  QString trimmed = QString::fromLatin1(text.c_str()).trimmed();
  if (trimmed.isEmpty() || !trayVisible()) return;
  QColor color = level == 0 ? Qt::red : Qt::black;
  QString prefix = QString::fromUtf8(source.c_str()) + ": ";
  DtConsoleWidget* history = notifyConsoleDialog->widget();
  // No popup while the history is open, since the line appears there anyway.
  if (!logOnly && !history->isVisible()) notifyDialog->showNotification(prefix + trimmed, color);
  // The history takes the untrimmed text, so its inner layout and leading spaces survive. "lost\n"
  // from "fed" gives "(14:05:09) fed: lost\n"; a line break is added only where the text has none
  // at its end.
  QString line = "(" + QTime::currentTime().toString("HH:mm:ss") + ") " + prefix + QString::fromUtf8(text.c_str());
  if (!line.endsWith('\n')) line += '\n';
  history->writeText(line, color);
}

void DtAssistantTrayIconMgr::showNotifyConsole() {
  // Opening the history counts as having seen the notifications.
  clearNotifyIcon();
  showDialog(notifyConsoleDialog);
}

// The versions of this installation: its change log, installed with the help.
void DtAssistantTrayIconMgr::showVersionsWebpage() {
  // Passing a complete file URL spares fromUserInput from having to guess what a bare path means.
  loadBrowserPage(QUrl::fromLocalFile(DtHelpWindow::installedHelpDirectory() + "/changelog.txt").toString());
}

void DtAssistantTrayIconMgr::showAboutDialog() { showDialog(aboutBox); }

void DtAssistantTrayIconMgr::loadBrowserPage(QString const& address) {
  // A false result means the address could not be handed over to the desktop; a true one does not
  // prove that the page was loaded. The message box blocks until it is closed.
  if (!QDesktopServices::openUrl(QUrl::fromUserInput(address))) {
    QMessageBox::critical(this, tr("Error loading page"), tr("Unable to launch a web browser."), QMessageBox::Ok);
  }
}

// Sets the icon without weighing priorities: callers must check warningCount first, or a
// notification would cover a warning.
void DtAssistantTrayIconMgr::setIcon(IconState state) {
  myIconState = state;
  trayIcon->setIcon(state == WarningIcon  ? theWarningRtiIcon
                    : state == NotifyIcon ? theNotifyRtiIcon
                                          : theSmallRtiIcon);
}

void DtAssistantTrayIconMgr::showNotifyIcon() {
  // Remembered even while a warning holds the icon, so that clearWarningIcon can bring the notify
  // icon back.
  notifyIconShown = true;
  if (!notifyConsoleDialog->isVisible() && warningCount == 0) setIcon(NotifyIcon);
}

void DtAssistantTrayIconMgr::clearNotifyIcon() {
  notifyIconShown = false;
  if (warningCount == 0) setIcon(NormalIcon);
}

void DtAssistantTrayIconMgr::showWarningIcon() {
  // Counts open warnings instead of keeping a flag: with two open, the first dismissal leaves 1
  // and the warning icon, and the second reaches 0 and restores the notify or normal icon.
  ++warningCount;
  setIcon(WarningIcon);
}

void DtAssistantTrayIconMgr::clearWarningIcon() {
  if (warningCount > 0) --warningCount;  // never below zero, whatever the order of the signals
  if (warningCount == 0) setIcon(notifyIconShown ? NotifyIcon : NormalIcon);
}

void DtAssistantTrayIconMgr::setEnableNotifications(bool enable) { notificationsEnabled = enable; }

void DtAssistantTrayIconMgr::setObservingNotifications(bool observe) {
  // Must be set before the call, which sends only while the flag is true. Switching off therefore
  // sends nothing; an assistant that prunes as this one does drops the entry once renewals stop.
  observingNotifications = observe;
  sendNotifyObserveMsg();
}

// Also a router slot, because a single request does not last: each one renews the entry that
// pruneStaleNotifyObservers would otherwise remove at the receiver.
void DtAssistantTrayIconMgr::sendNotifyObserveMsg() {
  if (observingNotifications && peer()) peer()->sendNotifyObserveMsg(true);
}

void DtAssistantTrayIconMgr::processShowDialogMsg(DtAssistantShowDialogMsg const& msg) {
  int sender = server() ? server()->currentCompId() : -1;
  DtAssistantComponentInfo const* info = componentMgr ? componentMgr->componentInfo(sender) : nullptr;
  // A sender that is unknown or does not accept display commands is ignored without a reply.
  if (!info || !info->acceptDisplayCmds()) return;
  // The display a component names is its own claim: another user of this host (or another host) naming ours
  // would open windows on this user's desktop.
  if (myOwners && (!server()->isLocalComponent(sender) || !myOwners->isSameUser(sender))) return;
  // Request 1 names page 0 explicitly, unlike the menu entry, which emits the form without a page.
  // Requests 3 and 4 have the same effect, and unknown numbers do nothing.
  switch (msg.showDialog()) {
    case 1:
      Q_EMIT showConfigDialog(static_cast<DtPreferencesPage>(0));
      break;
    case 2:
      showNotifyConsole();
      break;
    case 3:
    case 4:
      Q_EMIT showFederationsDialog();
      break;
    default:
      break;
  }
}

void DtAssistantTrayIconMgr::processNotifyObserveMsg(DtAssistantNotifyObserveMsg const& msg) {
  DtAssistantInfo sender = assistantInfoFromAssistantMsg(msg, nullptr);
  // The map value means "heard from since the last prune". A renewal sets it again, a withdrawal
  // removes the entry at once, and a withdrawal from an unknown sender changes nothing.
  auto found = notifyObservers.find(sender);
  if (found != notifyObservers.end()) {
    if (msg.isObserved()) {
      found->second = true;
    } else {
      notifyObservers.erase(found);
    }
  } else if (msg.isObserved()) {
    notifyObservers[sender] = true;
  }
}

// Each pass clears the mark of those that renewed and removes those whose mark is already clear.
// An observer that goes silent thus survives the first pass with its mark turned false and is
// erased by the second.
void DtAssistantTrayIconMgr::pruneStaleNotifyObservers() {
  for (auto it = notifyObservers.begin(); it != notifyObservers.end();) {
    if (it->second) {
      it->second = false;
      ++it;
    } else {
      // erase returns the next element; advancing the erased iterator instead would be undefined
      // behaviour.
      it = notifyObservers.erase(it);
    }
  }
}
