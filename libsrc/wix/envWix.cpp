#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/envReaderWriter.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixEscape.h>

#include "settingsFile.h"

#include <cstdio>
#include <memory>
#include <string>

namespace QORRti {

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool isSymbol(DtlObjPtr const& x) { return !DtcNull(x) && x->tag() == DtlSymbolTag; }
bool isString(DtlObjPtr const& x) { return !DtcNull(x) && x->tag() == DtlStringTag; }

// Resets the reader's working state on every way out of a read.
struct WorkingState {
  std::unique_ptr<DtEnvironment>& environment;
  ~WorkingState() { environment.reset(); }
};

}  // namespace

DtEnvironment DtEnvWIXReader::readFile(DtString const& fileName, bool& ok) {
  ok = false;
  myEnvironment.reset(new DtEnvironment);
  myCurrent.reset();
  WorkingState state{myEnvironment};
  DtEnvironment result(myEnvironment->root());
  std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName.c_str(), "r"));
  if (!file) return result;
  DtlObjPtr expression;
  {
    DtWixEnvironment lisp;
    DtlFileInputStream stream(file.get());
    // The writer escapes quotes and backslashes (a value holding a quote would otherwise end early and lose the
    // rest of it when read back), so the reader undoes them.
    DtWixBackslashEscape escape;
    expression = DtcRead(&stream, lisp.env());
    processObject(expression);
  }
  ok = true;
  return result;
}

void DtEnvWIXReader::processObject(DtlObjPtr const& e) {
  if (!myEnvironment) return;
  DtlObjPtr head = DtcCar(e);
  DtlObjPtr rest = DtcCdr(e);
  DtlObjPtr second = DtcListp(rest) ? DtcCar(rest) : DtlObjPtr();
  DtEnvValueSP current = myCurrent.lock();
  if (isString(head)) {
    if (current) current->setValue(head->string());
    return;
  }
  if (!isSymbol(head)) {
    std::fprintf(stderr, "DtReaderWriter: error in data stream\n");
    DtcErrPrint(e);
    return;
  }
  if (isString(second)) {
    if (current) {
      if (DtEnvValueSP named = myEnvironment->addNamedList(head->string(), current)) named->setValue(second->string());
    }
    return;
  }
  DtString name = head->string();
  DtString type = name;
  DtlObjPtr items = rest;
  if (isSymbol(second)) {
    type = second->string();
    items = DtcCdr(rest);
  }
  DtEnvValueSP object;
  if (!current) {
    object = myEnvironment->root();
    if (DtEnvObject* root = DtEnvObject::castToObject(object)) {
      root->setName(name);
      root->setType(type);
    }
  } else {
    object = myEnvironment->addObject(name, type, current);
  }
  myCurrent = object;
  for (; !DtcNull(items); items = DtcCdr(items)) processObject(DtcCar(items));
  myCurrent = object ? object->parent() : DtEnvValueSP();
}

bool DtEnvWIXWriter::writeFile(DtEnvironment& environment, DtString const& fileName) {
  myEnvironment = &environment;
  myRoot = environment.root();
  if (!myRoot) {
    myEnvironment = nullptr;
    return false;
  }
  myIndentation = 0;
  // Opening the file itself in place would empty it first: a write that then fails (a full disk) would lose
  // the user's settings. The text goes to a file beside it that replaces it only once written whole, and a
  // failure is reported rather than taken for a save.
  bool saved = DtWriteSettingsFileWith(fileName, [&](std::string const& temporary) {
    std::ofstream stream(temporary.c_str(), std::ios::out | std::ios::trunc);
    if (stream) writeValue(myRoot, stream);
    stream.close();
    return !stream.fail();
  });
  myEnvironment = nullptr;
  myRoot.reset();
  return saved;
}

void DtEnvWIXWriter::writeValue(DtEnvValueSP node, std::ofstream& stream) {
  std::string indent(static_cast<std::size_t>(myIndentation), ' ');
  if (DtEnvObject* object = DtEnvObject::castToObject(node)) {
    stream << "\n" << indent << "(" << object->name() << " ";
    if (object->type() != object->name()) stream << object->type();
    // The raw value: writing the expansion would replace the user's environment-variable reference by today's
    // value, and the setting written is lost on the next save. Quotes and backslashes are escaped, else a value
    // holding one ends the string early when read back and the rest of it is lost.
    if (!object->unmodifiedValue().isEmpty()) stream << "( " << DtWixQuoted(object->unmodifiedValue()) << " )";
    myIndentation += 3;
    for (DtEnvValueSP child = object->first(); child; child = object->next(child)) writeValue(child, stream);
    myIndentation -= 3;
    stream << "\n" << indent << ")";
  } else if (DtEnvNamedList* named = DtEnvNamedList::castToNamedList(node)) {
    stream << "\n" << indent << "(" << named->name() << " " << DtWixQuoted(named->unmodifiedValue());
    for (DtEnvValueSP child = named->first(); child; child = named->next(child)) writeValue(child, stream);
    stream << ")";
  } else if (DtEnvList::isList(node)) {
    stream << DtWixQuoted(node->value());
  } else if (node) {
    stream << "\n;" << node->value();
  }
}

}  // namespace QORRti
