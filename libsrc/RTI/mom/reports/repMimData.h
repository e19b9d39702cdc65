#pragma once

#include "lrcGeneration.h"

// HLAreportMIMdata: the text of the MIM the federation uses.
// Like the MIM's federation classes it carries no HLAfederate parameter.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportMimDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportMimDataInteraction const&, void*);

  DtReportMimDataInteraction();
  DtReportMimDataInteraction(DtReportMimDataInteraction const& other);
  DtReportMimDataInteraction& operator=(DtReportMimDataInteraction const& other);
  ~DtReportMimDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when every value of the report decoded.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::wstring const& mimData() const { return myMimData; }
  virtual void setMimData(std::wstring const& value) {
    myMimData = value;
    mimDataPresent = true;
  }
  virtual void encodeMimData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeMimData(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring myMimData;
  bool mimDataPresent = false;
  char const* myMimDataParameter = "HLAMIMdata";
};
