// Text from another process runs in a frame of its own, so that nothing it defines or rebinds is ever reached
// by the receiver's own, unrestricted evaluation.

#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstring>
#include <unordered_set>
#include <vector>

#include "lispBudget.h"
#include "lispLoad.h"

namespace QORRti {

namespace {

// Numbers, strings, symbols and proper or improper lists of them: values that cannot run and hold no frame.
// Lisp data is never changed after it is made, so such values can be shared between the two frames.
bool isData(const DtlObjPtr& value) {
  std::vector<const DtlObj*> pending{value.get()};
  std::unordered_set<const DtlObj*> seen;
  const DtlObj* unbound = DtlObjPtr::unbound().get();
  while (!pending.empty()) {
    const DtlObj* x = pending.back();
    pending.pop_back();
    if (x == nullptr || x == unbound) return false;
    if (!seen.insert(x).second) continue;
    switch (x->tag()) {
      case DtlNilTag:
      case DtlFixnumTag:
      case DtlFlonumTag:
      case DtlStringTag:
      case DtlSymbolTag:
        break;
      case DtlConsTag:
        pending.push_back(x->carRef().get());
        pending.push_back(x->cdrRef().get());
        break;
      default:
        return false;
    }
  }
  return true;
}

// The receiver's bindings as the text may see them: data and built-ins shared, procedures made at the top of
// frame remade to close over the sandbox. Frames, closures over inner frames and anything else stay behind.
void copyIn(const DtlObjPtr& frame, const DtlObjPtr& sandbox) {
  DtlHashTable* table = frame->frameBindings();
  for (int i = 0; i < DtlHashTable::theNumBuckets; ++i) {
    for (symbol_entry* e = table->bucket(i); e != nullptr; e = e->myNext) {
      const DtlObjPtr& value = e->myValue;
      if (value.isNull() || value == DtlObjPtr::unbound()) continue;
      DtlTagType tag = value->tag();
      if (tag == DtlCompiledCTag || tag == DtlSpecialFormTag || isData(value)) {
        DtcSet(e->mySymbol, value, sandbox);
      } else if (tag == DtlProcedureTag && value->procEnv() == frame) {
        DtlObjPtr procedure(DtlProcedureTag);
        procedure->setProcParams(value->procParams());
        procedure->setProcBody(value->procBody());
        procedure->setProcEnv(sandbox);
        DtcSet(e->mySymbol, procedure, sandbox);
      }
    }
  }
}

void copyBack(const DtlObjPtr& sandbox, const DtlObjPtr& frame, const std::set<std::string>& writable) {
  DtlHashTable* from = sandbox->frameBindings();
  DtlHashTable* to = frame->frameBindings();
  for (const std::string& name : writable) {
    symbol_entry* source = from->findEntry(name.c_str());
    symbol_entry* target = to->findEntry(name.c_str());
    if (source == nullptr || target == nullptr || target->myValue == DtlObjPtr::unbound()) continue;
    if (source->myValue == target->myValue) continue;
    if (!isData(source->myValue)) {
      DtWarn("Lisp Warning: %s was given a value that is not data; it keeps its value\n", name.c_str());
      continue;
    }
    target->myValue = source->myValue;
  }
}

bool isFrame(const DtlObjPtr& x) { return !x.isNull() && x->tag() == DtlFrameTag && x->frameBindings() != nullptr; }

}  // namespace

std::set<std::string> DtcRegisteredNames(DtList* list) {
  std::set<std::string> names;
  if (list == nullptr) return names;
  for (DtListItem* item = list->first(); item != nullptr; item = item->next()) {
    const char* name = static_cast<DtcParam*>(item->data())->name();
    if (std::strcmp(name, "DtNotifyLevel") != 0) names.insert(name);
  }
  return names;
}

DtlObjPtr DtcLoadRestrictedExpr(const char* text, const DtlObjPtr& frame, DtList* list,
                                const std::set<std::string>& writable, const DtlRestrictedBudget& budget) {
  if (text == nullptr || !isFrame(frame)) return DtlObjPtr();
  DtcCToLisp(list);
  DtlObjPtr result;
  bool ok = false;
  {
    lispBudget::Scope scope(budget, true);
    {
      DtlObjPtr sandbox(DtlFrameTag);
      DtcGlobalEnvInit(sandbox);
      sandbox->setRestricted(true);
      copyIn(frame, sandbox);
      result = DtlEvalExprText(text, sandbox, &ok);
      if (ok) copyBack(sandbox, frame, writable);
      if (!result.isNull() && !isData(result)) result = DtlObjPtr::t();
    }
    // What the text built may hold itself in cycles through its frames; none of it is reachable any more.
    scope.cutFrames();
  }
  if (ok) DtcLispToC(list);
  return result;
}

DtlObjPtr DtWixEnvironment::loadRestrictedExpr(const char* text, const std::set<std::string>& writable, int,
                                               const DtlRestrictedBudget& budget) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadRestrictedExpr(text, myFrame, myRegistered, writable, budget);
}

}  // namespace QORRti
