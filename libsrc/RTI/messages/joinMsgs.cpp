// Join messages: the default address of a new request, the names-and-handles list, the printers.

#include <QOR/rtisupport/hostInterfaces.h>

#include <cstring>

#include "rtiMsgs.h"

using QORRti::DtString;
using QORRti::DtVerbose;

void DtJoinMsg::initExtra() { setIpAddress(DtDefaultInterfaceAddr()); }

void DtJoinMsg::set(unsigned long sourceId, unsigned short requestId, DtString const& federateType,
                    DtString const& fedExName, DtString const& federateName, DtString const& hostName,
                    std::vector<DtString> const& modules, unsigned int hlaVersion, int assistantCompId,
                    std::vector<unsigned int> const& crcs) {
  setSourceID(sourceId);
  setRequestID(requestId);
  // Every area is rewritten below: the variable part is sized once.
  changeSize(70 + setMinSizes(federateType, fedExName, federateName, hostName, modules, crcs));
  setCrcsOfFedFiles(crcs);
  setFullFedExName(fedExName);
  setFederateName(federateName);
  setFederateHostName(hostName);
  setFederateType(federateType);
  setFomModuleNames(modules);
  setHlaVersion(hlaVersion);
  setAssistantCompId(assistantCompId);
}

int DtJoinMsg::setMinSizes(DtString const& federateType, DtString const& fedExName, DtString const& federateName,
                           DtString const& hostName, std::vector<DtString> const& modules,
                           std::vector<unsigned int> const& crcs) {
  unsigned long const type = DtMsgTextBytes(federateType);
  unsigned long const exec = DtMsgTextBytes(fedExName);
  unsigned long const name = DtMsgTextBytes(federateName);
  unsigned long const host = DtMsgTextBytes(hostName);
  unsigned long const names = DtMsgNamesBytes(modules);
  // Sizes the fields cannot hold are refused, as the areas' own setters refuse them.
  DtMsgCheckFits("federateType", type, fieldMax(f_federateTypeSize));
  DtMsgCheckFits("fullFedExName", exec, fieldMax(f_fedExNameSize));
  DtMsgCheckFits("federateName", name, fieldMax(f_federateNameSize));
  DtMsgCheckFits("federateHostName", host, fieldMax(f_federateHostNameSize));
  DtMsgCheckFits("getFomModuleNames", names, fieldMax(f_fomModuleNameSize));
  DtMsgCheckFits("getFomModuleNames", modules.size(), fieldMax(f_numFomModuleNames));
  DtMsgCheckFits("getCRCsOfFedFiles", crcs.size(), fieldMax(f_numOfCrcs));
  setFederateTypeSize(type);
  setFedExNameSize(exec);
  setFederateNameSize(name);
  setFederateHostNameSize(host);
  setfomModuleNameSize(names);
  setNumOfCrcs(crcs.size());
  return static_cast<int>(4 * crcs.size() + type + exec + name + host + names);
}

void DtJoinMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("SourceID", sourceID());
  DtMsgPrintAttribute("Request ID", requestID());
  DtMsgPrintAttribute("Federate type", federateType().string());
  DtMsgPrintAttribute("Federate name", federateName().string());
  DtMsgPrintAttribute("FullFedEx name", fullFedExName().string());
  DtMsgPrintAttribute("Federate hostname", federateHostName().string());
  DtMsgPrintAttribute("IP address", ipAddress().toDtString(false).string());
  DtVerbose << "FomModules Names: \n";
  std::vector<DtString> names;
  getFomModuleNames(names);
  for (DtString const& name : names) DtVerbose << name.string() << '\n';
}

void DtJoinResponseMsg::setFederateNamesAndHandles(std::map<DtString, unsigned long> const& names) {
  unsigned long total = 0;
  for (auto const& entry : names) total += static_cast<unsigned long>(entry.first.length()) + 1;
  DtMsgCheckFits("names-and-handles list", total, fieldMax(f_federateNamesSize));
  resizeItems(a_federateHandlesPtr, names.size());
  resizeArea(a_federateNamesPtr, total);
  char* handles = federateHandlesPtr();
  char* text = federateNamesPtr();
  for (auto const& entry : names) {
    *reinterpret_cast<QORRti::DtNetU32*>(handles) = static_cast<unsigned int>(entry.second);
    handles += 4;
    unsigned long n = static_cast<unsigned long>(entry.first.length()) + 1;
    std::memcpy(text, entry.first.string(), n);
    text += n;
  }
}

void DtJoinResponseMsg::getFederateNamesAndHandles(std::map<DtString, unsigned long>& names) const {
  char const* handles = federateHandlesPtr();
  char const* text = federateNamesPtr();
  if (!handles || !text) return;
  unsigned long count = numFederates();
  unsigned long size = federateNamesSize();
  unsigned long pos = 0;
  for (unsigned long i = 0; i < count && pos < size; ++i) {
    unsigned long len = strnlen(text + pos, size - pos);
    unsigned long handle = static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(handles + 4 * i));
    names.insert(std::make_pair(DtString(text + pos, static_cast<int>(len)), handle));
    pos += len + 1;
  }
}

void DtJoinResponseMsg::set(unsigned long destination, unsigned short requestId, unsigned long federateHandle,
                            DtString federateName, unsigned short fedexHandle, DtString const& fedExName,
                            DtString const& timeImpl, unsigned int crcOfFedFile, DtString const& momModule,
                            std::vector<DtString> const& modules, bool allowNetworkTest, bool networkTestEnabled,
                            std::map<DtString, unsigned long> const* namesAndHandles, errorCodes errorValue,
                            DtString const& errorString) {
  setDestinationID(destination);
  setRequestID(requestId);
  setFederateHandleToUse(federateHandle);
  setFedexHandleToUse(fedexHandle);
  setCrcOfFedFile(crcOfFedFile);
  setAllowNetworkTest(allowNetworkTest);
  setNetworkTestEnabled(networkTestEnabled);
  setErrorValue(errorValue);
  // Every area but a kept names-and-handles list is rewritten below: the variable part is sized once, the list
  // and the MOM module name keeping their old areas for their own setters.
  unsigned long const kept = (namesAndHandles ? 0 : 4 * numFederates() + federateNamesSize()) + momModuleNameSize();
  int const rest = setMinSizes(fedExName, federateName, timeImpl, modules, namesAndHandles, errorString);
  changeSize(static_cast<int>(72 + kept) + rest);
  if (namesAndHandles) setFederateNamesAndHandles(*namesAndHandles);
  setFullFedExName(fedExName);
  setTimeImplName(timeImpl);
  setFederateName(federateName);
  setMomModuleName(momModule);
  setfomModuleNames(modules);
  setErrorString(errorString);
}

int DtJoinResponseMsg::setMinSizes(DtString const& fedExName, DtString const& federateName, DtString const& timeImpl,
                                   std::vector<DtString> const& modules,
                                   std::map<DtString, unsigned long> const* namesAndHandles,
                                   DtString const& errorString) {
  unsigned long const exec = DtMsgTextBytes(fedExName);
  unsigned long const name = DtMsgTextBytes(federateName);
  unsigned long const impl = DtMsgTextBytes(timeImpl);
  unsigned long const error = DtMsgTextBytes(errorString);
  unsigned long const names = DtMsgNamesBytes(modules);
  unsigned long federates = 0;
  if (namesAndHandles)
    for (auto const& entry : *namesAndHandles) federates += static_cast<unsigned long>(entry.first.length()) + 1;
  // Sizes the fields cannot hold are refused, as the areas' own setters refuse them.
  DtMsgCheckFits("fullFedExName", exec, fieldMax(f_fedExNameSize));
  DtMsgCheckFits("federateName", name, fieldMax(f_federateNameSize));
  DtMsgCheckFits("timeImplName", impl, fieldMax(f_timeImplNameSize));
  DtMsgCheckFits("errorString", error, fieldMax(f_errorStringSize));
  DtMsgCheckFits("getFomModuleNames", names, fieldMax(f_fomModuleNameSize));
  DtMsgCheckFits("getFomModuleNames", modules.size(), fieldMax(f_numFomModuleNames));
  DtMsgCheckFits("names-and-handles list", federates, fieldMax(f_federateNamesSize));
  setFedExNameSize(exec);
  setFederateNameSize(name);
  setTimeImplNameSize(impl);
  setErrorStringSize(error);
  setfomModuleNameSize(names);
  unsigned long bytes = exec + name + impl + error + names;
  if (namesAndHandles) {
    setNumFederates(namesAndHandles->size());
    setFederateNamesSize(federates);
    bytes += 4 * namesAndHandles->size() + federates;
  }
  return static_cast<int>(bytes);
}

bool DtJoinResponseMsg::wellFormed(DtString& why) const {
  if (!DtRtiTableMsg::wellFormed(why)) return false;
  char const* text = federateNamesPtr();
  unsigned long size = federateNamesSize();
  unsigned long found = 0;
  for (unsigned long k = 0; k < size; ++k)
    if (text[k] == '\0') ++found;
  if (found < numFederates()) {
    why = "names-and-handles list holds fewer names than handles";
    return false;
  }
  return true;
}

void DtJoinResponseMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Destination ID:", destinationID());
  DtMsgPrintAttribute("Request ID:", requestID());
  DtMsgPrintAttribute("FederateHandleToUse:", federateHandleToUse());
  DtMsgPrintAttribute("FedexHandleToUse:", fedexHandleToUse());
  DtMsgPrintAttribute("FullFedExName:", fullFedExName().string());
  DtMsgPrintAttribute("TimeImplName:", timeImplName().string());
  DtMsgPrintAttribute("CrcOfFedFile:", crcOfFedFile());
  DtVerbose << "FomModules Names: \n";
  std::vector<DtString> names;
  getFomModuleNames(names);
  for (DtString const& name : names) DtVerbose << name.string() << '\n';
  DtMsgPrintAttribute("ErrorValue:", errorValue());
  DtMsgPrintAttribute("ErrorString:", errorString().string());
}
