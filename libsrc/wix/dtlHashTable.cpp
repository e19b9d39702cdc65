/*
 * Keeps the symbol bindings of environment frames and resolves names through chains of frames. A
 * table is an array of buckets with singly linked entries, keyed by the text of the symbol's name
 * and searched through findEntry. DtcIntern and DtcSymeval walk from the given frame outward along
 * the car link, while DtcSet and DtcBoundp look at the given frame alone. A name that is interned
 * but has no value yet is held with the unbound marker. Tables and entries report their size to
 * lispBudget when built and give it back when destroyed.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>

#include <cstring>
#include <string>

#include "lispBudget.h"

namespace QORRti {

symbol_entry::symbol_entry(const DtlObjPtr& symbol, const DtlObjPtr& value) : mySymbol(symbol), myValue(value) {
  lispBudget::addBytes(sizeof(symbol_entry));
}

symbol_entry::~symbol_entry() {
  lispBudget::freeBytes(sizeof(symbol_entry));
  // The value is released before the symbol, whatever the order in which the members are declared.
  myValue = DtlObjPtr();
  mySymbol = DtlObjPtr();
}

DtlHashTable::DtlHashTable() {
  lispBudget::addBytes(sizeof(DtlHashTable));
  for (int i = 0; i < theNumBuckets; ++i) myBuckets[i] = nullptr;
}

DtlHashTable::~DtlHashTable() {
  lispBudget::freeBytes(sizeof(DtlHashTable));
  for (int i = 0; i < theNumBuckets; ++i) {
    symbol_entry* e = myBuckets[i];
    // The bucket is emptied before its entries go, so a lookup made while a value is being
    // destroyed cannot reach a deleted entry.
    myBuckets[i] = nullptr;
    while (e != nullptr) {
      // The link has to be read before the delete, which ends the entry that holds it.
      symbol_entry* next = e->myNext;
      delete e;
      e = next;
    }
  }
}

// Adds up the bytes of the name and takes the remainder, so the result lies in 0 to theNumBuckets
// - 1. Order does not count: "ab" and "ba" both sum to 195 and share a bucket. A null name goes to
// bucket 0, as the empty name does. Reading the bytes as unsigned keeps those above 127 from being
// subtracted.
int DtlHashTable::bucket_number(const char* name) {
  unsigned int sum = 0;
  if (name != nullptr) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p) sum += *p;
  }
  return static_cast<int>(sum % theNumBuckets);
}

namespace {

// Compares by text, so two symbol objects with the same name are the same key. A null name matches
// only another null name, not the empty one.
bool sameName(const DtlObjPtr& symbol, const char* name) {
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("non-symbol in environment");
  const char* own = symbol->pname();
  if (own == nullptr || name == nullptr) return own == name;
  return std::strcmp(own, name) == 0;
}

const char* nameOf(const DtlObjPtr& symbol) {
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("non-symbol in environment");
  return symbol->pname();
}

}  // namespace

symbol_entry* DtlHashTable::findEntry(const char* name) const {
  for (symbol_entry* e = myBuckets[bucket_number(name)]; e != nullptr; e = e->myNext) {
    if (sameName(e->mySymbol, name)) return e;
  }
  return nullptr;
}

// An empty pointer means that there is no entry; a symbol that is interned but not set gives the
// unbound marker instead.
DtlObjPtr DtlHashTable::lookup(const char* name) const {
  symbol_entry* e = findEntry(name);
  return e != nullptr ? e->myValue : DtlObjPtr();
}

DtlObjPtr DtlHashTable::findsym(const char* name) const {
  symbol_entry* e = findEntry(name);
  return e != nullptr ? e->mySymbol : DtlObjPtr();
}

// Adds a binding that must not exist yet; a second one for the same name raises an exception
// before the table is changed. DtcSet is the call that accepts both cases.
DtlObjPtr DtlHashTable::insert(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr&) {
  const char* name = nameOf(symbol);
  if (findEntry(name) != nullptr) DtcHaltAndCatchFire("cannot insert binding with duplicate key");
  int b = bucket_number(name);
  symbol_entry* e = new symbol_entry(symbol, value);
  // The new entry goes to the front of its bucket, which needs no walk to the end.
  e->myNext = myBuckets[b];
  myBuckets[b] = e;
  return symbol;
}

// The counterpart of insert: the name must already be in this table, and only its value is
// replaced.
DtlObjPtr DtlHashTable::rebind(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr&) {
  symbol_entry* e = findEntry(nameOf(symbol));
  if (e == nullptr) DtcHaltAndCatchFire("symbol was not found in DtlHashTable::rebind");
  e->myValue = value;
  return value;
}

void DtlHashTable::dump() const {
  for (int i = 0; i < theNumBuckets; ++i) {
    if (myBuckets[i] == nullptr) continue;
    DtInfo("[%d]:", i);
    for (symbol_entry* e = myBuckets[i]; e != nullptr; e = e->myNext) {
      const char* name = nameOf(e->mySymbol);
      DtInfo(" %s -> ", name != nullptr ? name : "");
      DtcPrint(e->myValue);
    }
  }
}

// Gives a list of two-element lists (symbol value), unbound markers included. Each pair is put in
// front, so the result runs backwards: the entry met first comes last.
DtlObjPtr DtlHashTable::bindings() const {
  DtlObjPtr result = DtlObjPtr::nil();
  for (int i = 0; i < theNumBuckets; ++i) {
    for (symbol_entry* e = myBuckets[i]; e != nullptr; e = e->myNext) {
      lispBudget::spend();
      // Only for its check: an entry without a symbol raises "non-symbol in environment".
      nameOf(e->mySymbol);
      DtlObjPtr pair = DtcCons(e->mySymbol, DtcCons(e->myValue, DtlObjPtr::nil()));
      result = DtcCons(pair, result);
    }
  }
  return result;
}

// Frame operations

namespace {

// Returns the table of a frame or raises an exception, so callers can use the result without a
// check.
DtlHashTable* tableOf(const DtlObjPtr& frame) {
  if (frame.isNull() || frame->tag() != DtlFrameTag || frame->frameBindings() == nullptr) {
    DtcHaltAndCatchFire("non-frame given as environment");
  }
  return frame->frameBindings();
}

}  // namespace

// Returns the symbol of the nearest frame that knows the name. If none does, a new symbol is
// entered as unbound in the given frame, not in an outer one.
DtlObjPtr DtcIntern(const char* name, const DtlObjPtr& frame) {
  // Called for its check alone: a null or wrong frame fails here, before a symbol is made.
  tableOf(frame);
  for (const DtlObj* f = frame.get(); f != nullptr; f = f->carRef().get()) {
    if (f->tag() != DtlFrameTag || f->frameBindings() == nullptr) break;
    symbol_entry* e = f->frameBindings()->findEntry(name);
    if (e != nullptr) return e->mySymbol;
  }
  DtlObjPtr symbol = DtcMakeSymbol(name);
  DtcSet(symbol, DtlObjPtr::unbound(), frame);
  return symbol;
}

bool DtcBoundp(const DtlObjPtr& symbol, const DtlObjPtr& frame) {
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("non-symbol to boundp");
  symbol_entry* e = tableOf(frame)->findEntry(symbol->pname());
  // An entry left by DtcIntern alone does not count as bound.
  return e != nullptr && e->myValue != DtlObjPtr::unbound();
}

DtlObjPtr DtcSymeval(const DtlObjPtr& symbol, const DtlObjPtr& frame) {
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("Non-symbol to DtcSymeval");
  const char* name = symbol->pname();
  for (const DtlObj* f = frame.get(); f != nullptr; f = f->carRef().get()) {
    if (f->tag() != DtlFrameTag || f->frameBindings() == nullptr) break;
    symbol_entry* e = f->frameBindings()->findEntry(name);
    if (e != nullptr) {
      // The nearest entry decides: an unbound one ends the search, even if a frame further out has
      // a value.
      if (e->myValue == DtlObjPtr::unbound()) break;
      return e->myValue;
    }
  }
  std::string message("Unbound symbol ");
  if (name != nullptr) message += name;
  DtcHaltAndCatchFire(message.c_str());
}

DtlObjPtr DtcSet(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr& frame) {
  if (symbol.isNull() || symbol->tag() != DtlSymbolTag) DtcHaltAndCatchFire("Non-symbol to set1env");
  DtlHashTable* table = tableOf(frame);
  symbol_entry* e = table->findEntry(symbol->pname());
  if (e != nullptr) {
    e->myValue = value;
    // This is the symbol already in the table, which can be another object than the argument with
    // the same name.
    return e->mySymbol;
  }
  return table->insert(symbol, value, frame);
}

DtlObjPtr DtcInternSpecialForm(const char* name, DtlFcnType function, const DtlObjPtr& frame) {
  DtlObjPtr symbol = DtcIntern(name, frame);
  // DtcIntern may return a symbol found in an outer frame; the function is still bound in the
  // given frame and hides the outer binding there.
  DtcSet(symbol, alloc_compiled_c(DtlSpecialFormTag, name, function), frame);
  return symbol;
}

DtlObjPtr DtcInternCompiledC(const char* name, DtlFcnType function, const DtlObjPtr& frame) {
  DtlObjPtr symbol = DtcIntern(name, frame);
  DtcSet(symbol, alloc_compiled_c(DtlCompiledCTag, name, function), frame);
  return symbol;
}

DtlObjPtr DtcInternPtr(const char* name, const DtlObjPtr& value, const DtlObjPtr& frame) {
  DtlObjPtr symbol = DtcIntern(name, frame);
  DtcSet(symbol, value, frame);
  return symbol;
}

// One restricted frame anywhere in the chain is enough, so a frame nested inside a restricted one
// counts as restricted too. A null frame gives false.
bool DtcFrameRestricted(const DtlObjPtr& frame) {
  for (const DtlObj* f = frame.get(); f != nullptr; f = f->carRef().get()) {
    if (f->tag() != DtlFrameTag) break;
    if (f->restricted()) return true;
  }
  return false;
}

}  // namespace QORRti
