#pragma once

#include "lrcGeneration.h"

// The state record of the federation's HLAmanager.HLAfederation object: its twelve MIM attributes bound to the
// federation's values as the MOM inspector reads them, the designators of the federation's FOM modules and
// the current FDD text built from them.

#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

#include "momHandleList.h"
#include "momSR.h"

class DtMomFederationSR : public DtMomSR {
 public:
  // The module list starts as the FOM's own files; the binding stops at the first attribute the FOM lacks,
  // with a warning, keeping those bound before it.
  DtMomFederationSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object);
  ~DtMomFederationSR() override;

  void encodeAttribute(DtAhvps* set, unsigned long attributeHandle) override;

  virtual void populate();
  virtual QORRti::DtString const& getFederationName();
  virtual DtMomHandleList getFederatesInFederation() const;
  virtual QORRti::DtString const& getRTIversion();
  virtual QORRti::DtString const& getFEDid();
  virtual QORRti::DtString const& getMIMDesignator();
  virtual std::vector<std::wstring> const& getFOMmoduleDesignatorList();
  virtual QORRti::DtString const& getCurrentFDD() const { return currentFdd; }
  virtual QORRti::DtString const& getTimeImplementationName();
  virtual QORRti::DtString const& getLastSaveName();
  virtual QORRti::DtString const& getNextSaveName();
  virtual bool getAutoProvide();
  virtual bool getLastSaveTime(QORApi::LogicalTime& time);
  virtual bool getNextSaveTime(QORApi::LogicalTime& time);
  virtual void setFomModulesInFederation(std::vector<QORRti::DtString> const& modules) {
    myFomModulesInFederation = modules;
  }
  virtual std::vector<QORRti::DtString> const& fomModulesInFederation() const { return myFomModulesInFederation; }
  virtual void setCurrentFdd(QORRti::DtString const& text) { currentFdd = text; }

  virtual void encodeFederationName(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFederatesInFederation(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeRTIversion(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFEDid(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeMIMDesignator(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFOMModuleDesignatorList(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeCurrentFDD(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeTimeImplementationName(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeLastSaveName(DtAhvps* set, unsigned long attributeHandle);
  // The save times leave their attribute out without a logical time factory, and are sent empty while no
  // save time is known.
  virtual void encodeLastSaveTime(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeNextSaveName(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeNextSaveTime(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeAutoProvide(DtAhvps* set, unsigned long attributeHandle);

 private:
  void encodeSaveTime(DtAhvps* set, unsigned long attributeHandle, bool defined);

  std::vector<QORRti::DtString> myFomModulesInFederation;
  QORRti::DtString currentFdd;
};
