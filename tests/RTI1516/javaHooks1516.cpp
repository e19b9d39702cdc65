// The federates of this program run a Java virtual machine for their logical time: the leak checker's settings
// for it, once per executable.
#include "javaSanitizerHooks.h"
