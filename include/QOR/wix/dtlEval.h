#pragma once

// Environment frames and the evaluator of the configuration language.

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// One binding of a frame.
class symbol_entry {
 public:
  symbol_entry(const DtlObjPtr& symbol, const DtlObjPtr& value);
  ~symbol_entry();
  symbol_entry(const symbol_entry&) = delete;
  symbol_entry& operator=(const symbol_entry&) = delete;

  DtlObjPtr mySymbol;
  DtlObjPtr myValue;
  symbol_entry* myNext = nullptr;
};

// The bindings of one frame: 256 buckets chosen by the byte sum of the name.
class DtlHashTable {
 public:
  static const int theNumBuckets = 256;

  DtlHashTable();
  ~DtlHashTable();
  DtlHashTable(const DtlHashTable&) = delete;
  DtlHashTable& operator=(const DtlHashTable&) = delete;

  static int bucket_number(const char* name);

  // The value bound to name, or an empty pointer.
  DtlObjPtr lookup(const char* name) const;
  // The symbol of name's entry, or an empty pointer.
  DtlObjPtr findsym(const char* name) const;
  DtlObjPtr insert(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr& frame);
  DtlObjPtr rebind(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr& frame);
  void dump() const;
  DtlObjPtr bindings() const;

  // The entry of name, or null.
  symbol_entry* findEntry(const char* name) const;
  symbol_entry* bucket(int index) const { return myBuckets[index]; }

 private:
  symbol_entry* myBuckets[theNumBuckets];
};

// Frame operations.
DtlObjPtr DtcIntern(const char* name, const DtlObjPtr& frame);
bool DtcBoundp(const DtlObjPtr& symbol, const DtlObjPtr& frame);
DtlObjPtr DtcSymeval(const DtlObjPtr& symbol, const DtlObjPtr& frame);
DtlObjPtr DtcSet(const DtlObjPtr& symbol, const DtlObjPtr& value, const DtlObjPtr& frame);
DtlObjPtr DtcInternSpecialForm(const char* name, DtlFcnType function, const DtlObjPtr& frame);
DtlObjPtr DtcInternCompiledC(const char* name, DtlFcnType function, const DtlObjPtr& frame);
DtlObjPtr DtcInternPtr(const char* name, const DtlObjPtr& value, const DtlObjPtr& frame);

// True when frame or one of its ancestors is marked restricted.
bool DtcFrameRestricted(const DtlObjPtr& frame);

// Evaluation.
DtlObjPtr DtcEval(const DtlObjPtr& expression, const DtlObjPtr& frame);
DtlObjPtr eval_args(const DtlObjPtr& forms, const DtlObjPtr& frame);
// 0 on success, 1 when the counts differ, 2 when a parameter is not a symbol.
int bind_args(const DtlObjPtr& parameters, const DtlObjPtr& values, const DtlObjPtr& frame);

// Special forms.
DtlObjPtr DtlQuote(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlSetq(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLambda(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLet(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlSequence(const DtlObjPtr& args, const DtlObjPtr& frame);
// if and cond hand the forms that remain back to the evaluator, which runs the last in tail position.
DtlObjPtr DtlIf(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlCond(const DtlObjPtr& args, const DtlObjPtr& frame);

// Built-in functions of the evaluator.
DtlObjPtr DtlAnd(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlOr(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlEval(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlNewFrame(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlFrameBindings(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlFrameParent(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlFrameBound(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlTheFrame(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlEnvDump(const DtlObjPtr& args, const DtlObjPtr& frame);

}  // namespace QORRti
