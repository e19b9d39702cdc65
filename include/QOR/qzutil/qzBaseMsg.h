#pragma once

// The message buffer's declarations live with the rest of the client/server support.
#include <QOR/qzutil/qzCliServer.h>
