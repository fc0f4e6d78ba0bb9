/*
 * Turns the consequences of a judged shot into text, and short strings into the input for one.
 * Board builds the piece records and Pocket fills the pocket list of a TurnRules; RecordingOutcome
 * is then passed to the judgement as its TurnOutcome and appends one line per consequence, in call
 * order. Pocket records are named by their place in that rules object's list, so both have to work
 * on the same TurnRules.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/TurnRules.h"

namespace game::testing {

// Letter of a colour in the shot tables: W B R C(WHITE_C) S(striker).
inline char Letter(PuckColor::Color c) {
    switch (c) {
        case PuckColor::WHITE:
            return 'W';
        case PuckColor::BLACK:
            return 'B';
        case PuckColor::RED:
            return 'R';
        case PuckColor::WHITE_C:
            return 'C';
        case PuckColor::STRIKER_COLOR:
            return 'S';
    }
    return '?';
}

inline PuckColor::Color FromLetter(char c) {
    switch (c) {
        case 'W':
        case 'w':
            return PuckColor::WHITE;
        case 'B':
        case 'b':
            return PuckColor::BLACK;
        case 'R':
        case 'r':
            return PuckColor::RED;
        case 'C':
        case 'c':
            return PuckColor::WHITE_C;
        // Any character not listed, S included, reads as the striker, so a mistyped letter in a
        // table yields a striker and not an error.
        default:
            return PuckColor::STRIKER_COLOR;
    }
}

inline const char* SeatName(Seat s) {
    return s == Seat::Player ? "P" : "O";
}

// Records every consequence as one short line, pocket records named by colour letter and index
// ("W0"), so a table row can spell out the whole outcome of a shot.
class RecordingOutcome : public TurnOutcome {
  public:
    // Keeps a reference, so the rules object has to outlive this recorder.
    explicit RecordingOutcome(const TurnRules& rules) : rules_(rules) {}

    std::vector<std::string> lines;
    // A test sets nullopt to act as a missing localization.
    std::optional<std::string> language = "en";

    engine::Vector3 PositionOf(const GoaledPuck& g) override {
        // x carries the record's index, which lets a test tell from a position which record was
        // asked about: the R of "WR" gives 1.
        return {static_cast<float>(Index(g)), 0.5f, 0.0f};
    }
    std::optional<std::string> CurrentLanguage() override { return language; }

    void ShowFoulMessage(std::string_view code, std::string_view) override {
        Add("foul " + std::string(code));
    }
    void RespawnQueen() override { Add("respawn queen"); }
    void ReturnPuck(const GoaledPuck& g) override { Add("return " + Name(g)); }
    void PlayerScoredPoint(Seat s, int score, engine::Vector3, PuckColor::Color c) override {
        Add(std::string("PlayerScoredPoint ") + SeatName(s) + " " + std::to_string(score) + " " + Letter(c));
    }
    void OpponentScoredPoint(Seat s, int score, engine::Vector3, PuckColor::Color c) override {
        Add(std::string("OpponentScoredPoint ") + SeatName(s) + " " + std::to_string(score) + " " +
            Letter(c));
    }
    void DestroyPuck(const GoaledPuck& g) override { Add("destroy " + Name(g)); }
    void SpawnPenaltyPuck(PuckColor::Color c) override { Add(std::string("penalty ") + Letter(c)); }
    void PlayerLostPoint(Seat s, int score) override {
        Add(std::string("PlayerLostPoint ") + SeatName(s) + " " + std::to_string(score));
    }
    void GiveStreakReward(Seat s, const StreakReward& r) override {
        Add(std::string("reward ") + SeatName(s) + " " + std::string(r.soundName) + " " +
            std::to_string(r.pictureIndex) + " " + std::to_string(r.coins) + " " + std::to_string(r.gems));
    }
    void AnimateQueenPuck(Seat s, engine::Vector3) override {
        Add(std::string("AnimateQueenPuck ") + SeatName(s));
    }
    void CenterSliderHandle() override { Add("center"); }
    void QueenCovered(Seat s) override { Add(std::string("QueenCovered ") + SeatName(s)); }
    void ShootAgain() override { Add("again"); }
    void PassTurn(float delay) override {
        std::string d = std::to_string(delay);
        // to_string writes six decimals: 0.5 comes out as 0.500000 and is cut to 0.5, while 3
        // comes out as 3.000000, is cut to "3." and then loses the dot. The dot stops the cut, so
        // 10 does not shrink to 1.
        d.erase(d.find_last_not_of('0') + 1);
        if (d.back() == '.') d.pop_back();
        Add("pass " + d);
    }
    void GameOver(Seat winner) override { Add(std::string("GameOver ") + SeatName(winner)); }

  private:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Distance from the list's first element, so g has to be a reference into goaledColors itself;
    // for a copy the subtraction has no defined result.
    long Index(const GoaledPuck& g) const { return &g - rules_.goaledColors.data(); }
    std::string Name(const GoaledPuck& g) const { return Letter(g.color) + std::to_string(Index(g)); }

    const TurnRules& rules_;
};

// "WWB r": upper case letters are existing pieces, lower case gone records; spaces are ignored.
inline std::vector<PuckRecord> Board(std::string_view text) {
    std::vector<PuckRecord> pucks;
    for (char c : text) {
        if (c == ' ') continue;
        pucks.push_back({FromLetter(c), c >= 'a' && c <= 'z'});
    }
    return pucks;
}

// "SWB": this shot's pocket records in pocketing order.
inline void Pocket(TurnRules& rules, std::string_view text) {
    for (char c : text)
        if (c != ' ') rules.GoaledColor(GoaledPuck(nullptr, FromLetter(c)));
}

}  // namespace game::testing
