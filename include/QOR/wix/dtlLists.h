#pragma once

// The Lisp error routine and the native list primitives.

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// Raises a Lisp error: a DtException "DtException: WIX Error: <text>". Never returns.
[[noreturn]] DtlObjPtr DtcHaltAndCatchFire(const char* text);

DtlObjPtr DtcCar(const DtlObjPtr& x);
DtlObjPtr DtcCdr(const DtlObjPtr& x);
DtlObjPtr DtcCadr(const DtlObjPtr& x);
DtlObjPtr DtcCaddr(const DtlObjPtr& x);
DtlObjPtr DtcCadddr(const DtlObjPtr& x);
DtlObjPtr DtcCaddddr(const DtlObjPtr& x);
DtlObjPtr DtcCadddddr(const DtlObjPtr& x);
DtlObjPtr DtcCaddddddr(const DtlObjPtr& x);
DtlObjPtr DtcCons(const DtlObjPtr& a, const DtlObjPtr& b);
int DtcLength(const DtlObjPtr& x);
DtlObjPtr DtcReverse(const DtlObjPtr& x);
DtlObjPtr DtcAppend(const DtlObjPtr& a, const DtlObjPtr& b);
DtlObjPtr DtcAssoc(const DtlObjPtr& key, const DtlObjPtr& alist);
DtlObjPtr DtcAssq(const DtlObjPtr& key, const DtlObjPtr& alist);
DtlObjPtr DtcAssv(const DtlObjPtr& key, const DtlObjPtr& alist);
int DtcStringEqual(const DtlObjPtr& a, const DtlObjPtr& b);

}  // namespace QORRti
