#pragma once

// An alternative reader of HLA 1.3 FED files. It reads with the rules of DtFedReader13 but offers every class
// to the target whatever the target answers (no root replacement, nothing skipped), leaves the target's FOM
// type alone and keeps no copy of the file text after the read.

#include <QOR/wix/dtlObj.h>
#include <QOR/wix/fedReader.h>

#include <memory>

namespace QORRti {

class DtWixFedReader : public DtFedReader {
 public:
  DtWixFedReader();
  ~DtWixFedReader() override;

  // The caller passes an open file.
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

 private:
  // The forms this reader shares with DtFedReader13 are walked by one of those, which hands every form back to
  // this reader's operations and offers to this reader's target.
  class Walker;
  friend class Walker;
  std::unique_ptr<Walker> myWalker;
  DtFedTarget* myReadTarget = nullptr;
};

}  // namespace QORRti
