#include <QOR/assistant/assistantTestMgrStatusMsg.h>

DtAssistantTestMgrStatusMsg::DtAssistantTestMgrStatusMsg(bool testingEnabled, bool testCapable, bool continuousTesting,
                                                         bool testInProgress, int numTestsInitiated, int numTestReports,
                                                         unsigned long federationHdl, unsigned long federateHdl,
                                                         QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(theTestMgrStatusLayout.minSize, internalMsgKind(), holder);
  setFieldValue(0, testingEnabled);
  setFieldValue(1, testCapable);
  setFieldValue(2, continuousTesting);
  setFieldValue(3, testInProgress);
  setFieldValue(4, static_cast<unsigned int>(numTestsInitiated));
  setFieldValue(5, static_cast<unsigned int>(numTestReports));
  setFieldValue(6, federationHdl & 0xFFFFFFFFul);
  setFieldValue(7, federateHdl & 0xFFFFFFFFul);
}
