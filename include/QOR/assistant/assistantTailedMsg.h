#pragma once

// Struct-based assistant messages whose fixed part (a table row) is followed by NUL-terminated texts, each
// counted in bytes (its NUL included) by a u16 size field of the fixed part. The texts lie back to back right
// after the fixed part, in the order of the tail rows, so setting one moves the ones after it:
//
//   constexpr DtAssistantTextTail theFooTails[] = {{"Text", 18, "Text:"}, {"SourceName", 20, "Source Name:"}};
//   constexpr DtAssistantTailLayout theFooTailLayout = {theFooTails, 2};
//
// A received message is checked (wellFormed) so that every text lies inside the body.

#include <QOR/assistant/assistantMsgTable.h>

struct DtAssistantTextTail {
  char const* name;
  unsigned short sizeOffset;  // its u16 size field in the fixed part
  char const* label;          // null: not printed
};

struct DtAssistantTailLayout {
  DtAssistantTextTail const* tails;
  int numTails;
};

class DtAssistantTailedMsg : public DtAssistantTableMsg {
 public:
  virtual DtAssistantTailLayout const& tailLayout() const = 0;

  // The fixed part, then the texts at their sizes, before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  // The labelled fields of the row, then the labelled texts.
  void printData() const override;

  // The size field of text i; a size above 65535 is refused (DtException) and nothing is written.
  unsigned long tailSize(int tail) const;
  void setTailSize(int tail, unsigned long size);
  // Where text i begins (after the fixed part and the texts before it).
  char const* tailPtr(int tail) const;
  char* tailPtr(int tail);
  // Empty when the size is below 2 or the text does not lie inside the body; else the text up to its NUL.
  QORRti::DtString tailText(int tail) const;
  // Resizes text i to the text and its NUL at the end of its current extent, writes the size and the text.
  // A text of 65535 bytes or more is refused (DtException) and nothing changes.
  void setTailText(int tail, QORRti::DtString const& text);
  // Resizes text i to size bytes (zero-filled where it grows) and writes the size, leaving the bytes unwritten.
  void resizeTail(int tail, unsigned long size);

 protected:
  // Offset of text i from the message start.
  long tailOffset(int tail) const;
  // Where the body ends: before the trailer.
  long bodyEnd() const;

 private:
  DtAssistantTextTail const& tailRow(int tail) const;
};

// Inside a class that uses DT_ASSISTANT_TABLE_MSG: its tail rows.
#define DT_ASSISTANT_TAILS(tailRows) \
 public:                             \
  DtAssistantTailLayout const& tailLayout() const override { return tailRows; }
