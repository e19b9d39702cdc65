// Linked into a program of a sanitizer build that runs a Java virtual machine but whose own sources carry no
// hooks (the example federates, which build as a user's would): the leak checker's settings for it.
#include "javaSanitizerHooks.h"
