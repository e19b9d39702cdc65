#pragma once

// Loading configuration files and texts, and the environment that packages one global frame.

#include <QOR/wix/dtlObj.h>

#include <cstddef>
#include <set>
#include <string>

namespace QORRti {

class DtString;

// Bounds of one evaluation of text from another process (restricted evaluation, asked for by issue 4). Exceeding
// one ends the evaluation with a "... budget exceeded" error; the program's own texts are unbounded, and its own
// files bounded only where it loads them with DtlFileLoadBounds.
struct DtlRestrictedBudget {
  // Far beyond what RID text needs (a few thousand steps, well under a megabyte).
  static constexpr long theDefaultSteps = 250000;
  static constexpr std::size_t theDefaultBytes = std::size_t(16) << 20;
  // Evaluation steps, each list element walked by a built-in counting as one.
  long steps = theDefaultSteps;
  // Bytes of Lisp objects held at once beyond what was held when the evaluation began.
  std::size_t bytes = theDefaultBytes;
};

// Asked for by issue 72 (an endless loop in a local RID file hung the dorazad; a growing form took gigabytes):
// bounds of a component's load of its own configuration file (a RID file). Far above what such a file needs, so
// that only a runaway file meets them; the load then ends with an error naming the file. While it runs, exit and
// abort refuse (a library must not end its host process unannounced), and without outsideEffects so do system,
// popen and putenv.
struct DtlFileLoadBounds {
  // Ten times the restricted budget's steps and four times its bytes.
  static constexpr long theDefaultSteps = 2500000;
  static constexpr std::size_t theDefaultBytes = std::size_t(64) << 20;
  long steps = theDefaultSteps;
  std::size_t bytes = theDefaultBytes;
  bool outsideEffects = true;
};

// The process-wide directories tried for a relative file name that does not open as it is.
void DtlAddLoadPath(const char* directory);
void DtlClearLoadPaths();
// Where and why the last load or expression of this thread failed ("FILE line N: what"); empty after a success.
std::string DtlLastLoadFailure();

// Basic loads: no native copies. Results are the value of the last form evaluated, or empty.
DtlObjPtr loadLispFile(const char* name, const DtlObjPtr& frame, int warn);
// Tries each directory of the list in turn; nil when none gave a value.
DtlObjPtr loadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, int warn);

// Loads wrapped in the copies between native variables and their Lisp bindings.
DtlObjPtr DtcLoadLispFile(const char* name, const DtlObjPtr& frame, DtList* list, int warn);
DtlObjPtr DtcLoadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, DtList* list,
                          int warn);
// In a restricted frame the text is evaluated as DtcLoadRestrictedExpr does, with the registered native
// variables (not DtNotifyLevel) as the names it may change.
DtlObjPtr DtcLoadLispExpr(const char* text, const DtlObjPtr& frame, DtList* list, int warn);
// Evaluates text from another process in a throwaway restricted frame, within budget. That frame holds the
// built-ins, the data frame binds and frame's own procedures, remade there. When the text succeeds, the data
// (numbers, strings, symbols and lists of them) it left under the names in writable that frame already binds is
// bound in frame, then the native variables of list are updated; nothing else of frame changes, and nothing the
// text defined or rebound can run afterwards. Result: the value of the last form (t when that is not data), or
// empty when the text failed (reported on DtWarn; frame and variables unchanged) or held no form.
DtlObjPtr DtcLoadRestrictedExpr(const char* text, const DtlObjPtr& frame, DtList* list,
                                const std::set<std::string>& writable,
                                const DtlRestrictedBudget& budget = DtlRestrictedBudget());
// The names of the registered native variables of list, without the process-wide DtNotifyLevel.
std::set<std::string> DtcRegisteredNames(DtList* list);
// A file load as DtcLoadLispFile within bounds; the built-ins it refuses and its exceeded bounds fail the load.
DtlObjPtr DtcLoadBoundedLispFile(const char* name, const DtlObjPtr& frame, DtList* list, int warn,
                                 const DtlFileLoadBounds& bounds);
// Text of the component's own user (arguments it was made with) evaluated as DtcLoadLispExpr within the bounds of a
// file load: a runaway text or one that would end the process fails instead.
DtlObjPtr DtcLoadBoundedLispExpr(const char* text, const DtlObjPtr& frame, DtList* list, int warn,
                                 const DtlFileLoadBounds& bounds);
// The integer the file's leading assignments give variable, found by reading the file without evaluating any of
// it, so that a caller can know a setting before the file's one load. The top-level forms are read up to the first
// that is not an assignment (setq, setqb, set!, define) of a number, text, symbol or quoted datum, or a definition
// of a procedure: evaluating that form could change what follows. The last integer given to variable before it
// counts. False (value untouched) when none does or the file does not open; reading stops at the first fault
// without a word, which the load itself reports. Read within bounds.
bool DtcScanLeadingInteger(const char* name, const char* variable, int* value, const DtlFileLoadBounds& bounds);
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

  // A configuration file of the component itself: DtcLoadBoundedLispFile in this environment's frame.
  DtlObjPtr loadBoundedLispFile(const char* name, int warn, const DtlFileLoadBounds& bounds = DtlFileLoadBounds());
  // Settings text of the component's own user: DtcLoadBoundedLispExpr in this environment's frame.
  DtlObjPtr loadBoundedLispExpr(const char* text, int warn, const DtlFileLoadBounds& bounds = DtlFileLoadBounds());
  // Text from another process: DtcLoadRestrictedExpr in this environment's frame.
  DtlObjPtr loadRestrictedExpr(const char* text, const std::set<std::string>& writable, int warn,
                               const DtlRestrictedBudget& budget = DtlRestrictedBudget());

  // Restricted evaluation for an environment that only ever receives text from another process: system,
  // popen, putenv, load, exit and abort raise an error instead of acting, file names are not loaded,
  // evaluation is bounded, and expressions change only the registered variables. The mark cannot be lifted.
  void setRestricted(bool on);
  bool restricted() const;

 private:
  DtlObjPtr myFrame;
  DtList* myRegistered;
};

}  // namespace QORRti
