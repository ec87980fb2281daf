// Level 21: four loose pieces (a circle, a cloud, a smile, a house) whose drops are judged by the
// drop checks on the circle and on the cloud. Nothing is judged while the smile or the house sits
// close to the circle; a drop of the smile, the circle or the house asks the circle's check, a drop
// of the cloud the cloud's. The drop checks decide right, wrong and the snap.
#pragma once

#include "platform/core/Component.h"

class Level21 : public Component {
public:
    Handle<GameObject> circle;
    Handle<GameObject> clould;
    Handle<GameObject> smile;
    Handle<GameObject> house;

    // Bound to the release of each of the four pieces, with that piece as `from`.
    void CheckComplete(GameObject* from);
};
