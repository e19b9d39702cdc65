#pragma once

// Two processes exchange stamped RTI messages over multicast in a private network namespace; 0 when every
// message arrived, 77 when no namespace could be made, otherwise a failure.
int runMulticastExchange();
