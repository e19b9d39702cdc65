#pragma once

#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <memory>

namespace QORRti {

// The forms in which a string is written into a raw byte buffer.
enum DtStringEncodingType : int {
  DtStringEncodingCounted = 0,     // 4-byte count in the process-wide byte order, then the characters
  DtStringEncodingRaw = 1,         // the characters only
  DtStringEncodingTerminated = 2,  // the characters and a NUL
  DtStringEncodingCString = 3,     // the same as 2
  DtStringEncodingFixed = 4,       // the characters only; read back up to the first NUL of the buffer
  DtStringEncodingOpaque = 5,      // the same as 4
  DtStringEncodingWriteOnly = 6    // written as 1, cannot be read back
};

// Width of the length prefix of the counted form, as the reader and DtStringGetNetPadding count it.
extern int DtVariableArraySizeLength;

// Replaces the searched text until none is left, searching again from the start after every replacement.
DtString DtReplaceAllSubstrings(DtString const& text, DtString const& searched, DtString const& replacement);
// Replaces the first occurrence only.
DtString DtReplaceSubstring(DtString const& text, DtString const& searched, DtString const& replacement);
bool DtContainsSubstring(DtString const& text, DtString const& part);
DtString DtFirstCharToLower(DtString const& text);
DtString DtFirstCharToUpper(DtString const& text);
// Lower-cases the first letter unless the text starts with an abbreviation ("URL" stays).
DtString DtFirstCharToLowerConditional(DtString const& text);

// Bytes written, or 0 (nothing written) when the buffer is too small or the form unknown.
int DtStringToBuffer(DtStringEncodingType encoding, char* buffer, int bufferLength, DtString const& text, bool wide);
// Bytes consumed, or 0 (target unchanged) when the buffer does not hold a valid string of that form.
int DtStringFromBuffer(DtStringEncodingType encoding, DtString* target, char const* buffer, int bufferLength,
                       bool wide);
// Bytes a form adds to the characters.
int DtStringGetNetPadding(DtStringEncodingType encoding);

// Substring search with a skip table built once per pattern.
class DtStringPatternMatch {
 public:
  static const int theSkipTableSize = 256;

  DtStringPatternMatch();
  DtStringPatternMatch(DtString const& text, DtString const& pattern);
  DtStringPatternMatch(DtStringPatternMatch const&) = delete;
  DtStringPatternMatch& operator=(DtStringPatternMatch const&) = delete;

  // Ignored while the text is empty.
  virtual void setPattern(DtString const& pattern);
  virtual DtString const& pattern() const;
  virtual void setString(DtString const& text);
  virtual DtString const& string() const;
  // First index at or after start, -1 when absent, -2 when the text or the pattern is empty.
  virtual int indexOfOccurence(int start);
  virtual ~DtStringPatternMatch();

 private:
  void buildSkipTable();

  DtString myString;
  DtString myPattern;
  std::unique_ptr<std::int32_t[]> mySkipTable;
};

}  // namespace QORRti
