#pragma once

// Base of the object-model file readers: opening a FED/FDD file, reading it whole, the read flags, the last
// error and the recognition of the three file formats.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <cstdio>

typedef struct _xmlNode xmlNode;

namespace QORRti {

class DtFedTarget;

class DtFedReader {
 public:
  // Result codes of every read.
  static const unsigned int theReadOk = 0;
  static const unsigned int theNothingRead = 1;
  static const unsigned int theReadRefused = 2;

  DtFedReader();
  DtFedReader(DtFedReader const&) = delete;
  DtFedReader& operator=(DtFedReader const&) = delete;
  virtual ~DtFedReader();

  virtual unsigned int readFed(char const* fileName, DtFedTarget* target, unsigned int strictness, bool validateDtd,
                               bool preferRidToFedSwitchTable);
  virtual unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                                      bool validateDtd, bool preferRidToFedSwitchTable) = 0;
  virtual FILE* openFedFileWithErrCheck(char const* name, bool byteMode);
  virtual unsigned int setStrictChecking(unsigned int mask);
  virtual bool strictChecking(unsigned int bits) const;
  virtual void setExpectedFomType(DtFomType type);
  virtual DtFomType expectedFomType() const;
  virtual DtFomType lastFomType() const;
  virtual DtString const& lastError() const;

  static FILE* openFedFile(char const* name, bool byteMode);
  static DtFomType checkFomType(char const* name, void* file);
  // The whole file into a new zero-terminated array (size excludes the zero); the file is rewound first.
  static bool readFileIntoBuffer(FILE* file, char** buffer, unsigned int* size);
  // The same, telling why it refused: a file larger than an object model file may be is not read at all.
  static bool readFileIntoBuffer(FILE* file, char** buffer, unsigned int* size, DtString& why);
  // The largest object model file read. The files read come from outside the program (a module a federate
  // uploads to the dorazad, a device or pipe given as a FOM name): unbounded, such a file grows the buffer until
  // memory runs out, and past 4 GiB its size would no longer fit the counted size.
  static constexpr unsigned long theMaxFileSize = 16ul << 20;
  static char const* fomTypeName(DtFomType type);

  // Hands over the bytes of the last file read (null when none); the caller releases them with delete[].
  char* takeCurrFddData();
  unsigned int currFddDataSize() const { return myFileBufferSize; }
  void appendErrorLine(xmlNode* node, DtString& text) const;
  // A message that points into the file being read: "<what> (<file>, line <n>)" (no line part for line 0). The
  // readers name the file, line and reason of what they refuse, after their own text (issues 54, 71).
  DtString locatedMessage(long line, DtString const& what) const;
  // The same with the reason that lies behind it, such as the XML parser's: "<what> (<file>, <reason>)".
  DtString reasonedMessage(DtString const& what, DtString const& reason) const;
  // The same for an XML node, at the line libxml2 recorded for it.
  DtString locatedMessage(xmlNode* node, DtString const& what) const;
  // Refuses a document whose root is not an objectModel element (an HTML page, say), naming the file: walked as a
  // model, such a file would be read as an empty object model under lenient checking, a failure reported as success.
  unsigned int checkObjectModelRoot(xmlNode* root);

 protected:
  void releaseFileBuffer();

  char* myFileBuffer;
  unsigned int myFileBufferSize;
  DtFedTarget* myTarget;
  unsigned int myStrictness;
  bool myPreferRidToFedSwitchTable;
  DtFomType myExpectedFomType;
  DtFomType myLastFomType;
  DtString myLastError;
  // The name of the file being read, as the caller gave it; messages name it.
  DtString myFileName;
};

}  // namespace QORRti
