#pragma once

// The assistant application's preferences in steward.xml: nineteen typed keys, each with its default and the
// description written before its entry. Getters read through to the document (a missing key is created with its
// default); setters change the document only; the owner writes the file.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/baseConfig.h>

#include <array>

class DtAssistantConfig : public DtBaseConfig {
 public:
  // The largest file read; a larger one is set aside like a malformed one.
  static constexpr long theMaxFileSize = 1l << 20;

  enum Key {
    LogUpdateInterval,
    KeepAlive,
    SendForeignQuery,
    LatencyTestInteractionPeriod,
    LatencyTestNumInteractions,
    LatencyTestPayloadBytes,
    PopupsAsNotifications,
    EnableNotifications,
    LightweightConnectionMemoryPeriod,
    AssistantUpdateInterval,
    LrcNetStatsUpdateInterval,
    DefunctFederateRemovalTime,
    ShowDorazadStartupPrompt,
    AcceptRemoteCommands,
    AssistantPersistent,
    WarningTickInterval,
    DisplayRemoteNotifications,
    DisplayFederationColors,
    FederateIdentifier,
    NumKeys
  };
  enum Type { Unsigned, Boolean, Float };
  struct KeyInfo {
    char const* name;
    Type type;
    double defaultValue;
    char const* description;
  };
  static KeyInfo const theKeys[NumKeys];

  explicit DtAssistantConfig(QORRti::DtFilename const& fileName);
  ~DtAssistantConfig() override;

  // Written whole through a temporary file beside it and a rename (a cut write lost every preference).
  void writeToFile(QORRti::DtFilename const& fileName) override;
  using DtBaseConfig::writeToFile;
  void setDefaultConfig() override {}

  virtual unsigned int logUpdateInterval();
  virtual void setLogUpdateInterval(unsigned int value);
  virtual bool keepAlive();
  virtual void setKeepAlive(bool value);
  virtual bool sendForeignQuery();
  virtual void setSendForeignQuery(bool value);
  virtual unsigned int latencyTestInteractionPeriodMs();
  virtual void setLatencyTestInteractionPeriodMs(unsigned int value);
  virtual unsigned int latencyTestNumInteractions();
  virtual void setLatencyTestNumInteractions(unsigned int value);
  virtual unsigned int latencyTestPayloadBytes();
  virtual void setLatencyTestPayloadBytes(unsigned int value);
  virtual bool displayPopupsAsNotifications();
  virtual void setDisplayPopupsAsNotifications(bool value);
  virtual bool enableNotifications();
  virtual void setEnableNotifications(bool value);
  virtual unsigned int lightweightMemorySec();
  virtual void setLightweightMemorySec(unsigned int value);
  virtual unsigned int assistantUpdateIntervalSec();
  virtual void setAssistantUpdateIntervalSec(unsigned int value);
  virtual unsigned int lrcNetStatsUpdateIntervalSec();
  virtual void setLrcNetStatsUpdateIntervalSec(unsigned int value);
  virtual float defunctFederateRemovalTimeSec();
  virtual void setDefunctFederateRemovalTimeSec(float value);
  virtual bool showDorazadStartupPrompt();
  virtual void setShowDorazadStartupPrompt(bool value);
  virtual bool acceptRemoteCommands();
  virtual void setAcceptRemoteCommands(bool value);
  virtual bool assistantPersistent();
  virtual void setAssistantPersistent(bool value);
  virtual float warningTickInterval();
  virtual void setWarningTickInterval(float value);
  virtual bool displayRemoteNotifications();
  virtual void setDisplayRemoteNotifications(bool value);
  virtual bool displayFederationColors();
  virtual void setDisplayFederationColors(bool value);
  virtual unsigned int federateIdentifier();
  virtual void setFederateIdentifier(unsigned int value);

  // The text form of a value of the key's type.
  static QORRti::DtString format(Type type, double value);

 private:
  // The stored text converted by the key's type, or nothing when the key has no entry yet.
  bool stored(Key key, double& value);
  unsigned int getUnsigned(Key key, void (DtAssistantConfig::*setter)(unsigned int));
  bool getBoolean(Key key, void (DtAssistantConfig::*setter)(bool));
  float getFloat(Key key, void (DtAssistantConfig::*setter)(float));
  void set(Key key, double value);

  std::array<QORRti::DtEnvValueSP, NumKeys> myValues;
};
