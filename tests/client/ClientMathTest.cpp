/*
 * Calls the PNG writer, the view matrix and the camera turning directly and compares the results
 * with known or hand-worked values. The world has +z ahead and +x right, while eye space has -z
 * ahead. The camera test needs an engine holding a tagged camera, since turnCamera is handed no
 * camera.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/vec4.hpp>

#include "client/ClientInput.h"
#include "client/PngWriter.h"
#include "client/Renderer.h"
#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"

namespace zt {
namespace {

TEST(PngWriterTest, ChecksumsMatchTheirStandards) {
    const std::string text = "123456789";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(PngWriter::crc32(data, text.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST(PngWriterTest, LargeImagesSpanSeveralStoredBlocks) {
    // 200 x 200 RGB rows are 120200 bytes: two stored blocks.
    const std::vector<std::uint8_t> rgb(200 * 200 * 3, 7);
    // A row is one filter byte and 600 colour bytes, so 200 x 601 = 120200. A stored block holds
    // at most 65535 bytes, leaving 54665 for the second.
    const std::vector<std::uint8_t> png = PngWriter::encode(200, 200, rgb);
    EXPECT_GT(png.size(), 120200u);
    EXPECT_FALSE(PngWriter::write("/nonexistent-dir/x.png", 200, 200, rgb).ok());
    // The buffer holds 200 rows, 600 bytes more than 199 rows need, and the mismatch is refused.
    EXPECT_FALSE(PngWriter::write("/tmp/x.png", 200, 199, rgb).ok());
}

TEST(RendererTest, ViewLooksDownMinusZWithRightOnTheRight) {
    struct Case {
        Vec3 world;
        Vec3 eye;
    };
    // A camera at (1, 2, 3) looking along +z: ahead is -z in eye space, right stays +x.
    const Case cases[] = {
        {{1, 2, 8}, {0, 0, -5}},
        {{3, 2, 3}, {2, 0, 0}},
        {{1, 5, 3}, {0, 3, 0}},
    };
    const glm::mat4 view = Renderer::viewMatrix({1, 2, 3}, identityRotation());
    for (const Case& c : cases) {
        const glm::vec4 e = view * glm::vec4(c.world, 1.0f);
        EXPECT_NEAR(e.x, c.eye.x, 1e-5f);
        EXPECT_NEAR(e.y, c.eye.y, 1e-5f);
        EXPECT_NEAR(e.z, c.eye.z, 1e-5f);
    }
    // Turned 90 degrees right, the camera looks along +x.
    const glm::vec4 e = Renderer::viewMatrix({0, 0, 0}, eulerDegrees({0, 90, 0})) * glm::vec4(4, 0, 0, 1);
    EXPECT_NEAR(e.z, -4.0f, 1e-4f);
}

TEST(ClientInputTest, DraggingTurnsTheMainCameraAndPitchStopsShortOfStraightUp) {
    Engine engine;
    auto& go = engine.CreateObject("Cam");
    go.setTag(Camera::kMainCameraTag);
    go.AddComponent<Camera>();
    engine.Tick(1.0f / 60);
    ClientInput::turnCamera(engine, 100.0f, 0.0f); // 15 degrees right
    // sin 15 degrees is about 0.26.
    EXPECT_GT(go.transform().forward().x, 0.2f);
    ClientInput::turnCamera(engine, 0.0f, -10000.0f);
    const Vec3 f = go.transform().forward();
    // Together the bounds place the pitch between about 64 and 82 degrees.
    EXPECT_LT(f.y, 0.99f);
    EXPECT_GT(f.y, 0.9f);
    // A drag that is not a number must leave the rotation exactly as it was, hence the comparison
    // without tolerance.
    ClientInput::turnCamera(engine, std::nanf(""), 0.0f);
    EXPECT_EQ(go.transform().forward(), f);
}

} // namespace
} // namespace zt
