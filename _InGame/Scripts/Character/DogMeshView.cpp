/*
 * Forwards both view callbacks of a renderer's object to one dog, which then reads its renderers
 * itself; without a dog bound, nothing happens.
 */
#include "_InGame/Scripts/Character/DogMeshView.h"

#include "_InGame/Scripts/Character/DogNavigation.h"

using namespace engine;

FL_REGISTER(DogMeshView, Behaviour);
void DogMeshView::Reflect(FieldBuilder<DogMeshView>& f) { f.Field("dog", &DogMeshView::dog); }

void DogMeshView::OnBecameVisible() {
  if (DogNavigation* d = dog.Get()) d->MeshViewChanged();
}

void DogMeshView::OnBecameInvisible() {
  if (DogNavigation* d = dog.Get()) d->MeshViewChanged();
}
