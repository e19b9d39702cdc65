// Federation execution messages: what the table rows cannot say.

#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include "rtiMsgs.h"

using QORRti::DtString;
using QORRti::DtVerbose;

DtCreateMsg::DtCreateMsg(unsigned long sourceId, DtString const& fedExName, std::vector<unsigned int> const& crcs,
                         QORRti::DtFomType fomType, std::vector<DtString> const& modules, DtString const& momModule,
                         DtString const& timeImpl, QORRti::DtBufferPlaceHolder* holder)
    : DtCreateMsg(holder) {
  set(sourceId, 0, fedExName, crcs, fomType, modules, momModule, timeImpl);
}

void DtCreateMsg::set(unsigned long sourceId, unsigned int momCrc, DtString const& fedExName,
                      std::vector<unsigned int> const& crcs, unsigned int fomType, std::vector<DtString> const& modules,
                      DtString const& momModule, DtString const& timeImpl) {
  setSourceID(sourceId);
  setMomModuleCrc(momCrc);
  // Every area is rewritten below: the variable part is sized once, the MOM module name keeping its old area
  // at the end for its own setter.
  unsigned long const mom = sizeOfMOMModuleName();
  changeSize(static_cast<int>(44 + setMinSizes(fedExName, timeImpl, momModule, modules, crcs) + mom));
  setCrcsOfFedFiles(crcs);
  setFullFedExName(fedExName);
  setFedFileType(fomType);
  setFomModuleNames(modules);
  setMOMModuleName(momModule);
  setTimeImplName(timeImpl);
}

int DtCreateMsg::setMinSizes(DtString const& fedExName, DtString const& timeImpl, DtString const&,
                             std::vector<DtString> const& modules, std::vector<unsigned int> const& crcs) {
  unsigned long const exec = DtMsgTextBytes(fedExName);
  unsigned long const impl = DtMsgTextBytes(timeImpl);
  unsigned long const names = DtMsgNamesBytes(modules);
  // Sizes the fields cannot hold are refused, as the areas' own setters refuse them.
  DtMsgCheckFits("fullFedExName", exec, fieldMax(f_fedExNameSize));
  DtMsgCheckFits("timeImplName", impl, fieldMax(f_timeImplNameSize));
  DtMsgCheckFits("getFomModuleNames", names, fieldMax(f_fomModuleNameSize));
  DtMsgCheckFits("getCRCsOfFedFiles", crcs.size(), fieldMax(f_numOfCrcs));
  setFedExNameSize(exec);
  setTimeImplNameSize(impl);
  setFomModuleNameSize(names);
  setNumOfCrcs(crcs.size());
  return static_cast<int>(4 * crcs.size() + exec + impl + names);
}

void DtCreateMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Connection ID:", sourceID());
  DtMsgPrintAttribute("FedExName:", fullFedExName().string());
  DtMsgPrintAttribute("TimeImplName:", timeImplName().string());
  DtVerbose << "CrcsOfFedFiles: \n";
  std::vector<unsigned int> crcs;
  getCRCsOfFedFiles(crcs);
  for (unsigned int crc : crcs) DtVerbose << crc << '\n';
  DtString mom = MOMmoduleName();
  if (mom.length() > 0) DtVerbose << "MomModules Name: " << mom.string() << '\n';
  DtVerbose << "FomModules Names: \n";
  std::vector<DtString> names;
  getFomModuleNames(names);
  for (DtString const& name : names) DtVerbose << name.string() << '\n';
}

void DtCreateResponseMsg::set(unsigned long destination, DtCreateResponseFlag flag, DtString const& error) {
  setDestinationID(destination);
  setResponseFlag(flag);
  setErrorString(error);
}

void DtCreateResponseMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Connection ID:", destinationID());
  DtMsgPrintAttribute("ResponseFlag:", responseFlag());
}

DtListFederationsMsg::DtListFederationsMsg(unsigned long destinationId, QORRti::DtBufferPlaceHolder* holder)
    : DtListFederationsMsg(holder) {
  setDestinationID(destinationId);
}

void DtListFederationsMsg::printData(DtLogicalTimeFactory*) const { DtVerbose << "No data\n"; }

void DtReportFederationsMsg::set(unsigned long destination, std::vector<DtString> const& federations,
                                 std::vector<DtString> const& timeImpls) {
  setDestinationID(destination);
  // Both lists are rewritten below: the variable part is sized once. Time implementation names that do not pair
  // with the federations are refused by their setter and take no room.
  static std::vector<DtString> const none;
  changeSize(static_cast<int>(33 + setMinSizes(federations, timeImpls.size() == federations.size() ? timeImpls : none)));
  setFederationNames(federations);
  setTimeImplementationNames(timeImpls);
}

int DtReportFederationsMsg::setMinSizes(std::vector<DtString> const& federations,
                                        std::vector<DtString> const& timeImpls) {
  unsigned long const names = DtMsgNamesBytes(federations), impls = DtMsgNamesBytes(timeImpls);
  DtMsgCheckFits("getFederationNames", names, fieldMax(f_federationNamesSize));
  DtMsgCheckFits("getTimeImplementationNames", impls, fieldMax(f_timeImplementationNamesSize));
  setFederationNamesSize(names);
  setTimeImplementationNamesSize(impls);
  return static_cast<int>(names + impls);
}

void DtReportFederationsMsg::setFederationNames(std::vector<DtString> const& names) { setFederationNamesArea(names); }

void DtReportFederationsMsg::setTimeImplementationNames(std::vector<DtString> const& names) {
  if (names.size() != numFederations()) {
    QORRti::DtWarn << "DtReportFederationsMsg: Unequal number of federation and time implementation names in message";
    return;
  }
  setTimeImplementationNamesArea(names);
}

void DtReportFederationsMsg::printData(DtLogicalTimeFactory*) const {
  std::vector<DtString> names;
  getFederationNames(names);
  getTimeImplementationNames(names);
  for (DtString const& name : names) DtVerbose << name.string() << '\n';
}

// The two continuous-testing flags of a received request are stored as exactly 1 or 0, so that a copy sent on
// carries them so; a received image too short for them is left as it is.
void DtChangeLatencyTestModeMsg::initReceived() {
  setContinuousUpdate(continuousUpdate());
  setShouldHaltContinuous(shouldHaltContinuous());
}

void DtLatencyReportMsg::set(DtAveragedLatencyTestReport const& report) {
  resize(report.sizeRequiredToDecode());
  report.encodeToMsg(reinterpret_cast<unsigned char*>(payload()));
}

bool DtLatencyReportMsg::get(DtAveragedLatencyTestReport& report) const {
  // The size is the sender's word: it must lie inside the message before a byte of it is read.
  unsigned long const total = totalSize();
  unsigned long const size = static_cast<unsigned long>(length());
  if (size < 28 || total > size - 28) return false;
  report.decodeFromMsg(reinterpret_cast<unsigned char const*>(payload()), static_cast<unsigned int>(total));
  return true;
}

DtTestMgrStatusMsg::DtTestMgrStatusMsg(int fedExHandle, int federateHandle, bool testingEnabled, bool testCapable,
                                       bool continuousTesting, bool testInProgress, int numTestsInitiated,
                                       int numTestReports, QORRti::DtBufferPlaceHolder* holder)
    : DtTestMgrStatusMsg(holder) {
  setFedEx(fedExHandle);
  setFederateHandle(static_cast<unsigned long>(federateHandle));
  setTestingEnabled(testingEnabled);
  setTestCapable(testCapable);
  setContinuousTesting(continuousTesting);
  setTestInProgress(testInProgress);
  setNumTestsInitiated(static_cast<unsigned long>(numTestsInitiated));
  setNumTestReports(static_cast<unsigned long>(numTestReports));
}
