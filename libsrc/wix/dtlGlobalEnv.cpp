#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>

namespace QORRti {

namespace {

struct Binding {
  const char* name;
  DtlFcnType function;
};

const Binding theSpecialForms[] = {
    {"quote", DtlQuote},
    {"define", DtlSetq},
    {"setq", DtlSetq},
    {"lambda", DtlLambda},
    {"let", DtlLet},
    {"sequence", DtlSequence},
    {"if", DtlIf},
    {"cond", DtlCond},
    {"set!", DtlSetqBoundVariable},
    {"setqb", DtlSetqBoundVariable},
};

const Binding theFunctions[] = {
    {"load", DtlLoad},
    {"+", DtlPlus},
    {"-", DtlMinus},
    {"*", DtlMultiply},
    {"/", DtlDivide},
    {"=", DtlEqualSign},
    {">", DtlGreater},
    {">=", DtlGreaterEqual},
    {"<", DtlLess},
    {"<=", DtlLessEqual},
    {"abort", DtlAbort},
    {"abs", DtlAbs},
    {"and", DtlAnd},
    {"append", DtlAppend},
    {"assoc", DtlAssoc},
    {"assv", DtlAssv},
    {"assq", DtlAssq},
    {"car", DtlLCar},
    {"cdr", DtlLCdr},
    {"cons", DtlLCons},
    {"cos", DtlCos},
    {"describe", DtlDescribe},
    {"bindings", DtlEnvDump},
    {"eq?", DtlEq},
    {"equal?", DtlEqual},
    {"eq", DtlEq},
    {"equal", DtlEqual},
    {"eval", DtlEval},
    {"exit", DtlExit},
    {"format", DtlFormat},
    {"frame-bindings", DtlFrameBindings},
    {"frame-bound?", DtlFrameBound},
    {"frame-parent", DtlFrameParent},
    {"getenv", DtlGetenv},
    {"length", DtlLength},
    {"list", DtlList},
    {"list?", DtlListp},
    {"logior", DtlLogIOr},
    {"mem", DtlMem},
    {"make-frame", DtlNewFrame},
    {"not", DtlNotOrNull},
    {"null?", DtlNotOrNull},
    {"nullp", DtlNotOrNull},
    {"number?", DtlNumberp},
    {"or", DtlOr},
    {"plus", DtlPlus},
    {"popen", DtlPopen},
    {"prin1", DtlPrin1},
    {"putenv", DtlPutenv},
    {"reverse", DtlReverse},
    {"sin", DtlSin},
    {"string-append", DtlStringAppend},
    {"string-equal", DtlStringEqual},
    {"string?", DtlStringp},
    {"the-frame", DtlTheFrame},
    {"path-cross", DtlPathCross},
    {"system", DtlSystem},
    {"terpri", DtlTerpri},
    {"print-registered", DtlPrintRegistered},
    {"string->number", DtlStringToNumber},
    {"number->string", DtlNumberToString},
};

}  // namespace

void DtcGlobalEnvInit(DtlObjPtr& frame) {
  frame->setFrameParent(DtlObjPtr());
  DtcSet(DtlObjPtr::unbound(), DtlObjPtr::unbound(), frame);
  DtcInternPtr("nil", DtlObjPtr::nil(), frame);
  DtcInternPtr("t", DtlObjPtr::t(), frame);
  DtcInternPtr("eof", DtlObjPtr::nil(), frame);
  for (const Binding& b : theSpecialForms) DtcInternSpecialForm(b.name, b.function, frame);
  for (const Binding& b : theFunctions) DtcInternCompiledC(b.name, b.function, frame);
}

}  // namespace QORRti
