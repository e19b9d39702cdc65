#include <QOR/omtReader/stringTree.h>

#include <vector>

namespace QORRti {

namespace {

DtStringTree* copyOf(DtStringTree const* node) { return node ? new DtStringTree(*node) : nullptr; }

}  // namespace

// The element chain, which grows with the value, is copied in a loop; the other links only as deep as
// the datatype is nested.
DtStringTree::DtStringTree(DtStringTree const& other)
    : myNextSibling(copyOf(other.myNextSibling)),
      myFirstChild(copyOf(other.myFirstChild)),
      myValue(other.myValue),
      myKey(other.myKey),
      myDatatype(other.myDatatype),
      myOffset(other.myOffset) {
  DtStringTree* last = this;
  for (DtStringTree const* from = other.myNextElement; from; from = from->myNextElement) {
    auto* node = new DtStringTree;
    node->myNextSibling = copyOf(from->myNextSibling);
    node->myFirstChild = copyOf(from->myFirstChild);
    node->myValue = from->myValue;
    node->myKey = from->myKey;
    node->myDatatype = from->myDatatype;
    node->myOffset = from->myOffset;
    last->myNextElement = node;
    last = node;
  }
}

DtStringTree& DtStringTree::operator=(DtStringTree const& other) {
  if (this == &other) return *this;
  DtStringTree copy(other);
  setFirstChild(copy.myFirstChild);
  setNextSibling(copy.myNextSibling);
  setNextElement(copy.myNextElement);
  copy.myFirstChild = copy.myNextSibling = copy.myNextElement = nullptr;
  myValue = other.myValue;
  myKey = other.myKey;
  myDatatype = other.myDatatype;
  myOffset = other.myOffset;
  return *this;
}

// Long element and sibling chains are freed without recursing along them, so that a value of many
// elements cannot exhaust the stack.
DtStringTree::~DtStringTree() {
  std::vector<DtStringTree*> pending;
  auto take = [&pending](DtStringTree*& link) {
    if (link) pending.push_back(link);
    link = nullptr;
  };
  // Taken last, the first child's subtree goes first, then the sibling's, then the element's.
  take(myNextElement);
  take(myNextSibling);
  take(myFirstChild);
  while (!pending.empty()) {
    DtStringTree* node = pending.back();
    pending.pop_back();
    take(node->myNextElement);
    take(node->myNextSibling);
    take(node->myFirstChild);
    delete node;
  }
}

void DtStringTree::setNextSibling(DtStringTree* node) {
  if (node == myNextSibling) return;
  delete myNextSibling;
  myNextSibling = node;
}
void DtStringTree::setFirstChild(DtStringTree* node) {
  if (node == myFirstChild) return;
  delete myFirstChild;
  myFirstChild = node;
}
void DtStringTree::setNextElement(DtStringTree* node) {
  if (node == myNextElement) return;
  delete myNextElement;
  myNextElement = node;
}

void DtStringTree::appendToArray(DtStringTree* node) {
  DtStringTree* last = this;
  while (last->myNextElement) last = last->myNextElement;
  last->myNextElement = node;
}

DtStringTree const* DtStringTree::findKey(DtString const& key) const {
  if (myKey == key) return this;
  if (myNextSibling) {
    if (DtStringTree const* found = myNextSibling->findKey(key)) return found;
  }
  if (myFirstChild) return myFirstChild->findKey(key);
  return nullptr;
}

}  // namespace QORRti
