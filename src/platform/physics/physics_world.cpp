#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/ray_cast.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tf {

namespace {

// Rounds of pushing apart per step: a body wedged in a corner of two walls needs a few.
constexpr int kSolverRounds = 4;
// Penetration left alone: pushing out what float noise leaves would only jitter.
constexpr float kSlop = 1e-5f;

bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a collider's shape numbers are still `kept`: the same answer as comparing all eight
// (the ones a kind leaves out are zero on both sides), with float equality, so the shape is
// worked out again exactly when it was before. Without stopping at the first difference: a
// shape field written from code is rare, so every step and query after a move compares every
// number of every collider anyway.
template <size_t Used, class C>
bool sameKey(const C& collider, const Collider::ShapeKey& kept) {
    const Collider::ShapeKey now = collider.shapeKey();
    bool same = true;
    for (size_t i = 0; i < Used; ++i) same &= now[i] == kept[i];
    return same;
}

uint64_t load64(const void* at) {
    uint64_t u;
    std::memcpy(&u, at, sizeof u);
    return u;
}

uint32_t load32(const void* at) {
    uint32_t u;
    std::memcpy(&u, at, sizeof u);
    return u;
}

// Whether a collider's shape numbers are, bit for bit, the ones its shape was worked out from:
// the check for the colliders that stand still, with no call and no float comparison. Equal
// bits are equal numbers but for a NaN, which the float comparison calls changed; its shape then
// comes out the same bits however often it is worked out again, so skipping it changes nothing.
// Numbers whose bits differ go on to the float comparison (0 and -0 are equal there, and the
// shape stays as it was).
bool sameKeyBits(const Collider& c, Collider::Kind kind, const std::array<uint32_t, 6>& bits) {
    uint64_t apart = load64(&c.center.x) ^ load64(&bits[0]);
    uint32_t rest = load32(&c.center.z) ^ bits[2];
    switch (kind) {
        case Collider::Kind::Box: {
            const vec3& size = static_cast<const BoxCollider&>(c).size;
            apart |= load64(&size.x) ^ load64(&bits[3]);
            rest |= load32(&size.z) ^ bits[5];
            break;
        }
        case Collider::Kind::Sphere:
            rest |= load32(&static_cast<const SphereCollider&>(c).radius) ^ bits[3];
            break;
        default: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            rest |= (load32(&capsule.radius) ^ bits[3]) | (load32(&capsule.height) ^ bits[4]) |
                    (load32(&capsule.direction) ^ bits[5]);
        }
    }
    return (apart | rest) == 0;
}

Collider::ShapeKey shapeKeyOf(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::Box:
            return static_cast<const BoxCollider&>(c).shapeKey();
        case Collider::Kind::Sphere:
            return static_cast<const SphereCollider&>(c).shapeKey();
        default:
            return static_cast<const CapsuleCollider&>(c).shapeKey();
    }
}

Bounds grown(const Bounds& b, float by) {
    return {b.min - vec3(by), b.max + vec3(by)};
}

// A layer as the broadphase's bits: none for a layer out of range, which nothing looks for.
uint32_t layerBit(int layer) {
    return layer >= 0 && layer < Layers::kCount ? 1u << layer : 0u;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Components enabled before the physics existed (a test that adds it late) join now.
    world.forEachObject([&](Object& o) {
        for (Rigidbody* b : o.getComponents<Rigidbody>())
            if (b->isActiveAndEnabled()) addBody(*b);
    });
    world.forEachObject([&](Object& o) {
        for (Collider* c : o.getComponents<Collider>())
            if (c->isActiveAndEnabled()) addCollider(*c);
    });
}

PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies_)
        if (p.collider) {
            p.collider->transform().unwatch();
            p.collider->physics_ = nullptr;
            p.collider->proxy_ = -1;
        }
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[size_t(slot)];
    p = Proxy{};
    p.collider = &c;
    p.kind = c.kind();
    p.transform = &c.transform();
    p.seq = nextSeq_++;
    c.physics_ = this;
    c.proxy_ = slot;
    c.transform().watch();
    computeShape(p);
    lookUpBody(p);
    p.layer = c.object().layer();
    p.leaf = tree_.create(p.bounds, slot, layerBit(p.layer));
    order_.push_back(slot);
    markMoved(slot);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    const int slot = c.proxy_;
    Proxy& p = proxies_[size_t(slot)];
    const uint64_t seq = p.seq;
    tree_.destroy(p.leaf);
    std::erase(order_, slot);
    // Its contacts end here, silently: switched on again inside a trigger, it enters anew.
    std::erase_if(touching_, [seq](const PairKey& k) { return k.first == seq || k.second == seq; });
    p = Proxy{};
    freeSlots_.push_back(slot);
    c.transform().unwatch();
    c.physics_ = nullptr;
    c.proxy_ = -1;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
    // The colliders below may now belong to it (the camera's walls when its body is added):
    // only those look their body up again, not the whole scene.
    for (Collider* c : b.object().getComponentsInChildren<Collider>(true))
        if (c->physics_ == this) proxies_[size_t(c->proxy_)].bodyStale = true;
    dirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.physics_ != this) return;
    std::erase(bodies_, &b);
    b.physics_ = nullptr;
    // Its colliders fall to a body further up, or become static.
    for (size_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot].body == &b) {
            proxies_[slot].body = nullptr;
            proxies_[slot].bodyStale = true;
            markMoved(int(slot));
        }
    dirty_ = true;
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::computeShape(Proxy& p) {
    const Collider& c = *p.collider;
    p.shape = c.worldShape();
    p.bounds = p.shape.bounds();
    // A pose gone bad in game code (a NaN from normalising a zero vector) must not spread:
    // such a collider meets nothing until its pose is sound again, and its leaf stays small
    // so that the tree's boxes stay finite.
    p.sound = finite(p.bounds.min) && finite(p.bounds.max);
    if (!p.sound) p.bounds = Bounds{};
    p.key = shapeKeyOf(c);
    keepKeyBits(p);
    p.pose = p.transform->worldVersion();
}

bool PhysicsWorld::poseUnchanged(const Proxy& p) const {
    return p.pose != 0 && p.pose == p.transform->worldVersion();
}

// The shape numbers as they lie in the collider now, for sameKeyBits.
void PhysicsWorld::keepKeyBits(Proxy& p) {
    const Collider& c = *p.collider;
    std::memcpy(&p.bits[0], &c.center, 3 * sizeof(uint32_t));
    switch (p.kind) {
        case Collider::Kind::Box:
            std::memcpy(&p.bits[3], &static_cast<const BoxCollider&>(c).size, 3 * sizeof(uint32_t));
            break;
        case Collider::Kind::Sphere:
            p.bits[3] = load32(&static_cast<const SphereCollider&>(c).radius);
            break;
        default: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            p.bits[3] = load32(&capsule.radius);
            p.bits[4] = load32(&capsule.height);
            p.bits[5] = load32(&capsule.direction);
        }
    }
}

bool PhysicsWorld::keyUnchanged(const Proxy& p) {
    // The kind kept beside the key picks the numbers to read, with no call per collider.
    switch (p.kind) {
        case Collider::Kind::Box:
            return sameKey<6>(static_cast<const BoxCollider&>(*p.collider), p.key);
        case Collider::Kind::Sphere:
            return sameKey<4>(static_cast<const SphereCollider&>(*p.collider), p.key);
        default:
            return sameKey<6>(static_cast<const CapsuleCollider&>(*p.collider), p.key);
    }
}

void PhysicsWorld::lookUpBody(Proxy& p) {
    p.body = p.collider->attachedRigidbody();
    p.bodyStale = false;
    const Object* top = p.body ? &p.body->object() : nullptr;
    int n = 0;
    for (const Object* o = &p.collider->object(); o; o = o->parent()) {
        if (n == kChainKept) {
            n = 0;
            break;
        }
        p.chain[size_t(n++)] = o->instanceId();
        if (o == top) break;
    }
    p.chainLength = n;
}

bool PhysicsWorld::chainKept(const Proxy& p) const {
    if (p.chainLength == 0) return false;
    const Object* o = &p.collider->object();
    for (int i = 0; i < p.chainLength; ++i, o = o->parent())
        if (!o || o->instanceId() != p.chain[size_t(i)]) return false;
    // Above a body nothing matters; a static collider's chain must still end at a root.
    return p.body || !o;
}

void PhysicsWorld::refreshProxy(int slot, bool samePose) {
    Proxy& p = proxies_[size_t(slot)];
    if (!samePose || !keyUnchanged(p)) {
        const bool wasSound = p.sound;
        const vec3 was = p.bounds.center();
        computeShape(p);
        if (tree_.move(p.leaf, p.bounds, wasSound && p.sound ? p.bounds.center() - was : vec3(0)))
            markMoved(slot);
    }
    // A new parent may bring a new body (it changes the pose too); so may a body joining or
    // leaving above.
    if (p.bodyStale || (!samePose && !chainKept(p))) {
        const Rigidbody* before = p.body;
        lookUpBody(p);
        if (p.body != before) markMoved(slot);
    }
}

void PhysicsWorld::refreshLayers() {
    seenLayerChanges_ = Object::layerChangeCount();
    for (int slot : order_) {
        Proxy& p = proxies_[size_t(slot)];
        const int layer = p.collider->object().layer();
        if (layer == p.layer) continue;
        p.layer = layer;
        tree_.setLayers(p.leaf, layerBit(layer));
        markMoved(slot);
    }
}

void PhysicsWorld::refresh(bool everything) {
    // A layer changes rarely (at loads and copies) and never through a transform.
    if (Object::layerChangeCount() != seenLayerChanges_) refreshLayers();
    // Only a collider's own transform or one above it moves its shape, and each such move
    // counts as a watched change (shape fields written from code wait for the next step).
    if (!everything && !dirty_ && Transform::watchedChangeCount() == seenChanges_) return;
    // Most colliders stand still between two looks: their pose stamp and shape numbers are
    // checked here, and only the others go through the whole refresh.
    for (int slot : order_) {
        const Proxy& p = proxies_[size_t(slot)];
        const bool samePose = poseUnchanged(p);
        if (samePose && !p.bodyStale && sameKeyBits(*p.collider, p.kind, p.bits)) continue;
        refreshProxy(slot, samePose);
    }
    tree_.maintain();
    dirty_ = false;
    seenChanges_ = Transform::watchedChangeCount();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::fixedStep(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->index_ = int(i);
        bodies_[i]->integrate(dt, gravity_);
    }
    refresh(true);
    findPairs();
    resolveContacts();
    for (Rigidbody* b : bodies_) b->finishStep();
    reportContacts();
}

void PhysicsWorld::markMoved(int slot) {
    if (size_t(slot) >= isMoved_.size()) isMoved_.resize(proxies_.size(), 0);
    if (isMoved_[size_t(slot)]) return;
    isMoved_[size_t(slot)] = 1;
    moved_.push_back(slot);
}

namespace {

// Around a leaf's fat box, far enough that any box a pair search could match with it meets this
// one: twice the contact offset (the search grows one side by it), and a millionth of the
// coordinates' size for the rounding of coordinates far from the origin.
Bounds nearBox(const Bounds& fat) {
    const vec3 far = glm::max(glm::abs(fat.min), glm::abs(fat.max));
    return grown(fat, 2 * PhysicsWorld::kContactOffset + 1e-6f * std::max({far.x, far.y, far.z}));
}

}  // namespace

void PhysicsWorld::takePairFacts() {
    facts_.resize(proxies_.size());
    ++factsStep_;
}

const PhysicsWorld::PairFacts& PhysicsWorld::factsOf(int slot) {
    PairFacts& f = facts_[size_t(slot)];
    if (f.step != factsStep_) {
        const Proxy& p = proxies_[size_t(slot)];
        f = {p.body,
             p.seq,
             p.layer,
             p.sound,
             p.collider->isTrigger,
             p.body && !p.body->isKinematic,
             factsStep_};
    }
    return f;
}

bool PhysicsWorld::searchFinds(int self, int other, uint32_t collides) {
    const PairFacts& fp = factsOf(self);
    const PairFacts& q = factsOf(other);
    // What the search from `self` keeps of a leaf it meets: from a body in a sound pose, a
    // sound collider of another body or none, on a layer it collides with, and a trigger on
    // either side or something that moves.
    if (!fp.body || !fp.sound || !q.sound || q.body == fp.body || !(collides & layerBit(q.layer)))
        return false;
    if (!(fp.trigger || q.trigger) && !fp.moves && !q.moves) return false;
    return tree_.fatBounds(proxies_[size_t(other)].leaf)
        .intersects(grown(proxies_[size_t(self)].bounds, kContactOffset));
}

void PhysicsWorld::findPairs() {
    const Layers& matrix = layers();
    takePairFacts();
    // Pairs are sought from the side with a body: each body's colliders, grown by the contact
    // offset, against the fat boxes of the leaves on layers they collide with. Rather than every
    // body walking the tree at every step, the pairs of leaves whose fat boxes come near are
    // kept from step to step: a fat box changes only when its leaf is put back, so only such
    // leaves (and those whose body or layer changed) look for their neighbours again, and a kept
    // pair goes once its boxes are apart. Each kept pair is then checked the way the search
    // checks what it meets, so the step gets exactly the pairs a search of the whole tree finds.
    bool sameMatrix = true;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        sameMatrix &= candidateMatrix_[size_t(layer)] == matrix.collidesWith(layer);
        candidateMatrix_[size_t(layer)] = matrix.collidesWith(layer);
    }
    if (!sameMatrix) {
        for (int slot : order_) markMoved(slot);
        // A leaf's neighbours are on the layers it collides with, or whose searches keep it
        // (the same ones while the matrix is symmetric, as the layers file makes it).
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            uint32_t near = candidateMatrix_[size_t(layer)];
            for (int other = 0; other < Layers::kCount; ++other)
                if (candidateMatrix_[size_t(other)] >> layer & 1u) near |= 1u << other;
            neighbourLayers_[size_t(layer)] = near;
        }
    }

    found_.clear();
    for (int slot : moved_) {
        isMoved_[size_t(slot)] = 0;
        const Proxy& p = proxies_[size_t(slot)];
        if (!p.collider) continue;  // removed since
        const PairFacts fp = factsOf(slot);
        tree_.query(
            nearBox(tree_.fatBounds(p.leaf)),
            [&](int other) {
                if (other == slot) return true;
                const PairFacts& q = factsOf(other);
                if (!fp.body && !q.body) return true;  // a body joining marks its leaves
                found_.push_back(fp.seq < q.seq ? Candidate{fp.seq, q.seq, slot, other}
                                                : Candidate{q.seq, fp.seq, other, slot});
                return true;
            },
            fp.layer >= 0 && fp.layer < Layers::kCount ? neighbourLayers_[size_t(fp.layer)] : 0u);
    }
    moved_.clear();
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

    // Kept pairs and new ones merged in registration order, without the pairs whose colliders
    // have gone, whose boxes are apart or which have no body left.
    merged_.clear();
    auto keep = [&](const Candidate& c) {
        if (!live(c.a, c.seqA) || !live(c.b, c.seqB)) return;
        if (!factsOf(c.a).body && !factsOf(c.b).body) return;
        if (!nearBox(tree_.fatBounds(proxies_[size_t(c.a)].leaf))
                 .intersects(tree_.fatBounds(proxies_[size_t(c.b)].leaf)))
            return;
        merged_.push_back(c);
    };
    size_t i = 0, j = 0;
    while (i < candidates_.size() || j < found_.size()) {
        if (j == found_.size() || (i < candidates_.size() && candidates_[i] < found_[j])) {
            keep(candidates_[i++]);
        } else if (i == candidates_.size() || found_[j] < candidates_[i]) {
            keep(found_[j++]);
        } else {
            keep(found_[j++]);
            ++i;
        }
    }
    candidates_.swap(merged_);

    pairs_.clear();
    for (const Candidate& c : candidates_) {
        const PairFacts& fa = factsOf(c.a);
        const PairFacts& fb = factsOf(c.b);
        if (searchFinds(c.a, c.b, matrix.collidesWith(fa.layer)) ||
            searchFinds(c.b, c.a, matrix.collidesWith(fb.layer)))
            pairs_.push_back({c.seqA, c.seqB, c.a, c.b, fa.trigger || fb.trigger});
    }
    if (checkPairs_) checkPairs();
}

void PhysicsWorld::checkPairs() {
    // The search of the whole tree the kept pairs stand for: every body's sound colliders walk
    // the tree; both sides of a pair of bodies find it, so one is kept, in registration order.
    const Layers& matrix = layers();
    std::vector<Pair> searched;
    for (int slot : order_) {
        const Proxy& p = proxies_[size_t(slot)];
        if (!p.body || !p.sound) continue;
        const PairFacts& fp = factsOf(slot);
        tree_.query(
            grown(p.bounds, kContactOffset),
            [&](int other) {
                if (other == slot) return true;
                const PairFacts& q = factsOf(other);
                if (q.body == fp.body || !q.sound) return true;
                const bool trigger = fp.trigger || q.trigger;
                if (!trigger && !fp.moves && !q.moves) return true;
                if (fp.seq < q.seq)
                    searched.push_back({fp.seq, q.seq, slot, other, trigger});
                else
                    searched.push_back({q.seq, fp.seq, other, slot, trigger});
                return true;
            },
            matrix.collidesWith(fp.layer));
    }
    std::sort(searched.begin(), searched.end());
    searched.erase(std::unique(searched.begin(), searched.end(),
                               [](const Pair& x, const Pair& y) {
                                   return x.seqA == y.seqA && x.seqB == y.seqB;
                               }),
                   searched.end());
    const bool same = std::equal(searched.begin(), searched.end(), pairs_.begin(), pairs_.end(),
                                 [](const Pair& x, const Pair& y) {
                                     return x.seqA == y.seqA && x.seqB == y.seqB && x.a == y.a &&
                                            x.b == y.b && x.trigger == y.trigger;
                                 });
    if (!same) ++pairMismatches_;
}

void PhysicsWorld::translateBody(Rigidbody& body, vec3 delta) {
    bodyShift_[size_t(body.index_)] += delta;
    for (int slot : bodyColliders_[size_t(body.index_)]) {
        Proxy& p = proxies_[size_t(slot)];
        p.shape.p0 += delta;
        p.shape.p1 += delta;
        p.shape.center += delta;
        p.bounds.min += delta;
        p.bounds.max += delta;
    }
}

void PhysicsWorld::resolveContacts() {
    bool anySolid = false;
    for (const Pair& pr : pairs_) anySolid |= !pr.trigger;
    if (!anySolid) return;

    // The colliders of each body, so that pushing a body carries all of them along.
    bodyColliders_.resize(bodies_.size());
    for (auto& list : bodyColliders_) list.clear();
    bodyShift_.assign(bodies_.size(), vec3(0));
    for (int slot : order_) {
        const Proxy& p = proxies_[size_t(slot)];
        if (p.body) bodyColliders_[size_t(p.body->index_)].push_back(slot);
    }

    for (int round = 0; round < kSolverRounds; ++round) {
        bool pushed = false;
        for (const Pair& pr : pairs_) {
            if (pr.trigger) continue;
            Proxy& a = proxies_[size_t(pr.a)];
            Proxy& b = proxies_[size_t(pr.b)];
            const float ia = a.body ? a.body->inverseMass() : 0;
            const float ib = b.body ? b.body->inverseMass() : 0;
            const float sum = ia + ib;
            if (sum <= 0) continue;
            const auto c = collide(a.shape, b.shape, 0);
            if (!c || c->depth <= kSlop) continue;
            pushed = true;
            const vec3 n = c->normal;
            if (ia > 0) translateBody(*a.body, n * (c->depth * ia / sum));
            if (ib > 0) translateBody(*b.body, -n * (c->depth * ib / sum));
            // The velocity into the contact goes, shared the same way; none comes back out.
            // A kinematic body's velocity is not its motion (only its transform moves it).
            const vec3 va = ia > 0 ? a.body->velocity_ : vec3(0);
            const vec3 vb = ib > 0 ? b.body->velocity_ : vec3(0);
            const float closing = glm::dot(va - vb, n);
            if (closing < 0) {
                const float j = -closing / sum;
                if (ia > 0 && !a.body->sleeping_) a.body->velocity_ += n * (j * ia);
                if (ib > 0 && !b.body->sleeping_) b.body->velocity_ -= n * (j * ib);
            }
        }
        if (!pushed) break;
    }

    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodyShift_[i] != vec3(0)) {
            Transform& t = bodies_[i]->transform();
            t.setPosition(t.position() + bodyShift_[i]);
        }
    for (int slot : order_) {
        const Proxy& p = proxies_[size_t(slot)];
        if (p.body && bodyShift_[size_t(p.body->index_)] != vec3(0) && tree_.move(p.leaf, p.bounds))
            markMoved(slot);
    }
}

// ---------------------------------------------------------------- events

bool PhysicsWorld::live(int slot, uint64_t seq) const {
    const Proxy& p = proxies_[size_t(slot)];
    return p.collider && p.seq == seq;
}

void PhysicsWorld::reportContacts() {
    nowTouching_.clear();
    events_.clear();
    for (const Pair& pr : pairs_) {
        const Proxy& a = proxies_[size_t(pr.a)];
        const Proxy& b = proxies_[size_t(pr.b)];
        // Solid colliders touch within the contact offset, so that a body resting on the
        // ground, pushed out to exactly touching each step, stays in one contact.
        if (!collide(a.shape, b.shape, pr.trigger ? 0 : kContactOffset)) continue;
        const PairKey key{pr.seqA, pr.seqB};
        nowTouching_.push_back(key);
        if (!std::binary_search(touching_.begin(), touching_.end(), key))
            events_.push_back({pr.a, pr.b, pr.seqA, pr.seqB, pr.trigger});
    }
    touching_.swap(nowTouching_);

    // Handlers may add and remove colliders and bodies: everything below goes by slot and
    // registration number, and checks both are still the ones the event was about.
    const std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        if (world_.events().enabled() && live(e.a, e.seqA) && live(e.b, e.seqB))
            world_.events().emit(e.trigger ? "trigger entered" : "collision entered",
                                 {{"a", proxies_[size_t(e.a)].collider->object().path()},
                                  {"b", proxies_[size_t(e.b)].collider->object().path()}});
        deliver(e.a, e.b, e.seqA, e.seqB, e.trigger);
        deliver(e.b, e.a, e.seqB, e.seqA, e.trigger);
    }
}

void PhysicsWorld::deliver(int self, int other, uint64_t seqSelf, uint64_t seqOther, bool trigger) {
    if (!live(self, seqSelf) || !live(other, seqOther)) return;
    Collider& mine = *proxies_[size_t(self)].collider;
    Object& own = mine.object();
    // The body is looked up again: an earlier handler may have added or removed one.
    Rigidbody* body = mine.attachedRigidbody();
    Object* bodyObject = body ? &body->object() : nullptr;
    callHooks(own, *proxies_[size_t(other)].collider, trigger, self, seqSelf, other, seqOther);
    if (bodyObject && bodyObject != &own && bodyObject->alive() && live(self, seqSelf) &&
        live(other, seqOther))
        callHooks(*bodyObject, *proxies_[size_t(other)].collider, trigger, self, seqSelf, other,
                  seqOther);
}

void PhysicsWorld::callHooks(Object& o, Collider& otherCollider, bool trigger, int self,
                             uint64_t seqSelf, int otherSlot, uint64_t seqOther) {
    // Indexed with the count fixed: a handler may add components, which wait for the next
    // contact.
    const size_t n = o.components().size();
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
        if (!live(self, seqSelf) || !live(otherSlot, seqOther)) return;
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (trigger)
            c->onTriggerEnter(otherCollider);
        else
            c->onCollisionEnter(otherCollider);
    }
}

// ---------------------------------------------------------------- queries

namespace {

// The checks every ray query makes, and its unit direction; false: it can meet nothing.
bool rayDirection(vec3 origin, vec3 direction, float maxDistance, vec3& unit) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0) || !finite(origin) || !std::isfinite(len))
        return false;
    unit = direction / len;
    return true;
}

}  // namespace

template <size_t N>
std::array<std::optional<RaycastHit>, N> PhysicsWorld::nearestHits(
    vec3 origin, vec3 d, float maxDistance, const std::array<LayerMask, N>& masks) {
    refreshForQuery();
    std::array<std::optional<RaycastHit>, N> best;
    std::array<float, N> reach;
    reach.fill(maxDistance);
    std::array<uint64_t, N> bestSeq{};
    std::array<uint32_t, N> bits;
    for (size_t k = 0; k < N; ++k) bits[k] = masks[k].bits;
    // The walk meets only leaves of the masks' layers: `meets` says for which.
    tree_.rayCastEach(origin, d, reach, bits, [&](int slot, uint32_t meets) {
        const Proxy& p = proxies_[size_t(slot)];
        if (!p.sound) return;
        for (size_t k = 0; k < N; ++k) {
            if (!(meets >> k & 1u)) continue;
            const auto hit = rayCast(p.shape, origin, d, reach[k]);
            if (!hit) continue;
            // The nearest; of equally near ones, the collider registered first.
            if (best[k] && (hit->distance > best[k]->distance ||
                            (hit->distance == best[k]->distance && p.seq > bestSeq[k])))
                continue;
            best[k] =
                RaycastHit{p.collider, origin + d * hit->distance, hit->distance, hit->normal};
            bestSeq[k] = p.seq;
            reach[k] = hit->distance;
        }
    });
    return best;
}

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance,
                                                LayerMask mask) {
    vec3 d;
    if (!rayDirection(origin, direction, maxDistance, d)) return std::nullopt;
    return nearestHits<1>(origin, d, maxDistance, {mask})[0];
}

std::optional<RaycastHit> PhysicsWorld::linecast(vec3 from, vec3 to, LayerMask mask) {
    const vec3 d = to - from;
    const float len = glm::length(d);
    if (!(len > 1e-12f)) return std::nullopt;
    return raycast(from, d / len, len, mask);
}

std::array<std::optional<RaycastHit>, 2> PhysicsWorld::linecastEach(vec3 from, vec3 to,
                                                                    LayerMask first,
                                                                    LayerMask second) {
    // The same steps as linecast, so that every answer is the one a query of its own gives.
    const vec3 line = to - from;
    const float len = glm::length(line);
    vec3 d;
    if (!(len > 1e-12f) || !rayDirection(from, line / len, len, d)) return {};
    return nearestHits<2>(from, d, len, {first, second});
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(vec3 p0, vec3 p1, float radius,
                                                    LayerMask mask) {
    refreshForQuery();
    const Shape probe = Shape::capsule(p0, p1, std::abs(radius));
    std::vector<std::pair<uint64_t, Collider*>> found;
    tree_.query(
        probe.bounds(),
        [&](int slot) {
            const Proxy& p = proxies_[size_t(slot)];
            if (p.sound && overlaps(probe, p.shape)) found.emplace_back(p.seq, p.collider);
            return true;
        },
        mask.bits);
    std::sort(found.begin(), found.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace tf
