#pragma once

#include <QOR/rtisupport/sortedList.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <deque>
#include <memory>

#include "MessageRetractionHandleImplementation.h"
#include "connectionClients.h"
#include "lrcGeneration.h"

class DtRtiMsg;
class DtLogicalTimeFactory;
class DtTimeOrderedObjects;
class DtInteractionMgr;

// One queued time-stamp-ordered message; compares by the message's time stamp (decoded once and kept by the
// message). A message without a time stamp compares false with everything.
class DtMessageItem : public DtSortedListItem {
 public:
  DtMessageItem(DtRtiMsg* message, DtLogicalTimeFactory* factory);
  ~DtMessageItem() override;

  bool operator<=(DtSortedListItem const& other) const override;
  bool operator<(DtSortedListItem const& other) const override;
  bool operator>=(DtSortedListItem const& other) const override;
  bool operator>(DtSortedListItem const& other) const override;
  bool operator==(DtSortedListItem const& other) const override;
  using DtSortedListItem::printData;
  virtual void printData(DtLogicalTimeFactory* factory);
  virtual DtRtiMsg* msg() const { return myMessage; }

  QORApi::LogicalTime const* time() const;

 private:
  DtRtiMsg* myMessage;
  DtLogicalTimeFactory* myFactory;
};

// The received constrained messages that a time-constrained federate may not have yet: time-stamp-ordered
// ones sorted by time stamp (equal stamps in arrival order) and receive-ordered ones first in, first out.
// The connection manager offers every constrained message of another federate (queueMsg) and processes it at
// once when the queue refuses it; the time manager owns the queue, keeps its copy of the time state current
// and takes messages out when they may be delivered. The queue owns the copies it holds; a message taken out
// belongs to the caller.
class DtRtiMsgQueue : public DtSortedList, public DtConstrainedMsgQueue {
 public:
  // Either manager may be null; those given judge each offered message (evaluateSubscription).
  DtRtiMsgQueue(DtLogicalTimeFactory* factory, DtTimeOrderedObjects* objectMgr, DtInteractionMgr* interactionMgr);
  DtRtiMsgQueue(DtRtiMsgQueue const&) = delete;
  DtRtiMsgQueue& operator=(DtRtiMsgQueue const&) = delete;
  ~DtRtiMsgQueue() override;

  DtSortedListItem* newItem(void* data) override;
  // Inserts behind every queued message whose time is less than or equal to the new one's.
  DtSortedListItem* add(void* data) override;

  virtual bool timeRegulating() const { return myTimeRegulating; }
  virtual void setTimeRegulating(bool on) { myTimeRegulating = on; }
  virtual bool timeConstrained() const { return myTimeConstrained; }
  virtual void setTimeConstrained(bool on) { myTimeConstrained = on; }
  bool asynchronous() const override { return myAsynchronous; }
  virtual void setAsynchronous(bool on) { myAsynchronous = on; }
  virtual bool timeAvailable() const { return myTimeAvailable; }
  virtual void setTimeAvailable(bool on) { myTimeAvailable = on; }
  virtual bool timeAdvancing() const { return myTimeAdvancing; }
  virtual void setTimeAdvancing(bool on) { myTimeAdvancing = on; }
  virtual QORApi::LogicalTime const& timestamp() const { return *myTimestamp; }
  virtual void setTimestamp(QORApi::LogicalTime const& time) { *myTimestamp = time; }
  virtual QORApi::LogicalTimeInterval const& lookahead() const { return *myLookahead; }
  virtual void setLookahead(QORApi::LogicalTimeInterval const& lookahead) { *myLookahead = lookahead; }
  virtual QORApi::LogicalTime const& galt() const { return *myGalt; }
  virtual void setGalt(QORApi::LogicalTime const& time) { *myGalt = time; }
  // While advancing, a time-stamp-ordered message not later than GALT is handed back for delivery on arrival,
  // unless that is switched off: then every such message waits in the queue for the time manager's check
  // (issue 97).
  virtual bool deliversOnArrival() const { return myDeliverOnArrival; }
  virtual void setDeliverOnArrival(bool on) { myDeliverOnArrival = on; }

  // True when the queue has taken charge of the message (a copy is held, or nobody here wants it and the
  // caller drops it); false when the caller must process it at once.
  bool queueMsg(DtRtiMsg const& message) override;
  // Puts a copy back as it was saved: time-stamp-ordered ones sorted, others at the end of the
  // receive-ordered list.
  virtual void restoreMsg(DtRtiMsg const& message);
  // The first time-stamp-ordered message with the handle's federate and serial number, taken out (the
  // caller owns it), or null. Receive-ordered messages cannot be retracted.
  virtual DtRtiMsg* removeMsg(DtMessageRetractionHandle_s const& handle);
  virtual bool deleteMsg(DtMessageRetractionHandle_s const& handle);
  // Deletes the time-stamp-ordered messages of one federate.
  virtual void deleteMsgs(unsigned long federate);
  virtual void deleteAll();
  // The next message that may be delivered with the time as limit: held receive-ordered ones first, then
  // time-stamp-ordered ones not later than the time (any, when not constrained). Null when none.
  virtual DtRtiMsg* nextMsg(QORApi::LogicalTime const& time);
  virtual DtRtiMsg* nextTsoMsg(QORApi::LogicalTime const& time);
  // The first held receive-ordered message, taken out, or null.
  virtual DtRtiMsg* nextReceiveOrderMsg();
  // The earliest time-stamp-ordered message whatever its time, taken out or left in place.
  virtual DtRtiMsg* removeNextTsoMsg();
  virtual DtRtiMsg* peekNextTsoMsg() const;
  virtual void clean() { myDirty = false; }
  // Time-stamp-ordered messages arrived since the last clean and some are still held.
  virtual bool isDirty() const { return myDirty && count() > 0; }
  virtual int evaluateSubscription(DtRtiMsg const& message);

  int roQueueLength() const final { return static_cast<int>(myReceiveOrder.size()); }
  // The held receive-ordered messages, oldest first (the save writes them).
  std::deque<std::unique_ptr<DtRtiMsg>> const& receiveOrderMsgs() const { return myReceiveOrder; }
  // Held time-stamp-ordered messages.
  unsigned long count() const final { return static_cast<unsigned long>(DtSortedList::count()); }

 private:
  DtRtiMsg* takeFirst();
  void reportPast(DtRtiMsg const& message);

  std::deque<std::unique_ptr<DtRtiMsg>> myReceiveOrder;
  bool myTimeConstrained = false;
  bool myTimeRegulating = false;
  bool myAsynchronous = false;
  bool myTimeAvailable = true;
  bool myTimeAdvancing = false;
  bool myDeliverOnArrival = true;
  bool myDirty = false;
  DtLogicalTimeFactory* myFactory;
  DtTimeOrderedObjects* myObjectMgr;
  DtInteractionMgr* myInteractionMgr;
  std::unique_ptr<QORApi::LogicalTime> myTimestamp;
  std::unique_ptr<QORApi::LogicalTimeInterval> myLookahead;
  std::unique_ptr<QORApi::LogicalTime> myGalt;
};
