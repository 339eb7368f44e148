#include "water/water_specular.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace tf {

void WaterSpecular::describe(Fields& f) {
    f.pub("directionalLight", directionalLight);
}

void WaterSpecular::onBeforeRender(Camera& /*camera*/) {
    if (!isActiveAndEnabled()) return;
    const MeshRenderer* r = object().getComponent<MeshRenderer>();
    if (!r || !r->enabled()) return;
    // The surface's own copy when its pictures made one, so the glints follow the sun there.
    Material* m = r->drawnMaterial();
    const Object* light = directionalLight.get();
    if (!m || !light) return;
    m->setVector("_LightDir", vec4(light->transform().forward(), 0));
}

}  // namespace tf
