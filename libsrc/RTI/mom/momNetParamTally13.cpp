/*
 * Stores a DtMomTallyList as the parameter's text and reads it back, as handle/tally pairs joined
 * by commas: handle 5 with tally 3 and handle 9 with tally 1 become 5/3,9/1.
 */
#include "momNetParam.h"

#include <vector>

#include "momText13.h"
#include "tallyList.h"

// The tally-list forms of the HLA 1.3 MOM values, beside the others (momNetParam13.cpp) because they need the
// tally list's own code.

using DtMomText13::chars;
using DtMomText13::format;
using DtMomText13::number;
using DtMomText13::tokens;

DtMomNetParameter& DtMomNetParameter::operator=(DtMomTallyList const& value) {
  QORRti::DtString text;
  for (QORRti::DtListItem const* item = value.first(); item; item = item->next()) {
    DtMtallySet const* entry = value.entry(item);
    // Zero tallies are left out, so such handles do not come back through getValue.
    if (!entry || entry->tally() == 0) continue;
    text += format("%u/%ld", static_cast<unsigned int>(entry->handle()), entry->tally());
    text += ",";
  }
  text.snipBack(',');
  setText(text);
  return *this;
}

bool DtMomNetParameter::getValue(DtMomTallyList& value) const {
  value.deleteAll();
  if (!netRep() || length() == 0) return true;
  std::vector<std::string> const all = tokens(text(), " ,/");
  // The i + 1 bound drops an unpaired last token.
  for (std::size_t i = 0; i + 1 < all.size(); i += 2)
    value.append(static_cast<unsigned int>(static_cast<unsigned long>(number(all[i].c_str()))),
                 number(all[i + 1].c_str()));
  return true;
}
