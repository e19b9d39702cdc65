#pragma once

// The dorazad's answers that may go ahead of data queued before them: synchronization, and the answers to create,
// join, resign and destroy. A federate flooded with data would otherwise wait for them behind the whole backlog
// (every federate "not synchronized" while each sends on every evoke). Nothing time-related is among them: a grant
// or a bound that passed data received before it would let a time-stamped message arrive after the grant.
bool DtTakesPriorityLane(unsigned kind);
// What a federate itself sends ahead of its queued data: synchronization only. Its resign must follow its data (the
// others would hear of it before the updates it sent last), and its time requests must follow its time-stamped
// messages.
bool DtSendsInPriorityLane(unsigned kind);
