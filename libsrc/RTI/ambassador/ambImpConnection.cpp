// The connection step both 1516 implementors add to the shared ones: the assistant client may come from a
// creator the process installs. A 1516-2010 federate connects at connect, a 1516-2000 one while its ambassador is
// built (and again at the next service when that attempt could not complete).
#include <QOR/assistant/stewardLrcClient.h>

#include <memory>

#include "ambImpShared.h"
#include "lrcGeneration.h"

namespace {

DtRtiAmbassadorImplementor::ClientCreator theClientCreator = nullptr;

}  // namespace

void DtRtiAmbassadorImplementor::setAssistantClientCreator(ClientCreator creator) { theClientCreator = creator; }

std::shared_ptr<DtStewardLrcClient> DtRtiAmbassadorImplementor::makeAssistantClient(int clientPort) {
  return theClientCreator ? theClientCreator(clientPort)
                          : DtRtiAmbassadorBaseImplementor::makeAssistantClient(clientPort);
}
