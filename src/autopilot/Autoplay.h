// The --autoplay switch: the game plays itself, from the home screen through the lobby into a
// match and, after its end screen, round again, for a machine with no one at it. It hands over by
// pressing, as a person would: on the home screen the button bound to OnPlayClick, in the lobby
// the one bound to OnStartClick (AutoPress), and in the match the autopilot plays the human
// (Autopilot). Each scene gets its part when it loads, as an object of its own ("Autoplay" or
// "Autopilot"); without the switch nothing is added anywhere.
#pragma once

class Engine;

struct AutoplaySettings {
    bool replay = true;  // press replay on the end screen, so the next match follows
};

class Autoplay {
public:
    static constexpr float HOME_DELAY = 1.5f;   // seconds on the home screen before play
    static constexpr float LOBBY_DELAY = 2.5f;  // seconds in the lobby before start

    static void Install(Engine& engine, AutoplaySettings settings);
    static void Uninstall(Engine& engine);
    static bool IsInstalled();
};
