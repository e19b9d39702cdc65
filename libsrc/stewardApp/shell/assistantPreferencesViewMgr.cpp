#include "assistantPreferencesViewMgr.h"

#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cmath>

#include "assistantConfigDialog.h"
#include "assistantMsgStatsDialog.h"
#include "assistantPreferencesWidget.h"
#include "consoleDialog.h"
#include "federationsViewPreferencesWidget.h"
#include "iconAndTextureManager.h"
#include "latencyTestConfigWidget.h"
#include "notificationAndLoggingConfigWidget.h"

namespace {

// Whole seconds, truncated toward zero. A time an int cannot hold has no truncation (the conversion is undefined and
// gives INT_MIN here, which the page shows as never): it is bounded first, and a time that is no number is never.
int truncatedSeconds(float seconds) {
  if (std::isnan(seconds)) return -1;
  if (seconds >= 2147483648.0f) return INT_MAX;
  if (seconds < -2147483648.0f) return INT_MIN;
  return static_cast<int>(seconds);
}

}  // namespace

DtAssistantPreferencesViewMgr::DtAssistantPreferencesViewMgr(std::shared_ptr<DtStewardServer> server,
                                                             std::shared_ptr<DtStewardPeer> peer,
                                                             DtAssistantSignalRouter& router)
    : DtAssistantMgr(std::move(server), std::move(peer), router) {
  myDialog = new DtAssistantConfigDialog;
  startDialog(myDialog, true, false);
  // A page: no buttons of its own, read back on accept.
  myLatencyTestPage = new DtLatencyTestConfigWidget(myDialog);
  myOptionsPage = new DtAssistantPreferencesWidget(myDialog);
  myFederationsViewPage = new DtFederationsViewPreferencesWidget(myDialog);
  myNotificationsPage = new DtNotificationAndLoggingConfigWidget(myDialog);
  connect(myDialog, &QDialog::accepted, this, &DtAssistantPreferencesViewMgr::processConfigAccept);
  connect(myDialog, &DtAssistantConfigDialog::applied, this, &DtAssistantPreferencesViewMgr::processConfigAccept);
  myMsgStatsDialog = new DtAssistantMsgStatsDialog(nullptr, Qt::WindowFlags());
  startDialog(myMsgStatsDialog, false, false);
  connect(myOptionsPage, &DtAssistantPreferencesWidget::msgStatsRequested, this,
          &DtAssistantPreferencesViewMgr::showMsgStats);
  router.registerSlot(DtSigShowConfigDialogPage, this, SLOT(showConfigDialog(DtPreferencesPage)));
  router.registerSlot(DtSigShowConfigDialog, this, SLOT(showConfigDialog()));
  router.registerSlot(0, this, SLOT(setLogUpdateInterval(unsigned int)));
  router.registerSlot(1, this, SLOT(setKeepAlive(bool)));
  router.registerSlot(2, this, SLOT(setSendForeignQuery(bool)));
  router.registerSlot(3, this, SLOT(setLatencyTestInteractionPeriodMs(unsigned int)));
  router.registerSlot(4, this, SLOT(setLatencyTestNumInteractions(unsigned int)));
  router.registerSlot(5, this, SLOT(setLatencyTestPayloadBytes(unsigned int)));
  router.registerSlot(6, this, SLOT(setDisplayPopupsAsNotifications(bool)));
  router.registerSlot(7, this, SLOT(setEnableNotifications(bool)));
  router.registerSlot(8, this, SLOT(setLightweightMemorySec(unsigned int)));
  router.registerSlot(9, this, SLOT(setDefunctFederateRemovalTimeSec(float)));
  router.registerSlot(10, this, SLOT(setAssistantUpdateIntervalSec(unsigned int)));
  router.registerSlot(11, this, SLOT(setLrcNetStatsUpdateIntervalSec(unsigned int)));
  router.registerSlot(12, this, SLOT(setShowDorazadStartupPrompt(bool)));
  router.registerSlot(13, this, SLOT(setAcceptRemoteCommands(bool)));
  router.registerSlot(14, this, SLOT(setAssistantPersistent(bool)));
  router.registerSlot(16, this, SLOT(setWarningTickInterval(float)));
  router.registerSlot(17, this, SLOT(setDisplayRemoteNotifications(bool)));
  router.registerSlot(18, this, SLOT(setDisplayFederationColors(bool)));
  router.registerSlot(19, this, SLOT(setFederateIdentifier(unsigned int)));
  router.registerSignal(DtSigSavePreferences, this, SIGNAL(savePreferences()));
  router.registerSignal(20, this, SIGNAL(updateLogUpdateInterval(unsigned int)));
  router.registerSignal(21, this, SIGNAL(updateKeepAlive(bool)));
  router.registerSignal(22, this, SIGNAL(updateSendForeignQuery(bool)));
  router.registerSignal(23, this, SIGNAL(updateLatencyTestInteractionPeriodMs(unsigned int)));
  router.registerSignal(24, this, SIGNAL(updateLatencyTestNumInteractions(unsigned int)));
  router.registerSignal(25, this, SIGNAL(updateLatencyTestPayloadBytes(unsigned int)));
  router.registerSignal(26, this, SIGNAL(updateDisplayPopupsAsNotifications(bool)));
  router.registerSignal(27, this, SIGNAL(updateEnableNotifications(bool)));
  router.registerSignal(28, this, SIGNAL(updateLightweightMemorySec(unsigned int)));
  router.registerSignal(29, this, SIGNAL(updateDefunctFederateRemovalTimeSec(float)));
  router.registerSignal(30, this, SIGNAL(updateAssistantUpdateIntervalSec(unsigned int)));
  router.registerSignal(31, this, SIGNAL(updateLrcNetStatsUpdateIntervalSec(unsigned int)));
  router.registerSignal(32, this, SIGNAL(updateShowDorazadStartupPrompt(bool)));
  router.registerSignal(33, this, SIGNAL(updateAcceptRemoteCommands(bool)));
  router.registerSignal(34, this, SIGNAL(updateAssistantPersistent(bool)));
  router.registerSignal(36, this, SIGNAL(updateWarningTickInterval(float)));
  router.registerSignal(37, this, SIGNAL(updateDisplayRemoteNotifications(bool)));
  router.registerSignal(38, this, SIGNAL(updateDisplayFederationColors(bool)));
  router.registerSignal(39, this, SIGNAL(updateFederateIdentifier(unsigned int)));
}

DtAssistantPreferencesViewMgr::~DtAssistantPreferencesViewMgr() = default;

void DtAssistantPreferencesViewMgr::addConfigWidgetMgr(DtAssistantMgr* manager) { myPageMgrs.push_back(manager); }

void DtAssistantPreferencesViewMgr::initialize() {
  for (DtAssistantMgr* manager : myPageMgrs) {
    DtAssistantConfigWidget* page = nullptr;
    QIcon icon;
    QString title;
    DtPreferencesPage id = DtNoPreferencesPage;
    manager->configWidget(&page, icon, title, id);
    // A manager that gives no page adds nothing: the page stack crashes on a null page.
    if (page) myDialog->addConfigWidget(page, icon, title, id);
  }
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myDialog->addConfigWidget(myLatencyTestPage, icons->getIcon("TaskWaitElapsed.svg"), tr("Latency Testing"),
                            DtLatencyTestingPage);
  myDialog->addConfigWidget(myOptionsPage, icons->getIcon("SettingsSystem.svg"), tr("Assistant Options"),
                            DtAssistantOptionsPage);
  myDialog->addConfigWidget(myFederationsViewPage, icons->getIcon("NetworkFederation.svg"), tr("Federations View"),
                            DtFederationsViewPage);
  myDialog->addConfigWidget(myNotificationsPage, icons->getIcon("NetworkBrokerSettings.svg"),
                            tr("Notifications & Logs"), DtNotificationsAndLogsPage);
  myDialog->completeDialogSetup();
  connect(myNotificationsPage->displayAssistantLogButton(), &QPushButton::clicked, this,
          &DtAssistantPreferencesViewMgr::showAssistantLog);
  connect(myNotificationsPage->deleteAllAssistantLogsButton(), &QPushButton::clicked, this,
          &DtAssistantPreferencesViewMgr::deleteAssistantLogs);
  connect(myNotificationsPage->showAssistantLogButton(), &QPushButton::clicked, this,
          &DtAssistantPreferencesViewMgr::openLog);
  DtAssistantPreferencesViewMgr::setAssistantLogFileName(myLogFileName);
}

void DtAssistantPreferencesViewMgr::tick() {
  if (myLogConsole) myLogConsole->updateConsole();
}

void DtAssistantPreferencesViewMgr::showConfigDialog(DtPreferencesPage page) {
  if (static_cast<int>(page) <= 6) myDialog->setPage(page);
  for (DtAssistantMgr* manager : myPageMgrs) manager->updateConfigWidget();
  // The stored counts are unsigned and the pages take int: a value past INT_MAX would wrap negative and show as the
  // spin box minimum, so each is first bounded by its spin box maximum, which the page would clamp it to anyway.
  myOptionsPage->setKeepAlive(myKeepAlive);
  myOptionsPage->setSendForeignQuery(mySendForeignQuery);
  myOptionsPage->setLightweightMemorySec(static_cast<int>(std::min(myLightweightMemorySec, 60000u)));
  myOptionsPage->setAssistantPersistent(myAssistantPersistent);
  myOptionsPage->setAssistantUpdateIntervalSec(static_cast<int>(std::min(myAssistantUpdateIntervalSec, 60000u)));
  myOptionsPage->setLrcNetStatsUpdateIntervalSec(static_cast<int>(std::min(myLrcNetStatsUpdateIntervalSec, 99u)));
  myOptionsPage->setEnableRemoteCommands(myAcceptRemoteCommands);
  // Whole seconds on the page, truncated toward zero; negative: disconnected federates stay.
  myFederationsViewPage->setDefunctFederateTimeoutMs(truncatedSeconds(myDefunctFederateRemovalTimeSec));
  myFederationsViewPage->setDisplayFederationColors(myDisplayFederationColors);
  // A stored identifier beyond the three the box lists would leave the box on no row, while the views label the
  // federates by their type for it: the box shows that type, which OK then stores.
  myFederationsViewPage->setFederateIdentifier(myFederateIdentifier <= DtProcessNameId
                                                   ? static_cast<DtFederateIdentifierType>(myFederateIdentifier)
                                                   : DtFederateTypeId);
  std::vector<QString> addresses;
  if (peer()) {
    if (!peer()->ipv4Address().isAnyAddr()) addresses.push_back(peer()->ipv4Address().toDtString(false).c_str());
    if (!peer()->ipv6Address().isAnyAddr()) addresses.push_back(peer()->ipv6Address().toDtString(false).c_str());
  }
  int clientPort = server() ? server()->port() : 0;
  int peerPort = peer() ? peer()->port() : 0;
  if (addresses.size() >= 2) {
    myOptionsPage->setAssistantConnParams(clientPort, peerPort, addresses[0], addresses[1]);
  } else if (addresses.size() == 1) {
    myOptionsPage->setAssistantConnParams(clientPort, peerPort, addresses[0], QString());
  } else {
    myOptionsPage->setAssistantConnParams(clientPort, peerPort, QString(""), QString());
  }
  myNotificationsPage->setLogUpdateIntervalMs(static_cast<int>(std::min(myLogUpdateInterval, 60000u)));
  myNotificationsPage->setPopupsAsNotifications(myDisplayPopupsAsNotifications);
  myNotificationsPage->setEnableNotifications(myEnableNotifications);
  myNotificationsPage->setWarningTickInterval(myWarningTickInterval);
  myNotificationsPage->setDisplayRemoteNotifications(myDisplayRemoteNotifications);
  myLatencyTestPage->setConfig(myLatencyTestInteractionPeriodMs, myLatencyTestNumInteractions,
                               myLatencyTestPayloadBytes);
  showDialog(myDialog);
}

void DtAssistantPreferencesViewMgr::processConfigAccept() {
  for (DtAssistantMgr* manager : myPageMgrs) manager->processConfigWidgetAccept();
  Q_EMIT updateKeepAlive(myOptionsPage->keepAlive());
  Q_EMIT updateSendForeignQuery(myOptionsPage->sendForeignQuery());
  Q_EMIT updateLightweightMemorySec(static_cast<unsigned int>(myOptionsPage->lightweightMemorySec()));
  Q_EMIT updateAssistantUpdateIntervalSec(static_cast<unsigned int>(myOptionsPage->assistantUpdateIntervalSec()));
  Q_EMIT updateLrcNetStatsUpdateIntervalSec(static_cast<unsigned int>(myOptionsPage->lrcNetStatsUpdateIntervalSec()));
  Q_EMIT updateAcceptRemoteCommands(myOptionsPage->enableRemoteCommands());
  if (myOptionsPage->assistantPersistent() != myAssistantPersistent) {
    bool persistent = myOptionsPage->assistantPersistent();
    Q_EMIT updateAssistantPersistent(persistent);
    changeAssistantStartup(persistent ? DtStewardStartupPersistent : DtStewardStartupRemove);
  }
  Q_EMIT updateDefunctFederateRemovalTimeSec(static_cast<float>(myFederationsViewPage->defunctFederateTimeoutMs()));
  Q_EMIT updateDisplayFederationColors(myFederationsViewPage->displayFederationColors());
  Q_EMIT updateFederateIdentifier(static_cast<unsigned int>(myFederationsViewPage->federateIdentifier()));
  Q_EMIT updateLogUpdateInterval(static_cast<unsigned int>(myNotificationsPage->logUpdateIntervalMs()));
  Q_EMIT updateDisplayPopupsAsNotifications(myNotificationsPage->popupsAsNotifications());
  Q_EMIT updateEnableNotifications(myNotificationsPage->enableNotifications());
  Q_EMIT updateWarningTickInterval(myNotificationsPage->warningTickInterval());
  Q_EMIT updateDisplayRemoteNotifications(myNotificationsPage->displayRemoteNotifications());
  Q_EMIT updateLatencyTestInteractionPeriodMs(myLatencyTestPage->interactionPeriod());
  Q_EMIT updateLatencyTestNumInteractions(myLatencyTestPage->numInteractions());
  Q_EMIT updateLatencyTestPayloadBytes(myLatencyTestPage->payloadBytes());
  Q_EMIT savePreferences();
}

// A snapshot of the peer's counts, taken when asked for.
void DtAssistantPreferencesViewMgr::showMsgStats() {
  unsigned int received = 0, processed = 0, sent = 0;
  double receivedAverage = 0, receivedCurrent = 0, processedAverage = 0, processedCurrent = 0, sentAverage = 0,
         sentCurrent = 0;
  if (peer())
    peer()->getMsgStats(received, receivedAverage, receivedCurrent, processed, processedAverage, processedCurrent, sent,
                        sentAverage, sentCurrent);
  myMsgStatsDialog->setStatistics(received, receivedAverage, receivedCurrent, processed, processedAverage,
                                  processedCurrent, sent, sentAverage, sentCurrent);
  showDialog(myMsgStatsDialog);
}

void DtAssistantPreferencesViewMgr::openLog() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(myLogFileName.c_str())));
}

void DtAssistantPreferencesViewMgr::setAssistantLogFileName(QORRti::DtString const& name) {
  myLogFileName = name;
  bool const hasLog = !myLogFileName.isEmpty();
  QString const why =
      hasLog ? QString()
             : tr("The Steward writes no log file of its own: its notices are in the Local Notification History.");
  for (QPushButton* button :
       {myNotificationsPage->displayAssistantLogButton(), myNotificationsPage->showAssistantLogButton()}) {
    button->setEnabled(hasLog);
    button->setToolTip(why);
  }
}

void DtAssistantPreferencesViewMgr::showAssistantLog() {
  if (myLogConsole) {
    if (!myLogConsoleDialog->isVisible()) myLogConsoleDialog->show();
    return;
  }
  myLogConsole = new DtFileConsoleWidget(400);
  myLogConsole->removeNotifyComboBox();
  myLogConsoleDialog = new DtConsoleDialog(myLogConsole);
  startDialog(myLogConsoleDialog, true, false);
  myLogConsoleDialog->show();
  myLogConsole->setLogFile(QString::fromUtf8(myLogFileName.c_str()));
  myLogConsole->setName("Assistant Log");
  myLogConsoleDialog->setWindowTitle(tr("Assistant Log"));
}
