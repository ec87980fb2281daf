// What a vote decided: the ejection screen typing its message, the ejected character flying past,
// then the end of the match (the human ejected, or one crew member left) or the return to play.
// Expects of the scene: `afterVote` (hidden) carrying a full-screen Image, the two labels and the
// ejected figure's Image under it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AGameController;
class CPlayer;
class Image;
class Label;

class VoteOutcome : public Component {
public:
    // The screen's fixed texts, exactly as shown: the trailing spaces keep the typing going a moment
    // after the last visible character.
    static constexpr const char* IS_TEXT = "是 ";
    static constexpr const char* IS_NOT_TEXT = " was not";
    static constexpr const char* IMPOSTOR_TEXT = "内鬼       ";
    static constexpr const char* REMAIN_TEXT = "内鬼还在     ";
    static constexpr const char* ONE_IMPOSTOR_TEXT = "1 个内鬼       ";
    static constexpr const char* SKIPPED_TEXT = "平安渡过                 ";
    static constexpr const char* TIE_TEXT = "平局                   ";

    static constexpr float SCREEN_FADE_SECONDS = 0.5f;
    static constexpr float TYPE_AFTER = 2;
    static constexpr float TYPE_STEP = 0.05f;
    static constexpr float BELOW_AFTER_TYPING = 1.5f;
    static constexpr float BELOW_POP_SECONDS = 0.4f;
    static constexpr float FLIGHT_AFTER = 0.5f;
    static constexpr float NEXT_STEP_AFTER = 6;
    static constexpr const char* EJECT_SOUND = "eject";

    Handle<GameObject> afterVote;  // carries the full-screen image
    Handle<Label> afterVoteMessageText, afterVoteBelowText;
    Handle<Image> afterVotePlayerImage;

    void ShowAfterVoteScreen(CPlayer* rejectedPlayer, bool skip);
    Routine ShowMessageFx(std::string message);
    void OnReportingComplete();

    // The screen's two lines for an outcome: none ejected (a skip or a tie), or the ejected
    // character's name and role.
    struct Lines {
        std::string message, below;
    };
    static Lines LinesFor(const std::string& ejectedName, bool ejectedIsImpostor);
    static Lines LinesForNobody(bool skip);
    // Byte offsets of the ends of a text's first 1, 2, ... UTF-8 characters, so it is typed one
    // character (not one byte) at a time.
    static std::vector<size_t> CharacterEnds(const std::string& text);

private:
    enum class Next { Defeat, Victory, Resume };
    // Where a line of the screen sits as the scene places it; see CentreVisibleWords.
    struct LineHome {
        bool known = false;
        float x = 0;
    };
    void CentreVisibleWords(Label* label, const std::string& text, LineHome& home);
    void EjectFromTheCrew(CPlayer* ejected);
    void StartEjectionFlight(Handle<CPlayer> ejected);
    void CloseScreen();
    AGameController* Game() const;

    LineHome messageHome, belowHome;
    RoutineHandle typing;  // the message being typed; a new screen replaces it
};
