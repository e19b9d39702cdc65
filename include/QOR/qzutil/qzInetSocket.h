#pragma once

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <vector>

namespace QORRti {

class DtInetSocket;

// Option flag word of a socket.
enum : unsigned int {
  DtInetSockReceive = 0x1,
  DtInetSockSend = 0x2,
  DtInetSockNonBlocking = 0x40,
  DtInetSockNoDelay = 0x80,
  DtInetSockAsyncReceive = 0x100,
  DtInetSockAsyncSend = 0x200,
  DtInetSockReuseAddress = 0x400,
  DtInetSockDefaultFlags = 0xC83
};

// Per-call flags of the send and receive operations.
enum : unsigned int { DtInetSockSkipPreProcessing = 0x1000, DtInetSockSkipPostProcessing = 0x2000 };

// Socket states.
enum : int {
  DtInetSockError = -1,
  DtInetSockUninitialized = 0,
  DtInetSockInitialized = 1,
  DtInetSockOpen = 2,
  DtInetSockListening = 3,
  DtInetSockConnecting = 4,
  DtInetSockConnected = 6,
  DtInetSockTerminated = 8,
  DtInetSockClosed = 9
};

// Results of the data operations besides byte counts.
enum : int { DtInetSockBufferTooSmall = -4, DtInetSockDataSupplied = -5 };

enum DtInetSockProcessingType {
  DtInetSockPreReceive = 0,
  DtInetSockPostReceive = 1,
  DtInetSockPreSend = 2,
  DtInetSockPostSend = 3
};

using DtInetBufferChain = std::vector<std::vector<char>*>;
using DtInetSocketProcessingCb = int (*)(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);

struct DtInetSocketProcessingCbInfo {
  DtInetSocketProcessingCbInfo(DtInetSocketProcessingCb cb, void* data, int priority)
      : myCallback(cb), myUserData(data), myPriority(priority) {}
  DtInetSocketProcessingCb myCallback;
  void* myUserData;
  int myPriority;
};

// What every TCP and UDP socket has in common: endpoints, device, state, flags, errors, statistics and the
// processing callbacks that run around the chain operations.
class DtInetSocket {
 public:
  using CallbackList = std::multimap<int, DtInetSocketProcessingCbInfo*>;

  DtInetSocket();
  DtInetSocket(DtInetSocket const&) = delete;
  DtInetSocket& operator=(DtInetSocket const&) = delete;
  virtual ~DtInetSocket();

  virtual bool setDestination(DtInetEndpoint const& endpoint) = 0;
  virtual DtInetEndpoint const& destination() const;
  virtual DtInetEndpoint const& localEndpoint() const;
  virtual bool setLocalPort(unsigned short port);
  virtual unsigned short localPort() const;
  virtual bool bindToDevice(DtInetDevice const* device) = 0;
  virtual DtInetDevice* hostIf() const;
  virtual bool openSocket() = 0;
  virtual bool closeSocket() = 0;
  virtual bool connectToDestination() = 0;
  virtual int send(char* data, unsigned long length, unsigned int flags) = 0;
  virtual int sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int flags) = 0;
  virtual int sendChain(std::vector<std::vector<char>*>& chain, unsigned int flags) = 0;
  virtual int sendChainTo(std::vector<std::vector<char>*>& chain, DtInetEndpoint& to, unsigned int flags) = 0;
  virtual int recv(char* buffer, unsigned long length, unsigned int flags) = 0;
  virtual int recvToChain(std::vector<std::vector<char>*>& chain, unsigned int flags) = 0;
  virtual int recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int flags) = 0;
  virtual int recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from, unsigned int flags) = 0;
  virtual int state();
  virtual bool isOk();
  virtual DtInetProtocol protocol() const;
  virtual int family() const;
  virtual int descriptor() const = 0;
  virtual unsigned int flags();
  virtual bool setSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                         unsigned int flags) = 0;
  virtual bool setNonBlockingOption(bool on) = 0;
  virtual bool setReuseAddressOption(bool on) = 0;
  virtual bool setSendBufferSize(unsigned int bytes) = 0;
  virtual bool setReceiveBufferSize(unsigned int bytes) = 0;
  virtual bool setDoNotRouteOption(bool on) = 0;
  virtual bool setSendLowWatermark(unsigned int bytes) = 0;
  virtual bool setReceiveLowWatermark(unsigned int bytes) = 0;
  virtual bool isNonBlocking() const;
  virtual bool isNoDelay() const;
  virtual bool getReuseAddressOption() = 0;
  virtual bool getDoNotRouteOption() = 0;
  virtual int getSendBufferSize() = 0;
  virtual int getReceiveBufferSize() = 0;
  virtual int getBytesAvailable() = 0;
  virtual int getSendLowWatermark() = 0;
  virtual int getReceiveLowWatermark() = 0;
  virtual bool isIPv4() const;
  virtual bool isIPv6() const;
  virtual bool isTcp() const;
  virtual bool isUdp() const;
  virtual int getLastError();
  virtual DtString getLastErrorString();
  virtual bool isErrorWouldBlockOrTryAgain();
  virtual void clearError();
  virtual int getTerminationCode();
  virtual DtString getTerminationString();
  virtual uint64_t totalBytesSent() const;
  virtual uint64_t totalPacketsSent() const;
  virtual uint64_t totalBytesReceived() const;
  virtual uint64_t totalPacketsReceived() const;
  virtual void clearStats();
  virtual bool addProcessingCallback(DtInetSockProcessingType type, DtInetSocketProcessingCb cb, void* data,
                                     int priority);
  virtual bool removeProcessingCallback(DtInetSockProcessingType type, DtInetSocketProcessingCb cb);
  virtual double receiveTime();
  virtual bool findAndRemoveCallback(CallbackList& list, DtInetSocketProcessingCb cb);

 protected:
  // Sets the last error code and text and the error state.
  void setError(int code, DtString const& text);
  void deriveFlagBooleans();
  bool hasCallbacks(DtInetSockProcessingType type, unsigned int callFlags) const;
  // Keeps a copy of the device while the socket is not yet open; a null device changes nothing.
  bool keepHostIf(DtInetDevice const* device);
  void countReceived(int bytes);
  void countSent(int bytes);
  // Takes the endpoint as destination unless it names the other protocol (then wrongProtocolText is the error);
  // an endpoint without protocol gets this socket's own.
  bool takeDestination(DtInetEndpoint const& endpoint, DtInetProtocol own, char const* wrongProtocolText);
  // The pre-receive callbacks, each given the status word; answers the last one's result (0 when none ran).
  int runPreReceiveCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int& status, unsigned int callFlags);
  // The post-receive callbacks; a callback answering 0 makes the status word the result.
  int runPostReceiveCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int status, int result,
                              unsigned int callFlags);
  // The post-send callbacks add to the result; one that fails sets failText as the error and answers -1.
  int runPostSendCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int result, unsigned int callFlags,
                           char const* failText);

  DtInetEndpoint myLocalEndpoint;
  DtInetEndpoint myDestination;
  DtInetDevice* myHostIf = nullptr;
  int myState = DtInetSockUninitialized;
  unsigned int myFlags = DtInetSockDefaultFlags;
  bool myIsAsync = false;
  bool myIsNonBlocking = false;
  bool myIsNoDelay = false;
  bool myOpenOnCreate = false;
  int myLastError = 0;
  DtString myLastErrorString;
  int myTerminationCode = 0;
  DtString myTerminationString;
  CallbackList myProcessingCallbacks[4];
  uint64_t myTotalBytesSent = 0;
  uint64_t myTotalPacketsSent = 0;
  uint64_t myTotalBytesReceived = 0;
  uint64_t myTotalPacketsReceived = 0;
  double myReceiveTime = 0.0;
};

}  // namespace QORRti
