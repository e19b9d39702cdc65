#pragma once

// Helpers of the HLA 1.3 fed file readers, which read the file as one lisp expression.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/wix/dtlObj.h>
#include <strings.h>

#include <cstring>
#include <string>

namespace QORRti {
namespace fedlisp {

inline bool isSymbol(DtlObjPtr const& x, char const* name) {
  return !x.isNull() && x->tag() == DtlSymbolTag && x->pname() && std::strcmp(x->pname(), name) == 0;
}

// The text of a name element: a symbol or a string. Numbers and lists are no names.
inline bool nameText(DtlObjPtr const& x, std::string& out) {
  if (x.isNull()) return false;
  if (x->tag() == DtlSymbolTag && x->pname()) {
    out = x->pname();
    return true;
  }
  if (x->tag() == DtlStringTag && x->string()) {
    out = x->string();
    return true;
  }
  return false;
}

inline DtTransportType transportOf(std::string const& text) {
  if (strcasecmp(text.c_str(), "best_effort") == 0) return DtBestEffort;
  if (strcasecmp(text.c_str(), "reliable") == 0) return DtReliable;
  return DtTransportUnknown;
}

inline bool orderOf(std::string const& text, DtOrderType& order) {
  if (strcasecmp(text.c_str(), "receive") == 0) {
    order = DtReceive;
    return true;
  }
  if (strcasecmp(text.c_str(), "timestamp") == 0) {
    order = DtTimeStamp;
    return true;
  }
  return false;
}

char const* const theNotAName = "Name expected in fed file";

}  // namespace fedlisp
}  // namespace QORRti
