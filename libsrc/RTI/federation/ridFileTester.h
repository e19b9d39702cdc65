#pragma once

// One RID consistency exchange with the dorazad: asks for the federation's RID parameters, compares them with
// this federate's and, as RTI_ridConsistencyChecking asks, adopts the federation's values or refuses.

#include <QOR/qzutil/qzString.h>

#include <map>

class DtConnectionMgr;
class DtRIDParameters;
class DtRtiMsg;
class DtTransferRidParamsMsg;

class DtRidFileTester {
 public:
  DtRidFileTester(DtConnectionMgr* connectMgr, DtRIDParameters* params);
  DtRidFileTester(DtRidFileTester const&) = delete;
  DtRidFileTester& operator=(DtRidFileTester const&) = delete;
  virtual ~DtRidFileTester();

  void sendRequestForTesting(unsigned long id);
  bool receivedResponse() const { return myReceived; }
  void ridResponseCb(DtTransferRidParamsMsg const& message);

  // Appends each name whose local value differs (or that is unknown here), followed by a blank.
  static bool testParameterValues(QORRti::DtString& text, DtRIDParameters const& params,
                                  std::map<QORRti::DtString, int> const& values);
  static bool testParameterValues(QORRti::DtString& text, DtRIDParameters const& params,
                                  std::map<QORRti::DtString, float> const& values);
  static bool testParameterValues(QORRti::DtString& text, DtRIDParameters const& params,
                                  std::map<QORRti::DtString, QORRti::DtString> const& values);

 private:
  static void responseTrampoline(DtRtiMsg const& message, void* self);

  bool myReceived = false;
  DtConnectionMgr* myConnectMgr;
  DtRIDParameters* myParams;
  unsigned long myRequestId = 0;
};
