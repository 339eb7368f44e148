#include "weapons/bomb.h"

namespace tf {

void Bomb::describe(Fields& f) {
    f.pub("explosionTemplate", explosionTemplate);
    f.pub("radius", radius);
}

}  // namespace tf
