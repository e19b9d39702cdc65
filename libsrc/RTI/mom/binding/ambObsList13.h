#pragma once

#include <QOR/qzutil/qzHashlist.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzString.h>

#include "rtiAmbServices13.h"

// Watches the services an HLA 1.3 federate calls: one hook per service of RTI::RTIambassador, told after the
// service has done its work, with its arguments, its result (for a service that returns one) and the exception
// that ended it or null. Every hook does nothing by default. In the HLA 1.3 namespace because liblrc13 also holds
// the engine's DtRtiAmbassadorObserver (ambObsList.h), whose hooks take the engine's values.
namespace QORHla13 {

class DtRtiAmbassadorObserver : public QORRti::DtListedObj {
 public:
  ~DtRtiAmbassadorObserver() override;

  DtRtiAmbassadorObserver* next() const;
  DtRtiAmbassadorObserver* prev() const;
  DtRtiAmbassadorObserver* wrapNext() const;
  DtRtiAmbassadorObserver* wrapPrev() const;

// The hooks' parameters keep their names for the overrides.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define DT_OBSERVER13_HOOK(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  virtual void hook hookParams constness {}
  DT_RTIAMB_SERVICES_13(DT_OBSERVER13_HOOK)
#undef DT_OBSERVER13_HOOK
#pragma GCC diagnostic pop
};

// The named HLA 1.3 observers, in the order they were added. Owns them.
class DtRtiAmbObserverList {
 public:
  DtRtiAmbObserverList();
  DtRtiAmbObserverList(DtRtiAmbObserverList const&) = delete;
  DtRtiAmbObserverList& operator=(DtRtiAmbObserverList const&) = delete;
  virtual ~DtRtiAmbObserverList();

  virtual DtRtiAmbassadorObserver* first() const;
  // Takes ownership. An observer already listed under the name is unlinked and deleted.
  virtual void addObserver(QORRti::DtString name, DtRtiAmbassadorObserver* observer);
  // Ownership of the returned observer (null when none has the name) passes to the caller.
  virtual DtRtiAmbassadorObserver* removeObserver(QORRti::DtString name);

 private:
  // The order is the index's value list, so it is made before the index and outlives it.
  QORRti::DtIntrusiveList myOrder;
  QORRti::DtHashlist myIndex;
};

}  // namespace QORHla13
