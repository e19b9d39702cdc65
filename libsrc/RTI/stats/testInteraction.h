#pragma once

class DtFomClassMgr;

// The interaction class of the RTI's own latency tests, under the interaction root of every FOM the executive
// and the federates built through it read: "<root>.---testLatency" with its three parameters. Both sides add
// it at the same point of the read, so that the class handles they give later classes agree.
void addTestToFom(DtFomClassMgr& fom);
