// The settings of an item that grows when it is picked: whether it does, its normal and enlarged
// scale and how long the change takes. Components that scale items keep one of these.
#pragma once

struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1;
    float scaleTo = 1.2f;
    float time = 0.3f;  // seconds
};
