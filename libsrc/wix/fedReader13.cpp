#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/wixEnvironment.h>
#include <strings.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fedReaderLisp.h"

namespace QORRti {

using fedlisp::isSymbol;
using fedlisp::nameText;
using fedlisp::orderOf;
using fedlisp::theNotAName;
using fedlisp::transportOf;

namespace {

// The management classes hang directly below the root; a user class that only has "Manager" somewhere in its
// name is not one of them: skipping it would drop the class and its subtree from the model without a word.
bool isManagementClass(std::string const& qualified, std::string const& name) {
  if (strcasecmp(name.c_str(), "RTIprivate") == 0) return true;
  std::size_t dot = qualified.find('.');
  if (dot == std::string::npos) return false;
  std::size_t next = qualified.find('.', dot + 1);
  return qualified.compare(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1, "Manager") == 0;
}

// Whether qualified is prefix itself or lies below it. A refused management class is skipped; a refused user class
// whose name only begins like one (ObjectRoot.Managers) fails the read rather than vanish from the model unsaid.
bool inSubtree(std::string const& qualified, char const* prefix) {
  std::size_t n = std::strlen(prefix);
  return qualified.compare(0, n, prefix) == 0 && (qualified.size() == n || qualified[n] == '.');
}

char const* const theUnexpectedProblem = "Unexpected problem reading fed file";

// Reads the file's text as the string stream does, and notes where every list begins, in the order the
// reader makes them: the line of each "(" that opens a list, and of each "'" (the quote list).
class LineNotingStream : public DtlInputStream {
 public:
  explicit LineNotingStream(char const* text) : myText(text ? text : "") {}
  int fgetc() override {
    unsigned char c = static_cast<unsigned char>(myText[myPosition]);
    if (c == 0) return -1;
    ++myPosition;
    return c;
  }
  int ungetc(int c) override {
    if (c != -1 && myPosition > 0) --myPosition;
    return c;
  }
  int peekc() override {
    unsigned char c = static_cast<unsigned char>(myText[myPosition]);
    return c == 0 ? -1 : c;
  }
  int flush_until(char c) override {
    for (;;) {
      int x = fgetc();
      if (x == -1 || x == static_cast<unsigned char>(c)) return x;
    }
  }
  int fgetc_past_whitespace() override {
    int c;
    for (;;) {
      c = fgetc();
      if (c == ';') {
        flush_until('\n');
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') continue;
      break;
    }
    std::size_t const at = myPosition - 1;
    // The reader asks for the same character again after putting it back; each opening counts once.
    if ((c == '(' || c == '\'') && (myOpenings.empty() || at > myLastOpening)) {
      myOpenings.push_back(lineAt(at));
      myLastOpening = at;
      if (c == '(') noteOpen(at);
    } else if (c == ')' && myLastReturned == '(' && myLastReturnedAt == myLastOpening && !myOpenings.empty()) {
      // "()" makes no list.
      myOpenings.pop_back();
    }
    if (c == ')' && (!myClosedAny || at > myLastClose)) {
      myClosedAny = true;
      myLastClose = at;
      if (!myOpen.empty()) myOpen.pop_back();
    }
    if (c != -1) {
      myLastReturned = c;
      myLastReturnedAt = at;
    }
    return c;
  }
  // The line of the first list left open where a later line begins a list at its indentation or to the left of
  // it: in a file laid out by lines, that is where a ")" was forgotten (the lists after it close themselves and
  // lend their ")" to it). 0 when no such list was seen.
  long suspectLine() const { return mySuspectLine; }
  // Counted on from the last position asked for: the openings come in order, so the text is walked once.
  long lineAt(std::size_t position) const {
    if (position < myCountedTo) {
      myCountedTo = 0;
      myCountedLine = 1;
    }
    for (; myCountedTo < position && myText[myCountedTo]; ++myCountedTo)
      if (myText[myCountedTo] == '\n') ++myCountedLine;
    return myCountedLine;
  }
  long currentLine() const { return lineAt(myPosition); }
  // Every newline counts, so that the reader's own messages name the right line.
  int lineCount() override { return static_cast<int>(lineAt(myPosition)); }
  std::vector<long> const& openings() const { return myOpenings; }

 private:
  struct Open {
    long line;
    std::size_t column;
  };
  void noteOpen(std::size_t at) {
    std::size_t start = at;
    while (start > 0 && myText[start - 1] != '\n') --start;
    std::size_t indent = start;
    while (indent < at && (myText[indent] == ' ' || myText[indent] == '\t')) ++indent;
    long const line = lineAt(at);
    std::size_t const column = indent - start;
    // A list that begins its line, at or left of the indentation of a line whose list is still open.
    if (indent == at && mySuspectLine == 0) {
      for (Open const& open : myOpen) {
        if (open.line < line && open.column >= column) {
          mySuspectLine = open.line;
          break;
        }
      }
    }
    myOpen.push_back({line, column});
  }
  std::vector<Open> myOpen;
  bool myClosedAny = false;
  std::size_t myLastClose = 0;
  long mySuspectLine = 0;

 public:

 private:
  char const* myText;
  std::size_t myPosition = 0;
  std::vector<long> myOpenings;
  std::size_t myLastOpening = 0;
  int myLastReturned = -1;
  std::size_t myLastReturnedAt = 0;
  mutable std::size_t myCountedTo = 0;
  mutable long myCountedLine = 1;
};

bool isList(DtlObjPtr const& x) { return !x.isNull() && x->tag() == DtlConsTag; }

// Gives the lists of form, in the order the reader made them (a list before the lists inside it), the lines
// noted; false when the two do not tally, and then no line is trusted.
bool noteLines(DtlObjPtr const& form, std::vector<long> const& lines, std::size_t& next,
               std::unordered_map<DtlObj const*, long>& out) {
  if (!isList(form)) return true;
  if (next >= lines.size()) return false;
  out[form.get()] = lines[next++];
  for (DtlObjPtr rest = form; isList(rest); rest = DtcCdr(rest)) {
    if (!noteLines(DtcCar(rest), lines, next, out)) return false;
  }
  return true;
}

}  // namespace

long DtFedReader13::lineOf(DtlObjPtr const& form) const {
  auto it = form.isNull() ? myFormLines.end() : myFormLines.find(form.get());
  return it == myFormLines.end() ? 0 : it->second;
}

void DtFedReader13::enter(DtlObjPtr const& form) {
  if (isList(form)) myLastForm = form;
}

DtString DtFedReader13::located(DtlObjPtr const& form, DtString const& what) {
  myErrorLocated = true;
  long line = lineOf(form);
  return locatedMessage(line != 0 ? line : lineOf(myLastForm), what);
}

unsigned int DtFedReader13::refuse(DtlObjPtr const& form, DtString const& what) {
  myLastError = located(form, what);
  return theReadRefused;
}

DtFedReader13::DtFedReader13() : myReplacedObjectRoot(false), myReplacedInteractionRoot(false) {
  myExpectedFomType = DtFomType13;
}

DtFedReader13::~DtFedReader13() = default;

unsigned int DtFedReader13::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName,
                                           unsigned int strictness, bool, bool preferRidToFedSwitchTable) {
  myTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  // Each file is read for its own target: a root replaced for an earlier target says nothing about this one,
  // and a flag left set would silently drop this file's Manager (MOM) classes.
  myReplacedObjectRoot = false;
  myReplacedInteractionRoot = false;
  // A failure of this file that has no text of its own would otherwise be told with an earlier file's reason.
  myLastError = "";
  myFileName = fileName.c_str();
  myFormLines.clear();
  myLastForm = DtlObjPtr();
  myErrorLocated = false;
  if (myTarget) myTarget->setFomType(DtFomType13);
  if (!file) {
    myLastError = "No Fed File Given";
    return theNothingRead;
  }
  releaseFileBuffer();
  DtString why;
  if (!readFileIntoBuffer(file, &myFileBuffer, &myFileBufferSize, why)) {
    myFileBuffer = nullptr;
    myFileBufferSize = 0;
    myLastError = DtString("Unable to read fed file: ") + why;
    return theReadRefused;
  }
  long stoppedAt = 0;
  try {
    DtWixEnvironment environment;
    DtlObjPtr eof = DtcIntern("eof", environment.env());
    DtlObjPtr expression;
    {
      LineNotingStream stream(myFileBuffer);
      DtlClearReadErrorLine();
      try {
        expression = DtcRead(&stream, environment.env());
      } catch (DtException const& e) {
        // A syntax error is told at the line of the mistake (an unclosed "(" where it opens), with what is wrong.
        long line = DtlReadErrorLine() > 0 ? DtlReadErrorLine() : stream.currentLine();
        DtString what = DtUserMessage(*e.initialException());
        if (std::strncmp(what.c_str(), "WIX Error: ", 11) == 0) what = DtString(what.c_str() + 11);
        if (std::strncmp(what.c_str(), "Missing \")\"", 11) == 0 && stream.suspectLine() > 0) {
          line = stream.suspectLine();
          what = DtString((std::string("Missing \")\" to close the \"(\" of line ") + std::to_string(line)).c_str());
        }
        // The reader's own text stands whole; the line and the Lisp reader's reason follow it (issues 54, 71).
        myLastError =
            reasonedMessage(theUnexpectedProblem, DtString(("line " + std::to_string(line) + ": ").c_str()) + what);
        return theReadRefused;
      } catch (...) {
        stoppedAt = stream.currentLine();
        throw;
      }
      std::size_t next = 0;
      if (!noteLines(expression, stream.openings(), next, myFormLines) || next != stream.openings().size())
        myFormLines.clear();
    }
    if (DtcEq(expression, eof)) {
      myLastError = locatedMessage(0L, "Unable to find FED in fedfile");
      return theReadRefused;
    }
    unsigned int result = processFed(expression);
    if (result != theReadOk && !myErrorLocated)
      myLastError = locatedMessage(lineOf(myLastForm),
                                   myLastError.isEmpty() ? DtString("the form here was refused") : myLastError);
    return result;
  } catch (...) {
    myLastError = locatedMessage(stoppedAt, theUnexpectedProblem);
    return theReadRefused;
  }
}

unsigned int DtFedReader13::processFed(DtlObjPtr const& form) {
  if (!DtcListp(form)) {
    DtVerbose("File is not a fed file\n");
    // The refusal names the word the file begins with (issue 71).
    myLastError =
        DtString("not a FED file: it does not begin with (FED but with \"") + fedlisp::wordOf(form).c_str() + "\"";
    return theReadRefused;
  }
  enter(form);
  // Forms of the wrong length are refused with what they should hold, at their line (issue 71).
  if (DtcLength(form) != 6) {
    // The first section that is not where it belongs names what is missing.
    static char const* const sections[] = {"Federation", "FEDversion", "spaces", "objects", "interactions"};
    DtlObjPtr rest = DtcCdr(form);
    for (char const* section : sections) {
      if (!DtcListp(rest) || !DtcListp(DtcCar(rest)) || !isSymbol(DtcCar(DtcCar(rest)), section)) {
        // Told where the section that stands in its place begins.
        return refuse(DtcListp(rest) ? DtcCar(rest) : form, DtString("Symbol \"") + section + "\" not found");
      }
      rest = DtcCdr(rest);
    }
    myLastError = "The FED form has more than the five sections after FED";
    return theReadRefused;
  }
  if (!isSymbol(DtcCar(form), "FED")) {
    myLastError = "Symbol \"FED\" not found";
    return theReadRefused;
  }
  unsigned int result = processFederation(DtcCadr(form));
  if (result == 0) result = processVersion(DtcCaddr(form));
  if (result == 0) result = processSpaces(DtcCadddr(form));
  if (result == 0) result = processObjects(DtcCaddddr(form));
  if (result == 0) result = processInteractions(DtcCadddddr(form));
  return result;
}

unsigned int DtFedReader13::processFederation(DtlObjPtr const& form) {
  enter(form);
  if (!isSymbol(DtcCar(form), "Federation")) {
    myLastError = "Symbol \"Federation\" not found";
    return theReadRefused;
  }
  return theReadOk;
}

unsigned int DtFedReader13::processVersion(DtlObjPtr const& form) {
  enter(form);
  if (!isSymbol(DtcCar(form), "FEDversion")) {
    myLastError = "Symbol \"FEDversion\" not found";
    return theReadRefused;
  }
  return theReadOk;
}

unsigned int DtFedReader13::processSpaces(DtlObjPtr const& form) {
  enter(form);
  if (!isSymbol(DtcCar(form), "spaces")) {
    myLastError = "Symbol \"spaces\" not found";
    return theReadRefused;
  }
  unsigned int result = theReadOk;
  for (DtlObjPtr rest = DtcCdr(form); result == 0 && DtcListp(rest); rest = DtcCdr(rest)) {
    result = processSpace(DtcCar(rest));
  }
  return result;
}

unsigned int DtFedReader13::processSpace(DtlObjPtr const& form) {
  enter(form);
  if (!isSymbol(DtcCar(form), "space")) {
    myLastError = "Symbol \"space\" not found";
    return theReadRefused;
  }
  std::string name;
  if (!nameText(DtcCadr(form), name)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  DtVerbose("Space: %s\n", name.c_str());
  if (DtFedTarget* target = readTarget()) target->addSpace(name.c_str());
  unsigned int result = theReadOk;
  for (DtlObjPtr rest = DtcCdr(DtcCdr(form)); result == 0 && DtcListp(rest); rest = DtcCdr(rest)) {
    result = processDimension(DtcCar(rest), name.c_str());
  }
  return result;
}

unsigned int DtFedReader13::processDimension(DtlObjPtr const& form, char const* space) {
  enter(form);
  if (DtcLength(form) != 2) return refuse(form, "a dimension is (dimension name)");
  if (!isSymbol(DtcCar(form), "dimension")) {
    myLastError = "Symbol \"dimension\" not found";
    return theReadRefused;
  }
  std::string name;
  if (!nameText(DtcCadr(form), name)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  DtVerbose("Dimension: %s\n", name.c_str());
  if (DtFedTarget* target = readTarget()) target->addDimension(space, name.c_str());
  return theReadOk;
}

unsigned int DtFedReader13::processObjects(DtlObjPtr const& form) {
  enter(form);
  if (DtcLength(form) != 2) return refuse(form, "the objects section holds exactly one class, ObjectRoot");
  if (!isSymbol(DtcCar(form), "objects")) {
    myLastError = "Symbol \"objects\" not found";
    return theReadRefused;
  }
  std::string root;
  if (!nameText(DtcCadr(DtcCadr(form)), root) || strcasecmp(root.c_str(), "objectroot") != 0) {
    myLastError = "\"ObjectRoot\" not found";
    return theReadRefused;
  }
  return processObjClass(DtcCadr(form), nullptr);
}

unsigned int DtFedReader13::processObjClass(DtlObjPtr const& form, char const* parent) {
  enter(form);
  if (DtcLength(form) < 2) return refuse(form, "a class is (class name attribute-or-class...)");
  std::string name;
  if (!fedlisp::readClassName(form, name, myLastError)) return theReadRefused;
  bool const hasParent = parent && *parent;
  std::string base = hasParent ? parent : "none";
  std::string qualified = hasParent ? std::string(parent) + "." + name : name;
  bool skip = myReplacedObjectRoot && isManagementClass(qualified, name);
  DtVerbose("%sClass: %s, Base: %s \n", skip ? "Skip " : "", qualified.c_str(), base.c_str());
  if (skip) DtVerbose("All subclasses and parameters will also be skipped.\n");
  if (!skip && readTarget()) {
    bool added = readTarget()->addObjClass(qualified.c_str(), parent);
    if (!added && !parent) {
      if (readTarget()->addObjClass("HLAobjectRoot", nullptr)) {
        qualified = "HLAobjectRoot";
        myReplacedObjectRoot = true;
        added = true;
        DtVerbose("Replacing ObjectRoot with HLAobjectRoot to match Federation FOM.\n");
        DtVerbose("Attributes and subclasses will be attempted with replacement root.\n");
      }
    }
    if (!added) {
      if (inSubtree(qualified, "HLAobjectRoot.HLAmanager") || inSubtree(qualified, "ObjectRoot.Manager") ||
          inSubtree(qualified, "ObjectRoot.RTIprivate")) {
        skip = true;
      } else {
        return theReadRefused;
      }
    }
  }
  if (skip) return theReadOk;
  return fedlisp::readClassMembers(
      DtcCdr(DtcCdr(form)), "attribute", myLastError,
      [&](DtlObjPtr const& item) { return processAttribute(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processObjClass(item, qualified.c_str()); },
      [&](DtlObjPtr const& item, DtString const& text) { return located(item, text); });
}

unsigned int DtFedReader13::processAttribute(DtlObjPtr const& form, char const* objectClass) {
  enter(form);
  int length = DtcLength(form);
  if (length < 4 || length > 5) return refuse(form, "an attribute is (attribute name transport order [space])");
  if (!isSymbol(DtcCar(form), "attribute")) {
    myLastError = "Symbol \"attribute\" expected";
    return theReadRefused;
  }
  std::string name, transportText, orderText, space;
  if (!nameText(DtcCadr(form), name) || !nameText(DtcCaddr(form), transportText) ||
      !nameText(DtcCadddr(form), orderText) || (length == 5 && !nameText(DtcCaddddr(form), space))) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  DtTransportType transport = transportOf(transportText);
  // Refused as an unknown order is, where a warning and transport -1 would let the federation be created with a
  // model that no federate can join (each join fails on the missing transport; issue 109).
  if (transport == DtTransportUnknown) {
    return refuse(form, DtString("Invalid TransportType for Attribute: ") + name.c_str() + " (transport \"" +
                            transportText.c_str() + "\"; the transports are reliable and best_effort)");
  }
  DtOrderType order;
  if (!orderOf(orderText, order)) {
    return refuse(form, DtString("Invalid OrderType for Attribute: ") + name.c_str() + " (order \"" +
                            orderText.c_str() + "\"; the orders are receive and timestamp)");
  }
  if (length == 5) {
    DtVerbose("Attribute: %s, transport: %s, order: %s, space: %s\n", name.c_str(), transportText.c_str(),
              orderText.c_str(), space.c_str());
  } else {
    DtVerbose("Attribute: %s, transport: %s, order: %s\n", name.c_str(), transportText.c_str(), orderText.c_str());
  }
  if (DtFedTarget* target = readTarget())
    target->addAttribute(objectClass, name.c_str(), transport, order, length == 5 ? space.c_str() : nullptr);
  return theReadOk;
}

unsigned int DtFedReader13::processInteractions(DtlObjPtr const& form) {
  enter(form);
  if (DtcLength(form) != 2) return refuse(form, "the interactions section holds exactly one class, InteractionRoot");
  if (!isSymbol(DtcCar(form), "interactions")) {
    myLastError = "Symbol \"interactions\" not found";
    return theReadRefused;
  }
  std::string root;
  if (!nameText(DtcCadr(DtcCadr(form)), root) || strcasecmp(root.c_str(), "interactionroot") != 0) {
    myLastError = "\"InteractionRoot\" not found";
    return theReadRefused;
  }
  return processIntClass(DtcCadr(form), nullptr);
}

unsigned int DtFedReader13::processIntClass(DtlObjPtr const& form, char const* parent) {
  enter(form);
  if (DtcLength(form) < 4) return refuse(form, "an interaction class is (class name transport order [space] ...)");
  fedlisp::InteractionHead head;
  if (!fedlisp::readInteractionHead(form, head, myLastError)) return theReadRefused;
  // Refused as an unknown order is: a federation of this model could be created but never joined (issue 109).
  if (head.transport == DtTransportUnknown) {
    return refuse(form, DtString("Invalid TransportType for Interaction: ") + head.name.c_str() + " (transport \"" +
                            head.transportText.c_str() + "\"; the transports are reliable and best_effort)");
  }
  bool const hasParent = parent && *parent;
  std::string base = hasParent ? parent : "none";
  std::string qualified = hasParent ? std::string(parent) + "." + head.name : head.name;
  bool skip = myReplacedInteractionRoot && isManagementClass(qualified, head.name);

  DtlObjPtr rest = DtcCdr(DtcCdr(DtcCdr(DtcCdr(form))));
  bool const hasSpace = DtcListp(rest) && !DtcListp(DtcCar(rest));
  std::string space;
  if (hasSpace && !nameText(DtcCar(rest), space)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  if (!hasSpace) {
    DtVerbose("%sClass: %s, base: %s, transport: %s, order: %s\n", skip ? "Skip " : "", qualified.c_str(), base.c_str(),
              head.transportText.c_str(), head.orderText.c_str());
    if (skip) DtVerbose("All subclasses and parameters will also be skipped.\n");
    if (!skip && readTarget()) {
      bool added = readTarget()->addInterClass(qualified.c_str(), parent, head.transport, head.order, nullptr);
      if (!added && !parent &&
          readTarget()->addInterClass("HLAinteractionRoot", nullptr, head.transport, head.order, nullptr)) {
        qualified = "HLAinteractionRoot";
        myReplacedInteractionRoot = true;
        added = true;
        DtVerbose("Replacing InteractionRoot with HLAinteractionRoot to match Federation FOM.\n");
        DtVerbose("Parameters and subclasses will be attempted with replacement root.\n");
      }
      if (!added) {
        if (inSubtree(qualified, "HLAinteractionRoot.HLAmanager") || inSubtree(qualified, "InteractionRoot.Manager") ||
            inSubtree(qualified, "InteractionRoot.RTIprivate")) {
          skip = true;
        } else {
          return theReadRefused;
        }
      }
    }
  } else {
    DtVerbose("%sClass: %s, base: %s, transport: %s, order: %s, space: %s\n", skip ? "Skip " : "", qualified.c_str(),
              base.c_str(), head.transportText.c_str(), head.orderText.c_str(), space.c_str());
    if (skip) DtVerbose("All subclasses and parameters will also be skipped.\n");
    if (!skip && readTarget()) {
      bool added = readTarget()->addInterClass(qualified.c_str(), parent, head.transport, head.order, space.c_str());
      if (!added && !parent &&
          readTarget()->addInterClass("HLAinteractionRoot", nullptr, head.transport, head.order, space.c_str())) {
        qualified = "HLAinteractionRoot";
        added = true;
      }
      if (!added) return theReadRefused;
    }
    rest = DtcCdr(rest);
  }
  if (skip) return theReadOk;
  return fedlisp::readClassMembers(
      rest, "parameter", myLastError, [&](DtlObjPtr const& item) { return processParameter(item, qualified.c_str()); },
      [&](DtlObjPtr const& item) { return processIntClass(item, qualified.c_str()); },
      [&](DtlObjPtr const& item, DtString const& text) { return located(item, text); });
}

unsigned int DtFedReader13::processParameter(DtlObjPtr const& form, char const* interactionClass) {
  enter(form);
  if (DtcLength(form) != 2) {
    myLastError = "parameter must be followed by a single string";
    return theReadRefused;
  }
  if (!isSymbol(DtcCar(form), "parameter")) {
    myLastError = "Symbol \"parameter\" expected";
    return theReadRefused;
  }
  std::string name;
  if (!nameText(DtcCadr(form), name)) {
    myLastError = theNotAName;
    return theReadRefused;
  }
  DtVerbose("Parameter: %s\n", name.c_str());
  if (DtFedTarget* target = readTarget()) target->addParameter(interactionClass, name.c_str());
  return theReadOk;
}

}  // namespace QORRti
