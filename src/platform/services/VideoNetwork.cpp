/*
 * Owns the network in use; Set destroys the previous one, ending pointers from Current.
 */
#include "platform/services/VideoNetwork.h"

namespace {
std::unique_ptr<VideoNetwork> current;
}

VideoNetwork* VideoNetwork::Current() {
    return current.get();
}

void VideoNetwork::Set(std::unique_ptr<VideoNetwork> network) {
    current = std::move(network);
}
