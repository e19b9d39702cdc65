#pragma once

// The managers of the assistant application never hold each other: each registers its Qt signals and slots under a
// numeric id, and connectSignals joins every signal of an id to every slot of the same id, in registration order.
// Query ids carry synchronous questions answered by one responder through out-parameters.

#include <QObject>

#include <map>
#include <set>
#include <vector>

using DtAssistantSignalId = unsigned int;
using DtAssistantQueryId = unsigned int;

// The ids this application uses by name; the numbers are fixed (the managers of other subsystems use the rest).
enum DtAssistantSignalIds : DtAssistantSignalId {
  DtSigLogUpdateIntervalUpdated = 0,
  DtSigKeepAliveUpdated = 1,
  DtSigSendForeignQueryUpdated = 2,
  DtSigLatencyTestInteractionPeriodMsUpdated = 3,
  DtSigLatencyTestNumInteractionsUpdated = 4,
  DtSigLatencyTestPayloadBytesUpdated = 5,
  DtSigDisplayPopupsAsNotificationsUpdated = 6,
  DtSigEnableNotificationsUpdated = 7,
  DtSigLightweightMemorySecUpdated = 8,
  DtSigDefunctFederateRemovalTimeSecUpdated = 9,
  DtSigAssistantUpdateIntervalSecUpdated = 10,
  DtSigLrcNetStatsUpdateIntervalSecUpdated = 11,
  DtSigShowDorazadStartupPromptUpdated = 12,
  DtSigAcceptRemoteCommandsUpdated = 13,
  DtSigAssistantPersistentUpdated = 14,
  DtSigWarningTickIntervalUpdated = 16,
  DtSigDisplayRemoteNotificationsUpdated = 17,
  DtSigDisplayFederationColorsUpdated = 18,
  DtSigFederateIdentifierUpdated = 19,
  // A preference's change request is its announcement id plus this.
  DtSigPreferenceUpdateOffset = 20,
  DtSigSavePreferences = 40,
  DtSigShowConfigDialog = 41,
  DtSigShowConfigDialogPage = 42,
  DtSigShutdown = 96,
  DtSigDisplayActiveWarningDialogs = 97,
  DtSigShowFederationsDialog = 101,
  DtSigAboutDialogRequested = 107,
  DtSigNotificationByCompId = 108,
  DtSigNotificationBySource = 109,
  DtSigPopupByCompId = 110,
  DtSigPopupBySource = 111,
  DtSigWarningDialogDisplayed = 112,
  DtSigWarningDialogDismissed = 113,
};

// One registered end: an object and a method text as SIGNAL() ("2...") or SLOT() ("1...") make it. The text is
// not copied: it must outlive connectSignals (literals do).
class DtSignalInfo {
 public:
  DtSignalInfo(QObject* object = nullptr, char const* method = nullptr) : myObject(object), myMethod(method) {}
  QObject* object() const { return myObject; }
  char const* signal() const { return myMethod; }
  char const* slot() const { return myMethod; }
  bool isValid() const { return myObject != nullptr && myMethod != nullptr; }

 private:
  QObject* myObject;
  char const* myMethod;
};

class DtSignalMappings {
 public:
  void addSignal(QObject* object, char const* signal) { mySignals.emplace_back(object, signal); }
  void addSlot(QObject* object, char const* slot) { mySlots.emplace_back(object, slot); }
  // Every signal end to every slot end; false for an orphan or when a connection failed.
  bool connectSignals();
  void printOrphans() const {}
  std::vector<DtSignalInfo> const& signalEnds() const { return mySignals; }
  std::vector<DtSignalInfo> const& slotEnds() const { return mySlots; }

 private:
  std::vector<DtSignalInfo> mySignals;
  std::vector<DtSignalInfo> mySlots;
};

class DtQueryMappings {
 public:
  void addQuery(QObject* object, char const* signal) { myQueries.emplace_back(object, signal); }
  // The first responder stays.
  bool setResponder(QObject* object, char const* slot);
  bool connectSignals();
  void printOrphans() const {}
  std::vector<DtSignalInfo> const& queryEnds() const { return myQueries; }
  DtSignalInfo const& responder() const { return myResponder; }

 private:
  std::vector<DtSignalInfo> myQueries;
  DtSignalInfo myResponder;
};

class DtAssistantSignalRouter {
 public:
  static constexpr unsigned int theNumSignalIds = 128;
  static constexpr unsigned int theNumQueryIds = 7;

  DtAssistantSignalRouter();

  // Ids out of range are ignored.
  void registerSignal(DtAssistantSignalId id, QObject* object, char const* signal);
  // The method may also be a signal of the receiver, which is then re-emitted.
  void registerSlot(DtAssistantSignalId id, QObject* object, char const* slot);
  void registerQuery(DtAssistantQueryId id, QObject* object, char const* signal);
  // False for an id out of range or when the id already has its responder.
  bool registerQueryResponder(DtAssistantQueryId id, QObject* object, char const* slot);
  // Once, after every manager registered; a second call would connect every pair again.
  void connectSignals();
  void printMappings() const {}

  DtSignalMappings const& signalMappings(DtAssistantSignalId id) const { return mySignalMappings.at(id); }
  DtQueryMappings const& queryMappings(DtAssistantQueryId id) const { return myQueryMappings.at(id); }

 private:
  std::vector<DtSignalMappings> mySignalMappings;
  std::vector<DtQueryMappings> myQueryMappings;
  std::set<QObject*> myObjects;
  std::map<QObject*, std::map<DtAssistantSignalId, char const*>> mySignalsByObject;
  std::map<QObject*, std::map<DtAssistantSignalId, char const*>> mySlotsByObject;
  std::map<QObject*, std::map<DtAssistantQueryId, char const*>> myQueriesByObject;
};
