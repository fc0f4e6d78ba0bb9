#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/core/TurnRules.h"

namespace game {
namespace {

// Plays whole matches of random shots against a simulated board that carries out every consequence,
// and checks after each shot that no piece is ever created or lost: each colour's pieces on the board
// plus the pieces credited for it always make the full set, and the queen is on the board, pending or
// covered - exactly one of them.
class SimulatedBoard : public TurnOutcome {
  public:
    explicit SimulatedBoard(TurnRules& rules, int perColour) : rules_(rules) {
        pieces_.push_back(PuckColor::RED);
        for (int i = 0; i < perColour; ++i) {
            pieces_.push_back(PuckColor::WHITE);
            pieces_.push_back(PuckColor::BLACK);
        }
    }

    // Pocket a random handful of pieces (and sometimes the striker), remembering which they were.
    void Shoot(std::mt19937& rng) {
        pocketed_.clear();
        std::vector<size_t> order(pieces_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        const int count = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
            pocketed_.push_back(order[k]);
            rules_.GoaledColor(GoaledPuck(nullptr, pieces_[order[k]]));
        }
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
            rules_.GoaledColor(GoaledPuck(nullptr, PuckColor::STRIKER_COLOR));
    }
    std::vector<PuckRecord> Records() const {
        std::vector<PuckRecord> r;
        for (auto c : pieces_) r.push_back({c, false});
        return r;
    }
    int OnBoard(PuckColor::Color c) const {
        return static_cast<int>(std::count(pieces_.begin(), pieces_.end(), c));
    }
    void ApplyRemovals() {
        std::sort(removed_.rbegin(), removed_.rend());
        for (size_t i : removed_) pieces_.erase(pieces_.begin() + static_cast<long>(i));
        removed_.clear();
        for (auto c : added_) pieces_.push_back(c);
        added_.clear();
    }
    bool passed = false, again = false, over = false;

    engine::Vector3 PositionOf(const GoaledPuck&) override { return {}; }
    std::optional<std::string> CurrentLanguage() override { return "en"; }
    void ShowFoulMessage(std::string_view, std::string_view) override {}
    void RespawnQueen() override { added_.push_back(PuckColor::RED); }
    void ReturnPuck(const GoaledPuck&) override {}
    void PlayerScoredPoint(Seat, int, engine::Vector3, PuckColor::Color) override {}
    void OpponentScoredPoint(Seat, int, engine::Vector3, PuckColor::Color) override {}
    void DestroyPuck(const GoaledPuck& g) override {
        const auto index = static_cast<size_t>(&g - rules_.goaledColors.data());
        removed_.push_back(pocketed_.at(index));
    }
    void SpawnPenaltyPuck(PuckColor::Color c) override { added_.push_back(c); }
    void PlayerLostPoint(Seat, int) override {}
    void GiveStreakReward(Seat, const StreakReward&) override {}
    void AnimateQueenPuck(Seat, engine::Vector3) override {}
    void CenterSliderHandle() override {}
    void QueenCovered(Seat) override {}
    void ShootAgain() override { again = true; }
    void PassTurn(float) override { passed = true; }
    void GameOver(Seat) override { over = true; }

  private:
    TurnRules& rules_;
    std::vector<PuckColor::Color> pieces_;
    std::vector<size_t> pocketed_, removed_;
    std::vector<PuckColor::Color> added_;
};

void PlayMatches(RulesVariant variant, bool alternate) {
    std::mt19937 rng(20261229);
    for (int match = 0; match < 1000; ++match) {
        TurnRules rules(variant);
        rules.winscore = 9;
        SimulatedBoard board(rules, 9);
        for (int shot = 0; shot < 400 && !rules.isGameOver; ++shot) {
            board.passed = board.again = board.over = false;
            board.Shoot(rng);
            rules.RoundComplete(board.Records(), board, 0.5f);
            board.ApplyRemovals();
            SCOPED_TRACE("match " + std::to_string(match) + " shot " + std::to_string(shot));
            // Credits follow colour: white pieces to the white seat, black to the black seat.
            ASSERT_EQ(board.OnBoard(PuckColor::WHITE) + rules.playerScore, 9);
            ASSERT_EQ(board.OnBoard(PuckColor::BLACK) + rules.opponentScore, 9);
            ASSERT_EQ(board.OnBoard(PuckColor::RED) + rules.playerPutQueen + rules.queenAcquired, 1);
            ASSERT_GE(rules.playerScore, 0);
            ASSERT_GE(rules.opponentScore, 0);
            // Exactly one way on: shoot again, pass, or the end.
            ASSERT_EQ(board.passed + board.again + board.over, 1);
            ASSERT_EQ(rules.isGameOver, board.over);
            if (board.passed) {
                ASSERT_FALSE(rules.playerPutQueen) << "a pending queen never outlives the turn";
                rules.TurnPassed();
                if (alternate) rules.shooter = OtherSeat(rules.shooter);
            }
        }
    }
}

TEST(TurnRulesMatch, OfflineMatchesNeverCreateOrLoseAPiece) {
    PlayMatches(RulesVariant::Offline(), true);
}

TEST(TurnRulesMatch, OnlineShooterNeverCreatesOrLosesAPiece) {
    PlayMatches(RulesVariant::Online(), false);
}

}  // namespace
}  // namespace game
