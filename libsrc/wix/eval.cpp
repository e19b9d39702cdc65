/*
 * Evaluates Lisp expressions: atoms give themselves, symbols their value in a frame, and a list
 * applies its operator to the rest. DtcEval is a loop around three helpers: eval_args computes
 * argument values, bind_args enters them into a new frame, and runToLast runs a body up to its
 * final form. That form goes back into the loop rather than into a nested call, so tail calls and
 * the branches of cond and if do not deepen the C++ stack.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lispBudget.h"
#include "lispDepth.h"
#include "lispForms.h"
#include "lispRethrow.h"

namespace QORRti {

namespace {

// Reported sites of errors passing through the evaluator.
const char* const theEvalSource = "eval";
const unsigned int theEvalLine = 352;

// Evaluates every form of the list but the last in frame and returns the last (nil for an empty list).
DtlObjPtr runToLast(const DtlObjPtr& forms, const DtlObjPtr& frame) {
  // The last form is handed back unevaluated for DtcEval to continue with: of (a b c), a and b are
  // evaluated for their effects and c is returned.
  DtlObjPtr cur = forms;
  if (DtcNull(cur)) return DtlObjPtr::nil();
  for (;;) {
    DtlObjPtr rest = DtcCdr(cur);
    if (DtcNull(rest)) return DtcCar(cur);
    DtcEval(DtcCar(cur), frame);
    cur = rest;
  }
}

// A native built-in that answers no object gives nil, so no empty pointer reaches Lisp data.
DtlObjPtr orNil(DtlObjPtr value) {
  if (value.isNull()) return DtlObjPtr::nil();
  return value;
}

}  // namespace

DtlObjPtr eval_args(const DtlObjPtr& forms, const DtlObjPtr& frame) {
  if (DtcNull(forms)) return DtlObjPtr::nil();
  std::vector<const DtlObj*> items;
  const DtlObj* cur = forms.get();
  while (cur != nullptr && cur->tag() == DtlConsTag) {
    items.push_back(cur);
    cur = cur->cdrRef().get();
  }
  // A dotted tail such as (1 . 2) is refused here, before any argument has been evaluated.
  if (cur == nullptr || cur->tag() != DtlNilTag) DtcHaltAndCatchFire("function arguments are not a list");
  // The last form is evaluated first; the values keep the written order.
  DtlObjPtr values = DtlObjPtr::nil();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // For the values 1 2 3 the list grows as (3), (2 3), (1 2 3).
    values = DtcCons(DtcEval((*it)->carRef(), frame), values);
  }
  return values;
}

// Answers 0 when all are bound, 1 when the counts differ and 2 at a parameter that is not a
// symbol. Parameters before a bad one are already set by then, so frame should be a fresh one, as
// in DtcEval.
int bind_args(const DtlObjPtr& parameters, const DtlObjPtr& values, const DtlObjPtr& frame) {
  if (DtcLength(parameters) != DtcLength(values)) return 1;
  DtlObjPtr p = parameters;
  DtlObjPtr v = values;
  while (!DtcNull(p)) {
    DtlObjPtr param = p->car();
    if (param.isNull() || param->tag() != DtlSymbolTag) return 2;
    DtcSet(param, v->car(), frame);
    p = p->cdr();
    v = v->cdr();
  }
  return 0;
}

DtlObjPtr DtcEval(const DtlObjPtr& expression, const DtlObjPtr& frame) {
  try {
    DtlDepthGuard guard;
    if (frame.isNull() || frame->tag() != DtlFrameTag || frame->frameBindings() == nullptr) {
      DtcHaltAndCatchFire("non-frame to eval");
    }
    // Text evaluated in a restricted frame always runs within a budget, also when a caller evaluates it directly.
    std::optional<lispBudget::Scope> budget;
    // Nested evaluations share the budget already active; a new one for each would start the count
    // afresh.
    if (!lispBudget::active() && DtcFrameRestricted(frame)) budget.emplace(DtlRestrictedBudget());
    DtlObjPtr expr = expression;
    // A tail call moves into the procedure's new frame, held here.
    DtlObjPtr callFrame;
    const DtlObjPtr* env = &frame;
    for (;;) {
      // Spent on every pass, so a tail loop, which never nests, still uses up its budget.
      lispBudget::spend();
      if (DtLispDebugOn && DtNotifyLevel > 1) {
        std::fputs("EVALing ", stdout);
        DtcPrint(expr);
      }
      DtlTagType tag = expr.isNull() ? static_cast<DtlTagType>(-1) : expr->tag();
      switch (tag) {
        case DtlNilTag:
        case DtlFixnumTag:
        case DtlFlonumTag:
        case DtlStringTag:
        case DtlLocativeTag:
        case DtlFrameTag:
          return expr;
        case DtlSymbolTag:
          return DtcSymeval(expr, *env);
        case DtlConsTag: {
          DtlObjPtr op = DtcEval(expr->carRef(), *env);
          DtlTagType opTag = op.isNull() ? static_cast<DtlTagType>(-1) : op->tag();
          if ((opTag == DtlCompiledCTag || opTag == DtlSpecialFormTag) && op->fcnCode() == nullptr) {
            DtcHaltAndCatchFire("Cannot apply a non-function");
          }
          if (opTag == DtlCompiledCTag) {
            DtlObjPtr values = eval_args(expr->cdrRef(), *env);
            return orNil(op->fcnCode()(values, *env));
          }
          if (opTag == DtlSpecialFormTag) {
            DtlFcnType fcn = op->fcnCode();
            DtlObjPtr rest;
            // cond and if are recognised by function address because their chosen forms must
            // continue in this loop; the general branch below would return a finished value
            // instead.
            if (fcn == DtlCond) {
              bool isValue = false;
              DtlObjPtr chosen = DtcCondSelect(expr->cdrRef(), *env, &isValue);
              if (isValue) return chosen;
              rest = chosen;
            } else if (fcn == DtlIf) {
              rest = DtlIf(expr->cdrRef(), *env);
            } else {
              return orNil(fcn(expr->cdrRef(), *env));
            }
            DtlObjPtr last = runToLast(rest, *env);
            expr = last;
            continue;
          }
          if (opTag == DtlProcedureTag) {
            DtlObjPtr newFrame(DtlFrameTag);
            // The parent is the environment stored in the procedure, not the caller's frame, which
            // gives lexical scope.
            newFrame->setFrameParent(op->procEnv());
            DtlObjPtr values = eval_args(expr->cdrRef(), *env);
            int bound = bind_args(op->procParams(), values, newFrame);
            if (bound == 1) DtcHaltAndCatchFire("Wrong number of args for function application");
            if (bound == 2) DtcHaltAndCatchFire("Non-symbol in function parameter list for apply");
            DtlObjPtr last = runToLast(op->procBody(), newFrame);
            expr = last;
            // env may still point at callFrame from an earlier tail call, so it is replaced only
            // after the arguments have been evaluated through *env.
            callFrame = std::move(newFrame);
            env = &callFrame;
            continue;
          }
          return DtcHaltAndCatchFire("Cannot apply a non-function");
        }
        default:
          DtWarn << "unknown expression type in eval: ";
          DtcPrint(expr);
          DtcHaltAndCatchFire("unknown expression type in eval");
      }
    }
  } catch (...) {
    DtlRethrowFrom(__PRETTY_FUNCTION__, theEvalSource, theEvalLine);
  }
}

}  // namespace QORRti
