/*
 * Turns packets from one message socket into checked RTI messages and sends message images out
 * through it. Both read calls end in one private read, which tests the raw result, then the
 * header, then the built message, and reports the outcome as a status. The execution name and
 * handles set on the connection decide which headers pass, and go on to the sender check when
 * there is one. The derived connection keeps a set of remote sites and repeats a message to them
 * before sending it to its destination.
 */
#include "connection.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cerrno>
#include <cstring>

#include "lrcGeneration.h"

using QORRti::DtDebug;
using QORRti::DtVerbose;
using QORRti::DtWarn;

char const* DtRtiMessageVersionString(int version) { return DtRtiMsgVersionName(version); }

namespace {

// Used by init and isOk alike, so a socket is judged by the same states when it is adopted and
// after each read, send or flush.
bool usableState(int state) { return state == 2 || state == 3 || state == 4 || state == 6; }

// A caller that does not want the outcome may pass a null status.
void setStatus(DtNetReadStatus* status, DtNetReadStatus value) {
  if (status) *status = value;
}

}  // namespace

DtRtiConnection::DtRtiConnection(DtMsgSocket* socket)
    : myFedExHandle(0),
      myFederateHandle(0),
      mySocket(nullptr),
      myFactory(nullptr),
      myCheckSize(true),
      myCheckVersion(true),
      myConnId(0) {
  // Tested before init, which dereferences the socket.
  if (!socket) {
    DtWarn << "RTI connection created with NULL socket\n";
    throw QORApi::RTIinternalError(L"RTI connection created with NULL socket");
  }
  init(socket);
}

DtRtiConnection::~DtRtiConnection() {}

void DtRtiConnection::init(DtMsgSocket* socket) {
  if (!usableState(socket->state())) {
    DtWarn << "Socket creation failed\n";
    throw QORApi::RTIinternalError(L"Socket creation failed");
  }
  mySocket = socket;
  myFactory = nullptr;
  myFederateHandle = 0;
  myFedExHandle = 0;
  // Comes after both handles are cleared, because it passes them to the sender check if one is
  // set. Called from the constructor, it runs this class's version even when a derived object is
  // being built.
  setFedExName(QORRti::DtString());
}

void DtRtiConnection::setFedExName(QORRti::DtString const& name) {
  myFedExName = name;
  // The tag must change together with the name: forThisExecution compares headers with the tag,
  // not with the name.
  myFedExTag = DtFedExTag(name);
  bindSenderCheck();
}

void DtRtiConnection::reportUnusable(char const* what) {
  // Saved first, since the stream and socket calls below may change errno.
  int err = errno;
  DtDebug << what << mySocket->lastError() << "\n";
  mySocket->printStateToStream(DtDebug);
  DtDebug << "Error: " << std::strerror(err) << "\n";
}

bool DtRtiConnection::isOk() { return mySocket && usableState(mySocket->state()); }

DtRtiMsg* DtRtiConnection::netRead(DtNetReadStatus* status) { return read(status, false); }

DtRtiMsg* DtRtiConnection::netReadKept(DtNetReadStatus* status) { return read(status, true); }

// Each exit sets the status once, and only DtNetReadOk comes with a message. The tests of the
// header run on the raw image, so a packet refused there costs no message object.
DtRtiMsg* DtRtiConnection::read(DtNetReadStatus* status, bool kept) {
  char* image = nullptr;
  QORRti::DtInetEndpoint& source = myReadSource;
  // The source is filled in only when a filter will use it; otherwise it may still hold that of an
  // earlier datagram.
  int n = mySenderCheck || myLinkOnly ? mySocket->recvMessageWithSrc(&image, source) : mySocket->recvMessage(&image);
  // Only logged: a packet that did arrive is still processed below.
  if (!isOk()) reportUnusable("Connection became unusable after read: ");

  // Every outcome but a message has fewer bytes than a header: a message read passes one test (issue 110).
  if (n < DtRtiMsgHeaderSize || !image) {
    if (n == -2 || n == -3) {
      setStatus(status, DtNetReadDropped);
    } else if (n == 0) {
      setStatus(status, DtNetReadNothing);
    } else if (n == -4) {
      setStatus(status, DtNetReadNoBufferSpace);
    } else if (n < 0) {
      setStatus(status, DtNetReadError);
    } else {
      setStatus(status, DtNetReadDropped);
    }
    return nullptr;
  }

  DtNetMsgHeader const* header = DtRtiMsg::netHeader(image);
  if (myCheckVersion && !header->versionMatches(DtRtiMsgVersion)) {
    // Only a header with this marker has its version and federate handle read for the log.
    if (header->myMarker == 0xFF) {
      setStatus(status, DtNetReadOlderVersion);
      DtVerbose << "Received a message with older version " << DtRtiMessageVersionString(DtRtiMsg::version(image))
                << " from federate with handle " << DtRtiMsg::federateHandle(image) << "\n";
    } else {
      setStatus(status, DtNetReadUnversioned);
      DtVerbose << "Received a QOR RTI message that predates version control (QOR RTI 3.1.x or earlier).\n";
    }
    return nullptr;
  }

  // While the tag is empty and the handle is 0, every header passes.
  if (!forThisExecution(*header)) {
    setStatus(status, DtNetReadDropped);
    return nullptr;
  }

  if (myLinkOnly && !myLinkOnly->admit(static_cast<unsigned char>(header->myKind), source)) {
    setStatus(status, DtNetReadDropped);
    return nullptr;
  }

  unsigned long total = header->totalSize();
  // For n = 100, a total of 120 or 80 is refused here. With the check off, 120 is still refused by
  // the next test, while 80 passes if it covers a header. The cast of n is sound because n is at
  // least the header size by now.
  if (myCheckSize && total != static_cast<unsigned long>(n)) {
    DtVerbose << "DtRtiConnection::netRead: size mismatch: received(" << n << "), Header(" << total << ") Type "
              << DtRtiMsg::kindString(image) << "(" << static_cast<int>(DtRtiMsg::msgKind(image)) << ")\n";
    setStatus(status, DtNetReadSizeMismatch);
    return nullptr;
  }
  // With the size check off the header may claim more than arrived; the message is never built over bytes
  // that are not there.
  if (total > static_cast<unsigned long>(n) || total < static_cast<unsigned long>(DtRtiMsgHeaderSize)) {
    setStatus(status, DtNetReadSizeMismatch);
    return nullptr;
  }

  // Without a holder the message copies the bytes into storage of its own (inside its object when they fit).
  QORRti::DtBufferPlaceHolder* const holder = kept ? nullptr : reinterpret_cast<QORRti::DtBufferPlaceHolder*>(image);
  // Until setMsgFactory supplies a factory, every packet that gets this far reads as
  // DtNetReadBadMessage.
  DtRtiMsg* message = myFactory ? myFactory->create(header, holder) : nullptr;
  if (!message) {
    setStatus(status, DtNetReadBadMessage);
    return nullptr;
  }
  // A message whose sizes or counts point past its bytes would be decoded out of bounds later: it is refused here.
  if (message->status() != 0 || !message->wellFormed(myWhy)) {
    // A nonzero status skips wellFormed, which leaves no reason to log. The reason is cleared
    // after use so that it cannot show up in the log of a later message.
    if (myWhy.length() != 0) {
      DtVerbose << "DtRtiConnection::netRead: malformed " << message->kindString() << " message: " << myWhy << "\n";
      myWhy = "";
    }
    delete message;
    setStatus(status, DtNetReadBadMessage);
    return nullptr;
  }
  // Runs last because it takes the built message, whose sizes and counts have been checked by
  // then.
  if (mySenderCheck && !mySenderCheck->admitBound(*message, source)) {
    delete message;
    setStatus(status, DtNetReadDropped);
    return nullptr;
  }
  setStatus(status, DtNetReadOk);
  return message;
}

int DtRtiConnection::send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) {
  int result = mySocket->sendMessage(message.bytes(), message.length(), false, destination, 0);
  if (!isOk()) reportUnusable("Connection became unusable after send: ");
  return result;
}

bool DtRtiConnection::flush() {
  bool result = mySocket->flush();
  if (!isOk()) reportUnusable("Connection became unusable after flush: ");
  return result;
}

// The base constructor refuses a null or unusable socket before the members here are set. The UDP
// pointer is the same socket as the base's, kept under its own type.
DtGsRtiConnection::DtGsRtiConnection(DtUdpMsgSocket* socket, QORRti::DtInetAddr const& groupAddress)
    : DtRtiConnection(socket), myGroupAddress(groupAddress), myUdpSocket(socket) {}

DtGsRtiConnection::~DtGsRtiConnection() { removeAllRemoteSites(); }

void DtGsRtiConnection::removeAllRemoteSites() { myRemoteSites.clear(); }

bool DtGsRtiConnection::addRemoteSite(QORRti::DtInetAddr const& site) {
  // A site already in the set is not added twice, and returns false without a log line.
  if (!myRemoteSites.insert(site).second) return false;
  QORRti::DtInfo << "DtGsRtiConnection adding remote site " << site.toDtString(false) << ".\n";
  return true;
}

bool DtGsRtiConnection::removeRemoteSite(QORRti::DtInetAddr const& site) {
  if (myRemoteSites.erase(site) == 0) return false;
  QORRti::DtInfo << "DtGsRtiConnection removing remote site " << site.toDtString(false) << ".\n";
  return true;
}

// Sites are visited in address order and each send overwrites the result: with sites A < B < C and
// C excepted, B's value is returned.
int DtGsRtiConnection::sendToAllRemoteSites(char* data, unsigned long length, QORRti::DtInetAddr const& except) {
  int result = 0;
  for (auto const& site : myRemoteSites) {
    if (site == except) continue;
    result = myUdpSocket->sendMessage(data, length, false, site, 0);
  }
  return result;
}

int DtGsRtiConnection::send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) {
  // The group address is excepted, so a message sent to the group does not reach it twice when it
  // is also listed as a site. The result of these sends is not returned; the caller sees only that
  // of the send to the destination.
  sendToAllRemoteSites(message.bytes(), message.length(), myGroupAddress);
  return myUdpSocket->sendMessage(message.bytes(), message.length(), false, destination, 0);
}
