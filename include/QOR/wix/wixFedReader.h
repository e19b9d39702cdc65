#pragma once

// An alternative reader of HLA 1.3 FED files. It reads with the rules of DtFedReader13 but offers every class
// to the target whatever the target answers (no root replacement, nothing skipped), leaves the target's FOM
// type alone and keeps no copy of the file text after the read.

#include <QOR/wix/fedReader13.h>

namespace QORRti {

class DtWixFedReader : public DtFedReader13 {
 public:
  DtWixFedReader();
  ~DtWixFedReader() override;

  // The caller passes an open file.
  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;
  unsigned int processObjClass(DtlObjPtr const& form, char const* parent) override;
  unsigned int processIntClass(DtlObjPtr const& form, char const* parent) override;

 protected:
  // Its own target field: the base's stays null.
  DtFedTarget* readTarget() const override { return myReadTarget; }

 private:
  DtFedTarget* myReadTarget = nullptr;
};

}  // namespace QORRti
