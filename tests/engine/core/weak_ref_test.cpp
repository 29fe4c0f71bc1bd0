/*
 * Checks that weak references to objects and components stay valid until the target is really
 * destroyed, then turn empty. Deactivating or merely requesting destruction must not expire them;
 * the end of the frame does.
 */
#include "engine/core/weak_ref.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

class Marker : public Component {};

TEST(WeakRefTest, ExpiresWhenTheDeferredDestroyHappensNotBefore) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  Marker& marker = child.AddComponent<Marker>();
  WeakRef<GameObject> childRef(&child);
  WeakRef<Marker> markerRef(&marker);

  child.SetActive(false);
  EXPECT_EQ(childRef.Get(), &child) << "an inactive object still exists";

  // Destroying the parent takes the child and its component along, so both references must expire
  // without being named here.
  scene.Destroy(parent);
  EXPECT_TRUE(childRef) << "destroy is deferred to the end of the frame";
  scene.RunFrame(1.0 / 30.0);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(WeakRef<GameObject>().Get(), nullptr);
}

TEST(WeakRefTest, ADestroyedComponentExpiresWhileItsObjectLives) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Marker& marker = object.AddComponent<Marker>();
  WeakRef<Marker> markerRef(&marker);
  scene.Destroy(marker);
  scene.RunFrame(1.0 / 30.0);
  EXPECT_FALSE(markerRef);
  EXPECT_TRUE(WeakRef<GameObject>(&object));
}

}  // namespace
}  // namespace engine
