#pragma once

#include <QOR/qzutil/qzHashlist.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzString.h>

#include "lrcGeneration.h"

#if defined(QOR_LRC_1516)
#include "rtiAmbServices1516.h"
// The services of this build's ambassador, for the observers and the layers that expand every service.
#define DT_RTIAMB_SERVICES DT_RTIAMB_SERVICES_1516
#else
#include "rtiAmbServices1516e.h"
#define DT_RTIAMB_SERVICES DT_RTIAMB_SERVICES_1516E
#endif

// Watches the services a federate calls: one hook per service, told after the service has done its work,
// with its arguments, its result (for a service that returns one) and the exception that ended it or null.
// Every hook does nothing by default.
class DtRtiAmbassadorObserver : public QORRti::DtListedObj {
 public:
  ~DtRtiAmbassadorObserver() override;

  DtRtiAmbassadorObserver* next() const;
  DtRtiAmbassadorObserver* prev() const;
  DtRtiAmbassadorObserver* wrapNext() const;
  DtRtiAmbassadorObserver* wrapPrev() const;

// The hooks keep their parameters' names, which the service lists give, though the empty bodies use none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define DT_OBSERVER_HOOK(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  virtual void hook hookParams constness {}
  DT_RTIAMB_SERVICES(DT_OBSERVER_HOOK)
#undef DT_OBSERVER_HOOK
#pragma GCC diagnostic pop
};

// The named observers the implementor tells of every service, in the order they were added. Owns them.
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
