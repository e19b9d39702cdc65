#pragma once

// A double-ended queue of owned elements shared between threads; every operation holds the lock for its whole
// duration and none waits.

#include <deque>
#include <memory>
#include <mutex>

template <class T>
class DtThreadSafeQueue {
 public:
  void push_back(std::unique_ptr<T> element) {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    myItems.push_back(std::move(element));
  }
  void push_front(std::unique_ptr<T> element) {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    myItems.push_front(std::move(element));
  }
  // The front element, or null when the queue is empty.
  std::unique_ptr<T> pop() {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    if (myItems.empty()) return nullptr;
    std::unique_ptr<T> front = std::move(myItems.front());
    myItems.pop_front();
    return front;
  }
  std::size_t size() const {
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    return myItems.size();
  }

 private:
  mutable std::recursive_mutex myMutex;
  std::deque<std::unique_ptr<T>> myItems;
};
