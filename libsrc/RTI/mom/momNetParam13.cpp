/*
 * Converts C++ values to NUL-terminated text and back for MOM attributes and parameters. The
 * assignment operators format a value and pass it to setText, which sizes the message buffer and
 * closes it with a NUL. The getValue readers go the other way: they take text() and match words or
 * parse numbers. Writers and readers share one vocabulary, so a word changed on one side must
 * change on the other. The bytes live in the base message, reached through netRep() and length(),
 * and a null netRep() marks a value that holds nothing.
 */
#include "momNetParam.h"

#include <QOR/qzutil/qzPrint.h>

#include <RTI.hh>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "momHandleList.h"
#include "momText13.h"

// Indexed by the numeric value of RTI::ResignAction by both the writer and the reader, so the
// order of the entries is part of the mapping.
char const* const theResignActionLabels[] = {"NULL", "release attributes", "delete objects",
                                             "delete objects and release attributes", "no action"};
// Bounds both lookups in the table above, so it must change together with the number of entries.
int const theNumberResignLabels = 5;

using DtMomText13::chars;
using DtMomText13::format;
using DtMomText13::number;
using DtMomText13::tokens;

namespace {

// Relabels the set's own bytes as a holder, so that initMsg works on them in place instead of
// copying. The const is cast away only to fit the holder type; the memory still belongs to the
// set.
QORRti::DtBufferPlaceHolder* holderOf(void const* bytes) {
  return reinterpret_cast<QORRti::DtBufferPlaceHolder*>(const_cast<void*>(bytes));
}

// Appends each handle and a ",", then cuts the text at its last comma.
template <typename Set>
QORRti::DtString handleList(Set const& set) {
  // Handles 3 and 7 build "3,7," and the cut leaves "3,7". An empty set never enters the loop.
  QORRti::DtString text;
  unsigned long const count = set.size();
  for (unsigned long i = 0; i < count; ++i) {
    text += format("%u", static_cast<unsigned int>(set.getHandle(static_cast<RTI::ULong>(i))));
    text += ",";
  }
  text.snipBack(',');
  return text;
}

// A true result counts as a match. The readers look for "owned" where the writer stores "Owned",
// so the round trip depends on the comparison ignoring case.
bool same(QORRti::DtString const& text, char const* word) { return text.caseCompare(word); }

void warnInvalid(char const* what, QORRti::DtString const& text) {
  QORRti::DtWarn << "Invalid " << what << " parameter value: \"" << chars(text) << "\"\n";
}

}  // namespace

DtMomNetParameter::DtMomNetParameter() {}

DtMomNetParameter::DtMomNetParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder) {
  // Null or empty input leaves the object without bytes, the state in which netRep() is null.
  if (!data || length <= 0) return;
  initMsg(data, length, holder);
}

DtMomNetParameter::DtMomNetParameter(RTI::ParameterHandleValuePairSet const& set, int index, bool copy) {
  // The sign is tested before the cast to unsigned. A set of 3 pairs accepts positions 0 to 2.
  if (index < 0 || static_cast<RTI::ULong>(index) >= set.size()) return;
  RTI::ULong length = 0;
  char const* bytes = set.getValuePointer(static_cast<RTI::ULong>(index), length);
  // initMsg takes an int, so a length above INT_MAX would not survive the cast below.
  if (!bytes || length == 0 || length > static_cast<RTI::ULong>(INT_MAX)) return;
  initMsg(bytes, static_cast<int>(length), copy ? nullptr : holderOf(bytes));
}

// The base is default-constructed rather than copied, so a copy of a view gets its own bytes and
// does not depend on the viewed memory. A source without bytes gives a copy without bytes.
DtMomNetParameter::DtMomNetParameter(DtMomNetParameter const& other) : QORRti::DtBaseMsg() {
  if (other.netRep()) initMsg(other.netRep(), other.length(), nullptr);
}

// Always a copy of the bytes, also from a value that views someone else's.
DtMomNetParameter& DtMomNetParameter::operator=(DtMomNetParameter const& other) {
  // Without this test initMsg would be given this object's own buffer as the source while
  // replacing it.
  if (this == &other) return *this;
  // A source without bytes clears the target, so "no value" is carried over and does not turn into
  // the empty text.
  if (other.netRep())
    initMsg(other.netRep(), other.length(), nullptr);
  else
    clearAll();
  return *this;
}

DtMomNetParameter::~DtMomNetParameter() {}

// Common end of the writers. The length excludes the terminator and must lie between 0 and INT_MAX
// - 1, because one byte is added: "True" has length 4, takes 5 bytes and gets its NUL at index 4.
// The buffer is set up before the copy, so the text must not point into this value's own bytes.
void DtMomNetParameter::setText(char const* text, int length) {
  initMsg(length + 1, nullptr);
  char* at = reinterpret_cast<char*>(netRep());
  if (length > 0) std::memcpy(at, text, static_cast<std::size_t>(length));
  at[length] = '\0';
}

void DtMomNetParameter::setText(QORRti::DtString const& text) { setText(chars(text), text.length()); }

QORRti::DtString DtMomNetParameter::text() const {
  if (!netRep() || length() <= 0) return QORRti::DtString();
  // The string stops at a NUL within the count and never reads beyond it.
  return QORRti::DtString(bytes(), length());
}

// ---- writers --------------------------------------------------------------------------------------------------

DtMomNetParameter& DtMomNetParameter::operator=(bool value) {
  setText(value ? "True" : "False");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(int value) {
  setText(format("%d", value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(unsigned int value) {
  setText(format("%u", value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(long value) {
  setText(format("%ld", value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(unsigned long value) {
  setText(format("%lu", value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(double value) {
  // Keeps up to 13 significant digits and drops trailing zeros: 0.5 is stored as "0.5", one third
  // as "0.3333333333333". A double that needs more digits reads back rounded.
  setText(format("%.13g", value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(char const* value) {
  if (!value) value = "";
  std::size_t const length = std::strlen(value);
  // Capped one below INT_MAX because setText adds 1 for the NUL, which would otherwise overflow
  // the int.
  setText(value, static_cast<int>(length > static_cast<std::size_t>(INT_MAX - 1) ? INT_MAX - 1 : length));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(wchar_t const* value) {
  std::string narrow;
  // The loop also covers a null pointer, which leaves the text empty. The mask keeps one byte per
  // character: 0x0141 becomes 0x41, the letter A.
  for (wchar_t const* at = value; at && *at; ++at)
    narrow += static_cast<char>(static_cast<unsigned long>(*at) & 0xFFu);
  setText(narrow.c_str(), static_cast<int>(narrow.size()));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtString const& value) {
  setText(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::AttributeHandleSet const& value) {
  // The four set overloads share handleList, which needs nothing from a set but size() and
  // getHandle().
  setText(handleList(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::AttributeHandleValuePairSet const& value) {
  setText(handleList(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::ParameterHandleValuePairSet const& value) {
  setText(handleList(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::FederateHandleSet const& value) {
  setText(handleList(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomHandleList const& value) {
  // Builds the same text form as handleList, but walks linked items because this list is not read
  // by position here.
  QORRti::DtString text;
  for (QORRti::DtListItem const* item = value.first(); item; item = item->next()) {
    text += format("%u", static_cast<unsigned int>(value.data(item)));
    text += ",";
  }
  text.snipBack(',');
  setText(text);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::EventRetractionHandle_s const& value) {
  // Serial number 12 from federate 3 becomes "12,3".
  setText(format("%u,%u", static_cast<unsigned int>(value.theSerialNumber),
                 static_cast<unsigned int>(value.sendingFederate)));
  return *this;
}

// The time library may or may not count the terminator in its printable length: either way one NUL closes
// the stored text. A length of 0 stores the empty text.
DtMomNetParameter& DtMomNetParameter::operator=(RTI::FedTime const& value) {
  int const printable = value.getPrintableLength();
  // The upper bound keeps the later additions of 1 within the range of an int.
  if (printable <= 0 || printable >= INT_MAX - 1) {
    setText("", 0);
    return *this;
  }
  // The trailing parentheses zero-fill the buffer, and the extra byte leaves room for a NUL after
  // the printable length.
  std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(printable) + 1]());
  const_cast<RTI::FedTime&>(value).getPrintableString(buffer.get());
  // Guarantees that the strlen below stops inside the buffer, whatever the time library wrote.
  buffer[static_cast<std::size_t>(printable)] = '\0';
  // The length is measured, not taken from the library. If "10.5" is reported as 5 with its
  // terminator counted, strlen still gives 4 and setText stores one NUL.
  setText(buffer.get(), static_cast<int>(std::strlen(buffer.get())));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::FederateAmbassador const* value) {
  // Stores the address as a number, not anything about the object; a null pointer gives "0".
  setText(format("%lu", reinterpret_cast<unsigned long>(value)));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::Region const& value) {
  // Takes the address of the referenced region, so this gives the same text as passing a pointer
  // to it.
  setText(format("%lu", reinterpret_cast<unsigned long>(&value)));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::Region const* value) {
  setText(format("%lu", reinterpret_cast<unsigned long>(value)));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(RTI::Region** value) {
  // The number is the address of the pointer array, not of a region it points to.
  setText(format("%lu", reinterpret_cast<unsigned long>(value)));
  return *this;
}

// No HLA 1.3 action lies outside 1 to 4; a value outside the table is written as its number.
DtMomNetParameter& DtMomNetParameter::operator=(RTI::ResignAction value) {
  int const index = static_cast<int>(value);
  // Value 1 gives "release attributes"; value 7 goes through the int overload and gives "7", which
  // the matching reader does not recognise.
  if (index >= 0 && index < theNumberResignLabels)
    setText(theResignActionLabels[index]);
  else
    *this = index;
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomAttributeStateOptions value) {
  // Any value other than DtMomOwned is written as "Unowned".
  setText(value == DtMomOwned ? "Owned" : "Unowned");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomFederateStates value) {
  // Looked up by the enumerator's number, so the order of the words is tied to
  // DtMomFederateStates. Index 0 gives "Running" and index 5 gives "Unknown".
  static char const* const words[] = {"Running", "Save pending", "Saving", "Restore pending", "Restoring"};
  int const index = static_cast<int>(value);
  setText(index >= 0 && index < 5 ? words[index] : "Unknown");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomTimeManagerStates value) {
  static char const* const words[] = {"Idle", "Advance pending"};
  int const index = static_cast<int>(value);
  // "Unknown" has no reader branch of its own: reading it back gives DtMomTimeGranted.
  setText(index >= 0 && index < 2 ? words[index] : "Unknown");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtOrderType value) {
  // Two-way choice: whatever is not DtReceive is written as "timestamp".
  setText(value == QORRti::DtReceive ? "receive" : "timestamp");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtTransportType value) {
  setText(value == QORRti::DtBestEffort ? "Best Effort" : "Reliable");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomAlertTypes value) {
  // The order follows DtMomAlertTypes, values 0 to 2, and must stay the same as the table in the
  // alert reader.
  static char const* const words[] = {"RTI exception", "RTI internal error", "Federate internal error"};
  int const index = static_cast<int>(value);
  setText(index >= 0 && index < 3 ? words[index] : "");
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomInitiatorOptions value) {
  setText(value == DtMomInitiatorRti ? "RTI" : "FED");
  return *this;
}

// ---- readers --------------------------------------------------------------------------------------------------

bool DtMomNetParameter::getValue(QORRti::DtString& value) const {
  // Tests for bytes, not for length of text, so a stored empty text succeeds while no value fails.
  // The word readers that call this overload inherit that failure.
  if (!netRep()) return false;
  value = text();
  return true;
}

bool DtMomNetParameter::getValue(bool& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  if (same(word, "True")) {
    value = true;
    return true;
  }
  if (same(word, "False")) {
    value = false;
    return true;
  }
  // Other words, such as "1", are refused without a warning, and the output keeps its old value.
  return false;
}

bool DtMomNetParameter::getValue(int& value) const {
  if (!netRep()) return false;
  // The temporary from text() lives until the end of the statement, so the pointer from chars()
  // stays valid during the parse. Going through unsigned types reduces large numbers to the low
  // bits: with a 64-bit long, "4294967295" reads as -1.
  value = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long>(number(chars(text())))));
  return true;
}

bool DtMomNetParameter::getValue(unsigned int& value) const {
  if (!netRep()) return false;
  // The same reduction makes "-1" read as 4294967295 with a 32-bit unsigned int.
  value = static_cast<unsigned int>(static_cast<unsigned long>(number(chars(text()))));
  return true;
}

bool DtMomNetParameter::getValue(long& value) const {
  if (!netRep()) return false;
  value = number(chars(text()));
  return true;
}

bool DtMomNetParameter::getValue(unsigned long& value) const {
  if (!netRep()) return false;
  value = static_cast<unsigned long>(number(chars(text())));
  return true;
}

bool DtMomNetParameter::getValue(double& value) const {
  if (!netRep()) return false;
  // atof reports no errors: text that does not start with a number gives 0.0, and the call still
  // returns true.
  value = std::atof(chars(text()));
  return true;
}

bool DtMomNetParameter::getValue(RTI::AttributeHandleSet& value) const {
  // On an RTI handle set empty() is a command that removes the members, not a question. Without it
  // the new handles would join the old ones.
  value.empty();
  for (std::string const& token : tokens(text(), " ,"))
    value.add(static_cast<RTI::AttributeHandle>(static_cast<unsigned long>(number(token.c_str()))));
  return true;
}

bool DtMomNetParameter::getValue(DtMomHandleList& value) const {
  // Cleared first, so the result holds just the handles from the text, in their order. With no
  // value there are no tokens and the list ends empty.
  value.removeAll();
  for (std::string const& token : tokens(text(), " ,"))
    value.append(static_cast<unsigned int>(static_cast<unsigned long>(number(token.c_str()))));
  return true;
}

bool DtMomNetParameter::getValue(DtMomAttributeStateOptions& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  if (same(word, "owned")) {
    value = DtMomOwned;
    return true;
  }
  if (same(word, "unowned")) {
    value = DtMomUnowned;
    return true;
  }
  // The output is assigned only in the matching branches above, so a caller that ignores the
  // result still has its old value.
  warnInvalid("AttributeState", word);
  return false;
}

bool DtMomNetParameter::getValue(DtMomFederateStates& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  if (same(word, "Save pending"))
    value = DtMomFederateSaveInitiated;
  else if (same(word, "Saving"))
    value = DtMomFederateSaveBegun;
  else if (same(word, "Restore pending"))
    value = DtMomFederateRestoreInitiated;
  else if (same(word, "Restoring"))
    value = DtMomFederateRestoreBegun;
  else
    value = DtMomFederateActive;
  return true;
}

bool DtMomNetParameter::getValue(DtMomTimeManagerStates& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  // As with the federate states, any other word counts as the resting state and gives no warning.
  value = same(word, "Advance pending") ? DtMomTimeAdvancing : DtMomTimeGranted;
  return true;
}

bool DtMomNetParameter::getValue(QORRti::DtOrderType& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  if (same(word, "receive")) {
    value = QORRti::DtReceive;
    return true;
  }
  if (same(word, "timestamp")) {
    value = QORRti::DtTimeStamp;
    return true;
  }
  warnInvalid("OrderType", word);
  return false;
}

bool DtMomNetParameter::getValue(QORRti::DtTransportType& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  if (same(word, "Best Effort")) {
    value = QORRti::DtBestEffort;
    return true;
  }
  if (same(word, "Reliable")) {
    value = QORRti::DtReliable;
    return true;
  }
  warnInvalid("TransportationType", word);
  return false;
}

bool DtMomNetParameter::getValue(DtMomAlertTypes& value) const {
  QORRti::DtString word;
  if (!getValue(word)) return false;
  // The position found is cast straight to the enum, so "RTI internal error" at index 1 becomes
  // DtMomRtiInternalError. Reordering this table alone would break the round trip with the writer.
  static char const* const words[] = {"RTI exception", "RTI internal error", "Federate internal error"};
  for (int i = 0; i < 3; ++i) {
    if (same(word, words[i])) {
      value = static_cast<DtMomAlertTypes>(i);
      return true;
    }
  }
  warnInvalid("AlertType", word);
  return false;
}

// No value reads as the empty text, which names nobody.
bool DtMomNetParameter::getValue(DtMomInitiatorOptions& value) const {
  // Uses text() directly instead of the string reader, so a missing value is not caught early: it
  // reaches the warning below and then fails.
  QORRti::DtString const word = text();
  if (same(word, "rti")) {
    value = DtMomInitiatorRti;
    return true;
  }
  if (same(word, "fed")) {
    value = DtMomInitiatorFederate;
    return true;
  }
  warnInvalid("MomInitiator", word);
  return false;
}

// The standard decode takes no length and reads as many bytes as the library's own encoding holds, however
// short the text: it gets the text in a zero-filled buffer of at least that many bytes, never the value itself.
bool DtMomNetParameter::getValue(RTI::FedTime& value) const {
  if (!netRep()) return false;
  QORRti::DtString const copy = text();
  std::unique_ptr<RTI::FedTime> decoded;
  try {
    // Made only to ask how many bytes an encoded time takes.
    std::unique_ptr<RTI::FedTime> const zero(RTI::FedTimeFactory::makeZero());
    std::size_t const textBytes = std::strlen(chars(copy)) + 1;
    std::size_t const encodedBytes = zero && zero->encodedLength() > 0 ? static_cast<std::size_t>(zero->encodedLength()) : 0;
    // The larger of the two sizes wins: "10.5" needs 5 bytes, and with an encoded length of 8 the
    // buffer gets 8, the last 3 staying zero.
    std::vector<char> buffer(textBytes > encodedBytes ? textBytes : encodedBytes, '\0');
    std::memcpy(buffer.data(), chars(copy), textBytes);
    decoded.reset(RTI::FedTimeFactory::decode(buffer.data()));
  } catch (...) {
    return false;
  }
  if (!decoded) return false;
  // Assigns through the FedTime base into the caller's object; the decoded one is freed on return.
  value = *decoded;
  return true;
}

bool DtMomNetParameter::getValue(RTI::ResignAction& value) const {
  QORRti::DtString const word = text();
  // Starts at 1, so the word in entry 0 never matches. A missing value or an unknown word returns
  // false without a warning.
  for (int i = 1; i < theNumberResignLabels; ++i) {
    if (same(word, theResignActionLabels[i])) {
      value = static_cast<RTI::ResignAction>(i);
      return true;
    }
  }
  return false;
}

// ---- handle values --------------------------------------------------------------------------------------------

DtMomNetHandleParameter::~DtMomNetHandleParameter() {}

// Reuses the base writer for the decimal text. It exists so that the assignment returns the
// derived type.
DtMomNetHandleParameter& DtMomNetHandleParameter::operator=(unsigned int handle) {
  DtMomNetParameter::operator=(handle);
  return *this;
}

// Overrides the unsigned reader with the same parse as the base, so a handle reads alike through
// either type. A text without digits gives handle 0 and true.
bool DtMomNetHandleParameter::getValue(unsigned int& handle) const {
  if (!netRep()) return false;
  handle = static_cast<unsigned int>(static_cast<unsigned long>(number(chars(text()))));
  return true;
}
