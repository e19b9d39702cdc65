#pragma once

// FOM reports (kinds 45, 47, 48) whose lists one message cannot carry: every count of a message is 16 bits, so a
// FOM of more than 65535 classes, attributes or parameters, or of more than 64 KiB of names in one list, travels
// as parts (kind 51); this mends lost data, as such a report went nowhere. A report that fits goes as one message
// of its kind, exactly as before. The senders (the LRC's client and the assistant's peer) ask these builders
// first; a receiver puts the parts of one report together with an assembly and reads the report from the messages
// of its kind that the parts hold.

#include <QOR/assistant/assistantNetStatsFomPartMsg.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace DtAssistantFomReportParts {

// Bytes of array elements in one part: with its message's fixed part (at most 40 bytes) it stays within the
// 16-bit count of the part's frame.
constexpr std::size_t theFrameBudget = 65480;
// Parts of one report at most: 64 MiB, far above any FOM's names, bounds what a receiver holds.
constexpr unsigned int theMaxParts = 1024;

using Parts = std::vector<std::unique_ptr<DtAssistantNetStatsFomPartMsg>>;
using Handles = std::vector<unsigned int>;
using Names = std::vector<QORRti::DtString>;
using Flags = std::vector<bool>;

// Each builder gives no parts when one message of the kind carries every list; the parts have no component id
// yet. A report that parts cannot carry either (a name longer than a part, more parts than a receiver takes)
// throws QORRti::DtException with the reason.
Parts tree(Handles const& objectHandles, Handles const& objectParents, Names const& objectNames,
           Handles const& interactionHandles, Handles const& interactionParents, Names const& interactionNames);
Parts names(DtAssistantHandleType classType, DtAssistantHandleType elementType, DtAssistantHandleType parentType,
            Handles const& classPerElement, Handles const& elements, Names const& elementNames,
            Handles const& parents, Handles const& totalClasses);
Parts state(DtAssistantHandleType type, bool initial, Handles const& classPerElement, Handles const& elements,
            Flags const& publishes, Flags const& subscribes, std::vector<QORRti::DtTransportType> const& transports,
            std::vector<QORRti::DtOrderType> const& orders, Flags const& classPublishes,
            Flags const& classSubscribes, Handles const& classes);

// The parts of one report as they arrive, in order. A part 0 starts a report afresh; any other part must be the
// next one of the report begun, with the same kind, types and count; the handle type must be one of the kind's
// (0 for a tree, 0 or 1 for names, 3 or 4 for state); its embedded message must be a sound message of the report's
// kind (checked as a received frame is). A refused part leaves the assembly empty.
class Assembly {
 public:
  enum Step { Refused, Pending, Complete };
  Step add(DtAssistantNetStatsFomPartMsg const& part, QORRti::DtString& why);
  // The report's messages, in part order, once complete: the first is the report's kind, type and flag.
  std::vector<DtAssistantMsg const*> frames() const;
  // Copies of the parts themselves, for passing the report on unchanged.
  std::vector<DtAssistantMsg const*> parts() const;
  void clear();
  bool empty() const { return myParts.empty(); }

 private:
  std::vector<std::unique_ptr<DtAssistantMsg>> myFrames;
  std::vector<std::unique_ptr<DtAssistantMsg>> myParts;
  unsigned int myKind = 0;
  unsigned int myCount = 0;
  unsigned int myHandleType = 0;
  bool myInit = false;
};

}  // namespace DtAssistantFomReportParts
