/*
 * Keeps parallel lists in three groups, each with its own clear function, so that refilling one
 * group leaves the other two as they were.
 */
#pragma once

// What one LRC reported of one side of its FOM (objects or interactions): the class tree, the attribute or
// parameter names and the publication state, each group refilled whole from one message; the vectors of a group
// are parallel.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <vector>

struct DtFomTreeData {
  // With the default of 0 the record starts empty and reserves nothing.
  explicit DtFomTreeData(int reserve = 0) { clearAndReserve(reserve); }

  void clearAndReserve(int n) {
    handles.clear();
    parentHandles.clear();
    names.clear();
    reserveAll(n, handles, parentHandles, names);
  }
  void clearAttrAndReserve(int n) {
    objInterHandles.clear();
    attrParamHandles.clear();
    attrParamNames.clear();
    classParentHandles.clear();
    totalObjInterHandles.clear();
    reserveAll(n, objInterHandles, attrParamHandles, attrParamNames, classParentHandles, totalObjInterHandles);
  }
  // The group has two index ranges: n entries for attributes or parameters and m for classes. An
  // index of one range must not be used in the lists of the other.
  void clearStateAndReserve(int n, int m) {
    stateObjInterHandles.clear();
    stateAttrParamHandles.clear();
    publishes.clear();
    subscribes.clear();
    transports.clear();
    orders.clear();
    objInterPubSubHandles.clear();
    objInterPublishes.clear();
    objInterSubscribes.clear();
    reserveAll(n, stateObjInterHandles, stateAttrParamHandles, publishes, subscribes, transports, orders);
    reserveAll(m, objInterPubSubHandles, objInterPublishes, objInterSubscribes);
  }
  // Empties the lists but gives no memory back, as clear keeps a vector's capacity.
  void clearAll() {
    clearAndReserve(0);
    clearAttrAndReserve(0);
    clearStateAndReserve(0, 0);
  }

  // tree
  std::vector<unsigned int> handles;
  std::vector<unsigned int> parentHandles;
  std::vector<QORRti::DtString> names;
  // names
  std::vector<unsigned int> objInterHandles;
  std::vector<unsigned int> attrParamHandles;
  std::vector<QORRti::DtString> attrParamNames;
  // Entry i is the parent of the class at entry i of totalObjInterHandles.
  std::vector<unsigned int> classParentHandles;
  std::vector<unsigned int> totalObjInterHandles;
  // state
  std::vector<unsigned int> stateObjInterHandles;
  std::vector<unsigned int> stateAttrParamHandles;
  std::vector<bool> publishes;
  std::vector<bool> subscribes;
  std::vector<QORRti::DtTransportType> transports;
  std::vector<QORRti::DtOrderType> orders;
  std::vector<unsigned int> objInterPubSubHandles;
  std::vector<bool> objInterPublishes;
  std::vector<bool> objInterSubscribes;

 private:
  template <class... V>
  static void reserveAll(int n, V&... v) {
    // The test comes before the cast because a negative count such as -1 would turn into a huge
    // size_t and make reserve throw. The fold then reserves the same n in each vector passed.
    if (n > 0) (v.reserve(static_cast<std::size_t>(n)), ...);
  }
};
