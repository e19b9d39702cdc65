#include "qzInetTcpSockPimpl.h"

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzIoServiceRunnable.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstring>
#include <thread>

namespace QORRti {

DtInetTcpSockPimpl::DtInetTcpSockPimpl(void* ioService, DtInetTcpSocket* socket)
    : myIoService(static_cast<boost::asio::io_service*>(ioService)),
      mySocket(socket),
      myTcpSocket(static_cast<boost::asio::ip::tcp::socket*>(socket ? socket->tcpSocket() : nullptr)) {}

DtInetTcpSockPimpl::~DtInetTcpSockPimpl() { stop(); }

void DtInetTcpSockPimpl::start(unsigned int flags) {
  if (myThread) return;
  myTcpSocket = static_cast<boost::asio::ip::tcp::socket*>(mySocket->tcpSocket());
  auto runnable = std::make_shared<DtIoServiceRunnable>(myIoService, mySocket);
  myRunnable = runnable.get();
  myThread = std::make_unique<DtThreadedObject>(runnable);
  if ((flags & DtInetSockAsyncReceive) != 0 && myTcpSocket != nullptr) {
    int size = DtInetUtils::getMaxPacketBufferSize();
    // A size of 0 or less would give an empty buffer, whose reads complete at once with nothing (a spin that never
    // reads the stream), or a wrapped, huge one: the default stands in.
    myReceiveBuffer.assign(static_cast<size_t>(size > 0 ? size : 65504), 0);
    startRead();
  }
  myThread->start();
}

void DtInetTcpSockPimpl::stop() {
  if (myThread && myThread->running()) {
    // Sends already reported as done go out before the service stops (bounded), rather than being dropped.
    inetSockQueue::waitForDrain(
        [this] { return (myPendingPosts <= 0 && mySendQueue->empty()) || static_cast<bool>(storedError()); });
    myRunnable->stop(true);
    myThread->stop(true);
  }
  myThread.reset();
  myRunnable = nullptr;
  clearQueue(mySendQueue);
  clearQueue(myReceiveQueue);
}

void DtInetTcpSockPimpl::clearQueue(Queue& queue) {
  auto locked = queue.operator->();
  for (auto& e : *locked.operator->()) delete e.second;
  locked->clear();
}

boost::system::error_code DtInetTcpSockPimpl::storedError() const { return myError.get(); }

void DtInetTcpSockPimpl::setError(boost::system::error_code const& error) { myError.set(error); }

int DtInetTcpSockPimpl::asyncSend(std::vector<char>* buffer, boost::system::error_code& error) {
  if (boost::system::error_code e = storedError()) {
    error = e;
    delete buffer;
    return -1;
  }
  int size = static_cast<int>(buffer->size());
  post(buffer);
  return size;
}

int DtInetTcpSockPimpl::asyncSendChain(std::vector<std::vector<char>*>& chain, boost::system::error_code& error) {
  if (boost::system::error_code e = storedError()) {
    error = e;
    return -1;
  }
  auto joined = std::make_unique<std::vector<char>>();
  for (auto* part : chain)
    if (part) joined->insert(joined->end(), part->begin(), part->end());
  int size = static_cast<int>(joined->size());
  post(joined.release());
  return size;
}

void DtInetTcpSockPimpl::post(std::vector<char>* buffer) {
  // The handler owns the buffer until it runs, so a service stopped first frees it.
  ++myPendingPosts;
  boost::asio::post(*myIoService, [this, owned = std::unique_ptr<std::vector<char>>(buffer)]() mutable {
    --myPendingPosts;
    addToSendQueue(owned.release());
  });
}

void DtInetTcpSockPimpl::addToSendQueue(std::vector<char>* buffer) {
  if (storedError()) {
    // A write already failed, perhaps after part of its buffer went out: a later buffer would reach the peer
    // behind a gap in the stream (corrupted data), so nothing more goes on the wire.
    delete buffer;
    return;
  }
  bool wasEmpty = mySendQueue->empty();
  mySendQueue->emplace_back(nullptr, buffer);
  if (wasEmpty) startWrite(buffer);
}

void DtInetTcpSockPimpl::startWrite(std::vector<char>* buffer) {
  // A composed write puts the whole buffer on the stream before the next one starts.
  boost::asio::async_write(*myTcpSocket, boost::asio::buffer(*buffer),
                           [this](boost::system::error_code const& ec, std::size_t) { handleSendComplete(ec); });
}

void DtInetTcpSockPimpl::handleSendComplete(boost::system::error_code const& error) {
  std::vector<char>* done = nullptr;
  std::vector<char>* next = nullptr;
  {
    auto locked = mySendQueue.operator->();
    if (!locked->empty()) {
      done = locked->front().second;
      locked->pop_front();
    }
    if (!error && !locked->empty()) next = locked->front().second;
  }
  delete done;
  if (error) {
    setError(error);
    return;
  }
  if (next) startWrite(next);
}

void DtInetTcpSockPimpl::startRead() {
  myTcpSocket->async_read_some(
      boost::asio::buffer(myReceiveBuffer),
      [this](boost::system::error_code const& ec, std::size_t n) { handleReceiveFrom(ec, n); });
}

void DtInetTcpSockPimpl::handleReceiveFrom(boost::system::error_code const& error, std::size_t bytes) {
  if (error) {
    if (inetSockQueue::readLoopGoesOn(error, myError)) startRead();
    return;
  }
  auto chunk =
      std::make_unique<std::vector<char>>(myReceiveBuffer.begin(), myReceiveBuffer.begin() + static_cast<long>(bytes));
  myReceiveQueue->emplace_back(nullptr, chunk.get());
  chunk.release();  // the queue owns it now
  startRead();
}

std::vector<char>* DtInetTcpSockPimpl::takeFront() {
  auto locked = myReceiveQueue.operator->();
  if (locked->empty()) return nullptr;
  std::vector<char>* chunk = locked->front().second;
  locked->pop_front();
  return chunk;
}

// Chunks read before the peer closed are handed out before its end of stream: reporting the end at once would lose
// the last messages the peer sent (lost data).
int DtInetTcpSockPimpl::getFromReceiveQueue(char* buffer, unsigned long length, boost::system::error_code& error) {
  std::unique_ptr<std::vector<char>> chunk(takeFront());
  if (!chunk) return myError.reportWhenEmpty(error);
  return inetSockQueue::copyToBuffer(*chunk, buffer, length);
}

int DtInetTcpSockPimpl::getFromReceiveQueue(std::vector<std::vector<char>*>& chain, boost::system::error_code& error) {
  std::unique_ptr<std::vector<char>> chunk(takeFront());
  if (!chunk) return myError.reportWhenEmpty(error);
  return inetSockQueue::copyToChain(*chunk, chain);
}

}  // namespace QORRti
