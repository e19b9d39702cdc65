#pragma once

// The manager that owns the preferences store and makes the preferences known: each value is announced with its
// "updated" signal (at initialize and on every change) and changed through its setter slot, all through the router.
// It writes steward.xml when asked to save and at shutdown.

#include <QOR/qzutil/qzFilename.h>

#include <memory>

#include "assistantConfig.h"
#include "assistantMgr.h"

class DtAssistantPreferencesInfoMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtAssistantPreferencesInfoMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                DtAssistantSignalRouter& router, QORRti::DtFilename const& configDir);
  ~DtAssistantPreferencesInfoMgr() override;

  void initialize() override;
  void startShutdown() override;
  virtual bool isConfigFileVersionOld() const;
  DtAssistantConfig& store() const { return *myConfig; }
  virtual unsigned int logUpdateInterval() const;
  virtual bool keepAlive() const;
  virtual bool sendForeignQuery() const;
  virtual unsigned int latencyTestInteractionPeriodMs() const;
  virtual unsigned int latencyTestNumInteractions() const;
  virtual unsigned int latencyTestPayloadBytes() const;
  virtual bool displayPopupsAsNotifications() const;
  virtual bool enableNotifications() const;
  virtual unsigned int lightweightMemorySec() const;
  virtual float defunctFederateRemovalTimeSec() const;
  virtual unsigned int assistantUpdateIntervalSec() const;
  virtual unsigned int lrcNetStatsUpdateIntervalSec() const;
  virtual bool showDorazadStartupPrompt() const;
  virtual bool acceptRemoteCommands() const;
  virtual bool assistantPersistent() const;
  virtual float warningTickInterval() const;
  virtual bool displayRemoteNotifications() const;
  virtual bool displayFederationColors() const;
  virtual unsigned int federateIdentifier() const;

 signals:
  void logUpdateIntervalUpdated(unsigned int value);
  void keepAliveUpdated(bool value);
  void sendForeignQueryUpdated(bool value);
  void latencyTestInteractionPeriodMsUpdated(unsigned int value);
  void latencyTestNumInteractionsUpdated(unsigned int value);
  void latencyTestPayloadBytesUpdated(unsigned int value);
  void displayPopupsAsNotificationsUpdated(bool value);
  void enableNotificationsUpdated(bool value);
  void lightweightMemorySecUpdated(unsigned int value);
  void defunctFederateRemovalTimeSecUpdated(float value);
  void assistantUpdateIntervalSecUpdated(unsigned int value);
  void lrcNetStatsUpdateIntervalSecUpdated(unsigned int value);
  void showDorazadStartupPromptUpdated(bool value);
  void acceptRemoteCommandsUpdated(bool value);
  void assistantPersistentUpdated(bool value);
  void warningTickIntervalUpdated(float value);
  void displayRemoteNotificationsUpdated(bool value);
  void displayFederationColorsUpdated(bool value);
  void federateIdentifierUpdated(unsigned int value);

 public slots:
  void setLogUpdateInterval(unsigned int value);
  void setKeepAlive(bool value);
  void setSendForeignQuery(bool value);
  void setLatencyTestInteractionPeriodMs(unsigned int value);
  void setLatencyTestNumInteractions(unsigned int value);
  void setLatencyTestPayloadBytes(unsigned int value);
  void setDisplayPopupsAsNotifications(bool value);
  void setEnableNotifications(bool value);
  void setLightweightMemorySec(unsigned int value);
  void setDefunctFederateRemovalTimeSec(float value);
  void setAssistantUpdateIntervalSec(unsigned int value);
  void setLrcNetStatsUpdateIntervalSec(unsigned int value);
  void setShowDorazadStartupPrompt(bool value);
  void setAcceptRemoteCommands(bool value);
  void setAssistantPersistent(bool value);
  void setWarningTickInterval(float value);
  void setDisplayRemoteNotifications(bool value);
  void setDisplayFederationColors(bool value);
  void setFederateIdentifier(unsigned int value);
  void savePreferences();

 private:
  // Announced before it is stored: a receiver reading the getter during the signal still sees the old value. The
  // store is always given the value; it marks itself for an update only when the value changes.
  template <class T>
  void change(T value, T current, void (DtAssistantPreferencesInfoMgr::*updated)(T),
              void (DtAssistantConfig::*store)(T)) {
    if (value != current) Q_EMIT(this->*updated)(value);
    (myConfig.get()->*store)(value);
  }
  std::shared_ptr<DtAssistantConfig> myConfig;
};
