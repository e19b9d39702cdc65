#pragma once

#include "lrcGeneration.h"

// What the federate's and the federation's HLAreportFOMmoduleData share: the module's indicator and text, whether
// each decoded, and their steps. Each report lists its own parameters in slot order.

#include <string>

#include "mInteraction.h"

class DtMomFomModuleDataReport : public DtMomInteraction {
 public:
  virtual unsigned int fomModuleIndicator() const { return myFomModuleIndicator; }
  virtual void setFomModuleIndicator(unsigned int value) {
    myFomModuleIndicator = value;
    fomModuleIndicatorPresent = true;
  }
  virtual std::wstring const& fomModuleData() const { return myFomModuleData; }
  virtual void setFomModuleData(std::wstring const& value) {
    myFomModuleData = value;
    fomModuleDataPresent = true;
  }
  virtual void encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeFomModuleData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFomModuleData(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // The name is the concrete class's static text; it is not copied.
  DtMomFomModuleDataReport(char const* name, int parameterCount);
  DtMomFomModuleDataReport& operator=(DtMomFomModuleDataReport const& other);
  ~DtMomFomModuleDataReport() override;

  // Both module values decoded.
  bool modulePresent() const { return fomModuleIndicatorPresent && fomModuleDataPresent; }

  static constexpr char const* theFomModuleIndicatorParameter = "HLAFOMmoduleIndicator";
  static constexpr char const* theFomModuleDataParameter = "HLAFOMmoduleData";

 private:
  unsigned int myFomModuleIndicator = 0;
  bool fomModuleIndicatorPresent = false;
  std::wstring myFomModuleData;
  bool fomModuleDataPresent = false;
};
