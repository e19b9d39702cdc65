#pragma once

// What the announcement messages (Info, LightweightInfo) share: in-place wire values and their text lists, each a
// run of elements ended by ";" with one NUL after the last, the size counting the NUL.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstring>
#include <string>

namespace DtAssistantAnnouncement {

template <class Net, class Value>
inline void put(char* at, Value value) {
  Net wire;
  wire = value;
  std::memcpy(at, &wire, sizeof wire);
}

template <class Net>
inline Net get(char const* at) {
  Net wire;
  std::memcpy(&wire, at, sizeof wire);
  return wire;
}

// Appends one element and its ";". The wire form has no escape, so a ";" inside would shift every later element
// onto the wrong entry: such a text is refused.
inline void appendElement(std::string& list, QORRti::DtString const& text, char const* what) {
  if (std::strchr(text.c_str(), ';')) {
    throw QORRti::DtException(
        (QORRti::DtString("An assistant announcement cannot carry a ") + what + " containing ';': " + text).c_str());
  }
  list.append(text.c_str(), static_cast<std::size_t>(text.length()));
  list += ';';
}

// Reads the elements of one list in order. An element is the text up to the next ";"; when none is left, the rest
// of the list, and the cursor stays there. Nothing past the list's bytes (or its first NUL) is read.
class ListCursor {
 public:
  ListCursor(char const* begin, unsigned long size) : myAt(begin), myEnd(begin) {
    if (begin && size) {
      void const* nul = std::memchr(begin, '\0', size);
      myEnd = nul ? static_cast<char const*>(nul) : begin + size;
    }
  }
  QORRti::DtString next() {
    if (!myAt || myAt >= myEnd) return QORRti::DtString();
    void const* semi = std::memchr(myAt, ';', static_cast<std::size_t>(myEnd - myAt));
    if (!semi) return QORRti::DtString(myAt, static_cast<int>(myEnd - myAt));
    char const* stop = static_cast<char const*>(semi);
    QORRti::DtString element(myAt, static_cast<int>(stop - myAt));
    myAt = stop + 1;
    return element;
  }

 private:
  char const* myAt;
  char const* myEnd;
};

}  // namespace DtAssistantAnnouncement
