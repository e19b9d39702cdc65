#pragma once

// Loading configuration files and texts, and the environment that packages one global frame.

#include <QOR/wix/dtlObj.h>

namespace QORRti {

class DtString;

// The process-wide directories tried for a relative file name that does not open as it is.
void DtlAddLoadPath(const char* directory);
void DtlClearLoadPaths();

// Basic loads: no native copies. Results are the value of the last form evaluated, or empty.
DtlObjPtr loadLispFile(const char* name, const DtlObjPtr& frame, int warn);
// Tries each directory of the list in turn; nil when none gave a value.
DtlObjPtr loadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, int warn);

// Loads wrapped in the copies between native variables and their Lisp bindings.
DtlObjPtr DtcLoadLispFile(const char* name, const DtlObjPtr& frame, DtList* list, int warn);
DtlObjPtr DtcLoadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, DtList* list,
                          int warn);
DtlObjPtr DtcLoadLispExpr(const char* text, const DtlObjPtr& frame, DtList* list, int warn);
// "(" starts an expression; NAME=VALUE assigns the value, quoted, to an existing variable (the first
// '=' of text becomes a blank); anything else is a file name, refused in a restricted frame.
DtlObjPtr DtcLoadLispFileOrExpr(char* text, const DtlObjPtr& frame, DtList* list, int warn);

class DtWixEnvironment {
 public:
  DtWixEnvironment();
  DtWixEnvironment(const DtWixEnvironment& other);
  DtWixEnvironment& operator=(const DtWixEnvironment& other);
  // Empties the frame and lets it go; holders elsewhere keep a valid, empty frame.
  virtual ~DtWixEnvironment();

  void initEnv();

  // The value bound to name in the frame itself, or empty.
  virtual DtlObjPtr lookup(const DtString& name);
  virtual int registerVar(const char* name, float* variable);
  virtual int registerVar(const char* name, double* variable);
  virtual int registerVar(const char* name, int* variable);
  virtual int registerVar(const char* name, unsigned long* variable);
  virtual int registerVar(const char* name, char** variable);
  virtual int registerVar(const char* name, DtString* variable);
  virtual int registerVar(const char* name, long* variable);
  virtual int registerVar(const char* name, short* variable);
  virtual int registerVar(const char* name, unsigned short* variable);
  virtual int registerVar(const char* name, unsigned int* variable);
  virtual DtlObjPtr loadLispFile(const char* name, int warn);
  virtual DtlObjPtr loadLispFile(const DtlObjPtr& directories, const char* name, int warn);
  virtual DtlObjPtr loadLispFileOrExpr(char* text, int warn);
  virtual DtlObjPtr loadLispExpr(const char* text, int warn);
  virtual DtlObjPtr setParameter(const DtString& name, const DtlObjPtr& value);
  virtual DtlObjPtr setFunction(const DtString& name, DtlFcnType function);
  virtual const DtlObjPtr& env();
  virtual DtlObjPtr setSpecialForm(const DtString& name, DtlFcnType function);

  // Restricted evaluation for text that comes from another process: system, popen, putenv, load, exit
  // and abort raise an error instead of acting, and file names are not loaded.
  void setRestricted(bool on);
  bool restricted() const;

 private:
  DtlObjPtr myFrame;
  DtList* myRegistered;
};

}  // namespace QORRti
