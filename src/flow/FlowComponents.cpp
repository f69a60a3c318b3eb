/*
 * Ties each flow component class to the text the registry knows it by, all in one call.
 */
#include "flow/FlowComponents.h"

#include "flow/DontDestroy.h"
#include "flow/GameManager.h"
#include "flow/Gerenciador_Audio.h"
#include "flow/HumanLossCue.h"
#include "flow/InicializaFase.h"
#include "flow/LoadScreenControl.h"
#include "flow/ObjetoSom.h"
#include "flow/OndeEstou.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerFlowComponents(ComponentRegistry& r) {
    // The text must match what scene files use: renaming a class leaves its string alone, while
    // changing the string breaks files with the old one.
    r.add<OndeEstou>("OndeEstou");
    r.add<ScoreManager>("ScoreManager");
    r.add<GameManager>("GameManager");
    r.add<UIManager>("UIManager");
    r.add<InicializaFase>("InicializaFase");
    r.add<LoadScreenControl>("LoadScreenControl");
    r.add<DontDestroy>("DontDestroy");
    r.add<Gerenciador_Audio>("Gerenciador_Audio");
    r.add<ObjetoSom>("ObjetoSom");
    r.add<HumanLossCue>("HumanLossCue");
}

} // namespace zt
