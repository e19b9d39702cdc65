#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <memory>

namespace QORRti {

// A message socket over a shared-memory queue, so that the connection layer treats the queue as any other
// socket: the network operations do nothing, the rest become queue operations. Nothing is ever buffered.
class DtSmSocket__rti__ : public DtUdpMsgSocket {
 public:
  static constexpr unsigned long theRecvBufferSize = 15000;

  DtSmSocket__rti__(DtString const& name, DtMsgHeaderReaderPtr const& reader);
  ~DtSmSocket__rti__() override;

  bool flush() override { return true; }
  void enableBundling(unsigned long) override {}
  void disableBundling() override {}
  void enableCompression(unsigned char) override {}
  void disableCompression() override {}
  bool openSocket(DtInetEndpoint const&, unsigned int, unsigned short, DtInetDevice*) override { return true; }
  bool joinMulticastGroup(DtInetAddr const&, DtInetDevice*) override { return true; }
  bool joinMulticastGroup(DtInetEndpoint const&, DtInetDevice*) override { return true; }
  bool dropMulticastGroup(DtInetAddr const&, DtInetDevice*) override { return true; }
  bool dropMulticastGroup(DtInetEndpoint const&, DtInetDevice*) override { return true; }
  bool setMcastTtlOption(unsigned int) override { return true; }
  void setRetryOnSend(unsigned int, double) override {}
  // The queue has this process subscribed and is not shut down.
  bool isOpen() const override;
  int recv(char** msg, DtInetEndpoint* source) override;
  int sendMessage(char* msg, unsigned long length, bool adopt, DtInetAddr const& address, int port) override;

  virtual bool initializeSmQueue(unsigned int id, bool ignoreFailure);
  // The queue's creation: the subscription of id (a still-marked subscription does not stop it when
  // ignoreFailure), then the ring laid out anew as count buckets of payloadSize bytes.
  virtual bool initializeSmQueue(unsigned int count, unsigned int payloadSize, unsigned int id, bool ignoreFailure);
  virtual DtSmSubscribableMessageQueue__rti__* msgQueue() { return myQueue.get(); }
  virtual bool subscribe(unsigned int id);
  virtual void unsubscribe(unsigned int id);
  virtual bool shutdownQueue(bool force);
  virtual unsigned int subscriberCount();

  DtString const& queueName() const { return myName; }

 protected:
  DtString myName;
  std::unique_ptr<DtSmSubscribableMessageQueue__rti__> myQueue;
};

}  // namespace QORRti
