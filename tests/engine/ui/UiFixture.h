/*
 * Builds the screen the widget tests share: a world, an input driver feeding it, and a root canvas
 * with a raycaster. Rect and Img add elements under that canvas, while Tap sends a finger through
 * the driver and steps frames so the UI handles it. Each test gets its own fixture, so it starts
 * from an empty canvas.
 */
#pragma once
// A world with one overlay canvas filling a 1000 x 2000 screen.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    UISystem::Current()->SetScreenSize({1000, 2000});
    canvasRect = RectTransform::Create("Canvas");
    canvas = canvasRect->GetGameObject().AddComponent<Canvas>();
    canvasRect->GetGameObject().AddComponent<GraphicRaycaster>();
    UISystem::Current()->RefreshCanvases();
  }

  // A rect anchored at `anchor` of its parent, pivot centred.
  RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size,
                      Vector2 anchor = {0.5f, 0.5f}) {
    RectTransform* r = RectTransform::Create(name, parent ? parent : canvasRect);
    // Equal anchors make the size delta the rect's real size; with the default centre anchor,
    // position {0, 300} sits at screen (500, 1300).
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  }
  Image* Img(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size) {
    return Rect(name, parent, position, size)->GetGameObject().AddComponent<Image>();
  }
  void Frame() { world.Frame(1.0f / 60.0f); }
  void Tap(Vector2 p, int finger = 0) {
    input.PressFinger(finger, p);
    Frame();
    input.ReleaseFinger(finger);
    Frame();
  }

  World world;
  // Declared after world, because members are built in this order and the driver takes world.
  InputDriver input{world};
  RectTransform* canvasRect = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
