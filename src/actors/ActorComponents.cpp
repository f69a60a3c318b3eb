/*
 * Binds each actor component class to a text name in a registry that the caller owns and passes
 * in. The full class headers are included here, so a caller needs only the forward declaration in
 * the header.
 */
#include "actors/ActorComponents.h"

#include "actors/BezierController.h"
#include "actors/LookAtFollowEspecifico.h"
#include "actors/LookAtFollowFurgao.h"
#include "actors/LookAtFollowHumanAI.h"
#include "actors/LookAtFollowTagHuman.h"
#include "actors/LookAtFollowZombieFurgao.h"
#include "actors/LookAtTarget01.h"
#include "actors/SpeedController.h"
#include "actors/ThreatWatch.h"
#include "actors/TrajetoTrem.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerActorComponents(ComponentRegistry& r) {
    // The name is a separate literal: renaming the class leaves it unchanged, and the compiler
    // does not compare the two.
    r.add<LookAtFollowTagHuman>("LookAtFollowTagHuman");
    r.add<LookAtFollowHumanAI>("LookAtFollowHumanAI");
    r.add<LookAtFollowEspecifico>("LookAtFollowEspecifico");
    r.add<LookAtFollowFurgao>("LookAtFollowFurgao");
    r.add<LookAtFollowZombieFurgao>("LookAtFollowZombieFurgao");
    r.add<TrajetoTrem>("TrajetoTrem");
    r.add<BezierController>("BezierController");
    r.add<LookAtTarget01>("LookAtTarget01");
    r.add<SpeedController>("SpeedController");
    r.add<ThreatWatch>("ThreatWatch");
}

} // namespace zt
