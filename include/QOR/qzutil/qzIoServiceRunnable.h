#pragma once

#include <QOR/qzutil/qzRunnable.h>

#include <atomic>

namespace QORRti {

class DtInetSocket;

// Runs a socket's I/O service (a boost::asio::io_context) on a background thread until told to stop.
class DtIoServiceRunnable : public DtRunnable {
 public:
  DtIoServiceRunnable(void* ioService, DtInetSocket* socket);
  ~DtIoServiceRunnable() override;

  void run() override;
  // Wakes the service when the thread is asked to stop.
  void stop() override;
  // Stops the I/O service so that its current run returns; the argument is ignored.
  virtual void stop(bool wait);

  bool finished() const { return myFinished; }

 private:
  std::atomic<bool> myFinished;
  void* myIoService;
  DtInetSocket* mySocket;
};

}  // namespace QORRti
