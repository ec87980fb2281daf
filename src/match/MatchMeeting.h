// A meeting: its start (the announcement, the frozen map, everyone back on the seats), the voting
// panel with one row per character, the human's vote and skip, the crew's votes drawn from the vote
// table built from their suspicion, the countdown, the tally and the reveal of the votes, which
// hands the outcome to the ejection screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AGameController;
class CPlayer;
class Image;
class Label;
class Material;
class Player;
class Player_AI;
class VoteItem;

class MatchMeeting : public Component {
public:
    static constexpr int VOTE_SECONDS = 15;
    static constexpr float PANEL_DELAY = 1;  // from the announcement to the panel
    static constexpr float PANEL_SLIDE_SECONDS = 0.3f;
    static constexpr float PANEL_SLIDE_FROM_Y = -1000;
    static constexpr float FIRST_VOTE_MIN = 2, FIRST_VOTE_MAX = 10;  // a computer's moment, after the start
    static constexpr float VOTING_OPENS = 2;                         // nobody votes in the first seconds
    static constexpr float VOTE_CHECK_PERIOD = 0.5f;
    static constexpr float REVEAL_STEP = 0.4f;
    static constexpr int REVEAL_MAX_PASSES = 9;
    static constexpr float NO_SUSPICION = -1;
    static constexpr float LIGHT_OVERLAY_OPEN_SCALE = 5;
    static constexpr const char* COUNTDOWN_PREFIX = "倒计时：  ";
    static constexpr const char* COUNTDOWN_SUFFIX = "s";
    static constexpr const char* COUNTDOWN_ENDED = "Vote Ended";
    static constexpr const char* REPORT_CLIP = "report";
    static constexpr const char* VOTE_CLIP = "vote";

    // --- set on the scene: the announcement ---
    Handle<GameObject> report;
    Handle<Image> reportBodyImage;
    Handle<GameObject> callEmergency;
    Handle<Image> meetingCallerImage, meetingCallerHandImage;
    std::string callEmergencyClip;
    // --- set on the scene: the voting panel ---
    Handle<GameObject> chat, chatContent;
    std::vector<Handle<VoteItem>> voteItems;
    Handle<GameObject> skipVoteOk, skipVoteCancel;
    Handle<Label> voteTimeText;
    std::string smallAvatarTemplate;
    Handle<GameObject> skipResultTr;

    // --- run-time state ---
    std::vector<float> voteResult;  // the vote table; empty when none
    std::vector<Handle<VoteItem>> skipVoted;
    int voteTimer = 0;
    RoutineHandle voteTimerHandle;
    // The current (or last) meeting: who called it, over which body (none for an emergency), and
    // what its vote decided.
    Handle<CPlayer> reporter;
    Handle<Player_AI> reportedBody;
    Handle<CPlayer> ejected;
    bool skipped = false;
    bool tallied = false;  // the vote of the current meeting has been counted

    // What a tally decides: the row to eject (-1 for none) and, when nobody goes, whether it was
    // a skip (else a tie).
    struct Verdict {
        int ejectedRow = -1;
        bool skip = false;
    };
    // Rows by the votes they received, most first, panel order kept among equals.
    static std::vector<int> RankRows(const std::vector<int>& votesReceived);
    static Verdict Tally(const std::vector<int>& votesReceived, int skips);
    // [M, then n entries of (100 - M) / 2n]; with no suspicion, n + 1 entries of 50 / (n + 1).
    static std::vector<float> SuspicionTable(float impostorValue, int crew);
    static std::vector<float> EvenTable(int crew);
    // Where a computer voter's draw r (0..100) lands on the table, its own entry left out: the row
    // voted for, or -1 for a skip.
    static int DrawVote(const std::vector<float>& table, int voterRow, float r);
    static std::string CountdownText(int seconds);

    // Drops the rows beyond the match's number of characters (they stay hidden).
    void TrimVoteItems(int numPlayers);

    // The meeting start: ignored during a meeting or after the final kill.
    void ReportBody(CPlayer* reporter, Player_AI* body);

    std::vector<float> GetVoteResult(float impostorValue);
    Routine SetVoteTimer(int time);
    Routine StartVoting();
    Routine ShowVoteResult(std::function<void()> onComplete);
    void AddSmallAvatar(GameObject* parent, Material* material);

    void OnSkipVoteClick();
    void OnSkipOkClick();
    void OnSkipCancelClick();

    // The panel comes up: the countdown and the vote begin.
    void OpenPanel();
    // Binds the rows, marks the speaker, empties the skips and builds the vote table.
    void PrepareVoting(CPlayer* speakerCharacter);
    // Plays an effect on the controller's sound source.
    void PlayClip(const std::string& clip);

private:
    AGameController* Game() const;
    VoteItem* HumanRow() const;
    void Announce(CPlayer* caller, Player_AI* body);
    void SeatCrewMember(Player_AI* ai);
    void SeatHuman(Player* human);
    void FreezeMap();
    void CastComputerVote(int row);
    bool EveryLivingRowVoted() const;
    void CountVotes();
    void ShowSkipConfirm(bool shown);

    bool bodyReported = false;
    RoutineHandle votingHandle;
    RoutineHandle revealHandle;
};
