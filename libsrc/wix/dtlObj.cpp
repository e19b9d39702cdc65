#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "lispBudget.h"

namespace QORRti {

bool DtLispDebugOn = false;

namespace {

char* copyText(const char* text) {
  if (text == nullptr) return nullptr;
  std::size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  lispBudget::addBytes(n + 1);
  return copy;
}

// Objects whose last holder let go wait here, so that releasing a long list or a deep structure runs
// in a loop instead of recursing once per cell.
struct ReclaimQueue {
  std::vector<DtlObj*> pending;
  // Frames reclaimed by the closure rule still receive releases from their own procedures while the
  // queue drains, so their memory goes only after the drain.
  std::vector<DtlObj*> deferred;
  bool draining = false;
};

ReclaimQueue& reclaimQueue() {
  static thread_local ReclaimQueue queue;
  return queue;
}

void drain(ReclaimQueue& q) {
  q.draining = true;
  while (!q.pending.empty()) {
    DtlObj* obj = q.pending.back();
    q.pending.pop_back();
    bool deferFree = obj->tag() == DtlFrameTag && obj->refcnt() < 0;
    if (obj->gone()) {
      DtWarn << "Lisp Error: Attempt to deleted already-deleted object\n";
    } else {
      obj->destroyContents();
    }
    DtlObj* first = nullptr;
    DtlObj* second = nullptr;
    DtlObj* third = nullptr;
    obj->takeLinks(&first, &second, &third);
    DecObjRefCnt(third);
    DecObjRefCnt(second);
    DecObjRefCnt(first);
    if (deferFree) {
      q.deferred.push_back(obj);
    } else {
      delete obj;
    }
  }
  std::vector<DtlObj*> frames;
  frames.swap(q.deferred);
  for (DtlObj* frame : frames) delete frame;
  q.draining = false;
}

void reclaim(DtlObj* obj) {
  ReclaimQueue& q = reclaimQueue();
  q.pending.push_back(obj);
  if (!q.draining) drain(q);
}

// Keeps every thread's singletons reachable for the life of the process.
void keepForever(const DtlObjPtr* holder) {
  static std::mutex* guard = new std::mutex;
  static std::vector<const DtlObjPtr*>* all = new std::vector<const DtlObjPtr*>;
  std::lock_guard<std::mutex> lock(*guard);
  all->push_back(holder);
}

// One constant object of each kind per thread, kept for the life of the process.
template <typename Constant>
const Constant& perThread() {
  static thread_local Constant* holder = nullptr;
  if (holder == nullptr) {
    holder = new Constant;
    keepForever(holder);
  }
  return *holder;
}

}  // namespace

void IncObjRefCnt(DtlObj* obj) {
  if (obj != nullptr) obj->setRefcnt(obj->refcnt() + 1);
}

void DecObjRefCnt(DtlObj* obj) {
  if (obj == nullptr) return;
  int count = obj->refcnt() - 1;
  obj->setRefcnt(count);
  if (count == 0) {
    reclaim(obj);
  } else if (count > 0 && obj->tag() == DtlFrameTag && count == EnvLocalProcRefcnt(obj)) {
    obj->setRefcnt(-1);
    reclaim(obj);
  }
}

int EnvLocalProcRefcnt(DtlObj* frame) {
  if (frame == nullptr || frame->tag() != DtlFrameTag) DtcHaltAndCatchFire("non-frame to EnvLocalProcRefcnt");
  DtlHashTable* table = frame->frameBindings();
  if (table == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < DtlHashTable::theNumBuckets; ++i) {
    for (symbol_entry* e = table->bucket(i); e != nullptr; e = e->myNext) {
      DtlObj* value = e->myValue.get();
      if (value != nullptr && value->tag() == DtlProcedureTag && value->procEnv().get() == frame &&
          value->refcnt() == 1) {
        ++count;
      }
    }
  }
  return count;
}

int EnvLocalProcRefcnt(const DtlObjPtr& frame) { return EnvLocalProcRefcnt(frame.get()); }

// DtlObjPtr

DtlObjPtr::DtlObjPtr(DtlTagType tag) : myObj(new DtlObj(tag)) { IncObjRefCnt(myObj); }
DtlObjPtr::DtlObjPtr(int fixnum) : myObj(new DtlObj(fixnum)) { IncObjRefCnt(myObj); }
DtlObjPtr::DtlObjPtr(double flonum) : myObj(new DtlObj(flonum)) { IncObjRefCnt(myObj); }
DtlObjPtr::DtlObjPtr(const char* text) : myObj(new DtlObj(text)) { IncObjRefCnt(myObj); }

DtlNilObjPtr::DtlNilObjPtr() : DtlObjPtr(DtlNilTag) {}

DtlObjTPtr::DtlObjTPtr() : DtlObjPtr(DtlSymbolTag) { get()->setPname("t"); }

DtlObjUnboundPtr::DtlObjUnboundPtr() : DtlObjPtr(DtlSymbolTag) { get()->setPname("*unbound*"); }

const DtlNilObjPtr& DtlObjPtr::nil() { return perThread<DtlNilObjPtr>(); }

const DtlObjTPtr& DtlObjPtr::t() { return perThread<DtlObjTPtr>(); }

const DtlObjUnboundPtr& DtlObjPtr::unbound() { return perThread<DtlObjUnboundPtr>(); }

// DtlObj

DtlObj::DtlObj(DtlTagType tag) : myTag(DtlNilTag), myRefcnt(0), myGone(0), myRestricted(false) {
  lispBudget::addBytes(sizeof(DtlObj));
  myValue.flonum = 0.0;
  myValue.text = nullptr;
  myCode.fcn = nullptr;
  if (static_cast<std::uint32_t>(tag) > static_cast<std::uint32_t>(DtlFrameTag)) {
    lispBudget::freeBytes(sizeof(DtlObj));
    DtcHaltAndCatchFire("unknown tag request to DtlObj::DtlObj(DtlTagType)");
  }
  if (tag == DtlFrameTag) {
    myValue.bindings = new DtlHashTable;
    myCode.params = nullptr;
    lispBudget::frameMade(this);
  }
  myTag = tag;
}

DtlObj::DtlObj(int fixnum) : myTag(DtlFixnumTag), myRefcnt(0), myGone(0), myRestricted(false) {
  lispBudget::addBytes(sizeof(DtlObj));
  myValue.flonum = 0.0;
  myValue.fixnum = fixnum;
  myCode.fcn = nullptr;
}

DtlObj::DtlObj(double flonum) : myTag(DtlFlonumTag), myRefcnt(0), myGone(0), myRestricted(false) {
  lispBudget::addBytes(sizeof(DtlObj));
  myValue.flonum = flonum;
  myCode.fcn = nullptr;
}

DtlObj::DtlObj(const char* text) : myTag(DtlStringTag), myRefcnt(0), myGone(0), myRestricted(false) {
  lispBudget::addBytes(sizeof(DtlObj));
  myValue.flonum = 0.0;
  myValue.text = copyText(text);
  myCode.fcn = nullptr;
}

DtlObj::~DtlObj() {
  // Normally emptied by the reclaim queue first; this covers an object deleted directly.
  if (!myGone) destroyContents();
  lispBudget::freeBytes(sizeof(DtlObj));
}

void DtlObj::freeText() {
  if (myValue.text != nullptr) lispBudget::freeBytes(std::strlen(myValue.text) + 1);
  delete[] myValue.text;
  myValue.text = nullptr;
}

void DtlObj::setText(const char* text) {
  char* copy = copyText(text);
  freeText();
  myValue.text = copy;
}

void DtlObj::setPname(const char* name) { setText(name); }
void DtlObj::setString(const char* text) { setText(text); }
void DtlObj::setFcnPname(const char* name) { setText(name); }

void DtlObj::destroyContents() {
  switch (myTag) {
    case DtlSymbolTag:
    case DtlSpecialFormTag:
    case DtlCompiledCTag:
    case DtlStringTag:
      freeText();
      break;
    case DtlFrameTag: {
      lispBudget::frameGone(this);
      DtList* params = myCode.params;
      myCode.params = nullptr;
      if (params != nullptr) {
        DtcEmptyParamList(params);
        delete params;
      }
      DtlHashTable* table = myValue.bindings;
      myValue.bindings = nullptr;
      delete table;
      break;
    }
    default:
      break;
  }
  myGone = 1;
}

void DtlObj::takeLinks(DtlObj** first, DtlObj** second, DtlObj** third) {
  *first = myLink1.release();
  *second = myLink2.release();
  *third = myLink3.release();
}

DtList* DtlObj::params() {
  if (myTag != DtlFrameTag) return nullptr;
  if (myCode.params == nullptr) myCode.params = new DtList;
  return myCode.params;
}

int DtlObj::registerVal(DtcParam* p) {
  if (myTag != DtlFrameTag) {
    DtWarn << "Can't register a parameter with a non-frame DtlObj.\n";
    return 0;
  }
  params()->add(p);
  return 1;
}

// Constructors

DtlObjPtr DtcMakeSymbol(const char* name) {
  DtlObjPtr sym(DtlSymbolTag);
  sym->setPname(name);
  return sym;
}

DtlObjPtr alloc_compiled_c(DtlTagType tag, const char* name, DtlFcnType function) {
  DtlObjPtr obj(tag);
  obj->setFcnPname(name);
  obj->setFcnCode(function);
  return obj;
}

DtlObjPtr DtcPtrToNode(DtlTagType tag, void* pointer) {
  DtlObjPtr obj(tag);
  obj->setNodeptr(pointer);
  return obj;
}

DtlObjPtr DtcCBooleanToLispBoolean(int value) {
  if (value) return DtlObjPtr::t();
  return DtlObjPtr::nil();
}

}  // namespace QORRti
