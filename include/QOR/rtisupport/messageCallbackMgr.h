#pragma once

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzString.h>

#include <array>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <type_traits>
#include <utility>

// A handler as a callback list keeps it. A generic one takes the base message and is called straight. A typed one
// takes one message class: it is kept with the invoker made for that class, which gives it the message as that
// class, so that no handler is ever called through a function type other than its own.
template <class Msg>
class DtMsgHandler {
 public:
  using Generic = void (*)(Msg const&, void*);

  DtMsgHandler() = default;
  DtMsgHandler(Generic fn) : myGeneric(fn) {}  // NOLINT: a generic handler stands for itself
  // A captureless lambda taking the base message.
  template <class F, class = std::enable_if_t<std::is_convertible<F, Generic>::value &&
                                              !std::is_same<std::decay_t<F>, Generic>::value &&
                                              !std::is_same<std::decay_t<F>, std::nullptr_t>::value>>
  DtMsgHandler(F fn) : myGeneric(static_cast<Generic>(fn)) {}  // NOLINT

  template <class Typed>
  static DtMsgHandler typed(void (*fn)(Typed const&, void*)) {
    static_assert(std::is_base_of<Msg, Typed>::value, "a typed handler takes a message class of the list");
    DtMsgHandler h;
    if (!fn) return h;
    h.myInvoke = &invokeAs<Typed>;
    // The pointer's own bytes are kept; the invoker reads them back into a pointer of the very same type.
    std::memcpy(h.myTyped, &fn, sizeof fn);
    return h;
  }

  explicit operator bool() const { return myGeneric != nullptr || myInvoke != nullptr; }
  void operator()(Msg const& message, void* data) const {
    if (myInvoke)
      myInvoke(myTyped, message, data);
    else
      myGeneric(message, data);
  }
  bool operator==(DtMsgHandler const& o) const {
    return myGeneric == o.myGeneric && myInvoke == o.myInvoke && std::memcmp(myTyped, o.myTyped, sizeof myTyped) == 0;
  }
  bool operator!=(DtMsgHandler const& o) const { return !(*this == o); }

 private:
  using Invoke = void (*)(unsigned char const*, Msg const&, void*);
  template <class Typed>
  static void invokeAs(unsigned char const* bytes, Msg const& message, void* data) {
    void (*fn)(Typed const&, void*);
    static_assert(sizeof fn == sizeof myTyped, "every handler pointer has the size of a generic one");
    std::memcpy(&fn, bytes, sizeof fn);
    fn(static_cast<Typed const&>(message), data);
  }

  Generic myGeneric = nullptr;
  Invoke myInvoke = nullptr;
  unsigned char myTyped[sizeof(Generic)] = {};
};

// Handlers registered per message kind and for every kind, called in registration order. The same pair may be
// registered more than once and is then called once per registration.
template <class Msg, class Kind>
class DtMessageCallbackManager {
 public:
  using Handler = DtMsgHandler<Msg>;
  using Pair = std::pair<Handler, void*>;

  DtMessageCallbackManager() = default;
  // A handler may destroy the manager that dispatches to it: the dispatches under way learn of it and stop.
  ~DtMessageCallbackManager() {
    if (myGone) *myGone = true;
  }
  // The table of lists points into this manager's own map.
  DtMessageCallbackManager(DtMessageCallbackManager const&) = delete;
  DtMessageCallbackManager& operator=(DtMessageCallbackManager const&) = delete;

  void addMsgCallback(Kind kind, Handler handler, void* data) {
    if (!handler) {
      QORRti::DtString text("Attempted to add a NULL function to message callback manager for message kind ");
      text += Msg::kindToString(kind);
      DT_THROW(QORRti::DtException, text.string());
    }
    List& list = myLists[kind];
    if (inTable(kind)) myByKind[static_cast<std::size_t>(kind)] = &list;
    list.emplace_back(handler, data);
  }
  void removeMsgCallback(Kind kind, Handler handler, void* data) {
    auto it = myLists.find(kind);
    if (it != myLists.end()) removeFrom(it->second, handler, data);
  }
  void addWildcardMsgCallback(Handler handler, void* data) {
    if (!handler)
      DT_THROW(QORRti::DtException, "Attempted to add a NULL function to message callback manager with wildcard\n");
    myWildcards.emplace_back(handler, data);
  }
  void removeWildcardMsgCallback(Handler handler, void* data) { removeFrom(myWildcards, handler, data); }

  int numCallbacks(Kind kind) const {
    List const* list = listOf(kind);
    return static_cast<int>((list ? list->size() : 0) + myWildcards.size());
  }

  // Kind-specific handlers, then wildcard ones, in registration order, each once per registration. A handler may
  // remove any registration, its own included, while it runs: removed pairs are marked and skipped, and erased
  // once no dispatch is walking the lists, so the walk never stands on a freed element. Pairs appended meanwhile
  // are reached in the same dispatch.
  void processMsg(Msg const& message) const { processMsg(message, message.msgKind()); }
  // The same for a caller that has read the message's kind already.
  void processMsg(Msg const& message, Kind kind) const {
    // Set when a handler destroys this manager; nothing of it is touched afterwards.
    bool gone = false;
    bool* const outer = myGone;
    myGone = &gone;
    ++myDepth;
    try {
      if (List* list = listOf(kind)) callAll(*list, message, gone);
      if (!gone) callAll(myWildcards, message, gone);
    } catch (...) {
      left(gone, outer, this);
      throw;
    }
    left(gone, outer, this);
  }

 private:
  struct Entry {
    Entry(Handler const& h, void* d) : handler(h), data(d) {}
    Handler handler;
    void* data;
    bool removed = false;
  };
  using List = std::list<Entry>;
  // Every message is dispatched by its kind: the kinds a header byte can carry find their list without a look
  // through the map. A list, once made, stays in the map (only its entries are ever erased).
  static constexpr std::size_t theTableSize = 256;
  static bool inTable(Kind kind) {
    return static_cast<long long>(kind) >= 0 && static_cast<long long>(kind) < static_cast<long long>(theTableSize);
  }
  List* listOf(Kind kind) const {
    if (inTable(kind)) return myByKind[static_cast<std::size_t>(kind)];
    auto it = myLists.find(kind);
    return it == myLists.end() ? nullptr : const_cast<List*>(&it->second);
  }

  static void callAll(List& list, Msg const& message, bool const& gone) {
    // Nothing is erased while a dispatch runs, so the position stays valid across the call; the end is read
    // again at each step.
    for (auto it = list.begin(); it != list.end();) {
      Entry& e = *it++;
      if (e.removed) continue;
      Handler const handler = e.handler;
      void* const data = e.data;
      handler(message, data);
      if (gone) return;
    }
  }
  // The end of one dispatch. When the manager is gone nothing of it is touched; the dispatch around this one, if
  // any, is told. Otherwise the marked pairs are erased once no dispatch walks the lists.
  static void left(bool gone, bool* outer, DtMessageCallbackManager const* mgr) {
    if (gone) {
      if (outer) *outer = true;
      return;
    }
    mgr->myGone = outer;
    mgr->leave();
  }
  void removeFrom(List& list, Handler handler, void* data) {
    for (auto it = list.begin(); it != list.end();) {
      if (it->handler == handler && it->data == data && !it->removed) {
        if (myDepth > 0) {
          it->removed = true;
          myDirty = true;
          ++it;
        } else {
          it = list.erase(it);
        }
      } else {
        ++it;
      }
    }
  }
  void leave() const {
    if (--myDepth > 0 || !myDirty) return;
    myDirty = false;
    for (auto& kv : myLists) kv.second.remove_if([](Entry const& e) { return e.removed; });
    myWildcards.remove_if([](Entry const& e) { return e.removed; });
  }

  // Dispatch is const to its callers; the marks and the erasing after it are bookkeeping of the walk.
  mutable std::map<Kind, List> myLists;
  std::array<List*, theTableSize> myByKind{};
  mutable List myWildcards;
  mutable int myDepth = 0;
  mutable bool myDirty = false;
  mutable bool* myGone = nullptr;
};
