/*
 * Keeps one time record per federate and lets several lists order the same records by different
 * keys. A list holds its records through items, each pairing a record pointer with the sort key
 * that its comparisons use, and a hash index leads from a federate handle to its item. A record
 * has no link back to the lists it is in, so changing a key through the record's own setters moves
 * nothing; for a listed record, go through the list's adjust methods, which take the handle.
 */
#pragma once

#include <QOR/qzutil/qzHashlist.h>
#include <QOR/rtisupport/sortedList.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <memory>

class DtLogicalTimeFactory;

// out := time + interval, or the final time when the sum lies beyond the largest time.
void DtSetSumOrFinal(rti1516e::LogicalTime& out, rti1516e::LogicalTime const& time,
                     rti1516e::LogicalTimeInterval const& interval);

// What the executive knows of one federate's time state. LBTS is always time + lookahead and NER LBTS
// NER time + NER lookahead; neither has a setter.
class DtTimeInfo {
 public:
  DtTimeInfo(unsigned long handle, rti1516e::LogicalTime const& time, rti1516e::LogicalTimeInterval const& lookahead,
             DtLogicalTimeFactory& factory);
  // The unique_ptr members rule out compiler-made copies, so copying is written by hand; a field
  // added to the class has to be considered there as well.
  DtTimeInfo(DtTimeInfo const& other);
  DtTimeInfo& operator=(DtTimeInfo const& other);
  virtual ~DtTimeInfo();

  // Lists index records by handle and learn nothing of a change made here, so set the handle
  // before the record is added to one.
  virtual void setFederateHandle(unsigned long handle) { myHandle = handle; }
  virtual unsigned long federateHandle() const { return myHandle; }
  virtual void setTime(rti1516e::LogicalTime const& time);
  // Refers to the record's own object, without a null check: myTime must be set, and the reference
  // must not outlive the record.
  virtual rti1516e::LogicalTime const& time() const { return *myTime; }
  virtual void setLookahead(rti1516e::LogicalTimeInterval const& lookahead);
  virtual rti1516e::LogicalTimeInterval const& lookahead() const { return *myLookahead; }
  virtual rti1516e::LogicalTime const& lbts() const { return *myLbts; }
  virtual void setIsConstrained(bool on) { myConstrained = on; }
  virtual bool isConstrained() const { return myConstrained; }
  virtual void setIsRegulating(bool on) { myRegulating = on; }
  virtual bool isRegulating() const { return myRegulating; }
  virtual void setIsTimeAvailable(bool on) { myTimeAvailable = on; }
  virtual bool isTimeAvailable() const { return myTimeAvailable; }
  virtual void setIsNerPending(bool on) { myNerPending = on; }
  virtual bool isNerPending() const { return myNerPending; }
  virtual void setNerTime(rti1516e::LogicalTime const& time);
  virtual rti1516e::LogicalTime const& nerTime() const { return *myNerTime; }
  virtual void setNerLookahead(rti1516e::LogicalTimeInterval const& lookahead);
  virtual rti1516e::LogicalTimeInterval const& nerLookahead() const { return *myNerLookahead; }
  virtual rti1516e::LogicalTime const& nerLbts() const { return *myNerLbts; }
  virtual void printData(bool full, bool lbtsOnly) const;

 private:
  void makeValues();
  void copyValues(DtTimeInfo const& other);

  DtLogicalTimeFactory* myFactory;
  unsigned long myHandle;
  bool myConstrained = false;
  bool myRegulating = false;
  std::unique_ptr<rti1516e::LogicalTime> myTime;
  std::unique_ptr<rti1516e::LogicalTimeInterval> myLookahead;
  std::unique_ptr<rti1516e::LogicalTime> myLbts;
  bool myTimeAvailable = true;
  bool myNerPending = false;
  std::unique_ptr<rti1516e::LogicalTime> myNerTime;
  std::unique_ptr<rti1516e::LogicalTimeInterval> myNerLookahead;
  std::unique_ptr<rti1516e::LogicalTime> myNerLbts;
};

// The key decides who comes first: time 10 with lookahead 2 has LBTS 12, time 11 with lookahead
// 0.5 has LBTS 11.5, so the first record leads by time and the second by LBTS.
enum DtTimeInfoSort { DtSortByTime = 0, DtSortByLookahead = 1, DtSortByLbts = 2, DtSortByNerLbts = 3 };

class DtTimeInfoItem : public DtSortedListItem {
 public:
  DtTimeInfoItem(DtTimeInfo* info, DtTimeInfoSort sort) : DtSortedListItem(info), mySort(sort) {}
  bool operator<=(DtSortedListItem const& other) const override;
  bool operator<(DtSortedListItem const& other) const override;
  bool operator>=(DtSortedListItem const& other) const override;
  bool operator>(DtSortedListItem const& other) const override;
  bool operator==(DtSortedListItem const& other) const override;
  void printData() override {}
  // The cast is unchecked, so the stored pointer must have been a DtTimeInfo pointer when it
  // became untyped.
  virtual DtTimeInfo* timeInfo() const { return static_cast<DtTimeInfo*>(data()); }
  virtual void printData(bool full, bool lbtsOnly) { timeInfo()->printData(full, lbtsOnly); }

 private:
  DtTimeInfo const& of(DtSortedListItem const& other) const { return *static_cast<DtTimeInfo const*>(other.data()); }
  DtTimeInfoSort mySort;
};

// Time records in ascending order of one key, indexed by federate handle. Never owns its records, except
// that deleteByHandle deletes the one it takes out.
class DtTimeInfoList : public DtSortedList {
 public:
  explicit DtTimeInfoList(DtTimeInfoSort sort) : DtSortedList(DtAscending), mySort(sort) {}
  // Must happen here: when the base destructor runs, myIndex is already gone and a virtual call no
  // longer reaches this class's removeAll.
  ~DtTimeInfoList() override { removeAll(); }
  DtTimeInfoList(DtTimeInfoList const&) = delete;
  DtTimeInfoList& operator=(DtTimeInfoList const&) = delete;

  // Only an untyped pointer lands here; a DtTimeInfo pointer picks the overload below. This body
  // does not touch myIndex.
  DtSortedListItem* add(void* data) override { return DtSortedList::add(data); }
  void* remove(DtSortedListItem* item) override;
  void removeAll() override;
  // Passes on the list's key, so that items made here all compare by the same value.
  DtSortedListItem* newItem(void* data) override { return new DtTimeInfoItem(static_cast<DtTimeInfo*>(data), mySort); }

  virtual void add(DtTimeInfo* info);
  virtual DtTimeInfo* removeByHandle(unsigned long handle);
  // Take the record out of every other list first, or those lists keep a dangling pointer.
  virtual void deleteByHandle(unsigned long handle);
  virtual DtTimeInfo* lookupByHandle(unsigned long handle) const;
  // In a list sorted by time, raising a 5 to 9 must place that record behind an 8.
  virtual void adjustTime(unsigned long handle, rti1516e::LogicalTime const& time);
  virtual void adjustLookahead(unsigned long handle, rti1516e::LogicalTimeInterval const& lookahead);
  virtual void adjust(unsigned long handle, rti1516e::LogicalTime const& time,
                      rti1516e::LogicalTimeInterval const& lookahead);
  virtual void adjust(DtTimeInfo const* info);
  virtual void adjustNerTime(unsigned long handle, rti1516e::LogicalTime const& time);
  virtual void adjustNerLookahead(unsigned long handle, rti1516e::LogicalTimeInterval const& lookahead);
  virtual void adjustNer(unsigned long handle, rti1516e::LogicalTime const& time,
                         rti1516e::LogicalTimeInterval const& lookahead);
  virtual DtTimeInfoItem* firstTimeItem() const { return static_cast<DtTimeInfoItem*>(first()); }
  virtual DtTimeInfoItem* secondTimeItem() const;
  virtual DtTimeInfoItem* lastTimeItem() const { return static_cast<DtTimeInfoItem*>(last()); }
  virtual DtTimeInfo* minInfo(unsigned long handle) const;
  virtual DtTimeInfo* maxInfo(unsigned long handle) const;
  virtual DtTimeInfo* secondInfo() const;
  virtual void printData(char const* title, bool full, bool lbtsOnly);
  virtual DtTimeInfoItem* lookupItem(unsigned long handle) const;

 private:
  DtTimeInfoSort mySort;
  // Federate handle (as DtIntHashKey) -> its DtTimeInfoItem.
  QORRti::DtHashlist myIndex;
};
