/*
 * Holds a NUL-terminated text in a buffer inside the object or, once it outgrows that, on the
 * heap, and compares, edits, searches, converts and streams it. Methods that grow the text
 * allocate the new buffer and usually fill it before clear releases the old one, so a failed
 * allocation leaves the string unchanged. clear leaves a null buffer, a state that most methods
 * test for and treat as an empty or unmatched text. Number conversions share one path: skip the
 * lead characters, try hexadecimal, then fall back to the C library.
 */
#include <QOR/qzutil/qzString.h>
#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace QORRti {

// The value is given in the class; this definition gives the constant storage, which it needs when
// bound to a reference.
const int DtString::theMaxInsertionStringSize;

namespace {

// Texts of up to 63 characters plus the terminator stay in the object without an allocation.
constexpr std::uint32_t theInlineSize = 64;

std::uint32_t bytesFor(std::size_t length) {
  // Capacities are 32-bit; a text that cannot be described by one is refused before anything changes.
  if (length >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("DtString: text too long");
  // Counts the terminator. The check above also keeps this sum from wrapping to 0.
  return static_cast<std::uint32_t>(length + 1);
}

// Zeros count as lead characters, so "010" reads as 10 and not as octal 8. A minus sign does not
// count: "-0x10" goes whole to strtol, which gives -16.
bool isNumberLead(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '+' || c == '0'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Where the number of a conversion starts, after blanks, '+' and leading zeros; null buffers are the caller's.
char const* numberStart(char const* text) {
  std::size_t len = std::strlen(text);
  // The loop stops before the last character, so "000" still leaves one zero to convert.
  std::size_t i = 0;
  while (i + 1 < len && isNumberLead(text[i])) ++i;
  return text + i;
}

// An unsigned hexadecimal number with an optional 0x prefix. ok is false when no digit was read, and also
// when the value does not fit in 64 bits (it then saturates): a cut-off value must not pass as a good one.
unsigned long long readHex(char const* p, bool& ok) {
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  unsigned long long value = 0;
  bool digits = false;
  bool overflow = false;
  for (int d; (d = hexDigit(*p)) >= 0; ++p) {
    digits = true;
    // Another digit needs the top four bits to be clear. Sixteen digits f still fit; a 1 followed
    // by sixteen zeros does not. After an overflow the remaining digits are only passed over.
    if (value > (std::numeric_limits<unsigned long long>::max() >> 4)) {
      overflow = true;
    } else {
      value = (value << 4) | static_cast<unsigned long long>(d);
    }
  }
  ok = digits && !overflow;
  return overflow ? std::numeric_limits<unsigned long long>::max() : value;
}

// True when the conversion takes the hexadecimal path; p is moved to where the hex reader starts.
bool hexForm(char const* text, char const*& p) {
  // numberStart has skipped the zero of "0x1F" and stands on the x, so p steps back one and
  // readHex gives 31. In " x1F" no zero precedes the x; readHex then finds no digit and ok becomes
  // false.
  if ((*p == 'x' || *p == 'X') && p != text) {
    if (p[-1] == '0') --p;
    return true;
  }
  return false;
}

// Reads the number in hexadecimal when the text takes that path: answers true with the value and ok set.
bool readHexForm(char const* text, char const*& p, unsigned long long& value, bool* ok) {
  if (!hexForm(text, p)) return false;
  bool good = false;
  value = readHex(p, good);
  if (ok) *ok = good;
  return true;
}

// An integer in hexadecimal, else by parse (a strtol-like reader of base 0).
template <typename T, typename Parse>
T toIntegerChecked(char const* text, bool* ok, Parse parse) {
  char const* p = numberStart(text);
  unsigned long long hex = 0;
  if (readHexForm(text, p, hex, ok)) return static_cast<T>(hex);
  // strtol and its relatives set errno on overflow but do not reset it, so an older error would
  // look like a failure here.
  errno = 0;
  char* end = nullptr;
  auto v = parse(p, &end);
  // Only a missing number or a range error fails; text after the number is accepted, so "12abc"
  // gives 12 with ok true.
  if (ok) *ok = end != p && errno != ERANGE;
  return static_cast<T>(v);
}

double toDoubleChecked(char const* text, bool* ok) {
  char const* p = numberStart(text);
  unsigned long long hex = 0;
  if (readHexForm(text, p, hex, ok)) return static_cast<double>(hex);
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  // strtod may report ERANGE for tiny results too; those are kept as good, and only an overflow to
  // infinity such as "1e999" fails.
  bool good = end != p && !(errno == ERANGE && std::isinf(v));
  if (ok) *ok = good;
  return v;
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------------

DtString::DtString() : myBuffer(myInlineBuffer), myIsHeap(false), myCapacity(theInlineSize) {
  myInlineBuffer[0] = '\0';
}

DtString::DtString(char const* text) : DtString() { setString(text); }

DtString::DtString(char const* text, int count) : DtString() {
  if (!text || count <= 0) return;
  // Stops at count or at the terminator, whichever comes first, so the text need not be terminated
  // within count characters.
  std::size_t n = strnlen(text, static_cast<std::size_t>(count));
  reserveExact(bytesFor(n));
  std::memcpy(myBuffer, text, n);
  myBuffer[n] = '\0';
}

DtString::DtString(std::string const& text) : DtString() { setString(text.c_str()); }

DtString::DtString(DtString const& other) : DtString() {
  if (!other.myBuffer) return;
  // Takes over the other's capacity, not just its length, so the copy below always fits. Up to 64
  // bytes the inline buffer serves.
  reserveExact(other.myCapacity);
  std::strcpy(myBuffer, other.myBuffer);
}

// The inline buffer holds the longest result of these number formats, so none of them allocates.
DtString::DtString(int value) : DtString() { std::snprintf(myBuffer, myCapacity, "%d", value); }
DtString::DtString(long value) : DtString() { std::snprintf(myBuffer, myCapacity, "%ld", value); }
DtString::DtString(unsigned int value) : DtString() { std::snprintf(myBuffer, myCapacity, "%u", value); }
DtString::DtString(unsigned long value) : DtString() { std::snprintf(myBuffer, myCapacity, "%lu", value); }
DtString::DtString(char c) : DtString() { std::snprintf(myBuffer, myCapacity, "%c", c); }

DtString::DtString(double value) : DtString() {
  char text[30];
  // Thirteen significant digits are kept: 1234567890.12345 becomes "1234567890.123", and 0.1 stays
  // "0.1".
  std::snprintf(text, sizeof text, "%.13g", value);
  setString(text);
}

DtString::~DtString() { clear(); }

// ---- storage ------------------------------------------------------------------------------------------

void DtString::clear() {
  // The inline buffer is part of the object and must never be passed to delete.
  if (myIsHeap && myBuffer && myBuffer != myInlineBuffer) delete[] myBuffer;
  // Whoever calls this to replace the text must then set buffer, capacity and myIsHeap together.
  // The inline buffer is not taken up again; the next text goes to the heap.
  myBuffer = nullptr;
  myCapacity = 0;
}

void DtString::reserveExact(std::uint32_t needed) {
  // Storage only grows; a smaller request keeps the present buffer and its text.
  if (myBuffer && needed <= myCapacity) return;
  char* fresh = new char[needed];
  if (myBuffer) {
    std::size_t keep = std::strlen(myBuffer);
    if (keep >= needed) keep = needed - 1;
    std::memcpy(fresh, myBuffer, keep);
    fresh[keep] = '\0';
  } else {
    fresh[0] = '\0';
  }
  clear();
  myBuffer = fresh;
  myCapacity = needed;
  myIsHeap = true;
}

void DtString::setString(char const* text) {
  if (!text) {
    // A null text empties the string but keeps its buffer for later use.
    if (myBuffer) myBuffer[0] = '\0';
    return;
  }
  if (text == myBuffer) return;
  std::size_t n = std::strlen(text);
  std::uint32_t needed = bytesFor(n);
  if (!myBuffer || needed > myCapacity) {
    // The text may lie inside the current buffer: copy it out before that buffer is released.
    char* fresh = new char[needed];
    std::memcpy(fresh, text, n + 1);
    clear();
    myBuffer = fresh;
    myCapacity = needed;
    myIsHeap = true;
  } else {
    // memmove, because the text may be a tail of this same buffer and overlap its target.
    std::memmove(myBuffer, text, n + 1);
  }
}

DtString& DtString::operator=(char const* text) {
  setString(text);
  return *this;
}

DtString& DtString::operator=(DtString const& other) {
  if (&other == this) return *this;
  if (!other.myBuffer) {
    setString("");
    return *this;
  }
  // Compares capacities, not lengths, so the target may grow even for a short text; in return the
  // strcpy below needs no length check.
  if (!myBuffer || myCapacity < other.myCapacity) {
    char* fresh = new char[other.myCapacity];
    clear();
    myBuffer = fresh;
    myCapacity = other.myCapacity;
    myIsHeap = true;
  }
  std::strcpy(myBuffer, other.myBuffer);
  return *this;
}

DtString::operator char const*() const { return myBuffer; }
DtString* DtString::clone() const { return new DtString(*this); }

DtString const& DtString::nullString() {
  // Built on the first call and shared by all callers, who get a reference to the same empty
  // string.
  static DtString const theNullString;
  return theNullString;
}

DtString const& DtString::nullId() {
  static DtString const theNullId;
  return theNullId;
}

// ---- comparison ---------------------------------------------------------------------------------------

bool DtString::operator<(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) < 0; }
// All six comparisons are false when either side is null, so != is then not the opposite of ==.
bool DtString::operator>(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) > 0; }
bool DtString::operator==(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) == 0; }
bool DtString::operator!=(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) != 0; }
bool DtString::operator<=(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) <= 0; }
bool DtString::operator>=(char const* text) const { return text && myBuffer && std::strcmp(myBuffer, text) >= 0; }

bool DtString::caseCompare(char const* text) const { return text && myBuffer && strcasecmp(myBuffer, text) == 0; }

bool DtString::caseCompare(DtString const& other) const { return caseCompare(other.string()); }

bool operator<(DtString const& a, DtString const& b) { return a.operator<(b.string()); }
bool operator>(DtString const& a, DtString const& b) { return a.operator>(b.string()); }
bool operator==(DtString const& a, DtString const& b) { return a.operator==(b.string()); }
bool operator!=(DtString const& a, DtString const& b) { return a.operator!=(b.string()); }
bool operator<=(DtString const& a, DtString const& b) { return a.operator<=(b.string()); }
bool operator>=(DtString const& a, DtString const& b) { return a.operator>=(b.string()); }

// ---- concatenation ------------------------------------------------------------------------------------

DtString& DtString::operator+=(char const* text) {
  if (!text || !*text) return *this;
  std::size_t old = myBuffer ? std::strlen(myBuffer) : 0;
  // Both lengths are measured before anything is written, because appending overwrites the old
  // terminator, which may also be the terminator of text.
  std::size_t add = std::strlen(text);
  std::uint32_t needed = bytesFor(old + add);
  if (!myBuffer || needed > myCapacity) {
    // The old buffer stays alive until both parts are copied, so appending the string to itself works.
    char* fresh = new char[needed];
    if (old) std::memcpy(fresh, myBuffer, old);
    std::memcpy(fresh + old, text, add);
    fresh[old + add] = '\0';
    clear();
    myBuffer = fresh;
    myCapacity = needed;
    myIsHeap = true;
  } else {
    // The text may be part of this buffer: "ab" appended to itself copies two characters to
    // position 2, and the terminator is set afterwards.
    std::memmove(myBuffer + old, text, add);
    myBuffer[old + add] = '\0';
  }
  return *this;
}

DtString& DtString::operator+=(DtString const& other) { return operator+=(other.string()); }

DtString DtString::operator+(char const* text) const {
  DtString result(*this);
  result += text;
  return result;
}

DtString operator+(DtString const& a, DtString const& b) { return a.operator+(b.string()); }

DtString operator+(char const* a, DtString const& b) {
  // A null left side gives an empty string, so the result is just b.
  DtString result(a);
  result += b.string();
  return result;
}

// ---- access -------------------------------------------------------------------------------------------

char& DtString::operator[](int index) { return myBuffer[index]; }
char const& DtString::operator[](int index) const { return myBuffer[index]; }

int DtString::size() const { return myBuffer ? static_cast<int>(std::strlen(myBuffer)) : 0; }
int DtString::length() const { return size(); }
std::string DtString::stdString() const { return myBuffer ? std::string(myBuffer) : std::string(); }
char const* DtString::string() const { return myBuffer; }
char const* DtString::c_str() const { return myBuffer; }
bool DtString::isEmpty() const { return !myBuffer || myBuffer[0] == '\0'; }

// ---- editing ------------------------------------------------------------------------------------------

bool DtString::snipFront(char c, bool last) {
  // strchr would find the terminator for '\0', and the text after it lies outside the string.
  if (c == '\0' || !myBuffer) return false;
  char const* hit = last ? std::strrchr(myBuffer, c) : std::strchr(myBuffer, c);
  if (!hit) return false;
  // Moves the terminator too. With '/' in "a/b/c" the first hit leaves "b/c", the last leaves "c".
  std::memmove(myBuffer, hit + 1, std::strlen(hit + 1) + 1);
  return true;
}

bool DtString::snipBack(char c, bool first) {
  if (c == '\0' || !myBuffer) return false;
  // Cuts at the last hit unless first is set: "a/b/c" becomes "a/b", or "a" with first.
  char* hit = first ? std::strchr(myBuffer, c) : std::strrchr(myBuffer, c);
  if (!hit) return false;
  *hit = '\0';
  return true;
}

bool DtString::chompFront() {
  if (!myBuffer) return false;
  std::size_t i = 0;
  while (myBuffer[i] && std::isspace(static_cast<unsigned char>(myBuffer[i]))) ++i;
  // The result tells whether anything was removed, not whether text is left.
  if (i == 0) return false;
  std::memmove(myBuffer, myBuffer + i, std::strlen(myBuffer + i) + 1);
  return true;
}

bool DtString::chompBack() {
  if (!myBuffer) return false;
  std::size_t len = std::strlen(myBuffer);
  std::size_t end = len;
  while (end > 0 && std::isspace(static_cast<unsigned char>(myBuffer[end - 1]))) --end;
  if (end == len) return false;
  myBuffer[end] = '\0';
  return true;
}

void DtString::toUpper() {
  if (!myBuffer) return;
  // The cast matters for characters above 127: a negative char is not a valid argument of toupper.
  for (char* p = myBuffer; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void DtString::toLower() {
  if (!myBuffer) return;
  for (char* p = myBuffer; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

// ---- search -------------------------------------------------------------------------------------------

int DtString::findChar(char c) const {
  if (!myBuffer) return -1;
  // Searching for '\0' finds the terminator, so the answer is then the length of the text.
  char const* hit = std::strchr(myBuffer, c);
  return hit ? static_cast<int>(hit - myBuffer) : -1;
}

int DtString::findLastChar(char c) const {
  if (!myBuffer) return -1;
  char const* hit = std::strrchr(myBuffer, c);
  return hit ? static_cast<int>(hit - myBuffer) : -1;
}

int DtString::findString(DtString const& pattern) const {
  if (!myBuffer || !pattern.string()) return -1;
  char const* hit = std::strstr(myBuffer, pattern.string());
  return hit ? static_cast<int>(hit - myBuffer) : -1;
}

int DtString::findLastString(DtString const& pattern) const {
  if (!myBuffer || !pattern.string()) return -1;
  char const* p = pattern.string();
  // An empty pattern matches everywhere, and the loop below would step past the terminator looking
  // for more.
  if (!*p) return 0;
  int found = -1;
  // Moves on by one character only, so overlapping hits count: "aa" in "aaa" is found at 0 and
  // then at 1.
  for (char const* hit = std::strstr(myBuffer, p); hit; hit = std::strstr(hit + 1, p)) {
    found = static_cast<int>(hit - myBuffer);
  }
  return found;
}

int DtString::count(char c) const {
  int n = 0;
  int len = length();
  for (int i = 0; i < len; ++i) {
    if (myBuffer[i] == c) ++n;
  }
  return n;
}

void DtString::tokenize(char separator, std::vector<DtString>& tokens) const {
  tokens.clear();
  int len = size();
  std::string current;
  for (int i = 0; i < len; ++i) {
    char c = myBuffer[i];
    if (c == separator) {
      tokens.emplace_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Empty tokens at the front and in the middle are kept, but not one at the end: "a,,b," gives
  // "a", "" and "b". An empty text gives no tokens.
  if (!current.empty()) tokens.emplace_back(current);
}

DtString DtString::section(char separator, int first, int last) const {
  std::vector<DtString> tokens;
  tokenize(separator, tokens);
  DtString result;
  int n = static_cast<int>(tokens.size());
  if (n == 0) return result;
  // Negative positions count back from the number of tokens: with "a,b,c", -1 becomes 2 and
  // selects "c".
  if (first < 0) first += n;
  if (last < 0) last += n;
  char sep[2] = {separator, '\0'};
  int field = 0;
  for (std::size_t t = 0; t < tokens.size() && field <= last; ++t) {
    if (field >= first) {
      if (field > first) result += sep;
      result += tokens[t];
    }
    // An empty token does not use up a field number. In "a,,b" field 1 is therefore "b", while
    // fields 0 to 1 give back "a,,b" with both separators.
    if (!tokens[t].isEmpty()) ++field;
  }
  return result;
}

// ---- number conversions -------------------------------------------------------------------------------

int DtString::toInt(bool* ok) const {
  // A cleared string gives 0 and leaves ok as the caller set it.
  if (!myBuffer) return 0;
  return toIntegerChecked<int>(myBuffer, ok, [](char const* p, char** end) { return std::strtol(p, end, 0); });
}

unsigned int DtString::toUInt(bool* ok) const {
  if (!myBuffer) return 0;
  return toIntegerChecked<unsigned int>(myBuffer, ok,
                                        [](char const* p, char** end) { return std::strtoul(p, end, 0); });
}

double DtString::toDouble(bool* ok) const {
  if (!myBuffer) return 0.0;
  // The skipped zero does no harm: "0.5" is read from ".5" on, and "0x10" gives 16.
  return toDoubleChecked(myBuffer, ok);
}

float DtString::toFloat(bool* ok) const {
  if (!myBuffer) return 0.0f;
  double v = toDoubleChecked(myBuffer, ok);
  // Out-of-range narrowing is undefined in C++; give the infinity that IEEE rounding would.
  if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
  // NaN fails both tests and passes through the cast as NaN.
  if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

bool DtString::toBoolean(bool* ok) const {
  bool good = true;
  bool result = false;
  // A number decides first, so "2" is true and "0" false. Only then are the words tried, without
  // regard to case; "yes" gives false with ok false.
  int v = toInt(&good);
  if (good) {
    result = v != 0;
  } else if (caseCompare("true")) {
    result = true;
    good = true;
  } else {
    good = caseCompare("false");
  }
  if (ok) *ok = good;
  return result;
}

// ---- streams ------------------------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& out, DtString const& s) {
  char const* text = s.string();
  // Streaming a null char pointer would put the stream into an error state, so a cleared string
  // prints nothing.
  if (text) out << text;
  return out;
}

namespace {

// One word of at most theMaxInsertionStringSize-1 characters. The rest of a longer word is skipped so
// that it is not taken for the next word; last is the real last character of the whole word.
bool readWord(std::istream& in, std::string& word, char& last) {
  // Zeroed first, so that an empty buffer after a failed read shows that there was no word.
  char buffer[DtString::theMaxInsertionStringSize] = {};
  in >> std::setw(DtString::theMaxInsertionStringSize) >> buffer;
  if (!in && buffer[0] == '\0') return false;
  word.assign(buffer);
  last = word.empty() ? '\0' : word.back();
  // setw leaves room for the terminator, so a word of exactly this length may have been cut; the
  // loop ends at once if a blank or the end follows.
  if (static_cast<int>(word.size()) == DtString::theMaxInsertionStringSize - 1) {
    while (in) {
      std::istream::int_type c = in.peek();
      if (c == std::istream::traits_type::eof() || std::isspace(c)) break;
      last = static_cast<char>(in.get());
    }
  }
  return true;
}

}  // namespace

// Reads one word, or a phrase in double quotes that may span several words.
std::istream& operator>>(std::istream& in, DtString& s) {
  std::string word;
  char last = '\0';
  if (!readWord(in, word, last)) return in;
  if (word[0] != '"') {
    s = word.c_str();
    return in;
  }
  if (word.size() == 1) {
    s = "";
    return in;
  }
  if (last == '"') {
    // False when the closing quote was in the skipped part of a long word; then only the opening
    // quote is removed. The five characters of a quoted abc lose both and leave three.
    bool whole = word.back() == '"';
    s = word.substr(1, word.size() - (whole ? 2 : 1)).c_str();
    return in;
  }
  std::string phrase = word.substr(1);
  for (;;) {
    if (!readWord(in, word, last)) {
      // The input ended inside the phrase: keep what was read and report the failure.
      in.setstate(std::ios::failbit);
      break;
    }
    // The blanks between words were consumed by the read, so a run of them inside a phrase becomes
    // a single space.
    phrase += ' ';
    if (last == '"') {
      if (!word.empty() && word.back() == '"') word.pop_back();
      phrase += word;
      break;
    }
    phrase += word;
  }
  s = phrase.c_str();
  return in;
}

}  // namespace QORRti
