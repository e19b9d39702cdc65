/*
 * Keeps the latest byte values of an attribute, newest first, and builds the string tree of a
 * value when it is asked for. The constructor fills the list with blank entries, and each new
 * value pushes out the oldest, so the length stays constant and index 0 is the latest. A separate
 * CSV reader takes one line at a time and picks columns out of it.
 */
#include <QOR/omtReader/attributeHistory.h>

#include <cstring>
#include <string>

namespace QORRti {

DtAttributeHistory::DtAttributeHistory(DtDatatypeManager& manager) : myManager(manager) {
  for (int i = 0; i < theDepth; ++i) myAttributes.push_back(new SingleAttribute);
}

DtAttributeHistory::~DtAttributeHistory() {
  for (SingleAttribute* entry : myAttributes) delete entry;
}

SingleAttribute* DtAttributeHistory::at(unsigned int index) const {
  // Callers cast a signed index, so -1 arrives as a huge number and fails this same test.
  return index < myAttributes.size() ? myAttributes[index] : nullptr;
}

char const* DtAttributeHistory::getByteStream(int index) {
  SingleAttribute* entry = at(static_cast<unsigned>(index));
  return entry ? entry->bytes : nullptr;
}

int DtAttributeHistory::getByteStreamCount(int index) {
  SingleAttribute* entry = at(static_cast<unsigned>(index));
  return entry ? entry->byteCount : 0;
}

int DtAttributeHistory::getStringTreeCount(int index) {
  SingleAttribute* entry = at(static_cast<unsigned>(index));
  return entry ? entry->treeCount : 0;
}

// Copies the bytes, so the caller keeps its buffer. A null pointer with a positive length stores
// that many zeros.
void DtAttributeHistory::setByteStream(void const* bytes, int length) {
  if (length < 0) length = 0;
  auto* entry = new SingleAttribute;
  entry->byteCount = length;
  if (length > 0) {
    entry->bytes = new char[length];
    if (bytes)
      std::memcpy(entry->bytes, bytes, static_cast<std::size_t>(length));
    else
      std::memset(entry->bytes, 0, static_cast<std::size_t>(length));
  }
  // The oldest entry goes only after the new one is complete, so bytes may even point into the
  // entry deleted here.
  delete myAttributes.back();
  myAttributes.pop_back();
  myAttributes.insert(myAttributes.begin(), entry);
  myUpdated = true;
}

DtStringTree* DtAttributeHistory::createStringTree(DtDatatypeFedNode const* node, int index) {
  SingleAttribute* entry = at(static_cast<unsigned>(index));
  if (!entry) return nullptr;
  // The tree is built once and kept with its entry, so a different node in a later call has no
  // effect on it.
  if (entry->tree) return entry->tree;
  entry->treeCount = 0;
  entry->tree = myManager.createStringTreeRep(node, entry->bytes, entry->byteCount, entry->treeCount, 0, myParent);
  return entry->tree;
}

DtCSVReader::DtCSVReader(DtFilename const& file) : myFilename(file), myStream(file.c_str()) {
  myIsOpen = myStream.good();
}

bool DtCSVReader::readLine() {
  if (!myIsOpen || myStream.eof() || !myStream.good()) return false;
  std::string text;
  std::getline(myStream, text);
  myLine = DtString(text);
  return true;
}

DtString DtCSVReader::stringVar(int first, int last) const {
  if (!myIsOpen) return DtString();
  return myLine.section(separatorChar, first, last);
}

// Without an open file the result is -1 and ok is not written.
int DtCSVReader::intVar(int column, bool* ok) const {
  if (!myIsOpen) return -1;
  return myLine.section(separatorChar, column, column).toInt(ok);
}

}  // namespace QORRti
