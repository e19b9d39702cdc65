#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixFedReader.h>
#include <strings.h>

#include <cstring>
#include <memory>
#include <string>

#include "fedReaderLisp.h"

namespace QORRti {

using fedlisp::isSymbol;
using fedlisp::nameText;
using fedlisp::orderOf;
using fedlisp::theNotAName;
using fedlisp::transportOf;

DtWixFedReader::DtWixFedReader() {}
DtWixFedReader::~DtWixFedReader() {}

unsigned int DtWixFedReader::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename, unsigned int strictness, bool,
                                            bool preferRidToFedSwitchTable) {
  myTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  myLastError = "";
  releaseFileBuffer();
  char* text = nullptr;
  unsigned int size = 0;
  if (!file || !readFileIntoBuffer(file, &text, &size)) {
    myLastError = "Unable to read fed file";
    return theReadRefused;
  }
  // The text lives only while the expression is read.
  std::unique_ptr<char[]> buffer(text);
  try {
    DtWixEnvironment environment;
    DtlObjPtr eof = DtcIntern("eof", environment.env());
    DtlObjPtr expression;
    {
      DtlStringInputStream stream(buffer.get());
      expression = DtcRead(&stream, environment.env());
    }
    buffer.reset();
    if (DtcEq(expression, eof)) {
      myLastError = "Unable to find FED in fedfile";
      return theReadRefused;
    }
    return processFed(expression);
  } catch (...) {
    myLastError = "Unexpected problem reading fed file";
    return theReadRefused;
  }
}

unsigned int DtWixFedReader::processObjClass(DtlObjPtr const& form, char const* parent) {
  if (DtcLength(form) < 2) return theReadRefused;
  if (!isSymbol(DtcCar(form), "class")) {
    myLastError = "Symbol \"class\" not found";
    return theReadRefused;
  }
  std::string name;
  if (!nameText(DtcCadr(form), name)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  bool const hasParent = parent && *parent;
  std::string qualified = hasParent ? std::string(parent) + "." + name : name;
  DtVerbose("Class: %s, Base: %s \n", qualified.c_str(), hasParent ? parent : "none");
  // The target's answer is not looked at: everything below is offered all the same.
  if (myTarget) myTarget->addObjClass(qualified.c_str(), parent);
  unsigned int result = theReadOk;
  for (DtlObjPtr rest = DtcCdr(DtcCdr(form)); result == 0 && DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr item = DtcCar(rest);
    DtlObjPtr head = DtcCar(item);
    if (isSymbol(head, "attribute")) {
      result = processAttribute(item, qualified.c_str());
    } else if (isSymbol(head, "class")) {
      result = processObjClass(item, qualified.c_str());
    } else {
      myLastError = "Unexpected symbol found";
      result = theReadRefused;
    }
  }
  return result;
}

unsigned int DtWixFedReader::processIntClass(DtlObjPtr const& form, char const* parent) {
  if (DtcLength(form) < 4) return theReadRefused;
  if (!isSymbol(DtcCar(form), "class")) {
    myLastError = "Symbol \"class\" not found";
    return theReadRefused;
  }
  std::string name, transportText, orderText;
  if (!nameText(DtcCadr(form), name) || !nameText(DtcCaddr(form), transportText) ||
      !nameText(DtcCadddr(form), orderText)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  DtTransportType transport = transportOf(transportText);
  if (transport == DtTransportUnknown) DtWarn("Invalid TransportType for Interaction: %s", name.c_str());
  DtOrderType order;
  if (!orderOf(orderText, order)) {
    myLastError = DtString("Invalid OrderType for Interaction: ") + name.c_str();
    return theReadRefused;
  }
  bool const hasParent = parent && *parent;
  std::string base = hasParent ? parent : "none";
  std::string qualified = hasParent ? std::string(parent) + "." + name : name;
  DtlObjPtr rest = DtcCdr(DtcCdr(DtcCdr(DtcCdr(form))));
  bool const hasSpace = DtcListp(rest) && !DtcListp(DtcCar(rest));
  std::string space;
  if (hasSpace && !nameText(DtcCar(rest), space)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  if (hasSpace) {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s, space: %s\n", qualified.c_str(), base.c_str(),
              transportText.c_str(), orderText.c_str(), space.c_str());
    rest = DtcCdr(rest);
  } else {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s\n", qualified.c_str(), base.c_str(), transportText.c_str(),
              orderText.c_str());
  }
  if (myTarget)
    myTarget->addInterClass(qualified.c_str(), parent, transport, order, hasSpace ? space.c_str() : nullptr);
  unsigned int result = theReadOk;
  for (; result == 0 && DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr item = DtcCar(rest);
    DtlObjPtr head = DtcCar(item);
    if (isSymbol(head, "parameter")) {
      result = processParameter(item, qualified.c_str());
    } else if (isSymbol(head, "class")) {
      result = processIntClass(item, qualified.c_str());
    } else {
      myLastError = "Unexpected symbol found";
      result = theReadRefused;
    }
  }
  return result;
}

}  // namespace QORRti
