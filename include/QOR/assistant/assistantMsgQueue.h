#pragma once

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/qzutil/qzList.h>

#include <memory>

// Copies of received messages handled one at a time, oldest first, for handlers that finish a message (a dialog
// on screen) before they take the next: the message in progress holds the queue until its handler finishes it.
class DtAssistantMsgQueue {
 public:
  DtAssistantMsgQueue();
  DtAssistantMsgQueue(DtAssistantMsgQueue const&) = delete;
  DtAssistantMsgQueue& operator=(DtAssistantMsgQueue const&) = delete;
  virtual ~DtAssistantMsgQueue();

  virtual void addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  // Keeps a clone that owns its bytes, so the receive buffer may be reused at once.
  virtual void addMsg(DtAssistantMsg const& msg, int compId);
  virtual void beginProcessMsg();
  virtual void finishProcessMsg();
  virtual DtAssistantMsg const* currMsg() const;
  virtual int currentCompId() const;

  std::size_t numQueued() const { return static_cast<std::size_t>(myEntries.count()); }

 private:
  struct Entry {
    std::unique_ptr<DtAssistantMsg> msg;
    int compId;
  };
  // The queued entries, oldest first; the queue owns them and their messages.
  QORRti::DtList myEntries;
  std::unique_ptr<Entry> myCurrent;
  DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind> myCallbacks;
  bool myDispatching = false;
  bool myFinishPending = false;
};
