#pragma once

// What a managing HLA 1.3 federate hears of the MOM: the Manager.Federate objects by name with their latest
// values, the interactions it receives, the objects removed and whether it regulates. Built on a federate
// ambassador of the test's choice, whose own callbacks still run.
#include <RTI.hh>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "federation13.h"

namespace fed13 {

// A value as the HLA 1.3 MOM writes it: the text and one NUL.
inline std::string nul(std::string const& text) { return text + std::string(1, '\0'); }

using Values = std::map<RTI::Handle, std::string>;

template <class Set>
Values valuesOf(Set const& set) {
  Values values;
  for (RTI::ULong i = 0; i < set.size(); ++i) {
    RTI::ULong length = 0;
    char const* value = set.getValuePointer(i, length);
    values[set.getHandle(i)] = std::string(value ? value : "", value ? length : 0);
  }
  return values;
}

template <class Base = NullFederateAmbassador>
class MomWatcher : public Base {
 public:
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const* name) override {
    Base::discoverObjectInstance(object, cls, name);
    names[object] = text(name);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& set,
                              RTI::FedTime const&, char const*, RTI::EventRetractionHandle) override {
    reflect(object, set);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& set,
                              char const*) override {
    reflect(object, set);
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& set,
                          RTI::FedTime const&, char const*, RTI::EventRetractionHandle) override {
    interactions.push_back({cls, valuesOf(set)});
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& set,
                          char const*) override {
    interactions.push_back({cls, valuesOf(set)});
  }
  void removeObjectInstance(RTI::ObjectHandle object, RTI::FedTime const&, char const*,
                            RTI::EventRetractionHandle) override {
    removed.insert(object);
  }
  void removeObjectInstance(RTI::ObjectHandle object, char const*) override { removed.insert(object); }
  void timeRegulationEnabled(RTI::FedTime const& time) override {
    Base::timeRegulationEnabled(time);
    regulating = true;
  }

  // The latest values of the object of that name, or null.
  Values const* object(std::string const& name) const {
    for (auto const& [object, objectName] : names)
      if (objectName == name) {
        auto found = objects.find(object);
        return found == objects.end() ? nullptr : &found->second;
      }
    return nullptr;
  }
  std::vector<Values> of(RTI::InteractionClassHandle cls) const {
    std::vector<Values> found;
    for (auto const& [c, values] : interactions)
      if (c == cls) found.push_back(values);
    return found;
  }

  std::map<RTI::ObjectHandle, std::string> names;
  std::map<RTI::ObjectHandle, Values> objects;
  std::vector<std::pair<RTI::InteractionClassHandle, Values>> interactions;
  std::set<RTI::ObjectHandle> removed;
  bool regulating = false;

 private:
  void reflect(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& set) {
    for (auto const& [attribute, value] : valuesOf(set)) objects[object][attribute] = value;
  }
};

}  // namespace fed13
