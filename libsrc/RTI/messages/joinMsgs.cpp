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
  setCrcsOfFedFiles(crcs);
  setFullFedExName(fedExName);
  setFederateName(federateName);
  setFederateHostName(hostName);
  setFederateType(federateType);
  setFomModuleNames(modules);
  setHlaVersion(hlaVersion);
  setAssistantCompId(assistantCompId);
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
