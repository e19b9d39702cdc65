#pragma once

// Data files of the configuration language that carry free text (settings, mapping files, object models)
// are read with the backslash as the escape character and write double quotes and backslashes escaped by it.

#include <QOR/qzutil/qzString.h>
#include <QOR/wix/dtlRead.h>

#include <string>

namespace QORRti {

// Makes the backslash the reader's escape character while it lives, and takes the earlier one back.
class DtWixBackslashEscape {
 public:
  DtWixBackslashEscape() : mySaved(DtWixReadEscapeChar) { DtWixReadEscapeChar = &myBackslash; }
  ~DtWixBackslashEscape() { DtWixReadEscapeChar = mySaved; }
  DtWixBackslashEscape(DtWixBackslashEscape const&) = delete;
  DtWixBackslashEscape& operator=(DtWixBackslashEscape const&) = delete;

 private:
  char* mySaved;
  char myBackslash = '\\';
};

// The text between double quotes, each double quote and backslash in it escaped, as the escaping reader reads it
// back whole.
inline std::string DtWixQuoted(DtString const& text) {
  std::string out = "\"";
  for (char const* p = text.c_str(); *p; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + "\"";
}

}  // namespace QORRti
