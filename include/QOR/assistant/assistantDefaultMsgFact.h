#pragma once

// Turning bytes into assistant message objects: the factory by kind, the framing reader of a byte stream,
// per-kind and wildcard dispatch, and the read statuses of a received frame.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/msgBundler.h>

#include <list>
#include <map>
#include <utility>

using DtAssistantSendCreator = DtAssistantMsg* (*)(QORRti::DtBufferPlaceHolder*);
using DtAssistantRecvCreator = DtAssistantMsg* (*)(DtNetAssistantMsgHeader const*, QORRti::DtBufferPlaceHolder*);
using DtAssistantMsgCallback = void (*)(DtAssistantMsg const&, void*);

// The RTI protocol messages have a factory and a callback manager of these names of their own, which read the
// kind at another header byte and keep other tables: the assistant's live in their own namespace.
namespace DtAssistantProtocol {

// Kind or received header to message object: the send and receive creators of each kind.
template <class Msg, class Kind, class Header>
class DtMessageFactory {
 public:
  using SendCreator = Msg* (*)(QORRti::DtBufferPlaceHolder*);
  using RecvCreator = Msg* (*)(Header const*, QORRti::DtBufferPlaceHolder*);

  SendCreator addSendCreator(Kind kind, SendCreator fn) { return replace(mySend, kind, fn); }
  RecvCreator addRecvCreator(Kind kind, RecvCreator fn) { return replace(myRecv, kind, fn); }
  Msg* create(Kind kind, QORRti::DtBufferPlaceHolder* holder) const {
    auto it = mySend.find(kind);
    return it == mySend.end() ? nullptr : it->second(holder);
  }
  Msg* create(Header const* header, QORRti::DtBufferPlaceHolder* holder) const {
    if (!packetGood(header)) return nullptr;
    auto it = myRecv.find(header->kind);
    return it == myRecv.end() ? nullptr : it->second(header, holder);
  }
  bool hasRecvCreator(Kind kind) const { return myRecv.count(kind) != 0; }
  bool packetGood(Header const* header) const { return dfltPacketGood(header); }
  static bool dfltPacketGood(Header const* header) { return header != nullptr; }

 private:
  // A null creator takes the kind's creator away: the kind then makes nothing, instead of calling null later.
  template <class Map, class Fn>
  static Fn replace(Map& map, Kind kind, Fn fn) {
    auto it = map.find(kind);
    Fn old = it == map.end() ? nullptr : it->second;
    if (fn)
      map[kind] = fn;
    else if (it != map.end())
      map.erase(it);
    return old;
  }
  std::map<Kind, SendCreator> mySend;
  std::map<Kind, RecvCreator> myRecv;
};

}  // namespace DtAssistantProtocol

using DtAssistantMsgFactory =
    DtAssistantProtocol::DtMessageFactory<DtAssistantMsg, DtAssistantMsgKind, DtNetAssistantMsgHeader>;

// The creators of every kind whose row in DT_ASSISTANT_MSG_KINDS (assistantMsg.h) has a class with a creator.
class DtAssistantDfltMsgFactory : public DtAssistantMsgFactory {
 public:
  DtAssistantDfltMsgFactory();
};

namespace DtAssistantProtocol {

template <class Msg, class Kind>
class DtMessageCallbackManager {
 public:
  using Fn = void (*)(Msg const&, void*);

  void addMsgCallback(Kind kind, Fn fn, void* data) {
    if (!fn) {
      throw QORRti::DtException(
          (QORRti::DtString("Attempted to add a NULL function to message callback manager for message kind ") +
           Msg::kindToString(kind))
              .c_str());
    }
    myByKind[kind].emplace_back(fn, data);
  }
  void removeMsgCallback(Kind kind, Fn fn, void* data) {
    auto it = myByKind.find(kind);
    if (it != myByKind.end()) remove(it->second, fn, data);
  }
  void addWildcardMsgCallback(Fn fn, void* data) {
    if (!fn) throw QORRti::DtException("Attempted to add a NULL function to message callback manager with wildcard\n");
    myWildcard.emplace_back(fn, data);
  }
  void removeWildcardMsgCallback(Fn fn, void* data) { remove(myWildcard, fn, data); }

  // Kind-specific functions, then wildcard ones, in registration order, each once per registration. A function
  // may remove any registration while it runs (removed pairs are only marked until the dispatch ends, so the walk
  // never stands on a freed element); pairs added meanwhile are reached in the same dispatch.
  void processMsg(Msg const& msg) const {
    ++myDepth;
    auto it = myByKind.find(msg.msgKind());
    if (it != myByKind.end()) walk(msg, it->second);
    walk(msg, myWildcard);
    if (--myDepth == 0 && myHasDead) {
      for (auto& k : myByKind) k.second.remove_if([](Entry const& e) { return e.first == nullptr; });
      myWildcard.remove_if([](Entry const& e) { return e.first == nullptr; });
      myHasDead = false;
    }
  }

 private:
  using Entry = std::pair<Fn, void*>;
  using List = std::list<Entry>;
  void remove(List& list, Fn fn, void* data) {
    if (myDepth == 0) {
      list.remove(Entry(fn, data));
      return;
    }
    for (Entry& e : list)
      if (e.first == fn && e.second == data) e.first = nullptr, myHasDead = true;
  }
  static void walk(Msg const& msg, List const& list) {
    // Nothing is erased while a dispatch runs, so the position stays valid across the call.
    for (auto at = list.begin(); at != list.end(); ++at) {
      Entry e = *at;
      if (e.first) e.first(msg, e.second);
    }
  }
  mutable std::map<Kind, List> myByKind;
  mutable List myWildcard;
  mutable int myDepth = 0;
  mutable bool myHasDead = false;
};

}  // namespace DtAssistantProtocol

using DtAssistantMsgCallbackManager = DtAssistantProtocol::DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind>;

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
