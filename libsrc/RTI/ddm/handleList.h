#pragma once

// An insertion-ordered table of pointers keyed by a whole 64-bit handle. The DDM lists are walked in the
// order their entries were made; keying on all 64 bits keeps handles that agree in their low 32 bits
// (federate handles times 100000 beyond 32 bits) apart (issue 23).

#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

template <typename T>
class DtHandleList {
 public:
  using Entry = std::pair<std::uint64_t, T*>;
  using const_iterator = typename std::list<Entry>::const_iterator;

  DtHandleList() = default;
  DtHandleList(DtHandleList const& other) { *this = other; }
  DtHandleList& operator=(DtHandleList const& other) {
    if (this == &other) return *this;
    clear();
    for (Entry const& e : other.myEntries) add(e.first, e.second);
    return *this;
  }
  virtual ~DtHandleList() = default;

  // Replaces an entry of the same handle, moving it to the end; returns the value replaced, or null.
  T* add(std::uint64_t handle, T* value) {
    T* previous = remove(handle);
    myEntries.emplace_back(handle, value);
    myIndex[handle] = std::prev(myEntries.end());
    return previous;
  }
  // The removed value (never deleted), or null.
  T* remove(std::uint64_t handle) {
    auto it = myIndex.find(handle);
    if (it == myIndex.end()) return nullptr;
    T* value = it->second->second;
    myEntries.erase(it->second);
    myIndex.erase(it);
    return value;
  }
  T* lookup(std::uint64_t handle) const {
    auto it = myIndex.find(handle);
    return it == myIndex.end() ? nullptr : it->second->second;
  }
  bool contains(std::uint64_t handle) const { return myIndex.count(handle) != 0; }
  std::size_t count() const { return myEntries.size(); }
  bool empty() const { return myEntries.empty(); }
  T* first() const { return myEntries.empty() ? nullptr : myEntries.front().second; }
  void clear() {
    myEntries.clear();
    myIndex.clear();
  }
  const_iterator begin() const { return myEntries.begin(); }
  const_iterator end() const { return myEntries.end(); }

 private:
  std::list<Entry> myEntries;
  std::unordered_map<std::uint64_t, typename std::list<Entry>::iterator> myIndex;
};
