#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzThreadSafe.h>
#include <QOR/qzutil/qzThreadedObject.h>

#include <atomic>
#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "qzInetSockQueue.h"

namespace QORRti {

class DtInetTcpSocket;
class DtIoServiceRunnable;

// The I/O objects of one TCP socket, kept out of the public header.
struct DtInetTcpSocketIo {
  std::unique_ptr<boost::asio::io_service> myIoService;
  std::unique_ptr<boost::asio::ip::tcp::socket> myTcpSocket;
  std::unique_ptr<boost::asio::ip::tcp::acceptor> myAcceptor;
};

// Background sending and receiving of one TCP socket: a send queue written one buffer at a time and a
// receive queue of the chunks each read delivered, both driven by the socket's I/O service on its own thread.
class DtInetTcpSockPimpl {
 public:
  using Queue = DtThreadSafe<std::deque<std::pair<void*, std::vector<char>*>>>;

  DtInetTcpSockPimpl(void* ioService, DtInetTcpSocket* socket);
  ~DtInetTcpSockPimpl();
  DtInetTcpSockPimpl(DtInetTcpSockPimpl const&) = delete;
  DtInetTcpSockPimpl& operator=(DtInetTcpSockPimpl const&) = delete;

  void start(unsigned int flags);
  // Writes out what is still queued (bounded in time), then stops the thread; chunks received and not taken
  // are dropped.
  void stop();
  bool running() const { return myThread != nullptr; }

  int asyncSend(std::vector<char>* buffer, boost::system::error_code& error);
  int asyncSendChain(std::vector<std::vector<char>*>& chain, boost::system::error_code& error);
  // Chunks received before an error are still handed out; the error is reported once the queue is empty.
  int getFromReceiveQueue(char* buffer, unsigned long length, boost::system::error_code& error);
  int getFromReceiveQueue(std::vector<std::vector<char>*>& chain, boost::system::error_code& error);

  void addToSendQueue(std::vector<char>* buffer);
  void handleSendComplete(boost::system::error_code const& error);
  void handleReceiveFrom(boost::system::error_code const& error, std::size_t bytes);

  boost::system::error_code storedError() const;

 private:
  void setError(boost::system::error_code const& error);
  void post(std::vector<char>* buffer);
  void startWrite(std::vector<char>* buffer);
  void startRead();
  static void clearQueue(Queue& queue);
  // The oldest received chunk, or null.
  std::vector<char>* takeFront();

  boost::asio::io_service* myIoService;
  std::unique_ptr<DtThreadedObject> myThread;
  DtIoServiceRunnable* myRunnable = nullptr;
  DtInetTcpSocket* mySocket;
  boost::asio::ip::tcp::socket* myTcpSocket = nullptr;
  std::vector<char> myReceiveBuffer;
  DtInetStoredError myError;
  Queue mySendQueue;
  Queue myReceiveQueue;
  std::atomic<int> myPendingPosts{0};
};

}  // namespace QORRti
