#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlLoadPlace.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>

#include <cstdio>

#include "lispForms.h"

namespace QORRti {

namespace {

bool tracing() { return DtLispDebugOn && DtNotifyLevel > 1; }

DtlObjPtr list1(const DtlObjPtr& a) { return DtcCons(a, DtlObjPtr::nil()); }

bool isFrame(const DtlObjPtr& x) { return !x.isNull() && x->tag() == DtlFrameTag && x->frameBindings() != nullptr; }

}  // namespace

DtlObjPtr DtlQuote(const DtlObjPtr& args, const DtlObjPtr&) {
  if (tracing()) {
    std::fputs("QUOTE", stdout);
    DtcPrint(args);
  }
  if (DtcLength(args) != 1) DtcHaltAndCatchFire("Wrong number of args to quote");
  return DtcCar(args);
}

DtlObjPtr DtlSetq(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (tracing()) {
    std::fputs("SETQ", stdout);
    DtcPrint(args);
  }
  int n = DtcLength(args);
  DtlObjPtr first = n > 0 ? DtcCar(args) : DtlObjPtr();
  if (n > 1 && DtcListp(first)) {
    DtlObjPtr name = DtcCar(first);
    if (DtcBoundp(name, frame)) DtcHaltAndCatchFire("Variable is already bound");
    DtlObjPtr procedure = DtlLambda(DtcCons(DtcCdr(first), DtcCdr(args)), frame);
    DtcSet(name, procedure, frame);
    return name;
  }
  if (n == 2) {
    DtlObjPtr value = DtcEval(DtcCadr(args), frame);
    // Issue 99: the checks made after a load name the line that set the variable.
    if (!first.isNull() && first->tag() == DtlSymbolTag) DtlRecordSetting(first->pname());
    return DtcSet(first, value, frame);
  }
  if (DtNotifyLevel >= 0) {
    std::fprintf(stderr, "Lisp Error: Got %d args, expected 2\nARGS: ", n);
    if (args.isNull()) {
      std::fputs("?", stderr);
    } else {
      args->DtcObjFprint(stderr);
    }
  }
  DtcHaltAndCatchFire("Wrong number of args to define");
}

DtlObjPtr DtlLambda(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) < 2) DtcHaltAndCatchFire("Wrong number of args to lambda");
  DtlObjPtr procedure(DtlProcedureTag);
  procedure->setProcParams(DtcCar(args));
  procedure->setProcBody(DtcCdr(args));
  procedure->setProcEnv(frame);
  return procedure;
}

DtlObjPtr DtlLet(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) < 2) DtcHaltAndCatchFire("Wrong number of args to let");
  // (let ((p1 e1) ... (pk ek)) body...) is ((lambda (pk ... p1) body...) ek ... e1): the arguments are
  // evaluated last to first, so e1 runs first.
  DtlObjPtr params = DtlObjPtr::nil();
  DtlObjPtr valueForms = DtlObjPtr::nil();
  for (DtlObjPtr b = DtcCar(args); !DtcNull(b); b = DtcCdr(b)) {
    DtlObjPtr binding = DtcCar(b);
    params = DtcCons(DtcCar(binding), params);
    valueForms = DtcCons(DtcCadr(binding), valueForms);
  }
  DtlObjPtr lambda = DtcCons(DtcIntern("lambda", frame), DtcCons(params, DtcCdr(args)));
  return DtcEval(DtcCons(lambda, valueForms), frame);
}

DtlObjPtr DtlSequence(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) < 1) DtcHaltAndCatchFire("Wrong number of args to sequence");
  DtlObjPtr value;
  for (DtlObjPtr f = args; !DtcNull(f); f = f->cdr()) value = DtcEval(f->car(), frame);
  return value;
}

DtlObjPtr DtlIf(const DtlObjPtr& args, const DtlObjPtr& frame) {
  int n = DtcLength(args);
  if (n < 2 || n > 3) DtcHaltAndCatchFire("Wrong number of args to if");
  DtlObjPtr test = DtcEval(DtcCar(args), frame);
  if (!DtcNull(test)) return list1(DtcCadr(args));
  if (n == 3) return list1(DtcCaddr(args));
  return list1(DtlObjPtr::nil());
}

DtlObjPtr DtcCondSelect(const DtlObjPtr& clauses, const DtlObjPtr& frame, bool* isValue) {
  *isValue = false;
  if (DtcLength(clauses) < 1) DtcHaltAndCatchFire("No clauses to cond");
  for (DtlObjPtr c = clauses; !DtcNull(c); c = c->cdr()) {
    DtlObjPtr clause = c->car();
    DtlObjPtr testForm = DtcCar(clause);
    if (tracing()) {
      std::fputs("clause ", stdout);
      DtcPrint(clause);
      std::fputs("Predicate ", stdout);
      DtcPrint(testForm);
    }
    DtlObjPtr test = DtcEval(testForm, frame);
    if (tracing()) {
      std::fputs("Predicate result ", stdout);
      DtcPrint(test);
    }
    if (!DtcNull(test)) {
      DtlObjPtr consequents = DtcCdr(clause);
      if (DtcNull(consequents)) {
        *isValue = true;
        return test;
      }
      return consequents;
    }
  }
  return list1(DtlObjPtr::nil());
}

DtlObjPtr DtlCond(const DtlObjPtr& args, const DtlObjPtr& frame) {
  bool isValue = false;
  DtlObjPtr chosen = DtcCondSelect(args, frame, &isValue);
  if (!isValue) return chosen;
  // A clause without consequents: a form that gives the test's value back unchanged.
  DtlObjPtr quoted = DtcCons(DtcIntern("quote", frame), list1(chosen));
  return list1(quoted);
}

DtlObjPtr DtlAnd(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) != 2) DtcHaltAndCatchFire("Wrong number of args to and");
  DtlObjPtr a = DtcEval(DtcCar(args), frame);
  DtlObjPtr b = DtcEval(DtcCadr(args), frame);
  return DtcCBooleanToLispBoolean(!DtcNull(a) && !DtcNull(b));
}

DtlObjPtr DtlOr(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) != 2) DtcHaltAndCatchFire("Wrong number of args to or");
  DtlObjPtr a = DtcEval(DtcCar(args), frame);
  DtlObjPtr b = DtcEval(DtcCadr(args), frame);
  return DtcCBooleanToLispBoolean(!DtcNull(a) || !DtcNull(b));
}

DtlObjPtr DtlEval(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtcLength(args) == 2) {
    DtlObjPtr target = DtcCadr(args);
    if (!isFrame(target)) DtcHaltAndCatchFire("non-frame to eval");
    return DtcEval(DtcCar(args), target);
  }
  return DtcEval(DtcCar(args), frame);
}

DtlObjPtr DtlNewFrame(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 1) DtcHaltAndCatchFire("wrong number of args to new-frame");
  DtlObjPtr parent = DtcCar(args);
  if (!isFrame(parent)) DtcHaltAndCatchFire("non-frame to new-frame");
  DtlObjPtr frame(DtlFrameTag);
  frame->setFrameParent(parent);
  return frame;
}

DtlObjPtr DtlFrameBindings(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 1) DtcHaltAndCatchFire("wrong number of args to frame-bindings");
  DtlObjPtr f = DtcCar(args);
  if (!isFrame(f)) DtcHaltAndCatchFire("non-frame to frame-bindings");
  return f->frameBindings()->bindings();
}

DtlObjPtr DtlFrameParent(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 1) DtcHaltAndCatchFire("wrong number of args to frame-parent");
  DtlObjPtr f = DtcCar(args);
  if (!isFrame(f)) DtcHaltAndCatchFire("non-frame to frame-Parent");
  DtlObjPtr parent = f->frameParent();
  if (parent.isNull()) DtcHaltAndCatchFire("frame-parent called on frame without parent");
  return parent;
}

DtlObjPtr DtlFrameBound(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) != 2) DtcHaltAndCatchFire("wrong number of args to frame-bound");
  DtlObjPtr f = DtcCar(args);
  if (!isFrame(f)) DtcHaltAndCatchFire("non-frame to frame-bound");
  DtlObjPtr symbol = DtcCadr(args);
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("non-symbol to frame-bound");
  return DtcCBooleanToLispBoolean(DtcBoundp(symbol, f));
}

DtlObjPtr DtlTheFrame(const DtlObjPtr&, const DtlObjPtr& frame) { return frame; }

DtlObjPtr DtlEnvDump(const DtlObjPtr&, const DtlObjPtr& frame) {
  if (isFrame(frame)) frame->frameBindings()->dump();
  return DtlObjPtr::nil();
}

}  // namespace QORRti
