#pragma once

// The node base of an object model and the small nodes that are neither classes nor datatypes.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzString.h>

#include <map>

namespace QORRti {

// The generation of HLA an object model was read as.
enum DtHLAProtocolVersion { DtHlaVersionUnknown = 0, DtHlaVersion13 = 1, DtHlaVersion1516 = 2, DtHlaVersion1516e = 3 };

class DtOMTNode {
 public:
  DtOMTNode() = default;
  DtOMTNode(DtOMTNode const& other) : myName(other.myName), myNote(other.myNote) {}
  // The unique name belongs to the node it was given to and is never carried over.
  DtOMTNode& operator=(DtOMTNode const& other) {
    if (this != &other) {
      myName = other.myName;
      myNote = other.myNote;
    }
    return *this;
  }
  virtual ~DtOMTNode() = default;

  virtual void setName(DtString const& name) { myName = name; }
  virtual DtString const& getName() const { return myName; }
  virtual void setUniqueName(DtString const& name) { myUniqueName = name; }
  virtual DtString const& getUniqueName() const { return myUniqueName; }
  virtual void setNote(DtString const& note) { myNote = note; }
  virtual DtString const& getNote() const { return myNote; }

 private:
  DtString myName;
  DtString myNote;
  DtString myUniqueName;
};

class DtOMTDatatypeNode : public DtOMTNode {
 public:
  virtual void setDatatype(DtString const& datatype) { myDatatype = datatype; }
  virtual DtString const& getDatatype() const { return myDatatype; }

 private:
  DtString myDatatype;
};

// A routing-space dimension.
class DtDimensionNode : public DtOMTDatatypeNode {
 public:
  virtual void setNormalization(DtString const& text) { myNormalization = text; }
  virtual DtString const& getNormalization() const { return myNormalization; }
  virtual void setValue(DtString const& text) { myValue = text; }
  virtual DtString const& getValue() const { return myValue; }
  virtual void setUpperBound(DtString const& text) { myUpperBound = text; }
  virtual DtString const& getUpperBound() const { return myUpperBound; }

 private:
  DtString myNormalization;
  DtString myValue;
  DtString myUpperBound;
};

// A transportation type: its semantics and the reliable text as read.
class DtDescriptionNode : public DtOMTNode {
 public:
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual void setReliable(DtString const& text) { myReliable = text; }
  virtual DtString const& getReliable() const { return myReliable; }

 private:
  DtString myDescription;
  DtString myReliable;
};

// A switch. Disabled until the file says otherwise.
class DtBoolAttrNode : public DtOMTNode {
 public:
  virtual void setEnabled(bool enabled) { myEnabled = enabled; }
  virtual bool getEnabled() const { return myEnabled; }

 private:
  bool myEnabled = false;
};

// A synchronization point; the name is its label, the datatype that of its tag.
class DtSynchroNode : public DtOMTDatatypeNode {
 public:
  virtual void setCapability(DtString const& text) { myCapability = text; }
  virtual DtString const& getCapability() const { return myCapability; }
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }

 private:
  DtString myCapability;
  DtString myDescription;
};

// A user-supplied tag; the name says which service's tag.
class DtTagNode : public DtOMTDatatypeNode {
 public:
  virtual void setDescription(DtString const& text) { myDescription = text; }
  virtual DtString const& getDescription() const { return myDescription; }

 private:
  DtString myDescription;
};

class DtUpdateRateNode : public DtOMTNode {
 public:
  virtual void setSemantics(DtString const& text) { mySemantics = text; }
  virtual DtString const& semantics() const { return mySemantics; }
  virtual void setRate(double rate) { myRate = rate; }
  virtual double rate() const { return myRate; }

 private:
  DtString mySemantics;
  double myRate = 0.0;
};

// A generic set of named texts.
class DtGenAttrNode : public DtOMTNode {
 public:
  using AttributeMap = std::map<DtString, DtString>;
  virtual void addAttribute(DtString const& name, DtString const& value) { myAttributes[name] = value; }
  // A name not stored yet gets an empty entry.
  virtual DtString const& getAttribute(DtString const& name) { return myAttributes[name]; }
  virtual AttributeMap::const_iterator getAttributes() const { return myAttributes.begin(); }

 private:
  AttributeMap myAttributes;
};

class DtTimeRepNode {
 public:
  virtual ~DtTimeRepNode() = default;
  virtual void setFedTimeDatatype(DtString const& text) { myFedTimeDatatype = text; }
  virtual DtString const& getFedTimeDatatype() const { return myFedTimeDatatype; }
  virtual void setFedTimeSemantics(DtString const& text) { myFedTimeSemantics = text; }
  virtual DtString const& getFedTimeSemantics() const { return myFedTimeSemantics; }
  virtual void setLookaheadDatatype(DtString const& text) { myLookaheadDatatype = text; }
  virtual DtString const& getLookaheadDatatype() const { return myLookaheadDatatype; }
  virtual void setLookaheadSemantics(DtString const& text) { myLookaheadSemantics = text; }
  virtual DtString const& getLookaheadSemantics() const { return myLookaheadSemantics; }

 private:
  DtString myFedTimeDatatype;
  DtString myFedTimeSemantics;
  DtString myLookaheadDatatype;
  DtString myLookaheadSemantics;
};

// A note; its number is its label read as an integer.
class DtNoteNode {
 public:
  virtual ~DtNoteNode() = default;
  virtual void setText(DtString const& text) { myText = text; }
  virtual DtString const& getText() const { return myText; }
  virtual void setNumber(int number) { myLabel = DtString(number); }
  virtual int getNumber() const { return myLabel.toInt(); }
  virtual void setLabel(DtString const& label) { myLabel = label; }
  virtual DtString const& getLabel() const { return myLabel; }

 private:
  DtString myText;
  DtString myLabel{"0"};
};

struct DtOMTTreePOC {
  DtString honorificName;
  DtString firstName;
  DtString lastName;
  DtString orgName;
  DtString phone;
  DtString email;
  DtString pocType;
};

struct DtOMTTreeReference {
  DtString type;
  DtString identification;
};

class DtOMTReadException : public DtException {
 public:
  explicit DtOMTReadException(char const* message) : DtException(message) {}
};

}  // namespace QORRti
