#pragma once

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

#include <tuple>
#include <type_traits>

// Calls any service of an ambassador through its member pointer with default-made arguments, so that one
// table can drive all of them. Abstract argument types get a concrete stand-in.
namespace serviceargs {

template <typename T>
struct Holder {
  T value{};
  T& get() { return value; }
};
template <>
struct Holder<rti1516e::LogicalTime> {
  rti1516e::HLAinteger64Time value{5};
  rti1516e::LogicalTime& get() { return value; }
};
template <>
struct Holder<rti1516e::LogicalTimeInterval> {
  rti1516e::HLAinteger64Interval value{1};
  rti1516e::LogicalTimeInterval& get() { return value; }
};
template <>
struct Holder<rti1516e::FederateAmbassador> {
  rti1516e::NullFederateAmbassador value;
  rti1516e::FederateAmbassador& get() { return value; }
};

template <typename A, typename R, typename... P>
void call(A& ambassador, R (A::*service)(P...)) {
  std::tuple<Holder<std::remove_cv_t<std::remove_reference_t<P>>>...> holders;
  std::apply([&](auto&... h) { (void)(ambassador.*service)(h.get()...); }, holders);
}
template <typename A, typename R, typename... P>
void call(A const& ambassador, R (A::*service)(P...) const) {
  std::tuple<Holder<std::remove_cv_t<std::remove_reference_t<P>>>...> holders;
  std::apply([&](auto&... h) { (void)(ambassador.*service)(h.get()...); }, holders);
}

}  // namespace serviceargs
