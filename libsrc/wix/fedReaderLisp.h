#pragma once

// Helpers of the HLA 1.3 fed file readers, which read the file as one lisp expression.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/fedReader.h>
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

// The name of a class form (class name ...); false with the message when it is none.
inline bool readClassName(DtlObjPtr const& form, std::string& name, DtString& lastError) {
  if (!isSymbol(DtcCar(form), "class")) {
    lastError = "Symbol \"class\" not found";
    return false;
  }
  if (!nameText(DtcCadr(form), name)) {
    lastError = theNotAName;
    return false;
  }
  return true;
}

// The head of an interaction class form (class name transport order ...). An unknown transportation is
// only warned of; false with the message for anything else wrong.
struct InteractionHead {
  std::string name, transportText, orderText;
  DtTransportType transport = DtTransportUnknown;
  DtOrderType order = DtReceive;
};
inline bool readInteractionHead(DtlObjPtr const& form, InteractionHead& head, DtString& lastError) {
  if (!readClassName(form, head.name, lastError)) return false;
  if (!nameText(DtcCaddr(form), head.transportText) || !nameText(DtcCadddr(form), head.orderText)) {
    lastError = theNotAName;
    return false;
  }
  head.transport = transportOf(head.transportText);
  if (!orderOf(head.orderText, head.order)) {
    lastError = DtString("Invalid OrderType for Interaction: ") + head.name.c_str() + " (order \"" +
                head.orderText.c_str() + "\"; the orders are receive and timestamp)";
    return false;
  }
  return true;
}

// The word a form stands for in a message: its head symbol, or the element itself when it is no list.
inline std::string wordOf(DtlObjPtr const& item) {
  std::string word;
  if (!item.isNull() && item->tag() == DtlConsTag) {
    if (!nameText(DtcCar(item), word)) word = "(";
  } else if (!nameText(item, word)) {
    word = "?";
  }
  return word;
}

// Walks the members of a class form from rest on while they are read: each (leafSymbol ...) goes to
// leaf(item), each (class ...) to subclass(item), anything else stops the walk with the message that
// unexpected(item, text) makes of the text.
template <class Leaf, class Subclass, class Unexpected>
unsigned int readClassMembers(DtlObjPtr rest, char const* leafSymbol, DtString& lastError, Leaf leaf, Subclass subclass,
                              Unexpected unexpected) {
  unsigned int result = DtFedReader::theReadOk;
  for (; result == 0 && DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr item = DtcCar(rest);
    DtlObjPtr head = DtcCar(item);
    if (isSymbol(head, leafSymbol)) {
      result = leaf(item);
    } else if (isSymbol(head, "class")) {
      result = subclass(item);
    } else {
      lastError = unexpected(item, DtString("Unexpected symbol found: \"") + wordOf(item).c_str() + "\"");
      result = DtFedReader::theReadRefused;
    }
  }
  return result;
}

}  // namespace fedlisp
}  // namespace QORRti
