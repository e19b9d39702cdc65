/*
 * Stores the datatypes of an object model as trees of nodes. The caller creates a node, fills it
 * through its setters and hands it to a parent's add method, which takes ownership through
 * DtOwnedList unless an enumerator is refused. Setters for a cardinality, or for an array's
 * encoding, keep the text and raise a stale flag; refresh() runs setDerivedValues() while that
 * flag is up, so parsing is put off until after the setters have run. Copying a parent also copies
 * its children, so two parents do not share nodes.
 */
#pragma once

// The datatype section of an object model. Values are the texts of the file; array, enumerated and
// complex-component nodes also derive the numbers the datatype manager works with.

#include <QOR/omtReader/omtNode.h>

#include <vector>

namespace QORRti {

// Owns the nodes it holds and copies them deeply.
template <class T>
class DtOwnedList {
 public:
  using List = std::vector<T*>;
  DtOwnedList() = default;
  // A plain copy of the pointers would leave two lists deleting the same nodes, so the new list
  // gets nodes of its own in the same order.
  DtOwnedList(DtOwnedList const& other) { copyFrom(other); }
  DtOwnedList& operator=(DtOwnedList const& other) {
    // Without this test a list assigned to itself would be emptied by clear() before copyFrom()
    // could read it.
    if (this != &other) {
      // Deletes the old nodes, so pointers taken from this list earlier dangle after an
      // assignment.
      clear();
      copyFrom(other);
    }
    return *this;
  }
  ~DtOwnedList() { clear(); }
  // Takes ownership of the node, which must come from new because clear() uses delete. A null is
  // dropped silently. Names are not compared, so duplicates stay, in the order they were added.
  // Adding one pointer twice would delete it twice.
  void add(T* node) {
    if (node) myNodes.push_back(node);
  }
  void clear() {
    for (T* node : myNodes) delete node;
    // Dropping the pointers right after the deletes lets the list be filled again and keeps the
    // destructor from deleting them a second time.
    myNodes.clear();
  }
  // This is the live vector, not a copy: a later add() may move its storage and invalidate
  // iterators taken from it.
  List const& nodes() const { return myNodes; }

 private:
  void copyFrom(DtOwnedList const& other) {
    // The copy is made as a T, so a node of a class derived from T would lose its derived part.
    // Nodes based on DtOMTNode arrive with an empty unique name, because that copy constructor
    // leaves it out.
    for (T* node : other.myNodes) myNodes.push_back(new T(*node));
  }
  List myNodes;
};

// The size is kept as text like the other three values, so whoever calls getSize() has to turn it
// into a number.
class DtBasicDataRepresentationNode : public DtOMTNode {
 public:
  virtual void setSize(DtString const& text) { mySize = text; }
  virtual DtString const& getSize() const { return mySize; }
  virtual void setEndian(DtString const& text) { myEndian = text; }
  virtual DtString const& getEndian() const { return myEndian; }
  virtual void setEncoding(DtString const& text) { myEncoding = text; }
  virtual DtString const& getEncoding() const { return myEncoding; }
  virtual void setInterpretation(DtString const& text) { myInterpretation = text; }
  virtual DtString const& getInterpretation() const { return myInterpretation; }

 private:
  DtString mySize, myEndian, myEncoding, myInterpretation;
};

// The representation is held as text, not as a pointer to another node, so deleting or copying a
// representation node does not affect this one.
class DtSimpleDatatypeNode : public DtOMTNode {
 public:
  virtual void setUnits(DtString const& text) { myUnits = text; }
  virtual DtString const& getUnits() const { return myUnits; }
  virtual void setRepresentation(DtString const& text) { myRepresentation = text; }
  virtual DtString const& getRepresentation() const { return myRepresentation; }
  virtual void setAccuracy(DtString const& text) { myAccuracy = text; }
  virtual DtString const& getAccuracy() const { return myAccuracy; }
  virtual void setResolution(DtString const& text) { myResolution = text; }
  virtual DtString const& getResolution() const { return myResolution; }
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }

 private:
  DtString myUnits, myRepresentation, myAccuracy, myResolution, myDescription;
};

// One enumerator, outside the DtOMTNode hierarchy, so it has no note or unique name. Set its name
// and number before passing it to addEnumerationNode(), since that is when they are checked
// against the enumerators already held.
class DtEnumerationNode {
 public:
  virtual ~DtEnumerationNode() = default;
  virtual void setEnum(DtString const& text) { myEnum = text; }
  virtual DtString const& getEnum() const { return myEnum; }
  virtual void setNumber(int number) { myNumber = number; }
  virtual int getNumber() const { return myNumber; }

 private:
  DtString myEnum;
  // Two enumerators left at this default clash: the first takes number 0 and the second is
  // refused.
  int myNumber = 0;
};

class DtEnumeratedDatatypeNode : public DtOMTNode {
 public:
  using List = DtOwnedList<DtEnumerationNode>::List;
  // Size in bytes of an enumeration whose representation and name say nothing.
  static int defaultEnumerationSize;

  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual void setRepresentation(DtString const& text) { myRepresentation = text; }
  virtual DtString const& getRepresentation() const { return myRepresentation; }
  // Refuses, with a warning, an enumerator whose name or number is taken; the caller keeps it then.
  virtual void addEnumerationNode(DtEnumerationNode* node);
  // Because names and numbers are kept distinct on adding, a lookup by either has at most one
  // match. The enumeration still owns the node returned.
  virtual DtEnumerationNode* getEnumerationNode(DtString const& name) const;
  virtual DtEnumerationNode* getEnumerationNode(int number) const;
  // Begins a walk that ends at getEnumerationNodeEnd(). Both iterators point into one vector, so
  // adding an enumerator during the walk can invalidate them.
  virtual List::const_iterator getEnumerationNodeList() const { return myEnumerators.nodes().begin(); }
  virtual List::const_iterator getEnumerationNodeEnd() const { return myEnumerators.nodes().end(); }
  virtual int getExpectedEnumerationSize() const;
  List const& enumerators() const { return myEnumerators.nodes(); }

 private:
  DtString myDescription, myRepresentation;
  DtOwnedList<DtEnumerationNode> myEnumerators;
};

// Array cardinality type codes.
enum DtArrayCardinalityType {
  // The codes skip 3 and 6, so a table indexed by them needs gaps. 0 is not a code; it is what an
  // array node holds before anything has been derived.
  DtArrayFixedCount = 1,
  DtArrayFixedBounds = 2,
  DtArrayTerminated = 4,
  DtArrayPadding = 5,
  DtArrayBits = 7,
  DtArrayUndetermined = 8,
  DtArrayMultiDim = 9,
  DtArrayVariable = 10
};

class DtArrayDatatypeNode : public DtOMTDatatypeNode {
 public:
  virtual void setCardinality(DtString const& text) {
    myCardinality = text;
    // Parsing is put off, so cardinality and encoding can be set in either order and are then read
    // together.
    myStale = true;
  }
  virtual DtString const& getCardinality() const { return myCardinality; }
  virtual void setEncoding(DtString const& text) {
    myEncoding = text;
    myStale = true;
  }
  virtual DtString const& getEncoding() const { return myEncoding; }
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual int getCardinalityType() const;
  virtual int getCardinalityMinimum() const;
  virtual int getCardinalityMaximum() const;
  // Refers to a vector inside the node, so a caller that needs the sizes beyond the next change
  // should copy them.
  virtual std::vector<int> const& getMultiDimCardinality() const;
  virtual void setDerivedValues() const;
  // The first run of digits, read with base prefixes; 0 without digits.
  virtual int extractInteger(DtString const& text) const;

 private:
  // Costs one test while the flag is down. It starts down, so a node given neither cardinality nor
  // encoding is not parsed and keeps type 0 and bounds of -1.
  void refresh() const {
    if (myStale) setDerivedValues();
  }
  DtString myCardinality, myEncoding, myDescription;
  // Mutable, like the fields below, so that the const setDerivedValues() can store its results.
  mutable int myType = 0;
  mutable int myMinimum = -1;
  mutable int myMaximum = -1;
  mutable std::vector<int> myDimensions;
  // Copied together with the texts, so a node copied while stale derives its own values later.
  mutable bool myStale = false;
};

class DtFieldComponentNode : public DtOMTDatatypeNode {
 public:
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }

 private:
  DtString myDescription;
};

// A record whose fields keep the order of the addComponentNode() calls. Unlike enumerators, fields
// with equal names are accepted.
class DtFixedDatatypeNode : public DtOMTNode {
 public:
  using List = DtOwnedList<DtFieldComponentNode>::List;
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual void setEncoding(DtString const& text) { myEncoding = text; }
  virtual DtString const& getEncoding() const { return myEncoding; }
  virtual void addComponentNode(DtFieldComponentNode* node) { myFields.add(node); }
  virtual DtFieldComponentNode* getComponentNode(DtString const& name) const;
  virtual List::const_iterator getComponentNodeList() const { return myFields.nodes().begin(); }
  virtual List::const_iterator getComponentNodeEnd() const { return myFields.nodes().end(); }
  List const& components() const { return myFields.nodes(); }

 private:
  DtString myDescription, myEncoding;
  DtOwnedList<DtFieldComponentNode> myFields;
};

// The enumerator is plain text with no link to a DtEnumerationNode, so a name that its enumeration
// lacks is not noticed here.
class DtAlternativeComponentNode : public DtOMTDatatypeNode {
 public:
  virtual void setEnumerator(DtString const& text) { myEnumerator = text; }
  virtual DtString const& getEnumerator() const { return myEnumerator; }
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }

 private:
  DtString myEnumerator, myDescription;
};

// A variant record; its datatype is that of the discriminant.
class DtVariantDatatypeNode : public DtOMTDatatypeNode {
 public:
  using List = DtOwnedList<DtAlternativeComponentNode>::List;
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual void setDiscriminant(DtString const& text) { myDiscriminant = text; }
  virtual DtString const& getDiscriminant() const { return myDiscriminant; }
  virtual void setEncoding(DtString const& text) { myEncoding = text; }
  virtual DtString const& getEncoding() const { return myEncoding; }
  // Takes ownership and ignores a null; neither names nor enumerators are compared with those
  // already held.
  virtual void addComponentNode(DtAlternativeComponentNode* node) { myAlternatives.add(node); }
  virtual DtAlternativeComponentNode* getComponentNode(DtString const& name) const;
  virtual List::const_iterator getComponentNodeList() const { return myAlternatives.nodes().begin(); }
  virtual List::const_iterator getComponentNodeEnd() const { return myAlternatives.nodes().end(); }
  List const& components() const { return myAlternatives.nodes(); }

 private:
  DtString myDescription, myDiscriminant, myEncoding;
  DtOwnedList<DtAlternativeComponentNode> myAlternatives;
};

// Complex component cardinality type codes.
enum DtComplexCardinalityType {
  // 0 is a real code here and also the initial myType, so a component whose cardinality was never
  // set looks like an exact count with bounds of -1.
  DtComplexExact = 0,
  DtComplexRange = 1,
  DtComplexConditional = 2,
  DtComplexOpenEnded = 3,
  DtComplexOptional = 5,
  DtComplexPadding = 6
};

// Only the cardinality feeds the derived values; the accuracy texts are stored as given and leave
// the stale flag alone.
class DtComplexComponentNode : public DtOMTDatatypeNode {
 public:
  virtual void setCardinality(DtString const& text) {
    myCardinality = text;
    myStale = true;
  }
  virtual DtString const& getCardinality() const { return myCardinality; }
  virtual void setAccuracy(DtString const& text) { myAccuracy = text; }
  virtual DtString const& getAccuracy() const { return myAccuracy; }
  virtual void setAccuracyCondition(DtString const& text) { myAccuracyCondition = text; }
  virtual DtString const& getAccuracyCondition() const { return myAccuracyCondition; }
  virtual int getCardinalityMinimum() const;
  virtual int getCardinalityMaximum() const;
  virtual DtString const& getConditionalComponent() const;
  virtual DtString const& getConditionalValue() const;
  virtual int getCardinalityType() const;
  virtual void setDerivedValues() const;

 private:
  void refresh() const {
    if (myStale) setDerivedValues();
  }
  DtString myCardinality, myAccuracy, myAccuracyCondition;
  mutable int myType = 0;
  mutable int myMinimum = -1;
  mutable int myMaximum = -1;
  // The getters return references, so these strings have to live in the node and not in a getter's
  // local variable.
  mutable DtString myConditionalComponent, myConditionalValue;
  mutable bool myStale = false;
};

// The complex datatypes of HLA 1.3 object models.
class DtComplexDatatypeNode : public DtOMTNode {
 public:
  using List = DtOwnedList<DtComplexComponentNode>::List;
  virtual void addComponentNode(DtComplexComponentNode* node) { myComponents.add(node); }
  virtual DtComplexComponentNode* getComponentNode(DtString const& name) const;
  virtual List::const_iterator getComponentNodeList() const { return myComponents.nodes().begin(); }
  virtual List::const_iterator getComponentNodeEnd() const { return myComponents.nodes().end(); }
  List const& components() const { return myComponents.nodes(); }

 private:
  DtOwnedList<DtComplexComponentNode> myComponents;
};

}  // namespace QORRti
