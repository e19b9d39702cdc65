#include <QOR/assistant/assistantRemovalMsg.h>

// Header only: the class is its layout row.
