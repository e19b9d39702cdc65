#include "rtiMsgQueue.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "fedTimeFactory.h"
#include "interactionMgr.h"
#include "rtiMsg.h"
#include "timeOrderedObjects.h"

namespace {

// The message's time stamp, or null when it has none that can be ordered: missing, undecodable, or not a
// number (which compares false with every bound and would corrupt the order).
QORApi::LogicalTime const* orderableTime(DtRtiMsg const& message, DtLogicalTimeFactory* factory) {
  QORApi::LogicalTime const* time = nullptr;
  try {
    time = message.time(factory);
  } catch (QORApi::Exception const&) {
    return nullptr;
  }
  if (!time || !(*time == *time)) return nullptr;
  return time;
}

}  // namespace

// ---- DtMessageItem ------------------------------------------------------------------------------------------

DtMessageItem::DtMessageItem(DtRtiMsg* message, DtLogicalTimeFactory* factory)
    : DtSortedListItem(message), myMessage(message), myFactory(factory) {}

DtMessageItem::~DtMessageItem() = default;

QORApi::LogicalTime const* DtMessageItem::time() const {
  return myMessage ? orderableTime(*myMessage, myFactory) : nullptr;
}

#define DT_MESSAGE_ITEM_COMPARISON(op)                                   \
  bool DtMessageItem::operator op(DtSortedListItem const& other) const { \
    auto const* item = dynamic_cast<DtMessageItem const*>(&other);       \
    QORApi::LogicalTime const* mine = time();                            \
    QORApi::LogicalTime const* theirs = item ? item->time() : nullptr;   \
    return mine && theirs && *mine op * theirs;                          \
  }
DT_MESSAGE_ITEM_COMPARISON(<=)
DT_MESSAGE_ITEM_COMPARISON(<)
DT_MESSAGE_ITEM_COMPARISON(>=)
DT_MESSAGE_ITEM_COMPARISON(>)
DT_MESSAGE_ITEM_COMPARISON(==)
#undef DT_MESSAGE_ITEM_COMPARISON

void DtMessageItem::printData(DtLogicalTimeFactory* factory) {
  if (myMessage) myMessage->print(factory);
}

// ---- DtRtiMsgQueue ------------------------------------------------------------------------------------------

DtRtiMsgQueue::DtRtiMsgQueue(DtLogicalTimeFactory* factory, DtTimeOrderedObjects* objectMgr,
                             DtInteractionMgr* interactionMgr)
    : DtSortedList(DtAscending),
      myFactory(factory),
      myObjectMgr(objectMgr),
      myInteractionMgr(interactionMgr),
      myTimestamp(factory->makeInitial()),
      myLookahead(factory->makeZero()),
      myGalt(factory->makeInitial()) {}

DtRtiMsgQueue::~DtRtiMsgQueue() { deleteAll(); }

DtSortedListItem* DtRtiMsgQueue::newItem(void* data) {
  return new DtMessageItem(static_cast<DtRtiMsg*>(data), myFactory);
}

// Behind every queued message whose time is less than or equal to the new one's: equal times keep their order
// of arrival. The place is found from the back, behind the last item that is less than or equal to the new one,
// which is where the walk from the front puts it too. Kept from the walk from the front: messages mostly arrive in
// time order, so that walk passes the whole queue for each one, and a flood of time-stamped updates queued before
// a grant took the receiver minutes (the federate looked hung).
DtSortedListItem* DtRtiMsgQueue::add(void* data) {
  DtSortedListItem* item = newItem(data);
  DtSortedListItem* before = last();
  while (before && !(*before <= *item)) before = before->prev();
  if (before) {
    insertAfter(item, before);
  } else {
    insertBefore(item, nullptr);
  }
  return item;
}

int DtRtiMsgQueue::evaluateSubscription(DtRtiMsg const& message) {
  int result = 1;
  // -1 not of the manager's kind, 0 nobody here wants it, 1 wanted; without managers every message is wanted.
  if (myInteractionMgr) result = myInteractionMgr->evaluateSubscription(message);
  if (myObjectMgr && result < 0) result = myObjectMgr->evaluateSubscription(message);
  return result;
}

bool DtRtiMsgQueue::queueMsg(DtRtiMsg const& message) {
  if (!message.isConstrained() || !myTimeConstrained) return false;
  int const wanted = evaluateSubscription(message);
  if (wanted == 0) return true;
  if (wanted < 0) return false;
  if (message.orderType() != 1) {
    // A receive-ordered message never overtakes one already held.
    if (!myReceiveOrder.empty() || (!myAsynchronous && !myTimeAdvancing)) {
      myReceiveOrder.emplace_back(message.cloneWithTransport(true));
      return true;
    }
    return false;
  }
  QORApi::LogicalTime const* time = orderableTime(message, myFactory);
  if (time && (*myTimestamp < *time || (myTimeAvailable && *time == *myTimestamp))) {
    // Not while a next-event request has yet to choose its event: handed over here, the message would not
    // stop the request, which would go on to the next time stamp (issue 97).
    if (myTimeAdvancing && myDeliverOnArrival && *time <= *myGalt) return false;
    add(message.cloneWithTransport(true));
    myDirty = true;
    return true;
  }
  // Delivering it would hand the federate a message from before its own time, so it is dropped; the warning
  // keeps the drop from being a silent loss while the verbose stream is off (the time tests count drops by it).
  reportPast(message);
  return true;
}

void DtRtiMsgQueue::reportPast(DtRtiMsg const& message) {
  QORRti::DtString now;
  setPrintableString(*myTimestamp, now);
  QORRti::DtWarn(
      "Time-stamp-ordered %s message of federate %lu serial %lu dropped: it has no usable time stamp or "
      "one before this federate's logical time %s\n",
      message.kindString(), message.federateHandle(), message.serialNumber(), now.c_str());
  if (!QORRti::DtVerbose.okToPrint()) return;
  QORRti::DtVerbose << "{.................................................\n";
  QORRti::DtVerbose("Message received in the past of current logical time %s(%c)\n", now.c_str(),
                    myTimeAvailable ? 'T' : 'F');
  message.print(myFactory);
  QORRti::DtVerbose << ".................................................}\n";
}

void DtRtiMsgQueue::restoreMsg(DtRtiMsg const& message) {
  if (message.orderType() == 1) {
    add(message.cloneWithTransport(true));
  } else {
    myReceiveOrder.emplace_back(message.cloneWithTransport(true));
  }
}

DtRtiMsg* DtRtiMsgQueue::removeMsg(DtMessageRetractionHandle_s const& handle) {
  for (DtSortedListItem* item = first(); item; item = item->next()) {
    auto* message = static_cast<DtRtiMsg*>(item->data());
    if (message->federateHandle() == handle.federateHandle && message->serialNumber() == handle.serialNumber)
      return static_cast<DtRtiMsg*>(remove(item));
  }
  return nullptr;
}

bool DtRtiMsgQueue::deleteMsg(DtMessageRetractionHandle_s const& handle) {
  std::unique_ptr<DtRtiMsg> message(removeMsg(handle));
  return message != nullptr;
}

void DtRtiMsgQueue::deleteMsgs(unsigned long federate) {
  DtSortedListItem* item = first();
  while (item) {
    DtSortedListItem* next = item->next();
    auto* message = static_cast<DtRtiMsg*>(item->data());
    if (message->federateHandle() == federate) delete static_cast<DtRtiMsg*>(remove(item));
    item = next;
  }
}

void DtRtiMsgQueue::deleteAll() {
  while (first()) delete static_cast<DtRtiMsg*>(remove(first()));
  myReceiveOrder.clear();
}

DtRtiMsg* DtRtiMsgQueue::takeFirst() { return first() ? static_cast<DtRtiMsg*>(remove(first())) : nullptr; }

DtRtiMsg* DtRtiMsgQueue::nextReceiveOrderMsg() {
  if (myReceiveOrder.empty()) return nullptr;
  DtRtiMsg* message = myReceiveOrder.front().release();
  myReceiveOrder.pop_front();
  return message;
}

DtRtiMsg* DtRtiMsgQueue::nextMsg(QORApi::LogicalTime const& time) {
  if (DtRtiMsg* message = nextReceiveOrderMsg()) return message;
  return first() ? nextTsoMsg(time) : nullptr;
}

DtRtiMsg* DtRtiMsgQueue::nextTsoMsg(QORApi::LogicalTime const& time) {
  auto* item = static_cast<DtMessageItem*>(first());
  if (!item) return nullptr;
  if (!myTimeConstrained) return takeFirst();
  QORApi::LogicalTime const* stamp = item->time();
  return stamp && *stamp <= time ? takeFirst() : nullptr;
}

DtRtiMsg* DtRtiMsgQueue::removeNextTsoMsg() { return takeFirst(); }

DtRtiMsg* DtRtiMsgQueue::peekNextTsoMsg() const { return first() ? static_cast<DtRtiMsg*>(first()->data()) : nullptr; }
