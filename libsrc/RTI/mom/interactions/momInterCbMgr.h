#pragma once

// Callbacks on decoded MOM interactions, one list per interaction class handle; the newest registration runs
// first.

#include <QOR/qzutil/qzList.h>

#include <memory>
#include <set>

class DtFomClassMgr;
class DtMomInteraction;

class DtMomInterCallbackInfo {
 public:
  using Function = void (*)(DtMomInteraction const&, void*);

  DtMomInterCallbackInfo(Function func, void* usr) : myFunc(func), myUsr(usr) {}
  DtMomInterCallbackInfo(DtMomInterCallbackInfo const&) = default;
  DtMomInterCallbackInfo& operator=(DtMomInterCallbackInfo const&) = default;
  virtual ~DtMomInterCallbackInfo();

  virtual bool match(DtMomInterCallbackInfo const& other) const {
    return myFunc == other.myFunc && myUsr == other.myUsr;
  }
  virtual Function func() const { return myFunc; }
  virtual void* usr() const { return myUsr; }

 private:
  Function myFunc;
  void* myUsr;
};

// The entry of a callback that takes one concrete MOM interaction class: the manager calls the entry's own
// function, which hands the interaction on as that class, so no function is called through another type.
// Entries match by the typed function and the user's data.
template <class Interaction>
class DtTypedMomInterCallbackInfo : public DtMomInterCallbackInfo {
 public:
  using TypedFunction = void (*)(Interaction const&, void*);

  DtTypedMomInterCallbackInfo(TypedFunction func, void* usr)
      : DtMomInterCallbackInfo(&call, this), myTypedFunc(func), myTypedUsr(usr) {}
  DtTypedMomInterCallbackInfo(DtTypedMomInterCallbackInfo const&) = delete;
  DtTypedMomInterCallbackInfo& operator=(DtTypedMomInterCallbackInfo const&) = delete;

  bool match(DtMomInterCallbackInfo const& other) const override {
    auto const* typed = dynamic_cast<DtTypedMomInterCallbackInfo const*>(&other);
    return typed && typed->myTypedFunc == myTypedFunc && typed->myTypedUsr == myTypedUsr;
  }

 private:
  static void call(DtMomInteraction const& interaction, void* self) {
    auto const* info = static_cast<DtTypedMomInterCallbackInfo const*>(self);
    auto const* typed = dynamic_cast<Interaction const*>(&interaction);
    if (typed && info->myTypedFunc) info->myTypedFunc(*typed, info->myTypedUsr);
  }

  TypedFunction myTypedFunc;
  void* myTypedUsr;
};

class DtMomInterCbMgr {
 public:
  // As many lists as the FOM has interaction class handles now.
  explicit DtMomInterCbMgr(DtFomClassMgr* fom);
  DtMomInterCbMgr(DtMomInterCbMgr const&) = delete;
  DtMomInterCbMgr& operator=(DtMomInterCbMgr const&) = delete;
  virtual ~DtMomInterCbMgr();

  virtual DtFomClassMgr* fom() const { return myFom; }
  // A handle without a list is warned about and the registration dropped.
  virtual void addInterCallback(unsigned long classHandle, DtMomInterCallbackInfo::Function func, void* usr);
  // Every entry of the function and data; nothing for a handle without a list.
  virtual void removeInterCallback(unsigned long classHandle, DtMomInterCallbackInfo::Function func, void* usr);
  // Calls the class's callbacks in list order; a callback may remove its own entry or any other (removed entries
  // are not called and are deleted once the outermost call ends). Catches nothing.
  virtual void processInteraction(DtMomInteraction const& interaction) const;
  virtual unsigned long numCallbacks(unsigned long classHandle) const;
  // Takes the entry.
  virtual void addInterCallback(unsigned long classHandle, DtMomInterCallbackInfo* info);
  virtual void removeInterCallback(unsigned long classHandle, DtMomInterCallbackInfo const& info);

 private:
  // Deletes the entries removed while callbacks ran.
  void purge() const;

  std::unique_ptr<QORRti::DtList[]> callbackLists;
  DtFomClassMgr* myFom;
  unsigned long listCount;
  // While callbacks run, a removal only marks the entry: the walk holds its neighbours, and a callback that
  // removed the entry after its own would have the walk go on through freed memory.
  mutable int myWalks = 0;
  mutable std::set<DtMomInterCallbackInfo const*> myRemoved;
};
