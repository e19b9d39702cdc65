#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzThreadSafe.h>
#include <QOR/qzutil/qzThreadedObject.h>

#include <atomic>
#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/system/error_code.hpp>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "qzInetSockQueue.h"

namespace QORRti {

class DtInetUdpSocket;
class DtIoServiceRunnable;

// The I/O objects of one UDP socket, kept out of the public header.
struct DtInetUdpSocketIo {
  std::unique_ptr<boost::asio::io_service> myIoService;
  std::unique_ptr<boost::asio::ip::udp::socket> myUdpSocket;
  std::unique_ptr<boost::asio::ip::udp::socket> mySeparateSecondSocket;
  boost::asio::ip::udp::socket* mySecondUdpSocket = nullptr;
};

// Background sending and receiving of one UDP socket: datagrams are written one at a time in the order they
// were queued, and every received datagram is queued with its source and arrival time.
class DtInetUdpSockPimpl {
 public:
  using Queue = DtThreadSafe<std::deque<std::pair<void*, std::vector<char>*>>>;
  using Endpoint = boost::asio::ip::udp::endpoint;

  DtInetUdpSockPimpl(void* ioService, DtInetUdpSocket* owner);
  ~DtInetUdpSockPimpl();
  DtInetUdpSockPimpl(DtInetUdpSockPimpl const&) = delete;
  DtInetUdpSockPimpl& operator=(DtInetUdpSockPimpl const&) = delete;

  void start(unsigned int flags);
  // Writes out what is still queued (bounded in time) before the thread stops; what cannot be written or was
  // received and not collected is dropped.
  void stop();
  void updateSecondSocket();

  int asyncSendTo(std::vector<char>* bytes, Endpoint* to, boost::system::error_code& error);
  int asyncSendChainTo(std::vector<std::vector<char>*>& chain, Endpoint* to, boost::system::error_code& error);
  // Datagrams received before an error are still handed out; the error is reported once the queue is empty.
  int getFromReceiveQueue(char* buffer, unsigned long capacity, Endpoint& from, boost::system::error_code& error,
                          double& receiveTime);
  int getFromReceiveQueue(std::vector<std::vector<char>*>& chain, Endpoint& from, boost::system::error_code& error,
                          double& receiveTime);

  void addToSendQueue(std::vector<char>* bytes, Endpoint* to);
  void handleSendComplete(boost::system::error_code const& error);
  void handleReceiveFrom(boost::system::error_code const& error, std::size_t bytesTransferred);

  boost::system::error_code storedError() const;

 private:
  void setError(boost::system::error_code const& error);
  void post(std::vector<char>* bytes, Endpoint* to);
  void startSend(std::vector<char>* bytes, Endpoint* to);
  void startReceive();
  // Takes the oldest datagram with its time; false when there is none.
  bool takeFront(std::vector<char>*& bytes, Endpoint*& from, double& time);
  // Takes the oldest datagram and hands it to copy (which answers the byte count, or -4 when it does not fit);
  // from is set for a datagram handed out whole.
  template <typename Copy>
  int takeInto(Endpoint& from, boost::system::error_code& error, double& receiveTime, Copy copy);

  boost::asio::io_service* myIoService;
  std::unique_ptr<DtThreadedObject> myThread;
  DtIoServiceRunnable* myRunnable = nullptr;
  DtInetUdpSocket* myOwner;
  boost::asio::ip::udp::socket* mySendSocket;
  boost::asio::ip::udp::socket* myRecvSocket;
  std::vector<char> myRecvBuffer;
  Endpoint mySenderEndpoint;
  DtInetStoredError myError;
  bool myAsyncSend = false;
  Queue mySendQueue;
  Queue myRecvQueue;
  DtThreadSafe<std::deque<double>> myRecvTimes;
  DtClock myClock;
  std::atomic<int> myPendingPosts{0};
};

}  // namespace QORRti
