#pragma once

// The text of an encoded value broken down the way its datatype is built: one node per component, field,
// discriminant, alternative and array element.

#include <QOR/qzutil/qzString.h>

#include <memory>

namespace QORRti {

class DtStringTree {
 public:
  DtStringTree() = default;
  DtStringTree(DtStringTree const& other);
  DtStringTree& operator=(DtStringTree const& other);
  virtual ~DtStringTree();

  // Links the node behind the last of the next-element chain that starts here.
  virtual void appendToArray(DtStringTree* node);
  // This node, or the first with that key through the sibling and then the child links.
  virtual DtStringTree const* findKey(DtString const& key) const;

  void setValue(DtString const& value) { myValue = value; }
  void setKey(DtString const& key) { myKey = key; }
  void setDatatype(DtString const& datatype) { myDatatype = datatype; }
  void setOffset(unsigned offset) { myOffset = offset; }
  DtString const& value() const { return myValue; }
  DtString const& key() const { return myKey; }
  DtString const& datatype() const { return myDatatype; }
  unsigned offset() const { return myOffset; }

  // The links own what they point at; setting one replaces (and frees) what it held.
  DtStringTree* nextSibling() const { return myNextSibling; }
  DtStringTree* firstChild() const { return myFirstChild; }
  DtStringTree* nextElement() const { return myNextElement; }
  void setNextSibling(DtStringTree* node);
  void setFirstChild(DtStringTree* node);
  void setNextElement(DtStringTree* node);

 private:
  DtStringTree* myNextSibling = nullptr;
  DtStringTree* myFirstChild = nullptr;
  DtStringTree* myNextElement = nullptr;
  DtString myValue;
  DtString myKey;
  DtString myDatatype;
  unsigned myOffset = 0;
};

}  // namespace QORRti
