#pragma once

// Reader of HLA 1.3 FED files: one Lisp-syntax expression, read without evaluating it and walked form by form.

#include <QOR/wix/dtlObj.h>
#include <QOR/wix/fedReader.h>

#include <unordered_map>

namespace QORRti {

class DtFedReader13 : public DtFedReader {
 public:
  DtFedReader13();
  ~DtFedReader13() override;

  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;

  virtual unsigned int processFed(DtlObjPtr const& form);
  virtual unsigned int processFederation(DtlObjPtr const& form);
  virtual unsigned int processVersion(DtlObjPtr const& form);
  virtual unsigned int processSpaces(DtlObjPtr const& form);
  virtual unsigned int processSpace(DtlObjPtr const& form);
  virtual unsigned int processDimension(DtlObjPtr const& form, char const* space);
  virtual unsigned int processObjects(DtlObjPtr const& form);
  virtual unsigned int processObjClass(DtlObjPtr const& form, char const* parent);
  virtual unsigned int processAttribute(DtlObjPtr const& form, char const* objectClass);
  virtual unsigned int processInteractions(DtlObjPtr const& form);
  virtual unsigned int processIntClass(DtlObjPtr const& form, char const* parent);
  virtual unsigned int processParameter(DtlObjPtr const& form, char const* interactionClass);

  bool replacedObjectRoot() const { return myReplacedObjectRoot; }
  bool replacedInteractionRoot() const { return myReplacedInteractionRoot; }

  // The line on which a list of the file read last begins; 0 when it is not known.
  long lineOf(DtlObjPtr const& form) const;

 protected:
  // The target the process operations offer the file's entries to: the one the read stored.
  virtual DtFedTarget* readTarget() const { return myTarget; }

 private:
  // The last error, located at form unless a message was located already.
  unsigned int refuse(DtlObjPtr const& form, DtString const& what);
  // what, located at form, or at the form last entered when form is no list of the file.
  DtString located(DtlObjPtr const& form, DtString const& what);
  void enter(DtlObjPtr const& form);

  bool myReplacedObjectRoot;
  bool myReplacedInteractionRoot;
  std::unordered_map<DtlObj const*, long> myFormLines;
  DtlObjPtr myLastForm;
  bool myErrorLocated = false;
};

}  // namespace QORRti
