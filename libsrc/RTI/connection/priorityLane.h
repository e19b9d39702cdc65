#pragma once

// The dorazad's answers that may go ahead of data queued before them: synchronization, and the answers to create,
// join, resign and destroy. A federate flooded with data would otherwise wait for them behind the whole backlog
// (every federate "not synchronized" while each sends on every evoke). Nothing time-related is among them: a grant
// or a bound that passed data received before it would let a time-stamped message arrive after the grant. Asked by
// issue 86 (its 64-federate flood).
bool DtTakesPriorityLane(unsigned kind);
// What a federate sends takes no such lane: the dorazad needs its messages in the order sent. A synchronization
// point registered ahead of the join's confirmation still queued would come from a federate not yet joined there,
// and be dropped.
