#include "qzInetUdpSockPimpl.h"

#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzIoServiceRunnable.h>
#include <QOR/qzutil/qzPrint.h>

#include <boost/asio/post.hpp>
#include <chrono>
#include <cstring>
#include <thread>

namespace QORRti {

DtInetUdpSockPimpl::DtInetUdpSockPimpl(void* ioService, DtInetUdpSocket* owner)
    : myIoService(static_cast<boost::asio::io_service*>(ioService)),
      myOwner(owner),
      mySendSocket(static_cast<boost::asio::ip::udp::socket*>(owner->udpSocket())),
      myRecvSocket(static_cast<boost::asio::ip::udp::socket*>(owner->secondUdpSocket())) {}

DtInetUdpSockPimpl::~DtInetUdpSockPimpl() { stop(); }

void DtInetUdpSockPimpl::updateSecondSocket() {
  myRecvSocket = static_cast<boost::asio::ip::udp::socket*>(myOwner->secondUdpSocket());
}

void DtInetUdpSockPimpl::start(unsigned int flags) {
  if (myThread) return;
  auto runnable = std::make_shared<DtIoServiceRunnable>(myIoService, myOwner);
  myRunnable = runnable.get();
  myThread = std::make_unique<DtThreadedObject>(runnable);
  if (flags & DtInetSockAsyncReceive) {
    int size = DtInetUtils::getMaxPacketBufferSize();
    // A size of 0 or less would cut every datagram or wrap to a huge buffer: the default stands in.
    // One byte more than the largest datagram handed out: a longer one would be cut to the buffer and handed out
    // as if whole (corrupted data); this way it is seen, dropped and reported.
    myRecvBuffer.assign(static_cast<size_t>(size > 0 ? size : 65504) + 1, 0);
    startReceive();
  }
  myAsyncSend = (flags & DtInetSockAsyncSend) != 0;
  myThread->start();
}

void DtInetUdpSockPimpl::stop() {
  if (myThread && myThread->running()) {
    // Sends already reported as done go out before the service stops, also without asynchronous receive, rather
    // than being dropped (lost data). The service thread drains the queue, bounded in time: after a send error
    // what is queued stays queued for good, and a drain that waited for the queue to empty would never end (a hang).
    if (myAsyncSend)
      inetSockQueue::waitForDrain(
          [this] { return (myPendingPosts <= 0 && mySendQueue->empty()) || static_cast<bool>(storedError()); });
    myRunnable->stop(true);
    myThread->stop(true);
  }
  myThread.reset();
  myRunnable = nullptr;
  for (auto* q : {&mySendQueue, &myRecvQueue}) {
    auto locked = q->operator->();
    for (auto& e : *locked.operator->()) {
      delete static_cast<Endpoint*>(e.first);
      delete e.second;
    }
    locked->clear();
  }
  myRecvTimes->clear();
}

boost::system::error_code DtInetUdpSockPimpl::storedError() const { return myError.get(); }

void DtInetUdpSockPimpl::setError(boost::system::error_code const& error) { myError.set(error); }

void DtInetUdpSockPimpl::post(std::vector<char>* bytes, Endpoint* to) {
  // The handler owns both halves until it runs, so a service stopped first frees them.
  ++myPendingPosts;
  boost::asio::post(*myIoService,
                    [this, b = std::unique_ptr<std::vector<char>>(bytes), e = std::unique_ptr<Endpoint>(to)]() mutable {
                      --myPendingPosts;
                      addToSendQueue(b.release(), e.release());
                    });
}

int DtInetUdpSockPimpl::asyncSendTo(std::vector<char>* bytes, Endpoint* to, boost::system::error_code& error) {
  if (boost::system::error_code e = storedError()) {
    error = e;
    delete bytes;
    delete to;
    return -1;
  }
  int size = static_cast<int>(bytes->size());
  post(bytes, to);
  return size;
}

int DtInetUdpSockPimpl::asyncSendChainTo(std::vector<std::vector<char>*>& chain, Endpoint* to,
                                         boost::system::error_code& error) {
  if (boost::system::error_code e = storedError()) {
    error = e;
    delete to;
    return -1;
  }
  auto joined = std::make_unique<std::vector<char>>();
  for (auto* part : chain)
    if (part) joined->insert(joined->end(), part->begin(), part->end());
  int size = static_cast<int>(joined->size());
  post(joined.release(), to);
  return size;
}

void DtInetUdpSockPimpl::addToSendQueue(std::vector<char>* bytes, Endpoint* to) {
  bool busy = !mySendQueue->empty();
  mySendQueue->emplace_back(to, bytes);
  if (!busy) startSend(bytes, to);
}

void DtInetUdpSockPimpl::startSend(std::vector<char>* bytes, Endpoint* to) {
  mySendSocket->async_send_to(boost::asio::buffer(*bytes), *to,
                              [this](boost::system::error_code const& ec, std::size_t) { handleSendComplete(ec); });
}

void DtInetUdpSockPimpl::handleSendComplete(boost::system::error_code const& error) {
  std::pair<void*, std::vector<char>*> done{nullptr, nullptr}, next{nullptr, nullptr};
  {
    auto locked = mySendQueue.operator->();
    if (!locked->empty()) {
      done = locked->front();
      locked->pop_front();
    }
    if (!error && !locked->empty()) next = locked->front();
  }
  delete static_cast<Endpoint*>(done.first);
  delete done.second;
  if (error) {
    setError(error);
    return;
  }
  if (next.second) startSend(next.second, static_cast<Endpoint*>(next.first));
}

void DtInetUdpSockPimpl::startReceive() {
  myRecvSocket->async_receive_from(
      boost::asio::buffer(myRecvBuffer), mySenderEndpoint,
      [this](boost::system::error_code const& ec, std::size_t n) { handleReceiveFrom(ec, n); });
}

void DtInetUdpSockPimpl::handleReceiveFrom(boost::system::error_code const& error, std::size_t bytesTransferred) {
  if (error) {
    // Like the TCP engine: a would-block completion restarts the receive instead of leaving the socket deaf.
    if (inetSockQueue::readLoopGoesOn(error, myError)) startReceive();
    return;
  }
  // No error yet no size: nothing to queue and no buffer to trust, so the loop ends without an error.
  if (bytesTransferred == static_cast<std::size_t>(-1)) return;
  if (myRecvBuffer.empty()) return;
  if (bytesTransferred >= myRecvBuffer.size()) {
    DtWarn << "DtInetUdpSocket: dropped a datagram longer than " << myRecvBuffer.size() - 1 << " bytes from "
           << mySenderEndpoint << std::endl;
  } else {
    auto bytes = std::make_unique<std::vector<char>>(myRecvBuffer.begin(),
                                                     myRecvBuffer.begin() + static_cast<long>(bytesTransferred));
    auto from = std::make_unique<Endpoint>(mySenderEndpoint);
    myRecvQueue->emplace_back(from.get(), bytes.get());
    from.release();  // the queue owns both now
    bytes.release();
    myRecvTimes->push_back(myClock.absRealTime());
  }
  startReceive();
}

bool DtInetUdpSockPimpl::takeFront(std::vector<char>*& bytes, Endpoint*& from, double& time) {
  auto queue = myRecvQueue.operator->();
  auto times = myRecvTimes.operator->();
  if (queue->empty() || times->empty()) return false;
  time = times->front();
  times->pop_front();
  from = static_cast<Endpoint*>(queue->front().first);
  bytes = queue->front().second;
  queue->pop_front();
  return true;
}

// Datagrams received before a receive error are handed out before it: reporting the error at once would drop
// datagrams that did arrive (lost data).
template <typename Copy>
int DtInetUdpSockPimpl::takeInto(Endpoint& from, boost::system::error_code& error, double& receiveTime, Copy copy) {
  std::vector<char>* bytes = nullptr;
  Endpoint* source = nullptr;
  double time = 0;
  if (!takeFront(bytes, source, time)) return myError.reportWhenEmpty(error);
  std::unique_ptr<std::vector<char>> ownedBytes(bytes);
  std::unique_ptr<Endpoint> ownedSource(source);
  receiveTime = time;
  int result = copy(*bytes);
  if (result != -4) from = *source;
  return result;
}

int DtInetUdpSockPimpl::getFromReceiveQueue(char* buffer, unsigned long capacity, Endpoint& from,
                                            boost::system::error_code& error, double& receiveTime) {
  return takeInto(from, error, receiveTime,
                  [&](std::vector<char> const& bytes) { return inetSockQueue::copyToBuffer(bytes, buffer, capacity); });
}

int DtInetUdpSockPimpl::getFromReceiveQueue(std::vector<std::vector<char>*>& chain, Endpoint& from,
                                            boost::system::error_code& error, double& receiveTime) {
  return takeInto(from, error, receiveTime,
                  [&](std::vector<char> const& bytes) { return inetSockQueue::copyToChain(bytes, chain); });
}

}  // namespace QORRti
