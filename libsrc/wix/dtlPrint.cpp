#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/dtlRead.h>

#include <cstdint>
#include <cstring>

#include "lispBudget.h"
#include "lispDepth.h"

namespace QORRti {

void DtlObj::DtcObjFprint(FILE* file) const {
  DtlDepthGuard guard;
  if (myGone) std::fputs("#deleted# ", file);
  switch (myTag) {
    case DtlNilTag:
      std::fputs("nil", file);
      break;
    case DtlSymbolTag:
      std::fputs(myValue.text != nullptr ? myValue.text : "(unbound symbol name)", file);
      break;
    case DtlFixnumTag:
      std::fprintf(file, "%d", myValue.fixnum);
      break;
    case DtlFlonumTag:
      std::fprintf(file, "%f", myValue.flonum);
      break;
    case DtlConsTag:
      std::fputs("(", file);
      DtcPrintList(file);
      std::fputs(")", file);
      break;
    case DtlSpecialFormTag:
      std::fprintf(file, "#<special-form %lx>", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)));
      break;
    case DtlCompiledCTag:
      std::fprintf(file, "#<primitive-function %s>", myValue.text != nullptr ? myValue.text : "");
      break;
    case DtlStringTag:
      if (myValue.text != nullptr) {
        lispBudget::spendBytes(std::strlen(myValue.text));
        std::fprintf(file, "\"%s\"", myValue.text);
      } else {
        std::fputs("(unbound string)", file);
      }
      break;
    case DtlLocativeTag:
      std::fprintf(file, "%d",
                   static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(myValue.nodeptr))));
      break;
    case DtlProcedureTag:
      std::fprintf(file, "#<procedure %lx>", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)));
      break;
    case DtlFrameTag:
      std::fprintf(file, "#<environment-frame %lx>",
                   static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)));
      break;
    default:
      DtcHaltAndCatchFire("unknown tag in DtlObj::DtcObjFprint");
  }
  std::fflush(file);
}

void DtlObj::DtcPrintList(FILE* file) const {
  if (myTag != DtlConsTag) DtcHaltAndCatchFire("Non-cons passed to DtlObj::DtcPrintList");
  // The cdr chain is walked here; only the elements recurse.
  const DtlObj* cell = this;
  for (;;) {
    lispBudget::spend();
    if (cell->myLink1.isNull()) {
      DtInfo("?");
    } else {
      cell->myLink1->DtcObjFprint(file);
    }
    const DtlObj* next = cell->myLink2.get();
    if (next == nullptr) {
      DtInfo(" ?");
      return;
    }
    if (next->myTag == DtlConsTag) {
      std::fputs(" ", file);
      cell = next;
      continue;
    }
    if (next->myTag != DtlNilTag) {
      std::fputs(" . ", file);
      next->DtcObjFprint(file);
    }
    return;
  }
}

void DtlObj::print() const {
  DtcObjFprint(stdout);
  DtInfo("\n");
}

DtlObjPtr DtcPrint(const DtlObjPtr& x) {
  if (x.isNull()) {
    std::fputs("?", stdout);
    std::fflush(stdout);
    DtInfo("\n");
  } else {
    x->print();
  }
  return x;
}

}  // namespace QORRti
