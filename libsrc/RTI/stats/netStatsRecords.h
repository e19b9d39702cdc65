#pragma once

// The records in which an LRC's network statistics accumulate: per RTI message kind, per service or callback
// code, per object instance or interaction class, and the whole traffic with its pending notifications. They
// time and send nothing themselves; the statistics monitor feeds and reads them.
//
// Counts and byte sums are 64-bit: 32-bit ones wrap after 4 GiB or 2^32 messages, and the totals and averages
// then reported are plainly wrong (a few bytes after gigabytes); the reports saturate them in the 32-bit fields of
// the wire (issue 35). Lengths are whole RTI messages, header included; times are seconds. Averages are worked
// out when read, from the same sums and counts: no division on the path of every message and call (issue 100).

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzString.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "netStatsApiTypes.h"
#include "rtiMsgKinds.h"

// One RTI message kind.
struct DtMsgStats {
  DtMsgStats() { reset(); }
  void reset();
  static QORRti::DtString header();
  QORRti::DtString string() const;

  std::uint64_t sentMsgs;
  std::uint64_t bytesSent;
  std::uint32_t smallestSent;  // 0: none yet
  std::uint32_t largestSent;
  double totalSendTime;
  double shortestSendTime;  // 0: none yet
  double longestSendTime;
  std::uint64_t recvdMsgs;
  std::uint64_t bytesReceived;
  std::uint32_t smallestReceived;
  std::uint32_t largestReceived;
  double totalReceiveTime;
  double shortestReceiveTime;
  double longestReceiveTime;

  // Integer quotients for the sizes; 0 while none.
  double averageSentSize() const { return sentMsgs ? static_cast<double>(bytesSent / sentMsgs) : 0.0; }
  double averageSendTime() const { return sentMsgs ? totalSendTime / static_cast<double>(sentMsgs) : 0.0; }
  double averageReceivedSize() const { return recvdMsgs ? static_cast<double>(bytesReceived / recvdMsgs) : 0.0; }
  double averageReceiveTime() const { return recvdMsgs ? totalReceiveTime / static_cast<double>(recvdMsgs) : 0.0; }
};

// Shortest is replaced when it is 0 (none yet) or greater; longest when the new time is greater.
inline void DtMinMaxTime(double seconds, double& shortest, double& longest) {
  if (shortest > seconds || shortest == 0.0) shortest = seconds;
  if (seconds > longest) longest = seconds;
}

// One service or callback code.
struct DtRtiApiStats {
  DtRtiApiStats() { reset(); }
  void reset();
  static QORRti::DtString header();
  QORRti::DtString string() const;
  // One call of the given duration; inline, as every callback records one (issue 110).
  void add(double seconds) {
    ++calls;
    totalTime += seconds;
    DtMinMaxTime(seconds, shortestTime, longestTime);
  }

  double averageTime() const { return calls ? totalTime / static_cast<double>(calls) : 0.0; }

  std::uint64_t calls;
  double totalTime;
  double shortestTime;  // 0: none yet
  double longestTime;
};

// One object instance (keyed by instance) or one interaction class (keyed by class; no instance name, instance
// handle 0; registered and discovered count sends and receptions).
struct DtObjIntStats {
  DtObjIntStats() = default;
  DtObjIntStats(DtObjIntStats&&) = default;
  DtObjIntStats& operator=(DtObjIntStats&&) = default;
  // The update and byte counts only; names, handles and the registered and discovered counts stay.
  void reset();
  static QORRti::DtString header();
  QORRti::DtString string() const;

  QORRti::DtString name;
  QORRti::DtString fomClassName;
  std::uint32_t instanceHandle = 0;
  std::uint32_t classHandle = 0;
  std::uint64_t registeredCount = 0;
  std::uint64_t discoveredCount = 0;
  std::uint64_t updatesReceived = 0;
  std::uint64_t bytesReceived = 0;
  std::uint64_t updatesSent = 0;
  std::uint64_t bytesSent = 0;
  bool updated = true;  // changed since last reported
};

// The records of a map that every message or call reaches, remembered by key in a few direct-mapped slots so that
// the hot path finds its record without a walk down the tree (issue 100). A map's nodes stay where they are until
// erased: the owner forgets the slots whenever it erases. A copy or a move starts with none, and a move leaves none
// behind: the slots would point into the other's map.
template <class Key, class Record, std::size_t Slots = 64>
class DtRecordSlots {
 public:
  DtRecordSlots() = default;
  DtRecordSlots(DtRecordSlots const&) {}
  DtRecordSlots(DtRecordSlots&& other) noexcept { other.forget(); }
  DtRecordSlots& operator=(DtRecordSlots const&) {
    forget();
    return *this;
  }
  DtRecordSlots& operator=(DtRecordSlots&& other) noexcept {
    forget();
    other.forget();
    return *this;
  }

  // The record of the key, made when there is none. The look-up in the map is out of line, so that a slot found
  // costs no frame of its own (issue 110).
  Record& at(std::map<Key, Record>& records, Key key) {
    Slot& slot = mySlots[static_cast<std::size_t>(key) % Slots];
    if (slot.record && slot.key == key) return *slot.record;
    return fill(records, key, slot);
  }
  // The record of the key, or null when there is none.
  Record* find(std::map<Key, Record>& records, Key key) {
    Slot& slot = mySlots[static_cast<std::size_t>(key) % Slots];
    if (slot.record && slot.key == key) return slot.record;
    return look(records, key, slot);
  }
  void forget() { mySlots.fill(Slot{}); }

 private:
  struct Slot {
    Key key{};
    Record* record = nullptr;
  };
  __attribute__((noinline)) static Record& fill(std::map<Key, Record>& records, Key key, Slot& slot) {
    Record& record = records[key];
    slot = Slot{key, &record};
    return record;
  }
  __attribute__((noinline)) static Record* look(std::map<Key, Record>& records, Key key, Slot& slot) {
    auto it = records.find(key);
    if (it == records.end()) return nullptr;
    slot = Slot{key, &it->second};
    return slot.record;
  }
  std::array<Slot, Slots> mySlots{};
};

// The whole traffic of one monitor.
class DtTrafficStats {
 public:
  DtTrafficStats() { reset(); }

  // Counters and times to 0 and the row clock restarted; message, service and callback records gone; object and
  // interaction records kept but reset; the new-instance and changed-object-class sets emptied.
  void reset();
  void resetFomStats();

  void msgSent(std::uint32_t federate, DtRtiMsgKind kind, std::uint32_t length, double seconds);
  void msgRcvd(std::uint32_t federate, DtRtiMsgKind kind, std::uint32_t length, double seconds);
  DtMsgStats const* getMsgStats(DtRtiMsgKind kind) const;

  void rtiAmbCalled(DtRtiAmbAPIType code, double seconds);
  // Inline: every callback to the federate records one (issue 110).
  void fedAmbCalled(DtFedAmbAPIType code, double seconds) {
    totalCallbackTime += seconds;
    myCallbackSlots.at(callbackRecords, code).add(seconds);
  }

  void addObject(bool registered, std::uint32_t instance, QORRti::DtString const& className,
                 QORRti::DtString const& instanceName, std::uint64_t classHandle);
  void addInteraction(bool sent, std::uint32_t classHandle, QORRti::DtString const& className);
  // The same with the class's name as the FOM keeps it (not null): copied only when the record's differs, and the
  // record found through the slots, for the sends and receptions every interaction counts.
  void addInteraction(bool sent, std::uint32_t classHandle, char const* className);
  void recordUpdate(bool sent, std::uint32_t bytes, double seconds, std::uint64_t instance,
                    QORRti::DtString const& instanceName, std::uint64_t classHandle, QORRti::DtString const& className);
  void recordInteraction(bool sent, std::uint32_t bytes, double seconds, std::uint64_t classHandle,
                         QORRti::DtString const& className);
  // The same with the class's name as the FOM keeps it (not null): copied only when the record's differs.
  void recordInteraction(bool sent, std::uint32_t bytes, double seconds, std::uint64_t classHandle,
                         char const* className);
  // The record of an instance already recorded, or null: an update counted into it needs no names.
  DtObjIntStats* objectRecord(std::uint32_t instance) { return myObjectSlots.find(myObjects, instance); }
  static void countUpdate(DtObjIntStats& record, bool sent, std::uint32_t bytes);
  bool containsObjectInstance(std::uint32_t instance) const { return myObjects.count(instance) != 0; }
  bool containsInteractionClass(std::uint32_t classHandle) const { return myInteractions.count(classHandle) != 0; }
  // Every object and interaction record marked updated, so that the next report lists them all.
  void resetStatsUpdatedFlags();

  static QORRti::DtString header();
  QORRti::DtString string() const;
  QORRti::DtString toDtString() const;

  std::uint64_t myTotalMsgsReceived;  // every counted message, sent or received
  std::uint64_t anonymousMsgs;
  std::uint64_t sentMsgs;
  std::uint64_t federateMsgsReceived;
  std::uint64_t bytesReceived;
  std::uint64_t bytesSent;
  // Integer quotient of all bytes by all counted messages; 0 while none.
  double averageMsgSize() const {
    return myTotalMsgsReceived ? static_cast<double>((bytesReceived + bytesSent) / myTotalMsgsReceived) : 0.0;
  }
  std::uint32_t largestMsg;
  std::uint32_t smallestMsg;  // 0: none yet
  QORRti::DtClock rowClock;
  double totalSendTime;
  double averageSendTime, shortestSendTime, longestSendTime;
  double totalReadTime;
  double averageReadTime, shortestReadTime, longestReadTime;
  double totalServiceTime;
  double totalCallbackTime;

  std::map<DtRtiMsgKind, DtMsgStats> msgRecords;
  std::map<DtRtiAmbAPIType, DtRtiApiStats> serviceRecords;
  std::map<DtFedAmbAPIType, DtRtiApiStats> callbackRecords;
  std::map<std::uint32_t, DtObjIntStats> myObjects;
  std::map<std::uint32_t, DtObjIntStats> myInteractions;
  std::set<std::uint32_t> newInstances;
  std::set<std::uint32_t> changedObjectClasses;
  std::set<std::uint32_t> changedInteractionClasses;

 private:
  DtObjIntStats& countInteraction(bool sent, std::uint32_t bytes, std::uint64_t classHandle);
  void updateMsgStats(DtMsgStats& record, bool sent, std::uint32_t length, double seconds);

  DtRecordSlots<DtRtiMsgKind, DtMsgStats> myMsgSlots;
  DtRecordSlots<DtRtiAmbAPIType, DtRtiApiStats> myServiceSlots;
  DtRecordSlots<DtFedAmbAPIType, DtRtiApiStats> myCallbackSlots;
  DtRecordSlots<std::uint32_t, DtObjIntStats> myObjectSlots;
  DtRecordSlots<std::uint32_t, DtObjIntStats> myInteractionSlots;
};
