#pragma once

// The 1516-2010 MOM's names for the few MOM names of the 1516-2000 MOM that differ: a 1516-2000 federate may
// join a federation whose object model carries the 1516-2010 MOM. Null for every other name.
char const* DtMomName2010(char const* name);
