/*
 * Turns the words of class and attribute entries into the target's enumerations by exact,
 * case-sensitive comparison. A null value means that the entry gave none and is not an error.
 * Transportation, order and sharing return false for an unknown word so that the caller can react,
 * while ownership and update type fall back to a default without a signal.
 */
#include "fedReaderValues.h"

#include <cstring>

namespace QORRti {
namespace fedxml {

namespace {

// Null matches no word, which lets the functions below chain their tests without checking for it.
bool is(char const* value, char const* word) { return value && std::strcmp(value, word) == 0; }

}  // namespace

bool standardTransport(char const* value, DtTransportType& transport) {
  if (!value) {
    transport = DtTransportUnknown;
  } else if (is(value, "HLAbestEffort")) {
    transport = DtBestEffort;
  } else if (is(value, "HLAreliable")) {
    transport = DtReliable;
  } else {
    return false;
  }
  return true;
}

bool orderFromText(char const* value, DtOrderType& order) {
  if (!value) {
    order = DtOrderUnknown;
  } else if (is(value, "Receive")) {
    order = DtReceive;
  } else if (is(value, "TimeStamp")) {
    order = DtTimeStamp;
  } else {
    return false;
  }
  return true;
}

namespace {
// "attribute \"X\"" or "interaction class \"Y\"", from the element's tag.
DtString element(char const* kind, char const* name) {
  // Only the tag interactionClass is reworded; another tag is quoted as it stands, and a null one
  // becomes "element".
  DtString text =
      (kind && std::strcmp(kind, "interactionClass") == 0) ? "interaction class" : (kind ? kind : "element");
  return text + " \"" + (name ? name : "") + "\"";
}
}  // namespace

DtString unknownTransportationMessage(char const* value, char const* kind, char const* name) {
  return DtString("unknown transportation \"") + (value ? value : "") + "\" of " + element(kind, name) +
         " (neither HLAreliable, HLAbestEffort nor in a transportations table)";
}

bool sharingFromText(char const* value, DtSharingType_enum& sharing) {
  // Assigned before any test, so the output is set even when the result is false.
  sharing = DtSharingPublishSubscribe;
  if (!value || is(value, "PublishSubscribe")) return true;
  if (is(value, "Publish")) {
    sharing = DtSharingPublish;
  } else if (is(value, "Subscribe")) {
    sharing = DtSharingSubscribe;
  } else if (is(value, "Neither")) {
    sharing = DtSharingNeither;
  } else {
    return false;
  }
  return true;
}

DtOwnershipType_enum ownershipFromText(char const* value) {
  if (is(value, "Divest")) return DtOwnershipDivest;
  if (is(value, "Acquire")) return DtOwnershipAcquire;
  if (is(value, "DivestAcquire")) return DtOwnershipDivestAcquire;
  // Reached for null and for a word in other case, such as "divest".
  return DtOwnershipNoTransfer;
}

DtFomUpdateType_enum updateTypeFromText(char const* value) {
  if (is(value, "Static")) return DtFomUpdateStatic;
  if (is(value, "Periodic")) return DtFomUpdatePeriodic;
  if (is(value, "Conditional")) return DtFomUpdateConditional;
  return DtFomUpdateNA;
}

}  // namespace fedxml
}  // namespace QORRti
