/*
 * Ties MeshRenderer's fields to the JSON keys they are read from. Describe() hands plain members
 * to the Fields builder by pointer, while shape and part arrive as names and go through custom
 * readers that turn text into an enum value. The shape reader has no table of its own: it walks
 * kShapes and compares the text with what shapeName() gives for each.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/data/Fields.h"

namespace zt {
namespace {

// A shape left out here could not be read from JSON, even with a name in shapeName().
constexpr MeshShape kShapes[] = {MeshShape::Box, MeshShape::Plane, MeshShape::Cylinder, MeshShape::Capsule,
                                 MeshShape::Sphere};

} // namespace

const char* MeshRenderer::shapeName(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box: return "box";
    case MeshShape::Plane: return "plane";
    case MeshShape::Cylinder: return "cylinder";
    case MeshShape::Capsule: return "capsule";
    case MeshShape::Sphere: return "sphere";
    }
    return "box";
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.custom("shape",
             [](MeshRenderer& m, const Json& j, FieldContext& ctx) -> Status {
                 if (j.is_string()) {
                     for (MeshShape s : kShapes) {
                         if (j.get<std::string>() == shapeName(s)) {
                             m.shape = s;
                             return Status::Ok();
                         }
                     }
                 }
                 // Text that is no string and an unknown name both end here with m.shape
                 // unchanged; matching is exact, so "Box" is refused.
                 return ctx.error("expected \"box\", \"plane\", \"cylinder\", \"capsule\" or \"sphere\"");
             })
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("rotation", &MeshRenderer::rotation)
        .field("color", &MeshRenderer::color)
        .field("glow", &MeshRenderer::glow)
        .custom("part",
                [](MeshRenderer& m, const Json& j, FieldContext& ctx) -> Status {
                    if (j.is_string()) {
                        // Tests whether a name matched, so a match on None, whose value is 0,
                        // still counts.
                        if (auto p = modelPartFromName(j.get<std::string>())) {
                            m.part = *p;
                            return Status::Ok();
                        }
                    }
                    return ctx.error("expected a part: \"Root\", \"Body\", \"Head\", \"LeftArm\", \"RightArm\", "
                                     "\"LeftLeg\" or \"RightLeg\"");
                })
        .field("pivot", &MeshRenderer::pivot)
        .field("static", &MeshRenderer::isStatic);
}

} // namespace zt
