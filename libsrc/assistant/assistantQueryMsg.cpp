#include <QOR/assistant/assistantQueryMsg.h>

// Header only: the class is its layout row.
