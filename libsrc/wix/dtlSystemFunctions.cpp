#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlLoadPlace.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "lispArgs.h"
#include "lispBudget.h"
#include "lispListBuilder.h"

namespace QORRti {

using lispArgs::checkCount;
using lispArgs::textOf;

namespace {

// Asked for by issue 4: text from another process is evaluated in a restricted frame, where these built-ins
// refuse to act.
void refuseIfRestricted(const DtlObjPtr& frame, const char* name) {
  if (DtcFrameRestricted(frame)) {
    std::string message = std::string(name) + " is not available in restricted evaluation";
    DtcHaltAndCatchFire(message.c_str());
  }
}

// Asked for by issue 72 ((exit 7) and (abort) in a RID file ended the process inside connect without a word):
// a configuration file loaded by a component must not end its process, nor act outside the evaluation where
// its load is only a probe.
void refuseEnding(const DtlObjPtr& frame, const char* name) {
  refuseIfRestricted(frame, name);
  if (lispBudget::endingRefused()) {
    std::string message = std::string(name) + " would end the process while its configuration file loads: refused";
    DtcHaltAndCatchFire(message.c_str());
  }
}

void refuseEffects(const DtlObjPtr& frame, const char* name) {
  refuseIfRestricted(frame, name);
  if (lispBudget::effectsRefused()) {
    std::string message = std::string(name) + " is not run while the file is only probed";
    DtcHaltAndCatchFire(message.c_str());
  }
}

void printTo(const DtlObjPtr& x, FILE* file) {
  if (x.isNull()) {
    std::fputs("?", file);
    std::fflush(file);
  } else {
    x->DtcObjFprint(file);
  }
}

const char* typeText(const DtlObj* x) {
  switch (x->tag()) {
    case DtlNilTag:
      return "NIL\n";
    case DtlFixnumTag:
      return " a fixed-point number\n";
    case DtlFlonumTag:
      return " a floating-point number\n";
    case DtlConsTag:
      return " a cons cell\n";
    case DtlSpecialFormTag:
      return " a special form\n";
    case DtlCompiledCTag:
      return " a compiled C-function\n";
    case DtlStringTag:
      return " a string\n";
    case DtlLocativeTag:
      return " a locative\n";
    default:
      return " ??????\n";
  }
}

}  // namespace

// Output

DtlObjPtr DtlPrin1(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of arguments to prin1");
  DtlObjPtr x = DtcCar(args);
  printTo(x, stdout);
  return x;
}

DtlObjPtr DtlTerpri(const DtlObjPtr& args, const DtlObjPtr&) {
  if (!DtcNull(args)) DtcHaltAndCatchFire("No arguments to terpri");
  DtInfo("\n");
  return DtlObjPtr::nil();
}

DtlObjPtr DtlFormat(const DtlObjPtr& args, const DtlObjPtr&) {
  if (DtcLength(args) < 2) DtcHaltAndCatchFire("Wrong number of args to format");
  DtlObjPtr destination = DtcCar(args);
  if (DtcNull(destination)) DtcHaltAndCatchFire("Sorry, output to string not implemented yet");
  if (!DtcEqual(destination, DtlObjPtr::t())) DtcHaltAndCatchFire("Sorry, output to streams not implemented yet");
  DtlObjPtr control = DtcCadr(args);
  if (!DtcStringp(control)) DtcHaltAndCatchFire("Format must be a string");
  DtlObjPtr rest = DtcCdr(DtcCdr(args));
  const char* text = control->string() != nullptr ? control->string() : "";
  lispBudget::spendBytes(std::strlen(text));
  for (const char* p = text; *p != 0; ++p) {
    if (*p != '~') {
      DtInfo("%c", *p);
      continue;
    }
    char directive = p[1];
    if (directive == '%') {
      DtInfo("\n");
      ++p;
    } else if (directive == 'A') {
      if (DtcNull(rest)) DtcHaltAndCatchFire("Out of arguments");
      printTo(rest->car(), stdout);
      rest = rest->cdr();
      ++p;
    } else {
      DtcHaltAndCatchFire("Unknown directive to format");
    }
  }
  return DtlObjPtr::nil();
}

DtlObjPtr DtlDescribe(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to describe");
  DtlObjPtr x = DtcCar(args);
  if (x.isNull()) x = DtlObjPtr::nil();
  printTo(x, stdout);
  DtInfo(" is");
  switch (x->tag()) {
    case DtlSymbolTag:
      DtInfo(" the symbol with name \"%s\"\n", x->pname() != nullptr ? x->pname() : "");
      break;
    case DtlProcedureTag:
      DtInfo(" a lisp procedure\n");
      DtInfo("with params: ");
      DtcPrint(x->procParams());
      DtInfo("body: ");
      DtcPrint(x->procBody());
      DtInfo("and enclosing environment: ");
      DtcPrint(x->procEnv());
      break;
    case DtlFrameTag:
      DtInfo(" an environment frame with parent frame ");
      DtcPrint(x->frameParent());
      break;
    default:
      DtInfo("%s", typeText(x.get()));
  }
  return x;
}

DtlObjPtr DtlPrintRegistered(const DtlObjPtr&, const DtlObjPtr& frame) {
  if (frame.isNull() || frame->tag() != DtlFrameTag) return DtlObjPtr::nil();
  DtList* list = frame->params();
  for (DtListItem* item = list->first(); item != nullptr; item = item->next()) {
    DtcParam* p = static_cast<DtcParam*>(item->data());
    std::unique_ptr<char[]> text(p->eval2str());
    DtInfo("(setqb %s %s)\n", p->name(), text.get());
  }
  return DtlObjPtr::nil();
}

// Process and environment

DtlObjPtr DtlGetenv(const DtlObjPtr& args, const DtlObjPtr&) {
  checkCount(args, 1, "Wrong number of args to getenv");
  const char* name = textOf(DtcCar(args));
  if (name == nullptr) DtcHaltAndCatchFire("variable name must be string");
  lispBudget::spendBytes(std::strlen(name));
  const char* value = std::getenv(name);
  if (value == nullptr) return DtlObjPtr::nil();
  if (DtLispDebugOn) DtInfo("(getenv \"%s\") ==> \"%s\")\n", name, value);
  return DtlObjPtr(value);
}

DtlObjPtr DtlPutenv(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseEffects(frame, "putenv");
  checkCount(args, 2, "Wrong number of args to putenv");
  DtlObjPtr name = DtcCar(args);
  DtlObjPtr value = DtcCadr(args);
  if (!DtcStringp(name) || name->string() == nullptr) DtcHaltAndCatchFire("variable name must be string");
  if (!DtcStringp(value) || value->string() == nullptr) DtcHaltAndCatchFire("variable value must be string");
  if (DtLispDebugOn && DtNotifyLevel > 1) {
    std::fputs("putenv ", stdout);
    DtcPrint(name);
    std::fputs("     ==> ", stdout);
    DtcPrint(value);
  }
  // setenv keeps its own copy, so nothing is handed over that must stay allocated.
  if (setenv(name->string(), value->string(), 1) != 0) return DtlObjPtr::nil();
  return value;
}

DtlObjPtr DtlSystem(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseEffects(frame, "system");
  checkCount(args, 1, "Wrong number of args to system");
  DtlObjPtr command = DtcCar(args);
  if (!DtcStringp(command) || command->string() == nullptr) DtcHaltAndCatchFire("Non-string argument to system");
  int status = std::system(command->string());
  return DtlObjPtr(status >> 8);
}

DtlObjPtr DtlPopen(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseEffects(frame, "popen");
  checkCount(args, 1, "Wrong number of args to popen");
  DtlObjPtr command = DtcCar(args);
  if (!DtcStringp(command) || command->string() == nullptr) DtcHaltAndCatchFire("Non-string argument to popen");
  FILE* pipe = popen(command->string(), "r");
  if (pipe == nullptr) DtcHaltAndCatchFire("Lisp Error: Popen failed");
  DtlListBuilder lines;
  std::string line;
  bool pending = false;
  auto addLine = [&]() {
    lines.append(DtlObjPtr(line.c_str()));
    line.clear();
    pending = false;
  };
  try {
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
      if (c == '\n') {
        addLine();
        continue;
      }
      pending = true;
      if (line.size() < 199) line += static_cast<char>(c);
    }
    // A last line without its newline still counts.
    if (pending) addLine();
  } catch (...) {
    pclose(pipe);
    throw;
  }
  pclose(pipe);
  return lines.list();
}

DtlObjPtr DtlExit(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseEnding(frame, "exit");
  int n = DtcLength(args);
  if (n > 1) DtcHaltAndCatchFire("Wrong number of args to exit");
  int status = 0;
  if (n == 1) {
    DtlObjPtr x = DtcCar(args);
    if (!DtcNumberp(x)) DtcHaltAndCatchFire("Non-number to exit");
    status = x->tag() == DtlFixnumTag ? x->fixnum() : static_cast<int>(x->flonum());
  }
  std::exit(status);
}

DtlObjPtr DtlAbort(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseEnding(frame, "abort");
  if (!DtcNull(args)) DtcHaltAndCatchFire("Wrong number of args to abort");
  std::abort();
}

// Assignment and loading

DtlObjPtr DtlSetqBoundVariable(const DtlObjPtr& args, const DtlObjPtr& frame) {
  if (DtLispDebugOn && DtNotifyLevel > 1) {
    std::fputs("(setq-variable ", stdout);
    DtcPrint(DtcNull(args) ? DtlObjPtr(DtlObjPtr::nil()) : args->car());
  }
  checkCount(args, 2, "Wrong number of args to setq");
  DtlObjPtr name = DtcCar(args);
  // Walk the parent links in place: copying frame holders would cost a bindings walk per release.
  for (const DtlObjPtr* f = &frame; !f->isNull() && (*f)->tag() == DtlFrameTag; f = &(*f)->carRef()) {
    if (DtcBoundp(name, *f)) {
      DtlObjPtr value = DtcEval(DtcCadr(args), frame);
      DtlRecordSetting(textOf(name));
      return DtcSet(name, value, *f);
    }
  }
  const char* text = textOf(name);
  // Asked for by issue 99 (a misspelt parameter warned with no file or line): the warning names where it stands.
  std::string const place = DtlCurrentLoadPlace();
  DtWarn("Lisp Warning: can't set unbound variable: %s%s%s%s\n", text != nullptr ? text : "", place.empty() ? "" : " (",
         place.c_str(), place.empty() ? "" : ")");
  return DtlObjPtr::nil();
}

DtlObjPtr DtlLoad(const DtlObjPtr& args, const DtlObjPtr& frame) {
  refuseIfRestricted(frame, "load");
  int n = DtcLength(args);
  if (n < 1 || n > 2) DtcHaltAndCatchFire("Wrong number of args to load");
  DtlObjPtr first = DtcCar(args);
  DtlObjPtr result;
  if (DtcStringp(first) && first->string() != nullptr) {
    result = loadLispFile(first->string(), frame, 1);
  } else if (DtcListp(first) && n == 2 && DtcStringp(DtcCadr(args)) && DtcCadr(args)->string() != nullptr) {
    result = loadLispFile(first, DtcCadr(args)->string(), frame, 1);
  } else if (DtcListp(first) && n == 1) {
    // Deliberate: a directory list alone names no file, and taking the missing second argument raises the
    // usual "car of non-cons".
    DtcCadr(args);
  } else {
    if (DtNotifyLevel >= 0) {
      std::fprintf(stderr, "Lisp Error: %s", "Wrong type arg to DtlLoad ");
      DtcErrPrint(first);
    }
    return DtlObjPtr::nil();
  }
  if (result.isNull()) return DtlObjPtr::nil();
  return result;
}

}  // namespace QORRti
