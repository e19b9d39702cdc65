#pragma once

#include "lrcGeneration.h"

// HLAreportFOMmoduleData of the federation: the text of one FOM module of the federation.
// Like the MIM's federation classes it carries no HLAfederate parameter.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportFederationFomModuleDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportFederationFomModuleDataInteraction const&, void*);

  DtReportFederationFomModuleDataInteraction();
  DtReportFederationFomModuleDataInteraction(DtReportFederationFomModuleDataInteraction const& other);
  DtReportFederationFomModuleDataInteraction& operator=(DtReportFederationFomModuleDataInteraction const& other);
  ~DtReportFederationFomModuleDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when every value of the report decoded.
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
