#pragma once

#include <RTI/LogicalTime.h>
#include <RTI/NullFederateAmbassador.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fedAmbCallbacks1516.h"

// A 1516-2000 federate ambassador that writes each callback it receives as one line: the name, the overload's
// argument count and a digest of every argument, so that two deliveries compare as strings.
namespace cbdigest1516 {

inline void put(std::wostream& out, std::wstring const& s) { out << L'"' << s << L'"'; }
inline void put(std::wostream& out, rti1516::LogicalTime const& t) { out << L"t:" << t.toString(); }
inline void put(std::wostream& out, rti1516::VariableLengthData const& d) {
  out << L"vld:";
  auto const* p = static_cast<unsigned char const*>(d.data());
  for (size_t i = 0; i < d.size(); ++i) out << int(p[i]) << L'.';
}
template <typename H>
auto put(std::wostream& out, H const& h) -> decltype(h.toString(), void()) {
  out << (h.isValid() ? h.toString() : std::wstring(L"invalid"));
}
template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
void put(std::wostream& out, E e) {
  out << L"e" << int(e);
}
template <typename T>
void put(std::wostream& out, std::set<T> const& s);
template <typename K, typename V>
void put(std::wostream& out, std::map<K, V> const& m);
template <typename T>
void put(std::wostream& out, std::vector<T> const& v);
template <typename A, typename B>
void put(std::wostream& out, std::pair<A, B> const& p) {
  put(out, p.first);
  out << L':';
  put(out, p.second);
}
template <typename T>
void put(std::wostream& out, std::set<T> const& s) {
  out << L'{';
  for (auto const& e : s) put(out, e), out << L',';
  out << L'}';
}
template <typename K, typename V>
void put(std::wostream& out, std::map<K, V> const& m) {
  out << L'{';
  for (auto const& e : m) put(out, e), out << L',';
  out << L'}';
}
template <typename T>
void put(std::wostream& out, std::vector<T> const& v) {
  out << L'[';
  for (auto const& e : v) put(out, e), out << L',';
  out << L']';
}

}  // namespace cbdigest1516

class CallbackRecorder1516 : public rti1516::NullFederateAmbassador {
 public:
#define DT_RECORD(name, params, args) \
  void name params override {         \
    begin(#name);                     \
    digest args;                      \
  }
  DT_FEDAMB_CALLBACKS_1516(DT_RECORD)
#undef DT_RECORD

  std::vector<std::wstring> lines;

 private:
  void begin(char const* name) { lines.push_back(std::wstring(name, name + std::char_traits<char>::length(name))); }
  template <typename... A>
  void digest(A const&... a) {
    std::wostringstream out;
    out << L'/' << sizeof...(A);
    ((out << L' ', cbdigest1516::put(out, a)), ...);
    lines.back() += out.str();
  }
};
