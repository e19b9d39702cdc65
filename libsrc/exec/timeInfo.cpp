/*
 * Keeps the logical time state of federates and lists of those records sorted by a chosen key. A
 * record holds two sets of values, the current one and the NER one, each a time, a lookahead and
 * their sum, the LBTS, which the setters recompute. A list pairs the sorted items with an index by
 * federate handle, and both must change together. Changes to a listed record should go through the
 * adjust methods, which find the item by handle, update the record and move the item when its sort
 * key may have changed.
 */
#include "timeInfo.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>
#include <RTI/Exception.h>

#include <string>

#include "fedTimeFactory.h"

namespace {
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
char const* yesNo(bool on) { return on ? "Yes" : "No"; }
}  // namespace

// Time 10 and interval 2 give 12. The interval is added in place, so out must be an object of its
// own: were it the same object as time, the caller's time would be overwritten.
void DtSetSumOrFinal(rti1516e::LogicalTime& out, rti1516e::LogicalTime const& time,
                     rti1516e::LogicalTimeInterval const& interval) {
  out = time;
  try {
    out += interval;
  } catch (rti1516e::Exception const&) {
    // A sum beyond the largest time: nothing can be sent later than the final time.
    out.setFinal();
  }
}

// Both sets start equal, the NER values being copies of the current ones, so with time 10 and
// lookahead 2 both LBTS values are 12. The factory is kept by pointer.
DtTimeInfo::DtTimeInfo(unsigned long handle, rti1516e::LogicalTime const& time,
                       rti1516e::LogicalTimeInterval const& lookahead, DtLogicalTimeFactory& factory)
    : myFactory(&factory), myHandle(handle) {
  // The assignments below write through the pointers, so the value objects must exist first.
  makeValues();
  *myTime = time;
  *myLookahead = lookahead;
  DtSetSumOrFinal(*myLbts, time, lookahead);
  *myNerTime = time;
  *myNerLookahead = lookahead;
  *myNerLbts = *myLbts;
}

// The new record gets value objects of its own, so later changes to either record do not show in
// the other.
DtTimeInfo::DtTimeInfo(DtTimeInfo const& other)
    : myFactory(other.myFactory),
      myHandle(other.myHandle),
      myConstrained(other.myConstrained),
      myRegulating(other.myRegulating),
      myTimeAvailable(other.myTimeAvailable),
      myNerPending(other.myNerPending) {
  makeValues();
  copyValues(other);
}

// Writes into the value objects this record already has and keeps its own factory, so both records
// should use the same kind of logical time.
DtTimeInfo& DtTimeInfo::operator=(DtTimeInfo const& other) {
  if (this == &other) return *this;
  myHandle = other.myHandle;
  myConstrained = other.myConstrained;
  myRegulating = other.myRegulating;
  myTimeAvailable = other.myTimeAvailable;
  myNerPending = other.myNerPending;
  copyValues(other);
  return *this;
}

DtTimeInfo::~DtTimeInfo() = default;

// The factory decides the concrete time type; the rest of the code works through the abstract
// interfaces and only assigns to these objects.
void DtTimeInfo::makeValues() {
  myTime = myFactory->makeInitial();
  myLookahead = myFactory->makeZero();
  myLbts = myFactory->makeInitial();
  myNerTime = myFactory->makeInitial();
  myNerLookahead = myFactory->makeZero();
  myNerLbts = myFactory->makeInitial();
}

// Copies the values, not the pointers; both records must have been through makeValues(). The LBTS
// values are copied as they are, not summed again.
void DtTimeInfo::copyValues(DtTimeInfo const& other) {
  *myTime = *other.myTime;
  *myLookahead = *other.myLookahead;
  *myLbts = *other.myLbts;
  *myNerTime = *other.myNerTime;
  *myNerLookahead = *other.myNerLookahead;
  *myNerLbts = *other.myNerLbts;
}

void DtTimeInfo::setTime(rti1516e::LogicalTime const& time) {
  *myTime = time;
  // Keeps the LBTS equal to time plus lookahead: with lookahead 2, moving the time from 10 to 20
  // takes it from 12 to 22.
  DtSetSumOrFinal(*myLbts, *myTime, *myLookahead);
}

void DtTimeInfo::setLookahead(rti1516e::LogicalTimeInterval const& lookahead) {
  *myLookahead = lookahead;
  DtSetSumOrFinal(*myLbts, *myTime, *myLookahead);
}

void DtTimeInfo::setNerTime(rti1516e::LogicalTime const& time) {
  *myNerTime = time;
  // Only the NER sum follows; the current time and LBTS stay untouched.
  DtSetSumOrFinal(*myNerLbts, *myNerTime, *myNerLookahead);
}

void DtTimeInfo::setNerLookahead(rti1516e::LogicalTimeInterval const& lookahead) {
  *myNerLookahead = lookahead;
  DtSetSumOrFinal(*myNerLbts, *myNerTime, *myNerLookahead);
}

void DtTimeInfo::printData(bool full, bool lbtsOnly) const {
  // The short form is one "handle:value, " entry without a line end, so that a list prints on one
  // line. lbtsOnly picks the current LBTS over the NER one and has no effect on the full form.
  if (!full) {
    QORRti::DtInfo("%d:%s, ", static_cast<int>(myHandle),
                   narrow(lbtsOnly ? myLbts->toString() : myNerLbts->toString()).c_str());
    return;
  }
  QORRti::DtDumpInteger("FederateHandle", static_cast<long>(myHandle));
  QORRti::DtDumpString("Time Constrained", yesNo(myConstrained));
  QORRti::DtDumpString("Time Regulating", yesNo(myRegulating));
  QORRti::DtDumpString("TimeAvailable", yesNo(myTimeAvailable));
  QORRti::DtDumpString("NerPending", yesNo(myNerPending));
  QORRti::DtDumpString("Time", narrow(myTime->toString()).c_str());
  QORRti::DtDumpString("Lookahead", narrow(myLookahead->toString()).c_str());
  QORRti::DtDumpString("Lbts", narrow(myLbts->toString()).c_str());
  QORRti::DtDumpString("NER Time", narrow(myNerTime->toString()).c_str());
  QORRti::DtDumpString("NER Lookahead", narrow(myNerLookahead->toString()).c_str());
  QORRti::DtDumpString("NER Lbts", narrow(myNerLbts->toString()).c_str());
}

// --- Items: comparisons on the list's key.

bool DtTimeInfoItem::operator<=(DtSortedListItem const& other) const {
  DtTimeInfo const& a = *timeInfo();
  DtTimeInfo const& b = of(other);
  switch (mySort) {
    case DtSortByTime:
      return a.time() <= b.time();
    case DtSortByLookahead:
      return a.lookahead() <= b.lookahead();
    case DtSortByLbts:
      return a.lbts() <= b.lbts();
    case DtSortByNerLbts:
      // Equal NER LBTS values are settled by the flags: a constrained federate goes before an
      // unconstrained one, and among equals in that, one without time available goes before one
      // with it. If both are constrained at 12 and only a has time available, a <= b is false.
      if (!(a.nerLbts() == b.nerLbts())) return a.nerLbts() < b.nerLbts();
      if (a.isConstrained() != b.isConstrained()) return a.isConstrained();
      return !(a.isTimeAvailable() && !b.isTimeAvailable());
  }
  // Reached only when mySort matches none of the cases above.
  return false;
}

bool DtTimeInfoItem::operator<(DtSortedListItem const& other) const {
  DtTimeInfo const& a = *timeInfo();
  DtTimeInfo const& b = of(other);
  switch (mySort) {
    case DtSortByTime:
      return a.time() < b.time();
    case DtSortByLookahead:
      return a.lookahead() < b.lookahead();
    case DtSortByLbts:
      return a.lbts() < b.lbts();
    case DtSortByNerLbts:
      if (!(a.nerLbts() == b.nerLbts())) return a.nerLbts() < b.nerLbts();
      // At equal LBTS this holds only between two records with the same constrained flag, where a
      // lacks time available and b has it.
      return a.isConstrained() == b.isConstrained() && !a.isTimeAvailable() && b.isTimeAvailable();
  }
  return false;
}

bool DtTimeInfoItem::operator>(DtSortedListItem const& other) const {
  DtTimeInfo const& a = *timeInfo();
  DtTimeInfo const& b = of(other);
  switch (mySort) {
    case DtSortByTime:
      return a.time() > b.time();
    case DtSortByLookahead:
      return a.lookahead() > b.lookahead();
    case DtSortByLbts:
      return a.lbts() > b.lbts();
    case DtSortByNerLbts:
      if (!(a.nerLbts() == b.nerLbts())) return a.nerLbts() > b.nerLbts();
      return a.isConstrained() == b.isConstrained() && a.isTimeAvailable() && !b.isTimeAvailable();
  }
  return false;
}

bool DtTimeInfoItem::operator>=(DtSortedListItem const& other) const {
  DtTimeInfo const& a = *timeInfo();
  DtTimeInfo const& b = of(other);
  switch (mySort) {
    case DtSortByTime:
      return a.time() >= b.time();
    case DtSortByLookahead:
      return a.lookahead() >= b.lookahead();
    case DtSortByLbts:
      return a.lbts() >= b.lbts();
    case DtSortByNerLbts:
      if (!(a.nerLbts() == b.nerLbts())) return a.nerLbts() > b.nerLbts();
      return a.isConstrained() == b.isConstrained() && (a.isTimeAvailable() || !b.isTimeAvailable());
  }
  return false;
}

bool DtTimeInfoItem::operator==(DtSortedListItem const& other) const {
  DtTimeInfo const& a = *timeInfo();
  DtTimeInfo const& b = of(other);
  switch (mySort) {
    case DtSortByTime:
      return a.time() == b.time();
    case DtSortByLookahead:
      return a.lookahead() == b.lookahead();
    case DtSortByLbts:
      return a.lbts() == b.lbts();
    case DtSortByNerLbts:
      // Equality needs the flags to match as well as the value, so two records at 12 that differ
      // only in time available are not equal.
      return a.nerLbts() == b.nerLbts() && a.isConstrained() == b.isConstrained() &&
             a.isTimeAvailable() == b.isTimeAvailable();
  }
  return false;
}

// --- Lists.

void* DtTimeInfoList::remove(DtSortedListItem* item) {
  if (!item) return nullptr;
  // The record may already be gone (lists never own them): the index is searched by item, not by record.
  for (QORRti::DtListItem* key = myIndex.keys().first(); key; key = key->next()) {
    auto const& hashKey = *static_cast<QORRti::DtBaseHashKey const*>(key->data());
    if (myIndex.lookup(hashKey) == item) {
      // The loop must end here, since the removal changes the key list it is walking.
      myIndex.remove(hashKey);
      break;
    }
  }
  // Hands back what the base list returns for the item, which removeByHandle() casts to the
  // record. The record itself is not deleted.
  return DtSortedList::remove(item);
}

void DtTimeInfoList::removeAll() {
  // The index refers to the list's items, so it is emptied along with them; otherwise a later
  // lookup could return an item that is gone.
  myIndex.empty();
  DtSortedList::removeAll();
}

void DtTimeInfoList::add(DtTimeInfo* info) {
  QORRti::DtIntHashKey const key(static_cast<unsigned int>(info->federateHandle()));
  // A handle has one item in the list: adding a second record for handle 3 first takes out the
  // item of the old one. The old record is not deleted, so whoever owns it must still do so.
  if (auto* old = static_cast<DtTimeInfoItem*>(myIndex.lookup(key))) DtSortedList::remove(old);
  myIndex.add(key, DtSortedList::add(info));
}

DtTimeInfoItem* DtTimeInfoList::lookupItem(unsigned long handle) const {
  return static_cast<DtTimeInfoItem*>(myIndex.lookup(QORRti::DtIntHashKey(static_cast<unsigned int>(handle))));
}

DtTimeInfo* DtTimeInfoList::lookupByHandle(unsigned long handle) const {
  DtTimeInfoItem* item = lookupItem(handle);
  return item ? item->timeInfo() : nullptr;
}

DtTimeInfo* DtTimeInfoList::removeByHandle(unsigned long handle) {
  DtTimeInfoItem* item = lookupItem(handle);
  // Goes through the item, so that the index entry and the list item go together. Null when the
  // handle is not listed; otherwise the caller gets the record.
  return item ? static_cast<DtTimeInfo*>(remove(item)) : nullptr;
}

// Deletes the record itself, so no other list may still be using it. An unknown handle gives
// delete a null pointer, which does nothing.
void DtTimeInfoList::deleteByHandle(unsigned long handle) { delete removeByHandle(handle); }

void DtTimeInfoList::adjustTime(unsigned long handle, rti1516e::LogicalTime const& time) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setTime(time);
  // The time feeds both the time key and the LBTS key; under the other sorts the order cannot
  // change, so the move is spared.
  if (mySort == DtSortByTime || mySort == DtSortByLbts) reposition(item);
}

void DtTimeInfoList::adjustLookahead(unsigned long handle, rti1516e::LogicalTimeInterval const& lookahead) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setLookahead(lookahead);
  // The lookahead is a key itself and also part of the LBTS, hence these two sorts.
  if (mySort == DtSortByLookahead || mySort == DtSortByLbts) reposition(item);
}

void DtTimeInfoList::adjust(unsigned long handle, rti1516e::LogicalTime const& time,
                            rti1516e::LogicalTimeInterval const& lookahead) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setTime(time);
  item->timeInfo()->setLookahead(lookahead);
  // Moved once, after both values are in place. From time 10 and lookahead 2 to 20 and 5, the LBTS
  // passes through 22 before it settles at 25, and the list never sorts on the 22.
  reposition(item);
}

// For a record the caller has already changed, flags included: nothing is written here, only the
// place in the list is renewed. The item is found by the handle, so null or an unlisted handle
// does nothing.
void DtTimeInfoList::adjust(DtTimeInfo const* info) {
  DtTimeInfoItem* item = info ? lookupItem(info->federateHandle()) : nullptr;
  if (item) reposition(item);
}

void DtTimeInfoList::adjustNerTime(unsigned long handle, rti1516e::LogicalTime const& time) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setNerTime(time);
  // NER values are a key in this one sort only, through the NER LBTS.
  if (mySort == DtSortByNerLbts) reposition(item);
}

void DtTimeInfoList::adjustNerLookahead(unsigned long handle, rti1516e::LogicalTimeInterval const& lookahead) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setNerLookahead(lookahead);
  if (mySort == DtSortByNerLbts) reposition(item);
}

void DtTimeInfoList::adjustNer(unsigned long handle, rti1516e::LogicalTime const& time,
                               rti1516e::LogicalTimeInterval const& lookahead) {
  DtTimeInfoItem* item = lookupItem(handle);
  if (!item) return;
  item->timeInfo()->setNerTime(time);
  item->timeInfo()->setNerLookahead(lookahead);
  // As in adjust(), the move waits until both values are set, so the item is placed by the final
  // NER LBTS.
  reposition(item);
}

DtTimeInfoItem* DtTimeInfoList::secondTimeItem() const {
  DtSortedListItem* head = first();
  return head ? static_cast<DtTimeInfoItem*>(head->next()) : nullptr;
}

// The first record in list order that belongs to another federate. With handles 3, 5, 8 in order,
// asking for 3 gives 5 and asking for 8 gives 3. Looking one step further is enough because a
// handle is listed once; null when no other federate is listed.
DtTimeInfo* DtTimeInfoList::minInfo(unsigned long handle) const {
  DtSortedListItem* item = first();
  if (!item) return nullptr;
  if (static_cast<DtTimeInfo*>(item->data())->federateHandle() != handle) return static_cast<DtTimeInfo*>(item->data());
  return item->next() ? static_cast<DtTimeInfo*>(item->next()->data()) : nullptr;
}

// The same from the tail: with handles 3, 5, 8 in order, asking for 8 gives 5 and asking for 3
// gives 8.
DtTimeInfo* DtTimeInfoList::maxInfo(unsigned long handle) const {
  DtSortedListItem* item = last();
  if (!item) return nullptr;
  if (static_cast<DtTimeInfo*>(item->data())->federateHandle() != handle) return static_cast<DtTimeInfo*>(item->data());
  return item->prev() ? static_cast<DtTimeInfo*>(item->prev()->data()) : nullptr;
}

// Null when the list has fewer than two items.
DtTimeInfo* DtTimeInfoList::secondInfo() const {
  DtTimeInfoItem* item = secondTimeItem();
  return item ? item->timeInfo() : nullptr;
}

void DtTimeInfoList::printData(char const* title, bool full, bool lbtsOnly) {
  if (title)
    QORRti::DtInfo("========== %s ====================\n", title);
  else
    QORRti::DtInfo << "==============================\n";
  for (DtSortedListItem* item = first(); item; item = item->next()) {
    if (full) QORRti::DtInfo << "------------------------------\n";
    static_cast<DtTimeInfoItem*>(item)->printData(full, lbtsOnly);
  }
  // Ends the line that the short entries share.
  QORRti::DtInfo << "\n";
}
