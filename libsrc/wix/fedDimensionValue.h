#pragma once

// The default-range grammar of a dimension's "value": "[a..b)", "[n)" or "excluded".

#include <string>

namespace QORRti {
namespace fedxml {

// Fills lower/upper (or sets excluded) from text, whose leading blanks are already gone. False when the
// text is not in the grammar or the range does not fit below upperBound.
bool parseDimensionValue(std::string const& text, unsigned long upperBound, unsigned long& lower, unsigned long& upper,
                         bool& excluded);

}  // namespace fedxml
}  // namespace QORRti
