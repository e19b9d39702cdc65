#include "msgFactory.h"

#include <string>

#include "rtiHandMsgs.h"
#include "rtiMsgs.h"

#define DT_FACTORY_ROW(Name, Class, Base, Record, net, kind, flags, Extra) DT_FACTORY_ADD_##Extra(kind, Class)
#define DT_FACTORY_ADD_PLAIN(kind, Class) add(static_cast<DtRtiMsgKind>(kind), &Class::create, &Class::create);
#define DT_FACTORY_ADD_EXTRA(kind, Class) DT_FACTORY_ADD_PLAIN(kind, Class)
#define DT_FACTORY_ADD_BASE(kind, Class)
#define DT_FACTORY_HAND(kind, Class) add(static_cast<DtRtiMsgKind>(kind), &Class::create, &Class::create);

DtDfltMsgFactory::DtDfltMsgFactory() {
  auto add = [this](DtRtiMsgKind kind, SendCreator send, RecvCreator recv) {
    if (kind == DtInvalidMsgKind) return;  // the base classes of a family are never created by themselves
    addSendCreator(kind, send);
    addRecvCreator(kind, recv);
  };
  DT_RTI_MSG_CLASSES(DT_FACTORY_ROW, DT_FACTORY_ROW, DT_FACTORY_HAND, DT_FACTORY_HAND)
}

std::unique_ptr<DtRtiMsg> DtDfltMsgFactory::decode(void const* bytes, unsigned long count,
                                                   QORRti::DtBufferPlaceHolder* holder, DtMsgDecodeStatus* status,
                                                   QORRti::DtString const& fedExName, int fedExHandle) const {
  DtMsgDecodeStatus dummy;
  DtMsgDecodeStatus& result = status ? *status : dummy;
  if (!bytes || count < static_cast<unsigned long>(DtRtiMsgHeaderSize)) {
    result = DtMsgDecodeStatus::TooShort;
    return nullptr;
  }
  DtNetMsgHeader const* header = DtRtiMsg::netHeader(bytes);
  if (!header->versionMatches(DtRtiMsgVersion)) {
    if (header->myMarker == 0xFF) {
      result = DtMsgDecodeStatus::OlderVersion;
      QORRti::DtVerbose << "Received a message with older version " << DtRtiMsgVersionName(DtRtiMsg::version(bytes))
                        << " from federate with handle " << DtRtiMsg::federateHandle(bytes) << '\n';
    } else {
      result = DtMsgDecodeStatus::Unversioned;
      QORRti::DtVerbose << "Received a QOR RTI message that predates version control (QOR RTI 3.1.x or earlier).\n";
    }
    return nullptr;
  }
  if ((fedExName.length() > 0 || fedExHandle != 0) &&
      !header->isForExec(fedExName, static_cast<unsigned short>(fedExHandle))) {
    result = DtMsgDecodeStatus::OtherExecution;
    return nullptr;
  }
  DtRtiMsgKind kind = DtRtiMsg::msgKind(bytes);
  unsigned long total = header->totalSize();
  if (total != count) {
    result = DtMsgDecodeStatus::SizeMismatch;
    QORRti::DtVerbose << "DtRtiConnection::netRead: size mismatch: received(" << count << "), Header(" << total
                      << ") Type " << DtRtiMsg::kindToString(kind) << "(" << static_cast<int>(kind) << ")\n";
    return nullptr;
  }
  if (!hasRecvCreator(kind)) {
    result = DtMsgDecodeStatus::UnknownKind;
    QORRti::DtVerbose << "Dropped a message of unknown kind " << static_cast<int>(kind) << '\n';
    return nullptr;
  }
  std::unique_ptr<DtRtiMsg> msg(create(header, holder));
  QORRti::DtString why;
  if (!msg || msg->status() != 0 || !msg->wellFormed(why)) {
    result = DtMsgDecodeStatus::Malformed;
    QORRti::DtWarn << "Dropped a malformed " << DtRtiMsg::kindToString(kind) << " message of " << count
                   << " bytes: " << why.string() << '\n';
    return nullptr;
  }
  result = DtMsgDecodeStatus::Ok;
  return msg;
}

std::unique_ptr<DtRtiMsg> DtCreateExternalRtiMsg(DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder) {
  DtExternalRtiMsgFactory factory;
  return std::unique_ptr<DtRtiMsg>(factory.create(kind, holder));
}

std::unique_ptr<DtRtiMsg> DtCreateExternalRtiMsg(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {
  DtExternalRtiMsgFactory factory;
  return std::unique_ptr<DtRtiMsg>(factory.create(header, holder));
}
