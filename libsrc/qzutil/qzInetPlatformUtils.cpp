#include <QOR/qzutil/qzInetUtils.h>

#include <atomic>

namespace QORRti {

namespace {
std::atomic<int> theMaxPacketBufferSize{65504};
}

void DtInetUtils::setMaxPacketBufferSize(int size) { theMaxPacketBufferSize = size; }

int DtInetUtils::getMaxPacketBufferSize() { return theMaxPacketBufferSize; }

void DtInetUtils::initHostNetworkLayer() {}

}  // namespace QORRti
