#pragma once

// The encoding and decoding loops the report classes share. Each class names its parameters in slot order, each
// with the class's own (virtual) step for it, so an override of a step is still honoured; a parameter's handle is
// looked up afresh at each use, so any FOM holding the MIM will do.

#include <initializer_list>

#include "momInterForm.h"

namespace DtMomReportForm {

template <class T>
struct Same {
  using type = T;
};

template <class Report>
struct EncodeSlot {
  char const* name;
  void (Report::*step)(DtMomInteraction const&, DtPhvps*, unsigned long);
};

template <class Report>
struct DecodeSlot {
  char const* name;
  void (Report::*step)(DtMomInteraction*, DtPhvps const&, int);
};

// Every slot in order into the set; the caller has emptied it and checked the handle mapper.
template <class Report>
void encode(Report& report, DtPhvps* set, std::initializer_list<EncodeSlot<typename Same<Report>::type>> slots) {
  for (auto const& slot : slots) (report.*slot.step)(report, set, DtMomForm::parameter(report, slot.name));
}

// Each value of the set goes to the first slot whose parameter it carries; values of no slot are skipped.
// The caller has checked the handle mapper.
template <class Report>
void decode(Report& report, DtPhvps const& set, std::initializer_list<DecodeSlot<typename Same<Report>::type>> slots) {
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    for (auto const& slot : slots) {
      if (parameter == DtMomForm::parameter(report, slot.name)) {
        (report.*slot.step)(&report, set, index);
        break;
      }
    }
  }
}

}  // namespace DtMomReportForm
