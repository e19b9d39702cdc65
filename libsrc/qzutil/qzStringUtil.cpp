#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzStringUtil.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace QORRti {

int DtVariableArraySizeLength = 4;

const int DtStringPatternMatch::theSkipTableSize;

namespace {

constexpr int theCountBytes = 4;

// Bound on the rounds of DtReplaceAllSubstrings: a replacement can feed new occurrences to later rounds for
// ever ('ab' by 'bbaa' in 'aab'), and the call must end whatever the arguments.
constexpr long theMaxReplaceRounds = 1000000;
constexpr std::size_t theReplaceBufferSize = 512;

std::string replaceFirst(std::string const& text, std::string const& searched, std::string const& replacement,
                         std::size_t from, std::size_t& at) {
  at = text.find(searched, from);
  if (at == std::string::npos) return text;
  std::string result;
  result.reserve(text.size() - searched.size() + replacement.size());
  result.append(text, 0, at);
  result += replacement;
  result.append(text, at + searched.size(), std::string::npos);
  return result;
}

}  // namespace

DtString DtReplaceAllSubstrings(DtString const& text, DtString const& searched, DtString const& replacement) {
  std::string current = text.stdString();
  std::string what = searched.stdString();
  std::string with = replacement.stdString();
  if (what.empty()) return text;
  std::size_t at = 0;
  if (with.find(what) != std::string::npos) {
    // Searching from the start again would find the replacement itself for ever: replace each original
    // occurrence once, left to right.
    std::size_t from = 0;
    for (;;) {
      std::string next = replaceFirst(current, what, with, from, at);
      if (at == std::string::npos) break;
      current.swap(next);
      from = at + with.size();
    }
    return DtString(current);
  }
  // Replacing the first occurrence and searching again from the beginning, done in one pass: the text before an
  // occurrence holds none, so only the replacement and what follows it can hold the next one. `done` is that
  // text before, `pending` what is still to be searched, kept reversed so that a replacement goes in front.
  std::string done;
  done.reserve(theReplaceBufferSize);
  std::string pending(current.rbegin(), current.rend());
  std::string const withReversed(with.rbegin(), with.rend());
  long rounds = 0;
  while (!pending.empty()) {
    if (done.size() == done.capacity()) done.reserve(done.capacity() * 2);
    done += pending.back();
    pending.pop_back();
    if (done.size() < what.size() || done.compare(done.size() - what.size(), what.size(), what) != 0) continue;
    // Half a replacement returned as if whole would be a failure reported as success.
    if (++rounds > theMaxReplaceRounds)
      throw DtException("DtReplaceAllSubstrings: the replacement keeps making new occurrences of the searched text");
    done.resize(done.size() - what.size());
    pending += withReversed;
  }
  return DtString(done);
}

DtString DtReplaceSubstring(DtString const& text, DtString const& searched, DtString const& replacement) {
  std::size_t at = 0;
  std::string current = text.stdString();
  std::string result = replaceFirst(current, searched.stdString(), replacement.stdString(), 0, at);
  if (at == std::string::npos) return text;
  return DtString(result);
}

bool DtContainsSubstring(DtString const& text, DtString const& part) { return text.findString(part) >= 0; }

DtString DtFirstCharToLower(DtString const& text) {
  DtString result(text);
  if (!result.isEmpty()) result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
  return result;
}

DtString DtFirstCharToUpper(DtString const& text) {
  DtString result(text);
  if (!result.isEmpty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

DtString DtFirstCharToLowerConditional(DtString const& text) {
  if (text.isEmpty()) return text;
  if (text.size() == 1 || std::islower(static_cast<unsigned char>(text[1]))) return DtFirstCharToLower(text);
  return text;
}

// ---- encodings ----------------------------------------------------------------------------------------

int DtStringToBuffer(DtStringEncodingType encoding, char* buffer, int bufferLength, DtString const& text, bool wide) {
  if (!buffer || bufferLength <= 0) return 0;
  long n = text.size();
  long room = bufferLength;
  char const* chars = text.c_str();
  switch (encoding) {
    case DtStringEncodingCounted: {
      long needed = wide ? 2 * n + theCountBytes : n + theCountBytes;
      if (needed > room || needed > INT_MAX) return 0;
      DtNetU32 count(static_cast<unsigned int>(n));
      std::memcpy(buffer, &count, sizeof count);
      if (wide) {
        for (long i = 0; i < n; ++i) {
          // Units in the byte order the reader uses (high byte first by default): always high byte first, they
          // would read back as other characters while network byte ordering is off.
          DtNetU16 unit(static_cast<unsigned short>(static_cast<unsigned char>(chars[i])));
          std::memcpy(buffer + theCountBytes + 2 * i, &unit, sizeof unit);
        }
      } else if (n > 0) {
        std::memcpy(buffer + theCountBytes, chars, static_cast<std::size_t>(n));
      }
      return static_cast<int>(needed);
    }
    case DtStringEncodingTerminated:
    case DtStringEncodingCString:
      if (room <= n) return 0;
      std::memcpy(buffer, chars, static_cast<std::size_t>(n) + 1);
      return static_cast<int>(n + 1);
    case DtStringEncodingRaw:
    case DtStringEncodingFixed:
    case DtStringEncodingOpaque:
    case DtStringEncodingWriteOnly:
      if (room < n) return 0;
      if (n > 0) std::memcpy(buffer, chars, static_cast<std::size_t>(n));
      return static_cast<int>(n);
  }
  return 0;
}

int DtStringFromBuffer(DtStringEncodingType encoding, DtString* target, char const* buffer, int bufferLength,
                       bool wide) {
  if (!target || !buffer || bufferLength <= 0) return 0;
  long room = bufferLength;
  switch (encoding) {
    case DtStringEncodingCounted: {
      // The count itself must be there before it is read, and the text must lie inside the buffer.
      long offset = DtVariableArraySizeLength;
      if (room < theCountBytes || offset < 0) return 0;
      if (wide) {
        DtNetInt32 count;
        std::memcpy(static_cast<void*>(&count), buffer, sizeof count);
        long n = static_cast<int>(count);
        if (n < 0 || theCountBytes + 2 * n > room) return 0;
        std::wstring units;
        units.reserve(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) {
          DtNetInt16 unit;
          std::memcpy(static_cast<void*>(&unit), buffer + theCountBytes + 2 * i, sizeof unit);
          units.push_back(static_cast<wchar_t>(static_cast<unsigned short>(static_cast<short>(unit))));
        }
        target->operator=(DtToString(units).c_str());
        return static_cast<int>(theCountBytes + 2 * n);
      }
      DtNetU32 count;
      std::memcpy(static_cast<void*>(&count), buffer, sizeof count);
      long n = static_cast<long>(static_cast<unsigned int>(count));
      if (theCountBytes + n > room || offset + n > room) return 0;
      DtString text(buffer + offset, static_cast<int>(n));
      target->operator=(text.c_str());
      return static_cast<int>(offset + n);
    }
    case DtStringEncodingTerminated:
    case DtStringEncodingCString: {
      // Without a NUL inside the buffer there is no string of this form to read.
      void const* nul = std::memchr(buffer, '\0', static_cast<std::size_t>(room));
      if (!nul) return 0;
      target->operator=(buffer);
      return target->length() + 1;
    }
    case DtStringEncodingRaw:
    case DtStringEncodingFixed:
    case DtStringEncodingOpaque: {
      DtString text(buffer, bufferLength);
      target->operator=(text.c_str());
      return bufferLength;
    }
    case DtStringEncodingWriteOnly:
      return 0;
  }
  return 0;
}

int DtStringGetNetPadding(DtStringEncodingType encoding) {
  switch (encoding) {
    case DtStringEncodingCounted:
      return DtVariableArraySizeLength;
    case DtStringEncodingTerminated:
    case DtStringEncodingCString:
      return 1;
    default:
      return 0;
  }
}

// ---- pattern matcher ----------------------------------------------------------------------------------

DtStringPatternMatch::DtStringPatternMatch() {}

DtStringPatternMatch::DtStringPatternMatch(DtString const& text, DtString const& pattern)
    : myString(text), myPattern(pattern) {
  if (!myString.isEmpty() && !myPattern.isEmpty()) buildSkipTable();
}

DtStringPatternMatch::~DtStringPatternMatch() {}

void DtStringPatternMatch::setPattern(DtString const& pattern) {
  if (myString.isEmpty()) return;
  myPattern = pattern;
  if (!myPattern.isEmpty()) buildSkipTable();
}

DtString const& DtStringPatternMatch::pattern() const { return myPattern; }
void DtStringPatternMatch::setString(DtString const& text) { myString = text; }
DtString const& DtStringPatternMatch::string() const { return myString; }

void DtStringPatternMatch::buildSkipTable() {
  std::unique_ptr<std::int32_t[]> table(new std::int32_t[theSkipTableSize]);
  std::int32_t m = myPattern.size();
  unsigned char const* p = reinterpret_cast<unsigned char const*>(myPattern.c_str());
  for (int i = 0; i < theSkipTableSize; ++i) table[i] = m;
  for (std::int32_t i = 0; i + 1 < m; ++i) table[p[i]] = m - 1 - i;
  table[p[m - 1]] = -table[p[m - 1]];
  mySkipTable = std::move(table);
}

int DtStringPatternMatch::indexOfOccurence(int start) {
  if (!myPattern.isEmpty() && !mySkipTable) buildSkipTable();
  if (myString.isEmpty() || myPattern.isEmpty()) return -2;
  if (start < 0) start = 0;
  long m = myPattern.size();
  long n = myString.size();
  unsigned char const* text = reinterpret_cast<unsigned char const*>(myString.c_str());
  char const* pat = myPattern.c_str();
  long a = static_cast<long>(start) + m - 1;
  while (a >= 0 && a < n) {
    std::int32_t e = mySkipTable[text[a]];
    if (e > 0) {
      a += e;
      continue;
    }
    if (std::memcmp(text + a - m + 1, pat, static_cast<std::size_t>(m)) == 0) return static_cast<int>(a - m + 1);
    a += -e;
  }
  return -1;
}

}  // namespace QORRti
