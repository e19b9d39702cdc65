/*
 * Keeps records of sent messages that may still be retracted, sorted by time stamp, and finds or
 * removes them by time or by serial number. Time queries use the sort order and can stop early,
 * while serial number queries scan from the front. The list deletes the records it holds, except
 * one handed out by removeByNumber.
 */
#include "retractList.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "fedTimeFactory.h"
#include "rtiMsg.h"

DtRetractInfo::DtRetractInfo(unsigned long serial, std::unique_ptr<QORApi::LogicalTime> time)
    : myTime(std::move(time)), mySerialNumber(serial) {}

DtRetractInfo::DtRetractInfo(unsigned long serial) : mySerialNumber(serial) {}

DtRetractInfo::DtRetractInfo() : mySerialNumber(0) {
  QORRti::DtFatalError("DtRetractInfo default constructor is not allowed\n");
}

DtRetractInfo::~DtRetractInfo() = default;

void DtRetractInfo::setTime(QORApi::LogicalTime const& time) {
  // Does nothing for a record without an owned time. A record already in a list is not sorted
  // again, so its time must not be changed there.
  if (myTime) *myTime = time;
}

QORApi::LogicalTime const* DtRetractInfo::time() const { return myTime.get(); }

DtRetractInfoList::DtRetractInfoList(DtLogicalTimeFactory* factory) : myFactory(factory) {}

// The base set starts empty instead of copying the other's pointers, so no record ever has two
// owners.
DtRetractInfoList::DtRetractInfoList(DtRetractInfoList const& other)
    : std::multiset<DtRetractInfo*, DtRetractionInfoComparator>(), myFactory(other.myFactory) {
  QORRti::DtFatalError("DtRetractInfoList copy constructor not implemented\n");
}

DtRetractInfoList& DtRetractInfoList::operator=(DtRetractInfoList const&) {
  QORRti::DtFatalError("DtRetractInfoList copy constructor not implemented\n");
  return *this;
}

DtRetractInfoList::~DtRetractInfoList() { destroyAll(); }

void DtRetractInfoList::destroyAll() {
  for (DtRetractInfo* record : *this) delete record;
  clear();
}

DtRetractInfo* DtRetractInfoList::add(DtRetractInfo* record) {
  // A record without a time would be dereferenced by the order, and a time that does not equal itself (not a
  // number) would break the order of the whole list.
  if (!record || !record->time() || !(*record->time() == *record->time())) {
    // The record is gone after a refusal, so the caller must go by the returned pointer and not
    // the one it passed.
    delete record;
    return nullptr;
  }
  insert(record);
  return record;
}

DtRetractInfo* DtRetractInfoList::add(DtRtiMsg const& message) {
  if (!myFactory) return nullptr;
  // The factory supplies an object of the right concrete time type; the stamp is then assigned
  // into it, so the record does not depend on the message's lifetime.
  std::unique_ptr<QORApi::LogicalTime> time = myFactory->makeInitial();
  if (!time) return nullptr;
  if (QORApi::LogicalTime const* stamp = message.time(myFactory)) *time = *stamp;
  return add(new DtRetractInfo(message.serialNumber(), std::move(time)));
}

void DtRetractInfoList::deleteAll(QORApi::LogicalTime const& time) {
  DtRetractInfoTester key(&time);
  // Found while the records are still alive, since the comparison reads their times. With times 3,
  // 5, 5, 8 and a limit of 5, the cut is at the first 5 and only 3 is deleted.
  auto const cut = lower_bound(&key);
  for (auto it = begin(); it != cut; ++it) delete *it;
  erase(begin(), cut);
}

DtRetractInfo* DtRetractInfoList::removeByNumber(unsigned long serial) {
  auto const found = std::find_if(begin(), end(), DtSerialNumberFinder(serial));
  if (found == end()) return nullptr;
  DtRetractInfo* record = *found;
  // Erasing by iterator removes just this record; erasing by value would also drop others with an
  // equal time.
  erase(found);
  return record;
}

void DtRetractInfoList::deleteByNumber(unsigned long serial) { delete removeByNumber(serial); }

DtRetractInfo* DtRetractInfoList::lookupByNumber(unsigned long serial) {
  auto const found = std::find_if(begin(), end(), DtSerialNumberFinder(serial));
  return found == end() ? nullptr : *found;
}

DtRetractInfo* DtRetractInfoList::lookupItem(unsigned long serial) { return lookupByNumber(serial); }

DtRetractInfo* DtRetractInfoList::firstRetractItem() const { return empty() ? nullptr : *begin(); }

DtRetractInfo* DtRetractInfoList::lastRetractItem() const { return empty() ? nullptr : *rbegin(); }

DtRetractInfo* DtRetractInfoList::minRetraction(QORApi::LogicalTime const& lower, QORApi::LogicalTime const& upper,
                                                bool includeLower, bool includeUpper) const {
  // Asked at every request, mostly of a federate that retracts nothing: no time compared then.
  if (empty()) return nullptr;
  if (upper < lower) return nullptr;
  // With equal bounds only that single time could match, and only if both ends are included.
  if (upper == lower && !(includeLower && includeUpper)) return nullptr;
  for (DtRetractInfo* record : *this) {
    QORApi::LogicalTime const& t = *record->time();
    // Times ascend, so nothing further on can match either. With records 2, 5, 7 and bounds 2 to
    // 7, both excluded, 2 is skipped and 5 returned; with bounds 5 to 7, the walk ends at 7 with
    // null.
    if (upper < t || (!includeUpper && t == upper)) return nullptr;
    if (lower < t || (includeLower && t == lower)) return record;
  }
  return nullptr;
}
