#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace QORRti {

// The byte string of the whole system. Texts of up to 63 characters live in a buffer inside the object;
// longer ones go to an exact-fit heap array that the string owns and keeps (it never shrinks).
// Polymorphic so that file names can derive from it and normalise their assignments.
class DtString {
 public:
  // Size of the word buffer of the stream extraction.
  static const int theMaxInsertionStringSize = 256;

  DtString();
  DtString(char const* text);
  // At most count bytes of the text (a NUL among them ends the text early).
  DtString(char const* text, int count);
  DtString(std::string const& text);
  DtString(DtString const& other);
  DtString(int value);
  DtString(long value);
  DtString(unsigned int value);
  DtString(unsigned long value);
  DtString(char c);
  DtString(double value);

  virtual ~DtString();

  virtual DtString& operator=(char const* text);
  virtual DtString& operator=(DtString const& other);
  // Valid until the string next changes.
  virtual operator char const*() const;
  // A new heap copy; the caller owns and deletes it.
  virtual DtString* clone() const;

  // Byte-wise (strcmp); all six give false for a null argument.
  virtual bool operator<(char const* text) const;
  virtual bool operator>(char const* text) const;
  virtual bool operator==(char const* text) const;
  virtual bool operator!=(char const* text) const;
  virtual bool operator<=(char const* text) const;
  virtual bool operator>=(char const* text) const;
  // Equality ignoring letter case.
  virtual bool caseCompare(char const* text) const;
  virtual bool caseCompare(DtString const& other) const;

  virtual DtString operator+(char const* text) const;
  virtual DtString& operator+=(char const* text);
  virtual DtString& operator+=(DtString const& other);

  // No bounds check: the index must lie between 0 and the length.
  virtual char& operator[](int index);
  virtual char const& operator[](int index) const;

  // Removes the text up to and including the first (last) occurrence of c.
  virtual bool snipFront(char c, bool last = false);
  // Cuts the text at the last (first) occurrence of c, removing it and what follows.
  virtual bool snipBack(char c, bool first = false);
  virtual bool chompFront();
  virtual bool chompBack();
  // Splits at every separator; empty inner tokens are kept, a trailing empty one is not.
  virtual void tokenize(char separator, std::vector<DtString>& tokens) const;

  virtual int toInt(bool* ok = nullptr) const;
  virtual unsigned int toUInt(bool* ok = nullptr) const;
  virtual float toFloat(bool* ok = nullptr) const;
  virtual double toDouble(bool* ok = nullptr) const;
  // A number (true when non-zero), or the words "true" / "false" in any case.
  virtual bool toBoolean(bool* ok = nullptr) const;

  virtual void toUpper();
  virtual void toLower();

  // Indices, or -1 when absent.
  virtual int findChar(char c) const;
  virtual int findLastChar(char c) const;
  virtual int findString(DtString const& pattern) const;
  virtual int findLastString(DtString const& pattern) const;
  virtual int count(char c) const;

  virtual int length() const;
  virtual int size() const;
  virtual std::string stdString() const;
  virtual char const* string() const;
  virtual char const* c_str() const;
  virtual bool isEmpty() const;
  // Fields first..last (negative counts from the end) joined by the separator; empty fields don't count.
  virtual DtString section(char separator, int first, int last) const;

  // A null text empties the string in place.
  void setString(char const* text);

  bool snipFrontToLast(char c) { return snipFront(c, true); }
  bool snipBackToFirst(char c) { return snipBack(c, true); }

  // Shared empty strings, created on first use.
  static DtString const& nullString();
  static DtString const& nullId();

 protected:
  // Releases an owned heap array, leaving no buffer; only the growth paths and the destructor call it,
  // each installing a new buffer or ending the object right after.
  void clear();

  // Makes room for a text of needed bytes (terminator included), keeping the current text; allocates
  // the new array before releasing the old one so that a failed allocation loses nothing.
  void reserveExact(std::uint32_t needed);

  char myInlineBuffer[64];
  char* myBuffer;
  bool myIsHeap;
  std::uint32_t myCapacity;
};

bool operator<(DtString const& a, DtString const& b);
bool operator>(DtString const& a, DtString const& b);
bool operator==(DtString const& a, DtString const& b);
bool operator!=(DtString const& a, DtString const& b);
bool operator<=(DtString const& a, DtString const& b);
bool operator>=(DtString const& a, DtString const& b);

DtString operator+(DtString const& a, DtString const& b);
DtString operator+(char const* a, DtString const& b);

std::ostream& operator<<(std::ostream& out, DtString const& s);
// One word, or a phrase in double quotes whose white space becomes single blanks.
std::istream& operator>>(std::istream& in, DtString& s);

}  // namespace QORRti
