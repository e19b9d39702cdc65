// The interaction manager's own packet holds only its relevance advisory switch; declarations, remote
// subscriptions and tallies are saved by the class records.

#include <QOR/qzutil/qzPrint.h>

#include "interactionMgr.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {
constexpr unsigned int theKind = 2;
constexpr std::size_t theLength = 12;
}  // namespace

bool DtInteractionMgr::save(DtRtiSaveFile& file) {
  DtSavePacketWriter out(theKind);
  out.putBool(relevanceAdvisorySwitch());
  out.putU8(0);
  out.putU16(0);
  return out.writeTo(file);
}

void DtInteractionMgr::prepareToRestore() {}

bool DtInteractionMgr::restore(DtRtiSaveFile& file) {
  DtSavePacketReader in(file.readNextPacket());
  if (!in.ok() || in.kind() != theKind || in.length() != theLength) {
    QORRti::DtWarn << "IntMgr received an incorrect save packet, restore aborted\n";
    return false;
  }
  setRelevanceAdvisorySwitch(in.getU8() != 0);
  return true;
}
