/*
 * Sets faces on a cat with five child objects and steps the scene in quarter seconds to see which
 * child is active. A face with a positive duration counts down and gives way to face 0, while a
 * duration of 0 means it stays.
 */
#include "game/level/objects/cat_face.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {
namespace {

using FaceType = CatFace::FaceType;

struct CatFaceTest : ::testing::Test {
  engine::Scene scene;
  CatFace* face = nullptr;
  std::vector<engine::GameObject*> faces;

  void SetUp() override {
    engine::GameObject& cat = scene.CreateObject("Cat");
    // The order must follow FaceType, which serves as the index: Shocked is 2, Sad 3 and Happy 4.
    for (const char* name : {"normal", "angry", "shocked", "sad", "happy"}) faces.push_back(&cat.CreateChild(name));
    face = &cat.AddComponent<CatFace>();
    face->SetFaces(faces);
    scene.RunFrame(0.25);
  }
  // The one face shown, or -1 when it is not exactly one.
  int Shown() const {
    int shown = -1;
    // A second active face turns the result into -2, and it stays there, so a third cannot pass
    // for a single one.
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown < 0 ? -1 : shown;
  }
};

TEST_F(CatFaceTest, AFaceShownForAWhileTurnsBackToNormal) {
  face->SetFace(FaceType::Shocked, 0.5F);
  EXPECT_EQ(Shown(), 2);
  scene.RunFrame(0.25);
  EXPECT_EQ(Shown(), 2);
  EXPECT_FLOAT_EQ(face->FaceTimer(), 0.25F);
  scene.RunFrame(0.25);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FLOAT_EQ(face->FaceTimer(), 0.0F);
}

TEST_F(CatFaceTest, AFaceWithoutDurationStaysAndANewFaceReplacesTheOld) {
  face->SetFace(FaceType::Sad, 0.0F);
  for (int i = 0; i < 10; ++i) scene.RunFrame(0.25);
  EXPECT_EQ(Shown(), 3);
  face->SetFace(FaceType::Angry, 0.5F);
  // Angry's 0.5 s would run out after the two frames below. Happy then still has 0.5 s left.
  face->SetFace(FaceType::Happy, 1.0F);
  EXPECT_EQ(Shown(), 4);
  scene.RunFrame(0.25);
  scene.RunFrame(0.25);
  EXPECT_EQ(Shown(), 4) << "the newer, longer duration counts";
}

}  // namespace
}  // namespace game
