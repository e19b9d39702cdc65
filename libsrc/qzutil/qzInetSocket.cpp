#include <QOR/qzutil/qzInetSocket.h>

#include <cerrno>

namespace QORRti {

DtInetSocket::DtInetSocket() = default;

DtInetSocket::~DtInetSocket() {
  delete myHostIf;
  myHostIf = nullptr;
  for (CallbackList& list : myProcessingCallbacks) {
    for (auto& entry : list) delete entry.second;
    list.clear();
  }
}

DtInetEndpoint const& DtInetSocket::destination() const { return myDestination; }
DtInetEndpoint const& DtInetSocket::localEndpoint() const { return myLocalEndpoint; }

bool DtInetSocket::setLocalPort(unsigned short port) {
  myLocalEndpoint.setPort(port);
  return true;
}

unsigned short DtInetSocket::localPort() const { return myLocalEndpoint.port(); }
DtInetDevice* DtInetSocket::hostIf() const { return myHostIf; }
int DtInetSocket::state() { return myState; }
bool DtInetSocket::isOk() { return myState > 0; }
DtInetProtocol DtInetSocket::protocol() const { return myLocalEndpoint.protocol(); }
int DtInetSocket::family() const { return myLocalEndpoint.family(); }
unsigned int DtInetSocket::flags() { return myFlags; }
bool DtInetSocket::isNonBlocking() const { return myIsNonBlocking; }
bool DtInetSocket::isNoDelay() const { return myIsNoDelay; }
bool DtInetSocket::isIPv4() const { return myLocalEndpoint.isIPv4(); }
bool DtInetSocket::isIPv6() const { return myLocalEndpoint.isIPv6(); }
bool DtInetSocket::isTcp() const { return myLocalEndpoint.isTcp(); }
bool DtInetSocket::isUdp() const { return myLocalEndpoint.isUdp(); }
int DtInetSocket::getLastError() { return myLastError; }
DtString DtInetSocket::getLastErrorString() { return myLastErrorString; }
bool DtInetSocket::isErrorWouldBlockOrTryAgain() { return myLastError == EAGAIN || myLastError == EWOULDBLOCK; }

void DtInetSocket::clearError() {
  myLastError = 0;
  myLastErrorString = "";
}

int DtInetSocket::getTerminationCode() { return myTerminationCode; }
DtString DtInetSocket::getTerminationString() { return myTerminationString; }
uint64_t DtInetSocket::totalBytesSent() const { return myTotalBytesSent; }
uint64_t DtInetSocket::totalPacketsSent() const { return myTotalPacketsSent; }
uint64_t DtInetSocket::totalBytesReceived() const { return myTotalBytesReceived; }
uint64_t DtInetSocket::totalPacketsReceived() const { return myTotalPacketsReceived; }

void DtInetSocket::clearStats() {
  myTotalBytesSent = 0;
  myTotalPacketsSent = 0;
  myTotalBytesReceived = 0;
  myTotalPacketsReceived = 0;
}

bool DtInetSocket::addProcessingCallback(DtInetSockProcessingType type, DtInetSocketProcessingCb cb, void* data,
                                         int priority) {
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) return false;
  CallbackList& list = myProcessingCallbacks[type];
  if (priority < 0) priority = list.empty() ? 0 : list.rbegin()->first + 1;
  list.emplace(priority, new DtInetSocketProcessingCbInfo(cb, data, priority));
  return true;
}

bool DtInetSocket::removeProcessingCallback(DtInetSockProcessingType type, DtInetSocketProcessingCb cb) {
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) return false;
  return findAndRemoveCallback(myProcessingCallbacks[type], cb);
}

double DtInetSocket::receiveTime() { return myReceiveTime; }

bool DtInetSocket::findAndRemoveCallback(CallbackList& list, DtInetSocketProcessingCb cb) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->second->myCallback == cb) {
      delete it->second;
      list.erase(it);
      return true;
    }
  }
  return false;
}

void DtInetSocket::setError(int code, DtString const& text) {
  myLastError = code;
  myLastErrorString = text;
  myState = DtInetSockError;
}

void DtInetSocket::deriveFlagBooleans() {
  myIsNonBlocking = (myFlags & DtInetSockNonBlocking) != 0;
  myIsNoDelay = (myFlags & DtInetSockNoDelay) != 0;
  myIsAsync = (myFlags & (DtInetSockAsyncReceive | DtInetSockAsyncSend)) != 0;
}

bool DtInetSocket::hasCallbacks(DtInetSockProcessingType type, unsigned int callFlags) const {
  if (myProcessingCallbacks[type].empty()) return false;
  bool pre = type == DtInetSockPreReceive || type == DtInetSockPreSend;
  return (callFlags & (pre ? DtInetSockSkipPreProcessing : DtInetSockSkipPostProcessing)) == 0;
}

bool DtInetSocket::keepHostIf(DtInetDevice const* device) {
  if (device == nullptr) return true;
  if (myState == DtInetSockUninitialized || myState == DtInetSockInitialized) {
    delete myHostIf;
    myHostIf = new DtInetDevice(*device);
  }
  return true;
}

void DtInetSocket::countReceived(int bytes) {
  if (bytes > 0) {
    ++myTotalPacketsReceived;
    myTotalBytesReceived += static_cast<uint64_t>(bytes);
  }
}

bool DtInetSocket::takeDestination(DtInetEndpoint const& endpoint, DtInetProtocol own, char const* wrongProtocolText) {
  DtInetProtocol other = own == DtInetProtocolTCP ? DtInetProtocolUDP : DtInetProtocolTCP;
  if (endpoint.protocol() == other) {
    myLastError = EINVAL;
    myLastErrorString = wrongProtocolText;
    return false;
  }
  myDestination = endpoint;
  if (endpoint.protocol() == DtInetProtocolNotSet) myDestination.setProtocol(own);
  return true;
}

void DtInetSocket::countSent(int bytes) {
  ++myTotalPacketsSent;
  myTotalBytesSent += static_cast<uint64_t>(bytes);
}

int DtInetSocket::runPreReceiveCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int& status,
                                         unsigned int callFlags) {
  int result = 0;
  if (hasCallbacks(DtInetSockPreReceive, callFlags)) {
    for (auto& entry : myProcessingCallbacks[DtInetSockPreReceive])
      result = entry.second->myCallback(this, 0, chain, peer, &status);
  }
  return result;
}

int DtInetSocket::runPostReceiveCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int status, int result,
                                          unsigned int callFlags) {
  if (hasCallbacks(DtInetSockPostReceive, callFlags)) {
    for (auto& entry : myProcessingCallbacks[DtInetSockPostReceive]) {
      int r = entry.second->myCallback(this, result, chain, peer, &status);
      result = r == 0 ? status : r;
    }
  }
  return result;
}

int DtInetSocket::runPostSendCallbacks(DtInetBufferChain& chain, DtInetEndpoint& peer, int result,
                                       unsigned int callFlags, char const* failText) {
  if (hasCallbacks(DtInetSockPostSend, callFlags)) {
    for (auto& entry : myProcessingCallbacks[DtInetSockPostSend]) {
      DtInetSocketProcessingCbInfo* cb = entry.second;
      int r = cb->myCallback(this, result, chain, peer, cb->myUserData);
      if (r < 0) {
        setError(-1, failText);
        return -1;
      }
      result += r;
    }
  }
  return result;
}

}  // namespace QORRti
