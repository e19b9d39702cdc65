#include <QOR/assistant/assistantStateWire.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>

DtAssistantTestMgrStatusMsg::DtAssistantTestMgrStatusMsg(bool testingEnabled, bool testCapable, bool continuousTesting,
                                                         bool testInProgress, int numTestsInitiated, int numTestReports,
                                                         unsigned long federationHdl, unsigned long federateHdl,
                                                         QORRti::DtBufferPlaceHolder* holder) {
  namespace W = DtAssistantStateWire;
  // Checked first: a refused handle throws before the message exists (issue 35: cut, it would name another
  // federation or federate).
  unsigned int federation = W::fit32(federationHdl, "FederationHdl");
  unsigned int federate = W::fit32(federateHdl, "FederateHdl");
  initAssistantMsg(theTestMgrStatusLayout.minSize, internalMsgKind(), holder);
  setFieldValue(0, testingEnabled);
  setFieldValue(1, testCapable);
  setFieldValue(2, continuousTesting);
  setFieldValue(3, testInProgress);
  // Running counts: a negative one goes as 0, with a warning, rather than as 4 billion (issue 35).
  setFieldValue(4, W::saturate32(numTestsInitiated, "NumTestsInitiated"));
  setFieldValue(5, W::saturate32(numTestReports, "NumTestReports"));
  setFieldValue(6, federation);
  setFieldValue(7, federate);
}
