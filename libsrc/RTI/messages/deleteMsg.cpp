// The delete messages' base: the tag in the area its layout gives.

#include "rtiMsgs.h"

void DtDeleteMsg::setTag(QORApi::VariableLengthData const& tag) { setAreaTag(tagArea(), tag); }

QORApi::VariableLengthData const& DtDeleteMsg::tag() const { return areaTag(tagArea()); }

unsigned long DtDeleteMsg::tagFieldSize() const { return areaSize(tagArea()); }
