#include "flow/ScoreManager.h"

#include "flow/GameManager.h"
#include "game/LevelRows.h"
#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "flow/Saturating.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "flow/Singleton.h"
#include "platform/data/Fields.h"
#include "platform/store/Prefs.h"

namespace zt {

Ref<ScoreManager> ScoreManager::instance;

void ScoreManager::Describe(Fields<ScoreManager>& f) {
    f.field("m_gold", &ScoreManager::m_gold)
        .field("m_zombiesLeft", &ScoreManager::m_zombiesLeft)
        .field("m_humanLeft", &ScoreManager::m_humanLeft)
        .field("fase", &ScoreManager::fase);
}

void ScoreManager::Awake() {
    registered_ = claimSingleton(*this, instance);
    if (!registered_) return;
}

void ScoreManager::Start() {
    if (!registered_) return;
    if (OndeEstou* router = OndeEstou::instance.get()) fase = router->fase;
    if (const LevelRow* r = LevelRows::row(fase)) {
        m_zombiesLeft = r->zombies;
        m_humanLeft = r->humans;
    }
    if (ScoreManager* keeper = instance.get()) keeper->GameStartScoreM();
}

void ScoreManager::SalvaGold(std::int32_t gold) {
    PrefStore* store = Prefs::of(engine());
    if (!store) return;
    store->SetInt(SaveKeys::kGold, gold);
    store->Save();
}

void ScoreManager::ColetaGold(std::int32_t gold) {
    m_gold = saturatingAdd(m_gold, gold);
    SalvaGold(m_gold);
}

void ScoreManager::PerdeGold(std::int32_t quant) {
    m_gold = saturatingSub(m_gold, quant);
    SalvaGold(m_gold);
}

void ScoreManager::EliminaZombie(std::int32_t zombie) { m_zombiesLeft = saturatingSub(m_zombiesLeft, zombie); }

void ScoreManager::EliminaHuman(std::int32_t human) { m_humanLeft = saturatingSub(m_humanLeft, human); }

void ScoreManager::GameStartScoreM() {
    OndeEstou* router = OndeEstou::instance.get();
    // The redraw comes first, so it still shows the gold held before the reload.
    if (router && LevelRows::isLevel(router->fase)) {
        if (UIManager* display = UIManager::instance.get()) display->UpdateUI();
    }
    if (PrefStore* store = Prefs::of(engine())) {
        if (!store->HasKey(SaveKeys::kGold)) {
            m_gold = 0;
            store->SetInt(SaveKeys::kGold, 0);
            store->Save();
        } else {
            m_gold = store->GetInt(SaveKeys::kGold);
        }
    }
    tally.start(engine().time().time(), m_gold);
}

void ScoreManager::UpdateScore() {
    fase = engine().scenes().GetActiveScene().buildIndex;
    // Without a router the running scene is the best word on which level this is.
    OndeEstou* router = OndeEstou::instance.get();
    const std::int32_t level = router ? router->fase : fase;
    PrefStore* store = Prefs::of(engine());

    // Gold stored elsewhere while the level runs (a watched video) shows in play.
    if (store && LevelRows::isLevel(level)) m_gold = store->GetInt(SaveKeys::kGold);
    // No save of its own: the next save by any writer makes it durable.
    if (store) store->SetInt(SaveKeys::kLastLevel, level);

    const bool lost = m_humanLeft <= 0;
    if (m_zombiesLeft <= 0 || lost) tally.decide(engine().time().time(), m_gold, m_humanLeft, lost);

    if (m_zombiesLeft <= 0) {
        m_zombiesLeft = 0;
        if (store) {
            store->SetInt(SaveKeys::levelKey(static_cast<std::int64_t>(level) + 1), 1);
            store->Save();
        }
        if (GameManager* game = GameManager::instance.get()) game->WinGame();
    }
    // Not an else: one update may both win and lose, and then the loss follows the win.
    if (m_humanLeft <= 0) {
        m_humanLeft = 0;
        if (GameManager* game = GameManager::instance.get()) game->LoseGame();
    }
}

} // namespace zt
