#pragma once

// What the C++ peers of the Java 1516-2000 leader share: their recorded callback lines and the forms in which
// they print values, the same as the Java follower's. Data is the generation's VariableLengthData.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace followerLines {

inline std::string const theSpeed(
    "\x00\x01\xfe\xff"
    "s",
    5);
inline std::string const theTarget("\xff\x00t", 3);

template <class Data>
std::string hex(Data const& data) {
  std::string text;
  char digits[3];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char const*>(data.data())[i]);
    text += digits;
  }
  return text;
}

template <class Data>
std::string text(Data const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

inline std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
inline std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// The callbacks seen so far, each printed as "cb <line>"; await evokes until one starts with the lead.
class Recorder {
 public:
  void event(std::string const& line) {
    std::lock_guard<std::mutex> const recording(myLock);
    myEvents.push_back(line);
    std::cout << "cb " << line << std::endl;
  }

  bool seen(std::string const& lead) {
    std::lock_guard<std::mutex> const looking(myLock);
    for (std::string const& e : myEvents)
      if (e.compare(0, lead.size(), lead) == 0) return true;
    return false;
  }

  template <class Ambassador>
  void await(Ambassador& rti, std::string const& lead) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!seen(lead)) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for " + lead);
      rti.evokeMultipleCallbacks(0.02, 0.05);
    }
  }

 private:
  std::mutex myLock;
  std::vector<std::string> myEvents;
};

}  // namespace followerLines
