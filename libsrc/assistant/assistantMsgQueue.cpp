#include <QOR/assistant/assistantMsgQueue.h>

DtAssistantMsgQueue::DtAssistantMsgQueue() = default;

DtAssistantMsgQueue::~DtAssistantMsgQueue() = default;

void DtAssistantMsgQueue::addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.addMsgCallback(kind, fn, data);
}

void DtAssistantMsgQueue::removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data) {
  myCallbacks.removeMsgCallback(kind, fn, data);
}

void DtAssistantMsgQueue::addMsg(DtAssistantMsg const& msg, int compId) {
  myEntries.push_back(Entry{std::unique_ptr<DtAssistantMsg>(msg.clone(true)), compId});
}

void DtAssistantMsgQueue::beginProcessMsg() {
  if (myCurrent || myEntries.empty()) return;
  myCurrent.reset(new Entry(std::move(myEntries.front())));
  myEntries.pop_front();
  // A handler that finishes at once does so inside the dispatch; the message is deleted only after it.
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

