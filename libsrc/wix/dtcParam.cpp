#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/dtlLoadPlace.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "lispFrameView.h"

namespace QORRti {

namespace {

char* copyText(const char* text) {
  std::size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

symbol_entry* ownEntry(const char* name, const DtlObjPtr& frame) {
  if (frame.isNull() || frame->tag() != DtlFrameTag || frame->frameBindings() == nullptr) return nullptr;
  return frame->frameBindings()->findEntry(name);
}

// format holds one %s, for the name.
void wrongKind(const char* name, const char* format, const DtlObjPtr& value) {
  if (DtNotifyLevel <= 0) return;
  std::string const shown = name != nullptr ? name : "";
  std::string text(std::strlen(format) + shown.size(), '\0');
  text.resize(std::snprintf(&text[0], text.size() + 1, format, shown.c_str()));
  std::fprintf(stderr, "Lisp Warning: %s", text.c_str());
  DtcErrPrint(value);
  // Asked for by issue 99 (warnings run together, with no file or line): checked after the load, the warning
  // names the line of the setting and ends its own line.
  std::string const place = DtlSettingPlace(name);
  std::fprintf(stderr, "%s%s%s\n", place.empty() ? "" : " (", place.c_str(), place.empty() ? "" : ")");
}

}  // namespace

// DtcParam

DtcParam::DtcParam(const char* name, const DtlObjPtr& frame)
    : myName(copyText(name != nullptr ? name : "")), myFrame(frame.get()) {}

DtcParam::~DtcParam() { delete[] myName; }

void DtcParam::init(const DtlObjPtr& symbol) {
  mySymbol = symbol;
  c2lisp();
}

// Kinds

DtlObjPtr DtcLispDouble::newValObj() { return DtlObjPtr(0.0); }
DtlObjPtr DtcLispInt::newValObj() { return DtlObjPtr(0); }
DtlObjPtr DtcLispString::newValObj() { return DtlObjPtr(""); }

char* DtcLispDouble::eval2str() {
  double value = 0.0;
  if (!getLisp(&value)) value = 0.0;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return copyText(buffer);
}

char* DtcLispInt::eval2str() {
  int value = 0;
  if (!getLisp(&value)) value = 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return copyText(buffer);
}

char* DtcLispString::eval2str() {
  char* value = nullptr;
  std::string text("\"");
  if (getLisp(&value) && value != nullptr) text += value;
  text += '"';
  return copyText(text.c_str());
}

// The frame owns the records, so it is alive whenever they run.
int DtcLispDouble::getLisp(double* target) { return DtcSetIfBoundp(myName, target, DtlFrameView(myFrame).get()); }
void DtcLispDouble::setLisp(double value) { DtcResetLisp(mySymbol, value, DtlFrameView(myFrame).get()); }
int DtcLispInt::getLisp(int* target) { return DtcSetIfBoundp(myName, target, DtlFrameView(myFrame).get()); }
void DtcLispInt::setLisp(int value) { DtcResetLisp(mySymbol, value, DtlFrameView(myFrame).get()); }
int DtcLispString::getLisp(char** target) { return DtcSetIfBoundp(myName, target, DtlFrameView(myFrame).get()); }
void DtcLispString::setLisp(const char* value) { DtcResetLisp(mySymbol, value, DtlFrameView(myFrame).get()); }

// Native variables

DtcUserFloat::DtcUserFloat(const char* name, float* variable, const DtlObjPtr& frame)
    : DtcLispDouble(name, frame), myVariable(variable) {}
void DtcUserFloat::c2lisp() { setLisp(static_cast<double>(*myVariable)); }
void DtcUserFloat::lisp2c() {
  double value;
  if (getLisp(&value)) *myVariable = static_cast<float>(value);
}

DtcUserDouble::DtcUserDouble(const char* name, double* variable, const DtlObjPtr& frame)
    : DtcLispDouble(name, frame), myVariable(variable) {}
void DtcUserDouble::c2lisp() { setLisp(*myVariable); }
void DtcUserDouble::lisp2c() {
  double value;
  if (getLisp(&value)) *myVariable = value;
}

DtcUserInt::DtcUserInt(const char* name, int* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
// A registered int may be process-wide and read by other threads meanwhile (the notify level): atomic accesses.
void DtcUserInt::c2lisp() { setLisp(__atomic_load_n(myVariable, __ATOMIC_RELAXED)); }
void DtcUserInt::lisp2c() {
  int value;
  if (getLisp(&value)) __atomic_store_n(myVariable, value, __ATOMIC_RELAXED);
}

namespace {

int low32(std::uint64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

}  // namespace

DtcUserUlong::DtcUserUlong(const char* name, unsigned long* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
void DtcUserUlong::c2lisp() { setLisp(low32(*myVariable)); }
void DtcUserUlong::lisp2c() {
  int value;
  // Asked for by issue 4 (an unsigned-long variable keeps all 64 bits): an unchanged Lisp value is the native
  // one cut to 32 bits, so the native value stays whole.
  if (getLisp(&value) && value != low32(*myVariable)) {
    *myVariable = static_cast<unsigned long>(static_cast<long>(value));
  }
}

DtcUserLong::DtcUserLong(const char* name, long* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
void DtcUserLong::c2lisp() { setLisp(low32(static_cast<std::uint64_t>(*myVariable))); }
void DtcUserLong::lisp2c() {
  int value;
  if (getLisp(&value) && value != low32(static_cast<std::uint64_t>(*myVariable))) {
    *myVariable = static_cast<long>(value);
  }
}

DtcUserUint::DtcUserUint(const char* name, unsigned int* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
void DtcUserUint::c2lisp() { setLisp(static_cast<int>(*myVariable)); }
void DtcUserUint::lisp2c() {
  int value;
  if (getLisp(&value)) *myVariable = static_cast<unsigned int>(value);
}

DtcUserUshort::DtcUserUshort(const char* name, unsigned short* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
void DtcUserUshort::c2lisp() { setLisp(static_cast<int>(*myVariable)); }
void DtcUserUshort::lisp2c() {
  int value;
  if (getLisp(&value)) *myVariable = static_cast<unsigned short>(value & 0xFFFF);
}

DtcUserShort::DtcUserShort(const char* name, short* variable, const DtlObjPtr& frame)
    : DtcLispInt(name, frame), myVariable(variable) {}
void DtcUserShort::c2lisp() { setLisp(static_cast<int>(*myVariable)); }
void DtcUserShort::lisp2c() {
  int value;
  if (getLisp(&value)) *myVariable = static_cast<short>(static_cast<std::uint16_t>(value & 0xFFFF));
}

DtcUserString::DtcUserString(const char* name, char** variable, const DtlObjPtr& frame)
    : DtcLispString(name, frame), myVariable(variable) {}
DtcUserString::~DtcUserString() { delete[] myCopy; }
void DtcUserString::c2lisp() { setLisp(*myVariable); }
// The variable gets its own copy: pointing into the Lisp string would leave it dangling once the binding is
// replaced or the frame destroyed.
void DtcUserString::lisp2c() {
  char* value;
  if (!getLisp(&value)) return;
  if (value != nullptr && *myVariable == myCopy && myCopy != nullptr && std::strcmp(value, myCopy) == 0) return;
  char* fresh = value != nullptr ? copyText(value) : nullptr;
  delete[] myCopy;
  myCopy = fresh;
  *myVariable = myCopy;
}

DtcUserDtString::DtcUserDtString(const char* name, DtString* variable, const DtlObjPtr& frame)
    : DtcLispString(name, frame), myVariable(variable) {}
void DtcUserDtString::c2lisp() { setLisp(myVariable->c_str()); }
void DtcUserDtString::lisp2c() {
  char* value;
  if (getLisp(&value)) *myVariable = value != nullptr ? value : "";
}

// Registration

int DtcRegister(DtcParam* record, const DtlObjPtr& frame, DtList*) {
  if (record == nullptr) return 0;
  if (frame.isNull() || frame->tag() != DtlFrameTag) {
    delete record;
    return 0;
  }
  DtlObjPtr symbol = DtcIntern(record->name(), frame);
  if (DtcBoundp(symbol, frame)) {
    DtWarn("DtcRegister: %s is already bound\n", record->name());
    delete record;
    return 0;
  }
  record->init(symbol);
  frame->registerVal(record);
  return 1;
}

int DtcRegister(const char* name, float* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserFloat(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, double* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserDouble(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, int* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserInt(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, unsigned long* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserUlong(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, long* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserLong(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, unsigned int* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserUint(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, unsigned short* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserUshort(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, short* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserShort(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, char** variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserString(name, variable, frame), frame, list);
}
int DtcRegister(const char* name, DtString* variable, const DtlObjPtr& frame, DtList* list) {
  return DtcRegister(new DtcUserDtString(name, variable, frame), frame, list);
}

void DtcLispToC(DtList* list) {
  if (list == nullptr) return;
  for (DtListItem* item = list->first(); item != nullptr; item = item->next()) {
    static_cast<DtcParam*>(item->data())->lisp2c();
  }
}

void DtcCToLisp(DtList* list) {
  if (list == nullptr) return;
  for (DtListItem* item = list->first(); item != nullptr; item = item->next()) {
    static_cast<DtcParam*>(item->data())->c2lisp();
  }
}

void DtcEmptyParamList(DtList* list) {
  if (list == nullptr) return;
  while (list->first() != nullptr) delete static_cast<DtcParam*>(list->remove(list->first()));
}

// Reading and writing Lisp values

int DtcSetIfBoundp(const char* name, double* target, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(name, frame);
  if (e == nullptr) return 0;
  const DtlObjPtr& v = e->myValue;
  if (!v.isNull() && v->tag() == DtlFlonumTag) {
    *target = v->flonum();
    return 1;
  }
  if (!v.isNull() && v->tag() == DtlFixnumTag) {
    *target = static_cast<double>(v->fixnum());
    return 1;
  }
  wrongKind(name, "Variable %s should be a float, not ", v);
  return 0;
}

int DtcSetIfBoundp(const char* name, int* target, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(name, frame);
  if (e == nullptr) return 0;
  const DtlObjPtr& v = e->myValue;
  if (!v.isNull() && v->tag() == DtlFixnumTag) {
    *target = v->fixnum();
    return 1;
  }
  wrongKind(name, "Variable %s should be an integer, not ", v);
  return 0;
}

int DtcSetIfBoundp(const char* name, char** target, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(name, frame);
  if (e == nullptr) return 0;
  const DtlObjPtr& v = e->myValue;
  if (!v.isNull() && v->tag() == DtlStringTag) {
    *target = v->string();
    return 1;
  }
  wrongKind(name, "Variable %s should be a string, not ", v);
  return 0;
}

void DtcResetLisp(const DtlObjPtr& symbol, double value, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(symbol->pname(), frame);
  if (e != nullptr && !e->myValue.isNull() && e->myValue->tag() == DtlFlonumTag && e->myValue->flonum() == value) {
    return;
  }
  DtcSet(symbol, DtlObjPtr(value), frame);
}

void DtcResetLisp(const DtlObjPtr& symbol, int value, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(symbol->pname(), frame);
  if (e != nullptr && !e->myValue.isNull() && e->myValue->tag() == DtlFixnumTag && e->myValue->fixnum() == value) {
    return;
  }
  DtcSet(symbol, DtlObjPtr(value), frame);
}

void DtcResetLisp(const DtlObjPtr& symbol, const char* value, const DtlObjPtr& frame) {
  symbol_entry* e = ownEntry(symbol->pname(), frame);
  if (e != nullptr && !e->myValue.isNull() && e->myValue->tag() == DtlStringTag) {
    const char* own = e->myValue->string();
    if (own == nullptr ? value == nullptr : (value != nullptr && std::strcmp(own, value) == 0)) return;
  }
  DtcSet(symbol, DtlObjPtr(value), frame);
}

}  // namespace QORRti
