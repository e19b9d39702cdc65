/*
 * Defines the requests that can be queued for the executive, each an object holding its arguments
 * until its call operator runs. The command processor owns them through the abstract base and runs
 * each one once, handing it the executive. Targets are kept as names and handles rather than
 * pointers, so a command stays valid when its federation or federate disappears before its turn.
 */
#pragma once

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <memory>
#include <typeinfo>

class DtDorAzad;
class DtRtiMsg;

// A request against the executive, recorded now and carried out later on the executive's thread.
class DtDorAzadCmd {
 public:
  // Virtual because the processor deletes commands through a pointer to this base.
  virtual ~DtDorAzadCmd() = default;
  // Returns a new object that the caller owns and must delete.
  virtual DtDorAzadCmd* clone() const = 0;
  // The reference is const, yet an implementation may change the executive. What it throws as a
  // DtException, an rti1516e exception or a standard exception is logged by the processor, and the
  // command is not retried.
  virtual void operator()(DtDorAzad const& exec) = 0;
  // Commands are equal when they are of one class, whatever their fields.
  virtual bool operator==(DtDorAzadCmd const& other) const { return typeid(*this) == typeid(other); }
};

// The common form: fields are copied by clone.
template <class Self>
class DtDorAzadCmdBase : public DtDorAzadCmd {
 public:
  // Self must be the class that derives from this template, or the cast is invalid. A class
  // derived further from a concrete command has to override clone itself, otherwise the copy is
  // cut down to Self and loses the added fields.
  DtDorAzadCmd* clone() const override { return new Self(static_cast<Self const&>(*this)); }
};

class DtDeleteFederateCmd : public DtDorAzadCmdBase<DtDeleteFederateCmd> {
 public:
  DtDeleteFederateCmd(QORRti::DtString const& fedEx, int federate) : myFedEx(fedEx), myFederate(federate) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  int myFederate;
};

class DtEnableDisableNetworkTestingCmd : public DtDorAzadCmdBase<DtEnableDisableNetworkTestingCmd> {
 public:
  DtEnableDisableNetworkTestingCmd(QORRti::DtString const& fedEx, bool enable) : myFedEx(fedEx), myEnable(enable) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  bool myEnable;
};

// Carries both name and handle: the name finds the federation, the handle confirms that it is
// still the one meant.
class DtDestroyFederationCmd : public DtDorAzadCmdBase<DtDestroyFederationCmd> {
 public:
  DtDestroyFederationCmd(QORRti::DtString const& fedEx, int handle) : myFedEx(fedEx), myHandle(handle) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  int myHandle;
};

class DtChangeRidParamCmd : public DtDorAzadCmdBase<DtChangeRidParamCmd> {
 public:
  DtChangeRidParamCmd(QORRti::DtString const& fedEx, int federate, QORRti::DtString const& name,
                      QORRti::DtString const& value)
      : myFedEx(fedEx), myFederate(federate), myName(name), myValue(value) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  int myFederate;
  QORRti::DtString myName;
  QORRti::DtString myValue;
};

// Derives from the plain base because its unique_ptr member rules out the copy constructor that
// the common clone relies on; its own clone duplicates the message instead.
class DtSendMessageCmd : public DtDorAzadCmd {
 public:
  DtSendMessageCmd(QORRti::DtString const& fedEx, std::unique_ptr<DtRtiMsg> msg);
  ~DtSendMessageCmd() override;
  DtDorAzadCmd* clone() const override;
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  // May be null, in which case running the command does nothing; it is also null once the message
  // has been sent.
  std::unique_ptr<DtRtiMsg> myMsg;
};

class DtChangeNotifyLevelCmd : public DtDorAzadCmdBase<DtChangeNotifyLevelCmd> {
 public:
  explicit DtChangeNotifyLevelCmd(QORRti::DtNotifyLevelType level) : myLevel(level) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtNotifyLevelType myLevel;
};

// The settings are passed on unchanged, and only if the initiator is still a federate of the named
// federation when the command runs.
class DtLatencyTestModeCmd : public DtDorAzadCmdBase<DtLatencyTestModeCmd> {
 public:
  DtLatencyTestModeCmd(QORRti::DtString const& fedEx, int initiator, bool runTest, bool continuousUpdate,
                       bool shouldHaltContinuous, bool observingResults, unsigned int interactionPeriod,
                       unsigned int numInteractions, unsigned int payloadBytes)
      : myFedEx(fedEx),
        myInitiator(initiator),
        myRunTest(runTest),
        myContinuousUpdate(continuousUpdate),
        myShouldHaltContinuous(shouldHaltContinuous),
        myObservingResults(observingResults),
        myInteractionPeriod(interactionPeriod),
        myNumInteractions(numInteractions),
        myPayloadBytes(payloadBytes) {}
  void operator()(DtDorAzad const& exec) override;

 private:
  QORRti::DtString myFedEx;
  int myInitiator;
  bool myRunTest, myContinuousUpdate, myShouldHaltContinuous, myObservingResults;
  unsigned int myInteractionPeriod, myNumInteractions, myPayloadBytes;
};

class DtEnableLogCmd : public DtDorAzadCmdBase<DtEnableLogCmd> {
 public:
  void operator()(DtDorAzad const& exec) override;
};

class DtExitCmd : public DtDorAzadCmdBase<DtExitCmd> {
 public:
  void operator()(DtDorAzad const& exec) override;
};
