// Toggle, Slider, InputField and ScrollRect driven by the scripted pointer.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vector2;
using namespace engine::ui;

// The default headless screen is 540×960: canvas scale 0.5, so screen = canvas / 2.
class ControlsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = &CreateCanvas();
    }
    // A control centred on the canvas, 600×200 canvas units: screen x 120..420, y 430..530.
    engine::GameObject& Control(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& obj = CreateUIObject(name, parent ? *parent : *canvas_);
        obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
        obj.AddComponent<Image>();
        return obj;
    }
    void Tap(Vector2 p) {
        frontend_.PointerDown(p);
        frontend_.PointerUp(p);
        Frames(3);
    }
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheckMark) {
    auto& obj = Control("Toggle");
    auto& toggle = obj.AddComponent<Toggle>();
    auto& check = CreateUIObject("Check", obj).AddComponent<Image>();
    check.raycastTarget = false;
    toggle.graphic = &check;
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check.enabled());
    Tap({270, 480});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    Tap({270, 480});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    toggle.interactable = false;
    Tap({270, 480});
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, SliderFollowsThePointer) {
    auto& obj = Control("Slider");
    auto& slider = obj.AddComponent<Slider>();
    auto& fill = CreateUIObject("Fill", obj);
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    frontend_.PointerDown({120 + 300 * 0.75f, 480});  // three quarters across
    Frames(1);
    EXPECT_NEAR(slider.value(), 7.5f, 1e-3f);
    EXPECT_NEAR(slider.fillRect->anchorMax.x, 0.75f, 1e-4f);
    frontend_.PointerMove({500, 480});  // past the end: clamped
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    frontend_.PointerUp();
    Frames(1);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinItsRules) {
    auto& obj = Control("Name");
    auto& field = obj.AddComponent<InputField>();
    auto& label = CreateUIObject("Text", obj).AddComponent<Text>();
    field.textComponent = &label;
    field.characterLimit = 5;
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    frontend_.TypeText("ignored");  // not focused yet
    Frames(2);
    EXPECT_EQ(field.text(), "");
    Tap({270, 480});
    EXPECT_TRUE(field.isFocused());
    frontend_.TypeText("කැරම්");  // five code points
    frontend_.TypeText("x");
    Frames(3);
    EXPECT_EQ(field.text(), "කැරම්");
    Tap({270, 100});  // elsewhere: editing ends
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"කැරම්"}));

    field.characterLimit = 0;
    field.SetText("<b>hi</b>");
    EXPECT_EQ(engine::text::StripRichText(label.text), "<b>hi</b>");  // shown literally

    field.contentType = InputField::ContentType::IntegerNumber;
    field.SetText("12a3-4");
    EXPECT_EQ(field.text(), "1234");
}

TEST_F(ControlsTest, DraggingAListScrollsItWithoutClickingItsButtons) {
    // Viewport 600×200 at the centre; content 600×1000 anchored to its top, with a button on it.
    auto& view = Control("Scroll");
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = CreateUIObject("Content", view);
    auto* crt = content.GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 1000};
    scroll.content = crt;
    auto& item = CreateUIObject("Item", content);
    item.GetComponent<RectTransform>()->Stretch();
    item.AddComponent<Image>();
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    frontend_.PointerDown({270, 450});
    frontend_.PointerMove({270, 470});
    frontend_.PointerMove({270, 500});  // 50 px up = 100 canvas units
    Frames(3);
    EXPECT_NEAR(crt->anchoredPosition.y, 100, 1);
    frontend_.PointerUp();
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(crt->anchoredPosition.y, 100);  // released moving: it glides on
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1);

    // Dragging far past the end stops at the bottom of the content.
    frontend_.PointerDown({270, 440});
    frontend_.PointerMove({270, 460});
    frontend_.PointerMove({270, 900});
    frontend_.PointerUp();
    Frames(30);
    EXPECT_NEAR(crt->anchoredPosition.y, 800, 1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3f);

    // A tap without movement still clicks the item.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, WheelScrollsTheViewUnderThePointerAndARestingFingerLeavesNoGlide) {
    auto& view = Control("Scroll");
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = CreateUIObject("Content", view);
    auto* crt = content.GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 1000};
    scroll.content = crt;
    scroll.scrollSensitivity = 100;

    // Wheel toward the user: further down the list; away: back up, never past the top.
    frontend_.PointerMove({270, 480});
    frontend_.Scroll(-2);
    Frames(2);
    EXPECT_NEAR(crt->anchoredPosition.y, 200, 1e-3f);
    frontend_.Scroll(5);
    Frames(2);
    EXPECT_NEAR(crt->anchoredPosition.y, 0, 1e-3f);
    // Outside the view the wheel does nothing.
    frontend_.PointerMove({270, 100});
    frontend_.Scroll(-2);
    Frames(2);
    EXPECT_NEAR(crt->anchoredPosition.y, 0, 1e-3f);

    // A fling that rests for a while before letting go stays where the finger left it.
    frontend_.PointerDown({270, 450});
    frontend_.PointerMove({270, 470});
    frontend_.PointerMove({270, 500});
    for (int i = 0; i < 30; ++i) frontend_.PointerMove({270, 500});  // resting
    frontend_.PointerUp();
    Frames(60);
    EXPECT_NEAR(crt->anchoredPosition.y, 100, 1);
    EXPECT_EQ(scroll.velocity().magnitude(), 0);
}

}  // namespace
