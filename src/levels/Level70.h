// Level 70: three balls into three holes in at most three moves. Each drop of a ball counts a move:
// near a free hole the ball glides into it, near its own start it glides back, anywhere else it
// stays. The third move that does not fill the last hole is wrong; a second later every ball is
// back at its start and the count begins again. Picking a ball up frees the hole it lay in.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TextLabel;

class Level70 : public Component {
public:
    static constexpr float NEAR = 0.3f;
    static constexpr float GLIDE_SECONDS = 0.1f;
    static constexpr int MOVES = 3;
    static constexpr int HOLES_TO_FILL = 3;
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<GameObject>> balls;
    std::vector<Handle<GameObject>> destinations;  // the holes
    Handle<TextLabel> text;                        // the move count

    // --- run-time state ---
    int32_t numMove = 0;
    bool playable = true;

    void OnStart() override;
    void Check(GameObject* ball);
    void Check();  // a move without a ball
    void BallMouseDown(GameObject* ball);
    int Filled() const { return static_cast<int>(map.size()); }

private:
    void CountMove();
    void Restore();
    void GlideTo(GameObject* ball, Vec3 to);
    Vec3 StartOf(const GameObject* ball) const;

    struct BallInHole {
        EntityId hole;
        EntityId ball;
    };
    std::vector<BallInHole> map;  // the holes with a ball in them
    std::vector<Vec3> starts;     // index-aligned with balls
};
