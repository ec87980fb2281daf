// Whether the crew can walk to every floor the human can walk to, on a loaded scene with a nav grid.
//
// The crew walks the scene's NavGrid, whose cells keep its agent radius from every obstacle; the
// human is a physics body, its circle collider touching walls. So the human stands on more floor:
// a rim along every wall, and any way in narrower than the crew's clearance but wider than the
// human. The rim is harmless (a crew member comes within a step of it); floor behind such a way
// in is not: a wander target there gets an empty path and a body left there is never found.
//
// The check builds the crew's grid as the game does and a second grid of the same cells for the
// human's collider radius, floods both from the seats of the scene's match controller, and reports
// every connected piece of the human's floor that lies farther from the crew's floor than the rim.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

class Engine;

// A connected piece of floor that the human reaches and the crew does not.
struct UnreachableFloor {
    Vec2 centre;    // mean of its cell centres
    Vec2 min, max;  // bounds of its cell centres
    int cells = 0;
};

struct FloorReach {
    bool hasGrid = false;  // false: the scene has no nav grid, nothing was compared
    std::string error;     // set when the comparison could not be made (no seats, no human collider)
    float crewRadius = 0;  // the nav grid's agent radius
    float humanRadius = 0;
    std::vector<UnreachableFloor> unreachable;
};

// Compares the floors of the scene loaded in the engine. It instantiates the controller's human
// template once to read its collider and adds a helper grid; both are destroyed at the end of the
// frame, and the scene's own grid is rebuilt and stays the nav instance.
FloorReach CheckFloorReach(Engine& engine);
