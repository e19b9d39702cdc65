#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A chain of filters that the forwarder node runs over each message it relays. Message filters may consume a
// message (true: it goes no further); destination filters may edit the list of forwarders it goes to, or answer
// true so that it is sent to none. Filters are not owned and run in the order they were added.
template <class Source, class Msg>
class DtMessageProcessor {
 public:
  using DestinationList = std::vector<Source>;

  class Filter {
   public:
    virtual ~Filter() = default;
    // Whether this filter concerns the message at all; a filter that says nothing never acts. It answers by the
    // message's kind: a lone forwarder asks once per kind whether its messages have anything to do here.
    virtual bool applyFilter(Msg const&) const { return false; }
    virtual bool processDestinations(Source const& source, Msg const& msg, DestinationList& destinations) const {
      return applyFilter(msg) ? doDestinationProcessing(source, msg, destinations) : false;
    }
    virtual bool processMessage(Source const& source, Msg& msg) const {
      return applyFilter(msg) ? doMessageProcessing(source, msg) : false;
    }
    virtual bool doDestinationProcessing(Source const&, Msg const&, DestinationList&) const { return false; }
    virtual bool doMessageProcessing(Source const&, Msg&) const { return false; }
  };

  DtMessageProcessor() = default;
  virtual ~DtMessageProcessor() = default;
  DtMessageProcessor(DtMessageProcessor const&) = delete;
  DtMessageProcessor& operator=(DtMessageProcessor const&) = delete;

  virtual bool processDestinationList(Source const& source, Msg const& msg, DestinationList& destinations) const {
    return anyOfCopy(myDestinationFilters,
                     [&](Filter* f) { return f->processDestinations(source, msg, destinations); });
  }
  virtual bool processMessage(Source const& source, Msg& msg) const {
    return anyOfCopy(myMessageFilters, [&](Filter* f) { return f->processMessage(source, msg); });
  }
  virtual void addDestinationFilter(Filter* f) {
    myDestinationFilters.push_back(f);
    ++myChanges;
  }
  virtual void removeDestinationFilter(Filter* f) {
    removeAll(myDestinationFilters, f);
    ++myChanges;
  }
  virtual void addMessageFilter(Filter* f) {
    myMessageFilters.push_back(f);
    ++myChanges;
  }
  virtual void removeMessageFilter(Filter* f) {
    removeAll(myMessageFilters, f);
    ++myChanges;
  }

  std::vector<Filter*> const& destinationFilters() const { return myDestinationFilters; }
  std::vector<Filter*> const& messageFilters() const { return myMessageFilters; }
  // Counts the changes to the lists, so that what was learnt from them is known to be current.
  unsigned long changes() const { return myChanges; }

 private:
  // Runs over a copy of the list, since a filter may register or unregister filters while it runs; the copy of
  // a list of usual length lives on the stack, as this runs for every message relayed.
  template <class Fn>
  static bool anyOfCopy(std::vector<Filter*> const& list, Fn fn) {
    constexpr std::size_t theOnStack = 32;
    if (list.size() > theOnStack) {
      std::vector<Filter*> copy(list);
      return std::any_of(copy.begin(), copy.end(), fn);
    }
    Filter* copy[theOnStack];
    std::size_t n = list.size();
    std::copy(list.begin(), list.end(), copy);
    return std::any_of(copy, copy + n, fn);
  }
  static void removeAll(std::vector<Filter*>& list, Filter* f) {
    list.erase(std::remove(list.begin(), list.end(), f), list.end());
  }
  std::vector<Filter*> myDestinationFilters;
  std::vector<Filter*> myMessageFilters;
  unsigned long myChanges = 0;
};
