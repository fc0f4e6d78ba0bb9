#pragma once

namespace game {

// The differences between the online and the offline match that live inside the judgement. The other
// differences are in what a controller's TurnOutcome does with each consequence (remote calls online,
// local actions offline) and in how it keeps its piece list; see TurnOutcome.h.
struct RulesVariant {
    // Which pieces are "the other side's": online exactly `opponentColor`; offline every colour that is
    // neither the shooter's nor the queen's.
    bool opponentIsEveryOtherColour = false;
    // Online the foul code is kept in `permanantFoulStatus` (it is sent; receivers set the banner from it).
    // Offline it is not kept: the banner text set by IsFoul is all there is.
    bool keepFoulStatus = true;
    // Delay before the turn passes after a foul, after pocketing only other-colour pieces and after a
    // queen respawn.
    float passTurnDelay = 3.0f;
    // Nothing pocketed and no queen pending: online the turn passes at once; offline after the delay the
    // caller hands to RoundComplete.
    bool emptyShotUsesCallerDelay = false;
    // Online a streak of own pieces in one turn earns banners, coins and gems; offline nothing.
    bool streakRewards = true;

    static RulesVariant Online() { return {}; }
    static RulesVariant Offline() {
        RulesVariant v;
        v.opponentIsEveryOtherColour = true;
        v.keepFoulStatus = false;
        v.passTurnDelay = 2.0f;
        v.emptyShotUsesCallerDelay = true;
        v.streakRewards = false;
        return v;
    }
};

}  // namespace game
