#pragma once

// Objects of the configuration language: tagged, reference-counted records held through DtlObjPtr.

#include <cstdint>
#include <cstdio>

namespace QORRti {

class DtlObj;
class DtlObjPtr;
class DtlHashTable;
class DtcParam;
class DtList;

// While set, the configuration language writes debug traces. Set by no code of the system.
extern bool DtLispDebugOn;

enum DtlTagType : std::int32_t {
  DtlNilTag = 0,
  DtlSymbolTag = 1,
  DtlFixnumTag = 2,
  DtlFlonumTag = 3,
  DtlConsTag = 4,
  DtlSpecialFormTag = 5,
  DtlCompiledCTag = 6,
  DtlStringTag = 7,
  DtlLocativeTag = 8,
  DtlProcedureTag = 9,
  DtlFrameTag = 10
};

// Signature of every built-in: the argument list (values for compiled functions, forms for special
// forms) and the frame in which the call is evaluated.
typedef DtlObjPtr (*DtlFcnType)(const DtlObjPtr& args, const DtlObjPtr& frame);

void IncObjRefCnt(DtlObj* obj);
void DecObjRefCnt(DtlObj* obj);

class DtlNilObjPtr;
class DtlObjTPtr;
class DtlObjUnboundPtr;

class DtlObjPtr {
 public:
  DtlObjPtr() : myObj(nullptr) {}
  DtlObjPtr(const DtlObjPtr& other) : myObj(other.myObj) { IncObjRefCnt(myObj); }
  DtlObjPtr(DtlObjPtr&& other) noexcept : myObj(other.myObj) { other.myObj = nullptr; }
  explicit DtlObjPtr(DtlTagType tag);
  explicit DtlObjPtr(int fixnum);
  explicit DtlObjPtr(double flonum);
  explicit DtlObjPtr(const char* text);
  // Holds an existing object (adds a reference).
  explicit DtlObjPtr(DtlObj* obj) : myObj(obj) { IncObjRefCnt(myObj); }
  ~DtlObjPtr() { DecObjRefCnt(myObj); }

  DtlObjPtr& operator=(const DtlObjPtr& other) {
    DtlObj* old = myObj;
    myObj = other.myObj;
    IncObjRefCnt(myObj);
    DecObjRefCnt(old);
    return *this;
  }
  DtlObjPtr& operator=(DtlObjPtr&& other) noexcept {
    if (this != &other) {
      DtlObj* old = myObj;
      myObj = other.myObj;
      other.myObj = nullptr;
      DecObjRefCnt(old);
    }
    return *this;
  }

  bool operator==(const DtlObjPtr& other) const { return myObj == other.myObj; }
  bool operator!=(const DtlObjPtr& other) const { return myObj != other.myObj; }
  operator void*() const { return myObj; }
  DtlObj* operator->() const { return myObj; }
  DtlObj& operator*() const { return *myObj; }
  bool isNull() const { return myObj == nullptr; }
  DtlObj* get() const { return myObj; }
  // Gives up the object without releasing it.
  DtlObj* release() {
    DtlObj* obj = myObj;
    myObj = nullptr;
    return obj;
  }

  // The calling thread's singletons, made on first use and never freed.
  static const DtlNilObjPtr& nil();
  static const DtlObjTPtr& t();
  static const DtlObjUnboundPtr& unbound();

 private:
  DtlObj* myObj;
};

class DtlNilObjPtr : public DtlObjPtr {
 public:
  DtlNilObjPtr();
};

class DtlObjTPtr : public DtlObjPtr {
 public:
  DtlObjTPtr();
};

class DtlObjUnboundPtr : public DtlObjPtr {
 public:
  DtlObjUnboundPtr();
};

class DtlObj {
 public:
  explicit DtlObj(DtlTagType tag);
  explicit DtlObj(int fixnum);
  explicit DtlObj(double flonum);
  explicit DtlObj(const char* text);
  ~DtlObj();
  DtlObj(const DtlObj&) = delete;
  DtlObj& operator=(const DtlObj&) = delete;

  DtlTagType tag() const { return myTag; }
  void setTag(DtlTagType tag) { myTag = tag; }
  int refcnt() const { return myRefcnt; }
  void setRefcnt(int count) { myRefcnt = count; }
  char gone() const { return static_cast<char>(myGone); }
  void setGone(char gone) { myGone = static_cast<std::uint8_t>(gone); }

  DtlObjPtr car() const { return myLink1; }
  void setCar(const DtlObjPtr& x) { myLink1 = x; }
  DtlObjPtr cdr() const { return myLink2; }
  void setCdr(const DtlObjPtr& x) { myLink2 = x; }
  DtlObjPtr procParams() const { return myLink1; }
  void setProcParams(const DtlObjPtr& x) { myLink1 = x; }
  DtlObjPtr procBody() const { return myLink2; }
  void setProcBody(const DtlObjPtr& x) { myLink2 = x; }
  const DtlObjPtr& procEnv() const { return myLink3; }
  void setProcEnv(const DtlObjPtr& x) { myLink3 = x; }
  DtlObjPtr frameParent() const { return myLink1; }
  void setFrameParent(const DtlObjPtr& x) { myLink1 = x; }

  // Borrowed views of the links, without touching the counts.
  const DtlObjPtr& carRef() const { return myLink1; }
  const DtlObjPtr& cdrRef() const { return myLink2; }

  char* pname() const { return myValue.text; }
  void setPname(const char* name);
  char* string() const { return myValue.text; }
  void setString(const char* text);
  char* fcnPname() const { return myValue.text; }
  void setFcnPname(const char* name);
  int fixnum() const { return myValue.fixnum; }
  void setFixnum(int x) { myValue.fixnum = x; }
  double flonum() const { return myValue.flonum; }
  void setFlonum(double x) { myValue.flonum = x; }
  void* nodeptr() const { return myValue.nodeptr; }
  void setNodeptr(void* p) { myValue.nodeptr = p; }
  DtlHashTable* frameBindings() const { return myValue.bindings; }
  void setFrameBindings(DtlHashTable* table) { myValue.bindings = table; }
  DtlFcnType fcnCode() const { return myCode.fcn; }
  void setFcnCode(DtlFcnType fcn) { myCode.fcn = fcn; }

  // A frame's registered native-variable list, made on first call; null for any other object.
  DtList* params();
  // Appends p to a frame's list (1); warns and refuses for any other object (0).
  int registerVal(DtcParam* p);

  // Restricted evaluation: set on a frame, the built-ins that run commands, change the process
  // environment, load files or end the process refuse to run in it and in every frame below it.
  // The mark cannot be lifted: what text defined under it must never run unrestricted.
  bool restricted() const { return myRestricted; }
  void setRestricted(bool on) { myRestricted = myRestricted || on; }

  void DtcObjFprint(FILE* file) const;
  void DtcPrintList(FILE* file) const;
  void print() const;

  // Frees the owned contents (by tag) and sets the gone flag; links are left alone.
  void destroyContents();
  // Empties the three links without releasing them; the caller releases what it got.
  void takeLinks(DtlObj** first, DtlObj** second, DtlObj** third);

 private:
  void setText(const char* text);
  void freeText();

  DtlTagType myTag;
  std::int32_t myRefcnt;
  std::uint8_t myGone;
  bool myRestricted;
  DtlObjPtr myLink1;
  DtlObjPtr myLink2;
  DtlObjPtr myLink3;
  union {
    char* text;
    std::int32_t fixnum;
    double flonum;
    void* nodeptr;
    DtlHashTable* bindings;
  } myValue;
  union {
    DtlFcnType fcn;
    DtList* params;
  } myCode;
};

// Constructors.
DtlObjPtr DtcMakeSymbol(const char* name);
DtlObjPtr alloc_compiled_c(DtlTagType tag, const char* name, DtlFcnType function);
DtlObjPtr DtcPtrToNode(DtlTagType tag, void* pointer);
DtlObjPtr DtcCBooleanToLispBoolean(int value);

// Counts the bindings of frame whose value is a procedure made in frame and held only by that binding.
int EnvLocalProcRefcnt(DtlObj* frame);
int EnvLocalProcRefcnt(const DtlObjPtr& frame);

// Object-level predicates and comparisons.
bool DtcNull(const DtlObjPtr& x);
bool DtcEq(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcNumberp(const DtlObjPtr& x);
bool DtcStringp(const DtlObjPtr& x);
bool DtcListp(const DtlObjPtr& x);
bool DtcLocativep(const DtlObjPtr& x);
bool DtcEqualSign(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcGreater(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcLess(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcLessEqual(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcGreaterEqual(const DtlObjPtr& a, const DtlObjPtr& b);
bool DtcEqual(const DtlObjPtr& a, const DtlObjPtr& b);

// Their Lisp-callable forms.
DtlObjPtr DtlEq(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlEqual(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlEqualSign(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlGreater(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLess(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLessEqual(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlGreaterEqual(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlNumberp(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlStringp(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlListp(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlLocativep(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlNotOrNull(const DtlObjPtr& args, const DtlObjPtr& frame);
DtlObjPtr DtlMem(const DtlObjPtr& args, const DtlObjPtr& frame);

}  // namespace QORRti
