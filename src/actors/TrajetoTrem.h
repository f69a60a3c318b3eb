#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class BezierPath;
class Collider;

// The train. Every physics step `t` advances by speed x dt and the train is placed on its
// path at `t` (a curve parameter, or a distance when byDist is set); once `t` passes 5 it
// starts again from 0, after being drawn at the value above 5 for that one step. Only the
// position is set, never the rotation. The stations' triggers change its speed.
class TrajetoTrem : public ComponentOf<TrajetoTrem> {
public:
    static void Describe(Fields<TrajetoTrem>& f);

    Ref<BezierPath> path;
    float speed = 0.02f; // change of `t` per second
    bool byDist = false;
    AudioClipRef somDoTremClip; // played once at each pass of "EstacaoTrem"
    Ref<AudioSource> audiosource; // the train's own, taken on creation
    float t = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace zt
