#pragma once

#include <map>
#include <memory>

#include <QOR/rtisupport/messageFactory.h>

#include "rtiMsg.h"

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
