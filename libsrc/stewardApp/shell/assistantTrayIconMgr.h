#pragma once

// The application's presence on the desktop: the tray icon with its menu, the notification pop-up, the history of
// notifications and the about box. Every notification of the application ends here: it is time-stamped into the
// history, shown in the pop-up and, when other assistants observe this one, forwarded to them.

#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "assistantMgr.h"
#include "assistantPopupMsgMgr.h"

class DtAboutBox;
class DtAssistantComponentMgr;
class DtComponentOwners;
class DtAssistantMsg;
class DtAssistantNotifyDialog;
class DtAssistantNotifyMsg;
class DtAssistantNotifyObserveMsg;
class DtAssistantShowDialogMsg;
class DtConsoleDialog;
class QAction;
class QMenu;
class DtHelpWindow;
class QSystemTrayIcon;

class DtAssistantTrayIconMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  enum IconState { NormalIcon, NotifyIcon, WarningIcon };

  // Either of server and peer may be null; that side's messages are then not taken. `owners`, when given, limits
  // the components that may open this application's windows to this user's on this host.
  DtAssistantTrayIconMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                         DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> componentMgr,
                         DtComponentOwners const* owners = nullptr);
  ~DtAssistantTrayIconMgr() override;

  void startShutdown() override;
  virtual void processNotifyMsg(DtAssistantNotifyMsg const& msg);
  virtual void processShowDialogMsg(DtAssistantShowDialogMsg const& msg);
  virtual void processNotifyObserveMsg(DtAssistantNotifyObserveMsg const& msg);
  virtual void loadBrowserPage(QString const& address);

  QMenu* menu() const { return trayMenu; }
  QSystemTrayIcon* systemTrayIcon() const { return trayIcon; }
  DtAssistantNotifyDialog* notificationDialog() const { return notifyDialog; }
  DtConsoleDialog* historyDialog() const { return notifyConsoleDialog; }
  DtAboutBox* aboutDialog() const { return aboutBox; }
  IconState iconState() const { return myIconState; }
  // The help window over this installation's documents (never the working directory's), once Help was chosen.
  DtHelpWindow* helpWindow() const { return myHelpWindow; }
  std::size_t numNotifyObservers() const { return notifyObservers.size(); }
  // Whether notifications are shown; a desktop without a tray shows none (the tray's own test, replaceable in tests).
  virtual bool trayVisible() const;

 signals:
  void shutdown();
  void displayActiveWarningDialogs();
  void showConfigDialog(DtPreferencesPage page = DtNoPreferencesPage);
  void showFederationsDialog();

 public slots:
  void notification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level, int componentId = -1,
                    bool logOnly = false, bool sendToObservers = true);
  void notification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level, QORRti::DtString const& source,
                    bool logOnly = false, bool sendToObservers = true);
  void showNotifyConsole();
  void showVersionsWebpage();
  void showAboutDialog();
  void showHelpDialog();
  void processTrayIconActivation(QSystemTrayIcon::ActivationReason reason);
  void showNotifyIcon();
  void clearNotifyIcon();
  void showWarningIcon();
  void clearWarningIcon();
  void setEnableNotifications(bool enable);
  void setObservingNotifications(bool observe);
  void sendNotifyObserveMsg();
  void pruneStaleNotifyObservers();

 private:
  static void onNotify(DtAssistantMsg const& msg, void* self);
  static void onShowDialog(DtAssistantMsg const& msg, void* self);
  static void onNotifyObserve(DtAssistantMsg const& msg, void* self);
  void setIcon(IconState state);

  std::shared_ptr<DtAssistantComponentMgr> componentMgr;
  DtComponentOwners const* myOwners;
  QSystemTrayIcon* trayIcon;
  QMenu* trayMenu;
  QAction* notifyHistoryAction;
  QAction* versionsAction;
  QAction* preferencesAction;
  QAction* aboutAction;
  QAction* federationsAction;
  QAction* helpAction;
  QAction* shutDownAllAction;
  DtAssistantNotifyDialog* notifyDialog;
  DtConsoleDialog* notifyConsoleDialog;
  DtAboutBox* aboutBox;
  DtHelpWindow* myHelpWindow = nullptr;
  bool notifyIconShown = false;
  unsigned int warningCount = 0;
  bool notificationsEnabled = false;
  std::map<int, QORRti::DtString> componentNames;
  bool observingNotifications = false;
  std::map<DtAssistantInfo, bool> notifyObservers;
  IconState myIconState = NormalIcon;
};
