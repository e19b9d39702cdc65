#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/msgSocket.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <cstdint>
#include <memory>
#include <set>

#include "datagramSenderCheck.h"
#include "linkOnlyKinds.h"
#include "msgFactory.h"

// What one read of a connection found. Callers preset DtNetReadNothing and read until it comes back.
enum DtNetReadStatus {
  DtNetReadOk = 0,
  DtNetReadNothing = 1,
  DtNetReadBadMessage = 2,
  DtNetReadSizeMismatch = 4,
  DtNetReadOlderVersion = 5,
  DtNetReadUnversioned = 6,
  DtNetReadDropped = 7,
  DtNetReadNoBufferSpace = 10,
  DtNetReadError = 11
};

// The product version that speaks a protocol version.
char const* DtRtiMessageVersionString(int version);

using DtRtiMsgFactory = DtMessageFactory<DtRtiMsg, DtRtiMsgKind, DtNetMsgHeader>;

// One message socket joined to the RTI protocol: reads packets into messages after the checks that keep
// foreign, truncated and incompatible traffic out, and writes message images. The socket belongs to the
// connection manager that made it.
class DtRtiConnection {
 public:
  // Throws RTIinternalError for a null socket or one in an unusable state.
  explicit DtRtiConnection(DtMsgSocket* socket);
  DtRtiConnection(DtRtiConnection const&) = delete;
  DtRtiConnection& operator=(DtRtiConnection const&) = delete;
  virtual ~DtRtiConnection();

  virtual void setMsgFactory(DtRtiMsgFactory* factory) { myFactory = factory; }
  virtual DtRtiMsgFactory* rtiMsgFactory() { return myFactory; }
  // At most one packet. The message views the socket's receive buffer and is valid until the next read on
  // the socket; the caller deletes it, and clones it to keep it.
  virtual DtRtiMsg* netRead(DtNetReadStatus* status);
  // The same, but the message is built around a copy of the bytes of its own: it outlives later reads, so a
  // caller that keeps what it reads needs no second copy.
  DtRtiMsg* netReadKept(DtNetReadStatus* status);
  virtual int send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination);
  virtual bool flush();
  virtual bool isOk();
  virtual void setCheckVersion(bool on) { myCheckVersion = on; }
  virtual bool checkVersion() const { return myCheckVersion; }
  virtual void disableCheckSize() { myCheckSize = false; }
  virtual void enableCheckSize() { myCheckSize = true; }
  virtual void setFedExName(QORRti::DtString const& name);
  virtual QORRti::DtString fedExName() const { return myFedExName; }
  virtual void setFedExHandle(int handle) {
    myFedExHandle = handle;
    bindSenderCheck();
  }
  virtual int fedExHandle() const { return myFedExHandle; }
  virtual void setFederateHandle(unsigned long handle) {
    myFederateHandle = handle;
    bindSenderCheck();
  }
  virtual unsigned long federateHandle() const { return myFederateHandle; }
  virtual void setConnId(unsigned long id) { myConnId = id; }
  virtual unsigned long connId() const { return myConnId; }
  virtual DtMsgSocket* socket() { return mySocket; }
  // Datagrams read from here then pass the check of their sender before they are returned (read with their
  // source address and port); a refused one reads as dropped.
  void adoptSenderCheck(std::unique_ptr<DtDatagramSenderCheck> check) {
    mySenderCheck = std::move(check);
    bindSenderCheck();
  }
  DtDatagramSenderCheck* senderCheck() const { return mySenderCheck.get(); }
  // Datagrams of the kinds taken from the TCP link alone read as dropped, with a warning once per source and kind
  // (a federate through the dorazad: see DtIsLinkOnlyKind).
  void dropLinkOnlyKinds(bool on) { myLinkOnly = on ? std::make_unique<DtLinkOnlyKindFilter>() : nullptr; }
  std::uint64_t linkOnlyKindsDropped() const { return myLinkOnly ? myLinkOnly->dropped() : 0; }

 protected:
  void init(DtMsgSocket* socket);
  void reportUnusable(char const* what);

 private:
  DtRtiMsg* read(DtNetReadStatus* status, bool kept);
  // Whether a received header is for this connection's federation execution; the name's header tag is worked
  // out once, when the name is set, rather than for every message. Inline: asked of every read (issue 110).
  bool forThisExecution(DtNetMsgHeader const& header) const {
    if (myFedExTag.isEmpty() && myFedExHandle == 0) return true;
    return header.isForExec(myFedExTag, static_cast<unsigned short>(myFedExHandle));
  }
  // The sender check follows the binding as it is set, not as each datagram is read.
  void bindSenderCheck() {
    if (mySenderCheck) mySenderCheck->bind(myFedExName, myFedExHandle, myFederateHandle);
  }

  QORRti::DtString myFedExName;
  // The tag a header carries for myFedExName.
  DtFedExTag myFedExTag;
  int myFedExHandle;
  unsigned long myFederateHandle;
  DtMsgSocket* mySocket;
  DtRtiMsgFactory* myFactory;
  bool myCheckSize;
  bool myCheckVersion;
  unsigned long myConnId;
  std::unique_ptr<DtDatagramSenderCheck> mySenderCheck;
  // The source of the datagram read last: kept, so that a read does not make and free an endpoint each time.
  QORRti::DtInetEndpoint myReadSource;
  std::unique_ptr<DtLinkOnlyKindFilter> myLinkOnly;
  // Why the last message read was refused: kept, so that a read does not make and free a string each time
  // (issue 110). Empty between reads.
  QORRti::DtString myWhy;
};

// A message read as a view, while its handler may read the same socket again (a federate that evokes inside its
// callback): the views still being handled form a chain from the innermost out. A read made inside the handling
// first holds the receive storage of every such view of its socket, so that the read cannot write over them; the
// common read, with nothing being handled, costs a test of the chain alone.
class DtHandledView {
 public:
  DtHandledView(DtHandledView*& innermost, DtMsgSocket* socket)
      : myInnermost(innermost), myOuter(innermost), mySocket(socket), myStorage(socket ? socket->receiveStorage() : 0) {
    innermost = this;
  }
  DtHandledView(DtHandledView const&) = delete;
  DtHandledView& operator=(DtHandledView const&) = delete;
  ~DtHandledView() {
    myInnermost = myOuter;
    if (myHeld) mySocket->releaseReceiveStorage(myStorage);
  }

  static void beforeRead(DtHandledView* innermost, DtMsgSocket* socket) {
    for (DtHandledView* v = innermost; v; v = v->myOuter) {
      if (v->myHeld || v->mySocket != socket || !socket) continue;
      socket->holdReceiveStorage(v->myStorage);
      v->myHeld = true;
    }
  }

 private:
  DtHandledView*& myInnermost;
  DtHandledView* const myOuter;
  DtMsgSocket* const mySocket;
  std::uint64_t const myStorage;
  bool myHeld = false;
};

// The best-effort connection that also repeats every message to a list of remote sites.
class DtGsRtiConnection : public DtRtiConnection {
 public:
  DtGsRtiConnection(DtUdpMsgSocket* socket, QORRti::DtInetAddr const& groupAddress);
  ~DtGsRtiConnection() override;

  int send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) override;
  virtual void removeAllRemoteSites();
  virtual bool addRemoteSite(QORRti::DtInetAddr const& site);
  virtual bool removeRemoteSite(QORRti::DtInetAddr const& site);
  // The result of the last send, 0 when nothing was sent.
  virtual int sendToAllRemoteSites(char* data, unsigned long length, QORRti::DtInetAddr const& except);

 private:
  struct AddrLess {
    bool operator()(QORRti::DtInetAddr const& a, QORRti::DtInetAddr const& b) const { return a < b; }
  };
  QORRti::DtInetAddr myGroupAddress;
  DtUdpMsgSocket* myUdpSocket;
  std::set<QORRti::DtInetAddr, AddrLess> myRemoteSites;
};
