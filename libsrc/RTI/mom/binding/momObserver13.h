#pragma once

// The MOM observer of the HLA 1.3 build: told of every service an HLA 1.3 federate calls, it reports the
// service with its arguments as the HLA 1.3 MOM's texts while service reporting is on, hands a thrown
// exception to the MOM manager and tells the manager of the state changes the MOM objects publish.

#include <QOR/qzutil/qzString.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "ambObsList13.h"
#include "momNetParam.h"

class DtMomMgr;

namespace QORHla13 {

class DtMomObserver : public DtRtiAmbassadorObserver {
 public:
  // The empty text: every supplied argument a hook does not fill, and the returned argument of every hook that
  // reports no result.
  inline static DtMomNetParameter const theDfltMomArgument{""};
  inline static DtMomNetParameter const theDfltRetVal{""};

  explicit DtMomObserver(DtMomMgr* mgr);
  // The system makes no copies; a copy reports to the same manager, with the counts and the switch it had.
  DtMomObserver(DtMomObserver const& other);
  DtMomObserver& operator=(DtMomObserver const& other);
  ~DtMomObserver() override;

#define DT_MOM_OBSERVER13_HOOK(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  void hook hookParams constness override;
  DT_RTIAMB_SERVICES_13(DT_MOM_OBSERVER13_HOOK)
#undef DT_MOM_OBSERVER13_HOOK

  // What a hook reports: the name, the exception or null, supplied arguments 1 to 5 and the returned argument.
  // Calls the manager with the federate as initiator.
  virtual void observe(QORRti::DtString const& name, RTI::Exception* exception, DtMomNetParameter const& a1,
                       DtMomNetParameter const& a2, DtMomNetParameter const& a3, DtMomNetParameter const& a4,
                       DtMomNetParameter const& a5, DtMomNetParameter const& returned) const;

  // The text forms of the arguments the hooks report.
  static std::string text(char const* value);
  static std::string text(unsigned int value);
  static std::string text(int value);
  static std::string text(double value);
  static std::string text(RTI::Boolean value);
  static std::string text(RTI::ResignAction value);
  static std::string text(RTI::FedTime const& value);
  static std::string text(RTI::AttributeHandleSet const& value);
  static std::string text(RTI::AttributeHandleValuePairSet const& value);
  static std::string text(RTI::ParameterHandleValuePairSet const& value);
  static std::string text(RTI::FederateHandleSet const& value);
  static std::string text(RTI::EventRetractionHandle_s const& value);
  static std::string text(RTI::FederateAmbassador const* value);
  static std::string text(RTI::Region const& value);
  static std::string text(RTI::Region const* value);
  static std::string text(RTI::Region** value);
  // Whether the pointer is set.
  static std::string text(unsigned int const* value);
  static std::string text(RTI::AttributeHandleSet const* value);

  DtMomMgr* momMgr() const { return myMgr; }

  // The object instances the federate registered and deleted successfully since the last reset; the MOM
  // manager's counts of the same names are these.
  virtual void reset();
  virtual std::uint64_t objectRegisterCount() const;
  virtual std::uint64_t objectDeleteCount() const;

 private:
  DtMomMgr* myMgr;
  // Written by the hooks (one body for all, the const ones too) and read where the MOM objects are ticked,
  // another thread in the asynchronous models: atomic, so that read is no data race.
  mutable std::atomic<std::uint64_t> myRegisterCount{0};
  mutable std::atomic<std::uint64_t> myDeleteCount{0};
  bool myEvokeCallbackEnabled = false;
};

}  // namespace QORHla13

// Puts the manager's HLA 1.3 observer into the federate's HLA 1.3 observer list under "MOM Observer" (attach)
// or takes it out and deletes it; the list owns it meanwhile, and an observer whose list went first went with
// it. Answers the observer listed afterwards, null when none is.
QORHla13::DtMomObserver* DtMomAttachObserver13(DtMomMgr* mgr, bool attach);
