#include <QOR/assistant/assistantMsgQueue.h>

DtAssistantMsgQueue::DtAssistantMsgQueue() = default;

DtAssistantMsgQueue::~DtAssistantMsgQueue() {
  while (myEntries.first()) delete static_cast<Entry*>(myEntries.remove(myEntries.first()));
}

void DtAssistantMsgQueue::addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.addMsgCallback(kind, fn, data);
}

void DtAssistantMsgQueue::removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.removeMsgCallback(kind, fn, data);
}

void DtAssistantMsgQueue::addMsg(DtAssistantMsg const& msg, int compId) {
  myEntries.add(new Entry{std::unique_ptr<DtAssistantMsg>(msg.clone(true)), compId});
}

void DtAssistantMsgQueue::beginProcessMsg() {
  if (myCurrent || !myEntries.first()) return;
  myCurrent.reset(static_cast<Entry*>(myEntries.remove(myEntries.first())));
  // A handler may finish the message inside the dispatch. Deleted there, the message would be freed under the
  // dispatch, which still hands it to the functions registered after that handler; it is deleted when the
  // dispatch is over.
  myDispatching = true;
  try {
    myCallbacks.processMsg(*myCurrent->msg);
  } catch (...) {
    myDispatching = false;
    throw;
  }
  myDispatching = false;
  if (myFinishPending) {
    myFinishPending = false;
    myCurrent.reset();
  }
}

void DtAssistantMsgQueue::finishProcessMsg() {
  if (myDispatching) {
    myFinishPending = true;
    return;
  }
  myCurrent.reset();
}

DtAssistantMsg const* DtAssistantMsgQueue::currMsg() const { return myCurrent ? myCurrent->msg.get() : nullptr; }

int DtAssistantMsgQueue::currentCompId() const { return myCurrent ? myCurrent->compId : -1; }

