// FOM, RID, network-map and resign messages: hand-written logic.

#include <cstring>

#include "fedTimeFactory.h"
#include "rtiMsgs.h"

using QORRti::DtString;

void DtTransferRidParamsMsg::writeRidTestBlock(char const* data, unsigned int count) {
  if (count == 0) return;
  insertBytes(28, static_cast<int>(count));
  std::memcpy(bytes() + 28, data, count);
}

bool DtTransferRidParamsMsg::wellFormed(DtString& why) const {
  if (!DtRtiTableMsg::wellFormed(why)) return false;
  if (bytes()[length() - 1] != '\0') {
    why = "RID text not ended by a zero byte";
    return false;
  }
  return true;
}

void DtTransferRidParamsMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Destination: ", destinationID());
  unsigned long n = length() > 28 ? static_cast<unsigned long>(length()) - 28 : 0;
  DtString text(n ? fileBufferPtr() : "", static_cast<int>(n ? strnlen(fileBufferPtr(), n) : 0));
  DtMsgPrintAttribute("FileBuffer: ", text.string());
}

void DtNetworkMapRspMsg::setPayload(DtString const& payload) {
  if (payload.length() == 0)
    resizeArea(a_payload, 0);
  else
    setPayloadArea(payload);
}

void DtFomModuleRequestMsg::set(unsigned long source, unsigned long destination, DtString const& fedExName,
                                std::vector<DtString> const& modules) {
  unsigned long const old = fedExNameSize() + fomModuleNameSize();
  int const total = setMinSizes(fedExName, modules);
  resizeRange(36, old, static_cast<unsigned long>(total - theLayout.minSize));
  setSourceID(source);
  setDestinationID(destination);
  setFullFedExName(fedExName);
  setFomModuleNames(modules);
}

int DtFomModuleRequestMsg::setMinSizes(DtString const& fedExName, std::vector<DtString> const& modules) {
  unsigned long const exec = DtMsgTextBytes(fedExName);
  unsigned long const names = DtMsgNamesBytes(modules);
  // Sizes the fields cannot hold are refused, as the areas' own setters refuse them.
  DtMsgCheckFits("fullFedExName", exec, fieldMax(f_fedExNameSize));
  DtMsgCheckFits("getFomModuleNames", names, fieldMax(f_fomModuleNameSize));
  setFedExNameSize(exec);
  setFomModuleNameSize(names);
  return theLayout.minSize + static_cast<int>(exec + names);
}

void DtFomModuleDistributionMsg::setBlock(unsigned short blocks, unsigned short sequence, unsigned short size,
                                          char const* data) {
  setNumFomModuleBlocks(blocks);
  setSequenceNum(sequence);
  // The block area follows the size field: write the bytes with the size they are given.
  setBlockSize(0);
  if (size) setAreaBytes(a_fileBufferPtr, data, size);
  setBlockSize(size);
}

void DtFomModuleDistributionMsg::writeFomModuleBlock(char const* data) {
  unsigned long size = blockSize();
  if (size == 0) return;
  setBlockSize(0);
  setAreaBytes(a_fileBufferPtr, data, size);
}

void DtFomModuleDistributionMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute(firstLabel(), fomModuleNameLength());
  DtMsgPrintAttribute("FomModuleName: ", fomModuleName().string());
  DtMsgPrintAttribute("FedExName: ", fullFedExName().string());
  DtMsgPrintAttribute("SourceID: ", sourceID());
  DtMsgPrintAttribute("Destination: ", destination());
  DtMsgPrintAttribute("NumBlocks: ", numFomModuleBlocks());
  DtMsgPrintAttribute("CurSeqNum: ", seqNum());
  DtMsgPrintAttribute("CurBlockSize: ", blockSize());
}

void DtResignMsg::set(char const* fedExName, unsigned long federateHandle, QORRti::DtResignAction action,
                      DtResignReason reason) {
  setFedEx(DtString(fedExName ? fedExName : ""));
  setFederateHandle(federateHandle);
  setResignAction(static_cast<unsigned long>(action));
  setResignReason(reason);
}

char const* DtResignMsg::actionName(unsigned long action) {
  switch (action) {
    case 1:
      return "DtUnconditionallyDivestAttributes";
    case 2:
      return "DtDeleteObjects";
    case 3:
      return "DtDeleteObjectsThanDivest";
    case 4:
      return "DtNoAction";
    case 5:
      return "DtCancelPendingOwnershipAcquitions";
    case 6:
      return "DtCancelThenDeleteThenDivest";
    default:
      return "";
  }
}

void DtResignMsg::printData(DtLogicalTimeFactory*) const {
  char const* name = actionName(resignAction());
  if (*name) name += 2;  // printed without the "Dt" prefix
  QORRti::DtPrintAttribute(QORRti::DtVerbose, "ResignAction", name, static_cast<int>(resignAction()));
}
