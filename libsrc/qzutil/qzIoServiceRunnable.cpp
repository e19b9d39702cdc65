#include <QOR/qzutil/qzIoServiceRunnable.h>
#include <QOR/qzutil/qzUtil.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace QORRti {

DtIoServiceRunnable::DtIoServiceRunnable(void* ioService, DtInetSocket* socket)
    : myFinished(true), myIoService(ioService), mySocket(socket) {}

DtIoServiceRunnable::~DtIoServiceRunnable() {
  // The thread holds the runnable through a shared pointer, so this normally finds it finished; the bound
  // keeps a misuse from hanging the process. The stop request is not written here: it belongs to the thread
  // object, which is usually gone by now, so writing it would touch freed memory.
  for (int i = 0; i < 600 && !myFinished; ++i) DtSleep(0.1);
}

void DtIoServiceRunnable::run() {
  myFinished = false;
  boost::asio::io_context& io = *static_cast<boost::asio::io_context*>(myIoService);
  // The guard keeps run() waiting while nothing is queued instead of returning at once and spinning.
  auto guard = boost::asio::make_work_guard(io);
  // The stop request is set before the service is stopped, so checking it after each restart cannot miss it.
  while (!timeToStop()) {
    io.run();
    io.restart();
  }
  myFinished = true;
}

void DtIoServiceRunnable::stop() { static_cast<boost::asio::io_context*>(myIoService)->stop(); }

void DtIoServiceRunnable::stop(bool) { static_cast<boost::asio::io_context*>(myIoService)->stop(); }

}  // namespace QORRti
