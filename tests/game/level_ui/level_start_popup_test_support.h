// The level-start popup as the map holds it, for tests: built by its builder and instantiated
// through a container with a levels list and level files of its own, real progress in fresh
// settings, the shipped catalogue and strings, a camera and, when asked for, sounds; taps go
// through the interface's event system.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_ui/ui_level_start_popup.h"
#include "game/level_ui/ui_level_start_tool.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/tools_data_list.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/log_lines.h"

namespace game::testing {

// Levels 0 to 6 of a list of its own: 0 asks for the star and gives two bombs and sand; 1 limits
// mines and gives a mine and bombs; 6 has a template that is not JSON.
inline constexpr const char* LevelsJson = R"({"WorldType": "World1", "Levels": [
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "b.json", "Missions": {"TimeRequired": 90, "ChallengeType": "ToolsUsage",
                                            "ChallengeToolsUsage": [{"ToolType": "Mine", "Uses": 1}]}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "a.json", "Missions": {"TimeRequired": 30, "ChallengeType": "StarOnMap"}},
  {"LevelReference": "broken.json", "Missions": {"TimeRequired": 30, "ChallengeType": "ToolsUsage",
                                                 "ChallengeToolsUsage": [{"ToolType": "Bomb", "Uses": 2}]}}
]})";

// Wraps a tools array in the smallest level the popup tests use: one goal and one cat. The text is
// spliced in unquoted, so it must itself be valid JSON, such as [{"ToolType": "Bomb", "Uses": 2}].
inline std::string Template(const std::string& tools) {
  return R"({"name": "test", "goals": [{"position": [0, 0]}], "cats": [{"position": [0, 1]}], "tools": )" + tools + "}";
}

// The camera, sounds and popup pointers are null until SetUp fills them and point at components of
// objects handed to the scene, so they must not be used after TearDown clears it. sounds stays
// null unless WithSounds is overridden to return true.
struct LevelStartPopupFixture : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_start_popup"};
  // Renders into memory, so the sounds played can be counted without a sound card.
  engine::AudioDevice device{engine::LoopbackOutput{}};
  std::unique_ptr<engine::Settings> settings;
  engine::Localization localization;
  engine::Touch touch;
  engine::Container container;
  engine::Scene scene;
  // Built from scene and touch, so it has to be declared after both: members are constructed in
  // declaration order.
  engine::ui::UIEventSystem events{scene, touch};
  LevelsList levels;
  std::unique_ptr<ProgressManager> progress;
  engine::Camera* camera = nullptr;
  SoundsManager* sounds = nullptr;
  UILevelStartPopup* popup = nullptr;
  // The size each Frame lays the interface out for. Change it through UseScreen, which keeps the
  // camera in step.
  engine::Vector2Int screen{1280, 592};
  int started = 0;

  // Whether the scene has a sounds manager, as the game does and bare screens do not.
  virtual bool WithSounds() const { return false; }

  // The order matters: the files are written before the list is loaded from them, the services are
  // bound before the popup is instantiated through the container, and the closing frame lays the
  // popup out so that its bounds can be read.
  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    Write("levels.json", LevelsJson);
    // Shared by levels 0 and 2 to 5 of LevelsJson, so a change to these tools changes five levels.
    // Level 1 alone uses b.json and level 6 alone broken.json.
    Write("a.json", Template(R"([{"ToolType": "Bomb", "Uses": 2}, {"ToolType": "Sand", "Uses": 1500}])"));
    Write("b.json", Template(R"([{"ToolType": "Mine", "Uses": 1}, {"ToolType": "Bomb", "Uses": 3}])"));
    Write("broken.json", "{ not json");
    settings = std::make_unique<engine::Settings>(folder.File("settings"));
    container.BindInstance(*settings);
    container.BindInstance(localization);
    container.BindSingle<LanguageManager>();
    levels = LevelsList::LoadFile(folder.File("levels.json"));
    container.BindInstance(levels);
    // Built on the same settings and list that the container hands out, so the popup and the
    // progress work from one set of data.
    progress = std::make_unique<ProgressManager>(*settings, levels, nullptr);
    container.BindInstance(*progress);
    container.BindValue(ToolsDataList::LoadFile(ToolsDataList::DefaultPath()));
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0F);
    container.BindInstance(*camera, "MainCamera");
    // Called from SetUp and not from a constructor, so a derived fixture's override of WithSounds
    // is the one that runs. It comes before the popup is instantiated, so the sounds are already
    // bound by then.
    if (WithSounds()) AddSounds();
    popup = container.Instantiate(UILevelStartPopup::Build(), scene).GetComponent<UILevelStartPopup>();
    popup->LevelStartClickedEvent.Add([this] { ++started; });
    container.Initialize();
    UseScreen(screen);
    Frame();
  }

  // The scene is cleared while the container, settings and audio device still exist. The current
  // device is reset last, because it points at a member that dies with the fixture.
  void TearDown() override {
    scene.Clear();
    container.Dispose();
    engine::AudioDevice::SetCurrent(nullptr);
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line loads it. An existing file of that name is replaced.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(folder.File(name)) << text; }

  // The component's address is taken before the object is moved away. Moving the unique_ptr leaves
  // the object where it is, so the pointer stays good.
  void AddSounds() {
    auto object = std::make_unique<engine::GameObject>("Sounds");
    sounds = &object->AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    // 4410 samples at 44100 a second last 0.1 s, three frames of FrameTime. The two clips hold
    // constant levels of opposite sign, so they can be told apart in the rendered output.
    clips.buttonPositive = engine::AudioClip::FromSamples("positive", std::vector<float>(4410, 0.1F), 1, 44100);
    clips.buttonNegative = engine::AudioClip::FromSamples("negative", std::vector<float>(4410, -0.1F), 1, 44100);
    sounds->SetClips(clips);
    container.Instantiate(std::move(object), scene);
    container.BindInstance(*sounds);
  }

  // Sets both the layout size and the camera's pixel size; with only one changed, the two would
  // disagree about where things are on screen. The interface follows at the next Frame.
  void UseScreen(engine::Vector2Int size) {
    screen = size;
    camera->SetPixelSize(size);
  }

  // Stars as the progress keys hold them: completed, time, challenge.
  void Store(int level, bool completed, bool time = false, bool challenge = false) {
    // A false flag writes nothing, so it does not take back a star stored earlier. The keys are
    // for World1, the world LevelsJson declares.
    if (completed) settings->SetInt(ProgressManager::GetLevelProgressSaveKey(WorldType::World1, level), 2);
    if (time) settings->SetInt(ProgressManager::GetLevelTimeMissionSaveKey(WorldType::World1, level), 1);
    if (challenge) settings->SetInt(ProgressManager::GetLevelChallengeMissionSaveKey(WorldType::World1, level), 1);
  }

  // Touches are processed before the frame runs, so the interface handles them in the same frame.
  void Frame(const std::vector<engine::PointerEvent>& pointers = {}) {
    touch.Process(pointers, static_cast<float>(FrameTime));
    RunInterfaceFrame(scene, screen);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Press and release go into separate frames under one pointer id, so a tap advances the scene by
  // two frames.
  void Tap(engine::Vector2 p) {
    Frame({{engine::PointerEvent::Type::Down, 1, p}});
    Frame({{engine::PointerEvent::Type::Up, 1, p}});
  }
  // The centre is measured once, before the press, so the object must have been laid out by an
  // earlier Frame.
  void Tap(const engine::GameObject& object) { Tap(BoundsOf(object).Center()); }

  // Opened and fully grown.
  void ShowOpened(int level, engine::Vector2 cat = {3.0F, 0.0F}) {
    // Five frames are 5/30 s, about 0.17 s, for the opening animation. Bounds read sooner could
    // belong to a popup that is still growing.
    popup->Show(level, cat);
    Frames(5);
  }

  const UILevelStartPopup::Parts& Parts() const { return popup->GetParts(); }
  // The name must exist under the popup, since the result of Find is dereferenced directly.
  engine::GameObject& Button(const char* name) const { return *Find(popup->gameObject(), name); }
  // Depth-first search, the root itself included: with duplicate names the first one met wins.
  // Inactive objects are found too, and nullptr means there is no such name.
  static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::GameObject* found = Find(root.Child(i), name)) return found;
    return nullptr;
  }
  static bool Showing(const engine::GameObject* object) { return object->ActiveInHierarchy(); }
  float OpenScale() const { return Parts().animationContainer->transform().LocalScale().y; }
  engine::Vector2 ContentScreenPosition() const { return Parts().content->transform().Position(); }

  std::vector<bool> StarsShown() const {
    std::vector<bool> shown;
    for (engine::GameObject* star : Parts().stars) shown.push_back(Showing(star));
    return shown;
  }
  // Reads each label whether or not it is showing.
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    for (engine::ui::Text* label : Parts().descriptions) texts.push_back(label->GetText());
    return texts;
  }
  // One string per shown tool in the popup's order, so a single comparison checks order, count
  // text and picture: a label reading 2 without a sprite gives "2 (no icon)".
  std::vector<std::string> ShownTools() const {
    std::vector<std::string> tools;
    for (const UILevelStartTool* tool : popup->ShownTools()) {
      bool pictured = tool->Icon()->GetSprite() != nullptr;
      tools.push_back(tool->UsesLabel()->GetText() + (pictured ? "" : " (no icon)"));
    }
    return tools;
  }
};

}  // namespace game::testing
