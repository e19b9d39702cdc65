#pragma once

// The switch table of the XML object models: IEEE 1516-2000 knows seven switches, IEEE 1516-2010 adds three.

namespace QORRti {

class DtFedTarget;

namespace fedxml {

// Enters every switch of the format at its default, for a model whose own switch table gives way to the RID.
void seedDefaultSwitches(DtFedTarget& target, bool evolved);

// Hands every switch of the format, as the table now holds it, to the target's own setting.
void applySwitchTable(DtFedTarget& target, bool evolved);

}  // namespace fedxml
}  // namespace QORRti
