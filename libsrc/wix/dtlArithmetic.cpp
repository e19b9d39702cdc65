#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlLists.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace QORRti {

namespace {

// Integers wrap at 32 bits; computing in unsigned arithmetic keeps that well defined.
int wrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int wrapSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
int wrapMul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

double asDouble(const DtlObjPtr& x) {
  return x->tag() == DtlFixnumTag ? static_cast<double>(x->fixnum()) : x->flonum();
}

bool isInt(const DtlObjPtr& x) { return x->tag() == DtlFixnumTag; }

std::vector<DtlObjPtr> numbers(const DtlObjPtr& args, const char* countMessage, const char* typeMessage) {
  std::vector<DtlObjPtr> values;
  for (DtlObjPtr cur = args; !DtcNull(cur); cur = DtcCdr(cur)) {
    DtlObjPtr x = DtcCar(cur);
    if (!DtcNumberp(x)) DtcHaltAndCatchFire(typeMessage);
    values.push_back(x);
  }
  if (values.empty()) DtcHaltAndCatchFire(countMessage);
  return values;
}

enum class Op { Plus, Mul, Sub };

// One two-operand step, with its trace line.
DtlObjPtr step(Op op, const DtlObjPtr& a, const DtlObjPtr& b) {
  const char* name = op == Op::Plus ? "plus" : (op == Op::Mul ? "mul" : "sub");
  if (isInt(a) && isInt(b)) {
    int x = a->fixnum();
    int y = b->fixnum();
    int r = op == Op::Plus ? wrapAdd(x, y) : (op == Op::Mul ? wrapMul(x, y) : wrapSub(x, y));
    if (DtLispDebugOn) DtInfo("(%s %d %d) ==> %d\n", name, x, y, r);
    return DtlObjPtr(r);
  }
  double x = asDouble(a);
  double y = asDouble(b);
  double r = op == Op::Plus ? x + y : (op == Op::Mul ? x * y : x - y);
  if (DtLispDebugOn) {
    if (isInt(a)) {
      DtInfo("(%s %d %lf) ==> %lf\n", name, a->fixnum(), y, r);
    } else if (isInt(b)) {
      DtInfo("(%s %lf %d) ==> %lf\n", name, x, b->fixnum(), r);
    } else {
      DtInfo("(%s %lf %lf) ==> %lf\n", name, x, y, r);
    }
  }
  return DtlObjPtr(r);
}

// (op a b c) computes b op c first, then a op that.
DtlObjPtr foldRight(Op op, const std::vector<DtlObjPtr>& values) {
  DtlObjPtr acc = values.back();
  for (std::size_t i = values.size() - 1; i-- > 0;) acc = step(op, values[i], acc);
  return acc;
}

DtlObjPtr onlyNumber(const DtlObjPtr& args, const char* countMessage, const char* typeMessage) {
  if (DtcLength(args) != 1) DtcHaltAndCatchFire(countMessage);
  DtlObjPtr x = DtcCar(args);
  if (!DtcNumberp(x)) DtcHaltAndCatchFire(typeMessage);
  return x;
}

}  // namespace

DtlObjPtr DtlPlus(const DtlObjPtr& args, const DtlObjPtr&) {
  return foldRight(Op::Plus, numbers(args, "Wrong number of args to plus", "Non-number to plus"));
}

DtlObjPtr DtlMultiply(const DtlObjPtr& args, const DtlObjPtr&) {
  return foldRight(Op::Mul, numbers(args, "Wrong number of args to multiply", "Non-number to multiply"));
}

DtlObjPtr DtlMinus(const DtlObjPtr& args, const DtlObjPtr&) {
  std::vector<DtlObjPtr> values = numbers(args, "Wrong number of args to subtract", "Non-number to subtract");
  if (values.size() == 1) {
    const DtlObjPtr& x = values.front();
    if (isInt(x)) return DtlObjPtr(wrapSub(0, x->fixnum()));
    return DtlObjPtr(-x->flonum());
  }
  DtlObjPtr acc = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) acc = step(Op::Sub, acc, values[i]);
  return acc;
}

DtlObjPtr DtlDivide(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 2) DtcHaltAndCatchFire("Wrong number of args to divide");
  DtlObjPtr a = DtcCar(args);
  DtlObjPtr b = DtcCadr(args);
  if (!DtcNumberp(a) || !DtcNumberp(b)) DtcHaltAndCatchFire("Non-number to divide");
  // Integers pass through single precision on their way to double.
  double x = isInt(a) ? static_cast<double>(static_cast<float>(a->fixnum())) : a->flonum();
  double y = isInt(b) ? static_cast<double>(static_cast<float>(b->fixnum())) : b->flonum();
  double q = x / y;
  // A whole quotient becomes an integer only where one can hold it; otherwise it stays a float.
  if (q == std::floor(q) && q >= static_cast<double>(INT_MIN) && q <= static_cast<double>(INT_MAX)) {
    return DtlObjPtr(static_cast<int>(q));
  }
  return DtlObjPtr(q);
}

DtlObjPtr DtlAbs(const DtlObjPtr& args, const DtlObjPtr&) {
  DtlObjPtr x = onlyNumber(args, "Wrong number of args to abs", "Non-number to abs");
  if (isInt(x)) {
    int v = x->fixnum();
    return DtlObjPtr(v < 0 ? wrapSub(0, v) : v);
  }
  double d = x->flonum();
  return DtlObjPtr(d < 0 ? -d : d);
}

DtlObjPtr DtlSin(const DtlObjPtr& args, const DtlObjPtr&) {
  DtlObjPtr x = onlyNumber(args, "Wrong number of args to sin", "Non-number to sin");
  return DtlObjPtr(std::sin(asDouble(x)));
}

DtlObjPtr DtlCos(const DtlObjPtr& args, const DtlObjPtr&) {
  DtlObjPtr x = onlyNumber(args, "Wrong number of args to cos", "Non-number to cos");
  return DtlObjPtr(std::cos(asDouble(x)));
}

DtlObjPtr DtlLogIOr(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 2) DtcHaltAndCatchFire("Wrong number of args to logior");
  DtlObjPtr a = DtcCar(args);
  DtlObjPtr b = DtcCadr(args);
  if (a.isNull() || b.isNull() || !isInt(a) || !isInt(b)) DtcHaltAndCatchFire("Non-integer to logior");
  int r = a->fixnum() | b->fixnum();
  if (DtLispDebugOn) {
    DtInfo("(logior 0x%X 0x%X) ==> 0x%X\n", static_cast<unsigned>(a->fixnum()), static_cast<unsigned>(b->fixnum()),
           static_cast<unsigned>(r));
  }
  return DtlObjPtr(r);
}

}  // namespace QORRti
