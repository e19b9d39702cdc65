#pragma once

// The values and tag of one kind of call, kept per thread between calls: their entries are made once and pointed
// at each call's bytes in place, so that a stream of updates or interactions allocates nothing here. A native
// entered again on the same thread while they are in use (from a callback) gets its own.

#include <memory>

template <class Values, class Data>
struct JrtiKeptValues {
  Values values;
  Data tag;
  bool busy = false;
};

template <class Values, class Data>
class JrtiKeptLease {
 public:
  JrtiKeptLease() {
    thread_local JrtiKeptValues<Values, Data> kept;
    if (!kept.busy) {
      kept.busy = true;
      myKept = &kept;
    } else {
      myOwn.reset(new JrtiKeptValues<Values, Data>);
      myKept = myOwn.get();
    }
  }
  ~JrtiKeptLease() {
    if (myOwn == nullptr) myKept->busy = false;
  }
  JrtiKeptLease(JrtiKeptLease const&) = delete;
  JrtiKeptLease& operator=(JrtiKeptLease const&) = delete;
  JrtiKeptValues<Values, Data>& operator*() const { return *myKept; }

 private:
  JrtiKeptValues<Values, Data>* myKept = nullptr;
  std::unique_ptr<JrtiKeptValues<Values, Data>> myOwn;
};
