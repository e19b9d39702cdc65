#pragma once

#include "lrcGeneration.h"

#include <RTI/LogicalTime.h>

#include <memory>
#include <set>

#include "connectionClients.h"

class DtRtiMsg;
class DtLogicalTimeFactory;

// One time-stamp-ordered message this federate sent that may still be retracted: its serial number and
// time stamp. The record owns its time.
class DtRetractInfo {
 public:
  DtRetractInfo(unsigned long serial, std::unique_ptr<QORApi::LogicalTime> time);
  // A record without a time and a number is never wanted; the process ends.
  DtRetractInfo();
  DtRetractInfo(DtRetractInfo const&) = delete;
  DtRetractInfo& operator=(DtRetractInfo const&) = delete;
  virtual ~DtRetractInfo();

  // Assigns the value into the owned time.
  virtual void setTime(QORApi::LogicalTime const& time);
  virtual QORApi::LogicalTime const* time() const;
  unsigned long serialNumber() const { return mySerialNumber; }

 protected:
  // For search keys that borrow a time.
  explicit DtRetractInfo(unsigned long serial);

 private:
  std::unique_ptr<QORApi::LogicalTime> myTime;
  unsigned long mySerialNumber;
};

// A search key by time: borrows the time it compares with and owns nothing.
class DtRetractInfoTester : public DtRetractInfo {
 public:
  explicit DtRetractInfoTester(QORApi::LogicalTime const* time) : DtRetractInfo(0), myBorrowed(time) {}
  QORApi::LogicalTime const* time() const override { return myBorrowed; }

 private:
  QORApi::LogicalTime const* myBorrowed;
};

// Records by ascending time stamp.
struct DtRetractionInfoComparator {
  bool operator()(DtRetractInfo const* a, DtRetractInfo const* b) const { return *a->time() < *b->time(); }
};

struct DtSerialNumberFinder {
  explicit DtSerialNumberFinder(unsigned long serial) : mySerial(serial) {}
  bool operator()(DtRetractInfo const* record) const { return record->serialNumber() == mySerial; }
  unsigned long mySerial;
};

// The retractable messages of this federate, ordered by time stamp; records of equal times keep the order
// in which they were added. The list owns its records. The connection manager adds every time-stamp-ordered
// message it stamps; the time manager prunes the list as its event time passes the records and asks it for
// the earliest retractable time below the bound it sends.
class DtRetractInfoList : public std::multiset<DtRetractInfo*, DtRetractionInfoComparator>, public DtRetractRecorder {
 public:
  explicit DtRetractInfoList(DtLogicalTimeFactory* factory);
  // Copies would share the records; the process ends.
  DtRetractInfoList(DtRetractInfoList const& other);
  DtRetractInfoList& operator=(DtRetractInfoList const& other);
  virtual ~DtRetractInfoList();

  // Takes ownership; returns the record.
  virtual DtRetractInfo* add(DtRetractInfo* record);
  // A record of the message's serial number and time stamp (the initial time when it carries none).
  DtRetractInfo* add(DtRtiMsg const& message) override;
  // Destroys every record whose time is below the time; records at or after it stay.
  virtual void deleteAll(QORApi::LogicalTime const& time);
  // The first record in time order with the serial number, taken out of the list (the caller owns it),
  // or null.
  virtual DtRetractInfo* removeByNumber(unsigned long serial);
  virtual void deleteByNumber(unsigned long serial);
  // The first record with the serial number, left in the list, or null.
  virtual DtRetractInfo* lookupByNumber(unsigned long serial);
  virtual DtRetractInfo* firstRetractItem() const;
  virtual DtRetractInfo* lastRetractItem() const;
  // The earliest record whose time lies between the bounds (each bound included when its flag says so),
  // or null.
  virtual DtRetractInfo* minRetraction(QORApi::LogicalTime const& lower, QORApi::LogicalTime const& upper,
                                       bool includeLower, bool includeUpper) const;
  virtual DtRetractInfo* lookupItem(unsigned long serial);

 private:
  void destroyAll();

  DtLogicalTimeFactory* myFactory;
};
