/*
 * Builds, walks and searches cons lists, and raises the exception that ends a failed operation.
 * The walking functions charge lispBudget for the cells they pass. New lists share their elements
 * with the old ones, and the cells of an argument are not changed.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/dtlLists.h>

#include <cstring>
#include <string>

#include "lispBudget.h"

namespace QORRti {

// Never returns, whatever its return type suggests. Checks across these sources depend on that:
// the line after a failed check uses the pointer without testing it again.
DtlObjPtr DtcHaltAndCatchFire(const char* text) {
  std::string message("DtException: WIX Error: ");
  if (text != nullptr) message += text;
  throw DtException(message.c_str(), __PRETTY_FUNCTION__, DtSourceFileName(__FILE__), __LINE__, nullptr);
}

DtlObjPtr DtcCar(const DtlObjPtr& x) {
  if (x.isNull() || x->tag() != DtlConsTag) DtcHaltAndCatchFire("car of non-cons");
  return x->car();
}

DtlObjPtr DtcCdr(const DtlObjPtr& x) {
  if (x.isNull() || x->tag() != DtlConsTag) DtcHaltAndCatchFire("cdr of non-cons");
  return x->cdr();
}

namespace {

// Counts from 0, so n = 1 on (a b c) takes one cdr and gives b. A list that is too short fails in
// DtcCdr or DtcCar.
DtlObjPtr nthElement(const DtlObjPtr& x, int n) {
  DtlObjPtr cur = x;
  for (int i = 0; i < n; ++i) cur = DtcCdr(cur);
  return DtcCar(cur);
}

}  // namespace

DtlObjPtr DtcCadr(const DtlObjPtr& x) { return nthElement(x, 1); }
DtlObjPtr DtcCaddr(const DtlObjPtr& x) { return nthElement(x, 2); }
DtlObjPtr DtcCadddr(const DtlObjPtr& x) { return nthElement(x, 3); }
DtlObjPtr DtcCaddddr(const DtlObjPtr& x) { return nthElement(x, 4); }
DtlObjPtr DtcCadddddr(const DtlObjPtr& x) { return nthElement(x, 5); }
DtlObjPtr DtcCaddddddr(const DtlObjPtr& x) { return nthElement(x, 6); }

DtlObjPtr DtcCons(const DtlObjPtr& a, const DtlObjPtr& b) {
  DtlObjPtr cell(DtlConsTag);
  cell->setCar(a);
  cell->setCdr(b);
  return cell;
}

// Both a null pointer and nil end the list, and an improper tail raises an exception. Callers use
// this to prove a list proper before walking it.
int DtcLength(const DtlObjPtr& x) {
  int n = 0;
  const DtlObj* cur = x.get();
  while (cur != nullptr && cur->tag() != DtlNilTag) {
    if (cur->tag() != DtlConsTag) DtcHaltAndCatchFire("DtcLength of non-cons");
    lispBudget::spend();
    ++n;
    cur = cur->cdrRef().get();
  }
  return n;
}

DtlObjPtr DtcReverse(const DtlObjPtr& x) {
  if (DtcNull(x)) return DtlObjPtr::nil();
  if (x->tag() != DtlConsTag) DtcHaltAndCatchFire("Non list in reverse");
  // Each element is put in front of the result: (1 2 3) grows as (1), (2 1), (3 2 1).
  DtlObjPtr result = DtlObjPtr::nil();
  const DtlObj* cur = x.get();
  while (cur != nullptr && cur->tag() == DtlConsTag) {
    lispBudget::spend();
    result = DtcCons(cur->carRef(), result);
    cur = cur->cdrRef().get();
  }
  // An improper tail has no place in the reversal.
  if (cur != nullptr && cur->tag() != DtlNilTag) DtcHaltAndCatchFire("Non list in reverse");
  return result;
}

DtlObjPtr DtcAppend(const DtlObjPtr& a, const DtlObjPtr& b) {
  bool aList = DtcNull(a) || a->tag() == DtlConsTag;
  bool bList = DtcNull(b) || b->tag() == DtlConsTag;
  if (!aList || !bList) DtcHaltAndCatchFire("Non list in append");
  // With one side empty, the other is returned itself, not a copy.
  if (DtcNull(a)) return b;
  if (DtcNull(b)) return a;
  // Copy the cells of a, front to back, then share b.
  DtlObjPtr head = DtcCons(a->carRef(), DtlObjPtr());
  DtlObjPtr tail = head;
  const DtlObj* cur = a->cdrRef().get();
  while (cur != nullptr && cur->tag() == DtlConsTag) {
    lispBudget::spend();
    DtlObjPtr cell = DtcCons(cur->carRef(), DtlObjPtr());
    // Linking at the tail keeps the order of a without a second pass.
    tail->setCdr(cell);
    tail = cell;
    cur = cur->cdrRef().get();
  }
  // Here only nil is a valid end of a; a null cdr is refused, although DtcLength accepts it.
  if (cur == nullptr || cur->tag() != DtlNilTag) {
    tail->setCdr(DtlObjPtr::nil());
    DtcHaltAndCatchFire("Non list in append");
  }
  // The result ends in the cells of b themselves, so a later change to them shows in both lists.
  tail->setCdr(b);
  return head;
}

namespace {

// Returns the whole matching pair rather than its value, or nil if there is none; of several
// matches the first wins. DtcLength has already proved the list proper, so stepping with cdr()
// needs no check. An element that is not a cons raises an exception, but only if the search
// reaches it.
template <typename Match>
DtlObjPtr assocBy(const DtlObjPtr& key, const DtlObjPtr& alist, Match match) {
  int n = DtcLength(alist);
  DtlObjPtr cur = alist;
  for (int i = 0; i < n; ++i) {
    DtlObjPtr pair = DtcCar(cur);
    if (match(DtcCar(pair), key)) return pair;
    cur = cur->cdr();
  }
  return DtlObjPtr::nil();
}

}  // namespace

// The three searches differ only in the comparison given to assocBy.
DtlObjPtr DtcAssoc(const DtlObjPtr& key, const DtlObjPtr& alist) {
  return assocBy(key, alist, [](const DtlObjPtr& a, const DtlObjPtr& b) { return DtcEqual(a, b); });
}

DtlObjPtr DtcAssq(const DtlObjPtr& key, const DtlObjPtr& alist) {
  return assocBy(key, alist, [](const DtlObjPtr& a, const DtlObjPtr& b) { return DtcEq(a, b); });
}

DtlObjPtr DtcAssv(const DtlObjPtr& key, const DtlObjPtr& alist) {
  return assocBy(key, alist, [](const DtlObjPtr& a, const DtlObjPtr& b) { return DtcEqualSign(a, b); });
}

int DtcStringEqual(const DtlObjPtr& a, const DtlObjPtr& b) {
  if (!DtcStringp(a) || !DtcStringp(b)) DtcHaltAndCatchFire("Wrong type arg to DtcStringEqual");
  const char* x = a->string();
  const char* y = b->string();
  if (x == nullptr || y == nullptr) return x == y;
  // The comparison reads no further than the end of x, so the length of x bounds its cost.
  lispBudget::spendBytes(std::strlen(x));
  return std::strcmp(x, y) == 0;
}

}  // namespace QORRti
