/*
 * Renders RTI API values as text for MOM reports. A plain assignment of a single handle or time
 * writes the value on its own, while a verbose form wraps it in its type's label and can add names
 * and bytes as the level rises. On the verbose path assignVerbose calls the matching
 * tryAssignVerbose, which builds the body in a separate argument, and an exception on the way ends
 * as the label with {error}. Plain assignments of value maps, status vectors and attribute,
 * dimension or federate sets take that same path with level 0.
 */
#include "momArgument.h"

#include <QOR/qzutil/qzExceptions.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <sstream>

#include "DtToWString.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "objectClassInfo.h"
#include "rtiObject.h"

namespace {

// The dimensions that MOM arguments name all lie in the global space.
constexpr unsigned long theGlobalSpace = 1;

// A null name raises an exception here instead of becoming an empty text. Inside a verbose build
// tryBuild catches it, so the argument ends as label{error}; the append overloads that take char
// pointers let it reach their caller.
std::wstring widen(char const* text) {
  if (!text) DT_THROW(QORRti::DtInvalidInput, "a name to render is null");
  return QORRti::DtToWString(text);
}

std::wstring widen(QORRti::DtString const& text) { return QORRti::DtToWString(text); }

std::wstring decimal(unsigned long value) { return std::to_wstring(value); }

template <typename Handle>
std::wstring textOf(Handle const& handle) {
  return handle.toString();
}

// Joins the texts that render gives for each element with the separator.
template <typename Container, typename Render>
std::wstring joined(Container const& elements, wchar_t const* separator, Render render) {
  std::wstring text;
  bool first = true;
  for (auto const& element : elements) {
    // The separator goes in front of each element but the first, so three elements get two
    // separators and an empty container gives an empty text.
    if (!first) text += separator;
    first = false;
    text += render(element);
  }
  return text;
}

// Works on the plain number so that the restore status types of both API generations can share one
// table. 0 and values outside 1 to 5 give NO_RESTORE_IN_PROGRESS.
std::wstring restoreStatusWord(int status) {
  switch (status) {
    case 1:
      return L"FEDERATE_RESTORE_REQUEST_PENDING";
    case 2:
      return L"FEDERATE_WAITING_FOR_RESTORE_TO_BEGIN";
    case 3:
      return L"FEDERATE_PREPARED_TO_RESTORE";
    case 4:
      return L"FEDERATE_RESTORING";
    case 5:
      return L"FEDERATE_WAITING_FOR_FEDERATION_TO_RESTORE";
    default:
      return L"NO_RESTORE_IN_PROGRESS";
  }
}

// Works on the number like restoreStatusWord: 1 to 3 name a phase of the save, and 0 or an
// unlisted value gives NO_SAVE_IN_PROGRESS.
std::wstring saveStatusWord(int status) {
  switch (status) {
    case 1:
      return L"FEDERATE_INSTRUCTED_TO_SAVE";
    case 2:
      return L"FEDERATE_SAVING";
    case 3:
      return L"FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE";
    default:
      return L"NO_SAVE_IN_PROGRESS";
  }
}

// Builds label{body} into the argument; any failure leaves label{error}.
template <typename Build>
bool tryBuild(DtMomArgument& argument, wchar_t const* label, Build build) {
  // Needed when the argument already holds text, because the label and body are appended, not
  // assigned.
  argument.clear();
  try {
    // The body grows in its own argument, so the label and both braces are written only after
    // build has returned. An exception midway therefore leaves no half-written text behind.
    DtMomArgument body;
    build(body);
    argument.appendWithLabel(std::wstring(label), body);
    return true;
  } catch (...) {
    // The exception stops here and only false goes out. The argument is left empty; the error text
    // is added by withError, so a direct caller of tryAssignVerbose has to look at the result.
    argument.clear();
    return false;
  }
}

// A successful build passes through untouched. After a failure the label and {error} become the
// whole content, so a failed federate handle reads FederateHandle{error}.
DtMomArgument& withError(DtMomArgument& argument, bool built, wchar_t const* label) {
  if (!built) {
    argument.assign(label);
    argument += L"{error}";
  }
  return argument;
}

// Names need both a context to ask and a level other than 0. The forms below dereference their
// context for a name only after this has returned true, which is what lets callers pass a null
// context.
bool named(void const* context, int level) { return context && level != 0; }

// An attribute as the attribute forms write it: name{handle} with names, else the handle.
void appendAttribute(DtMomArgument& body, QORApi::AttributeHandle const& handle, DtObjectClassInfo const* cls,
                     int level) {
  if (named(cls, level)) {
    // The class description looks attributes up by number, so the number is taken out of the API
    // handle first. The text inside the braces still comes from the handle itself.
    unsigned long const number = QORApi::AttributeHandleFriend::getImplementation(handle);
    body.appendWithLabel(widen(cls->attrName(number)), textOf(handle));
  } else {
    body += textOf(handle);
  }
}

void appendAttributes(DtMomArgument& body, QORApi::AttributeHandleSet const& handles, DtObjectClassInfo const* cls,
                      int level) {
  // Two attributes with names give a{h1},b{h2}; an empty set adds nothing to the body.
  bool first = true;
  for (auto const& handle : handles) {
    if (!first) body += L",";
    first = false;
    appendAttribute(body, handle, cls, level);
  }
}

// Writes name(handle) when names are wanted, else the bare handle. The single dimension and the
// dimension set both go through here, so a change of format reaches both.
void appendDimension(DtMomArgument& body, QORApi::DimensionHandle const& handle, DtFomClassMgr const* fom, int level) {
  if (named(fom, level)) {
    unsigned long const number = QORApi::DimensionHandleFriend::getImplementation(handle);
    body.appendWithName(fom->dimName(number, theGlobalSpace, true), textOf(handle));
  } else {
    body += textOf(handle);
  }
}

void appendFederate(DtMomArgument& body, QORApi::FederateHandle const& handle, DtManagerHost* federates, int level) {
  if (named(federates, level)) {
    // The federate manager names federates by their number within the execution, the low 16 bits.
    unsigned long const number = QORApi::FederateHandleFriend::getImplementation(handle) & 0xFFFF;
    // For a handle value of 0x00020005 the mask leaves 5 as the number to look up, while the text
    // in parentheses still comes from the full handle.
    body.appendWithName(widen(federates->getFederateNameFromHandle(number)), textOf(handle));
  } else {
    body += textOf(handle);
  }
}

// Serves the reflect and receive infos, whose fields have the same names. Producer P with regions
// R1 and R2 gives P:(R1,R2), and with neither flag set the result is N/A:N/A. A region set that is
// present but empty still prints its parentheses, as P:(), which keeps it apart from having no
// regions.
template <typename Info>
std::wstring producerAndRegions(Info const& info) {
  std::wstring text = info.hasProducingFederate ? textOf(info.producingFederate) : std::wstring(L"N/A");
  text += L":";
  if (info.hasSentRegions) {
    text += L"(";
    text += joined(info.sentRegions, L",", [](QORApi::RegionHandle const& h) { return textOf(h); });
    text += L")";
  } else {
    text += L"N/A";
  }
  return text;
}

}  // namespace

DtMomArgument::~DtMomArgument() {}

// ---- building blocks ------------------------------------------------------------------------------------------

void DtMomArgument::appendWithLabel(std::wstring const& label, std::wstring const& value) {
  *this += label;
  *this += L"{";
  *this += value;
  *this += L"}";
}
// The narrow overloads widen their texts and pass them to the wide one, so the braces are written
// in one place. Widening happens before that call, so a null text raises its exception before
// anything is appended.
void DtMomArgument::appendWithLabel(char const* label, std::wstring const& value) {
  appendWithLabel(widen(label), value);
}
void DtMomArgument::appendWithLabel(std::wstring const& label, char const* value) {
  appendWithLabel(label, widen(value));
}
void DtMomArgument::appendWithLabel(char const* label, char const* value) {
  appendWithLabel(widen(label), widen(value));
}

// Parentheses join a name to its handle, where braces join a label to its content. The two nest,
// as in ObjectClassHandle{name(handle)}.
void DtMomArgument::appendWithName(std::wstring const& name, std::wstring const& value) {
  *this += name;
  *this += L"(";
  *this += value;
  *this += L")";
}
void DtMomArgument::appendWithName(char const* name, std::wstring const& value) { appendWithName(widen(name), value); }
void DtMomArgument::appendWithName(std::wstring const& name, char const* value) { appendWithName(name, widen(value)); }
void DtMomArgument::appendWithName(char const* name, char const* value) { appendWithName(widen(name), widen(value)); }

// Text P with a size of 12 becomes P-12. The parameter map uses this for parameters it writes
// without a name.
void DtMomArgument::appendWithSize(std::wstring const& value, std::size_t size) {
  *this += value;
  *this += L"-";
  *this += std::to_wstring(size);
}

// Writes the byte count in decimal, then two lowercase hex digits per byte, high half first: the
// bytes 0x0A and 0xFF give [2: 0aff]. A size of 0 gives [0: ] and the data pointer is not read.
void DtMomArgument::appendAsHex(void const* data, std::size_t size) {
  static wchar_t const theDigits[] = L"0123456789abcdef";
  // Bytes must be unsigned: with a signed char, a value of 0x80 or above would shift to a negative
  // index into the digits.
  unsigned char const* bytes = static_cast<unsigned char const*>(data);
  *this += L"[";
  *this += std::to_wstring(size);
  *this += L": ";
  for (std::size_t i = 0; i < size; ++i) {
    push_back(theDigits[bytes[i] >> 4]);
    push_back(theDigits[bytes[i] & 0x0f]);
    if (i != 0 && i % 8 == 0) push_back(L' ');
  }
  *this += L"]";
}

// ---- plain forms ----------------------------------------------------------------------------------------------

DtMomArgument& DtMomArgument::operator=(bool value) {
  assign(value ? L"true" : L"false");
  return *this;
}

DtMomArgument& DtMomArgument::operator=(unsigned long value) {
  assign(decimal(value));
  return *this;
}

DtMomArgument& DtMomArgument::operator=(double value) {
  // The stream's default format keeps six significant digits, so 0.1234567 becomes 0.123457 and
  // 1000000 becomes 1e+06. Further digits do not reach the report.
  std::wostringstream out;
  out << value;
  assign(out.str());
  return *this;
}

DtMomArgument& DtMomArgument::operator=(wchar_t const* value) {
  // Null counts as an empty text here, because assigning a null pointer to a string is undefined.
  // This differs from widen, which rejects null with an exception.
  if (value) {
    assign(value);
  } else {
    clear();
  }
  return *this;
}

DtMomArgument& DtMomArgument::operator=(std::wstring const& value) {
  assign(value);
  return *this;
}

DtMomArgument& DtMomArgument::operator=(std::set<std::wstring> const& value) {
  *this += joined(value, L",", [](std::wstring const& s) { return s; });
  return *this;
}

DtMomArgument& DtMomArgument::operator=(std::vector<std::wstring> const& value) {
  *this += joined(value, L",", [](std::wstring const& s) { return s; });
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::RegionHandleSet const& value) {
  *this += joined(value, L",", [](QORApi::RegionHandle const& h) { return textOf(h); });
  return *this;
}

// The handles and times from here on are written as their own toString text, with no type label
// and no name; the verbose forms add those. Each goes through the wide-string assignment, which
// replaces the old content.
DtMomArgument& DtMomArgument::operator=(QORApi::AttributeHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::DimensionHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::FederateHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::InteractionClassHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::ObjectClassHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::ObjectInstanceHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::ParameterHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::RegionHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::MessageRetractionHandle const& value) { return *this = textOf(value); }
DtMomArgument& DtMomArgument::operator=(QORApi::LogicalTime const& value) { return *this = value.toString(); }
DtMomArgument& DtMomArgument::operator=(QORApi::LogicalTimeInterval const& value) { return *this = value.toString(); }

DtMomArgument& DtMomArgument::operator=(QORApi::RangeBounds const& value) {
  // The first bound is assigned, which drops the old content, and the rest is appended: bounds 2
  // and 8 give 2,8.
  assign(decimal(value.getLowerBound()));
  *this += L",";
  *this += decimal(value.getUpperBound());
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::VariableLengthData const& value) {
  // Cleared first because appendWithName only appends. The bytes themselves are not shown: 12 of
  // them read VariableLengthData(12), with parentheses where the verbose form has braces.
  clear();
  appendWithName(std::wstring(L"VariableLengthData"), decimal(value.size()));
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::FederateAmbassador& value) {
  std::wostringstream out;
  // Only the ambassador's address is written. The cast selects the stream's pointer output, whose
  // exact format is up to the standard library.
  out << static_cast<void const*>(&value);
  assign(out.str());
  return *this;
}

// The enumerators' values differ between the generations (receive order and reliable are 1 in 1516-2010, 0 in
// 1516-2000); the names do not.
DtMomArgument& DtMomArgument::operator=(QORApi::OrderType value) {
  assign(value == QORApi::RECEIVE ? L"RECEIVE" : L"TIMESTAMP");
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::TransportationType value) {
  // Only RELIABLE is tested, so any other transportation value is written as HLAbestEffort.
  assign(value == QORApi::RELIABLE ? L"HLAreliable" : L"HLAbestEffort");
  return *this;
}

#if defined(QOR_ENGINE_VALUES_1516E)
DtMomArgument& DtMomArgument::operator=(QORApi::CallbackModel value) {
  assign(value == 0 ? L"HLA_IMMEDIATE" : L"HLA_EVOKED");
  return *this;
}
#endif

DtMomArgument& DtMomArgument::operator=(QORApi::ResignAction value) {
  // The words are chosen by number, so this table depends on the enumerators keeping their values
  // 0 to 4. Any other number reads NO_ACTION.
  switch (static_cast<int>(value)) {
    case 0:
      assign(L"UNCONDITIONALLY_DIVEST_ATTRIBUTES");
      break;
    case 1:
      assign(L"DELETE_OBJECTS");
      break;
    case 2:
      assign(L"CANCEL_PENDING_OWNERSHIP_ACQUISITIONS");
      break;
    case 3:
      assign(L"DELETE_OBJECTS_THEN_DIVEST");
      break;
    case 4:
      assign(L"CANCEL_THEN_DELETE_THEN_DIVEST");
      break;
    default:
      assign(L"NO_ACTION");
  }
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::RestoreFailureReason value) {
  // Reasons 1 to 3 have words of their own; 0 and unlisted values share the default, so an unknown
  // reason also reads RTI_UNABLE_TO_RESTORE.
  switch (static_cast<int>(value)) {
    case 1:
      assign(L"FEDERATE_REPORTED_FAILURE_DURING_RESTORE");
      break;
    case 2:
      assign(L"FEDERATE_RESIGNED_DURING_RESTORE");
      break;
    case 3:
      assign(L"RTI_DETECTED_FAILURE_DURING_RESTORE");
      break;
    default:
      assign(L"RTI_UNABLE_TO_RESTORE");
  }
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::SaveFailureReason value) {
  // Numbered like the restore reasons, with 4 added for a save time that cannot be honored. 0 and
  // unlisted values read RTI_UNABLE_TO_SAVE.
  switch (static_cast<int>(value)) {
    case 1:
      assign(L"FEDERATE_REPORTED_FAILURE_DURING_SAVE");
      break;
    case 2:
      assign(L"FEDERATE_RESIGNED_DURING_SAVE");
      break;
    case 3:
      assign(L"RTI_DETECTED_FAILURE_DURING_SAVE");
      break;
    case 4:
      assign(L"SAVE_TIME_CANNOT_BE_HONORED");
      break;
    default:
      assign(L"RTI_UNABLE_TO_SAVE");
  }
  return *this;
}

namespace {

// Takes a plain number because the two API generations name their service group types differently,
// and both assignments below share this table. Numbers outside 0 to 5 give SUPPORT_SERVICES.
std::wstring serviceGroupWord(int value) {
  switch (value) {
    case 0:
      return L"FEDERATION_MANAGEMENT";
    case 1:
      return L"DECLARATION_MANAGEMENT";
    case 2:
      return L"OBJECT_MANAGEMENT";
    case 3:
      return L"OWNERSHIP_MANAGEMENT";
    case 4:
      return L"TIME_MANAGEMENT";
    case 5:
      return L"DATA_DISTRIBUTION_MANAGEMENT";
    default:
      return L"SUPPORT_SERVICES";
  }
}

// The number 2 has a different meaning in the two builds. With QOR_LRC_1516 it is a federate that
// resigned; otherwise it falls to the default, the time that cannot be honored. Compiling cases 2
// and 3 everywhere would change the text in the other build.
std::wstring synchronizationFailureWord(int value) {
  switch (value) {
    case 0:
      return L"SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE";
    case 1:
      return L"SYNCHRONIZATION_SET_MEMBER_NOT_JOINED";
#if defined(QOR_LRC_1516)
    case 2:
      return L"FEDERATE_RESIGNED_DURING_SYNCHRONIZATION";
    case 3:
      return L"RTI_DETECTED_FAILURE_DURING_SYNCHRONIZATION";
#endif
    default:
      return L"SYNCHRONIZATION_TIME_CANNOT_BE_HONORED";
  }
}

}  // namespace

#if defined(QOR_LRC_1516)
DtMomArgument& DtMomArgument::operator=(QORApi::ServiceGroupIndicator value) {
  assign(serviceGroupWord(static_cast<int>(value)));
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::SynchronizationFailureReason value) {
  assign(synchronizationFailureWord(static_cast<int>(value)));
  return *this;
}
#endif

#if defined(QOR_ENGINE_VALUES_1516E)
DtMomArgument& DtMomArgument::operator=(QORApi::ServiceGroup value) {
  assign(serviceGroupWord(static_cast<int>(value)));
  return *this;
}

DtMomArgument& DtMomArgument::operator=(QORApi::SynchronizationPointFailureReason value) {
  assign(synchronizationFailureWord(static_cast<int>(value)));
  return *this;
}
#endif

DtMomArgument& DtMomArgument::operator=(QORApi::AttributeHandleSet const& value) {
  // A null class and level 0 make named() false, so the result is the label around bare handles.
  // Unlike the assignment of a single attribute handle, this plain form keeps its type label.
  return assignVerbose(value, static_cast<DtObjectClassInfo const*>(nullptr), 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value) {
  return assignVerbose(value, static_cast<DtObjectClassInfo const*>(nullptr), 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::AttributeHandleValueMap const& value) {
  // Level 0 also leaves out the attribute values, so the map is reduced to a list of its handles.
  return assignVerbose(value, static_cast<DtRtiObject const*>(nullptr), 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::DimensionHandleSet const& value) {
  return assignVerbose(value, static_cast<DtFomClassMgr const*>(nullptr), 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::FederateHandleSet const& value) {
  return assignVerbose(value, static_cast<DtManagerHost*>(nullptr), 0);
}
#if defined(QOR_ENGINE_VALUES_1516E)
DtMomArgument& DtMomArgument::operator=(QORApi::FederateRestoreStatusVector const& value) {
  return assignVerbose(value, static_cast<DtManagerHost*>(nullptr), 0);
}
#endif
DtMomArgument& DtMomArgument::operator=(QORApi::FederateHandleSaveStatusPairVector const& value) {
  return assignVerbose(value, static_cast<DtManagerHost*>(nullptr), 0);
}
#if defined(QOR_LRC_1516)
DtMomArgument& DtMomArgument::operator=(QORApi::FederateHandleRestoreStatusPairVector const& value) {
  return assignVerbose(value, static_cast<DtManagerHost*>(nullptr), 0);
}
#endif
DtMomArgument& DtMomArgument::operator=(QORApi::ParameterHandleValueMap const& value) {
  // At level 0 each parameter is written as its handle and size, so the report still tells how
  // much data came with it.
  return assignVerbose(value, static_cast<DtInteractionClassInfo const*>(nullptr), 0);
}
#if defined(QOR_ENGINE_VALUES_1516E)
DtMomArgument& DtMomArgument::operator=(QORApi::SupplementalReflectInfo const& value) {
  return assignVerbose(value, 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::SupplementalReceiveInfo const& value) {
  return assignVerbose(value, 0);
}
DtMomArgument& DtMomArgument::operator=(QORApi::SupplementalRemoveInfo const& value) { return assignVerbose(value, 0); }
DtMomArgument& DtMomArgument::operator=(QORApi::FederationExecutionInformationVector const& value) {
  return assignVerbose(value, 0);
}
#endif

// ---- verbose forms --------------------------------------------------------------------------------------------

bool DtMomArgument::tryAssignVerbose(QORApi::AttributeHandle const& value, DtObjectClassInfo const* cls, int level) {
  // With names the braces nest, as in AttributeHandle{name{handle}}. The attribute value map
  // writes its inner pair with parentheses instead.
  return tryBuild(*this, L"AttributeHandle", [&](DtMomArgument& body) { appendAttribute(body, value, cls, level); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::AttributeHandleSet const& value, DtObjectClassInfo const* cls, int level) {
  return tryBuild(*this, L"AttributeHandleSet",
                  [&](DtMomArgument& body) { appendAttributes(body, value, cls, level); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::AttributeHandleSetRegionHandleSetPairVector const& value,
                                     DtObjectClassInfo const* cls, int level) {
  return tryBuild(*this, L"AttributeHandleSetRegionHandleSetPairVector", [&](DtMomArgument& body) {
    bool first = true;
    // Each pair becomes [(attributes),(regions)], for instance [(a1,a2),(r1)]. The class can name
    // only the attributes, so regions stay bare handles at every level.
    for (auto const& pair : value) {
      if (!first) body += L",";
      first = false;
      body += L"[(";
      appendAttributes(body, pair.first, cls, level);
      body += L"),(";
      body += joined(pair.second, L",", [](QORApi::RegionHandle const& h) { return textOf(h); });
      body += L")]";
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::AttributeHandleValueMap const& value, DtRtiObject const* object,
                                     int level) {
  // A null object leaves the class null too, and named() is then false, so a value map for an
  // unknown object is written with bare handles and does not fail.
  DtObjectClassInfo const* cls = object ? object->knownClass() : nullptr;
  return tryBuild(*this, L"AttributeHandleValueMap", [&](DtMomArgument& body) {
    bool first = true;
    for (auto const& entry : value) {
      if (!first) body += L", ";
      first = false;
      if (named(cls, level)) {
        unsigned long const number = QORApi::AttributeHandleFriend::getImplementation(entry.first);
        body.appendWithName(widen(cls->attrName(number)), textOf(entry.first));
      } else {
        body += textOf(entry.first);
      }
      // Values appear from level 2 on: a named attribute holding the single byte 0x1f reads
      // name(handle): [1: 1f]. Level 1 stops after the name.
      if (level > 1) {
        body += L": ";
        body.appendAsHex(entry.second.data(), entry.second.size());
      }
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::DimensionHandle const& value, DtFomClassMgr const* fom, int level) {
  return tryBuild(*this, L"DimensionHandle", [&](DtMomArgument& body) { appendDimension(body, value, fom, level); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::DimensionHandleSet const& value, DtFomClassMgr const* fom, int level) {
  return tryBuild(*this, L"DimensionHandleSet", [&](DtMomArgument& body) {
    // An empty set is no failure; it reads DimensionHandleSet{}.
    bool first = true;
    for (auto const& handle : value) {
      if (!first) body += L",";
      first = false;
      appendDimension(body, handle, fom, level);
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::FederateHandle const& value, DtManagerHost* federates, int level) {
  return tryBuild(*this, L"FederateHandle",
                  [&](DtMomArgument& body) { appendFederate(body, value, federates, level); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::FederateHandleSet const& value, DtManagerHost* federates, int level) {
  return tryBuild(*this, L"FederateHandleSet", [&](DtMomArgument& body) {
    bool first = true;
    // The set succeeds or fails as a whole. If looking up one federate raises an exception, the
    // members already written are dropped with the body, and assignVerbose gives
    // FederateHandleSet{error}.
    for (auto const& handle : value) {
      if (!first) body += L",";
      first = false;
      appendFederate(body, handle, federates, level);
    }
  });
}

#if defined(QOR_ENGINE_VALUES_1516E)
bool DtMomArgument::tryAssignVerbose(QORApi::FederateRestoreStatusVector const& value, DtManagerHost* federates,
                                     int level) {
  return tryBuild(*this, L"FederateRestoreStatusVector", [&](DtMomArgument& body) {
    bool first = true;
    for (auto const& status : value) {
      if (!first) body += L",";
      first = false;
      // Each entry reads before:after:status. A restore can give a federate a different handle, so
      // both are needed to match a federate across it, and their order must stay as it is.
      appendFederate(body, status.preRestoreHandle, federates, level);
      body += L":";
      appendFederate(body, status.postRestoreHandle, federates, level);
      body += L":";
      body += restoreStatusWord(static_cast<int>(status.status));
    }
  });
}
#endif

#if defined(QOR_LRC_1516)
// The restore states of the federates, never with their names; the error text keeps the 1516-2010 label.
bool DtMomArgument::tryAssignVerbose(QORApi::FederateHandleRestoreStatusPairVector const& value, DtManagerHost*, int) {
  // The context and level are unnamed because nothing here uses them. They stay in the signature
  // so that the assignVerbose macro can call this overload like the others.
  return tryBuild(*this, L"FederateHandleRestoreStatusPairVector", [&](DtMomArgument& body) {
    bool first = true;
    for (auto const& pair : value) {
      if (!first) body += L",";
      first = false;
      body += textOf(pair.first);
      body += L":";
      body += restoreStatusWord(static_cast<int>(pair.second));
    }
  });
}
#endif

bool DtMomArgument::tryAssignVerbose(QORApi::FederateHandleSaveStatusPairVector const& value, DtManagerHost* federates,
                                     int level) {
  return tryBuild(*this, L"FederateHandleSaveStatusPairVector", [&](DtMomArgument& body) {
    bool first = true;
    for (auto const& pair : value) {
      if (!first) body += L",";
      first = false;
      // With names on, a federate whose status is 2 reads name(handle):FEDERATE_SAVING.
      appendFederate(body, pair.first, federates, level);
      body += L":";
      body += saveStatusWord(static_cast<int>(pair.second));
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::InteractionClassHandle const& value, DtInteractionClassInfo const* cls,
                                     int level) {
  return tryBuild(*this, L"InteractionClassHandle", [&](DtMomArgument& body) {
    // The name comes from cls and the handle from value, and nothing compares the two, so the
    // caller must pass the description of that same class.
    if (named(cls, level)) {
      body.appendWithName(widen(cls->name()), textOf(value));
    } else {
      body += textOf(value);
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::ObjectClassHandle const& value, DtObjectClassInfo const* cls, int level) {
  return tryBuild(*this, L"ObjectClassHandle", [&](DtMomArgument& body) {
    // The same pairing rule holds as for interaction classes: cls has to describe the class that
    // value stands for, or the name and handle in the text disagree.
    if (named(cls, level)) {
      body.appendWithName(widen(cls->name()), textOf(value));
    } else {
      body += textOf(value);
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::ObjectInstanceHandle const& value, DtRtiObject const* object, int level) {
  return tryBuild(*this, L"ObjectInstanceHandle", [&](DtMomArgument& body) {
    // Without an object, or at level 0, the handle stands alone. An object that is passed must be
    // the instance value refers to, since its name is printed beside that handle unchecked.
    if (named(object, level)) {
      body.appendWithName(object->objName(), textOf(value));
    } else {
      body += textOf(value);
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::ParameterHandle const& value, DtInteractionClassInfo const* cls,
                                     int level) {
  return tryBuild(*this, L"ParameterHandle", [&](DtMomArgument& body) {
    if (named(cls, level)) {
      // The interaction class knows its parameters by number, so cls must be the class this
      // parameter belongs to. A null name from it turns the whole argument into an error text.
      unsigned long const number = QORApi::ParameterHandleFriend::getImplementation(value);
      body.appendWithName(widen(cls->paramName(number)), textOf(value));
    } else {
      body += textOf(value);
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::ParameterHandleValueMap const& value, DtInteractionClassInfo const* cls,
                                     int level) {
  return tryBuild(*this, L"ParameterHandleValueMap", [&](DtMomArgument& body) {
    bool first = true;
    for (auto const& entry : value) {
      if (!first) body += L", ";
      first = false;
      if (named(cls, level)) {
        unsigned long const number = QORApi::ParameterHandleFriend::getImplementation(entry.first);
        body.appendWithName(widen(cls->paramName(number)), textOf(entry.first));
      } else {
        // Without a name the size follows the handle, so handle P with 4 bytes reads P-4. With a
        // name the size shows only as part of the hex form, from level 2 on.
        body.appendWithSize(textOf(entry.first), entry.second.size());
      }
      if (level > 1) {
        body += L": ";
        body.appendAsHex(entry.second.data(), entry.second.size());
      }
    }
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::VariableLengthData const& value, int level) {
  return tryBuild(*this, L"VariableLengthData", [&](DtMomArgument& body) {
    // Raw bytes need level 3 here, one step later than in the value maps, where level 2 is enough.
    // Below that the body is the decimal size, so 12 bytes read VariableLengthData{12}.
    if (level < 3) {
      body += decimal(value.size());
    } else {
      body.appendAsHex(value.data(), value.size());
    }
  });
}

#if defined(QOR_ENGINE_VALUES_1516E)
// The level is accepted but has no effect: producer and regions are written as bare handles
// whatever its value.
bool DtMomArgument::tryAssignVerbose(QORApi::SupplementalReflectInfo const& value, int) {
  return tryBuild(*this, L"SupplementalReflectInfo", [&](DtMomArgument& body) { body += producerAndRegions(value); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::SupplementalReceiveInfo const& value, int) {
  return tryBuild(*this, L"SupplementalReceiveInfo", [&](DtMomArgument& body) { body += producerAndRegions(value); });
}

bool DtMomArgument::tryAssignVerbose(QORApi::SupplementalRemoveInfo const& value, int) {
  return tryBuild(*this, L"SupplementalRemoveInfo", [&](DtMomArgument& body) {
    // A remove info is written without a region part, so the body is the producer alone or N/A,
    // with no colon.
    body += value.hasProducingFederate ? textOf(value.producingFederate) : std::wstring(L"N/A");
  });
}

bool DtMomArgument::tryAssignVerbose(QORApi::FederationExecutionInformationVector const& value, int) {
  return tryBuild(*this, L"FederationExecutionInformationVector", [&](DtMomArgument& body) {
    body += joined(value, L",", [](QORApi::FederationExecutionInformation const& info) {
      std::wstring text = info.federationExecutionName;
      text += L":";
      // Each federation reads name:implementation. An empty implementation name becomes N/A, so
      // the part after the colon is not left blank.
      text += info.logicalTimeImplementationName.empty() ? std::wstring(L"N/A") : info.logicalTimeImplementationName;
      return text;
    });
  });
}
#endif

// Defines the assignVerbose that goes with one tryAssignVerbose of the same value and context
// types. The label is given again because tryAssignVerbose hands back only a bool, and withError
// needs it for the failure text. Values that take no context do not fit the macro and have their
// functions written out after it.
#define DT_MOM_ASSIGN_VERBOSE(Value, Context, Label)                                            \
  DtMomArgument& DtMomArgument::assignVerbose(Value const& value, Context context, int level) { \
    return withError(*this, tryAssignVerbose(value, context, level), Label);                    \
  }

// Each line must stand under the same #if as its tryAssignVerbose; otherwise the generated
// function would call an overload, or name a type, that the build does not have.
DT_MOM_ASSIGN_VERBOSE(QORApi::AttributeHandle, DtObjectClassInfo const*, L"AttributeHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::AttributeHandleSet, DtObjectClassInfo const*, L"AttributeHandleSet")
DT_MOM_ASSIGN_VERBOSE(QORApi::AttributeHandleSetRegionHandleSetPairVector, DtObjectClassInfo const*,
                      L"AttributeHandleSetRegionHandleSetPairVector")
DT_MOM_ASSIGN_VERBOSE(QORApi::AttributeHandleValueMap, DtRtiObject const*, L"AttributeHandleValueMap")
DT_MOM_ASSIGN_VERBOSE(QORApi::DimensionHandle, DtFomClassMgr const*, L"DimensionHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::DimensionHandleSet, DtFomClassMgr const*, L"DimensionHandleSet")
DT_MOM_ASSIGN_VERBOSE(QORApi::FederateHandle, DtManagerHost*, L"FederateHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::FederateHandleSet, DtManagerHost*, L"FederateHandleSet")
#if defined(QOR_ENGINE_VALUES_1516E)
DT_MOM_ASSIGN_VERBOSE(QORApi::FederateRestoreStatusVector, DtManagerHost*, L"FederateRestoreStatusVector")
#endif
#if defined(QOR_LRC_1516)
DT_MOM_ASSIGN_VERBOSE(QORApi::FederateHandleRestoreStatusPairVector, DtManagerHost*, L"FederateRestoreStatusVector")
#endif
DT_MOM_ASSIGN_VERBOSE(QORApi::FederateHandleSaveStatusPairVector, DtManagerHost*, L"FederateHandleSaveStatusPairVector")
DT_MOM_ASSIGN_VERBOSE(QORApi::InteractionClassHandle, DtInteractionClassInfo const*, L"InteractionClassHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::ObjectClassHandle, DtObjectClassInfo const*, L"ObjectClassHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::ObjectInstanceHandle, DtRtiObject const*, L"ObjectInstanceHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::ParameterHandle, DtInteractionClassInfo const*, L"ParameterHandle")
DT_MOM_ASSIGN_VERBOSE(QORApi::ParameterHandleValueMap, DtInteractionClassInfo const*, L"ParameterHandleValueMap")

#undef DT_MOM_ASSIGN_VERBOSE

DtMomArgument& DtMomArgument::assignVerbose(QORApi::VariableLengthData const& value, int level) {
  // Follows the macro's pattern without a context. The label has to equal the one in
  // tryAssignVerbose, so that success and failure texts begin alike.
  return withError(*this, tryAssignVerbose(value, level), L"VariableLengthData");
}
#if defined(QOR_ENGINE_VALUES_1516E)
DtMomArgument& DtMomArgument::assignVerbose(QORApi::SupplementalReflectInfo const& value, int level) {
  return withError(*this, tryAssignVerbose(value, level), L"SupplementalReflectInfo");
}
DtMomArgument& DtMomArgument::assignVerbose(QORApi::SupplementalReceiveInfo const& value, int level) {
  return withError(*this, tryAssignVerbose(value, level), L"SupplementalReceiveInfo");
}
DtMomArgument& DtMomArgument::assignVerbose(QORApi::SupplementalRemoveInfo const& value, int level) {
  return withError(*this, tryAssignVerbose(value, level), L"SupplementalRemoveInfo");
}
DtMomArgument& DtMomArgument::assignVerbose(QORApi::FederationExecutionInformationVector const& value, int level) {
  return withError(*this, tryAssignVerbose(value, level), L"FederationExecutionInformationVector");
}
#endif
