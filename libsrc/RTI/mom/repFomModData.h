#pragma once

#include "lrcGeneration.h"

// HLAreportFOMmoduleData of a federate: the text of one FOM module the federate joined with.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportFomModuleDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportFomModuleDataInteraction const&, void*);

  DtReportFomModuleDataInteraction();
  DtReportFomModuleDataInteraction(DtReportFomModuleDataInteraction const& other);
  DtReportFomModuleDataInteraction& operator=(DtReportFomModuleDataInteraction const& other);
  ~DtReportFomModuleDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the federate and both module values decoded.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned int fomModuleIndicator() const { return myFomModuleIndicator; }
  virtual void setFomModuleIndicator(unsigned int value) {
    myFomModuleIndicator = value;
    myFomModuleIndicatorPresent = true;
  }
  virtual std::wstring const& fomModuleData() const { return myFomModuleData; }
  virtual void setFomModuleData(std::wstring const& value) {
    myFomModuleData = value;
    myFomModuleDataPresent = true;
  }
  virtual void encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeFomModuleData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFomModuleData(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned int myFomModuleIndicator = 0;
  bool myFomModuleIndicatorPresent = false;
  std::wstring myFomModuleData;
  bool myFomModuleDataPresent = false;
  char const* myFomModuleIndicatorParameter = "HLAFOMmoduleIndicator";
  char const* myFomModuleDataParameter = "HLAFOMmoduleData";
};
