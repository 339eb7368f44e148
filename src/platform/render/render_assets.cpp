/*
 * Keeps the asset root in a function-local static, which is set up on first use, even during
 * static initialisation.
 */
#include "platform/render/render_assets.h"

namespace tf {

namespace {
std::string& root() {
    static std::string r = std::string(TF_SOURCE_DIR) + "/assets";
    return r;
}
}  // namespace

const std::string& renderAssetRoot() {
    return root();
}

void setRenderAssetRoot(std::string r) {
    root() = std::move(r);
}

}  // namespace tf
