#pragma once

// The encoding and decoding the report classes share: the loops of every MOM interaction class (momInterForm.h),
// and the reports' own rule for a received set.

#include "momInterForm.h"

namespace DtMomReportForm {

using DtMomForm::decode;
using DtMomForm::DecodeSlot;
using DtMomForm::encode;
using DtMomForm::EncodeSlot;

// The report's set, emptied by the caller, with every slot in order; left empty without a handle mapper.
template <class Report>
DtPhvps* encoded(Report& report, DtPhvps* set,
                 std::initializer_list<EncodeSlot<typename DtMomForm::Same<Report>::type>> slots) {
  if (report.handleMapper()) encode(report, set, slots);
  return set;
}

// Decodes the set; a report is taken when the set holds at least parameterCount() values, of whatever names.
template <class Report>
bool decoded(Report& report, DtPhvps const& set,
             std::initializer_list<DecodeSlot<typename DtMomForm::Same<Report>::type>> slots) {
  if (!report.handleMapper()) return false;
  decode(report, set, slots);
  return static_cast<unsigned int>(report.parameterCount()) <= set.size();
}

}  // namespace DtMomReportForm
