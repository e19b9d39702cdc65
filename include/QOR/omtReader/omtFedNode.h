/*
 * Builds the class hierarchy of an object model from nodes linked both ways: a pointer up to the
 * parent, and child lists down from the class nodes. Setting a parent and adding a child are
 * separate calls, and a full name is computed once, so names and parents should be settled before
 * the first getFullName(). Attributes and parameters start with a cardinality of exactly one, and
 * a new cardinality text marks the numbers derived from it as stale. Copies of a node keep its
 * parent pointer but not its cached full name.
 */
#pragma once

// Object and interaction class nodes with their attributes and parameters.

#include <QOR/omtReader/omtNode.h>

#include <map>
#include <memory>
#include <vector>

namespace QORRti {

class DtFedNode : public DtOMTNode {
 public:
  DtFedNode() = default;
  explicit DtFedNode(DtFedNode* parent) : myParent(parent) {}
  // The full-name cache belongs to the node it was computed for.
  DtFedNode(DtFedNode const& other) : DtOMTNode(other), myParent(other.myParent) {}
  // Written by hand because the unique_ptr holding the cached name rules out a generated copy
  // assignment.
  DtFedNode& operator=(DtFedNode const& other);

  // Changes only the upward link: the parent's child list is not touched, and a full name already
  // cached is not reset. Call it before getFullName().
  virtual void setParentObject(DtFedNode* parent) { myParent = parent; }
  virtual DtFedNode* getParentObject() const { return myParent; }
  // The dotted name from the root; computed once.
  virtual DtString const& getFullName() const;

  // Compares the node's own name, not the full one: Base.Truck and Depot.Truck are equal here
  // because both are named Truck. The kind of node is not compared either, so an attribute can
  // equal a class.
  bool operator==(DtFedNode const& other) const { return getName() == other.getName(); }

 private:
  // Not owned, so the parent has to outlive its use through this node. Null for a node without a
  // parent.
  DtFedNode* myParent = nullptr;
  // Null means not computed yet, which an empty string could not tell apart from an empty name.
  // Mutable so that the const getFullName() can fill it.
  mutable std::unique_ptr<DtString> myFullName;
};

// Base of attributes and parameters.
class DtDatatypeFedNode : public DtFedNode {
 public:
  DtDatatypeFedNode() = default;
  explicit DtDatatypeFedNode(DtFedNode* parent) : DtFedNode(parent) {}

  virtual void setDatatype(DtString const& text) { myDatatype = text; }
  virtual DtString const& getDatatype() const { return myDatatype; }
  virtual void setCardinality(DtString const& text) {
    myCardinality = text;
    // Raised even if the new text equals the old one; the derived numbers must not be relied on
    // until setDerivedValues() has read the text.
    myStale = true;
  }
  virtual DtString const& getCardinality() const { return myCardinality; }
  virtual void setAccuracy(DtString const& text) { myAccuracy = text; }
  virtual DtString const& getAccuracy() const { return myAccuracy; }
  virtual void setAccuracyCondition(DtString const& text) { myAccuracyCondition = text; }
  virtual DtString const& getAccuracyCondition() const { return myAccuracyCondition; }
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  // 0 exact count, 1 open-ended (maximum 0), 2 range.
  virtual int getCardinalityType() const;
  virtual int getCardinalityMinimum() const;
  // Check the type before comparing a count with this. A range of 2 to 5 gives 5, but an
  // open-ended cardinality gives 0, so a plain test for count <= maximum would reject three
  // elements there.
  virtual int getCardinalityMaximum() const;
  virtual void setDerivedValues() const;

 private:
  DtString myDatatype;
  // This default and the derived values below describe the same thing: "1" is an exact count (type
  // 0) with minimum and maximum 1. As they already agree, the flag can start down; a change to one
  // needs a change to the others.
  DtString myCardinality{"1"};
  DtString myAccuracy;
  DtString myAccuracyCondition;
  DtString myDescription;
  mutable int myCardinalityType = 0;
  mutable int myMinimum = 1;
  mutable int myMaximum = 1;
  mutable bool myStale = false;
};

// The generated copy goes through DtFedNode's copy constructor, so a copied attribute still points
// to its source's parent until setParentObject() is called.
class DtAttributeFedNode : public DtDatatypeFedNode {
 public:
  DtAttributeFedNode() = default;
  explicit DtAttributeFedNode(DtFedNode* parent) : DtDatatypeFedNode(parent) {}

  virtual void setUpdateType(DtString const& text) { myUpdateType = text; }
  virtual DtString const& getUpdateType() const { return myUpdateType; }
  virtual void setUpdateCondition(DtString const& text) { myUpdateCondition = text; }
  virtual DtString const& getUpdateCondition() const { return myUpdateCondition; }
  virtual void setTransferAccept(DtString const& text) { myTransferAccept = text; }
  virtual DtString const& getTransferAccept() const { return myTransferAccept; }
  virtual void setSharing(DtString const& text) { mySharing = text; }
  virtual DtString const& getSharing() const { return mySharing; }
  virtual void setTransportation(DtString const& text) { myTransportation = text; }
  virtual DtString const& getTransportation() const { return myTransportation; }
  virtual void setOrder(DtString const& text) { myOrder = text; }
  virtual DtString const& getOrder() const { return myOrder; }
  // Names are appended without a check, so repeats are kept and the order is that of the calls.
  virtual void addDimension(DtString const& name) { myDimensions.push_back(name); }
  virtual std::vector<DtString> const& getDimensions() const { return myDimensions; }

 private:
  DtString myUpdateType;
  DtString myUpdateCondition;
  DtString myTransferAccept;
  DtString mySharing;
  DtString myTransportation;
  DtString myOrder;
  std::vector<DtString> myDimensions;
};

// Sharing, transportation and order are the parameter's own texts, apart from those of the
// interaction class: setting them on one does not change the other.
class DtParameterFedNode : public DtDatatypeFedNode {
 public:
  DtParameterFedNode() = default;
  explicit DtParameterFedNode(DtFedNode* parent) : DtDatatypeFedNode(parent) {}

  virtual void setSharing(DtString const& text) { mySharing = text; }
  virtual DtString const& getSharing() const { return mySharing; }
  virtual void setTransportation(DtString const& text) { myTransportation = text; }
  virtual DtString const& getTransportation() const { return myTransportation; }
  virtual void setOrder(DtString const& text) { myOrder = text; }
  virtual DtString const& getOrder() const { return myOrder; }

 private:
  DtString mySharing;
  DtString myTransportation;
  DtString myOrder;
};

// An object class. Owns its attributes; its children are owned by the tree's flat list.
class DtObjectClassFedNode : public DtFedNode {
 public:
  using AttributeList = std::vector<DtAttributeFedNode*>;
  using ChildList = std::vector<DtObjectClassFedNode*>;

  DtObjectClassFedNode() = default;
  // Records the parent only; the parent learns of this node through a separate addChildObject()
  // call.
  explicit DtObjectClassFedNode(DtFedNode* parent) : DtFedNode(parent) {}
  // Needed because the attributes are owned through raw pointers: a generated copy would share
  // them, and both nodes would then delete them.
  DtObjectClassFedNode(DtObjectClassFedNode const& other);
  DtObjectClassFedNode& operator=(DtObjectClassFedNode const& other);
  ~DtObjectClassFedNode() override;

  virtual void addAttribute(DtAttributeFedNode* attribute);
  // Does nothing here: the attribute is neither stored nor deleted, so it stays with the caller. A
  // derived class can override it.
  virtual void associateAttribute(DtAttributeFedNode*) {}
  virtual void addChildObject(DtObjectClassFedNode* child);
  virtual DtObjectClassFedNode* findChildObject(char const* path);
  virtual DtAttributeFedNode* findAttribute(char const* name) const;
  virtual ChildList const& getChildObjects() const { return myChildren; }
  // A view of the live list. The attributes remain owned by this node, so callers must not delete
  // them.
  virtual AttributeList const& getAttributes() const { return myAttributes; }
  virtual void setDescriptor(DtString const& text) { myDescriptor = text; }
  virtual DtString const& getDescriptor() const { return myDescriptor; }
  virtual void setSharing(DtString const& text) { mySharing = text; }
  virtual DtString const& getSharing() const { return mySharing; }
  virtual void setIdentifier(int id) { myIdentifier = id; }
  virtual int getIdentifier() const { return myIdentifier; }
  virtual void setParentIdentifier(int id) { myParentIdentifier = id; }
  virtual int getParentIdentifier() const { return myParentIdentifier; }
  virtual void removeAttributes();

 private:
  // The copy needs attribute nodes of its own and an index that points to those, since pointers to
  // the other node's attributes would dangle once that node is gone.
  void copyAttributesFrom(DtObjectClassFedNode const& other);

  AttributeList myAttributes;
  // A lookup by name beside the owning list, to be changed together with it. The key is a copy of
  // the name, so renaming an attribute later does not move its entry.
  std::map<DtString, DtAttributeFedNode*> myAttributeIndex;
  // Must not be deleted here: the tree's flat list deletes these nodes, and a second delete would
  // follow.
  ChildList myChildren;
  DtString myDescriptor;
  DtString mySharing;
  // Starts at 0, while an interaction class starts at -1, so one test for an identifier not yet
  // set cannot serve both.
  int myIdentifier = 0;
  int myParentIdentifier = 0;
};

// An interaction class. Owns its parameters; its children are owned by the tree's flat list.
class DtInteractionClassFedNode : public DtFedNode {
 public:
  using ParameterList = std::vector<DtParameterFedNode*>;
  using ChildList = std::vector<DtInteractionClassFedNode*>;

  DtInteractionClassFedNode() = default;
  explicit DtInteractionClassFedNode(DtFedNode* parent) : DtFedNode(parent) {}
  // Copying follows the same ownership rule as for object classes: each interaction class needs
  // parameter nodes of its own, or two destructors would delete the same ones.
  DtInteractionClassFedNode(DtInteractionClassFedNode const& other);
  DtInteractionClassFedNode& operator=(DtInteractionClassFedNode const& other);
  ~DtInteractionClassFedNode() override;

  virtual void addParameter(DtParameterFedNode* parameter);
  virtual void addChildInteraction(DtInteractionClassFedNode* child);
  virtual DtInteractionClassFedNode* findChildInteraction(char const* path);
  virtual DtParameterFedNode* findParameter(char const* name) const;
  virtual ChildList const& getChildInteractions() const { return myChildren; }
  virtual ParameterList const& getParameters() const { return myParameters; }
  virtual void setDescriptor(DtString const& text) { myDescriptor = text; }
  virtual DtString const& getDescriptor() const { return myDescriptor; }
  virtual void setSharing(DtString const& text) { mySharing = text; }
  virtual DtString const& getSharing() const { return mySharing; }
  virtual void setTransportation(DtString const& text) { myTransportation = text; }
  virtual DtString const& getTransportation() const { return myTransportation; }
  virtual void setOrder(DtString const& text) { myOrder = text; }
  virtual DtString const& getOrder() const { return myOrder; }
  // Appends without looking for repeats, as attributes do.
  virtual void addDimension(DtString const& name) { myDimensions.push_back(name); }
  virtual std::vector<DtString> const& getDimensions() const { return myDimensions; }
  virtual void setIdentifier(int id) { myIdentifier = id; }
  virtual int getIdentifier() const { return myIdentifier; }
  virtual void setParentIdentifier(int id) { myParentIdentifier = id; }
  virtual int getParentIdentifier() const { return myParentIdentifier; }
  virtual void removeParameters();

 private:
  void copyFrom(DtInteractionClassFedNode const& other);

  // The owning list, with no name index beside it, so adding or removing a parameter leaves no
  // second structure to update.
  ParameterList myParameters;
  ChildList myChildren;
  DtString myDescriptor;
  DtString mySharing;
  DtString myTransportation;
  DtString myOrder;
  std::vector<DtString> myDimensions;
  // -1 marks an identifier not yet set, which leaves 0 free as a real value; the parent identifier
  // below starts at 0 instead.
  int myIdentifier = -1;
  int myParentIdentifier = 0;
};

}  // namespace QORRti
