#pragma once

class DtRtiAmbassadorBaseImplementor;

// The cell that RTI::RTIambassador's privateData points to: the implementor, null until its creator returns.
// The ambassador owns the cell and, through it, the implementor; other parts of the LRC that hold only the
// ambassador follow privateData to here.
struct DtRtiPrivateData13 {
  DtRtiAmbassadorBaseImplementor* implementor = nullptr;
};
