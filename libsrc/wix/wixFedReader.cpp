/*
 * Reads a fed file as one Lisp expression and reports the classes, spaces and other entries in it
 * to a target. Most forms are handled by the main reader's code, run through the Walker, whose
 * overrides send each nested form back to this reader's own operations; object and interaction
 * classes are read here directly. Control therefore alternates between the two objects, and each
 * crossing copies the last error so that both hold the same text. The target is set by
 * readFedFilePtr before any form is processed and is shared by both.
 */
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixFedReader.h>

#include <memory>
#include <string>

#include "fedReaderLisp.h"

namespace QORRti {

// A main reader whose every form goes back to the owner's operations, so that a subclass of this reader that
// replaces one of them sees each of its forms; the last error travels with each hand-over.
class DtWixFedReader::Walker : public DtFedReader13 {
 public:
  // Only the reference is stored, so this may run while the owner is still being constructed; the
  // owner must outlive the Walker.
  explicit Walker(DtWixFedReader& owner) : myOwner(owner) {}

  // Runs one of the main reader's own forms with the owner's last error.
  template <class Form>
  unsigned int walk(Form form) {
    // Copied in before the form and out after it, because the main reader's code works on the
    // Walker's own myLastError. Without the second copy the owner would lose the reason for a
    // refusal. An exception skips the copy out, and readFedFilePtr then sets a text of its own.
    myLastError = myOwner.myLastError;
    unsigned int const result = form();
    myOwner.myLastError = myLastError;
    return result;
  }

  // Reached when the main reader's code calls a nested form. For example, if its processFed calls
  // processObjects, the override below passes the form to the owner, which enters walk again or
  // runs a subclass's replacement.
  unsigned int processFed(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processFed(f); });
  }
  unsigned int processFederation(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processFederation(f); });
  }
  unsigned int processVersion(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processVersion(f); });
  }
  unsigned int processSpaces(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processSpaces(f); });
  }
  unsigned int processSpace(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processSpace(f); });
  }
  unsigned int processDimension(DtlObjPtr const& f, char const* space) override {
    return handBack([&] { return myOwner.processDimension(f, space); });
  }
  unsigned int processObjects(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processObjects(f); });
  }
  unsigned int processObjClass(DtlObjPtr const& f, char const* parent) override {
    return handBack([&] { return myOwner.processObjClass(f, parent); });
  }
  unsigned int processAttribute(DtlObjPtr const& f, char const* objectClass) override {
    return handBack([&] { return myOwner.processAttribute(f, objectClass); });
  }
  unsigned int processInteractions(DtlObjPtr const& f) override {
    return handBack([&] { return myOwner.processInteractions(f); });
  }
  unsigned int processIntClass(DtlObjPtr const& f, char const* parent) override {
    return handBack([&] { return myOwner.processIntClass(f, parent); });
  }
  unsigned int processParameter(DtlObjPtr const& f, char const* interactionClass) override {
    return handBack([&] { return myOwner.processParameter(f, interactionClass); });
  }

 protected:
  // Asked of the owner at each call, so the Walker follows the target of the current read without
  // a copy to keep in step.
  DtFedTarget* readTarget() const override { return myOwner.myReadTarget; }

 private:
  template <class Form>
  unsigned int handBack(Form form) {
    // The mirror image of walk: the Walker's error goes out to the owner before the call and comes
    // back after it, so nested walks of any depth end with the newest text on both sides.
    myOwner.myLastError = myLastError;
    unsigned int const result = form();
    myLastError = myOwner.myLastError;
    return result;
  }

  DtWixFedReader& myOwner;
};

DtWixFedReader::DtWixFedReader() : myWalker(new Walker(*this)) { myExpectedFomType = DtFomType13; }
// Walker is complete only from its definition above, so code that destroys one has to stand after
// it.
DtWixFedReader::~DtWixFedReader() = default;

// The qualified name is essential here and in the forms below: a plain myWalker->processFed would
// pick the override, which calls this method again, and the two would recurse without end.
unsigned int DtWixFedReader::processFed(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processFed(form); });
}
unsigned int DtWixFedReader::processFederation(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processFederation(form); });
}
unsigned int DtWixFedReader::processVersion(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processVersion(form); });
}
unsigned int DtWixFedReader::processSpaces(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processSpaces(form); });
}
unsigned int DtWixFedReader::processSpace(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processSpace(form); });
}
unsigned int DtWixFedReader::processDimension(DtlObjPtr const& form, char const* space) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processDimension(form, space); });
}
unsigned int DtWixFedReader::processObjects(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processObjects(form); });
}
unsigned int DtWixFedReader::processAttribute(DtlObjPtr const& form, char const* objectClass) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processAttribute(form, objectClass); });
}
unsigned int DtWixFedReader::processInteractions(DtlObjPtr const& form) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processInteractions(form); });
}
unsigned int DtWixFedReader::processParameter(DtlObjPtr const& form, char const* interactionClass) {
  return myWalker->walk([&] { return myWalker->DtFedReader13::processParameter(form, interactionClass); });
}

unsigned int DtWixFedReader::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename, unsigned int strictness, bool,
                                            bool preferRidToFedSwitchTable) {
  // Set before anything is parsed, since the Walker and both class readers take the target from
  // this member.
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
  // Whatever is thrown while reading or processing ends here as a refusal, and the general text
  // replaces any more exact one set before.
  try {
    // Declared before the expression so that it is destroyed after it; by then the result of
    // processFed has already been computed.
    DtWixEnvironment environment;
    // The marker that the answer of DtcRead is compared with, interned in the same environment
    // that the read uses.
    DtlObjPtr eof = DtcIntern("eof", environment.env());
    DtlObjPtr expression;
    {
      // The inner block ends the stream before the buffer it reads from is released.
      DtlStringInputStream stream(buffer.get());
      expression = DtcRead(&stream, environment.env());
    }
    buffer.reset();
    if (DtcEq(expression, eof)) {
      myLastError = "Unable to find FED in fedfile";
      return theReadRefused;
    }
    // Only the first expression of the file is read; text after it is not looked at.
    return processFed(expression);
  } catch (...) {
    myLastError = "Unexpected problem reading fed file";
    return theReadRefused;
  }
}

// Expects a leading word, the class name and then the members. Names are built up on the way down:
// "B" under parent "A" becomes "A.B" and is the parent of its own subclasses, so a nested "C"
// becomes "A.B.C". A form that is too short is refused without a text of its own.
unsigned int DtWixFedReader::processObjClass(DtlObjPtr const& form, char const* parent) {
  if (DtcLength(form) < 2) return theReadRefused;
  std::string name;
  if (!fedlisp::readClassName(form, name, myLastError)) return theReadRefused;
  // A null and an empty parent both mean a top-level class, whose name then gets no leading dot;
  // the target still receives parent just as it was given.
  bool const hasParent = parent && *parent;
  std::string qualified = hasParent ? std::string(parent) + "." + name : name;
  DtVerbose("Class: %s, Base: %s \n", qualified.c_str(), hasParent ? parent : "none");
  // The target's answer is not looked at: everything below is offered all the same.
  if (myReadTarget) myReadTarget->addObjClass(qualified.c_str(), parent);
  // The class has been offered to the target by now, so its attributes and subclasses arrive after
  // it. Both callbacks use this reader's own operations, which lets a subclass that replaces them
  // see each item.
  return fedlisp::readClassMembers(
      DtcCdr(DtcCdr(form)), "attribute", myLastError,
      [&](DtlObjPtr const& item) { return processAttribute(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processObjClass(item, qualified.c_str()); },
      [](DtlObjPtr const&, DtString const& text) { return text; });
}

// Works like processObjClass, but four leading elements are needed, because the name, transport
// and order come before the members.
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
  // The space is optional and is told from a member by its shape: in (class Fire reliable
  // timestamp Area (parameter P)) the fifth element is no list, so "Area" is the space; with
  // (parameter P) in that place there is none.
  bool const hasSpace = DtcListp(rest) && !DtcListp(DtcCar(rest));
  std::string space;
  if (hasSpace && !fedlisp::nameText(DtcCar(rest), space)) {
    myLastError = fedlisp::theNotAName;
    return theReadRefused;
  }
  if (hasSpace) {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s, space: %s\n", qualified.c_str(), base.c_str(),
              head.transportText.c_str(), head.orderText.c_str(), space.c_str());
    // Drops the space so that the member walk below starts at the first member.
    rest = DtcCdr(rest);
  } else {
    DtVerbose("Class: %s, base: %s, transport: %s, order: %s\n", qualified.c_str(), base.c_str(),
              head.transportText.c_str(), head.orderText.c_str());
  }
  if (myReadTarget)
    myReadTarget->addInterClass(qualified.c_str(), parent, head.transport, head.order,
                                hasSpace ? space.c_str() : nullptr);
  return fedlisp::readClassMembers(
      rest, "parameter", myLastError, [&](DtlObjPtr const& item) { return processParameter(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processIntClass(item, qualified.c_str()); },
      [](DtlObjPtr const&, DtString const& text) { return text; });
}

}  // namespace QORRti
