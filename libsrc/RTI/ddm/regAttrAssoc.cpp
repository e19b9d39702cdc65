/*
 * Tracks which keys hold each attribute, so that several holders can share one and it leaves the
 * attribute set only with its last key. With attribute 4 held by keys 10 and 11, removing 10 keeps
 * it and removing 11 drops it.
 */
#include "regAttrAssoc.h"

void DtRegAttrAssoc::addAssociation(unsigned long attribute, std::uint64_t key) {
  keyedAssociations[attribute].insert(key);
  myAttributes.add(attribute);
}

void DtRegAttrAssoc::removeAssociation(unsigned long attribute, std::uint64_t key) {
  auto it = keyedAssociations.find(attribute);
  // An attribute added only without a key has no entry here, so a keyed removal leaves it in
  // place.
  if (it == keyedAssociations.end()) return;
  it->second.erase(key);
  if (!it->second.empty()) return;
  keyedAssociations.erase(it);
  myAttributes.remove(attribute);
}

// The set forms apply the single ones in ascending handle order.
void DtRegAttrAssoc::addAssociations(DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) addAssociation(set.getHandle(i));
}

void DtRegAttrAssoc::removeAssociations(DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) removeAssociation(set.getHandle(i));
}

void DtRegAttrAssoc::addAssociations(DtAttributeHandleSet const& set, std::uint64_t key) {
  for (unsigned long i = 0; i < set.size(); ++i) addAssociation(set.getHandle(i), key);
}

void DtRegAttrAssoc::removeAssociations(DtAttributeHandleSet const& set, std::uint64_t key) {
  for (unsigned long i = 0; i < set.size(); ++i) removeAssociation(set.getHandle(i), key);
}
