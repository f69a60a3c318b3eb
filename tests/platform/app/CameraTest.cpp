/*
 * Checks a camera's conversions between viewport, world and screen coordinates, and how the main
 * camera is chosen. The fixture hangs one camera on a rig and head, and its tests compare results
 * with points built from the head's world transform. Viewport (0, 0) is the bottom left and (1, 1)
 * the top right, with z as depth along forward, while screen pixels count down from the top.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/app/Camera.h"
#include "platform/core/Engine.h"

namespace zt::apptest {
namespace {

void expectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A camera on a turned and raised parent, so world values come through the chain.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rig turns about y, so the head's offset stays vertical: its world position is (10, 5
        // + 1.5, -3) = (10, 6.5, -3).
        rig.transform().localPosition = {10, 5, -3};
        rig.transform().localRotation = eulerDegrees({0, 90, 0});
        head.transform().localPosition = {0, 1.5f, 0};
        head.transform().localRotation = eulerDegrees({-20, 0, 0});
        camera.fieldOfView = 60;
        camera.aspect = 16.0f / 9.0f;
    }
    // Members are initialized in declaration order, so the engine must come first, then the rig,
    // then the head that takes it as parent.
    Engine engine;
    GameObject& rig = engine.CreateObject("Rooftop");
    GameObject& head = engine.CreateObject("Main Camera", &rig);
    Camera& camera = head.AddComponent<Camera>();
};

// Firing takes the viewport centre at depth 0 as the origin and forward as the direction.
TEST_F(CameraTest, TheViewportCentreAtDepthZeroIsTheCamerasPosition) {
    expectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 0}), head.transform().position());
    expectNear(camera.forward(), head.transform().forward());
    expectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 40}), head.transform().position() + camera.forward() * 40.0f);
    // Any viewport point at depth 0 is the position: the view narrows to it.
    expectNear(camera.ViewportToWorldPoint({0, 1, 0}), head.transform().position());
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfView) {
    const Transform& t = head.transform();
    // At depth 10 the half height is tan(30 degrees) * 10 = 5.77 and the half width 10.26. Depth
    // runs along forward, not along the slanted line to the corner, which is about 15.4 long.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    expectNear(camera.ViewportToWorldPoint({1, 1, 10}),
               t.position() + t.forward() * 10.0f + t.right() * halfWidth + t.up() * halfHeight);
    expectNear(camera.ViewportToWorldPoint({0, 0, 10}),
               t.position() + t.forward() * 10.0f - t.right() * halfWidth - t.up() * halfHeight);
}

TEST_F(CameraTest, WorldToViewportUndoesViewportToWorld) {
    const Vec3 points[] = {{0.5f, 0.5f, 12}, {0, 0, 1}, {1, 1, 300}, {0.2f, 0.9f, 0.5f}, {-0.5f, 1.5f, 7}};
    for (const Vec3& v : points) {
        SCOPED_TRACE(::testing::Message() << v.x << " " << v.y << " " << v.z);
        expectNear(camera.WorldToViewportPoint(camera.ViewportToWorldPoint(v)), v, 1e-3f);
    }
    // Depth is 0 at the position itself, so a plain perspective division would divide by zero; the
    // centre is expected instead.
    expectNear(camera.WorldToViewportPoint(head.transform().position()), {0.5f, 0.5f, 0});
    // Off the axis in the camera's own plane: far outside the view, never NaN or infinite.
    const Vec3 beside = camera.WorldToViewportPoint(head.transform().position() + head.transform().right());
    EXPECT_TRUE(std::isfinite(beside.x) && std::abs(beside.x) > 1e5f);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPointThroughThePixel) {
    const Ray centre = camera.ScreenPointToRay({640, 360}, {1280, 720});
    expectNear(centre.direction, camera.forward());
    expectNear(centre.origin, head.transform().position() + camera.forward() * camera.nearClipPlane);

    // The top-left pixel is viewport (0, 1).
    const Ray corner = camera.ScreenPointToRay({0, 0}, {1280, 720});
    // The depth of 50 is arbitrary: points sharing a viewport x and y lie on one line from the
    // position, so normalizing gives the same direction.
    const Vec3 through = camera.ViewportToWorldPoint({0, 1, 50});
    expectNear(corner.direction, glm::normalize(through - head.transform().position()));
    EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);
}

// Code may write a field of view the projection cannot use (the scope restoring a
// remembered 0); the view stays finite.
TEST_F(CameraTest, AnUnusableFieldOfViewGivesAFiniteView) {
    // At 180 degrees the half angle is 90, where the tangent has no finite value, and NaN fails
    // ordinary range comparisons. Only finiteness is checked, not which angle is used instead.
    for (float fov : {0.0f, -5.0f, 180.0f, 500.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(fov);
        camera.fieldOfView = fov;
        const Vec3 p = camera.ViewportToWorldPoint({1, 1, 10});
        EXPECT_TRUE(isFinite(p));
        const Ray r = camera.ScreenPointToRay({0, 0}, {1280, 720});
        EXPECT_TRUE(isFinite(r.direction));
        EXPECT_TRUE(isFinite(camera.WorldToViewportPoint(p)));
    }
}

TEST(CameraMain, IsTheFirstActiveEnabledCameraTaggedMainCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(engine), nullptr);

    // The three cameras made first each miss one condition: the tag, the active state or the
    // enabled flag. Being older must not help them.
    GameObject& untagged = engine.CreateObject("Spare");
    untagged.AddComponent<Camera>();
    GameObject& asleep = engine.CreateObject("Menu Camera");
    asleep.setTag("MainCamera");
    asleep.AddComponent<Camera>();
    asleep.SetActive(false);
    GameObject& disabled = engine.CreateObject("Broken Camera");
    disabled.setTag("MainCamera");
    disabled.AddComponent<Camera>().enabled = false;
    GameObject& level = engine.CreateObject("Level Camera");
    level.setTag("MainCamera");
    Camera& wanted = level.AddComponent<Camera>();
    GameObject& later = engine.CreateObject("Later Camera");
    later.setTag("MainCamera");
    Camera& second = later.AddComponent<Camera>();

    EXPECT_EQ(Camera::main(engine), &wanted);
    level.SetActive(false);
    EXPECT_EQ(Camera::main(engine), &second);
    // This camera is older than the later one, so once active it wins: creation order decides, not
    // activation order. Destroying it counts at once, without a Tick.
    asleep.SetActive(true);
    EXPECT_EQ(Camera::main(engine), asleep.GetComponent<Camera>());
    engine.Destroy(asleep);
    EXPECT_EQ(Camera::main(engine), &second);
}

} // namespace
} // namespace zt::apptest
