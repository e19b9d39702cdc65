#pragma once

#include <QOR/qzutil/qzInetSocket.h>

namespace QORRti {

// Do-nothing processing callbacks kept for the library's interface; each returns 0.
int DtInetSockUtilAddToBundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);
int DtInetSockUtilFlushBundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);
int DtInetSockUtilUnbundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);
int DtInetSockUtilQueueBacklog(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);
int DtInetSockUtilFlushBacklog(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*);

}  // namespace QORRti
