/*
 * Derives sizes, bounds and cardinality kinds from the text settings of datatype definitions.
 * Array nodes and complex components keep the raw text and parse it on demand: their getters call
 * refresh() before returning, and setDerivedValues() clears myStale once the results are complete.
 * Enumerated nodes keep names and numbers unique as enumerators are added, and work out their
 * encoded size from the representation or the type name. Component lookups by name share one
 * linear search.
 */
#include <QOR/omtReader/omtDatatypeNode.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <string>

#include "omtTextScan.h"

namespace QORRti {

// Size in bytes used when neither the representation nor the type name tells one. It is static, so
// changing it affects all enumerated nodes.
int DtEnumeratedDatatypeNode::defaultEnumerationSize = 2;

namespace {

template <class List>
typename List::value_type findByName(List const& list, DtString const& name) {
  // The first match in list order wins, so a later component with the same name is not reachable
  // this way.
  for (auto* node : list) {
    if (node->getName() == name) return node;
  }
  return nullptr;
}

void dropTrailingParen(DtString& text) {
  int n = text.length();
  // Strips a single closing parenthesis, as in "Flag)" to "Flag"; empty text is left alone.
  if (n > 0 && text[n - 1] == ')') text = DtString(text.c_str(), n - 1);
}

bool startsWith(DtString const& text, char const* prefix) {
  return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

// A node that repeats a name or a number is refused with a warning and is not deleted here. The
// caller still owns it then, and can tell by the size of enumerators() not having grown.
void DtEnumeratedDatatypeNode::addEnumerationNode(DtEnumerationNode* node) {
  if (!node) return;
  for (DtEnumerationNode* existing : myEnumerators.nodes()) {
    if (existing->getEnum() == node->getEnum()) {
      DtWarn << "Duplicated enum name " << node->getEnum();
      return;
    }
    if (existing->getNumber() == node->getNumber()) {
      DtWarn << "Duplicated enum number " << node->getNumber();
      return;
    }
  }
  myEnumerators.add(node);
}

DtEnumerationNode* DtEnumeratedDatatypeNode::getEnumerationNode(DtString const& name) const {
  for (DtEnumerationNode* node : myEnumerators.nodes()) {
    if (node->getEnum() == name) return node;
  }
  return nullptr;
}

DtEnumerationNode* DtEnumeratedDatatypeNode::getEnumerationNode(int number) const {
  for (DtEnumerationNode* node : myEnumerators.nodes()) {
    if (node->getNumber() == number) return node;
  }
  return nullptr;
}

// Returns bytes. The representation is asked first, as a bit count and then as a known name; the
// ending of the type name is next, and the default last. A type named "Kind16" with no
// representation gives 2.
int DtEnumeratedDatatypeNode::getExpectedEnumerationSize() const {
  if (!myRepresentation.isEmpty()) {
    int bits = 0;
    DtTextScan(myRepresentation.c_str()).readInt(bits);
    if (bits > 0) return bits / 8;
    if (myRepresentation == "HLAoctet") return 1;
    if (startsWith(myRepresentation, "HLAinteger16")) return 2;
    if (startsWith(myRepresentation, "HLAinteger32")) return 4;
  }
  std::string name = getName().stdString();
  std::size_t n = name.size();
  if (n >= 1 && name[n - 1] == '8') return 1;
  if (n >= 2 && name.compare(n - 2, 2, "16") == 0) return 2;
  if (n >= 2 && name.compare(n - 2, 2, "32") == 0) return 4;
  if (name == "RPRboolean") return 1;
  return defaultEnumerationSize;
}

int DtArrayDatatypeNode::extractInteger(DtString const& text) const {
  // Skips to the first digit and reads that run alone, so "paddingTo64Array" gives 64. Text
  // without digits gives 0.
  char const* p = text.c_str();
  while (*p && (*p < '0' || *p > '9')) ++p;
  if (!*p) return 0;
  std::string digits;
  while (*p >= '0' && *p <= '9') digits += *p++;
  return DtReadPrefixedInt(digits.c_str());
}

void DtArrayDatatypeNode::setDerivedValues() const {
  // Clears the results of an earlier parse first; without this, myDimensions would grow with each
  // new parse. An encoding that sets no bounds keeps minimum 0 and maximum -1.
  myType = DtArrayUndetermined;
  myMinimum = 0;
  myMaximum = -1;
  myDimensions.clear();
  DtString const& e = myEncoding;
  if (e == "HLAbitArray" || e == "BitArray") {
    myType = DtArrayBits;
  } else if (e == "HLAnullTerminatedArray" || e == "NullTerminatedArray" || e == "RPRnullTerminatedArray") {
    myType = DtArrayTerminated;
  } else if (e == "HLAlengthlessVarArray" || e == "RPRlengthlessArray") {
    // With no length and no count in the data, an end can be assumed just for character arrays;
    // other element types stay undetermined.
    myType = getDatatype() == "HLAASCIIchar" ? DtArrayTerminated : DtArrayUndetermined;
  } else if (e == "HLAvariableArray") {
    myType = DtArrayVariable;
  } else if (e.findString("addingTo") >= 0) {
    // The search text lacks its first letter so that "paddingTo" and "PaddingTo" both match. The
    // number is in bits: "paddingTo32" gives a maximum of 4 bytes.
    myMaximum = extractInteger(e) / 8;
    myType = DtArrayPadding;
  } else if (e == "HLAfixedArray") {
    std::string c = myCardinality.stdString();
    std::size_t open = c.find('[');
    if (open != std::string::npos) {
      std::size_t d1 = c.find('.');
      // A missing dot or bracket carries npos through to r, so an incomplete range fails the test
      // below. For "[1..10]" the positions are open 0, d1 2, d2 3 and r 6, giving 1 and 10.
      std::size_t d2 = d1 == std::string::npos ? d1 : c.find('.', d1 + 1);
      std::size_t r = d2 == std::string::npos ? d2 : c.find(']', d2 + 1);
      // A dot before the bracket bounds no range: it is left undetermined rather than read backwards.
      if (r != std::string::npos && d1 > open) {
        myMinimum = DtReadPrefixedInt(c.substr(open + 1, d1 - open - 1).c_str());
        myMaximum = DtReadPrefixedInt(c.substr(d2 + 1, r - d2 - 1).c_str());
        myType = DtArrayFixedBounds;
      }
    } else if (c.find(',') == std::string::npos) {
      myMinimum = myMaximum = myCardinality.toInt();
      myType = DtArrayFixedCount;
    } else {
      std::size_t start = 0;
      while (start < c.size()) {
        std::size_t comma = c.find(',', start);
        // Lets the last piece, which has no comma after it, go through the same code: "3,4" gives
        // 3 and 4. A trailing comma adds no dimension.
        if (comma == std::string::npos) comma = c.size();
        myDimensions.push_back(DtReadPrefixedInt(c.substr(start, comma - start).c_str()));
        start = comma + 1;
      }
      myType = DtArrayMultiDim;
    }
  } else {
    int count = myCardinality.toInt();
    // With an unrecognised encoding, a count of 0 says nothing about the size, so the array stays
    // undetermined.
    if (count != 0) {
      myMinimum = myMaximum = count;
      myType = DtArrayFixedCount;
    }
  }
  myStale = false;
}

int DtArrayDatatypeNode::getCardinalityType() const {
  refresh();
  return myType;
}
int DtArrayDatatypeNode::getCardinalityMinimum() const {
  refresh();
  return myMinimum;
}
int DtArrayDatatypeNode::getCardinalityMaximum() const {
  refresh();
  return myMaximum;
}
std::vector<int> const& DtArrayDatatypeNode::getMultiDimCardinality() const {
  refresh();
  return myDimensions;
}

DtFieldComponentNode* DtFixedDatatypeNode::getComponentNode(DtString const& name) const {
  return findByName(myFields.nodes(), name);
}

DtAlternativeComponentNode* DtVariantDatatypeNode::getComponentNode(DtString const& name) const {
  return findByName(myAlternatives.nodes(), name);
}

DtComplexComponentNode* DtComplexDatatypeNode::getComponentNode(DtString const& name) const {
  return findByName(myComponents.nodes(), name);
}

// Parses a count such as "3", "1-4" or "2+", a padding mark "%4", or an opening parenthesis, and
// then an optional condition. "1(Kind=3)" gives bounds 1 and 1, component Kind and value 3.
void DtComplexComponentNode::setDerivedValues() const {
  DtTextScan scan(myCardinality.c_str());
  scan.skipSpace();
  if (scan.peek() == '%') {
    myType = DtComplexPadding;
    myMinimum = 0;
    scan.get();
    scan.skipSpace();
    scan.readInt(myMaximum);
    myStale = false;
    return;
  }
  // The parenthesis is looked at but not consumed, because the condition parse further down needs
  // to find it.
  if (scan.peek() == '(') {
    myMinimum = 0;
    myMaximum = 1;
    myType = DtComplexOptional;
  } else {
    int scratch = 0;
    scan.readInt(scratch);
    myMinimum = scratch;
    scan.skipSpace();
    int next = scan.peek();
    if (next == '-') {
      scan.get();
      scan.readInt(scratch);
      myMaximum = scratch;
      myType = DtComplexRange;
    } else if (next == '+') {
      myMaximum = -1;
      myType = DtComplexOpenEnded;
      // An open-ended count whose name ends like "PaddingTo64" is padding up to a boundary: the
      // number after "To" is in bits, so the maximum becomes 8 bytes. Without such a number the
      // maximum stays -1.
      int to = getName().findString("To");
      if (to >= 0) {
        int boundary = DtReadPrefixedInt(getName().c_str() + to + 2);
        if (boundary != 0) {
          myMaximum = boundary / 8;
          myType = DtComplexPadding;
        }
      }
    } else {
      myMaximum = myMinimum;
      myType = DtComplexExact;
    }
  }
  scan.skipSpace();
  int next = scan.peek();
  if (next == '(' || next == ',') {
    scan.get();
    scan.skipSpace();
    scan.readWord(myConditionalComponent);
    scan.skipSpace();
    if (scan.peek() == '=') {
      scan.get();
      scan.skipSpace();
      scan.readWord(myConditionalValue);
      dropTrailingParen(myConditionalValue);
      // Replaces the kind found above but keeps its bounds. Without "=", just the component name
      // is stored and the kind stays as it was.
      myType = DtComplexConditional;
    } else {
      dropTrailingParen(myConditionalComponent);
    }
  }
  myStale = false;
}

int DtComplexComponentNode::getCardinalityMinimum() const {
  refresh();
  return myMinimum;
}
int DtComplexComponentNode::getCardinalityMaximum() const {
  refresh();
  return myMaximum;
}
DtString const& DtComplexComponentNode::getConditionalComponent() const {
  refresh();
  return myConditionalComponent;
}
DtString const& DtComplexComponentNode::getConditionalValue() const {
  refresh();
  return myConditionalValue;
}
int DtComplexComponentNode::getCardinalityType() const {
  refresh();
  return myType;
}

}  // namespace QORRti
