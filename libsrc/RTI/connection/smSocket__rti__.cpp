/*
 * Passes messages between processes on one host through a shared-memory queue, behind the
 * interface of a UDP message socket. Construction only keeps the name; initializeSmQueue()
 * attaches and subscribes, and until then the other operations answer without a queue. recv()
 * copies one message per call into the socket's own buffer, while sendMessage() writes straight to
 * the queue.
 */
#include "smSocket__rti__.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

namespace QORRti {

DtSmSocket__rti__::DtSmSocket__rti__(DtString const& name, DtMsgHeaderReaderPtr const& reader)
    : DtUdpMsgSocket(reader, theRecvBufferSize), myName(name) {
  if (myRecvBuffer.size() < theRecvBufferSize) myRecvBuffer.resize(theRecvBufferSize);
}

DtSmSocket__rti__::~DtSmSocket__rti__() {
  flush();
  myQueue.reset();
}

bool DtSmSocket__rti__::isOpen() const {
  if (!myQueue) return false;
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  int const id = myQueue->subscriberId();
  return id >= 0 && myQueue->isSubscribed(static_cast<unsigned int>(id)) &&
         myQueue->queueState() != DtSmSubscribableMessageQueue__rti__::theShutDownState;
}

bool DtSmSocket__rti__::initializeSmQueue(unsigned int id, bool ignoreFailure) {
  try {
    myQueue = std::make_unique<DtSmSubscribableMessageQueue__rti__>(myName);
  } catch (DtException const& e) {
    DtVerbose << "DtSmSocket: caught exception connecting to shared message queue: " << e << "\n";
    return false;
  }
  // With ignoreFailure a refused subscription still returns true and the queue stays attached;
  // otherwise it is released, so later calls find none.
  if (!myQueue->subscribe(id) && !ignoreFailure) {
    DtWarn << "DtSmSocket() could not subscribe using ID " << id << " to " << myName << "\n";
    myQueue.reset();
    return false;
  }
  return true;
}

bool DtSmSocket__rti__::initializeSmQueue(unsigned int count, unsigned int payloadSize, unsigned int id,
                                          bool ignoreFailure) {
  // This class's own subscription: the queue below is this class's, whatever a derived socket reads through.
  if (!DtSmSocket__rti__::initializeSmQueue(id, ignoreFailure)) return false;
  myQueue->resetQueue(count, payloadSize);
  myQueue->initSyncVars();
  return true;
}

// Returns -1 without a queue and 0 when no message is handed over, with *msg left null; source is
// not filled in.
int DtSmSocket__rti__::recv(char** msg, DtInetEndpoint*) {
  *msg = nullptr;
  if (!myQueue) return -1;
  int pending = 0;
  if (myQueue->isEmpty(&pending, 0)) return 0;
  unsigned int length = 0;
  // The limit is strict: with a 15000-byte buffer, 14999 bytes are copied and 15000 are dropped.
  if (pending > 0 && static_cast<unsigned long>(pending) < myRecvBuffer.size()) {
    // The message read last is still being handled: this one goes to other storage.
    leaveHeldStorage(myRecvBuffer, myRecvBuffer.size(), 0, 0);
    if (!myQueue->messageInto(myRecvBuffer.data(), static_cast<unsigned int>(myRecvBuffer.size()), &length))
      return 0;
    *msg = myRecvBuffer.data();
    return static_cast<int>(length);
  }
  DtWarn << "DtSmSocket: Read error. Message too big for receive buffer. Dropping msg.\n";
  myQueue->message(nullptr, &length);
  return 0;
}

int DtSmSocket__rti__::sendMessage(char* msg, unsigned long length, bool adopt, DtInetAddr const&, int) {
  // An adopted msg must come from new char[]: it is freed on every return, the failing ones
  // included.
  std::unique_ptr<char[]> owned(adopt ? msg : nullptr);
  if (!myQueue || length > 0xFFFFFFFFul) return -1;
  return myQueue->sendMessage(msg, static_cast<unsigned int>(length)) ? static_cast<int>(length) : 0;
}

bool DtSmSocket__rti__::subscribe(unsigned int id) { return myQueue && myQueue->subscribe(id); }

void DtSmSocket__rti__::unsubscribe(unsigned int id) {
  if (myQueue) myQueue->unsubscribe(id);
}

// No queue counts as already shut down, hence true, where subscribe() gives false.
bool DtSmSocket__rti__::shutdownQueue(bool force) { return !myQueue || myQueue->sm_shutdown(force); }

unsigned int DtSmSocket__rti__::subscriberCount() { return myQueue ? myQueue->subscriberCount() : 0; }

}  // namespace QORRti
