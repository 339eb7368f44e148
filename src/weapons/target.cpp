/*
 * Lists the names in enum order, in storage outliving the call.
 */
#include "weapons/target.h"

namespace tf {

std::span<const char* const> enumNames(Target) {
    static constexpr const char* kNames[] = {"Player", "Enemy"};
    return kNames;
}

}  // namespace tf
