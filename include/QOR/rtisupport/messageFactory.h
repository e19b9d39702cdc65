#pragma once

namespace QORRti {
class DtBufferPlaceHolder;
}

// Kind or received header to message object: the send and receive creators of each kind. One template serves the
// RTI messages and the assistant messages; each header type tells where its kind byte lies through
// DtHeaderMsgKind(Header const&), declared beside the header. Filled once, then only read, so one factory serves
// the sending threads and the receive thread without a lock. Copying copies every creator.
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
  // The message of the header's kind around the header's bytes, or null. Trusts the header's total size: the
  // receivers check it against the bytes read before they get here.
  Msg* create(Header const* header, QORRti::DtBufferPlaceHolder* holder) const {
    if (!packetGood(header)) return nullptr;
    RecvCreator c = find(myRecv, static_cast<Kind>(DtHeaderMsgKind(*header)));
    return c ? c(header, holder) : nullptr;
  }
  bool hasRecvCreator(Kind kind) const { return find(myRecv, kind) != nullptr; }
  // Whether a received header may be turned into a message: present.
  bool packetGood(Header const* header) const { return dfltPacketGood(header); }
  static bool dfltPacketGood(Header const* header) { return header != nullptr; }

 private:
  static unsigned const theKinds = 256;
  // One slot per kind: creation is one indexed load. A slot holding null is a kind without a creator.
  template <class Creator>
  static Creator find(Creator const (&table)[theKinds], Kind kind) {
    return static_cast<unsigned>(kind) < theKinds ? table[kind] : nullptr;
  }
  SendCreator mySend[theKinds] = {};
  RecvCreator myRecv[theKinds] = {};
};
