// The IEEE 1516-2010 reader: dimensions, transportations, update rates and switches.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516e.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "fedDimensionValue.h"
#include "fedReaderDimensions.h"
#include "fedReaderSwitches.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::named;
using fedxml::text;
using fedxml::xml;

namespace {

// Turns four tables of an FDD document (dimensions, transportations, update rates and switches)
// into calls on myTarget, working from libxml2 nodes. The methods report through their return code
// and leave the text in myLastError. That text alone does not mean refusal, since a duplicate
// entry sets it while the read goes on. Without a target, the dimension, transportation and update
// rate readers still check the document but record nothing, whereas the switch reader does
// nothing. How an unexpected tag or value ends the walk depends on the reader's strictness.
unsigned long const theNoUpperBound = ~0ul;

}  // namespace

unsigned int DtFedReader1516e::parseDimensionList(xmlNode* node) {
  return fedxml::readDimensionList(*this, node, myLastError, strictResult());
}

unsigned int DtFedReader1516e::parseDimension(xmlNode* node) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = "Dimension with no name found in FDD file.";
    return theReadRefused;
  }
  // Lets each check below set the message and refuse in one return statement. For a dimension
  // named X without a bound the text becomes: Dimension "X" missing upper bound in FDD file.
  auto fail = [this, &name](char const* ending) {
    myLastError = DtString("Dimension \"") + name + "\"" + ending;
    return theReadRefused;
  };
  // This value stays in place only for an HLAfederate dimension without an upperBound element; for
  // other names a missing bound is refused below.
  unsigned long upperBound = theNoUpperBound;
  // These defaults reach addDimension unchanged when the element has no value child: lower 0,
  // upper 1, not excluded.
  unsigned long lower = 0, upper = 1;
  bool excluded = false;
  DtString normalization;
  DtString bound;
  if (getChildContentByName(node, xml("upperBound"), bound)) {
    std::string s(bound.c_str());
    clipPrefix(s, ' ');
    if (!convertStringToULong(s, upperBound)) return fail(" upper bound is invalid in FDD file.");
  } else if (name != "HLAfederate") {
    return fail(" missing upper bound in FDD file.");
  }
  getChildContentByName(node, xml("normalization"), normalization);
  DtString value;
  if (getChildContentByName(node, xml("value"), value)) {
    std::string s(value.c_str());
    clipPrefix(s, ' ');
    // A value made only of spaces is handed on as an empty string; tabs and line breaks do not
    // count as spaces here.
    if (s.find_first_not_of(' ') == std::string::npos) s.clear();
    // The bound has to be read before this call, because the value is parsed with upperBound as an
    // argument.
    if (!fedxml::parseDimensionValue(s, upperBound, lower, upper, excluded)) {
      return fail(" value is invalid in FDD file.");
    }
  }
  // A dimension's datatype is checked like every other datatype reference: an unknown one is refused (issue 71).
  noteDatatypeReference(getNodeByName(node, xml("dataType")), "dimension " + name);
  // Reached only once bound and value have parsed, so a dimension refused above never gets to the
  // target.
  if (myTarget) myTarget->addDimension(name.c_str(), upperBound, lower, upper, excluded, normalization);
  return theReadOk;
}

unsigned int DtFedReader1516e::parseTransportationsList(xmlNode* node) {
  unsigned int result = theReadOk;
  // A result other than theReadOk ends the walk after the current child. When strictResult() gives
  // theReadOk, the odd tag is passed over and the next sibling is read.
  for (xmlNode* child = node->children; child && result == theReadOk; child = child->next) {
    if (fedxml::isCommentOrBlank(child)) continue;
    if (!named(child, "transportation")) {
      myLastError = "Unexpected tag in Transportation Lists tree for FDD file.\n\tTransportation Lists Tag = ";
      appendNodeContent(child, myLastError);
      appendErrorLine(child, myLastError);
      result = strictResult();
      continue;
    }
    // The unique_ptr owns the record until release() hands it to the target; on the paths without
    // a target or with a duplicate it is freed at the end of the iteration.
    std::unique_ptr<DtTransportationType> record(new DtTransportationType);
    for (xmlNode* part = child->children; part && result == theReadOk; part = part->next) {
      if (fedxml::isCommentOrBlank(part)) continue;
      if (named(part, "name")) {
        record->name = getChildrenContent(part);
      } else if (named(part, "reliable")) {
        DtString value;
        if (getChildrenContent(part, value)) {
          // The match is exact, so "yes" takes the error branch. If the element yields no content,
          // reliable keeps the value the record was constructed with.
          if (value == "Yes") {
            record->reliable = true;
          } else if (value == "No") {
            record->reliable = false;
          } else {
            myLastError = DtString("Unexpected value in Reliable tag for FDD file.\n\tReliable = ") + value;
            appendErrorLine(part, myLastError);
            result = strictResult();
          }
        }
      } else if (named(part, "semantics")) {
        record->semantics = getChildrenContent(part);
      } else {
        myLastError = "Unexpected tag in Transport tree for FDD file.\n\tTransport Tag = ";
        appendNodeContent(part, myLastError);
        appendErrorLine(part, myLastError);
        result = strictResult();
      }
    }
    if (!myTarget) continue;
    // The first entry wins: a duplicate leaves a message but does not change result, so later
    // transportations are still read.
    if (myTarget->knownTransportType(*record)) {
      myLastError = DtString("Unexpected duplicate Transportation type ( ") + record->name +
                    " ) for FDD file.\n\tTransportation Tag = ";
      appendNodeContent(child, myLastError);
      appendErrorLine(child, myLastError);
    } else {
      myTarget->addTransportType(record.release());
    }
  }
  return result;
}

unsigned int DtFedReader1516e::parseUpdateRates(xmlNode* node) {
  unsigned int result = theReadOk;
  for (xmlNode* child = node->children; child && result == theReadOk; child = child->next) {
    if (fedxml::isCommentOrBlank(child)) continue;
    if (!named(child, "updateRate")) {
      myLastError = "Unexpected tag in Update Rates tree for FDD file.\n\tUpdate Rates Tag = ";
      appendNodeContent(child, myLastError);
      appendErrorLine(child, myLastError);
      result = strictResult();
      continue;
    }
    std::unique_ptr<DtUpdateRateType> record(new DtUpdateRateType);
    for (xmlNode* part = child->children; part && result == theReadOk; part = part->next) {
      if (fedxml::isCommentOrBlank(part)) continue;
      if (named(part, "name")) {
        record->name = getChildrenContent(part);
      } else if (named(part, "rate")) {
        DtString value;
        if (getChildrenContent(part, value)) {
          float rate = 0.0f;
          // Reads a leading number and ignores what follows, so "10.5 Hz" gives 10.5. Text without
          // a leading number, such as "fast", gives 0 and is not refused.
          if (std::sscanf(value.c_str(), "%f", &rate) != 1) rate = 0.0f;
          record->rate = rate;
        }
      } else if (named(part, "semantics")) {
        record->semantics = getChildrenContent(part);
      } else {
        myLastError = "Unexpected tag in Update Rate tree for FDD file.\n\tUpdate Rate Tag = ";
        appendNodeContent(part, myLastError);
        appendErrorLine(part, myLastError);
        result = strictResult();
      }
    }
    if (!myTarget) continue;
    // As with transportations, a repeated entry is told and dropped while the walk continues.
    if (myTarget->knownUpdateRate(*record)) {
      myLastError = DtString("Unexpected duplicate Update Rate type ( ") + record->name +
                    " ) for FDD file.\n\tUpdate Rate Tag = ";
      appendNodeContent(child, myLastError);
      appendErrorLine(child, myLastError);
    } else {
      myTarget->addUpdateRate(record.release());
    }
  }
  return result;
}

unsigned int DtFedReader1516e::parseSwitches(xmlNode* node) {
  // When the RID's switches are preferred the document's table is neither checked nor applied, so
  // even a malformed entry passes.
  if (!myTarget || myPreferRidToFedSwitchTable) return theReadOk;
  struct ResignText {
    char const* text;
    DtResignAction action;
  };
  // The strings are compared with the document's attribute text and must keep its spelling, even
  // where the enumerator beside them is spelt differently.
  static ResignText const theResignActions[] = {
      {"UnconditionallyDivestAttributes", DtUnconditionallyDivestAttributes},
      {"DeleteObjects", DtDeleteObjects},
      {"DeleteObjectsThenDivest", DtDeleteObjectsThanDivest},
      {"NoAction", DtNoAction},
      {"CancelPendingOwnershipAcquisitions", DtCancelPendingOwnershipAcquitions},
      {"CancelThenDeleteThenDivest", DtCancelThenDeleteThenDivest}};
  unsigned int result = theReadOk;
  // Unlike the walks above, this one does not stop at a refusal: later switches are still added,
  // and myLastError holds the last problem met.
  for (xmlNode* child = node->children; child; child = child->next) {
    // Stray text is passed by silently here; only elements have their name and attributes
    // examined.
    if (fedxml::isCommentOrBlank(child) || child->type != XML_ELEMENT_NODE) continue;
    char const* name = text(child->name);
    if (std::strcmp(name, "automaticResignAction") == 0) {
      char const* action = propertyByName(child, xml("resignAction"));
      if (!action) continue;
      // An action matching no entry leaves the target's resign action as it was and result
      // unchanged.
      for (ResignText const& r : theResignActions) {
        if (std::strcmp(action, r.text) == 0) {
          myTarget->setAutomaticResignAction(r.action);
          DtVerbose("Switch %-30s %s\n", "automaticResignAction", action);
        }
      }
      continue;
    }
    char const* enabled = propertyByName(child, xml("isEnabled"));
    // Only the exact words "true" and "false" count. A missing attribute or "True" takes the else
    // branch, which refuses the table under strictChecking(1).
    if (enabled && (std::strcmp(enabled, "true") == 0 || std::strcmp(enabled, "false") == 0)) {
      if (myTarget->knownSwitch(name)) {
        myLastError = DtString("Unexpected duplicate Switch ( ") + name + " ) for FDD file.\n\tSwitch Tag = ";
        appendNodeContent(node, myLastError);
        appendErrorLine(child, myLastError);
      } else {
        myTarget->addSwitch(name, std::strcmp(enabled, "true") == 0);
      }
    } else {
      myLastError = DtString("Value not found for switch Type ") + name;
      if (strictChecking(1)) result = theReadRefused;
    }
  }
  // Runs after the whole list, so the table is applied once with every accepted switch in it.
  // After a refusal the switches already added stay in the target, but this call does not apply
  // them.
  if (result == theReadOk) fedxml::applySwitchTable(*myTarget, true);
  return result;
}

}  // namespace QORRti
