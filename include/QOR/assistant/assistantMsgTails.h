#pragma once

// Struct-based assistant messages whose fixed part (a table row, assistantMsgTable.h) is followed by variable
// tails: texts (NUL-terminated, their size counting the NUL) and reserved byte runs, back to back in the order of
// the tail row, the first at the fixed size, each as long as the size field of the fixed part that counts it.
// A class is three rows:
//
//   constexpr DtAssistantField theFooFields[] = {{"Port", DtAssistantWire::U16, 16, 0, "Port"},
//                                                {"NameSize", DtAssistantWire::U16, 18, 0, nullptr}};
//   constexpr DtAssistantMsgLayout theFooLayout = {"DtAssistantFooMsg", 20, theFooFields, 2};
//   constexpr DtAssistantTail theFooTails[] = {{"Name", "NameSize", DtAssistantTailForm::Text, "Name"}};
//   constexpr DtAssistantPrintItem theFooPrint[] = {{"Name"}, {"Port"}};
//   constexpr DtAssistantTailLayout theFooTailLayout = {theFooTails, 1, theFooPrint, 2};
//   class DtAssistantFooMsg : public DtAssistantTailedMsg {
//     DT_ASSISTANT_TAILED_MSG(DtAssistantFooMsg, kind, theFooLayout, theFooTailLayout)
//   };
//
// A received message is accepted (wellFormed) only when every tail lies before the trailer.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/qzutil/qzFilename.h>

enum class DtAssistantTailForm : unsigned char {
  Text,         // a text
  Filename,     // a text read as a file name (backslashes read as slashes)
  AddressText,  // an address as numeric text; printed as the address it names
  Reserved      // bytes nobody reads; skipped
};

struct DtAssistantTail {
  char const* name;
  char const* sizeField;  // the U16 or U32 field of the fixed part that counts the tail's bytes
  DtAssistantTailForm form;
  char const* label;  // null: not printed
};

enum class DtAssistantPrintAs : unsigned char {
  Wire,     // as the field's wire type says (a tail as its text)
  Boolean,  // a word read as true when not 0
  Named     // the text the names function gives, then the number in parentheses: "Name(1)"
};

// One printed line, in the order of the print row: the field or tail of that name with its label.
struct DtAssistantPrintItem {
  char const* item;
  DtAssistantPrintAs as = DtAssistantPrintAs::Wire;
  char const* (*names)(unsigned long) = nullptr;
};

struct DtAssistantTailLayout {
  DtAssistantTail const* tails;
  int numTails;
  DtAssistantPrintItem const* print;  // null: the labelled fields in row order, then the labelled tails
  int numPrint;
};

class DtAssistantTailedMsg : public DtAssistantTableMsg {
 public:
  virtual DtAssistantTailLayout const& tailLayout() const = 0;

  // The fixed part, then every tail before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

  int tailIndex(char const* name) const;
  // The tail's size field.
  unsigned long tailSize(int tail) const;
  // Writes the size field only (no bytes move); a size too wide for it is refused.
  void setTailSize(int tail, unsigned long size);
  // Start of the tail, or null when it does not lie inside the message body.
  char const* tailPtr(int tail) const;
  char* tailPtr(int tail);
  // The text, or the empty text when the size is below 2 or the tail does not lie inside the body.
  QORRti::DtString tailText(int tail) const;
  QORRti::DtFilename tailFilename(int tail) const { return QORRti::DtFilename(tailText(tail)); }
  // Resizes the tail in place to the text and its NUL (later tails and the trailer move along) and writes it.
  // A text too long for its size field, or for a message, is refused (DtException) and nothing changes.
  void setTailText(int tail, QORRti::DtString const& text);
  // Resizes the tail in place to size bytes (zero-filled where it grows) and writes its size field; the bytes are
  // left for the caller. Refused as setTailText refuses.
  void resizeTail(int tail, unsigned long size);
  // The 128 bits of an address field only; its family field is left as it is.
  void setAddressValue(int field, QORRti::DtInetAddr const& addr);
  // Offset of the end of the body (where the trailer or the gap before it begins).
  long bodyEnd() const;

 protected:
  DtAssistantTail const& tailRow(int tail) const;
  // Offset of the tail's first byte, -1 when the tails before it, or it, run past the body.
  long tailOffset(int tail) const;
  void printItem(DtAssistantPrintItem const& item) const;
};

// The address that a numeric address text names; no host name is ever looked up (a lookup of a received text
// would block the thread that reads the message). False (out untouched) for any other text.
bool DtAssistantNumericAddress(QORRti::DtString const& text, QORRti::DtInetAddr& out);

#define DT_ASSISTANT_TAILED_MSG(Class, kind, layoutRow, tailRow) \
  DT_ASSISTANT_TABLE_MSG(Class, kind, layoutRow)                 \
  DtAssistantTailLayout const& tailLayout() const override { return tailRow; }
