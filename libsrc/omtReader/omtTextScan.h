#pragma once

// Reads numbers and words from a text the way a C++ character stream does: a failed read makes every
// later look at the text see nothing, which the cardinality rules of the object model texts depend on.

#include <QOR/qzutil/qzString.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace QORRti {

class DtTextScan {
 public:
  explicit DtTextScan(char const* text) : myText(text ? text : ""), myPos(0) {}

  // The next character, or -1 at the end or after a failed read.
  int peek() const { return (myFailed || myPos >= myText.size()) ? -1 : static_cast<unsigned char>(myText[myPos]); }
  void get() {
    if (peek() >= 0) ++myPos;
  }
  void skipSpace() {
    while (peek() >= 0 && isSpace(myText[myPos])) ++myPos;
  }
  bool failed() const { return myFailed; }

  // Optional blanks, a sign and decimal digits. At the end the target keeps its value; any other
  // character makes it 0. Either way the scan fails.
  void readInt(int& target) {
    if (myFailed) return;
    skipSpace();
    if (myPos >= myText.size()) {
      myFailed = true;
      return;
    }
    std::size_t p = myPos;
    bool negative = false;
    if (myText[p] == '+' || myText[p] == '-') negative = myText[p++] == '-';
    std::size_t digits = p;
    long long value = 0;
    bool overflow = false;
    while (p < myText.size() && myText[p] >= '0' && myText[p] <= '9') {
      if (value < (1LL << 40))
        value = value * 10 + (myText[p] - '0');
      else
        overflow = true;
      ++p;
    }
    if (p == digits) {
      target = 0;
      myFailed = true;
      return;
    }
    if (negative) value = -value;
    if (overflow || value > INT_MAX || value < INT_MIN) {
      target = value < 0 ? INT_MIN : INT_MAX;
      myFailed = true;
    } else {
      target = static_cast<int>(value);
    }
    myPos = p;
  }

  // One white-space-delimited word; fails at the end.
  void readWord(DtString& target) {
    if (myFailed) return;
    skipSpace();
    if (myPos >= myText.size()) {
      myFailed = true;
      return;
    }
    std::size_t start = myPos;
    while (myPos < myText.size() && !isSpace(myText[myPos])) ++myPos;
    target = DtString(myText.substr(start, myPos - start));
  }

 private:
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

  std::string myText;
  std::size_t myPos;
  bool myFailed = false;
};

// Optional blanks and sign, then 0x for hexadecimal, a leading 0 for octal, else decimal; 0 without digits.
inline int DtReadPrefixedInt(char const* text) {
  if (!text) return 0;
  long value = std::strtol(text, nullptr, 0);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace QORRti
