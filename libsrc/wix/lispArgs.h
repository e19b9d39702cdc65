#pragma once

#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>

namespace QORRti {
namespace lispArgs {

// A built-in called with other than n arguments stops with message.
inline void checkCount(const DtlObjPtr& args, int n, const char* message) {
  if (DtcLength(args) != n) DtcHaltAndCatchFire(message);
}

// The characters of a string, or the print name of a symbol; null for anything else.
inline const char* textOf(const DtlObjPtr& x) {
  if (x.isNull()) return nullptr;
  if (x->tag() == DtlStringTag) return x->string();
  if (x->tag() == DtlSymbolTag) return x->pname();
  return nullptr;
}

}  // namespace lispArgs
}  // namespace QORRti
