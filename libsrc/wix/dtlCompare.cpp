#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>

#include <cstring>

#include "lispArgs.h"
#include "lispBudget.h"
#include "lispDepth.h"

namespace QORRti {

using lispArgs::checkCount;

bool DtcNull(const DtlObjPtr& x) { return x.isNull() || x->tag() == DtlNilTag; }
bool DtcEq(const DtlObjPtr& a, const DtlObjPtr& b) { return a.get() == b.get(); }

bool DtcNumberp(const DtlObjPtr& x) { return !x.isNull() && (x->tag() == DtlFixnumTag || x->tag() == DtlFlonumTag); }

bool DtcStringp(const DtlObjPtr& x) { return !x.isNull() && x->tag() == DtlStringTag; }
bool DtcListp(const DtlObjPtr& x) { return !x.isNull() && x->tag() == DtlConsTag; }
bool DtcLocativep(const DtlObjPtr& x) { return !x.isNull() && x->tag() == DtlLocativeTag; }

namespace {

double asDouble(const DtlObjPtr& x) {
  return x->tag() == DtlFixnumTag ? static_cast<double>(x->fixnum()) : x->flonum();
}

enum class Order { Greater, Less, LessEqual, GreaterEqual };

template <typename T>
bool inOrder(T x, T y, Order order) {
  switch (order) {
    case Order::Greater:
      return x > y;
    case Order::Less:
      return x < y;
    case Order::LessEqual:
      return x <= y;
    case Order::GreaterEqual:
      return x >= y;
  }
  return false;
}

// Two fixnums compare as integers, any other pair of numbers as doubles.
bool compareNumbers(const DtlObjPtr& a, const DtlObjPtr& b, Order order, const char* wrongType) {
  if (!DtcNumberp(a) || !DtcNumberp(b)) DtcHaltAndCatchFire(wrongType);
  if (a->tag() == DtlFixnumTag && b->tag() == DtlFixnumTag) return inOrder(a->fixnum(), b->fixnum(), order);
  return inOrder(asDouble(a), asDouble(b), order);
}

// The Lisp forms of the predicates: the argument count checked, the answer as a Lisp boolean.
DtlObjPtr unaryPredicate(const DtlObjPtr& args, bool (*test)(const DtlObjPtr&), const char* wrongCount) {
  checkCount(args, 1, wrongCount);
  return DtcCBooleanToLispBoolean(test(DtcCar(args)));
}

DtlObjPtr binaryPredicate(const DtlObjPtr& args, bool (*test)(const DtlObjPtr&, const DtlObjPtr&),
                          const char* wrongCount) {
  checkCount(args, 2, wrongCount);
  return DtcCBooleanToLispBoolean(test(DtcCar(args), DtcCadr(args)));
}

}  // namespace

bool DtcEqualSign(const DtlObjPtr& a, const DtlObjPtr& b) {
  if (DtcNumberp(a) && DtcNumberp(b)) {
    if (a->tag() == DtlFixnumTag && b->tag() == DtlFixnumTag) return a->fixnum() == b->fixnum();
    return asDouble(a) == asDouble(b);
  }
  if (DtcLocativep(a) && DtcLocativep(b)) return a->nodeptr() == b->nodeptr();
  DtcHaltAndCatchFire("Wrong type to DtcEqualSign");
}

bool DtcGreater(const DtlObjPtr& a, const DtlObjPtr& b) {
  return compareNumbers(a, b, Order::Greater, "Wrong type to DtcGreater");
}
bool DtcLess(const DtlObjPtr& a, const DtlObjPtr& b) {
  return compareNumbers(a, b, Order::Less, "Wrong type to DtcLess");
}
bool DtcLessEqual(const DtlObjPtr& a, const DtlObjPtr& b) {
  return compareNumbers(a, b, Order::LessEqual, "Wrong type to DtcLessEqual");
}
bool DtcGreaterEqual(const DtlObjPtr& a, const DtlObjPtr& b) {
  return compareNumbers(a, b, Order::GreaterEqual, "Wrong type to DtcGreaterEqual");
}

bool DtcEqual(const DtlObjPtr& a, const DtlObjPtr& b) {
  DtlDepthGuard guard;
  const DtlObj* x = a.get();
  const DtlObj* y = b.get();
  // Cdrs are followed in this loop; only cars recurse.
  for (;;) {
    lispBudget::spend();
    if (x == y) return true;
    if (x == nullptr || y == nullptr) return false;
    if (x->tag() != y->tag()) return false;
    switch (x->tag()) {
      case DtlFixnumTag:
      case DtlFlonumTag:
      case DtlLocativeTag:
        return DtcEqualSign(DtlObjPtr(const_cast<DtlObj*>(x)), DtlObjPtr(const_cast<DtlObj*>(y)));
      case DtlStringTag:
        return DtcStringEqual(DtlObjPtr(const_cast<DtlObj*>(x)), DtlObjPtr(const_cast<DtlObj*>(y))) != 0;
      case DtlSymbolTag: {
        const char* p = x->pname();
        const char* q = y->pname();
        if (p == nullptr || q == nullptr) return p == q;
        lispBudget::spendBytes(std::strlen(p));
        return std::strcmp(p, q) == 0;
      }
      case DtlConsTag:
        if (!DtcEqual(x->carRef(), y->carRef())) return false;
        x = x->cdrRef().get();
        y = y->cdrRef().get();
        break;
      default:
        DtcHaltAndCatchFire("Unknown type passed to equal!");
    }
  }
}

DtlObjPtr DtlEq(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcEq, "Wrong number of arguments to eq");
}

DtlObjPtr DtlEqual(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcEqual, "Wrong number of args to equal");
}

DtlObjPtr DtlEqualSign(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcEqualSign, "Wrong number of args to =");
}

DtlObjPtr DtlGreater(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcGreater, "Wrong number of args to >");
}

DtlObjPtr DtlLess(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcLess, "Wrong number of args to <");
}

DtlObjPtr DtlLessEqual(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcLessEqual, "Wrong number of args to <=");
}

DtlObjPtr DtlGreaterEqual(const DtlObjPtr& args, const DtlObjPtr&) {
  return binaryPredicate(args, DtcGreaterEqual, "Wrong number of args to >=");
}

DtlObjPtr DtlNumberp(const DtlObjPtr& args, const DtlObjPtr&) {
  return unaryPredicate(args, DtcNumberp, "Wrong number of args to numberp");
}

DtlObjPtr DtlStringp(const DtlObjPtr& args, const DtlObjPtr&) {
  return unaryPredicate(args, DtcStringp, "Wrong number of args to stringp");
}

DtlObjPtr DtlListp(const DtlObjPtr& args, const DtlObjPtr&) {
  return unaryPredicate(args, DtcListp, "Wrong number of args to listp");
}

DtlObjPtr DtlLocativep(const DtlObjPtr& args, const DtlObjPtr&) {
  return unaryPredicate(args, DtcLocativep, "Wrong number of args to locativep");
}

DtlObjPtr DtlNotOrNull(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of arguments to not/null");
  return DtcCBooleanToLispBoolean(DtcCar(args) == DtlObjPtr::nil());
}

DtlObjPtr DtlMem(const DtlObjPtr&, const DtlObjPtr&) {
  DtInfo("Must compile with -DMEMCHK=1 to use mem or DtlMem.\n");
  return DtlObjPtr::nil();
}

}  // namespace QORRti
