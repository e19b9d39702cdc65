#include <QOR/assistant/assistantStateWire.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>

DtAssistantTestMgrStatusMsg::DtAssistantTestMgrStatusMsg(bool testingEnabled, bool testCapable, bool continuousTesting,
                                                         bool testInProgress, int numTestsInitiated, int numTestReports,
                                                         unsigned long federationHdl, unsigned long federateHdl,
                                                         QORRti::DtBufferPlaceHolder* holder) {
  namespace W = DtAssistantStateWire;
  // Checked first: a refused handle throws before the message exists.
  unsigned int federation = W::fit32(federationHdl, "FederationHdl");
  unsigned int federate = W::fit32(federateHdl, "FederateHdl");
  initAssistantMsg(minSize(), internalMsgKind(), holder);
  setFieldValue(0, testingEnabled);
  setFieldValue(1, testCapable);
  setFieldValue(2, continuousTesting);
  setFieldValue(3, testInProgress);
  setFieldValue(4, static_cast<unsigned int>(numTestsInitiated));
  setFieldValue(5, static_cast<unsigned int>(numTestReports));
  setFieldValue(6, federation);
  setFieldValue(7, federate);
}
