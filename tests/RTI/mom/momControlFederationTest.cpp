// A managing federate steers a watched federate through the MOM: the HLAservice interactions it sends are carried
// out by the watched federate's RTI as the federate's own calls, which the watched federate sees through its own
// callbacks and state; refusals come back as HLAreportMOMexception; HLAsetServiceReporting and
// HLAsetExceptionReporting switch the watched federate's reports; a value out of range or a time that does not
// decode is reported and nothing is performed. Federates in processes of their own, in a private network
// namespace, through a real dorazad and hubrelay and without the dorazad.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "attributeHandleSet.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "mInteraction.h"
#include "modAttrState.h"
#include "momNetParam.h"
#include "pHandValSet.h"
#include "privateNetns.h"
#include "repExc.h"
#include "repMomExc.h"
#include "repServInv.h"
#include "serEnTimeReg.h"
#include "serFedSavBeg.h"
#include "serFedSavComp.h"
#include "serPubObj.h"
#include "serResign.h"
#include "serSubInt.h"
#include "serSyncAch.h"
#include "serTimeAdv.h"
#include "setExcLog.h"
#include "setSerRep.h"
#include "setTiming.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::data;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

std::wstring const theVehicles = daztest::theVehicles;

enum class Mode { Dorazad, NoDorazad };

std::wstring settings(Mode mode, int model = 0) {
  std::string const mom =
      "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 0)\n"
      "(setqb RTI_processingModel " +
      std::to_string(model) + ")\n";
  if (mode == Mode::Dorazad) return daztest::federateSettings(true, mom);
  std::wstring const plain = QorTest::steps::withoutDorazad(L"239.17.0.35", 27435);
  return plain + L" (setqb RTI_enableFederateHeartbeat 0)\n" + std::wstring(mom.begin(), mom.end());
}

rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecution(L"Roads", theVehicles);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Roads", {theVehicles});
}

// What the watched federate tells the test, one number each.
enum Event : long long {
  Joined = 1,
  RegulationEnabled = 100,
  Granted = 200,  // + the granted time
  FireReceived = 300,
  Announced = 400,
  Synchronized = 401,
  SaveInitiated = 500,
  Saved = 501,
  NotSaved = 502,
  Registered = 600,  // then the object's handle
  NotRegistered = 601,
  Owned = 700,  // + 1 when the federate owns the attribute
  ServicesCalled = 800,
  SubscribedToReports = 900,
  SubscriptionRefused = 901,
  StillJoined = 1000,
  NotJoined = 1001,
};

class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  explicit Watcher(ChildFederate& self) : mySelf(self) {}
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { mySelf.report(RegulationEnabled); }
  void timeAdvanceGrant(rti1516e::LogicalTime const& t) override {
    mySelf.report(Granted + static_cast<long long>(dynamic_cast<rti1516e::HLAfloat64Time const&>(t).getTime()));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    mySelf.report(FireReceived);
  }
  void announceSynchronizationPoint(std::wstring const&, rti1516e::VariableLengthData const&) override {
    mySelf.report(Announced);
  }
  void federationSynchronized(std::wstring const&, rti1516e::FederateHandleSet const&) override {
    mySelf.report(Synchronized);
  }
  void initiateFederateSave(std::wstring const&) override { mySelf.report(SaveInitiated); }
  void federationSaved() override { mySelf.report(Saved); }
  void federationNotSaved(rti1516e::SaveFailureReason) override { mySelf.report(NotSaved); }

 private:
  ChildFederate& mySelf;
};

// The watched federate: joins, reports Joined and its handle, and then acts on words while it evokes.
std::function<int(ChildFederate&)> watched(Mode mode, int model) {
  return [mode, model](ChildFederate& self) {
    Watcher federate(self);
    auto rti = daztest::connectedWith(federate, settings(mode, model));
    rti1516e::FederateHandle const me = createAndJoin(*rti, L"watched");
    self.report(Joined);
    self.report(static_cast<long long>(daztest::handleValue(me)));
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const position = rti->getAttributeHandle(vehicle, L"position");
    auto const fire = rti->getInteractionClassHandle(L"Fire");
    rti1516e::ObjectInstanceHandle object;
    for (char word = self.evokeUntilWord(*rti); word != 'q'; word = self.evokeUntilWord(*rti)) {
      switch (word) {
        case 'r':
          try {
            object = rti->registerObjectInstance(vehicle);
            self.report(Registered);
            self.report(static_cast<long long>(rti1516e::makeObjectInstanceHandleImpl(object)));
          } catch (rti1516e::Exception const&) {
            self.report(NotRegistered);
          }
          break;
        case 'o':
          self.report(Owned + (rti->isAttributeOwnedByFederate(object, position) ? 1 : 0));
          break;
        case 'a':
          // Three services of its own while the managing federate listens to its service reports.
          rti->getObjectClassHandle(L"Vehicle");
          rti->getInteractionClassName(fire);
          rti->publishInteractionClass(fire);
          self.report(ServicesCalled);
          break;
        case 'x':
          try {
            rti->getObjectClassHandle(L"NoSuchClass");
          } catch (rti1516e::NameNotFound const&) {
          }
          self.report(ServicesCalled);
          break;
        case 'S':
        case 'U':
        case 'M':
          // The service reports, a class above them, a class apart from them.
          try {
            rti->subscribeInteractionClass(rti->getInteractionClassHandle(
                word == 'S'   ? L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation"
                : word == 'U' ? L"HLAmanager.HLAfederate.HLAreport"
                              : L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications"));
            self.report(SubscribedToReports);
          } catch (rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM const&) {
            self.report(SubscriptionRefused);
          }
          break;
        case 'z':
          try {
            rti->publishInteractionClass(fire);
            self.report(StillJoined);
          } catch (rti1516e::FederateNotExecutionMember const&) {
            self.report(NotJoined);
          }
          break;
        default:
          return 4;
      }
    }
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    } catch (rti1516e::FederateNotExecutionMember const&) {
      // A managing federate resigned it.
    }
    rti->disconnect();
    return 0;
  };
}

DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

struct MomException {
  std::wstring service, text;
  bool parameterError;
  unsigned long federate;
};
struct ServiceReport {
  std::wstring service;
  unsigned long serial;
  bool success;
  std::vector<DtMomArgument> supplied;
};

// The managing federate: decodes the MOM's reports it receives.
class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    rti1516e::ParameterHandleValueMap copy(values);
    DtPhvps set(&copy);
    if (cls == momExceptionClass) {
      DtReportMomExceptionInteraction report;
      report.setHandleMapper(fom);
      report.setFromPhvps(set);
      momExceptions.push_back(
          {report.serviceName(), report.exception(), report.parameterError(), report.federateHandle()});
    } else if (cls == serviceClass) {
      DtReportServiceInvocationInteraction report;
      report.setHandleMapper(fom);
      report.setFromPhvps(set);
      services.push_back(
          {report.service(), report.serialNumber(), report.successIndicator(), report.suppliedArguments()});
    } else if (cls == exceptionClass) {
      DtReportExceptionInteraction report;
      report.setHandleMapper(fom);
      report.setFromPhvps(set);
      exceptions.push_back(report.serviceName());
    }
  }
  void announceSynchronizationPoint(std::wstring const&, rti1516e::VariableLengthData const&) override {
    announced = true;
  }
  void initiateFederateSave(std::wstring const&) override { saveInitiated = true; }
  void federationSaved() override { saved = true; }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }
  bool announced = false, saveInitiated = false, saved = false;
  int reflections = 0;
  DtFomClassMgr* fom = nullptr;
  rti1516e::InteractionClassHandle momExceptionClass, serviceClass, exceptionClass;
  std::vector<MomException> momExceptions;
  std::vector<ServiceReport> services;
  std::vector<std::wstring> exceptions;
};

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

std::wstring const theService = L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.";

struct Case {
  Mode mode;
  // The watched federate's processing model: in the asynchronous ones the MOM performs the services on the
  // receive thread.
  int model;
};

class MomControlFederation : public ::testing::TestWithParam<Case> {
 protected:
  // Sends the interaction as the managing federate, addressed to the watched one; `alter` may change the
  // encoded values first.
  void send(DtMomInteraction& interaction,
            std::function<void(rti1516e::ParameterHandleValueMap&)> const& alter = nullptr) {
    interaction.setHandleMapper(manager.fom);
    interaction.setFederateHandle(target);
    rti1516e::ParameterHandleValueMap values(*interaction.phvps()->getImplementation());
    if (alter) alter(values);
    auto const cls = rti->getInteractionClassHandle(QORRti::DtToWString(interaction.name()));
    if (published.insert(cls).second) rti->publishInteractionClass(cls);
    rti->sendInteraction(cls, values, data("mom"));
  }
  rti1516e::ParameterHandle parameter(DtMomInteraction const& interaction, wchar_t const* name) {
    return rti->getParameterHandle(rti->getInteractionClassHandle(QORRti::DtToWString(interaction.name())), name);
  }
  // The next number the watched federate tells, evoking meanwhile; -1 when none came in time.
  long long next(ChildFederate& w, double seconds = 15.0) {
    long long value = -1;
    evokeUntil(
        *rti, [&] { return w.read(value, 1); }, seconds);
    return value;
  }
  // Whether a MOM exception for the service came, evoking until it did.
  MomException const* momExceptionFor(std::wstring const& service, double seconds = 10.0) {
    MomException const* found = nullptr;
    evokeUntil(
        *rti,
        [&] {
          for (auto const& e : manager.momExceptions)
            if (e.service == service) found = &e;
          return found != nullptr;
        },
        seconds);
    return found;
  }

  // The whole scenario, as the managing federate.
  void steer(Mode mode, int model);

  Manager manager;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  unsigned long target = 0;
  std::set<rti1516e::InteractionClassHandle> published;
};

TEST_P(MomControlFederation, ServiceInteractionsArePerformedByTheWatchedFederateAndRefusalsAreReported) {
  Mode const mode = GetParam().mode;
  int const model = GetParam().model;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-control");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode == Mode::Dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    try {
      steer(mode, model);
    } catch (rti1516e::Exception const& e) {
      ADD_FAILURE() << "the managing federate's call failed: " << narrow(e.what());
    }
    if (dorazad) dorazad->stop();
  });
}

void MomControlFederation::steer(Mode mode, int model) {
  {
    rti = daztest::connectedWith(manager, settings(mode));
    createAndJoin(*rti, L"manager");
    manager.fom = engineOf(*rti)->fom();
    manager.momExceptionClass =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception");
    manager.serviceClass =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation");
    manager.exceptionClass = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportException");
    rti->subscribeInteractionClass(manager.momExceptionClass);
    rti->subscribeInteractionClass(manager.serviceClass);
    rti->subscribeInteractionClass(manager.exceptionClass);
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const position = rti->getAttributeHandle(vehicle, L"position");
    auto const fire = rti->getInteractionClassHandle(L"Fire");
    rti->publishInteractionClass(fire);

    ChildFederate w(watched(mode, model));
    ASSERT_EQ(Joined, next(w, 30.0));
    long long handle = next(w);
    ASSERT_GT(handle, 0);
    // The MOM names federates by the handle within the federation.
    target = static_cast<unsigned long>(handle) & 0xFFFF;
    evokeFor(*rti, 0.5);

    // Publication: before it the watched federate cannot register a Vehicle, after it it can.
    w.say('r');
    EXPECT_EQ(NotRegistered, next(w));
    {
      DtPublishObjectClassInteraction publish;
      publish.setObjectClassHandle(rti1516e::makeObjectClassHandleImpl(vehicle));
      DtAttributeHandleSet attributes;
      attributes.add(rti1516e::makeAttributeHandleImpl(position));
      publish.setAttributeList(attributes);
      send(publish);
    }
    evokeFor(*rti, 0.5);
    w.say('r');
    ASSERT_EQ(Registered, next(w));
    long long const object = next(w);

    // Subscription: the watched federate receives the Fire the manager sends.
    {
      DtSubscribeInteractionClassInteraction subscribe;
      subscribe.setInteractionHandle(rti1516e::makeInteractionClassHandleImpl(fire));
      subscribe.setActive(true);
      send(subscribe);
    }
    evokeFor(*rti, 0.5);
    rti->sendInteraction(fire, {}, data("f"));
    EXPECT_EQ(FireReceived, next(w));

    // Attribute state: releasing the attribute makes the watched federate no owner of it; taking over an
    // object it does not know is refused with the reason.
    w.say('o');
    EXPECT_EQ(Owned + 1, next(w));
    {
      DtModifyAttributeStateInteraction release;
      release.setObjectInstance(static_cast<unsigned long>(object));
      release.setAttribute(rti1516e::makeAttributeHandleImpl(position));
      release.setAttributeState(DtMomUnowned);
      send(release);
      evokeFor(*rti, 0.5);
      w.say('o');
      EXPECT_EQ(Owned, next(w)) << "the attribute went to the watched federate's RTI";
      DtModifyAttributeStateInteraction take;
      take.setObjectInstance(static_cast<unsigned long>(object) + 1000);
      take.setAttribute(rti1516e::makeAttributeHandleImpl(position));
      take.setAttributeState(DtMomOwned);
      send(take);
      MomException const* refused =
          momExceptionFor(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAmodifyAttributeState");
      ASSERT_NE(nullptr, refused);
      EXPECT_EQ(L"Object not known.", refused->text);
      EXPECT_FALSE(refused->parameterError);
      EXPECT_EQ(target, refused->federate);
    }

    // Service reporting: every service the watched federate calls is reported with serial numbers 0, 1, 2...
    {
      DtSetServiceReportingInteraction on;
      on.setReportingState(true);
      send(on);
      evokeFor(*rti, 0.5);
      w.say('a');
      EXPECT_EQ(ServicesCalled, next(w));
      ASSERT_TRUE(evokeUntil(
          *rti,
          [&] {
            return std::any_of(manager.services.begin(), manager.services.end(),
                               [](ServiceReport const& r) { return r.service == L"publishInteractionClass"; });
          },
          10.0));
      DtSetServiceReportingInteraction off;
      off.setReportingState(false);
      send(off);
      evokeFor(*rti, 1.0);
      std::vector<ServiceReport> reports = manager.services;
      std::sort(reports.begin(), reports.end(),
                [](ServiceReport const& a, ServiceReport const& b) { return a.serial < b.serial; });
      ASSERT_FALSE(reports.empty());
      for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(i, reports[i].serial) << narrow(reports[i].service);
      std::vector<std::wstring> own;
      for (auto const& r : reports)
        if (r.service.rfind(L"evoke", 0) != 0) own.push_back(r.service);
      std::vector<std::wstring> const expected = {L"getObjectClassHandle", L"getInteractionClassName",
                                                  L"publishInteractionClass"};
      EXPECT_EQ(expected, own);
      for (auto const& r : reports) {
        EXPECT_TRUE(r.success) << narrow(r.service);
        if (r.service == L"getObjectClassHandle") {
          ASSERT_EQ(1u, r.supplied.size());
          EXPECT_NE(std::wstring::npos, static_cast<std::wstring const&>(r.supplied[0]).find(L"Vehicle"));
        }
      }
      std::size_t const count = manager.services.size();
      w.say('a');
      EXPECT_EQ(ServicesCalled, next(w));
      evokeFor(*rti, 1.0);
      EXPECT_EQ(count, manager.services.size()) << "reporting is off again";

      // While its services are reported, the watched federate may subscribe neither the service reports nor a
      // class above them; another MOM class it may.
      send(on);
      evokeFor(*rti, 0.5);
      w.say('S');
      EXPECT_EQ(SubscriptionRefused, next(w));
      w.say('U');
      EXPECT_EQ(SubscriptionRefused, next(w));
      w.say('M');
      EXPECT_EQ(SubscribedToReports, next(w));
      send(off);
      evokeFor(*rti, 1.0);
      std::size_t const quiet = manager.services.size();

      // Refused while the watched federate subscribes to the reports itself; reporting stays off.
      w.say('S');
      EXPECT_EQ(SubscribedToReports, next(w));
      send(on);
      MomException const* refused =
          momExceptionFor(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetServiceReporting");
      ASSERT_NE(nullptr, refused);
      EXPECT_EQ(L"FederateServiceInvocationsAreBeingReportedViaMOM", refused->text);
      EXPECT_TRUE(refused->parameterError);
      w.say('a');
      EXPECT_EQ(ServicesCalled, next(w));
      evokeFor(*rti, 1.0);
      EXPECT_EQ(quiet, manager.services.size());
    }

    // Exception reporting: on, a failed service of the watched federate is reported; off, it is not.
    {
      DtSetExceptionLoggingInteraction on;
      on.setLoggingState(true);
      send(on);
      evokeFor(*rti, 0.5);
      w.say('x');
      EXPECT_EQ(ServicesCalled, next(w));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return !manager.exceptions.empty(); }, 10.0));
      if (!manager.exceptions.empty()) {
        EXPECT_EQ(L"getObjectClassHandle", manager.exceptions.front());
      }
      DtSetExceptionLoggingInteraction off;
      off.setLoggingState(false);
      send(off);
      evokeFor(*rti, 0.5);
      std::size_t const count = manager.exceptions.size();
      w.say('x');
      EXPECT_EQ(ServicesCalled, next(w));
      evokeFor(*rti, 1.0);
      EXPECT_EQ(count, manager.exceptions.size());
    }

    if (mode == Mode::Dorazad) {
      // Synchronization: the point is achieved for the watched federate by the manager's interaction.
      rti->registerFederationSynchronizationPoint(L"ready", data(""));
      EXPECT_EQ(Announced, next(w));
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return manager.announced; }, 10.0));
      DtSynchronizationPointAchievedInteraction achieved;
      achieved.setLabel(L"ready");
      send(achieved);
      rti->synchronizationPointAchieved(L"ready");
      EXPECT_EQ(Synchronized, next(w));

      // Time: regulation is enabled for the watched federate, a second request is refused by its RTI.
      DtEnableTimeRegulationInteraction regulate;
      regulate.setLookahead(rti1516e::HLAfloat64Interval(1.0));
      send(regulate);
      EXPECT_EQ(RegulationEnabled, next(w));
      send(regulate);
      MomException const* refused = momExceptionFor(theService + L"HLAenableTimeRegulation");
      ASSERT_NE(nullptr, refused);
      EXPECT_FALSE(refused->parameterError);
      EXPECT_FALSE(refused->text.empty());
      DtTimeAdvanceRequestInteraction advance;
      advance.setFedtime(rti1516e::HLAfloat64Time(5.0));
      send(advance);
      EXPECT_EQ(Granted + 5, next(w));
      advance.setFedtime(rti1516e::HLAfloat64Time(7.0));
      send(advance);
      EXPECT_EQ(Granted + 7, next(w));
      // A time stamp of four bytes is no time of the federation, nor is one whose length word announces more
      // bytes than it carries: the interaction is complete, its time does not decode, which is reported, and
      // there is no advance to the time held from before.
      std::string const fourBytes("\0\0\0\4\1\2\3\4", 8);
      std::string const misframed("\0\0\0\x08\x40\x04\0\0\0\0", 10);
      for (std::string const& time : {fourBytes, misframed}) {
        manager.momExceptions.clear();
        send(advance, [&](rti1516e::ParameterHandleValueMap& values) {
          values[parameter(advance, L"HLAtimeStamp")] = rti1516e::VariableLengthData(time.data(), time.size());
        });
        refused = momExceptionFor(theService + L"HLAtimeAdvanceRequest");
        ASSERT_NE(nullptr, refused);
        std::wstring const invalid = L"Invalid parameter value: HLAtimeStamp";
        EXPECT_TRUE(refused->text.size() >= invalid.size() &&
                    refused->text.compare(refused->text.size() - invalid.size(), invalid.size(), invalid) == 0)
            << narrow(refused->text);
        w.say('z');
        EXPECT_EQ(StillJoined, next(w)) << "no grant came before";
      }

      // Save: the watched federate's part of the save is done by the manager's interactions.
      DtFederateSaveBegunInteraction begun;
      DtFederateSaveCompleteInteraction complete;
      complete.setSuccessIndicator(1);
      // Published before the save, which allows no publication.
      for (DtMomInteraction const* i : std::vector<DtMomInteraction const*>{&begun, &complete}) {
        auto const cls = rti->getInteractionClassHandle(QORRti::DtToWString(i->name()));
        if (published.insert(cls).second) rti->publishInteractionClass(cls);
      }
      rti->requestFederationSave(L"steered");
      EXPECT_EQ(SaveInitiated, next(w));
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return manager.saveInitiated; }, 10.0));
      rti->federateSaveBegun();
      send(begun);
      send(complete);
      rti->federateSaveComplete();
      EXPECT_EQ(Saved, next(w));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return manager.saved; }, 10.0));
    }

    // Timing: with HLAsetTiming 5 the next tick sends the periodic attributes, the next ones come 5 s later.
    {
      auto const federateClass = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
      rti->subscribeObjectClassAttributes(federateClass, {rti->getAttributeHandle(federateClass, L"HLAupdatesSent")});
      evokeFor(*rti, 1.0);
      int const before = manager.reflections;
      DtSetTimingInteraction timing;
      // A negative period is refused and changes nothing: no periodic updates start.
      timing.setReportPeriod(-5);
      send(timing);
      MomException const* refused =
          momExceptionFor(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetTiming");
      ASSERT_NE(nullptr, refused);
      EXPECT_EQ(0u, refused->text.rfind(L"Invalid parameter value sent from federate ", 0)) << narrow(refused->text);
      std::wstring const to = L" to federate " + std::to_wstring(target);
      EXPECT_TRUE(refused->text.size() > to.size() &&
                  refused->text.compare(refused->text.size() - to.size(), to.size(), to) == 0)
          << narrow(refused->text);
      EXPECT_TRUE(refused->parameterError == false);
      evokeFor(*rti, 2.0);
      EXPECT_EQ(before, manager.reflections) << "the refused period started no updates";
      timing.setReportPeriod(5);
      send(timing);
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return manager.reflections > before; }, 3.0))
          << "the next tick sends";
      int const first = manager.reflections;
      evokeFor(*rti, 3.5);
      EXPECT_EQ(first, manager.reflections) << "nothing within the period";
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return manager.reflections > first; }, 3.0))
          << "again after 5 s";
      timing.setReportPeriod(0);
      send(timing);
    }

    // Resignation: an action outside the MIM's range is reported and the federate stays; a valid one resigns it.
    {
      DtResignFederationExecutionInteraction resign;
      resign.setResignAction(static_cast<rti1516e::ResignAction>(2));
      send(resign, [&](rti1516e::ParameterHandleValueMap& values) {
        DtMomNetParameter const seven(7);
        values[parameter(resign, L"HLAresignAction")] =
            rti1516e::VariableLengthData(seven.bytes(), static_cast<std::size_t>(seven.length()));
      });
      MomException const* refused = momExceptionFor(theService + L"HLAresignFederationExecution");
      ASSERT_NE(nullptr, refused);
      EXPECT_EQ(0u, refused->text.rfind(L"Missing parameter(s): received 2 out of possibly", 0))
          << narrow(refused->text);
      w.say('z');
      EXPECT_EQ(StillJoined, next(w));
      DtResignFederationExecutionInteraction valid;
      valid.setResignAction(static_cast<rti1516e::ResignAction>(2));  // DELETE_OBJECTS
      send(valid);
      evokeFor(*rti, 1.0);
      w.say('z');
      EXPECT_EQ(NotJoined, next(w));
    }
    w.say('q');
    EXPECT_EQ(0, w.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, MomControlFederation,
                         ::testing::Values(Case{Mode::Dorazad, 0}, Case{Mode::NoDorazad, 0}, Case{Mode::Dorazad, 2},
                                           Case{Mode::NoDorazad, 3}),
                         [](::testing::TestParamInfo<Case> const& info) {
                           return std::string(info.param.mode == Mode::Dorazad ? "ThroughTheDorazad"
                                                                               : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

}  // namespace
