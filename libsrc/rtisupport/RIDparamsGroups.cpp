// Full compliance, overrides, the preconfigured sets and the log directory.

#include <QOR/qzutil/qzPrint.h>

#include "RIDparamsPrivate.h"

using QORRti::DtString;

// Holds the values that full compliance demands and changes whole groups of parameters at once.
// populateRidGroups pairs each constant with its parameter name in myComplianceGroup, and the
// other compliance methods work from that map, so it must be filled first. Saving has to come
// before forcing, because reverting writes the saved values back. Overrides are recorded as text
// in a table shared by all sets and converted when a set applies them. Preconfigured sets are
// built on first demand and handed out by pointer.
int const DtRIDParameters::theCompliantUseDorAzad = 1;
int const DtRIDParameters::theCompliantInternalMsgReliableWhenUsingDorazad = 1;
int const DtRIDParameters::theCompliantFomDataTransportTypeControl = 0;
int const DtRIDParameters::theCompliantTimeMgmt = 1;
int const DtRIDParameters::theCompliantDataDistMgmt = 1;
int const DtRIDParameters::theCompliantMomServiceAvailable = 1;
int const DtRIDParameters::theCompliantMomFederateUpdateInterval = 0;
int const DtRIDParameters::theCompliantStrictFomChecking = 1;
int const DtRIDParameters::theCompliantCheckFlag = 1;
int const DtRIDParameters::theCompliantEnableHlaObjectNamePrefix = 1;
int const DtRIDParameters::theCompliantSendDiscoveredClass = 1;
int const DtRIDParameters::theCompliantExtend13and1516interop = 0;
int const DtRIDParameters::theCompliantProcessUnknownUpdatesForDiscovery = 0;
int const DtRIDParameters::theCompliantEnableNameReservation = 1;
int const DtRIDParameters::theCompliantEnableSaveRestoreWhenUsingDorazad = 1;
int const DtRIDParameters::theCompliantFomModuleMerging = 1;
int const DtRIDParameters::theCompliantFomModuleSorting = 1;
int const DtRIDParameters::theCompliantDistributeFedFile = 1;
int const DtRIDParameters::theCompliantPreferRidToFedSwitchTable = 0;
int const DtRIDParameters::theCompliantEnableUpdateRateReduction = 1;
int const DtRIDParameters::theCompliantThrowExceptionCallNotAllowedFromWithinCallback = 1;
int const DtRIDParameters::theCompliantUse32BitsForValueSize = 1;
int const DtRIDParameters::theCompliantDualTransmitFirstInteractionRegions = 1;
int const DtRIDParameters::theCompliantStrictHLA1516eAttributeOwnershipUnavailableCallback = 1;
int const DtRIDParameters::theCompliantNextEventRequestAndRetractServiceEnabled = 1;

std::map<DtString, DtString> DtRIDParameters::theOverrideParameters;

// Adding a parameter to full compliance takes a constant above and a row here. The name constants
// are defined in another source file, so this must not run during static initialisation, when they
// may not be constructed yet.
void DtRIDParameters::populateRidGroups() {
  std::pair<DtString const*, int> const group[] = {
      {&theUseDorAzadRidName, theCompliantUseDorAzad},
      {&theInternalMsgReliableWhenUsingDorazadRidName, theCompliantInternalMsgReliableWhenUsingDorazad},
      {&theFomDataTransportTypeControlRidName, theCompliantFomDataTransportTypeControl},
      {&theTimeMgmtRidName, theCompliantTimeMgmt},
      {&theDataDistMgmtRidName, theCompliantDataDistMgmt},
      {&theMomServiceAvailableRidName, theCompliantMomServiceAvailable},
      {&theMomFederateUpdateIntervalRidName, theCompliantMomFederateUpdateInterval},
      {&theStrictFomCheckingRidName, theCompliantStrictFomChecking},
      {&theCheckFlagRidName, theCompliantCheckFlag},
      {&theEnableHlaObjectNamePrefixRidName, theCompliantEnableHlaObjectNamePrefix},
      {&theSendDiscoveredClassRidName, theCompliantSendDiscoveredClass},
      {&theExtend13and1516interopRidName, theCompliantExtend13and1516interop},
      {&theProcessUnknownUpdatesForDiscoveryRidName, theCompliantProcessUnknownUpdatesForDiscovery},
      {&theEnableNameReservationRidName, theCompliantEnableNameReservation},
      {&theEnableSaveRestoreWhenUsingDorazadRidName, theCompliantEnableSaveRestoreWhenUsingDorazad},
      {&theFomModuleMergingRidName, theCompliantFomModuleMerging},
      {&theFomModuleSortingRidName, theCompliantFomModuleSorting},
      {&theDistributeFedFileRidName, theCompliantDistributeFedFile},
      {&thePreferRidToFedSwitchTableName, theCompliantPreferRidToFedSwitchTable},
      {&theEnableUpdateRateReductionRidName, theCompliantEnableUpdateRateReduction},
      {&theThrowExceptionCallNotAllowedFromWithinCallbackRidName,
       theCompliantThrowExceptionCallNotAllowedFromWithinCallback},
      {&theUse32BitsForValueSizeRidName, theCompliantUse32BitsForValueSize},
      {&theDualTransmitFirstInteractionRegionsRidName, theCompliantDualTransmitFirstInteractionRegions},
      {&theStrictHLA1516eAttributeOwnershipUnavailableCallbackRidName,
       theCompliantStrictHLA1516eAttributeOwnershipUnavailableCallback},
      {&theNextEventRequestAndRetractServiceEnabledRidName, theCompliantNextEventRequestAndRetractServiceEnabled},
  };
  // The saved value is 0 until saveOriginalCompliantSettings fills it. emplace leaves an existing
  // entry alone, so a repeated call does not wipe saved values.
  for (auto const& member : group) myComplianceGroup.emplace(*member.first, DtComplianceValue{member.second, 0});
}

// Replaces the content of the caller's map, and gives the required values, not the current ones.
void DtRIDParameters::fullyCompliantParameters(std::map<DtString, int>& parameters) const {
  parameters.clear();
  for (auto const& m : myComplianceGroup) parameters[m.first] = m.second.myCompliant;
}

bool DtRIDParameters::requiredComplianceParameter(DtString const& name) const {
  return myComplianceGroup.count(name) != 0;
}

// A name outside the group yields 0, which is also a genuine compliant value, as for
// theMomFederateUpdateIntervalRidName. requiredComplianceParameter tells the two cases apart.
int DtRIDParameters::compliantSettingForParameter(DtString const& name) const {
  auto it = myComplianceGroup.find(name);
  return it == myComplianceGroup.end() ? 0 : it->second.myCompliant;
}

void DtRIDParameters::forceParametersToCompliance() {
  // The required values are ints, so only int records are reached; a member without one is passed
  // over silently.
  for (auto const& m : myComplianceGroup) setParameter(m.first, m.second.myCompliant);
  // This must follow the loop, which has just set data distribution management to 1, whereas the
  // high entity count set keeps it at 0.
  if (myConfigurationName == theHighEntityCountPreconfiguredRidName.c_str()) {
    setDataDistMgmt(0);
    setReuseReleasedObjectHandles(1);
  }
  setParameter(theForceFullComplianceRidName, 1);
}

// Call this before forceParametersToCompliance; afterwards it would record the forced values and
// the originals would be lost. A setting of 0 that is then forced to 1 is saved as 0 and comes
// back as 0.
void DtRIDParameters::saveOriginalCompliantSettings() {
  for (auto& m : myComplianceGroup) {
    // getParameter leaves the value alone on a miss, so a parameter with no int record is saved as
    // 0.
    int value = 0;
    getParameter(m.first, value);
    m.second.mySaved = value;
  }
}

// Needs an earlier save, as otherwise the group members are set to 0. Parameters outside the
// group, among them the force-full-compliance flag, keep their present value.
void DtRIDParameters::revertComplianceParametersToOriginalSettings() {
  for (auto const& m : myComplianceGroup) setParameter(m.first, m.second.mySaved);
}

// Compares the current values and ignores the flag that forcing sets, so one later change to a
// group member turns the answer to false. A member without a record counts as not compliant.
bool DtRIDParameters::isFullyCompliant() const {
  for (auto const& m : myComplianceGroup) {
    int value = 0;
    if (!getParameter(m.first, value) || value != m.second.myCompliant) return false;
  }
  return true;
}

// Overrides: the first value recorded for a name wins.

void DtRIDParameters::overrideRidParameters(std::map<std::string, std::string> const& overrides) {
  // If a first call gives 5 for a name and a later one gives 7, the 5 stays. Names and values are
  // not checked until they are applied.
  for (auto const& entry : overrides) theOverrideParameters.emplace(DtString(entry.first), DtString(entry.second));
}

void DtRIDParameters::applyParameterOverrides() {
  for (auto const& entry : theOverrideParameters) {
    DtString const& name = entry.first;
    DtString const& text = entry.second;
    // The table that holds the name decides how the text is converted. Applying does not use the
    // overrides up, so another set can apply them as well.
    if (isStringParameter(name)) {
      if (!setParameter(name, text))
        QORRti::DtWarn << "Error overriding string RID parameter " << name << " with value " << text << std::endl;
    } else if (isFloatParameter(name)) {
      // The argument type selects the setParameter overload: a float searches the float table,
      // while an int would search the int table and fail.
      if (!setParameter(name, text.toFloat()))
        QORRti::DtWarn << "Error overriding float RID parameter " << name << " with value " << text << std::endl;
    } else if (isIntParameter(name)) {
      if (!setParameter(name, text.toInt()))
        QORRti::DtWarn << "Error overriding integer RID parameter " << name << " with value " << text << std::endl;
    } else {
      QORRti::DtWarn << "Error overriding RID parameter " << name << " with value " << text
                     << ". Unrecognized parameter." << std::endl;
    }
  }
}

// Preconfigured sets.

void DtRIDParameters::setPreconfiguration(DtString const& name) {
  // The name is kept because forceParametersToCompliance asks for it later. For "Standard" no
  // branch below applies, so that set keeps the values it was constructed with.
  myConfigurationName = name;
  myPreconfigured = true;
  if (name == theStandardWithLoggingPreconfiguredRidName.c_str()) {
    setNotifyLevel(4);
    setReuseLogFile(0);
    setLogFileName("qorRti.log");
    setDorAzadLogFileName("dorAzad.log");
    setHubrelayLogFileName("hubrelay.log");
    setDetachNotifyLevelFromStdOut(2);
  } else if (name == theHighEntityCountPreconfiguredRidName.c_str()) {
    setDataDistMgmt(0);
    setTcpPacketBundlingSize(100000);
    setTcpBufferSize(2000000);
    setProcessingModel(DtAsynchronousProcessMessage);
    setEnableNetworkTesting(false);
    setSendDiscoveredClass(0);
    setReuseReleasedObjectHandles(1);
    setEnableBestEffortSendRetry(false);
  }
}

// The table is never destroyed: at process exit the per-thread Lisp objects that its sets' environments
// hold are already gone, so tearing the sets down then would touch freed memory.
DtRIDParameters::DtPreconfiguredRidMap& DtRIDParameters::preconfiguredRids() {
  static DtPreconfiguredRidMap& table = *new DtPreconfiguredRidMap();
  if (table.empty()) {
    DtString const* names[] = {&theStandardPreconfiguredRidName, &theStandardWithLoggingPreconfiguredRidName,
                               &theHighEntityCountPreconfiguredRidName};
    for (DtString const* name : names) {
      // Each branch of setPreconfiguration overwrites only what it lists, so a new object per name
      // keeps one preset's settings out of the next. The table holds a copy, as this object ends
      // with the pass.
      DtRIDParameters set;
      set.setPreconfiguration(*name);
      table.emplace(*name, set);
    }
  }
  return table;
}

// The result points into the table, which keeps ownership, so callers must not delete it. An
// unknown name gives null and no message.
DtRIDParameters const* DtRIDParameters::preconfiguredRid(DtString const& name) {
  DtPreconfiguredRidMap& table = preconfiguredRids();
  auto it = table.find(name);
  if (it == table.end()) return nullptr;
  QORRti::DtInfo << "Loading Preconfigured RTI Settings: " << name << std::endl;
  return &it->second;
}

void DtRIDParameters::makeLogDirectory() const {
  DtString directory = logFileDirectory();
  // An empty setting means that there is no folder to make.
  if (directory.isEmpty()) return;
  QORRti::DtFilename path(directory);
  if (!path.exists()) QORRti::DtMakeDirectory(path);
}
