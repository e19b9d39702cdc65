#pragma once

// The global environment and the built-in functions of the configuration language.

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// Fills a caller-made frame with nil, t, eof and every built-in.
void DtcGlobalEnvInit(DtlObjPtr& frame);
// Writes x with the object printer to standard error (no newline); returns x.
DtlObjPtr DtcErrPrint(const DtlObjPtr& x);
// Stores the texts of a list of 1 to 7 strings or symbols; returns their count (0 otherwise).
int DtcListToStr(const DtlObjPtr& x, const char* texts[]);

// Lists.
DtlObjPtr DtlLCar(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLCdr(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLCons(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlList(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLength(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlReverse(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAppend(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAssoc(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAssq(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAssv(const DtlObjPtr& args, const DtlObjPtr& frame);

// Strings.
DtlObjPtr DtlStringEqual(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlStringAppend(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlPathCross(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlStringToNumber(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlNumberToString(const DtlObjPtr& args, const DtlObjPtr& frame);

// Arithmetic.
DtlObjPtr DtlPlus(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlMultiply(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlMinus(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlDivide(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAbs(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlSin(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlCos(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLogIOr(const DtlObjPtr& args, const DtlObjPtr& frame);

// Output.
DtlObjPtr DtlPrin1(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlTerpri(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlFormat(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlDescribe(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlPrintRegistered(const DtlObjPtr& args, const DtlObjPtr& frame);

// Process and environment; refused in a restricted frame, except getenv.
DtlObjPtr DtlGetenv(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlPutenv(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlSystem(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlPopen(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlExit(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlAbort(const DtlObjPtr& args, const DtlObjPtr& frame);

// Assignment to an existing variable (special form) and file loading.
DtlObjPtr DtlSetqBoundVariable(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLoad(const DtlObjPtr& args, const DtlObjPtr& frame);

}  // namespace QORRti
