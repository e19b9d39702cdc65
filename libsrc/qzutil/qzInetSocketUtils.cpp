#include <QOR/qzutil/qzInetSocketUtils.h>

namespace QORRti {

// Deliberately empty: part of the interface, but nothing in the system registers them.
int DtInetSockUtilAddToBundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) {
  return 0;
}
int DtInetSockUtilFlushBundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) {
  return 0;
}
int DtInetSockUtilUnbundle(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) { return 0; }
int DtInetSockUtilQueueBacklog(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) {
  return 0;
}
int DtInetSockUtilFlushBacklog(DtInetSocket*, int, std::vector<std::vector<char>*>&, DtInetEndpoint&, void*) {
  return 0;
}

}  // namespace QORRti
