#pragma once

// Unicode text: UTF-16 code units in a shared, reference-counted block that is copied only when a shared
// string changes, with conversion from UTF-8, Latin-1 and ASCII and to UTF-8.

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

// A block of size bytes aligned to alignment (a power of two, at least the size of a pointer), or null.
inline void* mallocAligned(unsigned long size, unsigned long alignment) {
  void* block = nullptr;
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  if (posix_memalign(&block, alignment, size == 0 ? 1 : size) != 0) return nullptr;
  return block;
}

// A new aligned block holding the first bytesToCopy bytes of the old one; the old block stays the caller's.
inline void* reallocAligned(void* old, unsigned long size, unsigned long bytesToCopy, unsigned long alignment) {
  if (!old) return nullptr;
  void* block = mallocAligned(size, alignment);
  if (block && bytesToCopy) std::memcpy(block, old, bytesToCopy < size ? bytesToCopy : size);
  return block;
}

// Units before the first 0 unit; 0 for null.
inline unsigned long utf16len(unsigned short const* units) {
  if (!units) return 0;
  unsigned long n = 0;
  while (units[n] != 0) ++n;
  return n;
}

// One Unicode code point, not validated.
class DtUnicodeChar {
 public:
  DtUnicodeChar() : myCodePoint(0) {}
  // Widened as a signed byte: only 0-127 give the same code point.
  DtUnicodeChar(char c)
      : myCodePoint(static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)))) {}
  explicit DtUnicodeChar(std::uint32_t codePoint) : myCodePoint(codePoint) {}

  std::uint32_t codePoint() const { return myCodePoint; }
  bool operator==(DtUnicodeChar const& other) const { return myCodePoint == other.myCodePoint; }

  int utf8Length() const {
    if (myCodePoint < 0x80) return 1;
    if (myCodePoint < 0x800) return 2;
    if (myCodePoint <= 0xFFFF) return 3;
    return 4;
  }
  int utf16CodeUnits() const { return myCodePoint <= 0xFFFF ? 1 : 2; }

  // Length of a sequence from its lead byte; throws std::invalid_argument for 0xF8-0xFF.
  static int utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead <= 0xF7) return 4;
    throw std::invalid_argument("Not a valid UTF8 string.");
  }

  // Decodes one sequence; the caller makes sure its bytes are there. Returns the bytes read.
  int readUtf8(unsigned char const* s) {
    int n = utf8Length(s[0]);
    switch (n) {
      case 1:
        myCodePoint = s[0];
        break;
      case 2:
        myCodePoint = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        break;
      case 3:
        myCodePoint = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        break;
      default:
        myCodePoint = ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
    }
    return n;
  }

  int writeUtf8(char* out) const {
    std::uint32_t cp = myCodePoint;
    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    switch (utf8Length()) {
      case 1:
        o[0] = static_cast<unsigned char>(cp);
        return 1;
      case 2:
        o[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        o[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
      case 3:
        o[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        o[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
      default:
        o[0] = static_cast<unsigned char>(0xF0 | ((cp >> 18) & 0x07));
        o[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        o[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 4;
    }
  }

  // A surrogate is read with the unit after it; returns the units read.
  int readUtf16(unsigned short const* units) {
    if (isSurrogate(units[0])) {
      myCodePoint = decodeSurrogatePair(units[0], units[1]);
      return 2;
    }
    myCodePoint = units[0];
    return 1;
  }
  // The same, never reading at or past end: a surrogate in the last unit stands for itself.
  int readUtf16(unsigned short const* units, unsigned short const* end) {
    if (isSurrogate(units[0]) && units + 1 < end) return readUtf16(units);
    myCodePoint = units[0];
    return 1;
  }

  int writeUtf16(unsigned short* out) const {
    if (myCodePoint <= 0xFFFF) {
      out[0] = static_cast<unsigned short>(myCodePoint);
      return 1;
    }
    encodeSurrogatePair(myCodePoint, out[0], out[1]);
    return 2;
  }

  static bool isSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
  static bool isHighSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
  static bool isLowSurrogate(unsigned short unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
  static std::uint32_t decodeSurrogatePair(unsigned short high, unsigned short low) {
    return ((((high >> 6) & 0x1Fu) + 1) << 16) | ((high & 0x3Fu) << 10) | (low & 0x3FFu);
  }
  static void encodeSurrogatePair(std::uint32_t cp, unsigned short& high, unsigned short& low) {
    high = static_cast<unsigned short>(0xD800 | ((((cp >> 16) & 0x1F) - 1) << 6) | ((cp >> 10) & 0x3F));
    low = static_cast<unsigned short>(0xDC00 | (cp & 0x3FF));
  }
  // False when the match [matchBegin, matchEnd) would split a surrogate pair of the haystack.
  static bool isSurrogateSubstringValid(unsigned short const* hayBegin, unsigned short const* hayEnd,
                                        unsigned short const* matchBegin, unsigned short const* matchEnd) {
    if (matchBegin < matchEnd && isLowSurrogate(matchBegin[0]) && matchBegin > hayBegin &&
        isHighSurrogate(matchBegin[-1])) {
      return false;
    }
    if (matchBegin < matchEnd && isHighSurrogate(matchEnd[-1]) && matchEnd < hayEnd && isLowSurrogate(matchEnd[0])) {
      return false;
    }
    return true;
  }

 private:
  std::uint32_t myCodePoint;
};

// The first position of the needle in the haystack that does not split a surrogate pair, or null. A null
// needle gives the haystack; a null haystack or a needle longer than it gives null.
inline unsigned short const* wcsnstr(unsigned short const* haystack, int hayLength, unsigned short const* needle,
                                     int needleLength) {
  if (!needle) return haystack;
  if (!haystack || needleLength > hayLength) return nullptr;
  if (needleLength <= 0) return haystack;
  unsigned short const* end = haystack + hayLength;
  for (unsigned short const* p = haystack; p + needleLength <= end; ++p) {
    if (*p != needle[0]) continue;
    if (std::memcmp(p + 1, needle + 1, static_cast<size_t>(needleLength - 1) * 2) != 0) continue;
    if (DtUnicodeChar::isSurrogateSubstringValid(haystack, end, p, p + needleLength)) return p;
  }
  return nullptr;
}

class DtUcString {
 public:
  enum Encoding { ASCII = 0, LATIN1 = 1, UTF8 = 2 };

  // The code units in a shared block: an 8-byte header whose first word is the reference count, then the
  // units. Sizes are in bytes.
  class CodeUnitArray {
   public:
    CodeUnitArray() : myBlock(nullptr), myBegin(nullptr), myEnd(nullptr), myLimit(nullptr) {}
    CodeUnitArray(CodeUnitArray const& other)
        : myBlock(other.myBlock), myBegin(other.myBegin), myEnd(other.myEnd), myLimit(other.myLimit) {
      add_ref();
    }
    CodeUnitArray& operator=(CodeUnitArray const& other) {
      if (this == &other || myBlock == other.myBlock) {
        myBegin = other.myBegin;
        myEnd = other.myEnd;
        myLimit = other.myLimit;
        return *this;
      }
      dec_ref();
      myBlock = other.myBlock;
      myBegin = other.myBegin;
      myEnd = other.myEnd;
      myLimit = other.myLimit;
      add_ref();
      return *this;
    }
    ~CodeUnitArray() { dec_ref(); }

    void add_ref() {
      if (myBlock) __atomic_add_fetch(count(), 1, __ATOMIC_RELAXED);
    }
    void dec_ref() {
      if (!myBlock) return;
      if (__atomic_sub_fetch(count(), 1, __ATOMIC_ACQ_REL) == 0) std::free(myBlock);
      myBlock = nullptr;
      myBegin = myEnd = myLimit = nullptr;
    }
    bool unique() const { return !myBlock || __atomic_load_n(count(), __ATOMIC_ACQUIRE) == 1; }
    bool empty() const { return !myBlock; }
    unsigned long size() const { return static_cast<unsigned long>(myEnd - myBegin) * 2; }
    unsigned long capacity() const { return static_cast<unsigned long>(myLimit - myBegin) * 2; }
    unsigned short* begin() const { return myBegin; }
    unsigned short* end() const { return myEnd; }

    static unsigned long calculateCapacity(unsigned long n) {
      if (n > 0x7FFFF) return n + 32;
      unsigned long c = 1;
      while (c < n) c <<= 1;
      return c;
    }

    void resize(unsigned long n) {
      n &= ~1ul;
      if (n == 0) {
        dec_ref();
        return;
      }
      if (!myBlock) {
        adopt(allocate(n + 8), n + 8, 0);
      } else if (unique()) {
        if (capacity() < n) {
          unsigned long blockSize = calculateCapacity(n + 8);
          unsigned long used = size();
          void* block = reallocAligned(myBlock, blockSize, 8 + used, 8);
          assert(block && "count != 0");
          if (!block) std::abort();
          std::free(myBlock);
          myBlock = nullptr;
          adopt(static_cast<char*>(block), blockSize, used);
        }
      } else {
        unsigned long keep = size() < n ? size() : n;
        char* block = allocate(n + 8);
        std::memcpy(block + 8, myBegin, keep);
        dec_ref();
        adopt(block, n + 8, keep);
      }
      myEnd = myBegin + n / 2;
    }

    void reserve(unsigned long n) {
      if (n < size()) n = size();
      if (myBlock && unique() && capacity() >= n) return;
      unsigned long blockSize = calculateCapacity(n + 8);
      unsigned long used = size();
      char* block = allocate(blockSize);
      if (used) std::memcpy(block + 8, myBegin, used);
      dec_ref();
      adopt(block, blockSize, used);
      myEnd = myBegin + used / 2;
    }

    void concat(CodeUnitArray const& other) {
      if (other.empty()) return;
      CodeUnitArray keep(other);  // holds the source alive should it be this very block
      unsigned long mine = size();
      resize(mine + keep.size());
      std::memcpy(reinterpret_cast<char*>(myBegin) + mine, keep.myBegin, keep.size());
    }

   private:
    std::uint32_t* count() const { return reinterpret_cast<std::uint32_t*>(myBlock); }
    static char* allocate(unsigned long bytes) {
      char* block = static_cast<char*>(mallocAligned(bytes, 8));
      assert(block && "count != 0");
      if (!block) std::abort();
      return block;
    }
    // Takes a new block whose first used bytes of units are valid; count 1.
    void adopt(char* block, unsigned long blockSize, unsigned long used) {
      myBlock = block;
      *count() = 1;
      myBegin = reinterpret_cast<unsigned short*>(block + 8);
      myEnd = myBegin + used / 2;
      myLimit = reinterpret_cast<unsigned short*>(block + (blockSize & ~1ul));
    }

    char* myBlock;
    unsigned short* myBegin;
    unsigned short* myEnd;
    unsigned short* myLimit;
  };

  DtUcString() {}
  DtUcString(unsigned long count, DtUnicodeChar c) {
    for (unsigned long i = 0; i < count; ++i) push_back(c);
  }
  DtUcString(unsigned short const* units, int count) {
    unsigned long n = count < 0 ? utf16len(units) : static_cast<unsigned long>(count);
    if (!units || n == 0) return;
    myUnits.resize(n * 2);
    std::memcpy(myUnits.begin(), units, n * 2);
  }
  DtUcString(char const* text, int length, Encoding encoding) {
    if (encoding == LATIN1) {
      setFromLatin1(text, length);
    } else if (encoding == UTF8) {
      setFromUtf8(reinterpret_cast<unsigned char const*>(text), length);
    } else {
      setFromAscii(text, length);
    }
  }
  DtUcString(DtUcString const& other) : myUnits(other.myUnits) {}
  DtUcString& operator=(DtUcString const& other) {
    if (this != &other) myUnits = other.myUnits;
    return *this;
  }

  static DtUcString fromUtf8(std::string const& text) {
    DtUcString s;
    s.setFromUtf8(reinterpret_cast<unsigned char const*>(text.data()), static_cast<int>(text.size()));
    return s;
  }

  // Appends the decoded text. Throws std::invalid_argument for a lead byte of 0xF8 or more ("Not a valid
  // UTF8 string.") and for a sequence cut off by the end ("UTF8 string corrupted"); what came before stays.
  void setFromUtf8(unsigned char const* text, int length) {
    if (!text) return;
    unsigned long n =
        length < 0 ? std::strlen(reinterpret_cast<char const*>(text)) : static_cast<unsigned long>(length);
    myUnits.reserve(n);
    for (unsigned long i = 0; i < n;) {
      unsigned long sequence = static_cast<unsigned long>(DtUnicodeChar::utf8Length(text[i]));
      if (i + sequence > n) throw std::invalid_argument("UTF8 string corrupted");
      DtUnicodeChar c;
      c.readUtf8(text + i);
      push_back(c);
      i += sequence;
    }
  }
  void setFromLatin1(char const* text, int length) { setFromBytes(text, length, false); }
  // Bytes above 0x7F, which ASCII leaves undefined, become 0xFF00 plus the byte.
  void setFromAscii(char const* text, int length) { setFromBytes(text, length, true); }

  void toUtf8(std::string& out) const {
    out.clear();
    out.reserve(calculateCodePoints());
    unsigned short const* p = myUnits.begin();
    unsigned short const* end = myUnits.end();
    char bytes[4];
    while (p && p < end) {
      DtUnicodeChar c;
      p += c.readUtf16(p, end);
      out.append(bytes, static_cast<size_t>(c.writeUtf8(bytes)));
    }
  }
  std::string toUtf8() const {
    std::string out;
    toUtf8(out);
    return out;
  }

  DtUcString& operator+=(DtUcString const& other) {
    myUnits.concat(other.myUnits);
    return *this;
  }
  DtUcString& operator+=(DtUnicodeChar const& c) {
    push_back(c);
    return *this;
  }
  void push_back(DtUnicodeChar const& c) {
    unsigned long old = myUnits.size();
    int units = c.utf16CodeUnits();
    myUnits.resize(old + 2ul * static_cast<unsigned long>(units));
    c.writeUtf16(myUnits.begin() + old / 2);
  }

  unsigned long length() const { return myUnits.size() / 2; }
  unsigned short const* units() const { return myUnits.begin(); }
  unsigned short operator[](unsigned long i) const { return myUnits.begin()[i]; }
  bool operator==(DtUcString const& other) const {
    return length() == other.length() && (length() == 0 || std::memcmp(units(), other.units(), length() * 2) == 0);
  }
  bool operator!=(DtUcString const& other) const { return !(*this == other); }
  // Whether this string shares its block with another (for tests of the sharing).
  bool sharesBlockWith(DtUcString const& other) const {
    return !myUnits.empty() && myUnits.begin() == other.myUnits.begin();
  }
  CodeUnitArray const& codeUnits() const { return myUnits; }

  unsigned long calculateCodePoints() const {
    unsigned long n = 0;
    unsigned short const* p = myUnits.begin();
    unsigned short const* end = myUnits.end();
    while (p && p < end) {
      DtUnicodeChar c;
      p += c.readUtf16(p, end);
      ++n;
    }
    return n;
  }

  int indexOf(DtUcString const& pattern, unsigned long start) const {
    unsigned long n = length();
    if (start >= n) return -1;
    if (pattern.length() == 0) return static_cast<int>(start);
    if (pattern.length() > n - start) return -1;
    unsigned short const* begin = myUnits.begin();
    unsigned short const* hit = wcsnstr(begin + start, static_cast<int>(n - start), pattern.units(),
                                        static_cast<int>(pattern.length()));
    // A pair split at the start position itself is judged against the whole string, not the searched rest.
    while (hit && !DtUnicodeChar::isSurrogateSubstringValid(begin, myUnits.end(), hit, hit + pattern.length())) {
      unsigned long next = static_cast<unsigned long>(hit - begin) + 1;
      if (pattern.length() > n - next) return -1;
      hit = wcsnstr(begin + next, static_cast<int>(n - next), pattern.units(), static_cast<int>(pattern.length()));
    }
    return hit ? static_cast<int>(hit - begin) : -1;
  }
  int indexOf(DtUnicodeChar const& c, unsigned long start) const { return indexOf(DtUcString(1, c), start); }
  // The last occurrence in the whole string; the position is not used.
  int lastIndexOf(DtUcString const& pattern, unsigned long = 0) const {
    int last = -1;
    for (int at = indexOf(pattern, 0); at >= 0; at = indexOf(pattern, static_cast<unsigned long>(at) + 1)) last = at;
    return last;
  }
  int lastIndexOf(DtUnicodeChar const& c, unsigned long start = 0) const {
    return lastIndexOf(DtUcString(1, c), start);
  }

  DtUcString subString(unsigned long position, int count) const {
    unsigned long n = length();
    if (position >= n) return DtUcString();
    unsigned long take = n - position;
    if (count >= 0 && static_cast<unsigned long>(count) < take) take = static_cast<unsigned long>(count);
    return DtUcString(units() + position, static_cast<int>(take));
  }

  // Removes everything up to and including the first (with last, the last) occurrence of c.
  virtual bool snipFront(char c, bool last = false) {
    int at = findChar(c, last);
    if (at < 0) return false;
    *this = subString(static_cast<unsigned long>(at) + 1, -1);
    return true;
  }
  // Removes the last (with first, the first) occurrence of c and everything after it.
  virtual bool snipBack(char c, bool first = false) {
    int at = findChar(c, !first);
    if (at < 0) return false;
    *this = subString(0, at);
    return true;
  }

 private:
  int findChar(char c, bool last) const {
    if (length() == 0 || c == '\0') return -1;
    return last ? lastIndexOf(DtUnicodeChar(c)) : indexOf(DtUnicodeChar(c), 0);
  }
  void setFromBytes(char const* text, int length, bool ascii) {
    unsigned long n = !text ? 0 : length < 0 ? std::strlen(text) : static_cast<unsigned long>(length);
    myUnits.resize(n * 2);
    unsigned short* out = myUnits.begin();
    for (unsigned long i = 0; i < n; ++i) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      out[i] = static_cast<unsigned short>(ascii && b > 0x7F ? 0xFF00 + b : b);
    }
  }

  CodeUnitArray myUnits;
};
