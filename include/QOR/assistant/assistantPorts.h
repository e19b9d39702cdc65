#pragma once

#include <QOR/qzutil/qzFilename.h>

// The assistant's server port (where it listens) and the port components connect to, from
// RTI_ASSISTANT_PORT and RTI_ASSISTANT_CLIENT_PORT; 6003 by default, the client port following the server's.
// A value that is not a port (converted as strtoul with base 0 and taken as a signed 32-bit number: 0, negative,
// above 65535, not a number) is ignored.
void determineClientAndServerPorts(int& serverPort, int& clientPort);

// The assistant's per-user configuration directory: RTI_ASSISTANT_HOME, or <home>/.qor/RTI/ (the home the user
// database gives; HOME is not consulted), followed by the major.minor component of this build's version (4.6).
// A user without a home directory has an empty home part, so the base is /.qor/RTI/.
QORRti::DtFilename assistantConfigDir();

// The directory component of a version text: a trailing non-digit suffix goes, then a third number ("4.7.2b" and
// "4.7.2" give "4.7") or else a release after '-' ("5.0-1" gives "5.0").
QORRti::DtString DtAssistantConfigDirComponent(QORRti::DtString version);
