#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>

#include <memory>
#include <mutex>
#include <vector>

#include "ambassadorFace.h"

class DtPrinterBuf;
class DtAssistantPrinter;

class DtAsyncConnectionMgr;
class DtConnectionMgr;
class DtFederateMgr;
class DtRIDParameters;
class DtStewardLrcClient;
class DtFedAmbWrapper;
class DtFomClassMgr;
class DtInteractionMgr;
class DtObjectMgr;
class DtRtiAmbassadorObserver;
class DtRtiAmbObserverList;

// What the federate's connect asked of the processing model: immediate (receive-thread) callbacks, evoked
// ones, or (the generations whose connect has no callback model) whatever the RID says.
enum DtProcessingModelOverride : int { DtImmediateCallbacks = 0, DtEvokedCallbacks = 1, DtKeepProcessingModel = 2 };

// What every generation's implementor shares: the connection it owns (RID parameters, connection manager,
// federate manager, assistant client, connection observers), the checks that open every service, the
// service bracket and the tear-down. The generation's implementor raises the standard exceptions.
class DtRtiAmbassadorBaseImplementor : public DtAmbassadorFace {
 public:
  DtRtiAmbassadorBaseImplementor();
  DtRtiAmbassadorBaseImplementor(DtRtiAmbassadorBaseImplementor const&) = delete;
  DtRtiAmbassadorBaseImplementor& operator=(DtRtiAmbassadorBaseImplementor const&) = delete;
  // Clears the connection: the connection manager is shut down and deleted even while joined.
  virtual ~DtRtiAmbassadorBaseImplementor();

  virtual bool isConnected() const { return myConnectMgr && myFedMgr; }
  DtRIDParameters* params() const { return myParams.get(); }
  DtConnectionMgr* nakedConnectMgr() const { return myConnectMgr.get(); }
  DtFederateMgr* nakedFedMgr() const { return myFedMgr.get(); }
  // Each throws NotConnected without its manager; the federate manager also RTIinternalError once the
  // federate was resigned by the dorazad.
  virtual DtFederateMgr* validatedFedMgr() const;
  virtual DtConnectionMgr* validatedConnectMgr() const;
  // FederateNotExecutionMember "Federate not joined when calling <name>" unless joined.
  virtual DtFederateMgr* validateIsJoined(QORRti::DtString const& serviceName) const;
  // The federate manager's object, interaction and FOM class managers, with validatedFedMgr's refusals.
  virtual DtObjectMgr* objMgr();
  virtual DtInteractionMgr* interMgr();
  virtual DtFomClassMgr* fomMgr();
  // validateIsJoined when the service must be joined, else validatedFedMgr; the name becomes a text only for a
  // refusal, so that the check of every call makes no copy of it.
  DtFederateMgr* checkedFedMgr(char const* serviceName, bool mustBeJoined) const;
  // One tick of the federate manager; RTIinternalError once the federate was resigned by the dorazad.
  virtual bool tickOnce();
  // The connection manager's service-call count after counting one more call; NotConnected without one.
  virtual unsigned long incrementServiceCallCount();

  // The service-call lock of models 2 and 3; true when it was taken.
  virtual bool enterServiceCall(QORRti::DtString const& serviceName);
  virtual void exitServiceCall(QORRti::DtString const& serviceName);

  DtRtiAmbObserverList* observers() override;
  DtRtiAmbObserverList const* observers() const override;
  virtual void addObserver(QORRti::DtString const& name, DtRtiAmbassadorObserver* observer);
  virtual DtRtiAmbassadorObserver* removeObserver(QORRti::DtString const& name);
  virtual void addFedAmbWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper);
  virtual DtFedAmbWrapper* removeFedAmbWrapper(QORRti::DtString const& name);

  virtual void printDisabledService(QORRti::DtString const& serviceName);

  // The printer on, or off, the five notify streams (fatal, warning, information, verbose, debug); a null
  // printer does nothing.
  virtual void attachStreams(QORRti::DtPrinter* printer);
  virtual void detachStreams(QORRti::DtPrinter* printer);
  // The connection steps that every API generation's implementor takes alike.
  virtual void performParameterOverrides(DtRIDParameters& params, DtProcessingModelOverride processingModelOverride);
  void openLogFile();
  void detachStreamsFromLevel(int level);
  bool performMulticastDiscovery();
  virtual void detachAllStreams();
  std::shared_ptr<QORRti::DtFilePrinter> logPrinter() const { return myLogPrinter; }
  // A log file in the temporary directory, on the assistant's request; once only.
  virtual void enableLogging();

  // The ambassador's end, which deletes the implementor. A callback may delete its ambassador: inside an evoke
  // (or tick) the implementor then goes once the outermost one has returned (DtEvokeHold), and on the LRC's own
  // thread (immediate callbacks) it goes on another thread, which waits for that one to finish the callback. Either
  // way no callback is delivered any more.
  static void release(DtRtiAmbassadorBaseImplementor* implementor);
  // Whether the ambassador was deleted while the implementor had to stay: an evoke loop ends at once.
  bool released() const;

  [[noreturn]] virtual void throwInternalError(QORRti::DtString const& text) const = 0;
  [[noreturn]] virtual void throwNotConnected(QORRti::DtString const& text) const = 0;
  [[noreturn]] virtual void throwNotJoined(QORRti::DtString const& text) const = 0;

  // Seconds since construction, and since the Unix epoch.
  double elapsedRealTime() const;
  // Inline: every pass of the evoke loops reads it (issue 110).
  double absRealTime() const { return myClock.absRealTime(); }

 protected:
  // NotConnected once the reliable connection is gone for good: nothing a service sends would arrive.
  void checkConnectionKept(char const* serviceName) const;
  // The opening of a service: the connection check (joined, or only connected for the services that come
  // before a join), the service count and the entry line. Returns the federate manager to use.
  // The timed entry line may carry a text after its colon.
  DtFederateMgr* prologue(char const* serviceName, bool mustBeJoined, bool timed = true,
                          char const* entryText = nullptr);

  virtual void shutdown();
  virtual void clearManagers();
  virtual void clearConnection();

  // The connection steps of every generation: the setup reads the settings and makes the assistant client, the
  // streams and the log file; the completion makes the connection and federate managers (false, with the reason,
  // when multicast discovery fails). Where the generations differ the step says so; what an implementor adds of
  // its own comes in through the two hooks below.
  virtual void setupConnection(std::vector<QORRti::DtString> const& arguments,
                               DtProcessingModelOverride processingModelOverride);
  // Asks the local assistant for the connection and writes its answer into the parameters (replaced by the RID
  // configuration it names); the creation arguments are applied again over the answer.
  void askAssistantForConnection(std::vector<QORRti::DtString> const& arguments,
                                 DtProcessingModelOverride processingModelOverride);
  void installCrashPrinter();
  virtual bool completeConnection(QORRti::DtString& failure);
  // The assistant client on the port: the standard one unless the implementor makes its own.
  virtual std::shared_ptr<DtStewardLrcClient> makeAssistantClient(int clientPort);
  // The federate manager is set; the service-call lock is held.
  virtual void federateMgrReady() {}

  std::unique_ptr<DtRIDParameters> myParams;
  std::unique_ptr<DtConnectionMgr> myConnectMgr;
  std::unique_ptr<DtFederateMgr> myFedMgr;
  std::shared_ptr<DtStewardLrcClient> myClient;
  std::unique_ptr<DtRtiAmbObserverList> myConstructionObservers;
  std::unique_ptr<DtRtiAmbObserverList> myConnectionObservers;
  // The federate's own log file (RTI_logFileName, or the one the assistant asked for), attached to the
  // five notify streams while connected.
  std::shared_ptr<QORRti::DtFilePrinter> myLogPrinter;
  // Hands the fatal and warning lines to the assistant while connected; pop-ups shown there are not sent twice.
  std::unique_ptr<DtAssistantPrinter> myAssistantPrinter;
  // Every line the notify streams print from construction until the connection is set up, so that it
  // reaches the log file too; collected again after each disconnect.
  std::shared_ptr<DtPrinterBuf> myStartupBuffer;
  std::unique_ptr<QORRti::DtPrinter> myBufferPrinter;
  // Writes the start-up buffer to the notify streams (not to the console, which printed it already) and
  // empties it; the buffer printer is detached.
  void replayStartupBuffer();
  // RTI_useBusyWaitForTickMinMax, read at each connection.
  bool myBusyWait = false;

 private:
  friend class DtEvokeHold;
  // The evokes running on the implementor and whether the ambassador went meanwhile (see release).
  mutable std::mutex myReleaseMutex;
  int myEvokeHolds = 0;
  bool myReleased = false;
  // Started with the implementor: the real times of the entry lines.
  QORRti::DtClock myClock;
  // The connection manager as the asynchronous one it mostly is, cast once when it is made (null otherwise).
  DtAsyncConnectionMgr* myAsyncConnectMgr = nullptr;
};

// Held by the ambassador around each evoke (or tick): an ambassador deleted by a callback inside it leaves the
// implementor to the hold, which deletes it once the outermost evoke has returned and left its service call.
class DtEvokeHold {
 public:
  explicit DtEvokeHold(DtRtiAmbassadorBaseImplementor& implementor);
  ~DtEvokeHold();
  DtEvokeHold(DtEvokeHold const&) = delete;
  DtEvokeHold& operator=(DtEvokeHold const&) = delete;

 private:
  DtRtiAmbassadorBaseImplementor& myImplementor;
};
