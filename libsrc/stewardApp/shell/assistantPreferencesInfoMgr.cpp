/*
 * Holds the application's preferences in a DtAssistantConfig tied to steward.xml in the
 * configuration directory, and joins them to the other managers through the router. A change
 * arrives at a setter slot, which hands change the new value, the current one, the signal that
 * announces it and the config method that stores it. initialize emits the current value of each
 * preference once, so that listeners begin with the configured settings. The file is written on
 * construction, on startShutdown and whenever the savePreferences slot is called.
 */
#include "assistantPreferencesInfoMgr.h"

#include <QOR/rtisupport/rtiSupport.h>

// Builds the config first, since the save, the startup request and the getters all read through
// myConfig. make_shared never yields null, which is why no method here tests the pointer.
DtAssistantPreferencesInfoMgr::DtAssistantPreferencesInfoMgr(std::shared_ptr<DtStewardServer> server,
                                                             std::shared_ptr<DtStewardPeer> peer,
                                                             DtAssistantSignalRouter& router,
                                                             QORRti::DtFilename const& configDir)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myConfig(std::make_shared<DtAssistantConfig>(QORRti::DtFilename(configDir + "/steward.xml"))) {
  // Writes the file at each start, before any setter can have run, so steward.xml does not have to
  // wait for a first change or an orderly shutdown.
  savePreferences();
  // Turns the stored preference into a startup request: 1 when assistantPersistent is set, 3 when
  // it is not. The destructor sends 3 in either case.
  changeAssistantStartup(static_cast<DtStewardStartupRequest>(assistantPersistent() ? 1 : 3));
  // Signal ids run from 0 to 19 without 15, and the setter slot of a preference has its signal's
  // id plus 20: keepAlive is announced on 1 and set through 21, federateIdentifier on 19 and 39.
  // Keep the pairs in step when adding one. The SIGNAL and SLOT texts are resolved at run time, so
  // the compiler does not notice a misspelt name or a wrong parameter type.
  router.registerSignal(0, this, SIGNAL(logUpdateIntervalUpdated(unsigned int)));
  router.registerSignal(1, this, SIGNAL(keepAliveUpdated(bool)));
  router.registerSignal(2, this, SIGNAL(sendForeignQueryUpdated(bool)));
  router.registerSignal(3, this, SIGNAL(latencyTestInteractionPeriodMsUpdated(unsigned int)));
  router.registerSignal(4, this, SIGNAL(latencyTestNumInteractionsUpdated(unsigned int)));
  router.registerSignal(5, this, SIGNAL(latencyTestPayloadBytesUpdated(unsigned int)));
  router.registerSignal(6, this, SIGNAL(displayPopupsAsNotificationsUpdated(bool)));
  router.registerSignal(7, this, SIGNAL(enableNotificationsUpdated(bool)));
  router.registerSignal(8, this, SIGNAL(lightweightMemorySecUpdated(unsigned int)));
  // One of the two float preferences, with warningTickInterval; the type in the text must match
  // the declared signal exactly, or the connection fails at run time.
  router.registerSignal(9, this, SIGNAL(defunctFederateRemovalTimeSecUpdated(float)));
  router.registerSignal(10, this, SIGNAL(assistantUpdateIntervalSecUpdated(unsigned int)));
  router.registerSignal(11, this, SIGNAL(lrcNetStatsUpdateIntervalSecUpdated(unsigned int)));
  router.registerSignal(12, this, SIGNAL(showDorazadStartupPromptUpdated(bool)));
  router.registerSignal(13, this, SIGNAL(acceptRemoteCommandsUpdated(bool)));
  router.registerSignal(14, this, SIGNAL(assistantPersistentUpdated(bool)));
  router.registerSignal(16, this, SIGNAL(warningTickIntervalUpdated(float)));
  router.registerSignal(17, this, SIGNAL(displayRemoteNotificationsUpdated(bool)));
  router.registerSignal(18, this, SIGNAL(displayFederationColorsUpdated(bool)));
  router.registerSignal(19, this, SIGNAL(federateIdentifierUpdated(unsigned int)));
  // The receiving half of the table: a value sent on one of these ids ends in the setter, which
  // works through change like a direct call.
  router.registerSlot(20, this, SLOT(setLogUpdateInterval(unsigned int)));
  router.registerSlot(21, this, SLOT(setKeepAlive(bool)));
  router.registerSlot(22, this, SLOT(setSendForeignQuery(bool)));
  router.registerSlot(23, this, SLOT(setLatencyTestInteractionPeriodMs(unsigned int)));
  router.registerSlot(24, this, SLOT(setLatencyTestNumInteractions(unsigned int)));
  router.registerSlot(25, this, SLOT(setLatencyTestPayloadBytes(unsigned int)));
  router.registerSlot(26, this, SLOT(setDisplayPopupsAsNotifications(bool)));
  router.registerSlot(27, this, SLOT(setEnableNotifications(bool)));
  router.registerSlot(28, this, SLOT(setLightweightMemorySec(unsigned int)));
  router.registerSlot(29, this, SLOT(setDefunctFederateRemovalTimeSec(float)));
  router.registerSlot(30, this, SLOT(setAssistantUpdateIntervalSec(unsigned int)));
  router.registerSlot(31, this, SLOT(setLrcNetStatsUpdateIntervalSec(unsigned int)));
  router.registerSlot(32, this, SLOT(setShowDorazadStartupPrompt(bool)));
  router.registerSlot(33, this, SLOT(setAcceptRemoteCommands(bool)));
  router.registerSlot(34, this, SLOT(setAssistantPersistent(bool)));
  router.registerSlot(36, this, SLOT(setWarningTickInterval(float)));
  router.registerSlot(37, this, SLOT(setDisplayRemoteNotifications(bool)));
  router.registerSlot(38, this, SLOT(setDisplayFederationColors(bool)));
  router.registerSlot(39, this, SLOT(setFederateIdentifier(unsigned int)));
  // Outside the numbered pairs, as it carries no value: it lets others ask for the file to be
  // written.
  router.registerSlot(DtSigSavePreferences, this, SLOT(savePreferences()));
}

// Sends request 3 whatever the preference says, and makes no save call of its own; writing the
// file belongs to startShutdown, which has to come first.
DtAssistantPreferencesInfoMgr::~DtAssistantPreferencesInfoMgr() { changeAssistantStartup(static_cast<DtStewardStartupRequest>(3)); }

bool DtAssistantPreferencesInfoMgr::isConfigFileVersionOld() const { return myConfig->isFileVersionOld(); }

// Writes the whole configuration, not a single preference. It is shared by the constructor,
// startShutdown and the router's slot.
void DtAssistantPreferencesInfoMgr::savePreferences() { myConfig->writeToFile(); }

// The last regular point at which settings changed during the run are written to the file.
void DtAssistantPreferencesInfoMgr::startShutdown() { savePreferences(); }

// Emits without comparing, in the order of the signal ids, so listeners get a value even when it
// equals their default. Qt does not repeat a signal for a slot connected later, so the receivers
// have to be registered before this runs. A new preference needs its line here as well as its two
// registrations, its getter and its setter; without this line, listeners would keep their own
// default until the first change.
void DtAssistantPreferencesInfoMgr::initialize() {
  Q_EMIT logUpdateIntervalUpdated(myConfig->logUpdateInterval());
  Q_EMIT keepAliveUpdated(myConfig->keepAlive());
  Q_EMIT sendForeignQueryUpdated(myConfig->sendForeignQuery());
  Q_EMIT latencyTestInteractionPeriodMsUpdated(myConfig->latencyTestInteractionPeriodMs());
  Q_EMIT latencyTestNumInteractionsUpdated(myConfig->latencyTestNumInteractions());
  Q_EMIT latencyTestPayloadBytesUpdated(myConfig->latencyTestPayloadBytes());
  // DtAssistantPopupMsgMgr works from its own flag, which starts as false, so a stored true has to
  // be announced before pop-ups are shown as notifications.
  Q_EMIT displayPopupsAsNotificationsUpdated(myConfig->displayPopupsAsNotifications());
  Q_EMIT enableNotificationsUpdated(myConfig->enableNotifications());
  Q_EMIT lightweightMemorySecUpdated(myConfig->lightweightMemorySec());
  Q_EMIT defunctFederateRemovalTimeSecUpdated(myConfig->defunctFederateRemovalTimeSec());
  Q_EMIT assistantUpdateIntervalSecUpdated(myConfig->assistantUpdateIntervalSec());
  Q_EMIT lrcNetStatsUpdateIntervalSecUpdated(myConfig->lrcNetStatsUpdateIntervalSec());
  Q_EMIT showDorazadStartupPromptUpdated(myConfig->showDorazadStartupPrompt());
  Q_EMIT acceptRemoteCommandsUpdated(myConfig->acceptRemoteCommands());
  // Informs listeners only; the startup request for the same preference is already made in the
  // constructor.
  Q_EMIT assistantPersistentUpdated(myConfig->assistantPersistent());
  Q_EMIT warningTickIntervalUpdated(myConfig->warningTickInterval());
  Q_EMIT displayRemoteNotificationsUpdated(myConfig->displayRemoteNotifications());
  Q_EMIT displayFederationColorsUpdated(myConfig->displayFederationColors());
  Q_EMIT federateIdentifierUpdated(myConfig->federateIdentifier());
}

// The getters read straight from myConfig and keep no second copy, so they agree with what
// initialize emits. The setters below use them to supply the current value.
unsigned int DtAssistantPreferencesInfoMgr::logUpdateInterval() const { return myConfig->logUpdateInterval(); }
bool DtAssistantPreferencesInfoMgr::keepAlive() const { return myConfig->keepAlive(); }
bool DtAssistantPreferencesInfoMgr::sendForeignQuery() const { return myConfig->sendForeignQuery(); }
unsigned int DtAssistantPreferencesInfoMgr::latencyTestInteractionPeriodMs() const { return myConfig->latencyTestInteractionPeriodMs(); }
unsigned int DtAssistantPreferencesInfoMgr::latencyTestNumInteractions() const { return myConfig->latencyTestNumInteractions(); }
unsigned int DtAssistantPreferencesInfoMgr::latencyTestPayloadBytes() const { return myConfig->latencyTestPayloadBytes(); }
bool DtAssistantPreferencesInfoMgr::displayPopupsAsNotifications() const { return myConfig->displayPopupsAsNotifications(); }
bool DtAssistantPreferencesInfoMgr::enableNotifications() const { return myConfig->enableNotifications(); }
unsigned int DtAssistantPreferencesInfoMgr::lightweightMemorySec() const { return myConfig->lightweightMemorySec(); }
float DtAssistantPreferencesInfoMgr::defunctFederateRemovalTimeSec() const { return myConfig->defunctFederateRemovalTimeSec(); }
unsigned int DtAssistantPreferencesInfoMgr::assistantUpdateIntervalSec() const { return myConfig->assistantUpdateIntervalSec(); }
unsigned int DtAssistantPreferencesInfoMgr::lrcNetStatsUpdateIntervalSec() const { return myConfig->lrcNetStatsUpdateIntervalSec(); }
bool DtAssistantPreferencesInfoMgr::showDorazadStartupPrompt() const { return myConfig->showDorazadStartupPrompt(); }
bool DtAssistantPreferencesInfoMgr::acceptRemoteCommands() const { return myConfig->acceptRemoteCommands(); }
bool DtAssistantPreferencesInfoMgr::assistantPersistent() const { return myConfig->assistantPersistent(); }
float DtAssistantPreferencesInfoMgr::warningTickInterval() const { return myConfig->warningTickInterval(); }
bool DtAssistantPreferencesInfoMgr::displayRemoteNotifications() const { return myConfig->displayRemoteNotifications(); }
bool DtAssistantPreferencesInfoMgr::displayFederationColors() const { return myConfig->displayFederationColors(); }
unsigned int DtAssistantPreferencesInfoMgr::federateIdentifier() const { return myConfig->federateIdentifier(); }

// Pattern for all setters: the getter, the signal and the config method must name the same
// preference. The compiler catches a mix-up only where the types differ; naming another unsigned
// int preference here would compile and announce or store the wrong one. The value is passed on as
// it comes, 0 included, with no range applied in the setter.
void DtAssistantPreferencesInfoMgr::setLogUpdateInterval(unsigned int value) {
  change(value, logUpdateInterval(), &DtAssistantPreferencesInfoMgr::logUpdateIntervalUpdated, &DtAssistantConfig::setLogUpdateInterval);
}
void DtAssistantPreferencesInfoMgr::setKeepAlive(bool value) {
  change(value, keepAlive(), &DtAssistantPreferencesInfoMgr::keepAliveUpdated, &DtAssistantConfig::setKeepAlive);
}
void DtAssistantPreferencesInfoMgr::setSendForeignQuery(bool value) {
  change(value, sendForeignQuery(), &DtAssistantPreferencesInfoMgr::sendForeignQueryUpdated, &DtAssistantConfig::setSendForeignQuery);
}
// The three latency test values are set one by one, each with its own signal, so a listener that
// needs them together sees them change in separate steps.
void DtAssistantPreferencesInfoMgr::setLatencyTestInteractionPeriodMs(unsigned int value) {
  change(value, latencyTestInteractionPeriodMs(), &DtAssistantPreferencesInfoMgr::latencyTestInteractionPeriodMsUpdated, &DtAssistantConfig::setLatencyTestInteractionPeriodMs);
}
void DtAssistantPreferencesInfoMgr::setLatencyTestNumInteractions(unsigned int value) {
  change(value, latencyTestNumInteractions(), &DtAssistantPreferencesInfoMgr::latencyTestNumInteractionsUpdated, &DtAssistantConfig::setLatencyTestNumInteractions);
}
void DtAssistantPreferencesInfoMgr::setLatencyTestPayloadBytes(unsigned int value) {
  change(value, latencyTestPayloadBytes(), &DtAssistantPreferencesInfoMgr::latencyTestPayloadBytesUpdated, &DtAssistantConfig::setLatencyTestPayloadBytes);
}
// Takes effect for pop-ups through the signal and not by a call, so the pop-up manager needs no
// reference to this class.
void DtAssistantPreferencesInfoMgr::setDisplayPopupsAsNotifications(bool value) {
  change(value, displayPopupsAsNotifications(), &DtAssistantPreferencesInfoMgr::displayPopupsAsNotificationsUpdated, &DtAssistantConfig::setDisplayPopupsAsNotifications);
}
void DtAssistantPreferencesInfoMgr::setEnableNotifications(bool value) {
  change(value, enableNotifications(), &DtAssistantPreferencesInfoMgr::enableNotificationsUpdated, &DtAssistantConfig::setEnableNotifications);
}
void DtAssistantPreferencesInfoMgr::setLightweightMemorySec(unsigned int value) {
  change(value, lightweightMemorySec(), &DtAssistantPreferencesInfoMgr::lightweightMemorySecUpdated, &DtAssistantConfig::setLightweightMemorySec);
}
// A float, so fractions of a second are kept, unlike the neighbouring intervals in whole seconds.
void DtAssistantPreferencesInfoMgr::setDefunctFederateRemovalTimeSec(float value) {
  change(value, defunctFederateRemovalTimeSec(), &DtAssistantPreferencesInfoMgr::defunctFederateRemovalTimeSecUpdated, &DtAssistantConfig::setDefunctFederateRemovalTimeSec);
}
void DtAssistantPreferencesInfoMgr::setAssistantUpdateIntervalSec(unsigned int value) {
  change(value, assistantUpdateIntervalSec(), &DtAssistantPreferencesInfoMgr::assistantUpdateIntervalSecUpdated, &DtAssistantConfig::setAssistantUpdateIntervalSec);
}
void DtAssistantPreferencesInfoMgr::setLrcNetStatsUpdateIntervalSec(unsigned int value) {
  change(value, lrcNetStatsUpdateIntervalSec(), &DtAssistantPreferencesInfoMgr::lrcNetStatsUpdateIntervalSecUpdated, &DtAssistantConfig::setLrcNetStatsUpdateIntervalSec);
}
void DtAssistantPreferencesInfoMgr::setShowDorazadStartupPrompt(bool value) {
  change(value, showDorazadStartupPrompt(), &DtAssistantPreferencesInfoMgr::showDorazadStartupPromptUpdated, &DtAssistantConfig::setShowDorazadStartupPrompt);
}
void DtAssistantPreferencesInfoMgr::setAcceptRemoteCommands(bool value) {
  change(value, acceptRemoteCommands(), &DtAssistantPreferencesInfoMgr::acceptRemoteCommandsUpdated, &DtAssistantConfig::setAcceptRemoteCommands);
}
// Goes through change like the rest and makes no startup request in its own body; the constructor
// derives that from the stored value at the next start.
void DtAssistantPreferencesInfoMgr::setAssistantPersistent(bool value) {
  change(value, assistantPersistent(), &DtAssistantPreferencesInfoMgr::assistantPersistentUpdated, &DtAssistantConfig::setAssistantPersistent);
}
// The second float setter; its slot is registered under 36, as 35 is left out together with signal
// 15.
void DtAssistantPreferencesInfoMgr::setWarningTickInterval(float value) {
  change(value, warningTickInterval(), &DtAssistantPreferencesInfoMgr::warningTickIntervalUpdated, &DtAssistantConfig::setWarningTickInterval);
}
void DtAssistantPreferencesInfoMgr::setDisplayRemoteNotifications(bool value) {
  change(value, displayRemoteNotifications(), &DtAssistantPreferencesInfoMgr::displayRemoteNotificationsUpdated, &DtAssistantConfig::setDisplayRemoteNotifications);
}
void DtAssistantPreferencesInfoMgr::setDisplayFederationColors(bool value) {
  change(value, displayFederationColors(), &DtAssistantPreferencesInfoMgr::displayFederationColorsUpdated, &DtAssistantConfig::setDisplayFederationColors);
}
// Ends the numbered pairs: a further preference needs a signal id and a slot id 20 apart that do
// not collide with 0 to 39.
void DtAssistantPreferencesInfoMgr::setFederateIdentifier(unsigned int value) {
  change(value, federateIdentifier(), &DtAssistantPreferencesInfoMgr::federateIdentifierUpdated, &DtAssistantConfig::setFederateIdentifier);
}
