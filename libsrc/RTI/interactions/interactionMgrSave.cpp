// The interaction manager's own packet holds only its relevance advisory switch; declarations, remote
// subscriptions and tallies are saved by the class records.

#include <QOR/qzutil/qzPrint.h>

#include "interactionMgr.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {
constexpr unsigned int theKind = 2;
}  // namespace

// A packet the file could not take is reported: the federate manager would otherwise answer a save that lost
// this manager's state as saved.
bool DtInteractionMgr::save(DtRtiSaveFile& file) {
  DtSavePacketWriter out(theKind);
  out.putBool(relevanceAdvisorySwitch());
  out.putU8(0);
  out.putU16(0);
  return out.writeTo(file);
}

void DtInteractionMgr::prepareToRestore() {}

bool DtInteractionMgr::restore(DtRtiSaveFile& file) {
  // The packet is known by its kind; one too short to hold the switch byte is refused as well, since reading
  // the byte would go past the packet.
  DtSavePacketReader in(file.readNextPacket());
  unsigned int const advisory = in.ok() && in.kind() == theKind ? in.getU8() : 0;
  if (!in.ok() || in.kind() != theKind) {
    QORRti::DtWarn << "IntMgr received an incorrect save packet, restore aborted\n";
    return false;
  }
  setRelevanceAdvisorySwitch(advisory != 0);
  return true;
}
