// Name reservation, synchronization point, save, restore and status messages: hand-written logic.

#include <QOR/qzutil/qzExceptions.h>

#include <cstring>

#include "DtToWString.h"
#include "fedHandleSet.h"
#include "handleHelper.h"
#include "rtiMsgs.h"
#if defined(QOR_LRC_13)
#include <RTI.hh>
#endif

using QORRti::DtString;

#define DT_DEFINE_MULTI_NAMES(Name)                                                                     \
  void Dt##Name##Msg::setObjectNames(std::set<std::wstring> const& names) {                             \
    std::vector<DtString> narrow;                                                                       \
    for (std::wstring const& w : names) {                                                               \
      std::string s;                                                                                    \
      for (wchar_t c : w) s += static_cast<char>(c & 0xFF);                                             \
      narrow.push_back(DtString(s));                                                                    \
    }                                                                                                   \
    setObjectNameList(narrow);                                                                          \
  }                                                                                                     \
  void Dt##Name##Msg::getObjectNames(std::set<std::wstring>& names) const {                             \
    std::vector<DtString> narrow;                                                                       \
    getObjectNameList(narrow);                                                                          \
    for (DtString const& s : narrow) {                                                                  \
      std::wstring w;                                                                                   \
      for (int i = 0; i < s.length(); ++i) w += static_cast<wchar_t>(static_cast<unsigned char>(s[i])); \
      names.insert(w);                                                                                  \
    }                                                                                                   \
  }
DT_DEFINE_MULTI_NAMES(ReserveMultiName)
DT_DEFINE_MULTI_NAMES(MultiNameReserved)
DT_DEFINE_MULTI_NAMES(ReleaseMultiName)

// The names area is the last: sized once, then written.
#define DT_DEFINE_MULTI_NAMES_REQUEST(Name)                                 \
  void Dt##Name##Msg::set(std::set<std::wstring> const& names) {            \
    changeSize(setMinSizes(names));                                         \
    setObjectNames(names);                                                  \
  }                                                                         \
  int Dt##Name##Msg::setMinSizes(std::set<std::wstring> const& names) {     \
    unsigned long size = 0;                                                 \
    for (std::wstring const& name : names) size += name.size() + 1;         \
    DtMsgCheckFits("getObjectNameList", size, fieldMax(f_objectNamesSize)); \
    setObjectNamesSize(size);                                               \
    return theLayout.minSize + static_cast<int>(size);                      \
  }
DT_DEFINE_MULTI_NAMES_REQUEST(ReserveMultiName)
DT_DEFINE_MULTI_NAMES_REQUEST(ReleaseMultiName)

std::set<std::wstring> DtMultiNameReservedMsg::getObjects() const {
  std::set<std::wstring> names;
  getObjectNames(names);
  return names;
}

void DtSyncPointMsg::set(DtSyncMsgType kind, unsigned long federateId, DtSyncPointStatus status, char const* label,
                         QORApi::VariableLengthData const* tag, DtFederateHandleSet const* federates,
                         DtFederateHandleSet const* unsuccessfulFederates) {
  setSyncMsgKind(kind);
  setFederateId(federateId);
  setSyncPointStatus(status);
  setFederates(federates);
  setUnsuccessfulFederates(unsuccessfulFederates);
  setTag(tag ? *tag : QORApi::VariableLengthData());
  setSyncPointName(label);
}

void DtSyncPointMsg::setSyncPointName(char const* label) {
  if (!label) {
    resizeArea(a_syncPointName, 0);
    return;
  }
  setSyncPointNameArea(DtString(label));
  if (!*label) *namePtr() = '\0';  // the label is copied with its NUL also when empty
}

namespace {
// The set's local numbers in the set's order; a null set is an empty list.
std::vector<unsigned int> localNumbers(DtFederateHandleSet const* federates) {
  std::vector<unsigned int> list;
  for (unsigned long i = 0; federates && i < federates->size(); ++i)
    list.push_back(static_cast<unsigned int>(federates->getHandle(i) & 0xFFFFu));
  return list;
}

// Only the low 16 bits are a local number: higher bits from a peer would name a federate of another execution.
// A set that refuses a handle (HLA 1.3: ValueCountExceeded) gets the others; the refusal is reported.
void addNumbers(std::vector<unsigned int> const& numbers, DtFederateHandleSet* federates, char const* refused) {
  if (!federates) return;
  for (unsigned int number : numbers) {
#if defined(QOR_LRC_13)
    try {
      federates->add(number & 0xFFFFu);
    } catch (RTI::ValueCountExceeded&) {
      QORRti::DtInfo << refused;
    }
#else
    (void)refused;
    federates->add(number & 0xFFFFu);
#endif
  }
}
}  // namespace

void DtSyncPointMsg::setFederates(DtFederateHandleSet const* federates) {
  std::vector<unsigned int> numbers = localNumbers(federates);  // before the cache goes: it may be the argument
  myFederates.reset();
  setFederateNumbers(numbers);
}

void DtSyncPointMsg::getFederates(DtFederateHandleSet* federates) const {
  std::vector<unsigned int> numbers;
  federateNumbers(numbers);
  addNumbers(numbers, federates, "DtSyncPointMsg::getFederates needs larger set.\n");
}

DtFederateHandleSet const* DtSyncPointMsg::federates() const {
  if (handleArraySize() == 0) return nullptr;
  if (!myFederates) {
    auto set = std::make_shared<DtFederateHandleSet>(fedExHandle());
    getFederates(set.get());
    myFederates = set;
  }
  return myFederates.get();
}

void DtSyncPointMsg::setUnsuccessfulFederates(DtFederateHandleSet const* federates) {
  std::vector<unsigned int> numbers = localNumbers(federates);
  myUnsuccessfulFederates.reset();
  setUnsuccessfulFederateNumbers(numbers);
}

void DtSyncPointMsg::getUnsuccessfulFederates(DtFederateHandleSet* federates) const {
  std::vector<unsigned int> numbers;
  unsuccessfulFederateNumbers(numbers);
  addNumbers(numbers, federates, "DtSyncPointMsg::getUnsuccessfulFederates needs larger set.\n");
}

DtFederateHandleSet const* DtSyncPointMsg::unsuccessfulFederates() const {
  if (unsuccessfulHandleArraySize() == 0) return nullptr;
  if (!myUnsuccessfulFederates) {
    auto set = std::make_shared<DtFederateHandleSet>(fedExHandle());
    getUnsuccessfulFederates(set.get());
    myUnsuccessfulFederates = set;
  }
  return myUnsuccessfulFederates.get();
}

void DtNullMsg::printData(DtLogicalTimeFactory*) const { QORRti::DtVerbose << "Null message\n"; }

void DtSaveCompleteMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("label:", label());
  DtMsgPrintAttribute("Result:", successIndicator() ? "Success" : "Fail");
}

void DtRestoreReplyMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("label:", label() ? label() : "");
  char const* text = " UNKNOWN";
  switch (reply()) {
    case RestoreOk:
      text = " Restore Ok";
      break;
    case NoLabel:
      text = " No Label";
      break;
    case WrongConfiguration:
      text = " Wrong Configuration";
      break;
    case RestoreInProgress:
      text = " Restore in Progress";
      break;
    default:
      break;
  }
  DtMsgPrintAttribute("reply:", text);
}

namespace {
// One entry of a status list as the wire holds it: federate numbers of 16 bits and the status value.
struct WireEntry {
  unsigned short federate;
  unsigned short post;
  unsigned short status;
};

unsigned short numberOf(QORApi::FederateHandle const& handle) {
  return static_cast<unsigned short>(QORApi::makeFederateHandleImpl(handle));
}

WireEntry wireEntry(QORApi::FederateHandleSaveStatusPair const& entry) {
  return {numberOf(entry.first), 0, static_cast<unsigned short>(entry.second)};
}
#if defined(QOR_ENGINE_VALUES_1516E)
WireEntry wireEntry(QORApi::FederateRestoreStatus const& entry) {
  return {numberOf(entry.preRestoreHandle), numberOf(entry.postRestoreHandle),
          static_cast<unsigned short>(entry.status)};
}
#else
// The 1516-2000 list has no post-restore handle: the second number stays 0 and its readers do not use it.
WireEntry wireEntry(QORApi::FederateHandleRestoreStatusPair const& entry) {
  return {numberOf(entry.first), 0, static_cast<unsigned short>(entry.second)};
}
#endif

WireEntry readEntry(char const* p) {
  auto at = [p](int offset) {
    return static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(p + offset));
  };
  return {at(0), at(2), at(4)};
}

// A status beyond the standard's enumerators is none the enumeration can hold (converting it is undefined): it
// decodes as no save or restore in progress; printing still shows the number the message carries.
void appendDecoded(QORApi::FederateHandleSaveStatusPairVector& list, unsigned long base, WireEntry const& e) {
  list.emplace_back(QORApi::makeFederateHandle(base | e.federate),
                    e.status <= 3 ? static_cast<QORApi::SaveStatus>(e.status) : QORApi::NO_SAVE_IN_PROGRESS);
}
QORApi::RestoreStatus restoreStatusOf(unsigned short status) {
  return status <= 5 ? static_cast<QORApi::RestoreStatus>(status) : QORApi::NO_RESTORE_IN_PROGRESS;
}
#if defined(QOR_ENGINE_VALUES_1516E)
void appendDecoded(QORApi::FederateRestoreStatusVector& list, unsigned long base, WireEntry const& e) {
  list.emplace_back(QORApi::makeFederateHandle(base | e.federate), QORApi::makeFederateHandle(base | e.post),
                    restoreStatusOf(e.status));
}
#else
void appendDecoded(QORApi::FederateHandleRestoreStatusPairVector& list, unsigned long base, WireEntry const& e) {
  list.emplace_back(QORApi::makeFederateHandle(base | e.federate), restoreStatusOf(e.status));
}
#endif

void printEntries(char const* p, unsigned long count, bool isRestore, char const* (*name)(std::int32_t)) {
#if defined(QOR_LRC_1516)
  isRestore = false;  // the 1516-2000 entries carry no post-restore number
#endif
  for (unsigned long i = 0; p && i < count; ++i, p += 6) {
    WireEntry const e = readEntry(p);
    if (isRestore)
      QORRti::DtVerbose("(%03d) Old Handle: %d, New Handle: %d, Status: %s(%d)\n", static_cast<int>(i), e.federate,
                        e.post, name(e.status), e.status);
    else
      QORRti::DtVerbose("(%03d) Federate: %d, Status: %s(%d)\n", static_cast<int>(i), e.federate, name(e.status),
                        e.status);
  }
}
}  // namespace

#define DT_DEFINE_STATUS_LIST(Name, List, Status, isRestore, names, unknown)                                          \
  void Dt##Name##Msg::set(unsigned long requestingFederate, List const& list) {                                       \
    setRequestingFederate(requestingFederate & 0xFFFFu);                                                              \
    set##Name(list, true);                                                                                            \
  }                                                                                                                   \
  void Dt##Name##Msg::writeStatusList(List const& list, bool resize) {                                                \
    if (resize) {                                                                                                     \
      resizeItems(a_netStatusList, list.size());                                                                      \
    } else {                                                                                                          \
      /* The count sizes the list area: a longer list would be written past the message's bytes. */                   \
      if (list.size() > numberFederates())                                                                            \
        throw QORRti::DtException("status list does not fit the message's list area");                                \
      setNumberFederates(list.size());                                                                                \
    }                                                                                                                 \
    char* p = netStatusList();                                                                                        \
    for (auto const& entry : list) {                                                                                  \
      WireEntry const e = wireEntry(entry);                                                                           \
      *reinterpret_cast<QORRti::DtNetU16*>(p) = e.federate;                                                           \
      *reinterpret_cast<QORRti::DtNetU16*>(p + 2) = e.post;                                                           \
      *reinterpret_cast<QORRti::DtNetU16*>(p + 4) = e.status;                                                         \
      p += 6;                                                                                                         \
    }                                                                                                                 \
    myDecodedStatus.clear();                                                                                          \
    myStatusDecoded = false;                                                                                          \
  }                                                                                                                   \
  /* The federation execution part is added back to each federate number: the handles then equal the ones the */      \
  /* join returned, which carry it in the 1516-2000 build too; numbers alone would let a federate find neither  */    \
  /* itself nor the others in the answer.                                                                        */   \
  List const& Dt##Name##Msg::decodedStatusList() const {                                                              \
    if (myStatusDecoded) return myDecodedStatus;                                                                      \
    myStatusDecoded = true;                                                                                           \
    char const* p = netStatusList();                                                                                  \
    if (!p) return myDecodedStatus;                                                                                   \
    myDecodedStatus.reserve(numberFederates());                                                                       \
    unsigned long base = (fedExHandle() << 16) & 0xFFFFFFFFul;                                                        \
    for (unsigned long i = 0; i < numberFederates(); ++i, p += 6) appendDecoded(myDecodedStatus, base, readEntry(p)); \
    return myDecodedStatus;                                                                                           \
  }                                                                                                                   \
  char const* Dt##Name##Msg::statusToString(Status status) {                                                          \
    static char const* const theNames[] = names;                                                                      \
    return status >= 0 && status < Status(sizeof theNames / sizeof *theNames) ? theNames[status] : unknown;           \
  }                                                                                                                   \
  void Dt##Name##Msg::printData(DtLogicalTimeFactory*) const {                                                        \
    DtMsgPrintAttribute("Requesting Federate  :", requestingFederate());                                              \
    DtMsgPrintAttribute("Federate Status Count:", numberFederates());                                                 \
    printEntries(netStatusList(), numberFederates(), isRestore, &statusToString);                                     \
  }

#define DT_SAVE_STATUS_NAMES \
  { "NoSaveInProgress", "InstructedToSave", "Saving", "WaitingForFederationToSave" }
#define DT_RESTORE_STATUS_NAMES                                                                              \
  {                                                                                                          \
    "NoRestoreInProgress", "FederateRestoreRequestPending", "WaitingForRestoreToBegin", "PreparedToRestore", \
        "Restoring", "WaitingForFederationToRestore"                                                         \
  }
namespace {
char const* const theUnknownSave = "UnknownSaveStatus";
char const* const theUnknownRestore = "UnknownRestoreStatus";
}  // namespace
DT_DEFINE_STATUS_LIST(SaveStatus, QORApi::FederateHandleSaveStatusPairVector, DtSaveStatus, false, DT_SAVE_STATUS_NAMES,
                      theUnknownSave)
DT_DEFINE_STATUS_LIST(RestoreStatus, DtRestoreStatusList, DtRestoreStatus, true, DT_RESTORE_STATUS_NAMES,
                      theUnknownRestore)
