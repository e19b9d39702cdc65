/*
 * Provides list and string builtins to Lisp code. A builtin gets its arguments as one Lisp list,
 * checks their count where it is fixed, and passes the elements on to the Dtc functions, whose own
 * checks reject wrong types. Joining strings, crossing paths and converting numbers are done here
 * directly. The second parameter is unused in all the builtins.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "lispArgs.h"
#include "lispBudget.h"

namespace QORRti {

using lispArgs::checkCount;
using lispArgs::textOf;

// Returns its argument unchanged, so a call can be wrapped around an expression; a null pointer
// prints as "?".
DtlObjPtr DtcErrPrint(const DtlObjPtr& x) {
  if (x.isNull()) {
    std::fputs("?", stderr);
  } else {
    x->DtcObjFprint(stderr);
  }
  return x;
}

// The caller's array must have room for 7 pointers. The texts are not copied here, and an element
// without text becomes "". Both a non-list and a list of more than 7 elements give 0, the same as
// an empty list.
int DtcListToStr(const DtlObjPtr& x, const char* texts[]) {
  if (!DtcListp(x)) return 0;
  int n = DtcLength(x);
  if (n > 7) {
    DtWarn("DtcListToStr: list too long: %d\n", n);
    return 0;
  }
  int i = 0;
  for (DtlObjPtr cur = x; !DtcNull(cur); cur = cur->cdr()) {
    const char* text = textOf(cur->carRef());
    texts[i++] = text != nullptr ? text : "";
  }
  return n;
}

// Lists

DtlObjPtr DtlLCar(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to car");
  // The inner DtcCar takes the argument out of args; the outer one is the operation asked for.
  return DtcCar(DtcCar(args));
}

DtlObjPtr DtlLCdr(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to cdr");
  return DtcCdr(DtcCar(args));
}

DtlObjPtr DtlLCons(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of args to cons");
  return DtcCons(DtcCar(args), DtcCadr(args));
}

DtlObjPtr DtlList(const DtlObjPtr& args, const DtlObjPtr&) {
  // A call without arguments may arrive as a null pointer, and the result has to be a proper empty
  // list.
  if (args.isNull()) return DtlObjPtr::nil();
  return args;
}

DtlObjPtr DtlLength(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to length");
  return DtlObjPtr(DtcLength(DtcCar(args)));
}

DtlObjPtr DtlReverse(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to reverse");
  return DtcReverse(DtcCar(args));
}

DtlObjPtr DtlAppend(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of args to append");
  return DtcAppend(DtcCar(args), DtcCadr(args));
}

DtlObjPtr DtlAssoc(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of args to assoc");
  return DtcAssoc(DtcCar(args), DtcCadr(args));
}

DtlObjPtr DtlAssq(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of args to assq");
  return DtcAssq(DtcCar(args), DtcCadr(args));
}

DtlObjPtr DtlAssv(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of args to assv");
  return DtcAssv(DtcCar(args), DtcCadr(args));
}

// Strings

DtlObjPtr DtlStringEqual(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Wrong number of arguments to string-equal");
  return DtcCBooleanToLispBoolean(DtcStringEqual(DtcCar(args), DtcCadr(args)));
}

DtlObjPtr DtlStringAppend(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) < 1) DtcHaltAndCatchFire("Wrong number of args to string-append");
  // The first pass checks and measures the arguments: for "ab" and "cde" the total is 5, so 10 is
  // passed to reserve and 5 to spendBytes before any text is copied.
  std::size_t total = 0;
  for (DtlObjPtr cur = args; !DtcNull(cur); cur = cur->cdr()) {
    const DtlObjPtr& s = cur->carRef();
    if (!DtcStringp(s)) DtcHaltAndCatchFire("Non-string to string-append");
    if (s->string() != nullptr) total += std::strlen(s->string());
  }
  // The result is measured before it is built, so a restricted text cannot double its way past the budget.
  lispBudget::reserve(2 * total);
  lispBudget::spendBytes(total);
  std::string text;
  text.reserve(total);
  for (DtlObjPtr cur = args; !DtcNull(cur); cur = cur->cdr()) {
    const DtlObjPtr& s = cur->carRef();
    if (s->string() != nullptr) text += s->string();
  }
  return DtlObjPtr(text.c_str());
}

DtlObjPtr DtlPathCross(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 2, "Need two args to path-cross");
  // The size matches the longest list that DtcListToStr accepts.
  const char* first[7];
  const char* second[7];
  int n = DtcListToStr(DtcCar(args), first);
  int m = DtcListToStr(DtcCadr(args), second);
  // The result starts with the current directory, then takes each pair in order: (a b) and (/x /y)
  // give ".:a/x:a/y:b/x:b/y". No slash is put between the parts. If either list yields no texts,
  // "." is all that remains.
  std::string result(".");
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j) {
      result += ':';
      result += first[i];
      result += second[j];
    }
  }
  // The working text holds 2047 characters.
  if (result.size() > 2047) result.resize(2047);
  return DtlObjPtr(result.c_str());
}

// Reads leading blanks, one optional sign and the digits after it, and ignores the rest: " -12ab"
// gives -12, and a text without digits gives 0. Symbols are accepted as well as strings.
DtlObjPtr DtlStringToNumber(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "No String to convert to number");
  DtlObjPtr arg = DtcCar(args);
  if (arg.isNull() || (arg->tag() != DtlStringTag && arg->tag() != DtlSymbolTag)) {
    DtcHaltAndCatchFire("Non-string to string->number");
  }
  const char* text = textOf(arg);
  if (text == nullptr) return DtlObjPtr::nil();
  lispBudget::spendBytes(std::strlen(text));
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  // Either sign is stepped over, but only '-' sets the flag.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  // Values beyond the integer range are held at its limits.
  while (*p >= '0' && *p <= '9') {
    // Once the value has passed INT_MAX + 1, further digits are skipped, which keeps it well
    // inside long long. The extra 1 lets the magnitude of INT_MIN through exactly.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*p - '0');
    ++p;
  }
  // The sign is applied before the limits, because the negative range reaches one further than the
  // positive.
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  int result = static_cast<int>(value);
  if (DtLispDebugOn) DtInfo("(string->number \"%s\") ==> \"%d\")\n", text, result);
  return DtlObjPtr(result);
}

DtlObjPtr DtlNumberToString(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "No number to convert to string");
  DtlObjPtr arg = DtcCar(args);
  // Only integers are converted; a floating-point number raises the exception too.
  if (arg.isNull() || arg->tag() != DtlFixnumTag) DtcHaltAndCatchFire("Non-integer to number->string");
  std::string text = std::to_string(arg->fixnum());
  if (DtLispDebugOn) DtInfo("(number->string \"%s\") ==> \"%s\")\n", text.c_str(), text.c_str());
  return DtlObjPtr(text.c_str());
}

}  // namespace QORRti
