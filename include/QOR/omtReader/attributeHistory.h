#pragma once

// The last five values of one attribute of one object, newest first, with their string trees made on
// demand; and a reader of comma-separated files.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzFilename.h>

#include <fstream>
#include <vector>

namespace QORRti {

class DtObjectHistory;

struct SingleAttribute {
  SingleAttribute() = default;
  SingleAttribute(SingleAttribute const&) = delete;
  SingleAttribute& operator=(SingleAttribute const&) = delete;
  virtual ~SingleAttribute() {
    delete tree;
    delete[] bytes;
  }
  int byteCount = 0;
  int treeCount = 0;
  char* bytes = nullptr;
  DtStringTree* tree = nullptr;
};

class DtAttributeHistory {
 public:
  static int const theDepth = 5;

  explicit DtAttributeHistory(DtDatatypeManager& manager);
  DtAttributeHistory(DtAttributeHistory const&) = delete;
  DtAttributeHistory& operator=(DtAttributeHistory const&) = delete;
  virtual ~DtAttributeHistory();

  // Indexes outside 0..4 give nothing (null, 0).
  virtual char const* getByteStream(int index);
  virtual void setByteStream(void const* bytes, int length);
  virtual void setParentObject(DtObjectHistory* parent) { myParent = parent; }
  virtual DtObjectHistory* parentObject() { return myParent; }
  // The entry's tree, built once and kept by the entry.
  virtual DtStringTree* createStringTree(DtDatatypeFedNode const* node, int index);
  virtual int getStringTreeCount(int index);
  virtual int getByteStreamCount(int index);
  virtual bool updatedFlag() const { return myUpdated; }
  virtual void resetUpdateFlag() { myUpdated = false; }
  virtual SingleAttribute* at(unsigned int index) const;

 private:
  std::vector<SingleAttribute*> myAttributes;
  DtObjectHistory* myParent = nullptr;
  DtDatatypeManager& myManager;
  bool myUpdated = false;
};

class DtCSVReader {
 public:
  explicit DtCSVReader(DtFilename const& file);
  virtual ~DtCSVReader() = default;

  // False when the file did not open or its end was reached.
  virtual bool readLine();
  // Fields first..last of the current line (negative counts from the end), joined by the separator.
  virtual DtString stringVar(int first, int last) const;
  virtual int intVar(int column, bool* ok) const;
  virtual void setSeparator(char c) { separatorChar = c; }
  virtual char separator() { return separatorChar; }
  virtual int numColumns() const { return myLine.count(separatorChar) + 1; }

 private:
  char separatorChar = ',';
  DtFilename myFilename;
  std::ifstream myStream;
  bool myIsOpen;
  DtString myLine;
};

}  // namespace QORRti
