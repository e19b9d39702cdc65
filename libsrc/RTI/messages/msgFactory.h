#pragma once

#include <map>
#include <memory>

#include "rtiMsg.h"

// Kind or received header to message object. Filled once, then only read, so one factory serves the
// sending threads and the receive thread without a lock. Copying copies every creator.
template <class Msg, class Kind, class Header>
class DtMessageFactory {
 public:
  using SendCreator = Msg* (*)(QORRti::DtBufferPlaceHolder*);
  using RecvCreator = Msg* (*)(Header const*, QORRti::DtBufferPlaceHolder*);

  // Kinds travel as one byte; a kind beyond it is not stored.
  SendCreator addSendCreator(Kind kind, SendCreator creator) {
    SendCreator old = find(mySend, kind);
    if (static_cast<unsigned>(kind) < theKinds) mySend[kind] = creator;
    return old;
  }
  RecvCreator addRecvCreator(Kind kind, RecvCreator creator) {
    RecvCreator old = find(myRecv, kind);
    if (static_cast<unsigned>(kind) < theKinds) myRecv[kind] = creator;
    return old;
  }
  // A new, empty message of the kind (the caller owns it), or null when the kind has no creator.
  Msg* create(Kind kind, QORRti::DtBufferPlaceHolder* holder) const {
    SendCreator c = find(mySend, kind);
    return c ? c(holder) : nullptr;
  }
  // The message of the header's kind around the header's bytes, or null. Trusts the header's total size:
  // received packets go through DtDfltMsgFactory::decode, which checks it against the bytes read.
  Msg* create(Header const* header, QORRti::DtBufferPlaceHolder* holder) const {
    if (!packetGood(header)) return nullptr;
    RecvCreator c = find(myRecv, static_cast<Kind>(reinterpret_cast<unsigned char const*>(header)[5]));
    return c ? c(header, holder) : nullptr;
  }
  bool hasRecvCreator(Kind kind) const { return find(myRecv, kind) != nullptr; }
  // Whether a received header may be turned into a message: present. The sizes are DtDfltMsgFactory::decode's.
  bool packetGood(Header const* header) const { return dfltPacketGood(header); }
  static bool dfltPacketGood(Header const* header) { return header != nullptr; }

 private:
  static unsigned const theKinds = 256;
  // One slot per kind: creation is one indexed load.
  template <class Creator>
  static Creator find(Creator const (&table)[theKinds], Kind kind) {
    return static_cast<unsigned>(kind) < theKinds ? table[kind] : nullptr;
  }
  SendCreator mySend[theKinds] = {};
  RecvCreator myRecv[theKinds] = {};
};

// Why a received packet was refused.
enum class DtMsgDecodeStatus {
  Ok,
  TooShort,        // fewer than 24 bytes
  OlderVersion,    // marker 0xFF, another protocol version
  Unversioned,     // no version marker
  OtherExecution,  // for another federation execution
  SizeMismatch,    // total-size field differs from the bytes read
  UnknownKind,     // no class for the kind
  Malformed        // a size, count or area runs past the message
};

// The factory of every connection manager: a creator pair for each kind that has a class.
class DtDfltMsgFactory : public DtMessageFactory<DtRtiMsg, DtRtiMsgKind, DtNetMsgHeader> {
 public:
  DtDfltMsgFactory();
  virtual ~DtDfltMsgFactory() = default;
  DtDfltMsgFactory(DtDfltMsgFactory const&) = default;
  DtDfltMsgFactory& operator=(DtDfltMsgFactory const&) = default;

  // A received packet of count bytes turned into its message, after the read-path checks in order: length,
  // version, federation execution (when name or handle is given), total size, kind, then every size field
  // of the body. Null, with the notice on the notify streams, when any fails. With the bytes as holder the
  // message uses them in place; otherwise it copies them.
  std::unique_ptr<DtRtiMsg> decode(void const* bytes, unsigned long count, QORRti::DtBufferPlaceHolder* holder,
                                   DtMsgDecodeStatus* status = nullptr,
                                   QORRti::DtString const& fedExName = QORRti::DtString(), int fedExHandle = 0) const;
};

class DtExternalRtiMsgFactory : public DtDfltMsgFactory {
 public:
  DtExternalRtiMsgFactory() = default;
  virtual DtRtiMsg* create(DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder) const {
    return DtDfltMsgFactory::create(kind, holder);
  }
  virtual DtRtiMsg* create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) const {
    return DtDfltMsgFactory::create(header, holder);
  }
};

// For programs outside the system that build RTI messages.
__attribute__((visibility("default"))) std::unique_ptr<DtRtiMsg> DtCreateExternalRtiMsg(
    DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder);
__attribute__((visibility("default"))) std::unique_ptr<DtRtiMsg> DtCreateExternalRtiMsg(
    DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder);
