#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixFedReader.h>

#include <memory>
#include <string>

#include "fedReaderLisp.h"

namespace QORRti {

DtWixFedReader::DtWixFedReader() {}
DtWixFedReader::~DtWixFedReader() {}

unsigned int DtWixFedReader::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename, unsigned int strictness, bool,
                                            bool preferRidToFedSwitchTable) {
  myReadTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  // A failure of this file that has no text of its own would otherwise be told with an earlier file's reason.
  myLastError = "";
  releaseFileBuffer();
  char* text = nullptr;
  unsigned int size = 0;
  // A null file, which callers must not pass, is refused rather than read through.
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
  std::string name;
  if (!fedlisp::readClassName(form, name, myLastError)) return theReadRefused;
  bool const hasParent = parent && *parent;
  std::string qualified = hasParent ? std::string(parent) + "." + name : name;
  DtVerbose("Class: %s, Base: %s \n", qualified.c_str(), hasParent ? parent : "none");
  // The target's answer is not looked at: everything below is offered all the same.
  if (myReadTarget) myReadTarget->addObjClass(qualified.c_str(), parent);
  return fedlisp::readClassMembers(
      DtcCdr(DtcCdr(form)), "attribute", myLastError,
      [&](DtlObjPtr const& item) { return processAttribute(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processObjClass(item, qualified.c_str()); },
      [](DtlObjPtr const&, DtString const& text) { return text; });
}

unsigned int DtWixFedReader::processIntClass(DtlObjPtr const& form, char const* parent) {
  if (DtcLength(form) < 4) return theReadRefused;
  fedlisp::InteractionHead head;
  if (!fedlisp::readInteractionHead(form, head, myLastError)) return theReadRefused;
  // Refused as an unknown order is: a federation of this model could be created but never joined (issue 109).
  if (head.transport == DtTransportUnknown) {
    myLastError = DtString("Invalid TransportType for Interaction: ") + head.name.c_str();
    return theReadRefused;
  }
  bool const hasParent = parent && *parent;
  std::string base = hasParent ? parent : "none";
  std::string qualified = hasParent ? std::string(parent) + "." + head.name : head.name;
  DtlObjPtr rest = DtcCdr(DtcCdr(DtcCdr(DtcCdr(form))));
  bool const hasSpace = DtcListp(rest) && !DtcListp(DtcCar(rest));
  std::string space;
  if (hasSpace && !fedlisp::nameText(DtcCar(rest), space)) {
    myLastError = fedlisp::theNotAName;
    return theReadRefused;
  }
  if (hasSpace) {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s, space: %s\n", qualified.c_str(), base.c_str(),
              head.transportText.c_str(), head.orderText.c_str(), space.c_str());
    rest = DtcCdr(rest);
  } else {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s\n", qualified.c_str(), base.c_str(),
              head.transportText.c_str(), head.orderText.c_str());
  }
  if (myReadTarget)
    myReadTarget->addInterClass(qualified.c_str(), parent, head.transport, head.order, hasSpace ? space.c_str() : nullptr);
  return fedlisp::readClassMembers(
      rest, "parameter", myLastError, [&](DtlObjPtr const& item) { return processParameter(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processIntClass(item, qualified.c_str()); },
      [](DtlObjPtr const&, DtString const& text) { return text; });
}

}  // namespace QORRti
