#include "flow/InicializaFase.h"

#include "flow/GameManager.h"
#include "game/LevelRows.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "game/ObjectNames.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void InicializaFase::Describe(Fields<InicializaFase>& f) {
    f.field("m_zombiesLeft", &InicializaFase::m_zombiesLeft)
        .field("m_humanLeft", &InicializaFase::m_humanLeft)
        .field("fase", &InicializaFase::fase)
        .field("pausePanel", &InicializaFase::pausePanel);
}

void InicializaFase::Start() {
    pausePanel = engine().Find(ObjectNames::kPausePanel);
    if (GameObject* panel = pausePanel.get()) panel->SetActive(false);

    if (const LevelRow* row = LevelRows::row(fase)) {
        m_zombiesLeft = row->zombies;
        m_humanLeft = row->humans;
    }

    // The level singletons exist by now in a level scene; outside one (a test scene, a
    // scene authored wrongly) each missing one is passed over.
    if (ScoreManager* score = ScoreManager::instance.get()) {
        score->m_humanLeft = m_humanLeft;
        score->m_zombiesLeft = m_zombiesLeft;
        score->GameStartScoreM();
    }
    if (GameManager* game = GameManager::instance.get()) game->jogoComecou = true;
    if (UIManager* display = UIManager::instance.get()) display->UpdateUI();
}

} // namespace zt
