#pragma once

// Native program variables bound to Lisp names: one record per variable, owned by its frame.

#include <QOR/wix/dtlObj.h>

#include <cstdint>

namespace QORRti {

class DtString;

class DtcParam {
 public:
  // The frame is remembered without a count: the frame owns its records, so it outlives them.
  DtcParam(const char* name, const DtlObjPtr& frame);
  DtcParam(const DtcParam&) = delete;
  DtcParam& operator=(const DtcParam&) = delete;
  virtual ~DtcParam();

  // A new object holding the kind's default value.
  virtual DtlObjPtr newValObj() = 0;
  // Native value to Lisp binding.
  virtual void c2lisp() = 0;
  // Lisp binding to native value; a missing or wrong-kind binding leaves the native value.
  virtual void lisp2c() = 0;
  // The current Lisp value as text, a new array the caller frees with delete[].
  virtual char* eval2str() = 0;

  void init(const DtlObjPtr& symbol);
  const char* name() const { return myName; }
  const DtlObjPtr& symbol() const { return mySymbol; }

 protected:
  char* myName;
  DtlObjPtr mySymbol;
  DtlObj* myFrame;
};

class DtcLispDouble : public DtcParam {
 public:
  using DtcParam::DtcParam;
  DtlObjPtr newValObj() override;
  char* eval2str() override;
  int getLisp(double* target);
  void setLisp(double value);
};

class DtcLispInt : public DtcParam {
 public:
  using DtcParam::DtcParam;
  DtlObjPtr newValObj() override;
  char* eval2str() override;
  int getLisp(int* target);
  void setLisp(int value);
};

class DtcLispString : public DtcParam {
 public:
  using DtcParam::DtcParam;
  DtlObjPtr newValObj() override;
  char* eval2str() override;
  int getLisp(char** target);
  void setLisp(const char* value);
};

class DtcUserFloat : public DtcLispDouble {
 public:
  DtcUserFloat(const char* name, float* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  float* myVariable;
};

class DtcUserDouble : public DtcLispDouble {
 public:
  DtcUserDouble(const char* name, double* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  double* myVariable;
};

class DtcUserInt : public DtcLispInt {
 public:
  DtcUserInt(const char* name, int* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  int* myVariable;
};

// Lisp integers have 32 bits: the native value keeps its upper bits unless a file assigns a new value.
class DtcUserUlong : public DtcLispInt {
 public:
  DtcUserUlong(const char* name, unsigned long* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  unsigned long* myVariable;
};

class DtcUserLong : public DtcLispInt {
 public:
  DtcUserLong(const char* name, long* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  long* myVariable;
};

class DtcUserUint : public DtcLispInt {
 public:
  DtcUserUint(const char* name, unsigned int* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  unsigned int* myVariable;
};

class DtcUserUshort : public DtcLispInt {
 public:
  DtcUserUshort(const char* name, unsigned short* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  unsigned short* myVariable;
};

class DtcUserShort : public DtcLispInt {
 public:
  DtcUserShort(const char* name, short* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  short* myVariable;
};

// The native pointer is set to the record's own copy of the Lisp string, so no later change of the Lisp
// binding, nor a load that fails before the copy back, can leave it pointing at freed characters. The copy
// lives as long as the record, that is until the environment goes.
class DtcUserString : public DtcLispString {
 public:
  DtcUserString(const char* name, char** variable, const DtlObjPtr& frame);
  ~DtcUserString() override;
  void c2lisp() override;
  void lisp2c() override;

 private:
  char** myVariable;
  char* myCopy = nullptr;
};

class DtcUserDtString : public DtcLispString {
 public:
  DtcUserDtString(const char* name, DtString* variable, const DtlObjPtr& frame);
  void c2lisp() override;
  void lisp2c() override;

 private:
  DtString* myVariable;
};

// Registration: 1 when registered, 0 when the name already has a value in the frame. The list argument
// is ignored; a record always joins the frame's own list.
int DtcRegister(DtcParam* record, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, float* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, double* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, int* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, unsigned long* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, long* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, unsigned int* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, unsigned short* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, short* variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, char** variable, const DtlObjPtr& frame, DtList* list);
int DtcRegister(const char* name, DtString* variable, const DtlObjPtr& frame, DtList* list);

void DtcLispToC(DtList* list);
void DtcCToLisp(DtList* list);
void DtcEmptyParamList(DtList* list);

// Reads the frame's own binding of name into target when it has the expected kind (1), else 0.
int DtcSetIfBoundp(const char* name, double* target, const DtlObjPtr& frame);
int DtcSetIfBoundp(const char* name, int* target, const DtlObjPtr& frame);
int DtcSetIfBoundp(const char* name, char** target, const DtlObjPtr& frame);
// Binds the symbol in frame to a new object of the value unless an equal value of that kind is bound.
void DtcResetLisp(const DtlObjPtr& symbol, double value, const DtlObjPtr& frame);
void DtcResetLisp(const DtlObjPtr& symbol, int value, const DtlObjPtr& frame);
void DtcResetLisp(const DtlObjPtr& symbol, const char* value, const DtlObjPtr& frame);

}  // namespace QORRti
