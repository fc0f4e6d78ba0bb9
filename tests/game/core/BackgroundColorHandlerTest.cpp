/*
 * Checks how the backdrop is fitted to the screen and which picture it shows first. The aspect
 * table tests the static scale function alone, while the second test lets the component apply it
 * in a headless engine. The picture list is filled before the engine's first step, because the
 * component takes its picture when it starts.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "game/core/BackgroundColorHandler.h"

namespace game {
namespace {

using engine::Vector3;

TEST(BackgroundColorHandler, ScaleByAspectAroundEveryBoundary) {
    const struct {
        float aspect;
        Vector3 scale;
    } cases[] = {
        {0.45f, {10, 11, 1}},   {0.4999f, {10, 11, 1}}, {0.5f, {9, 18, 1}},   {0.5001f, {10, 10, 1}},
        {0.5625f, {10, 10, 1}}, {0.7499f, {10, 10, 1}}, {0.75f, {13, 11, 1}}, {1.6f, {13, 11, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundColorHandler::ScaleForAspect(c.aspect), c.scale) << c.aspect;
}

TEST(BackgroundColorHandler, AppliesTheScaleOfTheScreenAndShowsTheFirstPictureWhenItStarts) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    // 540 / 1080 is 0.5 without rounding, the one aspect in the table that scales to 9 by 18;
    // 0.4999 and 0.5001 both give other scales.
    engine::HeadlessFrontend frontend(540, 1080);  // exactly 1:2
    engine::Engine eng(frontend);
    eng.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& backdrop = eng.scene().CreateObject("backdrop");
    auto& renderer = backdrop.AddComponent<engine::SpriteRenderer>();
    auto& handler = backdrop.AddComponent<BackgroundColorHandler>();
    handler.sprites = {engine::Sprite::Box({1, 1}), engine::Sprite::Circle(1)};
    handler.sprites[0].name = "first";
    handler.sprites[1].name = "second";
    eng.Step();
    EXPECT_EQ(backdrop.transform().localScale(), (Vector3{9, 18, 1}));
    EXPECT_EQ(renderer.sprite.name, "first");
}

}  // namespace
}  // namespace game
