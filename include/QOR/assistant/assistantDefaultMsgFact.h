#pragma once

// Turning bytes into assistant message objects: the factory by kind, the framing reader of a byte stream,
// per-kind and wildcard dispatch, and the read statuses of a received frame.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/rtisupport/messageCallbackMgr.h>
#include <QOR/rtisupport/messageFactory.h>
#include <QOR/rtisupport/msgBundler.h>

using DtAssistantSendCreator = DtAssistantMsg* (*)(QORRti::DtBufferPlaceHolder*);
using DtAssistantRecvCreator = DtAssistantMsg* (*)(DtNetAssistantMsgHeader const*, QORRti::DtBufferPlaceHolder*);
using DtAssistantMsgCallback = void (*)(DtAssistantMsg const&, void*);

using DtAssistantMsgFactory = DtMessageFactory<DtAssistantMsg, DtAssistantMsgKind, DtNetAssistantMsgHeader>;

// The creators of every kind whose row in DT_ASSISTANT_MSG_KINDS (assistantMsg.h) has a class with a creator.
class DtAssistantDfltMsgFactory : public DtAssistantMsgFactory {
 public:
  DtAssistantDfltMsgFactory();
};

using DtAssistantMsgCallbackManager = DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind>;

// How an assistant message lies on a byte stream: the first four bytes are its total size; one message a frame,
// never bundled, compressed or followed by metadata.
class DtAssistantMsgHeaderReader : public DtMsgHeaderReader {
 public:
  DtAssistantMsgHeaderReader() : myBytesForSize(4), myHeaderSize(16) {}
  bool isBundled(char const*, unsigned long) const override { return false; }
  void setBundled(char*, unsigned long, bool) const override {}
  bool isCompressed(char const*, unsigned long) const override { return false; }
  void setCompressed(char*, unsigned long, bool) const override {}
  bool hasMetadata(char const*, unsigned long) const override { return false; }
  bool getMessageHeader(char* msg, unsigned long length, char** header, unsigned long& headerLength) const override;
  bool getMessageBody(char* msg, unsigned long length, char** body, unsigned long& bodyLength) const override;
  bool getMessageTrailer(char*, unsigned long, char**, unsigned long&) const override { return false; }
  unsigned long messageSize(char const* msg, unsigned long length) const override;
  void setMessageSize(char* msg, unsigned long length, unsigned long size) const override;
  unsigned long bytesForSize() const override { return myBytesForSize; }

 private:
  unsigned long myBytesForSize;
  unsigned long myHeaderSize;
};

// Read status of one received frame.
enum DtAssistantReadStatus {
  DtAssistantReadOk = 0,
  DtAssistantReadNothing = 1,
  DtAssistantReadNoMessage = 2,  // no creator for the kind, or the bytes do not hold a sound message of it
  DtAssistantReadSizeMismatch = 4,
  DtAssistantReadIncomplete = 5,
  DtAssistantReadBadVersion = 7,
  DtAssistantReadError = 8,
  DtAssistantReadClosed = 9
};

// What a receiver does with the result of a socket's receive: count is its return (a byte count or a negative
// socket code), bytes the frame. Checks, in this order, the count, the protocol version and the header's total
// size, then makes the message over the bytes (placed on them, not copied) and checks it against its kind's layout
// and counts. On status 0 returns the message (the caller owns the object; it is valid while the bytes are);
// otherwise null, with a diagnostic line on the notify streams. who names the receiver in the diagnostics; a
// receiver that reports its size mismatches (the client) asks for that line, the peer drops them without one.
DtAssistantMsg* DtAssistantReadFrame(char* bytes, long count, DtAssistantMsgFactory const& factory,
                                     int& status, char const* who = "DtStewardClient::netRead",
                                     bool reportSizeMismatch = true);
