/*
 * Makes table records on the heap, so that a test can write each entry as one expression. The
 * tests pass the pointers straight to a target's add functions and never delete them. Fields
 * without a parameter keep the defaults of their type.
 */
#pragma once

// Object-model targets and table entries for the target tests.

#include <QOR/qzutil/qzFedTarget.h>

#include "acceptingFedTarget.h"

namespace fedtargettest {

using PlainTarget = QorTest::AcceptingFedTarget;

inline QORRti::DtUpdateRateType* rate(char const* name, float value, char const* semantics = "") {
  auto* r = new QORRti::DtUpdateRateType;
  r->name = name;
  r->rate = value;
  r->semantics = semantics;
  return r;
}

// A reliable of true later reads back as DtReliable, false as DtBestEffort.
inline QORRti::DtTransportationType* transport(char const* name, bool reliable, char const* semantics = "") {
  auto* t = new QORRti::DtTransportationType;
  t->name = name;
  t->reliable = reliable;
  t->semantics = semantics;
  return t;
}

inline QORRti::DtTimeType* timeType(char const* name, char const* dataType, char const* semantics = "") {
  auto* t = new QORRti::DtTimeType;
  t->name = name;
  t->dataType = dataType;
  t->semantics = semantics;
  return t;
}

// Synchronization points are looked up by label; they have no name set here.
inline QORRti::DtSynchronizationPointsType* syncPoint(char const* label, char const* semantics) {
  auto* p = new QORRti::DtSynchronizationPointsType;
  p->label = label;
  p->semantics = semantics;
  return p;
}

inline QORRti::DtNotesType* note(char const* name, char const* semantics) {
  auto* n = new QORRti::DtNotesType;
  n->name = name;
  n->semantics = semantics;
  return n;
}

// Giving two records the same name but different units makes definitions that disagree.
inline QORRti::DtSimpleDatatypeType* simpleType(char const* name, char const* units = "") {
  auto* s = new QORRti::DtSimpleDatatypeType;
  s->name = name;
  s->units = units;
  return s;
}

}  // namespace fedtargettest
