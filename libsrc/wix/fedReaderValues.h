#pragma once

// Words of class and attribute entries that both XML object-model formats spell the same; each reader
// only differs in where it finds them (an XML attribute or a child element).

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

namespace QORRti {
namespace fedxml {

// "HLAbestEffort" or "HLAreliable"; no value gives DtTransportUnknown. False (transport untouched) for any
// other name, which only a transportation table can resolve.
bool standardTransport(char const* value, DtTransportType& transport);

// "Receive" or "TimeStamp"; no value gives DtOrderUnknown. False for any other word.
bool orderFromText(char const* value, DtOrderType& order);

// The error text of a transportation that is neither standard nor in any transportations table read.
DtString unknownTransportationMessage(char const* value, char const* kind, char const* name);

// No value or "PublishSubscribe", "Publish", "Subscribe", "Neither". False for any other word, which leaves
// DtSharingPublishSubscribe.
bool sharingFromText(char const* value, DtSharingType_enum& sharing);

// An unknown or missing word gives the default: no transfer, and no update type.
DtOwnershipType_enum ownershipFromText(char const* value);
DtFomUpdateType_enum updateTypeFromText(char const* value);

}  // namespace fedxml
}  // namespace QORRti
