#pragma once

#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzNetTypes.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace QORRti {

class DtDisSockPimpl;
struct DtDisSendIo;

// How a PDU test compares: operator 1 passes a PDU unless its byte is listed; any other operator passes it
// only when its byte is listed.
typedef int DtPduTestOperator;
// 1: a byte of the PDU is tested; 0: the datagram's source.
typedef int DtPduFilterType;
// 1 honours the coupled-extension bit only from protocol version 7 on; any other value in every version.
typedef int DtAttributePduStrategy;

// One filter of the DIS socket on a byte of the PDU header.
class DtPduFilterTest {
 public:
  DtPduFilterTest();
  virtual ~DtPduFilterTest();
  DtPduFilterTest(DtPduFilterTest const&) = delete;
  DtPduFilterTest& operator=(DtPduFilterTest const&) = delete;

  // Empties the list.
  virtual void setOperator(DtPduTestOperator op);
  virtual void setTest(DtPduTestOperator op, int count, unsigned int* values);
  virtual int extendTest(int count, unsigned int* values);
  // Removes one listed entry per value.
  virtual void reduceTest(int count, unsigned int* values);
  virtual bool evalTest(void* data, int position, DtPduFilterType type);
  virtual void clearList();
  // Passes everything.
  void disableTest();

  DtPduTestOperator getOperator() const { return myOperator; }
  int valueCount() const { return myValues.count(); }

 private:
  DtPduTestOperator myOperator;
  DtList myValues;
};

// A UDP socket for DIS PDUs by broadcast or multicast: sends go to the destination and to every additional
// destination; with self-reflect suppression it sends from a second socket bound to a known endpoint and
// drops what it receives from there; PDUs can be bundled into one datagram per destination and received
// datagrams are handed out one PDU per receive, filtered on the header's version, exercise and type. PDU
// lengths read from the wire are checked against the bytes received.
class DtDisSocket : public DtInetUdpSocket {
 public:
  // The 12-byte DIS PDU header.
  struct DtDisSocketPduHeader {
    unsigned char protocolVersion;
    unsigned char exerciseId;
    unsigned char pduType;
    unsigned char protocolFamily;
    unsigned char timestamp[4];
    DtNetU16 length;
    unsigned char pduStatus;
    unsigned char padding;
  };
  static_assert(sizeof(DtDisSocketPduHeader) == 12, "the DIS PDU header is 12 bytes");

  typedef std::vector<std::vector<char>*> BufferChain;
  typedef BufferChain::iterator iterator;

  static constexpr int theAttributePduType = 72;
  static constexpr unsigned char theCoupledBit = 0x08;

  DtDisSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device, unsigned int flags,
              bool openNow, bool suppressSelfReflect);
  ~DtDisSocket() override;

  bool openSocket() override;
  bool closeSocket() override;
  int send(char* data, unsigned long length, unsigned int callFlags) override;
  int sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int callFlags) override;
  int sendChain(BufferChain& chain, unsigned int callFlags) override;
  int sendChainTo(BufferChain& chain, DtInetEndpoint& to, unsigned int callFlags) override;
  // One PDU per call, through the receive callbacks.
  int recvFrom(char* buffer, unsigned long capacity, DtInetEndpoint& from, unsigned int callFlags) override;
  bool setNonBlockingOption(bool on) override;
  bool setReuseAddressOption(bool on) override;
  bool setSendBufferSize(unsigned int bytes) override;
  bool setReceiveBufferSize(unsigned int bytes) override;
  bool setDoNotRouteOption(bool on) override;
  bool setSendLowWatermark(unsigned int bytes) override;
  bool setReceiveLowWatermark(unsigned int bytes) override;
  bool setBroadcastOption(bool on) override;
  bool setMcastTtlOption(unsigned int ttl) override;

  virtual bool addDestination(DtInetEndpoint const& endpoint);
  virtual void removeDestination(DtInetEndpoint const& endpoint);
  virtual bool setSendMcastDevice(DtInetAddr const& address);
  virtual bool sendSockJoinMulticastGroup(DtInetAddr group, DtInetDevice* device);
  virtual bool sendSockJoinMulticastGroup(DtInetEndpoint group, DtInetDevice* device);
  virtual bool sendSockDropMulticastGroup(DtInetAddr group, DtInetDevice* device);
  virtual bool sendSockDropMulticastGroup(DtInetEndpoint group, DtInetDevice* device);

  virtual void setBundling(int maxBundleSize, int, int, bool);
  virtual bool setMaxBundleSize(int size);
  virtual int getMaxBundleSize() { return myMaxBundleSize; }
  virtual bool isBundling() { return myMaxBundleSize > 0; }
  virtual void setMinPacketSize(int size) { myMinPacketSize = size; }
  virtual int minPacketSize() { return myMinPacketSize; }
  virtual void setBundleByteAlignment(unsigned int alignment) { mySendBundleByteAlignment = alignment; }
  virtual unsigned int sendBundleByteAlignment() { return mySendBundleByteAlignment; }
  virtual int receiveBundleByteAlignment(int protocolVersion) { return protocolVersion > 6 ? 8 : 0; }
  virtual DtPduFilterTest* exerciseId() { return &myExerciseIdTest; }
  virtual DtPduFilterTest* protocolVersion() { return &myProtocolVersionTest; }
  virtual DtPduFilterTest* pduKind() { return &myPduKindTest; }
  virtual DtPduFilterTest* ipAddr() { return &myIpAddrTest; }

  virtual DtInetEndpoint const& localSenderEndpoint() const { return myLocalSenderEndpoint; }

  virtual int flush();
  virtual int addToBundle(int count, BufferChain& chain, DtInetEndpoint& destination);
  virtual int unbundle(int count, BufferChain& chain, DtInetEndpoint& source, int* status);
  virtual int getNextBundle(int count, BufferChain& chain, DtInetEndpoint& source, int* status);
  virtual int flushBundle(DtInetEndpoint& destination);
  virtual int suppressSelfReflect(int count, BufferChain& chain, DtInetEndpoint& source, int* status);
  virtual int filterExercisePdus(int count, BufferChain& chain, DtInetEndpoint& source, int* status);
  virtual int minSizeFilter(int count, BufferChain& chain, DtInetEndpoint& source, int* status);
  virtual void setAttributePduStrategy(DtAttributePduStrategy strategy) { myAttributePduStrategy = strategy; }
  virtual DtAttributePduStrategy attributePduStrategy() const { return myAttributePduStrategy; }

  // The boost::asio::ip::udp::socket that sends with suppression, else null.
  virtual void* disSendSocket();

  virtual unsigned short getPduSize(DtDisSocketPduHeader* header, int offset, iterator position, iterator end,
                                    int* status, bool& coupled, bool expectAttribute);
  virtual unsigned short getCoupledAttributePduSize(DtDisSocketPduHeader* header, int offset, iterator position,
                                                    iterator end, int* status, int distance, unsigned int count);
  virtual iterator advanceToOffset(unsigned short& offset, iterator position, iterator end);

  // The processing callbacks, forwarding to the members of the socket that runs them.
  static int addToBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void*);
  static int flushBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void*);
  static int unbundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void* status);
  static int getNextBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void* status);
  static int suppressSelfReflect(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                                 void* status);
  static int filterExercisePdus(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                                void* status);
  static int minSizeFilter(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void* status);

  // PDUs waiting to be handed out, for tests and statistics.
  size_t queuedPdus() const { return myReceivedPdus.size(); }

 private:
  friend class DtDisSockPimpl;
  // One send to the default destination and each additional one; invalid ones are recorded as errors.
  template <typename SendOne>
  int fanOut(char const* call, SendOne sendOne);
  // Sends a bundle as one datagram, past the bundling callback.
  int sendBundle(BufferChain& bundle, DtInetEndpoint destination);
  void releaseBundle(BufferChain& bundle);
  bool sendSockOption(bool ok, int code, std::string const& text);
  // oneDatagram: a sendTo's single buffer, handed to the engine as one datagram rather than as a chain.
  int sendOnSendSocket(BufferChain& chain, DtInetEndpoint const& target, int& error, std::string& errorText,
                       bool oneDatagram);
  bool sendSockGroup(DtInetAddr const& group, DtInetDevice* device, bool join);
  unsigned short pduSizeInPlace(BufferChain& chain, int offset, int* status, bool& coupled, bool expectAttribute);

  std::unique_ptr<DtDisSockPimpl> myDisPimpl;
  std::unique_ptr<DtDisSendIo> mySendIo;
  DtInetEndpoint myLocalSenderEndpoint;
  std::set<DtInetEndpoint> myDestinations;
  bool mySuppressSelfReflect;
  std::map<DtInetEndpoint, std::pair<unsigned int, BufferChain>> myBundles;
  std::deque<std::pair<DtInetEndpoint, std::vector<char>*>> myReceivedPdus;
  int myMaxBundleSize;
  unsigned int mySendBundleByteAlignment;
  int myMinPacketSize;
  DtPduFilterTest myProtocolVersionTest;
  DtPduFilterTest myExerciseIdTest;
  DtPduFilterTest myPduKindTest;
  DtPduFilterTest myIpAddrTest;
  DtMutex myMutex;
  bool* myLockWhenAsync;
  DtAttributePduStrategy myAttributePduStrategy;
};

}  // namespace QORRti
