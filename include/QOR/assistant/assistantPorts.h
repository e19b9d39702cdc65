#pragma once

// The assistant's server port (where it listens) and the port components connect to, from
// RTI_ASSISTANT_PORT and RTI_ASSISTANT_CLIENT_PORT; 6003 by default, the client port following the server's.
void determineClientAndServerPorts(int& serverPort, int& clientPort);
