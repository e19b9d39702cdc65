#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlLoadPlace.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lispBudget.h"
#include "lispLoad.h"

namespace QORRti {

namespace {

// The load paths are shared by every thread that loads files.
std::mutex theLoadPathLock;

std::vector<DtFilename>& theAdditionalLoadPaths() {
  static std::vector<DtFilename> paths;
  return paths;
}

std::vector<DtFilename> loadPathsNow() {
  std::lock_guard<std::mutex> lock(theLoadPathLock);
  return theAdditionalLoadPaths();
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Reads and evaluates every form of the stream in frame; the value of the last, or empty.
DtlObjPtr evalForms(DtlInputStream& stream, const DtlObjPtr& frame) {
  DtlObjPtr eof = DtcIntern("eof", frame);
  DtlObjPtr result;
  for (;;) {
    DtlObjPtr form = DtcRead(&stream, frame);
    if (DtcEq(form, eof)) break;
    result = DtcEval(form, frame);
  }
  return result;
}

// As evalForms, for a file: each form is evaluated with the line it begins on as the load place, and formLine
// keeps that line for the report of a failure.
DtlObjPtr evalFileForms(DtlInputStream& stream, const DtlObjPtr& frame, const std::string& file, int& formLine) {
  DtlObjPtr eof = DtcIntern("eof", frame);
  DtlObjPtr result;
  for (;;) {
    int const c = stream.fgetc_past_whitespace();
    if (c != -1) stream.ungetc(c);
    formLine = stream.lineCount();
    DtlClearReadErrorLine();
    DtlObjPtr form = DtcRead(&stream, frame);
    if (DtcEq(form, eof)) break;
    DtlLoadPlaceScope place(file, formLine);
    result = DtcEval(form, frame);
  }
  return result;
}

// Asked for by issue 99 (a RID mistake reported at the file's last line, with a C++ signature appended): the
// report's text is followed by where the text failed (`place`, when known) and what is wrong, without the
// internal chain of where it was raised.
// The last failure is kept for the caller's own report (a RID load names it in the exception it raises).
thread_local std::string theLastFailure;

template <typename Body>
DtlObjPtr guarded(Body body, const char* report, std::function<std::string()> const& place = nullptr) {
  theLastFailure.clear();
  try {
    return body();
  } catch (const DtException& e) {
    theLastFailure = (place ? place() : std::string()) + DtUserMessage(*e.initialException()).c_str();
  } catch (const std::exception& e) {
    theLastFailure = (place ? place() : std::string()) + e.what();
  }
  DtWarn << report << theLastFailure << std::endl;
  return DtlObjPtr();
}

// "NAME line N: " for the line of the mistake: the line a reading error points at (an unclosed "(" is reported
// where it opens, not at the end of the file), otherwise the line of the form that failed.
std::string placeInFile(const std::string& name, int formLine) {
  int const line = DtlReadErrorLine() > 0 ? DtlReadErrorLine() : formLine;
  return name + " line " + std::to_string(line) + ": ";
}

const char* const theFileReport = "Caught exception loading LISP file: ";
const char* const theExprReport = "Caught exception loading LISP expression: ";

}  // namespace

std::string DtlLastLoadFailure() { return theLastFailure; }

void DtlAddLoadPath(const char* directory) {
  if (directory == nullptr) return;
  std::lock_guard<std::mutex> lock(theLoadPathLock);
  theAdditionalLoadPaths().push_back(DtFilename(directory));
}

void DtlClearLoadPaths() {
  std::lock_guard<std::mutex> lock(theLoadPathLock);
  theAdditionalLoadPaths().clear();
}

DtlObjPtr DtlEvalExprText(const char* text, const DtlObjPtr& frame, bool* ok) {
  *ok = false;
  DtlStringInputStream stream(text);
  return guarded(
      [&]() {
        DtlObjPtr value = evalForms(stream, frame);
        *ok = true;
        return value;
      },
      theExprReport);
}

DtlObjPtr loadLispFile(const char* name, const DtlObjPtr& frame, int warn) {
  if (name == nullptr) return DtlObjPtr();
  std::string opened = name;
  FilePtr file(std::fopen(name, "r"));
  if (!file && DtFilename(name).relative()) {
    for (const DtFilename& dir : loadPathsNow()) {
      DtFilename path(dir);
      path.append(DtFilename(name));
      file.reset(std::fopen(path.c_str(), "r"));
      if (file) {
        opened = path.c_str();
        break;
      }
    }
  }
  if (!file) {
    if (warn) DtWarn("Couldn't open %s\n", name);
    return DtlObjPtr();
  }
  DtInfo("Loading Config File: %s\n", opened.c_str());
  DtlFileInputStream stream(file.get());
  int formLine = 1;
  return guarded([&]() { return evalFileForms(stream, frame, opened, formLine); }, theFileReport,
                 [&]() { return placeInFile(opened, formLine); });
}

DtlObjPtr loadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, int warn) {
  for (DtlObjPtr d = directories; !DtcNull(d); d = DtcCdr(d)) {
    DtlObjPtr element = DtcCar(d);
    const char* dir = nullptr;
    if (!element.isNull() && element->tag() == DtlStringTag) dir = element->string();
    if (!element.isNull() && element->tag() == DtlSymbolTag) dir = element->pname();
    // Elements that are neither strings nor symbols name no directory.
    if (dir == nullptr) continue;
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name != nullptr ? name : "";
    DtlObjPtr result = loadLispFile(path.c_str(), frame, 0);
    if (!result.isNull()) return result;
  }
  if (warn) DtWarn("Couldn't find %s\n", name != nullptr ? name : "");
  return DtlObjPtr::nil();
}

DtlObjPtr DtcLoadLispFile(const char* name, const DtlObjPtr& frame, DtList* list, int warn) {
  DtcCToLisp(list);
  DtlObjPtr result;
  try {
    result = loadLispFile(name, frame, warn);
  } catch (...) {
    result = DtlObjPtr();
  }
  DtcLispToC(list);
  return result;
}

DtlObjPtr DtcLoadBoundedLispFile(const char* name, const DtlObjPtr& frame, DtList* list, int warn,
                                 const DtlFileLoadBounds& bounds) {
  DtcCToLisp(list);
  DtlObjPtr result;
  try {
    lispBudget::Scope scope(bounds);
    result = loadLispFile(name, frame, warn);
  } catch (...) {
    result = DtlObjPtr();
  }
  DtcLispToC(list);
  return result;
}

namespace {

bool isSymbol(const DtlObjPtr& x, const char* name) {
  return !x.isNull() && x->tag() == DtlSymbolTag && x->pname() != nullptr && std::strcmp(x->pname(), name) == 0;
}

// A value whose evaluation runs nothing: a number, a text, a symbol, or a quoted datum.
bool isInert(const DtlObjPtr& x) {
  if (x.isNull()) return false;
  switch (x->tag()) {
    case DtlNilTag:
    case DtlSymbolTag:
    case DtlFixnumTag:
    case DtlFlonumTag:
    case DtlStringTag:
      return true;
    case DtlConsTag:
      return isSymbol(x->carRef(), "quote");
    default:
      return false;
  }
}

}  // namespace

bool DtcScanLeadingInteger(const char* name, const char* variable, int* value, const DtlFileLoadBounds& bounds) {
  if (name == nullptr || variable == nullptr || value == nullptr) return false;
  FilePtr file(std::fopen(name, "r"));
  if (!file) return false;
  bool found = false;
  try {
    lispBudget::Scope scope(bounds);
    DtWixEnvironment scratch;
    DtlObjPtr const frame = scratch.env();
    DtlObjPtr const eof = DtcIntern("eof", frame);
    DtlFileInputStream stream(file.get());
    for (;;) {
      DtlObjPtr const form = DtcRead(&stream, frame);
      if (DtcEq(form, eof) || form.isNull() || form->tag() != DtlConsTag) break;
      DtlObjPtr const head = form->carRef();
      bool const assignment =
          isSymbol(head, "setq") || isSymbol(head, "setqb") || isSymbol(head, "set!") || isSymbol(head, "define");
      if (!assignment) break;
      DtlObjPtr const rest = DtcCdr(form);
      DtlObjPtr const target = DtcCar(rest);
      // (define (f ...) body) only makes a procedure.
      if (isSymbol(head, "define") && !target.isNull() && target->tag() == DtlConsTag) continue;
      DtlObjPtr const tail = DtcCdr(rest);
      if (target.isNull() || target->tag() != DtlSymbolTag || DtcNull(tail) || !DtcNull(DtcCdr(tail))) break;
      DtlObjPtr const assigned = DtcCar(tail);
      if (!isInert(assigned)) break;
      if (isSymbol(target, variable) && assigned->tag() == DtlFixnumTag) {
        *value = assigned->fixnum();
        found = true;
      }
    }
  } catch (...) {
    // The load reads the same text and reports its fault.
  }
  return found;
}

DtlObjPtr DtcLoadLispFile(const DtlObjPtr& directories, const char* name, const DtlObjPtr& frame, DtList* list,
                          int warn) {
  DtcCToLisp(list);
  DtlObjPtr result = loadLispFile(directories, name, frame, warn);
  DtcLispToC(list);
  return result;
}

DtlObjPtr DtcLoadLispExpr(const char* text, const DtlObjPtr& frame, DtList* list, int) {
  if (DtcFrameRestricted(frame)) return DtcLoadRestrictedExpr(text, frame, list, DtcRegisteredNames(list));
  DtcCToLisp(list);
  bool ok = false;
  DtlObjPtr result = DtlEvalExprText(text, frame, &ok);
  if (ok) DtcLispToC(list);
  return result;
}

DtlObjPtr DtcLoadBoundedLispExpr(const char* text, const DtlObjPtr& frame, DtList* list, int warn,
                                 const DtlFileLoadBounds& bounds) {
  if (DtcFrameRestricted(frame)) return DtcLoadLispExpr(text, frame, list, warn);
  DtlObjPtr result;
  try {
    lispBudget::Scope scope(bounds);
    result = DtcLoadLispExpr(text, frame, list, warn);
  } catch (...) {
    result = DtlObjPtr();
  }
  return result;
}

namespace {

// Asked for by issue 4 (a NAME=VALUE override is quoted, never spliced as raw text into a form): the name and
// one value (the '=' already a blank) are read as data and assigned with the value quoted, so nothing of the
// text is ever evaluated and nothing can follow the value.
DtlObjPtr loadAssignment(const char* text, const DtlObjPtr& frame, DtList* list) {
  DtcCToLisp(list);
  bool ok = false;
  DtlObjPtr result = guarded(
      [&]() {
        DtlStringInputStream stream(text);
        DtlObjPtr eof = DtcIntern("eof", frame);
        DtlObjPtr name = DtcRead(&stream, frame);
        DtlObjPtr value = DtcRead(&stream, frame);
        if (name.isNull() || name->tag() != DtlSymbolTag || DtcEq(name, eof) || DtcEq(value, eof) ||
            !DtcEq(DtcRead(&stream, frame), eof)) {
          DtcHaltAndCatchFire("An assignment must be NAME=VALUE with one name and one value");
        }
        if (DtcFrameRestricted(frame) && DtcRegisteredNames(list).count(name->pname() ? name->pname() : "") == 0) {
          DtcHaltAndCatchFire("Restricted evaluation assigns only registered variables");
        }
        DtlObjPtr quoted = DtcCons(DtcIntern("quote", frame), DtcCons(value, DtlObjPtr::nil()));
        DtlObjPtr form = DtcCons(DtcIntern("set!", frame), DtcCons(name, DtcCons(quoted, DtlObjPtr::nil())));
        DtlObjPtr v = DtcEval(form, frame);
        ok = true;
        return v;
      },
      theExprReport);
  if (ok) DtcLispToC(list);
  return result;
}

}  // namespace

DtlObjPtr DtcLoadLispFileOrExpr(char* text, const DtlObjPtr& frame, DtList* list, int warn) {
  if (text == nullptr) return DtlObjPtr();
  if (text[0] == '(') return DtcLoadLispExpr(text, frame, list, warn);
  char* equals = std::strchr(text, '=');
  if (equals != nullptr) {
    *equals = ' ';
    return loadAssignment(text, frame, list);
  }
  if (DtcFrameRestricted(frame)) {
    DtWarn("Not loading file %s: restricted evaluation\n", text);
    return DtlObjPtr();
  }
  return DtcLoadLispFile(text, frame, list, warn);
}

}  // namespace QORRti
