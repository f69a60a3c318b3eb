/*
 * Ties the media component types to the names the registry knows them by; changing a string
 * changes what scenes must write.
 */
#include "platform/media/MediaComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"

namespace zt {

void registerMediaComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<AudioSource>("AudioSource");
    registry.add<ParticleSystem>("ParticleSystem");
}

} // namespace zt
