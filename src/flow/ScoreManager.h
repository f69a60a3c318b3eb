#pragma once
#include <cstdint>

#include "flow/LevelTally.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;

// The score keeper: the gold, the zombies still to kill and the humans still alive in the
// level being played. One registered instance survives every scene change; the combat,
// vans and display code read and change its counters directly through `instance`.
// A counter may go below zero; UpdateScore() writes it back as 0 when it decides.
class ScoreManager : public ComponentOf<ScoreManager> {
public:
    static void Describe(Fields<ScoreManager>& f);

    // The registered score keeper; reads null once its object is destroyed.
    static Ref<ScoreManager> instance;

    std::int32_t m_gold = 0;
    std::int32_t m_zombiesLeft = 0;
    std::int32_t m_humanLeft = 0;
    // The level number this score keeper last took (from the router before its first
    // frame, from the active scene at each UpdateScore).
    std::int32_t fase = 0;
    // The level's figures for the end screens: started by GameStartScoreM(), decided by
    // the first UpdateScore() that wins or loses; the kills are counted by the targets.
    LevelTally tally;

    // Stores `gold` as the saved gold and saves; m_gold is left as it is.
    void SalvaGold(std::int32_t gold);
    // m_gold += gold (saturating at the int32 limits), then SalvaGold(m_gold).
    void ColetaGold(std::int32_t gold);
    // m_gold -= quant (saturating; the total may go negative), then SalvaGold(m_gold).
    void PerdeGold(std::int32_t quant);
    // Lower a counter only; no win or loss follows from these alone.
    void EliminaZombie(std::int32_t zombie);
    void EliminaHuman(std::int32_t human);

    // Level start: redraws the display (in a level), then reloads m_gold from the store,
    // creating the saved gold as 0 when it is absent, and starts the tally.
    void GameStartScoreM();
    // Records the level being played and decides it: no zombie left wins (the next level
    // is unlocked and saved), no human left loses. Both may happen in one call, win first.
    // The first decision of a level decides its tally.
    void UpdateScore();

    void Awake() override;
    void Start() override;

private:
    bool registered_ = false;
};

} // namespace zt
