// The cases of this program run a Java virtual machine: the leak checker's settings for it, once per executable.
#include "javaSanitizerHooks.h"
