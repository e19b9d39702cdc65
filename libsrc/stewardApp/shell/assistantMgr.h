#pragma once

// The base of every GUI manager of the assistant application: a never-shown widget that owns the dialogs it
// adopts, shares the application icons, hands out its preference page and asks for notifications and pop-ups
// through the router. The application drives it: initialize once, tick every 4 ms, startShutdown once.

#include <QIcon>
#include <QWidget>

#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/qzutil/qzString.h>

#include <boost/uuid/uuid.hpp>
#include <memory>
#include <set>

#include "assistantConfigWidget.h"
#include "assistantSignalRouter.h"

class DtAssistantMsg;
class DtStewardPeer;
class DtStewardServer;
class QDialog;
class QMainWindow;

class DtAssistantMgr : public QWidget {
  Q_OBJECT
 public:
  DtAssistantMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                 DtAssistantSignalRouter& router);
  ~DtAssistantMgr() override;

  virtual void initialize() {}
  virtual void tick() {}
  virtual void startShutdown() {}
  virtual bool dialogsVisible() const;
  // A manager that contributes a preference page fills the four outputs; the base leaves them as they are.
  virtual void configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name, DtPreferencesPage& page);
  virtual void updateConfigWidget() {}
  virtual void processConfigWidgetAccept() {}
  virtual DtAssistantInfo assistantInfoFromAssistantMsg(DtAssistantMsg const& msg,
                                                        std::set<QORRti::DtInetAddr>* interfaces);

  // A top-level dialog is owned (deleted by this manager); any other becomes a Qt child. A warning dialog tells the
  // router when it is shown and when it closes.
  void startDialog(QDialog* dialog, bool topLevel, bool warning);
  void finishDialog(QDialog* dialog);
  void showDialog(QDialog* dialog);
  void startMainWindow(QMainWindow* window);
  void finishMainWindow(QMainWindow* window);
  void showMainWindow(QMainWindow* window);

  void showPopup(QORRti::DtString const& text, int sourceCompId, QORRti::DtString const& advancedText);
  void showPopup(QORRti::DtString const& text, QORRti::DtString const& source, QORRti::DtString const& advancedText);
  void displayNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level, int sourceCompId);
  void displayNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                           QORRti::DtString const& source);
  void logNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level, int sourceCompId);
  void logNotification(QORRti::DtString const& message, QORRti::DtNotifyLevelType level,
                       QORRti::DtString const& source);

  std::shared_ptr<DtStewardServer> const& server() const { return myServer; }
  std::shared_ptr<DtStewardPeer> const& peer() const { return myPeer; }

  static QIcon theRtiIcon;
  static QIcon theSmallRtiIcon;
  static QIcon theWebIcon;
  static QIcon theNotifyRtiIcon;
  static QIcon theWarningRtiIcon;
  static QIcon thePreferencesIcon;
  static QIcon theAboutIcon;
  static QIcon theHelpIcon;

 signals:
  void warningDialogDisplayed();
  void warningDialogDismissed();
  void popupRequested(QORRti::DtString const& text, int sourceCompId, QORRti::DtString const& advancedText);
  void popupRequested(QORRti::DtString const& text, QORRti::DtString const& source,
                      QORRti::DtString const& advancedText);
  void notificationRequested(QORRti::DtString const& message, QORRti::DtNotifyLevelType notifyLevel,
                             int sourceCompId, bool logOnly);
  void notificationRequested(QORRti::DtString const& message, QORRti::DtNotifyLevelType notifyLevel,
                             QORRti::DtString const& source, bool logOnly);

 public slots:
  void displayWarningDialogs();

 protected:
  DtAssistantSignalRouter& router() const { return myRouter; }

 private:
  std::shared_ptr<DtStewardServer> myServer;
  std::shared_ptr<DtStewardPeer> myPeer;
  std::set<QDialog*> myDialogs;
  std::set<QMainWindow*> myMainWindows;
  std::set<QDialog*> myWarningDialogs;
  DtAssistantSignalRouter& myRouter;
  static bool theIconsAreLoaded;
};

// Uuids between the network-order 128-bit value, the Boost value and the 36-character text.
boost::uuids::uuid DtRandomUuid();
boost::uuids::uuid DtUuidToBoostUuid(QORRti::DtNetU128 const& uuid);
QORRti::DtNetU128 DtBoostUuidToDtUuid(boost::uuids::uuid const& uuid);
// Text that is no uuid throws std::runtime_error.
boost::uuids::uuid DtUuidStringtoBoostUuid(QORRti::DtString const& text);
QORRti::DtNetU128 DtUuidStringtoDtUuid(QORRti::DtString const& text);
QORRti::DtString DtBoostUuidToUuidString(boost::uuids::uuid const& uuid);
QORRti::DtString DtUuidToUuidString(QORRti::DtNetU128 const& uuid);
