/*
 * Lays out the federate response message: connection block, federate count, seven text lengths,
 * six arrays with one element per federate, and seven character arrays. A character array packs
 * one NUL-terminated string per federate, so its length parameter counts bytes, not strings.
 * wellFormed checks that packing against the federate count.
 */
#include <QOR/assistant/assistantFederateRespMsg.h>

#include <cstring>
#include <string>

void DtAssistantFederateRespMsg::addAllParameters() {
  // The two tables run in parallel: entry i here names the length of the list at entry i below,
  // and setList takes the same index, from 0 to 6.
  static char const* const lengthNames[7] = {
      FederateTypesLengthName, FederateNamesLengthName,    FederateProcessesLengthName, FederationNamesLengthName,
      LbtsStringsLengthName,   LookaheadStringsLengthName, TimeStringsLengthName};
  static char const* const listNames[7] = {FederateTypesName,   FederateNamesName, FederateProcessesName,
                                           FederationNamesName, LbtsStringsName,   LookaheadStringsName,
                                           TimeStringsName};
  myBlock.addTo(*this);
  addParameter(myNumFederates = new DtAssistantCountParam(NumFederatesName));
  for (int i = 0; i < 7; ++i) addParameter(myLengths[i] = new DtAssistantCountParam(lengthNames[i]));
  // These arrays share the one count parameter, so their sizes cannot differ from each other.
  addParameter(myHandles = new DtAssistantU32ArrayParam(FederateHandlesName, myNumFederates));
  addParameter(myCompIds = new DtAssistantInt32ArrayParam(CompIdsName, myNumFederates));
  addParameter(myHlaVersions = new HlaVersionArray(HlaVersionsName, myNumFederates));
  addParameter(myIsConstrained = new DtAssistantBoolArrayParam(IsConstrainedName, myNumFederates));
  addParameter(myIsRegulating = new DtAssistantBoolArrayParam(IsRegulatingName, myNumFederates));
  addParameter(myStatsAvailable = new DtAssistantBoolArrayParam(AreStatsAvailableName, myNumFederates));
  for (int i = 0; i < 7; ++i) addParameter(myLists[i] = new DtAssistantCharArrayParam(listNames[i], myLengths[i]));
}

DtAssistantFederateRespMsg::~DtAssistantFederateRespMsg() = default;

void DtAssistantFederateRespMsg::setList(int index, std::vector<QORRti::DtString> const& names,
                                         DtResizeArrayFlag resize) {
  DtAssistantTemplateMsg::setNames(*myLists[index], names, resize);
}

bool DtAssistantFederateRespMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTemplateMsg::wellFormed(why)) return false;
  unsigned int n = myNumFederates->param();
  for (DtAssistantCharArrayParam const* list : myLists) {
    unsigned int size = list->numItems();
    char const* p = size ? list->beginPtr() : nullptr;
    unsigned int strings = 0;
    // Counting NULs counts strings, empty ones included. For 2 federates "a\0b\0" passes with 2
    // NULs, and "a\0b" fails because its last byte is not NUL. With 0 federates the list must be
    // empty.
    for (unsigned int i = 0; i < size; ++i) strings += p[i] == '\0';
    if ((size && p[size - 1] != '\0') || strings != n) {
      why = QORRti::DtString("AssistantFederateRespMsg: ") + list->name() +
            " does not hold one NUL-terminated string for each of " + QORRti::DtString(static_cast<int>(n)) +
            " federates";
      return false;
    }
  }
  return true;
}
